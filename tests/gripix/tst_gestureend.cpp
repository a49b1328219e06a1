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
        Pointer->Move(Centre(First) + QPoint(16, 8));
        QCOMPARE(F->Controller->State(), scsMoving);
    }
    void ExpectReady()
    {
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(F->Controller->DragBtnPos(), bpNone);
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
        ForgetEvents(*F->Controller);
        Pointer->Release(QPoint(390, 290));
        Pointer.reset();
        F.reset();
    }

    // Each way a drag is cut short, and whether the targets keep the bounds they were dragged to.
    void shouldEndTheDragWhateverEndsIt_data()
    {
        QTest::addColumn<QString>("Ender");
        QTest::newRow("switched off") << "disable";
        QTest::newRow("pressed control unregistered") << "unregister";
        QTest::newRow("other target deleted") << "delete other";
        QTest::newRow("pressed target deleted") << "delete pressed";
        QTest::newRow("selection cleared") << "clear";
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
        } else if (Ender == "delete other") {
            delete Second;
        } else if (Ender == "delete pressed") {
            delete First;
        } else if (Ender == "clear") {
            F->Controller->ClearTargets();
        }
        ExpectReady();
        QCOMPARE(Finished.count(), 1);
        Pointer->Release(QPoint(390, 290));
        ExpectReady();
        if (Ender == "disable")
            F->Controller->SetEnabled(true);
        // The next click selects again.
        QLabel* Left = Ender == "delete pressed" || Ender == "unregister" ? Second : First;
        Pointer->Click(Centre(Left));
        QCOMPARE(F->Controller->TargetCount(), 1);
        QCOMPARE(F->Controller->Targets(0), Left);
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
        Pointer->Release(Centre(First) + QPoint(16, 8));
        ExpectReady();
        QCOMPARE(First->pos(), QPoint(56, 48));
        QCOMPARE(F->Controller->TargetCount(), FromUnhover ? 0 : 1);
    }

    void shouldEndTheDragWhenTheControllerGoes()
    {
        StartMove();
        delete F->Controller;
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
        TGripix Second(Other);
        if (SharesTheControl)
            Second.RegisterControl(First);
        F->Controller->AddTarget(First);
        TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        const QPoint At = HandleRect(&F->Form, Right).topLeft() + QPoint(2, 2);
        Pointer->Press(At);
        Pointer->Move(At + QPoint(16, 0));
        QCOMPARE(F->Controller->State(), scsSizing);
        if (ByCancelMode) {
            QWidget Away;
            Away.show();
            QApplication::setActiveWindow(&Away);
            Perform(&F->Form, LM_CANCELMODE);
        } else {
            Pointer->Release(At + QPoint(16, 0));
        }
        ExpectReady();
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
        QCOMPARE(F->Controller->AddTarget(First), -1);
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldRefuseIndexesOutOfRange()
    {
        QCOMPARE(F->Controller->TargetObj(0), nullptr);
        QCOMPARE(F->Controller->TargetObj(-1), nullptr);
        QCOMPARE(F->Controller->RegisteredObj(2), nullptr);
        QVERIFY(F->Controller->RegisteredObj(1));
    }
};

QTEST_MAIN(TestGestureEnd)
#include "tst_gestureend.moc"
