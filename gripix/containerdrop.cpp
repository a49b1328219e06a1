// Dropping controls into containers: the container under the pointer, its
// outline, the moves, and where the moved controls started.
#include <gripix/containerdrop_p.h>

#include <gripix/stackorder_p.h>

#include <gripix/platform/canvas.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>

#include <QWidget>
#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

// The outline stands out from the panels, the guides and the distance labels.
constexpr TColor OutlineColor = 0xD77800;
constexpr int OutlineWidth = 2;

} // namespace

// Leaving is only emptied here. The first Step of the gesture fills it, so a press that never
// becomes a drag costs no lookup.
void TContainerDrop::Begin()
{
    Moving = true;
    LeavingKnown = false;
    Leaving.clear();
}

void TContainerDrop::Step(TPoint ScreenPoint)
{
    // Turned off in mid-drag, the feature still has to erase an outline it has already drawn.
    if (!Enabled || !Moving) {
        Outline(nullptr);
        return;
    }
    // The exchange lets the lookup run once per gesture, since Step repeats at each movement.
    // Targets that share a parent add it once.
    if (!std::exchange(LeavingKnown, true))
        for (QWidget* Dropped : Host.DroppedTargets())
            if (std::find(Leaving.begin(), Leaving.end(), Dropped->parentWidget()) == Leaving.end())
                Leaving.emplace_back(Dropped->parentWidget());
    QWidget* Container = ContainerAt(ScreenPoint);
    const QWidget* Holder = Container ? ChildHolder(Container) : nullptr;
    // Leaving holds parent widgets, so they are compared with the holder, not with Container. A
    // parent destroyed during the drag reads as null and is passed over.
    const bool Moves = Holder && std::any_of(Leaving.begin(), Leaving.end(), [&](const QPointer<QWidget>& From) { return From && From != Holder; });
    Outline(Moves ? Container : nullptr);
}

// Works on the record the drag has already filled: a target without an entry there stays where it
// is, and the entry of each moved control is rewritten in place.
bool TContainerDrop::Drop(TPoint ScreenPoint, TGestureRecord& Record)
{
    if (!Enabled)
        return false;
    QWidget* Container = ContainerAt(ScreenPoint);
    QWidget* Holder = Container ? ChildHolder(Container) : nullptr;
    if (!Holder)
        return false;
    // These point into Record's own elements, so Record must not grow or shrink until the last of
    // them is used.
    QHash<const QWidget*, TBoundsChange*> Entries;
    for (TBoundsChange& Change : Record)
        if (Change.Control)
            Entries.insert(Change.Control, &Change);
    struct TDropped {
        int Below;
        TBoundsChange* Change;
    };
    std::vector<TDropped> Dropped;
    for (QWidget* Control : Host.DroppedTargets())
        if (TBoundsChange* Change = Entries.value(Control); Change && Control->parentWidget() != Holder)
            Dropped.push_back({StackIndex(Control), Change});
    // Dropped together, the controls of one parent keep their order among themselves.
    std::stable_sort(Dropped.begin(), Dropped.end(), [](const TDropped& A, const TDropped& B) { return A.Below < B.Below; });
    std::vector<TReparent> Moves;
    for (const TDropped& D : Dropped)
        Moves.push_back({D.Change->Control.data(), Holder});
    const std::vector<std::optional<TParentChange>> Made = Move(Moves);
    bool Any = false;
    for (std::size_t I = 0; I < Moves.size(); ++I) {
        if (!Made[I])
            continue;
        QWidget* Control = Moves[I].Control;
        // A drop is a move along both axes: a control kept inside is shifted in whole.
        const TRect Placed = BoundsRect(Control);
        // The start is shifted by one pixel each way, so that both axes count as changed: a
        // control placed at 10, 20 is passed as coming from 11, 21 with the same size.
        const TRect Kept = Host.KeptInParent(Control, Placed.Offset(1, 1), Placed);
        if (Kept != Placed)
            SetBounds(Control, Kept.Left, Kept.Top, Kept.Width(), Kept.Height());
        TBoundsChange& Change = *Dropped[I].Change;
        Change.Parents = Made[I];
        // Read after SetBounds, so that the record holds the bounds as corrected, in the new
        // parent's coordinates.
        Change.NewBounds = BoundsInParent(Control);
        Any = true;
    }
    return Any;
}

// Homes outlives the gesture: where a control started matters for as long as the control lives.
void TContainerDrop::End()
{
    Moving = false;
    Leaving.clear();
    Outline(nullptr);
}

void TContainerDrop::Forget(const QWidget* Control)
{
    // A container being destroyed may have cleared the guarded pointer already.
    if (!Outlined || Outlined.data() == Control)
        Outline(nullptr);
}

QWidget* TContainerDrop::ContainerAt(TPoint ScreenPoint) const
{
    QWidget* Parent = Host.EditedParent();
    if (!Parent->rect().contains(Parent->mapFromGlobal(ScreenPoint)))
        return nullptr;
    // The Parent is the fallback only if it takes controls itself; otherwise the result can be
    // null and nothing is dropped.
    return DeepestAt(Parent, ScreenPoint, TakesDroppedControls(Parent) ? Parent : nullptr);
}

// The topmost visible hit that is no target decides alone, and siblings beneath it are not tried.
// Found carries the best container so far: over a button on a panel, the panel is found first, the
// button takes nothing, and the panel is returned.
QWidget* TContainerDrop::DeepestAt(QWidget* Container, TPoint ScreenPoint, QWidget* Found) const
{
    const QList<QWidget*> Hits = Host.RegisteredAt(Container, ScreenPoint);
    for (auto It = Hits.rbegin(); It != Hits.rend(); ++It) {
        QWidget* C = *It;
        // A control never goes into itself or into what it holds: the
        // targets are looked through, at what lies beneath them.
        if (Host.IsTarget(C) || !VisibleWithin(C, Container))
            continue;
        if (TakesDroppedControls(C))
            Found = C;
        // Only the active page is searched. A page that is a target ends the search, and an
        // unregistered one is not offered itself, though its controls still are.
        if (QWidget* Page = IsPageControl(C) ? ActivePage(C) : nullptr) {
            if (Host.IsTarget(Page))
                return Found;
            return DeepestAt(Page, ScreenPoint, Host.IsRegistered(Page) && TakesDroppedControls(Page) ? Page : Found);
        }
        return IsWinControl(C) ? DeepestAt(C, ScreenPoint, Found) : Found;
    }
    return Found;
}

void TContainerDrop::Outline(QWidget* Container)
{
    std::vector<TRect> Shown;
    if (Container) {
        // Only the part that can be seen: a container may reach past the
        // area that scrolls it, or past its own containers.
        QWidget* Parent = Host.EditedParent();
        QRect Seen = Parent->rect();
        // Cuts the area down by every container on the way up, so Container must be the Parent or
        // lie below it. For the Parent itself the loop does not run.
        for (const QWidget* W = Container; W != Parent; W = W->parentWidget())
            Seen &= QRect(W->mapTo(Parent, QPoint()), W->size());
        const TPoint At = ScreenToClient(Parent, Parent->mapToGlobal(Seen.topLeft()));
        const TRect Box = TRect::FromBounds(At.x(), At.y(), Seen.width(), Seen.height());
        const int W = OutlineWidth;
        // Top and bottom take the full width and the sides fit between them: for a box of 100 by
        // 50 at 0, 0 the sides run from 2 to 48. With nothing visible there are no edges.
        if (!Seen.isEmpty())
            Shown = {{Box.Left, Box.Top, Box.Right, Box.Top + W},
                     {Box.Left, Box.Bottom - W, Box.Right, Box.Bottom},
                     {Box.Left, Box.Top + W, Box.Left + W, Box.Bottom - W},
                     {Box.Right - W, Box.Top + W, Box.Right, Box.Bottom - W}};
    }
    // The edges are compared as well: a destroyed container already reads as null in Outlined, and
    // only the leftover Edges tell that something must be erased.
    if (Container == Outlined && Shown == Edges)
        return;
    // The edges alone: a repaint behind the whole box would repaint every
    // control inside the container.
    for (const std::vector<TRect>* Side : {&Edges, &Shown})
        for (const TRect& Edge : *Side)
            Host.InvalidateGuides(Edge);
    Outlined = Container;
    Edges = std::move(Shown);
}

void TContainerDrop::Paint(TCanvas& Canvas) const
{
    if (!Outlined || Edges.empty())
        return;
    const TBrush Saved = Canvas.Brush();
    Canvas.Brush().SetColor(OutlineColor);
    for (const TRect& Edge : Edges)
        Canvas.FillRect(Edge);
    Canvas.Brush().Assign(Saved);
}

std::vector<std::optional<TParentChange>> TContainerDrop::Move(const std::vector<TReparent>& Moves)
{
    // A new control may get the address of a destroyed one, and would otherwise inherit its home.
    Homes.removeIf([](const auto& Entry) { return !Entry.value().Control; });
    std::vector<TParentChange> Before;
    Before.reserve(Moves.size());
    for (const TReparent& M : Moves) {
        // Only the first move notes a home; later ones must not overwrite it.
        if (!Homes.contains(M.Control))
            Homes.insert(M.Control, {M.Control, ParentControl(M.Control)});
        // All old places are read before any move is made, since taking one control out can shift
        // the stack index of its siblings.
        Before.push_back({M.Control->parentWidget(), M.Holder, StackIndex(M.Control), -1});
    }
    ReparentAll(Moves);
    std::vector<std::optional<TParentChange>> Made;
    Made.reserve(Moves.size());
    for (std::size_t I = 0; I < Moves.size(); ++I) {
        QWidget* Control = Moves[I].Control;
        if (Control->parentWidget() == Before[I].OldParent) {
            // An empty entry keeps the result in step with Moves.
            Made.emplace_back();
            continue;
        }
        Before[I].NewParent = Control->parentWidget();
        Before[I].NewIndex = StackIndex(Control);
        Made.emplace_back(Before[I]);
    }
    return Made;
}

QWidget* TContainerDrop::HomeParent(const QWidget* Control) const
{
    const auto It = Homes.constFind(Control);
    // Comparing the guarded pointer rejects an entry left by an earlier control at the same
    // address.
    if (It != Homes.cend() && It->Control == Control && It->Parent)
        return It->Parent;
    return ParentControl(Control);
}

QList<QWidget*> TContainerDrop::HomeChildren(const QWidget* Container) const
{
    QList<QWidget*> Children;
    // A control of the container started there unless it was moved in.
    for (QWidget* C : Controls(Container)) {
        const auto It = Homes.constFind(C);
        // A control whose first container is gone counts where it is now, as in HomeParent.
        if (It == Homes.cend() || It->Control != C || !It->Parent || It->Parent == Container)
            Children.append(C);
    }
    // Adds those that started here and are now elsewhere. They follow the present children, in the
    // hash's arbitrary order.
    for (const THome& Home : Homes)
        if (Home.Control && Home.Parent == Container && ParentControl(Home.Control) != Container)
            Children.append(Home.Control);
    return Children;
}

bool TContainerDrop::AnyAway() const
{
    // A control moved back home keeps its entry but does not count, nor does one whose first
    // container is gone.
    return std::any_of(Homes.cbegin(), Homes.cend(), [](const THome& Home) {
        return Home.Control && Home.Parent && ParentControl(Home.Control) != Home.Parent;
    });
}

} // namespace gripix
