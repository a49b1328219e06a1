/*
 * Drives TForm and the two active-control functions through real Qt widgets, one private slot for
 * each behaviour. Tests that depend on focus, stacking, resizing or pointer delivery pass through
 * Shown first, because those results mean little before the window is exposed. Table-driven tests
 * fetch their rows from the slot of the same name ending in _data, which Qt Test runs before them.
 * Windows and logs are local to each test, so no order between tests is needed.
 */
#include <gripix/platform/form.h>
#include <gripix/platform/graphics.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace gripix::platform;

using TFormAction = std::function<void(TForm&)>;
// QTest columns and QFETCH carry values by metatype, so types from outside Qt need these
// declarations. They have to stay at global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(TFormAction)
Q_DECLARE_METATYPE(TShiftState)

namespace {

// One received press. TRecordingForm fills it with a braced list, so the member order button,
// shift, position must match that list.
struct TPress {
    TMouseButton Button = mbLeft;
    TShiftState Shift;
    QPoint Pos;
};

// Overrides the protected MouseDown without calling the base, so a press ends in the list and the
// base handling is skipped.
class TRecordingForm : public TForm {
public:
    QList<TPress> Presses;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override { Presses.append({Button, Shift, {X, Y}}); }
};

// Returns false when the window is not exposed before the timeout. Callers wrap it in QVERIFY,
// which then leaves the test at once.
bool Shown(QWidget& Window)
{
    Window.show();
    return QTest::qWaitForWindowExposed(&Window);
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void shouldBeWindowOnlyWithoutParent()
    {
        TForm TopLevel;
        // Declared after its parent so that it is destroyed first and detaches itself. In the
        // reverse order the parent would delete a form that lives on the stack.
        TForm Embedded(&TopLevel);
        QVERIFY(TopLevel.isWindow());
        QVERIFY(!Embedded.isWindow());
        QCOMPARE(Embedded.parentWidget(), &TopLevel);
    }

    void shouldReadAndWriteActiveControl()
    {
        // GIVEN an active plain window with two edits
        QWidget Window;
        auto* First = new QLineEdit(&Window);
        auto* Second = new QLineEdit(&Window);
        Second->move(0, 40);
        QVERIFY(Shown(Window));
        // Qt gives keyboard focus only within the active window, so without this step hasFocus
        // would stay false whatever SetActiveControl did.
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));

        // WHEN a control is made active, THEN it has the focus
        SetActiveControl(&Window, Second);
        // The retrying compare runs the event loop, which leaves room for a focus change that
        // arrives as an event.
        QTRY_COMPARE(ActiveControl(&Window), Second);
        QVERIFY(Second->hasFocus());

        // WHEN the active control is cleared, THEN no control but the window keeps the focus
        SetActiveControl(&Window, nullptr);
        QTRY_COMPARE(ActiveControl(&Window), nullptr);
        QVERIFY(!First->hasFocus() && !Second->hasFocus());
        // The window itself now holds the focus, yet ActiveControl gives null: the window does not
        // count as one of its own controls.
        QCOMPARE(QApplication::focusWidget(), &Window);
    }

    void shouldPreviewKeysOnlyOnFormsThatAskForIt()
    {
        TForm Form;
        QVERIFY(!Form.KeyPreview());
        Form.SetKeyPreview(true);
        QVERIFY(Form.KeyPreview());
    }

    void shouldKeepTopLevelFormOnTopAndVisible()
    {
        TForm Form;
        QVERIFY(Shown(Form));
        Form.SetFormStyle(fsStayOnTop);
        QVERIFY(Form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Changing window flags on a visible QWidget hides it, so this fails if the style change
        // does not show the form again.
        QVERIFY(Form.isVisible());
        Form.SetFormStyle(fsNormal);
        QVERIFY(!Form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void shouldRaiseEmbeddedStayOnTopFormWhenShown()
    {
        // GIVEN a hidden embedded stay-on-top form and a sibling created after it
        QWidget Window;
        Window.resize(100, 100);
        auto* Form = new TForm(&Window);
        Form->setGeometry(0, 0, 50, 50);
        // An explicit hide keeps the form hidden when the parent is shown later. Otherwise showing
        // Window would show this child too.
        Form->hide();
        Form->SetFormStyle(fsStayOnTop);
        // Qt stacks a new child above the older ones, so the form would lie under this sibling
        // even when visible. The last check therefore passes only if showing the form also raises
        // it.
        auto* Sibling = new QWidget(&Window);
        Sibling->setGeometry(0, 0, 50, 50);
        QVERIFY(Shown(Window));
        QCOMPARE(Window.childAt(10, 10), Sibling);

        // WHEN the form is shown, THEN it lies above the sibling
        Form->show();
        QCOMPARE(Window.childAt(10, 10), Form);
    }

    void shouldPlaceMenuBarAboveClientArea()
    {
        // GIVEN a form with a menu bar
        TForm Form;
        Form.resize(200, 150);
        // Created without a parent. SetMenu has to adopt it, and the parent check below relies on
        // that.
        auto* Menu = new QMenuBar;
        Menu->addMenu("&File");

        Form.SetMenu(Menu);

        // THEN the bar spans the top and the client area starts below it
        const int MenuHeight = Menu->height();
        QVERIFY(MenuHeight > 0);
        QCOMPARE(Menu->parentWidget(), &Form);
        QCOMPARE(Menu->geometry(), QRect(0, 0, 200, MenuHeight));
        QCOMPARE(Form.property("gripixClientOffset").toPoint(), QPoint(0, MenuHeight));
        QCOMPARE(Menu->property("gripixNotAControl").toBool(), true);

        // WHEN the shown form is resized, THEN the bar follows its width
        QVERIFY(Shown(Form));
        Form.resize(300, 150);
        // Compared without waiting, so the bar must take the new width during the resize call
        // itself.
        QCOMPARE(Menu->width(), 300);

        // WHEN the bar is destroyed, THEN the form forgets it
        delete Menu;
        // A deleted child leaves its Qt parent by itself, but the form must also drop its own
        // pointer and remove the offset property, which then reads back as an invalid variant.
        QCOMPARE(Form.Menu(), nullptr);
        QVERIFY(!Form.property("gripixClientOffset").isValid());
    }

    void shouldEndShowModalWithItsResult_data()
    {
        QTest::addColumn<TFormAction>("End");
        QTest::addColumn<int>("Result");
        QTest::newRow("result set") << TFormAction([](TForm& F) { F.SetModalResult(mrOk); }) << mrOk;
        // Closing sets no result explicitly, so ShowModal must supply mrCancel.
        QTest::newRow("window closed") << TFormAction([](TForm& F) { F.close(); }) << mrCancel;
    }
    void shouldEndShowModalWithItsResult()
    {
        QFETCH(TFormAction, End);
        QFETCH(int, Result);
        TForm Form;
        bool WasVisible = false;
        // Queued before ShowModal because that call blocks. The timer fires inside its event loop,
        // notes the visibility first and only then ends the form. Capturing locals by reference
        // works since they outlive the blocking call.
        QTimer::singleShot(0, &Form, [&] {
            WasVisible = Form.isVisible();
            End(Form);
        });

        QCOMPARE(Form.ShowModal(), Result);

        QVERIFY(WasVisible);
        QVERIFY(!Form.isVisible());
    }

    void shouldPaintOnPaintThroughItsCanvas()
    {
        TForm Form;
        Form.resize(40, 40);
        // A failing check in this lambda returns from the lambda only. The failure is recorded,
        // but the test function carries on.
        Form.OnPaint = [&Form](QObject* Sender) {
            QCOMPARE(Sender, &Form);
            QVERIFY(Form.Canvas().IsPainting());
            Form.Canvas().Brush().SetColor(clRed);
            Form.Canvas().Pen().SetColor(clBlue);
            Form.Canvas().Rectangle(5, 5, 20, 20);
        };
        QVERIFY(Shown(Form));

        const QImage Image = Form.grab().toImage();

        // The right and bottom bounds are exclusive: Rectangle(5, 5, 20, 20) covers pixels 5 to
        // 19. So (19, 12) is still blue border, (12, 12) is red filling and (20, 20) lies outside.
        QCOMPARE(Image.pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(Image.pixelColor(19, 12), QColor(Qt::blue));
        QCOMPARE(Image.pixelColor(12, 12), QColor(Qt::red));
        QVERIFY(Image.pixelColor(20, 20) != QColor(Qt::blue));
        QVERIFY(!Form.Canvas().IsPainting());
    }

    void shouldReportMouseDownWithButtonShiftAndPosition_data()
    {
        QTest::addColumn<int>("QtButton");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<int>("Button");
        QTest::addColumn<TShiftState>("Shift");
        // The expected shift state holds the pressed button as well as the modifiers, so a left
        // press with Control gives ssLeft and ssCtrl.
        QTest::newRow("left with control") << int(Qt::LeftButton) << int(Qt::ControlModifier) << int(mbLeft)
                                           << TShiftState {ssLeft, ssCtrl};
        QTest::newRow("right with shift and alt") << int(Qt::RightButton) << int(Qt::ShiftModifier | Qt::AltModifier)
                                                  << int(mbRight) << TShiftState {ssRight, ssShift, ssAlt};
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << int(mbMiddle) << TShiftState {ssMiddle};
    }
    void shouldReportMouseDownWithButtonShiftAndPosition()
    {
        QFETCH(int, QtButton);
        QFETCH(int, Modifiers);
        QFETCH(int, Button);
        QFETCH(TShiftState, Shift);
        TRecordingForm Form;
        Form.resize(50, 50);
        QVERIFY(Shown(Form));

        // The coordinates differ so that swapping X and Y would be noticed.
        QTest::mousePress(&Form, Qt::MouseButton(QtButton), Qt::KeyboardModifiers(Modifiers), QPoint(10, 12));
        // Releasing leaves no button down for the next row, and the count of one below shows that
        // a release is not recorded as a press.
        QTest::mouseRelease(&Form, Qt::MouseButton(QtButton), Qt::KeyboardModifiers(Modifiers), QPoint(10, 12));

        QCOMPARE(Form.Presses.size(), 1);
        QCOMPARE(int(Form.Presses[0].Button), Button);
        QCOMPARE(Form.Presses[0].Shift, Shift);
        QCOMPARE(Form.Presses[0].Pos, QPoint(10, 12));
    }

    void shouldNotifyMouseEnterAndLeave()
    {
        // GIVEN a form in a window, the pointer outside it
        QWidget Window;
        Window.resize(100, 100);
        auto* Form = new TForm(&Window);
        // The form covers 50 to 89 both ways, so (10, 10) is outside it and (60, 60) inside.
        Form->setGeometry(50, 50, 40, 40);
        QStringList Log;
        Form->OnMouseEnter = [&](QObject* Sender) { Log << (Sender == Form ? "enter" : "enter from elsewhere"); };
        Form->OnMouseLeave = [&](QObject* Sender) { Log << (Sender == Form ? "leave" : "leave from elsewhere"); };
        QVERIFY(Shown(Window));
        QTest::mouseMove(&Window, QPoint(10, 10));

        // WHEN the pointer crosses the form, THEN it enters and leaves once
        QTest::mouseMove(&Window, QPoint(60, 60));
        QTRY_COMPARE(Log, QStringList {"enter"});
        QTest::mouseMove(&Window, QPoint(10, 10));
        // Comparing the whole list also catches repeated notifications. The extra parentheses keep
        // the macro from splitting the list at its comma.
        QTRY_COMPARE(Log, (QStringList {"enter", "leave"}));
    }

    void shouldTellWhetherRemainingKeyDownConsumedTheKey_data()
    {
        QTest::addColumn<bool>("Assigned");
        QTest::addColumn<int>("NewKey");
        QTest::addColumn<bool>("Consumed");
        QTest::newRow("handler clears the key") << true << 0 << true;
        // Only a key of zero counts as consumed. A handler that swaps VK_LEFT for VK_RIGHT changes
        // the caller's key, but the call still returns false.
        QTest::newRow("handler changes the key") << true << int(VK_RIGHT) << false;
        QTest::newRow("no handler") << false << 0 << false;
    }
    void shouldTellWhetherRemainingKeyDownConsumedTheKey()
    {
        QFETCH(bool, Assigned);
        QFETCH(int, NewKey);
        QFETCH(bool, Consumed);
        TForm Form;
        TShiftState Seen;
        if (Assigned)
            Form.OnKeyDown = [&](QObject*, uint16_t& Key, TShiftState Shift) {
                Key = uint16_t(NewKey);
                Seen = Shift;
            };
        uint16_t Key = VK_LEFT;

        QCOMPARE(Form.DoRemainingKeyDown(Key, {ssShift}), Consumed);
        QCOMPARE(Key, uint16_t(Assigned ? NewKey : VK_LEFT));
        // Seen starts empty and only the handler writes it, so the row without a handler expects
        // it empty.
        QCOMPARE(Seen, Assigned ? TShiftState {ssShift} : TShiftState {});
    }
};

// Supplies main with the application object that widgets need. The moc output is included after
// the class because Q_OBJECT is used in a source file.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
