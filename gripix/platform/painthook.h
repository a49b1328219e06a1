#pragma once
// A paint hook for any widget: it runs after the widget's own painting, with
// the widget's canvas attached to the paint event's painter.

#include <gripix/platform/form.h>

class QObject;
class QWidget;

namespace gripix::platform {

// Installs (or, with an empty handler, removes) the widget's paint hook.
// Receiver names who installed it, so that only that one clears it.
void SetOnPaint(QWidget* Widget, QObject* Receiver, TNotifyEvent Handler);
// Who installed the widget's paint hook, null when none is installed.
QObject* OnPaintReceiver(const QWidget* Widget);
// The canvas the paint hook draws on. Outside a paint event, drawing on it
// schedules the repaint that draws it.
TCanvas& ControlCanvas(QWidget* Widget);

} // namespace gripix::platform
