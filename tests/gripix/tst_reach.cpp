// Controls within reach: what is hidden is passed over.
#include "fixture.h"
#include "pointer.h"

#include <QTabWidget>

using namespace fixture;

class TestReach : public QObject {
    Q_OBJECT

    // A tab widget showing its first page, a control on each page at the
    // same spot, and a hidden panel with a shown control inside.
    struct THiddenForm : TEditedForm {
        QTabWidget* Tabs = Add<QTabWidget>(QRect(20, 20, 200, 150), 0, "Tabs");
        QWidget* Front = new QWidget;
        QWidget* Back = new QWidget;
        QLabel* Shown = Add(Front, QRect(10, 10, 60, 20), 0, "Shown");
        QLabel* Behind = Add(Back, QRect(10, 10, 60, 20), 0, "Behind");
        QFrame* Box = Add<QFrame>(QRect(250, 20, 100, 100), 0, "Box");
        QLabel* Inside = Add(Box, QRect(10, 10, 40, 20), 0, "Inside");

        THiddenForm()
        {
            Tabs->addTab(Front, "Front");
            Tabs->addTab(Back, "Back");
            Box->hide();
            // The hidden ones come first in the walk.
            for (QWidget* W : std::initializer_list<QWidget*> {Behind, Inside, Shown, Tabs})
                Controller->RegisterControl(W);
        }
    };

    std::unique_ptr<THiddenForm> F;

    QStringList Selected() const
    {
        QStringList Names;
        for (QWidget* W : F->Controller->getSelected())
            Names << W->objectName();
        return Names;
    }
    void Key(Qt::Key K) { QTest::keyClick(&F->Form, K); }

private slots:
    void init() { F = std::make_unique<THiddenForm>(); }
    void cleanup() { F.reset(); }

    void shouldWalkPastControlsHiddenByAnAncestor()
    {
        QStringList Walked;
        for (int Step = 0; Step < 4; ++Step) {
            Key(Qt::Key_Tab);
            Walked << Selected();
        }
        QCOMPARE(Walked, (QStringList {"Shown", "Tabs", "Shown", "Tabs"}));
    }

    void shouldNeitherSelectNorHitAHiddenControl()
    {
        TGripix* C = F->Controller;
        QCOMPARE(C->AddTarget(F->Behind), -1);
        QCOMPARE(C->AddTarget(F->Inside), -1);
        QCOMPARE(C->TargetCount(), 0);
        QCOMPARE(C->RegisteredCtrlFromPt(CentreOf(F->Shown)), F->Shown);
        QCOMPARE(C->RegisteredCtrlFromPt(F->Box->mapToGlobal(F->Inside->geometry().center())), nullptr);
        F->Tabs->setCurrentWidget(F->Back);
        QCOMPARE(C->RegisteredCtrlFromPt(CentreOf(F->Behind)), F->Behind);
        QCOMPARE(C->AddTarget(F->Shown), -1);
    }

    void shouldLeaveHiddenControlsOutOfTheBand()
    {
        F->Controller->SetMarqueeSelect(true);
        TPointer Pointer;
        Pointer.Form = &F->Form;
        const QPoint From = F->Panel->mapTo(&F->Form, QPoint(5, 5));
        Pointer.Drag(From, {From + QPoint(20, 20), F->Panel->mapTo(&F->Form, QPoint(380, 200))});
        QCOMPARE(Selected(), (QStringList {"Shown", "Tabs"}));
    }

    // A target whose page is put away stays selected but out of the arrow keys' reach.
    void shouldNotStepAControlHiddenByAnAncestor()
    {
        TGripix* C = F->Controller;
        C->SetMultiTargetResize(true);
        C->AddTarget(F->Shown);
        C->AddTarget(F->Tabs);
        F->Tabs->setCurrentWidget(F->Back);
        Key(Qt::Key_Right);
        QCOMPARE(F->Shown->pos(), QPoint(10, 10));
        QCOMPARE(F->Tabs->pos(), QPoint(24, 20));
    }
};

QTEST_MAIN(TestReach)
#include "tst_reach.moc"
