// One pointer movement of a drag with many controls on the Parent, and what
// painting a step costs.
#include <gripix/gripix.h>
#include <gripix/platform/controls.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace gripix;

class BenchDrag : public QObject {
    Q_OBJECT
    static constexpr int Controls = 2000;

    QWidget Form;
    QFrame* Panel = new QFrame(&Form);
    TGripix* Controller = nullptr;
    QList<QLabel*> Labels;

private slots:
    void initTestCase()
    {
        Form.resize(1000, 800);
        Panel->resize(1000, 800);
        Controller = new TGripix(Panel);
        for (int I = 0; I < Controls; ++I) {
            Labels << new QLabel(QString::number(I), Panel);
            Labels.last()->setGeometry((I % 50) * 20, (I / 50) * 20, 18, 18);
            Controller->RegisterControl(Labels.last());
        }
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        Controller->AddTarget(Labels[0]);
        QTest::mouseMove(Labels[0], QPoint(5, 5));
        QTest::mousePress(Labels[0], Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Controller->State(), scsMoving);
    }

    void movePointer()
    {
        int Step = 0;
        QBENCHMARK {
            ++Step;
            QTest::mouseMove(Labels[0], QPoint(5 + Step % 64, 5));
            QCoreApplication::processEvents();
        }
        QCOMPARE(Controller->State(), scsMoving);
    }

    // What a step repaints: the old and the new panel's area...
    void repaintTwoPanelAreas()
    {
        QBENCHMARK {
            Panel->repaint(QRegion(0, 0, 40, 40) | QRegion(8, 0, 40, 40));
        }
    }

    // ...instead of the whole Parent with all its controls.
    void repaintTheParent()
    {
        QBENCHMARK {
            Panel->repaint();
        }
    }

    void cleanupTestCase()
    {
        QTest::mouseRelease(Labels[0], Qt::LeftButton, {}, QPoint(5, 5));
    }
};

QTEST_MAIN(BenchDrag)
#include "bench_drag.moc"
