// Aligning, sizing and spacing the targets as one gesture.
#include <gripix/arranger_p.h>

#include <gripix/arrangedbounds_p.h>
#include <gripix/nestedtargets_p.h>
#include <gripix/screengeometry_p.h>
#include <gripix/platform/controls.h>

#include <QPointer>
#include <QSet>
#include <vector>

namespace gripix {

using namespace platform;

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
        // Targets in different containers are arranged in one frame, the
        // screen's: the origin is where the parent puts its client area.
        const TRect OnScreen = ControlScreenRect(C);
        const bool Free = Align(C) == alNone;
        const intptr_t ControlTag = Free ? Tag(C) : 0;
        Controls.emplace_back(C);
        Origins.push_back(OnScreen.TopLeft() - BoundsRect(C).TopLeft());
        Items.push_back({OnScreen, Free && Host.ArrangeMoveAllowed(ControlTag, 1, 0), Free && Host.ArrangeMoveAllowed(ControlTag, 0, 1),
                         Free && Host.ArrangeResizeAllowed(ControlTag, 1, 0), Free && Host.ArrangeResizeAllowed(ControlTag, 0, 1)});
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
