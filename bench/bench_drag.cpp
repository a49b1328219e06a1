// One pointer step of a drag and of a resize through a handle, frames only
// and with the targets following live, and the drop at the end of a drag.
#include "bench.h"

#include <optional>

using namespace bench;

namespace {

constexpr double SelectBudget = 20;

enum TGesture : uint8_t { gMove, gResize };

std::string RowName(TGesture Gesture, bool Live, int Targets, int Children)
{
    char Name[96];
    std::snprintf(Name, sizeof Name, "%s step, %d targets, %d children, %s", Gesture == gMove ? "drag" : "resize",
        Targets, Children, Live ? "ApplySizes" : "frames only");
    return Name;
}

// Where the pointer presses to start the gesture: inside the first target,
// or on its bottom-right handle.
QPoint PressPoint(TEditedParent& G, TGesture Gesture)
{
    if (Gesture == gMove)
        return G.Centre(G.Controller->Targets(0));
    return G.Centre(G.Controller->TargetObj(0)->Button(bpBottomRight));
}

// The pointer's offset at step Step: back and forth by one grid step, so
// that every step changes every target's bounds.
QPoint Offset(TGesture Gesture, int Step)
{
    const int D = Step % 2 ? 16 : 8;
    return Gesture == gMove ? QPoint(D, 0) : QPoint(D, D);
}

QRect Stepped(TGesture Gesture, QRect Bounds, QPoint By)
{
    return Gesture == gMove ? Bounds.translated(By) : Bounds.adjusted(0, 0, By.x(), By.y());
}

// The steps of one gesture; none when the press did not start it.
std::optional<TSamples> GripixSteps(TEditedParent& G, TGesture Gesture, bool Live)
{
    G.Controller->SetApplySizes(Live);
    // Live, the handles follow too, as the floor's do.
    G.Controller->SetResizeFrameType(Live ? tszfButtons : tszfNone);
    const QPoint From = PressPoint(G, Gesture);
    G.Pointer.Press(From);
    G.Pointer.Dispatch();
    Settle();
    if (G.Controller->State() != (Gesture == gMove ? scsMoving : scsSizing)) {
        G.Pointer.Release(From);
        Settle();
        return std::nullopt;
    }
    int Step = 0;
    TSamples S = Measure([&] {
        const QPoint To = From + Offset(Gesture, Step++);
        return Seconds([&] {
            G.Pointer.Move(To);
            Settle();
        });
    });
    // Back to the start before the drop, so that the next row finds the targets where they were.
    G.Pointer.Move(From);
    G.Pointer.Release(From);
    Settle();
    return S;
}

// The same frames on an overlay; live, the controls and their handles move too.
TSamples FloorSteps(TEditedParent& F, const std::vector<QWidget*>& Targets, TGesture Gesture, bool Live)
{
    std::vector<std::unique_ptr<QWidget>> Handles;
    if (Live)
        Handles = PlainHandles(&F.Form, int(Targets.size()) * 8);
    TFrameOverlay Overlay(F.Parent);
    std::vector<QRect> Start;
    for (QWidget* T : Targets)
        Start.push_back(T->geometry());
    Settle();
    int Step = 0;
    TSamples S = Measure([&] {
        const QPoint By = Offset(Gesture, Step++);
        std::vector<QRect> Frames;
        for (const QRect& R : Start)
            Frames.push_back(Stepped(Gesture, R, By));
        return Seconds([&] {
            Overlay.SetFrames(Frames);
            if (Live) {
                size_t I = 0;
                MoveWithHandles(Targets, Handles, [&](QRect) { return Frames[I++]; });
            }
            Settle();
        });
    });
    for (size_t I = 0; I < Targets.size(); ++I)
        Targets[I]->setGeometry(Start[I]);
    return S;
}

// The drop: press and one step untimed, then the release until painted;
// none when a drop moved nothing.
std::optional<TSamples> GripixDrops(TEditedParent& G)
{
    int Drop = 0;
    bool Moves = true;
    TSamples S = Measure([&] {
        QWidget* const Dragged = G.Controller->Targets(0);
        const QPoint From = G.Centre(Dragged);
        const QPoint To = From + QPoint(Drop++ % 2 ? -8 : 8, 0);
        G.Pointer.Press(From);
        G.Pointer.Dispatch();
        G.Pointer.Move(To);
        Settle();
        const double Took = Seconds([&] {
            G.Pointer.Release(To);
            Settle();
        });
        Moves = Moves && G.Centre(Dragged) != From;
        return Took;
    });
    if (!Moves)
        return std::nullopt;
    return S;
}

// The floor of a drop: the frames go, the controls and their handles move once.
TSamples FloorDrops(TEditedParent& F, const std::vector<QWidget*>& Targets)
{
    auto Handles = PlainHandles(&F.Form, int(Targets.size()) * 8);
    TFrameOverlay Overlay(F.Parent);
    int Drop = 0;
    return Measure([&] {
        const QPoint By(Drop++ % 2 ? -8 : 8, 0);
        std::vector<QRect> Frames;
        for (QWidget* T : Targets)
            Frames.push_back(T->geometry().translated(By));
        Overlay.SetFrames(Frames);
        Settle();
        return Seconds([&] {
            Overlay.SetFrames({});
            MoveWithHandles(Targets, Handles, [&](QRect R) { return R.translated(By); });
            Settle();
        });
    });
}

void Run()
{
    TTable Table("Drag, resize and drop (floor: setGeometry of the controls and handles, or frames on an overlay)");
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        for (int Targets : {1, 100, 1000}) {
            const std::string Family = std::to_string(Children);
            if (!Table.Runs(Family, "selecting " + std::to_string(Targets) + " targets"))
                break;
            if (!G.Select(Targets, SelectBudget)) {
                Table.NotMeasured(Family, "selecting " + std::to_string(Targets) + " targets", "over budget",
                    "over " + std::to_string(int(SelectBudget)) + " s");
                break;
            }
            const std::vector<QWidget*> FloorTargets = F.Spread(Targets);
            for (TGesture Gesture : {gMove, gResize})
                for (bool Live : {false, true}) {
                    const std::string Name = RowName(Gesture, Live, Targets, Children);
                    // The same row at every number of targets.
                    const std::string RowFamily = RowName(Gesture, Live, 0, Children);
                    if (!Table.Runs(RowFamily, Name))
                        continue;
                    const std::optional<TSamples> Gripix = GripixSteps(G, Gesture, Live);
                    if (!Gripix)
                        Table.NotMeasured(RowFamily, Name, "not measured", "the press started no gesture");
                    else
                        Table.Row(RowFamily, Name, *Gripix, FloorSteps(F, FloorTargets, Gesture, Live), uSeconds);
                }
            if (Children == 1000 && Targets >= 100) {
                const std::string Name = "drop, " + std::to_string(Targets) + " targets, frames only";
                if (Table.Runs("drop", Name)) {
                    G.Controller->SetApplySizes(false);
                    const std::optional<TSamples> Gripix = GripixDrops(G);
                    if (!Gripix)
                        Table.NotMeasured("drop", Name, "not measured", "a drop moved nothing");
                    else
                        Table.Row("drop", Name, *Gripix, FloorDrops(F, FloorTargets), uSeconds);
                }
            }
            G.Controller->ClearTargets();
            Settle();
        }
    }
}

} // namespace

BENCH_MAIN(Run)
