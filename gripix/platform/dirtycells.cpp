#include <gripix/platform/dirtycells_p.h>

#include <QRegion>
#include <QWidget>
#include <algorithm>

namespace gripix::platform::detail {

namespace {

constexpr int CellSize = 128;
// Up to this many areas in a pass go to Qt as they are: few small
// rectangles cost Qt little, and a cell's box would repaint more.
constexpr size_t ExactAreas = 256;

// The union of many rectangles, built pairwise.
QRegion UnionOf(const std::vector<QRect>& Rects, size_t From, size_t To)
{
    if (To - From == 1)
        return QRegion(Rects[From]);
    const size_t Middle = From + (To - From) / 2;
    return UnionOf(Rects, From, Middle).united(UnionOf(Rects, Middle, To));
}

} // namespace

void TDirtyCells::Add(const QRect& Area)
{
    if (Area.isEmpty())
        return;
    const int NowColumns = Widget->width() / CellSize + 1;
    const int Rows = Widget->height() / CellSize + 1;
    if (NowColumns != Columns || int(Cells.size()) != NowColumns * Rows) {
        // Resized: what was gathered stays as one rectangle.
        QRect Gathered;
        for (int Index : Touched)
            Gathered |= Cells[size_t(Index)];
        Columns = NowColumns;
        Cells.assign(size_t(Columns * Rows), QRect());
        Touched.clear();
        Exact.clear();
        if (!Gathered.isNull())
            Add(Gathered);
    }
    const QPoint Centre = Area.center();
    const int Index = std::clamp(Centre.y() / CellSize, 0, Rows - 1) * Columns + std::clamp(Centre.x() / CellSize, 0, Columns - 1);
    QRect& Cell = Cells[size_t(Index)];
    if (Cell.isNull())
        Touched.push_back(Index);
    Cell |= Area;
    if (Exact.size() <= ExactAreas)
        Exact.push_back(Area);
    if (!std::exchange(FlushPosted, true))
        QMetaObject::invokeMethod(Widget, [this] { Flush(); }, Qt::QueuedConnection);
}

void TDirtyCells::Flush()
{
    FlushPosted = false;
    if (Touched.empty())
        return;
    std::vector<QRect> Rects;
    Rects.reserve(Touched.size());
    for (int Index : Touched)
        Rects.push_back(std::exchange(Cells[size_t(Index)], QRect()));
    Touched.clear();
    if (Exact.size() <= ExactAreas)
        Rects.swap(Exact);
    Exact.clear();
    Widget->update(UnionOf(Rects, 0, Rects.size()));
}

} // namespace gripix::platform::detail
