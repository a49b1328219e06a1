// The Qt signals agree with the state: one targetsChanged per change of the
// selection as a whole, and every finished gesture started first.
#include "fixture.h"
#include "pointer.h"

#include <QUndoStack>

using namespace fixture;

// Runs each test against a fresh form with four registered controls, A, B and Box side by side and
// Inner within Box, and none of them selected. The signals of the controller are written to Log as
// short text lines, so a test can compare both their number and their order, while the older
// callbacks are counted separately in the tests.
class TestSignals : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    // Points into the form held by F, so it is created after F and released before it.
    std::unique_ptr<TPointer> Pointer;
    // Set anew by init for every row, as the form they stand on is rebuilt each time.
    QLabel* A = nullptr;
    QLabel* B = nullptr;
    QFrame* Box = nullptr;
    QLabel* Inner = nullptr;
    // What the signals said, in order.
    QStringList Log;

    // Gives the position in the form's coordinates, as the simulated pointer works on the form. W
    // must lie somewhere below the form.
    QPoint Centre(const QWidget* W) const { return W->mapTo(&F->Form, W->rect().center()); }
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { QTest::keyClick(&F->Form, K, Modifiers); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        A = F->Add(QRect(20, 20, 40, 30), 0, "A");
        B = F->Add(QRect(100, 20, 40, 30), 0, "B");
        Box = F->Add<QFrame>(QRect(20, 100, 150, 100), 0, "Box");
        Inner = F->Add(Box, QRect(10, 10, 40, 20), 0, "Inner");
        for (QWidget* W : std::initializer_list<QWidget*> {A, B, Box, Inner})
            F->Controller->RegisterControl(W);
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        // Tests clear the log again after their own preparation, because selecting controls there
        // already writes targets lines.
        Log.clear();
        TGripix* C = F->Controller;
        connect(C, &TGripix::targetsChanged, this, [this] { Log << "targets"; });
        connect(C, &TGripix::sizeMoveStarted, this, [this](TSCState S) { Log << QString("started %1").arg(int(S)); });
        connect(C, &TGripix::sizeMoveStep, this, [this](int dx, int dy, TSCState S) { Log << QString("step %1 %2 %3").arg(dx).arg(dy).arg(int(S)); });
        connect(C, &TGripix::sizeMoveFinished, this, [this](TSCState S) { Log << QString("finished %1").arg(int(S)); });
    }
    void cleanup()
    {
        // Comes first, because handlers set by a test capture its local variables, which are gone
        // by now, and tearing down the form must not call them.
        ForgetEvents(*F->Controller);
        Pointer.reset();
        F.reset();
    }

    // OnTargetChange comes with every target added or removed, the signal once.
    void shouldSignalEachChangeOfTheSelectionOnce_data()
    {
        QTest::addColumn<QString>("Action");
        QTest::addColumn<int>("TargetEvents");
        QTest::addColumn<int>("Signals");
        // clang-format off
        QTest::newRow("click from A to B") << "click" << 2 << 1;
        QTest::newRow("click on the selected control") << "click again" << 0 << 0;
        QTest::newRow("tab") << "tab" << 2 << 1;
        QTest::newRow("escape to the parent") << "escape" << 2 << 1;
        QTest::newRow("marquee over two") << "marquee" << 3 << 1;
        QTest::newRow("AddTargetR") << "add family" << 2 << 1;
        QTest::newRow("DeleteTargetR") << "delete family" << 2 << 1;
        QTest::newRow("a handler selects as well") << "handler" << 2 << 1;
        QTest::newRow("restore hiding two targets") << "restore" << 2 << 1;
        QTest::newRow("redo hiding two targets") << "redo" << 2 << 1;
        // clang-format on
    }
    void shouldSignalEachChangeOfTheSelectionOnce()
    {
        QFETCH(QString, Action);
        QFETCH(int, TargetEvents);
        QFETCH(int, Signals);
        TGripix* C = F->Controller;
        QUndoStack Stack;
        QByteArray Hiding;
        // Takes a layout with A and B hidden, then shows them again, since an invisible control
        // could not be selected below. Restoring this layout later hides both and so drops them
        // from the selection.
        if (Action == "restore" || Action == "redo") {
            A->hide();
            B->hide();
            Hiding = C->SaveLayout();
            A->show();
            B->show();
        }
        if (Action == "redo") {
            // The stack has to be in place before the restore, which then becomes a command on it.
            // Undoing the command shows both controls again and leaves it ready for the redo.
            C->SetUndoStack(&Stack);
            QVERIFY(C->RestoreLayout(Hiding));
            Stack.undo();
        }
        if (Action == "escape" || Action == "delete family")
            C->AddTargetR(Box, trecChild, false);
        else if (Action != "add family")
            C->AddTarget(A);
        if (Action == "restore" || Action == "redo")
            C->AddTarget(B);
        // Leaves just Inner selected, so that Escape has a parent, Box, to go to.
        if (Action == "escape")
            C->DeleteTarget(Box);
        int Events = 0;
        C->OnTargetChange = [&](QObject*) {
            ++Events;
            // Acts only in the gap after A has left. The event for B itself arrives with one
            // target selected, so the handler does not call itself again and again.
            if (Action == "handler" && C->TargetCount() == 0)
                C->AddTarget(B);
        };
        Log.clear();
        if (Action == "click" || Action == "handler") {
            Pointer->Click(Centre(B));
        } else if (Action == "click again") {
            Pointer->Click(Centre(A));
        } else if (Action == "tab") {
            Key(Qt::Key_Tab);
        } else if (Action == "escape") {
            Key(Qt::Key_Escape);
        } else if (Action == "marquee") {
            C->SetMarqueeSelect(true);
            Pointer->Drag(QPoint(150, 60), {QPoint(100, 40), QPoint(30, 10)});
            QCOMPARE(C->getSelected(), (QList<QWidget*> {A, B}));
        } else if (Action == "add family") {
            QVERIFY(C->AddTargetR(Box, trecChild, false));
        } else if (Action == "delete family") {
            QVERIFY(C->DeleteTargetR(Box, trecChild, false));
        } else if (Action == "restore") {
            QVERIFY(C->RestoreLayout(Hiding));
        } else if (Action == "redo") {
            Stack.redo();
            // The targets it hid leave once the stack is done with the command.
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(Events, TargetEvents);
        // For zero signals the expected list is empty, so the click on the selected control must
        // write no targets line at all.
        QCOMPARE(Log.filter("targets"), QStringList(Signals, "targets"));
    }

    // A step of the keys is a gesture of its own to the signals; the events keep their calls.
    void shouldSignalAnArrowStepAsAGesture_data()
    {
        // The last number in each line is the state, 1 for moving and 2 for sizing with Shift
        // held. One press of the right arrow gives a step of 8, and the signals come even with no
        // target to move.
        QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
        QTest::addColumn<bool>("Selected");
        QTest::addColumn<QStringList>("Expected");
        QTest::newRow("move") << Qt::KeyboardModifiers(Qt::NoModifier) << true << QStringList {"started 1", "step 8 0 1", "finished 1"};
        QTest::newRow("resize") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << QStringList {"started 2", "step 8 0 2", "finished 2"};
        QTest::newRow("no target") << Qt::KeyboardModifiers(Qt::NoModifier) << false << QStringList {"started 1", "step 8 0 1", "finished 1"};
    }
    void shouldSignalAnArrowStepAsAGesture()
    {
        QFETCH(Qt::KeyboardModifiers, Modifiers);
        QFETCH(bool, Selected);
        QFETCH(QStringList, Expected);
        TGripix* C = F->Controller;
        if (Selected)
            C->AddTarget(A);
        int Starts = 0;
        int Ends = 0;
        C->OnStartSizeMove = [&](QObject*, TSCState) { ++Starts; };
        // Shares its counter with the start callback, so the single check for 0 covers both. An
        // arrow step raises only the end callback, whereas the signals report all three stages.
        C->OnDuringSizeMove = [&](QObject*, int, int, TSCState) { ++Starts; };
        C->OnEndSizeMove = [&](QObject*, TSCState) { ++Ends; };
        Log.clear();
        Key(Qt::Key_Right, Modifiers);
        QCOMPARE(Log, Expected);
        QCOMPARE(Starts, 0);
        QCOMPARE(Ends, 1);
    }

    // A drag that its start event ends signals neither its start nor its end.
    void shouldSignalNoEndWithoutItsStart()
    {
        TGripix* C = F->Controller;
        C->AddTarget(A);
        // Disables the controller from within the start event. That drops the selection, hence the
        // single targets line, and the drag ends before either of its signals is sent.
        C->OnStartSizeMove = [&](QObject*, TSCState) { C->SetEnabled(false); };
        Log.clear();
        Pointer->Drag(Centre(A), {Centre(A) + QPoint(16, 0)});
        QCOMPARE(Log, QStringList {"targets"});
        // Must be taken off before the second drag, or it would disable the controller again. A is
        // selected anew because disabling removed it. The full sequence that follows shows that
        // the broken-off drag left nothing behind.
        C->OnStartSizeMove = {};
        C->SetEnabled(true);
        C->AddTarget(A);
        Log.clear();
        Pointer->Drag(Centre(A), {Centre(A) + QPoint(16, 0)});
        QCOMPARE(Log, (QStringList {"started 1", "step 16 0 1", "finished 1"}));
    }
};

QTEST_MAIN(TestSignals)
#include "tst_signals.moc"
