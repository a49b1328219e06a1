/*
 * Draws on small in-memory images through TCanvas and compares single pixels, runs of pixels or
 * whole images with what the pen, brush and mode should give. Most tests are a table of rows plus
 * a body that fills an image, sets the colours, draws once and reads back. The expected values
 * come from bit formulas, from hand-counted boxes or from QPainter itself. The last two tests
 * leave the images: one has a canvas with no surface, the other a shown widget that must repaint
 * after being drawn on.
 */
#include <gripix/platform/canvas.h>
#include <gripix/platform/graphics.h>

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <functional>

using namespace gripix::platform;

using TDrawing = std::function<void(TCanvas&)>;
// Lets a drawing be a column of a test table, fetched with QFETCH. The macro has to stand outside
// any namespace, hence its place above the helpers.
Q_DECLARE_METATYPE(TDrawing)

namespace {

// Against Background, both the pen and the brush colour contain all four pairings of a set or
// clear bit. So no two of the sixteen pen modes give the same colour, and a mode mistaken for
// another shows.
constexpr TColor Background = 0x005A3C96;
constexpr TColor PenColor = 0x0033CC55;
constexpr TColor BrushColor = 0x00F0F00F;
// Cuts a result to the 24 colour bits, since ~ also sets the bits above them: ~Background is
// 0xFFA5C369, while a pixel reads back as 0x00A5C369.
constexpr TColor Rgb = 0x00FFFFFF;

QImage Filled(int W, int H, TColor Color = Background)
{
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(ToQColor(Color));
    return Image;
}

// A background whose every pixel differs from its neighbours.
QImage Patterned(int W, int H)
{
    // Red follows the column and green the row. In the images made here, at most 26 by 24, no two
    // pixels are equal, so a pixel copied from the wrong place shows.
    QImage Image(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Image.setPixel(X, Y, qRgb(X * 9 % 256, Y * 13 % 256, (X ^ Y) * 7 % 256));
    return Image;
}

TColor At(const QImage& Image, int X, int Y)
{
    return FromQColor(Image.pixelColor(X, Y));
}

// Call this before choosing a brush style: setting a colour turns a clear brush solid, so the
// other order would undo bsClear.
void UseColors(TCanvas& Canvas)
{
    Canvas.Pen().SetColor(PenColor);
    Canvas.Brush().SetColor(BrushColor);
}

// Lengths of the runs of set and of unset pixels along a row, without the
// first and the last run (they meet the corners).
struct TRuns {
    QSet<int> Set;
    QSet<int> Unset;
};

// Counts the row as alternating runs, then keeps the distinct lengths of the inner ones. Runs of 3
// set, 2 unset, 4 set, 2 unset and 1 set give Set {4} and Unset {2}. A row of one or two runs
// gives two empty sets.
TRuns InnerRuns(const QImage& Image, int Y, TColor Color)
{
    QList<QPair<bool, int>> Runs;
    for (int X = 0; X < Image.width(); ++X) {
        const bool IsSet = At(Image, X, Y) == Color;
        // The emptiness test comes first because last() must not be called on an empty list.
        if (Runs.isEmpty() || Runs.last().first != IsSet)
            Runs.append({IsSet, 0});
        ++Runs.last().second;
    }
    TRuns Result;
    for (qsizetype I = 1; I + 1 < Runs.size(); ++I)
        (Runs[I].first ? Result.Set : Result.Unset).insert(Runs[I].second);
    return Result;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void shouldMakeClearBrushSolidWhenGivenAnyColor_data()
    {
        QTest::addColumn<uint>("Color");
        // By its name this row gives the colour a new brush already has. A setter that returned
        // early for an equal colour would leave the style at bsClear.
        QTest::newRow("its own colour") << uint(clWhite);
        QTest::newRow("another colour") << uint(clRed);
    }
    void shouldMakeClearBrushSolidWhenGivenAnyColor()
    {
        QFETCH(uint, Color);
        TBrush Brush;
        Brush.SetStyle(bsClear);
        Brush.SetColor(Color);
        QCOMPARE(Brush.Style(), bsSolid);
        QCOMPARE(Brush.Color(), TColor(Color));
    }

    void shouldApplyPenModeToOutlineAndFill_data()
    {
        // The mode travels as int, so the enum needs no metatype of its own; the test casts it
        // back.
        QTest::addColumn<int>("Mode");
        QTest::addColumn<uint>("Outline");
        QTest::addColumn<uint>("Fill");
        // Each row applies one bit formula twice, with the pen for the outline and the brush for
        // the fill. For xor the outline is 0x0033CC55 ^ 0x005A3C96 = 0x0069F0C3 and the fill
        // 0x00F0F00F ^ 0x005A3C96 = 0x00AACC99.
        const TColor P = PenColor, B = BrushColor, D = Background;
        QTest::newRow("black") << int(pmBlack) << uint(0) << uint(0);
        QTest::newRow("white") << int(pmWhite) << uint(Rgb) << uint(Rgb);
        QTest::newRow("nop") << int(pmNop) << uint(D) << uint(D);
        QTest::newRow("not") << int(pmNot) << uint(~D & Rgb) << uint(~D & Rgb);
        QTest::newRow("copy") << int(pmCopy) << uint(P) << uint(B);
        QTest::newRow("not copy") << int(pmNotCopy) << uint(~P & Rgb) << uint(~B & Rgb);
        QTest::newRow("merge pen not") << int(pmMergePenNot) << uint((P | ~D) & Rgb) << uint((B | ~D) & Rgb);
        // No Rgb here: the pen and brush colours have no bits above the low 24, so the & already
        // clears them.
        QTest::newRow("mask pen not") << int(pmMaskPenNot) << uint(P & ~D) << uint(B & ~D);
        QTest::newRow("merge not pen") << int(pmMergeNotPen) << uint((~P | D) & Rgb) << uint((~B | D) & Rgb);
        QTest::newRow("mask not pen") << int(pmMaskNotPen) << uint(~P & D) << uint(~B & D);
        QTest::newRow("merge") << int(pmMerge) << uint(P | D) << uint(B | D);
        QTest::newRow("not merge") << int(pmNotMerge) << uint(~(P | D) & Rgb) << uint(~(B | D) & Rgb);
        QTest::newRow("mask") << int(pmMask) << uint(P & D) << uint(B & D);
        QTest::newRow("not mask") << int(pmNotMask) << uint(~(P & D) & Rgb) << uint(~(B & D) & Rgb);
        QTest::newRow("xor") << int(pmXor) << uint(P ^ D) << uint(B ^ D);
        QTest::newRow("not xor") << int(pmNotXor) << uint(~(P ^ D) & Rgb) << uint(~(B ^ D) & Rgb);
    }
    void shouldApplyPenModeToOutlineAndFill()
    {
        QFETCH(int, Mode);
        QFETCH(uint, Outline);
        QFETCH(uint, Fill);
        QImage Image = Filled(10, 10);
        TCanvas Canvas(&Image);
        UseColors(Canvas);
        // The mode is set on the pen alone, yet the fill has to follow it too.
        Canvas.Pen().SetMode(TPenMode(Mode));

        Canvas.Rectangle(1, 1, 9, 9);

        // Right and bottom are exclusive, so the box covers 1 to 8 both ways: (8, 5) is on its
        // right edge and (9, 9) just outside.
        QCOMPARE(At(Image, 1, 1), TColor(Outline));
        QCOMPARE(At(Image, 8, 5), TColor(Outline));
        QCOMPARE(At(Image, 4, 4), TColor(Fill));
        QCOMPARE(At(Image, 0, 0), Background);
        QCOMPARE(At(Image, 9, 9), Background);
    }

    void shouldRestoreSurfaceWhenXorFigureIsDrawnTwice_data()
    {
        QTest::addColumn<TDrawing>("Draw");
        QTest::newRow("rectangle") << TDrawing([](TCanvas& C) { C.Rectangle(2, 3, 17, 15); });
        QTest::newRow("wide pen") << TDrawing([](TCanvas& C) {
            C.Pen().SetWidth(3);
            C.Rectangle(2, 3, 17, 15);
        });
        QTest::newRow("inside frame") << TDrawing([](TCanvas& C) {
            C.Pen().SetStyle(psInsideFrame);
            C.Pen().SetWidth(4);
            C.Ellipse(1, 1, 19, 19);
        });
        QTest::newRow("dashed ellipse") << TDrawing([](TCanvas& C) {
            C.Pen().SetStyle(psDashDot);
            C.Ellipse(0, 2, 20, 18);
        });
        QTest::newRow("hatched round rect") << TDrawing([](TCanvas& C) {
            C.Brush().SetStyle(bsDiagCross);
            C.RoundRect(1, 1, 19, 17, 8, 6);
        });
        // Three of the four vertices lie outside the 20 by 20 image, so both drawings must be
        // clipped alike.
        QTest::newRow("polygon beyond the image") << TDrawing([](TCanvas& C) {
            C.Pen().SetWidth(2);
            C.Polygon({{-4, 10}, {10, -6}, {25, 12}, {8, 19}});
        });
        QTest::newRow("user style") << TDrawing([](TCanvas& C) {
            C.Pen().SetStyle(psUserStyle);
            C.Pen().SetUserPattern({1, 3});
            C.Brush().SetStyle(bsBDiagonal);
            C.Rectangle(0, 0, 20, 20);
        });
        // FillRect draws no outline but must obey the pen's mode as well: a plain copy would leave
        // the brush colour after the second call.
        QTest::newRow("fill rect") << TDrawing([](TCanvas& C) { C.FillRect({3, 3, 11, 9}); });
    }
    void shouldRestoreSurfaceWhenXorFigureIsDrawnTwice()
    {
        // The drawing sets its own pen and brush styles, so running it twice repeats the same
        // settings.
        QFETCH(TDrawing, Draw);
        QImage Image = Patterned(20, 20);
        const QImage Before = Image;
        TCanvas Canvas(&Image);
        UseColors(Canvas);
        // Xor with the same value twice gives the old value back, as 0x5A ^ 0x33 = 0x69 and 0x69 ^
        // 0x33 = 0x5A. Blended edge pixels, or dashes that moved between the calls, would break
        // this.
        Canvas.Pen().SetMode(pmXor);

        Draw(Canvas);
        // Without this check a canvas that draws nothing would pass.
        QVERIFY(Image != Before);
        Draw(Canvas);

        QCOMPARE(Image, Before);
    }

    void shouldOutlineBoxWithExclusiveRightAndBottom_data()
    {
        QTest::addColumn<int>("Style");
        QTest::addColumn<int>("Width");
        // Outer and Inner are QRects, given by position and size, unlike the box, which is given
        // by its edges. Outer bounds the outline and Inner the fill.
        QTest::addColumn<QRect>("Outer");
        QTest::addColumn<QRect>("Inner");
        // The box is (2, 2, 12, 10): columns 2..11, rows 2..9.
        QTest::newRow("solid") << int(psSolid) << 1 << QRect(2, 2, 10, 8) << QRect(3, 3, 8, 6);
        // The pen takes one pixel on each side of the edge pixel: on the left, columns 1 to 3
        // around column 2. The fill keeps columns 4 to 9.
        QTest::newRow("wide pen centred on the box") << int(psSolid) << 3 << QRect(1, 1, 12, 10) << QRect(4, 4, 6, 4);
        // The same width now grows inwards only: columns 2 to 4 and 9 to 11 are outline, and 5 to
        // 8 remain for the fill.
        QTest::newRow("wide inside frame") << int(psInsideFrame) << 3 << QRect(2, 2, 10, 8) << QRect(5, 5, 4, 2);
        QTest::newRow("even inside frame") << int(psInsideFrame) << 2 << QRect(2, 2, 10, 8) << QRect(4, 4, 6, 4);
        // Without a pen the figure ends one column and one row earlier, at column 10 and row 8.
        // Outer equals Inner, so no pixel is expected in the pen colour.
        QTest::newRow("no pen") << int(psClear) << 1 << QRect(2, 2, 9, 7) << QRect(2, 2, 9, 7);
    }
    void shouldOutlineBoxWithExclusiveRightAndBottom()
    {
        QFETCH(int, Style);
        QFETCH(int, Width);
        QFETCH(QRect, Outer);
        QFETCH(QRect, Inner);
        QImage Image = Filled(14, 12);
        TCanvas Canvas(&Image);
        UseColors(Canvas);
        Canvas.Pen().SetStyle(TPenStyle(Style));
        Canvas.Pen().SetWidth(Width);

        Canvas.Rectangle(2, 2, 12, 10);

        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) {
                // Inner is asked first because it lies within Outer.
                const TColor Expected = Inner.contains(X, Y) ? BrushColor : Outer.contains(X, Y) ? PenColor
                                                                                                 : Background;
                QVERIFY2(At(Image, X, Y) == Expected, qPrintable(QStringLiteral("pixel %1, %2").arg(X).arg(Y)));
            }
    }

    void shouldDashOutlineByPenStyle_data()
    {
        QTest::addColumn<int>("Style");
        QTest::addColumn<QVector<qreal>>("Pattern");
        QTest::addColumn<QSet<int>>("Dashes");
        QTest::addColumn<QSet<int>>("Gaps");
        const QVector<qreal> NoPattern;
        // A solid edge is a single run, which InnerRuns drops, so both sets are empty.
        QTest::newRow("solid") << int(psSolid) << NoPattern << QSet<int>() << QSet<int>();
        QTest::newRow("dash") << int(psDash) << NoPattern << QSet<int> {4} << QSet<int> {2};
        QTest::newRow("dot") << int(psDot) << NoPattern << QSet<int> {1} << QSet<int> {2};
        // The sets hold distinct lengths without their order: dashes of 4 and of 1 pixel, with
        // gaps of 2 between them.
        QTest::newRow("dash dot") << int(psDashDot) << NoPattern << QSet<int> {4, 1} << QSet<int> {2};
        QTest::newRow("dash dot dot") << int(psDashDotDot) << NoPattern << QSet<int> {4, 1} << QSet<int> {2};
        QTest::newRow("user style") << int(psUserStyle) << QVector<qreal> {3, 1} << QSet<int> {3} << QSet<int> {1};
    }
    void shouldDashOutlineByPenStyle()
    {
        QFETCH(int, Style);
        QFETCH(QVector<qreal>, Pattern);
        QFETCH(QSet<int>, Dashes);
        QFETCH(QSet<int>, Gaps);
        QImage Image = Filled(40, 6);
        TCanvas Canvas(&Image);
        UseColors(Canvas);
        Canvas.Brush().SetStyle(bsClear);
        Canvas.Pen().SetStyle(TPenStyle(Style));
        // Rows other than "user style" pass an empty pattern, which must not disturb the dashes of
        // their own style.
        Canvas.Pen().SetUserPattern(Pattern);

        Canvas.Rectangle(0, 0, 40, 6);

        const TRuns Runs = InnerRuns(Image, 0, PenColor);
        QCOMPARE(Runs.Set, Dashes);
        QCOMPARE(Runs.Unset, Gaps);
        // Empty sets would also come from a row with no outline at all, so the middle pixel has to
        // be in the pen colour.
        if (Gaps.isEmpty())
            QCOMPARE(At(Image, 20, 0), PenColor);
    }

    // A dashed outline is stroked once per size and pen, then placed: it
    // sets the same pixels wherever the rectangle lies, with either brush.
    void shouldDashTheSameOutlineWhereverTheRectangleLies()
    {
        for (const TBrushStyle Fill : {bsClear, bsSolid}) {
            QImage AtOrigin = Filled(60, 30);
            QImage Moved = Filled(60, 30);
            for (QImage* Image : {&AtOrigin, &Moved}) {
                TCanvas Canvas(Image);
                UseColors(Canvas);
                Canvas.Brush().SetStyle(Fill);
                Canvas.Pen().SetStyle(psDashDot);
                // The dash-dot pattern repeats every 4 + 2 + 1 + 2 = 9 pixels and neither 13 nor 7
                // is a multiple of that, so dashes counted from the image's corner would come out
                // shifted.
                const QPoint At = Image == &Moved ? QPoint(13, 7) : QPoint();
                Canvas.Rectangle(At.x(), At.y(), At.x() + 37, At.y() + 19);
            }
            // Cuts the 37 by 19 box out of both images, so that only its place differs.
            QCOMPARE(Moved.copy(13, 7, 37, 19), AtOrigin.copy(0, 0, 37, 19));
        }
    }

    void shouldFillWithBrushStyleOverUntouchedBackground_data()
    {
        QTest::addColumn<int>("Style");
        QTest::addColumn<int>("QtStyle");
        QTest::newRow("solid") << int(bsSolid) << int(Qt::SolidPattern);
        QTest::newRow("clear") << int(bsClear) << int(Qt::NoBrush);
        QTest::newRow("horizontal") << int(bsHorizontal) << int(Qt::HorPattern);
        QTest::newRow("vertical") << int(bsVertical) << int(Qt::VerPattern);
        QTest::newRow("forward diagonal") << int(bsFDiagonal) << int(Qt::FDiagPattern);
        QTest::newRow("backward diagonal") << int(bsBDiagonal) << int(Qt::BDiagPattern);
        QTest::newRow("cross") << int(bsCross) << int(Qt::CrossPattern);
        QTest::newRow("diagonal cross") << int(bsDiagCross) << int(Qt::DiagCrossPattern);
    }
    void shouldFillWithBrushStyleOverUntouchedBackground()
    {
        QFETCH(int, Style);
        QFETCH(int, QtStyle);
        // GIVEN a fill that starts off Qt's 8-pixel pattern grid
        const QRect Area(3, 5, 21, 17);
        QImage Expected = Patterned(26, 24);
        // The temporary painter ends with this statement, so Expected is complete before it is
        // compared. With Qt::NoBrush it paints nothing, and the "clear" row expects the image
        // unchanged.
        QPainter(&Expected).fillRect(Area, QBrush(ToQColor(BrushColor), Qt::BrushStyle(QtStyle)));
        QImage Image = Patterned(26, 24);
        TCanvas Canvas(&Image);
        UseColors(Canvas);
        Canvas.Brush().SetStyle(TBrushStyle(Style));

        // WHEN the canvas fills it
        Canvas.FillRect(TRect::FromQRect(Area));

        // THEN the pattern lies as Qt's own, the background untouched between its lines
        QCOMPARE(Image, Expected);
    }

    void shouldDrawRoundFiguresInsideTheirBox_data()
    {
        QTest::addColumn<TDrawing>("Draw");
        QTest::newRow("ellipse") << TDrawing([](TCanvas& C) { C.Ellipse(2, 2, 18, 14); });
        QTest::newRow("round rect") << TDrawing([](TCanvas& C) { C.RoundRect(2, 2, 18, 14, 8, 8); });
    }
    void shouldDrawRoundFiguresInsideTheirBox()
    {
        QFETCH(TDrawing, Draw);
        QImage Image = Filled(20, 16);
        TCanvas Canvas(&Image);
        UseColors(Canvas);

        Draw(Canvas);

        // The same box as in the calls, (2, 2, 18, 14) with exclusive edges, written as position
        // and size: columns 2 to 17 and rows 2 to 13.
        const QRect Box(2, 2, 16, 12);
        QSet<TColor> Colors;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) {
                Colors.insert(At(Image, X, Y));
                if (!Box.contains(X, Y))
                    QCOMPARE(At(Image, X, Y), Background);
            }
        // No antialiasing: only the three colours.
        QCOMPARE(Colors, (QSet<TColor> {Background, PenColor, BrushColor}));
        // Both figures leave the corners of their box free, yet touch its first row and its last
        // column, as the next checks show.
        QCOMPARE(At(Image, 2, 2), Background);
        QCOMPARE(At(Image, 17, 13), Background);
        QCOMPARE(At(Image, 10, 2), PenColor);
        QCOMPARE(At(Image, 17, 8), PenColor);
        QCOMPARE(At(Image, 10, 8), BrushColor);
    }

    void shouldOutlinePolygonThroughItsVertices_data()
    {
        QTest::addColumn<QVector<TPoint>>("Points");
        QTest::addColumn<TPoint>("Inside");
        QTest::addColumn<TPoint>("Outside");
        // The vertices at 7 lie on the last column and row of the 8 by 8 image. A polygon includes
        // its vertices, where a rectangle leaves out its right and bottom.
        QTest::newRow("rhombus") << QVector<TPoint> {{0, 3}, {3, 0}, {7, 3}, {3, 7}} << TPoint(3, 3) << TPoint(0, 0);
        QTest::newRow("triangle with a vertex beyond the image")
            << QVector<TPoint> {{7, 4}, {-1, 8}, {4, 0}} << TPoint(4, 4) << TPoint(7, 7);
    }
    void shouldOutlinePolygonThroughItsVertices()
    {
        QFETCH(QVector<TPoint>, Points);
        QFETCH(TPoint, Inside);
        QFETCH(TPoint, Outside);
        QImage Image = Filled(8, 8);
        TCanvas Canvas(&Image);
        UseColors(Canvas);

        Canvas.Polygon(Points);

        // A vertex beyond the image, such as (-1, 8), has no pixel to read and is skipped.
        for (const TPoint& P : Points)
            if (Image.valid(P))
                QCOMPARE(At(Image, P.x(), P.y()), PenColor);
        QCOMPARE(At(Image, Inside.x(), Inside.y()), BrushColor);
        QCOMPARE(At(Image, Outside.x(), Outside.y()), Background);
    }

    void shouldSetPixelToTheColorBytesWhateverTheMode()
    {
        QImage Image = Filled(4, 4);
        TCanvas Canvas(&Image);
        // Set to show that SetPixel ignores it: with xor the first pixel would become 0x005A3C96 ^
        // 0x00123456 = 0x004808C0.
        Canvas.Pen().SetMode(pmXor);

        Canvas.SetPixel(1, 2, 0x00123456);
        Canvas.SetPixel(2, 2, clBtnFace);

        QCOMPARE(Canvas.Pixel(1, 2), TColor(0x00123456));
        // Only the low 24 bits of the constant reach the image.
        QCOMPARE(Canvas.Pixel(2, 2), clBtnFace & Rgb);
        QCOMPARE(Canvas.Pixel(0, 0), Background);
        // Column 4 is the first beyond the image, and reading there gives clNone instead of a
        // colour.
        QCOMPARE(Canvas.Pixel(4, 0), clNone);
    }

    void shouldDrawPictureUnscaledAndStretched()
    {
        QImage Source = Filled(2, 2, clRed);
        Source.setPixelColor(1, 1, Qt::blue);
        TPicture Picture;
        Picture.SetImage(Source);
        QImage Image = Filled(12, 8);
        TCanvas Canvas(&Image);

        Canvas.Draw(1, 1, Picture);
        // The 2 by 2 picture fills a 4 by 4 box, so each source pixel becomes a block of 2 by 2.
        // The blue one takes columns 6 and 7 and rows 4 and 5, with no blending at (5, 3) or (6,
        // 4), where the colours meet.
        Canvas.StretchDraw({4, 2, 8, 6}, Picture);

        QCOMPARE(At(Image, 1, 1), clRed);
        QCOMPARE(At(Image, 2, 2), clBlue);
        QCOMPARE(At(Image, 3, 3), Background);
        QCOMPARE(At(Image, 5, 3), clRed);
        QCOMPARE(At(Image, 6, 4), clBlue);
        QCOMPARE(At(Image, 7, 5), clBlue);
        QCOMPARE(At(Image, 8, 5), Background);
    }

    // A canvas made without a surface accepts the calls, and reading a pixel from it gives clNone.
    void shouldDrawNothingWithoutSurface()
    {
        TCanvas Canvas;
        Canvas.Rectangle(0, 0, 10, 10);
        Canvas.SetPixel(1, 1, clRed);
        QCOMPARE(Canvas.Pixel(1, 1), clNone);
        QVERIFY(!Canvas.IsPainting());
    }

    void shouldScheduleRepaintWhenDrawnOutsidePaintEvent()
    {
        // GIVEN a shown widget with no paint pending
        QWidget Widget;
        Widget.resize(40, 30);
        Widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Widget));
        int Paints = 0;
        struct TPaintCounter : QObject {
            int& Count;
            explicit TPaintCounter(int& C)
                : Count(C) {}
            bool eventFilter(QObject*, QEvent* E) override
            {
                // Adds 1 for a paint event and 0 for others. Returning false lets the event go on
                // to the widget.
                Count += E->type() == QEvent::Paint;
                return false;
            }
        } Counter(Paints);
        Widget.installEventFilter(&Counter);
        // Delivers paints still waiting from showing the widget. The count is reset only
        // afterwards, so that none of them passes for the canvas's repaint.
        QCoreApplication::processEvents();
        Paints = 0;

        // WHEN a canvas on it draws outside a paint event
        TCanvas Canvas(&Widget);
        // Qt widgets are painted in their paint event, so drawing from here has to lead to one. It
        // comes through the event loop, which is why the check below waits.
        Canvas.Rectangle(0, 0, 10, 10);

        // THEN the widget repaints
        QTRY_VERIFY(Paints > 0);
    }
};

// The widget test needs a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
