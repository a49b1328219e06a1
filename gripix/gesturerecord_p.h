#pragma once
// What one finished gesture changed: every control whose bounds (or
// visibility, or parent) it changed, before and after. Mouse gestures,
// keyboard steps, arranging and restoring a saved layout all end in
// TGripix::FinishGesture with one of these, so that the change signals and
// the undo command come from one place.

#include <gripix/platform/geometry.h>

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace gripix {

enum TGestureKind : uint8_t {
    gkMove,
    gkResize,
    gkKeyMove,
    gkKeyResize,
    gkArrange,
    gkRestoreLayout
};

// A move into another parent widget, and the control's place among the
// controls of each (StackIndex).
struct TParentChange {
    QPointer<QWidget> OldParent;
    QPointer<QWidget> NewParent;
    int OldIndex = -1;
    int NewIndex = -1;
};

// Bounds in the client coordinates of the control's parent widget
// (platform::BoundsInParent), which scrolling leaves alone.
struct TBoundsChange {
    QPointer<QWidget> Control;
    platform::TRect OldBounds;
    platform::TRect NewBounds;
    bool OldVisible = true;
    bool NewVisible = true;
    // A move to another parent: OldBounds lie in the old one, NewBounds in the new.
    std::optional<TParentChange> Parents {};

    bool Changed() const { return OldBounds != NewBounds || OldVisible != NewVisible || Parents.has_value(); }
};

using TGestureRecord = std::vector<TBoundsChange>;

} // namespace gripix
