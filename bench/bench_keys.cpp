// One arrow-key step of the whole selection.
#include "bench.h"

using namespace bench;

namespace {

void Run()
{
    TTable Table("Arrow keys (floor: setGeometry of the controls and their handles)");
    TEditedParent G(1000);
    TEditedParent F(1000, TEditedParent::wNoController);
    for (int Targets : {100, 1000}) {
        const std::string Name = "arrow-key step, " + std::to_string(Targets) + " targets";
        if (!Table.Runs("keys", Name))
            break;
        if (!G.Select(Targets, 20)) {
            Table.NotMeasured("keys", Name, "over budget", "selecting them took over 20 s");
            break;
        }
        int Step = 0;
        bool Moves = true;
        const TSamples Gripix = Measure([&] {
            // Steps alternate right and left, starting with right at Step 0, so the selection
            // swings around its starting place however many runs are taken.
            const Qt::Key Key = Step++ % 2 ? Qt::Key_Left : Qt::Key_Right;
            const int Before = G.Controller->Targets(0)->x();
            const double Took = Seconds([&] {
                QTest::keyClick(&G.Form, Key);
                Settle();
            });
            // Moves is sticky: a single key that leaves the first target's x unchanged turns the
            // whole row into "not measured", so the time of a key that did nothing is not
            // reported.
            Moves = Moves && G.Controller->Targets(0)->x() != Before;
            return Took;
        });
        if (!Moves) {
            Table.NotMeasured("keys", Name, "not measured", "a key moved nothing");
            break;
        }
        const std::vector<QWidget*> FloorTargets = F.Spread(Targets);
        // The floor's handles are made outside the timed part, so its samples hold the geometry
        // changes and the settling but not the creation.
        auto Handles = PlainHandles(&F.Form, Targets * 8);
        // Restarts the alternation, so the floor also begins with a step to the right, here 8
        // pixels.
        Step = 0;
        const TSamples Floor = Measure([&] {
            const int DX = Step++ % 2 ? -8 : 8;
            return Seconds([&] {
                MoveWithHandles(FloorTargets, Handles, [&](QRect R) { return R.translated(DX, 0); });
                Settle();
            });
        });
        Table.Row("keys", Name, Gripix, Floor, uSeconds);
        G.Controller->ClearTargets();
        Settle();
    }
}

} // namespace

BENCH_MAIN(Run)
