// Settings and lifecycle of the controller.
#include <gripix/gripix.h>

#include <gripix/gripix_p.h>
#include <gripix/gesturerecord_p.h>
#include <gripix/registeredobj.h>
#include <gripix/sizebtn.h>
#include <gripix/targetobj.h>
#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/application.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/geometrywatch_p.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/painthook_p.h>
#include <gripix/platform/splitterpane_p.h>
#include <gripix/platform/wndproc_p.h>

#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

// The owner is checked before the form is built on it. A form editor may put
// the controller on any of its widgets, which need not be controls.
QWidget* CheckedOwner(QObject* Owner, TGripixMode Mode)
{
    // Both throws run while the base class argument is still being evaluated, before d, a hook or
    // the overlay exists, so a rejected owner leaves nothing to undo.
    if (!Owner)
        throw Exception(QStringLiteral("TGripix Owner is nil!!!"));
    auto* Widget = qobject_cast<QWidget*>(Owner);
    // Qt makes some containers inner parts of its composite widgets (what a
    // scroll area scrolls, a panel in an MDI sub-window): windowed all the same.
    const bool Windowed = Widget && (IsWinControl(Widget) || IsInnerPart(Widget));
    // Outside gmRunTime any QWidget will do; at run time it must also be a windowed control or an
    // inner part. A QObject that is no widget fails in both modes.
    if (!Widget || (Mode == gmRunTime && !Windowed))
        throw Exception(QStringLiteral("TGripix.Create: Owner must be a TWinControl"));
    if (Mode == gmRunTime)
        MarkControl(Widget);
    return Widget;
}

// The handle positions a target's alignment leaves usable.
constexpr std::array<TBtnPosSet, alCustom + 1> UsableByAlign {{
    AllBtnPositions, // alNone
    {bpBottom},      // alTop
    {bpTop},         // alBottom
    {bpRight},       // alLeft
    {bpLeft},        // alRight
    {},              // alClient
    {},              // alCustom
}};

// The owned picture takes a copy of the given one (none clears it).
bool CopyPicture(TPicture& Owned, const TPicture* Value)
{
    // Handing a picture back to itself counts as no change, so the callers raise no signal. Any
    // other picture counts as one, even with the same image, since contents are not compared.
    if (Value == &Owned)
        return false;
    if (Value)
        Owned.Assign(*Value);
    else
        Owned.Clear();
    return true;
}

constexpr bool InRange(int Value, int Min, int Max) { return Value >= Min && Value <= Max; }

// An enumeration written through the property system may hold any number;
// out of range it is ignored like other out-of-range numbers.
template <typename TEnum>
constexpr bool InEnum(TEnum Value, TEnum Last) { return int(Value) >= 0 && int(Value) <= int(Last); }

} // namespace

// The base is built first from the checked owner, so parentWidget() already gives that owner when
// FParent takes it.
TGripix::TGripix(QObject* Owner, TGripixMode Mode)
    : TForm(CheckedOwner(Owner, Mode))
    , d(std::make_unique<TGripixPrivate>(this, Mode))
    , FParent(parentWidget())
{
    if (!d->Designing)
        LeavePanes(this);
    MarkNotAControl(this);
    hide();
    TPen& PanelPen = FMovePanelCanvas.Pen();
    PanelPen.SetStyle(psDot);
    PanelPen.SetMode(pmCopy);
    PanelPen.SetWidth(1);
    PanelPen.SetColor(clBlack);
    FMovePanelCanvas.Brush().SetColor(clBtnFace);
    FMovePanelCanvas.Brush().SetStyle(bsSolid);

    d->SelfHook->Install(this, [this](TLMessage& Message) { DeferredMouseProc(Message); });
    SavedSelfWindowProc = d->SelfHook->Previous();
    // The editor's widgets are left alone: no hook paints on them.
    if (!d->Designing) {
        SetOnPaint(FParent, this, [this](QObject* Sender) { ParentPaint(Sender); });
        // Block lives to the end of this branch and so covers the creation of the overlay on the
        // next line.
        const TNoPane Block(FParent);
        d->Overlay = new TOverlay(FParent, this, [this](QObject* Sender) { OverlayPaint(Sender); });
    }
    // The second callback only looks the pointer up in TargetList, so the watch depends on that
    // list for as long as it exists.
    d->BoundsWatch = new TGeometryWatch([this](QWidget* Changed) { WatchedBoundsChanged(Changed); },
                                        [this](const QObject* Widget) { return TargetList.Find(static_cast<const QWidget*>(Widget)) != nullptr; }, this);
    LiveControllers().append(this);
    setGeometry(-1, -1, 0, 0);
    SetEnabled(true);
    hide();
    if (!d->Designing)
        d->ParentFormWatch->Watch(FParent, [this] { FollowParentForm(); });
}

TGripix::~TGripix()
{
    // Off the list first, so that code walking the live controllers during the teardown no longer
    // finds this one.
    LiveControllers().removeOne(this);
    // The gesture ends while the targets, the registrations and the overlay are still there.
    EndGesture(geAbort);
    d->Destroying = true;
    d->FormHook->Remove();
    UnRegisterAll();
    // Another receiver may have taken over the parent's paint handler since the constructor set
    // it; only this controller's own is cleared.
    if (OnPaintReceiver(FParent) == this)
        SetOnPaint(FParent, this, {});
    delete d->Overlay;
    delete d->Layer;
    // It asks TargetList, which goes before the children do.
    delete std::exchange(d->BoundsWatch, nullptr);
}

QList<TGripix*>& TGripix::LiveControllers()
{
    // One list serves all controllers. As a local static it is built on the first call, so even a
    // controller created during static initialization finds it ready.
    static QList<TGripix*> Controllers;
    return Controllers;
}

// WA_ForceDisabled is the opposite of Enabled, so the attribute being equal to Value means that
// the widget disagrees and has to follow.
void TGripix::SetEnabled(bool Value)
{
    // The widget's own enabled state follows first, so that isEnabled() and
    // the next QWidget::setEnabled agree with Enabled; its change event comes
    // back here, and a disabled ancestor sends none.
    if (testAttribute(Qt::WA_ForceDisabled) == Value)
        QWidget::setEnabled(Value);
    // When the widget's change event has come back with the same value, that inner call has done
    // all the work and set FEnabled, and the outer call ends here.
    if (Value == FEnabled)
        return;
    // In a form editor the state is only stored and announced; no hook, target or layout is
    // touched.
    if (d->Designing) {
        FEnabled = Value;
        RaiseChanged(&TGripix::enabledChanged);
        return;
    }
    // Without a parent form the call ends here, with FEnabled as it was and no signal raised.
    FParentForm = GetParentForm(FParent);
    if (!FParentForm)
        return;
    RepaintGrid();
    if (!EndGesture(geAbort))
        return;
    // A click still waiting to be handled belongs to the state being left.
    MouseDownPending = false;
    // Set before the targets are cleared, so that handlers run by the clearing already see the new
    // state. Such a handler may also delete the controller, hence the guard around ClearTargets.
    FEnabled = Value;
    if (!Outlives(this, [this] { ClearTargets(); }))
        return;
    if (Value) {
        for (const auto& Registered : RegList)
            Registered->Hook();
        HookParentForm();
        // Free placement works only while the controller is editing, so this has to come after
        // FEnabled became true.
        d->Free.FreeAll();
    } else {
        for (const auto& Registered : RegList)
            Registered->Unhook();
        d->FormHook->Remove();
        d->Free.ForgetAll();
    }
    // The signal comes last: a handler may delete the controller, and nothing after it touches a
    // member.
    RaiseChanged(&TGripix::enabledChanged);
}

void TGripix::HookParentForm()
{
    // FParentForm must be up to date before this call; SetEnabled and FollowParentForm both assign
    // it first.
    d->FormHook->Install(FParentForm, [this](TLMessage& Message) { ParentFormWndProc(Message); });
    SavedFormWindowProc = d->FormHook->Previous();
}

void TGripix::FollowParentForm()
{
    QWidget* Form = GetParentForm(FParent);
    if (Form == FParentForm || !EndGesture(geAbort))
        return;
    FParentForm = Form;
    // An installed hook still sits on the old form, so it is removed before the new form is
    // hooked. Without one, only the pointer moves on, and enabling hooks the form later.
    if (d->FormHook->IsInstalled()) {
        d->FormHook->Remove();
        HookParentForm();
    }
    if (d->Layer)
        d->Layer->SetForm(Form);
    for (const auto& Target : TargetList)
        Target->PlaceButtons();
}

void TGripix::SetMoveOnly(bool Value)
{
    // The handles are refreshed after Change, and only if it returns true. The setters below that
    // have something to redraw follow the same pattern.
    if (Change(FMoveOnly, Value, &TGripix::moveOnlyChanged))
        RefreshButtons();
}

void TGripix::SetBtnCount(TGripixBtnCount Value)
{
    if (!InEnum(Value, gripix8btns) || !Change(FBtnCount, Value, &TGripix::btnCountChanged))
        return;
    // The number of handles follows from the enumerator's value: 0 gives (0 + 1) * 4 = 4 and 1
    // gives 8. ResizeButtons uses it as the last position to visit.
    FBtnNum = uint8_t((int(Value) + 1) * 4);
    for (const auto& Target : TargetList)
        Target->ShowButtonsByCount();
}

void TGripix::SetBtnSize(int Value)
{
    // Both limits are allowed: 3 and 50 are taken, 2 and 51 ignored. A new size also means placing
    // the handles anew, hence true; the setters for blending, shape and images pass false.
    if (InRange(Value, 3, 50) && Change(FBtnSize, Value, &TGripix::btnSizeChanged))
        ResizeButtons(true);
}

void TGripix::SetBtnAlphaBlend(int Value)
{
    if (InRange(Value, 0, 255) && Change(FBtnAlphaBlend, Value, &TGripix::btnAlphaBlendChanged))
        ResizeButtons(false);
}

void TGripix::SetBtnShape(TSizeBtnShapeType Value)
{
    if (InEnum(Value, tszbMockTube) && Change(FBtnShape, Value, &TGripix::btnShapeChanged))
        ResizeButtons(false);
}

// Zero is replaced before the comparison with the field, so writing 0 stores 1, and writing 0
// again finds the same value there.
void TGripix::SetHandleColor(TColor& Field, TColor Value, TChangedSignal Changed)
{
    // A stored handle colour is never 0.
    if (Change(Field, Value == 0 ? TColor(1) : Value, Changed))
        RefreshButtons();
}

void TGripix::SetHandleImage(TPicture& Field, const TPicture* Value, TChangedSignal Changed)
{
    if (!CopyPicture(Field, Value))
        return;
    // The handles are brought up to date before the signal, so nothing is left to do on the
    // controller if a handler deletes it.
    ResizeButtons(false);
    RaiseChanged(Changed);
}

bool TGripix::RaiseChanged(TChangedSignal Changed)
{
    // Callers with work left after the signal stop when this returns false, as a handler may have
    // deleted the controller.
    return RaiseSignal(this, Changed);
}

void TGripix::SetStretchBtnImage(bool Value)
{
    if (Change(FStretchBtnImage, Value, &TGripix::stretchBtnImageChanged))
        ResizeButtons(false);
}

void TGripix::SetShowGrid(bool Value)
{
    if (Change(FShowGrid, Value, &TGripix::showGridChanged))
        RepaintGrid();
}

void TGripix::SetGridSize(int Value)
{
    if (InRange(Value, 1, 50) && Change(FGridSize, Value, &TGripix::gridSizeChanged))
        RepaintGrid();
}

void TGripix::SetGridColor(TColor Value)
{
    if (Change(FGridColor, Value, &TGripix::gridColorChanged))
        RepaintGrid();
}

void TGripix::SetGridColorContrast(TColor Value)
{
    if (Change(FGridColorContrast, Value, &TGripix::gridColorContrastChanged))
        RepaintGrid();
}

void TGripix::SetMultiTargetResize(bool Value)
{
    if (Change(FMultiTargetResize, Value, &TGripix::multiTargetResizeChanged))
        RefreshButtons();
}

void TGripix::SetMovePanelImage(TPicture* Value)
{
    if (CopyPicture(FMovePanelImage, Value))
        RaiseChanged(&TGripix::movePanelImageChanged);
}

void TGripix::SetMovePanelAlphaBlend(int Value)
{
    // Nothing follows the signal here, so the result of Change is ignored, as in the other setters
    // that only store a value.
    if (InRange(Value, 0, 255))
        Change(FMovePanelAlphaBlend, Value, &TGripix::movePanelAlphaBlendChanged);
}

void TGripix::SetCarryFrame(TCarryFrameType Value)
{
    if (InEnum(Value, MovingOnly))
        Change(FCarryFrame, Value, &TGripix::carryFrameChanged);
}

void TGripix::SetResizeFrameType(TReSizeFrameType Value)
{
    if (InEnum(Value, tszfRButton))
        Change(FResizeFrameType, Value, &TGripix::resizeFrameTypeChanged);
}

void TGripix::SetResizeIgnoreMethod(TReSizeHideType Value)
{
    if (InEnum(Value, tszhHide))
        Change(FResizeIgnoreMethod, Value, &TGripix::resizeIgnoreMethodChanged);
}

bool TGripix::Arrange(TArrangeKind Kind)
{
    return d->Arranger.Arrange(Kind);
}

QByteArray TGripix::SaveLayout() const
{
    return d->LayoutFile.Save();
}

bool TGripix::SaveLayout(QIODevice* Device, QString* Error) const
{
    return d->LayoutFile.Save(Device, Error);
}

bool TGripix::SaveLayout(const QString& FileName, QString* Error) const
{
    return d->LayoutFile.Save(FileName, Error);
}

bool TGripix::RestoreLayout(QIODevice* Device, QString* Error)
{
    return d->LayoutFile.Restore(Device, Error);
}

bool TGripix::RestoreLayout(const QByteArray& Data, QString* Error)
{
    return d->LayoutFile.Restore(Data, Error);
}

bool TGripix::MarqueeSelect() const
{
    return d->Marquee.Enabled;
}

void TGripix::SetMarqueeSelect(bool Value)
{
    // The value lives in the helper itself, so there is no second copy in the controller to keep
    // in step. Snapping, distances, dropping and free placement are handled alike.
    Change(d->Marquee.Enabled, Value, &TGripix::marqueeSelectChanged);
}

bool TGripix::KeepInParent() const
{
    return d->KeepInParent;
}

void TGripix::SetKeepInParent(bool Value)
{
    Change(d->KeepInParent, Value, &TGripix::keepInParentChanged);
}

bool TGripix::SnapToSiblings() const
{
    return d->Snap.Enabled;
}

void TGripix::SetSnapToSiblings(bool Value)
{
    Change(d->Snap.Enabled, Value, &TGripix::snapToSiblingsChanged);
}

int TGripix::SnapDistance() const
{
    return d->Snap.Distance;
}

void TGripix::SetSnapDistance(int Value)
{
    if (InRange(Value, 0, 50))
        Change(d->Snap.Distance, Value, &TGripix::snapDistanceChanged);
}

bool TGripix::SnapEqualSpacing() const
{
    return d->Snap.EqualSpacing;
}

void TGripix::SetSnapEqualSpacing(bool Value)
{
    Change(d->Snap.EqualSpacing, Value, &TGripix::snapEqualSpacingChanged);
}

QUndoStack* TGripix::UndoStack() const
{
    return d->Undo.Stack;
}

void TGripix::SetUndoStack(QUndoStack* Value)
{
    d->Undo.Stack = Value;
}

bool TGripix::FreePlacement() const
{
    return d->Free.Enabled;
}

void TGripix::SetFreePlacement(bool Value)
{
    if (!Change(d->Free.Enabled, Value, &TGripix::freePlacementChanged))
        return;
    // Turning the property off does not give any container back to its layout; it only drops those
    // still waiting to be freed.
    if (!Value) {
        d->Free.ForgetAll();
        return;
    }
    d->Free.FreeAll();
    // Targets that a layout held had no usable handles.
    if (TargetCount() > 0)
        RefreshButtons();
}

void TGripix::SetCancelDragKey(int Value)
{
    Change(d->CancelDragKey, Value, &TGripix::cancelDragKeyChanged);
}

int TGripix::CancelDragKey() const
{
    return d->CancelDragKey;
}

bool TGripix::DragOnFirstPress() const
{
    return d->DragOnFirstPress;
}

void TGripix::SetDragOnFirstPress(bool Value)
{
    Change(d->DragOnFirstPress, Value, &TGripix::dragOnFirstPressChanged);
}

int TGripix::KeepAspectKey() const
{
    return d->KeepAspectKey;
}

void TGripix::SetKeepAspectKey(int Value)
{
    Change(d->KeepAspectKey, Value, &TGripix::keepAspectKeyChanged);
}

bool TGripix::ShowDistances() const
{
    return d->Distances.Enabled;
}

void TGripix::SetShowDistances(bool Value)
{
    Change(d->Distances.Enabled, Value, &TGripix::showDistancesChanged);
}

bool TGripix::DropIntoContainers() const
{
    return d->Drop.Enabled;
}

void TGripix::SetDropIntoContainers(bool Value)
{
    Change(d->Drop.Enabled, Value, &TGripix::dropIntoContainersChanged);
}

// Setting null after the menu was freed finds the pointer null already and raises no signal.
void TGripix::SetPopupMenu(TPopupMenu* Value)
{
    // The guarded pointer becomes null when the menu is freed.
    if (FPopupMenu == Value)
        return;
    FPopupMenu = Value;
    RaiseChanged(&TGripix::popupMenuChanged);
}

// Puts the handles back on their controls after bounds were changed in code, as the undo command
// does once it has restored its record.
void TGripix::Update()
{
    for (const auto& Target : TargetList)
        Target->PlaceButtons();
}

bool TGripix::FinishGesture(TGestureKind Kind, const std::vector<TBoundsChange>& Record)
{
    std::vector<TBoundsChange> Changed;
    for (const TBoundsChange& Change : Record)
        if (Change.Control && Change.Changed())
            Changed.push_back(Change);
    // The lambda holds its own copy of Changed. That lets the original be moved into the undo
    // record below, and keeps the data alive for a queued call.
    const auto Announce = [this, Changed] {
        for (const TBoundsChange& Change : Changed) {
            // A handler of an earlier change may have freed the control.
            if (Change.Control && Change.Parents && !d->AnnounceParent(Change.Control, *Change.Parents))
                return false;
            // A change of visibility alone raises no geometry signal. Neither does a move to
            // another parent at equal coordinates, which is announced by its parent change only.
            if (!Change.Control || Change.OldBounds == Change.NewBounds)
                continue;
            if (!RaiseSignal(this, &TGripix::controlGeometryChanged, Change.Control.data(), Change.OldBounds.ToQRect(), Change.NewBounds.ToQRect()))
                return false;
            if (Change.Control)
                AnnounceMoved(Change.Control);
        }
        return true;
    };
    // During a control's destruction the command is pushed where the change
    // happened, and the change signals wait until the destruction is over.
    if (d->InControlDestruction) {
        // With this as the context object, Qt drops the queued call if the controller is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [Announce] { Announce(); }, Qt::QueuedConnection);
        return d->Undo.Record(Kind, std::move(Changed));
    }
    // If a handler deleted the controller, Announce returns false and d is not touched any more.
    return Announce() && d->Undo.Record(Kind, std::move(Changed));
}

void TGripix::WatchedBoundsChanged(QWidget* Changed)
{
    // A target that changed makes only its own handles stale. Any other watched widget may have
    // shifted every target, so all are marked.
    if (TTargetObj* Target = TargetList.Find(Changed))
        Target->ButtonsStale = true;
    else
        for (const auto& Target : TargetList)
            Target->ButtonsStale = true;
    // Many changes in a row queue one call: three before the event loop runs again mark their
    // targets three times but place the handles once.
    if (std::exchange(d->StaleButtonsPending, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { PlaceStaleButtons(); }, Qt::QueuedConnection);
}

void TGripix::PlaceStaleButtons()
{
    // Cleared first, so that a change of bounds during the placing can queue another pass.
    d->StaleButtonsPending = false;
    // A gesture places the handles itself, along its frame and at its end.
    if (FState != scsReady)
        return;
    for (const auto& Target : TargetList)
        if (Target->ButtonsStale)
            Target->PlaceButtons();
}

void TGripix::UpdateBtns()
{
    for (const auto& Target : TargetList)
        Target->RefreshLooks();
}

void TGripix::RefreshButtons()
{
    RefreshButtons(nullptr, false);
}

void TGripix::RefreshButtonsAfterSelecting(TTargetObj* Added)
{
    RefreshButtons(Added, true);
}

void TGripix::RefreshButtons(TTargetObj* Added, bool SelectionOnly)
{
    const TBtnPosSet Before = FEnabledBtns;
    // Without multi-target resizing any count but one leaves no usable position, and that includes
    // an empty selection.
    if (!FMultiTargetResize && TargetCount() != 1) {
        FEnabledBtns = {};
    } else if (Added && TargetCount() > 1) {
        // A further target can only narrow the set, so intersecting with its own alignment is
        // enough. With all positions usable, adding an alLeft control leaves bpRight; an alTop one
        // after it leaves none.
        FEnabledBtns = FEnabledBtns * UsableByAlign[Align(Added->Target)];
    } else {
        // Removing a target can widen the set again, which takes a full pass over those that
        // remain. With no targets, all positions stay in.
        FEnabledBtns = AllBtnPositions;
        for (const auto& Target : TargetList)
            FEnabledBtns = FEnabledBtns * UsableByAlign[Align(Target->Target)];
    }
    // The looks depend on the usable positions and on whether several
    // controls are selected; when neither changed, the other targets'
    // handles stay as they are, so that selecting and deselecting stay linear.
    const int Looked = std::min(TargetCount(), 2);
    // Going from two targets to three keeps Looked at 2, so with equal positions only the added
    // one is refreshed; going from one to two refreshes all.
    const bool OthersUnchanged = SelectionOnly && FEnabledBtns == Before && Looked == d->LookedTargetCount;
    d->LookedTargetCount = Looked;
    if (!OthersUnchanged) {
        UpdateBtns();
        return;
    }
    if (Added)
        Added->RefreshLooks();
}

void TGripix::ResizeButtons(bool Replace)
{
    // The cast relies on the positions being numbered without gaps from bpLeft on; those above
    // FBtnNum are not touched.
    for (const auto& Target : TargetList) {
        for (int P = bpLeft; P <= FBtnNum; ++P)
            Target->Handle(TBtnPos(P))->ApplyBtnSize();
        if (Replace)
            Target->PlaceButtons();
    }
}

void TGripix::RepaintGrid()
{
    Invalidate(FParent);
}

bool TGripix::BtnEnabled(TBtnPos Pos) const
{
    if (TargetList.empty() || Pos == bpNone)
        return false;
    // The first target answers for all, since the usable positions are shared. The answer is read
    // from the handle's cursor, so it is as current as the last refresh of the looks.
    return TargetList.front()->Handle(Pos)->Cursor() != crDefault;
}

bool TGripix::AllTargetsUnaligned() const
{
    // True for an empty selection as well.
    return std::all_of(TargetList.begin(), TargetList.end(), [](const auto& Target) { return Align(Target->Target) == alNone; });
}

int TGripix::ClampToConstraints(int Value, bool Vertical) const
{
    const int Min = Vertical ? FConstraints.MinHeight : FConstraints.MinWidth;
    const int Max = Vertical ? FConstraints.MaxHeight : FConstraints.MaxWidth;
    // The maximum is applied last and wins if the two cross; a maximum of 0 means no limit. With
    // Min 20 and Max 0, 5 becomes 20 and 500 stays; with Max 100, 500 becomes 100.
    Value = std::max(Value, Min);
    if (Max > 0)
        Value = std::min(Value, Max);
    return Value;
}

QList<QWidget*> TGripix::getSelected() const
{
    // The caller gets a list of its own, in selection list order, and may change the selection
    // while walking it.
    QList<QWidget*> Selected;
    for (const auto& Target : TargetList)
        Selected.append(Target->Target);
    return Selected;
}

void TGripix::toFront(QWidget* Control)
{
    Reorder(Control, true);
}

void TGripix::toBack(QWidget* Control)
{
    Reorder(Control, false);
}

void TGripix::Reorder(QWidget* Control, bool ReverseOthers)
{
    // A control that is not registered has a negative index and is ignored. What moves here is the
    // entry in RegList.
    const int Index = RegisteredIndex(Control);
    if (Index < 0)
        return;
    RegList.MoveToEnd(Index, ReverseOthers);
}

} // namespace gripix
