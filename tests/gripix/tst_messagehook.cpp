/*
 * Sends window messages and right clicks to controls hooked by a controller and compares what the
 * hook swallows, changes or lets through. A message goes in through Perform with a preset result,
 * runs through the controller's procedure and, if passed on, arrives at a TSpy beneath it. This
 * works only if the spy is installed before RegisterControl, so that the controller's hook sits on
 * top. Further tests cover key state, the cancel message sent before a popup menu, and the
 * controls' own context menus, which have to stay shut.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/keystate_p.h>
#include <gripix/platform/menus.h>
#include <gripix/platform/wndproc_p.h>

#include <QComboBox>
#include <QLineEdit>

using namespace fixture;

namespace {

// A window procedure below the controller's that records what reaches it.
struct TSpy {
    // The hook's callback captures this, so a spy has to stay at the address where it was built
    // while it is installed.
    TWndProcHook Hook;
    QList<TLMessage> Seen;
    explicit TSpy(QWidget* W)
    {
        // Stores a copy, so Seen keeps the message as it was on arrival, whatever happens to it
        // later.
        Hook.Install(W, [this](TLMessage& M) { Seen << M; });
    }
};

} // namespace

class TestMessageHook : public QObject {
    Q_OBJECT
private slots:
    // What the switch consumes and what reaches the control's own procedure,
    // for a plain registered control and a registered embedded form.
    void shouldConsumeOrPassOnEachMessage_data()
    {
        QTest::addColumn<bool>("OnForm");
        QTest::addColumn<uint>("Msg");
        QTest::addColumn<qintptr>("WParam");
        QTest::addColumn<qintptr>("LParam");
        QTest::addColumn<bool>("Passed");
        QTest::addColumn<uint>("PassedMsg");
        QTest::addColumn<qintptr>("PassedWParam");
        QTest::addColumn<qintptr>("Result");
        // The typed parameters turn plain constants into the exact column types, which QTest
        // checks when a row is streamed. The order has to match the addColumn calls above.
        const auto Row = [](const char* Name, bool OnForm, uint Msg, qintptr W, qintptr L, bool Passed, uint PassedMsg, qintptr PassedW, qintptr Result) {
            QTest::newRow(Name) << OnForm << Msg << W << L << Passed << PassedMsg << PassedW << Result;
        };
        // Messages go in with a result of 77. A 77 here means that nobody wrote a result, so this
        // message is swallowed without an answer, while rows with 0 expect one to be written.
        Row("cancel mode", false, LM_CANCELMODE, 0, 0, false, 0, 0, 77);
        Row("set cursor without a mouse message", false, LM_SETCURSOR, 0, HTCLIENT, true, LM_SETCURSOR, 0, 77);
        Row("dialog code", false, LM_GETDLGCODE, 0, 0, false, 0, 0, DLGC_WANTARROWS | DLGC_WANTTAB);
        Row("key up", false, LM_KEYUP, VK_LEFT, 0, false, 0, 0, 0);
        Row("character", false, LM_CHAR, 'a', 0, false, 0, 0, 0);
        Row("double click", false, LM_LBUTTONDBLCLK, MK_LBUTTON, 0, false, 0, 0, 0);
        Row("right button up", false, LM_RBUTTONUP, 0, 0, false, 0, 0, 0);
        Row("middle button", false, LM_MBUTTONDOWN, MK_MBUTTON, 0, false, 0, 0, 0);
        // The wheel distance belongs in the high word of WParam: 120, one notch, becomes 120 *
        // 65536.
        Row("wheel", false, LM_MOUSEWHEEL, MakeLParam(0, 120), 0, false, 0, 0, 0);
        // The two parent notifications differ in the result alone: creation leaves the 77
        // untouched, the other writes 0.
        Row("parent notify, create", false, LM_PARENTNOTIFY, LM_CREATE, 0, false, 0, 0, 77);
        Row("parent notify, other", false, LM_PARENTNOTIFY, LM_RBUTTONDOWN, 0, false, 0, 0, 0);
        Row("context menu of a control", false, LM_CONTEXTMENU, 0, 0, true, LM_CONTEXTMENU, 0, 77);
        Row("anything else", false, LM_USER + 5, 3, 4, true, LM_USER + 5, 3, 77);
        Row("context menu of a form", true, LM_CONTEXTMENU, 0, 0, false, 0, 0, 0);
        // Passed on first and answered afterwards: the spy sees the message, yet the 77 ends up as
        // HTCLIENT.
        Row("hit test of a form", true, LM_NCHITTEST, 0, 0, true, LM_NCHITTEST, 0, HTCLIENT);
        Row("caption press of a form", true, LM_NCLBUTTONDOWN, 2, 0, true, LM_NCLBUTTONDOWN, 2, HTCLIENT);
        Row("caption move of a form", true, LM_NCMOUSEMOVE, 0, 0, false, 0, 0, 0);
        // The message still travels down, but with its command replaced by SC_DEFAULT, so the
        // form's own procedure never gets to see the close or the move.
        Row("close command of a form", true, LM_SYSCOMMAND, SC_CLOSE, 0, true, LM_SYSCOMMAND, SC_DEFAULT, 77);
        Row("move command of a form", true, LM_SYSCOMMAND, SC_MOVE, 0, true, LM_SYSCOMMAND, SC_DEFAULT, 77);
        Row("other command of a form", true, LM_SYSCOMMAND, 0xF180, 0, true, LM_SYSCOMMAND, 0xF180, 77);
    }
    void shouldConsumeOrPassOnEachMessage()
    {
        QFETCH(bool, OnForm);
        QFETCH(uint, Msg);
        QFETCH(qintptr, WParam);
        QFETCH(qintptr, LParam);
        QFETCH(bool, Passed);
        QFETCH(uint, PassedMsg);
        QFETCH(qintptr, PassedWParam);
        QFETCH(qintptr, Result);
        TEditedForm F;
        QWidget* Control = OnForm ? static_cast<QWidget*>(new TForm(F.Panel)) : F.Add(QRect(10, 10, 50, 20));
        // Gives both kinds of control the same bounds, overriding those passed to Add.
        Control->setGeometry(10, 10, 80, 60);
        Control->show();
        // Installed after show, so that messages caused by showing are not recorded, and before
        // RegisterControl, so that the spy sees what the controller lets through.
        TSpy Spy(Control);
        F.Controller->RegisterControl(Control);
        TLMessage Message {Msg, WParam, LParam, 77};
        Perform(Control, Message);
        QCOMPARE(!Spy.Seen.isEmpty(), Passed);
        // first() must not be called on an empty list, so the details are compared just for
        // messages that were passed on.
        if (Passed) {
            QCOMPARE(Spy.Seen.first().Msg, PassedMsg);
            QCOMPARE(Spy.Seen.first().WParam, PassedWParam);
        }
        QCOMPARE(Message.Result, Result);
        // Delivers what the message left in the event queue while the form and the control of this
        // row still exist.
        QCoreApplication::sendPostedEvents();
    }

    void shouldReportTheControllersShiftStateOfAMouseMessage_data()
    {
        QTest::addColumn<int>("Keys");
        QTest::addColumn<int>("SelectionKey");
        QTest::addColumn<int>("GridKey");
        QTest::addColumn<TShiftState>("Expected");
        QTest::newRow("nothing") << 0 << 16 << 18 << TShiftState {};
        // The message's own shift flag means nothing to the controller.
        QTest::newRow("shift flag") << int(MK_SHIFT) << 16 << 18 << TShiftState {};
        QTest::newRow("buttons and control") << int(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_CONTROL) << 16 << 18 << TShiftState {ssLeft, ssRight, ssMiddle, ssCtrl};
        // A key setting of -1 counts as held, so ssShift and ssAlt appear although no key is down
        // and Keys is 0.
        QTest::newRow("keys always held") << 0 << -1 << -1 << TShiftState {ssShift, ssAlt};
        QTest::newRow("keys never held") << 0 << 0 << 0 << TShiftState {};
    }
    void shouldReportTheControllersShiftStateOfAMouseMessage()
    {
        QFETCH(int, Keys);
        QFETCH(int, SelectionKey);
        QFETCH(int, GridKey);
        QFETCH(TShiftState, Expected);
        TEditedForm F(false);
        F.Controller->SetSelectionKey(SelectionKey);
        F.Controller->SetDisableGridAlignKey(GridKey);
        QCOMPARE(ShiftStateFromKeys(uint16_t(Keys), SelectionKey, GridKey).ToBits(), Expected.ToBits());
    }

    void shouldTreatKeySettingsMinusOneAsHeldAndZeroAsNever()
    {
        QVERIFY(KeyPressed(-1));
        QVERIFY(!KeyPressed(0));
        // An ordinary key code is looked up in the real key state, and F1 is not down during the
        // test.
        QVERIFY(!KeyPressed(VK_F1));
    }

    void shouldCancelTheFocusedControlBeforeThePopupMenu()
    {
        TEditedForm F;
        QLabel* Label = F.Add(QRect(40, 40, 100, 50));
        auto* Edit = F.Add<QLineEdit>(QRect(40, 200, 100, 24));
        TPopupMenu Menu;
        Menu.addAction("Item");
        F.Controller->SetPopupMenu(&Menu);
        F.Controller->AddTarget(Label);
        QApplication::setActiveWindow(&F.Form);
        Edit->setFocus();
        QCOMPARE(ActiveControl(&F.Form), Edit);
        // Installed once the focus has settled, so that the single message expected below is the
        // cancel and not one caused by focusing.
        TSpy Spy(Edit);
        TPointer Pointer;
        Pointer.Form = &F.Form;
        // (90, 65) is the middle of the label, which is a target, so the right click asks for the
        // popup menu.
        Pointer.Press(QPoint(90, 65), Qt::RightButton);
        Pointer.Release(QPoint(90, 65), Qt::RightButton);
        QCOMPARE(Spy.Seen.size(), 1);
        QCOMPARE(Spy.Seen.first().Msg, CM_CANCELMODE);
        Menu.hide();
        Pointer.Click(QPoint(390, 290));
    }

    // A right click on a hooked line edit or combo box, or on a handle over
    // a hooked line edit, opens none of their own menus. The clicks go to the
    // window, which asks for the context menu as a platform's click does.
    void shouldKeepTheOwnContextMenuOfAHookedControlShut_data()
    {
        QTest::addColumn<bool>("Combo");
        QTest::addColumn<bool>("OnHandle");
        QTest::newRow("line edit") << false << false;
        QTest::newRow("editable combo box") << true << false;
        QTest::newRow("handle over a line edit") << false << true;
    }
    void shouldKeepTheOwnContextMenuOfAHookedControlShut()
    {
        QFETCH(bool, Combo);
        QFETCH(bool, OnHandle);
        TEditedForm F;
        QWidget* Control = nullptr;
        if (Combo) {
            auto* Box = F.Add<QComboBox>(QRect(40, 40, 120, 24));
            Box->setEditable(true);
            Control = Box;
        } else {
            Control = F.Add<QLineEdit>(QRect(40, 40, 120, 24));
        }
        F.Controller->RegisterControl(Control);
        QPoint At(60, 50);
        if (OnHandle) {
            // Handles of this size reach far enough into the control to share an area with it.
            F.Controller->SetBtnSize(12);
            QCOMPARE(F.Controller->AddTarget(Control), 0);
            const QRect Handle = HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpBottom));
            // The bottom handle straddles the control's edge. Intersecting both rectangles in form
            // coordinates gives a point that lies on the handle and inside the line edit.
            At = (Handle & QRect(Control->mapTo(&F.Form, QPoint(0, 0)), Control->size())).center();
            QCOMPARE(F.Form.childAt(At), Control);
        }
        // Events enter through the window rather than the widget, so Qt itself picks the receiver
        // and asks for the context menu.
        QWindow* Window = F.Form.windowHandle();
        // Three clicks, with the events processed after each, also catch a menu that opens late or
        // on a repeated click.
        for (int Click = 0; Click < 3; ++Click) {
            QTest::mousePress(Window, Qt::RightButton, {}, At);
            QTest::mouseRelease(Window, Qt::RightButton, {}, At);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
        }
    }
};

// The class is declared with Q_OBJECT in a source file, so its moc output has to be included
// below.
QTEST_MAIN(TestMessageHook)
#include "tst_messagehook.moc"
