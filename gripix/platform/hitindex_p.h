#pragma once
// Where the registered controls of a controller lie, so that a hit test
// looks at the few controls near a point instead of every child of a
// container. The controls are bucketed by the cells of a grid laid over
// the widget that holds them, in its own coordinates, so that moving or
// scrolling a container moves nothing in the index. The controls' own
// events keep it current: moves, resizes, showing and hiding, reparenting,
// z-order changes; a control that is not visible (its pending moves are
// not told until it shows) is looked at directly. A control that moved is
// filed anew by the next hit test: a gesture that moves a thousand controls
// does not wait for their filing, and many moves between two tests cost one.

#include <gripix/platform/cellgrid_p.h>
#include <gripix/platform/geometry.h>

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QRect>
#include <vector>

class QWidget;

namespace gripix::platform {

class THitIndex : public QObject {
public:
    void Insert(QWidget* Control);
    // Uses only the address: a control being destroyed may come here.
    void Remove(const QWidget* Control);

    // What ControlsAt(Container, ScreenPoint) lists of the indexed controls,
    // in its order.
    QList<QWidget*> ControlsAt(const QWidget* Container, TPoint ScreenPoint);
    // The indexed controls inside Surface that may meet Area (in Surface's
    // coordinates), each once, in no particular order: those filed near it
    // and those looked at directly.
    std::vector<QWidget*> ControlsNear(const QWidget* Surface, const QRect& Area) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TEntry {
        const QWidget* Holder = nullptr;
        // The cells the control covers, as a rectangle of cell numbers.
        QRect Cells;
        // Its place among the loose ones, -1 when bucketed.
        int LooseAt = -1;
        // Moved, shown or hidden since it was filed.
        bool Stale = false;
    };
    // The indexed children of one widget.
    struct THolder {
        detail::TCellGrid<QWidget*> Buckets;
        // Not visible, or too large to bucket.
        std::vector<QWidget*> Loose;
        int Count = 0;
        // Z-order among the indexed children, bottom first.
        QHash<const QWidget*, int> Rank;
        bool RankStale = true;
    };

    void Attach(QWidget* Control, TEntry& Entry);
    void Detach(const QWidget* Control, TEntry& Entry);
    void Rebucket(QWidget* Control, TEntry& Entry);
    void RebucketStale();
    void Bucket(QWidget* Control, TEntry& Entry, THolder& Node);
    void Unbucket(const QWidget* Control, TEntry& Entry, THolder& Node);
    void RankChildren(const QWidget* Holder, THolder& Node);
    // Which holders a container lists: the holder itself and the inner
    // parts it lies in, up to the control they belong to.
    void MapContainers();
    // Reparenting anywhere on that way changes the map.
    void WatchChain(const QWidget* Holder);

    QHash<const QWidget*, TEntry> Entries;
    // The controls whose entries are stale; one that left the index since
    // is skipped, as its entry is gone or new.
    std::vector<const QWidget*> StaleControls;
    QHash<const QWidget*, THolder> Holders;
    QMultiHash<const QWidget*, const QWidget*> HoldersOf;
    bool HoldersOfStale = true;
};

} // namespace gripix::platform
