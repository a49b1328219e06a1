#include <gripix/platform/accessibility_p.h>

#include <QAccessible>
#include <QWidget>

namespace gripix::platform {

void AnnounceSelectionChanged(QWidget* Container)
{
    QAccessibleEvent Event(Container, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&Event);
}

void AnnounceMoved(QWidget* Control)
{
    QAccessibleEvent Event(Control, QAccessible::LocationChanged);
    QAccessible::updateAccessibility(&Event);
}

} // namespace gripix::platform
