// The undo recorder and its command: a finished gesture on the undo stack.
#include <gripix/undorecorder_p.h>

#include <gripix/stackorder_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/reparent_p.h>

#include <QCoreApplication>
#include <QUndoCommand>
#include <utility>
#include <vector>

namespace gripix {

using namespace platform;

namespace {

QString GestureText(TGestureKind Kind)
{
    switch (Kind) {
    case gkMove:
    case gkKeyMove: return QCoreApplication::translate("gripix::TUndoRecorder", "Move");
    case gkResize:
    case gkKeyResize: return QCoreApplication::translate("gripix::TUndoRecorder", "Resize");
    case gkArrange: return QCoreApplication::translate("gripix::TUndoRecorder", "Arrange");
    case gkRestoreLayout: return QCoreApplication::translate("gripix::TUndoRecorder", "Restore Layout");
    }
    return {};
}

// A command of the controller's on the undo stack: before it puts the
// controls back, a gesture under way is called off, not finished (its
// command would be pushed while the stack runs this one, and a push drops
// the commands above the index, this one on a redo, or past the limit);
// after it, the handles follow. No handler runs while the stack runs the
// command: one that clears or deletes the stack would free the command
// from under the stack. The events wait until the stack is done.
class TEditCommand : public QUndoCommand {
public:
    TEditCommand(const QString& Text, TUndoHost& Host, QObject* Owner, const QUndoStack* Stack)
        : QUndoCommand(Text)
        , Host(Host)
        , Owner(Owner)
        , Stack(Stack)
    {
    }

    void undo() override { Apply(false); }
    void redo() override
    {
        // Pushing runs redo once; the gesture has made the change already.
        if (std::exchange(Pushed, true))
            Apply(true);
    }

protected:
    virtual void PutBack(bool New) = 0;

    TUndoHost& Host;
    QPointer<QObject> Owner;

private:
    void Apply(bool New)
    {
        TUndoRecorder::CallOffGestures(Stack);
        PutBack(New);
        if (Owner)
            Host.PlaceHandles();
        if (Owner)
            Announce();
    }
    // Tells what the command changed, once the handles follow it.
    virtual void Announce() {}

    // The stack that owns the command.
    const QUndoStack* const Stack;
    bool Pushed = false;
};

// One finished gesture. Undo and redo put every control's bounds and
// visibility back exactly as recorded, past the tags, alignments and
// constraints that limited the gesture; a control that is gone is skipped
// and the others still follow.
class TBoundsCommand : public TEditCommand {
public:
    TBoundsCommand(TUndoHost& Host, QObject* Owner, const QUndoStack* Stack, TGestureKind Kind, TGestureRecord Record)
        : TEditCommand(GestureText(Kind), Host, Owner, Stack)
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

private:
    void PutBack(bool New) override
    {
        // Into their parents first, then the bounds in them; a control whose
        // parent is gone, or that could not go back, keeps its place.
        Moved.clear();
        struct TBack {
            int Index;
            TReparent Move;
            QPointer<QWidget> From;
        };
        std::vector<TBack> Back;
        for (const TBoundsChange& Change : Record)
            if (Change.Control && Change.Parents && Holder(Change, New))
                Back.push_back({New ? Change.Parents->NewIndex : Change.Parents->OldIndex, {Change.Control, Holder(Change, New)}, Change.Control->parentWidget()});
        // From the lowest place up, so that each finds the place it had among the siblings.
        std::stable_sort(Back.begin(), Back.end(), [](const TBack& A, const TBack& B) { return A.Index < B.Index; });
        std::vector<TReparent> Moves;
        for (const TBack& B : Back)
            Moves.push_back(B.Move);
        ReparentAll(Moves);
        for (const TBack& B : Back) {
            QWidget* Control = B.Move.Control;
            if (Control->parentWidget() == B.From)
                continue;
            PlaceInStack(Control, B.Index);
            Moved.push_back({Control, {B.From, Control->parentWidget(), -1, -1}});
        }
        QList<QPointer<QWidget>> Hidden;
        for (const TBoundsChange& Change : Record) {
            if (!Change.Control || (Change.Parents && Change.Control->parentWidget() != Holder(Change, New)))
                continue;
            SetBoundsInParent(Change.Control, New ? Change.NewBounds : Change.OldBounds);
            if (Change.OldVisible == Change.NewVisible)
                continue;
            const bool Shown = New ? Change.NewVisible : Change.OldVisible;
            SetVisible(Change.Control, Shown);
            // A hidden control cannot stay selected.
            if (!Shown)
                Hidden.append(Change.Control);
        }
        if (Hidden.isEmpty() || !Owner)
            return;
        QMetaObject::invokeMethod(
            Owner, [&Host = Host, Hidden] { Host.Deselect(Hidden); }, Qt::QueuedConnection);
    }
    void Announce() override
    {
        // A handler may free the controller, or the command with its stack.
        TUndoHost* const To = &Host;
        const auto Told = Moved;
        for (const auto& [Control, Change] : Told)
            if (Control && !To->AnnounceParent(Control, Change))
                return;
    }
    static QWidget* Holder(const TBoundsChange& Change, bool New)
    {
        return New ? Change.Parents->NewParent : Change.Parents->OldParent;
    }

    const TGestureKind Kind;
    TGestureRecord Record;
    // The controls the last undo or redo moved into another parent.
    std::vector<std::pair<QPointer<QWidget>, TParentChange>> Moved;
};

// A change of the z order: undo and redo put the sibling order of every
// container it touched back as recorded.
class TStackCommand : public TEditCommand {
public:
    TStackCommand(TUndoHost& Host, QObject* Owner, const QUndoStack* Stack, TStackRecord Old, TStackRecord New)
        : TEditCommand(GestureText(gkArrange), Host, Owner, Stack)
        , Old(std::move(Old))
        , New(std::move(New))
    {
    }

private:
    void PutBack(bool ToNew) override { RestoreStack(ToNew ? New : Old); }

    const TStackRecord Old;
    const TStackRecord New;
};

} // namespace

TUndoRecorder::TUndoRecorder(TUndoHost& Host, QObject* Owner)
    : Host(Host)
    , Owner(Owner)
{
    Recorders().append(this);
}

TUndoRecorder::~TUndoRecorder()
{
    Recorders().removeOne(this);
}

QList<TUndoRecorder*>& TUndoRecorder::Recorders()
{
    static QList<TUndoRecorder*> Live;
    return Live;
}

bool TUndoRecorder::Record(TGestureKind Kind, TGestureRecord Changed)
{
    if (!Stack || Changed.empty())
        return true;
    // The stack's own signals run user code as well.
    return Outlives(Owner, [&] { Stack->push(new TBoundsCommand(Host, Owner, Stack, Kind, std::move(Changed))); });
}

bool TUndoRecorder::RecordStack(TStackRecord Old, TStackRecord New)
{
    if (!Stack)
        return true;
    return Outlives(Owner, [&] { Stack->push(new TStackCommand(Host, Owner, Stack, std::move(Old), std::move(New))); });
}

void TUndoRecorder::CallOffGestures(const QUndoStack* Stack)
{
    // A controller's events may free another, and its recorder with it.
    std::vector<std::pair<QPointer<QObject>, TUndoHost*>> Pushing;
    for (const TUndoRecorder* Recorder : Recorders())
        if (Recorder->Stack == Stack)
            Pushing.emplace_back(Recorder->Owner, &Recorder->Host);
    for (const auto& [Owner, Host] : Pushing)
        if (Owner)
            Host->RevertGesture();
}

} // namespace gripix
