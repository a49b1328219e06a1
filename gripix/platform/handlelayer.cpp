#include <gripix/platform/handlelayer.h>

#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/cellgrid_p.h>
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
    static QHash<qint64, QRegion> Regions;
    if (const auto Found = Regions.constFind(Shape.cacheKey()); Found != Regions.constEnd())
        return *Found;
    constexpr qsizetype Kept = 64;
    if (Regions.size() >= Kept)
        Regions.clear();
    return *Regions.insert(Shape.cacheKey(), BuildShapeRegion(Shape));
}

// The layer covers the form's client area, so that its coordinates are the
// client coordinates the handles are placed in.
QRect ClientArea(const QWidget* Form)
{
    return QRect(detail::ClientOrigin(Form), ClientRect(Form).ToQRect().size());
}

} // namespace

THandleItem::~THandleItem()
{
    SetLayer(nullptr);
}

void THandleItem::SetLayer(THandleLayer* Layer)
{
    if (Layer == FLayer)
        return;
    if (FLayer)
        FLayer->Remove(this);
    FLayer = Layer;
    if (FLayer)
        FLayer->Add(this);
}

void THandleItem::SetBounds(const TRect& Bounds)
{
    if (Bounds == FBounds)
        return;
    Invalidate();
    FBounds = Bounds;
    if (FLayer)
        FLayer->File(this);
    Invalidate();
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
    if (!Value)
        Invalidate();
    FVisible = Value;
    if (Value)
        Invalidate();
    if (!FLayer)
        return;
    FLayer->File(this);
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
    if (Value == FOpacity)
        return;
    FOpacity = Value;
    Invalidate();
}

void THandleItem::SetShape(const TBitmap& Shape)
{
    if (Shape.Width() != FBounds.Width() || Shape.Height() != FBounds.Height())
        return;
    const QRegion Region = ShapeRegion(Shape.Image());
    if (Region == FShape)
        return;
    FShape = Region;
    Invalidate();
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
    return FShape.isEmpty() || FShape.contains(LayerPoint - FBounds.TopLeft());
}

THandleLayer::THandleLayer(QWidget* Form)
    : QWidget(Form)
    , Grid(std::make_unique<detail::TCellGrid<THandleItem*>>())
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
    RestoreCursor();
    std::erase(Layers(), this);
    for (THandleItem* Item : FItems) {
        ForgetHandle(Item);
        Item->FLayer = nullptr;
        Item->FCells = {};
        Item->FLoose = false;
    }
}

void THandleLayer::SetForm(QWidget* Form)
{
    if (!Form || Form == parentWidget())
        return;
    Unhover();
    Pressed = nullptr;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(Form);
    setGeometry(ClientArea(Form));
    Form->installEventFilter(this);
    show();
}

void THandleLayer::Raise()
{
    setGeometry(ClientArea(parentWidget()));
    const QObjectList& Siblings = parentWidget()->children();
    if (Siblings.isEmpty() || Siblings.last() != this)
        raise();
}

THandleItem* THandleLayer::ItemAt(QPoint Point) const
{
    THandleItem* Top = nullptr;
    const auto Consider = [&](THandleItem* Item) {
        if ((!Top || Item->Index > Top->Index) && Item->Hit(Point))
            Top = Item;
    };
    for (THandleItem* Item : Grid->At(Point))
        Consider(Item);
    for (THandleItem* Item : LooseItems)
        Consider(Item);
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
    int NearestDistance = Reach * Reach + 1;
    const auto Consider = [&](THandleItem* Item) {
        if (!Item->FVisible)
            return;
        const QPoint Offset = Item->FBounds.ToQRect().center() - Point;
        const int Distance = QPoint::dotProduct(Offset, Offset);
        if (Distance < NearestDistance || (Distance == NearestDistance && Nearest && Item->Index > Nearest->Index)) {
            Nearest = Item;
            NearestDistance = Distance;
        }
    };
    Grid->ForEachIn(QRect(Point - QPoint(Reach, Reach), Point + QPoint(Reach, Reach)), Consider);
    for (THandleItem* Item : LooseItems)
        Consider(Item);
    return Nearest ? Nearest : ItemAt(Point);
}

std::vector<THandleItem*> THandleLayer::ItemsIn(const QRegion& Region)
{
    // An item meets several rectangles and cells: it is listed at the first.
    const quint64 Look = ++Looks;
    std::vector<THandleItem*> Found;
    for (const QRect& Rect : Region) {
        const auto Consider = [&](THandleItem* Item) {
            if (Item->FFoundBy != Look && Item->FVisible && Item->FBounds.ToQRect().intersects(Rect)) {
                Item->FFoundBy = Look;
                Found.push_back(Item);
            }
        };
        Grid->ForEachIn(Rect, Consider);
        for (THandleItem* Item : LooseItems)
            Consider(Item);
    }
    std::sort(Found.begin(), Found.end(), [](const THandleItem* A, const THandleItem* B) { return A->Index < B->Index; });
    return Found;
}

bool THandleLayer::RouteMouse(QMouseEvent* Event, bool Captured)
{
    if (!isVisible() || !isEnabled())
        return false;
    const QPoint Point = mapFromGlobal(Event->globalPosition().toPoint());
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (Captured)
            return false;
        THandleItem* Item = ItemPressedAt(Point, *Event);
        if (!Item)
            return false;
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
        if (Event->buttons() == Qt::NoButton)
            Pressed = nullptr;
        return !Captured;
    case QEvent::MouseMove:
        if (Captured)
            return false;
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
    if (Watched == parent() && Event->type() == QEvent::Resize)
        setGeometry(ClientArea(parentWidget()));
    return false;
}

void THandleLayer::paintEvent(QPaintEvent* Event)
{
    const QRect Area = Event->rect();
    QPainter Painter(this);
    for (THandleItem* Item : ItemsIn(Event->region())) {
        const QRect Bounds = Item->FBounds.ToQRect();
        // Set and cleared for each item, not saved and restored: a save
        // copies the painter's whole state, and the canvas restores its own.
        Painter.setTransform(QTransform::fromTranslate(Bounds.left(), Bounds.top()));
        Painter.setOpacity(Item->FOpacity);
        const bool Clipped = Item->FClipToShape && !Item->FShape.isEmpty();
        if (Clipped)
            Painter.setClipRegion(Item->FShape);
        FCanvas.BeginPaint(&Painter, Area.translated(-Bounds.topLeft()));
        RunGuarded(this, [&] { Item->Paint(FCanvas); });
        FCanvas.EndPaint();
        if (Clipped)
            Painter.setClipping(false);
    }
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
    Unfile(Item);
    ForgetHandle(Item);
    if (Hovered == Item) {
        // A handle that goes away takes no leave with it.
        Hovered = nullptr;
        RestoreCursor();
    }
    if (Pressed == Item)
        Pressed = nullptr;
    THandleItem* Last = FItems.back();
    FItems[Item->Index] = Last;
    Last->Index = Item->Index;
    FItems.pop_back();
}

void THandleLayer::ToTop(THandleItem* Item)
{
    THandleItem* Last = FItems.back();
    if (Last == Item)
        return;
    std::swap(FItems[Item->Index], FItems[Last->Index]);
    std::swap(Item->Index, Last->Index);
    Last->Invalidate();
}

void THandleLayer::File(THandleItem* Item)
{
    using TGrid = detail::TCellGrid<THandleItem*>;
    // Only visible items are looked for: a hidden one, as every handle is
    // when made, is filed nowhere until it shows.
    const QRect Cells = Item->FVisible ? TGrid::CellsOf(Item->FBounds.ToQRect()) : QRect();
    const bool Loose = Cells.width() * Cells.height() > TGrid::MaxCells;
    // A step within the same cells, as most are, files nothing anew.
    if (Cells == Item->FCells && Loose == Item->FLoose)
        return;
    Unfile(Item);
    Item->FCells = Cells;
    Item->FLoose = Loose;
    if (Loose)
        LooseItems.push_back(Item);
    else
        Grid->Insert(Item, Item->FCells);
}

void THandleLayer::Unfile(THandleItem* Item)
{
    if (Item->FLoose)
        std::erase(LooseItems, Item);
    else
        Grid->Remove(Item, Item->FCells);
    Item->FCells = {};
    Item->FLoose = false;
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
    Hovered = Now;
    ShowCursorOf(Now);
    RunGuarded(this, [&] { Now->MouseEnter(); });
}

void THandleLayer::LeaveHiddenLater()
{
    QMetaObject::invokeMethod(
        this, [this] {
            if (Hovered && !Hovered->FVisible)
                Unhover();
        },
        Qt::QueuedConnection);
}

void THandleLayer::Unhover()
{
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
    if (!Window->isWidgetType() || !static_cast<QWidget*>(Window)->isWindow())
        return false;
    const QPointer<QObject> Watched = Window;
    const std::vector<QPointer<THandleLayer>> Now(Layers().begin(), Layers().end());
    for (const QPointer<THandleLayer>& Layer : Now)
        if (Watched && Layer && Layer->window() == Watched)
            Layer->PointerLeft();
    return !Watched;
}

} // namespace gripix::platform
