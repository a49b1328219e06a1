#pragma once
// The undo recorder: the one place that turns a finished gesture into a
// command on the application's undo stack.

#include <gripix/gesturerecord_p.h>
#include <gripix/stackorder_p.h>

#include <QList>
#include <QPointer>
#include <QUndoStack>

class QWidget;

namespace gripix {

// What the commands ask of their controller when they undo or redo.
class TUndoHost {
public:
    // The gesture under way goes back to its press, pushing nothing; its
    // events come once the command is over.
    virtual void RevertGesture() = 0;
    // The controls the command hid leave the selection, as one change.
    virtual bool Deselect(const QList<QPointer<QWidget>>& Controls) = 0;
    // The handles follow the bounds the command gave.
    virtual void PlaceHandles() = 0;
    // Tells that the command moved Control into another parent; whether
    // the host outlived it.
    virtual bool AnnounceParent(QWidget* Control, const TParentChange& Change) = 0;

protected:
    ~TUndoHost() = default;
};

class TUndoRecorder {
public:
    // Owner: the object whose life bounds the host's; a command outliving it
    // still puts the controls back.
    TUndoRecorder(TUndoHost& Host, QObject* Owner);
    ~TUndoRecorder();
    TUndoRecorder(const TUndoRecorder&) = delete;
    TUndoRecorder& operator=(const TUndoRecorder&) = delete;

    // Pushes the gesture (only controls it changed) as one command, when a
    // stack is set; whether the owner outlived the stack's signals.
    bool Record(TGestureKind Kind, TGestureRecord Changed);
    // Pushes a change of the z order, from Old to New, as one command.
    bool RecordStack(TStackRecord Old, TStackRecord New);
    // Calls off the gesture of every controller that pushes onto Stack, as
    // the stack is about to run a command: a push from inside the command
    // would drop commands the stack still uses.
    static void CallOffGestures(const QUndoStack* Stack);

    // The UndoStack property; none again when the stack is destroyed.
    QPointer<QUndoStack> Stack;

private:
    // Every recorder that exists, in the order they were made.
    static QList<TUndoRecorder*>& Recorders();

    TUndoHost& Host;
    QObject* const Owner;
};

} // namespace gripix
