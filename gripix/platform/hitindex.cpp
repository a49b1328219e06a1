// The hit-test index of registered controls (hitindex_p.h).
#include <gripix/platform/hitindex_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace gripix::platform {

// Keeps registered controls filed under their parent widget, in grid cells or a loose list, so
// that a hit test checks a few candidates instead of every child. Insert, Remove and reparenting
// change the filing at once, while moves, resizes, shows and hides only mark an entry stale
// through the event filter. The next ControlsAt files those anew and, if holders or their ancestry
// changed, rebuilds the map from containers to holders before it looks. Entries and Holders refer
// to each other, so both must change together.
void THitIndex::Insert(QWidget* Control)
{
    Control->installEventFilter(this);
    Attach(Control, Entries[Control]);
}

void THitIndex::Remove(const QWidget* Control)
{
    const auto It = Entries.find(Control);
    if (It == Entries.end())
        return;
    // Detach runs while the entry still exists, because Unbucket writes through Entries[Last], and
    // Last may be this very control.
    Detach(Control, *It);
    Entries.erase(It);
}

QList<QWidget*> THitIndex::ControlsAt(const QWidget* Container, TPoint ScreenPoint)
{
    if (HoldersOfStale)
        MapContainers();
    RebucketStale();
    QList<QWidget*> Found;
    const QWidget* FoundIn = nullptr;
    bool SeveralHolders = false;
    for (auto It = HoldersOf.constFind(Container); It != HoldersOf.cend() && It.key() == Container; ++It) {
        const QWidget* Holder = It.value();
        const THolder& Node = Holders[Holder];
        const QPoint Local = Holder->mapFromGlobal(ScreenPoint);
        const auto Consider = [&](QWidget* Control) {
            if (!Control->geometry().contains(Local) || !ListsControlAt(Container, Control, ScreenPoint))
                return;
            // Turns true once a second holder contributes: ranks count within one holder, so they
            // cannot be compared across two.
            SeveralHolders = SeveralHolders || (FoundIn && FoundIn != Holder);
            FoundIn = Holder;
            Found.append(Control);
        };
        for (QWidget* Control : Node.Buckets.At(Local))
            Consider(Control);
        for (QWidget* Control : Node.Loose)
            Consider(Control);
    }
    if (Found.size() < 2)
        return Found;
    if (SeveralHolders) {
        // Controls of one container on several levels (a scroll area's own
        // child beside what it scrolls) are rare: the full listing orders them.
        QList<QWidget*> Listed = platform::ControlsAt(Container, ScreenPoint);
        Listed.removeIf([&](QWidget* Control) { return !Found.contains(Control); });
        return Listed;
    }
    THolder& Node = Holders[FoundIn];
    if (Node.RankStale)
        RankChildren(FoundIn, Node);
    std::sort(Found.begin(), Found.end(), [&](QWidget* A, QWidget* B) { return Node.Rank.value(A) < Node.Rank.value(B); });
    return Found;
}

std::vector<QWidget*> THitIndex::ControlsNear(const QWidget* Surface, const QRect& Area) const
{
    std::vector<QWidget*> Found;
    for (auto It = Holders.cbegin(); It != Holders.cend(); ++It) {
        const QWidget* Holder = It.key();
        if (Holder != Surface && !Surface->isAncestorOf(Holder))
            continue;
        // mapTo needs both widgets in one window; a holder in another window is reached through
        // screen coordinates.
        const QPoint Origin = Holder == Surface     ? QPoint()
            : Holder->window() == Surface->window() ? Holder->mapTo(Surface, QPoint(0, 0))
                                                    : Surface->mapFromGlobal(Holder->mapToGlobal(QPoint(0, 0)));
        // Brings Area into the holder's coordinates: with the holder at (100, 50), a corner at
        // (120, 60) becomes (20, 10).
        It->Buckets.ForEachIn(Area.translated(-Origin), [&](QWidget* Control) { Found.push_back(Control); });
        Found.insert(Found.end(), It->Loose.begin(), It->Loose.end());
    }
    // A control over several cells came once for each.
    std::sort(Found.begin(), Found.end());
    Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
    return Found;
}

bool THitIndex::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto Indexed = [&] {
        const auto It = Entries.find(static_cast<const QWidget*>(Watched));
        return It != Entries.end() ? &*It : nullptr;
    };
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The exchange comes last, so only an entry with a holder is marked, and ten moves before
        // the next filing add one listing.
        if (TEntry* Entry = Indexed(); Entry && Entry->Holder && !std::exchange(Entry->Stale, true)) {
            // Controls that left the index while stale stay listed: past
            // as many as there are entries, the list is worked off.
            if (StaleControls.size() >= size_t(Entries.size()))
                RebucketStale();
            StaleControls.push_back(static_cast<const QWidget*>(Watched));
        }
        break;
    case QEvent::ParentChange:
        // Set even for a widget without an entry: it may be a link between a holder and its
        // container.
        HoldersOfStale = true;
        if (TEntry* Entry = Indexed())
            Attach(static_cast<QWidget*>(Watched), *Entry);
        break;
    case QEvent::ZOrderChange:
        if (TEntry* Entry = Indexed(); Entry && Entry->Holder)
            Holders[Entry->Holder].RankStale = true;
        break;
    case QEvent::DynamicPropertyChange:
        // Our marks of inner parts and controls change what a container lists.
        if (static_cast<QDynamicPropertyChangeEvent*>(Event)->propertyName().startsWith("gripix"))
            HoldersOfStale = true;
        break;
    default:
        break;
    }
    return false;
}

void THitIndex::Attach(QWidget* Control, TEntry& Entry)
{
    // Undoing the old filing first lets a repeated Insert and a parent change share this path
    // without counting the control twice.
    Detach(Control, Entry);
    Entry.Holder = Control->parentWidget();
    if (!Entry.Holder)
        return;
    const bool NewHolder = !Holders.contains(Entry.Holder);
    THolder& Node = Holders[Entry.Holder];
    if (NewHolder) {
        HoldersOfStale = true;
        WatchChain(Entry.Holder);
    }
    ++Node.Count;
    // Where the control stands among the others is known only by looking.
    Node.RankStale = true;
    Bucket(Control, Entry, Node);
}

void THitIndex::Detach(const QWidget* Control, TEntry& Entry)
{
    if (!Entry.Holder)
        return;
    const auto It = Holders.find(Entry.Holder);
    Unbucket(Control, Entry, *It);
    // Count covers bucketed and loose children alike; at zero the node goes, and the map must be
    // rebuilt because it may still name this holder.
    if (--It->Count == 0) {
        Holders.erase(It);
        HoldersOfStale = true;
    }
    Entry.Holder = nullptr;
}

void THitIndex::Rebucket(QWidget* Control, TEntry& Entry)
{
    // A move within the same cells, as most steps of a drag are, files
    // nothing anew.
    if (Entry.LooseAt < 0 && Control->isVisible() && detail::TCellGrid<QWidget*>::CellsOf(Control->geometry()) == Entry.Cells)
        return;
    THolder& Node = Holders[Entry.Holder];
    Unbucket(Control, Entry, Node);
    Bucket(Control, Entry, Node);
}

void THitIndex::RebucketStale()
{
    for (const QWidget* Control : StaleControls) {
        const auto It = Entries.find(Control);
        // An address can be listed twice after a removal and a new insertion; clearing the flag at
        // the first makes the second pass it by.
        if (It == Entries.end() || !std::exchange(It->Stale, false) || !It->Holder)
            continue;
        Rebucket(const_cast<QWidget*>(Control), *It);
    }
    StaleControls.clear();
}

void THitIndex::Bucket(QWidget* Control, TEntry& Entry, THolder& Node)
{
    using TGrid = detail::TCellGrid<QWidget*>;
    const QRect Cells = TGrid::CellsOf(Control->geometry());
    if (!Control->isVisible() || Cells.width() * Cells.height() > TGrid::MaxCells) {
        // The size before the push is the index: with two loose controls already there, this one
        // gets 2.
        Entry.LooseAt = int(Node.Loose.size());
        Node.Loose.push_back(Control);
        return;
    }
    // An empty control holds no point and lies in no cell.
    Node.Buckets.Insert(Control, Cells);
    Entry.Cells = Cells;
}

void THitIndex::Unbucket(const QWidget* Control, TEntry& Entry, THolder& Node)
{
    if (Entry.LooseAt >= 0) {
        // The last one takes the place.
        QWidget* Last = Node.Loose.back();
        // With A, B, C loose, removing A leaves C, B and sets C's LooseAt to 0.
        Node.Loose[Entry.LooseAt] = Last;
        Entries[Last].LooseAt = Entry.LooseAt;
        Node.Loose.pop_back();
        // Must come after Last's entry is written: when the control is itself the last one, both
        // are the same entry.
        Entry.LooseAt = -1;
    }
    Node.Buckets.Remove(const_cast<QWidget*>(Control), Entry.Cells);
    Entry.Cells = {};
}

void THitIndex::RankChildren(const QWidget* Holder, THolder& Node)
{
    // Pages are ranked in child order, not page order: only the current page
    // of a tab widget is visible, so no hit test ever compares two.
    Node.Rank.clear();
    int Rank = 0;
    for (const QObject* Child : Holder->children()) {
        if (!Child->isWidgetType())
            continue;
        const auto* Widget = static_cast<const QWidget*>(Child);
        // Only children filed here get a number: with an unindexed label between A and B, A gets 0
        // and B gets 1.
        if (const auto It = Entries.constFind(Widget); It != Entries.cend() && It->Holder == Holder)
            Node.Rank.insert(Widget, Rank++);
    }
    Node.RankStale = false;
}

void THitIndex::MapContainers()
{
    HoldersOf.clear();
    for (auto It = Holders.cbegin(); It != Holders.cend(); ++It) {
        for (const QWidget* Link = It.key(); Link; Link = Link->parentWidget()) {
            HoldersOf.insert(Link, It.key());
            // Tested after the insert, so that the first widget that is no inner part is mapped as
            // well.
            if (!IsInnerPart(Link))
                break;
        }
    }
    HoldersOfStale = false;
}

void THitIndex::WatchChain(const QWidget* Holder)
{
    for (auto* Link = const_cast<QWidget*>(Holder); Link; Link = Link->parentWidget()) {
        // This walk must follow the same links as MapContainers, or a parent change on the way
        // would leave the map outdated.
        Link->installEventFilter(this);
        if (!IsInnerPart(Link))
            break;
    }
}

} // namespace gripix::platform
