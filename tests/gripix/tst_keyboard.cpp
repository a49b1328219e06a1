/*
 * Sends keys to a form and checks what the controller makes of them: arrows move the targets by a
 * grid step, Shift with an arrow resizes them, Tab walks through the registered controls and
 * Escape goes to the parent. Each test gets a new form with one label, picks targets or registers
 * controls first, then presses keys and compares geometry, selection and the reports gathered in
 * Ends. Later tests cover who sees a key before the controller acts, and what registered controls
 * do with keys and messages of their own.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/input.h>
#include <gripix/platform/wndproc_p.h>

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>

using namespace fixture;

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    // At (40, 40), 50 x 30. It is neither registered nor a target until a test makes it so.
    QLabel* Label = nullptr;
    // One entry per finished step: "1" after a move, "2" after a resize.
    QStringList Ends;

    // The key goes to the form and not to the label. Tests with a local variable named Key have to
    // call this as this->Key.
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { QTest::keyClick(&F->Form, K, Modifiers); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Label = F->Add(QRect(40, 40, 50, 30), 0, "Label");
        Ends.clear();
        F->Controller->OnEndSizeMove = [this](QObject*, TSCState S) { Ends << QString::number(S); };
    }
    void cleanup() { F.reset(); }

    void shouldMoveByOneGridStepSnappingTheMovedCoordinate_data()
    {
        QTest::addColumn<int>("Start");
        QTest::addColumn<int>("Key");
        QTest::addColumn<bool>("AlignToGrid");
        QTest::addColumn<int>("Expected");
        // The step is added first, then the sum is cut to the grid of 8: 13 + 8 = 21 gives 16.
        QTest::newRow("13 right") << 13 << int(Qt::Key_Right) << true << 16;
        QTest::newRow("13 left") << 13 << int(Qt::Key_Left) << true << 0;
        // Cutting goes towards zero: -3 - 8 = -11 gives -8, not -16.
        QTest::newRow("-3 left") << -3 << int(Qt::Key_Left) << true << -8;
        QTest::newRow("-3 right") << -3 << int(Qt::Key_Right) << true << 0;
        // Without the grid the step is still 8, only the cutting falls away.
        QTest::newRow("13 right, no grid") << 13 << int(Qt::Key_Right) << false << 21;
    }
    void shouldMoveByOneGridStepSnappingTheMovedCoordinate()
    {
        QFETCH(int, Start);
        QFETCH(int, Key);
        QFETCH(bool, AlignToGrid);
        QFETCH(int, Expected);
        // 43 is off the grid on purpose: a horizontal key must leave the other coordinate as it
        // is.
        Label->move(Start, 43);
        F->Controller->SetAlignToGrid(AlignToGrid);
        F->Controller->AddTarget(Label);
        this->Key(Qt::Key(Key));
        QCOMPARE(Label->pos(), QPoint(Expected, 43));
        QCOMPARE(Ends, QStringList {"1"});
        // The handles follow.
        QCOMPARE(HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpTopLeft)).x(), Expected - 2);
    }

    // The label starts on the grid, so down and up cancel out: 40, 48, 40. From 43 they would not:
    // 51 is cut to 48, and up from there leads to 40.
    void shouldMoveVertically()
    {
        F->Controller->AddTarget(Label);
        Key(Qt::Key_Down);
        QCOMPARE(Label->pos(), QPoint(40, 48));
        Key(Qt::Key_Up);
        QCOMPARE(Label->pos(), QPoint(40, 40));
    }

    void shouldResizeWithTheSelectionKeyWithinTheConstraints_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("MaxWidth");
        QTest::addColumn<QSize>("Expected");
        // The size is cut to the grid like a position: 50 + 8 = 58 gives 56, and 50 - 8 = 42 gives
        // 40 in the next row. A MaxWidth of 0 sets no limit.
        QTest::newRow("wider") << int(Qt::Key_Right) << 0 << QSize(56, 30);
        QTest::newRow("narrower") << int(Qt::Key_Left) << 0 << QSize(40, 30);
        // The limit has the last word over the grid: 56 becomes 52, which is no multiple of 8.
        QTest::newRow("wider, limited") << int(Qt::Key_Right) << 52 << QSize(52, 30);
        QTest::newRow("taller") << int(Qt::Key_Down) << 0 << QSize(50, 32);
    }
    void shouldResizeWithTheSelectionKeyWithinTheConstraints()
    {
        QFETCH(int, Key);
        QFETCH(int, MaxWidth);
        QFETCH(QSize, Expected);
        F->Controller->Constraints().MaxWidth = MaxWidth;
        F->Controller->AddTarget(Label);
        this->Key(Qt::Key(Key), Qt::ShiftModifier);
        QCOMPARE(Label->size(), Expected);
        // Keys resize at the right and bottom; the top-left corner stays.
        QCOMPARE(Label->pos(), QPoint(40, 40));
        QCOMPARE(Ends, QStringList {"2"});
    }

    // An arrow is answered with 1 and reported as a finished move even when there is nothing to
    // move, whereas F1 is left unhandled with 0.
    void shouldAnswerAndReportArrowsWithoutTargets()
    {
        QCOMPARE(Perform(&F->Form, LM_KEYDOWN, VK_RIGHT), 1);
        QCOMPARE(Ends, QStringList {"1"});
        QCOMPARE(Perform(&F->Form, LM_KEYDOWN, VK_F1), 0);
    }

    // One aligned target holds back the whole selection, Label included, but the step is still
    // reported.
    void shouldNotMoveWhileATargetIsAligned()
    {
        QLabel* Aligned = F->Add(QRect(0, 0, 10, 20));
        SetAlign(Aligned, alBottom);
        F->Controller->AddTarget(Label);
        F->Controller->AddTarget(Aligned);
        Key(Qt::Key_Right);
        QCOMPARE(Label->pos(), QPoint(40, 40));
        QCOMPARE(Ends, QStringList {"1"});
    }

    void shouldResizeOnlyWhatTheFirstTargetsHandlesAllow()
    {
        SetTag(Label, 1999); // only the top handle
        F->Controller->AddTarget(Label);
        // A top handle allows no change of width, so this key does nothing; the height may change,
        // and the next key takes 30 + 8 = 38 down to 32.
        Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(Label->size(), QSize(50, 30));
        Key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Label->size(), QSize(50, 32));
    }

    void shouldResizeOnlyPermittedTargetsInMoveOnlyMode()
    {
        QLabel* Permitted = F->Add(QRect(200, 40, 50, 30), 2014);
        F->Controller->SetMoveOnly(true);
        SetTag(Label, 2019);
        F->Controller->AddTarget(Label);
        F->Controller->AddTarget(Permitted);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(Permitted->size(), QSize(56, 30));
        QCOMPARE(Label->size(), QSize(56, 30));
        // The tag is read anew at each key, with no need to add the target again. It holds back
        // Label alone: Permitted goes on from 56 to 64.
        SetTag(Label, 1999);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(Permitted->size(), QSize(64, 30));
        QCOMPARE(Label->size(), QSize(56, 30));
        // Moves work as usual.
        Key(Qt::Key_Down);
        QCOMPARE(Permitted->y(), 48);
    }

    // The walk follows the order of registration, starts at the first control when nothing is
    // selected and wraps round at both ends.
    void shouldWalkThroughTheRegisteredControls()
    {
        QLabel* Second = F->Add(QRect(100, 100, 20, 20), 0, "Second");
        QLabel* Third = F->Add(QRect(150, 100, 20, 20), 0, "Third");
        for (QWidget* W : std::initializer_list<QWidget*> {Label, Second, Third})
            F->Controller->RegisterControl(W);
        const auto Selected = [&] { return F->Controller->Targets(0); };
        Key(Qt::Key_Tab);
        QCOMPARE(Selected(), Label);
        Key(Qt::Key_Tab);
        QCOMPARE(Selected(), Second);
        // With Second and Third selected the walk goes on from the first target, Second, and
        // leaves only Third selected.
        F->Controller->AddTarget(Third);
        Key(Qt::Key_Tab);
        QCOMPARE(F->Controller->getSelected(), QList<QWidget*> {Third});
        Key(Qt::Key_Tab);
        QCOMPARE(Selected(), Label);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Selected(), Third);
        // Changing the selection is not a move or resize, so nothing is reported.
        QVERIFY(Ends.isEmpty());
    }

    // A control that cannot be selected (on a hidden page) is passed over, both ways.
    void shouldWalkPastControlsThatCannotBeSelected()
    {
        QLabel* Hidden = F->Add(QRect(100, 100, 20, 20), 0, "Hidden");
        QLabel* Third = F->Add(QRect(150, 100, 20, 20), 0, "Third");
        for (QWidget* W : std::initializer_list<QWidget*> {Label, Hidden, Third})
            F->Controller->RegisterControl(W);
        // Hidden only after it was registered, so it still has its place in the list between the
        // other two.
        Hidden->hide();
        const auto Selected = [&] { return F->Controller->Targets(0); };
        F->Controller->AddTarget(Label);
        Key(Qt::Key_Tab);
        QCOMPARE(Selected(), Third);
        Key(Qt::Key_Tab);
        QCOMPARE(Selected(), Label);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Selected(), Third);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Selected(), Label);
    }

    // An event that frees registered controls during the walk leaves it in the list.
    void shouldWalkOnWhenAnEventFreesControls()
    {
        QLabel* Second = F->Add(QRect(100, 100, 20, 20), 0, "Second");
        QLabel* Third = F->Add(QRect(150, 100, 20, 20), 0, "Third");
        for (QWidget* W : std::initializer_list<QWidget*> {Label, Second, Third})
            F->Controller->RegisterControl(W);
        // Third is the last in the list, so Tab wraps round to Label, the very control the event
        // deletes.
        F->Controller->AddTarget(Third);
        // Turns null once the label is gone, so a second call of the handler deletes nothing.
        QPointer<QLabel> Doomed(Label);
        F->Controller->OnTargetChange = [&](QObject*) { delete Doomed; };
        Key(Qt::Key_Tab);
        // The handler refers to the local Doomed and must be gone before this function ends, as
        // the controller lives on until cleanup.
        F->Controller->OnTargetChange = {};
        QCOMPARE(F->Controller->RegisteredCount(), 2);
        QCOMPARE(F->Controller->TargetCount(), 1);
    }

    // Blocked is a target too but does not move, so only Label is reported, with its new rectangle
    // as the third argument; the end of the step is signalled once.
    void shouldReportEachChangedControlOfAStep()
    {
        QLabel* Blocked = F->Add(QRect(100, 100, 20, 20), 2019, "Blocked");
        F->Controller->AddTarget(Label);
        F->Controller->AddTarget(Blocked);
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);
        QSignalSpy Finished(F->Controller, &TGripix::sizeMoveFinished);
        Key(Qt::Key_Right);
        QCOMPARE(Changed.count(), 1);
        QCOMPARE(Changed[0][0].value<QWidget*>(), Label);
        QCOMPARE(Changed[0][2].toRect(), QRect(48, 40, 50, 30));
        QCOMPARE(Finished.count(), 1);
    }

    void shouldSelectTheParentOfTheFirstTarget()
    {
        auto* Box = F->Add<QFrame>(QRect(150, 150, 100, 100));
        QLabel* Inner = F->Add(Box, QRect(10, 10, 20, 20));
        F->Controller->AddTarget(Inner);
        Key(Qt::Key_Escape);
        // Box is not registered yet, so it cannot be selected and the selection just becomes
        // empty.
        QCOMPARE(F->Controller->TargetCount(), 0);
        F->Controller->RegisterControl(Box);
        F->Controller->AddTarget(Inner);
        F->Controller->AddTarget(Label);
        Key(Qt::Key_Escape);
        // Only the first target, Inner, decides; Label is dropped from the selection although Box
        // is not its parent.
        QCOMPARE(F->Controller->getSelected(), QList<QWidget*> {Box});
    }

    void shouldLetOnKeyDownClearOrChangeTheKey()
    {
        F->Controller->AddTarget(Label);
        uint16_t Seen = 0;
        // The key comes by reference and the controller acts on what the handler leaves in it.
        // Down becomes 0 and does nothing; Right becomes Left and moves the label from 40 to 32.
        F->Controller->OnKeyDown = [&](QObject*, uint16_t& Key, TShiftState) {
            Seen = Key;
            Key = Key == VK_RIGHT ? VK_LEFT : 0;
        };
        Key(Qt::Key_Down);
        QCOMPARE(Seen, uint16_t(VK_DOWN));
        QCOMPARE(Label->pos(), QPoint(40, 40));
        Key(Qt::Key_Right);
        QCOMPARE(Label->pos(), QPoint(32, 40));
    }

    // The form's handler runs before the controller's. A key it sets to 0 ends there, so Down
    // leaves one entry, while Right passes both handlers and moves the label to 48.
    void shouldLetTheFormsKeyPreviewConsumeTheKeyFirst()
    {
        F->Controller->AddTarget(Label);
        QStringList Seen;
        F->Form.SetKeyPreview(true);
        F->Form.OnKeyDown = [&](QObject*, uint16_t& Key, TShiftState) {
            Seen << "form";
            if (Key == VK_DOWN)
                Key = 0;
        };
        F->Controller->OnKeyDown = [&](QObject*, uint16_t&, TShiftState) { Seen << "controller"; };
        Key(Qt::Key_Down);
        QCOMPARE(Seen, (QStringList {"form"}));
        QCOMPARE(Label->pos(), QPoint(40, 40));
        Key(Qt::Key_Right);
        QCOMPARE(Seen, (QStringList {"form", "form", "controller"}));
        QCOMPARE(Label->pos(), QPoint(48, 40));
    }

    void shouldReportTheControllersShiftState()
    {
        TShiftState Seen;
        F->Controller->OnKeyDown = [&](QObject*, uint16_t&, TShiftState Shift) { Seen = Shift; };
        Key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(Seen.ToBits(), (TShiftState {ssShift, ssCtrl}).ToBits());
        // With the selection key set to -1 the handler sees ssShift although no modifier is
        // pressed.
        F->Controller->SetSelectionKey(-1);
        Key(Qt::Key_A);
        QCOMPARE(Seen.ToBits(), TShiftState {ssShift}.ToBits());
    }

    void shouldIgnoreKeysWhileAHandleIsHeld()
    {
        F->Controller->AddTarget(Label);
        TPointer Pointer;
        Pointer.Form = &F->Form;
        const QPoint OnHandle = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer.Press(OnHandle);
        Key(Qt::Key_Left);
        QCOMPARE(Label->pos(), QPoint(40, 40));
        // Released where it was pressed, so the drag itself changes nothing and the last position
        // comes from the key alone: 40 - 8 = 32.
        Pointer.Release(OnHandle);
        Key(Qt::Key_Left);
        QCOMPARE(Label->pos(), QPoint(32, 40));
    }

    // Typing does not reach a registered control even when it has the focus; disabling the
    // controller gives the keys back without unregistering it.
    void shouldSwallowEveryKeyOfARegisteredControl()
    {
        auto* Edit = F->Add<QLineEdit>(QRect(200, 200, 80, 24));
        F->Controller->RegisterControl(Edit);
        Edit->setFocus();
        QTest::keyClicks(Edit, "ab");
        QCOMPARE(Edit->text(), QString());
        F->Controller->SetEnabled(false);
        QTest::keyClicks(Edit, "ab");
        QCOMPARE(Edit->text(), QString("ab"));
    }

    void shouldKeepMenuShortcutsWorking()
    {
        QAction Action;
        Action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        F->Form.addAction(&Action);
        QSignalSpy Triggered(&Action, &QAction::triggered);
        // Qt runs a window's shortcuts only while that window is active.
        QApplication::setActiveWindow(&F->Form);
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Triggered.count(), 1);
    }

    void shouldAnswerTheDialogCodeQuery()
    {
        F->Controller->RegisterControl(Label);
        // The two flags ask for arrows and Tab to be delivered to the control instead of being
        // used for moving the focus.
        QCOMPARE(Perform(Label, LM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTTAB);
        QCOMPARE(Perform(Label, LM_CHAR, 'a'), 0);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
