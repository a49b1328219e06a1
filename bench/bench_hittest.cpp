// Finding controls among 10,000 children: the control under a point, a
// press that selects, the lookups by control that every message makes, and
// the teardown of a Parent whose children all are registered.
#include "bench.h"

#include <QHash>

using namespace bench;

namespace {

constexpr int Children = 10000;

// The time of one call, from batches of Calls calls.
TSamples PerCall(int Calls, const std::function<void(int)>& Call)
{
    // Dividing the batch by Calls makes short and long batches comparable: 1000 calls in 2 ms give
    // 2 µs a call. Calls must not be 0. Call gets the indices 0 to Calls - 1, so callers can use
    // them directly on a vector of that size.
    return Measure([&] {
        return Seconds([&] {
                   for (int I = 0; I < Calls; ++I)
                       Call(I);
               })
            / Calls;
    });
}

void Run()
{
    TTable Table("Hit tests and lookups among 10,000 children");
    TEditedParent G(Children);
    TEditedParent F(Children, TEditedParent::wNoController);
    const std::vector<QWidget*> Probed = G.Spread(1000);
    const std::vector<QWidget*> FloorProbed = F.Spread(1000);
    std::vector<QPoint> Points;
    // The points are worked out before any timing, so mapToGlobal is not part of the hit row.
    for (QWidget* Control : Probed)
        Points.push_back(Control->mapToGlobal(Control->rect().center()));
    std::vector<QPoint> FloorPoints;
    for (QWidget* Control : FloorProbed)
        FloorPoints.push_back(Control->mapToGlobal(Control->rect().center()));

    // Both sides of the row write here and the end of Run reads it, so the lookups have a result
    // that is used.
    QWidget* Found = nullptr;
    Table.Row("hit", "RegisteredCtrlFromPt (floor: QWidget::childAt)",
              PerCall(int(Points.size()), [&](int I) { Found = G.Controller->RegisteredCtrlFromPt(Points[I]); }),
              PerCall(int(Points.size()), [&](int I) { Found = F.Parent->childAt(F.Parent->mapFromGlobal(FloorPoints[I])); }),
              uSeconds);

    // Filled before the rows are measured, so the floor's time is that of the lookup alone.
    QHash<const QWidget*, int> Index;
    for (int I = 0; I < Children; ++I)
        Index.insert(F.Children[I], I);
    int Sum = 0;
    Table.Row("index", "RegisteredIndex (floor: a QHash lookup)",
              PerCall(int(Probed.size()), [&](int I) { Sum += G.Controller->RegisteredIndex(Probed[I]); }),
              PerCall(int(Probed.size()), [&](int I) { Sum += Index.value(FloorProbed[I], -1); }), uSeconds);
    Table.Row("index", "IsTarget (floor: a QHash lookup)",
              PerCall(int(Probed.size()), [&](int I) { Sum += G.Controller->IsTarget(Probed[I]); }),
              PerCall(int(Probed.size()), [&](int I) { Sum += Index.contains(FloorProbed[I]); }), uSeconds);
    Table.Row("index", "re-registering a control (floor: QHash remove, insert)",
              PerCall(int(Probed.size()),
                      [&](int I) {
                          // Unregistering comes first and registering last, so each call leaves
                          // the control registered again and the next batch can go through the
                          // same controls.
                          G.Controller->UnRegisterControl(Probed[I]);
                          Sum += G.Controller->RegisterControl(Probed[I]);
                      }),
              PerCall(int(Probed.size()),
                      [&](int I) {
                          Index.remove(FloorProbed[I]);
                          // This stores the position among the probes, not the child's index as at
                          // the start; no later row reads the values.
                          Index.insert(FloorProbed[I], I);
                      }),
              uSeconds);

    // A press on an unselected control until its handles are painted; the release is untimed.
    int Press = 0;
    // Latched: one press that leaves its control unselected turns it false for good, and the whole
    // row is then reported as not measured.
    bool Selects = true;
    const TSamples Gripix = Measure([&] {
        // Going on to the next control gives each press a control other than the last one; after
        // the last of them the modulus starts again at the first.
        QWidget* const Pressed = Probed[Press++ % Probed.size()];
        const QPoint At = G.Centre(Pressed);
        const double Took = Seconds([&] {
            G.Pointer.Press(At);
            G.Pointer.Dispatch();
            Settle();
        });
        Selects = Selects && G.Controller->IsTarget(Pressed);
        // The button must be up again before the next sample presses, and settling here keeps the
        // release's repaints out of that sample's time.
        G.Pointer.Release(At);
        Settle();
        return Took;
    });
    // The floor gets the same press, delivered by Qt, and shows the handles
    // of the child it went to.
    TOverlay Overlay(&F.Form);
    // Declared after Overlay, so it is destroyed first and Overlay outlives it.
    TPressHandles Placer(F.Parent, Overlay, TPressHandles::phReplace);
    // The floor starts again at the first control, to walk its list in the same order.
    Press = 0;
    const TSamples Floor = Measure([&] {
        const QPoint At = F.Centre(FloorProbed[Press++ % FloorProbed.size()]);
        const double Took = Seconds([&] {
            F.Pointer.Press(At);
            F.Pointer.Dispatch();
            Settle();
        });
        F.Pointer.Release(At);
        Settle();
        return Took;
    });
    const char* const PressRow = "press-to-selection (floor: the press showing 8 figures)";
    if (Selects)
        Table.Row("press", PressRow, Gripix, Floor, uSeconds);
    else
        Table.NotMeasured("press", PressRow, "not measured", "a press selected nothing");
    // Reads what the lookups left behind. Found holds just the last lookup's result, while Sum
    // adds up those of all the index rows.
    if (Found == nullptr || Sum == 0)
        std::printf("(no control was found)\n");

    const auto Teardown = [](TEditedParent::TWith With) {
        return Measure([&] {
            TEditedParent Doomed(Children, With);
            // Building the Parent is outside the timer. The time is taken before Doomed goes out
            // of scope, so only deleting the Parent with its children counts, not the rest of the
            // teardown. Each sample needs a new one.
            return Seconds([&] { delete Doomed.Parent; });
        });
    };
    Table.Row("teardown", "destroying 10000 registered children (floor: plain)",
              Teardown(TEditedParent::wController), Teardown(TEditedParent::wNoController), uSeconds);
}

} // namespace

BENCH_MAIN(Run)
