#include <gripix/nestedtargets_p.h>

#include <gripix/platform/controls.h>

#include <QWidget>

namespace gripix {

using namespace platform;

bool InsideTarget(const QSet<const QWidget*>& Targets, const QWidget* Control)
{
    // The parent controls are among the parent widgets, which are cheaper
    // to walk: most targets have no target around them at all.
    const QWidget* Above = Control->parentWidget();
    while (Above && !Targets.contains(Above))
        Above = Above->parentWidget();
    if (!Above)
        return false;
    for (const QWidget* P = ParentControl(Control); P; P = ParentControl(P))
        if (Targets.contains(P))
            return true;
    return false;
}

} // namespace gripix
