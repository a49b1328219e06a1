/*
 * Turns QMenu's aboutToShow signal into a guarded OnPopup call.
 */
#include <gripix/platform/guard_p.h>
#include <gripix/platform/menus.h>

namespace gripix::platform {

TPopupMenu::TPopupMenu(QWidget* Parent)
    : QMenu(Parent)
{
    // Tied to the signal, OnPopup also runs for exec() and submenu openings.
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup)
            RunGuarded(this, [this] { OnPopup(this); });
    });
}

void TPopupMenu::Popup(int X, int Y)
{
    popup(QPoint(X, Y));
}

} // namespace gripix::platform
