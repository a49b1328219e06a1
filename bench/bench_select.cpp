// Selecting many controls, from an empty selection until the handles are
// painted: through the public API, by shift-clicks and by a marquee band.
#include "bench.h"

#include <QRubberBand>

using namespace bench;

namespace {

constexpr TBudget Budget;

std::string Sized(const char* What, int Targets, int Children)
{
    return std::string(What) + ", " + std::to_string(Targets) + " targets, " + std::to_string(Children) + " children";
}

// Times Select, a selection of the whole of Controls that gives up after the
// run limit, and empties the selection untimed.
TSamples Selecting(TEditedParent& G, const std::function<void(QWidget*)>& Select, const std::vector<QWidget*>& Controls)
{
    return Measure(
        [&] {
            const double Took = Seconds([&] {
                QElapsedTimer Wall;
                Wall.start();
                for (QWidget* Control : Controls) {
                    Select(Control);
                    if (Wall.nsecsElapsed() * 1e-9 > Budget.RunLimit)
                        return;
                }
                Settle();
            });
            G.Controller->ClearTargets();
            Settle();
            return Took;
        },
        Budget);
}

// The floor of a selection: Show puts the handles on the overlay.
TSamples FloorSelecting(TOverlay& Overlay, const std::function<void()>& Show)
{
    return Measure(
        [&] {
            const double Took = Seconds([&] {
                Show();
                Settle();
            });
            Overlay.SetHandles({});
            Settle();
            return Took;
        },
        Budget);
}

void SelectRows(TTable& Table, TEditedParent& G, TEditedParent& F, TOverlay& Overlay, int Targets)
{
    const int Children = int(G.Children.size());
    const std::vector<QWidget*> Controls = G.Spread(Targets);
    const std::vector<QWidget*> FloorControls = F.Same(Controls);
    const std::string Api = Sized("select through the API", Targets, Children);
    if (Table.Runs("api", Api))
        Table.Row("api", Api, Selecting(
                                  G, [&](QWidget* C) { G.Controller->AddTarget(C); }, Controls),
                  FloorSelecting(Overlay, [&] { Overlay.SetHandles(Geometries(FloorControls)); }),
                  uSeconds);

    // Each click is painted before the next, as a user sees it.
    const std::string Clicks = Sized("select by shift-clicks", Targets, Children);
    if (Targets > 1000 || !Table.Runs("clicks", Clicks))
        return;
    G.Pointer.Modifiers = Qt::ShiftModifier;
    const TSamples Gripix = Selecting(
        G,
        [&](QWidget* C) {
            G.Pointer.Click(G.Centre(C));
            Settle();
        },
        Controls);
    G.Pointer.Modifiers = Qt::NoModifier;
    F.Pointer.Modifiers = Qt::ShiftModifier;
    const TPressHandles Selector(F.Parent, Overlay, TPressHandles::phAdd);
    const TSamples Floor = FloorSelecting(Overlay, [&] {
        for (QWidget* C : FloorControls) {
            F.Pointer.Click(F.Centre(C));
            Settle();
        }
    });
    F.Pointer.Modifiers = Qt::NoModifier;
    Table.Row("clicks", Clicks, Gripix, Floor, uSeconds);
}

// The band's far corner for a marquee that touches about Targets controls:
// the centre of the last one of a block of them in the top-left corner.
QPoint BandCorner(const TEditedParent& G, int Targets)
{
    if (Targets >= int(G.Children.size()))
        return {TEditedParent::Width - 1, TEditedParent::Height - 1};
    const int Columns = std::min(G.Columns, Targets == 1 ? 1 : Targets == 100 ? 10
                                                                              : 40);
    const int Rows = std::min(int(G.Children.size()) / G.Columns, (Targets + Columns - 1) / Columns);
    return G.Centre(G.At(Rows - 1, Columns - 1));
}

void MarqueeRows(TTable& Table, TEditedParent& G, TEditedParent& F, TOverlay& Overlay, int Targets)
{
    const int Children = int(G.Children.size());
    G.Controller->SetMarqueeSelect(true);
    // The labels leave a pixel free around them: the left edge is the bare
    // Parent (and a null point would be taken for the form's centre).
    const QPoint Bare(0, 1);
    const QPoint Far = BandCorner(G, Targets);
    const QPoint Near = Far / 2;
    // The band grows back and forth.
    const auto Corner = [&](int Step) { return Step % 2 ? Far : Near; };
    // From the press to the pointer, the pointer's pixel excluded, as the controller's band.
    const auto Band = [&](QPoint To) { return QRect(Bare, QSize(To.x() - Bare.x(), To.y() - Bare.y())); };
    int Step = 0;
    G.Pointer.Press(Bare);
    G.Pointer.Dispatch();
    const TSamples Steps = Measure([&] {
        const QPoint To = Corner(Step++);
        return Seconds([&] {
            G.Pointer.Move(To);
            Settle();
        });
    });
    G.Pointer.Release(Corner(Step - 1));
    G.Controller->ClearTargets();
    Settle();
    int FloorStep = 0;
    TSamples BandFloor;
    {
        QRubberBand Rubber(QRubberBand::Rectangle, F.Parent);
        Rubber.show();
        BandFloor = Measure([&] {
            const QPoint To = Corner(FloorStep++);
            return Seconds([&] {
                Rubber.setGeometry(Band(To));
                Settle();
            });
        });
    }
    Settle();
    const std::string Shape = std::to_string(Far.x()) + "x" + std::to_string(Far.y());
    Table.Row("band", "marquee band step, " + Shape + ", " + std::to_string(Children) + " children", Steps, BandFloor,
              uSeconds);

    // The release selects every control the band touches.
    std::vector<QWidget*> Selected;
    const TSamples Release = Measure(
        [&] {
            G.Pointer.Press(Bare);
            G.Pointer.Dispatch();
            G.Pointer.Move(Near);
            G.Pointer.Move(Far);
            Settle();
            const double Took = Seconds([&] {
                G.Pointer.Release(Far);
                Settle();
            });
            Selected = G.Selected();
            G.Controller->ClearTargets();
            Settle();
            return Took;
        },
        Budget);
    G.Controller->SetMarqueeSelect(false);
    // The floor's band goes, and the handles of the children it touches show.
    size_t Touched = 0;
    const TSamples ReleaseFloor = Measure(
        [&] {
            auto* Rubber = new QRubberBand(QRubberBand::Rectangle, F.Parent);
            Rubber->setGeometry(Band(Far));
            Rubber->show();
            Settle();
            const double Took = Seconds([&] {
                const QRect Area = Rubber->geometry();
                delete Rubber;
                std::vector<QRect> Bounds;
                for (const QLabel* Child : F.Children)
                    if (Child->geometry().intersects(Area))
                        Bounds.push_back(Child->geometry());
                Overlay.SetHandles(Bounds);
                Touched = Bounds.size();
                Settle();
            });
            Overlay.SetHandles({});
            Settle();
            return Took;
        },
        Budget);
    const std::string Name = Sized("marquee release", int(Selected.size()), Children);
    if (Touched == Selected.size())
        Table.Row("release", Name, Release, ReleaseFloor, uSeconds);
    else
        Table.NotMeasured("release", Name, "not measured", "the floor's band touched " + std::to_string(Touched));
}

void Run()
{
    TTable Table("Selecting (floor: the handles' figures drawn on one overlay; a rubber band of the same size)");
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        TOverlay Overlay(&F.Form);
        for (int Targets : {1, 100, 1000, 10000}) {
            if (Targets > Children)
                break;
            SelectRows(Table, G, F, Overlay, Targets);
        }
        for (int Targets : {1, 100, 1000})
            MarqueeRows(Table, G, F, Overlay, Targets);
    }
}

} // namespace

BENCH_MAIN(Run)
