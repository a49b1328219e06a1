// A selection at rest, and what each selected control costs in memory.
#include "bench.h"

#include <QEventLoop>
#include <QTimer>

using namespace bench;

namespace {

constexpr int Window = 100; // ms of event loop per sample

struct TRest {
    double Paints;
    double CpuPerSecond;
};

// Runs the event loop for one window after settling.
TRest Rest()
{
    // Work left over from selecting is settled before the counters start, so it does not count as
    // idle activity.
    Settle();
    TPaintCounter Paints;
    const double Cpu = ProcessCpuSeconds();
    QElapsedTimer Wall;
    Wall.start();
    QEventLoop Loop;
    // This timer is what ends exec(); an idle selection posts nothing that would quit the loop.
    QTimer::singleShot(Window, &Loop, &QEventLoop::quit);
    Loop.exec();
    // Divides by the wall time really spent, because the timer may fire late: 0.002 s of CPU over
    // 0.1 s of wall time gives 0.02 CPU seconds per second.
    return {double(Paints.Count), (ProcessCpuSeconds() - Cpu) / (Wall.nsecsElapsed() * 1e-9)};
}

void IdleRows(TTable& Table)
{
    constexpr TBudget Budget{10, 1.0, 5.0};
    TEditedParent G(1000);
    TEditedParent F(1000, TEditedParent::wNoController);
    // The counts rise on the same two forms, so the first one that is filtered out or too slow
    // ends the loop before the larger ones are tried.
    for (int Targets : {1, 100, 1000}) {
        const std::string Count = std::to_string(Targets) + " targets";
        if (!Table.Runs("idle", "idle, " + Count))
            break;
        if (!G.Select(Targets, 20)) {
            Table.NotMeasured("idle", "idle, " + Count, "over budget", "selecting them took over 20 s");
            break;
        }
        // One rest yields two figures. The lambda returns the paints, which Measure collects, and
        // pushes the CPU share into its own sample list on the side.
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
        // G is reused, so the next count has to start from an empty selection.
        G.Controller->ClearTargets();
    }
}

void MemoryRow(TTable& Table)
{
    constexpr int Targets = 1000;
    constexpr TBudget Budget{3, 5.0, 20, 1};
    TEditedParent G(Targets);
    const TSamples Gripix = Measure(
        [&] {
            const double Before = HeapBytes();
            if (!G.Select(Targets, Budget.RunLimit))
                return 0.0;
            // Read while the selection still stands; after ClearTargets the growth would no longer
            // show. Growth of 1,024,000 bytes over 1000 targets is reported as 1024 per target.
            const double Grown = HeapBytes() - Before;
            G.Controller->ClearTargets();
            Settle();
            return Grown / Targets;
        },
        Budget);
    TEditedParent F(Targets, TEditedParent::wNoController);
    const TSamples Floor = Measure(
        [&] {
            const double Before = HeapBytes();
            auto Handles = PlainHandles(&F.Form, Targets * 8);
            Settle();
            // Handles is destroyed after the return value is computed, so the 8000 widgets are
            // still on the heap when it is read.
            return (HeapBytes() - Before) / Targets;
        },
        Budget);
    Table.Row("memory", "heap per target, 1000 selected (floor: 8 5x5 widgets)", Gripix, Floor, uBytes);
}

void Run()
{
    TTable Table("At rest and in memory (floor: the same widgets without a controller)");
    MemoryRow(Table);
    IdleRows(Table);
}

} // namespace

BENCH_MAIN(Run)
