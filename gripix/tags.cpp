/*
 * Matches a control's tag value against the fields of a tag record to decide whether a move, a
 * resize or a single handle is allowed. The tables hold pointers to members, so the values are
 * read from the record passed with each call and no state is kept between calls. TagBlocks and
 * TagPermits test one request each; BtnPermittedByTag combines several TagPermits answers, while
 * BtnDisabledByTag works from its own table of handle positions.
 */
#include <gripix/tags_p.h>

#include <algorithm>
#include <array>

namespace gripix {

namespace {

using TTagField = intptr_t TGripixTags::*;

// Tags that forbid the horizontal side of a request (H) or the vertical one (V).
constexpr std::array HorizontalSet {
    &TGripixTags::OnlyTopBtn,
    &TGripixTags::OnlyTopBottomBtns,
    &TGripixTags::OnlyTopRightBtns,
    &TGripixTags::OnlyRightBtn,
    &TGripixTags::OnlyBottomBtn,
    &TGripixTags::OnlyLeftBtn,
    &TGripixTags::OnlyLeftBottomBtns,
};
// Six fields stand in both sets, so a tag matching one of them blocks either side. OnlyTopBtn is
// just in the horizontal set, OnlyLeftRightBtns just in this one.
constexpr std::array VerticalSet {
    &TGripixTags::OnlyRightBtn,
    &TGripixTags::OnlyBottomBtn,
    &TGripixTags::OnlyLeftBottomBtns,
    &TGripixTags::OnlyLeftBtn,
    &TGripixTags::OnlyLeftRightBtns,
    &TGripixTags::OnlyTopRightBtns,
    &TGripixTags::OnlyTopBottomBtns,
};
// Tags that allow only vertical handles, and those that allow only horizontal ones.
constexpr std::array HorizontalCore {&TGripixTags::OnlyTopBtn, &TGripixTags::OnlyTopBottomBtns, &TGripixTags::OnlyBottomBtn};
constexpr std::array VerticalCore {&TGripixTags::OnlyLeftBtn, &TGripixTags::OnlyRightBtn, &TGripixTags::OnlyLeftRightBtns};

// The handles that stay enabled under a tag. No row lists a corner, so a tag matching any row
// disables all four corner handles.
struct TOnlyRow {
    TTagField Field;
    TBtnPosSet Positions;
};
// clang-format off
constexpr std::array OnlyRows {
    TOnlyRow {&TGripixTags::OnlyLeftBtn, {bpLeft}},
    TOnlyRow {&TGripixTags::OnlyTopBtn, {bpTop}},
    TOnlyRow {&TGripixTags::OnlyRightBtn, {bpRight}},
    TOnlyRow {&TGripixTags::OnlyBottomBtn, {bpBottom}},
    TOnlyRow {&TGripixTags::OnlyLeftBottomBtns, {bpLeft, bpBottom}},
    TOnlyRow {&TGripixTags::OnlyLeftRightBtns, {bpLeft, bpRight}},
    TOnlyRow {&TGripixTags::OnlyTopBottomBtns, {bpTop, bpBottom}},
    TOnlyRow {&TGripixTags::OnlyTopRightBtns, {bpTop, bpRight}},
    TOnlyRow {&TGripixTags::OnlySideBtns, {bpLeft, bpTop, bpRight, bpBottom}},
    TOnlyRow {&TGripixTags::OnlyLeftTopRightBtns, {bpLeft, bpTop, bpRight}},
    TOnlyRow {&TGripixTags::OnlyLeftTopBottomBtns, {bpLeft, bpTop, bpBottom}},
};
// clang-format on

// The TagPermits calls a handle needs, as (X, Y, Sizing): a handle on the
// left or top edge moves that edge, so it needs the move permission too.
struct TPermitCall {
    int X;
    int Y;
    bool Sizing;
};
// TagPermits looks at the axis, not the edge, so LeftSize serves the right edge as well and
// TopSize the bottom one.
constexpr TPermitCall LeftMove {1, 0, false}, LeftSize {1, 0, true}, TopMove {0, 1, false}, TopSize {0, 1, true};
struct TPermitRow {
    TBtnPos Pos;
    std::array<TPermitCall, 4> Calls;
    // Keeps the zero-filled rest of Calls out of the test: with X and Y both 0 only a matching
    // Permit tag passes, so such an entry would refuse ordinary tags.
    int CallCount;
};
// clang-format off
constexpr std::array PermitRows {
    TPermitRow {bpLeft, {LeftMove, LeftSize}, 2},
    TPermitRow {bpTop, {TopMove, TopSize}, 2},
    TPermitRow {bpRight, {LeftSize}, 1},
    TPermitRow {bpBottom, {TopSize}, 1},
    TPermitRow {bpTopLeft, {LeftMove, LeftSize, TopMove, TopSize}, 4},
    TPermitRow {bpTopRight, {LeftSize, TopMove, TopSize}, 3},
    TPermitRow {bpBottomRight, {LeftSize, TopSize}, 2},
    TPermitRow {bpBottomLeft, {LeftMove, LeftSize, TopSize}, 3},
};
// clang-format on

template <std::size_t N>
bool IsMember(const TGripixTags& Tags, const std::array<TTagField, N>& Set, intptr_t Tag)
{
    return std::any_of(Set.begin(), Set.end(), [&](TTagField Field) { return Tags.*Field == Tag; });
}

} // namespace

// One forbidden side blocks the whole request: with X = 5, Y = 5 and a tag equal to OnlyTopBtn,
// the horizontal test alone gives true.
bool TagBlocks(const TGripixTags& Tags, int TargetCount, int X, int Y, bool Sizing, intptr_t Tag)
{
    const bool Multi = TargetCount > 1;
    return Tag == Tags.BlockAll || Tag == Tags.LookOnly
        || (Tag == Tags.BlockMove && !Sizing)
        || (Tag == Tags.BlockResize && Sizing)
        || (Tag == Tags.BlockMulti && Multi)
        || (Tag == Tags.BlockMultiMove && Multi && !Sizing)
        || (Tag == Tags.BlockMultiResize && Multi && Sizing)
        || (X != 0 && IsMember(Tags, HorizontalSet, Tag))
        || (Y != 0 && IsMember(Tags, VerticalSet, Tag));
}

// Unlike in TagBlocks, one allowed side is enough when X and Y are both non-zero, so a caller that
// needs both axes must ask for each apart. A tag that matches no field passes as soon as either is
// non-zero.
bool TagPermits(const TGripixTags& Tags, int TargetCount, int X, int Y, bool Sizing, intptr_t Tag)
{
    const bool Multi = TargetCount > 1;
    return Tag == Tags.PermitAll
        || (Tag == Tags.PermitMove && !Sizing)
        || (Tag == Tags.PermitResize && Sizing)
        || (Tag == Tags.PermitMulti && Multi)
        || (Tag == Tags.PermitMultiMove && Multi && !Sizing)
        || (Tag == Tags.PermitMultiResize && Multi && Sizing)
        || (X != 0 && !IsMember(Tags, HorizontalCore, Tag))
        || (Y != 0 && !IsMember(Tags, VerticalCore, Tag));
}

bool BtnPermittedByTag(const TGripixTags& Tags, int TargetCount, TBtnPos Pos, intptr_t Tag)
{
    for (const TPermitRow& Row : PermitRows) {
        if (Row.Pos != Pos)
            continue;
        // Every call must pass. A tag equal only to OnlyTopBtn fails bpTopRight at LeftSize, since
        // HorizontalCore holds that field, but passes both calls of bpTop.
        return std::all_of(Row.Calls.begin(), Row.Calls.begin() + Row.CallCount, [&](const TPermitCall& Call) {
            return TagPermits(Tags, TargetCount, Call.X, Call.Y, Call.Sizing, Tag);
        });
    }
    // bpNone has no row and ends here, refused.
    return false;
}

bool BtnDisabledByTag(intptr_t Tag, TBtnPos Pos, int TargetCount, const TGripixTags& Tags)
{
    // An untagged control keeps its handles even if fields of the record are 0 too.
    if (Tag == 0)
        return false;
    if (Tag == Tags.BlockAll || Tag == Tags.BlockResize)
        return true;
    if (TargetCount > 1 && (Tag == Tags.BlockMultiResize || Tag == Tags.BlockMulti))
        return true;
    // Should two fields hold the same value, Pos must be in the positions of both rows to stay
    // enabled.
    return std::any_of(OnlyRows.begin(), OnlyRows.end(), [&](const TOnlyRow& Row) {
        return Tags.*Row.Field == Tag && !Row.Positions.Contains(Pos);
    });
}

} // namespace gripix
