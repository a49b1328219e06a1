#pragma once
// The arithmetic of a resize through a handle: which edges the handle moves,
// and the same resize keeping the width-to-height ratio of the box at the
// press. Pure arithmetic; the drag code calls it.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

namespace gripix {

// How far a resize moves each edge of a box.
struct TEdgeShift {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr bool operator==(const TEdgeShift&) const = default;
    constexpr TRect Applied(const TRect& R) const { return {R.Left + Left, R.Top + Top, R.Right + Right, R.Bottom + Bottom}; }
};

// The edges that the handle at Pos moves by the pointer's offset dx, dy; none for bpNone.
GRIPIX_AUTOTEST_EXPORT TEdgeShift HandleShift(TBtnPos Pos, int dx, int dy);

// The resize by the handle at Pos that keeps Box's ratio. A corner follows
// the axis that grew or shrank more in proportion, and the other follows
// the ratio; an edge changes the other axis by the same ratio, about its
// centre. A box without width or height resizes as HandleShift does.
GRIPIX_AUTOTEST_EXPORT TEdgeShift AspectShift(const TRect& Box, TBtnPos Pos, int dx, int dy);

} // namespace gripix
