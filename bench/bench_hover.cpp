// The pointer, no button held, going on and off a handle of a selection:
// the handle takes its hover look and the cursor changes.
#include "bench.h"

using namespace bench;

namespace {

// The bottom-right handle of the first target, eighth in the overlay's list.
constexpr int OverlayHandle = 7;

void Run()
{
    TTable Table("Hover (floor: the same moves delivered by Qt, the handle's figure repainted, the cursor set)");
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        TOverlay Overlay(&F.Form);
        const std::string Family = "hover" + std::to_string(Children);
        for (int Targets : {1, 100, 1000}) {
            const std::string Name = "hover on and off a handle, " + std::to_string(Targets) + " targets, "
                + std::to_string(Children) + " children";
            if (!Table.Runs(Family, Name))
                break;
            // Leaving the loop instead of going on to the next count skips the larger selections
            // too, as they would need even more time.
            if (!G.Select(Targets, 20)) {
                Table.NotMeasured(Family, Name, "over budget", "selecting them took over 20 s");
                break;
            }
            const QPoint On = G.Centre(G.Controller->TargetObj(0)->Button(bpBottomRight));
            // Inside the control, clear of its handles.
            const QPoint Off = On - QPoint(6, 6);
            // Odd steps are on the handle and even ones off it. The pointer starts at Off and each
            // sample increments Step before using it, so the first goes to On, the second back to
            // Off, and each move crosses the handle's edge.
            const auto At = [&](int Step) { return Step % 2 ? On : Off; };
            G.Pointer.Move(Off);
            Settle();
            int Step = 0;
            const TSamples Gripix = Measure([&] {
                const QPoint To = At(++Step);
                return Seconds([&] {
                    G.Pointer.Move(To);
                    Settle();
                });
            });
            // The floor uses the counterparts of the controls that really were selected, taken
            // while the selection still stands.
            const std::vector<QWidget*> FloorTargets = F.Same(G.Selected());
            Overlay.SetHandles(Geometries(FloorTargets));
            F.Pointer.Move(Off);
            Settle();
            // The floor's pointer was just put at Off, so the count must be even again for its
            // first move to go onto the handle.
            Step = 0;
            const TSamples Floor = Measure([&] {
                const QPoint To = At(++Step);
                return Seconds([&] {
                    F.Pointer.Move(To);
                    Overlay.RepaintHandle(OverlayHandle);
                    // Step was already incremented for To, so an odd value means the pointer is
                    // now on the handle and gets the resize cursor.
                    FloorTargets.front()->setCursor(Step % 2 ? Qt::SizeFDiagCursor : Qt::PointingHandCursor);
                    Settle();
                });
            });
            Table.Row(Family, Name, Gripix, Floor, uSeconds);
            // G, F and the overlay serve all target counts of this size, so both sides are emptied
            // before the next selection.
            Overlay.SetHandles({});
            G.Controller->ClearTargets();
            Settle();
        }
    }
}

} // namespace

BENCH_MAIN(Run)
