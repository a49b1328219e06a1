// Selecting many controls through the public API, from an empty selection
// until the handles are painted.
#include "bench.h"

using namespace bench;

namespace {

void Run()
{
    TTable Table("Selecting (floor: creating and showing 8 small widgets per control)");
    constexpr TBudget Budget;
    // Each child count gets its own pair of forms, one with a controller and one without, and both
    // are released before the next count.
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        for (int Targets : {1, 100, 1000, 10000}) {
            // With 1000 children the row for 10,000 targets does not exist, so that form yields
            // rows for 1, 100 and 1000.
            if (Targets > Children)
                break;
            const std::string Name = "selecting " + std::to_string(Targets) + " controls, " + std::to_string(Children)
                + " children";
            if (!Table.Runs("select", Name))
                break;
            // The controls are picked before timing starts, so choosing them costs the samples
            // nothing.
            const std::vector<QWidget*> Controls = G.Spread(Targets);
            const TSamples Gripix = Measure(
                [&] {
                    const double Took = Seconds([&] {
                        QElapsedTimer Wall;
                        Wall.start();
                        for (QWidget* Control : Controls) {
                            G.Controller->AddTarget(Control);
                            // Checked after each control, so a slow selection stops soon after the
                            // limit. The return leaves the timed lambda alone: Took is then above
                            // the limit, and the partial selection is still cleared below.
                            if (Wall.nsecsElapsed() * 1e-9 > Budget.RunLimit)
                                return;
                        }
                        Settle();
                    });
                    // Clearing and the settling after it are outside the timed part, and they give
                    // the next run its empty selection.
                    G.Controller->ClearTargets();
                    Settle();
                    return Took;
                },
                Budget);
            const std::vector<QWidget*> FloorControls = F.Spread(Targets);
            const TSamples Floor = Measure(
                [&] {
                    // Lives outside the timed lambda, so destroying the handles is not counted as
                    // part of creating them.
                    std::vector<std::unique_ptr<QWidget>> Handles;
                    const double Took = Seconds([&] {
                        QElapsedTimer Wall;
                        Wall.start();
                        for (QWidget* Control : FloorControls) {
                            for (auto& Handle : PlainHandles(&F.Form, 8))
                                Handles.push_back(std::move(Handle));
                            // Points at the first of the eight handles just added: after the third
                            // control the vector holds 24 and this is index 16. The address is
                            // taken afresh each time because push_back may have moved the array.
                            PlaceHandles(Control->geometry(), &Handles[Handles.size() - 8]);
                            if (Wall.nsecsElapsed() * 1e-9 > Budget.RunLimit)
                                return;
                        }
                        Settle();
                    });
                    Handles.clear();
                    Settle();
                    return Took;
                },
                Budget);
            Table.Row("select", Name, Gripix, Floor, uSeconds);
        }
    }
}

} // namespace

BENCH_MAIN(Run)
