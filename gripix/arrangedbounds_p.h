#pragma once
// The arithmetic of aligning, sizing and spacing controls: pure functions on
// rectangles that share one coordinate frame, so that they are tested by
// tables with no widget in sight. TGripix::Arrange feeds them the targets.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

#include <functional>
#include <vector>

namespace gripix {

// One control to arrange, and what the rules let change of it.
struct TArrangeItem {
    TRect Bounds;
    bool CanMoveX = true;
    bool CanMoveY = true;
    bool CanResizeWidth = true;
    bool CanResizeHeight = true;
};

// The size limits of a resized control (Vertical: a height, else a width).
using TClampSize = std::function<int(int Value, bool Vertical)>;

// The centre lines that aligning and snapping share.
constexpr int CentreX(const TRect& R) { return R.Left + R.Width() / 2; }
constexpr int CentreY(const TRect& R) { return R.Top + R.Height() / 2; }

// The new bounds of each item, in the order given. The align and size kinds
// follow the first item, which keeps its bounds; a resized item keeps its
// left and top edges. The space kinds keep the outermost two by position and
// place the others between them with equal gaps (to a pixel: the gaps
// differ by one at most); an item that cannot move along the
// axis keeps its place and takes no part in the spacing. Fewer than two
// items are returned as they are.
GRIPIX_AUTOTEST_EXPORT std::vector<TRect> ArrangedBounds(TArrangeKind Kind, const std::vector<TArrangeItem>& Items,
                                                         const TClampSize& Clamp);

} // namespace gripix
