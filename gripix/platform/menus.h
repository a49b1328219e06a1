#pragma once
// A popup menu that knows the component it was popped up for.

#include <gripix/gripix_export.h>
#include <gripix/platform/form.h>

#include <QMenu>
#include <QPointer>

namespace gripix::platform {

class GRIPIX_EXPORT TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* Parent = nullptr);

    QObject* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(QObject* Value) { FPopupComponent = Value; }
    // Shows the menu at a screen position without waiting for a choice;
    // OnPopup runs just before it opens.
    void Popup(int X, int Y);

    TNotifyEvent OnPopup;

private:
    QPointer<QObject> FPopupComponent;
};

} // namespace gripix::platform
