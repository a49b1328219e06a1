/*
 * Computes new bounds for a selection of controls that are to be aligned, given equal sizes or
 * spaced evenly. Nothing is moved here: the caller gets one rectangle per item, in the order
 * given. The requested kind is looked up in three small tables, whose rows tell the shared
 * routines which axis, edge or dimension to work on. Aligning and sizing take the first item as
 * the reference, while spacing goes by position.
 */
#include <gripix/arrangedbounds_p.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace gripix {

namespace {

// One axis of a rectangle, so that each rule is written once for both.
enum TAxis : uint8_t {
    axHorz,
    axVert
};

int Start(const TRect& R, TAxis Axis) { return Axis == axHorz ? R.Left : R.Top; }
int Extent(const TRect& R, TAxis Axis) { return Axis == axHorz ? R.Width() : R.Height(); }
int End(const TRect& R, TAxis Axis) { return Start(R, Axis) + Extent(R, Axis); }
int Centre(const TRect& R, TAxis Axis) { return Axis == axHorz ? CentreX(R) : CentreY(R); }
bool CanMove(const TArrangeItem& Item, TAxis Axis) { return Axis == axHorz ? Item.CanMoveX : Item.CanMoveY; }

// Shifts the rectangle along one axis; its size and its place on the other axis stay.
TRect MovedTo(const TRect& R, TAxis Axis, int NewStart)
{
    const int Delta = NewStart - Start(R, Axis);
    return Axis == axHorz ? R.Offset(Delta, 0) : R.Offset(0, Delta);
}

// Rounds toward minus infinity, so that negative free space spreads as evenly as positive.
int FloorDiv(int Value, int Divisor)
{
    // C++ division drops the fraction toward zero: -7 / 2 gives -3, and as -3 * 2 is above -7, the
    // result is corrected to -4. The divisor must be positive.
    const int Quotient = Value / Divisor;
    return Quotient * Divisor > Value ? Quotient - 1 : Quotient;
}

enum TAnchor : uint8_t {
    anStart,
    anCentre,
    anEnd
};
struct TAlignRow {
    TArrangeKind Kind;
    TAxis Axis;
    TAnchor Anchor;
};
// clang-format off
constexpr std::array AlignRows {
    TAlignRow {akLefts, axHorz, anStart},       TAlignRow {akRights, axHorz, anEnd},
    TAlignRow {akTops, axVert, anStart},        TAlignRow {akBottoms, axVert, anEnd},
    TAlignRow {akHorzCenters, axHorz, anCentre}, TAlignRow {akVertCenters, axVert, anCentre},
};
// clang-format on

int AnchoredStart(const TRect& Reference, const TRect& R, TAxis Axis, TAnchor Anchor)
{
    switch (Anchor) {
    case anStart:
        return Start(Reference, Axis);
    case anEnd:
        return End(Reference, Axis) - Extent(R, Axis);
    case anCentre:
        break;
    }
    // With a centre at 50, a control 21 wide starts at 40, as the half is rounded down.
    return Centre(Reference, Axis) - Extent(R, Axis) / 2;
}

void Align(const TAlignRow& Row, const std::vector<TArrangeItem>& Items, std::vector<TRect>& Result)
{
    const TRect& Reference = Items.front().Bounds;
    // Starts at 1 because the first item is the reference and keeps its bounds. Items that cannot
    // move on this axis keep theirs too.
    for (std::size_t I = 1; I < Items.size(); ++I)
        if (CanMove(Items[I], Row.Axis))
            Result[I] = MovedTo(Items[I].Bounds, Row.Axis, AnchoredStart(Reference, Items[I].Bounds, Row.Axis, Row.Anchor));
}

struct TSizeRow {
    TArrangeKind Kind;
    bool Width;
    bool Height;
};
// clang-format off
constexpr std::array SizeRows {
    TSizeRow {akSameWidth, true, false},
    TSizeRow {akSameHeight, false, true},
    TSizeRow {akSameSize, true, true},
};
// clang-format on

void Resize(const TSizeRow& Row, const std::vector<TArrangeItem>& Items, const TClampSize& Clamp, std::vector<TRect>& Result)
{
    const TRect& Reference = Items.front().Bounds;
    for (std::size_t I = 1; I < Items.size(); ++I) {
        const TArrangeItem& Item = Items[I];
        // The flag tells Clamp which dimension it gets: false for width, true for height. A
        // dimension that is not changed keeps its value without being clamped.
        const int W = Row.Width && Item.CanResizeWidth ? Clamp(Reference.Width(), false) : Item.Bounds.Width();
        const int H = Row.Height && Item.CanResizeHeight ? Clamp(Reference.Height(), true) : Item.Bounds.Height();
        Result[I] = TRect::FromBounds(Item.Bounds.Left, Item.Bounds.Top, W, H);
    }
}

struct TSpaceRow {
    TArrangeKind Kind;
    TAxis Axis;
};
constexpr std::array SpaceRows {TSpaceRow {akSpaceHorz, axHorz}, TSpaceRow {akSpaceVert, axVert}};

// Needs at least two items, which ArrangedBounds ensures. The outermost two by start position stay
// where they are, and the movable ones between them are spread out.
void Space(TAxis Axis, const std::vector<TArrangeItem>& Items, std::vector<TRect>& Result)
{
    // By position; controls that start level keep their order in the selection.
    std::vector<std::size_t> Order(Items.size());
    std::iota(Order.begin(), Order.end(), std::size_t {0});
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
        return Start(Items[A].Bounds, Axis) < Start(Items[B].Bounds, Axis);
    });
    std::vector<std::size_t> Spaced {Order.front()};
    // Items in between that cannot move are left out altogether: they stay put, and their extents
    // do not count, so spaced controls may overlap them.
    std::copy_if(Order.begin() + 1, Order.end() - 1, std::back_inserter(Spaced),
                 [&](std::size_t I) { return CanMove(Items[I], Axis); });
    Spaced.push_back(Order.back());
    // Only the two ends are left, so there is nothing to spread.
    if (Spaced.size() < 3)
        return;
    const TRect& First = Items[Spaced.front()].Bounds;
    int Extents = 0;
    for (std::size_t I : Spaced)
        Extents += Extent(Items[I].Bounds, Axis);
    // Example: extents 20, 10 and 30 between 0 and 100 leave 40 free over 2 gaps, so the middle
    // control starts at 0 + 20 + 20 = 40. The value is negative when the controls need more room
    // than there is, and they then overlap evenly.
    const int Free = End(Items[Spaced.back()].Bounds, Axis) - Start(First, Axis) - Extents;
    const int Gaps = int(Spaced.size()) - 1;
    int Used = Extent(First, Axis);
    for (int K = 1; K < Gaps; ++K) {
        const std::size_t I = Spaced[K];
        // Multiplying before dividing spreads the remainder instead of leaving it all to the last
        // gap: 11 free pixels over 3 gaps give offsets 3 and 7, so gaps of 3, 4 and 4.
        Result[I] = MovedTo(Items[I].Bounds, Axis, Start(First, Axis) + Used + FloorDiv(Free * K, Gaps));
        Used += Extent(Items[I].Bounds, Axis);
    }
}

} // namespace

std::vector<TRect> ArrangedBounds(TArrangeKind Kind, const std::vector<TArrangeItem>& Items, const TClampSize& Clamp)
{
    std::vector<TRect> Result;
    Result.reserve(Items.size());
    // The result starts as a copy of the current bounds, so whatever the routines skip comes back
    // unchanged.
    for (const TArrangeItem& Item : Items)
        Result.push_back(Item.Bounds);
    // A single item has nothing to be arranged against, and an empty list has no front() to read.
    if (Items.size() < 2)
        return Result;
    // A kind stands in at most one row of the three tables, so at most one routine runs; a kind
    // found in none leaves the bounds as they were.
    for (const TAlignRow& Row : AlignRows)
        if (Row.Kind == Kind)
            Align(Row, Items, Result);
    for (const TSizeRow& Row : SizeRows)
        if (Row.Kind == Kind)
            Resize(Row, Items, Clamp, Result);
    for (const TSpaceRow& Row : SpaceRows)
        if (Row.Kind == Kind)
            Space(Row.Axis, Items, Result);
    return Result;
}

} // namespace gripix
