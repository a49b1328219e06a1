// Drag on the first press: a press on an unselected control selects it and
// moves it in the same gesture; a click only selects.
#include "fixture.h"

#include <QSignalSpy>

using namespace fixture;

// Drives pointer gestures over two labels, B selected and A not, to check what one press may both
// select and move. A data row gives the controller's settings, the drag offset and the expected
// outcome; the test applies the settings, drags A, compares positions, selection and undo stack,
// and then undoes. The form is built anew for every row, so a setting or a held modifier does not
// carry over to the next one. A second test covers the property behind the setting and its change
// signal.
class TestFirstPress : public QObject {
    Q_OBJECT

    std::unique_ptr<TPointerForm> F;
    QLabel* A = nullptr;
    QLabel* B = nullptr;

private slots:
    void init()
    {
        F = std::make_unique<TPointerForm>();
        A = F->Label(QRect(20, 20, 40, 30), "A");
        B = F->Label(QRect(100, 100, 60, 40), "B");
        F->Controller->AddTarget(B);
    }
    void cleanup() { F.reset(); }

    // B is selected; the pointer presses on A and moves by Offset.
    void shouldMoveAnUnselectedControlInTheSamePress_data()
    {
        QTest::addColumn<bool>("On");
        QTest::addColumn<bool>("SelectionKey");
        QTest::addColumn<int>("TagOfA");
        QTest::addColumn<bool>("Snap");
        QTest::addColumn<QPoint>("Offset");
        QTest::addColumn<QPoint>("LandedA");
        QTest::addColumn<QPoint>("LandedB");
        QTest::addColumn<int>("Targets");
        const TGripixTags Tags;
        QTest::newRow("off: the press only selects") << false << false << 0 << false << QPoint(32, 0) << QPoint(20, 20) << QPoint(100, 100) << 1;
        QTest::newRow("on: selects and moves") << true << false << 0 << false << QPoint(32, 0) << QPoint(52, 20) << QPoint(100, 100) << 1;
        QTest::newRow("on, a click: only selects") << true << false << 0 << false << QPoint(0, 0) << QPoint(20, 20) << QPoint(100, 100) << 1;
        // With the selection key B stays selected beside A, so both move by (32, 16): A from (20,
        // 20) to (52, 36), B from (100, 100) to (132, 116).
        QTest::newRow("on, selection key: the whole selection moves")
            << true << true << 0 << false << QPoint(32, 16) << QPoint(52, 36) << QPoint(132, 116) << 2;
        QTest::newRow("on, tagged BlockMove: selects, stays")
            << true << false << int(Tags.BlockMove) << false << QPoint(32, 0) << QPoint(20, 20) << QPoint(100, 100) << 1;
        // The right edge snaps onto B's left; the vertical step is truncated to the grid.
        QTest::newRow("on, snap guides and grid") << true << false << 0 << true << QPoint(37, 3) << QPoint(60, 20) << QPoint(100, 100) << 1;
    }
    void shouldMoveAnUnselectedControlInTheSamePress()
    {
        QFETCH(bool, On);
        QFETCH(bool, SelectionKey);
        QFETCH(int, TagOfA);
        QFETCH(bool, Snap);
        QFETCH(QPoint, Offset);
        QFETCH(QPoint, LandedA);
        QFETCH(QPoint, LandedB);
        QFETCH(int, Targets);
        SetTag(A, TagOfA);
        F->Controller->SetDragOnFirstPress(On);
        // In the snapping row A is 40 wide, so its right edge would land at 20 + 37 + 40 = 97; it
        // is pulled to B's left at 100, which puts A at x = 60.
        F->Controller->SetSnapToSiblings(Snap);
        if (SelectionKey)
            F->Pointer.Modifiers = Qt::ShiftModifier;
        const QPoint From = F->Centre(A);
        F->Pointer.Drag(From, {From + Offset / 2, From + Offset});
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(A->pos(), LandedA);
        QCOMPARE(B->pos(), LandedB);
        QCOMPARE(F->Controller->TargetCount(), Targets);
        QVERIFY(F->Controller->IsTarget(A));
        // One command for the whole gesture, none for a press that moved nothing.
        const bool Moved = LandedA != QPoint(20, 20);
        QCOMPARE(F->Stack.count(), Moved ? 1 : 0);
        // Undoing an empty stack does nothing, so the two checks below also hold for the rows that
        // moved nothing.
        F->Stack.undo();
        QCOMPARE(A->pos(), QPoint(20, 20));
        QCOMPARE(B->pos(), QPoint(100, 100));
    }

    void shouldKeepThePropertyAndSignalIt()
    {
        QSignalSpy Changed(F->Controller, &TGripix::dragOnFirstPressChanged);
        QCOMPARE(F->Controller->DragOnFirstPress(), false);
        F->Controller->setDragOnFirstPress(true);
        F->Controller->SetDragOnFirstPress(true);
        // setProperty returns true only for a declared property, so this checks the name too. The
        // count is two: false to true, then true to false; setting true a second time must not
        // signal.
        QVERIFY(F->Controller->setProperty("DragOnFirstPress", false));
        QCOMPARE(Changed.count(), 2);
    }
};

QTEST_MAIN(TestFirstPress)
#include "tst_firstpress.moc"
