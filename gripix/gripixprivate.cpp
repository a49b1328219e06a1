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
#include <gripix/snaplines_p.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/geometrywatch_p.h>
#include <gripix/platform/hitindex_p.h>
#include <gripix/platform/wndproc_p.h>

namespace gripix {

using namespace platform;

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

TGripixPrivate::~TGripixPrivate() = default;

THandleLayer* TGripixPrivate::HandleLayer()
{
    if (!Layer && q->FParentForm) {
        Layer = new THandleLayer(q->FParentForm);
        Layer->SetPaletteOf(q->FParent);
    }
    return Layer;
}

const TPicture& TGripixPrivate::ScaledBtnImage(const TPicture& Image, int W, int H) const
{
    const qint64 Source = Image.Image().cacheKey();
    for (const TScaledImage& Entry : ScaledImages)
        if (Entry.Source == Source && Entry.W == W && Entry.H == H)
            return Entry.Picture;
    // Three pictures (normal, hover, disabled) at one size, and some room.
    constexpr std::size_t Kept = 6;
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
    const std::optional<TRect> Box = DraggedBox(SnapHolder(), 0, 0);
    return Box ? AspectShift(*Box, Pos, dx, dy) : HandleShift(Pos, dx, dy);
}

bool TGripixPrivate::AbortGesture()
{
    return q->EndGesture(TGripix::geAbort);
}

TRect TGripixPrivate::KeptInParent(const QWidget* Control, const TRect& From, const TRect& To) const
{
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
    for (QWidget* Control : HitIndex->ControlsNear(Surface, Area))
        Ordered.emplace_back(q->getRegObj(Control)->Serial, Control);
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
    return q->FState == scsReady ? q->getSelected() : QList<QWidget*>();
}

bool TGripixPrivate::ArrangeMoveAllowed(const QWidget* Control, int X, int Y) const
{
    return !TagBlocks(q->Tags, q->TargetCount(), X, Y, false, Tag(Control));
}

bool TGripixPrivate::ArrangeResizeAllowed(const QWidget* Control, int X, int Y) const
{
    return q->ResizeAllowed(Tag(Control), X, Y);
}

int TGripixPrivate::ArrangeClamp(int Value, bool Vertical) const
{
    return q->ClampToConstraints(Value, Vertical);
}

std::optional<TBoundsChange> TGripixPrivate::ArrangeTarget(QWidget* Control, const TRect& Bounds)
{
    TTargetObj* Target = q->TargetObj(q->TargetIndex(Control));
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
    return KeptInParent(Control, BoundsRect(Control), Bounds.Offset(Shift.x(), Shift.y())).Offset(-Shift.x(), -Shift.y());
}

void TGripixPrivate::FinishRestore(const TGestureRecord& Record)
{
    q->Update();
    q->FinishGesture(gkRestoreLayout, Record);
}

// Undo recorder

void TGripixPrivate::RevertGesture()
{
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
    return Outlives(q, [this] { q->ClearTargets(); });
}

bool TGripixPrivate::AddToSelection(QWidget* Control)
{
    return Outlives(q, [&] { q->AddTarget(Control); });
}

// Snap guides

QWidget* TGripixPrivate::SnapHolder() const
{
    return q->TargetList.empty() ? nullptr : ParentControl(q->TargetList.front()->Target);
}

std::vector<TRect> TGripixPrivate::SnapSiblings(const QWidget* Holder) const
{
    std::vector<TRect> Siblings;
    for (const auto& Registered : q->RegList) {
        QWidget* C = Registered->Control;
        if (!q->IsTarget(C) && ParentControl(C) == Holder && C->isVisible())
            Siblings.push_back(BoundsRect(C));
    }
    return Siblings;
}

std::optional<TRect> TGripixPrivate::DraggedBox(const QWidget* Holder, int dx, int dy) const
{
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
        const TPoint At = ScreenToClient(Holder, ClientToScreen(Container, Dragged.TopLeft()));
        const TRect R = TRect::FromBounds(At.x(), At.y(), Dragged.Width(), Dragged.Height());
        Box = Box ? TRect {std::min(Box->Left, R.Left), std::min(Box->Top, R.Top), std::max(Box->Right, R.Right), std::max(Box->Bottom, R.Bottom)} : R;
    }
    return Box;
}

void TGripixPrivate::InvalidateGuides(const TRect& Area)
{
    if (Overlay)
        Invalidate(Overlay, Area);
}

} // namespace gripix
