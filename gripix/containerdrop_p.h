#pragma once
// Dropping controls into containers: a move that ends over a registered
// container other than the targets' parent makes that container their
// parent, at the same place on screen, and while the drag is over such a
// container it is outlined on the overlay. The feature also keeps where
// each control it moved started, so that saved layouts key every control
// as the next run of the application finds it.

#include <gripix/gesturerecord_p.h>
#include <gripix/types.h>
#include <gripix/platform/reparent_p.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>
#include <vector>

class QWidget;

namespace gripix {

namespace platform {
class TCanvas;
}

// What the drop into containers asks of its controller.
class TDropHost {
public:
    // The Parent: the outermost container, in whose coordinates the
    // outline is drawn.
    virtual QWidget* EditedParent() const = 0;
    // The registered controls of Container (as platform::Controls lists
    // them) whose bounds hold the screen point, topmost last.
    virtual QList<QWidget*> RegisteredAt(const QWidget* Container, TPoint ScreenPoint) const = 0;
    virtual bool IsRegistered(const QWidget* Control) const = 0;
    virtual bool IsTarget(const QWidget* Control) const = 0;
    // The targets a drop moves: those the drag moves that lie below the
    // Parent, may leave their container and lie inside no other target.
    virtual std::vector<QWidget*> DroppedTargets() const = 0;
    // The bounds To (BoundsRect's coordinates) that a change from From
    // gives Control, kept inside its parent control while KeepInParent is on.
    virtual TRect KeptInParent(const QWidget* Control, const TRect& From, const TRect& To) const = 0;
    // Repaints an area of the overlay the outline is drawn on.
    virtual void InvalidateGuides(const TRect& Area) = 0;

protected:
    ~TDropHost() = default;
};

class TContainerDrop {
public:
    explicit TContainerDrop(TDropHost& Host)
        : Host(Host) {}
    TContainerDrop(const TContainerDrop&) = delete;
    TContainerDrop& operator=(const TContainerDrop&) = delete;

    // At the press of a move.
    void Begin();
    // After each step of the move: the container under the pointer is
    // outlined while a drop there would move a target.
    void Step(TPoint ScreenPoint);
    // The release of a move: the targets the drag moved go into the
    // container under the point, and their entries in Record tell the
    // move and give their bounds in the new parent; whether any moved.
    bool Drop(TPoint ScreenPoint, TGestureRecord& Record);
    // Any end of the gesture: the outline goes.
    void End();
    // A control unregistered or destroyed is outlined no more.
    void Forget(const QWidget* Control);
    // Draws the outline, inside a paint of the overlay.
    void Paint(platform::TCanvas& Canvas) const;

    // Makes the moves (platform::ReparentAll), noting where each control
    // started; what changed, for each move that was made.
    std::vector<std::optional<TParentChange>> Move(const std::vector<platform::TReparent>& Moves);
    // Where controls started: the parent control a control had before it
    // was first moved, while that lives, else its parent control. The tree
    // this makes is the one the next run of the application starts with.
    QWidget* HomeParent(const QWidget* Control) const;
    QList<QWidget*> HomeChildren(const QWidget* Container) const;
    // Whether a control lies outside the container it started in.
    bool AnyAway() const;

    // The DropIntoContainers property.
    bool Enabled = false;

private:
    // The deepest container under the point that takes dropped controls,
    // the Parent when no registered one does; none beside the Parent.
    QWidget* ContainerAt(TPoint ScreenPoint) const;
    QWidget* DeepestAt(QWidget* Container, TPoint ScreenPoint, QWidget* Found) const;
    void Outline(QWidget* Container);

    TDropHost& Host;
    bool Moving = false;
    // The parent widgets the targets of the move would leave, looked up at its first step.
    std::vector<QPointer<QWidget>> Leaving;
    bool LeavingKnown = false;
    QPointer<QWidget> Outlined;
    std::vector<TRect> Edges; // of the outline, in the Parent's coordinates
    struct THome {
        QPointer<QWidget> Control;
        QPointer<QWidget> Parent;
    };
    // Keyed by address: an entry whose control is gone is no one's.
    QHash<const QWidget*, THome> Homes;
};

} // namespace gripix
