/*
 * Drives the selection handles of a controller on a real form and checks each handle's cursor,
 * colours, shape, painting and accessibility. A test usually sets looks on the controller, selects
 * the label so that handles exist, then reads a handle's fields or grabs the pixels the form
 * shows. Fixture form and label are made anew for each test run, so settings do not leak from one
 * to the next. Tests that take positions, shapes or kinds of change from a table run once per row.
 * Handles are looked up through the first target, which is why selecting comes before any lookup.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/gripix_p.h>
#include <gripix/platform/graphics.h>

#include <QAccessible>
#include <QTranslator>
#include <QBitmap>
#include <QImage>
#include <QRegion>

using namespace fixture;

// Lets the data tables carry point lists, as QTest stores column values by their meta type.
Q_DECLARE_METATYPE(QVector<QPoint>)

namespace {

// A pixel of a handle as the form shows it.
QColor PixelOf(TEditedForm& F, const TSizeBtn* Btn, QPoint P)
{
    // Only the handle's rectangle is grabbed, so P counts from the handle's own top left corner.
    // The grab paints the widgets at once, so a colour just set on the controller can be read
    // without waiting for a paint event.
    return F.Form.grab(HandleRect(&F.Form, Btn)).toImage().pixelColor(P);
}

} // namespace

class TestSizeBtn : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    // Belongs to the current run: init() sets it again before every test.
    QLabel* Label = nullptr;

    // Needs a selected target, so Select() has to come first. The handle is looked up on each call
    // rather than kept between steps.
    TSizeBtn* Button(TBtnPos Pos) const { return F->Controller->TargetObj(0)->Button(Pos); }
    void Select()
    {
        // Posted events are worked off here, so that anything the selection has deferred is done
        // before a test looks at the handles.
        F->Controller->AddTarget(Label);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Label = F->Add(QRect(60, 60, 100, 50));
    }
    // QTest calls this after every row, also after a failed one, so the next init() starts without
    // an old form.
    void cleanup() { F.reset(); }

    void shouldGiveEnabledHandlesTheCursorOfTheirPosition_data()
    {
        QTest::addColumn<int>("Pos");
        QTest::addColumn<int>("Expected");
        QTest::newRow("left") << int(bpLeft) << crSizeWE;
        QTest::newRow("right") << int(bpRight) << crSizeWE;
        QTest::newRow("top") << int(bpTop) << crSizeNS;
        QTest::newRow("bottom") << int(bpBottom) << crSizeNS;
        // Opposite corners share a diagonal, so the four corners need just two cursors.
        QTest::newRow("top left") << int(bpTopLeft) << crSizeNWSE;
        QTest::newRow("bottom right") << int(bpBottomRight) << crSizeNWSE;
        QTest::newRow("top right") << int(bpTopRight) << crSizeNESW;
        QTest::newRow("bottom left") << int(bpBottomLeft) << crSizeNESW;
    }
    void shouldGiveEnabledHandlesTheCursorOfTheirPosition()
    {
        QFETCH(int, Pos);
        QFETCH(int, Expected);
        Select();
        // This is the handle's own setting; the steps after it check the application's override
        // cursor, which is what the user sees.
        QCOMPARE(Button(TBtnPos(Pos))->Cursor(), Expected);
        // Hovered, the handle's cursor shows over whatever lies beneath it.
        TPointer Pointer;
        Pointer.Form = &F->Form;
        Pointer.Hover(HandleRect(&F->Form, Button(TBtnPos(Pos))).center());
        // The pointer is null when no override is set. QVERIFY leaves the function on failure, so
        // the next line may dereference it.
        QVERIFY(QGuiApplication::overrideCursor());
        QVERIFY(QGuiApplication::overrideCursor()->shape() != Qt::ArrowCursor);
        // The label spans 60 to 159 across and 60 to 109 down, so this point lies far below it and
        // its handles, and the override has to go.
        Pointer.Hover(QPoint(10, 280));
        QVERIFY(!QGuiApplication::overrideCursor());
        // Nor does it stay when the pointer goes on to another window.
        Pointer.Hover(HandleRect(&F->Form, Button(TBtnPos(Pos))).center());
        QVERIFY(QGuiApplication::overrideCursor());
        QWidget Other;
        Other.setGeometry(600, 100, 100, 100);
        Other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Other));
        TPointer OnOther;
        OnOther.Form = &Other;
        OnOther.Hover(QPoint(50, 50));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void shouldShowTheLookOfTheHandlesState()
    {
        F->Controller->SetBtnColor(clRed);
        F->Controller->SetBtnFrameColor(clBlue);
        F->Controller->SetHoverBtnColor(clYellow);
        F->Controller->SetDisabledBtnColor(clGray);
        SetTag(Label, 2002); // only the bottom handle is usable
        Select();
        TSizeBtn* Bottom = Button(bpBottom);
        TSizeBtn* Left = Button(bpLeft);
        QCOMPARE(Bottom->FillColor, clRed);
        QCOMPARE(Bottom->FrameColor, clBlue);
        QCOMPARE(Bottom->Image, F->Controller->BtnImage());
        QCOMPARE(Left->FillColor, clGray);
        // A disabled handle gets no frame, although a blue one is set for the enabled handles.
        QCOMPARE(Left->FrameColor, clNone);
        QCOMPARE(Left->Image, F->Controller->DisabledBtnImage());
        QCOMPARE(Left->Cursor(), crDefault);
        // The flag is written directly, with no pointer involved, so the look is refreshed by
        // hand. A pressed handle takes the hover colour and picture.
        Bottom->Pressed = true;
        Bottom->RefreshLook();
        QCOMPARE(Bottom->FillColor, clYellow);
        QCOMPARE(Bottom->Image, F->Controller->HoverBtnImage());
    }

    // A frame colour of none never reaches the pen: the figure is all fill.
    void shouldPaintTheFillAndTheFrame()
    {
        F->Controller->SetBtnShape(tszbSquare);
        // An odd size has a true middle pixel: with 9, that is (4, 4), well inside the fill, while
        // (0, 4) lies on the left edge and so in the frame.
        F->Controller->SetBtnSize(9);
        F->Controller->SetBtnColor(clRed);
        F->Controller->SetBtnFrameColor(clBlue);
        Select();
        TSizeBtn* Btn = Button(bpTop);
        QCOMPARE(PixelOf(*F, Btn, {4, 4}), QColor(Qt::red));
        QCOMPARE(PixelOf(*F, Btn, {0, 4}), QColor(Qt::blue));
        F->Controller->SetBtnFrameColor(clNone);
        QCOMPARE(PixelOf(*F, Btn, {0, 4}), QColor(Qt::red));
    }

    // Pixels inside (true) and outside (false) the shape of each
    // figure, for an 8 x 8 handle on the right edge.
    void shouldShapeTheHandleByTheFigure_data()
    {
        QTest::addColumn<int>("Shape");
        QTest::addColumn<QVector<QPoint>>("Inside");
        QTest::addColumn<QVector<QPoint>>("Outside");
        // The square covers the whole handle, so it has no outside points to list.
        QTest::newRow("square") << int(tszbSquare) << QVector<QPoint> {{0, 0}, {7, 7}, {3, 4}} << QVector<QPoint> {};
        QTest::newRow("circle") << int(tszbCircle) << QVector<QPoint> {{4, 4}, {0, 4}, {4, 0}} << QVector<QPoint> {{0, 0}, {7, 7}};
        // The tip is at the middle of the right side: (6, 4) is just short of it, and both right
        // corners are cut away.
        QTest::newRow("triangle pointing right") << int(tszbTriangle) << QVector<QPoint> {{0, 0}, {0, 6}, {6, 4}} << QVector<QPoint> {{7, 0}, {7, 7}};
        QTest::newRow("rhombus") << int(tszbRhombus) << QVector<QPoint> {{0, 3}, {3, 0}, {7, 3}, {3, 7}, {3, 3}} << QVector<QPoint> {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
        QTest::newRow("round rect") << int(tszbRoundRect) << QVector<QPoint> {{4, 0}, {0, 4}, {4, 4}} << QVector<QPoint> {{0, 0}};
        QTest::newRow("mock tube") << int(tszbMockTube) << QVector<QPoint> {{4, 4}, {0, 4}, {0, 1}} << QVector<QPoint> {{7, 7}};
    }
    void shouldShapeTheHandleByTheFigure()
    {
        QFETCH(int, Shape);
        QFETCH(QVector<QPoint>, Inside);
        QFETCH(QVector<QPoint>, Outside);
        F->Controller->SetBtnSize(8);
        F->Controller->SetBtnShape(TSizeBtnShapeType(Shape));
        Select();
        TSizeBtn* Btn = Button(bpRight);
        // An empty region means that no mask is set and the full rectangle shows. Inside points
        // therefore pass on an empty region, as may happen with the square.
        const QRegion Mask = Btn->Shape();
        for (QPoint P : Inside)
            QVERIFY2(Mask.isEmpty() || Mask.contains(P), qPrintable(QString("(%1, %2) inside").arg(P.x()).arg(P.y())));
        for (QPoint P : Outside)
            QVERIFY2(!Mask.contains(P), qPrintable(QString("(%1, %2) outside").arg(P.x()).arg(P.y())));
        // These fields record the shape and width the mask was built for, so they must match the
        // settings just made.
        QCOMPARE(Btn->MaskShape, TSizeBtnShapeType(Shape));
        QCOMPARE(Btn->MaskWidth, 8);
    }

    // On a screen of device pixel ratio 2 a handle's figure is drawn at the
    // screen's resolution: its edges have half-pixel steps, which a figure
    // drawn at ratio 1 and doubled would not.
    void shouldDrawTheFigureAtTheDeviceResolution()
    {
        F->Controller->SetBtnSize(9);
        F->Controller->SetBtnColor(clRed);
        F->Controller->SetBtnFrameColor(clBlue);
        Select();
        const QRect Handle = HandleRect(&F->Form, Button(bpRight));
        // At ratio 2 each logical pixel becomes a block of 2 x 2 image pixels, so a 9 x 9 handle
        // fills an 18 x 18 image.
        QImage Shot(Handle.size() * 2, QImage::Format_ARGB32);
        Shot.setDevicePixelRatio(2);
        // The region limits the drawing to the handle, and the empty offset puts the handle's top
        // left corner at pixel (0, 0) of the image.
        F->Form.render(&Shot, QPoint(), QRegion(Handle));
        int Stepped = 0;
        // Steps from block to block. A figure drawn at ratio 1 and doubled would have four equal
        // pixels in every block, so a single mixed block proves the finer drawing.
        for (int Y = 0; Y + 1 < Shot.height(); Y += 2)
            for (int X = 0; X + 1 < Shot.width(); X += 2) {
                const QRgb P = Shot.pixel(X, Y);
                if (Shot.pixel(X + 1, Y) != P || Shot.pixel(X, Y + 1) != P || Shot.pixel(X + 1, Y + 1) != P)
                    ++Stepped;
            }
        QVERIFY(Stepped > 0);
        // The figure still fills its middle and leaves its corners alone.
        QCOMPARE(Shot.pixelColor(9, 9), QColor(Qt::red));
        QCOMPARE(Shot.pixelColor(0, 0), F->Form.palette().window().color());
    }

    void shouldRebuildTheShapeOnlyWhenShapeOrWidthChanged()
    {
        F->Controller->SetBtnSize(8);
        Select();
        TSizeBtn* Btn = Button(bpLeft);
        QCOMPARE(Btn->MaskWidth, 8);
        // The shape in force before any is set leaves the corner out, which makes the change to a
        // square visible at (0, 0).
        QVERIFY(!Btn->Shape().contains(QPoint(0, 0)));
        F->Controller->SetBtnShape(tszbSquare);
        QVERIFY(Btn->Shape().isEmpty() || Btn->Shape().contains(QPoint(0, 0)));
        QCOMPARE(Btn->MaskShape, tszbSquare);
        F->Controller->SetBtnShape(tszbCircle);
        QVERIFY(!Btn->Shape().contains(QPoint(0, 0)));
        // Here the shape stays a circle and only the width changes, from 8 to 12, which has to be
        // enough for a rebuild.
        F->Controller->SetBtnSize(12);
        QCOMPARE(Btn->MaskWidth, 12);
    }

    void shouldListTheTriangleVerticesAsGiven_data()
    {
        QTest::addColumn<int>("Pos");
        QTest::addColumn<int>("Size");
        QTest::addColumn<QVector<QPoint>>("Vertices");
        // Vertices may lie one step outside the handle: with size 8 the pixels run from 0 to 7,
        // yet -1 and 8 occur. The order counts too, since lists are compared element by element.
        QTest::newRow("bottom left, 8") << int(bpBottomLeft) << 8 << QVector<QPoint> {{7, 4}, {-1, 8}, {4, 0}};
        QTest::newRow("top right, 8") << int(bpTopRight) << 8 << QVector<QPoint> {{0, 4}, {4, 7}, {8, -1}};
        QTest::newRow("left, 9") << int(bpLeft) << 9 << QVector<QPoint> {{0, 4}, {8, 0}, {8, 9}};
        QTest::newRow("bottom, 9") << int(bpBottom) << 9 << QVector<QPoint> {{0, 0}, {4, 8}, {9, 0}};
    }
    void shouldListTheTriangleVerticesAsGiven()
    {
        QFETCH(int, Pos);
        QFETCH(int, Size);
        QFETCH(QVector<QPoint>, Vertices);
        // A static function of position and size, so no handle has to be selected.
        QCOMPARE(TSizeBtn::TrianglePoints(TBtnPos(Pos), Size, Size), Vertices);
    }

    void shouldTurnAlphaBlendingOnBelowFullOpacity()
    {
        Select();
        TSizeBtn* Btn = Button(bpTop);
        QVERIFY(!Btn->AlphaBlend());
        // The boundary case: 254 is the highest value that still blends, and 255 switches blending
        // off again.
        F->Controller->SetBtnAlphaBlend(254);
        QVERIFY(Btn->AlphaBlend());
        QCOMPARE(Btn->AlphaBlendValue(), uint8_t(254));
        F->Controller->SetBtnAlphaBlend(255);
        QVERIFY(!Btn->AlphaBlend());
        // Half translucent, the form shows through the figure.
        F->Controller->SetBtnShape(tszbSquare);
        F->Controller->SetBtnSize(9);
        F->Controller->SetBtnColor(clRed);
        QCOMPARE(PixelOf(*F, Btn, {4, 4}), QColor(Qt::red));
        F->Controller->SetBtnAlphaBlend(128);
        // At 128 about half of the red is mixed with half of the background. Over a grey of 240,
        // green becomes 240 * 127 / 255, about 120, and red about 128 + 120 = 248. Green above 100
        // thus needs a light form beneath.
        const QColor Blended = PixelOf(*F, Btn, {4, 4});
        QVERIFY(Blended.green() > 100 && Blended.red() > Blended.green());
    }

    void shouldDrawAPictureStretchedOrShapedByIt()
    {
        QImage Picture(8, 8, QImage::Format_ARGB32);
        Picture.fill(Qt::green);
        Picture.setPixelColor(0, 0, Qt::transparent);
        TPicture Green;
        // Handed over at 4 x 4 for an 8 x 8 handle, so the picture has to be enlarged to reach the
        // pixel at (7, 7).
        Green.SetImage(Picture.scaled(4, 4));
        F->Controller->SetBtnShape(tszbSquare);
        F->Controller->SetBtnSize(8);
        F->Controller->SetBtnImage(&Green);
        Select();
        TSizeBtn* Btn = Button(bpTop);
        // Stretched over the whole square; the shape stays the square's.
        QCOMPARE(PixelOf(*F, Btn, {7, 7}), QColor(Qt::green));
        QVERIFY(Btn->Shape().isEmpty() || Btn->Shape().contains(QPoint(0, 0)));
        // Unscaled, the picture's own transparency shapes the window.
        Green.SetImage(Picture);
        F->Controller->SetBtnImage(&Green);
        // Picture and handle are both 8 x 8 now, so without stretching the one transparent pixel
        // at (0, 0) falls on the handle's corner and is cut from its shape.
        F->Controller->SetStretchBtnImage(false);
        QVERIFY(!Btn->Shape().contains(QPoint(0, 0)));
        QVERIFY(Btn->Shape().contains(QPoint(7, 7)));
    }

    // A change made while only the edge handles show reaches the corner
    // handles too: switched on, they show at the size and look of the others.
    void shouldShowTheCornerHandlesAsTheEdgeHandles_data()
    {
        QTest::addColumn<QString>("Change");
        QTest::newRow("size") << "size";
        QTest::newRow("colour") << "colour";
        QTest::newRow("picture") << "picture";
    }
    void shouldShowTheCornerHandlesAsTheEdgeHandles()
    {
        QFETCH(QString, Change);
        F->Controller->SetBtnShape(tszbSquare);
        F->Controller->SetBtnSize(8);
        // Without stretching, the transparent corner of the picture decides the shape, so the
        // picture row compares shapes as well as colours.
        F->Controller->SetStretchBtnImage(false);
        // Hides the corner handles before the selection, so that the change below is made while
        // they do not show.
        F->Controller->SetBtnCount(gripix4btns);
        Select();
        QImage Image(8, 8, QImage::Format_ARGB32);
        Image.fill(Qt::green);
        Image.setPixelColor(0, 0, Qt::transparent);
        TPicture Picture;
        Picture.SetImage(Image);
        if (Change == "size")
            F->Controller->SetBtnSize(11);
        else if (Change == "colour")
            F->Controller->SetBtnColor(clRed);
        else
            F->Controller->SetBtnImage(&Picture);
        // The corners are switched on only after the change. If it had reached just the visible
        // handles, the corners would now show the earlier size, colour or picture.
        F->Controller->SetBtnCount(gripix8btns);
        QCoreApplication::processEvents();
        const TSizeBtn* Edge = Button(bpLeft);
        for (const TBtnPos Pos : {bpTopLeft, bpTopRight, bpBottomRight, bpBottomLeft}) {
            const TSizeBtn* Corner = Button(Pos);
            QVERIFY(Corner->Visible());
            QCOMPARE(HandleRect(&F->Form, Corner).size(), HandleRect(&F->Form, Edge).size());
            QCOMPARE(Corner->FillColor, Edge->FillColor);
            QCOMPARE(Corner->Shape(), Edge->Shape());
            // The middle of the handle, by integer division: a width of 11 gives 5.
            const QPoint Inside(Edge->BoundsRect().Width() / 2, Edge->BoundsRect().Height() / 2);
            QCOMPARE(PixelOf(*F, Corner, Inside), PixelOf(*F, Edge, Inside));
        }
    }

    // A system colour is the Parent's palette role whenever the handle is painted.
    void shouldPaintASystemColourAsTheParentsPaletteShowsIt()
    {
        F->Controller->SetBtnShape(tszbSquare);
        F->Controller->SetBtnSize(9);
        F->Controller->SetBtnColor(clHighlight);
        F->Controller->SetBtnFrameColor(clNone);
        Select();
        // Two colours are tried on the same handles with no controller call in between. A colour
        // resolved once and kept would pass the first round and fail the second.
        for (const QColor Highlight : {QColor(0x10, 0x80, 0x20), QColor(0xC0, 0x30, 0x50)}) {
            QPalette Palette = F->Panel->palette();
            Palette.setColor(QPalette::Highlight, Highlight);
            F->Panel->setPalette(Palette);
            QCOMPARE(PixelOf(*F, Button(bpTop), {4, 4}), Highlight);
        }
    }

    // A large picture is scaled once per size, not on every paint.
    void shouldScaleAHandlePictureOncePerSize()
    {
        QImage Large(2000, 2000, QImage::Format_RGB32);
        Large.fill(Qt::green);
        TPicture Picture;
        Picture.SetImage(Large);
        // Reaches into the private part of the controller, since the scaled pictures cannot be
        // told apart from outside.
        const TGripixPrivate* Private = TGripixPrivate::Get(F->Controller);
        const TPicture& First = Private->ScaledBtnImage(Picture, 5, 5);
        QCOMPARE(First.Image().size(), QSize(5, 5));
        // Compares addresses, not pixels: the same object coming back shows that the picture was
        // not scaled a second time.
        QCOMPARE(&Private->ScaledBtnImage(Picture, 5, 5), &First);
        // Another size must give its own result. First is not read after this call, so the test
        // does not require the earlier entry to outlive it.
        QCOMPARE(Private->ScaledBtnImage(Picture, 7, 7).Image().size(), QSize(7, 7));
    }

    // The control's accessible name, else its object name, in a pattern
    // that a translation may change.
    void shouldNameEachHandleForAssistiveTechnology()
    {
        Label->setObjectName("Button1");
        Select();
        QCOMPARE(Button(bpTopLeft)->AccessibleName(), QString("Top-left handle of Button1"));
        QCOMPARE(Button(bpBottom)->AccessibleName(), QString("Bottom handle of Button1"));
        // The handles are not touched here, so the new name must be picked up when
        // AccessibleName() is asked, and it wins over the object name.
        Label->setAccessibleName("OK button");
        QCOMPARE(Button(bpTopLeft)->AccessibleName(), QString("Top-left handle of OK button"));
        struct TUpperTranslator : QTranslator {
            // A translator with no file loaded reports itself empty, and installTranslator()
            // returns false for such a one.
            bool isEmpty() const override { return false; }
            QString translate(const char* Context, const char* Source, const char*, int) const override
            {
                // A null string tells Qt that there is no translation, so texts of other contexts
                // stay as they are. Only the pattern is put in capitals; the control's name keeps
                // its case, as it is inserted after the translation.
                return QByteArray(Context) == "gripix::TSizeBtn" ? QString::fromLatin1(Source).toUpper() : QString();
            }
        } Upper;
        QCoreApplication::installTranslator(&Upper);
        const QString Translated = Button(bpTopLeft)->AccessibleName();
        // Removed before the comparison, because a failing QCOMPARE returns at once and would skip
        // this line.
        QCoreApplication::removeTranslator(&Upper);
        QCOMPARE(Translated, QString("TOP-LEFT HANDLE OF OK button"));
        // A screen reader finds the shown handles as grips of the handle layer.
        QAccessibleInterface* Layer = QAccessible::queryAccessibleInterface(Button(bpTopLeft)->Layer());
        QVERIFY(Layer);
        QCOMPARE(Layer->childCount(), 8);
        QStringList Names;
        for (int I = 0; I < Layer->childCount(); ++I) {
            QAccessibleInterface* Grip = Layer->child(I);
            QCOMPARE(Grip->role(), QAccessible::Grip);
            // The index of a child must lead back to the same child, or a screen reader would lose
            // its place among the handles.
            QCOMPARE(Layer->indexOfChild(Grip), I);
            // A grip is dragged, not pressed: it offers no action.
            QVERIFY(!Grip->actionInterface());
            Names << Grip->text(QAccessible::Name);
            if (Names.last() == QLatin1String("Top-left handle of OK button"))
                QCOMPARE(Grip->rect(), Button(bpTopLeft)->ScreenRect().ToQRect());
        }
        QVERIFY(Names.contains("Top-left handle of OK button"));
        QVERIFY(!Layer->actionInterface() || Layer->actionInterface()->actionNames().isEmpty());
        F->Controller->SetBtnCount(gripix4btns);
        // Asks the interface obtained earlier, so the count has to follow the handles shown now
        // instead of those at the time of the query.
        QCOMPARE(Layer->childCount(), 4);
    }

    // A handle first asked for as an object after the pointer hovered it
    // keeps its state, its place on the layer and its interface for
    // assistive technology.
    void shouldKeepAHandleAsItWasWhenAskedForAsAnObject()
    {
        Label->setObjectName("Button1");
        F->Controller->SetHoverBtnColor(clYellow);
        Select();
        const TTargetObj* Target = F->Controller->TargetObj(0);
        // Handle() is used up to the hover on purpose: calling Button() any earlier would ask for
        // the object too soon and leave nothing to test.
        QAccessibleInterface* Layer = QAccessible::queryAccessibleInterface(Target->Handle(bpTopLeft)->Layer());
        QAccessibleInterface* Grip = nullptr;
        for (int I = 0; I < Layer->childCount(); ++I)
            if (Layer->child(I)->text(QAccessible::Name) == QLatin1String("Top-left handle of Button1"))
                Grip = Layer->child(I);
        QVERIFY(Grip);
        TPointer Pointer;
        Pointer.Form = &F->Form;
        const QPoint Corner = Label->mapTo(&F->Form, QPoint(0, 0));
        Pointer.Hover(Corner);
        QVERIFY(Target->Handle(bpTopLeft)->Hovered);

        // The first request for this handle as an object, made while it is hovered and its
        // interface is already in use.
        TSizeBtn* Btn = Button(bpTopLeft);

        QCOMPARE(Target->Handle(bpTopLeft), Btn);
        QCOMPARE(Button(bpTopLeft), Btn);
        QVERIFY(Btn->Hovered && Btn->Visible());
        QCOMPARE(Btn->FillColor, clYellow);
        // Grip was fetched before the request, so it must still answer for the same handle with
        // the right name and place.
        QCOMPARE(Grip->text(QAccessible::Name), QString("Top-left handle of Button1"));
        QCOMPARE(Grip->rect(), Btn->ScreenRect().ToQRect());
        QVERIFY(Layer->indexOfChild(Grip) >= 0);
        // Pressing shows that the handle still works: the controller must start sizing from the
        // top left. The release ends that drag before cleanup() destroys the form.
        Pointer.Press(Corner);
        QCOMPARE(F->Controller->State(), scsSizing);
        QCOMPARE(F->Controller->DragBtnPos(), bpTopLeft);
        Pointer.Release(Corner);
    }

    // A handle that may not be dragged is a disabled grip.
    void shouldReportADisabledHandleAsDisabled()
    {
        SetTag(Label, 2002); // only the bottom handle is usable
        Select();
        QAccessibleInterface* Layer = QAccessible::queryAccessibleInterface(Button(bpTopLeft)->Layer());
        QStringList Disabled;
        for (int I = 0; I < Layer->childCount(); ++I)
            if (Layer->child(I)->state().disabled)
                Disabled << Layer->child(I)->text(QAccessible::Name).section(' ', 0, 0);
        // Sorted so that the order of the layer's children does not matter. Only the first word of
        // each name is kept, and "Bottom" is absent because that handle may be dragged.
        Disabled.sort();
        QCOMPARE(Disabled, QStringList({"Bottom-left", "Bottom-right", "Left", "Right", "Top", "Top-left", "Top-right"}));
    }

    void shouldMoveOnlyWhenTheValueChanged()
    {
        Select();
        TSizeBtn* Btn = Button(bpTop);
        // Five more than the last value, so this call counts as a change and moves the handle.
        Btn->SetBtnLeft(Btn->LastLeft + 5);
        const int Moved = Btn->BoundsRect().Left;
        const TRect At = Btn->BoundsRect();
        // Puts the handle at 0 without going through SetBtnLeft(). If the repeated value below
        // were acted on, the handle would leave 0 again.
        Btn->SetBounds(TRect::FromBounds(0, At.Top, At.Width(), At.Height()));
        // The same value again does not move the handle.
        Btn->SetBtnLeft(Btn->LastLeft);
        QCOMPARE(Btn->BoundsRect().Left, 0);
        // Guards the check above: had the handle been at 0 from the start, staying there would
        // prove nothing.
        QVERIFY(Moved != 0);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The include below is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSizeBtn)
#include "tst_sizebtn.moc"
