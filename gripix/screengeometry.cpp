#include <gripix/screengeometry.h>

#include <gripix/platform/controls.h>

namespace gripix {

using namespace platform;

TRect ControlScreenRect(const QWidget* Control)
{
    const TPoint TopLeft = ClientToScreen(ParentControl(Control), {Left(Control), Top(Control)});
    return TRect::FromBounds(TopLeft.x(), TopLeft.y(), Width(Control), Height(Control));
}

bool PointInControl(TPoint P, const QWidget* Control)
{
    return ControlScreenRect(Control).Contains(P);
}

} // namespace gripix
