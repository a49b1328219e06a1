#pragma once
// The arithmetic of snap guides: where the bounding box of a moved or resized
// selection snaps onto the edges and centre lines of its siblings and the
// edges of their container, and the guide lines that show it. Pure
// functions in the container's coordinates; the drag code calls them.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

#include <vector>

namespace gripix {

enum TGuideAxis : uint8_t {
    gaX, // the vertical line x = Position
    gaY, // the horizontal line y = Position
};

// A line that a snapped edge or centre line shares with a sibling or the
// container, long enough to run across both.
struct TSnapGuide {
    TGuideAxis Axis = gaX;
    int Position = 0;
    int From = 0; // the first pixel along the line
    int To = 0;   // one past the last
    constexpr bool operator==(const TSnapGuide&) const = default;
};

struct TSnapResult {
    // Added to the moving box (a move) or to the edges the handle moves (a resize).
    int DX = 0;
    int DY = 0;
    // One guide per line, ordered by axis and position.
    std::vector<TSnapGuide> Guides;
};

// Handle is bpNone for a move, where the edges and both centre lines of
// Moving snap; for a resize only the edges that the handle moves do. A line
// snaps onto an edge or centre line of a sibling, or onto an edge of the
// container, within Distance pixels inclusive; on each axis the nearest wins,
// the first found on a tie (edges before centres, siblings in the given
// order before the container). A negative Distance snaps nothing.
GRIPIX_EXPORT TSnapResult SnapBounds(const TRect& Moving, const std::vector<TRect>& Siblings, const TRect& Container,
                                     int Distance, TBtnPos Handle);
// Moving with the snap applied as Handle applies it.
GRIPIX_EXPORT TRect SnappedBounds(const TRect& Moving, const TSnapResult& Snap, TBtnPos Handle);

} // namespace gripix
