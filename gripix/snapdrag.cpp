// Snap guides during a drag: the moving selection's bounding box snaps onto
// the unselected registered siblings and the Parent's edges, and the lines
// it snapped along are drawn on the overlay until the drop.
#include <gripix/gripix.h>
#include <gripix/gripix_p.h>

#include <gripix/registeredobj.h>
#include <gripix/snap_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/painthook_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

bool TGripix::SnapToSiblings() const
{
    return d->SnapToSiblings;
}

void TGripix::SetSnapToSiblings(bool Value)
{
    Change(d->SnapToSiblings, Value, &TGripix::snapToSiblingsChanged);
}

int TGripix::SnapDistance() const
{
    return d->SnapDistance;
}

void TGripix::SetSnapDistance(int Value)
{
    if (Value >= 0 && Value <= 50)
        Change(d->SnapDistance, Value, &TGripix::snapDistanceChanged);
}

void TGripix::CollectSnapSiblings()
{
    d->Snap = {};
    if (TargetList.empty())
        return;
    d->Snap.Holder = ParentControl(TargetList.front()->Target);
    if (!d->Snap.Holder)
        return;
    // Taken once at the press and sorted, so that a step costs no walk over
    // the registrations nor over the siblings.
    std::vector<TRect> Siblings;
    for (const auto& Registered : RegList) {
        QWidget* C = Registered->Control;
        if (!IsTarget(C) && ParentControl(C) == d->Snap.Holder && C->isVisible())
            Siblings.push_back(BoundsRect(C));
    }
    const TPoint Corner = ScreenToClient(d->Snap.Holder, ClientToScreen(FParent, {0, 0}));
    d->Snap.Lines = std::make_unique<TSnapLines>(Siblings, ClientRect(FParent).Offset(Corner.x(), Corner.y()));
}

void TGripix::SnapStep(int& dx, int& dy, bool& SnappedX, bool& SnappedY)
{
    if (!d->Snap.Lines)
        return;
    DragTargets(dx, dy);
    TRect Box;
    bool Any = false;
    for (const auto& Target : TargetList) {
        QWidget* Holder = ParentControl(Target->Target);
        if (!Holder)
            continue;
        const TPoint At = ScreenToClient(d->Snap.Holder, ClientToScreen(Holder, Target->CurRect.TopLeft()));
        const TRect R = TRect::FromBounds(At.x(), At.y(), Target->CurRect.Width(), Target->CurRect.Height());
        Box = Any ? TRect {std::min(Box.Left, R.Left), std::min(Box.Top, R.Top), std::max(Box.Right, R.Right), std::max(Box.Bottom, R.Bottom)} : R;
        Any = true;
    }
    if (!Any)
        return;
    const TSnapResult Result = d->Snap.Lines->Snap(Box, d->SnapDistance, FState == scsSizing ? FDragBtnPos : bpNone);
    dx += Result.DX;
    dy += Result.DY;
    const TPoint Offset = ScreenToClient(FParent, ClientToScreen(d->Snap.Holder, {0, 0}));
    std::vector<TRect> Lines;
    for (const TSnapGuide& Guide : Result.Guides) {
        (Guide.Axis == gaX ? SnappedX : SnappedY) = true;
        Lines.push_back(GuideRect(Guide).Offset(Offset.x(), Offset.y()));
    }
    ShowSnapGuides(std::move(Lines));
}

void TGripix::ShowSnapGuides(std::vector<TRect> Lines)
{
    if (Lines == d->Snap.Guides)
        return;
    // Only what comes and goes: a repaint behind a long line repaints every
    // control it crosses.
    if (d->Overlay)
        for (const TRect& Area : ChangedAreas(d->Snap.Guides, Lines))
            Invalidate(d->Overlay, Area);
    d->Snap.Guides = std::move(Lines);
}

void TGripix::ClearSnapGuides()
{
    ShowSnapGuides({});
    d->Snap = {};
}

} // namespace gripix
