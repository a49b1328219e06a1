// The controller in one panel of an application's window: the mouse and the
// keys inside the Parent are the controller's, the focused widgets beside it
// keep theirs. Input goes through the window, as the window system gives it.
#include "fixture.h"

#include <QColorDialog>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

using namespace fixture;

namespace {

enum class TBeside {
    LineEdit,
    SpinBox
};
enum class TFocusTaker {
    Dialog,
    ColorDialog,
    SpinBox
};

} // namespace

class TestEmbedding : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    int KeysSeen = 0;

    QWindow* Window() const { return F->Form.windowHandle(); }
    void Click(const QWidget* Control) const
    {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, F->Form.mapFromGlobal(CentreOf(Control)));
    }
    // An arrow step, typed into the window: it moves First when the controller has the keys.
    void StepRight() const { QTest::keyClick(Window(), Qt::Key_Right); }
    template <typename T>
    T* AddBeside()
    {
        // The strip of the form below the panel lies outside the Parent.
        return F->Add<T>(&F->Form, QRect(10, 266, 100, 24));
    }

private slots:
    void init()
    {
        F = std::make_unique<TTwoLabelForm>();
        KeysSeen = 0;
        F->Controller->OnKeyDown = [this](QObject*, uint16_t&, TShiftState) { ++KeysSeen; };
        QApplication::setActiveWindow(&F->Form);
    }
    void cleanup()
    {
        ForgetEvents(*F->Controller);
        F.reset();
    }

    void shouldLeaveTheKeysToAFocusedControlBesideTheParent_data()
    {
        QTest::addColumn<TBeside>("Kind");
        QTest::newRow("line edit") << TBeside::LineEdit;
        QTest::newRow("spin box") << TBeside::SpinBox;
    }
    void shouldLeaveTheKeysToAFocusedControlBesideTheParent()
    {
        QFETCH(TBeside, Kind);
        QWidget* Beside = Kind == TBeside::LineEdit ? static_cast<QWidget*>(AddBeside<QLineEdit>()) : AddBeside<QSpinBox>();
        Click(F->First);
        QCOMPARE(F->Controller->TargetCount(), 1);

        // GIVEN a click on the control beside the Parent: it takes the focus,
        // and the selection stays.
        Click(Beside);
        QVERIFY(Beside->hasFocus());
        QCOMPARE(F->Controller->Targets(0), F->First);
        // WHEN keys are typed THEN they fill the control, not the controller.
        if (auto* Edit = qobject_cast<QLineEdit*>(Beside)) {
            QTest::keyClick(Window(), 'a');
            QTest::keyClick(Window(), 'b');
            QCOMPARE(Edit->text(), QString("ab"));
        } else {
            QTest::keyClick(Window(), Qt::Key_Up);
            QCOMPARE(qobject_cast<QSpinBox*>(Beside)->value(), 1);
        }
        StepRight();
        QCOMPARE(KeysSeen, 0);
        QCOMPARE(F->First->pos(), QPoint(40, 40));
    }

    void shouldKeepTheKeysOfAControlInsideTheParent()
    {
        auto* Edit = F->Add<QLineEdit>(QRect(40, 150, 100, 24));
        Click(F->First);
        Click(Edit);
        QVERIFY(!Edit->hasFocus());
        QCOMPARE(F->Controller->TargetCount(), 0);
        QTest::keyClick(Window(), 'a');
        QCOMPARE(Edit->text(), QString());
        QCOMPARE(KeysSeen, 1);
    }

    // Whatever took the focus, a click on a registered control gives the keys
    // back to the controller.
    void shouldTakeTheKeysBackOnAClickOnARegisteredControl_data()
    {
        QTest::addColumn<TFocusTaker>("Taker");
        QTest::newRow("dialog") << TFocusTaker::Dialog;
        QTest::newRow("colour dialog") << TFocusTaker::ColorDialog;
        QTest::newRow("spin box beside the Parent") << TFocusTaker::SpinBox;
    }
    void shouldTakeTheKeysBackOnAClickOnARegisteredControl()
    {
        QFETCH(TFocusTaker, Taker);
        Click(F->First);
        if (Taker == TFocusTaker::SpinBox) {
            auto* Spin = AddBeside<QSpinBox>();
            Click(Spin);
            QTest::keyClick(Window(), Qt::Key_Up);
            QCOMPARE(Spin->value(), 1);
        } else {
            std::unique_ptr<QDialog> Dialog;
            if (Taker == TFocusTaker::Dialog) {
                Dialog = std::make_unique<QDialog>(&F->Form);
                new QLineEdit(Dialog.get());
            } else {
                Dialog = std::make_unique<QColorDialog>(&F->Form);
            }
            Dialog->open();
            QVERIFY(QTest::qWaitForWindowActive(Dialog.get()));
            QTest::keyClick(Dialog->windowHandle(), Qt::Key_Right);
            Dialog->accept();
        }
        QCOMPARE(KeysSeen, 0);

        Click(F->First);
        StepRight();
        QCOMPARE(KeysSeen, 1);
        QCOMPARE(F->First->pos(), QPoint(48, 40));
    }
};

QTEST_MAIN(TestEmbedding)
#include "tst_embedding.moc"
