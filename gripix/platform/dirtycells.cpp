#include <gripix/platform/dirtycells_p.h>

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>

namespace gripix::platform::detail {

namespace {

constexpr int CellSize = 128;
// Up to this many areas in a pass go to Qt as they are: few small
// rectangles cost Qt little, and a cell's box would repaint more.
constexpr size_t ExactAreas = 256;
// Up to this many go a tile of the widget at a time.
constexpr size_t TiledAreas = 16384;
constexpr int TileColumns = 4;
// Areas closer than this paint as one box there: the box is small, and Qt's
// costs go by the count of rectangles.
constexpr int NearCell = 16;
// More moved widgets than this in a pass, and Qt's own region of their
// bounds is too many rectangles to paint apart from a tile: cells unite it.
constexpr size_t ManyMoves = 64;

size_t& WidgetMoves()
{
    static size_t Count = 0;
    return Count;
}

// The union of many rectangles, built pairwise.
QRegion UnionOf(const std::vector<QRect>& Rects, size_t From, size_t To)
{
    if (To - From == 1)
        return QRegion(Rects[From]);
    const size_t Middle = From + (To - From) / 2;
    return UnionOf(Rects, From, Middle).united(UnionOf(Rects, Middle, To));
}

QRegion UnionOf(const std::vector<QRect>& Rects)
{
    return Rects.empty() ? QRegion() : UnionOf(Rects, 0, Rects.size());
}

// The areas united per near cell, by rows of cells from the top.
std::vector<QRect> NearUnited(const std::vector<QRect>& Areas)
{
    std::vector<std::pair<quint64, QRect>> Keyed;
    Keyed.reserve(Areas.size());
    for (const QRect& Area : Areas) {
        const QPoint Centre = Area.center();
        const auto Row = quint64(std::max(Centre.y(), 0) / NearCell);
        const auto Column = quint64(std::max(Centre.x(), 0) / NearCell);
        Keyed.emplace_back(Row << 32 | Column, Area);
    }
    std::sort(Keyed.begin(), Keyed.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<QRect> Boxes;
    for (size_t I = 0; I < Keyed.size(); ++I) {
        if (I == 0 || Keyed[I].first != Keyed[I - 1].first)
            Boxes.push_back(Keyed[I].second);
        else
            Boxes.back() |= Keyed[I].second;
    }
    return Boxes;
}

// The union of many areas, or their box when their sizes add up to half of
// it or more: a plain rectangle paints far faster than many (each drawing
// then meets a plain clip, and Qt's own repaints of moved widgets inside it
// merge into it), and the areas, which barely overlap, fill half of it.
QRegion CrowdedAsBox(const std::vector<QRect>& Areas)
{
    QRect Box;
    qint64 Covered = 0;
    for (const QRect& Area : Areas) {
        Box |= Area;
        Covered += qint64(Area.width()) * Area.height();
    }
    if (2 * Covered >= qint64(Box.width()) * Box.height())
        return Box;
    return UnionOf(Areas);
}

} // namespace

void NoteWidgetMoved()
{
    ++WidgetMoves();
}

TDirtyCells::TDirtyCells(QWidget* Widget)
    : Widget(Widget)
    , MovesSeen(WidgetMoves()) {}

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
    if (Exact.size() <= TiledAreas)
        Exact.push_back(Area);
    if (!std::exchange(FlushPosted, true))
        QMetaObject::invokeMethod(
            Widget, [this] { Flush(); }, Qt::QueuedConnection);
}

void TDirtyCells::Flush()
{
    FlushPosted = false;
    if (Touched.empty())
        return;
    std::vector<QRect> Gathered;
    Gathered.reserve(Touched.size());
    for (int Index : Touched)
        Gathered.push_back(std::exchange(Cells[size_t(Index)], QRect()));
    Touched.clear();
    const std::vector<QRect> Areas = std::exchange(Exact, {});
    const bool ManyMoved = WidgetMoves() - std::exchange(MovesSeen, WidgetMoves()) > ManyMoves;
    if (Areas.size() <= ExactAreas) {
        Widget->update(UnionOf(Areas));
        return;
    }
    if (Areas.size() > TiledAreas || ManyMoved) {
        Widget->update(CrowdedAsBox(Gathered));
        return;
    }
    const std::vector<QRegion> Tiles = ByTiles(NearUnited(Areas));
    QRegion Tiled;
    for (const QRegion& Tile : Tiles)
        Tiled += Tile;
    if (Tiled.rectCount() <= int(ExactAreas)) {
        Widget->update(Tiled);
        return;
    }
    // Qt repaints a region by asking every widget under its bounding box
    // whether it meets it, at a cost of the region's rectangles each: when
    // the tiles' boxes leave many rectangles, as for handles spread over
    // thousands of controls, a repaint per tile keeps that cost to the
    // tile's areas and its widgets, and still repaints only the widgets
    // under an area. A paint handler beneath may take the widget, and this,
    // with it.
    const QPointer<QWidget> Painted = Widget;
    for (const QRegion& Tile : Tiles)
        if (Painted && !Tile.isEmpty())
            Painted->repaint(Tile);
}

std::vector<QRegion> TDirtyCells::ByTiles(const std::vector<QRect>& Places) const
{
    const int TileW = Widget->width() / TileColumns + 1;
    const int TileH = Widget->height() / TileColumns + 1;
    std::vector<std::vector<QRect>> Tiles(size_t(TileColumns * TileColumns));
    for (const QRect& Area : Places) {
        const QPoint Centre = Area.center();
        const int Column = std::clamp(Centre.x() / TileW, 0, TileColumns - 1);
        const int Row = std::clamp(Centre.y() / TileH, 0, TileColumns - 1);
        Tiles[size_t(Row * TileColumns + Column)].push_back(Area);
    }
    std::vector<QRegion> Regions;
    for (const std::vector<QRect>& Tile : Tiles)
        if (!Tile.empty())
            Regions.push_back(CrowdedAsBox(Tile));
    return Regions;
}

} // namespace gripix::platform::detail
