// Keyboard commands: arrow steps that move or resize the targets, the walk
// through the registered controls and the selection of a target's parent.
#include <gripix/gripix.h>

#include <gripix/gripix_p.h>
#include <gripix/gesturerecord_p.h>
#include <gripix/keystate_p.h>
#include <gripix/nestedtargets_p.h>
#include <gripix/registeredobj.h>
#include <gripix/screengeometry_p.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/input_p.h>
#include <gripix/platform/messages_p.h>

#include <array>

namespace gripix {

using namespace platform;

void TGripix::KeyDown(TLMessage& Message)
{
    Message.Result = 0;
    // Another controller's drag on the form holds the keys as it holds the
    // mouse: they go to that controller, whose cancel key calls it off, and
    // step nothing here from under the drag.
    if (FState == scsReady && !d->Marquee.Pressed()) {
        const QList<QPointer<TGripix>> Dragging = d->OtherDragsOnForm();
        for (const QPointer<TGripix>& C : Dragging)
            if (C)
                C->KeyDown(Message);
        if (!Dragging.isEmpty())
            return;
    }
    // During a drag the cancel key only cancels, whatever else it stands for;
    // a marquee band is dropped by Escape as well.
    const int Pressed = CharCode(Message);
    const bool Cancels = (FState != scsReady || d->Marquee.Pressed()) && d->CancelDragKey != 0 && Pressed == d->CancelDragKey;
    if (Cancels || (d->Marquee.Pressed() && Pressed == VK_ESCAPE)) {
        Message.Result = 1;
        EndGesture(geRevert);
        return;
    }
    // Nothing else during a drag: a step would push its command from under the drag's.
    if (!PreviewKeyDown(Message) || FState != scsReady)
        return;
    const int Key = CharCode(Message);
    // Arrow keys step by one grid size, whether or not the grid aligns.
    struct TArrow {
        int TGripix::*KeyField;
        int StepX;
        int StepY;
    };
    // clang-format off
    const std::array Arrows {
        TArrow {&TGripix::FMoveUpKey, 0, -1},
        TArrow {&TGripix::FMoveDownKey, 0, 1},
        TArrow {&TGripix::FMoveLeftKey, -1, 0},
        TArrow {&TGripix::FMoveRightKey, 1, 0},
    };
    // clang-format on
    for (const TArrow& Arrow : Arrows) {
        if (Key != this->*Arrow.KeyField)
            continue;
        Message.Result = 1;
        if (!ArrowCommand(Arrow.StepX * FGridSize, Arrow.StepY * FGridSize))
            return;
    }
    if (Key == FSelectionTabKey) {
        Message.Result = 1;
        if (!SelectNextRegistered() || RegList.empty())
            return;
    }
    if (Key == FSelectionSelectParentKey) {
        Message.Result = 1;
        SelectTargetParent();
    }
}

bool TGripix::PreviewKeyDown(TLMessage& Message)
{
    uint16_t Key = CharCode(Message);
    auto* Form = qobject_cast<TForm*>(FParentForm.data());
    if (Form && Form->KeyPreview()) {
        bool Consumed = false;
        if (!Outlives(this, [&] { Consumed = Form->DoRemainingKeyDown(Key, CurrentShiftState()); }))
            return false;
        SetCharCode(Message, Key);
        if (Consumed)
            return false;
    }
    if (!OnKeyDown)
        return true;
    if (!RaiseEvent(this, OnKeyDown, this, Key, CurrentShiftState()))
        return false;
    SetCharCode(Message, Key);
    return Key != 0;
}

TShiftState TGripix::CurrentShiftState() const
{
    TShiftState Shift;
    if (KeyPressed(FSelectionKey))
        Shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        Shift.Include(ssCtrl);
    if (KeyPressed(FDisableGridAlignKey))
        Shift.Include(ssAlt);
    return Shift;
}

bool TGripix::ArrowCommand(int DX, int DY)
{
    const bool Sizing = KeyPressed(FSelectionKey);
    const TSCState Step = Sizing ? scsSizing : scsMoving;
    // A step is a whole gesture to the signals: started, its one offset, finished.
    if (!RaiseSignal(this, &TGripix::sizeMoveStarted, Step) || !RaiseSignal(this, &TGripix::sizeMoveStep, DX, DY, Step))
        return false;
    const bool Alive = Outlives(this, [&] {
        if (Sizing)
            KeySizeTargets(DX, DY);
        else
            KeyMoveTargets(DX, DY);
    });
    return Alive && RaiseEvent(this, OnEndSizeMove, this, Step) && RaiseSignal(this, &TGripix::sizeMoveFinished, Step);
}

void TGripix::KeyMoveTargets(int DX, int DY)
{
    if (!AllTargetsUnaligned() || (DX == 0 && DY == 0))
        return;
    std::vector<TBoundsChange> Record;
    const QSet<const QWidget*> Selected = d->TargetControls();
    for (const auto& Target : TargetList) {
        QWidget* C = Target->Target;
        if (InsideTarget(Selected, C))
            continue;
        int L = Left(C) + DX;
        int T = Top(C) + DY;
        if (FAlignToGrid) {
            if (DX != 0)
                L = TruncateToGrid(L, FGridSize);
            if (DY != 0)
                T = TruncateToGrid(T, FGridSize);
        }
        if (TagBlocks(Tags, TargetCount(), DX, DY, false, Tag(C)) || !VisibleWithin(C, FParent))
            continue;
        Record.push_back(ApplyStep(Target.get(), TRect::FromBounds(L, T, Width(C), Height(C))));
    }
    FinishGesture(gkKeyMove, Record);
}

void TGripix::KeySizeTargets(int DW, int DH)
{
    // Only the first target's handles decide, for all targets.
    if (DW != 0 && !BtnEnabled(bpLeft) && !BtnEnabled(bpRight))
        return;
    if (DH != 0 && !BtnEnabled(bpBottom) && !BtnEnabled(bpTop))
        return;
    if (DW == 0 && DH == 0)
        return;
    std::vector<TBoundsChange> Record;
    for (const auto& Target : TargetList) {
        QWidget* C = Target->Target;
        int W = Width(C) + DW;
        int H = Height(C) + DH;
        if (FAlignToGrid) {
            if (DW != 0)
                W = TruncateToGrid(W, FGridSize);
            if (DH != 0)
                H = TruncateToGrid(H, FGridSize);
        }
        W = ClampToConstraints(W, false);
        H = ClampToConstraints(H, true);
        if (!ResizeAllowed(Tag(C), DW, DH) || !VisibleWithin(C, FParent))
            continue;
        Record.push_back(ApplyStep(Target.get(), TRect::FromBounds(Left(C), Top(C), W, H)));
    }
    FinishGesture(gkKeyResize, Record);
}

bool TGripix::ResizeAllowed(intptr_t ControlTag, int DW, int DH) const
{
    // In move-only mode a resize needs a tag that permits it.
    return FMoveOnly ? TagPermits(Tags, TargetCount(), DW, DH, true, ControlTag) : !TagBlocks(Tags, TargetCount(), DW, DH, true, ControlTag);
}

TBoundsChange TGripix::ApplyStep(TTargetObj* Target, const TRect& Bounds)
{
    QWidget* C = Target->Target;
    const bool Shown = Visible(C);
    TBoundsChange Change {C, BoundsInParent(C), {}, Shown, Shown};
    const TRect Kept = d->KeptInParent(C, BoundsRect(C), Bounds);
    SetBounds(C, Kept.Left, Kept.Top, Kept.Width(), Kept.Height());
    Change.NewBounds = BoundsInParent(C);
    Target->PlaceButtons();
    return Change;
}

bool TGripix::SelectNextRegistered()
{
    if (RegList.empty())
        return true;
    // From the first control on an empty selection, else the neighbour of
    // the first target; a control that cannot be selected (hidden, on a
    // hidden page) is passed over, so the walk reaches every other one.
    int Start = 0;
    int Step = 1;
    if (!TargetList.empty()) {
        Step = KeyPressed(FSelectionKey) ? -1 : 1;
        Start = RegisteredIndex(Targets(0)) + Step;
    }
    // The walk is taken before the selection is cleared: the target-change
    // events may free or unregister the controls it passes.
    const int Count = RegisteredCount();
    std::vector<QPointer<QWidget>> Walk;
    Walk.reserve(Count);
    for (int Tried = 0; Tried < Count; ++Tried)
        Walk.emplace_back(RegList[((Start + Step * Tried) % Count + Count) % Count]->Control);
    if (!Outlives(this, [this] { ClearTargets(); }))
        return false;
    for (const QPointer<QWidget>& C : Walk) {
        if (!C || RegisteredIndex(C) < 0)
            continue;
        int Index = -1;
        if (!Outlives(this, [&] { Index = AddTarget(C); }))
            return false;
        if (Index >= 0)
            return true;
    }
    return true;
}

void TGripix::SelectTargetParent()
{
    if (FState != scsReady || TargetList.empty())
        return;
    // Held guarded across the clearing, whose events may free or unregister it.
    const QPointer<QWidget> Holder = ParentControl(Targets(0));
    if (!Outlives(this, [this] { ClearTargets(); }))
        return;
    if (Holder && RegisteredIndex(Holder) >= 0)
        AddTarget(Holder);
}

} // namespace gripix
