// The plugin as Designer uses it: its widget-box entry, the controller it
// drops on a form being edited (switched off, shown as a marker) and the one
// it makes without a parent for reading the default property values.
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFrame>
#include <QPluginLoader>
#include <QPointer>
#include <QTest>

namespace {

// A form that counts the presses it gets: a hooked form would get none.
class TCountingForm : public QWidget {
public:
    int Presses = 0;

protected:
    void mousePressEvent(QMouseEvent* Event) override
    {
        ++Presses;
        QWidget::mousePressEvent(Event);
    }
};

} // namespace

class TestGripixPlugin : public QObject {
    Q_OBJECT
    QPluginLoader Loader {QStringLiteral(GRIPIX_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface* Plugin = nullptr;

private slots:
    void initTestCase()
    {
        Plugin = qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
        QVERIFY2(Plugin, qPrintable(Loader.errorString()));
    }

    void shouldOfferTheControllerInTheSamplesGroup()
    {
        QCOMPARE(Plugin->name(), "gripix::TGripix");
        QCOMPARE(Plugin->group(), "Samples");
        QCOMPARE(Plugin->includeFile(), "<gripix/gripix.h>");
        QVERIFY(!Plugin->isContainer());
        QVERIFY(Plugin->domXml().contains(R"(<widget class="gripix::TGripix")"));
    }

    void shouldLeaveTheEditedFormAloneAndShowAMarker()
    {
        // GIVEN a form in the editor with a container
        TCountingForm Form;
        Form.setGeometry(100, 100, 300, 200);
        auto* Panel = new QFrame(&Form);
        Panel->setGeometry(0, 0, 300, 150);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        // WHEN the controller is dropped on the container and Enabled is switched off and on
        QWidget* Controller = Plugin->createWidget(Panel);
        QCOMPARE(Controller->metaObject()->className(), "gripix::TGripix");
        QCOMPARE(Controller->parentWidget(), Panel);
        QVERIFY(Controller->setProperty("Enabled", false));
        QCOMPARE(Controller->property("Enabled"), false);
        QVERIFY(Controller->setProperty("Enabled", true));
        QCOMPARE(Controller->property("Enabled"), true);
        // THEN the form keeps its own input: no mouse tracking, and its presses reach it
        QVERIFY(!Form.hasMouseTracking());
        QTest::mouseClick(&Form, Qt::LeftButton, {}, QPoint(150, 175));
        QCOMPARE(Form.Presses, 1);
        // AND the controller shows as a small marker with handles in its handle colours
        QVERIFY(Controller->isVisible());
        QVERIFY(Controller->width() <= 32 && Controller->height() <= 32);
        const QImage Marker = Controller->grab().toImage();
        QCOMPARE(Marker.pixelColor(0, 0), QColor(Qt::blue)); // BtnFrameColor 0xFF0000, BGR
        QCOMPARE(Marker.pixelColor(2, 2), QColor(Qt::cyan)); // BtnColor 0xFFFF00, BGR
    }

    void shouldGiveTheDefaultsWithoutAParent()
    {
        QPointer<QWidget> Controller = Plugin->createWidget(nullptr);
        QVERIFY(Controller);
        QCOMPARE(Controller->property("Enabled"), true);
        QCOMPARE(Controller->property("BtnSize"), 5);
        // The stand-in owner goes with the controller.
        QPointer<QWidget> Owner = Controller->parentWidget();
        QVERIFY(Owner);
        delete Controller;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Owner);
    }
};

QTEST_MAIN(TestGripixPlugin)
#include "tst_gripixplugin.moc"
