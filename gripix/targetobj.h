#pragma once
// One selected control: its grab handles, and the geometry of a move or
// resize gesture (the bounds at its start, as dragged so far, and as last
// shown as the drag frame), all in the client coordinates of the control's
// own parent.

#include <gripix/gripix_export.h>
#include <gripix/sizebtn.h>
#include <gripix/types.h>
#include <gripix/platform/canvas.h>

#include <QObject>
#include <QPointer>
#include <array>

class QWidget;

namespace gripix {

class TGripix;

class GRIPIX_EXPORT TTargetObj {
public:
    // Creates the eight handles hidden; nothing is placed yet.
    TTargetObj(TGripix* AController, QWidget* ATarget);
    ~TTargetObj();
    TTargetObj(const TTargetObj&) = delete;
    TTargetObj& operator=(const TTargetObj&) = delete;

    TSizeBtn* Button(TBtnPos Pos) const { return Buttons[Pos]; }

    // Shows the handles in use by the handle count and hides the others.
    void ShowButtonsByCount();
    // Places the handles in use around the control, as child windows of the parent form.
    void PlaceButtons();

    // The gesture: dx and dy are the whole displacement since the press.
    void BeginDrag();
    void DragMove(int dx, int dy);
    void DragSize(int dx, int dy, TBtnPos Pos);
    void EndDrag();
    // Lets handles follow the drag frame (A, B: its corners in the parent form's client coordinates).
    void PlaceButtonsOnFrame(TPoint A, TPoint B, TReSizeFrameType Kind);
    // Draws the move panel of a dragged target on the controller's Parent.
    void PaintFrame();

    TGripix* const Controller;
    QWidget* const Target;
    platform::TPen SavedPen;
    platform::TBrush SavedBrush;
    bool Dragging = false;
    TRect CurRect;
    TRect PaintedRect;
    TRect StartRect;
    QMetaObject::Connection DestroyWatch;
    // The record's place in the controller's list.
    int ListIndex = -1;

private:
    // Puts handle Pos at its place on the rectangle whose top-left is Origin.
    void PlaceButton(TBtnPos Pos, TPoint Origin, int W, int H);

    std::array<QPointer<TSizeBtn>, bpBottomLeft + 1> Buttons;
};

} // namespace gripix
