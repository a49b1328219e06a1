// The undo recorder and its command: a finished gesture on the undo stack.
#include <gripix/undorecorder_p.h>

#include <gripix/platform/controls.h>

#include <QUndoCommand>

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
    TBoundsCommand(TUndoHost& Host, QObject* Owner, TGestureKind Kind, TGestureRecord Record)
        : QUndoCommand(GestureText(Kind))
        , Host(Host)
        , Owner(Owner)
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
        for (std::size_t I = 0; I < Record.size(); ++I)
            if (Record[I].Control != Next->Record[I].Control)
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
        if (Owner)
            Host.AbortGesture();
        for (const TBoundsChange& Change : Record) {
            if (!Change.Control)
                continue;
            const TRect& R = New ? Change.NewBounds : Change.OldBounds;
            SetBounds(Change.Control, R.Left, R.Top, R.Width(), R.Height());
            if (Change.OldVisible == Change.NewVisible)
                continue;
            const bool Shown = New ? Change.NewVisible : Change.OldVisible;
            SetVisible(Change.Control, Shown);
            // A hidden control cannot stay selected.
            if (!Shown && Owner)
                Host.Deselect(Change.Control);
        }
        if (Owner)
            Host.PlaceHandles();
    }

    TUndoHost& Host;
    QPointer<QObject> Owner;
    const TGestureKind Kind;
    TGestureRecord Record;
    bool Pushed = false;
};

} // namespace

void TUndoRecorder::Record(TGestureKind Kind, TGestureRecord Changed)
{
    if (Stack && !Changed.empty())
        Stack->push(new TBoundsCommand(Host, Owner, Kind, std::move(Changed)));
}

} // namespace gripix
