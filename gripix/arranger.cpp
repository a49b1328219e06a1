// Aligning, sizing and spacing the targets as one gesture.
#include <gripix/arranger_p.h>

#include <gripix/arrangedbounds_p.h>
#include <gripix/screengeometry_p.h>
#include <gripix/platform/controls.h>

#include <QPointer>
#include <QSet>
#include <vector>

namespace gripix {

using namespace platform;

namespace {

// Where a control's parent puts its client origin on the screen: targets in
// different containers are arranged in one frame.
TPoint ClientOrigin(const QWidget* Control)
{
    return ControlScreenRect(Control).TopLeft() - TPoint(Left(Control), Top(Control));
}

// Whether a control lies inside a target, which carries it along.
bool InsideTarget(const QSet<const QWidget*>& Targets, const QWidget* Control)
{
    for (const QWidget* P = ParentControl(Control); P; P = ParentControl(P))
        if (Targets.contains(P))
            return true;
    return false;
}

} // namespace

bool TArranger::Arrange(TArrangeKind Kind)
{
    const QList<QWidget*> Targets = Host.ArrangedControls();
    if (Kind == akBringToFront || Kind == akSendToBack)
        return ArrangeZOrder(Targets, Kind);
    if (Targets.size() < 2)
        return false;
    std::vector<QPointer<QWidget>> Controls;
    std::vector<TPoint> Origins;
    std::vector<TArrangeItem> Items;
    const QSet<const QWidget*> Selected(Targets.begin(), Targets.end());
    for (QWidget* C : Targets) {
        // Only the outermost targets are arranged: one inside another moves
        // with its container, and a place of its own would put it off the line.
        if (InsideTarget(Selected, C))
            continue;
        const TPoint Origin = ClientOrigin(C);
        const bool Free = Align(C) == alNone;
        Controls.emplace_back(C);
        Origins.push_back(Origin);
        Items.push_back({BoundsRect(C).Offset(Origin.x(), Origin.y()), Free && Host.ArrangeMoveAllowed(C, 1, 0),
                         Free && Host.ArrangeMoveAllowed(C, 0, 1), Free && Host.ArrangeResizeAllowed(C, 1, 0),
                         Free && Host.ArrangeResizeAllowed(C, 0, 1)});
    }
    const std::vector<TRect> Arranged = ArrangedBounds(Kind, Items, [this](int Value, bool Vertical) { return Host.ArrangeClamp(Value, Vertical); });

    TGestureRecord Record;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        // Something reached while an earlier control moved may have dropped this one.
        if (!Controls[I] || Arranged[I] == Items[I].Bounds)
            continue;
        const std::optional<TBoundsChange> Change = Host.ArrangeTarget(Controls[I], Arranged[I].Offset(-Origins[I].x(), -Origins[I].y()));
        if (Change && Change->Changed())
            Record.push_back(*Change);
    }
    if (Record.empty())
        return false;
    Host.FinishArrange(Record);
    return true;
}

bool TArranger::ArrangeZOrder(const QList<QWidget*>& Targets, TArrangeKind Kind)
{
    TStackRecord Old = StackOrders(Targets);
    Restack(Targets, Kind);
    TStackRecord New = StackOrders(Targets);
    if (New == Old)
        return false;
    Host.FinishRestack(std::move(Old), std::move(New));
    return true;
}

} // namespace gripix
