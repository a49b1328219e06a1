// Snap guides during a drag: the moving selection's bounding box snaps onto
// the unselected registered siblings and the Parent's edges, and the lines
// it snapped along are drawn on the overlay until the drop.
#include <gripix/gripix.h>

#include <gripix/registeredobj.h>
#include <gripix/snap_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/painthook_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

void TGripix::CollectSnapSiblings()
{
    Snap = {};
    if (TargetList.empty())
        return;
    Snap.Holder = ParentControl(TargetList.front()->Target);
    if (!Snap.Holder)
        return;
    // Taken once at the press, so that a step costs no walk over the registrations.
    for (const auto& Registered : RegList) {
        QWidget* C = Registered->Control;
        if (!IsTarget(C) && ParentControl(C) == Snap.Holder && C->isVisible())
            Snap.Siblings.push_back(BoundsRect(C));
    }
    const TPoint Corner = ScreenToClient(Snap.Holder, ClientToScreen(FParent, {0, 0}));
    Snap.Container = ClientRect(FParent).Offset(Corner.x(), Corner.y());
}

void TGripix::SnapStep(int& dx, int& dy, bool& SnappedX, bool& SnappedY)
{
    if (!Snap.Holder)
        return;
    DragTargets(dx, dy);
    TRect Box;
    bool Any = false;
    for (const auto& Target : TargetList) {
        QWidget* Holder = ParentControl(Target->Target);
        if (!Holder)
            continue;
        const TPoint At = ScreenToClient(Snap.Holder, ClientToScreen(Holder, Target->CurRect.TopLeft()));
        const TRect R = TRect::FromBounds(At.x(), At.y(), Target->CurRect.Width(), Target->CurRect.Height());
        Box = Any ? TRect {std::min(Box.Left, R.Left), std::min(Box.Top, R.Top), std::max(Box.Right, R.Right), std::max(Box.Bottom, R.Bottom)} : R;
        Any = true;
    }
    if (!Any)
        return;
    const TSnapResult Result = SnapBounds(Box, Snap.Siblings, Snap.Container, FSnapDistance, FState == scsSizing ? FDragBtnPos : bpNone);
    dx += Result.DX;
    dy += Result.DY;
    const TPoint Offset = ScreenToClient(FParent, ClientToScreen(Snap.Holder, {0, 0}));
    std::vector<TRect> Lines;
    for (const TSnapGuide& Guide : Result.Guides) {
        if (Guide.Axis == gaX) {
            SnappedX = true;
            Lines.push_back(TRect::FromBounds(Guide.Position + Offset.x(), Guide.From + Offset.y(), 1, Guide.To - Guide.From));
        } else {
            SnappedY = true;
            Lines.push_back(TRect::FromBounds(Guide.From + Offset.x(), Guide.Position + Offset.y(), Guide.To - Guide.From, 1));
        }
    }
    ShowSnapGuides(std::move(Lines));
}

void TGripix::ShowSnapGuides(std::vector<TRect> Lines)
{
    if (Lines == Snap.Guides)
        return;
    if (FOverlay) {
        for (const TRect& Line : Snap.Guides)
            Invalidate(FOverlay, Line);
        for (const TRect& Line : Lines)
            Invalidate(FOverlay, Line);
    }
    Snap.Guides = std::move(Lines);
}

} // namespace gripix
