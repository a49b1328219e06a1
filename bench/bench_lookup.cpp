// Lookups by control with many registered controls.
#include <gripix/gripix.h>

#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace gripix;

class BenchLookup : public QObject {
    Q_OBJECT
    static constexpr int Registered = 10000;

    QWidget Form;
    QFrame* Panel = new QFrame(&Form);
    TGripix* Controller = nullptr;
    QList<QWidget*> Labels;

private slots:
    void initTestCase()
    {
        Controller = new TGripix(Panel);
        Panel->resize(1000, 1000);
        for (int I = 0; I < Registered; ++I) {
            Labels << new QLabel(Panel);
            Labels.last()->setGeometry((I % 100) * 10, (I / 100) * 10, 10, 10);
            Controller->RegisterControl(Labels.last());
        }
        Controller->AddTarget(Labels[Registered / 2]);
        Controller->AddTarget(Labels.last());
    }

    void registeredIndexOfEveryControl()
    {
        qint64 Sum = 0;
        QBENCHMARK {
            Sum = 0;
            for (QWidget* Label : Labels)
                Sum += Controller->RegisteredIndex(Label);
        }
        QCOMPARE(Sum, qint64(Registered) * (Registered - 1) / 2);
    }

    void getRegObjOfEveryControl()
    {
        QBENCHMARK {
            for (QWidget* Label : Labels)
                QVERIFY(Controller->getRegObj(Label));
        }
    }

    void isTargetOfEveryControl()
    {
        int Hits = 0;
        QBENCHMARK {
            Hits = 0;
            for (QWidget* Label : Labels)
                Hits += Controller->IsTarget(Label);
        }
        QCOMPARE(Hits, 2);
    }

    // Every press and every pointer movement over the form asks this.
    void registeredControlUnderThePointer()
    {
        const QPoint Last = Labels.last()->mapToGlobal(QPoint(1, 1));
        QBENCHMARK {
            QCOMPARE(Controller->RegisteredCtrlFromPt(Last), Labels.last());
        }
    }

    void unregisterAndRegisterOneControl()
    {
        QBENCHMARK {
            Controller->UnRegisterControl(Labels[10]);
            Controller->RegisterControl(Labels[10]);
            QVERIFY(Controller->RegisteredIndex(Labels[10]) >= 0);
        }
    }
};

QTEST_MAIN(BenchLookup)
#include "bench_lookup.moc"
