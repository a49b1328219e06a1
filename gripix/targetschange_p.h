#pragma once
// The selection's change signal, gathered: OnTargetChange comes with every
// target added or removed, targetsChanged once per public call or gesture
// that changed the selection, when its outermost scope ends.

#include <QPointer>

namespace gripix {

class TGripix;

class TTargetsChangeScope {
public:
    explicit TTargetsChangeScope(TGripix* Controller);
    // The signal comes at the outermost end, unless the controller is gone or
    // an exception is leaving; a handler's exception goes on to the caller.
    ~TTargetsChangeScope() noexcept(false);
    TTargetsChangeScope(const TTargetsChangeScope&) = delete;
    TTargetsChangeScope& operator=(const TTargetsChangeScope&) = delete;

private:
    const QPointer<TGripix> Controller;
    const int UncaughtAtStart;
};

} // namespace gripix
