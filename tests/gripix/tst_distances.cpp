// Distance labels: during a drag the gaps from the moving box to its nearest
// neighbours and the Parent's edges show on the overlay, and go at the drop.
#include "fixture.h"

#include <gripix/distancelabels_p.h>
#include <gripix/gripix_p.h>
#include <gripix/platform/painthook_p.h>

using namespace fixture;

namespace {

// The tests find labels in the grabbed overlay by this exact colour. A count of zero therefore
// stands for "no labels", which holds as long as nothing else on the overlay is painted in it.
constexpr TColor DistanceColor = 0x0060E0;

// One line of text per distance, in the order given, so a changed order fails the comparison too.
QStringList Describe(const std::vector<TDistance>& Distances)
{
    static const QHash<int, QString> Names {{bpLeft, "left"}, {bpTop, "top"}, {bpRight, "right"}, {bpBottom, "bottom"}};
    QStringList Result;
    for (const TDistance& D : Distances)
        Result << QStringLiteral("%1 %2 at %3,%4 %5x%6").arg(Names[D.Side]).arg(D.Value).arg(D.Line.Left).arg(D.Line.Top).arg(D.Line.Width()).arg(D.Line.Height());
    return Result;
}

// QRect's right() and bottom() are the last column and row inside the rectangle, hence <= in both
// loops. The comparison adds 1 or 0.
int CountPixels(const QImage& Image, const QRect& Area, TColor Color)
{
    int Count = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            Count += FromQColor(Image.pixelColor(X, Y)) == Color;
    return Count;
}

} // namespace

// Checks the distances in two layers: BoxDistances() alone on plain rectangles, then a real drag
// on a form, judged by the overlay's pixels and the undo stack. init() builds a new form for every
// data row, so no drag or setting carries over to the next.
class TestDistances : public QObject {
    Q_OBJECT

    std::unique_ptr<TPointerForm> F;
    QLabel* A = nullptr;
    QLabel* B = nullptr;
    QLabel* C = nullptr;

    QImage Overlay() const { return TGripixPrivate::Get(F->Controller)->Overlay->grab().toImage(); }

private slots:
    void init()
    {
        F = std::make_unique<TPointerForm>();
        A = F->Label(QRect(20, 20, 40, 30), "A");
        B = F->Label(QRect(200, 20, 60, 30), "B");
        C = F->Label(QRect(20, 100, 40, 30), "C");
        F->Controller->SetShowDistances(true);
    }
    void cleanup() { F.reset(); }

    // The box (100, 100) to (140, 130) in a 400 x 260 container.
    void shouldMeasureToTheNearestFacingNeighbour_data()
    {
        QTest::addColumn<QList<QRect>>("Siblings");
        QTest::addColumn<QRect>("Box");
        QTest::addColumn<QStringList>("Distances");
        const QRect Box(100, 100, 40, 30);
        // The lines run through the middle of the box: y = 100 + 30 / 2 = 115, x = 100 + 40 / 2 =
        // 120. To the right 400 - 140 leaves 260.
        QTest::newRow("alone: the container's edges") << QList<QRect> {} << Box
                                                      << QStringList {"left 100 at 0,115 100x1", "top 100 at 120,0 1x100", "right 260 at 140,115 260x1", "bottom 130 at 120,130 1x130"};
        // The second sibling ends at x = 90, 10 away; the first ends at 60, 40 away. The line lies
        // in the middle of the shared rows 120 to 130, at 125, not in the middle of the box.
        QTest::newRow("the nearest of two, across their overlap")
            << QList<QRect> {{20, 100, 40, 30}, {70, 120, 20, 30}} << Box
            << QStringList {"left 10 at 90,125 10x1", "top 100 at 120,0 1x100", "right 260 at 140,115 260x1", "bottom 130 at 120,130 1x130"};
        QTest::newRow("siblings that do not face it, or overlap it, are passed over")
            << QList<QRect> {{20, 10, 40, 30}, {130, 90, 40, 20}, {150, 131, 10, 10}} << Box
            << QStringList {"left 100 at 0,115 100x1", "top 100 at 120,0 1x100", "right 260 at 140,115 260x1", "bottom 130 at 120,130 1x130"};
        // A touching sibling still counts as the nearest, so the container's edge does not take
        // its place.
        QTest::newRow("touching: no gap on that side")
            << QList<QRect> {{140, 100, 20, 10}} << Box
            << QStringList {"left 100 at 0,115 100x1", "top 100 at 120,0 1x100", "bottom 130 at 120,130 1x130"};
        // The box spans -10 to 30 and 240 to 270, past the left and bottom edges, so those two
        // sides are left out.
        QTest::newRow("out of the container: none on that side") << QList<QRect> {} << QRect(-10, 240, 40, 30)
                                                                 << QStringList {"top 240 at 10,0 1x240", "right 370 at 30,255 370x1"};
    }
    void shouldMeasureToTheNearestFacingNeighbour()
    {
        QFETCH(QList<QRect>, Siblings);
        QFETCH(QRect, Box);
        QFETCH(QStringList, Distances);
        std::vector<TRect> Rects;
        for (const QRect& R : Siblings)
            Rects.push_back(TRect::FromQRect(R));
        QCOMPARE(Describe(BoxDistances(TRect::FromQRect(Box), Rects, TRect {0, 0, 400, 260})), Distances);
    }

    // A (and C) dragged by Offset; a label sits in the middle of each gap named.
    void shouldShowTheDistancesDuringTheDragOnly_data()
    {
        QTest::addColumn<bool>("WithC");
        QTest::addColumn<int>("TagOfA");
        QTest::addColumn<bool>("GridAndSnap");
        QTest::addColumn<QPoint>("Offset");
        QTest::addColumn<QPoint>("LandedA");
        QTest::addColumn<QList<QPoint>>("Labels");
        // A moves to (32, 20)-(72, 50). The gap to B runs from 72 to 200, middle 136; C shares
        // columns 32 to 60, middle 46, and the gap down to it has its middle at 75.
        QTest::newRow("one target: to B, to C, to the Parent") << false << 0 << false << QPoint(12, 0) << QPoint(32, 20)
                                                               << QList<QPoint> {{136, 35}, {46, 75}, {16, 35}};
        // Both boxes together span (32, 20)-(72, 130), so the gap below runs from 130 to 260,
        // middle 195.
        QTest::newRow("two targets: from their box") << true << 0 << false << QPoint(12, 0) << QPoint(32, 20)
                                                     << QList<QPoint> {{136, 35}, {52, 195}, {16, 75}};
        // A's left edge snaps onto C's right; the Parent's bottom is nearest below.
        QTest::newRow("grid and snap guides") << false << 0 << true << QPoint(37, 3) << QPoint(60, 20)
                                              << QList<QPoint> {{150, 35}, {80, 155}};
        QTest::newRow("tagged BlockMove: no drag, no labels") << false << int(TGripixTags().BlockMove) << false << QPoint(12, 0)
                                                              << QPoint(20, 20) << QList<QPoint> {};
    }
    void shouldShowTheDistancesDuringTheDragOnly()
    {
        QFETCH(bool, WithC);
        QFETCH(int, TagOfA);
        QFETCH(bool, GridAndSnap);
        QFETCH(QPoint, Offset);
        QFETCH(QPoint, LandedA);
        QFETCH(QList<QPoint>, Labels);
        SetTag(A, TagOfA);
        F->Controller->SetAlignToGrid(GridAndSnap);
        F->Controller->SetSnapToSiblings(GridAndSnap);
        F->Controller->AddTarget(A);
        if (WithC)
            F->Controller->AddTarget(C);
        // Taken before the drag, as A's centre moves with it.
        const QPoint From = F->Centre(A);
        F->Pointer.Press(From);
        F->Pointer.Dispatch();
        F->Pointer.Move(From + Offset);
        const QImage During = Overlay();
        for (const QPoint& Label : Labels) {
            // A filled label with text in it.
            const QRect Around(Label - QPoint(6, 5), QSize(13, 11));
            // A line one pixel thick covers at most 13 pixels of this area, so more than 20 needs
            // a filled label.
            QVERIFY2(CountPixels(During, Around, DistanceColor) > 20, qPrintable(QStringLiteral("at %1,%2").arg(Label.x()).arg(Label.y())));
            QVERIFY(CountPixels(During, Around, 0xFFFFFF) > 0);
        }
        if (Labels.isEmpty())
            QCOMPARE(CountPixels(During, During.rect(), DistanceColor), 0);
        F->Pointer.Release(From + Offset);
        QCOMPARE(A->pos(), LandedA);
        const QImage After = Overlay();
        QCOMPARE(CountPixels(After, After.rect(), DistanceColor), 0);
        // Two targets dragged together still make one command.
        QCOMPARE(F->Stack.count(), Labels.isEmpty() ? 0 : 1);
        // On an empty stack undo() does nothing, so the row without a drag can pass through here
        // too.
        F->Stack.undo();
        QCOMPARE(A->pos(), QPoint(20, 20));
    }
};

QTEST_MAIN(TestDistances)
#include "tst_distances.moc"
