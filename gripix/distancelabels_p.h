#pragma once
// Distance labels during a drag: the gaps from the moving selection's
// bounding box to the nearest unselected registered sibling or the Parent's
// edge on each side, as labels of their length in the middle of each gap on
// the overlay until the drop.

#include <gripix/gripix_export.h>
#include <gripix/types.h>
#include <gripix/platform/graphics.h>

#include <QFont>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QWidget;

namespace gripix {

namespace platform {
class TCanvas;
}

// The gap between a box and what lies nearest on one side of it.
struct TDistance {
    TBtnPos Side = bpNone; // bpLeft, bpTop, bpRight or bpBottom
    int Value = 0;         // the gap's length in pixels
    TRect Line;            // one pixel wide, across the gap, where the two face each other
    constexpr bool operator==(const TDistance&) const = default;
};

// On each side of Box (left, top, right, bottom), the gap to the nearest
// sibling that lies wholly on that side and faces Box across it, else to
// the Container's edge; a side without a gap (touching, overlapping, or
// outside the container) has none. Pure arithmetic in one coordinate system.
GRIPIX_AUTOTEST_EXPORT std::vector<TDistance> BoxDistances(const TRect& Box, const std::vector<TRect>& Siblings, const TRect& Container);

// What the distance labels ask of their controller.
class TDistanceHost {
public:
    // The Parent: its client area is measured to, its font labels the
    // gaps, and the labels are drawn in its coordinates.
    virtual QWidget* EditedParent() const = 0;
    // The container of the first target, whose coordinates the measuring
    // uses; null without targets.
    virtual QWidget* SnapHolder() const = 0;
    // The bounds of the unselected, visible registered controls in Holder.
    virtual std::vector<TRect> SnapSiblings(const QWidget* Holder) const = 0;
    // The bounding box in Holder's coordinates of the targets as the drag
    // has them now; none without targets.
    virtual std::optional<TRect> MovingBox(const QWidget* Holder) const = 0;
    // Repaints an area of the overlay the labels are drawn on.
    virtual void InvalidateGuides(const TRect& Area) = 0;

protected:
    ~TDistanceHost() = default;
};

class TDistanceLabels {
public:
    explicit TDistanceLabels(TDistanceHost& Host);
    TDistanceLabels(const TDistanceLabels&) = delete;
    TDistanceLabels& operator=(const TDistanceLabels&) = delete;

    // At the press: the siblings are taken once, and the labels show.
    void Begin();
    // After each step of the drag: the labels follow the moving box.
    void Step();
    // The drop, or any other end: the labels go.
    void End();
    // Draws the labels, inside a paint of the overlay.
    void Paint(platform::TCanvas& Canvas) const;

    // The ShowDistances property.
    bool Enabled = false;

private:
    struct TLabel {
        TRect Box; // in the Parent's coordinates
        QString Text;
        bool operator==(const TLabel&) const = default;
    };
    void Show(std::vector<TLabel> Labels);
    // The digits as labels draw them, once per font: drawing text anew at
    // every step costs more than the rest of the labels together.
    void RenderDigits();

    TDistanceHost& Host;
    QPointer<QWidget> Holder;    // the first target's parent, whose coordinates the measuring uses
    std::vector<TRect> Siblings; // of the unselected siblings, at the press
    TRect Container;             // the Parent's client area in Holder's coordinates
    TPoint ToParent;             // from Holder's coordinates to the Parent's
    QFont Font;
    std::optional<QFont> RenderedFont;
    std::array<platform::TPicture, 10> Digits;
    std::vector<TLabel> Labels; // shown
};

} // namespace gripix
