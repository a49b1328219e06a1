// Snap guides: a dragged selection snaps onto its siblings' edges and centre
// lines and onto the Parent's edges, before the grid, and shows the guide.
#include "fixture.h"

#include <gripix/gripix_p.h>
#include <gripix/platform/painthook_p.h>

using namespace fixture;

class TestSnapGuides : public QObject {
    Q_OBJECT

    std::unique_ptr<TPointerForm> F;
    QLabel* A = nullptr;
    QLabel* B = nullptr;

private slots:
    void init()
    {
        F = std::make_unique<TPointerForm>();
        A = F->Label(QRect(20, 20, 40, 30), "A");
        B = F->Label(QRect(100, 100, 60, 40), "B");
        F->Controller->SetSnapToSiblings(true);
        F->Controller->AddTarget(A);
    }
    void cleanup() { F.reset(); }

    // Pointer offsets of a move of A, and where A lands.
    void shouldSnapAMoveOntoEdgesAndCentres_data()
    {
        QTest::addColumn<QPoint>("Offset");
        QTest::addColumn<bool>("Bypass");
        QTest::addColumn<QPoint>("Landed");
        QTest::newRow("right edge onto the sibling's left") << QPoint(37, 0) << false << QPoint(60, 20);
        QTest::newRow("left edge onto the sibling's left") << QPoint(83, 0) << false << QPoint(100, 20);
        QTest::newRow("centre onto the sibling's centre") << QPoint(88, 0) << false << QPoint(110, 20);
        QTest::newRow("bottom edge onto the sibling's top") << QPoint(0, 47) << false << QPoint(20, 70);
        QTest::newRow("vertical centres") << QPoint(0, 83) << false << QPoint(20, 105);
        QTest::newRow("onto the Parent's left edge") << QPoint(-17, 0) << false << QPoint(0, 20);
        QTest::newRow("just out of reach: the grid") << QPoint(34, 0) << false << QPoint(52, 20);
        QTest::newRow("bypass key: raw offsets") << QPoint(37, 3) << true << QPoint(57, 23);
    }
    void shouldSnapAMoveOntoEdgesAndCentres()
    {
        QFETCH(QPoint, Offset);
        QFETCH(bool, Bypass);
        QFETCH(QPoint, Landed);
        if (Bypass)
            F->Controller->SetDisableGridAlignKey(-1);
        F->Pointer.Drag(F->Centre(A), {F->Centre(A) + Offset});
        QCOMPARE(A->pos(), Landed);
    }

    // The container whose coordinates the snapping works in goes during the
    // drag, with the first target; the other target goes on, unsnapped.
    void shouldGoOnWhenTheFirstTargetsContainerGoes()
    {
        auto* Box = F->Add<QFrame>(QRect(200, 20, 120, 80));
        QLabel* Inner = F->Add(Box, QRect(10, 10, 30, 20));
        F->Controller->RegisterControl(Inner);
        F->Controller->ClearTargets();
        F->Controller->AddTarget(Inner);
        F->Controller->AddTarget(A);
        const QPoint From = F->Centre(A);
        F->Pointer.Press(From);
        F->Pointer.Dispatch();
        F->Pointer.Move(From + QPoint(10, 0));
        delete Box;
        QCOMPARE(F->Controller->TargetCount(), 1);
        F->Pointer.Move(From + QPoint(37, 0));
        F->Pointer.Release(From + QPoint(37, 0));
        QCOMPARE(A->pos(), QPoint(52, 20));
    }

    void shouldSnapOnlyTheEdgeAHandleMoves()
    {
        TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        const QPoint At = HandleRect(&F->Form, Right).center();
        F->Pointer.Drag(At, {At + QPoint(37, 4)});
        QCOMPARE(A->geometry(), QRect(20, 20, 80, 30));
    }

    // A row 30 pixels apart, and two targets 40 pixels after it: a move of
    // 8 to the left makes that gap 32 and snaps it to 30, off the grid, as
    // one step to undo; a tag that forbids the move keeps it.
    void shouldSnapTheSelectionToAnEqualGap_data()
    {
        QTest::addColumn<qintptr>("Tag");
        QTest::addColumn<bool>("Equal");
        QTest::addColumn<int>("Landed");
        QTest::newRow("equal gap") << qintptr(0) << true << 320;
        QTest::newRow("off: the grid") << qintptr(0) << false << 322;
        QTest::newRow("a tag that forbids a move across") << qintptr(2019) << true << 330;
    }
    void shouldSnapTheSelectionToAnEqualGap()
    {
        QFETCH(qintptr, Tag);
        QFETCH(bool, Equal);
        QFETCH(int, Landed);
        F->Controller->SetSnapEqualSpacing(Equal);
        F->Controller->SetGridSize(2);
        for (const QRect& R : {QRect(200, 200, 30, 20), QRect(260, 200, 30, 20)})
            F->Controller->RegisterControl(F->Add(R));
        QLabel* M = F->Add(QRect(330, 200, 20, 20), Tag);
        QLabel* N = F->Add(QRect(330, 240, 20, 20));
        F->Controller->RegisterControl(M);
        F->Controller->RegisterControl(N);
        F->Controller->ClearTargets();
        F->Controller->AddTarget(M);
        F->Controller->AddTarget(N);
        F->Pointer.Drag(F->Centre(M), {F->Centre(M) + QPoint(-8, 0)});
        QCOMPARE(M->pos(), QPoint(Landed, 200));
        QCOMPARE(N->pos(), QPoint(Landed, 240));
        if (Landed == 330)
            return;
        QCOMPARE(F->Stack.count(), 1);
        F->Stack.undo();
        QCOMPARE(M->pos(), QPoint(330, 200));
        QCOMPARE(N->pos(), QPoint(330, 240));
    }

    // A's right handle dragged 18 pixels makes it 58 wide, and B is 60.
    void shouldSnapAResizeToASiblingsWidth()
    {
        F->Controller->SetSnapEqualSpacing(true);
        const QPoint At = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
        F->Pointer.Drag(At, {At + QPoint(18, 0)});
        QCOMPARE(A->geometry(), QRect(20, 20, 60, 30));
    }

    // The guides across both equal gaps are drawn while the drag lasts; M
    // sits out of reach of the row's lines, which would draw across them.
    void shouldShowBothEqualGaps()
    {
        F->Controller->SetSnapEqualSpacing(true);
        F->Controller->SetGridSize(2);
        for (const QRect& R : {QRect(200, 180, 30, 40), QRect(260, 180, 30, 40)})
            F->Controller->RegisterControl(F->Add(R));
        QLabel* M = F->Add(QRect(330, 206, 20, 8));
        F->Controller->RegisterControl(M);
        F->Controller->ClearTargets();
        F->Controller->AddTarget(M);
        F->Pointer.Press(F->Centre(M));
        F->Pointer.Dispatch();
        F->Pointer.Move(F->Centre(M) + QPoint(-8, 0));
        const QImage Overlay = TGripixPrivate::Get(F->Controller)->Overlay->grab().toImage();
        QCOMPARE(FromQColor(Overlay.pixelColor(245, 200)), TColor(0xFF00FF));
        QCOMPARE(FromQColor(Overlay.pixelColor(305, 210)), TColor(0xFF00FF));
        F->Pointer.Release(F->Centre(M) + QPoint(-8, 0));
    }

    void shouldShowTheGuideUntilTheDrop()
    {
        F->Pointer.Press(F->Centre(A));
        F->Pointer.Dispatch();
        F->Pointer.Move(F->Centre(A) + QPoint(37, 0));
        const QImage Overlay = TGripixPrivate::Get(F->Controller)->Overlay->grab().toImage();
        QCOMPARE(FromQColor(Overlay.pixelColor(100, 120)), TColor(0xFF00FF));
        F->Pointer.Release(F->Centre(A) + QPoint(37, 0));
        QCOMPARE(F->Controller->State(), scsReady);
    }
};

QTEST_MAIN(TestSnapGuides)
#include "tst_snapguides.moc"
