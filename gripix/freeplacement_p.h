#pragma once
// Free placement: while editing, the Qt layouts and splitters that place
// registered controls let go of their containers' children, whenever
// editing starts or a control joins.

#include <gripix/platform/layoutrelease_p.h>

#include <QList>

class QWidget;

namespace gripix {

// What free placement asks of its controller.
class TFreePlacementHost {
public:
    // The registered controls, in registration order.
    virtual QList<QWidget*> RegisteredControls() const = 0;
    // Whether the controller edits at run time now (enabled, not in a form editor).
    virtual bool Editing() const = 0;

protected:
    ~TFreePlacementHost() = default;
};

class TFreePlacement {
public:
    explicit TFreePlacement(TFreePlacementHost& Host)
        : Host(Host) {}
    TFreePlacement(const TFreePlacement&) = delete;
    TFreePlacement& operator=(const TFreePlacement&) = delete;

    // Frees the containers of every registered control, or of one that joins.
    void FreeAll();
    void Free(QWidget* Control);
    // No container waits to be freed for Control, or for any control, any more;
    // what is free stays free.
    void Forget(QWidget* Control) { Release.Forget(Control); }
    void ForgetAll() { Release.ForgetAll(); }

    // The FreePlacement property.
    bool Enabled = false;

private:
    TFreePlacementHost& Host;
    platform::TLayoutRelease Release;
};

} // namespace gripix
