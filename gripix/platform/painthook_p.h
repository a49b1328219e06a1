#pragma once
// A paint hook for any widget: it runs after the widget's own painting, with
// the widget's canvas attached to the paint event's painter. And an overlay:
// a surface above a widget's children, for drawings that must not disappear
// under them.

#include <gripix/gripix_export.h>
#include <gripix/platform/dirtycells_p.h>
#include <gripix/platform/form.h>

#include <QPointer>
#include <QWidget>

class QObject;
class QWidget;

namespace gripix::platform {

// Installs (or, with an empty handler, removes) the widget's paint hook.
// Receiver names who installed it, so that only that one clears it.
GRIPIX_AUTOTEST_EXPORT void SetOnPaint(QWidget* Widget, QObject* Receiver, TNotifyEvent Handler);
// Who installed the widget's paint hook, null when none is installed.
GRIPIX_AUTOTEST_EXPORT QObject* OnPaintReceiver(const QWidget* Widget);
// The canvas the paint hook draws on. Outside a paint event, drawing on it
// schedules the repaint that draws it.
GRIPIX_AUTOTEST_EXPORT TCanvas& ControlCanvas(QWidget* Widget);

// An overlay: a transparent child that covers its owner and lets the mouse
// through. Its handler runs in the overlay's paint event with Canvas()
// attached; outside it, drawing on that canvas schedules the overlay's
// repaint. Each owner of an overlay (a controller) has its own, so that one
// going away leaves the others drawing.
class TOverlay : public QWidget {
    Q_OBJECT
public:
    TOverlay(QWidget* Owner, QObject* Receiver, TNotifyEvent Handler);

    TCanvas& Canvas() { return FCanvas; }
    // Puts the overlay above the children added or raised since it was made.
    void Raise() { raise(); }
    // Schedules the repaint of an area, gathered with the others of the pass.
    void Invalidate(const QRect& Area);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    TCanvas FCanvas {this};
    detail::TDirtyCells Dirty {this};
    QPointer<QObject> Receiver;
    TNotifyEvent Handler;
};

} // namespace gripix::platform
