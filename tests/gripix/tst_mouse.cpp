/*
 * Plays mouse sessions on a form under edit and checks selecting, moving, resizing, handle hover,
 * cursors, the popup menu and the drag events. Before each test init builds a form with one
 * registered but unselected Label, and a TPointer that works in form coordinates. A press on a
 * control is handled in two steps: the message posts a click, and handling that click selects or
 * starts the move. Tests that look at the state in the middle of a drag therefore call Dispatch
 * after Press. cleanup drops the handlers before its last click, as they may refer to locals of
 * the finished test.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/application.h>
#include <gripix/platform/input_p.h>
#include <gripix/platform/menus.h>
#include <gripix/platform/wndproc_p.h>

#include <QLineEdit>
#include <QSpinBox>

using namespace fixture;

namespace {

// Every drag event of a controller, as text, in the order they came.
struct TDragLog {
    // Filled by handlers that capture this, so the log must stay where it was built until the
    // handlers are replaced or dropped.
    QStringList Lines;
    explicit TDragLog(TGripix* C)
    {
        // The state is written as its number: 1 for a move and 2 for a resize in the lines
        // expected below.
        C->OnStartSizeMove = [this](QObject*, TSCState S) { Lines << QString("start %1").arg(S); };
        C->OnDuringSizeMove = [this](QObject*, int dx, int dy, TSCState S) { Lines << QString("during %1 %2 %3").arg(dx).arg(dy).arg(S); };
        C->OnEndSizeMove = [this](QObject*, TSCState S) { Lines << QString("end %1").arg(S); };
    }
};

} // namespace

class TestMouse : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    QLabel* Label = nullptr;
    // Holds a plain pointer to the form inside F, so it is let go before F.
    std::unique_ptr<TPointer> Pointer;

    // Computed from where the widget is at the moment of the call. Tests that add offsets to it
    // during a drag count on the widget staying in place until the drag ends; with sizes applied
    // live, a second call would give a shifted point.
    QPoint Centre(const QWidget* W) const { return F->Form.mapFromGlobal(CentreOf(W)); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Label = F->Add(QRect(40, 40, 100, 50), 0, "Label");
        // Registered but not selected: tests that need a target from the start call AddTarget
        // themselves.
        F->Controller->RegisterControl(Label);
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
    }
    void cleanup()
    {
        // Whatever a test starts has to be finished by its end, or the captured mouse would reach
        // into the next test.
        QCOMPARE(GetCapture(), nullptr);
        // Qt keeps the last test event's buttons as the pointer's state; the
        // handlers of the test may refer to its locals, which are gone.
        ForgetEvents(*F->Controller);
        // A point clear of Label, so this click leaves the buttons up without touching the
        // control.
        Pointer->Click(QPoint(390, 290));
        Pointer.reset();
        F.reset();
    }

    void shouldSelectOnTheFirstClickAndMoveOnTheSecondPress()
    {
        TDragLog Log(F->Controller);
        // Label is not selected yet, so this whole drag merely selects it: no movement and no drag
        // events.
        Pointer->Drag(Centre(Label), {Centre(Label) + QPoint(20, 0)});
        QCOMPARE(F->Controller->Targets(0), Label);
        QCOMPARE(Label->pos(), QPoint(40, 40));
        QVERIFY(Log.Lines.isEmpty());

        Pointer->Press(Centre(Label));
        // The press has just posted the click; the move state, the cursor and the capture come
        // about when it is handled here.
        Pointer->Dispatch();
        QCOMPARE(F->Controller->State(), scsMoving);
        QCOMPARE(Cursor(Label), crSizeAll);
        QCOMPARE(GetCapture(), Label);
        Pointer->Move(Centre(Label) + QPoint(13, -13));
        Pointer->Release(Centre(Label) + QPoint(13, -13));
        // The offset (13, -13) snaps towards zero to (8, -8) on the grid of 8, so the label lands
        // on 40 + 8 = 48 and 40 - 8 = 32.
        QCOMPARE(Label->pos(), QPoint(48, 32));
        QCOMPARE(Cursor(Label), crHandPoint);
        QCOMPARE(F->Controller->State(), scsReady);
        // One during line for a move and a release at the same point: the release brings no new
        // offset. The logged offset is the snapped one.
        QCOMPARE(Log.Lines, (QStringList {"start 1", "during 8 -8 1", "end 1"}));
    }

    // Qt makes the press that follows a click at once the second of a double
    // click; it is a press all the same.
    void shouldMoveOnAPressRightAfterTheSelectingClick()
    {
        // Double clicks are recognised by Qt from the timing of window events, so the events have
        // to go through the window and not straight to the label.
        QWindow* Window = F->Form.windowHandle();
        const QPoint At = Centre(Label);
        QTest::mouseClick(Window, Qt::LeftButton, {}, At);
        QCOMPARE(F->Controller->Targets(0), Label);
        // QTest keeps its clicks apart by the double-click interval: take it back.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mousePress(Window, Qt::LeftButton, {}, At);
        QCOMPARE(F->Controller->State(), scsMoving);
        // Both offsets are multiples of 8, so snapping leaves them as they are: 40 + 16 = 56 and
        // 40 + 8 = 48.
        QTest::mouseMove(Window, At + QPoint(16, 8));
        QTest::mouseRelease(Window, Qt::LeftButton, {}, At + QPoint(16, 8));
        QCOMPARE(Label->pos(), QPoint(56, 48));
    }

    // Qt may deliver the pointer's next moves before the posted click: the
    // drag still counts from where the button went down, so that the
    // control lands under the pointer.
    void shouldMeasureTheDragFromThePressWhenMovesCameFirst()
    {
        F->Controller->AddTarget(Label);
        Pointer->Press(Centre(Label));
        Pointer->Move(Centre(Label) + QPoint(10, 0));

        Pointer->Dispatch();
        Pointer->Move(Centre(Label) + QPoint(20, 0));
        Pointer->Release(Centre(Label) + QPoint(20, 0));

        // Counted from the press, the offset is 20 and snaps to 16, giving 56. Counted from the
        // pointer's place when the click was handled, it would be 10, which snaps to 8 and gives
        // 48.
        QCOMPARE(Label->pos(), QPoint(56, 40));
    }

    void shouldSnapTheOffsetToTheGrid_data()
    {
        QTest::addColumn<int>("Offset");
        QTest::addColumn<bool>("GridKeyHeld");
        QTest::addColumn<int>("Moved");
        // Offsets below a full grid step do not move the label at all. Rounding to the nearest
        // step would already turn 4 to 7 into 8.
        for (int Offset = 0; Offset <= 7; ++Offset)
            QTest::addRow("%d", Offset) << Offset << false << 0;
        QTest::newRow("13") << 13 << false << 8;
        // Negative offsets are cut towards zero as well; rounding down would give -16.
        QTest::newRow("-13") << -13 << false << -8;
        // The grid key is set to -1 below, which counts as held, so the offset is used unsnapped.
        QTest::newRow("13 with the grid key held") << 13 << true << 13;
    }
    void shouldSnapTheOffsetToTheGrid()
    {
        QFETCH(int, Offset);
        QFETCH(bool, GridKeyHeld);
        QFETCH(int, Moved);
        F->Controller->AddTarget(Label);
        if (GridKeyHeld)
            F->Controller->SetDisableGridAlignKey(-1);
        Pointer->Drag(Centre(Label), {Centre(Label) + QPoint(Offset, 0)});
        QCOMPARE(Label->x(), 40 + Moved);
    }

    void shouldAddAndRemoveWithTheSelectionKey()
    {
        QLabel* Other = F->Add(QRect(200, 40, 60, 30));
        F->Controller->RegisterControl(Other);
        F->Controller->AddTarget(Label);
        Pointer->Modifiers = Qt::ShiftModifier;
        Pointer->Click(Centre(Other));
        // The list keeps the order in which the targets were added.
        QCOMPARE(F->Controller->getSelected(), (QList<QWidget*> {Label, Other}));
        // With the selection key down a press changes the selection and starts no move, for adding
        // as well as for removing.
        QCOMPARE(F->Controller->State(), scsReady);
        Pointer->Click(Centre(Label));
        QCOMPARE(F->Controller->getSelected(), (QList<QWidget*> {Other}));
        QCOMPARE(F->Controller->State(), scsReady);
        // Away from every registered control the selection stays...
        Pointer->Click(QPoint(350, 280));
        QCOMPARE(F->Controller->TargetCount(), 1);
        // ...and a plain click clears it.
        Pointer->Modifiers = Qt::NoModifier;
        Pointer->Click(QPoint(350, 280));
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    // A press on the bare Parent reaches the controller as a child's press.
    void shouldClearTheSelectionOnAPressBesideTheControls()
    {
        F->Controller->AddTarget(Label);
        Pointer->Click(QPoint(300, 200));
        QCOMPARE(F->Controller->TargetCount(), 0);
        // With OnMouseDown assigned, such a press is only taken over a registered control.
        F->Controller->AddTarget(Label);
        int Offered = 0;
        F->Controller->OnMouseDown = [&](QObject*, QWidget*, TPoint, bool&) { ++Offered; };
        Pointer->Click(QPoint(300, 200));
        QCOMPARE(F->Controller->TargetCount(), 1);
        // The handler is not even asked about a press beside the registered controls, and the
        // selection above survives it.
        QCOMPARE(Offered, 0);
    }

    void shouldStartNoMoveOnARefusingTarget_data()
    {
        QTest::addColumn<qintptr>("Tag");
        QTest::addColumn<int>("Alignment");
        QTest::newRow("block move") << qintptr(2019) << int(alNone);
        QTest::newRow("block all") << qintptr(2021) << int(alNone);
        QTest::newRow("aligned") << qintptr(0) << int(alBottom);
    }
    void shouldStartNoMoveOnARefusingTarget()
    {
        QFETCH(qintptr, Tag);
        QFETCH(int, Alignment);
        SetTag(Label, Tag);
        SetAlign(Label, TAlign(Alignment));
        F->Controller->AddTarget(Label);
        // Read after SetAlign, because aligning may itself change the geometry; the comparison is
        // about the drag alone.
        const QRect Before = Label->geometry();
        Pointer->Drag(Centre(Label), {Centre(Label) + QPoint(30, 30)});
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(Label->geometry(), Before);
        QVERIFY(Cursor(Label) != crSizeAll);
    }

    // A release that came before the deferred click was handled must not
    // leave the control following a pointer whose button is up.
    void shouldOnlySelectWhenTheButtonWasReleasedFirst()
    {
        F->Controller->AddTarget(Label);
        // Puts the pointer over the label with no button down. The bare message that follows
        // claims a press, but by the time its click is handled the button is found up.
        Pointer->Hover(Centre(Label));
        // The position is in the label's own coordinates: (50, 25) is the middle of its 100 x 50.
        Perform(Label, LM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 25));
        Pointer->Dispatch();
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(GetCapture(), nullptr);
        QCOMPARE(F->Controller->Targets(0), Label);
    }

    void shouldDropAClickWhileOneIsPending()
    {
        int Requests = 0;
        F->Controller->OnMouseDown = [&](QObject*, QWidget*, TPoint, bool&) { ++Requests; };
        Pointer->Hover(Centre(Label));
        Perform(Label, LM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 25));
        // The click of the first message is still posted, so this one is dropped before
        // OnMouseDown hears of it.
        Perform(Label, LM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 25));
        QCOMPARE(Requests, 1);
        Pointer->Dispatch();
        QCOMPARE(F->Controller->TargetCount(), 1);
        Perform(Label, LM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 25));
        // Handling the posted click has made room for the next one, so this press is offered
        // again.
        QCOMPARE(Requests, 2);
        Pointer->Dispatch();
    }

    // A handle pressed while a click is still posted starts its resize, and
    // the click, handled during it, is dropped: the resize counts from the
    // handle's press.
    void shouldResizeFromTheHandleWhileAClickIsPosted()
    {
        auto* Beside = F->Add(QRect(200, 40, 60, 50));
        F->Controller->RegisterControl(Beside);
        // Without the grid the drag by 10 shows up unchanged in the width, 100 + 10 = 110.
        F->Controller->SetAlignToGrid(false);
        F->Controller->AddTarget(Label);
        Pointer->PressAtOnce(Centre(Beside));
        Pointer->Release(Centre(Beside));
        const QPoint Handle = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer->PressAtOnce(Handle);
        QCOMPARE(F->Controller->State(), scsSizing);
        // The click on Beside is handled here, in the middle of the resize. Had it been obeyed,
        // Beside would have replaced Label as the target.
        Pointer->Dispatch();
        Pointer->Move(Handle + QPoint(10, 0));
        Pointer->Release(Handle + QPoint(10, 0));
        QCOMPARE(Label->geometry(), QRect(40, 40, 110, 50));
        QCOMPARE(F->Controller->TargetCount(), 1);
        QCOMPARE(F->Controller->Targets(0), Label);
    }

    void shouldLetOnMouseDownCancelTheClick()
    {
        QWidget* Reported = nullptr;
        TPoint ReportedAt;
        F->Controller->OnMouseDown = [&](QObject* Sender, QWidget* Target, TPoint At, bool& Handled) {
            QCOMPARE(Sender, F->Controller);
            Reported = Target;
            ReportedAt = At;
            Handled = true;
        };
        Pointer->Click(QPoint(45, 47));
        QCOMPARE(Reported, Label);
        // The position is relative to the target: (45, 47) less the label's corner (40, 40).
        QCOMPARE(ReportedAt, QPoint(5, 7));
        // Setting Handled keeps the click from selecting, although the press was on a registered
        // control.
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldResizeThroughAHandle_data()
    {
        QTest::addColumn<int>("Pos");
        QTest::addColumn<QRect>("Expected");
        // Bounds 40, 40, 100 x 50, dragged by (10, -5) without grid alignment.
        QTest::newRow("left ignores vertical") << int(bpLeft) << QRect(50, 40, 90, 50);
        QTest::newRow("right ignores vertical") << int(bpRight) << QRect(40, 40, 110, 50);
        QTest::newRow("top ignores horizontal") << int(bpTop) << QRect(40, 35, 100, 55);
        QTest::newRow("bottom ignores horizontal") << int(bpBottom) << QRect(40, 40, 100, 45);
        QTest::newRow("bottom right uses both") << int(bpBottomRight) << QRect(40, 40, 110, 45);
        // Moving a left or top edge changes position and size in opposite directions: left 40 + 10
        // = 50 with width 100 - 10 = 90, top 40 - 5 = 35 with height 50 + 5 = 55.
        QTest::newRow("top left uses both") << int(bpTopLeft) << QRect(50, 35, 90, 55);
    }
    void shouldResizeThroughAHandle()
    {
        QFETCH(int, Pos);
        QFETCH(QRect, Expected);
        TDragLog Log(F->Controller);
        F->Controller->SetAlignToGrid(false);
        F->Controller->AddTarget(Label);
        TSizeBtn* Btn = F->Controller->TargetObj(0)->Button(TBtnPos(Pos));
        const QPoint At = HandleRect(&F->Form, Btn).center();
        Pointer->Drag(At, {At + QPoint(10, -5)});
        QCOMPARE(Label->geometry(), Expected);
        QCOMPARE(Log.Lines.first(), QString("start 2"));
        QCOMPARE(Log.Lines.last(), QString("end 2"));
        // The position is reset at the end of the drag.
        QCOMPARE(F->Controller->DragBtnPos(), bpNone);
    }

    void shouldStartNoResizeFromARefusedHandle()
    {
        TDragLog Log(F->Controller);
        SetTag(Label, 2002); // only the bottom handle is usable
        F->Controller->AddTarget(Label);
        TSizeBtn* Left = F->Controller->TargetObj(0)->Button(bpLeft);
        Pointer->Drag(HandleRect(&F->Form, Left).center(), {HandleRect(&F->Form, Left).center() + QPoint(20, 0)});
        QCOMPARE(Label->geometry(), QRect(40, 40, 100, 50));
        QVERIFY(Log.Lines.isEmpty());
        // The refused press leaves no pressed position behind, so the keys keep working.
        QCOMPARE(F->Controller->DragBtnPos(), bpNone);
        // The handle itself still records the press, although the controller has refused the
        // resize.
        QVERIFY(Left->Pressed);
        // Lifts the restriction from the label, so that the arrow key below can move it by one
        // step of 8.
        SetTag(Label, 0);
        const QRect Before = Label->geometry();
        QTest::keyClick(&F->Form, Qt::Key_Right);
        QCOMPARE(Label->geometry(), Before.translated(8, 0));
    }

    void shouldIgnoreHandlesInMoveOnlyMode()
    {
        F->Controller->SetMoveOnly(true);
        F->Controller->AddTarget(Label);
        TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        Pointer->Drag(HandleRect(&F->Form, Right).center(), {HandleRect(&F->Form, Right).center() + QPoint(20, 0)});
        QCOMPARE(Label->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(F->Controller->DragBtnPos(), bpNone);
    }

    // A handle's hover events may free what lies under the pointer or
    // change the selection; the event that caused them then goes nowhere.
    void shouldSurviveHandleHooksThatFreeOrDeselect()
    {
        // Starts 10 to the right of Label's edge, which leaves room for Label's right handle
        // between the two.
        auto* Beside = F->Add(QRect(150, 40, 60, 50));
        F->Controller->RegisterControl(Beside);
        F->Controller->AddTarget(Label);
        const QPoint OnHandle = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer->Hover(OnHandle);
        QVERIFY(F->Controller->TargetObj(0)->Button(bpRight)->Hovered);
        // Becomes null once the label is deleted, so the check below works, and deleting it again
        // in a further unhover does nothing.
        const QPointer<QLabel> Gone = Beside;
        F->Controller->onButtonUnhover = [&](QObject*) { delete Gone.data(); };
        const QPoint Local(5, 5);
        QMouseEvent Move(QEvent::MouseMove, Local, Beside->mapToGlobal(Local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent straight to Beside while the handle is still hovered. Leaving the handle runs the
        // hook, which deletes the very receiver of this event, so the event must not be passed on
        // to it afterwards.
        QApplication::sendEvent(Beside, &Move);
        QVERIFY(!Gone);

        // A hovered handle hidden inside a loop over the targets leaves once the loop is done.
        F->Controller->onButtonUnhover = {};
        Pointer->Hover(HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpTopLeft)).center());
        int Leaves = 0;
        F->Controller->onButtonUnhover = [&](QObject*) {
            ++Leaves;
            F->Controller->ClearTargets();
        };
        F->Controller->SetBtnCount(gripix4btns);
        // The leave is put off until the event loop runs. Called at once, this hook would clear
        // the targets while the loop over them is still going.
        QCOMPARE(Leaves, 0);
        QCoreApplication::processEvents();
        QCOMPARE(Leaves, 1);
        QCOMPARE(F->Controller->TargetCount(), 0);
        // The handler refers to Leaves, which ends with this test.
        F->Controller->onButtonUnhover = {};
    }

    void shouldReportHoverAndReleaseOfHandles()
    {
        QStringList Events;
        F->Controller->onButtonHover = [&](QObject* S) { Events << "hover " + QString::number(static_cast<TSizeBtn*>(S)->Pos); };
        F->Controller->onButtonUnhover = [&](QObject* S) { Events << "unhover " + QString::number(static_cast<TSizeBtn*>(S)->Pos); };
        F->Controller->AddTarget(Label);
        TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        // Forgets whatever adding the target reported, so that the list holds just the hovering
        // below.
        Events.clear();
        const QPoint At = HandleRect(&F->Form, Right).center();
        Pointer->Hover(At);
        QCOMPARE(Right->FillColor, F->Controller->HoverBtnColor());
        Pointer->Hover(At + QPoint(20, 0));
        // 3 is the number of the right handle's position.
        QCOMPARE(Events, (QStringList {"hover 3", "unhover 3"}));
        // Every handle in use is released at the end of a drag.
        Events.clear();
        Pointer->Drag(At, {At + QPoint(16, 0)});
        // Eight handles are in use and all are released, including those the pointer never
        // touched. The filter matches unhover alone, since the text of a plain hover does not
        // contain it.
        QCOMPARE(Events.filter("unhover").size(), 8);
        QVERIFY(Events.contains("unhover 1"));
        QCOMPARE(Right->FillColor, F->Controller->BtnColor());
    }

    void shouldOpenThePopupMenuOverATargetOnly()
    {
        TPopupMenu Menu;
        Menu.addAction("Item");
        F->Controller->SetPopupMenu(&Menu);
        TPoint Reported;
        F->Controller->OnContextPopup = [&](QObject*, TPoint At, bool&) { Reported = At; };
        Pointer->Press(Centre(Label), Qt::RightButton);
        Pointer->Release(Centre(Label), Qt::RightButton);
        QVERIFY(!Menu.isVisible());
        F->Controller->AddTarget(Label);
        Pointer->Press(Centre(Label), Qt::RightButton);
        // Reported in screen coordinates, unlike the position given to OnMouseDown.
        QCOMPARE(Reported, CentreOf(Label));
        // The menu opens from the event loop and not within the press, so the check has to wait.
        // The button is still down at this point.
        QTRY_VERIFY(Menu.isVisible());
        QCOMPARE(Menu.PopupComponent(), Label);
        Menu.hide();
        Pointer->Release(Centre(Label), Qt::RightButton);
    }

    void shouldLetOnContextPopupSuppressTheMenu()
    {
        TPopupMenu Menu;
        Menu.addAction("Item");
        F->Controller->SetPopupMenu(&Menu);
        F->Controller->OnContextPopup = [](QObject*, TPoint, bool& Handled) { Handled = true; };
        F->Controller->AddTarget(Label);
        Pointer->Press(Centre(Label), Qt::RightButton);
        Pointer->Release(Centre(Label), Qt::RightButton);
        // Gives a menu that opens late the chance to appear; without this the check would hold too
        // early to mean anything.
        QCoreApplication::processEvents();
        QVERIFY(!Menu.isVisible());
    }

    void shouldSwallowDoubleClicksAndWheelsOfRegisteredControls()
    {
        auto* Spin = F->Add<QSpinBox>(QRect(200, 150, 80, 24));
        auto* Edit = F->Add<QLineEdit>(QRect(200, 200, 80, 24));
        Edit->setText("two words");
        F->Controller->RegisterControl(Spin);
        F->Controller->RegisterControl(Edit);
        // One notch upwards, which would raise the spin box from 0 to 1 if it arrived.
        QWheelEvent Wheel(QPointF(10, 10), QPointF(Spin->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Spin, &Wheel);
        QCOMPARE(Spin->value(), 0);
        // On an ordinary line edit this would select the word under the pointer.
        QTest::mouseDClick(Edit, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!Edit->hasSelectedText());
        Pointer->Dispatch();
    }

    void shouldGiveRegisteredControlsTheHandCursorForGood()
    {
        // Registering alone leaves the cursor as it was; the first hover sets the hand, and
        // disabling the controller does not take it back.
        QCOMPARE(Cursor(Label), crDefault);
        Pointer->Hover(Centre(Label));
        QCOMPARE(Cursor(Label), crHandPoint);
        F->Controller->SetEnabled(false);
        QCOMPARE(Cursor(Label), crHandPoint);
    }

    void shouldLetOnSetCursorKeepTheCursor()
    {
        QWidget* Reported = nullptr;
        F->Controller->OnSetCursor = [&](QObject*, QWidget* Target, TPoint, bool& Handled) {
            Reported = Target;
            Handled = true;
        };
        Pointer->Hover(Centre(Label));
        QCOMPARE(Reported, Label);
        QCOMPARE(Cursor(Label), crDefault);
    }

    // Cancel mode ends the drag and releases the capture as well.
    void shouldEndADragAndReleaseTheCaptureOnCancelMode()
    {
        TDragLog Log(F->Controller);
        F->Controller->AddTarget(Label);
        Pointer->Press(Centre(Label));
        Pointer->Dispatch();
        Pointer->Move(Centre(Label) + QPoint(16, 0));
        QWidget Other;
        Other.show();
        // Cancel mode takes effect just while another window is in the foreground, as the next
        // test shows, so the form has to lose that place first.
        QApplication::setActiveWindow(&Other);
        QCOMPARE(GetForegroundWindow(), &Other);
        Perform(&F->Form, LM_CANCELMODE);
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(GetCapture(), nullptr);
        // The drag is ended, not undone: the offset of 16 reached so far is applied, 40 + 16 = 56.
        QCOMPARE(Label->x(), 56);
        // No end line is logged for a drag that was cancelled, and the release that follows adds
        // nothing either.
        QCOMPARE(Log.Lines.last(), QString("during 16 0 1"));
        Pointer->Release(Centre(Label) + QPoint(16, 0));
        QCOMPARE(Log.Lines.last(), QString("during 16 0 1"));
    }

    void shouldIgnoreCancelModeWhileTheFormIsInTheForeground()
    {
        F->Controller->AddTarget(Label);
        QApplication::setActiveWindow(&F->Form);
        Pointer->Press(Centre(Label));
        Pointer->Dispatch();
        Perform(&F->Form, LM_CANCELMODE);
        QCOMPARE(F->Controller->State(), scsMoving);
        // The drag is still running, so it has to be released here for cleanup to find no capture.
        Pointer->Release(Centre(Label));
    }

    void shouldHandAnExceptionOfTheDeferredClickToTheApplication()
    {
        QString Handled;
        // The click is handled from the event loop, where no caller could catch an exception, so
        // the controller reports it with itself as the sender. The former handler is kept and put
        // back at the end, as this one refers to locals.
        const TExceptionHandler Old = Application::SetExceptionHandler([&](QObject* Sender, const std::exception& E) {
            QCOMPARE(Sender, F->Controller);
            Handled = E.what();
        });
        F->Controller->OnTargetChange = [](QObject*) { throw Exception("boom"); };
        Pointer->Click(Centre(Label));
        QCOMPARE(Handled, QString("boom"));
        // Removed before the next click, which changes the selection again and would run into the
        // same throw.
        F->Controller->OnTargetChange = {};
        // The next click is accepted.
        Pointer->Click(QPoint(350, 280));
        QCOMPARE(F->Controller->TargetCount(), 0);
        Application::SetExceptionHandler(Old);
    }

    void shouldMoveEveryTargetTogether()
    {
        QLabel* Other = F->Add(QRect(200, 40, 60, 30));
        F->Controller->AddTarget(Label);
        F->Controller->AddTarget(Other);
        // Both parts of the offset are multiples of 8, so each target moves by exactly (8, 16),
        // whichever of them was pressed.
        Pointer->Drag(Centre(Label), {Centre(Label) + QPoint(8, 16)});
        QCOMPARE(Label->pos(), QPoint(48, 56));
        QCOMPARE(Other->pos(), QPoint(208, 56));
    }
};

QTEST_MAIN(TestMouse)
#include "tst_mouse.moc"
