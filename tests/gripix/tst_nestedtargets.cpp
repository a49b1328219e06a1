/*
 * Moves, nudges and resizes a selection made of a frame and a label inside it, and undoes the
 * result. init selects the frame first and the label second, turns the grid off and attaches an
 * undo stack. Inner's geometry is relative to Box, so a label that is merely carried along keeps
 * InnerStart while its place on the form changes. The tests check both views, since a label moved
 * twice would differ in each.
 */
#include "fixture.h"
#include "pointer.h"

#include <QUndoStack>

using namespace fixture;

// A container and a control inside it both selected, as a band selects
// them: the container carries the control, which is not moved on its own.
class TestNestedTargets : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    // The controller gets this as a plain pointer, so cleanup destroys the form before the stack.
    std::unique_ptr<QUndoStack> Stack;
    QFrame* Box = nullptr;
    QLabel* Inner = nullptr;
    TPointer Pointer;

    const QRect BoxStart {100, 60, 200, 120};
    const QRect InnerStart {20, 20, 40, 20};

    // Adds up the offsets of the parents: at the start (100, 60) + (20, 20) = (120, 80).
    QPoint InnerOnForm() const { return Inner->mapTo(&F->Form, QPoint()); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Stack = std::make_unique<QUndoStack>();
        F->Controller->SetUndoStack(Stack.get());
        F->Controller->SetAlignToGrid(false);
        Box = F->Add<QFrame>(BoxStart);
        Inner = F->Add(Box, InnerStart);
        F->Controller->RegisterControl(Box);
        F->Controller->RegisterControl(Inner);
        // Added first, so TargetObj(0) is the container in the resize test.
        F->Controller->AddTarget(Box);
        F->Controller->AddTarget(Inner);
        Pointer.Form = &F->Form;
    }
    void cleanup()
    {
        F.reset();
        Stack.reset();
    }

    void shouldMoveTheInnerTargetWithItsContainerOnly_data()
    {
        QTest::addColumn<bool>("ApplySizes");
        QTest::addColumn<bool>("PressInner");
        QTest::newRow("frame, press on the container") << false << false;
        QTest::newRow("frame, press on the inner control") << false << true;
        QTest::newRow("live, press on the container") << true << false;
        QTest::newRow("live, press on the inner control") << true << true;
    }
    void shouldMoveTheInnerTargetWithItsContainerOnly()
    {
        QFETCH(bool, ApplySizes);
        QFETCH(bool, PressInner);
        F->Controller->SetApplySizes(ApplySizes);
        const QPoint InnerAt = InnerOnForm();
        // The points are (140, 90), the middle of the inner control, and (250, 150), which lies in
        // the container but outside the inner control.
        const QPoint From = PressInner ? InnerAt + QPoint(20, 10) : BoxStart.topLeft() + QPoint(150, 90);
        Pointer.Press(From);
        Pointer.Dispatch();
        Pointer.Move(From + QPoint(15, 10));
        // While the drag goes on, the control stays with its container too.
        if (ApplySizes)
            QCOMPARE(InnerOnForm(), InnerAt + QPoint(15, 10));
        Pointer.Move(From + QPoint(30, 20));
        Pointer.Release(From + QPoint(30, 20));
        QCOMPARE(Box->geometry(), BoxStart.translated(30, 20));
        QCOMPARE(Inner->geometry(), InnerStart);
        QCOMPARE(InnerOnForm(), InnerAt + QPoint(30, 20));
        // A single undo takes the whole drag back, for both targets.
        Stack->undo();
        QCOMPARE(Box->geometry(), BoxStart);
        QCOMPARE(Inner->geometry(), InnerStart);
        Stack->redo();
        QCOMPARE(Box->geometry(), BoxStart.translated(30, 20));
        QCOMPARE(Inner->geometry(), InnerStart);
    }

    // The container's panel holds the inner control's: a panel of its own
    // would stay where the container was at the press.
    void shouldShowNoPanelOfTheInnerTarget()
    {
        // The panel shown during a drag takes the Button colour, so red pixels reveal where one is
        // drawn.
        QPalette Palette = F->Panel->palette();
        Palette.setColor(QPalette::Button, Qt::red);
        F->Panel->setPalette(Palette);
        const QPoint InnerCentre = InnerOnForm() + QPoint(20, 10);
        const QPoint From = BoxStart.topLeft() + QPoint(150, 90);
        Pointer.Press(From);
        Pointer.Dispatch();
        Pointer.Move(From + QPoint(250, 0));
        // Grabbed before the release, while the panel is still on display.
        const QImage During = F->Panel->grab().toImage();
        Pointer.Release(From + QPoint(250, 0));
        // The container's panel now starts at x = 100 + 250 = 350, so (360, 120) lies within it.
        // The inner control's starting centre, (140, 90), has been left behind and would be red
        // only from a panel of its own.
        QCOMPARE(During.pixelColor(BoxStart.topLeft() + QPoint(260, 60)), QColor(Qt::red));
        QVERIFY(During.pixelColor(InnerCentre) != QColor(Qt::red));
    }

    void shouldNudgeTheInnerTargetWithItsContainerOnly()
    {
        QTest::keyClick(&F->Form, Qt::Key_Right);
        // The arrow key moves by 8 although init has turned grid alignment off.
        QCOMPARE(Box->geometry(), BoxStart.translated(8, 0));
        QCOMPARE(Inner->geometry(), InnerStart);
        Stack->undo();
        QCOMPARE(Box->geometry(), BoxStart);
        QCOMPARE(Inner->geometry(), InnerStart);
    }

    // A resize changes both sizes; the inner control keeps its place in the
    // container, so its edges follow the pointer on screen as the container's do.
    void shouldResizeTheInnerTargetWithoutMovingItTwice_data()
    {
        QTest::addColumn<int>("Pos");
        QTest::addColumn<QPoint>("Shift");
        QTest::addColumn<QRect>("ExpectedBox");
        QTest::addColumn<QRect>("ExpectedInner");
        QTest::newRow("left") << int(bpLeft) << QPoint(-10, 0) << QRect(90, 60, 210, 120) << QRect(20, 20, 50, 20);
        // Dragging the corner by (10, 6) shrinks both: the container from 200 x 120 to 190 x 114,
        // the inner control from 40 x 20 to 30 x 14, which still sits at (20, 20).
        QTest::newRow("top left") << int(bpTopLeft) << QPoint(10, 6) << QRect(110, 66, 190, 114) << QRect(20, 20, 30, 14);
        QTest::newRow("right") << int(bpRight) << QPoint(10, 0) << QRect(100, 60, 210, 120) << QRect(20, 20, 50, 20);
    }
    void shouldResizeTheInnerTargetWithoutMovingItTwice()
    {
        QFETCH(int, Pos);
        QFETCH(QPoint, Shift);
        QFETCH(QRect, ExpectedBox);
        QFETCH(QRect, ExpectedInner);
        F->Controller->SetApplySizes(true);
        const QPoint Handle = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(TBtnPos(Pos))).center();
        // Stops halfway because sizes are applied live here: a step counted from already changed
        // bounds would add 5 and 10 to 15 instead of ending at 10.
        Pointer.Drag(Handle, {Handle + Shift / 2, Handle + Shift});
        QCOMPARE(Box->geometry(), ExpectedBox);
        QCOMPARE(Inner->geometry(), ExpectedInner);
        Stack->undo();
        QCOMPARE(Box->geometry(), BoxStart);
        QCOMPARE(Inner->geometry(), InnerStart);
    }
};

QTEST_MAIN(TestNestedTargets)
#include "tst_nestedtargets.moc"
