#pragma once
// What the window-procedure chains (wndproc.cpp) and the application-wide
// event filter that feeds them (messagesource.cpp) share, and the handle layers' part in the filter.

#include <gripix/platform/messages_p.h>

#include <QEvent>

class QMouseEvent;
class QObject;
class QWidget;

namespace gripix::platform::detail {

// A message queued by PostMessage; Qt drops it with its receiver.
class TPostedMessageEvent : public QEvent {
public:
    explicit TPostedMessageEvent(const TLMessage& AMessage)
        : QEvent(EventType())
        , Message(AMessage) {}
    static QEvent::Type EventType();

    TLMessage Message;
};

// Delivers a message translated from a Qt event through the widget's chain.
// True when the chain consumed it (the default procedure was never reached),
// so that the Qt event must be swallowed. Exceptions go to the application.
bool DeliverQtMessage(QWidget* Widget, TLMessage& Message);
// Delivers a posted message through the widget's chain.
void DeliverPostedMessage(QWidget* Widget, TLMessage& Message);
// Whether any widget has its procedure replaced: the filter's cheap test.
bool AnyWindowProcReplaced();

// Implemented by the event filter: installs it once.
void EnsureMessageSource();
// The first replacement went onto a widget, the last one came off.
void WindowProcReplaced(QWidget* Widget);
void WindowProcRestored(QWidget* Widget);

// Implemented by the handle layers (handlelayer.cpp), asked by the filter
// before it translates a mouse event: true when a handle took the event,
// or when the handle's hooks freed the receiver.
bool RouteMouseToHandles(QObject* Receiver, QMouseEvent* Event, bool Captured);
// The pointer left a window: true when the handles' hooks freed it.
bool PointerLeftWindow(QObject* Window);

// Implemented by the geometry watches (geometrywatch.cpp): a widget moved,
// resized, showed, hid or changed parent.
void GeometryChanged(QObject* Widget);

} // namespace gripix::platform::detail
