#pragma once
// User code called from Qt's event loop (handlers, hooks) runs guarded: an
// exception never leaves into Qt, it goes to the application's handler.
//
// User code may also free the object that called it: a handler may free the
// object's owner, and the object with it. Events and signals are raised
// through RaiseEvent and RaiseSignal, and a call that may raise one goes
// through Outlives; each tells whether the object outlived it, and its
// caller goes on only then. A freed object touches nothing of itself.

#include <gripix/platform/application.h>

#include <QPointer>
#include <exception>
#include <utility>

namespace gripix::platform {

template <typename TAction>
void RunGuarded(QObject* Sender, TAction&& Action)
{
    try {
        Action();
    } catch (const std::exception& E) {
        Application::HandleException(Sender, E);
    }
}

// Runs Action and tells whether Object outlived it.
template <typename TAction>
bool Outlives(QObject* Object, TAction&& Action)
{
    const QPointer<QObject> Alive(Object);
    Action();
    return !Alive.isNull();
}

// Calls an event member of Object's when it is assigned. The handler runs
// as a copy: the member goes with Object, and the handler's captures must
// last until it returns.
template <typename TEvent, typename... TArgs>
bool RaiseEvent(QObject* Object, const TEvent& Event, TArgs&&... Args)
{
    if (!Event)
        return true;
    const TEvent Handler = Event;
    return Outlives(Object, [&] { Handler(std::forward<TArgs>(Args)...); });
}

// Emits a signal of Sender's.
template <typename TSender, typename... TParams, typename... TArgs>
bool RaiseSignal(TSender* Sender, void (TSender::*Signal)(TParams...), TArgs&&... Args)
{
    return Outlives(Sender, [&] { (Sender->*Signal)(std::forward<TArgs>(Args)...); });
}

} // namespace gripix::platform
