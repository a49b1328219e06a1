/*
 * Keeps handle items in two structures at once: a list whose order is the stacking order, and a
 * grid of square cells that finds the items near a point or area without walking them all. Items
 * change their own state and tell their layer, which refiles them and gathers the areas to
 * repaint; painting then draws what the grid or list finds, bottom first. Mouse events are offered
 * to the layers from the newest to the oldest until one takes them. An item's Index must equal its
 * place in the list, and its filing must match its bounds and visibility, or lookups go astray.
 */
#include <gripix/platform/handlelayer.h>

#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/dirtycells_p.h>
#include <gripix/platform/form_p.h>
#include <gripix/platform/graphics.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/messagesource_p.h>

#include <QGuiApplication>
#include <QBitmap>
#include <QHash>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

namespace gripix::platform {

namespace {

// Every layer, the last made on top.
std::vector<THandleLayer*>& Layers()
{
    static std::vector<THandleLayer*> Instance;
    return Instance;
}

QRegion BuildShapeRegion(const QImage& Shape)
{
    // With an alpha channel the colours play no part; the region comes from the alpha mask alone.
    if (Shape.hasAlphaChannel())
        return QRegion(QBitmap::fromImage(Shape.createAlphaMask()));
    // MaskOutColor sets the mask bits of the white pixels; a bitmap's region is its set bits.
    const QImage White = Shape.convertToFormat(QImage::Format_RGB32).createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
    return QRegion(QBitmap::fromImage(White));
}

// The region of a shape bitmap. Many handles share one shape (handles of
// one kind), so the regions of the shapes seen last are kept.
QRegion ShapeRegion(const QImage& Shape)
{
    // The cache key of an image changes when its pixels do, so a redrawn bitmap finds no stale
    // region here.
    static QHash<qint64, QRegion> Regions;
    if (const auto Found = Regions.constFind(Shape.cacheKey()); Found != Regions.constEnd())
        return *Found;
    // At 64 regions the whole table is dropped, not the oldest entry: the next new shape starts it
    // afresh. Callers hold copies, so clearing leaves them untouched.
    constexpr qsizetype Kept = 64;
    if (Regions.size() >= Kept)
        Regions.clear();
    return *Regions.insert(Shape.cacheKey(), BuildShapeRegion(Shape));
}

// The layer covers the form's client area, so that its coordinates are the
// client coordinates the handles are placed in.
QRect ClientArea(const QWidget* Form)
{
    // Only the left and top are cut off: a 400 by 300 form with its client origin at (0, 24) gives
    // a layer at (0, 24) of 400 by 276.
    const QPoint Origin = detail::ClientOrigin(Form);
    return QRect(Origin, Form->size() - QSize(Origin.x(), Origin.y()));
}

// The cells an item is filed under. An item no larger than a cell meets an
// area only if its top-left corner lies at most a cell before it.
constexpr int CellSize = 32;

// Rounds down, where plain division would round towards zero and put -5 and 5 in the same cell.
// With cells of 32, -1 and -32 give -1, and -33 gives -2.
int CellOf(int Coordinate)
{
    return Coordinate >= 0 ? Coordinate / CellSize : (Coordinate + 1) / CellSize - 1;
}

// The row passes through quint32 so that a negative one does not spread its sign bits over the
// column's half. ForEachNear casts both halves back to int, which restores the sign.
quint64 CellKey(int Column, int Row)
{
    return (quint64(quint32(Column)) << 32) | quint32(Row);
}

// An item of exactly 32 by 32 still goes into a cell; 33 in either direction makes it loose. The
// reach of ForEachNear depends on this limit.
bool IsLoose(const TRect& Bounds)
{
    return Bounds.Width() > CellSize || Bounds.Height() > CellSize;
}

bool IsFiled(bool Visible, const TRect& Bounds)
{
    return Visible && Bounds.Width() > 0 && Bounds.Height() > 0;
}

} // namespace

THandleItem::THandleItem(THandleItem& Replaced)
    : FBounds(Replaced.FBounds)
    , FShape(Replaced.FShape)
    , FOpacity(Replaced.FOpacity)
    , FCursor(Replaced.FCursor)
    , FVisible(Replaced.FVisible)
    , FClipToShape(Replaced.FClipToShape)
{
    // Replace finds the old item's cell by its bounds and visibility, so the old item may be
    // marked hidden only afterwards.
    if (THandleLayer* Layer = Replaced.FLayer)
        Layer->Replace(&Replaced, this);
    Replaced.FVisible = false;
}

// The derived part is already gone here, so no hook of the item may run: Remove drops a hovered
// item without calling MouseLeave.
THandleItem::~THandleItem()
{
    SetLayer(nullptr);
}

const QImage* THandleItem::Figure(const TCanvas&) const
{
    return nullptr;
}

void THandleItem::SetLayer(THandleLayer* Layer)
{
    if (Layer == FLayer)
        return;
    if (FLayer)
        FLayer->Remove(this);
    // Changed between the two calls, because the repaint asked for in Remove must reach the old
    // layer and the one in Add the new layer.
    FLayer = Layer;
    if (FLayer)
        FLayer->Add(this);
}

void THandleItem::SetBounds(const TRect& Bounds)
{
    if (Bounds == FBounds)
        return;
    // The old bounds are still needed after the change: they name the cell to take the item out of
    // and the area it uncovers.
    const TRect Was = std::exchange(FBounds, Bounds);
    if (!FLayer)
        return;
    FLayer->Refile(this, FVisible, Was);
    if (!FVisible)
        return;
    // A short step repaints one rectangle over both places.
    const QRect Old = Was.ToQRect();
    const QRect New = FBounds.ToQRect();
    const QRect Both = Old | New;
    // An 8 by 8 item moved 4 to the right spans 12 by 8, 96 pixels against a limit of 2 * (64 +
    // 64) = 256: one rectangle. Moved 40 to the right it spans 48 by 8, 384 pixels, and the two
    // places are added apart. The 64-bit products keep large areas from overflowing.
    if (!Old.isEmpty() && !New.isEmpty() && qint64(Both.width()) * Both.height() <= 2 * (qint64(Old.width()) * Old.height() + qint64(New.width()) * New.height())) {
        FLayer->Dirty->Add(Both);
        return;
    }
    FLayer->Dirty->Add(Old);
    FLayer->Dirty->Add(New);
}

TRect THandleItem::ScreenRect() const
{
    const QPoint TopLeft = FLayer ? FLayer->mapToGlobal(FBounds.TopLeft()) : FBounds.TopLeft();
    return TRect::FromBounds(TopLeft.x(), TopLeft.y(), FBounds.Width(), FBounds.Height());
}

void THandleItem::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    // Invalidate does nothing for a hidden item, so hiding asks for the repaint before the flag
    // changes and showing asks after it.
    if (!Value)
        Invalidate();
    FVisible = Value;
    if (Value)
        Invalidate();
    if (!FLayer)
        return;
    // Equal values returned at the top, so !Value is the visibility the item was filed with.
    FLayer->Refile(this, !Value, FBounds);
    if (Value)
        FLayer->ToTop(this);
    else if (FLayer->Hovered == this)
        FLayer->LeaveHiddenLater();
}

void THandleItem::SetCursor(TCursor Value)
{
    if (Value == FCursor)
        return;
    FCursor = Value;
    if (Hovered())
        FLayer->ShowCursorOf(this);
}

void THandleItem::SetOpacity(qreal Value)
{
    // Compared as float, the type it is stored in: 0.1 as a double differs from its float, and
    // setting it again would repaint each time.
    if (float(Value) == FOpacity)
        return;
    FOpacity = float(Value);
    Invalidate();
}

void THandleItem::SetShape(const TBitmap& Shape)
{
    // The bounds must have their size before the shape is set. A later SetBounds leaves the shape
    // as it is, even when the size changes.
    if (Shape.Width() != FBounds.Width() || Shape.Height() != FBounds.Height())
        return;
    SetShape(ShapeRegion(Shape.Image()));
}

void THandleItem::SetShape(const QRegion& Shape)
{
    if (Shape == FShape)
        return;
    FShape = Shape;
    Invalidate();
}

QRegion THandleItem::ShapeOf(const TBitmap& Shape)
{
    return ShapeRegion(Shape.Image());
}

bool THandleItem::Hovered() const
{
    return FLayer && FLayer->Hovered == this;
}

void THandleItem::Invalidate() const
{
    if (FLayer && FVisible && FBounds.Width() > 0 && FBounds.Height() > 0)
        FLayer->Dirty->Add(FBounds.ToQRect());
}

bool THandleItem::Hit(QPoint LayerPoint) const
{
    if (!FVisible || !FBounds.ToQRect().contains(LayerPoint))
        return false;
    // The shape is in the item's own coordinates: for an item at (100, 50), the layer point (103,
    // 52) is looked up at (3, 2).
    return FShape.isEmpty() || FShape.contains(LayerPoint - FBounds.TopLeft());
}

THandleLayer::THandleLayer(QWidget* Form)
    : QWidget(Form)
    , Dirty(std::make_unique<detail::TDirtyCells>(this))
{
    MarkNotAControl(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(ClientArea(Form));
    Form->installEventFilter(this);
    Layers().push_back(this);
    detail::EnsureMessageSource();
    InstallAccessibleInterfaces();
    show();
}

THandleLayer::~THandleLayer()
{
    // The override cursor belongs to the application, not to this widget, and would stay on after
    // the layer is gone.
    RestoreCursor();
    std::erase(Layers(), this);
    // The layer does not own its items. They live on without a layer, and clearing their pointers
    // keeps their later setters and destructors from reaching this object.
    for (THandleItem* Item : FItems) {
        ForgetHandle(Item);
        Item->FLayer = nullptr;
        Item->FNext = nullptr;
    }
}

void THandleLayer::SetForm(QWidget* Form)
{
    if (!Form || Form == parentWidget())
        return;
    Unhover();
    Pressed = nullptr;
    // Done before setParent, while parentWidget still names the old form; otherwise its events
    // would keep arriving here.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(Form);
    setGeometry(ClientArea(Form));
    Form->installEventFilter(this);
    // setParent hides a widget, so the layer has to be shown again.
    show();
}

void THandleLayer::Raise()
{
    const QObjectList& Siblings = parentWidget()->children();
    if (Siblings.isEmpty() || Siblings.last() != this)
        raise();
}

// Visit may get items that do not touch Area, so callers test the bounds themselves. Each item is
// filed in one place and is visited once a call, in no stacking order. Visit must not move, show,
// hide or remove items, since the next link is read after it returns.
template <typename TVisit>
void THandleLayer::ForEachNear(const QRect& Area, TVisit&& Visit) const
{
    // Starts 31 pixels early, because an item 32 wide may begin that far before the area and still
    // touch it. For an area starting at 40 this is CellOf(9), cell 0: an item at 9 covers 9 to 40.
    const int Left = CellOf(Area.left() - CellSize + 1);
    const int Top = CellOf(Area.top() - CellSize + 1);
    const int Right = CellOf(Area.right());
    const int Bottom = CellOf(Area.bottom());
    const auto VisitCell = [&](const THandleItem* First) {
        for (const THandleItem* Item = First; Item; Item = Item->FNext)
            Visit(const_cast<THandleItem*>(Item));
    };
    for (int Row = std::max(Top, 0); Row <= std::min(Bottom, CellRows - 1); ++Row)
        for (int Column = std::max(Left, 0); Column <= std::min(Right, CellColumns - 1); ++Column)
            VisitCell(Cells[size_t(Row * CellColumns + Column)]);
    // The whole table is walked whatever the area, which stays cheap only while few items lie
    // outside the layer.
    for (auto It = OutsideCells.cbegin(); It != OutsideCells.cend(); ++It) {
        const int Column = int(quint32(It.key() >> 32));
        const int Row = int(quint32(It.key()));
        if (Column >= Left && Column <= Right && Row >= Top && Row <= Bottom)
            VisitCell(It.value());
    }
    for (THandleItem* Item : LooseItems)
        Visit(Item);
}

THandleItem* THandleLayer::ItemAt(QPoint Point) const
{
    THandleItem* Top = nullptr;
    ForEachNear(QRect(Point, Point), [&](THandleItem* Item) {
        // The cells hold items in no particular order, so the greatest Index decides which is on
        // top. It is compared first, which spares the shape test for items already beaten.
        if ((!Top || Item->Index > Top->Index) && Item->Hit(Point))
            Top = Item;
    });
    return Top;
}

THandleItem* THandleLayer::ItemPressedAt(QPoint Point, const QMouseEvent& Event) const
{
    const QInputDevice* Device = Event.device();
    if (!Device || Device->type() != QInputDevice::DeviceType::TouchScreen)
        return ItemAt(Point);
    // A fingertip covers several handles' worth of pixels: the handles keep
    // their size, and a touch reaches the nearest within 12 logical pixels.
    constexpr int Reach = 12;
    THandleItem* Nearest = nullptr;
    // One more than the square of the reach, so that a centre exactly 12 away still counts. An
    // offset of (9, 7) gives 130 and is in reach; (9, 8) gives 145 and is not.
    int NearestDistance = Reach * Reach + 1;
    ForEachNear(QRect(Point - QPoint(Reach, Reach), Point + QPoint(Reach, Reach)), [&](THandleItem* Item) {
        const QPoint Offset = Item->FBounds.ToQRect().center() - Point;
        const int Distance = QPoint::dotProduct(Offset, Offset);
        // Only the distance to the centre counts here, not the shape. Of two items equally near,
        // the upper one wins.
        if (Distance < NearestDistance || (Distance == NearestDistance && Nearest && Item->Index > Nearest->Index)) {
            Nearest = Item;
            NearestDistance = Distance;
        }
    });
    // A large item may lie under the finger with its centre out of reach, so the plain lookup
    // follows.
    return Nearest ? Nearest : ItemAt(Point);
}

std::vector<THandleItem*> THandleLayer::ItemsIn(const QRegion& Region) const
{
    std::vector<THandleItem*> Found;
    // A region of a few rectangles over many cells, as a crowded repaint's
    // box is, meets the items faster in their order.
    const QRect Box = Region.boundingRect();
    // The estimate weighs the cells of the box, four times over, against the number of items. A
    // box of 640 by 480 gives 4 * 22 * 17 = 1496, so up to that many items are simply walked, and
    // the list's order makes sorting needless.
    if (Region.rectCount() <= 16 && 4 * qint64(Box.width() / CellSize + 2) * (Box.height() / CellSize + 2) >= qint64(FItems.size())) {
        for (THandleItem* Item : FItems)
            if (Item->FVisible && Region.intersects(Item->FBounds.ToQRect()))
                Found.push_back(Item);
        return Found;
    }
    for (const QRect& Rect : Region)
        ForEachNear(Rect, [&](THandleItem* Item) {
            // No test of visibility is needed: a hidden item is filed nowhere.
            if (Item->FBounds.ToQRect().intersects(Rect))
                Found.push_back(Item);
        });
    // An item that meets several rectangles is listed once.
    std::sort(Found.begin(), Found.end(), [](const THandleItem* A, const THandleItem* B) { return A->Index < B->Index; });
    // Equal entries stand side by side after the sort, since no two items share an Index.
    Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
    return Found;
}

bool THandleLayer::RouteMouse(QMouseEvent* Event, bool Captured)
{
    if (!isVisible() || !isEnabled())
        return false;
    // The event's own position is relative to the widget it was meant for, so the layer's point is
    // taken from the global one.
    const QPoint Point = mapFromGlobal(Event->globalPosition().toPoint());
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (Captured)
            return false;
        THandleItem* Item = ItemPressedAt(Point, *Event);
        if (!Item)
            return false;
        // Set before the hook runs: if MouseDown removes the item, Remove clears this again.
        // Nothing of the layer is read after the hook returns, as the hook may free it.
        Pressed = Item;
        if (const auto Button = detail::MouseButtonOf(Event->button())) {
            const QPoint Local = Point - Item->FBounds.TopLeft();
            RunGuarded(this, [&] { Item->MouseDown(*Button, detail::ShiftStateOf(*Event), Local.x(), Local.y()); });
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The rest of a press a handle took never reaches the widget beneath.
        if (!Pressed)
            return false;
        // The press lasts until the last button is up. With left and right held, releasing the
        // right one keeps the item pressed.
        if (Event->buttons() == Qt::NoButton)
            Pressed = nullptr;
        // Under a capture the press is still forgotten, but the release goes on to the capturing
        // control.
        return !Captured;
    case QEvent::MouseMove:
        if (Captured)
            return false;
        // With a button down nothing is hovered. The move is swallowed if the press was an item's,
        // and passed on if it began on a widget.
        if (Event->buttons() != Qt::NoButton)
            return Pressed != nullptr;
        // A handle's hooks may free the layer: the move was the handle's.
        if (!Outlives(this, [&] { HoverAt(Point); }))
            return true;
        return Hovered != nullptr;
    default:
        return false;
    }
}

void THandleLayer::PointerLeft()
{
    Unhover();
}

bool THandleLayer::eventFilter(QObject* Watched, QEvent* Event)
{
    // The client area follows the form's size and its client origin, a
    // dynamic property of it.
    if (Watched == parent() && (Event->type() == QEvent::Resize || Event->type() == QEvent::DynamicPropertyChange))
        setGeometry(ClientArea(parentWidget()));
    return false;
}

void THandleLayer::paintEvent(QPaintEvent* Event)
{
    const QRect Area = Event->rect();
    QPainter Painter(this);
    FCanvas.BeginPaint(&Painter, Area);
    for (THandleItem* Item : ItemsIn(Event->region())) {
        const QPoint At = Item->FBounds.TopLeft();
        const QImage* Figure = nullptr;
        // If Figure throws, the pointer stays null and the item is drawn through Paint instead.
        RunGuarded(this, [&] { Figure = Item->Figure(FCanvas); });
        if (Figure) {
            Painter.drawImage(At, *Figure);
            continue;
        }
        // Set and put back for each item, not saved and restored: a save
        // copies the painter's whole state, and the canvas restores its own.
        Painter.setTransform(QTransform::fromTranslate(At.x(), At.y()));
        Painter.setOpacity(Item->FOpacity);
        const bool Clipped = Item->FClipToShape && !Item->FShape.isEmpty();
        // Set after the translation, since the shape is in the item's coordinates and the painter
        // maps a clip by its current transform.
        if (Clipped)
            Painter.setClipRegion(Item->FShape);
        // The area to paint is given in the item's coordinates: one starting at (100, 100) starts
        // at (-10, -5) for an item at (110, 105).
        FCanvas.BeginPaint(&Painter, Area.translated(-At));
        RunGuarded(this, [&] { Item->Paint(FCanvas); });
        if (Clipped)
            Painter.setClipping(false);
        // The next item may be drawn as an image at layer coordinates, at full opacity, and relies
        // on this reset.
        Painter.resetTransform();
        Painter.setOpacity(1);
    }
    FCanvas.EndPaint();
}

void THandleLayer::Add(THandleItem* Item)
{
    Item->Index = uint32_t(FItems.size());
    FItems.push_back(Item);
    File(Item);
    Item->Invalidate();
}

void THandleLayer::Remove(THandleItem* Item)
{
    Item->Invalidate();
    // Must see the bounds and visibility the item was filed with, so neither may change before
    // this.
    Unfile(Item, Item->FVisible, Item->FBounds);
    ForgetHandle(Item);
    if (Hovered == Item) {
        // A handle that goes away takes no leave with it.
        Hovered = nullptr;
        RestoreCursor();
    }
    if (Pressed == Item)
        Pressed = nullptr;
    // The last item fills the gap, so that nothing has to be shifted: removing B from A, B, C, D
    // leaves A, D, C. The former top item thus takes over the removed one's place in the stacking.
    THandleItem* Last = FItems.back();
    FItems[Item->Index] = Last;
    Last->Index = Item->Index;
    FItems.pop_back();
}

void THandleLayer::Replace(THandleItem* Old, THandleItem* New)
{
    New->FLayer = this;
    New->Index = Old->Index;
    FItems[Old->Index] = New;
    if (IsFiled(Old->FVisible, Old->FBounds)) {
        if (IsLoose(Old->FBounds)) {
            *std::find(LooseItems.begin(), LooseItems.end(), Old) = New;
        } else {
            // Not null, because Old is filed in this cell. Walking the links themselves treats the
            // first item of the chain like the others.
            THandleItem** Link = FirstOf(Old->FBounds, false);
            while (*Link != Old)
                Link = &(*Link)->FNext;
            *Link = New;
            New->FNext = Old->FNext;
        }
    }
    MoveHandle(Old, New);
    if (Hovered == Old)
        Hovered = New;
    if (Pressed == Old)
        Pressed = New;
    Old->FLayer = nullptr;
    Old->FNext = nullptr;
}

void THandleLayer::ToTop(THandleItem* Item)
{
    // Above hidden items only, as a handle just made is above the rest of
    // its target's, the item is on top already.
    constexpr size_t Near = 8;
    // The number of items above this one: 2 for Index 7 among 10. For an item already last it is
    // 0, and the test below holds without looking at any.
    const size_t After = FItems.size() - Item->Index - 1;
    if (After <= Near && std::none_of(FItems.end() - After, FItems.end(), [](const THandleItem* Above) { return Above->FVisible; }))
        return;
    // The two items trade places instead of all between moving down, so the former top item drops
    // to this one's old place. Only that one needs a repaint here; SetVisible has asked for the
    // other's.
    THandleItem* Last = FItems.back();
    std::swap(FItems[Item->Index], FItems[Last->Index]);
    std::swap(Item->Index, Last->Index);
    Last->Invalidate();
}

void THandleLayer::Refile(THandleItem* Item, bool WasVisible, const TRect& Was)
{
    const bool WasFiled = IsFiled(WasVisible, Was);
    // Filing depends on the cell alone: a step of the left edge from 33 to 60 stays in column 1,
    // while one from 60 to 65 moves to column 2.
    const bool Filed = IsFiled(Item->FVisible, Item->FBounds);
    // A step within the same cell, as most are, files nothing anew.
    if (WasFiled && Filed && IsLoose(Was) == IsLoose(Item->FBounds) && (IsLoose(Was) || (CellOf(Was.Left) == CellOf(Item->FBounds.Left) && CellOf(Was.Top) == CellOf(Item->FBounds.Top))))
        return;
    if (!WasFiled && !Filed)
        return;
    Unfile(Item, WasVisible, Was);
    File(Item);
}

void THandleLayer::File(THandleItem* Item)
{
    if (!IsFiled(Item->FVisible, Item->FBounds))
        return;
    if (IsLoose(Item->FBounds)) {
        LooseItems.push_back(Item);
        return;
    }
    // New items go to the head of the chain. Its order means nothing; stacking is told by Index.
    THandleItem** First = FirstOf(Item->FBounds, true);
    Item->FNext = *First;
    *First = Item;
}

void THandleLayer::Unfile(THandleItem* Item, bool WasVisible, const TRect& Was)
{
    if (!IsFiled(WasVisible, Was))
        return;
    if (IsLoose(Was)) {
        std::erase(LooseItems, Item);
        return;
    }
    const int Column = CellOf(Was.Left);
    const int Row = CellOf(Was.Top);
    // The item must be in the chain of this cell: the walk below has no end test. That is why
    // callers pass the bounds it was filed with, not the new ones.
    THandleItem** First = FirstOf(Column, Row, false);
    THandleItem** Link = First;
    while (*Link != Item)
        Link = &(*Link)->FNext;
    *Link = Item->FNext;
    Item->FNext = nullptr;
    // Emptied cells outside the area are dropped, as ForEachNear walks all of that table. Those
    // inside simply stay null.
    const bool Outside = Column < 0 || Row < 0 || Column >= CellColumns || Row >= CellRows;
    if (Outside && !*First)
        OutsideCells.remove(CellKey(Column, Row));
}

THandleItem** THandleLayer::FirstOf(int Column, int Row, bool Make)
{
    // Before the first resize event the grid has no rows or columns, so this fails for each item
    // and the table of outside cells holds them all.
    if (Column >= 0 && Row >= 0 && Column < CellColumns && Row < CellRows)
        return &Cells[size_t(Row * CellColumns + Column)];
    const quint64 Key = CellKey(Column, Row);
    if (Make)
        return &OutsideCells[Key];
    const auto Found = OutsideCells.find(Key);
    return Found == OutsideCells.end() ? nullptr : &*Found;
}

THandleItem** THandleLayer::FirstOf(const TRect& Bounds, bool Make)
{
    return FirstOf(CellOf(Bounds.Left), CellOf(Bounds.Top), Make);
}

void THandleLayer::Regrid()
{
    // One more than the whole cells, to cover the rest at the edge: a width of 650 has 20 whole
    // cells and gets 21 columns, reaching to 671.
    const int Columns = width() / CellSize + 1;
    const int Rows = height() / CellSize + 1;
    if (Columns == CellColumns && Rows == CellRows)
        return;
    for (THandleItem* Item : FItems)
        if (IsFiled(Item->FVisible, Item->FBounds) && !IsLoose(Item->FBounds))
            Item->FNext = nullptr;
    CellColumns = Columns;
    CellRows = Rows;
    Cells.assign(size_t(Columns * Rows), nullptr);
    OutsideCells.clear();
    // Loose items do not depend on the grid and are still in their list; filing them again would
    // enter them twice.
    for (THandleItem* Item : FItems)
        if (!IsLoose(Item->FBounds))
            File(Item);
}

void THandleLayer::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    Regrid();
}

void THandleLayer::HoverAt(QPoint Point)
{
    if (ItemAt(Point) == Hovered)
        return;
    if (!Outlives(this, [this] { Unhover(); }))
        return;
    // The leave may have changed the handles: look again.
    THandleItem* Now = ItemAt(Point);
    if (!Now)
        return;
    // Set before MouseEnter, so that the hook finds the item hovered and a removal within it
    // clears the pointer. The hook comes last because it may free the layer.
    Hovered = Now;
    ShowCursorOf(Now);
    RunGuarded(this, [&] { Now->MouseEnter(); });
}

void THandleLayer::LeaveHiddenLater()
{
    QMetaObject::invokeMethod(
        this, [this] {
            // Looked at again when the call arrives: the item may have been shown once more, or
            // removed, since. If the layer is destroyed first, Qt drops the call.
            if (Hovered && !Hovered->FVisible)
                Unhover();
        },
        Qt::QueuedConnection);
}

void THandleLayer::Unhover()
{
    // Cleared before the hook runs, so that a nested call from MouseLeave sends no second leave.
    THandleItem* Was = std::exchange(Hovered, nullptr);
    if (!Was)
        return;
    RestoreCursor();
    RunGuarded(this, [&] { Was->MouseLeave(); });
}

// The cursor of the hovered handle shows over whatever lies beneath it.
void THandleLayer::ShowCursorOf(const THandleItem* Item)
{
    const auto Shape = detail::CursorShapeOf(Item->FCursor);
    const QCursor Cursor = Shape ? QCursor(*Shape) : parentWidget()->cursor();
    // The application keeps override cursors as a stack. The layer holds at most one entry,
    // changed in place from item to item, so that a single restore takes it off.
    if (CursorShown) {
        QGuiApplication::changeOverrideCursor(Cursor);
        return;
    }
    QGuiApplication::setOverrideCursor(Cursor);
    CursorShown = true;
}

void THandleLayer::RestoreCursor()
{
    if (!std::exchange(CursorShown, false))
        return;
    QGuiApplication::restoreOverrideCursor();
}

bool detail::RouteMouseToHandles(QObject* Receiver, QMouseEvent* Event, bool Captured)
{
    if (!Receiver->isWidgetType() || Layers().empty())
        return false;
    // A handle's hooks may free the receiver, and Qt must then not deliver
    // the event to it: a receiver gone takes the event with it.
    const QPointer<QWidget> Widget = static_cast<QWidget*>(Receiver);
    // A layer may go away in the handle's hooks: walk a copy.
    const std::vector<QPointer<THandleLayer>> Now(Layers().rbegin(), Layers().rend());
    // Newest first, so the layer made last is asked first. Both pointers are tested on each round,
    // since a leave or enter hook of one layer may free the receiver or another layer.
    for (const QPointer<THandleLayer>& Layer : Now) {
        if (!Widget)
            return true;
        if (!Layer)
            continue;
        // The pointer is over another window (a dialog, a popup): no handle
        // keeps its cursor there.
        if (Layer->window() != Widget->window()) {
            Layer->PointerLeft();
            continue;
        }
        if (Layer->RouteMouse(Event, Captured))
            return true;
    }
    return !Widget;
}

bool detail::PointerLeftWindow(QObject* Window)
{
    // Only a top-level window counts; leaving a child widget does not end the hover.
    if (!Window->isWidgetType() || !static_cast<QWidget*>(Window)->isWindow())
        return false;
    const QPointer<QObject> Watched = Window;
    const std::vector<QPointer<THandleLayer>> Now(Layers().begin(), Layers().end());
    for (const QPointer<THandleLayer>& Layer : Now)
        if (Watched && Layer && Layer->window() == Watched)
            Layer->PointerLeft();
    // True tells the caller that a leave hook freed the window, so the event has no receiver left.
    return !Watched;
}

} // namespace gripix::platform
