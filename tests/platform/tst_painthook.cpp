/*
 * Checks the hook that lets a handler draw on a widget after the widget has painted itself. Tests
 * register a handler with a receiver object, force a paint by grabbing the widget into an image,
 * then look at the pixels or count the runs. They also cover the hook's lifetime, which ends on
 * removal or when the receiver dies, and the canvas, which is attached only while painting.
 */
#include <gripix/platform/application.h>
#include <gripix/platform/painthook_p.h>

#include <QFrame>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

using namespace gripix::platform;

using TMakeWidget = std::function<QWidget*()>;
// Lets the factory functions be stored in a test data column.
Q_DECLARE_METATYPE(TMakeWidget)

namespace {

// Chosen to cross the edges of what the containers paint: the 12 pixel frame and the form's 20
// pixel red square both end inside it.
const QRect HookRect(10, 10, 20, 20);

// Grabbing makes the widget paint at once. The common format keeps pixel comparisons exact.
QImage Grabbed(QWidget& Widget)
{
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Inverts HookRect: drawn twice, or before the widget's own painting, it would not show.
void XorHookRect(QObject* Sender)
{
    TCanvas& Canvas = ControlCanvas(static_cast<QWidget*>(Sender));
    // Combining with white by exclusive or flips each colour bit, so a second run would restore
    // the original.
    Canvas.Pen().SetMode(pmXor);
    Canvas.Pen().SetColor(clWhite);
    Canvas.Brush().SetColor(clWhite);
    Canvas.Rectangle(TRect::FromQRect(HookRect));
}

} // namespace

class TestPaintHook : public QObject {
    Q_OBJECT
private slots:
    void shouldDrawOnceOverWidgetsOwnPainting_data()
    {
        QTest::addColumn<TMakeWidget>("Make");
        QTest::newRow("frame panel") << TMakeWidget([] {
            auto* Frame = new QFrame;
            Frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            Frame->setLineWidth(12);
            return Frame;
        });
        QTest::newRow("plain widget") << TMakeWidget([] {
            auto* Widget = new QWidget;
            QPalette Green;
            Green.setColor(QPalette::Window, Qt::green);
            Widget->setPalette(Green);
            Widget->setAutoFillBackground(true);
            return Widget;
        });
        QTest::newRow("form") << TMakeWidget([] {
            auto* Form = new TForm;
            Form->OnPaint = [Form](QObject*) {
                Form->Canvas().Brush().SetColor(clRed);
                Form->Canvas().FillRect({0, 0, 20, 20});
            };
            return Form;
        });
    }
    void shouldDrawOnceOverWidgetsOwnPainting()
    {
        QFETCH(TMakeWidget, Make);
        // GIVEN a container and how it paints itself
        const std::unique_ptr<QWidget> Widget(Make());
        Widget->resize(40, 40);
        // Taken before the hook exists, as the reference for the comparison.
        const QImage Own = Grabbed(*Widget);
        QObject Receiver;

        // WHEN a hook inverts a square over it
        SetOnPaint(Widget.get(), &Receiver, XorHookRect);
        const QImage Hooked = Grabbed(*Widget);

        // THEN the square is the inverse of the widget's own painting, the rest as it was
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 40; ++X) {
                // The mask flips red, green and blue and leaves alpha alone: green 0xFF00FF00
                // becomes 0xFFFF00FF.
                const QRgb Expected = HookRect.contains(X, Y) ? Own.pixel(X, Y) ^ 0x00FFFFFF : Own.pixel(X, Y);
                QVERIFY2(Hooked.pixel(X, Y) == Expected, qPrintable(QStringLiteral("pixel %1, %2").arg(X).arg(Y)));
            }
    }

    void shouldRunHandlerWithCanvasAttachedUntilRemoved()
    {
        // GIVEN a hooked widget
        QWidget Widget;
        Widget.resize(20, 20);
        QObject Receiver;
        int Runs = 0;
        SetOnPaint(&Widget, &Receiver, [&](QObject* Sender) {
            QCOMPARE(Sender, &Widget);
            QVERIFY(ControlCanvas(&Widget).IsPainting());
            ++Runs;
        });
        QCOMPARE(OnPaintReceiver(&Widget), &Receiver);

        // WHEN it paints, THEN the handler runs once on an attached canvas
        Widget.grab();
        QCOMPARE(Runs, 1);
        QVERIFY(!ControlCanvas(&Widget).IsPainting());

        // WHEN the hook is removed, THEN the handler no longer runs
        SetOnPaint(&Widget, &Receiver, {});
        // An empty handler removes the hook, and the receiver is forgotten with it.
        QCOMPARE(OnPaintReceiver(&Widget), nullptr);
        Widget.grab();
        QCOMPARE(Runs, 1);
    }

    // The handler unregisters itself in the middle of its own call. The call must finish normally,
    // and the second grab must not run it again.
    void shouldLetHandlerRemoveItselfWhileRunning()
    {
        QWidget Widget;
        Widget.resize(20, 20);
        int Runs = 0;
        SetOnPaint(&Widget, &Widget, [&](QObject*) {
            ++Runs;
            SetOnPaint(&Widget, &Widget, {});
        });

        Widget.grab();
        Widget.grab();

        QCOMPARE(Runs, 1);
        QCOMPARE(OnPaintReceiver(&Widget), nullptr);
    }

    void shouldDropHookWhenReceiverIsDestroyed()
    {
        QWidget Widget;
        Widget.resize(20, 20);
        auto* Receiver = new QObject;
        int Runs = 0;
        SetOnPaint(&Widget, Receiver, [&](QObject*) { ++Runs; });

        // The widget outlives the receiver here, so the hook must go with the receiver before the
        // next paint.
        delete Receiver;
        Widget.grab();

        QCOMPARE(Runs, 0);
        QCOMPARE(OnPaintReceiver(&Widget), nullptr);
    }

    void shouldHandHandlerExceptionToApplication()
    {
        QWidget Widget;
        Widget.resize(20, 20);
        QObject Receiver;
        QString Handled;
        const TExceptionHandler Old = Application::SetExceptionHandler([&](QObject* Sender, const std::exception& E) {
            Handled = QString::fromUtf8(E.what());
            // The exception is reported with the receiver as sender, not the widget.
            QCOMPARE(Sender, &Receiver);
        });
        SetOnPaint(&Widget, &Receiver, [](QObject*) { throw Exception("broken paint"); });

        Widget.grab();
        // The handler refers to local variables, so the old one is put back before they go out of
        // scope.
        Application::SetExceptionHandler(Old);

        QCOMPARE(Handled, QStringLiteral("broken paint"));
        // The canvas must be detached even when the handler throws.
        QVERIFY(!ControlCanvas(&Widget).IsPainting());
    }

    void shouldKeepOneCanvasPerWidget()
    {
        QWidget First;
        QWidget Second;
        TForm Form;
        QCOMPARE(&ControlCanvas(&First), &ControlCanvas(&First));
        QVERIFY(&ControlCanvas(&First) != &ControlCanvas(&Second));
        // A form already has a canvas, and the lookup must return that one and not make a second.
        QCOMPARE(&ControlCanvas(&Form), &Form.Canvas());
    }
};

QTEST_MAIN(TestPaintHook)
#include "tst_painthook.moc"
