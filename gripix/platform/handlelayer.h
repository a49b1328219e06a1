#pragma once
// Grab handles drawn together on one transparent surface over a form, above
// its children, instead of a child window each: a large selection then costs
// one widget, not thousands. The surface lets the mouse through; the message
// source hands it the mouse events over a handle before any widget beneath
// sees them, so that a handle is pressed and hovered and shows its cursor as
// a window of its own would.

#include <gripix/gripix_export.h>
#include <gripix/platform/canvas.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/geometry.h>
#include <gripix/platform/input.h>

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

class QMouseEvent;
class QResizeEvent;

namespace gripix::platform {

class TBitmap;
class THandleLayer;

namespace detail {
class TDirtyCells;
} // namespace detail

// One handle on a layer: its bounds in the form's client coordinates, its visibility, cursor, translucency and shape, and the hooks
// a handle class overrides.
class GRIPIX_EXPORT THandleItem {
public:
    THandleItem() = default;
    // Takes the place of Replaced, with its state: on its layer, above and
    // below the same items, hovered or pressed as it was. Replaced is left
    // hidden and on no layer.
    explicit THandleItem(THandleItem& Replaced);
    virtual ~THandleItem();
    THandleItem(const THandleItem&) = delete;
    THandleItem& operator=(const THandleItem&) = delete;

    THandleLayer* Layer() const { return FLayer; }
    // Puts the item on another layer (or on none), keeping its state.
    void SetLayer(THandleLayer* Layer);

    const TRect& BoundsRect() const { return FBounds; }
    void SetBounds(const TRect& Bounds);
    // Where the item lies on the screen.
    TRect ScreenRect() const;
    bool Visible() const { return FVisible; }
    // Showing puts the item above the others.
    void SetVisible(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    qreal Opacity() const { return FOpacity; }
    void SetOpacity(qreal Value);
    // Where the item takes the mouse, in its own coordinates; empty: all of
    // it. As a window shape: white pixels inside, black outside (of an image
    // with alpha, its opaque pixels); a bitmap of another size has no effect.
    const QRegion& Shape() const { return FShape; }
    void SetShape(const TBitmap& Shape);
    // The same as a region in the item's coordinates, as ShapeOf gives it.
    void SetShape(const QRegion& Shape);
    static QRegion ShapeOf(const TBitmap& Shape);
    // Whether the shape also clips what the item paints.
    void SetClipToShape(bool Value) { FClipToShape = Value; }
    bool Hovered() const;
    // What assistive technology calls the item, and whether it tells of it
    // as enabled.
    virtual QString AccessibleName() const { return {}; }
    virtual bool Usable() const { return true; }
    // Schedules the repaint of the item's area.
    void Invalidate() const;

protected:
    // Paints the item; the canvas's origin is the item's top-left corner.
    virtual void Paint(TCanvas& Canvas) = 0;
    // The item's look as one image, drawn as it is at the item's top-left
    // corner, translucency and shape included; null: the item is painted
    // through Paint. Canvas resolves system colours and tells the device's
    // pixel ratio.
    virtual const QImage* Figure(const TCanvas& Canvas) const;
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void MouseEnter() = 0;
    virtual void MouseLeave() = 0;

private:
    friend class THandleLayer;
    bool Hit(QPoint LayerPoint) const;

    // The small fields sit together: a selection holds thousands of items.
    THandleLayer* FLayer = nullptr;
    // The next item filed in the same cell of the layer.
    THandleItem* FNext = nullptr;
    TRect FBounds;
    QRegion FShape;
    // The item's place in its layer's list.
    uint32_t Index = 0;
    float FOpacity = 1;
    TCursor FCursor = crDefault;
    bool FVisible = false;
    bool FClipToShape = false;
};

// The surface: a transparent child of the form covering its client area,
// above the form's other children once raised.
class GRIPIX_EXPORT THandleLayer : public QWidget {
    Q_OBJECT
public:
    explicit THandleLayer(QWidget* Form);
    ~THandleLayer() override;

    // Moves the layer and its items to another form.
    void SetForm(QWidget* Form);
    // Puts the layer above the children added or raised since.
    void Raise();
    // The widget whose palette gives the handles' system colours.
    void SetPaletteOf(QWidget* Source) { FCanvas.SetPaletteOf(Source); }
    // Every item, bottom first.
    const std::vector<THandleItem*>& Items() const { return FItems; }

    // Gives a mouse event meant for a widget of the layer's window to the
    // item under it: true when the event was the item's. While a control
    // holds the capture, the events are the capture's.
    bool RouteMouse(QMouseEvent* Event, bool Captured);
    // The pointer left the window.
    void PointerLeft();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class THandleItem;
    // The topmost visible item that takes the mouse at a point of the layer.
    THandleItem* ItemAt(QPoint Point) const;
    // The item a press takes: the one under the pointer, or for a touch the
    // one whose centre lies nearest, within reach of the fingertip.
    THandleItem* ItemPressedAt(QPoint Point, const QMouseEvent& Event) const;
    // The visible items that meet a region, bottom first.
    std::vector<THandleItem*> ItemsIn(const QRegion& Region) const;
    // Calls Visit with each visible item filed where it may meet Area.
    template <typename TVisit>
    void ForEachNear(const QRect& Area, TVisit&& Visit) const;
    void Add(THandleItem* Item);
    void Remove(THandleItem* Item);
    void Replace(THandleItem* Old, THandleItem* New);
    void ToTop(THandleItem* Item);
    // A visible item is filed under the cell of its top-left corner, or,
    // when larger than a cell, with the few looked at on every query; a
    // hidden one nowhere. Refiles an item that was visible (WasVisible) at
    // Was, and is now as it is.
    void Refile(THandleItem* Item, bool WasVisible, const TRect& Was);
    void File(THandleItem* Item);
    void Unfile(THandleItem* Item, bool WasVisible, const TRect& Was);
    // Where the first item of a cell is kept: null for an empty cell
    // outside the layer's area unless Make.
    THandleItem** FirstOf(int Column, int Row, bool Make);
    THandleItem** FirstOf(const TRect& Bounds, bool Make);
    // Lays the cells over the layer's present area, the items filed anew.
    void Regrid();
    void HoverAt(QPoint Point);
    void Unhover();
    // The hovered item was hidden: its leave comes once the present event is
    // done, so that no loop of the caller meets the handlers' changes.
    void LeaveHiddenLater();
    void ShowCursorOf(const THandleItem* Item);
    void RestoreCursor();

    TCanvas FCanvas {this};
    std::vector<THandleItem*> FItems;
    // The items by where they lie, so that a paint or a hover looks at the
    // few near it: the first item of each cell, whose FNext links the rest;
    // the cells over the layer's area in rows, the others by their numbers.
    std::vector<THandleItem*> Cells;
    int CellColumns = 0;
    int CellRows = 0;
    QHash<quint64, THandleItem*> OutsideCells;
    std::vector<THandleItem*> LooseItems;
    THandleItem* Hovered = nullptr;
    // Took a press whose release and moves stay the item's.
    THandleItem* Pressed = nullptr;
    bool CursorShown = false;
    // Repaints gathered until the next pass of the event loop.
    std::unique_ptr<detail::TDirtyCells> Dirty;
};

} // namespace gripix::platform
