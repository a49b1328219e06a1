#include <gripix/screengeometry_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>

#include <QWidget>

namespace gripix {

using namespace platform;

TRect ControlScreenRect(const QWidget* Control)
{
    // A window (a floating dock widget, say) has no parent control: it
    // stands on the screen by itself. Else the place in the owner's client
    // area and that area's place on the screen take and add the same client
    // offset, which is left out.
    const QWidget* Owner = ParentControl(Control);
    const TPoint TopLeft = Owner ? Owner->mapToGlobal(Control->parentWidget()->mapTo(Owner, Control->pos())) : Control->mapToGlobal(QPoint(0, 0));
    return TRect::FromBounds(TopLeft.x(), TopLeft.y(), Width(Control), Height(Control));
}

TPoint TopLeftInClient(const QWidget* Form, const QWidget* Control)
{
    // A form that holds the control maps it without the screen, which the
    // platform's window is asked for.
    if (Form->isAncestorOf(Control))
        return Control->mapTo(Form, QPoint(0, 0)) - detail::ClientOrigin(Form);
    return ScreenToClient(Form, ControlScreenRect(Control).TopLeft());
}

bool PointInControl(TPoint P, const QWidget* Control)
{
    return ControlScreenRect(Control).Contains(P);
}

} // namespace gripix
