// The hit test of registered controls stays exact while the controls move,
// change z-order, nest, hide and go: after every change it answers at every
// point of the form what a walk over all children answers.
#include "fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <functional>

using namespace fixture;

namespace {

// The walk over every child that the index spares.
QWidget* EveryChildWalk(const TGripix& C, TPoint P, const QWidget* Container)
{
    // Walked from the back of the list, so of two controls under the point the later one answers,
    // and the first that passes the checks ends the search.
    const QList<QWidget*> Children = ControlsAt(Container, P);
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        QWidget* K = *It;
        const QWidget* Holder = ParentControl(K);
        // A control that fails here takes its whole contents with it: the walk does not enter it,
        // so a registered label in an unregistered frame is not found.
        if (!C.getRegObj(K) || (IsTabSheet(Holder) && !Visible(Holder)) || !Visible(K))
            continue;
        QWidget* Hit = K;
        if (QWidget* Page = IsPageControl(K) ? ActivePage(K) : nullptr)
            if (QWidget* Inner = EveryChildWalk(C, P, Page))
                Hit = Inner;
        if (IsWinControl(Hit))
            if (QWidget* Inner = EveryChildWalk(C, P, Hit))
                Hit = Inner;
        return Hit;
    }
    // Nothing registered lies here; a calling walk then keeps the container itself as the answer.
    return nullptr;
}

// Overlapping labels, containers two deep, a page control and a scroll area.
struct TScene : TEditedForm {
    QLabel* A = Add(QRect(10, 10, 60, 20), 0, "A");
    // A and B share x 40 to 69 and y 15 to 29, so the answer at (50, 20) depends on the z-order,
    // while (80, 20) belongs to B alone.
    QLabel* B = Add(QRect(40, 15, 60, 20), 0, "B");
    QFrame* Box = Add<QFrame>(QRect(150, 10, 200, 150), 0, "Box");
    QLabel* Inner = Add(Box, QRect(10, 10, 50, 20), 0, "Inner");
    QFrame* InnerBox = Add<QFrame>(Box, QRect(70, 60, 100, 60), 0, "InnerBox");
    // On the panel Deep starts at (225, 75): 150 + 70 + 5 across and 10 + 60 + 5 down. The probes
    // below are summed the same way.
    QLabel* Deep = Add(InnerBox, QRect(5, 5, 40, 20), 0, "Deep");
    QTabWidget* Tabs = Add<QTabWidget>(QRect(10, 60, 130, 120), 0, "Tabs");
    QLabel* OnFirst = nullptr;
    QLabel* OnSecond = nullptr;
    QScrollArea* Scroll = Add<QScrollArea>(QRect(150, 170, 200, 80), 0, "Scroll");
    QLabel* Scrolled = nullptr;

    TScene()
    {
        for (QLabel** Label : {&OnFirst, &OnSecond}) {
            auto* Page = new QWidget;
            Tabs->addTab(Page, QStringLiteral("page"));
            *Label = Add(Page, QRect(5, 5, 60, 20), 0, Label == &OnFirst ? "OnFirst" : "OnSecond");
        }
        // Larger than the 200 x 80 scroll area, so the vertical bar has a range to scroll through.
        auto* Content = new QWidget;
        Content->resize(300, 300);
        Scrolled = Add(Content, QRect(10, 40, 60, 20), 0, "Scrolled");
        Scroll->setWidget(Content);
        // Must follow the building of the tree; a control added later is registered by itself, as
        // the last row does.
        Controller->RegisterControlR(Panel, trecChild, true);
        QCoreApplication::processEvents();
    }

    // The first point of the form where the hit test and the full walk differ.
    QString FirstDifference() const
    {
        // Every sixth pixel is asked, so a label 20 pixels high is still met by at least three
        // rows of points.
        for (int Y = 0; Y < Panel->height(); Y += 6) {
            for (int X = 0; X < Panel->width(); X += 6) {
                const TPoint P = Panel->mapToGlobal(QPoint(X, Y));
                QWidget* Hit = Controller->RegisteredCtrlFromPt(P);
                QWidget* Walked = EveryChildWalk(*Controller, P, Panel);
                // Compared by pointer; the names serve only the message.
                if (Hit != Walked)
                    return QStringLiteral("at %1,%2: %3 instead of %4").arg(X).arg(Y).arg(Name(Hit), Name(Walked));
            }
        }
        return {};
    }
    QString HitAt(QPoint PanelPoint) const { return Name(Controller->RegisteredCtrlFromPt(Panel->mapToGlobal(PanelPoint))); }
    static QString Name(const QWidget* W) { return W ? W->objectName() : QStringLiteral("none"); }
};

using TChange = std::function<void(TScene&)>;

} // namespace

// Lets a std::function travel through a test column. It specialises a Qt template, so it stands
// outside the unnamed namespace and before the first addColumn<TChange>.
Q_DECLARE_METATYPE(TChange)

class TestHitTest : public QObject {
    Q_OBJECT
private slots:
    void shouldAnswerAsAWalkOverEveryChild_data()
    {
        QTest::addColumn<TChange>("Change");
        QTest::addColumn<QPoint>("Probe");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("as built") << TChange([](TScene&) {}) << QPoint(50, 20) << "B";
        QTest::newRow("moved") << TChange([](TScene& S) { S.B->move(100, 200); }) << QPoint(110, 205) << "B";
        QTest::newRow("resized") << TChange([](TScene& S) { S.A->resize(130, 40); }) << QPoint(120, 40) << "A";
        QTest::newRow("raised") << TChange([](TScene& S) { S.A->raise(); }) << QPoint(50, 20) << "A";
        QTest::newRow("lowered") << TChange([](TScene& S) { S.B->lower(); }) << QPoint(50, 20) << "A";
        QTest::newRow("stacked under") << TChange([](TScene& S) { S.B->stackUnder(S.A); }) << QPoint(50, 20) << "A";
        QTest::newRow("hidden") << TChange([](TScene& S) { S.B->hide(); }) << QPoint(80, 20) << "none";
        // Qt holds back the move event of a hidden widget until it is shown, so the new place
        // becomes known late.
        QTest::newRow("moved while hidden") << TChange([](TScene& S) {
            S.B->hide();
            S.B->move(100, 200);
            S.B->show();
        }) << QPoint(110, 205) << "B";
        QTest::newRow("moved while the window is hidden") << TChange([](TScene& S) {
            S.Form.hide();
            S.B->move(100, 200);
            S.Deep->move(50, 30);
            S.Form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&S.Form));
        }) << QPoint(150 + 70 + 55, 10 + 60 + 35) << "Deep";
        // Deep's own geometry does not change here, only its place on the form: from (225, 75) to
        // (245, 95), with the probe at (250, 100).
        QTest::newRow("nested container moved") << TChange([](TScene& S) { S.Box->move(170, 30); }) << QPoint(170 + 70 + 10, 30 + 60 + 10) << "Deep";
        // setParent hides the widget, hence the show() at the end.
        QTest::newRow("into a nested container") << TChange([](TScene& S) {
            S.B->setParent(S.InnerBox);
            S.B->setGeometry(50, 30, 40, 20);
            S.B->show();
        }) << QPoint(150 + 70 + 60, 10 + 60 + 35) << "B";
        QTest::newRow("out of its container") << TChange([](TScene& S) {
            S.Deep->setParent(S.Panel);
            S.Deep->setGeometry(100, 200, 40, 20);
            S.Deep->show();
        }) << QPoint(110, 205) << "Deep";
        // Both labels have the same geometry on their pages, so the current page alone decides.
        QTest::newRow("other page") << TChange([](TScene& S) { S.Tabs->setCurrentIndex(1); }) << QPoint(10 + 20, 60 + 35) << "OnSecond";
        // The label at y 40 of the content comes to y 10 of the area, about 180 on the panel; the
        // probe is at 185.
        QTest::newRow("scrolled") << TChange([](TScene& S) { S.Scroll->verticalScrollBar()->setValue(30); }) << QPoint(150 + 20, 170 + 15) << "Scrolled";
        QTest::newRow("deleted") << TChange([](TScene& S) { delete S.B; }) << QPoint(80, 20) << "none";
        // A moved control is filed anew by the next hit test: it may be gone
        // or registered anew by then.
        QTest::newRow("moved and deleted") << TChange([](TScene& S) {
            S.B->move(100, 200);
            delete S.B;
        }) << QPoint(110, 205) << "none";
        // The probe fits only the second place, y 230 to 249, so the new registration must follow
        // moves too.
        QTest::newRow("moved and registered anew") << TChange([](TScene& S) {
            S.A->move(100, 200);
            S.Controller->UnRegisterControl(S.A);
            S.Controller->RegisterControl(S.A);
            S.A->move(100, 230);
        }) << QPoint(110, 235) << "A";
        QTest::newRow("unregistered") << TChange([](TScene& S) { S.Controller->UnRegisterControl(S.B); }) << QPoint(80, 20) << "none";
        // Deep is still registered and lies under the probe at (230, 80), yet Box answers, as
        // nothing is sought inside an unregistered frame.
        QTest::newRow("container unregistered") << TChange([](TScene& S) { S.Controller->UnRegisterControl(S.InnerBox); }) << QPoint(150 + 70 + 10, 10 + 60 + 10) << "Box";
        QTest::newRow("registered afterwards") << TChange([](TScene& S) {
            S.Controller->RegisterControl(S.Add(S.Panel, QRect(100, 200, 30, 20), 0, "Late"));
        }) << QPoint(110, 205) << "Late";
    }
    void shouldAnswerAsAWalkOverEveryChild()
    {
        QFETCH(TChange, Change);
        QFETCH(QPoint, Probe);
        QFETCH(QString, Expected);
        TScene S;
        // Besides checking the scene, this makes the hit test answer for the old layout first, so
        // the change meets an index already in use.
        QCOMPARE(S.FirstDifference(), QString());
        Change(S);
        // The walk and the hit test could agree on a wrong control; the name written in the row
        // rules that out.
        QCOMPARE(S.HitAt(Probe), Expected);
        QCOMPARE(S.FirstDifference(), QString());
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included at
// its end.
QTEST_MAIN(TestHitTest)
#include "tst_hittest.moc"
