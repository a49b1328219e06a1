// Marquee selection: a drag on the bare Parent selects what its band touches.
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/input_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QRubberBand>

using namespace fixture;

// The members are rebuilt by init before each test. The label and frame pointers are owned by the
// form in F and dangle once cleanup has reset it.
class TestMarquee : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    std::unique_ptr<TPointer> Pointer;
    QLabel* A = nullptr;
    QLabel* B = nullptr;
    QLabel* Multi = nullptr;
    QFrame* Box = nullptr;
    QLabel* Inner = nullptr;

    // The pointer works in form coordinates while the tests think in the panel's, so each point is
    // mapped before use.
    QPoint OnPanel(int X, int Y) const { return F->Panel->mapTo(&F->Form, QPoint(X, Y)); }
    QList<QWidget*> Selected() const { return F->Controller->getSelected(); }
    // Null when no band exists, which is how the tests tell that it was dropped.
    QRubberBand* Band() const { return F->Panel->findChild<QRubberBand*>(); }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        A = F->Add(QRect(20, 20, 40, 30), 0, "A");
        B = F->Add(QRect(100, 20, 40, 30), 0, "B");
        Multi = F->Add(QRect(180, 20, 40, 30), 2024, "Multi"); // cannot join a selection
        F->Add(QRect(260, 20, 40, 30), 2012, "LookOnly");
        Box = F->Add<QFrame>(QRect(20, 100, 150, 100), 0, "Box");
        Inner = F->Add(Box, QRect(10, 10, 40, 20), 0, "Inner");
        // B goes before A although A lies further left and was created first, so the expected
        // order can come only from registration. LookOnly is not registered.
        for (QWidget* W : std::initializer_list<QWidget*> {B, A, Multi, Box, Inner})
            F->Controller->RegisterControl(W);
        F->Controller->SetMarqueeSelect(true);
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
    }
    void cleanup()
    {
        QCOMPARE(GetCapture(), nullptr);
        QCOMPARE(Band(), nullptr);
        ForgetEvents(*F->Controller);
        // Pointer holds the plain address of the form, so it goes before F.
        Pointer.reset();
        F.reset();
    }

    // Bands over plain, tagged and nested controls select in registration order.
    void shouldSelectWhatTheBandTouches_data()
    {
        QTest::addColumn<QRect>("Band");
        QTest::addColumn<QStringList>("Expected");
        // The rectangle spans x 5 to 104, so it covers A and just touches B, which starts at 100.
        QTest::newRow("two labels") << QRect(5, 5, 100, 20) << QStringList {"B", "A"};
        // Reaches x 204 and so touches Multi at 180 too, which stays out because others are
        // selected.
        QTest::newRow("blocked from joining") << QRect(5, 5, 200, 20) << QStringList {"B", "A"};
        QTest::newRow("alone it may be selected") << QRect(175, 5, 10, 20) << QStringList {"Multi"};
        QTest::newRow("look-only stays out") << QRect(250, 5, 40, 30) << QStringList {};
        QTest::newRow("container and child") << QRect(15, 95, 30, 30) << QStringList {"Box", "Inner"};
        // The negative width makes right() 175 - 30 - 1 = 144, so this drag runs leftwards. Box
        // ends at x 169 and is touched; Inner ends at 69 and is not.
        QTest::newRow("container only") << QRect(175, 150, -30, 30) << QStringList {"Box"};
    }
    void shouldSelectWhatTheBandTouches()
    {
        QFETCH(QRect, Band);
        QFETCH(QStringList, Expected);
        // B is selected beforehand, so rows without it also show that a band replaces the old
        // selection.
        F->Controller->AddTarget(B);
        Pointer->Drag(OnPanel(Band.left(), Band.top()), {OnPanel(Band.center().x(), Band.center().y()), OnPanel(Band.right(), Band.bottom())});
        QStringList Names;
        for (QWidget* W : Selected())
            Names << W->objectName();
        QCOMPARE(Names, Expected);
    }

    void shouldAddWithTheSelectionKey()
    {
        F->Controller->AddTarget(Inner);
        Pointer->Modifiers = Qt::ShiftModifier;
        // The band ends at (30, 30) and touches A, which begins at (20, 20). Inner was selected
        // first and stays in front.
        Pointer->Drag(OnPanel(5, 5), {OnPanel(30, 30)});
        QCOMPARE(Selected(), (QList<QWidget*> {Inner, A}));
    }

    void shouldClearOnAClickWithoutADrag()
    {
        F->Controller->AddTarget(A);
        Pointer->Click(OnPanel(300, 200));
        QCOMPARE(F->Controller->TargetCount(), 0);
    }

    void shouldDrawTheBandWhileDragging()
    {
        Pointer->Press(OnPanel(5, 5));
        // The press is handled by a posted click, so the drag does not start until that has run.
        Pointer->Dispatch();
        Pointer->Move(OnPanel(50, 40));
        QVERIFY(Band());
        // The size is the plain distance between the points, 50 - 5 = 45 and 40 - 5 = 35, in panel
        // coordinates.
        QCOMPARE(Band()->geometry(), QRect(5, 5, 45, 35));
        Pointer->Release(OnPanel(50, 40));
    }

    // Escape, the cancel key and cancel mode drop the band and keep the selection of before the press.
    void shouldKeepTheSelectionWhenTheBandIsDropped_data()
    {
        QTest::addColumn<QString>("Ender");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel key") << "cancel key";
        QTest::newRow("cancel mode") << "cancel mode";
    }
    void shouldKeepTheSelectionWhenTheBandIsDropped()
    {
        QFETCH(QString, Ender);
        F->Controller->AddTarget(Box);
        F->Controller->SetCancelDragKey(0x71); // F2
        Pointer->Press(OnPanel(5, 5));
        Pointer->Dispatch();
        // This band covers A and B, so applying it by mistake would visibly replace Box.
        Pointer->Move(OnPanel(150, 40));
        if (Ender == "escape") {
            QTest::keyClick(&F->Form, Qt::Key_Escape);
        } else if (Ender == "cancel key") {
            QTest::keyClick(&F->Form, Qt::Key_F2);
        } else {
            QWidget Other;
            Other.show();
            // Cancel mode is ignored while the form is in the foreground, so another window has to
            // be active first.
            QApplication::setActiveWindow(&Other);
            Perform(&F->Form, LM_CANCELMODE);
        }
        QCOMPARE(Band(), nullptr);
        // The button is still down after the band went. Its release must not select anything
        // either.
        Pointer->Release(OnPanel(150, 40));
        QCOMPARE(Selected(), QList<QWidget*> {Box});
    }

    void shouldDrawNoBandWhenOff()
    {
        F->Controller->SetMarqueeSelect(false);
        Pointer->Drag(OnPanel(5, 5), {OnPanel(150, 40)});
        QCOMPARE(F->Controller->TargetCount(), 0);
    }
};

QTEST_MAIN(TestMarquee)
#include "tst_marquee.moc"
