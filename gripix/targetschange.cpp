// The gathered selection signal.
#include <gripix/targetschange_p.h>

#include <gripix/gripix_p.h>
#include <gripix/platform/guard_p.h>

#include <exception>

namespace gripix {

TTargetsChangeScope::TTargetsChangeScope(TGripix* Controller)
    : Controller(Controller)
    , UncaughtAtStart(std::uncaught_exceptions())
{
    ++TGripixPrivate::Get(Controller)->TargetsChangeDepth;
}

TTargetsChangeScope::~TTargetsChangeScope() noexcept(false)
{
    // A handler inside the scope may have freed the controller.
    if (!Controller)
        return;
    TGripixPrivate* d = TGripixPrivate::Get(Controller);
    if (--d->TargetsChangeDepth > 0 || !std::exchange(d->TargetsChangeGathered, false))
        return;
    if (std::uncaught_exceptions() > UncaughtAtStart)
        return;
    platform::RaiseSignal(Controller.data(), &TGripix::targetsChanged);
}

} // namespace gripix
