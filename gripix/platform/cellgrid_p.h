#pragma once
// Items filed under the cells of a grid laid over a plane, so that a look at
// a point or an area meets the few items near it instead of every one. The
// plane is unbounded: only the cells that hold items take memory.

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>

namespace gripix::platform::detail {

template <typename T>
class TCellGrid {
public:
    static constexpr int CellSize = 32;
    // An item over more cells than this is cheaper looked at on every query.
    static constexpr int MaxCells = 256;

    // The cells under a rectangle, as a rectangle of cell numbers; none under
    // an empty one.
    static QRect CellsOf(const QRect& Bounds)
    {
        if (Bounds.isEmpty())
            return {};
        return {QPoint(CellOf(Bounds.left()), CellOf(Bounds.top())), QPoint(CellOf(Bounds.right()), CellOf(Bounds.bottom()))};
    }

    void Insert(T Item, const QRect& Cells)
    {
        for (int Row = Cells.top(); Row <= Cells.bottom(); ++Row)
            for (int Column = Cells.left(); Column <= Cells.right(); ++Column)
                Buckets[Key(Column, Row)].append(Item);
    }

    // Cells: what the item was inserted with.
    void Remove(const T& Item, const QRect& Cells)
    {
        for (int Row = Cells.top(); Row <= Cells.bottom(); ++Row) {
            for (int Column = Cells.left(); Column <= Cells.right(); ++Column) {
                const auto It = Buckets.find(Key(Column, Row));
                It->removeOne(Item);
                if (It->isEmpty())
                    Buckets.erase(It);
            }
        }
    }

    // The items of the cell that holds a point.
    QList<T> At(QPoint Point) const { return Buckets.value(Key(CellOf(Point.x()), CellOf(Point.y()))); }

    // Calls Visit with each item of each cell under an area: an item that
    // covers several of them comes once for each.
    template <typename TVisit>
    void ForEachIn(const QRect& Area, TVisit&& Visit) const
    {
        const QRect Cells = CellsOf(Area);
        for (int Row = Cells.top(); Row <= Cells.bottom(); ++Row) {
            for (int Column = Cells.left(); Column <= Cells.right(); ++Column) {
                const auto It = Buckets.constFind(Key(Column, Row));
                if (It != Buckets.cend())
                    for (const T& Item : *It)
                        Visit(Item);
            }
        }
    }

private:
    static int CellOf(int Coordinate)
    {
        return Coordinate >= 0 ? Coordinate / CellSize : (Coordinate + 1) / CellSize - 1;
    }

    static quint64 Key(int Column, int Row) { return (quint64(quint32(Column)) << 32) | quint32(Row); }

    QHash<quint64, QList<T>> Buckets;
};

} // namespace gripix::platform::detail
