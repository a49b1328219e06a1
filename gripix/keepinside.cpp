#include <gripix/keepinside_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

void KeepSpan(int& Low, int& High, int Size, int AreaLow, int AreaHigh)
{
    if (High - Low != Size) {
        Low = std::clamp(Low, AreaLow, AreaHigh);
        High = std::clamp(High, AreaLow, AreaHigh);
        return;
    }
    Low = std::max(std::min(Low, AreaHigh - Size), AreaLow);
    High = Low + Size;
}

} // namespace

TRect KeptInside(const TRect& From, const TRect& To, const TRect& Area)
{
    TRect R = To;
    KeepSpan(R.Left, R.Right, From.Width(), Area.Left, Area.Right);
    KeepSpan(R.Top, R.Bottom, From.Height(), Area.Top, Area.Bottom);
    return R;
}

} // namespace gripix
