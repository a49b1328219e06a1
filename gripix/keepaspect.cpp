// The arithmetic of a resize through a handle, plain and keeping the aspect.
#include <gripix/keepaspect_p.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace gripix {

namespace {

// The edges a handle moves on each axis: -1 the left or top, 1 the right
// or bottom, 0 none.
struct TMovedEdges {
    int X;
    int Y;
};
constexpr std::array<TMovedEdges, bpBottomLeft + 1> MovedEdges {{
    {0, 0},   // bpNone
    {-1, 0},  // bpLeft
    {0, -1},  // bpTop
    {1, 0},   // bpRight
    {0, 1},   // bpBottom
    {-1, -1}, // bpTopLeft
    {1, -1},  // bpTopRight
    {1, 1},   // bpBottomRight
    {-1, 1},  // bpBottomLeft
}};

// Size scaled by the ratio To / From, to the nearest pixel.
int Scaled(int Size, int To, int From)
{
    return int(std::lround(double(Size) * To / From));
}

// Both edges of an axis moved apart by Growth in all, about the centre.
void GrowAboutCentre(int Growth, int& First, int& Last)
{
    First = -(Growth / 2);
    Last = Growth + First;
}

} // namespace

TEdgeShift HandleShift(TBtnPos Pos, int dx, int dy)
{
    const TMovedEdges Edges = MovedEdges[Pos];
    return {Edges.X < 0 ? dx : 0, Edges.Y < 0 ? dy : 0, Edges.X > 0 ? dx : 0, Edges.Y > 0 ? dy : 0};
}

TEdgeShift AspectShift(const TRect& Box, TBtnPos Pos, int dx, int dy)
{
    const int W = Box.Width();
    const int H = Box.Height();
    const TMovedEdges Edges = MovedEdges[Pos];
    if (W <= 0 || H <= 0 || (Edges.X == 0 && Edges.Y == 0))
        return HandleShift(Pos, dx, dy);
    if (Edges.Y == 0) {
        TEdgeShift Shift = HandleShift(Pos, dx, 0);
        GrowAboutCentre(Scaled(W + Edges.X * dx, H, W) - H, Shift.Top, Shift.Bottom);
        return Shift;
    }
    if (Edges.X == 0) {
        TEdgeShift Shift = HandleShift(Pos, 0, dy);
        GrowAboutCentre(Scaled(H + Edges.Y * dy, W, H) - W, Shift.Left, Shift.Right);
        return Shift;
    }
    // The axis that changed more in proportion leads.
    if (std::abs(dx) * H >= std::abs(dy) * W)
        dy = Edges.Y * (Scaled(W + Edges.X * dx, H, W) - H);
    else
        dx = Edges.X * (Scaled(H + Edges.Y * dy, W, H) - W);
    return HandleShift(Pos, dx, dy);
}

} // namespace gripix
