#include <gripix/targetobj.h>

#include <gripix/gripix.h>
#include <gripix/gripix_p.h>
#include <gripix/gesturerecord_p.h>
#include <gripix/keepaspect_p.h>
#include <gripix/screengeometry_p.h>
#include <gripix/sizebtn.h>
#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/geometrywatch_p.h>
#include <gripix/platform/painthook_p.h>

namespace gripix {

using namespace platform;

namespace {

// Where a handle sits on a W x H rectangle: on the first pixel, the middle
// or the last pixel of each axis.
enum TAnchor : uint8_t {
    First,
    Middle,
    Last
};
struct TButtonPlace {
    TAnchor X;
    TAnchor Y;
};
constexpr std::array<TButtonPlace, bpBottomLeft + 1> ButtonPlaces {{
    {First, First},  // bpNone, never placed
    {First, Middle}, // bpLeft
    {Middle, First}, // bpTop
    {Last, Middle},  // bpRight
    {Middle, Last},  // bpBottom
    {First, First},  // bpTopLeft
    {Last, First},   // bpTopRight
    {Last, Last},    // bpBottomRight
    {First, Last},   // bpBottomLeft
}};

constexpr int AnchorOffset(TAnchor Anchor, int Size)
{
    switch (Anchor) {
    case First: return 0;
    case Middle: return Size / 2;
    case Last: return Size - 1;
    }
    return 0;
}

// The handles that follow the frame with tzfRButtons: an edge handle takes
// the handles of its edge along, a corner handle those of both its edges.
constexpr std::array<TBtnPosSet, bpBottomLeft + 1> RelatedButtons {{
    {},
    {bpLeft, bpTopLeft, bpBottomLeft},
    {bpTop, bpTopLeft, bpTopRight},
    {bpRight, bpTopRight, bpBottomRight},
    {bpBottom, bpBottomRight, bpBottomLeft},
    {bpLeft, bpTop, bpTopLeft, bpTopRight, bpBottomLeft},
    {bpTop, bpRight, bpTopLeft, bpTopRight, bpBottomRight},
    {bpRight, bpBottom, bpTopRight, bpBottomRight, bpBottomLeft},
    {bpLeft, bpBottom, bpTopLeft, bpBottomRight, bpBottomLeft},
}};

TBtnPos PosAt(int Ordinal) { return TBtnPos(Ordinal); }

// Watches the containers below the form, whose moves move the control and
// so its handles (the controller tells of the control's own moves): anew
// when the control went into another container.
template <typename TWatched>
void WatchChain(TWatched& Watched, QWidget* Target, const QWidget* Form, TGeometryWatch& Watch)
{
    qsizetype Same = 0;
    const QWidget* W = Target->parentWidget();
    for (; W && W != Form && Same < Watched.size() && Watched[Same] == W; W = W->parentWidget())
        ++Same;
    if (Same == Watched.size() && (!W || W == Form))
        return;
    for (const QPointer<QWidget>& Old : Watched)
        if (Old)
            Watch.Unwatch(Old);
    Watched.clear();
    for (QWidget* Link = Target->parentWidget(); Link && Link != Form; Link = Link->parentWidget()) {
        Watch.Watch(Link);
        Watched.append(Link);
    }
}

} // namespace

// The handles as drawn, from bpLeft on, and those asked for as objects of
// their own, which took the places of the drawn ones.
struct TTargetObj::THandles {
    THandles(TTargetObj* T, THandleLayer* L)
        : Drawn {{{T, bpLeft, L}, {T, bpTop, L}, {T, bpRight, L}, {T, bpBottom, L}, {T, bpTopLeft, L}, {T, bpTopRight, L}, {T, bpBottomRight, L}, {T, bpBottomLeft, L}}}
    {
    }
    std::array<TGrabHandle, bpBottomLeft> Drawn;
    // Made with the first: most targets never have one.
    std::unique_ptr<std::array<std::unique_ptr<TSizeBtn>, bpBottomLeft>> Made;
};

TTargetObj::TTargetObj(TGripix* AController, QWidget* ATarget)
    : Controller(AController)
    , Target(ATarget)
    , Handles(std::make_unique<THandles>(this, TGripixPrivate::Get(AController)->HandleLayer()))
{
    WatchChain(Watched, Target, Controller->ParentForm(), *TGripixPrivate::Get(Controller)->BoundsWatch);
    AnnounceSelected(Target);
}

TTargetObj::~TTargetObj()
{
    AnnounceDeselected(Target);
    QObject::disconnect(DestroyWatch);
    TGeometryWatch* Watch = TGripixPrivate::Get(Controller)->BoundsWatch;
    for (const QPointer<QWidget>& W : Watched)
        if (W && Watch)
            Watch->Unwatch(W);
}

TSizeBtn* TTargetObj::Button(TBtnPos Pos) const
{
    if (Pos == bpNone)
        return nullptr;
    if (!Handles->Made)
        Handles->Made = std::make_unique<std::array<std::unique_ptr<TSizeBtn>, bpBottomLeft>>();
    std::unique_ptr<TSizeBtn>& Made = (*Handles->Made)[Pos - 1];
    if (!Made)
        Made = std::make_unique<TSizeBtn>(Handles->Drawn[Pos - 1]);
    return Made.get();
}

TGrabHandle* TTargetObj::Handle(TBtnPos Pos) const
{
    if (Handles->Made)
        if (TSizeBtn* Made = (*Handles->Made)[Pos - 1].get())
            return Made;
    return &Handles->Drawn[Pos - 1];
}

void TTargetObj::RefreshLooks()
{
    const intptr_t TargetTag = Tag(Target);
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P)
        Handle(PosAt(P))->RefreshLook(TargetTag);
}

void TTargetObj::LetGoButtons()
{
    const intptr_t TargetTag = Tag(Target);
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P) {
        TGrabHandle* Btn = Handle(PosAt(P));
        Btn->Hovered = false;
        Btn->Pressed = false;
        Btn->RefreshLook(TargetTag);
    }
}

void TTargetObj::ShowButtonsByCount()
{
    for (int P = Controller->BtnNum() + 1; P <= bpBottomLeft; ++P)
        Handle(PosAt(P))->SetVisible(false);
    // Handles out of use miss the changes of size and look meanwhile.
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P) {
        TGrabHandle* Btn = Handle(PosAt(P));
        if (Btn->Visible())
            continue;
        Btn->ApplyBtnSize();
        Btn->RefreshLook();
    }
    PlaceButtons();
}

void TTargetObj::PlaceButton(TBtnPos Pos, TPoint Origin, int W, int H)
{
    const int h = Controller->BtnSize() / 2;
    Handle(Pos)->SetBtnPos(Origin.x() - h + AnchorOffset(ButtonPlaces[Pos].X, W),
                           Origin.y() - h + AnchorOffset(ButtonPlaces[Pos].Y, H));
}

void TTargetObj::PlaceButtons()
{
    QWidget* Form = Controller->ParentForm();
    if (!Form)
        return;
    ButtonsStale = false;
    WatchChain(Watched, Target, Form, *TGripixPrivate::Get(Controller)->BoundsWatch);
    const TPoint Origin = TopLeftInClient(Form, Target);
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P) {
        PlaceButton(PosAt(P), Origin, Width(Target), Height(Target));
        Handle(PosAt(P))->SetVisible(true);
    }
    if (THandleLayer* Layer = TGripixPrivate::Get(Controller)->HandleLayer())
        Layer->Raise();
}

void TTargetObj::BeginDrag()
{
    CurRect = BoundsRect(Target);
    StartInParent = BoundsInParent(Target);
    Followed = false;
    Dragging = true;
    Immovable = Tag(Target) == Controller->Tags.BlockAll;
    // The panel lies where the control is, also when the control sits
    // deeper than the Parent's own children; the containers stay put
    // during the drag, so the offset is taken once.
    ToParent = ScreenToClient(Controller->Parent(), ClientToScreen(ParentControl(Target), TPoint(0, 0)));
    StartRect = CurRect;
    PaintedRect = {};
}

void TTargetObj::DragMove(int dx, int dy)
{
    CurRect = TGripixPrivate::Get(Controller)->KeptInParent(Target, StartRect, DraggedRect(scsMoving, dx, dy, bpNone));
}

void TTargetObj::DragSize(int dx, int dy, TBtnPos Pos)
{
    DragSize(HandleShift(Pos, dx, dy));
}

void TTargetObj::DragSize(const TEdgeShift& Shift)
{
    if (!Immovable)
        CurRect = TGripixPrivate::Get(Controller)->KeptInParent(Target, StartRect, Sized(Shift));
}

TRect TTargetObj::Sized(const TEdgeShift& Shift) const
{
    const TRect R = Shift.Applied(StartRect);
    return Carried ? R.Offset(StartRect.Left - R.Left, StartRect.Top - R.Top) : R;
}

TRect TTargetObj::DraggedRect(TSCState Gesture, int dx, int dy, TBtnPos Pos) const
{
    if (Immovable)
        return CurRect;
    if (Gesture != scsSizing)
        return Carried ? StartRect : StartRect.Offset(dx, dy);
    return Sized(HandleShift(Pos, dx, dy));
}

TBoundsChange TTargetObj::EndDrag()
{
    TBoundsChange Change {Target, Followed ? StartInParent : BoundsInParent(Target), {}};
    if (!Followed) {
        // The control did not follow the drag: keep the dragged size and
        // offset on the control's present place.
        const int W = CurRect.Width();
        const int H = CurRect.Height();
        CurRect.Left = Left(Target) + (CurRect.Left - StartRect.Left);
        CurRect.Top = Top(Target) + (CurRect.Top - StartRect.Top);
        CurRect.Right = CurRect.Left + W;
        CurRect.Bottom = CurRect.Top + H;
    }
    const int NewHeight = Controller->ClampToConstraints(CurRect.Height(), true);
    const int NewWidth = Controller->ClampToConstraints(CurRect.Width(), false);
    const QRect Was = Target->geometry();
    SetBounds(Target, CurRect.Left, CurRect.Top, NewWidth, NewHeight);
    Change.NewBounds = BoundsInParent(Target);
    Change.OldVisible = Change.NewVisible = Visible(Target);
    Dragging = false;
    PlaceButtons();
    // Qt repaints a control it moved or resized; one left in place is
    // asked to (each asked apart costs Qt a pass over its siblings).
    if (Target->geometry() == Was)
        Invalidate(Target);
    // The last move panel goes with the next paint.
    InvalidatePanel(PaintedRect);
    return Change;
}

void TTargetObj::RevertDrag()
{
    if (!Dragging)
        return;
    if (BoundsInParent(Target) != StartInParent)
        SetBoundsInParent(Target, StartInParent);
    CurRect = StartRect;
    Dragging = false;
    PlaceButtons();
    InvalidatePanel(PaintedRect);
}

void TTargetObj::ApplyLiveBounds()
{
    const int W = Controller->ClampToConstraints(CurRect.Width(), false);
    const int H = Controller->ClampToConstraints(CurRect.Height(), true);
    // One geometry change per step: the control is repainted once, where it was and where it is.
    SetBounds(Target, CurRect.Left, CurRect.Top, W, H);
    Followed = true;
}

void TTargetObj::FollowDrag()
{
    if (!Dragging || Immovable || CurRect == PaintedRect)
        return;
    if (Controller->ApplySizes())
        ApplyLiveBounds();
    if (Controller->ResizeFrameType() != tszfNone) {
        // The frame's corners in the parent form's client coordinates, which
        // lie at a fixed offset from the holder's.
        const TPoint Shift = ScreenToClient(Controller->ParentForm(), ClientToScreen(ParentControl(Target), TPoint(0, 0)));
        PlaceButtonsOnFrame(CurRect.TopLeft() + Shift, CurRect.BottomRight() + Shift, Controller->ResizeFrameType());
    }
}

void TTargetObj::InvalidateFrame()
{
    if (!Dragging || Immovable || CurRect == PaintedRect)
        return;
    if (PanelShown()) {
        InvalidatePanel(PaintedRect);
        InvalidatePanel(CurRect);
    }
    PaintedRect = CurRect;
}

bool TTargetObj::PanelShown() const
{
    // The container's panel holds a carried target's: one of its own would
    // stay where the container was at the press.
    if (Carried)
        return false;
    switch (Controller->CarryFrame()) {
    case Hide: return false;
    case MovingOnly: return Controller->State() != scsSizing;
    case SizingOnly: return Controller->State() != scsMoving;
    case Show: break;
    }
    return true;
}

TRect TTargetObj::OnParent(const TRect& R) const
{
    return R.Offset(ToParent.x(), ToParent.y());
}

QRect TTargetObj::PanelArea(const TRect& R) const
{
    // A one-pixel outline lies on the bounds; a wider one reaches past them,
    // at the corners by up to its width.
    const int Width = Controller->MovePanelCanvas()->Pen().Width();
    const int Reach = Width > 1 ? Width + 1 : 0;
    return OnParent(R).ToQRect().adjusted(-Reach, -Reach, Reach, Reach);
}

void TTargetObj::InvalidatePanel(const TRect& R) const
{
    if (R.Width() == 0 && R.Height() == 0)
        return;
    if (platform::TOverlay* Overlay = TGripixPrivate::Get(Controller)->Overlay)
        Overlay->Invalidate(PanelArea(R));
}

void TTargetObj::PaintFrame(TCanvas& Canvas)
{
    if (Immovable || !Dragging || !PanelShown())
        return;
    SavedBrush.Assign(Canvas.Brush());
    SavedPen.Assign(Canvas.Pen());
    Canvas.Brush().Assign(Controller->MovePanelCanvas()->Brush());
    Canvas.Pen().Assign(Controller->MovePanelCanvas()->Pen());
    Canvas.Rectangle(OnParent(CurRect));
    Canvas.Brush().Assign(SavedBrush);
    Canvas.Pen().Assign(SavedPen);
}

void TTargetObj::PlaceButtonsOnFrame(TPoint A, TPoint B, TReSizeFrameType Kind)
{
    const TBtnPosSet InUse = Controller->BtnCount() == gripix4btns ? TBtnPosSet {bpLeft, bpTop, bpRight, bpBottom} : AllBtnPositions;
    const TBtnPos Dragged = Controller->DragBtnPos();
    TBtnPosSet Following;
    switch (Kind) {
    case tszfButtons:
        Following = InUse;
        break;
    case tzfRButtons:
        Following = Dragged == bpNone ? InUse : RelatedButtons[Dragged];
        break;
    case tszfRButton:
        if (Dragged != bpNone)
            Following = {Dragged};
        else if (Controller->ResizeIgnoreMethod() == tszhMove)
            Following = InUse;
        else
            return;
        break;
    case tszfNone:
        return;
    }
    const int W = B.x() - A.x();
    const int H = B.y() - A.y();
    for (int P = bpLeft; P <= bpBottomLeft; ++P) {
        const TBtnPos Pos = PosAt(P);
        if (!InUse.Contains(Pos))
            continue;
        TGrabHandle* Btn = Handle(Pos);
        if (Following.Contains(Pos)) {
            Btn->SetVisible(true);
        } else if (Controller->ResizeIgnoreMethod() == tszhHide) {
            Btn->SetVisible(false);
        } else {
            continue;
        }
        PlaceButton(Pos, A, W, H);
    }
}

} // namespace gripix
