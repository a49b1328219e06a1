// One pointer step of a drag and of a resize through a handle, frames only
// and with the targets following live, and the drop at the end of a drag.
#include "bench.h"

#include <optional>

using namespace bench;

namespace {

constexpr double SelectBudget = 20;

enum TGesture : uint8_t {
    gMove,
    gResize
};

std::string Sized(const char* What, int Targets, int Children)
{
    return std::string(What) + ", " + std::to_string(Targets) + " targets, " + std::to_string(Children) + " children";
}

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

// The same frames on the overlay, over the targets' handles; live, the
// controls and their handles move too.
TSamples FloorSteps(TEditedParent& F, const std::vector<QWidget*>& Targets, TGesture Gesture, bool Live)
{
    TOverlay Overlay(&F.Form);
    const std::vector<QRect> Start = Geometries(Targets);
    Overlay.SetHandles(Start);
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
                for (size_t I = 0; I < Targets.size(); ++I)
                    Targets[I]->setGeometry(Frames[I]);
                Overlay.SetHandles(Frames);
            }
            Settle();
        });
    });
    for (size_t I = 0; I < Targets.size(); ++I)
        Targets[I]->setGeometry(Start[I]);
    return S;
}

// The press on a target that starts a drag, until its panels are painted;
// none when the press started no drag. The release is untimed.
std::optional<TSamples> GripixPresses(TEditedParent& G)
{
    bool Starts = true;
    TSamples S = Measure([&] {
        const QPoint At = G.Centre(G.Controller->Targets(0));
        const double Took = Seconds([&] {
            G.Pointer.Press(At);
            G.Pointer.Dispatch();
            Settle();
        });
        Starts = Starts && G.Controller->State() == scsMoving;
        G.Pointer.Release(At);
        Settle();
        return Took;
    });
    if (!Starts)
        return std::nullopt;
    return S;
}

// The floor of that press: the same press, delivered by Qt, and the panels
// of the targets drawn on the overlay.
TSamples FloorPresses(TEditedParent& F, const std::vector<QWidget*>& Targets)
{
    TOverlay Overlay(&F.Form);
    const std::vector<QRect> Bounds = Geometries(Targets);
    Overlay.SetHandles(Bounds);
    Settle();
    return Measure([&] {
        const QPoint At = F.Centre(Targets.front());
        const double Took = Seconds([&] {
            F.Pointer.Press(At);
            F.Pointer.Dispatch();
            Overlay.SetFrames(Bounds);
            Settle();
        });
        F.Pointer.Release(At);
        Overlay.SetFrames({});
        Settle();
        return Took;
    });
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
        Settle();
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
    TOverlay Overlay(&F.Form);
    Overlay.SetHandles(Geometries(Targets));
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
            for (size_t I = 0; I < Targets.size(); ++I)
                Targets[I]->setGeometry(Frames[I]);
            Overlay.SetHandles(Frames);
            Settle();
        });
    });
}

// The editing features that act on every step: each row times a live step
// with one switched on against the same step with it off.
struct TStepFeature {
    const char* Name;
    TGesture Gesture;
    void (*Switch)(TGripix& Controller, bool On);
};
// clang-format off
constexpr TStepFeature StepFeatures[] = {
    {"DragOnFirstPress", gMove, [](TGripix& C, bool On) { C.SetDragOnFirstPress(On); }},
    // -1 counts as held, so the steps keep the aspect without a key event.
    {"KeepAspectKey", gResize, [](TGripix& C, bool On) { C.SetKeepAspectKey(On ? -1 : 0); }},
    {"ShowDistances", gMove, [](TGripix& C, bool On) { C.SetShowDistances(On); }},
    // Every step looks for the container under the pointer.
    {"DropIntoContainers", gMove, [](TGripix& C, bool On) { C.SetDropIntoContainers(On); }},
};
// clang-format on

// A row that times Gripix and its floor, or says why it could not.
void GestureRow(TTable& Table, const std::string& Family, const std::string& Name,
                const std::optional<TSamples>& Gripix, const std::function<TSamples()>& Floor, const char* WhyNot)
{
    if (!Gripix)
        Table.NotMeasured(Family, Name, "not measured", WhyNot);
    else
        Table.Row(Family, Name, *Gripix, Floor(), uSeconds);
}

void Run()
{
    TTable Table("Drag, resize and drop (floor: the frames and the handles' figures on one overlay, setGeometry of the controls)");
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
            const std::vector<QWidget*> FloorTargets = F.Same(G.Selected());
            // Each row finds the targets where they were selected, and leaves
            // them there: a target that drifted onto a later sibling would
            // hand its press to it.
            const std::vector<QWidget*> Selected = G.Selected();
            const std::vector<QRect> Placed = Geometries(Selected);
            const auto PutBack = [&] {
                for (size_t I = 0; I < Selected.size(); ++I)
                    Selected[I]->setGeometry(Placed[I]);
                Settle();
            };
            for (TGesture Gesture : {gMove, gResize})
                for (bool Live : {false, true}) {
                    const std::string Name = RowName(Gesture, Live, Targets, Children);
                    // The same row at every number of targets.
                    const std::string RowFamily = RowName(Gesture, Live, 0, Children);
                    if (!Table.Runs(RowFamily, Name))
                        continue;
                    PutBack();
                    GestureRow(
                        Table, RowFamily, Name, GripixSteps(G, Gesture, Live),
                        [&] { return FloorSteps(F, FloorTargets, Gesture, Live); }, "the press started no gesture");
                }
            for (const TStepFeature& Feature : StepFeatures) {
                const std::string Name = RowName(Feature.Gesture, true, Targets, Children) + ", " + Feature.Name + " (floor: off)";
                const std::string RowFamily = std::string(Feature.Name) + Family;
                if (!Table.Runs(RowFamily, Name))
                    continue;
                PutBack();
                Feature.Switch(*G.Controller, true);
                const std::optional<TSamples> On = GripixSteps(G, Feature.Gesture, true);
                Feature.Switch(*G.Controller, false);
                PutBack();
                GestureRow(
                    Table, RowFamily, Name, On, [&] { return GripixSteps(G, Feature.Gesture, true).value_or(TSamples {}); },
                    "the press started no gesture");
            }
            G.Controller->SetApplySizes(false);
            G.Controller->SetResizeFrameType(tszfNone);
            const std::string Press = Sized("press that starts a drag", Targets, Children);
            PutBack();
            if (Table.Runs("press" + Family, Press))
                GestureRow(
                    Table, "press" + Family, Press, GripixPresses(G),
                    [&] { return FloorPresses(F, FloorTargets); }, "the press started no drag");
            const std::string Drop = Sized("drop, frames only", Targets, Children);
            PutBack();
            if (Table.Runs("drop" + Family, Drop))
                GestureRow(
                    Table, "drop" + Family, Drop, GripixDrops(G), [&] { return FloorDrops(F, FloorTargets); },
                    "a drop moved nothing");
            PutBack();
            G.Controller->ClearTargets();
            Settle();
        }
    }
}

} // namespace

BENCH_MAIN(Run)
