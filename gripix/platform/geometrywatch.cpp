/*
 * Counts the watches on each widget and passes its geometry, visibility and parent events to one
 * handler. The first Watch installs the filter and the last Unwatch removes it; a destroyed widget
 * drops its entry whatever its count.
 */
#include <gripix/platform/geometrywatch_p.h>

#include <QEvent>
#include <QWidget>

namespace gripix::platform {

TGeometryWatch::TGeometryWatch(std::function<void(QWidget*)> AHandler, QObject* Parent)
    : QObject(Parent)
    , Handler(std::move(AHandler))
{
}

void TGeometryWatch::Watch(QWidget* Widget)
{
    if (!Widget)
        return;
    int& Count = Watches[Widget];
    if (Count++ > 0)
        return;
    Widget->installEventFilter(this);
    connect(Widget, &QObject::destroyed, this, [this](QObject* Gone) { Watches.remove(Gone); });
}

void TGeometryWatch::Unwatch(QWidget* Widget)
{
    const auto Found = Watches.find(Widget);
    // With two watches, the first Unwatch leaves a count of 1 and the filter in place; an unknown
    // widget is ignored.
    if (Found == Watches.end() || --*Found > 0)
        return;
    Watches.erase(Found);
    Widget->removeEventFilter(this);
    disconnect(Widget, &QObject::destroyed, this, nullptr);
}

bool TGeometryWatch::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        Handler(static_cast<QWidget*>(Watched));
        break;
    default:
        break;
    }
    return false;
}

} // namespace gripix::platform
