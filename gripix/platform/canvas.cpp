// Canvas drawing on QPainter. A figure is split into two disjoint pixel sets,
// its outline and its fill, each rendered as a mask and then written through
// the pen mode's raster operation. Every pixel of a figure is thus written
// once, and a figure drawn twice with pmXor leaves the surface as it was.

#include <gripix/platform/canvas.h>
#include <gripix/platform/painting_p.h>
#include <gripix/platform/graphics.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace gripix::platform {

namespace {

// By TPenMode. pmCopy draws over: with opaque colours that is a copy, and it
// honours the painter's opacity (an embedded translucent form).
// clang-format off
constexpr QPainter::CompositionMode RasterOps[] = {
    QPainter::RasterOp_ClearDestination,           // pmBlack
    QPainter::RasterOp_SetDestination,             // pmWhite
    QPainter::CompositionMode_Destination,         // pmNop
    QPainter::RasterOp_NotDestination,             // pmNot
    QPainter::CompositionMode_SourceOver,          // pmCopy
    QPainter::RasterOp_NotSource,                  // pmNotCopy
    QPainter::RasterOp_SourceOrNotDestination,     // pmMergePenNot
    QPainter::RasterOp_SourceAndNotDestination,    // pmMaskPenNot
    QPainter::RasterOp_NotSourceOrDestination,     // pmMergeNotPen
    QPainter::RasterOp_NotSourceAndDestination,    // pmMaskNotPen
    QPainter::RasterOp_SourceOrDestination,        // pmMerge
    QPainter::RasterOp_NotSourceAndNotDestination, // pmNotMerge
    QPainter::RasterOp_SourceAndDestination,       // pmMask
    QPainter::RasterOp_NotSourceOrNotDestination,  // pmNotMask
    QPainter::RasterOp_SourceXorDestination,       // pmXor
    QPainter::RasterOp_NotSourceXorDestination,    // pmNotXor
};
// clang-format on
static_assert(std::size(RasterOps) == pmNotXor + 1);

// By TPenStyle. psInsideFrame is solid (its inset is geometry); psClear
// draws no outline and psUserStyle takes the pen's own pattern.
constexpr Qt::PenStyle DashStyles[] = {
    Qt::SolidLine,
    Qt::DashLine,
    Qt::DotLine,
    Qt::DashDotLine,
    Qt::DashDotDotLine,
    Qt::NoPen,
    Qt::SolidLine,
    Qt::CustomDashLine,
};
static_assert(std::size(DashStyles) == psUserStyle + 1);

// By TBrushStyle.
constexpr Qt::BrushStyle FillStyles[] = {
    Qt::SolidPattern,
    Qt::NoBrush,
    Qt::HorPattern,
    Qt::VerPattern,
    Qt::FDiagPattern,
    Qt::BDiagPattern,
    Qt::CrossPattern,
    Qt::DiagCrossPattern,
};
static_assert(std::size(FillStyles) == bsDiagCross + 1);

// Qt's hatch patterns repeat every 8 pixels. Masks start on that grid, so a
// hatch lines up with the surface wherever the figure lies.
constexpr int PatternPeriod = 8;

QRect SurfaceRect(const QPainter& Painter)
{
    const QPaintDevice* Device = Painter.device();
    return Painter.worldTransform().inverted().mapRect(QRect(0, 0, Device->width(), Device->height()));
}

// The pixels Paint sets (in Qt::color1) on a bitmap covering Frame.
QRegion MaskRegion(const QRect& Frame, const std::function<void(QPainter&)>& Paint)
{
    QBitmap Mask(Frame.size());
    Mask.clear();
    QPainter Painter(&Mask);
    Painter.translate(-Frame.topLeft());
    Paint(Painter);
    Painter.end();
    return QRegion(Mask).translated(Frame.topLeft());
}

// The outline as an area. Filled, it sets the same pixels on every side of a
// figure, which Qt's cosmetic line drawing does not do for curves and the
// last vertex of a polygon.
QPainterPath OutlineArea(const QPainterPath& Path, const TPen& Pen)
{
    QPainterPathStroker Stroker;
    Stroker.setWidth(Pen.Width());
    Stroker.setCapStyle(Qt::FlatCap);
    Stroker.setJoinStyle(Qt::MiterJoin);
    if (Pen.Style() == psUserStyle)
        Stroker.setDashPattern(Pen.UserPattern());
    else
        Stroker.setDashPattern(DashStyles[Pen.Style()]);
    return Stroker.createStroke(Path);
}

void WriteRegion(QPainter& Painter, const QRegion& Region, TColor Color, TPenMode Mode)
{
    if (Region.isEmpty())
        return;
    Painter.save();
    Painter.setCompositionMode(RasterOps[Mode]);
    Painter.setClipRegion(Region, Qt::IntersectClip);
    Painter.fillRect(Region.boundingRect(), ToQColor(Color));
    Painter.restore();
}

// A plain copy at full opacity with a solid or no brush gives the same
// pixels drawn straight as through the masks: the outline simply covers
// the fill. That is the common case (handles, move panels), and the masks
// cost two bitmaps per figure.
bool DrawsStraight(const QPainter& Painter, const TPen& Pen, const TBrush& Brush)
{
    return Pen.Mode() == pmCopy && Painter.opacity() >= 1.0 && (Brush.Style() == bsSolid || Brush.Style() == bsClear);
}

// An outline area stroked once, at the origin, and where the figure lies.
struct TOutline {
    QPainterPath Area;
    // The pixels filling Area sets, in the pen's colour on transparent
    // images: a dashed outline is hundreds of small pieces, and a few images
    // blit far faster than as many filled rectangles.
    std::vector<std::pair<QPoint, QImage>> Straight;
    // The pixels a solid brush sets inside the outline: a path fill costs
    // several times a rectangle's.
    QRegion Fill;
};

struct TPlacedOutline {
    const TOutline& Outline;
    QPoint Offset;
};

void DrawFigure(QPainter& Painter, const TPen& Pen, const TBrush& Brush, const QPainterPath& Path, const TPlacedOutline* Known = nullptr)
{
    if (Path.isEmpty())
        return;
    if (DrawsStraight(Painter, Pen, Brush)) {
        // Changed and put back, not saved: a save copies the painter's whole
        // state, and a large repaint draws a figure for every panel.
        const QPainter::RenderHints Hints = Painter.renderHints();
        const QPainter::CompositionMode Mode = Painter.compositionMode();
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (Brush.Style() == bsSolid) {
            const QColor Fill = ToQColor(Brush.Color());
            // Pixels stay pixels under a translation only: a scaled device fills the path.
            if (Known && Painter.deviceTransform().type() <= QTransform::TxTranslate) {
                for (const QRect& R : Known->Outline.Fill)
                    Painter.fillRect(R.translated(Known->Offset), Fill);
            } else {
                Painter.fillPath(Path, Fill);
            }
        }
        if (Pen.Style() != psClear && Known) {
            Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            for (const auto& [At, Image] : Known->Outline.Straight)
                Painter.drawImage(At + Known->Offset, Image);
        } else if (Pen.Style() != psClear) {
            Painter.fillPath(OutlineArea(Path, Pen), ToQColor(Pen.Color()));
        }
        Painter.setRenderHints(Hints);
        Painter.setRenderHints(~Hints, false);
        Painter.setCompositionMode(Mode);
        return;
    }
    const int Margin = Pen.Width() + 1;
    QRect Frame = Path.controlPointRect().toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
    Frame = Frame.intersected(SurfaceRect(Painter));
    if (Frame.isEmpty())
        return;
    const auto AlignDown = [](int V) { return V - (V % PatternPeriod + PatternPeriod) % PatternPeriod; };
    Frame.setTopLeft({AlignDown(Frame.left()), AlignDown(Frame.top())});

    QRegion Outline;
    if (Pen.Style() != psClear)
        Outline = MaskRegion(Frame, [&](QPainter& M) {
            M.fillPath(Known ? Known->Outline.Area.translated(Known->Offset) : OutlineArea(Path, Pen), Qt::color1);
        });
    if (Brush.Style() != bsClear) {
        const QRegion Area = MaskRegion(Frame, [&](QPainter& M) {
            M.fillPath(Path, QBrush(Qt::color1, FillStyles[Brush.Style()]));
        });
        WriteRegion(Painter, Area.subtracted(Outline), Brush.Color(), Pen.Mode());
    }
    WriteRegion(Painter, Outline, Pen.Color(), Pen.Mode());
}

// Qt's aliased fill sets a pixel when its centre lies inside the shape.
// Outlines run through the centres of the border pixels, so that the edges
// of an odd-width pen fall between pixel centres and no pixel is a tie.
constexpr qreal PixelCentre = 0.5;

// The path of a figure in the box X1..X2-1 x Y1..Y2-1: through the centres
// of its border pixels, and for an inside frame inset by half the pen's
// width more, so that a wide pen stays in the box. Without a pen the fill
// covers X1..X2-2 x Y1..Y2-2: the right and bottom line stay out, as they
// would under a pen.
QPainterPath BoxPath(int X1, int Y1, int X2, int Y2, const TPen& Pen,
                     const std::function<void(QPainterPath&, const QRectF&)>& AddFigure)
{
    const int L = std::min(X1, X2), R = std::max(X1, X2);
    const int T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    QPainterPath Path;
    if (L == R || T == B)
        return Path;
    QRectF Box(L, T, R - L - 1, B - T - 1);
    if (Pen.Style() != psClear) {
        const qreal MaxInset = std::min(Box.width(), Box.height()) / 2;
        const qreal Inset = Pen.Style() == psInsideFrame ? std::min((Pen.Width() - 1) / 2.0, MaxInset) : 0.0;
        Box = Box.translated(PixelCentre, PixelCentre).adjusted(Inset, Inset, -Inset, -Inset);
    }
    AddFigure(Path, Box);
    return Path;
}

void AddRect(QPainterPath& Path, const QRectF& Box)
{
    Path.addRect(Box);
}

// Pixels drawn on images: a strip along each side of a frame when they hold
// every pixel (Band thick), else one image of the whole.
std::vector<std::pair<QPoint, QImage>> StraightPieces(const QRegion& Pixels, int Band, const QColor& Color)
{
    const QRect B = Pixels.boundingRect();
    std::vector<QRect> Pieces;
    if (B.width() > 2 * Band && B.height() > 2 * Band) {
        Pieces = {QRect(B.left(), B.top(), B.width(), Band), QRect(B.left(), B.bottom() - Band + 1, B.width(), Band),
                  QRect(B.left(), B.top() + Band, Band, B.height() - 2 * Band),
                  QRect(B.right() - Band + 1, B.top() + Band, Band, B.height() - 2 * Band)};
        QRegion Rest = Pixels;
        for (const QRect& Piece : Pieces)
            Rest -= Piece;
        if (!Rest.isEmpty())
            Pieces.clear();
    }
    if (Pieces.empty() && !B.isEmpty())
        Pieces = {B};
    std::vector<std::pair<QPoint, QImage>> Images;
    for (const QRect& Piece : Pieces) {
        QImage Image(Piece.size(), QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.translate(-Piece.topLeft());
        for (const QRect& R : Pixels.intersected(Piece))
            P.fillRect(R, Color);
        P.end();
        Images.emplace_back(Piece.topLeft(), std::move(Image));
    }
    return Images;
}

// The outline of a W x H rectangle at the origin. Move panels repeat a few
// sizes on every drag step, and stroking a dashed outline costs far more
// than filling it: each size and pen is stroked once.
const TOutline& RectOutline(int W, int H, const TPen& Pen)
{
    struct TEntry {
        int W;
        int H;
        TPen Pen;
        TOutline Outline;
    };
    static std::vector<TEntry> Entries;
    for (const TEntry& Entry : Entries)
        if (Entry.W == W && Entry.H == H && Entry.Pen == Pen)
            return Entry.Outline;
    constexpr size_t Kept = 64;
    if (Entries.size() == Kept)
        Entries.erase(Entries.begin());
    const QPainterPath Box = BoxPath(0, 0, W, H, Pen, AddRect);
    const QPainterPath Area = OutlineArea(Box, Pen);
    const int Margin = Pen.Width() + 1;
    const QRect Frame(-Margin, -Margin, W + 2 * Margin, H + 2 * Margin);
    const QRegion Pixels = MaskRegion(Frame, [&](QPainter& M) { M.fillPath(Area, Qt::color1); });
    const QRegion Fill = MaskRegion(Frame, [&](QPainter& M) { M.fillPath(Box, Qt::color1); });
    return Entries.emplace_back(TEntry {W, H, Pen, TOutline {Area, StraightPieces(Pixels, 2 * Margin, ToQColor(Pen.Color())), Fill}}).Outline;
}

} // namespace

void TBrush::SetColor(TColor Value)
{
    FColor = Value;
    if (FStyle == bsClear)
        FStyle = bsSolid;
}

TCanvas::TCanvas(QWidget* Widget)
    : Widget(Widget) {}

void TCanvas::SetPaletteOf(QWidget* Source)
{
    PaletteSource = Source;
}

TColor TCanvas::Resolve(TColor C) const
{
    if (!IsSystemColor(C))
        return C;
    const QWidget* Source = PaletteSource ? PaletteSource.data() : Widget.data();
    return ResolveSystemColor(C, Source ? Source->palette() : QGuiApplication::palette());
}

TCanvas::TStyle TCanvas::Resolved() const
{
    TStyle Style {FPen, FBrush};
    Style.Pen.SetColor(Resolve(FPen.Color()));
    Style.Brush.SetColor(Resolve(FBrush.Color()));
    Style.Brush.SetStyle(FBrush.Style());
    return Style;
}

TCanvas::TCanvas(QImage* Image)
    : Image(Image) {}

TCanvas::~TCanvas() = default;

int& detail::ActivePaints()
{
    static int Count = 0;
    return Count;
}

void TCanvas::BeginPaint(QPainter* Painter, const QRect& Area)
{
    if (!this->Painter && Painter)
        ++detail::ActivePaints();
    // Read at the first drawing: the painter may not have begun yet.
    if (Painter != this->Painter)
        FDeviceRatio = 0.0;
    this->Painter = Painter;
    FPaintArea = Area;
    PaintedBounds = {};
}

QPainter* TCanvas::ActivePainter() const
{
    if (Painter && !Painter->isActive() && Widget)
        Painter->begin(Widget);
    return Painter;
}

qreal TCanvas::DeviceRatio() const
{
    if (!Painter)
        return 1.0;
    if (FDeviceRatio == 0.0) {
        // The engine's device is where the pixels go: a widget painting into a
        // render of it has the target's ratio, not its screen's.
        const QPainter* Active = ActivePainter();
        const QPaintEngine* Engine = Active->paintEngine();
        const QPaintDevice* Device = Engine && Engine->paintDevice() ? Engine->paintDevice() : Active->device();
        FDeviceRatio = Device ? Device->devicePixelRatioF() : 1.0;
    }
    return FDeviceRatio;
}

void TCanvas::EndPaint()
{
    if (Painter)
        --detail::ActivePaints();
    Painter = nullptr;
}

void TCanvas::Paint(const QRect& Bounds, const std::function<void(QPainter&)>& Draw)
{
    if (Painter) {
        PaintedBounds |= Bounds;
        Draw(*ActivePainter());
        return;
    }
    if (Image) {
        if (Image->isNull())
            return;
        QPainter ImagePainter(Image);
        Draw(ImagePainter);
        return;
    }
    // The new drawing replaces what the last paint drew, so both areas are
    // repainted (each on its own: their bounding box may be far larger);
    // the rest of the widget is left alone.
    if (Widget) {
        Widget->update(Bounds);
        Widget->update(PaintedBounds);
    }
}

QRect TCanvas::FigureBounds(const QPainterPath& Path) const
{
    const int Margin = FPen.Width() + 1;
    return Path.boundingRect().toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    const TStyle S = Resolved();
    const QPainterPath Path = BoxPath(X1, Y1, X2, Y2, S.Pen, AddRect);
    if (Path.isEmpty() || S.Pen.Style() == psClear) {
        Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, S.Pen, S.Brush, Path); });
        return;
    }
    const TPlacedOutline Outline {RectOutline(std::abs(X2 - X1), std::abs(Y2 - Y1), S.Pen), QPoint(std::min(X1, X2), std::min(Y1, Y2))};
    Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, S.Pen, S.Brush, Path, &Outline); });
}

void TCanvas::FillRect(const TRect& R)
{
    QPainterPath Path;
    Path.addRect(QRectF(R.ToQRect().normalized()));
    TPen NoPen;
    NoPen.SetStyle(psClear);
    NoPen.SetMode(FPen.Mode());
    const TBrush Brush = Resolved().Brush;
    Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, NoPen, Brush, Path); });
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    const TStyle S = Resolved();
    const QPainterPath Path = BoxPath(X1, Y1, X2, Y2, S.Pen, [](QPainterPath& P, const QRectF& R) { P.addEllipse(R); });
    Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, S.Pen, S.Brush, Path); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int RX, int RY)
{
    const TStyle S = Resolved();
    const QPainterPath Path = BoxPath(X1, Y1, X2, Y2, S.Pen, [&](QPainterPath& P, const QRectF& R) {
        P.addRoundedRect(R, std::max(RX, 0) / 2.0, std::max(RY, 0) / 2.0);
    });
    Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, S.Pen, S.Brush, Path); });
}

void TCanvas::Polygon(const QVector<TPoint>& Points)
{
    QPainterPath Path;
    if (Points.size() >= 2) {
        Path.addPolygon(QPolygonF(QPolygon(Points)).translated(PixelCentre, PixelCentre));
        Path.closeSubpath();
    }
    const TStyle S = Resolved();
    Paint(FigureBounds(Path), [&](QPainter& P) { DrawFigure(P, S.Pen, S.Brush, Path); });
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    Paint(QRect(X, Y, 1, 1), [&](QPainter& P) {
        P.save();
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.fillRect(QRect(X, Y, 1, 1), ToQColor(Color & 0x00FFFFFF));
        P.restore();
    });
}

void TCanvas::TextRect(const TRect& R, const QString& Text, const QFont& Font)
{
    const QRect Box = R.ToQRect();
    const QColor Color = ToQColor(Resolved().Pen.Color());
    Paint(Box, [&](QPainter& P) {
        P.save();
        P.setFont(Font);
        P.setPen(Color);
        P.drawText(Box, Qt::AlignCenter, Text);
        P.restore();
    });
}

void TCanvas::SetPixels(const QVector<TPoint>& Points, TColor Color)
{
    if (Points.isEmpty())
        return;
    const auto [Left, Right] = std::minmax_element(Points.begin(), Points.end(), [](const TPoint& A, const TPoint& B) { return A.x() < B.x(); });
    const auto [Top, Bottom] = std::minmax_element(Points.begin(), Points.end(), [](const TPoint& A, const TPoint& B) { return A.y() < B.y(); });
    const QRect Bounds(QPoint(Left->x(), Top->y()), QPoint(Right->x(), Bottom->y()));
    Paint(Bounds, [&](QPainter& P) {
        // The grid sets its dots on every repaint of the Parent: the state
        // changed is put back, not the whole state saved.
        const QPainter::CompositionMode Mode = P.compositionMode();
        P.setCompositionMode(QPainter::CompositionMode_Source);
        const QColor Dot = ToQColor(Color & 0x00FFFFFF);
        if (P.worldTransform().type() <= QTransform::TxTranslate && DeviceRatio() == 1.0) {
            // A pixel each: Qt sets them as points far faster than as rectangles.
            const QPen Pen = P.pen();
            const bool Antialiased = P.testRenderHint(QPainter::Antialiasing);
            P.setPen(QPen(Dot, 0));
            P.setRenderHint(QPainter::Antialiasing, false);
            P.drawPoints(Points.constData(), int(Points.size()));
            P.setRenderHint(QPainter::Antialiasing, Antialiased);
            P.setPen(Pen);
        } else {
            for (const TPoint& Point : Points)
                P.fillRect(QRect(Point, QSize(1, 1)), Dot);
        }
        P.setCompositionMode(Mode);
    });
}

TColor TCanvas::Pixel(int X, int Y) const
{
    if (!Image || !Image->valid(X, Y))
        return clNone;
    return FromQColor(Image->pixelColor(X, Y));
}

void TCanvas::Draw(int X, int Y, const TPicture& Picture)
{
    if (!Picture.HasGraphic())
        return;
    Paint(QRect(QPoint(X, Y), Picture.Image().size()), [&](QPainter& P) { P.drawImage(X, Y, Picture.Image()); });
}

void TCanvas::StretchDraw(const TRect& R, const TPicture& Picture)
{
    if (!Picture.HasGraphic())
        return;
    Paint(R.ToQRect(), [&](QPainter& P) { P.drawImage(R.ToQRect(), Picture.Image()); });
}

} // namespace gripix::platform
