/*
 * Checks how TGripix registers controls, selects them as targets and finds them again by pointer,
 * index or screen point. Registration and selection are two ordered lists: calls that take one
 * control answer with its index or -1, and selecting a control registers it too unless its tag
 * forbids that, so many tests read both lists after a single call. The recursive calls answer with
 * a bool for the whole family instead. Each test builds its own window and controller, so nothing
 * carries over from one to the next, and a slot with a _data twin runs once per row. Where a
 * control is destroyed, the lists shrink at once but the events come later, which is why those
 * tests deliver posted events by hand.
 */
#include "fixture.h"
#include "pointer.h"

#include <gripix/registeredobj.h>
#include <gripix/platform/wndproc_p.h>

#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace fixture;

namespace {

// Delivers what is already posted first, such as layout requests, then lets the event loop handle
// what that caused. Without it the composite widgets might not yet have arranged their inner parts
// when a test walks over them.
void SettleLayouts()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // Expected is the index that RegisterControl returns. The controller starts out empty, so an
    // accepted control gets 0 and a refused one -1. The same widget, the parent, appears twice
    // because only the EditParent flag decides about it, while the form above it is refused even
    // with that flag on.
    void shouldRefuseControlsTheControllerNeverTakes_data()
    {
        QTest::addColumn<QString>("Which");
        QTest::addColumn<bool>("EditParent");
        QTest::addColumn<int>("Expected");
        // clang-format off
        QTest::newRow("null") << "null" << false << -1;
        QTest::newRow("the controller") << "controller" << false << -1;
        QTest::newRow("the parent") << "parent" << false << -1;
        QTest::newRow("the parent with EditParent") << "parent" << true << 0;
        QTest::newRow("the parent form") << "form" << true << -1;
        QTest::newRow("look-only tag") << "lookonly" << false << -1;
        QTest::newRow("in another window") << "elsewhere" << false << -1;
        QTest::newRow("a top-level widget") << "toplevel" << false << -1;
        QTest::newRow("plain control") << "plain" << false << 0;
        // clang-format on
    }
    void shouldRefuseControlsTheControllerNeverTakes()
    {
        QFETCH(QString, Which);
        QFETCH(bool, EditParent);
        QFETCH(int, Expected);
        TEditedForm F;
        QWidget OtherWindow;
        QWidget TopLevel;
        // Set before the registration, since the flag is consulted when the parent itself is
        // offered.
        F.Controller->SetEditParent(EditParent);
        // All candidates are built for every row and only one is used. The others stay
        // unregistered, so they cannot disturb the count checked below.
        const QHash<QString, QWidget*> Candidates {
            {"null", nullptr},
            {"controller", F.Controller},
            {"parent", F.Panel},
            {"form", &F.Form},
            {"lookonly", F.Add(QRect(0, 0, 10, 10), 2012)},
            {"plain", F.Add(QRect(0, 0, 10, 10))},
            {"elsewhere", F.Add(&OtherWindow, QRect(0, 0, 10, 10))},
            {"toplevel", &TopLevel},
        };
        QCOMPARE(F.Controller->RegisterControl(Candidates[Which]), Expected);
        // One formula covers both outcomes: a refusal gives -1 + 1 = 0 entries, an acceptance
        // gives 0 + 1 = 1.
        QCOMPARE(F.Controller->RegisteredCount(), Expected + 1);
    }

    // Registering is not selecting: the window procedure is replaced during the call, but the
    // target list stays empty and OnTargetChange stays silent. A second registration of A answers
    // -1 rather than its existing index 0, unlike AddTarget, which returns the index of a control
    // it already holds.
    void shouldRegisterOnceAndHookAtOnceWithoutEvents()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        QLabel* B = F.Add(QRect(10, 40, 50, 20));
        int Changes = 0;
        F.Controller->OnTargetChange = [&](QObject*) { ++Changes; };
        QCOMPARE(F.Controller->RegisterControl(A), 0);
        QCOMPARE(F.Controller->RegisterControl(B), 1);
        QCOMPARE(F.Controller->RegisterControl(A), -1);
        QCOMPARE(F.Controller->RegisteredCount(), 2);
        QCOMPARE(F.Controller->getRegObj(B)->Control, B);
        QVERIFY(F.Controller->getRegObj(B)->Hooked);
        QVERIFY(IsWindowProcReplaced(B));
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(Changes, 0);
    }

    // The sheet gets an ordinary index, so a caller cannot tell from the return value that it was
    // left unhooked. Code that relies on a hook has to look at Hooked, not at the registration
    // alone.
    void shouldRecordButNeverHookATabSheet()
    {
        TEditedForm F;
        auto* Pages = F.Add<QTabWidget>(QRect(10, 10, 200, 150));
        auto* Sheet = new QWidget;
        Pages->addTab(Sheet, "One");
        QCOMPARE(F.Controller->RegisterControl(Sheet), 0);
        QVERIFY(!F.Controller->getRegObj(Sheet)->Hooked);
        QVERIFY(!IsWindowProcReplaced(Sheet));
    }

    // Two additions raise two events. Adding A again returns its old index 0 and raises none, so
    // callers can use AddTarget without asking IsTarget first. The three index getters answer null
    // just past the end (2 with two entries) and for -1, so the -1 of a failed lookup may be
    // passed straight on.
    void shouldSelectAndReportOnce()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        QLabel* B = F.Add(QRect(10, 40, 50, 20));
        int Changes = 0;
        F.Controller->OnTargetChange = [&](QObject* Sender) {
            QCOMPARE(Sender, F.Controller);
            ++Changes;
        };
        QCOMPARE(F.Controller->AddTarget(A), 0);
        QCOMPARE(F.Controller->AddTarget(B), 1);
        QCOMPARE(Changes, 2);
        // Selected by program, so registered as well.
        QCOMPARE(F.Controller->RegisteredIndex(A), 0);
        QCOMPARE(F.Controller->AddTarget(A), 0);
        QCOMPARE(Changes, 2);
        QCOMPARE(F.Controller->Targets(1), B);
        QCOMPARE(F.Controller->Targets(2), nullptr);
        QCOMPARE(F.Controller->Targets(-1), nullptr);
        QCOMPARE(F.Controller->TargetObj(2), nullptr);
        QCOMPARE(F.Controller->TargetObj(-1), nullptr);
        QCOMPARE(F.Controller->RegisteredObj(2), nullptr);
        QCOMPARE(F.Controller->RegisteredObj(-1), nullptr);
        QVERIFY(F.Controller->IsTarget(B));
    }

    // Every row starts with one target already selected and must end with exactly that one. The
    // tag row depends on this: the same tag is accepted when nothing else is selected.
    void shouldRefuseSelections_data()
    {
        QTest::addColumn<QString>("Which");
        QTest::newRow("null") << "null";
        QTest::newRow("invisible") << "invisible";
        QTest::newRow("the parent") << "parent";
        QTest::newRow("the parent form") << "form";
        QTest::newRow("single-selection tag added to a selection") << "blockmulti";
        QTest::newRow("in another window") << "elsewhere";
        QTest::newRow("a top-level widget") << "toplevel";
    }
    void shouldRefuseSelections()
    {
        QFETCH(QString, Which);
        TEditedForm F;
        // Makes the selection non-empty, which the single-selection row needs in order to be
        // refused. It also shows that a refused control does not push out the existing target.
        F.Controller->AddTarget(F.Add(QRect(200, 200, 20, 20)));
        QLabel* Invisible = F.Add(QRect(0, 0, 10, 10));
        Invisible->hide();
        QWidget OtherWindow;
        QWidget TopLevel;
        // Both windows are shown so that their rows are refused for lying outside the controller's
        // window, not merely for being invisible, which is a separate row.
        OtherWindow.show();
        TopLevel.show();
        const QHash<QString, QWidget*> Candidates {
            {"null", nullptr},
            {"invisible", Invisible},
            {"parent", F.Panel},
            {"form", &F.Form},
            {"blockmulti", F.Add(QRect(0, 0, 10, 10), 2024)},
            {"elsewhere", F.Add(&OtherWindow, QRect(0, 0, 10, 10))},
            {"toplevel", &TopLevel},
        };
        QCOMPARE(F.Controller->AddTarget(Candidates[Which]), -1);
        QCOMPARE(F.Controller->TargetCount(), 1);
    }

    // A floating dock widget is a window of its own: it cannot be selected
    // until it docks again, and a selected one that floats keeps working handles.
    void shouldRefuseADockWidgetWhileItFloats()
    {
        QMainWindow Window;
        Window.setGeometry(100, 100, 400, 300);
        Window.setCentralWidget(new QFrame);
        auto* Dock = new QDockWidget(&Window);
        Dock->setWidget(new QFrame);
        Window.addDockWidget(Qt::LeftDockWidgetArea, Dock);
        auto* Controller = new TGripix(&Window);
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        QCOMPARE(Controller->AddTarget(Dock), 0);
        Dock->setFloating(true);
        // Brings the controller up to date with the new window before the point lookup, which must
        // then find the dock at its floating position.
        Controller->Update();
        QCOMPARE(Controller->TargetCtrlFromPt(CentreOf(Dock)), Dock);
        Controller->ClearTargets();
        QCOMPARE(Controller->AddTarget(Dock), -1);
        // Selecting the dock earlier also registered it, yet the lookup by point passes over it
        // while it floats. The lookup among targets, two steps above, did find it.
        QCOMPARE(Controller->RegisteredCtrlFromPt(CentreOf(Dock)), nullptr);
        Dock->setFloating(false);
        QCOMPARE(Controller->AddTarget(Dock), 0);
    }

    // The restriction works in one direction only. The tagged control goes first into an empty
    // selection and takes index 0, and an ordinary control may still join it at index 1. The
    // reverse order is refused.
    void shouldSelectASingleSelectionTagAloneAndAddOthersToIt()
    {
        TEditedForm F;
        QLabel* Single = F.Add(QRect(0, 0, 10, 10), 2024);
        QCOMPARE(F.Controller->AddTarget(Single), 0);
        QCOMPARE(F.Controller->AddTarget(F.Add(QRect(20, 0, 10, 10))), 1);
    }

    // Selected but not registered is a state of its own: the control has target index 0 and
    // registered index -1. Code that maps targets to registrations must expect to find nothing
    // there.
    void shouldSelectALookOnlyControlWithoutRegisteringIt()
    {
        TEditedForm F;
        QLabel* Look = F.Add(QRect(0, 0, 10, 10), 2012);
        QCOMPARE(F.Controller->AddTarget(Look), 0);
        QCOMPARE(F.Controller->RegisteredIndex(Look), -1);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(Look)), nullptr);
    }

    // Pressing a handle is enough to enter scsSizing, no movement is needed. From then until the
    // release the set of targets cannot grow, neither one by one nor by family, so the gesture
    // keeps working on the controls it began with.
    void shouldRefuseSelectionDuringADrag()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        F.Controller->AddTarget(A);
        TPointer Pointer;
        Pointer.Form = &F.Form;
        // The handle lies on the form rather than in A, so its centre is worked out in the form's
        // coordinates, which are the ones the simulated pointer uses.
        const QPoint OnHandle = HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer.Press(OnHandle);
        QCOMPARE(F.Controller->State(), scsSizing);
        QCOMPARE(F.Controller->AddTarget(F.Add(QRect(100, 10, 50, 20))), -1);
        QVERIFY(!F.Controller->AddTargetR(F.Panel, trecChild, false));
        // Deselecting and registering are not refused.
        QCOMPARE(F.Controller->RegisterControl(F.Add(QRect(100, 50, 50, 20))), 1);
        Pointer.Release(OnHandle);
        QCOMPARE(F.Controller->State(), scsReady);
    }

    // Clearing an empty selection and deselecting a control that is no target raise nothing.
    // Unregistering a selected control also deselects it and raises one event. B then moves from
    // target index 1 to 0, so indices must not be kept across a removal.
    void shouldDeselectWithEventsOnlyWhenSomethingChanged()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        QLabel* B = F.Add(QRect(10, 40, 50, 20));
        int Changes = 0;
        F.Controller->OnTargetChange = [&](QObject*) { ++Changes; };
        F.Controller->ClearTargets();
        QCOMPARE(F.Controller->DeleteTarget(A), -1);
        QCOMPARE(Changes, 0);
        F.Controller->AddTarget(A);
        F.Controller->AddTarget(B);
        // Restarts the count after the two additions, so that the checks below see just the
        // removals: one for A, then one for B.
        Changes = 0;
        QCOMPARE(F.Controller->UnRegisterControl(A), 0);
        QCOMPARE(Changes, 1);
        QCOMPARE(F.Controller->TargetCount(), 1);
        QCOMPARE(F.Controller->TargetIndex(B), 0);
        // A set of handles is eight, so this count says that A's set went away with it and B's
        // stayed.
        QCOMPARE(HandleCount(F.Form), size_t(8));
        QCOMPARE(F.Controller->UnRegisterControl(A), -1);
        F.Controller->ClearTargets();
        QCOMPARE(Changes, 2);
        QCOMPARE(HandleCount(F.Form), size_t(0));
    }

    // One control is registered only and the other is selected as well, so both lists have
    // something to lose. The replaced window procedure must be put back too, or A would go on
    // passing its messages to a controller that no longer knows it.
    void shouldUnregisterEverything()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        F.Controller->RegisterControl(F.Add(QRect(10, 40, 50, 20)));
        F.Controller->AddTarget(A);
        F.Controller->UnRegisterAll();
        QCOMPARE(F.Controller->RegisteredCount(), 0);
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(F.Controller->RegisteredIndex(A), -1);
        QVERIFY(!IsWindowProcReplaced(A));
    }

    // A control destroyed while registered or selected must not leave a
    // dangling registration, target or handle behind.
    void shouldDropADestroyedControlAtOnce()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        QLabel* B = F.Add(QRect(10, 40, 50, 20));
        F.Controller->AddTarget(A);
        F.Controller->AddTarget(B);
        int Changes = 0;
        // The comparison inside the handler shows that B has already moved up to index 0 when the
        // event arrives. A handler never gets to see the destroyed control.
        F.Controller->OnTargetChange = [&](QObject*) {
            ++Changes;
            QCOMPARE(F.Controller->Targets(0), B);
        };
        delete A;
        // Dropped at once; the event follows when the destruction is over.
        QCOMPARE(F.Controller->TargetCount(), 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Changes, 1);
        QCOMPARE(F.Controller->TargetCount(), 1);
        QCOMPARE(F.Controller->RegisteredCount(), 1);
        QCOMPARE(HandleCount(F.Form), size_t(8));
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(QPoint(125, 125)), nullptr);
        // With B gone the selection is empty and Targets(0) would be null, so the comparison in
        // the handler no longer holds. It is taken off before B is destroyed.
        F.Controller->OnTargetChange = {};
        delete B;
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(F.Controller->RegisteredCount(), 0);
        QCOMPARE(HandleCount(F.Form), size_t(0));
        // A look-only target, which no registration watches, goes as well.
        QLabel* Look = F.Add(QRect(10, 70, 50, 20), 2012);
        F.Controller->AddTarget(Look);
        QCOMPARE(HandleCount(F.Form), size_t(8));
        delete Look;
        QCOMPARE(F.Controller->TargetCount(), 0);
        QCOMPARE(HandleCount(F.Form), size_t(0));
    }

    // The pressed target vanishes between press and release. The state returns to scsReady inside
    // the delete, with no event loop in between, and the pointer events that still follow must
    // find no gesture to continue.
    void shouldDropADestroyedControlDuringADrag()
    {
        TEditedForm F;
        QLabel* A = F.Add(QRect(10, 10, 50, 20));
        F.Controller->AddTarget(A);
        TPointer Pointer;
        Pointer.Form = &F.Form;
        const QPoint OnHandle = HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpRight)).center();
        Pointer.Press(OnHandle);
        QCOMPARE(F.Controller->State(), scsSizing);
        delete A;
        QCOMPARE(F.Controller->State(), scsReady);
        QCOMPARE(F.Controller->TargetCount(), 0);
        Pointer.Move(OnHandle + QPoint(10, 0));
        Pointer.Release(OnHandle + QPoint(10, 0));
    }

    // A container goes with its children, the pressed control among them:
    // the gesture ends at once, and its events wait until the tree is gone,
    // for a handler would meet it half destroyed (its children list holds
    // the deleted ones as nulls, which a search through an outer target trips on).
    void shouldRaiseTheEndOfADragAfterTheDestructionOfATree()
    {
        TEditedForm F;
        auto* Outer = F.Add<QFrame>(QRect(10, 10, 220, 160));
        auto* Box = F.Add<QFrame>(Outer, QRect(10, 10, 200, 120));
        QLabel* Inner = F.Add(Box, QRect(20, 20, 50, 20));
        QLabel* Beside = F.Add(QRect(250, 10, 50, 20));
        // The order gives the target indices: Outer 0, Box 1, Inner 2, Beside 3. The handle
        // pressed below is found through index 2, so a change here would move the drag to another
        // control.
        for (QWidget* W : std::initializer_list<QWidget*> {Outer, Box, Inner, Beside})
            F.Controller->AddTarget(W);
        TPointer Pointer;
        Pointer.Form = &F.Form;
        const QPoint OnHandle = HandleRect(&F.Form, F.Controller->TargetObj(2)->Button(bpRight)).center();
        // Hovering first gives the handle a hover to lose, so that onButtonUnhover has a reason to
        // come when the handle disappears.
        Pointer.Hover(OnHandle);
        Pointer.Press(OnHandle);
        Pointer.Move(OnHandle + QPoint(6, 0));
        QCOMPARE(F.Controller->State(), scsSizing);
        bool Deleting = false;
        int Early = 0;
        QList<QWidget*> Met;
        // Called for both kinds of event. During the delete it only counts, as looking at a half
        // destroyed tree is just what must not happen. Afterwards it searches the children of
        // every remaining target, which would fail on a tree still coming apart.
        const auto Touch = [&] {
            if (Deleting) {
                ++Early;
                return;
            }
            for (int I = 0; I < F.Controller->TargetCount(); ++I) {
                Met << F.Controller->Targets(I);
                Met.back()->findChild<QLabel*>();
            }
        };
        F.Controller->onButtonUnhover = [&](QObject*) { Touch(); };
        connect(F.Controller, &TGripix::controlGeometryChanged, F.Controller, Touch);
        QSignalSpy Finished(F.Controller, &TGripix::sizeMoveFinished);
        // The flag brackets the delete exactly. An event raised inside it counts as Early, and one
        // raised by the posted events further down does not.
        Deleting = true;
        delete Box;
        Deleting = false;
        QCOMPARE(Early, 0);
        QCOMPARE(F.Controller->State(), scsReady);
        // Box takes Inner with it, so of the four targets two are left, Outer and Beside.
        QCOMPARE(F.Controller->TargetCount(), 2);
        QCoreApplication::sendPostedEvents();
        // Without this check the next one would pass on an empty list, although no event had come
        // at all.
        QVERIFY(!Met.isEmpty());
        QVERIFY(std::ranges::all_of(Met, [&](QWidget* W) { return W == Outer || W == Beside; }));
        QCOMPARE(Finished.count(), 1);
        F.Controller->onButtonUnhover = {};
        Pointer.Release(OnHandle);
    }

    // Selected lists the names in the order of selection: the start first, then its children depth
    // first, so L2 comes before L1, then the ancestors from the nearest outwards. Recurse matters
    // downwards only: the parents row reaches Outer without it, and the last row does not go down
    // from Outer again to pick up L1. The parent of the controller ends the way up and is not
    // selected.
    void shouldApplyOverAFamily_data()
    {
        QTest::addColumn<QString>("Start");
        QTest::addColumn<int>("Vector");
        QTest::addColumn<bool>("Recurse");
        QTest::addColumn<QString>("Selected");
        QTest::addColumn<bool>("Result");
        // Outer holds Inner and L1; Inner holds L2.
        // clang-format off
        QTest::newRow("children") << "Outer" << int(trecChild) << false << "Outer Inner L1" << true;
        QTest::newRow("descendants") << "Outer" << int(trecChild) << true << "Outer Inner L2 L1" << true;
        QTest::newRow("parents") << "L2" << int(trecParent) << false << "L2 Inner Outer" << true;
        QTest::newRow("both") << "Inner" << int(trecBoth) << false << "Inner L2 Outer" << true;
        QTest::newRow("both, recursing") << "Inner" << int(trecBoth) << true << "Inner L2 Outer" << true;
        // clang-format on
    }
    void shouldApplyOverAFamily()
    {
        QFETCH(QString, Start);
        QFETCH(int, Vector);
        QFETCH(bool, Recurse);
        QFETCH(QString, Selected);
        QFETCH(bool, Result);
        TEditedForm F;
        auto* Outer = F.Add<QFrame>(QRect(10, 10, 300, 200), 0, "Outer");
        auto* Inner = F.Add<QFrame>(Outer, QRect(10, 10, 100, 100), 0, "Inner");
        F.Add(Inner, QRect(5, 5, 20, 20), 0, "L2");
        F.Add(Outer, QRect(150, 10, 20, 20), 0, "L1");
        // Start is looked up by object name, which is why every control here gets one.
        QWidget* First = F.Form.findChild<QWidget*>(Start);
        QCOMPARE(F.Controller->AddTargetR(First, TRecursionVector(Vector), Recurse), Result);
        QStringList Names;
        for (QWidget* Target : F.Controller->getSelected())
            Names << Target->objectName();
        QCOMPARE(Names.join(' '), Selected);
    }

    // The result of a family call is false as soon as one member fails, but the walk does not stop
    // there: Leaf and Inner are deselected although Outer makes the call fail. Callers must not
    // read false as nothing done.
    void shouldReportAncestorsVisitedTwiceOrMissing()
    {
        TEditedForm F;
        auto* Outer = F.Add<QFrame>(QRect(10, 10, 300, 200));
        auto* Inner = F.Add<QFrame>(Outer, QRect(10, 10, 100, 100));
        QLabel* Leaf = F.Add(Inner, QRect(5, 5, 20, 20));
        F.Controller->AddTarget(Leaf);
        F.Controller->AddTarget(Inner);
        // Outer was not selected.
        QVERIFY(!F.Controller->DeleteTargetR(Leaf, trecParent, false));
        QCOMPARE(F.Controller->TargetCount(), 0);
        // Recursing upward unregisters Outer twice: the second time fails.
        F.Controller->RegisterControlR(Leaf, trecParent, false);
        QVERIFY(!F.Controller->UnRegisterControlR(Leaf, trecParent, true));
        QCOMPARE(F.Controller->RegisteredCount(), 0);
        // A chain that never meets the Parent is walked to the top and fails.
        QWidget Elsewhere;
        // The chain is the label, its frame and Elsewhere, none of them the controller's parent.
        QLabel* Stranger = new QLabel(new QFrame(&Elsewhere));
        QVERIFY(!F.Controller->RegisterControlR(Stranger, trecParent, false));
        // Succeeds because everything was unregistered above. Any member still registered would
        // have turned the result false.
        QVERIFY(F.Controller->RegisterControlR(Leaf, trecBoth, false));
    }

    // A recursive registration takes what users see, not the parts Qt's
    // composite widgets are made of, and leaving the parts out is no refusal.
    void shouldRegisterWhatUsersSeeOfCompositeWidgets()
    {
        TEditedForm F;
        auto* Form = F.Add<QFrame>(QRect(0, 0, 400, 260), 0, "Form");
        // Thirty rows in a height of 100, like the 500 characters in the next widget, are more
        // than fits, so there is something to scroll and the inner parts are in use.
        F.Add<QTableWidget>(Form, QRect(0, 0, 150, 100), 0, "Table")->setRowCount(30);
        F.Add<QPlainTextEdit>(Form, QRect(160, 0, 150, 100), 0, "Text")->setPlainText(QString(500, QLatin1Char('x')));
        auto* Tabs = F.Add<QTabWidget>(Form, QRect(0, 110, 150, 100), 0, "Tabs");
        auto* Page = new QWidget;
        Page->setObjectName("Page");
        F.Add<QPushButton>(Page, QRect(5, 5, 40, 20), 0, "OnPage");
        Tabs->addTab(Page, QStringLiteral("Page"));
        auto* Area = F.Add<QScrollArea>(Form, QRect(160, 110, 150, 100), 0, "Area");
        auto* Content = new QWidget;
        Content->resize(300, 300);
        F.Add<QPushButton>(Content, QRect(5, 5, 40, 20), 0, "Scrolled");
        Area->setWidget(Content);
        auto* Status = F.Add<QStatusBar>(Form, QRect(0, 230, 400, 24), 0, "Status");
        auto* Note = new QLabel(QStringLiteral("Ready"));
        Note->setObjectName("Note");
        Status->addWidget(Note);
        // Carries a name like those Qt gives its internal widgets. It is missing from the expected
        // list although it is a plain child of Form, so controls of one's own should not be named
        // this way.
        F.Add<QWidget>(Form, QRect(320, 0, 20, 20), 0, "qt_own_part");
        SettleLayouts();
        QVERIFY(F.Controller->RegisterControlR(Form, trecChild, true));
        QStringList Names;
        for (int Index = 0; Index < F.Controller->RegisteredCount(); ++Index)
            Names << F.Controller->RegisteredObj(Index)->Control->objectName();
        // Leaving out a part does not cut off what lies below it: Page sits in the inner stack of
        // the tab widget and Scrolled below the viewport of the scroll area, and both are found.
        // Content has no name and would show as an empty entry, so the list also tells that it was
        // passed over while its button was taken.
        QCOMPARE(Names, (QStringList {"Form", "Table", "Text", "Tabs", "Page", "OnPage", "Area", "Scrolled", "Status", "Note"}));
    }

    // A recursive registration that comes out false says why, once: the
    // first control refused and the rule that refused it. Started at the
    // Parent, the walk registers what lies below it: the Parent is its
    // root, not a control refused.
    void shouldWarnOnceWhyARecursiveRegistrationFailed_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<QString>("Warning"); // empty: the result is true
        // clang-format off
        QTest::newRow("started at the Parent") << "parent" << "";
        QTest::newRow("started at the Parent, which EditParent lets register") << "parent, edited" << "";
        QTest::newRow("a look-only child, started at the Parent") << "parent, look-only" << R"(refused QLabel "Look": its Tag is LookOnly)";
        QTest::newRow("registered already") << "again" << R"(refused QFrame "Box": it is registered already (3 refused in all))";
        QTest::newRow("a look-only child") << "look-only" << R"(refused QLabel "Look": its Tag is LookOnly)";
        // Recursing upwards meets the same ancestors again, so the number in brackets counts
        // refusals, not controls: the chain has three widgets but gives 8. In the row for Box,
        // registered with its two children beforehand, the 3 is one refusal for each.
        QTest::newRow("a chain that never meets the Parent") << "stranger" << R"(refused QLabel "Stranger": it lies outside the Parent's window (8 refused in all))";
        QTest::newRow("nothing refused") << "fine" << "";
        // clang-format on
    }
    void shouldWarnOnceWhyARecursiveRegistrationFailed()
    {
        QFETCH(QString, Case);
        QFETCH(QString, Warning);
        TEditedForm F;
        F.Panel->setObjectName("Panel");
        auto* Box = F.Add<QFrame>(QRect(10, 10, 200, 100), 0, "Box");
        F.Add(Box, QRect(5, 5, 20, 20), Case.endsWith("look-only") ? 2012 : 0, "Look");
        F.Add(Box, QRect(30, 5, 20, 20), 0, "Other");
        QWidget Elsewhere;
        auto* Stranger = F.Add(new QFrame(&Elsewhere), QRect(0, 0, 10, 10), 0, "Stranger");
        if (Case == "again")
            F.Controller->RegisterControlR(Box, trecChild, true);
        const bool Edited = Case.endsWith("edited");
        F.Controller->SetEditParent(Edited);
        // The expected text is consumed once, and the test fails if it never comes. The call after
        // it turns every other warning from RegisterControlR into a failure, so together they
        // demand exactly one message, or none for the rows with an empty text.
        if (!Warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable("gripix::TGripix::RegisterControlR " + Warning));
        QTest::failOnWarning(QRegularExpression("RegisterControlR"));
        const bool AtParent = Case.startsWith("parent");
        QWidget* Start = AtParent ? F.Panel : Case == "stranger" ? static_cast<QWidget*>(Stranger)
                                                                 : Box;
        QCOMPARE(F.Controller->RegisterControlR(Start, Case == "stranger" ? trecParent : trecChild, true), Warning.isEmpty());
        if (AtParent) {
            QCOMPARE(F.Controller->RegisteredIndex(F.Panel) >= 0, Edited);
            // Box, Look and Other make 3. A look-only Look leaves 2, and with EditParent on the
            // panel itself adds one, so the edited row expects 4.
            QCOMPARE(F.Controller->RegisteredCount(), (Warning.isEmpty() ? 3 : 2) + int(Edited));
        }
    }

    // A registered control is found only if its container is registered and visible as well. The
    // point (150, 50) lies in Box, beyond Edit, which ends at 90, and gives Box. Box is 200 wide,
    // so its last column is 199 and the point at 200 misses.
    void shouldHitRegisteredControlsThroughRegisteredContainersOnly()
    {
        TEditedForm F;
        auto* Box = F.Add<QFrame>(QRect(10, 10, 200, 100));
        auto* Edit = F.Add<QLineEdit>(Box, QRect(10, 10, 80, 20));
        F.Controller->RegisterControl(Edit);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(Edit)), nullptr);
        F.Controller->RegisterControl(Box);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(Edit)), Edit);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(Box->mapToGlobal(QPoint(150, 50))), Box);
        // Right and bottom edges are outside.
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(Box->mapToGlobal(QPoint(200, 50))), nullptr);
        Box->hide();
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(Edit)), nullptr);
    }

    // Both labels have the same rectangle on their pages, so the two lookups ask about the same
    // spot. Only the current page decides which label is found.
    void shouldHitControlsOnTheActivePageOnly()
    {
        TEditedForm F;
        auto* Pages = F.Add<QTabWidget>(QRect(10, 10, 200, 150));
        auto* One = new QWidget;
        auto* Two = new QWidget;
        Pages->addTab(One, "One");
        Pages->addTab(Two, "Two");
        QLabel* OnOne = F.Add(One, QRect(5, 5, 40, 20));
        QLabel* OnTwo = F.Add(Two, QRect(5, 5, 40, 20));
        for (QWidget* W : std::initializer_list<QWidget*> {Pages, One, Two, OnOne, OnTwo})
            F.Controller->RegisterControl(W);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(OnOne)), OnOne);
        Pages->setCurrentWidget(Two);
        QCOMPARE(F.Controller->RegisteredCtrlFromPt(CentreOf(OnTwo)), OnTwo);
    }

    // Depth goes before order: Label wins over Box although Box was selected later. Between
    // overlapping siblings the later one wins: the point (60, 60) in First is (280, 70) in their
    // parent and (30, 30) in Second, so both contain it.
    void shouldHitTheDeepestOrLatestTarget()
    {
        TEditedForm F;
        auto* Box = F.Add<QFrame>(QRect(10, 10, 200, 100));
        QLabel* Label = F.Add(Box, QRect(10, 10, 50, 20));
        auto* First = F.Add<QFrame>(QRect(220, 10, 100, 100));
        auto* Second = F.Add<QFrame>(QRect(250, 40, 100, 100));
        F.Controller->AddTarget(Label);
        F.Controller->AddTarget(Box);
        QCOMPARE(F.Controller->TargetCtrlFromPt(CentreOf(Label)), Label);
        F.Controller->AddTarget(First);
        F.Controller->AddTarget(Second);
        QCOMPARE(F.Controller->TargetCtrlFromPt(First->mapToGlobal(QPoint(60, 60))), Second);
        QCOMPARE(F.Controller->TargetCtrlFromPt(QPoint(0, 0)), nullptr);
    }

    // Lookups answer from an index; it must agree with the list, in order,
    // after removals at either end or in the middle (each side of the gap
    // renumbered), reorders, destructions and registrations in between.
    void shouldKeepLookupsRightAfterRemovalsAndReorders()
    {
        TEditedForm F(false);
        QList<QWidget*> Controls;
        for (int I = 0; I < 300; ++I) {
            Controls << F.Add(QRect(0, 0, 5, 5));
            F.Controller->RegisterControl(Controls.last());
        }
        // A plain list that repeats each operation in the simplest way. It is the reference for
        // the controller's order, so every change to the registrations below needs its counterpart
        // here.
        QList<QWidget*> Expected = Controls;
        const auto Unregister = [&](QWidget* Control) {
            F.Controller->UnRegisterControl(Control);
            Expected.removeOne(Control);
        };
        Unregister(Controls[10]);
        // Moves the control to the end of the registrations, so Controls[299] is no longer the
        // last entry when it is removed next, but the one before it.
        F.Controller->toBack(Controls[20]);
        Expected.removeOne(Controls[20]);
        Expected << Controls[20];
        Unregister(Controls[299]);
        for (int I = 0; I < 5; ++I) {
            delete Controls[I];
            // The widget is already destroyed, and only its address is compared to find the entry.
            Expected.removeOne(Controls[I]);
        }
        Unregister(Controls[200]);
        F.Controller->RegisterControl(Controls[10]);
        Expected << Controls[10];
        Unregister(Controls[150]);
        // 300 less the controls 10 and 299, five destroyed and number 200, plus 10 registered
        // again, less 150, makes 292.
        QCOMPARE(F.Controller->RegisteredCount(), Expected.size());
        for (int I = 0; I < F.Controller->RegisteredCount(); ++I) {
            QWidget* Control = F.Controller->RegisteredObj(I)->Control;
            QCOMPARE(Control, Expected[I]);
            // Checks both directions for every entry: the index gives the control and the control
            // gives back the index, so a number left stale after any of the steps shows up.
            QCOMPARE(F.Controller->RegisteredIndex(Control), I);
            QCOMPARE(F.Controller->getRegObj(Control), F.Controller->RegisteredObj(I));
        }
        QCOMPARE(F.Controller->RegisteredIndex(Controls[200]), -1);
        QCOMPARE(F.Controller->RegisteredIndex(Controls[10]), F.Controller->RegisteredCount() - 1);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it, or
// the meta-object that QTest uses to find the slots would be missing.
QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
