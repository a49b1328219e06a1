// Keeping the aspect: a resize through a handle with the key held keeps the
// width-to-height ratio of the targets' box at the press.
#include "fixture.h"

#include <gripix/keepaspect_p.h>

using namespace fixture;

// Checks the arithmetic of AspectShift alone first, then the same rule through a real drag with
// grid, snapping, tags and undo around it.
class TestKeepAspect : public QObject {
    Q_OBJECT

    std::unique_ptr<TPointerForm> F;
    QLabel* A = nullptr;
    QLabel* B = nullptr;
    // Shares A's left edge and width, so A and C together span a box from (20, 20) to (80 down, 60
    // across): 40 wide and 60 high.
    QLabel* C = nullptr;

private slots:
    // Runs before every data row, so a row starts with fresh labels and an empty undo stack.
    void init()
    {
        F = std::make_unique<TPointerForm>();
        A = F->Label(QRect(20, 20, 40, 20), "A");
        B = F->Label(QRect(100, 150, 60, 40), "B");
        C = F->Label(QRect(20, 60, 40, 20), "C");
        // A letter key: QTest's pointer moves carry no modifiers.
        F->Controller->SetKeepAspectKey('K');
    }
    void cleanup() { F.reset(); }

    void shouldShiftTheEdgesKeepingTheRatio_data()
    {
        QTest::addColumn<QRect>("Box");
        QTest::addColumn<int>("Pos");
        QTest::addColumn<QPoint>("Offset");
        QTest::addColumn<QRect>("Resized");
        const QRect Box(10, 10, 40, 20);
        // The width grows by a half, 40 to 60, the height only by a tenth; the height follows the
        // width and becomes 30. In the next row the height doubles and takes the width to 80.
        QTest::newRow("corner, the width leads") << Box << int(bpBottomRight) << QPoint(20, 2) << QRect(10, 10, 60, 30);
        QTest::newRow("corner, the height leads") << Box << int(bpBottomRight) << QPoint(2, 20) << QRect(10, 10, 80, 40);
        // The corner opposite the handle stays put: right and bottom remain at 50 and 30 while the
        // box halves to 20 x 10.
        QTest::newRow("top-left corner, shrinking") << Box << int(bpTopLeft) << QPoint(20, 0) << QRect(30, 20, 20, 10);
        QTest::newRow("top-right corner") << Box << int(bpTopRight) << QPoint(-3, -10) << QRect(10, 0, 60, 30);
        // A width of 45 asks for a height of 22.5, which becomes 23.
        QTest::newRow("bottom-left corner, rounded") << Box << int(bpBottomLeft) << QPoint(-5, 0) << QRect(5, 10, 45, 23);
        // An edge ignores travel across it, here the 7. The height gains 10, split into 5 above
        // and 5 below, so the top goes from 10 to 5.
        QTest::newRow("right edge: the height about its centre") << Box << int(bpRight) << QPoint(20, 7) << QRect(10, 5, 60, 30);
        QTest::newRow("bottom edge: the width about its centre") << Box << int(bpBottom) << QPoint(9, 5) << QRect(5, 10, 50, 25);
        // The height gains a single pixel, which cannot be split; it goes to the bottom and the
        // top stays at 10.
        QTest::newRow("left edge, an odd growth") << Box << int(bpLeft) << QPoint(-2, 0) << QRect(8, 10, 42, 21);
        // Without a height there is no ratio to keep, so both offsets apply as they are.
        QTest::newRow("no height: a plain resize") << QRect(10, 10, 40, 0) << int(bpBottomRight) << QPoint(20, 5) << QRect(10, 10, 60, 5);
        QTest::newRow("no handle: nothing moves") << Box << int(bpNone) << QPoint(20, 5) << Box;
    }
    void shouldShiftTheEdgesKeepingTheRatio()
    {
        QFETCH(QRect, Box);
        QFETCH(int, Pos);
        QFETCH(QPoint, Offset);
        QFETCH(QRect, Resized);
        const TRect From = TRect::FromQRect(Box);
        // The result is a shift of the edges, not a finished box; the same shift can thus be
        // applied to several targets.
        QCOMPARE(AspectShift(From, TBtnPos(Pos), Offset.x(), Offset.y()).Applied(From).ToQRect(), Resized);
    }

    // A (40 x 20) or A and C (a 40 x 60 box) resized through a handle of A.
    void shouldKeepTheAspectThroughAHandle_data()
    {
        QTest::addColumn<bool>("Held");
        QTest::addColumn<bool>("WithC");
        QTest::addColumn<int>("TagOfA");
        QTest::addColumn<bool>("GridAndSnap");
        QTest::addColumn<int>("Pos");
        QTest::addColumn<QPoint>("Offset");
        QTest::addColumn<QRect>("ResizedA");
        QTest::addColumn<QRect>("ResizedC");
        const QRect StillC(20, 60, 40, 20);
        const TGripixTags Tags;
        QTest::newRow("key up: a plain resize") << false << false << 0 << false << int(bpBottomRight) << QPoint(20, 4) << QRect(20, 20, 60, 24) << StillC;
        QTest::newRow("corner") << true << false << 0 << false << int(bpBottomRight) << QPoint(20, 4) << QRect(20, 20, 60, 30) << StillC;
        QTest::newRow("edge, about the centre") << true << false << 0 << false << int(bpRight) << QPoint(20, 0) << QRect(20, 15, 60, 30) << StillC;
        // The box of 40 x 60 widens to 60 and so must become 90 high. Both targets get the same
        // shift, 20 across and 30 down, which makes each of them 60 x 50; together they span 60 x
        // 90.
        QTest::newRow("two targets: the box's ratio")
            << true << true << 0 << false << int(bpBottomRight) << QPoint(20, 0) << QRect(20, 20, 60, 50) << QRect(20, 60, 60, 50);
        QTest::newRow("tags keep the height: a plain resize")
            << true << false << int(Tags.OnlyLeftRightBtns) << false << int(bpRight) << QPoint(20, 0) << QRect(20, 20, 60, 20) << StillC;
        // The right edge snaps onto B's left at 100, the grid leaves that
        // axis alone and the height follows it.
        QTest::newRow("grid and snap guides") << true << false << 0 << true << int(bpBottomRight) << QPoint(37, 3) << QRect(20, 20, 80, 40) << StillC;
        // Of the travel of 21 the width takes 16, from 40 to 56; the height gets half of that,
        // from 20 to 28, and the 3 pixels of vertical travel do not count.
        QTest::newRow("grid: the leading axis on the grid") << true << false << 0 << true << int(bpBottomRight) << QPoint(21, 3) << QRect(20, 20, 56, 28) << StillC;
    }
    void shouldKeepTheAspectThroughAHandle()
    {
        QFETCH(bool, Held);
        QFETCH(bool, WithC);
        QFETCH(int, TagOfA);
        QFETCH(bool, GridAndSnap);
        QFETCH(int, Pos);
        QFETCH(QPoint, Offset);
        QFETCH(QRect, ResizedA);
        QFETCH(QRect, ResizedC);
        SetTag(A, TagOfA);
        // Puts B's left edge at x 100 beside A, the line the snapping row aims at: 20 + 40 + 37
        // gives 97, three pixels short.
        B->move(100, 20);
        F->Controller->SetAlignToGrid(GridAndSnap);
        F->Controller->SetSnapToSiblings(GridAndSnap);
        F->Controller->AddTarget(A);
        if (WithC)
            F->Controller->AddTarget(C);
        // Pressed before the handle and released after the drag, so the key is down for the whole
        // resize.
        if (Held)
            QTest::keyPress(&F->Form, Qt::Key_K);
        // Asked for after the targets are added, and A is added first, so target 0 is A and the
        // handle is A's own.
        const QPoint From = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(TBtnPos(Pos))).center();
        // Goes by way of the halfway point, so the final size has to come from the whole travel
        // and not from adding up steps.
        F->Pointer.Drag(From, {From + Offset / 2, From + Offset});
        if (Held)
            QTest::keyRelease(&F->Form, Qt::Key_K);
        QCOMPARE(A->geometry(), ResizedA);
        QCOMPARE(C->geometry(), ResizedC);
        // The resize is one undo step however many targets took part, and undoing it restores them
        // all.
        QCOMPARE(F->Stack.count(), 1);
        F->Stack.undo();
        QCOMPARE(A->geometry(), QRect(20, 20, 40, 20));
        QCOMPARE(C->geometry(), QRect(20, 60, 40, 20));
    }
};

QTEST_MAIN(TestKeepAspect)
#include "tst_keepaspect.moc"
