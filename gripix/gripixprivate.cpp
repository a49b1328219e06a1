// The controller's private part: what it makes at once, and how the
// features built beside it reach it.
#include <gripix/gripix_p.h>

#include <gripix/keepinside_p.h>
#include <gripix/keystate_p.h>
#include <gripix/registeredobj.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/targetschange_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/painthook_p.h>
#include <gripix/platform/splitterpane_p.h>
#include <gripix/snaplines_p.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/geometrywatch_p.h>
#include <gripix/platform/hitindex_p.h>
#include <gripix/platform/reparent_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QScopedValueRollback>

namespace gripix {

using namespace platform;

// Members are built in the order the class declares them, whatever this list says, so HitIndex,
// the hooks and the form watch exist before any feature is handed *this. Layer and Overlay start
// out null.
TGripixPrivate::TGripixPrivate(TGripix* Controller, TGripixMode Mode)
    : q(Controller)
    , Designing(Mode == gmDesignTime)
    , HitIndex(std::make_unique<THitIndex>())
    , SelfHook(std::make_unique<TWndProcHook>())
    , FormHook(std::make_unique<TWndProcHook>())
    , ParentFormWatch(std::make_unique<TAncestryWatch>())
    , Undo(*this, Controller)
{
}

// Defaulted here and not in the header, which only forward-declares THitIndex, TWndProcHook and
// TAncestryWatch: a unique_ptr needs the complete type to delete it. Destruction runs against the
// declaration order, so the features go before the hooks and the index.
TGripixPrivate::~TGripixPrivate() = default;

THandleLayer* TGripixPrivate::HandleLayer()
{
    // Layer is a QPointer, so it turns null when the layer is destroyed, and the next call makes a
    // new one. Without a parent form the result is null, which callers have to expect.
    if (!Layer && q->FParentForm) {
        // Must stand before the layer is built: a QSplitter takes a child widget added to it for a
        // further pane.
        const TNoPane Block(q->FParentForm);
        Layer = new THandleLayer(q->FParentForm);
        Layer->SetPaletteOf(q->FParent);
    }
    return Layer;
}

const TPicture& TGripixPrivate::ScaledBtnImage(const TPicture& Image, int W, int H) const
{
    // The cache key changes when the image's content does, so an altered picture misses its old
    // entries and is scaled anew.
    const qint64 Source = Image.Image().cacheKey();
    for (const TScaledImage& Entry : ScaledImages)
        if (Entry.Source == Source && Entry.W == W && Entry.H == H)
            return Entry.Picture;
    // Three pictures (normal, hover, disabled) at one size, and some room.
    constexpr std::size_t Kept = 6;
    // The entry made first goes first, however recently it was used. A deque keeps references to
    // its other elements valid through this, so a returned picture lasts until the sixth later
    // miss drops its entry.
    if (ScaledImages.size() == Kept)
        ScaledImages.pop_front();
    TPicture Scaled;
    Scaled.SetImage(Image.Image().scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return ScaledImages.emplace_back(TScaledImage {Source, W, H, Scaled}).Picture;
}

TEdgeShift TGripixPrivate::SizingShift(int dx, int dy) const
{
    const TBtnPos Pos = q->FDragBtnPos;
    // An edge handle keeping the aspect moves the handles of the other axis too.
    const bool Across = Pos == bpLeft || Pos == bpRight ? q->BtnEnabled(bpTop) && q->BtnEnabled(bpBottom)
        : Pos == bpTop || Pos == bpBottom               ? q->BtnEnabled(bpLeft) && q->BtnEnabled(bpRight)
                                                        : true;
    if (!Across || !KeyPressed(KeepAspectKey))
        return HandleShift(Pos, dx, dy);
    // A shift of 0, 0 gives the box that the ratio is taken from. With no target there is no box,
    // and the plain shift of the handle applies.
    const std::optional<TRect> Box = DraggedBox(SnapHolder(), 0, 0);
    return Box ? AspectShift(*Box, Pos, dx, dy) : HandleShift(Pos, dx, dy);
}

QSet<const QWidget*> TGripixPrivate::TargetControls() const
{
    QSet<const QWidget*> Controls;
    Controls.reserve(q->TargetCount());
    for (const auto& Target : q->TargetList)
        Controls.insert(Target->Target);
    return Controls;
}

bool TGripixPrivate::AnnounceParent(QWidget* Control, const TParentChange& Change)
{
    return RaiseSignal(q, &TGripix::controlParentChanged, Control, Change.OldParent.data(), Change.NewParent.data());
}

bool TGripixPrivate::AbortGesture()
{
    // A control restored from under another controller's drag would be put
    // back, or carried on, by that drag's end, past the restore's command.
    const QPointer<TGripix> Self(q);
    // Each end can run handlers that delete controllers, this one included. Hence the loop walks a
    // list gathered beforehand, tests each pointer, and Self is tested before q is touched again.
    for (const QPointer<TGripix>& C : OtherDragsOnForm())
        if (C)
            C->EndGesture(TGripix::geAbort);
    return Self && q->EndGesture(TGripix::geAbort);
}

QList<QPointer<TGripix>> TGripixPrivate::OtherDragsOnForm() const
{
    QList<QPointer<TGripix>> Dragging;
    for (TGripix* C : TGripix::LiveControllers())
        if (C != q && C->FState != scsReady && C->FParentForm == q->FParentForm)
            Dragging.append(C);
    return Dragging;
}

TRect TGripixPrivate::KeptInParent(const QWidget* Control, const TRect& From, const TRect& To) const
{
    // A control without a parent control has nothing to be kept inside, so To passes unchanged,
    // just as with KeepInParent off.
    const QWidget* Holder = KeepInParent ? ParentControl(Control) : nullptr;
    return Holder ? KeptInside(From, To, ClientRect(Holder)) : To;
}

// Shared by the features' interfaces

QWidget* TGripixPrivate::EditedParent() const
{
    return q->FParent;
}

std::vector<QWidget*> TGripixPrivate::RegisteredControlsNear(const QWidget* Surface, const QRect& Area) const
{
    // In registration order, each looked up once.
    std::vector<std::pair<int, QWidget*>> Ordered;
    // The index may hold registered controls only, since the result of getRegObj is used
    // unchecked. A control must therefore leave the index no later than its registration ends.
    for (QWidget* Control : HitIndex->ControlsNear(Surface, Area))
        Ordered.emplace_back(q->getRegObj(Control)->Serial, Control);
    // Pairs compare by Serial first: controls found with serials 7, 2 and 5 come out as 2, 5, 7,
    // whatever order the index gave them in.
    std::sort(Ordered.begin(), Ordered.end());
    std::vector<QWidget*> Near;
    Near.reserve(Ordered.size());
    for (const auto& [Serial, Control] : Ordered)
        Near.push_back(Control);
    return Near;
}

QList<QWidget*> TGripixPrivate::RegisteredControls() const
{
    QList<QWidget*> Controls;
    Controls.reserve(q->RegisteredCount());
    for (const auto& Registered : q->RegList)
        Controls.append(Registered->Control);
    return Controls;
}

// Arranger

QList<QWidget*> TGripixPrivate::ArrangedControls() const
{
    // Nothing is arranged from under a drag, the controller's own or another's.
    return q->FState == scsReady && OtherDragsOnForm().isEmpty() ? q->getSelected() : QList<QWidget*>();
}

bool TGripixPrivate::ArrangeMoveAllowed(intptr_t ControlTag, int X, int Y) const
{
    return !TagBlocks(q->Tags, q->TargetCount(), X, Y, false, ControlTag);
}

bool TGripixPrivate::ArrangeResizeAllowed(intptr_t ControlTag, int X, int Y) const
{
    return q->ResizeAllowed(ControlTag, X, Y);
}

int TGripixPrivate::ArrangeClamp(int Value, bool Vertical) const
{
    return q->ClampToConstraints(Value, Vertical);
}

std::optional<TBoundsChange> TGripixPrivate::ArrangeTarget(QWidget* Control, const TRect& Bounds)
{
    TTargetObj* Target = q->TargetObj(q->TargetIndex(Control));
    // A control that is not among the targets gets no step, and the empty result tells the
    // arranger so.
    if (!Target)
        return std::nullopt;
    return q->ApplyStep(Target, Bounds);
}

void TGripixPrivate::FinishArrange(const TGestureRecord& Record)
{
    q->FinishGesture(gkArrange, Record);
}

void TGripixPrivate::FinishRestack(TStackRecord Old, TStackRecord New)
{
    // A raised control may cover the handles.
    q->Update();
    Undo.RecordStack(std::move(Old), std::move(New));
}

// Free placement

bool TGripixPrivate::Editing() const
{
    return q->FEnabled && !Designing;
}

// Layout file

bool TGripixPrivate::IsRegistered(const QWidget* Control) const
{
    return q->RegisteredIndex(Control) >= 0;
}

std::optional<int> TGripixPrivate::RegistrationSerial(const QWidget* Control) const
{
    if (const TRegisteredObj* Registered = q->getRegObj(Control))
        return Registered->Serial;
    return std::nullopt;
}

bool TGripixPrivate::Deselect(const QList<QPointer<QWidget>>& Controls)
{
    // The outer check also covers the end of Gather, where the gathered change may be announced
    // and a handler may delete the controller. The inner one leaves the loop as soon as a single
    // deselection has done so.
    return Outlives(q, [&] {
        const TTargetsChangeScope Gather(q);
        for (const QPointer<QWidget>& C : Controls)
            if (C && !Outlives(q, [&] { q->DeleteTarget(C); }))
                return;
    });
}

TRect TGripixPrivate::RestoredBounds(const QWidget* Control, const TRect& Bounds) const
{
    // Kept in the frame of BoundsRect, which may lie off the parent widget's by a client offset.
    const TPoint Shift = BoundsRect(Control).TopLeft() - BoundsInParent(Control).TopLeft();
    // With BoundsRect at 10, 30 and BoundsInParent at 10, 10, Shift is 0, 20: Bounds at 5, 5 is
    // checked at 5, 25, and the result is moved back up by 20. When nothing is clamped, the two
    // offsets cancel out.
    return KeptInParent(Control, BoundsRect(Control), Bounds.Offset(Shift.x(), Shift.y())).Offset(-Shift.x(), -Shift.y());
}

void TGripixPrivate::FinishRestore(const TGestureRecord& Record)
{
    q->Update();
    q->FinishGesture(gkRestoreLayout, Record);
}

QWidget* TGripixPrivate::HomeParent(const QWidget* Control) const
{
    return Drop.HomeParent(Control);
}

QList<QWidget*> TGripixPrivate::HomeChildren(const QWidget* Container) const
{
    return Drop.HomeChildren(Container);
}

bool TGripixPrivate::SavesParents() const
{
    // Controls still away from their home parent need their parents saved even after Drop has been
    // switched off.
    return Drop.Enabled || Drop.AnyAway();
}

std::vector<std::optional<TParentChange>> TGripixPrivate::Reparent(const std::vector<TReparent>& Moves)
{
    return Drop.Move(Moves);
}

// Undo recorder

void TGripixPrivate::RevertGesture()
{
    // Has to be set before EndGesture runs, as the events of that end are what it holds back. The
    // rollback restores the former value, so a nested call does not lift an outer hold.
    const QScopedValueRollback Held(CallingOff, true);
    q->EndGesture(TGripix::geRevert);
}

void TGripixPrivate::PlaceHandles()
{
    q->Update();
}

// Marquee

QWidget* TGripixPrivate::MarqueeCaptureWindow() const
{
    return q->FParentForm;
}

void TGripixPrivate::ReleaseCapture(QWidget* Window)
{
    q->ReleaseCapture(Window);
}

bool TGripixPrivate::ClearSelection()
{
    // False means that a handler deleted the controller and this object with it, so the caller
    // must return without touching either.
    return Outlives(q, [this] { q->ClearTargets(); });
}

bool TGripixPrivate::AddToSelection(QWidget* Control)
{
    return Outlives(q, [&] { q->AddTarget(Control); });
}

// Drop into containers

QList<QWidget*> TGripixPrivate::RegisteredAt(const QWidget* Container, TPoint ScreenPoint) const
{
    return HitIndex->ControlsAt(Container, ScreenPoint);
}

bool TGripixPrivate::IsTarget(const QWidget* Control) const
{
    return q->IsTarget(Control);
}

std::vector<QWidget*> TGripixPrivate::DroppedTargets() const
{
    std::vector<QWidget*> Dropped;
    for (const auto& Target : q->TargetList) {
        QWidget* C = Target->Target;
        // A carried target travels with the target that contains it; dropping it by itself would
        // pull it out of that container.
        if (Target->Immovable || Target->Carried || !IsAncestorOf(q->FParent, C) || !MayLeaveContainer(C))
            continue;
        Dropped.push_back(C);
    }
    return Dropped;
}

// Snap guides

QWidget* TGripixPrivate::SnapHolder() const
{
    // The first target's parent sets the frame for snapping. Targets in other containers still
    // count in the dragged box, as TargetsBox converts them into this frame.
    return q->TargetList.empty() ? nullptr : ParentControl(q->TargetList.front()->Target);
}

std::vector<TRect> TGripixPrivate::SnapSiblings(const QWidget* Holder) const
{
    std::vector<TRect> Siblings;
    for (const auto& Registered : q->RegList) {
        QWidget* C = Registered->Control;
        // Targets are left out, or the dragged box would snap to itself. As the control's parent
        // is Holder, its BoundsRect needs no conversion.
        if (!q->IsTarget(C) && ParentControl(C) == Holder && C->isVisible())
            Siblings.push_back(BoundsRect(C));
    }
    return Siblings;
}

std::optional<TRect> TGripixPrivate::DraggedBox(const QWidget* Holder, int dx, int dy) const
{
    // Works out where the targets would be for the given shift without moving them, whereas
    // MovingBox reads their CurRect.
    return TargetsBox(Holder, [&](const TTargetObj& Target) { return Target.DraggedRect(q->FState, dx, dy, q->FDragBtnPos); });
}

std::optional<TRect> TGripixPrivate::MovingBox(const QWidget* Holder) const
{
    return TargetsBox(Holder, [](const TTargetObj& Target) { return Target.CurRect; });
}

std::optional<TRect> TGripixPrivate::TargetsBox(const QWidget* Holder, const std::function<TRect(const TTargetObj&)>& RectOf) const
{
    std::optional<TRect> Box;
    for (const auto& Target : q->TargetList) {
        QWidget* Container = ParentControl(Target->Target);
        if (!Container)
            continue;
        const TRect Dragged = RectOf(*Target);
        // Only the corner is converted, by way of the screen; the size is kept. With Container at
        // 100, 50 on the screen and Holder at 80, 50, a corner at 10, 20 becomes 110, 70 and then
        // 30, 20.
        const TPoint At = ScreenToClient(Holder, ClientToScreen(Container, Dragged.TopLeft()));
        const TRect R = TRect::FromBounds(At.x(), At.y(), Dragged.Width(), Dragged.Height());
        // The first rectangle starts the box and later ones widen it: 30 to 60 joined with 20 to
        // 50 gives 20 to 60. Without a usable target the box stays empty, not a rectangle at zero.
        Box = Box ? TRect {std::min(Box->Left, R.Left), std::min(Box->Top, R.Top), std::max(Box->Right, R.Right), std::max(Box->Bottom, R.Bottom)} : R;
    }
    return Box;
}

void TGripixPrivate::InvalidateGuides(const TRect& Area)
{
    // Without an overlay no guides are on show, so there is nothing to repaint.
    if (Overlay)
        Invalidate(Overlay, Area);
}

} // namespace gripix
