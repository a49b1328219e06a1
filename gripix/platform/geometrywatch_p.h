#pragma once
// Tells when watched widgets move, resize, show, hide or change parent,
// whoever caused it (a layout, a splitter, the program). A widget watched
// several times is filtered once; each Unwatch takes one watch back.

#include <gripix/gripix_export.h>

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace gripix::platform {

class GRIPIX_AUTOTEST_EXPORT TGeometryWatch : public QObject {
    Q_OBJECT
public:
    TGeometryWatch(std::function<void(QWidget* Changed)> Handler, QObject* Parent);

    void Watch(QWidget* Widget);
    void Unwatch(QWidget* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<void(QWidget*)> Handler;
    QHash<QObject*, int> Watches;
};

} // namespace gripix::platform
