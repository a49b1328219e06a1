// The plugin as Designer uses it: its widget-box entry, the controller it
// drops on a form being edited (switched off, shown as a marker) on every
// kind of container Designer has, and the one it makes without a parent for
// reading the default property values.
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFrame>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPluginLoader>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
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

// Designer's editor: each form sits in a sub-window of an MDI area, so none
// of its widgets is a control of the edited kind. The containers on the form
// are the ones Designer offers.
struct TEditor {
    QMdiArea Area;
    QWidget* Form = new QWidget;
    QFrame* Frame = new QFrame(Form);
    QTabWidget* Tabs = new QTabWidget(Form);
    QWidget* Page = new QWidget;
    QScrollArea* Scroll = new QScrollArea(Form);
    QMainWindow* MainForm = new QMainWindow;

    TEditor()
    {
        Area.resize(800, 600);
        Area.addSubWindow(Form)->resize(400, 300);
        Area.addSubWindow(MainForm)->resize(400, 300);
        MainForm->setCentralWidget(new QWidget);
        Frame->setGeometry(0, 0, 200, 100);
        Tabs->setGeometry(0, 100, 200, 100);
        Tabs->addTab(Page, QStringLiteral("Tab 1"));
        Scroll->setGeometry(200, 0, 200, 200);
        Scroll->setWidget(new QWidget);
        Scroll->widget()->resize(300, 300);
        Area.show();
    }
};

using TContainerOf = QWidget* (*)(TEditor&);

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Designer's property editor as the plugin finds it: by class name, with
// the signal it raises after each change the user makes.
class QDesignerPropertyEditorInterface : public QWidget {
    Q_OBJECT
signals:
    void propertyChanged(const QString& Name, const QVariant& Value);
};

Q_DECLARE_METATYPE(TContainerOf)

class TestGripixPlugin : public QObject {
    Q_OBJECT
    QPluginLoader Loader {QStringLiteral(GRIPIX_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface* Plugin = nullptr;

private slots:
    void initTestCase()
    {
        Plugin = qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
        QVERIFY2(Plugin, qPrintable(Loader.errorString()));
        // Designer initializes every plugin it loads with its core, of which
        // the plugin needs nothing; QUiLoader does not initialize plugins.
        QVERIFY(!Plugin->isInitialized());
        Plugin->initialize(nullptr);
        QVERIFY(Plugin->isInitialized());
    }

    void shouldOfferTheControllerInTheGripixGroup()
    {
        QCOMPARE(Plugin->name(), "gripix::TGripix");
        QCOMPARE(Plugin->group(), "Gripix");
        QCOMPARE(Plugin->includeFile(), "<gripix/gripix.h>");
        QVERIFY(!Plugin->isContainer());
        QVERIFY(Plugin->domXml().contains(R"(<widget class="gripix::TGripix")"));
        // The tooltip and "What's this" say what it does, in one sentence each.
        for (const QString& Text : {Plugin->toolTip(), Plugin->whatsThis()}) {
            QVERIFY2(Text.front().isUpper() && Text.endsWith(u'.'), qPrintable(Text));
            QVERIFY2(!Text.chopped(1).contains(QRegularExpression("[.:;!?]")), qPrintable(Text));
        }
    }

    void shouldShowASelectedControlWithHandlesAsItsIcon()
    {
        const QIcon Icon = Plugin->icon();
        QVERIFY(!Icon.isNull());
        const QImage Image = Icon.pixmap(24, 24).toImage();
        // Handles at the corners and edges in the default handle colours, the control inside.
        for (const QPoint& Corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23), QPoint(0, 11)})
            QCOMPARE(Image.pixelColor(Corner), QColor(Qt::blue));
        QCOMPARE(Image.pixelColor(2, 2), QColor(Qt::cyan));
        QCOMPARE(Image.pixelColor(7, 7), QColor(Qt::lightGray));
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

    void shouldDropAMarkerOnEveryContainer_data()
    {
        QTest::addColumn<TContainerOf>("ContainerOf");
        QTest::newRow("form") << TContainerOf([](TEditor& E) { return E.Form; });
        QTest::newRow("frame") << TContainerOf([](TEditor& E) -> QWidget* { return E.Frame; });
        QTest::newRow("tab page") << TContainerOf([](TEditor& E) { return E.Page; });
        QTest::newRow("scroll area contents") << TContainerOf([](TEditor& E) { return E.Scroll->widget(); });
        QTest::newRow("central widget") << TContainerOf([](TEditor& E) { return E.MainForm->centralWidget(); });
    }
    void shouldDropAMarkerOnEveryContainer()
    {
        QFETCH(TContainerOf, ContainerOf);
        // GIVEN a container of a form in the editor, and what it holds
        TEditor Editor;
        QVERIFY(QTest::qWaitForWindowExposed(&Editor.Area));
        QWidget* Container = ContainerOf(Editor);
        const QObjectList Before = Container->children();
        // WHEN the controller is dropped on it
        QWidget* Controller = nullptr;
        try {
            Controller = Plugin->createWidget(Container);
        } catch (const std::exception& E) {
            QFAIL(E.what());
        }
        // THEN it is the marker on that container, and the container got nothing else
        QCOMPARE(Controller->metaObject()->className(), "gripix::TGripix");
        QCOMPARE(Controller->parentWidget(), Container);
        QVERIFY(Controller->isVisible());
        QObjectList After = Container->children();
        After.removeOne(Controller);
        QCOMPARE(After, Before);
        QVERIFY(!Editor.Form->hasMouseTracking());
    }

    void shouldKeepTheMarkerOnAPageThatQtReparents()
    {
        // GIVEN a page made without a parent, as a paste makes it
        TEditor Editor;
        auto* Page = new QWidget;
        QWidget* Controller = Plugin->createWidget(Page);
        // WHEN the tab widget takes the page
        Editor.Tabs->addTab(Page, QStringLiteral("Tab 2"));
        Editor.Tabs->setCurrentWidget(Page);
        QVERIFY(QTest::qWaitForWindowExposed(&Editor.Area));
        // THEN the marker went with it
        QCOMPARE(Controller->parentWidget(), Page);
        QVERIFY(Controller->isVisible());
        QCOMPARE(Controller->property("Enabled"), true);
    }

    void shouldRepaintTheMarkerWhenDesignerChangesAProperty()
    {
        // GIVEN Designer's property editor and a marker on a shown form
        QDesignerPropertyEditorInterface Editor;
        QWidget Form;
        QWidget* Controller = Plugin->createWidget(&Form);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QCoreApplication::sendPostedEvents();
        TPaintCounter Counter;
        Controller->installEventFilter(&Counter);
        // WHEN the editor changes the handle colour
        Controller->setProperty("BtnColor", QColor(Qt::green));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Counter.Paints, 0);
        emit Editor.propertyChanged(QStringLiteral("BtnColor"), QColor(Qt::green));
        QCoreApplication::sendPostedEvents();
        // THEN the marker is painted again, in the new colour
        QVERIFY(Counter.Paints > 0);
        QCOMPARE(Controller->grab().toImage().pixelColor(2, 2), QColor(Qt::green));
    }

    void shouldGiveTheDefaultsWithoutAParent()
    {
        QPointer<QWidget> Controller = Plugin->createWidget(nullptr);
        QVERIFY(Controller);
        QCOMPARE(Controller->property("Enabled"), true);
        QCOMPARE(Controller->property("BtnSize"), 5);
        QCOMPARE(Controller->property("BtnColor"), QColor(Qt::cyan));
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
