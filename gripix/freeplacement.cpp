// Free placement: the controller asks the platform to free the containers of
// its registered controls whenever editing starts or a control joins.
#include <gripix/gripix.h>

#include <gripix/registeredobj.h>
#include <gripix/platform/freeplacement_p.h>

namespace gripix {

void TGripix::SetFreePlacement(bool Value)
{
    if (Value == FFreePlacement)
        return;
    FFreePlacement = Value;
    if (!RaiseChanged(&TGripix::freePlacementChanged))
        return;
    if (!Value) {
        FreeLayouts->ForgetAll();
        return;
    }
    FreeRegisteredControls();
    // Targets that a layout held had no usable handles.
    if (TargetCount() > 0)
        RefreshButtons();
}

void TGripix::FreeRegisteredControls()
{
    for (const auto& Registered : RegList)
        FreeControl(Registered->Control);
}

void TGripix::FreeControl(QWidget* Control)
{
    if (FFreePlacement && FEnabled && !FDesigning)
        FreeLayouts->Free(Control);
}

} // namespace gripix
