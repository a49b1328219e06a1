/*
 * Tests the lining up of controls twice: first as arithmetic on plain rectangles, then through the
 * controller on a real form. The first half feeds tables of rectangles to ArrangedBounds,
 * SnapBounds with SnappedBounds, and ChangedAreas, and turns the results back into Qt types for
 * comparison. The second half selects controls, calls Arrange and checks the geometry, in places
 * also the return value and the change signal. In both halves the first item or target is the
 * reference that the aligning and sizing kinds follow, so the order of selection matters. Of the
 * controller's snap settings the tests cover the defaults, the range and the access by property
 * name.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/arrangedbounds_p.h>
#include <gripix/snaplines_p.h>

#include <QRegion>
#include <QSignalSpy>

using namespace fixture;

namespace {

// What an item may not do, one letter each: x, y (move), w, h (resize).
TArrangeItem Item(QRect Bounds, const QString& Refused)
{
    // The letters name refusals and the flags name permissions, so each test is negated: "ywh"
    // gives an item that may move across and do nothing else.
    return {TRect::FromQRect(Bounds), !Refused.contains('x'), !Refused.contains('y'), !Refused.contains('w'),
            !Refused.contains('h')};
}

// Keeps the order, which the arrange rows rely on: the result at an index belongs to the input at
// that index.
QList<QRect> ToQRects(const std::vector<TRect>& Rects)
{
    QList<QRect> Result;
    for (const TRect& R : Rects)
        Result.append(R.ToQRect());
    return Result;
}

// "x100 [100,210)": the vertical guide at x = 100 from y = 100 to 210.
QStringList Describe(const std::vector<TSnapGuide>& Guides)
{
    // Text makes a failed comparison readable. The order of the guides is kept, so the expected
    // lists also fix the order in which SnapBounds reports them.
    QStringList Result;
    for (const TSnapGuide& G : Guides)
        Result << QString::asprintf("%c%d [%d,%d)", G.Axis == gaX ? 'x' : 'y', G.Position, G.From, G.To);
    return Result;
}

// The rows take their tag numbers from here and so follow the defaults instead of repeating them.
const TGripixTags DefaultTags;

} // namespace

// QTest runs init and cleanup around each data row, so no row sees what another did to the form.
// The rows that test geometry alone get a fresh form too, without using it.
class TestArrange : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    // The first target, a second one that the rows refuse, two free ones.
    QLabel *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;

    // Selects in the order A, B, C, D, which makes A the reference and C the target at index 2. A
    // failed QVERIFY returns from this helper alone: the calling test is marked as failed but runs
    // on.
    void SelectAll()
    {
        for (QLabel* L : {A, B, C, D})
            QVERIFY(F->Controller->AddTarget(L) >= 0);
    }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        // No two of the four share a left, top, right, bottom, width or height, so an alignment
        // that did nothing cannot pass for one that worked.
        A = F->Add(QRect(20, 20, 60, 30), 0, "A");
        B = F->Add(QRect(100, 70, 40, 20), 0, "B");
        C = F->Add(QRect(50, 150, 80, 25), 0, "C");
        D = F->Add(QRect(200, 100, 30, 40), 0, "D");
    }
    void cleanup() { F.reset(); }

    // The geometry alone

    void shouldArrangeTheBounds_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QList<QRect>>("Bounds");
        QTest::addColumn<QStringList>("Refused");
        // 0 stands for no limit; the Clamp in the test reads it that way.
        QTest::addColumn<int>("MaxSize");
        QTest::addColumn<QList<QRect>>("Expected");
        const QRect First(10, 10, 50, 20), Second(30, 40, 20, 20), Third(5, 80, 40, 10), Odd(90, 50, 15, 15);
        const QList<QRect> Three {First, Second, Third};
        const QStringList Free {"", "", ""};
        QTest::newRow("lefts") << int(akLefts) << Three << Free << 0
                               << QList<QRect> {First, {10, 40, 20, 20}, {10, 80, 40, 10}};
        // First ends at x = 10 + 50 = 60, so Second, 20 wide, starts at 40 and Third, 40 wide, at
        // 20.
        QTest::newRow("rights") << int(akRights) << Three << Free << 0
                                << QList<QRect> {First, {40, 40, 20, 20}, {20, 80, 40, 10}};
        QTest::newRow("tops") << int(akTops) << Three << Free << 0
                              << QList<QRect> {First, {30, 10, 20, 20}, {5, 10, 40, 10}};
        QTest::newRow("bottoms") << int(akBottoms) << Three << Free << 0
                                 << QList<QRect> {First, {30, 10, 20, 20}, {5, 20, 40, 10}};
        // First has its centre at x = 35. The item 15 wide would start at 27.5 and lands on 28; in
        // the next row 12.5 becomes 13 in the same way. Halves go up.
        QTest::newRow("x centres, odd width") << int(akHorzCenters) << QList<QRect> {First, Second, Odd} << Free << 0
                                              << QList<QRect> {First, {25, 40, 20, 20}, {28, 50, 15, 15}};
        QTest::newRow("y centres, odd height") << int(akVertCenters) << QList<QRect> {First, Second, Odd} << Free << 0
                                               << QList<QRect> {First, {30, 10, 20, 20}, {90, 13, 15, 15}};
        QTest::newRow("same width") << int(akSameWidth) << Three << Free << 0
                                    << QList<QRect> {First, {30, 40, 50, 20}, {5, 80, 50, 10}};
        QTest::newRow("same height") << int(akSameHeight) << Three << Free << 0
                                     << QList<QRect> {First, Second, {5, 80, 40, 20}};
        QTest::newRow("same size") << int(akSameSize) << Three << Free << 0
                                   << QList<QRect> {First, {30, 40, 50, 20}, {5, 80, 50, 20}};
        // The limit of 30 cuts the width of 50 taken from First, while the height of 20 fits below
        // it. First is wider than the limit and still is not resized.
        QTest::newRow("same size, limited; the first keeps its own")
            << int(akSameSize) << Three << Free << 30 << QList<QRect> {First, {30, 40, 30, 20}, {5, 80, 30, 20}};
        // Second refuses the one axis this kind needs and stays at x = 30. Third refuses
        // everything else, which does not hinder it.
        QTest::newRow("a refused axis keeps, the other aligns")
            << int(akLefts) << Three << QStringList {"", "x", "ywh"} << 0
            << QList<QRect> {First, Second, {10, 80, 40, 10}};
        // The reference stays where it is anyway, so its flags have nothing to forbid, and the
        // others still follow it.
        QTest::newRow("the reference's refusals do not matter")
            << int(akTops) << Three << QStringList {"xywh", "", ""} << 0
            << QList<QRect> {First, {30, 10, 20, 20}, {5, 10, 40, 10}};
        QTest::newRow("same size, width refused") << int(akSameSize) << Three << QStringList {"", "", "w"} << 0
                                                  << QList<QRect> {First, {30, 40, 50, 20}, {5, 80, 40, 20}};
        QTest::newRow("same size, height refused") << int(akSameSize) << Three << QStringList {"", "", "h"} << 0
                                                   << QList<QRect> {First, {30, 40, 50, 20}, {5, 80, 50, 10}};

        // Given in selection order, spaced by position.
        QTest::newRow("space across") << int(akSpaceHorz)
                                      << QList<QRect> {{50, 0, 20, 10}, {0, 0, 10, 10}, {100, 0, 10, 10}, {12, 5, 10, 10}}
                                      << QStringList {"", "", "", ""} << 0
                                      << QList<QRect> {{60, 0, 20, 10}, {0, 0, 10, 10}, {100, 0, 10, 10}, {30, 5, 10, 10}};
        // The span of 111 less 40 of widths leaves 71 for three gaps. Each place is worked out
        // from the start and rounded down: 10 + 23 = 33 and 20 + 47 = 67. The gaps become 23, 24
        // and 24, and the last item stays exactly at 101.
        QTest::newRow("space across, gaps a pixel apart")
            << int(akSpaceHorz) << QList<QRect> {{0, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}, {101, 0, 10, 10}}
            << QStringList {"", "", "", ""} << 0
            << QList<QRect> {{0, 0, 10, 10}, {33, 0, 10, 10}, {67, 0, 10, 10}, {101, 0, 10, 10}};
        // The widths add up to 200 in a span of 81, so the three gaps share -119. Rounding must go
        // down for negative values too: 50 - 40 = 10 and 100 - 80 = 20. Cutting towards zero would
        // give 11 and 21.
        QTest::newRow("space across, overlapping")
            << int(akSpaceHorz) << QList<QRect> {{0, 0, 50, 10}, {12, 0, 50, 10}, {22, 0, 50, 10}, {31, 0, 50, 10}}
            << QStringList {"", "", "", ""} << 0
            << QList<QRect> {{0, 0, 50, 10}, {10, 0, 50, 10}, {20, 0, 50, 10}, {31, 0, 50, 10}};
        // Heights of 40 in a span of 100 leave two gaps of 30, so the middle item goes to y = 10 +
        // 30 = 40. Its x is not touched.
        QTest::newRow("space down") << int(akSpaceVert)
                                    << QList<QRect> {{0, 0, 10, 10}, {5, 90, 10, 10}, {0, 30, 10, 20}}
                                    << QStringList {"", "", ""} << 0
                                    << QList<QRect> {{0, 0, 10, 10}, {5, 90, 10, 10}, {0, 40, 10, 20}};
        // The refused item is left out of the sum as if it were not there: the other three leave
        // 100 - 30 = 70, two gaps of 35, and the third item goes to 45.
        QTest::newRow("space across a refused one")
            << int(akSpaceHorz) << QList<QRect> {{0, 0, 10, 10}, {15, 0, 10, 10}, {40, 0, 10, 10}, {90, 0, 10, 10}}
            << QStringList {"", "x", "", ""} << 0
            << QList<QRect> {{0, 0, 10, 10}, {15, 0, 10, 10}, {45, 0, 10, 10}, {90, 0, 10, 10}};
        // Unlike a refused item in between, one at the end still counts, because the end items do
        // not move in any case: (100 - 30) / 2 = 35 puts the middle one at 45.
        QTest::newRow("a refused outermost one still bounds the space")
            << int(akSpaceHorz) << QList<QRect> {{0, 0, 10, 10}, {15, 0, 10, 10}, {90, 0, 10, 10}}
            << QStringList {"", "", "x"} << 0 << QList<QRect> {{0, 0, 10, 10}, {45, 0, 10, 10}, {90, 0, 10, 10}};
        // Both are end items, so there is nothing between them to place.
        QTest::newRow("two spaced keep their places")
            << int(akSpaceVert) << QList<QRect> {{0, 0, 10, 10}, {0, 50, 10, 10}} << QStringList {"", ""} << 0
            << QList<QRect> {{0, 0, 10, 10}, {0, 50, 10, 10}};
        QTest::newRow("one alone") << int(akLefts) << QList<QRect> {Second} << QStringList {""} << 0
                                   << QList<QRect> {Second};
    }
    void shouldArrangeTheBounds()
    {
        QFETCH(int, Kind);
        QFETCH(QList<QRect>, Bounds);
        QFETCH(QStringList, Refused);
        QFETCH(int, MaxSize);
        QFETCH(QList<QRect>, Expected);
        // Bounds and Refused are read by the same index, so a row needs one refusal string for
        // each rectangle.
        std::vector<TArrangeItem> Items;
        for (int I = 0; I < Bounds.size(); ++I)
            Items.push_back(Item(Bounds[I], Refused[I]));
        // Stands in for the limits of a real control. The second argument is ignored, so one limit
        // holds for widths and heights alike.
        const auto Clamp = [MaxSize](int Value, bool) { return MaxSize > 0 ? std::min(Value, MaxSize) : Value; };
        QCOMPARE(ToQRects(ArrangedBounds(TArrangeKind(Kind), Items, Clamp)), Expected);
    }

    void shouldSnapTheNearestLineWithinTheDistance_data()
    {
        // One sibling with lines at 100, 120 and 140 on both axes, in a
        // container of 400 by 300.
        QTest::addColumn<QRect>("Moving");
        QTest::addColumn<QList<QRect>>("Siblings");
        // bpNone means a move of the whole rectangle; another value names the handle being
        // dragged.
        QTest::addColumn<int>("Handle");
        QTest::addColumn<int>("Distance");
        QTest::addColumn<QRect>("Snapped");
        QTest::addColumn<QStringList>("Guides");
        const QList<QRect> One {{100, 100, 40, 40}};
        // The guide runs from the top of the sibling at 100 to the bottom of the moving rectangle
        // at 210, so it joins the two.
        QTest::newRow("left onto left") << QRect(103, 200, 10, 10) << One << int(bpNone) << 5
                                        << QRect(100, 200, 10, 10) << QStringList {"x100 [100,210)"};
        // The right edge at 102 is what snaps: it goes to 100, which puts the left at 90.
        QTest::newRow("right onto left") << QRect(92, 200, 10, 10) << One << int(bpNone) << 5
                                         << QRect(90, 200, 10, 10) << QStringList {"x100 [100,210)"};
        QTest::newRow("left onto right") << QRect(143, 200, 10, 10) << One << int(bpNone) << 5
                                         << QRect(140, 200, 10, 10) << QStringList {"x140 [100,210)"};
        // The centre at 121 goes to 120. Both edges are further from a line than the distance of
        // 5.
        QTest::newRow("centre onto centre") << QRect(116, 200, 10, 10) << One << int(bpNone) << 5
                                            << QRect(115, 200, 10, 10) << QStringList {"x120 [100,210)"};
        QTest::newRow("top onto bottom") << QRect(200, 143, 10, 10) << One << int(bpNone) << 5
                                         << QRect(200, 140, 10, 10) << QStringList {"y140 [100,210)"};
        QTest::newRow("bottom onto top") << QRect(200, 86, 10, 10) << One << int(bpNone) << 5
                                         << QRect(200, 90, 10, 10) << QStringList {"y100 [100,210)"};
        // With a height of 17 the exact centre is 120.5. It counts as 120, already on the line, so
        // the guide shows without a shift.
        QTest::newRow("y centre onto y centre") << QRect(200, 112, 10, 17) << One << int(bpNone) << 5
                                                << QRect(200, 112, 10, 17) << QStringList {"y120 [100,210)"};
        // Each guide is measured on the rectangle as snapped on both axes: the x guide ends at
        // 150, the bottom after the move up to 140, not at 153.
        QTest::newRow("both axes") << QRect(103, 143, 10, 10) << One << int(bpNone) << 5
                                   << QRect(100, 140, 10, 10) << QStringList {"x100 [100,150)", "y140 [100,140)"};
        // The distance is inclusive: 4 pixels away still snaps at a distance of 4, and in the next
        // row no longer at 3.
        QTest::newRow("at the distance") << QRect(104, 200, 10, 10) << One << int(bpNone) << 4
                                         << QRect(100, 200, 10, 10) << QStringList {"x100 [100,210)"};
        QTest::newRow("beyond the distance") << QRect(104, 200, 10, 10) << One << int(bpNone) << 3
                                             << QRect(104, 200, 10, 10) << QStringList {};
        // A distance of 0 does not switch snapping off; an edge exactly on a line still gets its
        // guide.
        QTest::newRow("distance 0 keeps what touches") << QRect(100, 200, 10, 10) << One << int(bpNone) << 0
                                                       << QRect(100, 200, 10, 10) << QStringList {"x100 [100,210)"};
        // Two more pairs are within 10: the right edge at 113 is 7 from 120 and the centre at 108
        // is 8 from 100. The left edge, 3 from 100, beats both.
        QTest::newRow("the nearest wins") << QRect(103, 200, 10, 10) << One << int(bpNone) << 10
                                          << QRect(100, 200, 10, 10) << QStringList {"x100 [100,210)"};
        // The left edge at 105 is 5 from 100 and the right edge at 115 is 5 from 120. The shift to
        // the left is kept.
        QTest::newRow("a tie goes to the first found") << QRect(105, 200, 10, 10) << One << int(bpNone) << 5
                                                       << QRect(100, 200, 10, 10) << QStringList {"x100 [100,210)"};
        // The same distance above and below: the sibling listed first wins, wherever it lies.
        const QRect Right(118, 100, 30, 40), Left(72, 100, 30, 40);
        // The right edge at 115 is 3 short of 118, and the left edge at 105 is 3 past 102. This
        // row and the next differ just in the order of the siblings.
        QTest::newRow("a tie between siblings, the right one first")
            << QRect(105, 200, 10, 10) << QList<QRect> {Right, Left} << int(bpNone) << 5 << QRect(108, 200, 10, 10)
            << QStringList {"x118 [100,210)"};
        QTest::newRow("a tie between siblings, the left one first")
            << QRect(105, 200, 10, 10) << QList<QRect> {Left, Right} << int(bpNone) << 5 << QRect(102, 200, 10, 10)
            << QStringList {"x102 [100,210)"};
        // Both siblings have their left at 100, so they share one guide, which reaches to the
        // bottom of the lower one at 270 instead of being drawn twice.
        QTest::newRow("one guide across siblings on one line")
            << QRect(103, 200, 10, 10) << QList<QRect> {{100, 100, 40, 40}, {100, 250, 40, 20}} << int(bpNone) << 5
            << QRect(100, 200, 10, 10) << QStringList {"x100 [100,270)"};
        // The moving rectangle is as wide as the sibling, so a shift of -2 brings left, centre and
        // right onto a line together, and each gets a guide.
        QTest::newRow("every line the snap lines up")
            << QRect(102, 200, 40, 10) << One << int(bpNone) << 5 << QRect(100, 200, 40, 10)
            << QStringList {"x100 [100,210)", "x120 [100,210)", "x140 [100,210)"};
        // The container gives lines even without siblings. Its guides run along the whole edge,
        // 300 down and 400 across.
        QTest::newRow("onto the container's edges") << QRect(3, 283, 10, 20) << QList<QRect> {} << int(bpNone) << 5
                                                    << QRect(0, 280, 10, 20)
                                                    << QStringList {"x0 [0,300)", "y300 [0,400)"};
        // The centre at 198 and the right edge at 203 are both within 5 of the container's centre
        // at 200, yet nothing snaps.
        QTest::newRow("not onto the container's centre") << QRect(193, 200, 10, 10) << QList<QRect> {} << int(bpNone)
                                                         << 5 << QRect(193, 200, 10, 10) << QStringList {};

        // A resize snaps only the edges its handle moves.
        QTest::newRow("right handle") << QRect(101, 200, 15, 10) << One << int(bpRight) << 5
                                      << QRect(101, 200, 19, 10) << QStringList {"x120 [100,210)"};
        // The right edge stays at 116, so moving the left from 101 to 100 makes the width 16.
        QTest::newRow("left handle") << QRect(101, 200, 15, 10) << One << int(bpLeft) << 5
                                     << QRect(100, 200, 16, 10) << QStringList {"x100 [100,210)"};
        // A corner handle snaps on both axes at once, while the opposite corner at (133, 173)
        // stays: 3 pixels are added to each side.
        QTest::newRow("top-left handle") << QRect(103, 143, 30, 30) << One << int(bpTopLeft) << 5
                                         << QRect(100, 140, 33, 33) << QStringList {"x100 [100,173)", "y140 [100,140)"};
        // The two axes may go different ways: the right edge grows from 97 to 100 while the bottom
        // shrinks from 102 to 100.
        QTest::newRow("bottom-right handle") << QRect(50, 50, 47, 52) << One << int(bpBottomRight) << 5
                                             << QRect(50, 50, 50, 50) << QStringList {"x100 [50,140)", "y100 [50,140)"};
        // The top at 141 is a pixel from the line at 140 but does not belong to this handle. The
        // bottom at 157 has no line near it.
        QTest::newRow("bottom handle leaves the top") << QRect(200, 141, 10, 16) << One << int(bpBottom) << 5
                                                      << QRect(200, 141, 10, 16) << QStringList {};
        // The centre is on the sibling's centre line at 120, but the dragged right edge at 128 is
        // 8 away from it.
        QTest::newRow("a resize never snaps a centre") << QRect(113, 200, 15, 10) << One << int(bpRight) << 5
                                                       << QRect(113, 200, 15, 10) << QStringList {};
    }
    void shouldSnapToEqualGapsAndSizes_data()
    {
        // A row of three siblings 30 and 120 pixels apart, within 3 pixels.
        QTest::addColumn<QRect>("Moving");
        QTest::addColumn<QList<QRect>>("Siblings");
        QTest::addColumn<int>("Handle");
        QTest::addColumn<bool>("Equal");
        QTest::addColumn<QRect>("Snapped");
        QTest::addColumn<QStringList>("Guides");
        const QList<QRect> Row {{20, 100, 40, 40}, {90, 100, 40, 40}, {250, 100, 40, 40}};
        // The siblings are 90 - 60 = 30 apart, and the moving one is 162 - 130 = 32 behind its
        // neighbour, so it goes back to 160. Two guides mark the equal gaps, each at the middle
        // height beside its gap: 111 for the moving rectangle and 120 for the row.
        QTest::newRow("the gap after the neighbour before")
            << QRect(162, 106, 20, 10) << Row << int(bpNone) << true << QRect(160, 106, 20, 10)
            << QStringList {"y111 [130,160)", "y120 [60,90)"};
        // The same gap measured the other way: the right edge at 218 goes to 220, which is 30
        // before the neighbour at 250.
        QTest::newRow("the gap before the neighbour after")
            << QRect(198, 106, 20, 10) << Row << int(bpNone) << true << QRect(200, 106, 20, 10)
            << QStringList {"y111 [220,250)", "y120 [60,90)"};
        QTest::newRow("off: no equal gaps") << QRect(162, 106, 20, 10) << Row << int(bpNone) << false
                                            << QRect(162, 106, 20, 10) << QStringList {};
        // From y = 150 the rectangle lies below the row, which ends at 140. Without an overlap the
        // siblings are no neighbours of it across.
        QTest::newRow("out of the row") << QRect(162, 150, 20, 10) << Row << int(bpNone) << true
                                        << QRect(162, 150, 20, 10) << QStringList {};
        const QList<QRect> Column {{300, 20, 40, 30}, {300, 80, 40, 30}};
        // The gap from 50 to 80 is repeated after 110, so the top goes from 142 to 140. On x
        // nothing is within 3 pixels, so the rectangle keeps its place across.
        QTest::newRow("the gap in a column") << QRect(305, 142, 10, 20) << Column << int(bpNone) << true
                                             << QRect(305, 140, 10, 20)
                                             << QStringList {"x310 [110,140)", "x320 [50,80)"};
        // A line at the same distance wins: the left edge onto 110 and a gap of 30 after 130.
        QTest::newRow("a tie goes to the line")
            << QRect(162, 106, 20, 10) << QList<QRect> {{20, 100, 40, 40}, {90, 100, 40, 40}, {164, 30, 30, 10}}
            << int(bpNone) << true << QRect(164, 106, 20, 10) << QStringList {"x164 [30,116)"};
        const QList<QRect> One {{20, 100, 40, 40}};
        // The width of 37 is 3 short of the sibling's 40. One guide spans the sibling's width and
        // the other the new width, each at the middle height of its rectangle.
        QTest::newRow("right handle: the width") << QRect(200, 200, 37, 10) << One << int(bpRight) << true
                                                 << QRect(200, 200, 40, 10)
                                                 << QStringList {"y120 [20,60)", "y205 [200,240)"};
        // The right edge at 240 stays, so the width is made up by moving the left from 203 to 200.
        QTest::newRow("left handle: the width") << QRect(203, 200, 37, 10) << One << int(bpLeft) << true
                                                << QRect(200, 200, 40, 10)
                                                << QStringList {"y120 [20,60)", "y205 [200,240)"};
        // Heights are marked by vertical guides: at x = 40 through the middle of the sibling and
        // at 205 through the dragged one.
        QTest::newRow("bottom handle: the height") << QRect(200, 200, 10, 38) << One << int(bpBottom) << true
                                                   << QRect(200, 200, 10, 40)
                                                   << QStringList {"x40 [100,140)", "x205 [200,240)"};
        QTest::newRow("off: no equal sizes") << QRect(200, 200, 37, 10) << One << int(bpRight) << false
                                             << QRect(200, 200, 37, 10) << QStringList {};
        // Width and height are both within 3 of the sibling's 40, but a move may not resize.
        QTest::newRow("a move keeps the size") << QRect(200, 200, 37, 38) << One << int(bpNone) << true
                                               << QRect(200, 200, 37, 38) << QStringList {};
    }
    void shouldSnapToEqualGapsAndSizes()
    {
        QFETCH(QRect, Moving);
        QFETCH(QList<QRect>, Siblings);
        QFETCH(int, Handle);
        QFETCH(bool, Equal);
        QFETCH(QRect, Snapped);
        QFETCH(QStringList, Guides);
        std::vector<TRect> Candidates;
        for (const QRect& R : Siblings)
            Candidates.push_back(TRect::FromQRect(R));
        const TRect From = TRect::FromQRect(Moving);
        // SnapBounds works out the shift and the guides and takes the rectangle as a constant;
        // SnappedBounds applies the shift to the edges the handle moves. Both need the same
        // handle.
        const TSnapResult Snap = SnapBounds(From, Candidates, TRect {0, 0, 400, 300}, 3, TBtnPos(Handle), Equal);
        QCOMPARE(SnappedBounds(From, Snap, TBtnPos(Handle)).ToQRect(), Snapped);
        QCOMPARE(Describe(Snap.Guides), Guides);
    }

    void shouldSnapTheNearestLineWithinTheDistance()
    {
        QFETCH(QRect, Moving);
        QFETCH(QList<QRect>, Siblings);
        QFETCH(int, Handle);
        QFETCH(int, Distance);
        QFETCH(QRect, Snapped);
        QFETCH(QStringList, Guides);
        std::vector<TRect> Candidates;
        for (const QRect& R : Siblings)
            Candidates.push_back(TRect::FromQRect(R));
        const TRect From = TRect::FromQRect(Moving);
        // The switch for equal gaps and sizes is left to its default here.
        const TSnapResult Snap = SnapBounds(From, Candidates, TRect {0, 0, 400, 300}, Distance, TBtnPos(Handle));
        QCOMPARE(SnappedBounds(From, Snap, TBtnPos(Handle)).ToQRect(), Snapped);
        QCOMPARE(Describe(Snap.Guides), Guides);
    }

    // What a repaint must cover when the guide lines change.
    void shouldFindTheAreasOfTheLinesThatChange_data()
    {
        QTest::addColumn<QList<QRect>>("Before");
        QTest::addColumn<QList<QRect>>("After");
        QTest::addColumn<QList<QRect>>("Changed");
        const QRect Down(100, 0, 1, 50), Across(0, 20, 200, 1);
        QTest::newRow("a line that stays") << QList<QRect> {Down} << QList<QRect> {Down} << QList<QRect> {};
        QTest::newRow("a line that goes") << QList<QRect> {Down} << QList<QRect> {} << QList<QRect> {Down};
        QTest::newRow("a line that comes") << QList<QRect> {} << QList<QRect> {Down} << QList<QRect> {Down};
        QTest::newRow("a line that moves") << QList<QRect> {Down} << QList<QRect> {Down.translated(20, 0)}
                                           << QList<QRect> {Down, Down.translated(20, 0)};
        // The upper 50 pixels are drawn before and after, so just the 30 added below them need a
        // repaint.
        QTest::newRow("a line that grows") << QList<QRect> {Down} << QList<QRect> {Down.adjusted(0, 0, 0, 30)}
                                           << QList<QRect> {{100, 50, 1, 30}};
        // Across goes, but its pixel at (100, 20) is also part of Down, which stays. That leaves
        // 100 pixels to the left of the crossing and 99 to the right.
        QTest::newRow("a line that goes across one that stays")
            << QList<QRect> {Down, Across} << QList<QRect> {Down} << QList<QRect> {{0, 20, 100, 1}, {101, 20, 99, 1}};
    }
    void shouldFindTheAreasOfTheLinesThatChange()
    {
        QFETCH(QList<QRect>, Before);
        QFETCH(QList<QRect>, After);
        QFETCH(QList<QRect>, Changed);
        const auto Rects = [](const QList<QRect>& List) {
            std::vector<TRect> Result;
            for (const QRect& R : List)
                Result.push_back(TRect::FromQRect(R));
            return Result;
        };
        // Compared as regions, because the same area may be cut into rectangles in more than one
        // way and listed in another order.
        const auto Area = [](const QList<QRect>& List) {
            QRegion Result;
            for (const QRect& R : List)
                Result += R;
            return Result;
        };
        QCOMPARE(Area(ToQRects(ChangedAreas(Rects(Before), Rects(After)))), Area(Changed));
    }

    // The controller

    void shouldArrangeTheTargetsButTheRefusedOne_data()
    {
        // B carries the tag that refuses the change; C and D follow A.
        QTest::addColumn<int>("Kind");
        QTest::addColumn<int>("RefusingTag");
        QTest::addColumn<QRect>("ExpectedC");
        QTest::addColumn<QRect>("ExpectedD");
        // The kinds that move are paired with the tag that blocks moving and the kinds that size
        // with the one that blocks resizing, so B is refused in each row.
        const int BlockMove = int(DefaultTags.BlockMove);
        const int BlockResize = int(DefaultTags.BlockResize);
        // These repeat the rectangles from init, for the rows in which one of the two keeps its
        // place.
        const QRect C(50, 150, 80, 25), D(200, 100, 30, 40);
        QTest::newRow("lefts") << int(akLefts) << BlockMove << QRect(20, 150, 80, 25) << QRect(20, 100, 30, 40);
        // A ends at x = 80, so C, 80 wide, goes to 0 and D, 30 wide, to 50.
        QTest::newRow("rights") << int(akRights) << BlockMove << QRect(0, 150, 80, 25) << QRect(50, 100, 30, 40);
        QTest::newRow("tops") << int(akTops) << BlockMove << QRect(50, 20, 80, 25) << QRect(200, 20, 30, 40);
        QTest::newRow("bottoms") << int(akBottoms) << BlockMove << QRect(50, 25, 80, 25) << QRect(200, 10, 30, 40);
        QTest::newRow("x centres") << int(akHorzCenters) << BlockMove << QRect(10, 150, 80, 25) << QRect(35, 100, 30, 40);
        // The middle of A is at y = 35. C, 25 high, would start at 22.5 and goes to 23, rounded as
        // in the geometry rows.
        QTest::newRow("y centres") << int(akVertCenters) << BlockMove << QRect(50, 23, 80, 25) << QRect(200, 15, 30, 40);
        QTest::newRow("same width") << int(akSameWidth) << BlockResize << QRect(50, 150, 60, 25) << QRect(200, 100, 60, 40);
        QTest::newRow("same height") << int(akSameHeight) << BlockResize << QRect(50, 150, 80, 30) << QRect(200, 100, 30, 30);
        QTest::newRow("same size") << int(akSameSize) << BlockResize << QRect(50, 150, 60, 30) << QRect(200, 100, 60, 30);
        // Spaced between A and D across, A and C down; B takes no part.
        QTest::newRow("space across") << int(akSpaceHorz) << BlockMove << QRect(100, 150, 80, 25) << D;
        // From the top of A at 20 to the bottom of C at 175 there are 155 pixels, less 95 of
        // heights: two gaps of 30, with D at 50 + 30 = 80.
        QTest::newRow("space down") << int(akSpaceVert) << BlockMove << C << QRect(200, 80, 30, 40);
    }
    void shouldArrangeTheTargetsButTheRefusedOne()
    {
        QFETCH(int, Kind);
        QFETCH(int, RefusingTag);
        QFETCH(QRect, ExpectedC);
        QFETCH(QRect, ExpectedD);
        SetTag(B, RefusingTag);
        SelectAll();
        const QRect OldA = A->geometry(), OldB = B->geometry(), OldC = C->geometry(), OldD = D->geometry();
        // Created after the selection, so it counts just what Arrange raises.
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);

        QVERIFY(F->Controller->Arrange(TArrangeKind(Kind)));
        QCOMPARE(A->geometry(), OldA);
        QCOMPARE(B->geometry(), OldB);
        QCOMPARE(C->geometry(), ExpectedC);
        QCOMPARE(D->geometry(), ExpectedD);
        // One signal for each control that changed, in selection order.
        using TSignal = std::tuple<QWidget*, QRect, QRect>;
        // The expected signals are built from the controls that really changed: when spacing
        // across, D is an end target and keeps its place, so a signal for it would be an error.
        QList<TSignal> Expected, Raised;
        for (auto [Control, Old] : {std::pair {C, OldC}, std::pair {D, OldD}})
            if (Control->geometry() != Old)
                Expected.append({Control, Old, Control->geometry()});
        // The signal carries the control, its old rectangle and its new one, in this order.
        for (const QList<QVariant>& Args : Changed)
            Raised.append({Args[0].value<QWidget*>(), Args[1].toRect(), Args[2].toRect()});
        QCOMPARE(Raised, Expected);
        // The handles follow.
        QCOMPARE(HandleRect(&F->Form, F->Controller->TargetObj(2)->Button(bpTopLeft)).center(), ExpectedC.topLeft());
    }

    void shouldKeepAlignedControlsAndArrangeTheRest()
    {
        SetAlign(B, alTop);
        SelectAll();
        // Read after the alignment, since the layout and not init now decides where B lies.
        const QRect Laid = B->geometry();
        // The layout would keep the width, not the height.
        QVERIFY(F->Controller->Arrange(akSameSize));
        QCOMPARE(B->geometry(), Laid);
        QCOMPARE(C->size(), QSize(60, 30));
        QVERIFY(F->Controller->Arrange(akLefts));
        QCOMPARE(B->geometry(), Laid);
        QCOMPARE(D->pos(), QPoint(20, 100));
    }

    void shouldSizeWithinTheConstraints()
    {
        // The results show which sides are limited: the height is at least 35 and the width at
        // most 50, with 0 for no limit. A offers 60 by 30, so C and D become 50 by 35, while A
        // keeps a size outside both limits.
        F->Controller->SetConstraints({0, 35, 50, 0});
        SelectAll();
        QVERIFY(F->Controller->Arrange(akSameSize));
        QCOMPARE(A->size(), QSize(60, 30));
        QCOMPARE(C->geometry(), QRect(50, 150, 50, 35));
        QCOMPARE(D->geometry(), QRect(200, 100, 50, 35));
    }

    void shouldResizeOnlyTheAxesTheTagsAllow_data()
    {
        QTest::addColumn<bool>("MoveOnly");
        QTest::addColumn<int>("TagOfC");
        QTest::addColumn<QSize>("Expected");
        QTest::newRow("left and right handles: width") << false << int(DefaultTags.OnlyLeftRightBtns) << QSize(60, 25);
        // The left edge keeps its place when a width is taken over, so the right edge would have
        // to move. With the left handle alone C keeps its width of 80.
        QTest::newRow("the left handle alone: nothing") << false << int(DefaultTags.OnlyLeftBtn) << QSize(80, 25);
        // Move-only mode asks what the tag permits, as the keyboard does.
        QTest::newRow("move-only, the left handle: width") << true << int(DefaultTags.OnlyLeftBtn) << QSize(60, 25);
        QTest::newRow("move-only, the top handle: height") << true << int(DefaultTags.OnlyTopBtn) << QSize(80, 30);
    }
    void shouldResizeOnlyTheAxesTheTagsAllow()
    {
        QFETCH(bool, MoveOnly);
        QFETCH(int, TagOfC);
        QFETCH(QSize, Expected);
        F->Controller->SetMoveOnly(MoveOnly);
        SetTag(C, TagOfC);
        SelectAll();
        // The result is not checked: B and D change in each row, so it would say nothing about C.
        F->Controller->Arrange(akSameSize);
        QCOMPARE(C->size(), Expected);
    }

    void shouldAlignControlsOfDifferentContainersOnScreen()
    {
        auto* Box = F->Add<QFrame>(QRect(150, 100, 200, 100));
        QLabel* Inner = F->Add(Box, QRect(10, 10, 30, 20));
        F->Controller->AddTarget(A);
        F->Controller->AddTarget(Inner);
        QVERIFY(F->Controller->Arrange(akLefts));
        QCOMPARE(Inner->mapToGlobal(QPoint()).x(), A->mapToGlobal(QPoint()).x());
        // In form coordinates Inner starts at 150 + 10 = 160 and must go to 20, a shift of -140.
        // Its own x counts from Box, so 10 becomes -130, outside the left edge of its parent.
        QCOMPARE(Inner->pos(), QPoint(-130, 10));
    }

    // A band selects a container and the control inside it: the container
    // takes its place and carries the control along, which keeps its own.
    void shouldArrangeTheOutermostTargetsOnly_data()
    {
        QTest::addColumn<bool>("WithA");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QRect>("ExpectedBox");
        const QRect Box(150, 100, 200, 100);
        QTest::newRow("lefts") << true << int(akLefts) << QRect(20, 100, 200, 100);
        QTest::newRow("tops") << true << int(akTops) << QRect(150, 20, 200, 100);
        QTest::newRow("same width") << true << int(akSameWidth) << QRect(150, 100, 60, 100);
        // The band takes Box and Inner, but just Box is outermost. With a single item left there
        // is nothing to align it to.
        QTest::newRow("the container alone") << false << int(akLefts) << Box;
    }
    void shouldArrangeTheOutermostTargetsOnly()
    {
        QFETCH(bool, WithA);
        QFETCH(int, Kind);
        QFETCH(QRect, ExpectedBox);
        auto* Box = F->Add<QFrame>(QRect(150, 100, 200, 100));
        QLabel* Inner = F->Add(Box, QRect(10, 10, 30, 20));
        // The band picks registered controls. B, C and D also lie at least partly in the larger
        // band, but they are not registered and do not add to the count.
        for (QWidget* W : {static_cast<QWidget*>(A), static_cast<QWidget*>(Box), static_cast<QWidget*>(Inner)})
            F->Controller->RegisterControl(W);
        F->Controller->SetMarqueeSelect(true);
        TPointer Pointer;
        Pointer.Form = &F->Form;
        // Both starting points are on the bare form, so the press starts a band and not a drag of
        // a control. The band from (5, 5) takes in A; the one from (140, 90) begins beyond it.
        // Both end past the corner of Box at (350, 200).
        const QPoint From = WithA ? QPoint(5, 5) : QPoint(140, 90);
        Pointer.Drag(From, {QPoint(200, 150), QPoint(360, 210)});
        QCOMPARE(F->Controller->TargetCount(), WithA ? 3 : 2);
        // Without A nothing moves, and Arrange must say so by returning false.
        QCOMPARE(F->Controller->Arrange(TArrangeKind(Kind)), WithA);
        QCOMPARE(Box->geometry(), ExpectedBox);
        // The rectangle is relative to Box, so an unchanged one means that Inner went along with
        // it and was not moved a second time.
        QCOMPARE(Inner->geometry(), QRect(10, 10, 30, 20));
        QCOMPARE(A->geometry(), QRect(20, 20, 60, 30));
    }

    void shouldChangeNothingWithoutAChange_data()
    {
        QTest::addColumn<int>("Targets");
        QTest::addColumn<int>("Kind");
        QTest::newRow("no target") << 0 << int(akLefts);
        QTest::newRow("one target") << 1 << int(akSameSize);
        QTest::newRow("already level") << 2 << int(akTops);
        QTest::newRow("two to space") << 2 << int(akSpaceHorz);
    }
    void shouldChangeNothingWithoutAChange()
    {
        QFETCH(int, Targets);
        QFETCH(int, Kind);
        // Gives B the same top as A, which is what the "already level" row needs.
        B->move(100, 20);
        // Adds A and then B until the wanted number is reached: 0 selects none, 1 selects A, 2
        // selects both.
        for (QLabel* L : {A, B}) {
            if (F->Controller->TargetCount() < Targets)
                F->Controller->AddTarget(L);
        }
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);
        QVERIFY(!F->Controller->Arrange(TArrangeKind(Kind)));
        QCOMPARE(A->geometry(), QRect(20, 20, 60, 30));
        QCOMPARE(B->geometry(), QRect(100, 20, 40, 20));
        // A control that keeps its rectangle must not be announced as changed.
        QCOMPARE(Changed.count(), 0);
    }

    void shouldKeepTheSnapSettingsInRange()
    {
        TGripix& G = *F->Controller;
        QCOMPARE(G.SnapToSiblings(), false);
        QCOMPARE(G.SnapDistance(), 5);
        // 50 is the upper end of the range and is accepted. Neither 51 nor -1 may change it
        // afterwards; a -1 cut to the nearest valid value would have left 0.
        G.setSnapDistance(50);
        G.SetSnapDistance(51);
        G.SetSnapDistance(-1);
        QCOMPARE(G.SnapDistance(), 50);
        // setProperty returns true for a declared property alone, so this also checks that both
        // names are known to Qt's property system. It shows as well that 0, the lower end, is
        // accepted.
        QVERIFY(G.setProperty("SnapDistance", 0));
        QVERIFY(G.setProperty("SnapToSiblings", true));
        QCOMPARE(G.SnapDistance(), 0);
        QVERIFY(G.SnapToSiblings());
    }
};

// The class is declared in a .cpp, so its moc output has to be included after it for the slots to
// be found and the test to link.
QTEST_MAIN(TestArrange)
#include "tst_arrange.moc"
