// A form as Designer saves it, with the controller dropped on a panel: the
// code uic generates from it makes a controller that works as at run time.
#include "ui_generatedform.h"

#include "../gripix/pointer.h"

#include <gripix/gripix.h>
#include <gripix/platform/wndproc_p.h>

#include <QTest>

class TestGeneratedForm : public QObject {
    Q_OBJECT
private slots:
    void shouldCreateAWorkingControllerOnItsContainer()
    {
        // GIVEN the generated form
        QWidget Form;
        Ui::GeneratedForm Ui;
        Ui.setupUi(&Form);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        // THEN the controller belongs to the panel, is enabled, hooks the form and stays hidden
        QCOMPARE(Ui.Gripix1->Parent(), Ui.Panel1);
        QVERIFY(Ui.Gripix1->Enabled());
        QVERIFY(gripix::platform::IsWindowProcReplaced(&Form));
        QVERIFY(!Ui.Gripix1->isVisible());
        // AND a click on a registered control selects it
        QCOMPARE(Ui.Gripix1->RegisterControl(Ui.Label1), 0);
        fixture::TPointer Pointer;
        Pointer.Form = &Form;
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(Ui.Gripix1->TargetCount(), 1);
        QCOMPARE(Ui.Gripix1->Targets(0), Ui.Label1);
    }

    void shouldApplyThePropertiesChangedInDesigner()
    {
        QWidget Form;
        Ui::GeneratedForm Ui;
        Ui.setupUi(&Form);
        QVERIFY(!Ui.Gripix2->Enabled());
        QVERIFY(!Ui.Gripix2->isEnabled());
        QCOMPARE(Ui.Gripix2->BtnSize(), 7);
        QCOMPARE(Ui.Gripix2->BtnShape(), gripix::tszbSquare);
        QCOMPARE(Ui.Gripix2->BtnColor(), 255u);
        QVERIFY(Ui.Gripix2->ShowGrid());
        // The first controller still hooks the form.
        QVERIFY(gripix::platform::IsWindowProcReplaced(&Form));
    }
};

QTEST_MAIN(TestGeneratedForm)
#include "tst_generatedform.moc"
