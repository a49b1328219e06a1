#include <gripix/keepinside_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

// A resized edge stops at the area's edge, or where it was when it already
// lay outside: it never goes further out, and it is not pulled in.
int KeepEdge(int Edge, int FromEdge, int AreaLow, int AreaHigh)
{
    if (Edge == FromEdge)
        return Edge;
    return std::clamp(Edge, std::min(AreaLow, FromEdge), std::max(AreaHigh, FromEdge));
}

void KeepSpan(int& Low, int& High, int FromLow, int FromHigh, int AreaLow, int AreaHigh)
{
    // Along an axis the change leaves alone, a control already outside stays.
    if (Low == FromLow && High == FromHigh)
        return;
    const int Size = FromHigh - FromLow;
    if (High - Low != Size) {
        // An edge the resize leaves alone stays, so that a size change never
        // moves the control (its tags may forbid a move).
        Low = KeepEdge(Low, FromLow, AreaLow, AreaHigh);
        High = KeepEdge(High, FromHigh, AreaLow, AreaHigh);
        return;
    }
    Low = std::max(std::min(Low, AreaHigh - Size), AreaLow);
    High = Low + Size;
}

} // namespace

TRect KeptInside(const TRect& From, const TRect& To, const TRect& Area)
{
    TRect R = To;
    KeepSpan(R.Left, R.Right, From.Left, From.Right, Area.Left, Area.Right);
    KeepSpan(R.Top, R.Bottom, From.Top, From.Bottom, Area.Top, Area.Bottom);
    return R;
}

} // namespace gripix
