// Marquee selection: a drag on the bare Parent selects what its band touches.
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/input_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QRubberBand>
#include <QSplitter>
#include <QStatusBar>

using namespace fixture;

// Drives the controller with a simulated pointer and checks which controls the rubber band
// selects, when a band appears and which widget it is drawn in. A drag is a press, one or more
// moves and a release; tests that look at the band midway send these steps one by one and must
// still release at the end. The form and the pointer are built anew for each row, and cleanup
// checks that no mouse capture and no band is left. Two tests build a window of their own, for a
// splitter and for a main window.
class TestMarquee : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    std::unique_ptr<TPointer> Pointer;
    QLabel* A = nullptr;
    QLabel* B = nullptr;
    QLabel* Multi = nullptr;
    QFrame* Box = nullptr;
    QLabel* Inner = nullptr;
    QFrame* Empty = nullptr;

    // The pointer works in coordinates of the form, while the controls are laid out in those of
    // the panel; positions have to be mapped before they are handed to it.
    QPoint OnPanel(int X, int Y) const { return F->Panel->mapTo(&F->Form, QPoint(X, Y)); }
    QList<QWidget*> Selected() const { return F->Controller->getSelected(); }
    // findChild() searches all levels, so this also finds a band drawn inside a container of the
    // panel, and gives null when there is none.
    QRubberBand* Band() const { return F->Panel->findChild<QRubberBand*>(); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        A = F->Add(QRect(20, 20, 40, 30), 0, "A");
        B = F->Add(QRect(100, 20, 40, 30), 0, "B");
        Multi = F->Add(QRect(180, 20, 40, 30), 2024, "Multi"); // cannot join a selection
        F->Add(QRect(260, 20, 40, 30), 2012, "LookOnly");
        Box = F->Add<QFrame>(QRect(20, 100, 150, 100), 0, "Box");
        Inner = F->Add(Box, QRect(10, 10, 40, 20), 0, "Inner");
        Empty = F->Add<QFrame>(QRect(220, 120, 80, 60), 0, "Empty");
        // B goes in before A although A lies further left, so that an expected order of B, A tells
        // registration order from position and from order of creation. LookOnly is created above
        // but not registered.
        for (QWidget* W : std::initializer_list<QWidget*> {B, A, Multi, Box, Inner, Empty})
            F->Controller->RegisterControl(W);
        F->Controller->SetMarqueeSelect(true);
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
    }
    // The checks need the form, so they come first. The pointer goes before the form, since it
    // holds a pointer to it.
    void cleanup()
    {
        QCOMPARE(GetCapture(), nullptr);
        QCOMPARE(Band(), nullptr);
        ForgetEvents(*F->Controller);
        Pointer.reset();
        F.reset();
    }

    // Bands over plain, tagged and nested controls select in registration order.
    void shouldSelectWhatTheBandTouches_data()
    {
        QTest::addColumn<QRect>("Band");
        QTest::addColumn<QStringList>("Expected");
        // Runs from (5, 5) to (104, 24), as QRect's right edge is left + width - 1. A starts at
        // (20, 20) and B at (100, 20), so the band covers just a few pixels of each: touching is
        // enough.
        QTest::newRow("two labels") << QRect(5, 5, 100, 20) << QStringList {"B", "A"};
        // The right edge at 204 reaches into Multi, which starts at 180, but Multi is left out
        // because others are selected with it. In the next row it is the one control touched and
        // is taken.
        QTest::newRow("blocked from joining") << QRect(5, 5, 200, 20) << QStringList {"B", "A"};
        QTest::newRow("alone it may be selected") << QRect(175, 5, 10, 20) << QStringList {"Multi"};
        QTest::newRow("look-only stays out") << QRect(250, 5, 40, 30) << QStringList {};
        // Inner lies at (30, 110) on the panel, 10 pixels into Box. The band ends at (44, 124) and
        // so touches both, though it starts outside Box.
        QTest::newRow("container and child") << QRect(15, 95, 30, 30) << QStringList {"Box", "Inner"};
        // A negative width makes the drag run leftwards, from x = 175 on the bare panel to 144
        // inside Box, whose right edge is at 169. Inner ends at 69 and is not reached.
        QTest::newRow("container only") << QRect(175, 150, -30, 30) << QStringList {"Box"};
    }
    void shouldSelectWhatTheBandTouches()
    {
        QFETCH(QRect, Band);
        QFETCH(QStringList, Expected);
        // Selected beforehand so that each row also shows that a plain band replaces the old
        // selection; the look-only row ends with nothing selected.
        F->Controller->AddTarget(B);
        Pointer->Drag(OnPanel(Band.left(), Band.top()), {OnPanel(Band.center().x(), Band.center().y()), OnPanel(Band.right(), Band.bottom())});
        QStringList Names;
        for (QWidget* W : Selected())
            Names << W->objectName();
        QCOMPARE(Names, Expected);
    }

    void shouldAddWithTheSelectionKey()
    {
        F->Controller->AddTarget(Inner);
        Pointer->Modifiers = Qt::ShiftModifier;
        Pointer->Drag(OnPanel(5, 5), {OnPanel(30, 30)});
        // With Shift the earlier selection stays in front and the new control is appended,
        // although Inner was registered after A.
        QCOMPARE(Selected(), (QList<QWidget*> {Inner, A}));
    }

    void shouldClearOnAClickWithoutADrag()
    {
        F->Controller->AddTarget(A);
        // The point lies just right of Empty, which ends at x = 299, and below it, so the press
        // meets the bare panel.
        Pointer->Click(OnPanel(300, 200));
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldDrawTheBandWhileDragging()
    {
        Pointer->Press(OnPanel(5, 5));
        Pointer->Dispatch();
        Pointer->Move(OnPanel(50, 40));
        // Checked on its own because the next line dereferences the pointer.
        QVERIFY(Band());
        // The band is a child of the panel, so its geometry is in panel coordinates: 50 - 5 = 45
        // wide and 40 - 5 = 35 high.
        QCOMPARE(Band()->geometry(), QRect(5, 5, 45, 35));
        // Needed to end the drag, or cleanup would find the capture and the band still there.
        Pointer->Release(OnPanel(50, 40));
    }

    // Escape, the cancel key and cancel mode drop the band and keep the selection of before the press.
    void shouldKeepTheSelectionWhenTheBandIsDropped_data()
    {
        QTest::addColumn<QString>("Ender");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel key") << "cancel key";
        QTest::newRow("cancel mode") << "cancel mode";
    }
    void shouldKeepTheSelectionWhenTheBandIsDropped()
    {
        QFETCH(QString, Ender);
        F->Controller->AddTarget(Box);
        F->Controller->SetCancelDragKey(0x71); // F2
        Pointer->Press(OnPanel(5, 5));
        Pointer->Dispatch();
        // By now the band covers A and B, so a selection made in spite of the cancel would show.
        Pointer->Move(OnPanel(150, 40));
        if (Ender == "escape") {
            QTest::keyClick(&F->Form, Qt::Key_Escape);
        } else if (Ender == "cancel key") {
            QTest::keyClick(&F->Form, Qt::Key_F2);
        } else {
            // The other window takes the activation and is gone again at the end of this branch,
            // before the checks.
            QWidget Other;
            Other.show();
            QApplication::setActiveWindow(&Other);
            Perform(&F->Form, LM_CANCELMODE);
        }
        QCOMPARE(Band(), nullptr);
        // The button was still down when the band was dropped. Its release arrives afterwards and
        // must not select anything either.
        Pointer->Release(OnPanel(150, 40));
        QCOMPARE(Selected(), QList<QWidget*> {Box});
    }

    // On the bare area of a container that is not selected, a drag draws
    // the band inside the container and selects what it touches there; a
    // click selects the container. A container that holds no registered
    // control, or one that is selected, is pressed as without the band.
    void shouldStartTheBandInAContainer_data()
    {
        QTest::addColumn<QString>("Pressed");
        QTest::addColumn<QPoint>("To"); // from the container's bottom right, in its coordinates
        QTest::addColumn<QStringList>("Expected");
        // clang-format off
        QTest::newRow("click") << "Box" << QPoint(140, 90) << QStringList {"Box"};
        QTest::newRow("band over the child") << "Box" << QPoint(30, 15) << QStringList {"Inner"};
        // The end lies at (10, 10) on the panel, so the area crossed would include A and B as
        // well. They are not inside Box, so Inner alone is selected.
        QTest::newRow("band beyond the container") << "Box" << QPoint(-10, -90) << QStringList {"Inner"};
        QTest::newRow("no registered control inside") << "Empty" << QPoint(5, 5) << QStringList {"Empty"};
        // From (140, 90) to (100, 58) the container moves by (-40, -32), and its size stays the
        // same.
        QTest::newRow("selected: the drag moves it") << "selected Box" << QPoint(100, 58) << QStringList {"Box"};
        // clang-format on
    }
    void shouldStartTheBandInAContainer()
    {
        QFETCH(QString, Pressed);
        QFETCH(QPoint, To);
        QFETCH(QStringList, Expected);
        QFrame* Container = Pressed == "Empty" ? Empty : Box;
        if (Pressed.startsWith("selected"))
            F->Controller->AddTarget(Box);
        else
            F->Controller->AddTarget(A);
        const QRect Before = Container->geometry();
        const QPoint From = Container->mapTo(&F->Form, QPoint(Container->width() - 10, Container->height() - 10));
        const QPoint End = Container->mapTo(&F->Form, To);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move((From + End) / 2);
        Pointer->Move(End);
        // A band is expected in the two Box rows that really drag: not for the click, not in
        // Empty, and not when Box is already selected.
        const bool Band = Pressed == "Box" && To != QPoint(140, 90);
        // Looks below the container and not the panel, since the band has to be a child of the
        // widget it was started in.
        QCOMPARE(Container->findChild<QRubberBand*>() != nullptr, Band);
        Pointer->Release(End);
        QStringList Names;
        for (QWidget* W : Selected())
            Names << W->objectName();
        QCOMPARE(Names, Expected);
        // Just the selected container may have moved. In Empty the drag selects without moving, so
        // its geometry has to be the old one.
        QCOMPARE(Container->geometry(), Pressed.startsWith("selected") ? Before.translated(End - From) : Before);
    }

    // A splitter takes every child widget as a pane and lays its panes out
    // anew: the band drawn on it is none, and the panes stay where they are.
    void shouldLeaveThePanesOfASplitterItIsDrawnOn()
    {
        // A separate form, so the shared one of init stays idle here; cleanup still checks the
        // mouse capture.
        TEditedForm Own;
        auto* Split = Own.Add<QSplitter>(QRect(20, 20, 300, 150), 0, "Split");
        auto* Left = new QLabel(QStringLiteral("Left"));
        auto* Right = new QLabel(QStringLiteral("Right"));
        Split->addWidget(Left);
        Split->addWidget(Right);
        for (QWidget* W : std::initializer_list<QWidget*> {Split, Left, Right})
            Own.Controller->RegisterControl(W);
        Own.Controller->SetMarqueeSelect(true);
        const QRect LeftBefore = Left->geometry();
        const QRect RightBefore = Right->geometry();
        TPointer OnOwn;
        OnOwn.Form = &Own.Form;
        // The panes fill the splitter, so the handle between them is the spot where it can be
        // pressed. Handle 1 lies between the first and the second pane; QSplitter keeps handle 0
        // hidden.
        QWidget* Handle = Split->handle(1);
        const QPoint From = Handle->mapTo(&Own.Form, Handle->rect().center());
        OnOwn.Press(From);
        OnOwn.Dispatch();
        OnOwn.Move(From + QPoint(-20, -15));
        // Goes up and to the left of the handle, so the band touches Left and not Right.
        OnOwn.Move(From + QPoint(-40, -30));
        // The splitter lays its panes out in a posted event.
        OnOwn.Dispatch();
        QVERIFY(Split->findChild<QRubberBand*>());
        QCOMPARE(Left->geometry(), LeftBefore);
        // Had the splitter taken the band as a pane, the count would be 3 and the other two would
        // have been squeezed.
        QCOMPARE(Split->count(), 2);
        OnOwn.Release(From + QPoint(-40, -30));
        OnOwn.Dispatch();
        QCOMPARE(Own.Controller->getSelected(), QList<QWidget*> {Left});
        QCOMPARE(Left->geometry(), LeftBefore);
        QCOMPARE(Right->geometry(), RightBefore);
    }

    // The application may look at every press: the band still starts on the bare Parent.
    void shouldStartTheBandWhileTheApplicationWatchesPresses()
    {
        int Presses = 0;
        // The handler captures a local by reference, so it must not be called once this test has
        // returned.
        F->Controller->OnMouseDown = [&](QObject*, QWidget*, TPoint, bool&) { ++Presses; };
        F->Controller->AddTarget(Inner);
        Pointer->Drag(OnPanel(5, 5), {OnPanel(60, 30), OnPanel(110, 40)});
        QCOMPARE(Selected(), (QList<QWidget*> {B, A}));
        Pointer->Click(OnPanel(300, 230));
        QCOMPARE(F->Controller->TargetCount(), 0);
        // Neither the drag nor the click lands on a control, and for such presses the handler is
        // not called.
        QCOMPARE(Presses, 0);
    }

    // The bare central widget of a main window, whether it is the Parent
    // or a registered container of the window.
    void shouldStartTheBandOnACentralWidget_data()
    {
        QTest::addColumn<bool>("OnWindow");
        QTest::newRow("controller on the window") << true;
        QTest::newRow("controller on the central widget") << false;
    }
    void shouldStartTheBandOnACentralWidget()
    {
        QFETCH(bool, OnWindow);
        QMainWindow Window;
        Window.setGeometry(100, 100, 400, 300);
        Window.menuBar()->addMenu(QStringLiteral("File"));
        Window.statusBar()->showMessage(QStringLiteral("Ready"));
        auto* Central = new QWidget;
        Window.setCentralWidget(Central);
        auto* One = new QLabel(QStringLiteral("One"), Central);
        One->setGeometry(20, 20, 60, 20);
        auto* Two = new QLabel(QStringLiteral("Two"), Central);
        Two->setGeometry(200, 20, 60, 20);
        Window.show();
        // The window's layout has to have placed the menu bar, the status bar and the central
        // widget before positions are mapped, or the presses would miss.
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        auto* Controller = new TGripix(OnWindow ? static_cast<QWidget*>(&Window) : Central);
        Controller->SetMarqueeSelect(true);
        // The central widget is registered in both rows, so in the second one it is the
        // controller's Parent and a registered control at once. The casts give the braced list a
        // single element type.
        for (QWidget* W : {static_cast<QWidget*>(Central), static_cast<QWidget*>(One), static_cast<QWidget*>(Two)})
            Controller->RegisterControl(W);
        TPointer OnWindowPointer;
        OnWindowPointer.Form = &Window;
        const auto At = [&](int X, int Y) { return Central->mapTo(&Window, QPoint(X, Y)); };
        // The band ends at x = 100: beyond One, which begins at 20, and short of Two at 200.
        OnWindowPointer.Drag(At(5, 5), {At(50, 30), At(100, 50)});
        QCOMPARE(Controller->getSelected(), QList<QWidget*> {One});
        QCOMPARE(Window.findChild<QRubberBand*>(), nullptr);
        OnWindowPointer.Click(At(300, 150));
        // On the window the central widget is a container like any other, so a click on its bare
        // area selects it. Where it is the Parent, the same click clears the selection.
        QCOMPARE(Controller->getSelected(), OnWindow ? QList<QWidget*> {Central} : QList<QWidget*> {});
        OnWindowPointer.Click(QPoint(Window.width() - 2, Window.height() - 2));
    }

    void shouldDrawNoBandWhenOff()
    {
        F->Controller->SetMarqueeSelect(false);
        // The same way across A and B would select both if the band were on.
        Pointer->Drag(OnPanel(5, 5), {OnPanel(150, 40)});
        QCOMPARE(F->Controller->TargetCount(), 0);
    }
};

QTEST_MAIN(TestMarquee)
#include "tst_marquee.moc"
