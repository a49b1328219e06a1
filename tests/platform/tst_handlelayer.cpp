/*
 * Checks that items on a layer over a form take their shape from a bitmap, paint with their own
 * settings and get the presses at their place. TItem fills itself with red and logs its mouse
 * calls, so a test reads the outcome from pixels grabbed off the form or from the log. Presses are
 * sent to the widget beneath the layer, or to the form itself, and must reach the item in its own
 * coordinates. Items are given bounds, a layer and visibility, and the window must be exposed
 * before a test grabs or presses.
 */
#include <gripix/platform/graphics.h>
#include <gripix/platform/handlelayer.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace gripix::platform;

namespace {

// An item that records what reaches it.
struct TItem : THandleItem {
    QStringList Log;

protected:
    void Paint(TCanvas& Canvas) override
    {
        Canvas.Brush().SetColor(clRed);
        // The origin is the item's own corner, not the form's: an item at (70, 10) paints the
        // form's pixel (71, 11) as its (1, 1).
        Canvas.FillRect(TRect::FromBounds(0, 0, BoundsRect().Width(), BoundsRect().Height()));
    }
    void MouseDown(TMouseButton Button, TShiftState, int X, int Y) override { Log << QStringLiteral("down %1 at %2,%3").arg(int(Button)).arg(X).arg(Y); }
    void MouseEnter() override { Log << "enter"; }
    void MouseLeave() override { Log << "leave"; }
};

// Sends a left-button event to a widget at a point of it: true when taken.
bool SendLeft(QWidget* Receiver, QEvent::Type Type, QPoint At)
{
    QMouseEvent Event(Type, At, Receiver->mapToGlobal(At), Qt::LeftButton, Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // A plain QWidget ignores a press it is given, so the accepted flag has to be read besides the
    // result of the delivery.
    return QApplication::sendEvent(Receiver, &Event) && Event.isAccepted();
}

// A form covered by a widget, under a layer.
struct TLayeredForm {
    // The order of the members matters: the other two are built on Form, the layer is destroyed
    // before it, and the tests unpack them in this order.
    QWidget Form;
    QWidget* Beneath = new QWidget(&Form);
    THandleLayer Layer {&Form};

    explicit TLayeredForm(QSize Size)
    {
        Form.setGeometry(QRect(QPoint(100, 100), Size));
        Beneath->setGeometry(QRect(QPoint(), Size));
    }
};

} // namespace

class TestHandleLayer : public QObject {
    Q_OBJECT

private slots:
    void shouldShapeTheItemFromABitmap_data()
    {
        QTest::addColumn<QImage>("Shape");
        QTest::addColumn<bool>("Applies");
        QImage Alpha(20, 20, QImage::Format_ARGB32);
        Alpha.fill(Qt::transparent);
        for (int Y = 5; Y < 15; ++Y)
            for (int X = 5; X < 15; ++X)
                Alpha.setPixelColor(X, Y, Qt::black);
        QTest::newRow("monochrome figure") << QImage() << true;
        QTest::newRow("opaque part of an image with alpha") << Alpha << true;
        QTest::newRow("bitmap of another size") << Alpha.copy(0, 0, 19, 20) << false;
    }
    void shouldShapeTheItemFromABitmap()
    {
        QFETCH(QImage, Shape);
        QFETCH(bool, Applies);
        // GIVEN a shape with the middle inside and the corners outside
        TBitmap Bitmap;
        if (Shape.isNull()) {
            Bitmap.SetMonochrome(true);
            Bitmap.SetSize(20, 20);
            // The pen draws the outline, so it has to be white too; the figure then covers 5 to 14
            // both ways, the 10 by 10 pixels expected below.
            Bitmap.Canvas().Pen().SetColor(clWhite);
            Bitmap.Canvas().Brush().SetColor(clWhite);
            Bitmap.Canvas().Rectangle(5, 5, 15, 15);
        } else {
            Bitmap.Assign(Shape);
        }
        TItem Item;
        // The size is set first because whether the bitmap applies depends on it. The position
        // must not show in the region, which is counted from the item's corner.
        Item.SetBounds(TRect::FromBounds(30, 40, 20, 20));

        Item.SetShape(Bitmap);

        QCOMPARE(Item.Shape().isEmpty(), !Applies);
        if (!Applies)
            return;
        QCOMPARE(Item.Shape(), QRegion(5, 5, 10, 10));
    }

    // Each item paints with its own clip and translucency, none with those
    // of the item painted before it.
    void shouldPaintEachItemWithItsOwnClipAndTranslucency()
    {
        TLayeredForm F(QSize(200, 100));
        TBitmap Middle;
        Middle.SetMonochrome(true);
        Middle.SetSize(20, 20);
        Middle.Canvas().Pen().SetColor(clWhite);
        Middle.Canvas().Brush().SetColor(clWhite);
        Middle.Canvas().Rectangle(5, 5, 15, 15);
        TItem Shaped, Faint, Plain;
        Shaped.SetBounds(TRect::FromBounds(10, 10, 20, 20));
        Shaped.SetShape(Middle);
        Shaped.SetClipToShape(true);
        Faint.SetBounds(TRect::FromBounds(40, 10, 20, 20));
        Faint.SetOpacity(0.5);
        Plain.SetBounds(TRect::FromBounds(70, 10, 20, 20));
        // Shaped and Faint join before Plain, so a clip or an opacity left over from them would
        // show in Plain.
        for (TItem* Item : {&Shaped, &Faint, &Plain}) {
            Item->SetLayer(&F.Layer);
            Item->SetVisible(true);
        }
        F.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&F.Form));

        const QImage Shown = F.Form.grab().toImage();

        // (20, 20) is (10, 10) within Shaped, inside its figure of 5 to 14; (11, 11) is (1, 1),
        // outside it.
        QCOMPARE(Shown.pixelColor(20, 20), QColor(Qt::red));
        QVERIFY(Shown.pixelColor(11, 11) != QColor(Qt::red));
        QVERIFY(Shown.pixelColor(41, 11) != QColor(Qt::red));
        QCOMPARE(Shown.pixelColor(71, 11), QColor(Qt::red));
    }

    // The item over the widget beneath takes the press; beside it, the widget does.
    void shouldGiveThePressOverAnItemToIt()
    {
        TLayeredForm F(QSize(200, 100));
        auto& [Form, Beneath, Layer] = F;
        TItem Item;
        Item.SetBounds(TRect::FromBounds(50, 20, 10, 10));
        Item.SetLayer(&Layer);
        Item.SetVisible(true);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QVERIFY(SendLeft(Beneath, QEvent::MouseButtonPress, QPoint(53, 24)));
        // The item starts at (50, 20), so the press at (53, 24) is its (3, 4); the left button is
        // logged as 0.
        QCOMPARE(Item.Log, QStringList {"down 0 at 3,4"});
        // Hidden, it takes nothing.
        Item.SetVisible(false);
        Item.Log.clear();
        SendLeft(Beneath, QEvent::MouseButtonPress, QPoint(53, 24));
        QVERIFY(Item.Log.isEmpty());
        // Shown again, and drawn where it lies.
        Item.SetVisible(true);
        QCOMPARE(Form.grab(QRect(50, 20, 10, 10)).toImage().pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(Form.grab(QRect(70, 20, 10, 10)).toImage().pixelColor(5, 5) != QColor(Qt::red));
    }

    // The layer finds its items by where they lie: it must follow their moves,
    // and a large item, which it files apart, stays above the ones beneath.
    void shouldFindAnItemWhereItLiesNow()
    {
        TLayeredForm F(QSize(800, 600));
        auto& [Form, Beneath, Layer] = F;
        TItem Small, Large;
        Small.SetBounds(TRect::FromBounds(20, 20, 10, 10));
        // Covers x 0 to 699 and y 0 to 499: it lies over Small for now, but not over (755, 555),
        // where Small goes later.
        Large.SetBounds(TRect::FromBounds(0, 0, 700, 500));
        for (TItem* Item : {&Small, &Large}) {
            Item->SetLayer(&Layer);
            Item->SetVisible(true);
        }
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        const auto PressAt = [&](QPoint At) {
            Small.Log.clear();
            Large.Log.clear();
            SendLeft(Beneath, QEvent::MouseButtonPress, At);
            return !Small.Log.isEmpty() ? "small" : !Large.Log.isEmpty() ? "large"
                                                                         : "none";
        };
        const auto RedAt = [&](QPoint At) { return Form.grab(QRect(At, QSize(1, 1))).toImage().pixelColor(0, 0) == QColor(Qt::red); };
        QCOMPARE(PressAt(QPoint(25, 25)), "large");
        Large.SetVisible(false);
        QCOMPARE(PressAt(QPoint(25, 25)), "small");

        Small.SetBounds(TRect::FromBounds(750, 550, 10, 10));

        QCOMPARE(PressAt(QPoint(25, 25)), "none");
        QCOMPARE(PressAt(QPoint(755, 555)), "small");
        QVERIFY(!RedAt(QPoint(25, 25)));
        QVERIFY(RedAt(QPoint(755, 555)));
        // Grown over many cells and moved within them.
        Large.SetVisible(true);
        // Now x 100 to 789 and y 100 to 589: it covers Small at (755, 555) and has left (50, 50).
        Large.SetBounds(TRect::FromBounds(100, 100, 690, 490));
        QCOMPARE(PressAt(QPoint(755, 555)), "large");
        QCOMPARE(PressAt(QPoint(50, 50)), "none");
        // (50, 150) lay within the old bounds and is left of the new ones, so nothing red may
        // remain there.
        QVERIFY(RedAt(QPoint(50, 150)) == false && RedAt(QPoint(150, 150)));
    }

    // An item that outlives its layer is found on the next one.
    void shouldFindAnItemOnTheLayerAfterItsFirst()
    {
        QWidget Form;
        Form.setGeometry(100, 100, 200, 100);
        TItem Item;
        Item.SetBounds(TRect::FromBounds(50, 20, 10, 10));
        Item.SetVisible(true);
        auto First = std::make_unique<THandleLayer>(&Form);
        Item.SetLayer(First.get());
        // The layer goes while the item is still on it; the item must then be able to join
        // another.
        First.reset();
        THandleLayer Next(&Form);
        Item.SetLayer(&Next);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));

        SendLeft(&Form, QEvent::MouseButtonPress, QPoint(53, 24));

        QCOMPARE(Item.Log, QStringList {"down 0 at 3,4"});
    }
};

QTEST_MAIN(TestHandleLayer)
#include "tst_handlelayer.moc"
