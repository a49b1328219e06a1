/*
 * Works the demonstration's main window with simulated pointer and key input and reads the outcome
 * from control bounds, the status bar, menu captions and the controller's target list. init() and
 * cleanup() build and destroy a whole TDemo around each test or data row, so selection, undo stack
 * and settings do not carry over. Pointer positions are in the form's coordinates, which is why
 * points of nested controls are mapped through global ones first. Message boxes, the layout file
 * chooser and the beep are replaced by functions that record or answer; the fixture takes them out
 * again.
 */
#include "demofixture.h"

#include <gripix/sizebtn.h>
#include <gripix/targetobj.h>

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace fixture;

using TChange = std::function<void(TDemo&)>;
// Lets a column of a test table hold a function. It has to stand at namespace scope, before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TChange)

class TestMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TDemo> D;

    QString Report(const char* Name, int L, int T, int W, int H) const
    {
        // The uneven blanks belong to the expected text: the status bar is compared as a whole
        // string, so one blank more or less fails.
        return QString::asprintf("  %s -  left:%d  top:%d, width:%d  height:%d", Name, L, T, W, H);
    }
    // A free spot of the sample area: no control lies under it.
    QPoint FreeSpot() const { return D->Form->mapFromGlobal(D->Form->Panel1->mapToGlobal(QPoint(100, 260))); }
    QPoint TabCentre(int Index) const
    {
        // tabRect() is in the tab bar's own coordinates, so the point goes through global ones to
        // reach the form's. Index counts from 0, and TabSheet1 is at 0.
        QTabBar* Bar = D->Form->PageControl1->tabBar();
        return D->Form->mapFromGlobal(Bar->mapToGlobal(Bar->tabRect(Index).center()));
    }

private slots:
    void init() { D = std::make_unique<TDemo>(); }
    void cleanup() { D.reset(); }

    void shouldStartWithTheSettingsHiddenAndTheControllerOn()
    {
        TMainForm& F = *D->Form;
        QVERIFY(!F.sets->isVisible());
        QCOMPARE(F.Panel3->Caption(), QString("Show Properties"));
        // The letter is the arrow's shape, as shouldDrawTheArrowByItsCaption checks it: "s" is the
        // outlined arrow that points down.
        QCOMPARE(F.Label26->text(), QString("s"));
        QVERIFY(F.EnableGripix1->isChecked());
        QVERIFY(F.cbSizeMove->isChecked());
        QVERIFY(D->Ctrl()->Enabled());
        QCOMPARE(D->Status(), QString());
        QCOMPARE(F.windowTitle(), QString("Demo Gripix"));
        QCOMPARE(ClientRect(&F), TRect::FromBounds(0, 0, 496, 391));
        // Controls() lists siblings from the back to the front, so this fixes the stacking of the
        // window's parts as well as their number.
        QCOMPARE(Controls(&F), (QList<QWidget*> {F.StatusBar1, F.sets, F.Panel3, F.Panel1}));
        // The sample area ends at 12 + 356 = 368, which leaves 23 pixels of the 391 below it.
        QCOMPARE(BoundsRect(F.Panel1), TRect::FromBounds(0, 12, 496, 356));
        QCOMPARE(BoundsRect(F.Label1), TRect::FromBounds(195, 12, 187, 53));
        QCOMPARE(F.PageControl1->currentWidget(), F.TabSheet2);
    }

    void shouldReportTheSelectedControlAndClearTheReport()
    {
        D->Pointer.Click(D->Centre(D->Form->Label1));
        QCOMPARE(D->Status(), Report("Label1", 195, 12, 187, 53));
        // Clearing from code, without any input event, must empty the report as well.
        D->Ctrl()->ClearTargets();
        QCOMPARE(D->Status(), QString());
    }

    void shouldReportTheBoundsWhileMovingAndResizing()
    {
        TMainForm& F = *D->Form;
        // With alignment on, the odd offsets used below could be rounded to the grid and the
        // expected numbers would not hold.
        F.CheckBox8->setChecked(false); // no grid alignment
        const QPoint At = D->Centre(F.Label1);
        D->Pointer.Click(At);

        D->Pointer.Press(At);
        D->Pointer.Dispatch();
        D->Pointer.Move(At + QPoint(10, 5));
        // The button is still down here: the report already shows 195 + 10 = 205 and 12 + 5 = 17,
        // with the size unchanged.
        QCOMPARE(D->Status(), Report("Label1", 205, 17, 187, 53));
        D->Pointer.Release(At + QPoint(10, 5));
        QCOMPARE(BoundsRect(F.Label1), TRect::FromBounds(205, 17, 187, 53));
        QCOMPARE(D->Status(), Report("Label1", 205, 17, 187, 53));

        // The bounds are set past the controller, so Update() has to come before the handle's
        // position is read.
        SetBounds(F.Label1, 195, 12, 187, 53);
        D->Ctrl()->Update();
        TSizeBtn* Corner = D->Ctrl()->TargetObj(0)->Button(bpBottomRight);
        const QPoint Handle = D->Centre(Corner);
        D->Pointer.Press(Handle);
        D->Pointer.Move(Handle + QPoint(10, 5));
        // The bottom right handle leaves left and top alone and changes only the size: 187 + 10 =
        // 197 and 53 + 5 = 58.
        QCOMPARE(D->Status(), Report("Label1", 195, 12, 197, 58));
        D->Pointer.Release(Handle + QPoint(10, 5));
        QCOMPARE(D->Status(), Report("Label1", 195, 12, 197, 58));
    }

    // Whatever changes the first target's bounds, the status bar tells them
    // afterwards: a row selects (with Ctrl held for the later controls) and
    // changes, and the report must show the bounds the control then has.
    void shouldReportTheBoundsAfterEveryChange_data()
    {
        QTest::addColumn<QStringList>("Selected");
        QTest::addColumn<TChange>("Change");
        // The rows copy this lambda, because they run after the function that builds the table has
        // returned.
        auto KeyRight = [](TDemo& D) { QTest::keyClick(D.Form.get(), Qt::Key_Right); };
        QTest::newRow("undo") << QStringList {"Label1"} << TChange([=](TDemo& D) {
            KeyRight(D);
            QTest::keyClick(D.Form.get(), Qt::Key_Z, Qt::ControlModifier);
        });
        // Even spacing works between the outermost two targets, so it takes a third one to have
        // something to move.
        QTest::newRow("arrange") << QStringList {"Button2", "Button1", "Button4"} << TChange([](TDemo& D) {
            // Actions without data are passed over, since toInt() would turn them into 0, which is
            // akLefts.
            for (QAction* Action : D.Form->Arrange1->actions())
                if (Action->data().isValid() && TArrangeKind(Action->data().toInt()) == akSpaceHorz)
                    Action->trigger();
        });
        // Escape comes while the button is still held, and the release at the far point follows
        // it. The report has to match the bounds after both.
        QTest::newRow("escape in a drag") << QStringList {"Label1"} << TChange([](TDemo& D) {
            const QPoint At = D.Centre(D.Form->Label1);
            D.Pointer.Press(At);
            D.Pointer.Dispatch();
            D.Pointer.Move(At + QPoint(24, 16));
            QTest::keyClick(D.Form.get(), Qt::Key_Escape);
            D.Pointer.Release(At + QPoint(24, 16));
        });
        // The layout is saved before the key step, so restoring it has a real change to take back.
        QTest::newRow("load layout") << QStringList {"Label1"} << TChange([=](TDemo& D) {
            const QByteArray Saved = D.Ctrl()->SaveLayout();
            KeyRight(D);
            QVERIFY(D.Ctrl()->RestoreLayout(Saved));
        });
        // No gesture or command of the controller is involved here; the change comes from the
        // window growing by 40 pixels in height.
        QTest::newRow("window resize") << QStringList {"Panel4"} << TChange([](TDemo& D) { D.Form->resize(D.Form->size() + QSize(0, 40)); });
    }

    void shouldReportTheBoundsAfterEveryChange()
    {
        QFETCH(QStringList, Selected);
        QFETCH(TChange, Change);
        TMainForm& F = *D->Form;
        for (const QString& Name : Selected) {
            auto* Control = F.findChild<QWidget*>(Name);
            // The first click finds no target and selects alone; the later ones hold Ctrl to add
            // to the selection.
            D->Pointer.Modifiers = D->Ctrl()->TargetCount() ? Qt::ControlModifier : Qt::NoModifier;
            // A panel is pressed on its bare corner, beside its children.
            D->Pointer.Click(Name == "Panel4" ? F.mapFromGlobal(Control->mapToGlobal(QPoint(Control->width() - 4, 4))) : D->Centre(Control));
        }
        // The pointer keeps its modifiers between calls, so they are reset before the row's change
        // makes use of it.
        D->Pointer.Modifiers = Qt::NoModifier;
        // Makes sure that every click selected its control, as the change would otherwise run on
        // the wrong targets.
        QCOMPARE(D->Ctrl()->TargetCount(), Selected.size());
        Change(*D);
        // The expected text is built from the control's bounds after the change. A row therefore
        // needs no numbers of its own: it checks that report and control agree, not where the
        // control ended up.
        const QWidget* T = D->Ctrl()->Targets(0);
        QCOMPARE(T->objectName(), Selected[0]);
        QCOMPARE(D->Status(), Report(qPrintable(T->objectName()), T->x(), T->y(), T->width(), T->height()));
    }

    void shouldNeverSelectTaggedOrHiddenLabels_data()
    {
        // Clicked names the label whose place is pressed, Selected the control that must become
        // the target; an empty name means that nothing is selected.
        QTest::addColumn<QString>("Clicked");
        QTest::addColumn<QString>("Selected");
        // clang-format off
        QTest::newRow("Tag 1 on a panel selects the panel") << "Label2" << "Panel2";
        // clang-format on
        // The page is never hooked; the press reaches the page control as a child's press.
        // clang-format off
        QTest::newRow("Tag 1 on a page selects the page") << "Label4" << "TabSheet2";
        QTest::newRow("Tag 1 on the button panel") << "Label35" << "Panel4";
        QTest::newRow("look-only tag") << "Label38" << "";
        QTest::newRow("invisible") << "Label37" << "";
        // clang-format on
    }
    void shouldNeverSelectTaggedOrHiddenLabels()
    {
        QFETCH(QString, Clicked);
        QFETCH(QString, Selected);
        auto* Label = D->Form->findChild<QLabel*>(Clicked);
        // The hidden label is the only one of the rows that is registered. It stays out of the
        // selection because it is invisible, the others because they were not registered.
        QCOMPARE(D->Ctrl()->RegisteredIndex(Label) >= 0, Clicked == "Label37");
        // Under a hidden label lies its bare parent.
        const QPoint At = Label->isHidden() ? D->Form->mapFromGlobal(Label->parentWidget()->mapToGlobal(Label->geometry().center()))
                                            : D->Centre(Label);
        D->Pointer.Click(At);
        // With nothing selected the pointer is null, which the next line turns into the empty name
        // of the last two rows.
        QWidget* Target = D->Ctrl()->Targets(0);
        QCOMPARE(Target ? Target->objectName() : QString(), Selected);
    }

    void shouldSwitchPagesByTheirTabsWithoutSelecting()
    {
        TMainForm& F = *D->Form;
        TGripix* C = D->Ctrl();
        // A target is needed beforehand, so that the count of 0 after the click shows that
        // switching pages cleared the selection.
        C->AddTarget(F.CheckBox1);
        D->Pointer.Hover(TabCentre(0));
        // Over a tab that is not the current one the controller leaves the cursor alone, as the
        // click there belongs to the page control.
        QCOMPARE(Cursor(F.PageControl1), crDefault);

        D->Pointer.Click(TabCentre(0));
        QCOMPARE(F.PageControl1->currentWidget(), F.TabSheet1);
        QCOMPARE(C->TargetCount(), 0);
        // Switching pages must not change what is registered: the page control and Edit1 stay in,
        // and Label4 stays out.
        QVERIFY(C->RegisteredIndex(F.PageControl1) >= 0);
        QVERIFY(C->RegisteredIndex(F.Edit1) >= 0);
        QCOMPARE(C->RegisteredIndex(F.Label4), -1);

        // The active tab is the controller's again: it selects the page control.
        D->Pointer.Hover(TabCentre(0));
        QCOMPARE(Cursor(F.PageControl1), crHandPoint);
        D->Pointer.Click(TabCentre(0));
        QCOMPARE(C->Targets(0), F.PageControl1);
        QCOMPARE(F.PageControl1->currentWidget(), F.TabSheet1);
    }

    // Edit1 and its neighbours lie on the page that is not shown.
    void shouldTabOnlyThroughControlsInSight()
    {
        TMainForm& F = *D->Form;
        TGripix* C = D->Ctrl();
        // One key press per registered control gives the walk room for a full round, so a control
        // out of sight would have its turn.
        for (int Step = 0; Step < C->RegisteredCount(); ++Step) {
            QTest::keyClick(&F, Qt::Key_Tab);
            QVERIFY2(C->Targets(0)->isVisible(), qPrintable(C->Targets(0)->objectName()));
        }
        // Confirms that a registered control really is out of sight; without one the loop above
        // would show nothing.
        QVERIFY(!F.Edit1->isVisible());
        C->ClearTargets();
        C->AddTarget(F.Label1);
        // Edit1 is selected while its page is shown, and then the page is switched back. This
        // leaves a selected target that is out of sight.
        F.PageControl1->setCurrentWidget(F.TabSheet1);
        C->AddTarget(F.Edit1);
        QCOMPARE(C->TargetCount(), 2);
        F.PageControl1->setCurrentWidget(F.TabSheet2);
        const QPoint Edit1At = F.Edit1->pos();
        // The key step moves Label1 from 195 to 200, while the target on the other page must stay
        // where it is.
        QTest::keyClick(&F, Qt::Key_Right);
        QCOMPARE(F.Edit1->pos(), Edit1At);
        QCOMPARE(F.Label1->x(), 200);
    }

    void shouldBeepForKeyCodesFrom48_data()
    {
        // The limit of 48 cannot be meant in Qt's own key values: Qt::Key_Slash is 47 and must
        // beep, while Qt::Key_Left is 0x01000012 and must not. Comparing the Qt key directly would
        // fail these rows.
        QTest::addColumn<int>("Key");
        QTest::addColumn<bool>("Beeps");
        QTest::newRow("A") << int(Qt::Key_A) << true;
        QTest::newRow("digit 0") << int(Qt::Key_0) << true;
        QTest::newRow("digit 5") << int(Qt::Key_5) << true;
        QTest::newRow("F1") << int(Qt::Key_F1) << true;
        QTest::newRow("slash") << int(Qt::Key_Slash) << true;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << false;
        QTest::newRow("tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("control") << int(Qt::Key_Control) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
    }
    void shouldBeepForKeyCodesFrom48()
    {
        QFETCH(int, Key);
        QFETCH(bool, Beeps);
        int Count = 0;
        BeepProc = [&Count] { ++Count; };
        // A click is a press and a release, so a count of 1 also shows that only one of the two
        // beeps.
        QTest::keyClick(D->Form.get(), Qt::Key(Key));
        QCOMPARE(Count, Beeps ? 1 : 0);
    }

    void shouldNameTheTargetUnderThePopupPoint()
    {
        TMainForm& F = *D->Form;
        QStringList Messages;
        ShowMessageProc = [&Messages](const QString& Text) { Messages << Text; };
        D->Pointer.Click(D->Centre(F.Button2));
        // The right button opens the menu over the target chosen just before; the point remembered
        // for it is in global coordinates.
        D->Pointer.Press(D->Centre(F.Button2), Qt::RightButton);
        D->Pointer.Release(D->Centre(F.Button2), Qt::RightButton);
        QVERIFY(F.sizePops->isVisible());
        QCOMPARE(PopupPoint, F.Button2->mapToGlobal(F.Button2->rect().center()));
        F.MenuItem1->trigger();
        F.sizePops->close();

        // Without a target the same menu item has no name to tell and gives the other message.
        D->Ctrl()->ClearTargets();
        F.MenuItem1->trigger();
        QCOMPARE(Messages, (QStringList {"You just clicked - Button2", "oops!!!"}));
    }

    void shouldToggleTheControllerWithCtrlS()
    {
        TMainForm& F = *D->Form;
        // Gives the window an active control first, so that finding none after the switch shows
        // that turning the controller on or off took the focus away.
        F.Memo1->setFocus();
        QTest::keyClick(&F, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!F.EnableGripix1->isChecked());
        QVERIFY(!F.cbSizeMove->isChecked());
        QVERIFY(!D->Ctrl()->Enabled());
        QCOMPARE(ActiveControl(&F), nullptr);

        QTest::keyClick(&F, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(F.EnableGripix1->isChecked());
        QVERIFY(F.cbSizeMove->isChecked());
        QVERIFY(D->Ctrl()->Enabled());
    }

    void shouldUndoAndRedoFromTheEditMenu()
    {
        TMainForm& F = *D->Form;
        D->Pointer.Click(D->Centre(F.Label1));
        // Selecting a control is not a change that can be undone, so the stack is still empty
        // after the click.
        QVERIFY(!F.Undo1->isEnabled());
        QTest::keyClick(&F, Qt::Key_Right);
        QCOMPARE(F.Label1->x(), 200);
        // The menu caption is made from the command's own text, "Move" for a keyboard step, with
        // the word for the direction before it.
        QCOMPARE(F.Undo1->text(), QString("Undo Move"));
        QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(F.Label1->x(), 195);
        QCOMPARE(F.Redo1->text(), QString("Redo Move"));
        QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(F.Label1->x(), 200);
    }

    void shouldSwitchMarqueeAndSnapGuidesFromTheArrangeMenu()
    {
        TMainForm& F = *D->Form;
        // All five settings have to be off at the start, because each action toggles: from an
        // unknown state a trigger would prove nothing.
        QVERIFY(!D->Ctrl()->MarqueeSelect() && !D->Ctrl()->SnapToSiblings() && !D->Ctrl()->KeepInParent());
        QVERIFY(!D->Ctrl()->SnapEqualSpacing() && !D->Ctrl()->DropIntoContainers());
        F.MarqueeSelect1->trigger();
        F.SnapGuides1->trigger();
        F.EqualSpacing1->trigger();
        F.KeepInside1->trigger();
        F.DropIntoContainers1->trigger();
        QVERIFY(D->Ctrl()->MarqueeSelect() && D->Ctrl()->SnapToSiblings() && D->Ctrl()->KeepInParent());
        QVERIFY(D->Ctrl()->SnapEqualSpacing() && D->Ctrl()->DropIntoContainers());
        QCOMPARE(F.KeepInside1->text(), QString("Keep &Inside"));
    }

    // With marquee selection on, a drag from the bare sample area draws the
    // band, although the demo looks at every press; a click there clears.
    void shouldSelectWithTheMarqueeFromTheBareSampleArea()
    {
        TMainForm& F = *D->Form;
        F.MarqueeSelect1->trigger();
        // Label1 lies outside the band and is selected beforehand. Its absence from the list below
        // shows that the band replaces the selection and does not add to it.
        D->Ctrl()->AddTarget(F.Label1);
        const QPoint To = D->Form->mapFromGlobal(F.Panel1->mapToGlobal(QPoint(250, 200)));
        // In the panel's coordinates the drag runs from (100, 260) through (175, 230) to (250,
        // 200), so the band is drawn upwards and has to be normalised to x 100 to 250 and y 200 to
        // 260.
        D->Pointer.Drag(FreeSpot(), {(FreeSpot() + To) / 2, To});
        QStringList Names;
        for (QWidget* W : D->Ctrl()->getSelected())
            Names << W->objectName();
        QCOMPARE(Names, (QStringList {"Panel2", "Label3", "PageControl1", "TabSheet2"}));
        D->Pointer.Click(FreeSpot());
        QCOMPARE(D->Ctrl()->TargetCount(), 0);
    }

    // The captions of the yellow notes, of the hint below the buttons, of the
    // combo box and of the image dialog's check box fit their designed sizes.
    void shouldRaiseAndLowerOneControlFromTheArrangeMenu()
    {
        TMainForm& F = *D->Form;
        auto* Back = F.Arrange1->findChild<QAction*>("SendToBack1");
        auto* Front = F.Arrange1->findChild<QAction*>("BringToFront1");
        auto* Lefts = F.Arrange1->findChild<QAction*>("AlignLefts1");
        QVERIFY(Back && Front && Lefts);
        QCOMPARE(Front->text(), QString("Bring to &Front"));
        QCOMPARE(Back->text(), QString("Send to Bac&k"));
        D->Pointer.Click(D->Centre(F.Label1));
        // The signal is emitted by hand because the menu is not opened here, and the enabled
        // states are read right after it.
        Q_EMIT F.Arrange1->aboutToShow();
        // A single target can be raised or lowered among its siblings, but aligning needs a second
        // one to align to.
        QVERIFY(Back->isEnabled() && Front->isEnabled() && !Lefts->isEnabled());
        QWidget* Holder = F.Label1->parentWidget();
        const QList<QWidget*> Before = Controls(Holder);
        // Were Label1 in front already, raising it would change nothing and the checks below would
        // pass for no reason.
        QVERIFY(Before.last() != F.Label1);
        Front->trigger();
        QCOMPARE(Controls(Holder).last(), F.Label1);
        QCOMPARE(F.Undo1->text(), QString("Undo Arrange"));
        Back->trigger();
        QCOMPARE(Controls(Holder).first(), F.Label1);
        // Raising and lowering were two commands, so it takes two steps back to reach the order
        // recorded in Before.
        QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Controls(Holder), Before);
    }

    void shouldFitCaptionsToTheirControls()
    {
        TMainForm& F = *D->Form;
        // The list's type is spelled out because its elements are pointers to different widget
        // classes, from which no common type can be deduced.
        for (QWidget* W : std::initializer_list<QWidget*> {F.Label2, F.Label4, F.Label29, F.Label30, F.Label31, F.Label35, F.ComboBox3,
                                                           ImSelect->CheckBox1})
            QVERIFY2(W->sizeHint().width() <= W->width(), qPrintable(QString("%1: %2 > %3").arg(W->objectName()).arg(W->sizeHint().width()).arg(W->width())));
    }

    // The grid shows on the sample panel, not through the panels on it.
    void shouldKeepTheGridBehindChildPanels()
    {
        TMainForm& F = *D->Form;
        // Both grid colours are set to red, so that a dot counts whichever of the two it is drawn
        // in.
        D->Ctrl()->SetGridColor(clRed);
        D->Ctrl()->SetGridColorContrast(clRed);
        D->Ctrl()->SetShowGrid(true);
        const QImage Shot = F.Panel1->grab().toImage();
        const auto RedDots = [&](QRect Area) {
            int Count = 0;
            // Each comparison yields 0 or 1, so the sum is the number of red pixels; the bounds of
            // the area are inclusive.
            for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
                for (int X = Area.left(); X <= Area.right(); ++X)
                    Count += Shot.pixelColor(X, Y) == QColor(Qt::red);
            return Count;
        };
        // Shows that the grid is drawn at all. Without this, the zero counts inside the child
        // panels would also hold for a picture with no grid.
        QVERIFY(RedDots(QRect(0, 200, 40, 40)) > 0);
        for (QWidget* Panel : {static_cast<QWidget*>(F.Panel2), static_cast<QWidget*>(F.Panel4)})
            QCOMPARE(RedDots(QRect(Panel->mapTo(F.Panel1, QPoint(2, 2)), Panel->size() - QSize(4, 4))), 0);
    }

    void shouldRegisterTheWholeWindowOnADoubleClickOnIt()
    {
        TMainForm& F = *D->Form;
        // The check box turns the controller off, so that the double click reaches the window
        // itself; it is turned on again before the registrations are read.
        F.cbSizeMove->setChecked(false);
        // The window's own surface shows only where the sample area is not.
        F.Panel1->hide();
        // The point lies 40 pixels above the status bar, on the surface that hiding Panel1 has
        // laid bare.
        QTest::mouseDClick(&F, Qt::LeftButton, {}, F.mapFromGlobal(F.StatusBar1->mapToGlobal(QPoint(10, -40))));
        F.Panel1->show();
        F.cbSizeMove->setChecked(true);

        TGripix* C = D->Ctrl();
        for (QWidget* Registered : std::initializer_list<QWidget*> {F.CheckBox2, F.Panel6, F.Label7, F.SpinEdit1, F.Label26, F.StatusBar1, F.Label1})
            QVERIFY2(C->RegisteredIndex(Registered) >= 0, qPrintable(Registered->objectName()));
        // The settings area, its title strip and the controller's own check box must stay out, or
        // the demonstration could no longer be operated while the controller is on.
        for (QWidget* Left : std::initializer_list<QWidget*> {F.sets, F.Panel3, F.cbSizeMove, F.Panel1, F.Label38, F.Label2})
            QVERIFY2(C->RegisteredIndex(Left) < 0, qPrintable(Left->objectName()));
        // The check box stays a plain check box.
        F.cbSizeMove->setChecked(false);
        QVERIFY(!C->Enabled());
    }

    void shouldDrawTheArrowByItsCaption_data()
    {
        QTest::addColumn<QString>("Caption");
        QTest::addColumn<bool>("Filled");
        QTest::addColumn<bool>("Up");
        // clang-format off
        QTest::newRow("p") << "p" << true << true;
        QTest::newRow("q") << "q" << true << false;
        QTest::newRow("r") << "r" << false << true;
        QTest::newRow("s") << "s" << false << false;
        // clang-format on
    }
    void shouldDrawTheArrowByItsCaption()
    {
        QFETCH(QString, Caption);
        QFETCH(bool, Filled);
        QFETCH(bool, Up);
        TArrowLabel Arrow;
        Arrow.resize(11, 12);
        Arrow.setText(Caption);
        const QImage Image = Arrow.grab().toImage();
        // Taking the ink from the palette keeps the pixel checks independent of the desktop's
        // colours.
        const QRgb Ink = Arrow.palette().color(QPalette::WindowText).rgb();
        // The base line is the wide edge: at the bottom pointing up, at the top pointing down.
        QCOMPARE(Image.pixel(2, 7) == Ink, Up);
        QCOMPARE(Image.pixel(2, 3) == Ink, !Up);
        // The point in the middle lies inside the outline, so it has the ink only when the arrow
        // is filled.
        QCOMPARE(Image.pixel(5, 5) == Ink, Filled);
    }

    void shouldFollowThePointerAndThePanelWithTheArrow()
    {
        TMainForm& F = *D->Form;
        // The arrow stands 3 pixels after a centred caption: with a panel 496 wide and a caption
        // 100 wide that is 248 + 50 + 3 = 301. The width is read at each call, so this also holds
        // after the window is resized.
        const auto ExpectedLeft = [&F](const QString& Caption) {
            return F.Panel3->width() / 2 + QFontMetrics(F.Panel3->font()).horizontalAdvance(Caption) / 2 + 3;
        };
        const QPoint Strip = D->Centre(F.Panel3) - QPoint(100, 0);
        D->Pointer.Hover(Strip);
        // The letters are followed through a whole round: "q" is filled, for the pointer on the
        // strip, and "r" outlined, for the pointer elsewhere. The direction turns with the next
        // pointer move after opening, not with the click, which still leaves "q".
        QCOMPARE(F.Label26->text(), QString("q"));
        D->Pointer.Click(Strip);
        QVERIFY(F.sets->isVisible());
        QCOMPARE(F.Panel3->Caption(), QString("Hide"));
        QCOMPARE(F.Label26->text(), QString("q"));
        QCOMPARE(F.Label26->x(), ExpectedLeft("Hide"));
        QCOMPARE(F.Panel3->y() - F.sets->y(), 188);

        D->Pointer.Hover(FreeSpot());
        QCOMPARE(F.Label26->text(), QString("r"));
        // The strip has moved down since the settings opened, so its position is worked out again
        // and Strip no longer fits.
        D->Pointer.Hover(D->Centre(F.Panel3) - QPoint(100, 0));
        QCOMPARE(F.Label26->text(), QString("p"));
        D->Pointer.Click(D->Centre(F.Panel3) - QPoint(100, 0));
        QCOMPARE(F.Panel3->Caption(), QString("Show Properties"));
        QVERIFY(!F.sets->isVisible());

        F.resize(F.width() + 101, F.height());
        QCOMPARE(F.Label26->x(), ExpectedLeft("Show Properties"));
    }

    void shouldRegisterAnEmbeddedForm()
    {
        // Only direct children are listed, so a form nested deeper cannot disturb the count.
        const QList<TForm*> Before = D->Form->Panel1->findChildren<TForm*>(QString(), Qt::FindDirectChildrenOnly);
        D->Form->Button5->click();
        const QList<TForm*> After = D->Form->Panel1->findChildren<TForm*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(After.size(), Before.size() + 1);
        // Qt appends a new child to its parent's list, so the last entry is the form that the
        // button has just added.
        QVERIFY(After.last()->isVisible());
        QVERIFY(D->Ctrl()->RegisteredIndex(After.last()) >= 0);
    }

    // File > "Save Layout..." and "Load Layout...": the bounds come back, a
    // name without a suffix gets ".json", and what cannot be read or written
    // is shown as a warning.
    void shouldSaveAndLoadTheLayoutThroughTheFileMenu()
    {
        TMainForm& F = *D->Form;
        QTemporaryDir Dir;
        QString Path = Dir.filePath("layout");
        // Path is captured by reference, so each assignment further down changes the answer of the
        // next save or load.
        ChooseLayoutFileProc = [&Path](TLayoutFileMode) { return Path; };
        QStringList Messages;
        ShowMessageProc = [&Messages](const QString& Text) { Messages << "message: " + Text; };
        ShowWarningProc = [&Messages](const QString& Text) { Messages << Text; };
        const QRect Before = F.Button2->geometry();
        F.SaveLayout1->trigger();
        QVERIFY(QFile::exists(Dir.filePath("layout.json")));
        QVERIFY(!QFile::exists(Path));
        Path = Dir.filePath("layout.json");
        // The button is moved from code and not by a gesture, so the only command on the undo
        // stack is the one that loading pushes.
        F.Button2->move(F.Button2->pos() + QPoint(20, 10));
        F.LoadLayout1->trigger();
        QCOMPARE(F.Button2->geometry(), Before);
        QCOMPARE(F.Undo1->text(), QString("Undo Restore Layout"));
        QCOMPARE(Messages, QStringList());

        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The content is well-formed JSON, so it is the version that gets the file refused, and
        // the warning has to name it.
        File.write(R"({"version": 3, "controls": {}})");
        File.close();
        F.LoadLayout1->trigger();
        QCOMPARE(Messages.size(), 1);
        QVERIFY2(Messages[0].contains("\"version\" 3"), qPrintable(Messages[0]));

        // Opening with truncation and closing at once leaves a file of 0 bytes, which has a
        // message of its own.
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.close();
        F.LoadLayout1->trigger();
        QCOMPARE(Messages.size(), 2);
        QVERIFY2(Messages[1].endsWith("the file is empty"), qPrintable(Messages[1]));

        // The directory does not exist, so the file cannot be created; the warning must give the
        // full path.
        Path = Dir.filePath("missing/layout.json");
        F.SaveLayout1->trigger();
        QCOMPARE(Messages.size(), 3);
        QVERIFY2(Messages[2].contains(Path), qPrintable(Messages[2]));
    }

    // The image dialog is placed by its frame, and its error boxes open over it.
    void shouldOpenTheImageDialogAndItsErrorsOverIt()
    {
        QCOMPARE(ImSelect->frameGeometry().topLeft(), QPoint(0, 0));
        QTemporaryDir Dir;
        const QString Broken = Dir.filePath("broken.png");
        QFile File(Broken);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write("not a picture");
        File.close();
        // Capturing the path by reference will do here, because the click that calls the function
        // happens before this test returns.
        ImSelect->opd1->ExecuteProc = [&Broken](TOpenPictureDialog& Dialog) {
            Dialog.SetFileName(Broken);
            return true;
        };
        // Another window is active, as when the dialog was opened from it.
        ImSelect->show();
        // With the main window active, a box that simply took the active window as its parent
        // would get the wrong one, and the last comparison would catch it.
        D->Form->activateWindow();
        QWidget* BoxParent = nullptr;
        // Queued before the click, because the error box runs its own event loop and click()
        // returns only once the box is closed. The parent is read before closing, while the box
        // surely still exists.
        QTimer::singleShot(0, [&BoxParent] {
            if (QWidget* Box = QApplication::activeModalWidget()) {
                BoxParent = Box->parentWidget();
                Box->close();
            }
        });
        ImSelect->BitBtn1->click();
        ImSelect->hide();
        // Also fails when no box came up, since BoxParent is then still null.
        QCOMPARE(BoxParent, ImSelect);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
