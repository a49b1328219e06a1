#pragma once
// Snap guides during a drag: the moving selection's bounding box snaps onto
// the unselected registered siblings and the Parent's edges, and the lines
// it snapped along are drawn on the overlay until the drop.

#include <gripix/snaplines_p.h>
#include <gripix/types.h>

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace gripix {

namespace platform {
class TCanvas;
}

// What the snap guides ask of their controller.
class TSnapHost {
public:
    // The Parent: its client area is snapped to, and the guides are drawn
    // in its coordinates.
    virtual QWidget* EditedParent() const = 0;
    // The container of the first target, whose coordinates the snapping
    // uses; null without targets.
    virtual QWidget* SnapHolder() const = 0;
    // The bounds of the unselected, visible registered controls in Holder.
    virtual std::vector<TRect> SnapSiblings(const QWidget* Holder) const = 0;
    // The bounding box in Holder's coordinates of the targets as a step
    // of dx, dy from the press would place them; none without targets.
    virtual std::optional<TRect> DraggedBox(const QWidget* Holder, int dx, int dy) const = 0;
    // Repaints an area of the overlay the guides are drawn on.
    virtual void InvalidateGuides(const TRect& Area) = 0;

protected:
    ~TSnapHost() = default;
};

class TSnapGuides {
public:
    explicit TSnapGuides(TSnapHost& Host);
    ~TSnapGuides();
    TSnapGuides(const TSnapGuides&) = delete;
    TSnapGuides& operator=(const TSnapGuides&) = delete;

    // At the press: the siblings' lines are taken once and sorted, so that a
    // step costs no walk over the registrations nor over the siblings.
    void Begin();
    // A step of dx, dy from the press (Pos: the dragged handle, bpNone for a
    // move) snaps onto the lines and shows the guides; Snapped says per
    // axis whether it snapped, so that the grid leaves that axis alone.
    void Step(int& dx, int& dy, TBtnPos Pos, bool& SnappedX, bool& SnappedY);
    // The drop, or any other end: the guides go.
    void End();
    // Draws the guides, inside a paint of the overlay.
    void Paint(platform::TCanvas& Canvas) const;

    // The SnapToSiblings, SnapDistance and SnapEqualSpacing properties.
    bool Enabled = false;
    int Distance = 5;
    bool EqualSpacing = false;

private:
    void ShowGuides(std::vector<TRect> Lines);

    TSnapHost& Host;
    QPointer<QWidget> Holder;          // the first target's parent, whose coordinates the snapping uses
    std::unique_ptr<TSnapLines> Lines; // of the unselected siblings and the Parent's client area
    std::vector<TRect> Guides;         // the lines shown, in the Parent's coordinates
};

} // namespace gripix
