#pragma once
// A paint hook for any widget: it runs after the widget's own painting, with
// the widget's canvas attached to the paint event's painter. And an overlay:
// a surface above a widget's children, for drawings that must not disappear
// under them.

#include <gripix/gripix_export.h>
#include <gripix/platform/form.h>

class QObject;
class QWidget;

namespace gripix::platform {

// Installs (or, with an empty handler, removes) the widget's paint hook.
// Receiver names who installed it, so that only that one clears it.
GRIPIX_EXPORT void SetOnPaint(QWidget* Widget, QObject* Receiver, TNotifyEvent Handler);
// Who installed the widget's paint hook, null when none is installed.
GRIPIX_EXPORT QObject* OnPaintReceiver(const QWidget* Widget);
// The canvas the paint hook draws on. Outside a paint event, drawing on it
// schedules the repaint that draws it.
GRIPIX_EXPORT TCanvas& ControlCanvas(QWidget* Widget);

// Installs (or removes) the paint hook of the widget's overlay: a transparent
// child that covers the widget and lets the mouse through. The hook runs in
// the overlay's paint event with OverlayCanvas attached; outside it, drawing
// on that canvas schedules the overlay's repaint.
GRIPIX_EXPORT void SetOnOverlayPaint(QWidget* Widget, QObject* Receiver, TNotifyEvent Handler);
GRIPIX_EXPORT TCanvas& OverlayCanvas(QWidget* Widget);
// Puts the overlay above the children added or raised since it was made.
GRIPIX_EXPORT void RaiseOverlay(QWidget* Widget);

} // namespace gripix::platform
