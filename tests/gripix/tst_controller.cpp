/*
 * Checks a TGripix controller made on a container widget: construction, following that container
 * between windows, switching on and off, published properties, selection, handle placement and
 * teardown. Many cases start from a TEditedForm, which supplies a form, a panel on it and a
 * controller for the panel. They add controls to the panel, select them with AddTarget or register
 * them so that a click can select them, and then read the results back. Handle rectangles are
 * compared in form coordinates, and IsWindowProcReplaced shows from outside whether a form or
 * control is hooked. Table-driven slots take their rows from the _data slot of the same name.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/gripix_p.h>
#include <gripix/registeredobj.h>
#include <gripix/platform/application.h>
#include <gripix/platform/menus.h>
#include <gripix/platform/wndproc_p.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QSplitter>

using namespace fixture;

// Test tables hold their values by meta-type, and the alignment table further down has a column of
// these sets.
Q_DECLARE_METATYPE(gripix::TBtnPosSet)

class TestController : public QObject {
    Q_OBJECT
private slots:
    void shouldRefuseAMissingOrUnsuitableOwner_data()
    {
        QTest::addColumn<QString>("OwnerKind");
        QTest::addColumn<QString>("Message");
        // clang-format off
        QTest::newRow("null") << "null" << "TGripix Owner is nil!!!";
        QTest::newRow("not a widget") << "object" << "TGripix.Create: Owner must be a TWinControl";
        // A QLabel is a QWidget, yet it gets the same refusal as a plain QObject: being a widget
        // is not enough to own a controller.
        QTest::newRow("graphic control") << "label" << "TGripix.Create: Owner must be a TWinControl";
        // clang-format on
    }
    void shouldRefuseAMissingOrUnsuitableOwner()
    {
        QFETCH(QString, OwnerKind);
        QFETCH(QString, Message);
        QObject Object;
        QLabel Label;
        QObject* Owner = OwnerKind == "null" ? nullptr : OwnerKind == "object" ? &Object
                                                                               : static_cast<QObject*>(&Label);
        try {
            TGripix Controller(Owner);
            // QFAIL returns from the slot, so a construction that wrongly succeeds cannot fall
            // through to the checks below.
            QFAIL("no exception");
        } catch (const Exception& E) {
            QCOMPARE(E.Message(), Message);
        }
        // A refused construction must not leave a half-made controller behind as a child of the
        // widget it was offered.
        QVERIFY(Label.children().isEmpty());
    }

    // Qt reparents such containers into inner parts of its composite widgets.
    void shouldEditAContainerInsideAComposite_data()
    {
        QTest::addColumn<QString>("Composite");
        QTest::addColumn<bool>("PlacedFirst");
        // clang-format off
        QTest::newRow("scroll area, placed first") << "scroll" << true;
        QTest::newRow("scroll area, placed afterwards") << "scroll" << false;
        QTest::newRow("MDI sub-window, placed first") << "mdi" << true;
        QTest::newRow("MDI sub-window, placed afterwards") << "mdi" << false;
        // clang-format on
    }
    void shouldEditAContainerInsideAComposite()
    {
        QFETCH(QString, Composite);
        QFETCH(bool, PlacedFirst);
        QWidget Window;
        Window.setGeometry(100, 100, 400, 300);
        // Made without a parent, so that in the "placed afterwards" rows the panel is a top-level
        // widget of its own while the controller is being made on it.
        auto* Panel = new QFrame;
        Panel->resize(300, 200);
        auto* Label = new QLabel(Panel);
        Label->setGeometry(20, 20, 60, 20);
        // setWidget moves the panel under the viewport of the scroll area, and addSubWindow wraps
        // it in a QMdiSubWindow. In both cases the panel's direct parent is a widget that the test
        // did not create.
        const auto Place = [&] {
            if (Composite == "scroll") {
                auto* Area = new QScrollArea(&Window);
                Area->setGeometry(0, 0, 380, 280);
                Area->setWidget(Panel);
            } else {
                auto* Area = new QMdiArea(&Window);
                Area->setGeometry(0, 0, 380, 280);
                Area->addSubWindow(Panel)->setGeometry(10, 10, 340, 250);
            }
        };
        if (PlacedFirst)
            Place();
        // In the "placed first" rows the controller meets the composite at construction; in the
        // others it has to notice the later reparenting by itself.
        auto* Controller = new TGripix(Panel);
        if (!PlacedFirst)
            Place();
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        QCOMPARE(Controller->RegisterControl(Label), 0);
        TPointer Pointer;
        Pointer.Form = &Window;
        // The pointer works in the coordinates of its Form, so the centre of the label is mapped
        // from global coordinates into the window first.
        Pointer.Click(Window.mapFromGlobal(CentreOf(Label)));
        QCOMPARE(Controller->TargetCount(), 1);
        QCOMPARE(Controller->Targets(0), Label);
        // The walk over a control's parents ends at the Parent, as in any container.
        Controller->ClearTargets();
        // The selection has just been emptied, so the count of one that follows comes from this
        // call alone. A walk that went on past the panel could also pick up the viewport or
        // sub-window around it.
        QVERIFY(Controller->AddTargetR(Label, trecParent, false));
        QCOMPARE(Controller->TargetCount(), 1);
    }

    // A splitter takes every child widget as a pane: neither the controller
    // made on it nor the surfaces it draws on are panes, and the panes keep
    // their room.
    void shouldLeaveThePanesOfASplitterItIsMadeOn()
    {
        TEditedForm F;
        auto* Split = F.Add<QSplitter>(QRect(20, 20, 300, 150));
        auto* Left = new QLabel(QStringLiteral("Left"));
        auto* Right = new QLabel(QStringLiteral("Right"));
        Split->addWidget(Left);
        Split->addWidget(Right);
        // The splitter lays its panes out in posted events.
        QCoreApplication::sendPostedEvents();
        const QRect LeftBefore = Left->geometry();
        const QRect RightBefore = Right->geometry();
        auto* Controller = new TGripix(Split);
        Controller->AddTarget(Left);
        // A pane that the controller or its surfaces had added by mistake would change the layout
        // only once posted events are delivered. Comparing before this call could pass too early.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Left->geometry(), LeftBefore);
        QCOMPARE(Right->geometry(), RightBefore);
        // Equal geometry alone would not show a hidden extra pane, so the number of panes is
        // checked as well.
        QCOMPARE(Split->count(), 2);
    }

    // Built before it is put into its window, as with Qt layouts, then moved to another window.
    void shouldFollowTheParentIntoItsWindow_data()
    {
        // Qt sends a ParentChange event only to the widget that is reparented. In the second row
        // the panel is a child of the moved widget and gets no such event itself.
        QTest::addColumn<bool>("ThroughAncestor");
        QTest::newRow("the Parent reparented") << false;
        QTest::newRow("an ancestor reparented") << true;
    }
    void shouldFollowTheParentIntoItsWindow()
    {
        QFETCH(bool, ThroughAncestor);
        auto* Moved = new QWidget;
        QWidget* Panel = ThroughAncestor ? new QFrame(Moved) : Moved;
        Panel->resize(300, 200);
        auto* Controller = new TGripix(Panel);
        auto* Label = new QLabel(Panel);
        Label->setGeometry(40, 30, 60, 20);
        // Selected while there is no window around the panel yet, so the handles already exist and
        // have to be carried over to each window in turn.
        QCOMPARE(Controller->AddTarget(Label), 0);
        QWidget First;
        QWidget Second;
        // The first pass takes the panel from no window into one, the second from one window into
        // another.
        for (QWidget* Window : {&First, &Second}) {
            // Adding Moved to the layout makes the window its parent; on the second pass that also
            // takes it out of the first window.
            Window->setGeometry(100, 100, 400, 300);
            (new QVBoxLayout(Window))->addWidget(Moved);
            Window->show();
            QVERIFY(QTest::qWaitForWindowExposed(Window));
            QCOMPARE(Controller->ParentForm(), Window);
            QVERIFY(IsWindowProcReplaced(Window));
            // In the first row the panel was its own top-level window until it was placed. Now
            // that it is a child, it must not keep a hook.
            QVERIFY(!IsWindowProcReplaced(Panel));
            for (int P = bpLeft; P <= bpBottomLeft; ++P)
                QCOMPARE(Controller->TargetObj(0)->Button(TBtnPos(P))->Layer()->parentWidget(), Window);
            Controller->Update();
            const QPoint LabelAt = Window->mapFromGlobal(Label->mapToGlobal(QPoint(0, 0)));
            // The default handle size is 5 and a handle is centred on its corner, so its top left
            // lies 5 / 2 = 2 pixels to the left of the label's corner and 2 above it.
            QCOMPARE(HandleRect(Window, Controller->TargetObj(0)->Button(bpTopLeft)).topLeft(), LabelAt - QPoint(2, 2));
        }
        // By now the panel is in Second, so the window it left must have its own procedure back.
        QVERIFY(!IsWindowProcReplaced(&First));
    }

    // A tool bar or dock widget that floats takes the Parent out of its
    // window without a new parent; docked again, it brings it back.
    void shouldFollowTheParentOutOfItsWindowWhenItFloats_data()
    {
        QTest::addColumn<bool>("Dock");
        QTest::newRow("dock widget") << true;
        QTest::newRow("tool bar") << false;
    }
    void shouldFollowTheParentOutOfItsWindowWhenItFloats()
    {
        QFETCH(bool, Dock);
        QMainWindow Window;
        Window.setGeometry(100, 100, 500, 400);
        Window.setCentralWidget(new QWidget);
        auto* Panel = new QFrame;
        // Leaves room for the label and both drags: it starts at 40,30, measures 60 by 20 and
        // moves by 10,5 on each pass. It ends at 60,40 and reaches to about 120,60, inside 160 by
        // 80.
        Panel->setMinimumSize(160, 80);
        QWidget* Floating = nullptr;
        if (Dock) {
            auto* Docked = new QDockWidget(QStringLiteral("dock"), &Window);
            Docked->setWidget(Panel);
            Window.addDockWidget(Qt::LeftDockWidgetArea, Docked);
            Floating = Docked;
        } else {
            QToolBar* Bar = Window.addToolBar(QStringLiteral("bar"));
            Bar->addWidget(Panel);
            Floating = Bar;
        }
        auto* Label = new QLabel(QStringLiteral("x"), Panel);
        Label->setGeometry(40, 30, 60, 20);
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        auto* Controller = new TGripix(Panel);
        // Aligning to a grid of 8 is on by default and would get in the way of the exact 10,5 move
        // expected below.
        Controller->SetAlignToGrid(false);
        QCOMPARE(Controller->RegisterControl(Label), 0);
        QCOMPARE(Controller->AddTarget(Label), 0);
        // Floats first and docks again on the second pass, with the same controller and selection,
        // so the way back is covered too.
        for (const bool Floated : {true, false}) {
            // As the dock widget and the tool bar float themselves.
            if (Dock)
                static_cast<QDockWidget*>(Floating)->setFloating(Floated);
            else
                Floating->setWindowFlags(Floated ? Qt::Tool | Qt::FramelessWindowHint : Qt::Widget);
            // setWindowFlags hides the widget it is called on, so the tool bar has to be shown
            // again on each pass.
            Floating->show();
            QVERIFY(QTest::qWaitForWindowExposed(Floating->window()));
            QWidget* Form = Floated ? Floating : &Window;
            // Makes sure that Qt really floated or docked the widget; otherwise the checks on the
            // controller would prove nothing.
            QCOMPARE(Floating->window(), Form);
            QCOMPARE(Controller->ParentForm(), Form);
            QVERIFY(IsWindowProcReplaced(Form));
            // The window that does not hold the panel at the moment must be free of hooks: the
            // main window while floating, the dock widget or tool bar while docked.
            QCOMPARE(IsWindowProcReplaced(Floated ? static_cast<QWidget*>(&Window) : Floating), false);
            // The hook on a registered control belongs to the control and not to the window, so it
            // must survive the change of window.
            QVERIFY(IsWindowProcReplaced(Label));
            QCOMPARE(Controller->TargetObj(0)->Button(bpTopLeft)->Layer()->parentWidget(), Form);
            Controller->Update();
            const QPoint LabelAt = Form->mapFromGlobal(Label->mapToGlobal(QPoint(0, 0)));
            QCOMPARE(HandleRect(Form, Controller->TargetObj(0)->Button(bpTopLeft)).topLeft(), LabelAt - QPoint(2, 2));
            // The move goes through the hooks of the new window.
            TPointer Pointer;
            Pointer.Form = Form;
            // Read again on each pass, because the drag of the first pass has already moved the
            // label by 10,5.
            const QPoint Start = Label->pos();
            const QPoint Centre = Form->mapFromGlobal(Label->mapToGlobal(Label->rect().center()));
            Pointer.Drag(Centre, {Centre + QPoint(10, 5)});
            QCOMPARE(Label->pos(), Start + QPoint(10, 5));
        }
    }

    // Pins down the state of a fresh controller that the other cases build on.
    void shouldStartEnabledAndEmptyWithTheFormHooked()
    {
        TEditedForm F;
        QVERIFY(F.Controller->Enabled());
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(F.Controller->RegisteredCount(), 0);
        QCOMPARE(F.Controller->BtnNum(), 8);
        // 0x01FE has bits 1 to 8 set and bit 0 clear, which makes eight usable handles, the same
        // number as BtnNum gives.
        QCOMPARE(F.Controller->EnabledBtns().ToBits(), uint16_t(0x01FE));
        QCOMPARE(F.Controller->ParentForm(), &F.Form);
        QCOMPARE(F.Controller->Parent(), F.Panel);
        QVERIFY(IsWindowProcReplaced(&F.Form));
        // The controller is a widget only in the technical sense: it is never shown, and the list
        // of the panel's controls leaves it out.
        QVERIFY(!F.Controller->isVisible());
        QVERIFY(!Controls(F.Panel).contains(F.Controller));
    }

    // In this mode Enabled is a stored value with no effect. Hooking would interfere with the form
    // editor, which handles the mouse on the form itself.
    void shouldOnlyStoreEnabledAtDesignTime()
    {
        // GIVEN a controller made for a form editor, with a registered control
        QWidget Form;
        auto* Panel = new QFrame(&Form);
        auto* Label = new QLabel(Panel);
        auto* Controller = new TGripix(Panel, gmDesignTime);
        QCOMPARE(Controller->RegisterControl(Label), 0);
        // WHEN Enabled is switched off and on again
        QVERIFY(Controller->Enabled());
        Controller->SetEnabled(false);
        QVERIFY(!Controller->Enabled());
        Controller->SetEnabled(true);
        // THEN the value is kept, and neither the form nor the control was ever hooked
        QVERIFY(Controller->Enabled());
        QVERIFY(!IsWindowProcReplaced(&Form));
        QVERIFY(!IsWindowProcReplaced(Label));
        // A new widget has mouse tracking off, so this shows that the controller did not touch the
        // form in this respect either.
        QVERIFY(!Form.hasMouseTracking());
    }

    void shouldSwitchAsAWidgetThroughEveryPath_data()
    {
        using TSwitch = void (*)(TGripix*, bool);
        QTest::addColumn<TSwitch>("Switch");
        // The table checks the type of each streamed value against its column, so every lambda is
        // cast to the plain function pointer type TSwitch first.
        QTest::newRow("enabled property") << TSwitch([](TGripix* C, bool V) { C->setProperty("enabled", V); });
        QTest::newRow("invokeMethod") << TSwitch([](TGripix* C, bool V) { QMetaObject::invokeMethod(C, "setEnabled", Q_ARG(bool, V)); });
        // QWidget::setEnabled is not virtual, so this call goes straight to the base class
        // whatever TGripix declares. The controller has to learn of the change in some other way.
        QTest::newRow("base-class pointer") << TSwitch([](TGripix* C, bool V) { static_cast<QWidget*>(C)->setEnabled(V); });
        QTest::newRow("uic's setter") << TSwitch([](TGripix* C, bool V) { C->setEnabled(V); });
    }
    void shouldSwitchAsAWidgetThroughEveryPath()
    {
        using TSwitch = void (*)(TGripix*, bool);
        QFETCH(TSwitch, Switch);
        // GIVEN an enabled controller with a registered label
        TEditedForm F;
        QLabel* Label = F.Add(QRect(40, 40, 80, 30));
        QCOMPARE(F.Controller->RegisterControl(Label), 0);
        // WHEN it is disabled as a widget
        Switch(F.Controller, false);
        // THEN it is switched off as by SetEnabled(false): nothing hooked, a click selects nothing
        QVERIFY(!F.Controller->Enabled());
        // Both kinds of hook must go: the one on the form, and the one on the control, which is
        // still registered.
        QVERIFY(!IsWindowProcReplaced(&F.Form));
        QVERIFY(!IsWindowProcReplaced(Label));
        TPointer Pointer;
        Pointer.Form = &F.Form;
        // The label covers 40 to 119 across and 40 to 69 down, so 60,50 hits it. Panel and form
        // coordinates agree here because the panel sits at the origin of the form.
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(F.Controller->TargetCount(), 0);
        // AND enabled again it works again
        Switch(F.Controller, true);
        // The label is not registered again before the next click: its registration has to outlast
        // the time the controller was off.
        QVERIFY(F.Controller->Enabled());
        Pointer.Click(QPoint(60, 50));
        QCOMPARE(F.Controller->TargetCount(), 1);
    }

    // Switched off by one path and on by another, every pair in both orders.
    void shouldAgreeWithTheWidgetWhicheverPathSwitchesIt_data()
    {
        using TSwitch = void (*)(TGripix*, bool);
        // Five paths for switching off combined with five for switching on give 25 rows, including
        // those that use the same path both ways.
        QTest::addColumn<TSwitch>("Off");
        QTest::addColumn<TSwitch>("On");
        // clang-format off
        const std::pair<const char*, TSwitch> Paths[] = {
            {"SetEnabled", [](TGripix* C, bool V) { C->SetEnabled(V); }},
            {"setEnabled", [](TGripix* C, bool V) { C->setEnabled(V); }},
            {"QWidget::setEnabled", [](TGripix* C, bool V) { static_cast<QWidget*>(C)->setEnabled(V); }},
            {"Enabled property", [](TGripix* C, bool V) { C->setProperty("Enabled", V); }},
            {"setDisabled", [](TGripix* C, bool V) { C->setDisabled(!V); }},
        };
        // clang-format on
        for (const auto& [OffName, Off] : Paths)
            for (const auto& [OnName, On] : Paths)
                QTest::addRow("off by %s, on by %s", OffName, OnName) << Off << On;
    }
    void shouldAgreeWithTheWidgetWhicheverPathSwitchesIt()
    {
        using TSwitch = void (*)(TGripix*, bool);
        QFETCH(TSwitch, Off);
        QFETCH(TSwitch, On);
        TEditedForm F;
        // Off comes first because a new controller is already on; starting with on would change
        // nothing.
        for (const bool Value : {false, true}) {
            (Value ? On : Off)(F.Controller, Value);
            QCOMPARE(F.Controller->Enabled(), Value);
            // Three views of one state have to agree after every switch: the controller's own
            // value, the widget's flag and the hook on the form.
            QCOMPARE(F.Controller->isEnabled(), Value);
            QCOMPARE(IsWindowProcReplaced(&F.Form), Value);
        }
    }

    void shouldStayOnWhenOnlyItsContainerIsDisabled()
    {
        TEditedForm F;
        F.Panel->setEnabled(false);
        // A disabled parent makes its children report disabled in Qt. The controller must tell
        // this inherited state from its own switch, which nobody has touched.
        QVERIFY(!F.Controller->isEnabled());
        QVERIFY(F.Controller->Enabled());
        QVERIFY(IsWindowProcReplaced(&F.Form));
    }

    void shouldSwitchOffAsAWidgetAfterSetEnabledSwitchedItOn()
    {
        TEditedForm F;
        QWidget* Widget = F.Controller;
        Widget->setEnabled(false);
        F.Controller->SetEnabled(true);
        QVERIFY(F.Controller->Enabled());
        // This works only if SetEnabled(true) also enabled the widget. Had it left the widget
        // disabled, Qt would see no change here, send no event, and the controller would stay on.
        Widget->setEnabled(false);
        QVERIFY(!F.Controller->Enabled());
    }

    void shouldPublishEveryPropertyWithItsDefault_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QVariant>("Default");
        const auto Row = [](const char* Name, QVariant Default) { QTest::newRow(Name) << QString(Name) << Default; };
        Row("Enabled", true);
        Row("TargetCount", 0);
        Row("EditParent", false);
        Row("MoveOnly", false);
        // Enumerations go in as their own type and not as plain numbers, so that the row holds the
        // same type as the property returns.
        Row("BtnCount", QVariant::fromValue(gripix8btns));
        Row("BtnSize", 5);
        Row("BtnAlphaBlend", 255);
        // The hexadecimal notes keep blue in the high byte and red in the low one: 0xFFFF00 is
        // full blue and green, which is cyan, and 0xFF0000 is blue.
        Row("BtnColor", QColor(Qt::cyan)); // 0xFFFF00
        Row("HoverBtnColor", QColor(Qt::cyan));
        Row("DisabledBtnColor", QColor(0x80, 0x80, 0x80));
        Row("BtnShape", QVariant::fromValue(tszbCircle));
        Row("BtnFrameColor", QColor(Qt::blue)); // 0xFF0000
        Row("HoverBtnFrameColor", QColor(Qt::blue));
        // A colour that means "no colour" is published as Qt's transparent, so the property always
        // holds a valid QColor.
        Row("DisabledBtnFrameColor", QColor(Qt::transparent)); // clNone
        Row("StretchBtnImage", true);
        Row("SelectionKey", 16);
        Row("SelectionSelectParentKey", 27);
        Row("SelectionTabKey", 9);
        Row("MoveLeftKey", 37);
        Row("MoveRightKey", 39);
        Row("MoveUpKey", 38);
        Row("MoveDownKey", 40);
        Row("DisableGridAlignKey", 18);
        Row("ShowGrid", false);
        Row("GridSize", 8);
        Row("AlignToGrid", true);
        Row("GridColor", QColor(0x80, 0x80, 0x80));
        Row("GridColorContrast", QColor(Qt::white));
        Row("MultiTargetResize", true);
        Row("StretchMovePanelImage", true);
        Row("MovePanelAlphaBlend", 255);
        Row("ApplySizes", false);
        Row("ShowFrame", true);
        Row("CarryFrame", QVariant::fromValue(Show));
        Row("ResizeFrameType", QVariant::fromValue(tszfNone));
        Row("ResizeIgnoreMethod", QVariant::fromValue(tszhNone));
    }
    void shouldPublishEveryPropertyWithItsDefault()
    {
        QFETCH(QString, Name);
        QFETCH(QVariant, Default);
        TEditedForm F(false);
        const QVariant Value = F.Controller->property(Name.toLatin1());
        // Reading an unknown name gives an invalid QVariant, so a property that is renamed or no
        // longer published fails here and is named in the message.
        QVERIFY2(Value.isValid(), qPrintable(Name));
        QCOMPARE(Value, Default);
    }

    void shouldStartWithTheDefaultMovePanelPenAndBrush()
    {
        TEditedForm F(false);
        const TCanvas* Canvas = F.Controller->MovePanelCanvas();
        QCOMPARE(Canvas->Pen().Style(), psDot);
        QCOMPARE(Canvas->Pen().Mode(), pmCopy);
        QCOMPARE(Canvas->Pen().Width(), 1);
        QCOMPARE(Canvas->Pen().Color(), clBlack);
        QCOMPARE(Canvas->Brush().Style(), bsSolid);
        QCOMPARE(Canvas->Brush().Color(), clBtnFace);
        QVERIFY(!F.Controller->BtnImage()->HasGraphic());
        const TSizeConstraints& C = F.Controller->Constraints();
        // A limit of zero means no limit, as the clamping rows further down show, so a new
        // controller restricts no size.
        QCOMPARE(C.MinWidth + C.MinHeight + C.MaxWidth + C.MaxHeight, 0);
    }

    void shouldIgnoreOutOfRangeNumbers_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Value");
        QTest::addColumn<int>("Expected");
        // clang-format off
        QTest::newRow("BtnSize 2") << "BtnSize" << 2 << 5;
        QTest::newRow("BtnSize 3") << "BtnSize" << 3 << 3;
        QTest::newRow("BtnSize 50") << "BtnSize" << 50 << 50;
        QTest::newRow("BtnSize 51") << "BtnSize" << 51 << 5;
        QTest::newRow("GridSize 0") << "GridSize" << 0 << 8;
        QTest::newRow("GridSize 1") << "GridSize" << 1 << 1;
        QTest::newRow("GridSize 50") << "GridSize" << 50 << 50;
        QTest::newRow("GridSize 51") << "GridSize" << 51 << 8;
        QTest::newRow("BtnAlphaBlend -1") << "BtnAlphaBlend" << -1 << 255;
        // Zero is a legal alpha value and must not be mistaken for an unset one.
        QTest::newRow("BtnAlphaBlend 0") << "BtnAlphaBlend" << 0 << 0;
        QTest::newRow("BtnAlphaBlend 256") << "BtnAlphaBlend" << 256 << 255;
        QTest::newRow("MovePanelAlphaBlend 0") << "MovePanelAlphaBlend" << 0 << 0;
        QTest::newRow("MovePanelAlphaBlend 256") << "MovePanelAlphaBlend" << 256 << 255;
        // clang-format on
        // Enumerations written by number, as a property editor or a settings loader does.
        // clang-format off
        QTest::newRow("BtnCount 2") << "BtnCount" << 2 << int(gripix8btns);
        QTest::newRow("BtnCount -1") << "BtnCount" << -1 << int(gripix8btns);
        QTest::newRow("BtnShape 6") << "BtnShape" << 6 << int(tszbCircle);
        QTest::newRow("CarryFrame 4") << "CarryFrame" << 4 << int(Show);
        QTest::newRow("ResizeFrameType 4") << "ResizeFrameType" << 4 << int(tszfNone);
        QTest::newRow("ResizeIgnoreMethod 3") << "ResizeIgnoreMethod" << 3 << int(tszhNone);
        // clang-format on
    }
    void shouldIgnoreOutOfRangeNumbers()
    {
        QFETCH(QString, Name);
        QFETCH(int, Value);
        QFETCH(int, Expected);
        TEditedForm F(false);
        // The result of the write is left aside; what counts is the value read back below, where
        // toInt also turns the enumerations into numbers.
        F.Controller->setProperty(Name.toLatin1(), Value);
        QCOMPARE(F.Controller->property(Name.toLatin1()).toInt(), Expected);
    }

    // Every published property that can change tells its change once, and a
    // value it already has tells nothing.
    void shouldNotifyEachChangedProperty()
    {
        TEditedForm F(false);
        const QMetaObject* Meta = F.Controller->metaObject();
        int Checked = 0;
        // Starting at propertyOffset leaves out the inherited properties and visits just those
        // that TGripix itself declares.
        for (int I = Meta->propertyOffset(); I < Meta->propertyCount(); ++I) {
            const QMetaProperty Property = Meta->property(I);
            // QWidget's own, declared again only to keep them out of Designer.
            const bool OfQWidget = QWidget::staticMetaObject.indexOfProperty(Property.name()) >= 0;
            if (!Property.isWritable() || OfQWidget)
                continue;
            QVERIFY2(Property.hasNotifySignal(), Property.name());
            const QVariant Old = Property.read(F.Controller);
            // The new value has to differ from the old one and be one that the setter accepts,
            // because an ignored value would send no signal. 10 and 11, for example, lie inside
            // the ranges of BtnSize, GridSize and both alpha values.
            QVariant New;
            if (Property.isEnumType())
                New = Old.toInt() == 0 ? 1 : 0;
            else if (Old.typeId() == QMetaType::Bool)
                New = !Old.toBool();
            else if (Old.typeId() == QMetaType::Int)
                New = Old.toInt() == 10 ? 11 : 10;
            else if (Old.typeId() == QMetaType::QColor)
                New = QColor(Old.value<QColor>() == QColor(Qt::red) ? Qt::green : Qt::red);
            else
                continue;
            QSignalSpy Spy(F.Controller, Property.notifySignal());
            // Values are not put back afterwards, so later properties are tested on a controller
            // that the earlier ones have already changed.
            QVERIFY2(Property.write(F.Controller, New), Property.name());
            QVERIFY2(Spy.count() == 1, Property.name());
            // Writes back the value just read, which is no change, so the count must stay at one.
            Property.write(F.Controller, Property.read(F.Controller));
            QVERIFY2(Spy.count() == 1, Property.name());
            ++Checked;
        }
        // Properties of other types are skipped silently above. Without this lower bound the case
        // would pass even if the loop had skipped everything.
        QVERIFY(Checked > 30);
    }

    void shouldStoreABlackHandleColourAsOne()
    {
        TEditedForm F(false);
        for (const char* Name : {"BtnColor", "HoverBtnColor", "DisabledBtnColor", "BtnFrameColor", "HoverBtnFrameColor", "DisabledBtnFrameColor"}) {
            F.Controller->setProperty(Name, QColor(Qt::black));
            // Pure black, the number 0, is stored as 1. Red sits in the lowest byte, so it reads
            // back as a red part of 1 with green and blue at 0.
            QCOMPARE(F.Controller->property(Name).value<QColor>(), QColor(1, 0, 0)); // 0x000001
        }
        // The grid colours have no such rule.
        F.Controller->SetGridColor(0);
        QCOMPARE(F.Controller->GridColor(), 0u);
    }

    void shouldShowFourOrEightHandlesByCount()
    {
        TEditedForm F;
        QLabel* Label = F.Add(QRect(50, 50, 80, 40));
        F.Controller->AddTarget(Label);
        TTargetObj* Target = F.Controller->TargetObj(0);
        F.Controller->SetBtnCount(gripix4btns);
        QCOMPARE(F.Controller->BtnNum(), 4);
        // The enumeration lists the four edges, bpLeft to bpBottom, before the four corners, so
        // with four handles exactly those up to bpBottom are visible.
        for (int P = bpLeft; P <= bpBottomLeft; ++P)
            QCOMPARE(Target->Button(TBtnPos(P))->Visible(), P <= bpBottom);
        F.Controller->SetBtnCount(gripix8btns);
        QCOMPARE(F.Controller->BtnNum(), 8);
        // The corners come back placed on the form's handle layer.
        const QPoint TopLeftOfLabel = Label->mapTo(&F.Form, QPoint(0, 0));
        for (int P = bpLeft; P <= bpBottomLeft; ++P) {
            TSizeBtn* Btn = Target->Button(TBtnPos(P));
            QVERIFY(Btn->Visible());
            QCOMPARE(Btn->Layer()->parentWidget(), &F.Form);
        }
        QCOMPARE(HandleRect(&F.Form, Target->Button(bpTopLeft)).topLeft(), TopLeftOfLabel - QPoint(2, 2));
    }

    // Whatever moves a target (its layout, a splitter, the program), the handles follow.
    void shouldLetTheHandlesFollowATargetMovedElsewhere()
    {
        TEditedForm F;
        QLabel* Label = F.Add(QRect(50, 50, 80, 40));
        F.Controller->AddTarget(Label);
        Label->move(100, 60);
        // Update is not called here: the controller has to notice the move through events, and
        // these are delivered now.
        QCoreApplication::processEvents();
        QCOMPARE(HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpTopLeft)).topLeft(), QPoint(98, 58));
        // The label keeps its position inside the panel, yet its place on the form shifts by 10,
        // so the handle goes from 98 to 108. Moves of a container have to be followed as well.
        F.Panel->move(10, 0);
        QCoreApplication::processEvents();
        QCOMPARE(HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpTopLeft)).topLeft(), QPoint(108, 58));
    }

    // A second controller on the same Parent, and its going, leave the first one's panels drawing.
    void shouldKeepItsOwnMovePanelBesideAnotherController()
    {
        TEditedForm F;
        auto* Other = new TGripix(F.Panel);
        // The overlay is not part of the public interface, so the case reaches it through the
        // private class.
        const auto OverlayOf = [](const TGripix* C) { return TGripixPrivate::Get(C)->Overlay.data(); };
        QVERIFY(OverlayOf(F.Controller) && OverlayOf(Other));
        QVERIFY(OverlayOf(F.Controller) != OverlayOf(Other));
        delete Other;
        QVERIFY(OverlayOf(F.Controller));
    }

    // The usable handles after one target of the given alignment, then
    // after a second target aligned to the top.
    void shouldNarrowUsableHandlesByAlignment_data()
    {
        QTest::addColumn<int>("Alignment");
        QTest::addColumn<TBtnPosSet>("Usable");
        QTest::newRow("none") << int(alNone) << AllBtnPositions;
        // Alignment fixes the position and all but one edge of a control. One aligned to the top
        // can change only its height, by the bottom handle.
        QTest::newRow("top") << int(alTop) << TBtnPosSet {bpBottom};
        QTest::newRow("bottom") << int(alBottom) << TBtnPosSet {bpTop};
        QTest::newRow("left") << int(alLeft) << TBtnPosSet {bpRight};
        QTest::newRow("right") << int(alRight) << TBtnPosSet {bpLeft};
        // A control that fills the remaining room has no free edge, so no handle is left.
        QTest::newRow("client") << int(alClient) << TBtnPosSet {};
    }
    void shouldNarrowUsableHandlesByAlignment()
    {
        QFETCH(int, Alignment);
        QFETCH(TBtnPosSet, Usable);
        TEditedForm F;
        QLabel* Aligned = F.Add(QRect(10, 10, 60, 30));
        QLabel* Top = F.Add(QRect(100, 100, 60, 30));
        SetAlign(Aligned, TAlign(Alignment));
        F.Controller->AddTarget(Aligned);
        QCOMPARE(F.Controller->EnabledBtns().ToBits(), Usable.ToBits());
        QCOMPARE(UsableButtons(*F.Controller).ToBits(), Usable.ToBits());
        SetAlign(Top, alTop);
        F.Controller->AddTarget(Top);
        // The product is the intersection: several targets can use just the handles that each of
        // them allows. In the "none" row bpBottom remains; in the "left" row, bpRight and bpBottom
        // have nothing in common and the set is empty.
        const TBtnPosSet Both = Usable * TBtnPosSet {bpBottom};
        QCOMPARE(F.Controller->EnabledBtns().ToBits(), Both.ToBits());
        // Deselected, the other target's handles get back what it allows alone.
        F.Controller->DeleteTarget(Top);
        QCOMPARE(UsableButtons(*F.Controller).ToBits(), Usable.ToBits());
    }

    void shouldDisableEveryHandleOfSeveralTargetsWithoutMultiTargetResize()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 60, 30));
        QLabel* B = F.Add(QRect(100, 100, 60, 30));
        F.Controller->SetMultiTargetResize(false);
        F.Controller->AddTarget(A);
        QCOMPARE(UsableButtons(*F.Controller).ToBits(), AllBtnPositions.ToBits());
        F.Controller->AddTarget(B);
        QVERIFY(UsableButtons(*F.Controller).IsEmpty());
        // A handle that cannot be used must not promise a resize by its cursor.
        QCOMPARE(F.Controller->TargetObj(1)->Button(bpLeft)->Cursor(), crDefault);
        F.Controller->DeleteTarget(B);
        QCOMPARE(UsableButtons(*F.Controller).ToBits(), AllBtnPositions.ToBits());
        F.Controller->AddTarget(B);
        // Both targets are still selected, so the setting has to reach the existing handles at
        // once, without a new selection.
        F.Controller->SetMultiTargetResize(true);
        QCOMPARE(UsableButtons(*F.Controller).ToBits(), AllBtnPositions.ToBits());
    }

    void shouldKeepRegistrationsAndClearTheSelectionWhenSwitchedOffAndOn()
    {
        TEditedForm F;
        auto* Button = F.Add<QPushButton>(QRect(10, 10, 80, 30));
        F.Controller->RegisterControl(Button);
        F.Controller->AddTarget(Button);
        QSignalSpy Clicks(Button, &QPushButton::clicked);

        F.Controller->SetEnabled(false);
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(F.Controller->RegisteredCount(), 1);
        QVERIFY(!IsWindowProcReplaced(&F.Form));
        QVERIFY(!IsWindowProcReplaced(Button));
        // With the controller off, the button works as an ordinary button again and reports its
        // click.
        Button->click();
        QCOMPARE(Clicks.count(), 1);

        // Selecting is possible while the controller is off, but switching it on starts with an
        // empty selection again.
        F.Controller->AddTarget(Button);
        F.Controller->SetEnabled(true);
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(F.Controller->RegisteredCount(), 1);
        QVERIFY(IsWindowProcReplaced(&F.Form));
        QVERIFY(IsWindowProcReplaced(Button));
        Button->click();
        // Still the one click from before: a hooked button does not report a click, even one made
        // by the program.
        QCOMPARE(Clicks.count(), 1);
    }

    void shouldKeepEachOthersHooksWithTwoControllersOnOneForm()
    {
        TEditedForm F;
        auto* Second = new TGripix(F.Panel);
        // Whoever is hooked answers the dialog-code query; nobody else does.
        const auto Answer = [&] { return Perform(&F.Form, LM_GETDLGCODE); };
        QCOMPARE(Answer(), DLGC_WANTARROWS | DLGC_WANTTAB);
        // This controller hooked the form first, so the earlier hook goes while the later one
        // stays. Switching it on again makes Second the earlier one, and the next step removes
        // that in the same way.
        F.Controller->SetEnabled(false);
        QCOMPARE(Answer(), DLGC_WANTARROWS | DLGC_WANTTAB);
        F.Controller->SetEnabled(true);
        Second->SetEnabled(false);
        QCOMPARE(Answer(), DLGC_WANTARROWS | DLGC_WANTTAB);
        F.Controller->SetEnabled(false);
        // With both controllers off nobody is left to answer, so the form has its own procedure
        // back and the query gives 0.
        QCOMPARE(Answer(), 0);
        QVERIFY(!IsWindowProcReplaced(&F.Form));
    }

    void shouldReorderRegistrations_data()
    {
        QTest::addColumn<bool>("ToFront");
        QTest::addColumn<QString>("Moved");
        QTest::addColumn<QString>("Expected");
        // clang-format off
        QTest::newRow("to back") << false << "B" << "ACDB";
        QTest::newRow("to front") << true << "B" << "DCAB";
        // X exists as a control but is never registered. Asking for it must neither add it nor
        // disturb the order.
        QTest::newRow("not registered") << true << "X" << "ABCD";
        // clang-format on
    }
    void shouldReorderRegistrations()
    {
        QFETCH(bool, ToFront);
        QFETCH(QString, Moved);
        QFETCH(QString, Expected);
        TEditedForm F(false);
        QHash<QString, QWidget*> ByName;
        for (const QString Name : {"A", "B", "C", "D", "X"})
            ByName[Name] = F.Add(QRect(0, 0, 10, 10), 0, Name);
        for (const QString Name : {"A", "B", "C", "D"})
            F.Controller->RegisterControl(ByName[Name]);
        if (ToFront)
            F.Controller->toFront(ByName[Moved]);
        else
            F.Controller->toBack(ByName[Moved]);
        QString Order;
        for (int I = 0; I < F.Controller->RegisteredCount(); ++I)
            Order += F.Controller->RegisteredObj(I)->Control->objectName();
        QCOMPARE(Order, Expected);
        // The index lookup has to agree with the new order, including for a control that was not
        // the one moved.
        QCOMPARE(F.Controller->RegisteredIndex(ByName["A"]), int(Expected.indexOf('A')));
    }

    void shouldForgetAFreedPopupMenu()
    {
        TEditedForm F(false);
        auto* Menu = new TPopupMenu;
        F.Controller->SetPopupMenu(Menu);
        QCOMPARE(F.Controller->PopupMenu(), Menu);
        delete Menu;
        // The menu is deleted from outside, so the controller must let go of its pointer or it
        // would later open a menu that is gone.
        QCOMPARE(F.Controller->PopupMenu(), nullptr);
    }

    void shouldListTheSelectedControlsInSelectionOrder()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 60, 30));
        QLabel* B = F.Add(QRect(100, 100, 60, 30));
        QVERIFY(F.Controller->getSelected().isEmpty());
        // B is selected before A although it was created after it, so the result can only come
        // from the order of selection.
        F.Controller->AddTarget(B);
        F.Controller->AddTarget(A);
        QCOMPARE(F.Controller->getSelected(), (QList<QWidget*> {B, A}));
    }

    void shouldClampToTheConstraints_data()
    {
        QTest::addColumn<int>("Min");
        QTest::addColumn<int>("Max");
        QTest::addColumn<int>("Value");
        QTest::addColumn<int>("Expected");
        // A maximum of 0 stands for no maximum; taken literally, it would turn 37 into 0. A
        // negative value is still raised to 0 when no minimum is set.
        QTest::newRow("no limits") << 0 << 0 << 37 << 37;
        QTest::newRow("negative raised to zero") << 0 << 0 << -5 << 0;
        QTest::newRow("below the minimum") << 20 << 0 << 5 << 20;
        QTest::newRow("above the maximum") << 0 << 50 << 80 << 50;
        QTest::newRow("inside") << 20 << 50 << 30 << 30;
    }
    void shouldClampToTheConstraints()
    {
        QFETCH(int, Min);
        QFETCH(int, Max);
        QFETCH(int, Value);
        QFETCH(int, Expected);
        TEditedForm F(false);
        // Width and height get the same limits, so both values of the flag passed below must lead
        // to the same result.
        F.Controller->Constraints() = {Min, Min, Max, Max};
        QCOMPARE(F.Controller->ClampToConstraints(Value, false), Expected);
        QCOMPARE(F.Controller->ClampToConstraints(Value, true), Expected);
    }

    // Handles sit centred on the corners and edge midpoints; the right and
    // bottom edges are the last pixel column and row.
    void shouldPlaceHandlesAroundTheTarget()
    {
        TEditedForm F;
        F.Controller->SetBtnSize(7);
        // The last column is 50 + 80 = 130 and the last row 40 + 40 = 80, with the midpoints at 90
        // and 60. A handle of 7 starts 3 pixels before its point, so the right one is at 127,57
        // and the bottom one at 87,77.
        QLabel* Label = F.Add(QRect(50, 40, 81, 41));
        F.Controller->AddTarget(Label);
        TTargetObj* Target = F.Controller->TargetObj(0);
        const QHash<int, QPoint> Expected {
            {bpLeft, {47, 57}},
            {bpTop, {87, 37}},
            {bpRight, {127, 57}},
            {bpBottom, {87, 77}},
            {bpTopLeft, {47, 37}},
            {bpTopRight, {127, 37}},
            {bpBottomRight, {127, 77}},
            {bpBottomLeft, {47, 77}},
        };
        for (auto It = Expected.begin(); It != Expected.end(); ++It) {
            TSizeBtn* Btn = Target->Button(TBtnPos(It.key()));
            QCOMPARE(Btn->Layer()->parentWidget(), &F.Form);
            QCOMPARE(HandleRect(&F.Form, Btn), QRect(It.value(), QSize(7, 7)));
            QVERIFY(Btn->Visible());
        }
        // A changed size re-places the handles around the same control.
        F.Controller->SetBtnSize(9);
        // Half of 9 rounds down to 4, which takes the corner 50,40 to 46,36.
        QCOMPARE(HandleRect(&F.Form, Target->Button(bpTopLeft)), QRect(46, 36, 9, 9));
        // Bounds changed elsewhere: Update lets the handles follow.
        Label->move(60, 40);
        // No events are processed before the check, so the handles have to be in place when Update
        // returns.
        F.Controller->Update();
        QCOMPARE(HandleRect(&F.Form, Target->Button(bpTopLeft)).topLeft(), QPoint(56, 36));
    }

    void shouldRestoreEverythingWhenDestroyed()
    {
        TEditedForm F;
        auto* Button = F.Add<QPushButton>(QRect(10, 10, 80, 30));
        F.Controller->AddTarget(Button);
        int Changes = 0;
        // Set only after the selection was made, so that the counter would show just those
        // notifications sent during destruction.
        F.Controller->OnTargetChange = [&](QObject*) { ++Changes; };
        delete F.Controller;
        // Destruction drops the selection without a notification, since a handler would otherwise
        // be called with a controller that is being taken apart.
        QCOMPARE(Changes, 0);
        QVERIFY(!IsWindowProcReplaced(&F.Form));
        QVERIFY(!IsWindowProcReplaced(Button));
        // Signals left blocked would leave the button dead for the program after editing has
        // ended.
        QVERIFY(!Button->signalsBlocked());
        QCOMPARE(HandleCount(F.Form), size_t(0));
    }
};

QTEST_MAIN(TestController)
#include "tst_controller.moc"
