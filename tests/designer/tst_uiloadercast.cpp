// A program that links the shared library and loads its forms with QUiLoader:
// the plugin on its plugin path links the same library, so the controllers
// it makes are the program's own TGripix, reached through the typed API.
#include "../gripix/pointer.h"

#include <gripix/gripix.h>

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QUiLoader>
#include <memory>

class TestUiLoaderCast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::addLibraryPath(QStringLiteral(GRIPIX_PLUGIN_ROOT)); }

    void shouldCastTheLoadedControllerAndDriveItThroughItsApi()
    {
        // GIVEN the form saved by Designer, loaded at run time
        QUiLoader Loader;
        QFile File(QStringLiteral(GRIPIX_FORM));
        QVERIFY(File.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> Form(Loader.load(&File));
        QVERIFY2(Form, qPrintable(Loader.errorString()));
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // WHEN its controller is cast and the label registered through the API
        auto* Controller = qobject_cast<gripix::TGripix*>(Form->findChild<QWidget*>(QStringLiteral("Gripix1")));
        QVERIFY(Controller);
        auto* Label = Form->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(Controller->RegisterControl(Label), 0);
        // THEN a click on the label selects it
        fixture::TPointer Pointer;
        Pointer.Form = Form.get();
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(Controller->TargetCount(), 1);
        QCOMPARE(Controller->Targets(0), Label);
    }
};

QTEST_MAIN(TestUiLoaderCast)
#include "tst_uiloadercast.moc"
