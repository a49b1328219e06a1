/*
 * Checks how Qt input turns into window messages that run through the procedures hooked to a
 * widget, and how capture, key state and activation follow that input. TMessageSpy sits at the
 * head of a widget's chain and records what arrives; a message it does not pass on counts as
 * consumed, which can keep the Qt event from the widget. TEventSpy watches the Qt side to show
 * whether the event still got there. A fresh window with a panel and a label on it is built for
 * each test run, and a spy has to be in place before the input is sent.
 */
#include <gripix/platform/input_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/wndproc_p.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSizeGrip>
#include <QStatusBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace gripix::platform;

namespace {

// Hooks a widget, records every message and passes on all but the consumed ones.
class TMessageSpy {
public:
    explicit TMessageSpy(QWidget* Widget, QSet<uint32_t> AConsumed = {})
        : Consumed(std::move(AConsumed))
    {
        // The procedure keeps a pointer to the spy, so a spy must stay where it was built. It is
        // installed in the constructor's body, when the members it uses exist.
        Hook.Install(Widget, [this](TLMessage& M) {
            // Recorded as a copy before anything else happens, so the list shows the message as it
            // arrived, even if it is consumed or the callback below frees the window.
            Seen.append(M);
            if (OnMessage)
                OnMessage(M);
            if (!Consumed.contains(M.Msg))
                Hook.Previous()(M);
        });
    }

    // Keeps the order of arrival, so index 0 is the earliest message of that number.
    QList<TLMessage> Of(uint32_t Msg) const
    {
        QList<TLMessage> Result;
        std::copy_if(Seen.begin(), Seen.end(), std::back_inserter(Result), [Msg](const TLMessage& M) { return M.Msg == Msg; });
        return Result;
    }
    QList<uint32_t> Numbers() const
    {
        QList<uint32_t> Result;
        for (const TLMessage& M : Seen)
            Result.append(M.Msg);
        return Result;
    }
    // The messages without the cursor requests that precede pointer input.
    QList<TLMessage> Input() const
    {
        QList<TLMessage> Result;
        std::copy_if(Seen.begin(), Seen.end(), std::back_inserter(Result), [](const TLMessage& M) { return M.Msg != LM_SETCURSOR; });
        return Result;
    }

    TWndProcHook Hook;
    // Messages named here are recorded but not handed to the previous procedure.
    QSet<uint32_t> Consumed;
    QList<TLMessage> Seen;
    // Optional; runs inside the delivery, before the message is passed on, so a test can change
    // the capture or free a window at that very moment.
    std::function<void(TLMessage&)> OnMessage;
};

// Records the Qt events that reach a widget after the application's filters.
class TEventSpy : public QObject {
public:
    // Qt drops the filter by itself when the spy is destroyed.
    explicit TEventSpy(QWidget* Widget) { Widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Types.append(Event->type());
        // False lets the event go on to the widget, so watching changes nothing.
        return false;
    }
    QList<QEvent::Type> Types;
};

enum class TMouseAction {
    Press,
    Release,
    DoubleClick
};

} // namespace

class TestInput : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // widgets of another.
    void init()
    {
        Window = std::make_unique<QWidget>();
        Window->setGeometry(50, 50, 400, 300);
        Panel = new QWidget(Window.get());
        Panel->setGeometry(10, 10, 200, 120);
        Label = new QLabel(QStringLiteral("label"), Panel);
        // The label covers x 20 to 79 and y 30 to 49 of the panel. Its point (5, 5) is therefore
        // the panel's (25, 35), which several tests rely on.
        Label->setGeometry(20, 30, 60, 20);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    }
    void cleanup()
    {
        Window.reset();
        // The window takes its children with it, so a capture that survives this was left behind
        // by the test.
        QVERIFY(!GetCapture());
    }

    void shouldTranslateMouseButtons_data()
    {
        QTest::addColumn<TMouseAction>("Action");
        QTest::addColumn<Qt::MouseButton>("Button");
        QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
        QTest::addColumn<uint>("Msg");
        QTest::addColumn<qlonglong>("WParam");
        const Qt::KeyboardModifiers None;
        // WParam tells what is held after the event: a press includes its own button, a release no
        // longer does.
        QTest::newRow("left press") << TMouseAction::Press << Qt::LeftButton << None << uint(LM_LBUTTONDOWN) << qlonglong(MK_LBUTTON);
        QTest::newRow("left release") << TMouseAction::Release << Qt::LeftButton << None << uint(LM_LBUTTONUP) << qlonglong(0);
        // No window asks for double clicks: Qt's double click is the second press.
        QTest::newRow("left double click") << TMouseAction::DoubleClick << Qt::LeftButton << None << uint(LM_LBUTTONDOWN) << qlonglong(MK_LBUTTON);
        QTest::newRow("right press") << TMouseAction::Press << Qt::RightButton << None << uint(LM_RBUTTONDOWN) << qlonglong(MK_RBUTTON);
        QTest::newRow("right double click") << TMouseAction::DoubleClick << Qt::RightButton << None << uint(LM_RBUTTONDOWN) << qlonglong(MK_RBUTTON);
        QTest::newRow("middle release") << TMouseAction::Release << Qt::MiddleButton << None << uint(LM_MBUTTONUP) << qlonglong(0);
        // The low word holds the buttons that are down, the high word tells which extra button
        // caused the message.
        QTest::newRow("extra press") << TMouseAction::Press << Qt::XButton2 << None << uint(LM_XBUTTONDOWN) << qlonglong(MK_XBUTTON2 | XBUTTON2 << 16);
        QTest::newRow("shift left press") << TMouseAction::Press << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << uint(LM_LBUTTONDOWN) << qlonglong(MK_LBUTTON | MK_SHIFT);
        QTest::newRow("ctrl right release") << TMouseAction::Release << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << uint(LM_RBUTTONUP) << qlonglong(MK_CONTROL);
    }
    void shouldTranslateMouseButtons()
    {
        QFETCH(TMouseAction, Action);
        QFETCH(Qt::MouseButton, Button);
        QFETCH(Qt::KeyboardModifiers, Modifiers);
        QFETCH(uint, Msg);
        QFETCH(qlonglong, WParam);
        TMessageSpy Spy(Panel);
        // Below the label, which ends at y 49, so the panel itself is hit.
        const QPoint At(30, 70);

        if (Action == TMouseAction::DoubleClick)
            QTest::mouseDClick(Panel, Button, Modifiers, At);
        else
            QTest::mousePress(Panel, Button, Modifiers, At);
        // A release needs a press before it, which the branch above has already sent.
        if (Action == TMouseAction::Release)
            QTest::mouseRelease(Panel, Button, Modifiers, At);

        // The last message is the one under test, since a release row also records its press.
        const TLMessage Last = Spy.Input().last();
        QCOMPARE(Last.Msg, uint32_t(Msg));
        QCOMPARE(qlonglong(Last.WParam), WParam);
        QCOMPARE(MousePos(Last), At);
        // The pointer's position comes from the event, in screen coordinates, while the message
        // carries the widget's own.
        QCOMPARE(GetCursorPos(), Panel->mapToGlobal(At));
        // Qt keeps the buttons and modifiers of the last event as the pointer's state.
        QTest::mouseClick(Panel, Button);
    }

    void shouldTranslateWheels_data()
    {
        QTest::addColumn<QPoint>("Angle");
        QTest::addColumn<uint>("Msg");
        QTest::addColumn<int>("Delta");
        QTest::newRow("vertical") << QPoint(0, -120) << uint(LM_MOUSEWHEEL) << -120;
        QTest::newRow("horizontal") << QPoint(240, 0) << uint(LM_MOUSEHWHEEL) << 240;
    }
    void shouldTranslateWheels()
    {
        QFETCH(QPoint, Angle);
        QFETCH(uint, Msg);
        QFETCH(int, Delta);
        TMessageSpy Spy(Panel);
        const QPoint At(40, 50);
        // The local position is the panel's although the event goes to the label. The message must
        // be placed by the global position: adding the label's offset to (40, 50) would give (60,
        // 80).
        QWheelEvent Wheel(At, Panel->mapToGlobal(At), {}, Angle, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);

        QApplication::sendEvent(Label, &Wheel);

        // A wheel brings no cursor request, and the label and the panel together yield one
        // message.
        QCOMPARE(Spy.Seen.size(), 1);
        const TLMessage M = Spy.Seen[0];
        QCOMPARE(M.Msg, uint32_t(Msg));
        // The high word has to be read as signed: -120 is stored as 0xFF88, which would be 65416
        // unsigned.
        QCOMPARE(int(int16_t(HiWord(M.WParam))), Delta);
        QCOMPARE(intptr_t(LoWord(M.WParam)), MK_CONTROL);
        QCOMPARE(MousePos(M), At);
    }

    void shouldSwallowKeysOnlyWhenTheChainConsumesThem_data()
    {
        QTest::addColumn<QList<uint>>("Consumed");
        QTest::addColumn<QString>("Typed");
        QTest::newRow("all passed on") << QList<uint>() << QStringLiteral("a");
        // Consuming the key down withholds the text, yet the character and key up messages still
        // follow, as the common expectation below shows.
        QTest::newRow("key down consumed") << QList<uint> {LM_KEYDOWN} << QString();
        QTest::newRow("char consumed") << QList<uint> {LM_CHAR} << QString();
    }
    void shouldSwallowKeysOnlyWhenTheChainConsumesThem()
    {
        QFETCH(QList<uint>, Consumed);
        QFETCH(QString, Typed);
        auto* Edit = new QLineEdit(Window.get());
        Edit->show();
        TMessageSpy Spy(Edit, QSet<uint32_t>(Consumed.begin(), Consumed.end()));

        QTest::keyClick(Edit, Qt::Key_A);

        QCOMPARE(Edit->text(), Typed);
        QCOMPARE(Spy.Numbers(), (QList<uint32_t> {LM_KEYDOWN, LM_CHAR, LM_KEYUP}));
        // The key down carries the code of the key, the character message the letter typed, which
        // is lower case without Shift.
        QCOMPARE(CharCode(Spy.Seen[0]), uint16_t(VK_A));
        QCOMPARE(CharCode(Spy.Seen[1]), uint16_t('a'));
    }

    void shouldSwallowMouseInputOnlyWhenTheChainConsumesIt_data()
    {
        QTest::addColumn<QList<uint>>("Consumed");
        QTest::addColumn<bool>("Clicked");
        QTest::newRow("passed on") << QList<uint>() << true;
        // Consuming the cursor request settles only the cursor; the press after it must still
        // click the button.
        QTest::newRow("cursor request consumed") << QList<uint> {LM_SETCURSOR} << true;
        QTest::newRow("press consumed") << QList<uint> {LM_LBUTTONDOWN} << false;
    }
    void shouldSwallowMouseInputOnlyWhenTheChainConsumesIt()
    {
        QFETCH(QList<uint>, Consumed);
        QFETCH(bool, Clicked);
        auto* Button = new QPushButton(QStringLiteral("button"), Window.get());
        Button->setGeometry(250, 10, 80, 30);
        Button->show();
        TMessageSpy Spy(Button, QSet<uint32_t>(Consumed.begin(), Consumed.end()));
        TEventSpy Events(Button);
        QSignalSpy ClickSpy(Button, &QPushButton::clicked);

        QTest::mouseClick(Button, Qt::LeftButton);

        QCOMPARE(ClickSpy.size(), Clicked ? 1 : 0);
        // Checked apart from the click: a consumed press must not reach the button at all, not
        // merely fail to click it.
        QCOMPARE(Events.Types.contains(QEvent::MouseButtonPress), Clicked);
    }

    void shouldDeliverMovesWithoutAButton_data()
    {
        QTest::addColumn<bool>("OverLabel");
        QTest::newRow("over the panel") << false;
        QTest::newRow("over a label on the panel") << true;
    }
    void shouldDeliverMovesWithoutAButton()
    {
        QFETCH(bool, OverLabel);
        TMessageSpy Spy(Panel);
        // Both points are in the panel's coordinates; (25, 35) falls on the label, (120, 90)
        // beside it.
        const QPoint At = OverLabel ? QPoint(25, 35) : QPoint(120, 90);

        MoveFreely(Panel, At, Spy);

        QCOMPARE(Spy.Numbers(), (QList<uint32_t> {LM_SETCURSOR, LM_MOUSEMOVE}));
        // The request goes to the panel's hook but names the widget under the pointer, so the
        // label is told apart from the panel.
        const QWidget* Over = OverLabel ? static_cast<QWidget*>(Label) : Panel;
        QCOMPARE(Spy.Seen[0].WParam, intptr_t(Over));
        // Pairs the hit code with the message for which the cursor is being asked.
        QCOMPARE(Spy.Seen[0].LParam, MakeLParam(int(HTCLIENT), int(LM_MOUSEMOVE)));
        QCOMPARE(Spy.Seen[1].WParam, intptr_t(0));
        QCOMPARE(MousePos(Spy.Seen[1]), At);
    }

    void shouldRestoreMouseTrackingWhenTheLastHookGoes()
    {
        auto* Tracked = new QWidget(Window.get());
        Tracked->setMouseTracking(true);
        std::vector<std::unique_ptr<TWndProcHook>> Hooks;
        // The panel is hooked twice to show that tracking lasts until the second hook goes. The
        // third widget tracked the mouse before its hook and must keep doing so afterwards.
        for (QWidget* Widget : {Panel, Panel, Tracked}) {
            Hooks.push_back(std::make_unique<TWndProcHook>());
            Hooks.back()->Install(Widget, [](TLMessage&) {});
        }
        QVERIFY(Panel->hasMouseTracking());
        // The label has no hook of its own, but moves over it have to reach the panel's, so it
        // must track as well.
        QVERIFY(Label->hasMouseTracking());

        // One hook on the panel is left, so tracking must not be switched off yet.
        Hooks[0].reset();
        QVERIFY(Panel->hasMouseTracking());
        Hooks.clear();
        QVERIFY(!Panel->hasMouseTracking());
        QVERIFY(!Label->hasMouseTracking());
        QVERIFY(Tracked->hasMouseTracking());
    }

    void shouldAskForTheCursorBeforePressesButNotReleases()
    {
        TMessageSpy Spy(Panel);
        QTest::mousePress(Label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(Label, Qt::LeftButton, {}, QPoint(5, 5));

        // The release comes without a cursor request; only the press has one ahead of it.
        QCOMPARE(Spy.Numbers(), (QList<uint32_t> {LM_SETCURSOR, LM_LBUTTONDOWN, LM_LBUTTONUP}));
        QCOMPARE(Spy.Seen[0].WParam, intptr_t(Label));
        QCOMPARE(Spy.Seen[0].LParam, MakeLParam(int(HTCLIENT), int(LM_LBUTTONDOWN)));
        // (5, 5) on the label plus the label's offset of (20, 30).
        QCOMPARE(MousePos(Spy.Seen[1]), QPoint(25, 35));
    }

    void shouldAttributeInnerPartsToTheirControl_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::newRow("tab bar of a tab widget") << QStringLiteral("tabs");
        QTest::newRow("viewport of a list") << QStringLiteral("list");
        QTest::newRow("editor of a spin box") << QStringLiteral("spin");
    }
    void shouldAttributeInnerPartsToTheirControl()
    {
        QFETCH(QString, Kind);
        QWidget* Control = nullptr;
        QWidget* Part = nullptr;
        // Each branch yields a control and a widget that Qt creates inside it. The press goes to
        // the inner widget while the hook is on the control.
        if (Kind == QLatin1String("tabs")) {
            auto* Tabs = new QTabWidget(Window.get());
            Tabs->addTab(new QWidget, QStringLiteral("one"));
            Control = Tabs;
            Part = Tabs->tabBar();
        } else if (Kind == QLatin1String("list")) {
            auto* List = new QListWidget(Window.get());
            List->addItem(QStringLiteral("item"));
            Control = List;
            Part = List->viewport();
        } else {
            auto* Spin = new QSpinBox(Window.get());
            Control = Spin;
            Part = Spin->findChild<QLineEdit*>();
        }
        Control->setGeometry(220, 140, 150, 120);
        Control->show();
        TMessageSpy Spy(Control);
        const QPoint At(4, 6);

        QTest::mousePress(Part, Qt::LeftButton, {}, At);

        const QList<TLMessage> Presses = Spy.Of(LM_LBUTTONDOWN);
        QCOMPARE(Presses.size(), 1);
        // The position is converted to the control, so the part's offset within it is added to (4,
        // 6).
        QCOMPARE(MousePos(Presses[0]), Part->mapTo(Control, At));
        // The part is reported as its control, unlike a label on a panel, which is named itself.
        QCOMPARE(Spy.Of(LM_SETCURSOR)[0].WParam, intptr_t(Control));
        // Leaves no button down for the tests that follow.
        QTest::mouseRelease(Part, Qt::LeftButton, {}, At);
    }

    void shouldDeliverEachQtEventOnce_data()
    {
        QTest::addColumn<bool>("Key");
        QTest::newRow("press ignored by an unhooked child") << false;
        QTest::newRow("key passed on by a spin box editor") << true;
    }
    void shouldDeliverEachQtEventOnce()
    {
        QFETCH(bool, Key);
        if (Key) {
            auto* Spin = new QSpinBox(Window.get());
            Spin->setGeometry(220, 140, 100, 30);
            Spin->show();
            TMessageSpy Spy(Spin);
            // The editor leaves the Up key to the spin box, so Qt hands the same key to two
            // widgets of one control; it may count only once.
            QTest::keyClick(Spin->findChild<QLineEdit*>(), Qt::Key_Up);
            QCOMPARE(Spy.Of(LM_KEYDOWN).size(), 1);
            // One step from 0 shows that the key was neither swallowed nor handled twice.
            QCOMPARE(Spin->value(), 1);
            return;
        }
        // A plain widget ignores the press, so Qt offers it to the panel next. That second
        // delivery must not become a press message of the panel.
        auto* Child = new QWidget(Panel);
        Child->setGeometry(100, 10, 50, 50);
        Child->show();
        TMessageSpy Spy(Panel);
        QTest::mousePress(Child, Qt::LeftButton);
        QTest::mouseRelease(Child, Qt::LeftButton);
        // Only the notification of a child's press; the press and the release stay the child's.
        QCOMPARE(Spy.Seen.size(), 1);
        QCOMPARE(Spy.Seen.first().Msg, LM_PARENTNOTIFY);
        // The low word tells which press the notice is about.
        QCOMPARE(LoWord(Spy.Seen.first().WParam), uint16_t(LM_LBUTTONDOWN));
        // QTest presses the centre when no point is given: (24, 24) of a 50 by 50 child at (100,
        // 10), thus (124, 34) in the panel.
        QCOMPARE(MousePos(Spy.Seen.first()), Child->geometry().center());
    }

    // The notice of a press on a control that is not hooked reaches the
    // hooked controls around it before Qt delivers the press. A procedure
    // that frees the window there, or takes its platform window away, takes
    // the press with it: no size grip gets a press that it would handle by
    // asking its window's platform window.
    void shouldDeliverNoPressWhoseWindowWentInTheNotice_data()
    {
        QTest::addColumn<bool>("Freed");
        QTest::newRow("window freed") << true;
        QTest::newRow("platform window destroyed") << false;
    }
    void shouldDeliverNoPressWhoseWindowWentInTheNotice()
    {
        QFETCH(bool, Freed);
        auto Main = std::make_unique<QMainWindow>();
        Main->setGeometry(100, 100, 400, 300);
        Main->setCentralWidget(new QWidget);
        QStatusBar* Status = Main->statusBar();
        Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Main.get()));
        auto* Grip = Status->findChild<QSizeGrip*>();
        QVERIFY(Grip && Grip->isVisible());
        // The grip is a part of the status bar, which is not hooked: the window hears of the press.
        TMessageSpy Spy(Main.get());
        // Acts while the notice is being delivered, so the window goes after the press was sent
        // but before Qt hands it to the grip.
        Spy.OnMessage = [&](TLMessage& M) {
            if (M.Msg != LM_PARENTNOTIFY)
                return;
            // Freeing the window deletes the grip too. Destroying only the platform window leaves
            // the widgets alive, so the grip can still be examined.
            if (Freed)
                Main.reset();
            else
                Main->windowHandle()->destroy();
        };
        // Turns null when the grip is deleted; the plain pointer must not be used after the press.
        const QPointer<QSizeGrip> Pressed = Grip;
        TEventSpy Events(Grip);
        QTest::mousePress(Grip, Qt::LeftButton, {}, Grip->rect().center());
        QCOMPARE(Spy.Of(LM_PARENTNOTIFY).size(), 1);
        QCOMPARE(bool(Pressed), !Freed);
        // With the grip gone there is nothing left to receive the press; otherwise its record must
        // show none.
        if (Pressed)
            QVERIFY(!Events.Types.contains(QEvent::MouseButtonPress));
    }

    void shouldRouteMouseToTheCaptor()
    {
        auto* Other = new QWidget(Window.get());
        Other->setGeometry(250, 150, 100, 100);
        Other->show();
        TMessageSpy Pressed(Panel);
        TMessageSpy Captor(Other);
        // The capture changes while the press is being handled, so it has to hold from the very
        // next event.
        Pressed.OnMessage = [Other](TLMessage& M) {
            if (M.Msg == LM_LBUTTONDOWN)
                SetMouseCapture(Other, true);
        };

        QTest::mousePress(Panel, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(MouseCapture(Other));
        QTest::mouseMove(Panel, QPoint(60, 20));
        QTest::mouseRelease(Panel, Qt::LeftButton, {}, QPoint(60, 20));

        // After the press the panel hears nothing more, although the move and the release are
        // still sent to it.
        QCOMPARE(Pressed.Numbers(), (QList<uint32_t> {LM_SETCURSOR, LM_LBUTTONDOWN}));
        // No cursor request reaches the captor: the move arrives alone.
        QCOMPARE(Captor.Numbers(), (QList<uint32_t> {LM_MOUSEMOVE, LM_LBUTTONUP}));
        // The captor gets its own coordinates, which may be negative: (60, 20) on the panel is
        // (70, 30) in the window, and from a captor at (250, 150) that is (-180, -120).
        const QPoint Expected = Other->mapFromGlobal(Panel->mapToGlobal(QPoint(60, 20)));
        QCOMPARE(MousePos(Captor.Seen[0]), Expected);
        QCOMPARE(Captor.Seen[0].WParam, MK_LBUTTON);
        QCOMPARE(MousePos(Captor.Seen[1]), Expected);

        SetMouseCapture(Other, false);
        QVERIFY(!GetCapture());
        // Otherwise the next press would set the capture again and the panel would miss its
        // release.
        Pressed.OnMessage = nullptr;
        QTest::mouseClick(Panel, Qt::LeftButton, {}, QPoint(10, 10));
        // The first release went to the captor, so the one counted here belongs to the second
        // click.
        QCOMPARE(Pressed.Of(LM_LBUTTONUP).size(), 1);
    }

    void shouldReleaseTheCaptureWithItsControl()
    {
        auto* Doomed = new QWidget(Window.get());
        SetMouseCapture(Doomed, true);
        // Giving up a capture that another widget holds must change nothing.
        SetMouseCapture(Panel, false);
        QCOMPARE(GetCapture(), Doomed);
        delete Doomed;
        // The capture must not keep pointing at the deleted widget.
        QVERIFY(!GetCapture());
    }

    void shouldTrackKeysAndButtonsOfAnyWidget_data()
    {
        QTest::addColumn<QString>("Input");
        QTest::addColumn<int>("Code");
        QTest::addColumn<int>("VirtualKey");
        QTest::newRow("letter") << QStringLiteral("key") << int(Qt::Key_Q) << int('Q');
        QTest::newRow("shift key") << QStringLiteral("key") << int(Qt::Key_Shift) << VK_SHIFT;
        QTest::newRow("escape") << QStringLiteral("key") << int(Qt::Key_Escape) << VK_ESCAPE;
        QTest::newRow("left button") << QStringLiteral("button") << int(Qt::LeftButton) << VK_LBUTTON;
        QTest::newRow("right button") << QStringLiteral("button") << int(Qt::RightButton) << VK_RBUTTON;
        QTest::newRow("middle button") << QStringLiteral("button") << int(Qt::MiddleButton) << VK_MBUTTON;
        QTest::newRow("control held over a click") << QStringLiteral("modifier") << int(Qt::ControlModifier) << VK_CONTROL;
        QTest::newRow("alt held over a click") << QStringLiteral("modifier") << int(Qt::AltModifier) << VK_MENU;
    }
    void shouldTrackKeysAndButtonsOfAnyWidget()
    {
        QFETCH(QString, Input);
        QFETCH(int, Code);
        QFETCH(int, VirtualKey);
        // A negative state means that the key is down. It must be up at the start, or the check
        // after the press would prove nothing.
        QVERIFY(GetKeyState(VirtualKey) >= 0);
        // No hook is on the panel, so the state has to be tracked without one.
        QVERIFY(!IsWindowProcReplaced(Panel));

        if (Input == QLatin1String("key")) {
            QTest::keyPress(Panel, Qt::Key(Code));
            QVERIFY(GetKeyState(VirtualKey) < 0);
            QTest::keyRelease(Panel, Qt::Key(Code));
        } else if (Input == QLatin1String("button")) {
            QTest::mousePress(Panel, Qt::MouseButton(Code));
            QVERIFY(GetKeyState(VirtualKey) < 0);
            QTest::mouseRelease(Panel, Qt::MouseButton(Code));
        } else {
            // No key event is sent here: the modifier is known only from the mouse event that
            // carries it, and the release without it must clear the state.
            QTest::mousePress(Panel, Qt::LeftButton, Qt::KeyboardModifiers(Code));
            QVERIFY(GetKeyState(VirtualKey) < 0);
            QTest::mouseRelease(Panel, Qt::LeftButton);
        }
        QVERIFY(GetKeyState(VirtualKey) >= 0);
    }

    void shouldMapQtKeysToVirtualKeys_data()
    {
        QTest::addColumn<int>("QtKey");
        QTest::addColumn<int>("VirtualKey");
        QTest::newRow("letter") << int(Qt::Key_Z) << 0x5A;
        QTest::newRow("digit") << int(Qt::Key_7) << 0x37;
        QTest::newRow("space") << int(Qt::Key_Space) << VK_SPACE;
        QTest::newRow("F1") << int(Qt::Key_F1) << VK_F1;
        QTest::newRow("F12") << int(Qt::Key_F12) << VK_F1 + 11;
        QTest::newRow("tab") << int(Qt::Key_Tab) << VK_TAB;
        // Qt reports Tab with Shift as a key of its own, but the virtual key is the same.
        QTest::newRow("back tab") << int(Qt::Key_Backtab) << VK_TAB;
        QTest::newRow("enter") << int(Qt::Key_Enter) << VK_RETURN;
        QTest::newRow("control") << int(Qt::Key_Control) << VK_CONTROL;
        QTest::newRow("alt") << int(Qt::Key_Alt) << VK_MENU;
        QTest::newRow("left") << int(Qt::Key_Left) << VK_LEFT;
        QTest::newRow("down") << int(Qt::Key_Down) << VK_DOWN;
        QTest::newRow("delete") << int(Qt::Key_Delete) << VK_DELETE;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << VK_NEXT;
        // The combined value carries the keypad flag along with the key; it separates the keypad's
        // 3 and minus from the main ones, while arrows map alike.
        QTest::newRow("numpad 3") << (Qt::KeypadModifier | Qt::Key_3).toCombined() << VK_NUMPAD0 + 3;
        QTest::newRow("numpad minus") << (Qt::KeypadModifier | Qt::Key_Minus).toCombined() << 0x6D;
        QTest::newRow("numpad arrow") << (Qt::KeypadModifier | Qt::Key_Up).toCombined() << VK_UP;
        QTest::newRow("main minus") << int(Qt::Key_Minus) << 0xBD;
        // The character's code, 0x21, is also the number of the page up key, so codes must not be
        // passed through unchecked.
        QTest::newRow("exclamation mark is no page up") << int(Qt::Key_Exclam) << 0;
    }
    void shouldMapQtKeysToVirtualKeys()
    {
        QFETCH(int, QtKey);
        QFETCH(int, VirtualKey);
        QCOMPARE(VirtualKeyFromQtKey(QtKey), VirtualKey);
    }

    void shouldTranslateContextMenuRequests_data()
    {
        QTest::addColumn<QContextMenuEvent::Reason>("Reason");
        QTest::addColumn<QList<uint>>("Consumed");
        QTest::addColumn<bool>("Delivered");
        QTest::newRow("from the keyboard") << QContextMenuEvent::Keyboard << QList<uint>() << true;
        QTest::newRow("after a right press passed on") << QContextMenuEvent::Mouse << QList<uint>() << true;
        QTest::newRow("after a right press consumed") << QContextMenuEvent::Mouse << QList<uint> {LM_RBUTTONDOWN} << false;
    }
    void shouldTranslateContextMenuRequests()
    {
        QFETCH(QContextMenuEvent::Reason, Reason);
        QFETCH(QList<uint>, Consumed);
        QFETCH(bool, Delivered);
        // The menu message is consumed in every row, so the label must never see the Qt event.
        Consumed.append(LM_CONTEXTMENU);
        TMessageSpy Spy(Panel, QSet<uint32_t>(Consumed.begin(), Consumed.end()));
        TEventSpy Events(Label);
        const QPoint At(10, 10);
        // A request from the mouse follows a right press, and whether that press was consumed
        // decides if the request is delivered.
        if (Reason == QContextMenuEvent::Mouse)
            QTest::mouseClick(Label, Qt::RightButton, {}, At);
        QContextMenuEvent Request(Reason, At, Label->mapToGlobal(At));

        QApplication::sendEvent(Label, &Request);

        QVERIFY(!Events.Types.contains(QEvent::ContextMenu));
        const QList<TLMessage> Requests = Spy.Of(LM_CONTEXTMENU);
        QCOMPARE(Requests.size(), Delivered ? 1 : 0);
        if (!Delivered)
            return;
        QCOMPARE(Requests[0].WParam, intptr_t(Label));
        // This message carries screen coordinates, unlike the button messages.
        QCOMPARE(MousePos(Requests[0]), Label->mapToGlobal(At));
    }

    void shouldCancelModeWhenAHookedFormIsDeactivated()
    {
        QWidget Second;
        Second.setGeometry(500, 50, 100, 100);
        Second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Second));
        Window->activateWindow();
        // The form has to be active before the spies are set, so that what they record comes from
        // its deactivation.
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        QCOMPARE(GetForegroundWindow(), Window.get());
        TMessageSpy Form(Window.get());
        TMessageSpy Child(Panel);

        Second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Second));

        QCOMPARE(Form.Of(LM_CANCELMODE).size(), 1);
        // Only the form is told; a hooked child gets no message of its own.
        QVERIFY(Child.Of(LM_CANCELMODE).isEmpty());
        QCOMPARE(GetForegroundWindow(), &Second);
    }

    void shouldKeepMenuShortcutsWorkingWhileTheFormIsHooked()
    {
        auto* Bar = new QMenuBar(Window.get());
        QAction* Save = Bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Save"));
        Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        Bar->show();
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        // Consuming the key messages makes the test strict: the shortcut may work only if it is
        // matched apart from them.
        TMessageSpy Form(Window.get(), {LM_KEYDOWN, LM_KEYUP, LM_CHAR});
        QSignalSpy Triggered(Save, &QAction::triggered);

        QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(Triggered.size(), 1);
    }

private:
    // A move without a button goes through the platform, which sends one only
    // when the pointer really moves.
    static void MoveFreely(QWidget* Widget, QPoint At, TMessageSpy& Spy)
    {
        // Goes one pixel off first, so that the move to At is a real one even if the pointer was
        // already there; what the first move caused is then cleared.
        QTest::mouseMove(Widget, At + QPoint(1, 1));
        Spy.Seen.clear();
        QTest::mouseMove(Widget, At);
    }

    // Owns the panel, the label and the widgets that tests create on it; the two pointers below
    // are valid from init to cleanup.
    std::unique_ptr<QWidget> Window;
    QWidget* Panel = nullptr;
    QLabel* Label = nullptr;
};

QTEST_MAIN(TestInput)
#include "tst_input.moc"
