// Free placement on forms loaded as applications load them: the layouts and
// splitters that place registered controls let go, the controls keep their
// bounds, move and resize under the pointer, and stay put afterwards.
#include "fixture.h"
#include "pointer.h"

#include <QBuffer>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUiLoader>
#include <memory>

using namespace fixture;

namespace {

// A form of the loader's XML: Body holds the root widget's layout.
QByteArray Form(const QByteArray& Body)
{
    // Body is pasted in as it stands, with no escaping or checking, so it has to be well formed
    // XML. The root widget is always named "root".
    return R"(<ui version="4.0"><widget class="QWidget" name="root">)" + Body + "</widget></ui>";
}

// The result is wrapped in an item, so it fits inside a layout. A splitter holds its children
// directly, which is why the splitter row spells them out as bare widgets.
QByteArray Widget(const char* Class, const char* Name)
{
    return QByteArray("<item><widget class=\"") + Class + "\" name=\"" + Name + "\"/></item>";
}

// A bare layout, which can sit directly in a widget. To nest it in another layout the caller has
// to put an item around it, as the "nested layouts" row does.
QByteArray Box(const char* Class, const QByteArray& Items)
{
    return QByteArray("<layout class=\"") + Class + "\">" + Items + "</layout>";
}

// Inside goes verbatim between the widget's tags, so it can hold a layout, properties, whole page
// widgets or a mix of these.
QByteArray Container(const char* Class, const char* Name, const QByteArray& Inside)
{
    return QByteArray("<item><widget class=\"") + Class + "\" name=\"" + Name + "\">" + Inside + "</widget></item>";
}

// The forms below are built from this constant while the program starts up, and constants of one
// source file are set in the order they are written, so it has to stay above them. The second
// control is a line edit.
const QByteArray TwoButtons = Widget("QPushButton", "a") + Widget("QLineEdit", "b");

// The vertical spacer is there to take the spare height, while the two controls stretch across the
// form. That is why the tests watch the width to see whether the layout is still at work.
const QByteArray BoxForm = Form(Box("QVBoxLayout", TwoButtons + R"(<item><spacer name="gap"><property name="orientation"><enum>Qt::Vertical</enum></property></spacer></item>)"));

// Page two is hidden at first.
const QByteArray TabsForm = Form(Box("QVBoxLayout", Container("QTabWidget", "tabs", R"(<widget class="QWidget" name="one"><attribute name="title"><string>One</string></attribute>)" + Box("QVBoxLayout", Widget("QPushButton", "c")) + "</widget>" + R"(<widget class="QWidget" name="two"><attribute name="title"><string>Two</string></attribute>)" + Box("QVBoxLayout", TwoButtons) + "</widget>")));

// A main window with a menu bar, a tool bar, a dock and a status bar.
const QByteArray MainWindowForm = R"(<ui version="4.0"><widget class="QMainWindow" name="root"><widget class="QWidget" name="central">)" + Box("QVBoxLayout", TwoButtons)
    + R"(</widget><widget class="QMenuBar" name="menus"><widget class="QMenu" name="file"><property name="title"><string>File</string></property><addaction name="act"/></widget><addaction name="file"/></widget>)"
    + R"(<widget class="QToolBar" name="tools"><attribute name="toolBarArea"><enum>TopToolBarArea</enum></attribute><addaction name="act"/></widget>)"
    + R"(<widget class="QDockWidget" name="dock"><attribute name="dockWidgetArea"><number>1</number></attribute><widget class="QWidget" name="docked">)" + Box("QVBoxLayout", Widget("QPushButton", "c"))
    + R"(</widget></widget><widget class="QStatusBar" name="status"/><action name="act"><property name="text"><string>Act</string></property></action></widget></ui>)";

// Every widget of the tree with its bounds on screen.
using TScreenBounds = QList<std::pair<QPointer<QWidget>, QRect>>;

// Bounds are in screen coordinates, so they compare equal even if a widget gets another parent in
// between. The guarded pointers turn null for widgets deleted after the snapshot, and the caller
// skips those. Root itself is not in the list.
TScreenBounds ScreenBounds(QWidget* Root)
{
    TScreenBounds Result;
    for (QWidget* W : Root->findChildren<QWidget*>())
        Result.append({W, QRect(W->mapToGlobal(QPoint(0, 0)), W->size())});
    return Result;
}

// Layouts do much of their work in posted events. Without this, a test could compare stale bounds
// and miss a layout that puts a control back a moment later.
void SettleEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Checks free placement by loading a form, registering controls and then resizing the window,
// which shows whether a layout still has hold of them. Edit sets up the window, the controller and
// the pointer together, and has to run before Named, Centre or ResizeAndMove, which all read Root.
// Many tests are table driven: the function ending in _data supplies the rows, and the test of the
// same name runs once for each.
class TestFreePlacement : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> Root;
    // Not owned here: the controller is created as a child of Root or of a widget inside it, and
    // is destroyed along with that widget.
    TGripix* Controller = nullptr;
    TPointer Pointer;

    // Returns null when the XML does not load or the window is not exposed in time, so callers
    // check the result. The widget has no parent, so it is a window of its own and belongs to the
    // caller.
    std::unique_ptr<QWidget> Load(const QByteArray& Ui, bool Show = true)
    {
        QBuffer Buffer;
        Buffer.setData(Ui);
        QUiLoader Loader;
        std::unique_ptr<QWidget> Loaded(Loader.load(&Buffer));
        if (!Loaded)
            return Loaded;
        // The tests rely on this starting size: 600 by 450 is a window that grows and 300 by 200
        // one that shrinks. Two loads of the same form also start out alike, which lets one serve
        // as a reference for the other.
        Loaded->setGeometry(100, 100, 400, 300);
        if (Show) {
            Loaded->show();
            // Once the window is exposed its layouts have given the controls their real bounds.
            // Resetting the pointer on a timeout makes the caller's null check fail.
            if (!QTest::qWaitForWindowExposed(Loaded.get()))
                Loaded.reset();
        }
        return Loaded;
    }
    // The edited form: its root, or the widget named Owner, owns the controller.
    void Edit(const QByteArray& Ui, bool Show = true, const char* Owner = nullptr)
    {
        Root = Load(Ui, Show);
        QVERIFY(Root);
        // Named searches below Root and cannot find Root itself, so a null Owner stands for the
        // root widget.
        Controller = new TGripix(Owner ? Named(Owner) : Root.get());
        // With the grid off a drag lands exactly where the pointer goes, so the tests can use
        // offsets such as 6 or 5 pixels and compare bounds without rounding.
        Controller->SetAlignToGrid(false);
        Pointer.Form = Root.get();
    }
    // Null when nothing below Root has both this name and this type. The search runs anew on each
    // call, so it finds a widget even after its parent has changed.
    template <typename T = QWidget>
    T* Named(const char* Name) const { return Root->findChild<T*>(Name); }
    // In Root's coordinates, which the pointer's positions use as well. Going through the screen
    // makes it work at any nesting depth. The result goes stale as soon as the control moves, so
    // it is worked out again for each step.
    QPoint Centre(const QWidget* W) const { return Root->mapFromGlobal(W->mapToGlobal(W->rect().center())); }

    // Selects the control with a click, drags its bottom right handle by
    // Growth, then moves it by Offset.
    void ResizeAndMove(QWidget* Control, QSize Growth, QPoint Offset)
    {
        Pointer.Click(Centre(Control));
        QCOMPARE(Controller->TargetIndex(Control), 0);
        // The handles belong to the target, so they can be looked up only after the click has
        // selected the control. Index 0 is the one checked on the line above.
        const QPoint Handle = HandleRect(Root.get(), Controller->TargetObj(0)->Button(bpBottomRight)).center();
        Pointer.Drag(Handle, {Handle + QPoint(Growth.width(), Growth.height())});
        // The centre is taken again here because the resize has shifted it. Both points are
        // computed before the drag begins, so they differ by exactly Offset.
        Pointer.Drag(Centre(Control), {Centre(Control) + Offset});
    }

private slots:
    // Qt Test calls this after each test and after each row of a table, also when a check has
    // failed, so no form reaches the next row.
    void cleanup()
    {
        Root.reset();
        Controller = nullptr;
    }

    // The counterpart to the other tests: with the property at its default, registering, clicking
    // and dragging leave a laid out control where it is, and its layout still stretches it when
    // the window grows.
    void shouldLeaveLayoutsAloneByDefault()
    {
        Edit(BoxForm);
        QCOMPARE(Controller->property("FreePlacement"), QVariant(false));
        Controller->RegisterControlR(Root.get(), trecChild, true);
        auto* A = Named("a");
        // Align reads alCustom while a layout places the control and alNone once the control has
        // been freed. The tests below use this to tell the two states apart.
        QCOMPARE(Align(A), alCustom);
        const QRect Before = A->geometry();
        Pointer.Click(Centre(A));
        Pointer.Drag(Centre(A), {Centre(A) + QPoint(30, 20)});
        QCOMPARE(A->geometry(), Before);
        Root->resize(600, 300);
        SettleEvents();
        QVERIFY(A->width() > Before.width());
    }

    // Order is a small script that the test carries out from left to right; Freed tells whether
    // the control should have left its layout by the end.
    void shouldFreeWhenEditingStarts_data()
    {
        QTest::addColumn<QString>("Order");
        QTest::addColumn<bool>("Freed");
        // clang-format off
        QTest::newRow("switched on while enabled") << "register, on" << true;
        // Everything is set up while the controller is off, so the last step has to free a control
        // registered earlier.
        QTest::newRow("enabled while switched on") << "off, on, register, enable" << true;
        QTest::newRow("registered while enabled") << "on, register" << true;
        QTest::newRow("registered before the window shows") << "hidden, on, register, show" << true;
        // The same steps as the row that ends in "enable", without that step: the control has to
        // stay with its layout.
        QTest::newRow("not while disabled") << "off, on, register" << false;
        // clang-format on
    }
    void shouldFreeWhenEditingStarts()
    {
        QFETCH(QString, Order);
        QFETCH(bool, Freed);
        const QStringList Steps = Order.split(", ");
        // "hidden" is no step of the loop. It is read beforehand, because it decides how the form
        // is loaded.
        Edit(BoxForm, !Steps.contains("hidden"));
        for (const QString& Step : Steps) {
            if (Step == "register")
                Controller->RegisterControl(Named("a"));
            else if (Step == "on")
                QVERIFY(Controller->setProperty("FreePlacement", true));
            else if (Step == "off")
                Controller->SetEnabled(false);
            else if (Step == "enable")
                Controller->SetEnabled(true);
            else if (Step == "show") {
                Root->show();
                QVERIFY(QTest::qWaitForWindowExposed(Root.get()));
            }
        }
        // The window is 400 wide, so a width above 300 can only come from the layout having
        // stretched the button.
        auto* A = Named("a");
        // Freed at the bounds the layout gave on screen, not where the loader put it.
        QVERIFY(A->width() > 300);
        QCOMPARE(Align(A), Freed ? alNone : alCustom);
        const QRect Before = A->geometry();
        Root->resize(600, 450);
        SettleEvents();
        // Works in both directions: a freed control has to keep its bounds, and one that was not
        // freed has to change, as its layout follows the wider window.
        QCOMPARE(A->geometry() == Before, Freed);
    }

    // Each form has a control named "a", which the test moves. A row with another owner than
    // "root" names the widget the controller is created on, so layouts outside that widget stay in
    // force.
    void shouldFreeEveryKindOfContainer_data()
    {
        QTest::addColumn<QByteArray>("Ui");
        // The controller's owner, whose children are registered.
        QTest::addColumn<QString>("Owner");
        const QByteArray Grid = R"(<item><layout class="QGridLayout"><item row="0" column="0"><widget class="QPushButton" name="a"/></item><item row="0" column="1"><widget class="QCheckBox" name="c"/></item></layout></item>)";
        QTest::newRow("box") << BoxForm << "root";
        // Box gives a bare layout, so the inner one gets its item tags here. Grid already carries
        // its own.
        QTest::newRow("nested layouts") << Form(Box("QVBoxLayout", Grid + Box("QHBoxLayout", Widget("QLineEdit", "b")).prepend("<item>").append("</item>"))) << "root";
        QTest::newRow("form layout") << Form(R"(<layout class="QFormLayout"><item row="0" column="0"><widget class="QLabel" name="l"/></item><item row="0" column="1"><widget class="QPushButton" name="a"/></item><item row="1" column="1"><widget class="QLineEdit" name="b"/></item></layout>)") << "root";
        const QByteArray Group = Form(Box("QVBoxLayout", Container("QGroupBox", "group", Box("QVBoxLayout", TwoButtons)) + Widget("QPushButton", "c")));
        QTest::newRow("group box") << Group << "root";
        // The window's layout still places the group box, which keeps its size.
        QTest::newRow("group box in a laid out window") << Group << "group";
        QTest::newRow("splitter") << Form(Box("QVBoxLayout", Container("QSplitter", "split", "<widget class=\"QPushButton\" name=\"a\"/><widget class=\"QListWidget\" name=\"b\"/>"))) << "root";
        // The window's layout still sizes the scroll area, not what it scrolls.
        QTest::newRow("scroll area") << Form(Box("QVBoxLayout", Container("QScrollArea", "area", R"(<property name="widgetResizable"><bool>true</bool></property><widget class="QWidget" name="content">)" + Box("QVBoxLayout", TwoButtons) + "</widget>"))) << "content";
    }
    void shouldFreeEveryKindOfContainer()
    {
        QFETCH(QByteArray, Ui);
        QFETCH(QString, Owner);
        Edit(Ui, true, Owner == "root" ? nullptr : qPrintable(Owner));
        // Taken before anything is registered, while the layouts still place every control. This
        // is what freeing must leave unchanged on screen.
        const TScreenBounds Before = ScreenBounds(Root.get());
        Controller->SetFreePlacement(true);
        Controller->RegisterControlR(Controller->Parent(), trecChild, true);
        // Gives any layout still in force the chance to act before the bounds are compared.
        SettleEvents();
        // GIVEN every widget where it was on screen
        for (const auto& [W, Bounds] : Before)
            if (W)
                QCOMPARE(QRect(W->mapToGlobal(QPoint(0, 0)), W->size()), Bounds);

        // WHEN the registered control is moved and resized with the pointer
        auto* A = Named("a");
        QCOMPARE(Align(A), alNone);
        const QRect Start = A->geometry();
        ResizeAndMove(A, QSize(-20, 10), QPoint(30, 20));
        // The resize keeps the top left corner and the move keeps the size. A control at (10, 10)
        // sized 380 by 24 ends at (40, 30) sized 360 by 34.
        QCOMPARE(A->geometry(), QRect(Start.topLeft() + QPoint(30, 20), Start.size() + QSize(-20, 10)));

        // THEN neither resizing the window nor stopping the editing puts anything back
        QList<std::pair<QPointer<QWidget>, QRect>> Placed;
        // Recorded after the drag and for the siblings too, so a layout that pulls back any one of
        // them is noticed.
        for (QWidget* W : Controls(A->parentWidget()))
            Placed.append({W, W->geometry()});
        // Null except in the scroll area row, where the scrolled widget has to keep its size
        // although its scroll area changes with the window.
        auto* Content = Named("content");
        const QSize ContentSize = Content ? Content->size() : QSize();
        for (const QSize Size : {QSize(600, 450), QSize(300, 200)}) {
            Root->resize(Size);
            SettleEvents();
            for (const auto& [W, Bounds] : Placed)
                QCOMPARE(W->geometry(), Bounds);
            if (Content)
                QCOMPARE(Content->size(), ContentSize);
            // Switches editing off after the first size, so the window grows to 600 by 450 with
            // the controller on and shrinks to 300 by 200 with it off.
            Controller->SetEnabled(false);
        }
    }

    void shouldFreeAHiddenPageWhenItIsFirstShown_data()
    {
        QTest::addColumn<QByteArray>("Ui");
        QTest::newRow("tab widget") << TabsForm;
        // Swaps the class alone. The widget keeps the name "tabs" and the same pages, so the test
        // can treat both forms alike.
        QTest::newRow("stacked widget") << QByteArray(TabsForm).replace("QTabWidget", "QStackedWidget");
    }
    void shouldFreeAHiddenPageWhenItIsFirstShown()
    {
        QFETCH(QByteArray, Ui);
        // The same form with no controller on it. It shows where the layout puts the controls of
        // page two, which the freed ones have to match.
        const std::unique_ptr<QWidget> Pristine = Load(Ui);
        QVERIFY(Pristine);
        Edit(Ui);
        Controller->SetFreePlacement(true);
        Controller->RegisterControlR(Root.get(), trecChild, true);
        const auto ShowPage = [](QWidget* Form, int Index) {
            // Called by name because QTabWidget and QStackedWidget both have this slot but no
            // common base class that declares it.
            QVERIFY(QMetaObject::invokeMethod(Form->findChild<QWidget*>("tabs"), "setCurrentIndex", Q_ARG(int, Index)));
            SettleEvents();
        };
        auto* A = Named("a");
        QVERIFY(!A->isVisible());

        ShowPage(Root.get(), 1);
        ShowPage(Pristine.get(), 1);
        // The page was never laid out on screen before, so its controls must first get their
        // layout's bounds and be freed there, not at whatever bounds they had while hidden.
        for (const char* Name : {"a", "b"})
            QCOMPARE(Named(Name)->geometry(), Pristine->findChild<QWidget*>(Name)->geometry());
        QCOMPARE(Align(A), alNone);
        const QRect Start = A->geometry();
        ResizeAndMove(A, QSize(-50, 5), QPoint(20, 30));
        const QRect Placed(Start.topLeft() + QPoint(20, 30), Start.size() + QSize(-50, 5));
        QCOMPARE(A->geometry(), Placed);

        // The pages still switch, and the page keeps what the user did.
        ShowPage(Root.get(), 0);
        QVERIFY(Named("c")->isVisible() && !A->isVisible());
        ShowPage(Root.get(), 1);
        // A layout still holding the page would move the controls at this point, since the page is
        // visible and the window has grown.
        Root->resize(600, 450);
        SettleEvents();
        QVERIFY(A->isVisible());
        QCOMPARE(A->geometry(), Placed);
    }

    // A click on another tab shows its page, whose controls are then
    // reached, and selects nothing; a click on the current tab selects as
    // any press on the control does. Without free placement a tab's click
    // is a press on the control.
    void shouldShowThePageOfAClickedTab_data()
    {
        QTest::addColumn<QString>("Tabs");
        QTest::addColumn<bool>("Free");
        // clang-format off
        QTest::newRow("tab widget") << "tab widget" << true;
        QTest::newRow("tab bar and its stack") << "tab bar" << true;
        QTest::newRow("tab widget, without free placement") << "tab widget" << false;
        // clang-format on
    }
    void shouldShowThePageOfAClickedTab()
    {
        QFETCH(QString, Tabs);
        QFETCH(bool, Free);
        Edit(TabsForm);
        auto* Bar = Root->findChild<QTabBar*>();
        // The control a click is expected to select. A tab widget's bar is a part of it, so the
        // tab widget counts as the one pressed.
        QWidget* Pressed = Named("tabs");
        if (Tabs == "tab bar") {
            // The same pages under a tab bar of the form's own, which switches them.
            auto* Stack = new QStackedWidget(Root.get());
            auto* Widget = Named<QTabWidget>("tabs");
            // Adding a page to the stack takes it out of the tab widget, so the next page moves up
            // to index 0 and the count falls to zero. The pages keep their order.
            while (Widget->count() > 0)
                Stack->addWidget(Widget->widget(0));
            Bar = new QTabBar(Root.get());
            Bar->addTab(QStringLiteral("One"));
            Bar->addTab(QStringLiteral("Two"));
            connect(Bar, &QTabBar::currentChanged, Stack, &QStackedWidget::setCurrentIndex);
            // Safe only after the loop: pages still inside the tab widget would be deleted with
            // it.
            delete Widget;
            Root->layout()->addWidget(Bar);
            Root->layout()->addWidget(Stack);
            SettleEvents();
            Pressed = Bar;
        }
        Controller->SetFreePlacement(Free);
        // Registered after the rebuilding above, so that the new bar, the stack and the pages are
        // among the controls.
        Controller->RegisterControlR(Root.get(), trecChild, true);
        auto* A = Named("a");
        const QPoint Tab = Root->mapFromGlobal(Bar->mapToGlobal(Bar->tabRect(1).center()));
        Pointer.Click(Tab);
        SettleEvents();
        QCOMPARE(Bar->currentIndex(), Free ? 1 : 0);
        QCOMPARE(A->isVisible(), Free);
        // With free placement the click is spent on switching the page and selects nothing.
        // Without it the page stays at index 0 and the click selects the pressed control.
        QCOMPARE(Controller->getSelected(), Free ? QList<QWidget*> {} : QList<QWidget*> {Pressed});
        if (!Free)
            return;
        // The tab is the current one by now, so the same click selects this time.
        Pointer.Click(Tab);
        QCOMPARE(Controller->getSelected(), QList<QWidget*> {Pressed});
        const QRect Start = A->geometry();
        ResizeAndMove(A, QSize(-40, 6), QPoint(10, 20));
        QCOMPARE(A->geometry(), QRect(Start.topLeft() + QPoint(10, 20), Start.size() + QSize(-40, 6)));
    }

    void shouldLeaveAWaitingPageToItsLayoutOnceEditingIsOver_data()
    {
        QTest::addColumn<QString>("Over");
        QTest::newRow("unregistered") << "unregister";
        QTest::newRow("all unregistered") << "unregister all";
        QTest::newRow("disabled") << "disable";
        QTest::newRow("switched off") << "off";
    }
    // Control "a" sits on the hidden page, so it is registered but not yet freed. Editing ends in
    // one of four ways before the page is shown, and showing it must then leave the control with
    // its layout.
    void shouldLeaveAWaitingPageToItsLayoutOnceEditingIsOver()
    {
        QFETCH(QString, Over);
        Edit(TabsForm);
        Controller->SetFreePlacement(true);
        auto* A = Named("a");
        Controller->RegisterControl(A);
        if (Over == "unregister")
            Controller->UnRegisterControl(A);
        else if (Over == "unregister all")
            Controller->UnRegisterAll();
        else if (Over == "disable")
            Controller->SetEnabled(false);
        else
            Controller->SetFreePlacement(false);
        Named<QTabWidget>("tabs")->setCurrentIndex(1);
        SettleEvents();
        QCOMPARE(Align(A), alCustom);
    }

    // What a main window places itself, and what its bars and docks place,
    // stays theirs; the layouts inside its central widget and its dock go free.
    void shouldLeaveAMainWindowItsBars_data()
    {
        QTest::addColumn<QString>("Registered");
        QTest::newRow("every control") << "all";
        QTest::newRow("a tool bar's button") << "tool button";
        QTest::newRow("the status bar's size grip") << "size grip";
        QTest::newRow("a dock's title bar button") << "title button";
    }
    void shouldLeaveAMainWindowItsBars()
    {
        QFETCH(QString, Registered);
        Edit(MainWindowForm);
        auto* Tools = Named<QToolBar>("tools");
        auto* Status = Named<QStatusBar>("status");
        auto* Dock = Named<QDockWidget>("dock");
        // A title bar of its own, laid out as the dock's title.
        auto* Title = new QWidget;
        // The title bar and its button have no parent at first. The layout hands the button to
        // Title, and the dock takes over Title when it is set.
        auto* Close = new QPushButton(QStringLiteral("x"));
        (new QHBoxLayout(Title))->addWidget(Close);
        Dock->setTitleBarWidget(Title);
        SettleEvents();
        // The tool bar makes this button for its action and the status bar makes its own size
        // grip. Neither is in the form's XML, so they cannot be found by a name given there.
        QWidget* Button = Tools->widgetForAction(Tools->actions().first());
        QWidget* Grip = Status->findChild<QSizeGrip*>();
        QVERIFY(Button && Grip);
        // Root is in the list for the main window's own layout, which places the bars, the dock
        // and the central widget.
        const QList<QWidget*> Bars {Root.get(), Tools, Status, Dock, Title};
        QList<QLayout*> Layouts;
        for (QWidget* Bar : Bars)
            Layouts.append(Bar->layout());
        Controller->SetFreePlacement(true);
        if (Registered == "all")
            Controller->RegisterControlR(Root.get(), trecChild, true);
        else
            Controller->RegisterControl(Registered == "tool button" ? Button : Registered == "size grip" ? Grip
                                                                                                         : Close);
        // Compares the pointers alone, so a layout that was removed or replaced shows up without
        // being read.
        for (int Index = 0; Index < Bars.size(); ++Index)
            QCOMPARE(Bars[Index]->layout(), Layouts[Index]);
        for (const QSize Size : {QSize(600, 450), QSize(500, 400)}) {
            Root->resize(Size);
            SettleEvents();
            // The main window still places its central widget, its dock and its bars.
            QCOMPARE(Named("central")->geometry().right(), Size.width() - 1);
            QCOMPARE(Named("menus")->width(), Size.width());
            QCOMPARE(Status->geometry().bottom(), Size.height() - 1);
            QCOMPARE(Grip->geometry().right(), Status->width() - 1);
            // The button's bounds are relative to the tool bar and the tool bar's to the window,
            // so the button is shifted by the tool bar's position before the two are compared.
            QVERIFY(Tools->geometry().contains(Button->geometry().translated(Tools->pos())));
        }
        if (Registered == "all")
            QCOMPARE(Align(Named("c")), alNone);
    }

    // Clicks, drags and arrow keys on a main window's chrome move none of
    // it: the bars stay where the window puts them, the size grip at the
    // window's corner.
    void shouldKeepAMainWindowsChromeUnderThePointer_data()
    {
        QTest::addColumn<QString>("Pressed");
        QTest::newRow("status bar") << "status";
        QTest::newRow("size grip") << "grip";
        QTest::newRow("tool bar") << "tools";
        QTest::newRow("tool button") << "button";
    }
    void shouldKeepAMainWindowsChromeUnderThePointer()
    {
        QFETCH(QString, Pressed);
        Edit(MainWindowForm);
        auto* Tools = Named<QToolBar>("tools");
        auto* Status = Named<QStatusBar>("status");
        // The menu bar has no row of its own; it is watched while the others are pressed. The keys
        // match the values of the Pressed column.
        const QHash<QString, QWidget*> Chrome {
            {"status", Status},
            {"grip", Status->findChild<QSizeGrip*>()},
            {"tools", Tools},
            {"button", Tools->widgetForAction(Tools->actions().first())},
            {"menus", Named("menus")},
        };
        Controller->SetFreePlacement(true);
        Controller->RegisterControlR(Root.get(), trecChild, true);
        SettleEvents();
        QHash<QString, QRect> Before;
        for (auto It = Chrome.begin(); It != Chrome.end(); ++It)
            Before.insert(It.key(), QRect(It.value()->mapTo(Root.get(), QPoint(0, 0)), It.value()->size()));
        // Checks the starting point: the grip really is in the window's corner before the pointer
        // does anything.
        QCOMPARE(Before.value("grip").bottomRight(), Root->rect().bottomRight());

        const QPoint At = Centre(Chrome.value(Pressed));
        Pointer.Click(At);
        // The click does select the bar or button, so the drag and the keys that follow act on a
        // selected control, which has to stay in place all the same.
        QCOMPARE(Controller->TargetCount(), 1);
        Pointer.Drag(At, {At + QPoint(-40, -32), At + QPoint(-80, -64)});
        for (Qt::Key Key : {Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(Root.get(), Key);
        SettleEvents();
        for (auto It = Chrome.begin(); It != Chrome.end(); ++It)
            QCOMPARE(QRect(It.value()->mapTo(Root.get(), QPoint(0, 0)), It.value()->size()), Before.value(It.key()));
    }

    // Deleting a freed control must not make its container look smaller to the layout around it,
    // although the container's own layout no longer places anything.
    void shouldKeepTheContainersRoomWhenAFreedChildGoes()
    {
        // A controller on a group box in a window that stays laid out.
        Edit(Form(Box("QVBoxLayout", Container("QGroupBox", "group", Box("QVBoxLayout", TwoButtons)) + Widget("QPushButton", "c"))), true, "group");
        auto* Group = Named("group");
        // Both limits are read while the group box's layout still holds its two controls, as the
        // values to keep.
        const QSize MinimumHint = Group->minimumSizeHint();
        const QSize WindowMinimum = Root->minimumSize();
        Controller->SetFreePlacement(true);
        Controller->RegisterControlR(Group, trecChild, true);
        delete Named("b");
        // Makes the window's layout work everything out again, so a limit lost with the deleted
        // control would show.
        Root->resize(500, 400);
        SettleEvents();
        // The group box keeps the size limits its layout gave it, so the
        // window's layout and minimum size still leave it its room.
        QCOMPARE(Group->minimumSizeHint(), MinimumHint);
        QCOMPARE(Root->minimumSize(), WindowMinimum);
        // Freeing changes who places the control, not whose child it is.
        QCOMPARE(Named("a")->parentWidget(), Group);
        QCOMPARE(Align(Named("a")), alNone);
    }
};

// Supplies main with a QApplication, which widgets need. The include after it brings in the
// generated meta-object code, needed because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(TestFreePlacement)
#include "tst_freeplacement.moc"
