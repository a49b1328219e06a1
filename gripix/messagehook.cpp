// The message hook: one switch for every message of the parent form and the
// hooked registered controls, the deferred click, drags, cursors, cancel
// mode and the context menu.
#include <gripix/gripix.h>

#include <gripix/gripix_p.h>
#include <gripix/gesturerecord_p.h>
#include <gripix/keystate_p.h>
#include <gripix/nestedtargets_p.h>
#include <gripix/sizebtn.h>
#include <gripix/targetobj.h>
#include <gripix/targetschange_p.h>
#include <gripix/platform/application.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/input_p.h>
#include <gripix/platform/painthook_p.h>
#include <gripix/platform/wndproc_p.h>
#include <gripix/screengeometry_p.h>

namespace gripix {

using namespace platform;

namespace {

// The deferred mouse-down the controller posts to its own window.
constexpr uint32_t DeferredMouseDownMessage = LM_USER + 1;

} // namespace

void TGripix::ParentFormWndProc(TLMessage& Message)
{
    ParentWindowProc(SavedFormWindowProc, Message);
}

void TGripix::ParentWindowProc(const TWndMethod& OldProc, TLMessage& Message)
{
    // A gesture (a click, a key, a band's release) is one change of the selection.
    const TTargetsChangeScope Gather(this);
    const uint16_t Keys = LoWord(Message.WParam);
    switch (Message.Msg) {
    case LM_CANCELMODE:
        CancelMode(Message);
        return;
    case LM_SETCURSOR:
        SetCursorMessage(OldProc, Message);
        return;
    case LM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
        return;
    case LM_KEYDOWN:
        KeyDown(Message);
        return;
    case LM_KEYUP:
    case LM_CHAR:
        Message.Result = 0;
        return;
    case LM_MOUSEMOVE:
        if (PassToCaptureOwner(OldProc, Message))
            return;
        HandleMouseMove();
        Message.Result = 0;
        return;
    case LM_LBUTTONDOWN:
        RequestMouseDown(ShiftStateFromKeys(Keys, FSelectionKey, FDisableGridAlignKey).Contains(ssShift), false);
        Message.Result = 0;
        return;
    case LM_LBUTTONUP:
        if (PassToCaptureOwner(OldProc, Message))
            return;
        HandleMouseUp();
        Message.Result = 0;
        return;
    case LM_RBUTTONDOWN:
        ShowContextPopup();
        Message.Result = 0;
        return;
    case LM_PARENTNOTIFY:
        ParentNotify(Message);
        return;
    default:
        break;
    }
    // Double clicks, the other buttons and the wheels are swallowed.
    if (Message.Msg >= LM_MOUSEFIRST && Message.Msg <= LM_MOUSELAST) {
        Message.Result = 0;
        return;
    }
    if (OldProc)
        OldProc(Message);
}

void TGripix::ParentNotify(TLMessage& Message)
{
    switch (LoWord(Message.WParam)) {
    case LM_CREATE:
    case LM_DESTROY:
        return;
    case LM_LBUTTONDOWN:
        RequestMouseDown(KeyPressed(FSelectionKey), true);
        break;
    default:
        break;
    }
    Message.Result = 0;
}

void TGripix::ReleaseCapture(QWidget* Holder)
{
    SetMouseCapture(Holder, false);
    // One press may have started gestures of several controllers, each with
    // its own holder, and there is one capture: those still running take
    // theirs back.
    for (TGripix* C : LiveControllers())
        C->ReclaimCapture();
}

void TGripix::ReclaimCapture()
{
    if (FState != scsReady && d->CaptureHolder)
        SetMouseCapture(d->CaptureHolder, true);
    // A band holds the form's capture.
    else if (d->Marquee.Pressed() && FParentForm)
        SetMouseCapture(FParentForm, true);
}

bool TGripix::PassToCaptureOwner(const TWndMethod& OldProc, TLMessage& Message)
{
    // A control registered with two controllers: the one whose drag holds
    // the capture may lie further down the chain, and must see its release.
    if (FState != scsReady || d->Marquee.Pressed() || !GetCapture() || !OldProc)
        return false;
    OldProc(Message);
    return true;
}

void TGripix::DeferredMouseProc(TLMessage& Message)
{
    if (Message.Msg != DeferredMouseDownMessage) {
        SavedSelfWindowProc(Message);
        return;
    }
    // A click that switching the controller off or on dropped is not handled.
    if (!std::exchange(MouseDownPending, false) || !FEnabled)
        return;
    const TShiftState Shift = (Message.LParam & 0xFFFFFFFF) != 0 ? TShiftState {ssShift} : TShiftState {};
    try {
        const TTargetsChangeScope Gather(this);
        HandleMouseDown(nullptr, Shift);
    } catch (const std::exception& E) {
        Application::HandleException(this, E);
    }
}

void TGripix::RequestMouseDown(bool MultiSelect, bool FromChildNotify)
{
    if (FromChildNotify) {
        // A press on a control of the window beside the Parent is that
        // control's: it keeps the focus the press gave it, and the selection stays.
        const QWidget* Pressed = ChildWindowFromPoint(FParentForm, GetCursorPos());
        if (Pressed != FParent && !IsAncestorOf(FParent, Pressed))
            return;
    }
    // A press while the click waits (the second of a double click, a finger
    // after a click) holds the button that is down now: the click counts
    // from it, so that a drag takes the control under that press.
    if (MouseDownPending) {
        d->DeferredDownPos = GetCursorPos();
        return;
    }
    if (OnMouseDown) {
        const TPoint P = GetCursorPos();
        QWidget* C = RegisteredCtrlFromPt(P);
        // The band starts on the bare Parent also while the application
        // looks at the presses.
        if (!C && FromChildNotify && !d->Marquee.Enabled)
            return;
        if (C) {
            if (FromChildNotify && IsTarget(C))
                return;
            bool Handled = false;
            if (!RaiseEvent(this, OnMouseDown, this, C, ScreenToClient(C, P), Handled) || Handled)
                return;
        }
    }
    // A real form's pages are reached through their tabs: a press on
    // another tab shows its page and selects nothing.
    if (d->Free.Enabled) {
        const TPoint P = GetCursorPos();
        if (ShowTabAt(RegisteredCtrlFromPt(P), P))
            return;
    }
    MouseDownPending = true;
    d->DeferredDownPos = GetCursorPos();
    PostMessage(this, DeferredMouseDownMessage, 1, MultiSelect ? 1 : 0);
}

void TGripix::HandleMouseDown(QObject* Sender, TShiftState Shift)
{
    auto* Btn = qobject_cast<TSizeBtn*>(Sender);
    // A click still posted when a handle press started a resize is dropped
    // untouched: the resize counts from the handle's press.
    if (!Btn && FState == scsSizing && FDragBtnPos != bpNone)
        return;
    // A deferred click counts from where the button went down: Qt may have
    // delivered the pointer's next moves before the posted message.
    DownPos = Btn ? GetCursorPos() : d->DeferredDownPos;
    if (FParentForm)
        platform::SetActiveControl(FParentForm, nullptr);
    if (Btn) {
        if (FMoveOnly)
            return;
        if (!BtnEnabled(Btn->Pos))
            return;
        ClickedCtrl = Btn->TargetObj->Target;
        FDragBtnPos = Btn->Pos;
        FState = scsSizing;
    } else {
        FDragBtnPos = bpNone;
        ClickedCtrl = RegisteredCtrlFromPt(DownPos);
        const int Index = TargetIndex(ClickedCtrl);
        const bool MultiSelect = Shift.Contains(ssShift);
        if (Index < 0 && d->Marquee.Begin(ClickedCtrl, DownPos, MultiSelect)) {
            ClickedCtrl = nullptr;
            return;
        }
        if (Index < 0) {
            if (!MultiSelect) {
                if (!Outlives(this, [this] { ClearTargets(); }))
                    return;
                // The clearing's events may have freed or unregistered the
                // pressed control: it is looked up again.
                ClickedCtrl = RegisteredCtrlFromPt(DownPos);
            }
            if (!ClickedCtrl)
                return;
            if (!d->DragOnFirstPress) {
                AddTarget(ClickedCtrl);
                return;
            }
            if (!Outlives(this, [this] { AddTarget(ClickedCtrl); }))
                return;
            // The selection's events may have freed, unregistered or
            // deselected the pressed control.
            ClickedCtrl = RegisteredCtrlFromPt(DownPos);
            if (TargetIndex(ClickedCtrl) < 0)
                return;
        } else if (MultiSelect) {
            DeleteTarget(std::exchange(ClickedCtrl, nullptr));
            return;
        }
        const intptr_t ClickedTag = Tag(ClickedCtrl);
        if (ClickedTag == Tags.BlockMove || ClickedTag == Tags.BlockAll || !AllTargetsUnaligned())
            return;
        // A click whose release came before it was handled only selects:
        // no control may follow a pointer whose button is up.
        if (GetKeyState(VK_LBUTTON) >= 0)
            return;
        FState = scsMoving;
        SetCursor(ClickedCtrl, crSizeAll);
    }
    ++d->Gestures;
    const QSet<const QWidget*> Selected = d->TargetControls();
    for (const auto& Target : TargetList) {
        Target->BeginDrag();
        Target->Carried = InsideTarget(Selected, Target->Target);
    }
    // The capture goes to a hooked window, so that the release reaches the
    // controller: a target need not be hooked (a look-only control selected
    // by the program, a tab sheet).
    d->CaptureHolder = IsWindowProcReplaced(ClickedCtrl) ? ClickedCtrl : FParentForm.data();
    SetMouseCapture(d->CaptureHolder, true);
    const TSCState Started = FState;
    if (!RaiseEvent(this, OnStartSizeMove, this, Started))
        return;
    // The events may have ended the gesture already; a gesture that ended
    // before its start signal signals neither.
    if (FState == scsReady)
        return;
    d->StartSignalled = true;
    if (!RaiseSignal(this, &TGripix::sizeMoveStarted, Started) || FState == scsReady)
        return;
    if (d->Overlay)
        d->Overlay->Raise();
    d->Snap.Begin();
    FollowDrag();
    d->Distances.Begin();
    if (FState == scsMoving)
        d->Drop.Begin();
    PaintFrames();
}

void TGripix::HandleMouseMove()
{
    if (d->Marquee.Pressed()) {
        d->Marquee.Move(GetCursorPos());
        return;
    }
    if (FState == scsReady || !ClickedCtrl)
        return;
    const TPoint P = GetCursorPos();
    int dx = P.x() - DownPos.x();
    int dy = P.y() - DownPos.y();
    if (FState == scsSizing) {
        if (FDragBtnPos == bpLeft || FDragBtnPos == bpRight)
            dy = 0;
        else if (FDragBtnPos == bpTop || FDragBtnPos == bpBottom)
            dx = 0;
    }
    // Snapping to siblings goes before the grid, axis by axis; the bypass key turns both off.
    const bool Raw = KeyPressed(FDisableGridAlignKey);
    bool SnappedX = false;
    bool SnappedY = false;
    if (!Raw)
        d->Snap.Step(dx, dy, FState == scsSizing ? FDragBtnPos : bpNone, SnappedX, SnappedY);
    if (FAlignToGrid && !Raw) {
        if (!SnappedX)
            dx = TruncateToGrid(dx, FGridSize);
        if (!SnappedY)
            dy = TruncateToGrid(dy, FGridSize);
    }
    DragTargets(dx, dy);
    d->Distances.Step();
    d->Drop.Step(P);
    const TSCState Stepping = FState;
    if (!RaiseEvent(this, OnDuringSizeMove, this, dx, dy, Stepping) || !RaiseSignal(this, &TGripix::sizeMoveStep, dx, dy, Stepping))
        return;
    FollowDrag();
    PaintFrames();
}

void TGripix::HandleMouseUp()
{
    // With the button up no drag goes on, whichever controller holds it: a
    // control registered with two may have started one in each.
    QList<QPointer<TGripix>> Others;
    for (TGripix* C : LiveControllers())
        if (C != this && C->GestureRuns())
            Others.append(C);
    EndGesture(gePlace);
    for (const QPointer<TGripix>& C : Others)
        if (C)
            C->EndGesture(gePlace);
}

void TGripix::DragTargets(int dx, int dy)
{
    if (FState != scsSizing) {
        for (const auto& Target : TargetList)
            Target->DragMove(dx, dy);
        return;
    }
    const TEdgeShift Shift = d->SizingShift(dx, dy);
    for (const auto& Target : TargetList)
        Target->DragSize(Shift);
}

void TGripix::FollowDrag()
{
    for (const auto& Target : TargetList)
        Target->FollowDrag();
}

bool TGripix::EndGesture(TGestureEnd How)
{
    if (!d->Marquee.End(How == gePlace))
        return false;
    // A gesture ends once: State reads the gesture's until its end event is
    // over, and a handler there that ends it again finds it ending.
    if (FState == scsReady || d->EndingGesture == d->Gestures)
        return true;
    const quint64 Ending = d->EndingGesture = d->Gestures;
    // Taken now: a handler below may start a gesture of its own.
    const bool Signalled = std::exchange(d->StartSignalled, false);
    d->Snap.End();
    d->Distances.End();
    d->Drop.End();
    const TSCState Ended = FState;
    FDragBtnPos = bpNone;
    if (QWidget* Holder = std::exchange(d->CaptureHolder, nullptr))
        ReleaseCapture(Holder);
    if (QWidget* Pressed = std::exchange(ClickedCtrl, nullptr))
        SetCursor(Pressed, crHandPoint);
    // The targets end before any event runs, and the events get what the
    // gesture touched as guarded pointers: an event may change the
    // selection or free controls.
    std::vector<TBoundsChange> Record;
    std::vector<QPointer<QWidget>> Dragged;
    for (const auto& Target : TargetList) {
        if (!Target->Dragging)
            continue;
        if (How == geRevert)
            Target->RevertDrag();
        else
            Record.push_back(Target->EndDrag());
        Dragged.emplace_back(Target->Target);
    }
    // The handles follow the controls into their new containers.
    if (How == gePlace && Ended == scsMoving && !d->InControlDestruction && d->Drop.Drop(GetCursorPos(), Record))
        Update();
    // The handles an unhover event gets are objects of their own, made for
    // it; without one, no handler runs and the handles are let go as drawn.
    std::vector<QPointer<TSizeBtn>> Released;
    if (onButtonUnhover || d->InControlDestruction)
        for (const QPointer<QWidget>& Control : Dragged)
            if (const TTargetObj* Target = TargetList.Find(Control))
                for (int P = bpLeft; P <= FBtnNum; ++P)
                    Released.emplace_back(Target->Button(TBtnPos(P)));
    // A control goes, maybe with a whole tree of widgets that handlers
    // would meet half destroyed, or an undo command calls the gesture off:
    // the gesture ends now, its events once the destruction or the command
    // is over.
    if (d->InControlDestruction || d->CallingOff) {
        for (const QPointer<TSizeBtn>& Btn : Released)
            if (Btn)
                Btn->LetGo();
        FState = scsReady;
        QMetaObject::invokeMethod(
            this, [this, Released] {
                for (const QPointer<TSizeBtn>& Btn : Released)
                    if (Btn && !RaiseEvent(this, onButtonUnhover, Btn.data()))
                        return;
            },
            Qt::QueuedConnection);
        if (!d->Destroying && !FinishGesture(Ended == scsSizing ? gkResize : gkMove, Record))
            return false;
        QMetaObject::invokeMethod(
            this, [this, Ended, Signalled, How] {
                if (How == gePlace && !RaiseEvent(this, OnEndSizeMove, this, Ended))
                    return;
                if (Signalled)
                    RaiseSignal(this, &TGripix::sizeMoveFinished, Ended);
            },
            Qt::QueuedConnection);
        return true;
    }
    const bool Alive = Outlives(this, [&] {
        if (Released.empty()) {
            for (const QPointer<QWidget>& Control : Dragged)
                if (TTargetObj* Target = TargetList.Find(Control))
                    Target->LetGoButtons();
            return;
        }
        for (const QPointer<TSizeBtn>& Btn : Released)
            if (Btn)
                Btn->ReleaseButton();
    });
    if (!Alive)
        return false;
    if (!d->Destroying) {
        if (!FinishGesture(Ended == scsSizing ? gkResize : gkMove, Record))
            return false;
        if (How == gePlace && !RaiseEvent(this, OnEndSizeMove, this, Ended))
            return false;
    }
    // A gesture that a handler above started is that gesture's to end.
    if (d->Gestures == Ending)
        FState = scsReady;
    return d->Destroying || !Signalled || RaiseSignal(this, &TGripix::sizeMoveFinished, Ended);
}

void TGripix::SetCursorMessage(const TWndMethod& OldProc, TLMessage& Message)
{
    // A copy: the event below may free the registered control whose hook holds OldProc.
    const TWndMethod Below = OldProc;
    const auto PassOn = [&] {
        if (Below)
            Below(Message);
    };
    if (HiWord(Message.LParam) == 0) {
        PassOn();
        return;
    }
    const TPoint P = GetCursorPos();
    QWidget* C = RegisteredCtrlFromPt(P);
    bool Handled = false;
    if (OnSetCursor && C) {
        if (!RaiseEvent(this, OnSetCursor, this, C, ScreenToClient(C, P), Handled))
            return;
        // The event may have freed or unregistered the control: it is looked up again.
        C = RegisteredCtrlFromPt(P);
    }
    if (Handled || !C) {
        PassOn();
        return;
    }
    Message.Result = 1;
    SetCursor(C, crHandPoint);
}

void TGripix::CancelMode(TLMessage& Message)
{
    if (GetForegroundWindow() == FParentForm)
        return;
    // The first controller in the form's chain takes the message: the
    // others on the same form end their drags as well. Taken first: the
    // events of an end may free controllers.
    QList<QPointer<TGripix>> Dragging;
    for (TGripix* C : LiveControllers())
        if (C->GestureOn(FParentForm))
            Dragging.append(C);
    // The drag is over, so the pointer must not stay captured either.
    for (const QPointer<TGripix>& C : Dragging)
        if (C)
            C->EndGesture(geAbort);
    if (!Dragging.isEmpty())
        Message.Result = 0;
}

bool TGripix::GestureRuns() const
{
    return FState != scsReady || d->Marquee.Pressed();
}

bool TGripix::GestureOn(const QWidget* Form) const
{
    return FParentForm == Form && GestureRuns();
}

void TGripix::ShowContextPopup()
{
    if (!FPopupMenu)
        return;
    const TPoint P = GetCursorPos();
    if (!TargetCtrlFromPt(P))
        return;
    bool Handled = false;
    if (!RaiseEvent(this, OnContextPopup, this, P, Handled) || Handled)
        return;
    // The event may have changed the selection or freed the menu: both are looked up again.
    QWidget* Target = TargetCtrlFromPt(P);
    if (!Target || !FPopupMenu)
        return;
    SendCancelMode(FParent, 0);
    FPopupMenu->SetPopupComponent(Target);
    FPopupMenu->Popup(P.x(), P.y());
}

void SendCancelMode(QWidget* Control, intptr_t Sender)
{
    for (QWidget* C = Control; C; C = ParentControl(C)) {
        if (!IsForm(C))
            continue;
        if (QWidget* Active = ActiveControl(C))
            Perform(Active, CM_CANCELMODE, 0, Sender);
    }
}

} // namespace gripix
