// Every way a gesture can end leaves the controller ready for the next one:
// no capture, no pressed handle, the state back to ready, and nothing
// touched that an event or a deletion took away.
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/input_p.h>
#include <gripix/platform/messages_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QRubberBand>
#include <QSignalSpy>

using namespace fixture;

class TestGestureEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    QLabel* First = nullptr;
    QLabel* Second = nullptr;
    std::unique_ptr<TPointer> Pointer;

    QPoint Centre(const QWidget* W) const { return F->Form.mapFromGlobal(CentreOf(W)); }
    // Both selected, a move under way with the pointer pressed on First.
    void StartMove()
    {
        F->Controller->AddTarget(First);
        F->Controller->AddTarget(Second);
        Pointer->Press(Centre(First));
        Pointer->Dispatch();
        // First starts at (40, 40) sized 100 by 50, so dropping it after this step of (16, 8) puts
        // it at (56, 48).
        Pointer->Move(Centre(First) + QPoint(16, 8));
        QCOMPARE(F->Controller->State(), scsMoving);
    }
    void ExpectReady()
    {
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(F->Controller->DragBtnPos(), bpNone);
        // Capture belongs to the platform layer and not to one controller, so this check also
        // covers a capture left behind by a controller that has been deleted.
        QCOMPARE(GetCapture(), nullptr);
    }

private slots:
    void init()
    {
        F = std::make_unique<TTwoLabelForm>();
        First = F->First;
        Second = F->Second;
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
    }
    void cleanup()
    {
        // The handlers set by tests capture this object and use the form, so they are dealt with
        // before the release below, which could otherwise set them off. That release lifts a
        // button that a failed test left pressed.
        ForgetEvents(*F->Controller);
        Pointer->Release(QPoint(390, 290));
        // The pointer holds the address of the form inside F, so it goes before F does.
        Pointer.reset();
        F.reset();
    }

    // Each way a drag is cut short: what the pressed control needs goes.
    void shouldEndTheDragWhateverEndsIt_data()
    {
        QTest::addColumn<QString>("Ender");
        QTest::newRow("switched off") << "disable";
        QTest::newRow("pressed control unregistered") << "unregister";
        QTest::newRow("pressed target deleted") << "delete pressed";
        QTest::newRow("pressed control deleted once deselected") << "deselect and delete pressed";
    }
    void shouldEndTheDragWhateverEndsIt()
    {
        QFETCH(QString, Ender);
        F->Controller->SetApplySizes(true);
        StartMove();
        QSignalSpy Finished(F->Controller, &TGripix::sizeMoveFinished);
        if (Ender == "disable") {
            F->Controller->SetEnabled(false);
        } else if (Ender == "unregister") {
            F->Controller->UnRegisterControl(First);
        } else if (Ender == "delete pressed") {
            delete First;
        } else if (Ender == "deselect and delete pressed") {
            F->Controller->DeleteTarget(First);
            QCOMPARE(F->Controller->State(), scsMoving);
            delete First;
        }
        ExpectReady();
        // After a destruction the end's events follow once it is over.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Finished.count(), 1);
        Pointer->Release(QPoint(390, 290));
        ExpectReady();
        if (Ender == "disable")
            F->Controller->SetEnabled(true);
        // The next click selects again.
        QLabel* Left = Ender == "disable" ? First : Second;
        Pointer->Click(Centre(Left));
        QCOMPARE(F->Controller->TargetCount(), 1);
        QCOMPARE(F->Controller->Targets(0), Left);
    }

    // A target deselected or freed during a drag leaves it, back where the
    // press found it; the drag goes on with the others.
    void shouldGoOnWithTheOthersWhenATargetLeaves_data()
    {
        QTest::addColumn<QString>("Leaver");
        QTest::addColumn<QPoint>("FirstAt");
        QTest::addColumn<QPoint>("SecondAt");
        // clang-format off
        QTest::newRow("other target deselected") << "deselect other" << QPoint(72, 56) << QPoint(200, 40);
        QTest::newRow("pressed target deselected") << "deselect pressed" << QPoint(40, 40) << QPoint(232, 56);
        QTest::newRow("deselected by a handler") << "deselect in handler" << QPoint(72, 56) << QPoint(200, 40);
        QTest::newRow("selection cleared") << "clear" << QPoint(40, 40) << QPoint(200, 40);
        QTest::newRow("other target deleted") << "delete other" << QPoint(72, 56) << QPoint();
        // clang-format on
    }
    void shouldGoOnWithTheOthersWhenATargetLeaves()
    {
        QFETCH(QString, Leaver);
        QFETCH(QPoint, FirstAt);
        QFETCH(QPoint, SecondAt);
        F->Controller->SetApplySizes(true);
        const QPoint From = Centre(First);
        StartMove();
        QSignalSpy Finished(F->Controller, &TGripix::sizeMoveFinished);
        if (Leaver == "deselect other") {
            QCOMPARE(F->Controller->DeleteTarget(Second), 1);
        } else if (Leaver == "deselect pressed") {
            QCOMPARE(F->Controller->DeleteTarget(First), 0);
        } else if (Leaver == "deselect in handler") {
            F->Controller->OnDuringSizeMove = [this](QObject*, int, int, TSCState) { F->Controller->DeleteTarget(Second); };
            Pointer->Move(From + QPoint(24, 8));
        } else if (Leaver == "clear") {
            F->Controller->ClearTargets();
        } else if (Leaver == "delete other") {
            delete std::exchange(Second, nullptr);
        }
        QCOMPARE(F->Controller->State(), scsMoving);
        QCOMPARE(Finished.count(), 0);
        Pointer->Move(From + QPoint(32, 16));
        Pointer->Release(From + QPoint(32, 16));
        ExpectReady();
        QCOMPARE(Finished.count(), 1);
        QCOMPARE(First->pos(), FirstAt);
        if (Second)
            QCOMPARE(Second->pos(), SecondAt);
    }

    // Inside its end event the gesture's state still reads; a handler there
    // that ends the gesture again or starts the next one finds it so.
    void shouldKeepTheStateThroughTheEndEvent_data()
    {
        QTest::addColumn<bool>("Resize");
        QTest::addColumn<QString>("Handler");
        QTest::newRow("move") << false << "";
        QTest::newRow("resize") << true << "";
        QTest::newRow("switched off by the handler") << false << "disable";
        QTest::newRow("a resize started by the handler") << false << "press handle";
    }
    void shouldKeepTheStateThroughTheEndEvent()
    {
        QFETCH(bool, Resize);
        QFETCH(QString, Handler);
        F->Controller->SetAlignToGrid(false);
        F->Controller->AddTarget(First);
        const QPoint From = Resize ? HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center() : Centre(First);
        QList<TSCState> Seen;
        int Ends = 0;
        F->Controller->OnEndSizeMove = [&](QObject*, TSCState) {
            Seen << F->Controller->State();
            if (++Ends > 1)
                return;
            if (Handler == "disable")
                F->Controller->SetEnabled(false);
            else if (Handler == "press handle")
                Pointer->PressAtOnce(HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center());
        };
        QSignalSpy Finished(F->Controller, &TGripix::sizeMoveFinished);
        Pointer->Drag(From, {From + QPoint(10, 0)});
        QCOMPARE(Seen, QList<TSCState> {Resize ? scsSizing : scsMoving});
        QCOMPARE(Finished.count(), 1);
        QCOMPARE(First->geometry(), Resize ? QRect(40, 40, 110, 50) : QRect(50, 40, 100, 50));
        if (Handler == "press handle") {
            // The resize the handler started goes on, and ends as its own.
            QCOMPARE(F->Controller->State(), scsSizing);
            const QPoint Handle = HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpRight)).center();
            Pointer->Move(Handle + QPoint(6, 0));
            Pointer->Release(Handle + QPoint(6, 0));
            QCOMPARE(Seen, (QList<TSCState> {scsMoving, scsSizing}));
            QCOMPARE(Finished.count(), 2);
            QCOMPARE(First->geometry(), QRect(50, 40, 106, 50));
        }
        ExpectReady();
        if (Handler == "disable")
            F->Controller->SetEnabled(true);
    }

    void shouldSurviveEventsThatChangeTheSelectionAtTheDrop_data()
    {
        QTest::addColumn<bool>("FromUnhover");
        QTest::newRow("handle unhover clears") << true;
        QTest::newRow("end event clears") << false;
    }
    void shouldSurviveEventsThatChangeTheSelectionAtTheDrop()
    {
        QFETCH(bool, FromUnhover);
        StartMove();
        if (FromUnhover)
            F->Controller->onButtonUnhover = [this](QObject*) { F->Controller->ClearTargets(); };
        else
            F->Controller->OnEndSizeMove = [this](QObject*, TSCState) { F->Controller->DeleteTarget(Second); };
        // First has not moved yet, so its centre is still the press point and the release lands
        // where the last move ended. The drop must reach (56, 48) although a handler changes the
        // selection meanwhile: clearing leaves no target, deleting Second leaves one.
        Pointer->Release(Centre(First) + QPoint(16, 8));
        ExpectReady();
        QCOMPARE(First->pos(), QPoint(56, 48));
        QCOMPARE(F->Controller->TargetCount(), FromUnhover ? 0 : 1);
    }

    void shouldEndTheDragWhenTheControllerGoes()
    {
        StartMove();
        delete F->Controller;
        // Fills the place of the deleted controller, because ExpectReady and cleanup both go
        // through F->Controller.
        F->Controller = new TGripix(F->Panel);
        ExpectReady();
        QCOMPARE(GetCapture(), nullptr);
    }

    void shouldReportTheDropOncePerChangedControl()
    {
        SetTag(Second, 2021); // left as it is by a drag
        StartMove();
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);
        Pointer->Release(Centre(First) + QPoint(16, 8));
        // Two labels were selected but only First changed, so one signal is due. Its arguments are
        // the control, the bounds before the drag and the bounds after it.
        QCOMPARE(Changed.count(), 1);
        QCOMPARE(Changed[0][0].value<QWidget*>(), First);
        QCOMPARE(Changed[0][1].toRect(), QRect(40, 40, 100, 50));
        QCOMPARE(Changed[0][2].toRect(), QRect(56, 48, 100, 50));
    }

    // A second controller that also registered the pressed control, or
    // shares only the form, lets the first one's drag end.
    void shouldEndTheDragBesideASecondController_data()
    {
        QTest::addColumn<bool>("SharesTheControl");
        QTest::addColumn<bool>("ByCancelMode");
        QTest::newRow("shared control, release") << true << false;
        QTest::newRow("same form, cancel mode") << false << true;
    }
    void shouldEndTheDragBesideASecondController()
    {
        QFETCH(bool, SharesTheControl);
        QFETCH(bool, ByCancelMode);
        auto* Other = new QFrame(&F->Form);
        Other->setGeometry(0, 260, 400, 40);
        Other->show();
        // Hides the label member of the same name within this test. As a local it is destroyed
        // before the frame it was built on, which stays with the form, so the frame does not
        // delete it a second time.
        TGripix Second(Other);
        if (SharesTheControl)
            Second.RegisterControl(First);
        F->Controller->AddTarget(First);
        TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        // Two pixels inside the corner of the handle, so that the press hits the handle and not
        // the label beside it.
        const QPoint At = HandleRect(&F->Form, Right).topLeft() + QPoint(2, 2);
        Pointer->Press(At);
        Pointer->Move(At + QPoint(16, 0));
        QCOMPARE(F->Controller->State(), scsSizing);
        if (ByCancelMode) {
            QWidget Away;
            Away.show();
            // Another window becomes active before the cancel message reaches the form, so the
            // drag ends without any button release.
            QApplication::setActiveWindow(&Away);
            Perform(&F->Form, LM_CANCELMODE);
        } else {
            Pointer->Release(At + QPoint(16, 0));
        }
        ExpectReady();
        // The width grows from 100 by the 16 dragged, and it stays so whether the drag ended by
        // release or by cancel mode.
        QCOMPARE(First->width(), 116);
    }

    // A click on First still pending when the press on the second
    // controller's handle starts its drag: the first controller's move
    // starts too, and takes the one capture for its own pressed control.
    // The drag that ends first gives the other its capture back.
    void shouldGiveTheCaptureBackToTheDragThatStillRuns()
    {
        TGripix Other(F->Panel);
        QLabel* Narrow = F->Add(QRect(200, 130, 80, 40));
        Other.RegisterControl(Narrow);
        Other.AddTarget(Narrow);
        F->Controller->AddTarget(First);
        Pointer->Press(Centre(First));
        Pointer->Release(Centre(First));
        const QPoint At = HandleRect(&F->Form, Other.TargetObj(0)->Button(bpRight)).center();
        // Pressed with no move before it, which would dispatch the click.
        QPoint Local;
        QTest::mousePress(Pointer->Under(At, Local), Qt::LeftButton, {}, Local);
        Pointer->Dispatch();
        QCOMPARE(Other.State(), scsSizing);
        QCOMPARE(F->Controller->State(), scsMoving);
        QCOMPARE(GetCapture(), First);
        F->Controller->UnRegisterControl(First);
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(GetCapture(), Narrow);
        QTest::mouseMove(Narrow, Narrow->mapFrom(&F->Form, At + QPoint(16, 0)));
        QTest::mouseRelease(Narrow, Qt::LeftButton, {}, Narrow->mapFrom(&F->Form, At + QPoint(16, 0)));
        QCOMPARE(Other.State(), scsReady);
        QCOMPARE(GetCapture(), nullptr);
        QCOMPARE(Narrow->width(), 96);
    }

    // A click on the bare Parent still pending when a click on First starts
    // a move: the second controller, first to get the form's press, starts
    // a band, and the move takes the capture for First. The release that
    // ends the move ends the band as well, and leaves no capture behind.
    void shouldEndTheBandOfAnotherControllerOnTheRelease()
    {
        TGripix Other(F->Panel);
        Other.SetMarqueeSelect(true);
        F->Controller->AddTarget(First);
        Pointer->Press(QPoint(20, 200));
        Pointer->Release(QPoint(20, 200));
        // Pressed with no move before it, which would dispatch the first click.
        QTest::mousePress(First, Qt::LeftButton, {}, QPoint(10, 10));
        Pointer->Dispatch();
        QCOMPARE(F->Controller->State(), scsMoving);
        QCOMPARE(GetCapture(), First);
        QTest::mouseRelease(First, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(GetCapture(), nullptr);
        // With the button up, the pointer draws no band.
        Pointer->Hover(QPoint(120, 120));
        QVERIFY(F->Form.findChildren<QRubberBand*>().isEmpty());
    }

    void shouldActOnNoClickPendingWhenSwitchedOff()
    {
        Pointer->Press(Centre(First));
        F->Controller->SetEnabled(false);
        // The press was not dispatched before the switch-off. It must select nothing now, and
        // nothing after the controller is enabled again, so the pending click has to be dropped
        // and not just held back.
        Pointer->Dispatch();
        Pointer->Release(Centre(First));
        QCOMPARE(F->Controller->TargetCount(), 0);
        F->Controller->SetEnabled(true);
        Pointer->Dispatch();
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldSelectNothingWhileOff()
    {
        F->Controller->SetEnabled(false);
        // A refused target is reported as -1, not as an index.
        QCOMPARE(F->Controller->AddTarget(First), -1);
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldRefuseIndexesOutOfRange()
    {
        QCOMPARE(F->Controller->TargetObj(0), nullptr);
        QCOMPARE(F->Controller->TargetObj(-1), nullptr);
        // The two labels are registered at 0 and 1, so 2 is the first index past the end. No
        // target was added, which puts even 0 out of range for TargetObj.
        QCOMPARE(F->Controller->RegisteredObj(2), nullptr);
        QVERIFY(F->Controller->RegisteredObj(1));
    }
};

QTEST_MAIN(TestGestureEnd)
#include "tst_gestureend.moc"
