#pragma once
// One selected control: its grab handles, and the geometry of a move or
// resize gesture (the bounds at its start, as dragged so far, and as last
// shown as the drag frame), all in the client coordinates of the control's
// own parent.

#include <gripix/gripix_export.h>
#include <gripix/sizebtn.h>
#include <gripix/types.h>
#include <gripix/platform/canvas.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVarLengthArray>
#include <array>
#include <memory>

class QWidget;

namespace gripix {

class TGripix;
struct TBoundsChange;
struct TEdgeShift;

class GRIPIX_EXPORT TTargetObj {
public:
    // Creates the eight handles hidden, as children of the parent form;
    // nothing is placed yet.
    TTargetObj(TGripix* AController, QWidget* ATarget);
    ~TTargetObj();
    TTargetObj(const TTargetObj&) = delete;
    TTargetObj& operator=(const TTargetObj&) = delete;

    // The handle at Pos as an object of its own, made when first asked
    // for; null for bpNone.
    TSizeBtn* Button(TBtnPos Pos) const;
    // The handle at Pos as it is drawn now: its TSizeBtn once made.
    TGrabHandle* Handle(TBtnPos Pos) const;

    // The handles in use decide their looks, the control's Tag read once.
    void RefreshLooks();
    // The handles in use are neither pressed nor hovered any more, without
    // an unhover event (see TGrabHandle::LetGo).
    void LetGoButtons();
    // Shows the handles in use by the handle count, placed, and hides the others.
    void ShowButtonsByCount();
    // Places the handles in use around the control, as child windows of the parent form.
    void PlaceButtons();

    // The gesture: dx and dy are the whole displacement since the press.
    void BeginDrag();
    void DragMove(int dx, int dy);
    void DragSize(int dx, int dy, TBtnPos Pos);
    void DragSize(const TEdgeShift& Shift);
    // Where DragMove (Gesture scsMoving) or DragSize through the handle at
    // Pos (scsSizing) would put the control, in its parent's coordinates.
    TRect DraggedRect(TSCState Gesture, int dx, int dy, TBtnPos Pos) const;
    // Applies the dragged bounds to the control; what changed, for the gesture's record.
    TBoundsChange EndDrag();
    // Ends the drag with the control back at its bounds of the press; nothing
    // when the target takes no part in a drag.
    void RevertDrag();
    // One step of the drag: the control follows (with ApplySizes) and the
    // handles follow the frame. Nothing happens when the dragged bounds did
    // not change since the panel was last shown.
    void FollowDrag();
    // Asks for the panel's repaint at its old and new areas, once the
    // control and its handles followed the step.
    void InvalidateFrame();
    // Lets handles follow the drag frame (A, B: its corners in the parent form's client coordinates).
    void PlaceButtonsOnFrame(TPoint A, TPoint B, TReSizeFrameType Kind);
    // Draws the move panel of a dragged target, inside a paint of the Parent's overlay.
    void PaintFrame(platform::TCanvas& Canvas);
    // What a panel at R covers on the Parent, its pen included.
    QRect PanelArea(const TRect& R) const;

    TGripix* const Controller;
    QWidget* const Target;
    platform::TPen SavedPen;
    platform::TBrush SavedBrush;
    bool Dragging = false;
    // Tagged BlockAll at the press: the drag leaves it as it is (read once,
    // as every step and every paint of the panels would ask).
    bool Immovable = false;
    // Inside another target at the press, which carries it (InsideTarget): a move leaves
    // it where it is in its container, a resize changes its size there only,
    // so that it moves once, with its container; it shows no panel of its own.
    bool Carried = false;
    // The control followed a step of the drag (ApplySizes was on then): it
    // is not where the press found it, whatever ApplySizes says at the drop.
    bool Followed = false;
    // From the target's parent's client coordinates to the Parent's.
    TPoint ToParent;
    TRect CurRect;
    TRect PaintedRect;
    TRect StartRect;
    // The bounds at the press as the undo record keeps them (see BoundsInParent).
    TRect StartInParent;
    QMetaObject::Connection DestroyWatch;
    // The controller's list keeps this; its IndexOf gives the record's place.
    int ListSlot = -1;
    // Something else moved the control (or one of its containers) since
    // the handles were last placed.
    bool ButtonsStale = false;

private:
    // Puts handle Pos at its place on the rectangle whose top-left is Origin.
    void PlaceButton(TBtnPos Pos, TPoint Origin, int W, int H);
    void ApplyLiveBounds();
    // Where an edge shift puts the control, from its bounds at the press.
    TRect Sized(const TEdgeShift& Shift) const;
    // Whether the move panel shows in the present gesture.
    bool PanelShown() const;
    // A rectangle in the target's parent coordinates, in the Parent's (as
    // the containers lay at the press).
    TRect OnParent(const TRect& R) const;
    void InvalidatePanel(const TRect& R) const;

    // The eight handles in one block, owned here alone (a guarded pointer
    // would cost each a shared count of its own).
    struct THandles;
    std::unique_ptr<THandles> Handles;
    // The control's containers below the form, whose bounds move the
    // handles: mostly one, kept here.
    QVarLengthArray<QPointer<QWidget>, 1> Watched;
};

} // namespace gripix
