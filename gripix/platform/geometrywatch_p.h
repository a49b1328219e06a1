#pragma once
// Tells when watched widgets move, resize, show, hide or change parent,
// whoever caused it (a layout, a splitter, the program). A widget watched
// several times is told once; each Unwatch takes one watch back. The
// application-wide message source sees the events: a watched widget gets
// no filter of its own, which would meet every event it receives.


#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace gripix::platform {

namespace detail {
void GeometryChanged(QObject* Widget);
} // namespace detail

class TGeometryWatch : public QObject {
    Q_OBJECT
public:
    // Known: widgets watched without Watch, as a controller knows its
    // targets, so that selecting one costs no watch of its own.
    TGeometryWatch(std::function<void(QWidget* Changed)> Handler, std::function<bool(const QObject*)> Known, QObject* Parent);

    ~TGeometryWatch() override;

    void Watch(QWidget* Widget);
    void Unwatch(QWidget* Widget);

private:
    friend void detail::GeometryChanged(QObject* Widget);

    std::function<void(QWidget*)> Handler;
    std::function<bool(const QObject*)> Known;
    QHash<QObject*, int> Watches;
};

} // namespace gripix::platform
