/*
 * Exercises functions that give plain Qt widgets the behaviour of controls: parent and child
 * relations, docking, client coordinates, cursors, tags, visibility and click silencing. Each
 * test, and each row of a table, starts with a fresh 400 by 300 Form holding a 200 by 100
 * Container at its origin, and the expected rectangles are worked out from these sizes. A function
 * ending in _data fills the table for the test of the same name. Widgets are parented below the
 * Form, so destroying it after the test cleans up whatever is left.
 */
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace gripix::platform;

namespace {

// Keeps the order of the list, so comparing the result checks z-order or tab order as well as
// membership. A widget without a name adds an empty string and so still makes a comparison fail.
QStringList Names(const QList<QWidget*>& Widgets)
{
    QStringList Result;
    for (const QWidget* Widget : Widgets)
        Result.append(Widget->objectName());
    return Result;
}

// The parent owns the widget. With a null parent the caller has to hand it over, as the tab test
// does through addTab. The widget is not shown here, and Qt leaves a child added to a visible
// parent hidden until told otherwise.
template <typename T>
T* Make(QWidget* Parent, const char* Name)
{
    auto* Widget = new T(Parent);
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// Counts the events a widget and its inner parts receive and, past a
// bound, swallows them, so that a widget that keeps posting to itself
// cannot hold the test for ever.
class TEventBound : public QObject {
public:
    // Filtering on the application instead of the watched widget also catches events of inner
    // parts, including those created later. The QObject destructor removes the filter again.
    explicit TEventBound(QWidget* AWatched)
        : Watched(AWatched) { qApp->installEventFilter(this); }
    bool Reached() const { return Count >= Limit; }

protected:
    bool eventFilter(QObject* Receiver, QEvent*) override
    {
        // A receiver that is not a widget casts to null, which has no ancestor, so its events pass
        // uncounted.
        if (Receiver != Watched && !Watched->isAncestorOf(qobject_cast<QWidget*>(Receiver)))
            return false;
        // Returning true stops delivery. The 10000th event is the first to be swallowed, which is
        // also when Reached turns true.
        return ++Count >= Limit;
    }

private:
    static constexpr int Limit = 10000;
    // Not owned, and read for every event that passes, so it must outlive the filter. The filter
    // is a local of the test and is gone before cleanup deletes the widget.
    QWidget* Watched;
    int Count = 0;
};

} // namespace

// A widget class of an application that declares the tag itself.
class TTaggedWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER FTag)
public:
    using QWidget::QWidget;
    // Differs from the 0 that an untagged widget reports, so reading 5 shows that the declared
    // property was used.
    int FTag = 5;
};

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Form = std::make_unique<QWidget>();
        Form->setGeometry(50, 50, 400, 300);
        // Made before the Form is shown, so it becomes visible along with it. Children that tests
        // add later need their own show call.
        Container = Make<QWidget>(Form.get(), "container");
        Container->setGeometry(0, 0, 200, 100);
        Form->show();
        // A window is mapped asynchronously, so the test body must wait until it is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    // Deletes Container and the remaining children too. Container dangles from here until the next
    // init.
    void cleanup() { Form.reset(); }

    void shouldListChildControlsInZOrderWithoutInnerParts()
    {
        auto* Raised = Make<QWidget>(Container, "raised");
        Make<QLabel>(Container, "label");
        auto* List = Make<QListWidget>(Container, "list");
        Make<QMenuBar>(Container, "bar");
        MarkNotAControl(Make<QWidget>(Container, "handle"));
        auto* Spin = Make<QSpinBox>(Container, "spin");
        MarkInnerPart(Make<QWidget>(Container, "part"));
        new QDialog(Container);
        // raise moves the widget to the end of its parent's child list. Though created first, it
        // is therefore expected last, as the topmost control.
        Raised->raise();

        // The menu bar, the marked handle, the marked part and the dialog, which is a window of
        // its own, are children in Qt terms but must not be listed.
        QCOMPARE(Names(Controls(Container)), (QStringList {"label", "list", "spin", "raised"}));
        // Both widgets do have Qt children, such as a viewport or a line edit, but these are inner
        // parts and do not count.
        QVERIFY(Controls(List).isEmpty());
        QVERIFY(Controls(Spin).isEmpty());
    }

    void shouldAttributeInnerPartsToTheirControl_data()
    {
        QTest::addColumn<QString>("Part");
        // Holds the object name of the control the part belongs to. An empty name means that
        // ControlOf is expected to return null.
        QTest::addColumn<QString>("Control");
        // clang-format off
        QTest::newRow("viewport of a list") << "list viewport" << "list";
        QTest::newRow("scroll bar of a list") << "list scroll bar" << "list";
        QTest::newRow("header of a table") << "table header" << "table";
        QTest::newRow("corner button of a table") << "table corner" << "table";
        QTest::newRow("size grip of a status bar") << "status grip" << "status";
        QTest::newRow("tab bar of a tab widget") << "tab bar" << "tabs";
        QTest::newRow("pages stack of a tab widget") << "tab stack" << "tabs";
        QTest::newRow("editor of a spin box") << "spin editor" << "spin";
        QTest::newRow("editor of a combo box") << "combo editor" << "combo";
        QTest::newRow("content of a scroll area") << "scroll content" << "scroll";
        // The content widget belongs to the scroll area, but a button placed on that content is a
        // control in its own right.
        QTest::newRow("control on a scroll area") << "scrolled" << "scrolled";
        QTest::newRow("marked inner part") << "marked" << "container";
        QTest::newRow("menu bar") << "bar" << "";
        QTest::newRow("marked not a control") << "handle" << "";
        // clang-format on
    }
    void shouldAttributeInnerPartsToTheirControl()
    {
        QFETCH(QString, Part);
        QFETCH(QString, Control);
        auto* List = Make<QListWidget>(Container, "list");
        auto* Table = Make<QTableWidget>(Container, "table");
        auto* Tabs = Make<QTabWidget>(Container, "tabs");
        auto* Status = Make<QStatusBar>(Container, "status");
        auto* Spin = Make<QSpinBox>(Container, "spin");
        auto* Combo = Make<QComboBox>(Container, "combo");
        // The combo box has a line edit only while it is editable; otherwise lineEdit returns
        // null.
        Combo->setEditable(true);
        auto* Scroll = Make<QScrollArea>(Container, "scroll");
        // The scroll area takes ownership and moves the widget below its viewport.
        Scroll->setWidget(new QWidget);
        auto* Scrolled = Make<QPushButton>(Scroll->widget(), "scrolled");
        auto* Marked = new QWidget(Container);
        MarkInnerPart(Marked);
        auto* Handle = new QWidget(Container);
        MarkNotAControl(Handle);
        // The keys must match the Part column exactly, since value returns null for an unknown
        // key. The children searched for here are the ones Qt creates itself inside each composite
        // widget.
        const QMap<QString, QWidget*> Parts {
            {"list viewport", List->viewport()},
            {"list scroll bar", List->verticalScrollBar()},
            {"table header", Table->horizontalHeader()},
            {"table corner", Table->findChild<QAbstractButton*>()},
            {"status grip", Status->findChild<QSizeGrip*>()},
            {"tab bar", Tabs->tabBar()},
            {"tab stack", Tabs->findChild<QStackedWidget*>()},
            {"spin editor", Spin->findChild<QLineEdit*>()},
            {"combo editor", Combo->lineEdit()},
            {"scroll content", Scroll->widget()},
            {"scrolled", Scrolled},
            {"marked", Marked},
            {"bar", Make<QMenuBar>(Container, "bar")},
            {"handle", Handle},
        };

        QWidget* Found = ControlOf(Parts.value(Part));

        QCOMPARE(Found ? Found->objectName() : QString(), Control);
        // A part is a control exactly when it is attributed to itself, which among these rows
        // holds for "scrolled" alone.
        QCOMPARE(IsControl(Parts.value(Part)), Part == Control);
    }

    // A mark given later replaces the one before, and outweighs the rules.
    void shouldLetTheLastMarkDecide()
    {
        auto* List = Make<QListWidget>(Container, "list");
        QWidget* Viewport = List->viewport();

        // Without a mark the viewport counts as an inner part of the list. The calls then go back
        // and forth to show that neither kind of mark sticks.
        MarkControl(Viewport);
        QVERIFY(IsControl(Viewport));
        MarkInnerPart(Viewport);
        QCOMPARE(ControlOf(Viewport), List);
        MarkControl(Viewport);
        QCOMPARE(ControlOf(Viewport), Viewport);
    }

    void shouldLookThroughAScrollAreaToItsContent()
    {
        auto* Scroll = Make<QScrollArea>(Container, "scroll");
        Scroll->setGeometry(10, 10, 150, 80);
        Scroll->setWidget(new QWidget);
        Scroll->widget()->resize(300, 300);
        auto* Button = Make<QPushButton>(Scroll->widget(), "button");
        Button->setGeometry(20, 30, 40, 20);
        Scroll->show();

        QCOMPARE(Names(Controls(Scroll)), QStringList {"button"});
        // The Qt parent of the button is the content widget, which itself sits on the viewport.
        // Both levels are skipped to reach the scroll area.
        QCOMPARE(ParentControl(Button), Scroll);
        // Bounds are relative to the parent control, not to the Qt parent. With a frame one pixel
        // wide, the button at (20, 30) on the content would be at (21, 31).
        QCOMPARE(BoundsRect(Button).TopLeft(), Button->mapTo(Scroll, QPoint(0, 0)));
    }

    void shouldTreatPagesAsTabSheetsOfTheirPageControl()
    {
        auto* Tabs = Make<QTabWidget>(Form.get(), "tabs");
        Tabs->setGeometry(10, 110, 300, 150);
        auto* Second = Make<QWidget>(nullptr, "second");
        auto* First = Make<QWidget>(nullptr, "first");
        Tabs->addTab(Second, QStringLiteral("second"));
        // Inserting in front makes the tab order differ from the order of adding, so a list in
        // order of adding would fail the checks below.
        Tabs->insertTab(0, First, QStringLiteral("first"));
        auto* OnPage = Make<QPushButton>(Second, "on page");
        Tabs->show();

        QVERIFY(IsPageControl(Tabs));
        QCOMPARE(Names(Controls(Tabs)), (QStringList {"first", "second"}));
        QCOMPARE(PageCount(Tabs), 2);
        QCOMPARE(Page(Tabs, 1), Second);
        QCOMPARE(PageIndex(Second), 1);
        QVERIFY(IsTabSheet(Second));
        QVERIFY(!IsTabSheet(OnPage));
        QCOMPARE(ParentControl(Second), Tabs);
        QCOMPARE(ParentControl(OnPage), Second);
        // The Qt parent of a page is the stack inside the tab widget, so its position has to be
        // mapped up to the tab widget.
        QCOMPARE(BoundsRect(Second).TopLeft(), Second->mapTo(Tabs, QPoint(0, 0)));

        SetActivePage(Tabs, Second);
        QCOMPARE(ActivePage(Tabs), Second);
        QVERIFY(Visible(Second));
        QVERIFY(!Visible(First));

        const QRect Tab = Tabs->tabBar()->tabRect(1);
        // tabRect answers in coordinates of the tab bar, while IndexOfTabAt expects those of the
        // tab widget, hence the mapping.
        QCOMPARE(IndexOfTabAt(Tabs, Tabs->tabBar()->mapTo(Tabs, Tab.center())), 1);
        // The bottom right corner lies on the page area, away from the tabs, and so gives -1.
        QCOMPARE(IndexOfTabAt(Tabs, QPoint(Tabs->width() - 2, Tabs->height() - 2)), -1);

        // Hiding a page must hide its tab. The page widget itself was already hidden, because the
        // other page is active.
        SetVisible(First, false);
        QVERIFY(!Tabs->isTabVisible(0));
    }

    void shouldDockAlignedChildren_data()
    {
        QTest::addColumn<QList<int>>("Aligns");
        QTest::addColumn<QList<QRect>>("Initial");
        QTest::addColumn<QList<bool>>("Hidden");
        QTest::addColumn<QList<QRect>>("Expected");
        // The thickness of a docked child is kept and the rest is stretched to the 200 by 100
        // container: the bottom child lands at y = 100 - 20 = 80.
        QTest::newRow("top and bottom") << QList<int> {alTop, alBottom} << QList<QRect> {{5, 5, 10, 30}, {5, 5, 10, 20}} << QList<bool> {false, false}
                                        << QList<QRect> {{0, 0, 200, 30}, {0, 80, 200, 20}};
        QTest::newRow("left and right") << QList<int> {alRight, alLeft} << QList<QRect> {{5, 5, 30, 10}, {5, 5, 40, 10}} << QList<bool> {false, false}
                                        << QList<QRect> {{170, 0, 30, 100}, {0, 0, 40, 100}};
        // The top child takes its strip first, then the left one, then the client gets what
        // remains, whatever the child order: 200 - 50 = 150 wide and 100 - 10 = 90 high.
        QTest::newRow("edges before child order") << QList<int> {alClient, alLeft, alTop} << QList<QRect> {{5, 5, 10, 10}, {5, 5, 50, 10}, {5, 5, 10, 10}}
                                                  << QList<bool> {false, false, false} << QList<QRect> {{50, 10, 150, 90}, {0, 10, 50, 90}, {0, 0, 200, 10}};
        QTest::newRow("one edge in child order") << QList<int> {alTop, alTop} << QList<QRect> {{5, 5, 10, 10}, {5, 5, 10, 20}} << QList<bool> {false, false}
                                                 << QList<QRect> {{0, 0, 200, 10}, {0, 10, 200, 20}};
        // Position decides before child order. The second top child starts at -5, above the first,
        // and so takes y 0 to 20 and pushes the first to 20. At the bottom the child reaching down
        // to 108 takes the outermost strip at 92, and the other ends up at 92 - 5 = 87.
        QTest::newRow("one edge nearest first") << QList<int> {alTop, alTop, alBottom, alBottom} << QList<QRect> {{5, 50, 10, 10}, {5, -5, 10, 20}, {5, 20, 10, 5}, {5, 100, 10, 8}}
                                                << QList<bool> {false, false, false, false}
                                                << QList<QRect> {{0, 20, 200, 10}, {0, 0, 200, 20}, {0, 87, 200, 5}, {0, 92, 200, 8}};
        QTest::newRow("unaligned keeps its bounds") << QList<int> {alNone, alClient} << QList<QRect> {{5, 6, 20, 30}, {5, 5, 10, 10}} << QList<bool> {false, false}
                                                    << QList<QRect> {{5, 6, 20, 30}, {0, 0, 200, 100}};
        // A hidden child keeps its own bounds, and the client fills the container as if it were
        // not there.
        QTest::newRow("hidden child takes no edge") << QList<int> {alTop, alClient} << QList<QRect> {{5, 5, 10, 30}, {5, 5, 10, 10}} << QList<bool> {true, false}
                                                    << QList<QRect> {{5, 5, 10, 30}, {0, 0, 200, 100}};
    }
    void shouldDockAlignedChildren()
    {
        QFETCH(QList<int>, Aligns);
        QFETCH(QList<QRect>, Initial);
        QFETCH(QList<bool>, Hidden);
        QFETCH(QList<QRect>, Expected);
        QList<QWidget*> Children;
        for (qsizetype Index = 0; Index < Aligns.size(); ++Index) {
            auto* Child = new QWidget(Container);
            Child->setGeometry(Initial[Index]);
            Child->setHidden(Hidden[Index]);
            Children.append(Child);
        }
        // Aligning waits until the children have their starting bounds and visibility, since both
        // influence where the docked ones end up.
        for (qsizetype Index = 0; Index < Aligns.size(); ++Index)
            SetAlign(Children[Index], TAlign(Aligns[Index]));

        for (qsizetype Index = 0; Index < Aligns.size(); ++Index)
            QCOMPARE(Children[Index]->geometry(), Expected[Index]);
    }

    void shouldLayOutAgainWhenThingsChange()
    {
        auto* Top = new QWidget(Container);
        Top->resize(10, 20);
        Top->show();
        auto* Client = new QWidget(Container);
        Client->show();
        SetAlign(Top, alTop);
        SetAlign(Client, alClient);
        // The comparisons follow each change directly, without running the event loop, so the
        // layout must be done by the time the call returns.
        QCOMPARE(Client->geometry(), QRect(0, 20, 200, 80));

        Container->resize(300, 150);
        QCOMPARE(Client->geometry(), QRect(0, 20, 300, 130));
        Top->hide();
        QCOMPARE(Client->geometry(), QRect(0, 0, 300, 150));
        Top->show();
        QCOMPARE(Client->geometry(), QRect(0, 20, 300, 130));
        // The child keeps its height of 20 when it changes edges: 150 - 20 = 130 is both its new
        // top and the height left to the client.
        SetAlign(Top, alBottom);
        QCOMPARE(Top->geometry(), QRect(0, 130, 300, 20));
        QCOMPARE(Client->geometry(), QRect(0, 0, 300, 130));
        // A deleted child must give its strip back just like a hidden one.
        delete Top;
        QCOMPARE(Client->geometry(), QRect(0, 0, 300, 150));
    }

    void shouldKeepOnlyTheFreeSizeOfAnAlignedControl_data()
    {
        QTest::addColumn<int>("Align");
        QTest::addColumn<QRect>("Expected");
        QTest::newRow("top keeps the height") << int(alTop) << QRect(0, 0, 200, 40);
        // Of the requested 50 by 40 at (5, 6) only the height survives; position and width come
        // from docking. For the bottom, 100 - 40 = 60 gives the top.
        QTest::newRow("bottom keeps the height") << int(alBottom) << QRect(0, 60, 200, 40);
        QTest::newRow("left keeps the width") << int(alLeft) << QRect(0, 0, 50, 100);
        QTest::newRow("right keeps the width") << int(alRight) << QRect(150, 0, 50, 100);
        QTest::newRow("client keeps nothing") << int(alClient) << QRect(0, 0, 200, 100);
        QTest::newRow("unaligned takes all") << int(alNone) << QRect(5, 6, 50, 40);
    }
    void shouldKeepOnlyTheFreeSizeOfAnAlignedControl()
    {
        QFETCH(int, Align);
        QFETCH(QRect, Expected);
        auto* Child = new QWidget(Container);
        // A starting size unlike the requested one shows whether the new height or width was
        // really taken over.
        Child->setGeometry(1, 1, 10, 10);
        Child->show();
        SetAlign(Child, TAlign(Align));

        SetBounds(Child, 5, 6, 50, 40);

        QCOMPARE(Child->geometry(), Expected);
    }

    void shouldLeaveWidgetsOfAForeignLayoutAlone()
    {
        auto* Layout = new QVBoxLayout(Container);
        auto* Nested = new QHBoxLayout;
        // The nested layout is not an item holding a widget, so finding the second button takes a
        // search through the layout tree.
        Layout->addLayout(Nested);
        auto* Direct = new QPushButton(Container);
        auto* Deep = new QPushButton(Container);
        Layout->addWidget(Direct);
        Nested->addWidget(Deep);
        // Places the buttons now, so that a pending layout pass cannot change the geometry
        // remembered below.
        Layout->activate();

        for (QWidget* Child : {Direct, Deep}) {
            const QRect Before = Child->geometry();
            SetAlign(Child, alTop);
            // The requested alTop is not taken over: a widget managed by a Qt layout reports
            // alCustom, and the SetBounds call below leaves it where the layout put it.
            QCOMPARE(Align(Child), alCustom);
            SetBounds(Child, 1, 2, 3, 4);
            QCOMPARE(Child->geometry(), Before);
        }
    }

    // A wrapping text edit narrower than its frame and scroll bar shows and
    // hides its bar for ever: it needs it at any width its viewport keeps
    // without the bar, and not at the zero width it keeps with it.
    void shouldLetAScrollAreaSettleWhenNarrowed_data()
    {
        QTest::addColumn<bool>("Docked");
        QTest::newRow("bounds set") << false;
        QTest::newRow("docked beside a wide neighbour") << true;
    }
    void shouldLetAScrollAreaSettleWhenNarrowed()
    {
        QFETCH(bool, Docked);
        auto* Memo = Make<QPlainTextEdit>(Form.get(), "memo");
        Memo->setGeometry(4, 14, 185, 55);
        Memo->setPlainText(QStringLiteral("Click on a control to select it.\nThen use the grab handles to resize\nOr drag, to move the control\n"));
        Memo->show();
        // Delivers what showing the memo has posted, so that the bound created next counts events
        // from the narrowing onwards.
        QCoreApplication::sendPostedEvents();

        TEventBound Bound(Memo);
        if (Docked) {
            SetAlign(Memo, alClient);
            auto* Side = Make<QWidget>(Form.get(), "side");
            // Docked left, this takes 393 of the form's 400 pixels and leaves the memo 7, the same
            // width that the other branch sets directly.
            Side->setGeometry(0, 0, Form->width() - 7, 10);
            Side->show();
            SetAlign(Side, alLeft);
        } else {
            SetBounds(Memo, 266, 14, 7, 250);
        }
        // Each turn of the loop posts the next ones: a few passes tell a settled widget from a growing storm.
        for (int Pass = 0; Pass < 10 && !Bound.Reached(); ++Pass)
            QCoreApplication::sendPostedEvents();

        QVERIFY2(!Bound.Reached(), "the scroll bars never settle");
        // It is not enough that the events stop: the bar has to stay shown and the viewport must
        // keep some width.
        QVERIFY(Memo->verticalScrollBar()->isVisible());
        QVERIFY(Memo->viewport()->width() > 0);
    }

    void shouldMapThroughTheClientOffsetOfAForm()
    {
        // The client area of the form now starts 20 pixels below its top edge, leaving a height of
        // 300 - 20 = 280. Positions of direct children are counted from there, so the container at
        // y 30 reports a top of 10.
        Form->setProperty("gripixClientOffset", QPoint(0, 20));
        Container->move(10, 30);

        QCOMPARE(ClientRect(Form.get()), TRect::FromBounds(0, 0, 400, 280));
        QCOMPARE(Left(Container), 10);
        QCOMPARE(Top(Container), 10);
        QCOMPARE(BoundsRect(Container), TRect::FromBounds(10, 10, 200, 100));
        QCOMPARE(ClientToScreen(Form.get(), QPoint(3, 4)), Form->mapToGlobal(QPoint(3, 24)));
        QCOMPARE(ScreenToClient(Form.get(), Form->mapToGlobal(QPoint(3, 24))), QPoint(3, 4));
        // The container carries no offset of its own, so its points map unchanged.
        QCOMPARE(ClientToScreen(Container, QPoint(3, 4)), Container->mapToGlobal(QPoint(3, 4)));

        SetBounds(Container, 5, 5, 30, 40);
        // Setting works the other way round and adds the offset: 5 + 20 = 25.
        QCOMPARE(Container->geometry(), QRect(5, 25, 30, 40));
        SetTop(Container, 0);
        QCOMPARE(Container->pos(), QPoint(5, 20));

        SetAlign(Container, alTop);
        // Docking starts below the offset too, spans the form's width of 400 and keeps the height
        // of 40 set above.
        QCOMPARE(Container->geometry(), QRect(0, 20, 400, 40));
    }

    void shouldSetTheQtCursorOfACursorId_data()
    {
        QTest::addColumn<int>("Cursor");
        QTest::addColumn<int>("Shape");
        QTest::newRow("hand point") << int(crHandPoint) << int(Qt::PointingHandCursor);
        QTest::newRow("size all") << int(crSizeAll) << int(Qt::SizeAllCursor);
        QTest::newRow("size west east") << int(crSizeWE) << int(Qt::SizeHorCursor);
        QTest::newRow("size north south") << int(crSizeNS) << int(Qt::SizeVerCursor);
        // In Qt the F diagonal runs from top left to bottom right and the B diagonal from top
        // right to bottom left.
        QTest::newRow("size north-west south-east") << int(crSizeNWSE) << int(Qt::SizeFDiagCursor);
        QTest::newRow("size north-east south-west") << int(crSizeNESW) << int(Qt::SizeBDiagCursor);
        QTest::newRow("i-beam") << int(crIBeam) << int(Qt::IBeamCursor);
        QTest::newRow("cross") << int(crCross) << int(Qt::CrossCursor);
        QTest::newRow("arrow") << int(crArrow) << int(Qt::ArrowCursor);
    }
    void shouldSetTheQtCursorOfACursorId()
    {
        QFETCH(int, Cursor);
        QFETCH(int, Shape);
        SetCursor(Container, Cursor);
        QCOMPARE(int(Container->cursor().shape()), Shape);
        // The local variable Cursor hides the function of that name, so the call has to be
        // qualified.
        QCOMPARE(gripix::platform::Cursor(Container), Cursor);

        SetCursor(Container, crDefault);
        // The default id removes the widget's own cursor, so that it takes the one of its parent
        // again. This differs from crArrow, which sets an arrow explicitly.
        QVERIFY(!Container->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(gripix::platform::Cursor(Container), crDefault);
    }

    void shouldKeepTagAndAlignInTheirProperties()
    {
        // With neither property set, the tag reads as 0 and the alignment as alNone.
        QCOMPARE(Tag(Container), intptr_t(0));
        QCOMPARE(Align(Container), alNone);
        Container->setProperty("Tag", 7);
        Container->setProperty("Align", int(alLeft));
        QCOMPARE(Tag(Container), intptr_t(7));
        QCOMPARE(Align(Container), alLeft);

        SetTag(Container, intptr_t(-42));
        QCOMPARE(Container->property("Tag").toLongLong(), -42);
        Container->setProperty("Align", 99);
        // A number outside the alignments is read as alNone instead of being passed on.
        QCOMPARE(Align(Container), alNone);

        auto* Declared = new TTaggedWidget(Container);
        QCOMPARE(Tag(Declared), intptr_t(5));
        SetTag(Declared, intptr_t(9));
        // Writing must reach the declared member and not leave the value in a dynamic property
        // beside it.
        QCOMPARE(Declared->FTag, 9);
        QCOMPARE(Tag(Declared), intptr_t(9));
    }

    void shouldTellWhatKindOfControlAWidgetIs()
    {
        auto* Label = new QLabel(Container);
        auto* Image = new QWidget(Container);
        MarkGraphicControl(Image);
        auto* Button = new QPushButton(Container);

        // Labels and widgets marked as graphic are controls, but not windowed ones, although in Qt
        // each is a QWidget like the button.
        QVERIFY(IsControl(Label) && !IsWinControl(Label));
        QVERIFY(IsControl(Image) && !IsWinControl(Image));
        QVERIFY(IsWinControl(Button));
        QVERIFY(IsForm(Form.get()));
        QVERIFY(!IsForm(Button));
        QCOMPARE(GetParentForm(Button), Form.get());
        QCOMPARE(ParentControl(Form.get()), nullptr);
        QVERIFY(IsAncestorOf(Form.get(), Button));
        // A widget does not count as its own ancestor.
        QVERIFY(!IsAncestorOf(Button, Button));
    }

    void shouldReadTheOwnVisibilityFlag()
    {
        auto* Child = new QWidget(Container);
        // Qt shows a child created on a visible parent only when told to.
        QVERIFY(!Visible(Child));
        Child->show();
        QVERIFY(Visible(Child));
        Container->hide();
        // The child's own flag stays set while its parent is hidden, whereas isVisible of Qt would
        // be false here.
        QVERIFY(Visible(Child));
        QVERIFY(!Visible(Container));
        SetVisible(Container, true);
        QVERIFY(Container->isVisible());
    }

    void shouldSilenceAndRestoreOnClick_data()
    {
        QTest::addColumn<bool>("BlockedBefore");
        QTest::newRow("signals on before") << false;
        QTest::newRow("signals blocked before") << true;
    }
    void shouldSilenceAndRestoreOnClick()
    {
        QFETCH(bool, BlockedBefore);
        auto* Button = new QPushButton(Container);
        Button->blockSignals(BlockedBefore);
        QSignalSpy Clicks(Button, &QPushButton::clicked);

        // The returned state is what RestoreOnClick needs. Simply unblocking afterwards would
        // switch on signals that had been blocked beforehand.
        const bool Previous = SilenceOnClick(Button);
        Button->click();
        QCOMPARE(Clicks.size(), 0);

        RestoreOnClick(Button, Previous);
        Button->click();
        // Signals blocked before remain blocked, giving 0. Otherwise exactly the second click
        // arrives, and the silenced one is not delivered late.
        QCOMPARE(Clicks.size(), BlockedBefore ? 0 : 1);
    }

private:
    std::unique_ptr<QWidget> Form;
    // Owned by Form and valid between init and cleanup.
    QWidget* Container = nullptr;
};

// Creates the QApplication that widgets require. The moc file included after it needs the complete
// Q_OBJECT classes above, as they are declared in this source and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
