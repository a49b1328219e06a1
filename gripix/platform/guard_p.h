#pragma once
// User code called from Qt's event loop (handlers, hooks) runs guarded: an
// exception never leaves into Qt, it goes to the application's handler.

#include <gripix/platform/application.h>

#include <exception>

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

} // namespace gripix::platform
