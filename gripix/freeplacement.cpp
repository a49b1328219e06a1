// Free placement: the controller asks the platform to free the containers of
// its registered controls whenever editing starts or a control joins.
#include <gripix/gripix.h>
#include <gripix/gripix_p.h>

#include <gripix/registeredobj.h>
#include <gripix/platform/freeplacement_p.h>

namespace gripix {

bool TGripix::FreePlacement() const
{
    return d->FreePlacement;
}

void TGripix::SetFreePlacement(bool Value)
{
    if (Value == d->FreePlacement)
        return;
    d->FreePlacement = Value;
    emit freePlacementChanged();
    if (!Value) {
        d->FreeLayouts->ForgetAll();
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
    if (d->FreePlacement && FEnabled && !d->Designing)
        d->FreeLayouts->Free(Control);
}

} // namespace gripix
