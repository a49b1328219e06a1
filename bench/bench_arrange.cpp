// The arranging gestures at scale: a drag step that snaps among 1,000
// siblings, lining up a selection, and undoing and redoing a move of 1,000
// targets.
#include "bench.h"

#include <gripix/snaplines_p.h>

#include <QUndoStack>

using namespace bench;

namespace {

// Both windows of a snap row hold this many labels. The grid works out at 43 columns and 24 rows,
// cells of 44x45 pixels, so neighbouring labels stand 2 pixels apart. The row names in SnapRow
// spell the number out and must change with it.
constexpr int Siblings = 1000;

// Times one open drag on the controller's window, then replays the same two snapped pictures on
// the other window's overlay. The snap results for the floor are worked out before its timing
// starts, so the floor pays for painting alone.
void SnapRow(TTable& Table, bool EqualSpacing)
{
    TEditedParent G(Siblings);
    TEditedParent F(Siblings, TEditedParent::wNoController);
    G.Controller->SetSnapToSiblings(true);
    G.Controller->SetSnapEqualSpacing(EqualSpacing);
    QWidget* Target = G.Children[Siblings / 2];
    G.Controller->AddTarget(Target);
    Settle();
    const QPoint From = G.Centre(Target);
    // The press is delivered and painted before Measure starts, so the cost of opening the drag
    // stays out of the first sample. The drag then stays open through every step.
    G.Pointer.Press(From);
    G.Pointer.Dispatch();
    Settle();
    int Step = 0;
    const TSamples Snapped = Measure([&] {
        // Three pixels off a sibling's edge, so that every step snaps.
        const QPoint To = From + QPoint(Step++ % 2 ? 3 : -3, 0);
        return Seconds([&] {
            G.Pointer.Move(To);
            Settle();
        });
    });
    G.Pointer.Release(From);
    Settle();
    // The floor shows what a snapped step shows: the panel where it snapped, and its guide lines.
    QWidget* Moved = F.Children[Siblings / 2];
    // The moved label is left out: 3 pixels from its own old place, it would otherwise offer its
    // own edges to snap to.
    std::vector<TRect> Others;
    for (QLabel* Child : F.Children)
        if (Child != Moved)
            Others.push_back(TRect::FromQRect(Child->geometry()));
    const TSnapLines Lines(Others, TRect::FromQRect(F.Parent->rect()), EqualSpacing);
    struct TShown {
        QRect Frame;
        std::vector<QRect> Guides;
    };
    const auto Shown = [&](int DX) {
        const TRect Bounds = TRect::FromQRect(Moved->geometry()).Offset(DX, 0);
        // The distance comes from the other window's controller, so that both sides snap by the
        // same threshold.
        const TSnapResult Snap = Lines.Snap(Bounds, G.Controller->SnapDistance(), bpNone);
        TShown Result {SnappedBounds(Bounds, Snap, bpNone).ToQRect(), {}};
        for (const TSnapGuide& Guide : Snap.Guides)
            Result.Guides.push_back(GuideRect(Guide).ToQRect());
        return Result;
    };
    // Same order as the drag above: step 0 goes to -3, step 1 to +3, and so on by turns.
    const TShown Steps[2] = {Shown(-3), Shown(3)};
    TOverlay Overlay(&F.Form);
    Overlay.SetHandles({Moved->geometry()});
    int FloorStep = 0;
    const TSamples Floor = Measure([&] {
        const TShown& Step = Steps[FloorStep++ % 2];
        return Seconds([&] {
            Overlay.SetFrames({Step.Frame});
            Overlay.SetLines(Step.Guides);
            Settle();
        });
    });
    Table.Row("snap", EqualSpacing ? "snapped drag step among 1000 siblings, equal spacing" : "snapped drag step among 1000 siblings",
              Snapped, Floor, uSeconds);
}

// The floor of a change of many controls' bounds: setGeometry of each, and
// their handles' figures moved on the overlay.
void FloorBounds(TOverlay& Overlay, const std::vector<QWidget*>& Controls, const std::vector<QRect>& Bounds)
{
    for (size_t I = 0; I < Controls.size(); ++I)
        Controls[I]->setGeometry(Bounds[I]);
    Overlay.SetHandles(Bounds);
}

// Lining up spread targets at the first one's left edge, from their places.
void ArrangeRow(TTable& Table, TEditedParent& G, TEditedParent& F, int Targets)
{
    const std::string Name = "arrange lefts, " + std::to_string(Targets) + " targets, "
        + std::to_string(G.Children.size()) + " children";
    if (!G.Select(Targets, 20)) {
        Table.NotMeasured("arrange", Name, "over budget", "selecting them took over 20 s");
        return;
    }
    const std::vector<QWidget*> Selected = G.Selected();
    const std::vector<QRect> Start = Geometries(Selected);
    bool Moves = true;
    // Each run first puts the targets back, untimed, because a selection already lined up would
    // give the next run nothing to move.
    const TSamples Gripix = Measure([&] {
        for (size_t I = 0; I < Selected.size(); ++I)
            Selected[I]->setGeometry(Start[I]);
        Settle();
        return Seconds([&] {
            // Arrange stands left of the && so that it still runs after an earlier run has
            // returned false.
            Moves = G.Controller->Arrange(akLefts) && Moves;
            Settle();
        });
    });
    // The next row uses the same windows, so it must find the controls in their grid places and
    // nothing selected. Selected is a copy and outlives the clearing.
    for (size_t I = 0; I < Selected.size(); ++I)
        Selected[I]->setGeometry(Start[I]);
    G.Controller->ClearTargets();
    Settle();
    if (!Moves) {
        Table.NotMeasured("arrange", Name, "not measured", "arranging changed nothing");
        return;
    }
    const std::vector<QWidget*> FloorTargets = F.Same(Selected);
    // Only the left edge changes; sizes and tops stay. With 100 targets among 1000 children every
    // tenth label is picked: the first has its left at 1, the second moves from 441 to 1.
    std::vector<QRect> Lined = Start;
    for (QRect& R : Lined)
        R.moveLeft(Start.front().left());
    TOverlay Overlay(&F.Form);
    const TSamples Floor = Measure([&] {
        FloorBounds(Overlay, FloorTargets, Start);
        Settle();
        return Seconds([&] {
            FloorBounds(Overlay, FloorTargets, Lined);
            Settle();
        });
    });
    FloorBounds(Overlay, FloorTargets, Start);
    Table.Row("arrange", Name, Gripix, Floor, uSeconds);
}

// Undo and redo of one key step of the targets, turn about.
void UndoRows(TTable& Table, TEditedParent& G, TEditedParent& F, int Targets)
{
    const std::string Of = ", " + std::to_string(Targets) + " targets moved, " + std::to_string(G.Children.size())
        + " children";
    if (!G.Select(Targets, 20)) {
        Table.NotMeasured("undo", "undo" + Of, "over budget", "selecting them took over 20 s");
        return;
    }
    // The stack lives only as long as this call, so each return after this point first detaches it
    // from the controller.
    QUndoStack Stack;
    G.Controller->SetUndoStack(&Stack);
    const std::vector<QWidget*> Selected = G.Selected();
    const std::vector<QRect> Start = Geometries(Selected);
    QTest::keyClick(&G.Form, Qt::Key_Right);
    Settle();
    const std::vector<QRect> Moved = Geometries(Selected);
    if (!Stack.canUndo() || Moved == Start) {
        Table.NotMeasured("undo", "undo" + Of, "not measured", "the move left nothing to undo");
        G.Controller->SetUndoStack(nullptr);
        return;
    }
    TSamples Undo;
    TSamples Redo;
    // Undo and redo share one run, since each needs the state the other leaves. Their figures go
    // to separate samples and Measure's own result is dropped; it only paces the pairs. At 0.2 s a
    // pair it stops after three, with 0.6 s spent.
    Measure([&] {
        const double UndoTook = Seconds([&] {
            Stack.undo();
            Settle();
        });
        Undo.Values.push_back(UndoTook);
        const double RedoTook = Seconds([&] {
            Stack.redo();
            Settle();
        });
        Redo.Values.push_back(RedoTook);
        return UndoTook + RedoTook;
    });
    // Must be read before the undo below, while the last redo still stands.
    const bool Undoes = Geometries(Selected) == Moved;
    Stack.undo();
    G.Controller->SetUndoStack(nullptr);
    G.Controller->ClearTargets();
    Settle();
    if (!Undoes) {
        Table.NotMeasured("undo", "undo" + Of, "not measured", "redo did not put the move back");
        return;
    }
    const std::vector<QWidget*> FloorTargets = F.Same(Selected);
    TOverlay Overlay(&F.Form);
    // The floor starts from the moved places, because its first timed change is the undo.
    FloorBounds(Overlay, FloorTargets, Moved);
    Settle();
    TSamples FloorUndo;
    TSamples FloorRedo;
    Measure([&] {
        const double UndoTook = Seconds([&] {
            FloorBounds(Overlay, FloorTargets, Start);
            Settle();
        });
        FloorUndo.Values.push_back(UndoTook);
        const double RedoTook = Seconds([&] {
            FloorBounds(Overlay, FloorTargets, Moved);
            Settle();
        });
        FloorRedo.Values.push_back(RedoTook);
        return UndoTook + RedoTook;
    });
    FloorBounds(Overlay, FloorTargets, Start);
    Table.Row("undo", "undo" + Of, Undo, FloorUndo, uSeconds);
    Table.Row("undo", "redo" + Of, Redo, FloorRedo, uSeconds);
}

void Run()
{
    TTable Table("Arranging (floor: the frames, guides and handles' figures on one overlay, setGeometry of the controls)");
    SnapRow(Table, false);
    SnapRow(Table, true);
    // One pair of windows serves all rows of a size, which is why each row restores the places it
    // changed. At 10000 children the labels shrink to 12x12 pixels.
    for (int Children : {1000, 10000}) {
        TEditedParent G(Children);
        TEditedParent F(Children, TEditedParent::wNoController);
        for (int Targets : {100, 1000})
            ArrangeRow(Table, G, F, Targets);
        UndoRows(Table, G, F, 1000);
    }
}

} // namespace

BENCH_MAIN(Run)
