// One arrow-key step of the whole selection.
#include "bench.h"

using namespace bench;

namespace {

void Run()
{
    TTable Table("Arrow keys (floor: setGeometry of the controls, their handles' figures moved on one overlay)");
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        TOverlay Overlay(&F.Form);
        const std::string Family = "keys" + std::to_string(Children);
        for (int Targets : {1, 100, 1000}) {
            const std::string Name = "key nudge, " + std::to_string(Targets) + " targets, " + std::to_string(Children)
                + " children";
            if (!Table.Runs(Family, Name))
                break;
            if (!G.Select(Targets, 20)) {
                Table.NotMeasured(Family, Name, "over budget", "selecting them took over 20 s");
                break;
            }
            int Step = 0;
            bool Moves = true;
            const TSamples Gripix = Measure([&] {
                // Right and Left take turns, beginning with Right, so the selection returns after
                // two samples and does not drift across the Parent however many are taken.
                const Qt::Key Key = Step++ % 2 ? Qt::Key_Left : Qt::Key_Right;
                const int Before = G.Controller->Targets(0)->x();
                const double Took = Seconds([&] {
                    QTest::keyClick(&G.Form, Key);
                    Settle();
                });
                // Compared after the settling and outside the timer. The first target stands for
                // the whole selection, and a single key without effect discards the row.
                Moves = Moves && G.Controller->Targets(0)->x() != Before;
                return Took;
            });
            // The selection may stay as it is on this way out: the break ends the passes over this
            // Parent, and the next child count builds a new one.
            if (!Moves) {
                Table.NotMeasured(Family, Name, "not measured", "a key moved nothing");
                break;
            }
            // Taken before ClearTargets, so that the floor moves the counterparts of the same
            // controls.
            const std::vector<QWidget*> FloorTargets = F.Same(G.Selected());
            Overlay.SetHandles(Geometries(FloorTargets));
            Settle();
            Step = 0;
            const TSamples Floor = Measure([&] {
                // The same back and forth as the keys: 8 pixels right on even steps, 8 left on odd
                // ones.
                const int DX = Step++ % 2 ? -8 : 8;
                return Seconds([&] {
                    for (QWidget* Target : FloorTargets)
                        Target->move(Target->pos() + QPoint(DX, 0));
                    // The bounds must be read after the loop has moved all controls, or the
                    // handles would be drawn one step behind.
                    Overlay.SetHandles(Geometries(FloorTargets));
                    Settle();
                });
            });
            Table.Row(Family, Name, Gripix, Floor, uSeconds);
            Overlay.SetHandles({});
            G.Controller->ClearTargets();
            Settle();
        }
    }
}

} // namespace

BENCH_MAIN(Run)
