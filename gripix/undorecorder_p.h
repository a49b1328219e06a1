#pragma once
// The undo recorder: the one place that turns a finished gesture into a
// command on the application's undo stack.

#include <gripix/gesturerecord_p.h>

#include <QPointer>
#include <QUndoStack>

class QWidget;

namespace gripix {

// What the commands ask of their controller when they undo or redo.
class TUndoHost {
public:
    // A gesture under way ends first, keeping the targets where they are.
    virtual void AbortGesture() = 0;
    // A control the command hides leaves the selection.
    virtual void Deselect(QWidget* Control) = 0;
    // The handles follow the bounds the command gave.
    virtual void PlaceHandles() = 0;

protected:
    ~TUndoHost() = default;
};

class TUndoRecorder {
public:
    // Owner: the object whose life bounds the host's; a command outliving it
    // still puts the controls back.
    TUndoRecorder(TUndoHost& Host, QObject* Owner) : Host(Host), Owner(Owner) {}
    TUndoRecorder(const TUndoRecorder&) = delete;
    TUndoRecorder& operator=(const TUndoRecorder&) = delete;

    // Pushes the gesture (only controls it changed) as one command, when a stack is set.
    void Record(TGestureKind Kind, TGestureRecord Changed);

    // The UndoStack property; none again when the stack is destroyed.
    QPointer<QUndoStack> Stack;

private:
    TUndoHost& Host;
    QObject* const Owner;
};

} // namespace gripix
