// Aligning, sizing and spacing the targets as one gesture.
#include <gripix/gripix.h>

#include <gripix/arrange_p.h>
#include <gripix/gesture_p.h>
#include <gripix/screengeometry_p.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>

#include <algorithm>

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
bool InsideTarget(const TGripix& Controller, const QWidget* Control)
{
    for (const QWidget* P = ParentControl(Control); P; P = ParentControl(P))
        if (Controller.IsTarget(P))
            return true;
    return false;
}

} // namespace

bool TGripix::Arrange(TArrangeKind Kind)
{
    if (TargetCount() < 2 || FState != scsReady)
        return false;
    const int Count = TargetCount();
    const auto MoveAllowed = [&](intptr_t T, int X, int Y) { return !TagBlocks(Tags, Count, X, Y, false, T); };
    std::vector<QPointer<QWidget>> Controls;
    std::vector<TPoint> Origins;
    std::vector<TArrangeItem> Items;
    for (const auto& Target : TargetList) {
        QWidget* C = Target->Target;
        // Only the outermost targets are arranged: one inside another moves
        // with its container, and a place of its own would put it off the line.
        if (InsideTarget(*this, C))
            continue;
        const TPoint Origin = ClientOrigin(C);
        const intptr_t T = Tag(C);
        const bool Free = Align(C) == alNone;
        Controls.emplace_back(C);
        Origins.push_back(Origin);
        Items.push_back({BoundsRect(C).Offset(Origin.x(), Origin.y()), Free && MoveAllowed(T, 1, 0),
                         Free && MoveAllowed(T, 0, 1), Free && ResizeAllowed(T, 1, 0), Free && ResizeAllowed(T, 0, 1)});
    }
    const std::vector<TRect> Arranged =
        ArrangedBounds(Kind, Items, [this](int Value, bool Vertical) { return ClampToConstraints(Value, Vertical); });

    TGestureRecord Record;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        // Something reached while an earlier control moved may have dropped this one.
        TTargetObj* Target = TargetObj(TargetIndex(Controls[I]));
        if (!Target || Arranged[I] == Items[I].Bounds)
            continue;
        const TBoundsChange Change = ApplyStep(Target, Arranged[I].Offset(-Origins[I].x(), -Origins[I].y()));
        if (Change.Changed())
            Record.push_back(Change);
    }
    if (Record.empty())
        return false;
    FinishGesture(gkArrange, Record);
    return true;
}

} // namespace gripix
