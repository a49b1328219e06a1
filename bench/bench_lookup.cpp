// Lookups by control with many registered controls.
#include <gripix/gripix.h>

#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace gripix;

// Fixture for the lookup benchmarks. initTestCase fills one panel, which is never shown, with
// 10,000 registered labels and two targets, and the tests share that state. The shown-children
// benchmark builds its own window for each data row instead.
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
            // Lays the labels out as 100 columns of 10 by 10 pixels, which exactly fills the
            // panel: label 1234 lands at x 340, y 120. No two labels overlap, so a point belongs
            // to one label at most.
            Labels.last()->setGeometry((I % 100) * 10, (I / 100) * 10, 10, 10);
            Controller->RegisterControl(Labels.last());
        }
        // Exactly two targets, one from the middle of the list and one from its end;
        // isTargetOfEveryControl relies on this number.
        Controller->AddTarget(Labels[Registered / 2]);
        Controller->AddTarget(Labels.last());
    }

    void registeredIndexOfEveryControl()
    {
        // QBENCHMARK may run its body many times, so the sum is reset inside it and holds the
        // result of the last pass alone.
        qint64 Sum = 0;
        QBENCHMARK {
            Sum = 0;
            for (QWidget* Label : Labels)
                Sum += Controller->RegisteredIndex(Label);
        }
        // The indices 0 to 9999 add up to 49,995,000, so a lookup that misses or returns a wrong
        // index normally shows up here.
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
        // A point one pixel inside the last label, which was registered last and sits at 990, 990
        // on the panel.
        const QPoint Last = Labels.last()->mapToGlobal(QPoint(1, 1));
        QBENCHMARK {
            QCOMPARE(Controller->RegisteredCtrlFromPt(Last), Labels.last());
        }
    }

    // On a shown form of 10,000 registered labels, each row beside its
    // plain-Qt floor: the hit test that every press and pointer movement
    // asks, and a press that moves the selection from one label to another.
    void amongTenThousandShownChildren_data()
    {
        // The Work value picks the branch in the test below; the row names are what the report
        // prints.
        QTest::addColumn<QString>("Work");
        QTest::newRow("RegisteredCtrlFromPt") << "hit";
        QTest::newRow("floor: QWidget::childAt") << "childAt";
        QTest::newRow("press to selection") << "press";
        QTest::newRow("floor: press, childAt, 8 small widgets shown") << "pressFloor";
    }
    void amongTenThousandShownChildren()
    {
        QFETCH(QString, Work);
        QWidget Window;
        Window.setGeometry(0, 0, 1000, 1000);
        auto* Area = new QFrame(&Window);
        // The area starts at the window's origin, so a label's position in Area is also its
        // position in Window. The floor handles further down depend on that.
        Area->setGeometry(Window.rect());
        // The two floor rows get no controller, so their figures contain plain Qt work.
        TGripix* Edited = Work == "hit" || Work == "press" ? new TGripix(Area) : nullptr;
        QList<QWidget*> Cells;
        for (int I = 0; I < Registered; ++I) {
            Cells << new QLabel(Area);
            Cells.last()->setGeometry((I % 100) * 10, (I / 100) * 10, 10, 10);
            if (Edited)
                Edited->RegisterControl(Cells.last());
        }
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        const QPoint Inside(1, 1);
        // Halfway down the z-order, where childAt has half of its walk to do.
        QWidget* Middle = Cells[Registered / 2];
        // Label 5000 is at column 0, row 50, so this is the point 1, 501 of the area.
        const QPoint At = Middle->mapToGlobal(Inside);
        // Declared after Window and therefore destroyed before it. The handles are children of
        // Window as well as owned here; in the other order the window would delete them first and
        // the pointers would delete them again.
        std::vector<std::unique_ptr<QWidget>> Handles;
        // Counted before use: the first press goes to label 9999, the second to label 0, the third
        // to label 9999 again.
        int Presses = 0;
        // Every press selects the label the previous one did not.
        const auto Pressed = [&] { return Cells[++Presses % 2 ? Registered - 1 : 0]; };
        const auto Click = [&](QWidget* Label) {
            // The press and release go straight to the label; events posted by the press are
            // delivered before the release is sent.
            QTest::mousePress(Label, Qt::LeftButton, {}, Inside);
            QCoreApplication::sendPostedEvents();
            QTest::mouseRelease(Label, Qt::LeftButton, {}, Inside);
        };
        if (Work == "hit") {
            QBENCHMARK {
                QCOMPARE(Edited->RegisteredCtrlFromPt(At), Middle);
            }
        } else if (Work == "childAt") {
            QBENCHMARK {
                QCOMPARE(Area->childAt(Area->mapFromGlobal(At)), Middle);
            }
        } else if (Work == "press") {
            QBENCHMARK {
                QWidget* Label = Pressed();
                Click(Label);
                QCoreApplication::processEvents();
                QCOMPARE(Edited->Targets(0), Label);
            }
        } else {
            QBENCHMARK {
                QWidget* Label = Pressed();
                Click(Label);
                QCOMPARE(Area->childAt(Area->mapFromGlobal(Label->mapToGlobal(Inside))), Label);
                Handles.clear();
                for (int H = 0; H < 8; ++H) {
                    // The previous eight were deleted by clear() just above, so each pass pays for
                    // removing one set and for creating and showing the next.
                    Handles.push_back(std::make_unique<QWidget>(&Window));
                    Handles.back()->setGeometry(Label->x() + H, Label->y(), 5, 5);
                    Handles.back()->show();
                }
                QCoreApplication::processEvents();
            }
        }
    }

    void unregisterAndRegisterOneControl()
    {
        // Each pass ends with the label registered again, so the next one starts from the same
        // state.
        QBENCHMARK {
            Controller->UnRegisterControl(Labels[10]);
            Controller->RegisterControl(Labels[10]);
            QVERIFY(Controller->RegisteredIndex(Labels[10]) >= 0);
        }
    }
};

QTEST_MAIN(BenchLookup)
#include "bench_lookup.moc"
