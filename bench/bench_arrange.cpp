// The arranging gestures at scale: a marquee band over 1,000 controls, and a
// drag step that snaps among 1,000 siblings.
#include "bench.h"

#include <gripix/snaplines_p.h>

#include <QRegion>
#include <QRubberBand>

using namespace bench;

namespace {

constexpr int Siblings = 1000;

// The floor of a snapped step: the move panels and the guide lines on an
// overlay, each step repainting the old and new panels and the parts of the
// lines that came or went.
class TGuideOverlay : public TFrameOverlay {
public:
    using TFrameOverlay::TFrameOverlay;
    void SetLines(std::vector<QRect> Value)
    {
        QRegion Before;
        QRegion After;
        for (const QRect& R : Lines)
            Before += R;
        for (const QRect& R : Value)
            After += R;
        update(Before ^ After);
        Lines = std::move(Value);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        TFrameOverlay::paintEvent(Event);
        QPainter Painter(this);
        for (const QRect& R : Lines)
            Painter.fillRect(R, Qt::magenta);
    }

private:
    std::vector<QRect> Lines;
};

// The band grows back and forth over the whole Parent.
QPoint BandCorner(int Step)
{
    return Step % 2 ? QPoint(TEditedParent::Width - 2, TEditedParent::Height - 2) : QPoint(TEditedParent::Width / 2, TEditedParent::Height / 2);
}

void MarqueeRows(TTable& Table)
{
    TEditedParent G(Siblings);
    TEditedParent F(Siblings, TEditedParent::wNoController);
    G.Controller->SetMarqueeSelect(true);
    // The labels leave a pixel free around them: the corner is the bare Parent.
    const QPoint Bare(0, 0);
    int Step = 0;
    const TSamples Band = Measure([&] {
        if (Step == 0) {
            G.Pointer.Press(Bare);
            G.Pointer.Dispatch();
        }
        const QPoint To = BandCorner(Step++);
        return Seconds([&] {
            G.Pointer.Move(To);
            Settle();
        });
    });
    QRubberBand Rubber(QRubberBand::Rectangle, F.Parent);
    Rubber.show();
    int FloorStep = 0;
    const TSamples BandFloor = Measure([&] {
        const QPoint To = BandCorner(FloorStep++);
        return Seconds([&] {
            Rubber.setGeometry(QRect(QPoint(0, 0), To));
            Settle();
        });
    });
    Table.Row("marquee", "marquee band step over 1000 controls", Band, BandFloor, uSeconds);

    // The release selects every control the band touches: a fresh band over the whole Parent.
    G.Pointer.Release(BandCorner(Step));
    G.Controller->ClearTargets();
    Settle();
    const QPoint Far = BandCorner(1);
    G.Pointer.Press(Bare);
    G.Pointer.Dispatch();
    G.Pointer.Move(Far / 2);
    G.Pointer.Move(Far);
    Settle();
    TSamples Release;
    Release.Values.push_back(Seconds([&] {
        G.Pointer.Release(Far);
        Settle();
    }));
    // The offscreen screen is smaller than the Parent: the band reaches what lies on it.
    const int Selected = G.Controller->TargetCount();
    std::vector<std::unique_ptr<QWidget>> Handles;
    TSamples ReleaseFloor;
    ReleaseFloor.Values.push_back(Seconds([&] {
        Handles = PlainHandles(&F.Form, Selected * 8);
        Settle();
    }));
    Table.Row("marquee release", "marquee release selecting " + std::to_string(Selected) + " of 1000 controls", Release, ReleaseFloor, uSeconds);
}

void SnapRow(TTable& Table)
{
    TEditedParent G(Siblings);
    TEditedParent F(Siblings, TEditedParent::wNoController);
    G.Controller->SetSnapToSiblings(true);
    QWidget* Target = G.Children[Siblings / 2];
    G.Controller->AddTarget(Target);
    Settle();
    const QPoint From = G.Centre(Target);
    G.Pointer.Press(From);
    G.Pointer.Dispatch();
    Settle();
    int Step = 0;
    const TSamples Snapped = Measure([&] {
        // Three pixels off a sibling's edge, so that every step snaps.
        const QPoint To = From + QPoint(Step++ % 2 ? 3 : -3, 0);
        return Seconds([&] {
            G.Pointer.Move(To);
            Settle();
        });
    });
    G.Pointer.Release(From);
    Settle();
    // The floor shows what a snapped step shows: the panel where it snapped, and its guide lines.
    QWidget* Moved = F.Children[Siblings / 2];
    std::vector<TRect> Others;
    for (QLabel* Child : F.Children)
        if (Child != Moved)
            Others.push_back(TRect::FromQRect(Child->geometry()));
    const TSnapLines Lines(Others, TRect::FromQRect(F.Parent->rect()));
    struct TShown {
        QRect Frame;
        std::vector<QRect> Guides;
    };
    const auto Shown = [&](int DX) {
        const TRect Bounds = TRect::FromQRect(Moved->geometry()).Offset(DX, 0);
        const TSnapResult Snap = Lines.Snap(Bounds, G.Controller->SnapDistance(), bpNone);
        TShown Result {SnappedBounds(Bounds, Snap, bpNone).ToQRect(), {}};
        for (const TSnapGuide& Guide : Snap.Guides)
            Result.Guides.push_back(GuideRect(Guide).ToQRect());
        return Result;
    };
    const TShown Steps[2] = {Shown(-3), Shown(3)};
    TGuideOverlay Overlay(F.Parent);
    int FloorStep = 0;
    const TSamples Floor = Measure([&] {
        const TShown& Step = Steps[FloorStep++ % 2];
        return Seconds([&] {
            Overlay.SetFrames({Step.Frame});
            Overlay.SetLines(Step.Guides);
            Settle();
        });
    });
    Table.Row("snap", "snapped drag step among 1000 siblings", Snapped, Floor, uSeconds);
}

void Run()
{
    TTable Table("Arranging (floor: a rubber band moved, the handles' widgets shown, or the frames and guides on an overlay)");
    SnapRow(Table);
    MarqueeRows(Table);
}

} // namespace

BENCH_MAIN(Run)
