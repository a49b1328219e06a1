/*
 * Checks how a target follows a drag: its rectangle, its label and the handles around it. Some
 * tests call BeginDrag(), a drag step and EndDrag() directly; CurRect then changes while StartRect
 * stays, and EndDrag() hands the result to the label. The others press, move and release the
 * pointer on the form, and look at which handles move or hide before the release and where they
 * stand after it.
 */
#include "fixture.h"
#include "pointer.h"

using namespace fixture;

class TestTargetObj : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    std::unique_ptr<TPointer> Pointer;
    QLabel* Label = nullptr;

    TTargetObj* Target() const { return F->Controller->TargetObj(0); }
    QPoint TopLeftOf(TBtnPos Pos) const { return HandleRect(&F->Form, Target()->Button(Pos)).topLeft(); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        Label = F->Add(QRect(20, 30, 100, 50));
        // With the grid off, offsets such as (10, -5) reach the rectangles unrounded.
        F->Controller->SetAlignToGrid(false);
        F->Controller->AddTarget(Label);
    }
    void cleanup()
    {
        // The click works through the form address kept in the pointer, so it has to come before
        // the form is destroyed.
        ForgetEvents(*F->Controller);
        Pointer->Click(QPoint(390, 290));
        F.reset();
    }

    void shouldChangeTheEdgesTheHandleNames_data()
    {
        QTest::addColumn<int>("Pos");
        QTest::addColumn<QRect>("Expected");
        // Start 20, 30, 100 x 50, dragged by (10, -5).
        QTest::newRow("none") << int(bpNone) << QRect(20, 30, 100, 50);
        QTest::newRow("left") << int(bpLeft) << QRect(30, 30, 90, 50);
        QTest::newRow("top") << int(bpTop) << QRect(20, 25, 100, 55);
        QTest::newRow("right") << int(bpRight) << QRect(20, 30, 110, 50);
        QTest::newRow("bottom") << int(bpBottom) << QRect(20, 30, 100, 45);
        // The right and bottom edges stay at 120 and 80. The left edge moves to 30 and the top to
        // 25, which gives 120 - 30 = 90 by 80 - 25 = 55.
        QTest::newRow("top left") << int(bpTopLeft) << QRect(30, 25, 90, 55);
        QTest::newRow("top right") << int(bpTopRight) << QRect(20, 25, 110, 55);
        QTest::newRow("bottom right") << int(bpBottomRight) << QRect(20, 30, 110, 45);
        QTest::newRow("bottom left") << int(bpBottomLeft) << QRect(30, 30, 90, 45);
    }
    void shouldChangeTheEdgesTheHandleNames()
    {
        QFETCH(int, Pos);
        QFETCH(QRect, Expected);
        Target()->BeginDrag();
        Target()->DragSize(10, -5, TBtnPos(Pos));
        // Offsets are whole displacements: a second call does not add up.
        Target()->DragSize(10, -5, TBtnPos(Pos));
        QCOMPARE(Target()->CurRect.ToQRect(), Expected);
        QCOMPARE(Target()->StartRect.ToQRect(), QRect(20, 30, 100, 50));
        Target()->EndDrag();
        QCOMPARE(Label->geometry(), Expected);
        QVERIFY(!Target()->Dragging);
    }

    void shouldClampAnInvertedResizeAtTheEnd()
    {
        F->Controller->Constraints().MinWidth = 0;
        Target()->BeginDrag();
        // The left edge goes to 20 + 150 = 170, past the right edge at 120, so the width is -50
        // during the drag. EndDrag() raises it to 0 and keeps the left edge at 170.
        Target()->DragSize(150, 0, bpLeft);
        QCOMPARE(Target()->CurRect.Width(), -50);
        Target()->EndDrag();
        QCOMPARE(Label->geometry(), QRect(170, 30, 0, 50));
    }

    // Tag 2021 blocks moves and resizes. The drag calls may still be made, but they leave CurRect
    // equal to StartRect.
    void shouldKeepABlockedTargetWhereItIs()
    {
        SetTag(Label, 2021);
        Target()->BeginDrag();
        Target()->DragMove(40, 40);
        Target()->DragSize(40, 40, bpBottomRight);
        QCOMPARE(Target()->CurRect, Target()->StartRect);
        Target()->EndDrag();
        QCOMPARE(Label->geometry(), QRect(20, 30, 100, 50));
    }

    // Without live application the result is rebased on the control's
    // present place, keeping the dragged size.
    void shouldRebaseOnAControlMovedDuringTheDrag()
    {
        Target()->BeginDrag();
        Target()->DragMove(8, 8);
        QCOMPARE(Label->pos(), QPoint(20, 30));
        Label->move(50, 50);
        // The drag offset of 8 is added to the place the label has now, 50 + 8 = 58. Using the
        // start position would give 28 and undo the move made meanwhile.
        Target()->EndDrag();
        QCOMPARE(Label->geometry(), QRect(58, 58, 100, 50));
    }

    void shouldPlaceHandlesOfAOnePixelWideControlInOneColumn()
    {
        Label->setGeometry(20, 30, 1, 50);
        // Update() places the handles for the new geometry before they are read.
        F->Controller->Update();
        const int Column = TopLeftOf(bpLeft).x();
        for (TBtnPos Pos : {bpTop, bpRight, bpBottom, bpTopLeft, bpTopRight, bpBottomRight, bpBottomLeft})
            QCOMPARE(TopLeftOf(Pos).x(), Column);
    }

    void shouldTouchOnlyTheEdgeHandlesWithFourHandles()
    {
        F->Controller->SetBtnCount(gripix4btns);
        F->Controller->SetResizeFrameType(tszfButtons);
        const QPoint Corner = TopLeftOf(bpTopLeft);
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(90, 75));
        // 20 + 50 is the middle of the top edge, and -2 leads from there to the handle's top-left
        // corner. The drag adds 20 each way.
        QCOMPARE(TopLeftOf(bpTop), QPoint(20 - 2 + 50 + 20, 30 - 2 + 20));
        QCOMPARE(TopLeftOf(bpTopLeft), Corner);
        QVERIFY(!Target()->Button(bpTopLeft)->Visible());
        Pointer->Release(QPoint(90, 75));
    }

    // Which handles follow the frame while the top edge is dragged, and
    // what happens to the others.
    void shouldLetHandlesFollowTheFrame_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<int>("Ignored");
        QTest::addColumn<TBtnPosSet>("Following");
        QTest::addColumn<bool>("OthersHidden");
        // These are the handles on the dragged edge. The button line moves all three, the single
        // button only the one being dragged.
        const TBtnPosSet TopEdge {bpTop, bpTopLeft, bpTopRight};
        QTest::newRow("buttons") << int(tszfButtons) << int(tszhNone) << AllBtnPositions << false;
        QTest::newRow("button line") << int(tzfRButtons) << int(tszhNone) << TopEdge << false;
        QTest::newRow("button line, hiding the rest") << int(tzfRButtons) << int(tszhHide) << TopEdge << true;
        QTest::newRow("single button") << int(tszfRButton) << int(tszhNone) << TBtnPosSet {bpTop} << false;
    }
    void shouldLetHandlesFollowTheFrame()
    {
        QFETCH(int, Kind);
        QFETCH(int, Ignored);
        QFETCH(TBtnPosSet, Following);
        QFETCH(bool, OthersHidden);
        F->Controller->SetResizeFrameType(TReSizeFrameType(Kind));
        F->Controller->SetResizeIgnoreMethod(TReSizeHideType(Ignored));
        QHash<int, QPoint> Before;
        for (int P = bpLeft; P <= bpBottomLeft; ++P)
            Before[P] = TopLeftOf(TBtnPos(P));
        const QPoint Grip = HandleRect(&F->Form, Target()->Button(bpTop)).center();
        Pointer->Press(Grip);
        Pointer->Dispatch();
        Pointer->Move(Grip + QPoint(0, -10));
        for (int P = bpLeft; P <= bpBottomLeft; ++P) {
            TSizeBtn* Btn = Target()->Button(TBtnPos(P));
            const bool Follows = Following.Contains(TBtnPos(P));
            // The frame is ten pixels taller at the top: its top row moved up.
            const bool TopRow = P == bpTop || P == bpTopLeft || P == bpTopRight;
            const bool Moved = TopLeftOf(TBtnPos(P)) != Before[P];
            // When the top edge goes up by 10, the side handles at mid-height go up by 5 and the
            // bottom row stays. Handles that get hidden are placed anew as well, which is why
            // OthersHidden counts as moving.
            QCOMPARE(Moved, (Follows || OthersHidden) && (TopRow || P == bpLeft || P == bpRight));
            QCOMPARE(Btn->Visible(), Follows || !OthersHidden);
        }
        Pointer->Release(Grip + QPoint(0, -10));
        QCOMPARE(Label->geometry(), QRect(20, 20, 100, 60));
        for (int P = bpLeft; P <= bpBottomLeft; ++P)
            QVERIFY(Target()->Button(TBtnPos(P))->Visible());
        // Handles that waited or were hidden are back in place after the drop: the label's corner
        // (20, 20) less the offset of 2.
        QCOMPARE(TopLeftOf(bpTopLeft), QPoint(18, 18));
    }

    // A move has no dragged handle for the others to wait on, so the top-left one stays where it
    // was until the release and then jumps by the whole offset.
    void shouldLeaveHandlesDuringAMoveWithASingleFollowingButton()
    {
        F->Controller->SetResizeFrameType(tszfRButton);
        const QPoint Before = TopLeftOf(bpTopLeft);
        Pointer->Press(QPoint(70, 55));
        Pointer->Dispatch();
        Pointer->Move(QPoint(90, 75));
        QCOMPARE(TopLeftOf(bpTopLeft), Before);
        Pointer->Release(QPoint(90, 75));
        QCOMPARE(TopLeftOf(bpTopLeft), Before + QPoint(20, 20));
    }
};

QTEST_MAIN(TestTargetObj)
#include "tst_targetobj.moc"
