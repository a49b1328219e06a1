// The end of every change of bounds: the change signals, the accessibility
// events and the undo command.
#include <gripix/gripix.h>

#include <gripix/gesture_p.h>
#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/controls_p.h>

#include <QUndoCommand>
#include <QUndoStack>

namespace gripix {

using namespace platform;

namespace {

QString GestureText(TGestureKind Kind)
{
    switch (Kind) {
    case gkMove:
    case gkKeyMove: return QStringLiteral("Move");
    case gkResize:
    case gkKeyResize: return QStringLiteral("Resize");
    case gkArrange: return QStringLiteral("Arrange");
    case gkRestoreLayout: return QStringLiteral("Restore Layout");
    }
    return {};
}

// One finished gesture on the undo stack. Undo and redo put every control's
// bounds and visibility back exactly as recorded, past the tags, alignments
// and constraints that limited the gesture; a control that is gone is
// skipped and the others still follow.
class TBoundsCommand : public QUndoCommand {
public:
    TBoundsCommand(TGripix* Controller, const QUndoStack* Stack, TGestureKind Kind, std::vector<TBoundsChange> Record)
        : QUndoCommand(GestureText(Kind))
        , Controller(Controller)
        , Stack(Stack)
        , Kind(Kind)
        , Record(std::move(Record))
    {
    }

    // Consecutive keyboard steps of one kind on the same controls are one command.
    int id() const override { return Kind == gkKeyMove || Kind == gkKeyResize ? 0x4B00 + Kind : -1; }
    bool mergeWith(const QUndoCommand* Other) override
    {
        const auto* Next = static_cast<const TBoundsCommand*>(Other);
        if (Next->Kind != Kind || Next->Record.size() != Record.size())
            return false;
        // Only a step that starts where this one ended continues it.
        for (std::size_t I = 0; I < Record.size(); ++I)
            if (Record[I].Control != Next->Record[I].Control || Record[I].NewBounds != Next->Record[I].OldBounds
                || Record[I].NewVisible != Next->Record[I].OldVisible)
                return false;
        for (std::size_t I = 0; I < Record.size(); ++I) {
            Record[I].NewBounds = Next->Record[I].NewBounds;
            Record[I].NewVisible = Next->Record[I].NewVisible;
        }
        return true;
    }
    void undo() override { Apply(false); }
    void redo() override
    {
        // Pushing runs redo once; the gesture has applied the bounds already.
        if (std::exchange(Pushed, true))
            Apply(true);
    }

private:
    void Apply(bool New)
    {
        // A gesture under way is called off, not finished: its command would
        // be pushed while the stack runs this one, and a push drops the
        // commands above the index (this one, on a redo) or past the limit.
        TGripix::CallOffGestures(Stack);
        for (const TBoundsChange& Change : Record) {
            if (!Change.Control)
                continue;
            SetBoundsInParent(Change.Control, New ? Change.NewBounds : Change.OldBounds);
            if (Change.OldVisible == Change.NewVisible)
                continue;
            const bool Shown = New ? Change.NewVisible : Change.OldVisible;
            SetVisible(Change.Control, Shown);
            // A hidden control cannot stay selected.
            if (!Shown && Controller)
                Controller->DeleteTarget(Change.Control);
        }
        if (Controller)
            Controller->Update();
    }

    QPointer<TGripix> Controller;
    // The stack that owns the command.
    const QUndoStack* const Stack;
    const TGestureKind Kind;
    std::vector<TBoundsChange> Record;
    bool Pushed = false;
};

} // namespace

void TGripix::SetUndoStack(QUndoStack* Value)
{
    FUndoStack = Value;
}

bool TGripix::FinishGesture(TGestureKind Kind, const std::vector<TBoundsChange>& Record)
{
    std::vector<TBoundsChange> Changed;
    for (const TBoundsChange& Change : Record)
        if (Change.Control && Change.Changed())
            Changed.push_back(Change);
    for (const TBoundsChange& Change : Changed) {
        // A handler of an earlier change may have freed the control.
        if (!Change.Control || Change.OldBounds == Change.NewBounds)
            continue;
        if (!RaiseSignal(this, &TGripix::controlGeometryChanged, Change.Control.data(), Change.OldBounds.ToQRect(), Change.NewBounds.ToQRect()))
            return false;
        if (Change.Control)
            AnnounceMoved(Change.Control);
    }
    if (!FUndoStack || Changed.empty())
        return true;
    // The stack's own signals run user code as well.
    return Outlives(this, [&] { FUndoStack->push(new TBoundsCommand(this, FUndoStack, Kind, std::move(Changed))); });
}

void TGripix::CallOffGestures(const QUndoStack* Stack)
{
    // A controller's events may free another.
    QList<QPointer<TGripix>> Pushing;
    for (TGripix* C : LiveControllers())
        if (C->FUndoStack == Stack)
            Pushing.append(C);
    for (const QPointer<TGripix>& C : Pushing)
        if (C)
            C->EndGesture(geRevert);
}

} // namespace gripix
