#pragma once
// Aligning, sizing and spacing the targets as one gesture: the arranger
// reads the targets' bounds and what their tags permit, lets the
// arithmetic of arrangedbounds_p.h place them, and hands the result back.

#include <gripix/gesturerecord_p.h>
#include <gripix/stackorder_p.h>
#include <gripix/types.h>

#include <QList>
#include <optional>

class QWidget;

namespace gripix {

// What the arranger asks of its controller.
class TArrangeHost {
public:
    // The selected controls in selection order; empty while a gesture is under way.
    virtual QList<QWidget*> ArrangedControls() const = 0;
    // Whether the tags let a control with ControlTag move or be resized
    // along the axes asked for (X, Y).
    virtual bool ArrangeMoveAllowed(intptr_t ControlTag, int X, int Y) const = 0;
    virtual bool ArrangeResizeAllowed(intptr_t ControlTag, int X, int Y) const = 0;
    // A width (Vertical false) or a height within the size limits.
    virtual int ArrangeClamp(int Value, bool Vertical) const = 0;
    // Gives a control that is still a target new bounds in its parent's
    // coordinates, its handles following; what changed, none when it is no target.
    virtual std::optional<TBoundsChange> ArrangeTarget(QWidget* Control, const TRect& Bounds) = 0;
    // The arrangement is one gesture.
    virtual void FinishArrange(const TGestureRecord& Record) = 0;
    // A change of the z order, from Old to New, is one as well.
    virtual void FinishRestack(TStackRecord Old, TStackRecord New) = 0;

protected:
    ~TArrangeHost() = default;
};

class TArranger {
public:
    explicit TArranger(TArrangeHost& Host)
        : Host(Host) {}
    TArranger(const TArranger&) = delete;
    TArranger& operator=(const TArranger&) = delete;

    // Whether any bounds changed; with fewer than two targets nothing does.
    // The z order kinds tell whether the order changed, also of one target.
    bool Arrange(TArrangeKind Kind);

private:
    bool ArrangeZOrder(const QList<QWidget*>& Targets, TArrangeKind Kind);

    TArrangeHost& Host;
};

} // namespace gripix
