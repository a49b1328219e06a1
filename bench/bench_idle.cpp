// A selection at rest, and what each selected control costs in memory.
#include "bench.h"

#include <QEventLoop>
#include <QTimer>

using namespace bench;

namespace {

constexpr int Window = 100; // ms of event loop per sample

struct TRest {
    // Paints counted in one window, a double because Measure collects doubles.
    double Paints;
    // CPU seconds used per second of wall time: 2 ms of work in a 100 ms window gives 0.02.
    double CpuPerSecond;
};

// Runs the event loop for one window after settling.
TRest Rest()
{
    // Paints still pending from the selection are dealt with before the counter and the clocks
    // start; otherwise they would be taken for activity at rest.
    Settle();
    TPaintCounter Paints;
    const double Cpu = ProcessCpuSeconds();
    QElapsedTimer Wall;
    Wall.start();
    QEventLoop Loop;
    // The timer ends the loop; without it exec would not return, as nothing else here quits it.
    QTimer::singleShot(Window, &Loop, &QEventLoop::quit);
    Loop.exec();
    // The CPU time is divided by the time that really passed, not by Window, because the timer can
    // fire late and the loop then runs longer than 100 ms.
    return {double(Paints.Count), (ProcessCpuSeconds() - Cpu) / (Wall.nsecsElapsed() * 1e-9)};
}

void IdleRows(TTable& Table)
{
    constexpr TBudget Budget {10, 1.0, 5.0};
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        for (int Targets : {1, 100, 1000}) {
            const std::string Count = std::to_string(Targets) + " targets, " + std::to_string(Children) + " children";
            if (!Table.Runs("idle", "idle, " + Count))
                break;
            if (!G.Select(Targets, 20)) {
                Table.NotMeasured("idle", "idle, " + Count, "over budget", "selecting them took over 20 s");
                break;
            }
            // Made anew for each target count and destroyed at the end of the pass, so its handles
            // need no clearing, unlike the selection in G.
            TOverlay Overlay(&F.Form);
            Overlay.SetHandles(Geometries(F.Spread(Targets)));
            // One run of Rest yields two figures. Measure collects the paints that the lambda
            // returns, and the CPU figure is pushed aside by hand, so both rows describe the same
            // windows and no second run is needed.
            TSamples GripixPaints, GripixCpu, FloorPaints, FloorCpu;
            GripixPaints = Measure(
                [&] {
                    const TRest R = Rest();
                    GripixCpu.Values.push_back(R.CpuPerSecond);
                    return R.Paints;
                },
                Budget);
            FloorPaints = Measure(
                [&] {
                    const TRest R = Rest();
                    FloorCpu.Values.push_back(R.CpuPerSecond);
                    return R.Paints;
                },
                Budget);
            Table.Row("idle", "idle paints per 100 ms, " + Count, GripixPaints, FloorPaints, uCount);
            Table.Row("idle", "idle CPU per second, " + Count, GripixCpu, FloorCpu, uCpuPerSecond);
            G.Controller->ClearTargets();
        }
    }
}

void MemoryRow(TTable& Table)
{
    constexpr int Targets = 1000;
    constexpr TBudget Budget {3, 5.0, 20, 1};
    TEditedParent G(Targets);
    const TSamples Gripix = Measure(
        [&] {
            const double Before = HeapBytes();
            if (!G.Select(Targets, Budget.RunLimit))
                return 0.0;
            // Read while the selection still stands; after ClearTargets the difference would no
            // longer show what the selected controls hold. Dividing by Targets turns a growth of
            // 2,000,000 bytes into 2000 per target.
            const double Grown = HeapBytes() - Before;
            G.Controller->ClearTargets();
            Settle();
            return Grown / Targets;
        },
        Budget);
    TEditedParent F(Targets, TEditedParent::wNoController);
    TOverlay Overlay(&F.Form);
    // Allocated before the first reading of the heap, so the list itself does not count as growth
    // of the overlay.
    const std::vector<QRect> Bounds = Geometries(F.Spread(Targets));
    Settle();
    const TSamples Floor = Measure(
        [&] {
            const double Before = HeapBytes();
            Overlay.SetHandles(Bounds);
            Settle();
            const double Grown = HeapBytes() - Before;
            // Emptied after the reading, so that the next sample again measures the step from no
            // handles to all of them.
            Overlay.SetHandles({});
            Settle();
            return Grown / Targets;
        },
        Budget);
    Table.Row("memory", "heap per target, 1000 selected", Gripix, Floor, uBytes);
}

void Run()
{
    TTable Table("At rest and in memory (floor: the same widgets without a controller, the handles' figures on one overlay)");
    MemoryRow(Table);
    IdleRows(Table);
}

} // namespace

BENCH_MAIN(Run)
