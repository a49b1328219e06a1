// A form saved by Designer, loaded at run time with QUiLoader, which finds
// the plugin on the plugin path: its controllers work as at run time, with
// the properties set in Designer. Like a program that loads forms, the test
// reaches the controller through Qt's meta-object system only: the plugin
// brings gripix along.
#include "../gripix/pointer.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QUiLoader>
#include <memory>

class TestUiLoader : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> Form;

    QWidget* Child(const char* Name) const { return Form->findChild<QWidget*>(QLatin1String(Name)); }

private slots:
    void initTestCase()
    {
        // <root>/designer holds the plugin, as <libdir>/qt6/plugins/designer does when installed.
        QCoreApplication::addLibraryPath(QStringLiteral(GRIPIX_PLUGIN_ROOT));
    }

    void init()
    {
        QUiLoader Loader;
        QFile File(QStringLiteral(GRIPIX_FORM));
        QVERIFY(File.open(QIODevice::ReadOnly));
        Form.reset(Loader.load(&File));
        QVERIFY2(Form, qPrintable(Loader.errorString()));
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }

    void cleanup() { Form.reset(); }

    void shouldMoveARegisteredControlUnderTheMouse()
    {
        // GIVEN the loaded controller, hidden and enabled, with the label registered
        QWidget* Controller = Child("Gripix1");
        QVERIFY(Controller);
        QCOMPARE(Controller->metaObject()->className(), "gripix::TGripix");
        QVERIFY(!Controller->isVisible());
        QCOMPARE(Controller->property("Enabled"), true);
        auto* Label = qobject_cast<QLabel*>(Child("Label1"));
        int Index = -1;
        QVERIFY(QMetaObject::invokeMethod(Controller, "RegisterControl", Q_RETURN_ARG(int, Index), Q_ARG(QWidget*, Label)));
        QCOMPARE(Index, 0);
        // WHEN the label is clicked, then dragged by 25, 20
        fixture::TPointer Pointer;
        Pointer.Form = Form.get();
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(Controller->property("TargetCount"), 1);
        Pointer.Drag(QPoint(60, 50), {QPoint(70, 60), QPoint(85, 70)});
        // THEN it moved by whole grid steps
        QCOMPARE(Label->pos(), QPoint(40 + 24, 40 + 16));
    }

    void shouldApplyThePropertiesSetInDesigner()
    {
        QWidget* Controller = Child("Gripix2");
        QCOMPARE(Controller->property("Enabled"), false);
        QCOMPARE(Controller->property("BtnSize"), 7);
        QCOMPARE(Controller->property("BtnShape").toInt(), 0); // tszbSquare
        QCOMPARE(Controller->property("BtnColor"), QColor(Qt::red));
        QCOMPARE(Controller->property("ShowGrid"), true);
    }

    void shouldSwitchOffWhenDisabledAsAWidget()
    {
        // GIVEN the first controller with the label registered
        QWidget* Controller = Child("Gripix1");
        QWidget* Label = Child("Label1");
        QVERIFY(QMetaObject::invokeMethod(Controller, "RegisterControl", Q_ARG(QWidget*, Label)));
        // WHEN it is disabled through QWidget's property
        QVERIFY(Controller->setProperty("enabled", false));
        // THEN it is switched off: a click no longer selects the label
        QCOMPARE(Controller->property("Enabled"), false);
        fixture::TPointer Pointer;
        Pointer.Form = Form.get();
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(Controller->property("TargetCount"), 0);
    }

    void shouldLoadAControllerOnAnOwnerItRefusesSwitchedOff()
    {
        // GIVEN a hand-written form with the controller inside a label, a graphic control
        QByteArray Xml(R"(<ui version="4.0"><widget class="QWidget" name="Form">
            <widget class="QLabel" name="Label"><widget class="gripix::TGripix" name="Gripix"/></widget>
            </widget></ui>)");
        QBuffer Buffer(&Xml);
        QUiLoader Loader;
        // WHEN it is loaded
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("gripix::TGripix on QLabel \"Label\" stays switched off"));
        std::unique_ptr<QWidget> Loaded(Loader.load(&Buffer));
        // THEN the program goes on with the form, and the controller hooks nothing
        QVERIFY(Loaded);
        QWidget* Controller = Loaded->findChild<QWidget*>(QStringLiteral("Gripix"));
        QVERIFY(Controller);
        Loaded->show();
        QVERIFY(QTest::qWaitForWindowExposed(Loaded.get()));
        QVERIFY(!Loaded->hasMouseTracking());
    }
};

QTEST_MAIN(TestUiLoader)
#include "tst_uiloader.moc"
