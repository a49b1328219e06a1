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
        Canvas.FillRect(TRect::FromBounds(0, 0, BoundsRect().Width(), BoundsRect().Height()));
    }
    void MouseDown(TMouseButton Button, TShiftState, int X, int Y) override { Log << QStringLiteral("down %1 at %2,%3").arg(int(Button)).arg(X).arg(Y); }
    void MouseEnter() override { Log << "enter"; }
    void MouseLeave() override { Log << "leave"; }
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
            Bitmap.Canvas().Pen().SetColor(clWhite);
            Bitmap.Canvas().Brush().SetColor(clWhite);
            Bitmap.Canvas().Rectangle(5, 5, 15, 15);
        } else {
            Bitmap.Assign(Shape);
        }
        TItem Item;
        Item.SetBounds(TRect::FromBounds(30, 40, 20, 20));

        Item.SetShape(Bitmap);

        QCOMPARE(Item.Shape().isEmpty(), !Applies);
        if (!Applies)
            return;
        QCOMPARE(Item.Shape(), QRegion(5, 5, 10, 10));
    }

    // The item over the widget beneath takes the press; beside it, the widget does.
    void shouldGiveThePressOverAnItemToIt()
    {
        QWidget Form;
        Form.setGeometry(100, 100, 200, 100);
        QWidget* Beneath = new QWidget(&Form);
        Beneath->setGeometry(0, 0, 200, 100);
        THandleLayer Layer(&Form);
        TItem Item;
        Item.SetBounds(TRect::FromBounds(50, 20, 10, 10));
        Item.SetLayer(&Layer);
        Item.SetVisible(true);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        const auto Send = [&](QEvent::Type Type, QPoint At) {
            QMouseEvent Event(Type, At, Beneath->mapToGlobal(At), Qt::LeftButton, Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            return QApplication::sendEvent(Beneath, &Event) && Event.isAccepted();
        };
        QVERIFY(Send(QEvent::MouseButtonPress, QPoint(53, 24)));
        QCOMPARE(Item.Log, QStringList {"down 0 at 3,4"});
        // Hidden, it takes nothing.
        Item.SetVisible(false);
        Item.Log.clear();
        Send(QEvent::MouseButtonPress, QPoint(53, 24));
        QVERIFY(Item.Log.isEmpty());
        // Shown again, and drawn where it lies.
        Item.SetVisible(true);
        QCOMPARE(Form.grab(QRect(50, 20, 10, 10)).toImage().pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(Form.grab(QRect(70, 20, 10, 10)).toImage().pixelColor(5, 5) != QColor(Qt::red));
    }
};

QTEST_MAIN(TestHandleLayer)
#include "tst_handlelayer.moc"
