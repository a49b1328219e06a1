#pragma once
// The arithmetic of snap guides: where the bounding box of a moved or resized
// selection snaps onto the edges and centre lines of its siblings and the
// edges of their container, and the guide lines that show it. Pure
// arithmetic in the container's coordinates; the drag code calls it.

#include <gripix/gripix_export.h>
#include <gripix/types.h>

#include <array>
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
    // Whether each axis snapped, so that the grid leaves it alone.
    bool SnappedX = false;
    bool SnappedY = false;
    // One guide per line, ordered by axis, position and start; with equal
    // spacing also the gaps or sizes that match, each as a line across them.
    std::vector<TSnapGuide> Guides;
};

// The lines that a moving box can snap onto: the edges and centre lines of
// the siblings and the edges of the container. Built once, sorted by
// position, so that each snap looks its lines up instead of visiting every
// sibling.
class TSnapLines {
public:
    // With EqualSpacing a resize also snaps the size it changes to a
    // sibling's, and a move the gap to the nearest sibling before or after it
    // to a gap between two others in its row or column.
    TSnapLines(const std::vector<TRect>& Siblings, const TRect& Container, bool EqualSpacing = false);

    // Handle is bpNone for a move, where the edges and both centre lines of
    // Moving snap; for a resize only the edges that the handle moves do. A
    // line snaps onto a line within Distance pixels inclusive; on each axis
    // the nearest wins, the first found on a tie (edges before centres,
    // siblings in the given order before the container, lines before equal
    // spacing). A negative Distance snaps nothing.
    TSnapResult Snap(const TRect& Moving, int Distance, TBtnPos Handle) const;

    // The lines at one position on one axis.
    struct TLineGroup {
        int Position;
        int First; // the rank, in the order the rules find them, of the first line here
        int From;  // the extent along the line of the rectangles that have one here
        int To;
    };

private:
    std::array<std::vector<TLineGroup>, 2> Axes; // by position, one group per position
    std::vector<TRect> Spaced;                   // the siblings, kept only for equal spacing
};

// TSnapLines(Siblings, Container, EqualSpacing).Snap(Moving, Distance, Handle).
GRIPIX_AUTOTEST_EXPORT TSnapResult SnapBounds(const TRect& Moving, const std::vector<TRect>& Siblings, const TRect& Container,
                                              int Distance, TBtnPos Handle, bool EqualSpacing = false);
// Moving with the snap applied as Handle applies it.
GRIPIX_AUTOTEST_EXPORT TRect SnappedBounds(const TRect& Moving, const TSnapResult& Snap, TBtnPos Handle);

// The one pixel wide rectangle that a guide covers.
GRIPIX_AUTOTEST_EXPORT TRect GuideRect(const TSnapGuide& Guide);

// The parts of the Before rectangles that no After rectangle covers, and of
// the After rectangles that no Before one covers: what must be repainted
// when the guide lines Before give way to the lines After.
GRIPIX_AUTOTEST_EXPORT std::vector<TRect> ChangedAreas(const std::vector<TRect>& Before, const std::vector<TRect>& After);

} // namespace gripix
