#include <gripix/keepinside_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

void KeepSpan(int& Low, int& High, int FromLow, int FromHigh, int AreaLow, int AreaHigh)
{
    // Along an axis the change leaves alone, a control already outside stays.
    if (Low == FromLow && High == FromHigh)
        return;
    const int Size = FromHigh - FromLow;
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
    KeepSpan(R.Left, R.Right, From.Left, From.Right, Area.Left, Area.Right);
    KeepSpan(R.Top, R.Bottom, From.Top, From.Bottom, Area.Top, Area.Bottom);
    return R;
}

} // namespace gripix
