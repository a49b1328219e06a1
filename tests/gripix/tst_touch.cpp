// Fingers and pens drive the controller through the mouse events Qt makes of
// them: a tap selects, the next drag moves, and a touch beside a handle
// presses it.
#include "fixture.h"

#include <gripix/platform/input_p.h>

#include <QPointer>
#include <QPointingDevice>
#include <functional>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

using namespace fixture;

namespace {

enum class TPointerKind {
    Touch,
    Pen
};

} // namespace

class TestTouch : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    QPointingDevice* Finger = QTest::createTouchDevice();
    QPointingDevice* Pen = nullptr;
    ulong PenTime = 0;

    QWindow* Window() const { return F->Form.windowHandle(); }
    void PenAt(QPoint FormPoint, Qt::MouseButtons Buttons)
    {
        PenTime += 10;
        QWindowSystemInterface::handleTabletEvent(Window(), PenTime, Pen, FormPoint, Window()->mapToGlobal(FormPoint), Buttons,
                                                  Buttons ? 0.5 : 0.0, 0, 0, 0, 0, 0);
        QCoreApplication::processEvents();
    }
    // Down at From, through To, up there, as a finger or a pen does it.
    void Stroke(TPointerKind Kind, QPoint From, QPoint To)
    {
        if (Kind == TPointerKind::Touch) {
            QTest::touchEvent(Window(), Finger).press(0, From);
            if (To != From)
                QTest::touchEvent(Window(), Finger).move(0, To);
            QTest::touchEvent(Window(), Finger).release(0, To);
            return;
        }
        PenAt(From, Qt::LeftButton);
        if (To != From)
            PenAt(To, Qt::LeftButton);
        PenAt(To, Qt::NoButton);
    }
    QPoint Centre(const QWidget* W) const { return F->Form.mapFromGlobal(CentreOf(W)); }
    // A touch event as the platform hands it over: the posted messages wait.
    void TouchAtOnce(const std::function<void(QTest::QTouchEventSequence&)>& Add)
    {
        QTest::QTouchEventSequence Sequence = QTest::touchEvent(Window(), Finger, false);
        Add(Sequence);
        Sequence.commit(false);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private slots:
    void initTestCase()
    {
        // The pen's mouse events are Qt's to make, as on X11.
        QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false);
        Pen = new QPointingDevice(QStringLiteral("pen"), 77, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                                  QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        QWindowSystemInterface::registerInputDevice(Pen);
    }
    void init() { F = std::make_unique<TTwoLabelForm>(); }
    void cleanup()
    {
        QCOMPARE(GetCapture(), nullptr);
        F.reset();
    }

    void shouldMoveTheSelectionOnTheDragAfterATap_data()
    {
        QTest::addColumn<TPointerKind>("Kind");
        QTest::newRow("touch") << TPointerKind::Touch;
        QTest::newRow("pen") << TPointerKind::Pen;
    }
    void shouldMoveTheSelectionOnTheDragAfterATap()
    {
        QFETCH(TPointerKind, Kind);
        const QPoint At = Centre(F->First);
        Stroke(Kind, At, At);
        QCOMPARE(F->Controller->Targets(0), F->First);
        // Qt takes the next press for the second of a double click.
        Stroke(Kind, At, At + QPoint(20, 0));
        QCOMPARE(F->First->pos(), QPoint(56, 40));
        QCOMPARE(F->Controller->State(), scsReady);
    }

    // A click whose deferred press still waits when the finger lands counts
    // from the finger: its button is the one down.
    void shouldPressTheControlUnderTheFingerAfterAWaitingClick()
    {
        QTest::mousePress(F->First, Qt::LeftButton);
        QTest::mouseRelease(F->First, Qt::LeftButton);
        const QPoint At = Centre(F->Second);
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.press(0, At); });
        QCoreApplication::sendPostedEvents();
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.move(0, At + QPoint(20, 0)); });
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.release(0, At + QPoint(20, 0)); });
        QCOMPARE(F->Controller->TargetCount(), 1);
        QCOMPARE(F->Controller->Targets(0), F->Second);
        QCOMPARE(F->First->pos(), QPoint(40, 40));
        QCOMPARE(F->Controller->State(), scsReady);
    }

    // Qt drops the moves and the lift of a finger whose widget is gone; the
    // drag still follows the finger and ends on the lift.
    void shouldEndTheDragOnTheLiftWhenTheTouchedWidgetIsFreed()
    {
        auto* Box = F->Add<QFrame>(QRect(40, 120, 100, 60));
        QPointer<QLabel> Inner = F->Add(Box, QRect(10, 10, 60, 30));
        F->Controller->RegisterControl(Box);
        F->Controller->AddTarget(Box);
        F->Controller->OnStartSizeMove = [&](QObject*, TSCState) { delete Inner; };
        const QPoint At = Centre(Inner);
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.press(0, At); });
        QCoreApplication::sendPostedEvents();
        QVERIFY(!Inner);
        QCOMPARE(F->Controller->State(), scsMoving);
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.move(0, At + QPoint(20, 0)); });
        TouchAtOnce([&](QTest::QTouchEventSequence& S) { S.release(0, At + QPoint(20, 0)); });
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(Box->pos(), QPoint(56, 120));
    }

    // First is 20 high, so that its right handle's centre lies 10 below the
    // top right one's.
    void shouldPressTheNearestHandleWithinReachOfATouch_data()
    {
        QTest::addColumn<TPointerKind>("Kind");
        QTest::addColumn<QPoint>("FromRightHandle");
        QTest::addColumn<QRect>("Bounds");
        const QRect Wider(40, 40, 116, 20);
        QTest::newRow("touch beside the right handle") << TPointerKind::Touch << QPoint(10, 0) << Wider;
        QTest::newRow("touch nearer the right handle") << TPointerKind::Touch << QPoint(0, -4) << Wider;
        QTest::newRow("touch nearer the corner") << TPointerKind::Touch << QPoint(0, -7) << QRect(40, 56, 116, 4);
        QTest::newRow("touch out of reach") << TPointerKind::Touch << QPoint(13, 0) << QRect(40, 40, 100, 20);
        QTest::newRow("pen beside the right handle") << TPointerKind::Pen << QPoint(5, 0) << QRect(40, 40, 100, 20);
    }
    void shouldPressTheNearestHandleWithinReachOfATouch()
    {
        QFETCH(TPointerKind, Kind);
        QFETCH(QPoint, FromRightHandle);
        QFETCH(QRect, Bounds);
        F->First->setGeometry(40, 40, 100, 20);
        F->Controller->AddTarget(F->First);
        const TSizeBtn* Right = F->Controller->TargetObj(0)->Button(bpRight);
        const QPoint From = HandleRect(&F->Form, Right).center() + FromRightHandle;

        Stroke(Kind, From, From + QPoint(16, 16));
        QCOMPARE(F->First->geometry(), Bounds);
        // Handles keep their size for fingers too.
        if (const TTargetObj* Target = F->Controller->TargetObj(0))
            QCOMPARE(HandleRect(&F->Form, Target->Button(bpRight)).size(), QSize(5, 5));
    }
};

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
