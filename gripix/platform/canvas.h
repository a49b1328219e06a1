#pragma once
// Pens, brushes and canvases. Pens and brushes are value holders of style,
// mode, width and colour that apply themselves to a QPainter. A canvas draws
// with its pen and brush on one of three surfaces:
//  - a widget inside its paint event (the painter given by BeginPaint);
//  - a widget outside a paint event: Qt cannot draw there, so drawing
//    schedules the repaint that draws it (the widget's update() of the
//    figure's area and of what the last paint drew);
//  - a bitmap's image.
// The pen mode is a raster operation on the pen and the brush alike; it
// needs opaque colours and no antialiasing, which the canvas guarantees.

#include <gripix/gripix_export.h>
#include <gripix/platform/color.h>
#include <gripix/platform/geometry.h>

#include <QFont>
#include <QPointer>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class QImage;
class QPainter;
class QPainterPath;
class QWidget;

namespace gripix::platform {

class TPicture;

enum TPenStyle : uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle
};
enum TPenMode : uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class GRIPIX_EXPORT TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value) { FStyle = Value; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value) { FMode = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value < 1 ? 1 : Value; }
    // The dash pattern of psUserStyle, in pen widths (dash, gap, ...).
    QVector<qreal> UserPattern() const { return FUserPattern; }
    void SetUserPattern(const QVector<qreal>& Value) { FUserPattern = Value; }

    void Assign(const TPen& Source) { *this = Source; }
    // Spelled out, and != beside it, for consumers on C++17.
    bool operator==(const TPen& O) const
    {
        return FColor == O.FColor && FStyle == O.FStyle && FMode == O.FMode && FWidth == O.FWidth
            && FUserPattern == O.FUserPattern;
    }
    bool operator!=(const TPen& O) const { return !(*this == O); }

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    int FWidth = 1;
    QVector<qreal> FUserPattern {3, 2};
};

class GRIPIX_EXPORT TBrush {
public:
    TColor Color() const { return FColor; }
    // Giving a clear brush a colour makes it solid, also with an unchanged colour.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }

    void Assign(const TBrush& Source) { *this = Source; }
    bool operator==(const TBrush& O) const { return FColor == O.FColor && FStyle == O.FStyle; }
    bool operator!=(const TBrush& O) const { return !(*this == O); }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class GRIPIX_EXPORT TCanvas {
public:
    // A canvas that only holds a pen and a brush (or draws on a widget or image once attached).
    TCanvas() = default;
    explicit TCanvas(QWidget* Widget);
    explicit TCanvas(QImage* Image);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }

    // System colours take their roles from this widget's palette when drawn
    // (by default the palette of the widget painted on; the application's
    // for an image), so that a palette or a style sheet set later shows.
    void SetPaletteOf(QWidget* Source);
    // A system colour as this canvas would draw it now; others as they are.
    TColor Resolve(TColor C) const;

    // The painter of the widget's paint event, for its duration, and the
    // area that paint event repaints (what lies outside it need not be drawn).
    // A painter not yet begun is begun on the widget by the first drawing, so
    // that a paint event that draws nothing makes no painter.
    void BeginPaint(QPainter* Painter, const QRect& Area = {});
    void EndPaint();
    bool IsPainting() const { return Painter != nullptr; }
    TRect PaintArea() const { return TRect::FromQRect(FPaintArea); }
    // Device pixels per pixel of the surface being painted (2 on a HiDPI
    // screen), 1 outside a paint.
    qreal DeviceRatio() const;

    // Outline with the pen, fill with the brush; Right and Bottom exclusive.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void FillRect(const TRect& R);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void RoundRect(int X1, int Y1, int X2, int Y2, int RX, int RY);
    // A filled polygon, outlined with the pen.
    void Polygon(const QVector<TPoint>& Points);
    // The pixel gets the colour value's low three bytes at full opacity
    // (system colour values are not translated), whatever the pen mode.
    void SetPixel(int X, int Y, TColor Color);
    // SetPixel for many pixels of one colour at once.
    void SetPixels(const QVector<TPoint>& Points, TColor Color);
    // Only an image can be read back; elsewhere, and outside it, clNone.
    TColor Pixel(int X, int Y) const;
    void Draw(int X, int Y, const TPicture& Picture);
    void StretchDraw(const TRect& R, const TPicture& Picture);
    // Text in the pen's colour and Font, centred in R.
    void TextRect(const TRect& R, const QString& Text, const QFont& Font);

private:
    struct TStyle {
        TPen Pen;
        TBrush Brush;
    };
    // The pen and the brush with their system colours resolved.
    TStyle Resolved() const;
    // Runs Draw with a painter on the surface, or schedules the widget's repaint.
    void Paint(const QRect& Bounds, const std::function<void(QPainter&)>& Draw);
    // The paint event's painter, begun.
    QPainter* ActivePainter() const;
    QRect FigureBounds(const QPainterPath& Path) const;

    TPen FPen;
    TBrush FBrush;
    QPointer<QWidget> Widget;
    QPointer<QWidget> PaletteSource;
    QImage* Image = nullptr;
    QPainter* Painter = nullptr;
    // The painter's, taken when it is given: a paint asks it for every item.
    mutable qreal FDeviceRatio = 0.0;
    QRect FPaintArea;
    // What the present or last paint event drew.
    QRect PaintedBounds;
};

} // namespace gripix::platform
