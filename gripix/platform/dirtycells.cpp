#include <gripix/platform/dirtycells_p.h>

#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <array>

namespace gripix::platform::detail {

namespace {

constexpr int CellSize = 128;
// Up to this many areas in a pass go to Qt as they are: few small
// rectangles cost Qt little, and a cell's box would repaint more.
constexpr size_t ExactAreas = 256;
// Up to this many are gathered into boxes chosen for their cost.
constexpr size_t ChosenAreas = 16384;
// Areas closer than this paint as one box there: the box is small, and Qt's
// costs go by the count of rectangles.
constexpr int NearCell = 16;
// One more rectangle costs Qt about what repainting this share of the
// widget does: Qt meets every widget beneath the region with each
// rectangle, and repaints each widget a region meets; both costs grow with
// the widgets there, so that only the widget's area sets the share.
constexpr qint64 RectangleShare = 512;
// More moved widgets than this in a pass, and Qt's own region of their
// bounds is too many rectangles: cells unite it with the areas.
constexpr size_t ManyMoves = 64;
// Qt repaints every moved widget and each widget under an area, at a cost
// of the region's rectangles each: once a twentieth of the widgets beneath
// moved, repainting all of them under one box costs less.
constexpr size_t MovedShare = 20;

size_t& WidgetMoves()
{
    static size_t Count = 0;
    return Count;
}

// The widgets below Top, at any depth.
size_t WidgetsIn(const QObject* Top)
{
    size_t Count = 0;
    for (const QObject* Child : Top->children())
        if (Child->isWidgetType())
            Count += 1 + WidgetsIn(Child);
    return Count;
}

qint64 AreaOf(const QRect& R)
{
    return qint64(R.width()) * R.height();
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
        Covered += AreaOf(Area);
    }
    if (2 * Covered >= AreaOf(Box))
        return Box;
    return UnionOf(Areas);
}

// A place on the widget: the box of the areas whose centres share a near
// cell, keyed by the cell's number along a Z curve, so that the cells of
// every square of 2^n by 2^n cells follow each other.
struct TPlace {
    quint64 Key;
    QRect Box;
};

quint64 Interleaved(quint32 Value)
{
    quint64 X = Value & 0xFFFF;
    X = (X | (X << 8)) & 0x00FF00FF;
    X = (X | (X << 4)) & 0x0F0F0F0F;
    X = (X | (X << 2)) & 0x33333333;
    X = (X | (X << 1)) & 0x55555555;
    return X;
}

// Sorts values by their high 32 bits, a byte at a time from the lowest,
// over the bytes the largest uses: a widget's cells number a few thousand,
// and the thousands of areas of a pass sort in two passes over them.
void SortByHighWord(std::vector<quint64>& Values)
{
    quint64 Largest = 0;
    for (quint64 V : Values)
        Largest = std::max(Largest, V);
    std::vector<quint64> Sorted(Values.size());
    for (int Shift = 32; Shift < 64 && Largest >> Shift; Shift += 8) {
        std::array<size_t, 257> Starts {};
        for (quint64 V : Values)
            ++Starts[((V >> Shift) & 0xFF) + 1];
        for (size_t I = 1; I < Starts.size(); ++I)
            Starts[I] += Starts[I - 1];
        for (quint64 V : Values)
            Sorted[Starts[(V >> Shift) & 0xFF]++] = V;
        Values.swap(Sorted);
    }
}

std::vector<TPlace> Places(const std::vector<QRect>& Areas)
{
    // Each area's key beside its index.
    std::vector<quint64> Keyed;
    Keyed.reserve(Areas.size());
    for (size_t I = 0; I < Areas.size(); ++I) {
        const QPoint Centre = Areas[I].center();
        const auto Column = quint32(std::max(Centre.x(), 0) / NearCell);
        const auto Row = quint32(std::max(Centre.y(), 0) / NearCell);
        Keyed.push_back((Interleaved(Column) | Interleaved(Row) << 1) << 32 | I);
    }
    SortByHighWord(Keyed);
    std::vector<TPlace> United;
    for (const quint64 Each : Keyed) {
        const quint64 Key = Each >> 32;
        const QRect& Area = Areas[size_t(Each & 0xFFFFFFFF)];
        if (!United.empty() && United.back().Key == Key)
            United.back().Box |= Area;
        else
            United.push_back({Key, Area});
    }
    return United;
}

// The cheapest boxes for the places [From, To) of a square of Level (2^Level
// near cells a side): one box around them all, or the cheapest of each
// quarter, whichever costs less, a box costing its pixels and
// RectangleCost. Appends them to Chosen; gives their cost and the box
// around them all.
struct TChoice {
    const std::vector<TPlace>& P;
    const qint64 RectangleCost;
    std::vector<QRect> Chosen;

    qint64 Choose(size_t From, size_t To, int Level, QRect& Around);
};

qint64 TChoice::Choose(size_t From, size_t To, int Level, QRect& Around)
{
    if (Level == 0) {
        Around = P[From].Box;
        Chosen.push_back(Around);
        return RectangleCost + AreaOf(Around);
    }
    const size_t Start = Chosen.size();
    const int Shift = 2 * (Level - 1);
    qint64 Apart = 0;
    Around = {};
    for (size_t I = From; I < To;) {
        size_t J = I + 1;
        while (J < To && P[J].Key >> Shift == P[I].Key >> Shift)
            ++J;
        QRect Quarter;
        Apart += Choose(I, J, Level - 1, Quarter);
        Around |= Quarter;
        I = J;
    }
    const qint64 Together = RectangleCost + AreaOf(Around);
    if (Together > Apart)
        return Apart;
    Chosen.resize(Start);
    Chosen.push_back(Around);
    return Together;
}

// Boxes around many areas of a widget of Size, each repainting a little
// more than its areas in place of the rectangles it saves; their box when
// they crowd it.
QRegion ChosenBoxes(const std::vector<QRect>& Areas, QSize Size)
{
    const std::vector<TPlace> P = Places(Areas);
    TChoice Choice {P, std::max<qint64>(AreaOf(QRect(QPoint(), Size)) / RectangleShare, 1), {}};
    QRect Around;
    // Sixteen levels cover every cell number.
    Choice.Choose(0, P.size(), 16, Around);
    return CrowdedAsBox(Choice.Chosen);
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
    if (Touched.empty() && Exact.size() < ChosenAreas) {
        Exact.push_back(Area);
    } else {
        // Too many to choose boxes for: gathered per cell from now on.
        for (const QRect& Each : std::exchange(Exact, {}))
            Gather(Each);
        Gather(Area);
    }
    if (!std::exchange(FlushPosted, true))
        QMetaObject::invokeMethod(
            Widget, [this] { Flush(); }, Qt::QueuedConnection);
}

void TDirtyCells::Gather(const QRect& Area)
{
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
        if (!Gathered.isNull())
            Gather(Gathered);
    }
    const QPoint Centre = Area.center();
    const int Index = std::clamp(Centre.y() / CellSize, 0, Rows - 1) * Columns + std::clamp(Centre.x() / CellSize, 0, Columns - 1);
    QRect& Cell = Cells[size_t(Index)];
    if (Cell.isNull())
        Touched.push_back(Index);
    Cell |= Area;
}

void TDirtyCells::Flush()
{
    FlushPosted = false;
    const size_t Moved = WidgetMoves() - std::exchange(MovesSeen, WidgetMoves());
    const bool ManyMoved = Moved > ManyMoves;
    if (Touched.empty()) {
        const std::vector<QRect> Areas = std::exchange(Exact, {});
        if (Areas.size() <= ExactAreas) {
            if (!Areas.empty())
                Widget->update(UnionOf(Areas));
            return;
        }
        if (!ManyMoved) {
            Widget->update(ChosenBoxes(Areas, Widget->size()));
            return;
        }
        for (const QRect& Area : Areas)
            Gather(Area);
    }
    std::vector<QRect> Gathered;
    Gathered.reserve(Touched.size());
    for (int Index : Touched)
        Gathered.push_back(std::exchange(Cells[size_t(Index)], QRect()));
    Touched.clear();
    const QWidget* Beneath = Widget->parentWidget();
    if (ManyMoved && Beneath && Moved * MovedShare >= WidgetsIn(Beneath)) {
        QRect Box;
        for (const QRect& Cell : Gathered)
            Box |= Cell;
        Widget->update(Box);
        return;
    }
    Widget->update(CrowdedAsBox(Gathered));
}

} // namespace gripix::platform::detail
