// Controls within reach: what is hidden is passed over, and with
// KeepInParent nothing leaves its parent.
#include "fixture.h"
#include "pointer.h"

#include <gripix/keepinside_p.h>

#include <QSignalSpy>
#include <QTabWidget>
#include <QUndoStack>

using namespace fixture;

using TGesture = std::function<void(TTwoLabelForm&, TPointer&)>;
// QtTest keeps data columns as meta types, so the std::function type has to be declared before a
// row can hold a gesture and QFETCH can read it back.
Q_DECLARE_METATYPE(TGesture)

class TestReach : public QObject {
    Q_OBJECT

    // A tab widget showing its first page, a control on each page at the
    // same spot, and a hidden panel with a shown control inside.
    struct THiddenForm : TEditedForm {
        // These initialisers run in declaration order, after the TEditedForm base is built. Tabs,
        // Front, Back and Box therefore have to stay above the labels that are added to them.
        QTabWidget* Tabs = Add<QTabWidget>(QRect(20, 20, 200, 150), 0, "Tabs");
        QWidget* Front = new QWidget;
        QWidget* Back = new QWidget;
        QLabel* Shown = Add(Front, QRect(10, 10, 60, 20), 0, "Shown");
        QLabel* Behind = Add(Back, QRect(10, 10, 60, 20), 0, "Behind");
        QFrame* Box = Add<QFrame>(QRect(250, 20, 100, 100), 0, "Box");
        QLabel* Inside = Add(Box, QRect(10, 10, 40, 20), 0, "Inside");

        THiddenForm()
        {
            // The first page added becomes the current one, so Front shows and Back is put away.
            // Behind is then hidden only through its page, never by a call on itself.
            Tabs->addTab(Front, "Front");
            Tabs->addTab(Back, "Back");
            // Only Box is hidden directly. Inside drops out of sight through its parent, which is
            // the second kind of hidden ancestor these tests need.
            Box->hide();
            // The hidden ones come first in the walk.
            for (QWidget* W : std::initializer_list<QWidget*> {Behind, Inside, Shown, Tabs})
                Controller->RegisterControl(W);
        }
    };

    std::unique_ptr<THiddenForm> F;

    // Gives the object names in the order getSelected returns them, so the comparisons below check
    // order as well as membership.
    QStringList Selected() const
    {
        QStringList Names;
        for (QWidget* W : F->Controller->getSelected())
            Names << W->objectName();
        return Names;
    }
    // The key goes to the form, not to a control on it.
    void Key(Qt::Key K) { QTest::keyClick(&F->Form, K); }
    // The names are joined without a separator, so one-letter names spell a stacking order such as
    // "ACDB".
    static QString Names(const QList<QWidget*>& Widgets)
    {
        QStringList Result;
        for (const QWidget* W : Widgets)
            Result << W->objectName();
        return Result.join(QString());
    }

private slots:
    void init() { F = std::make_unique<THiddenForm>(); }
    void cleanup() { F.reset(); }

    // Behind and Inside come first in the registration order but are skipped. Four Tab presses go
    // round the two visible controls twice, which also covers the wrap from the last back to the
    // first.
    void shouldWalkPastControlsHiddenByAnAncestor()
    {
        QStringList Walked;
        for (int Step = 0; Step < 4; ++Step) {
            Key(Qt::Key_Tab);
            // This appends the whole selection, so a step that selected no control or two would
            // shift the list and fail the comparison.
            Walked << Selected();
        }
        QCOMPARE(Walked, (QStringList {"Shown", "Tabs", "Shown", "Tabs"}));
    }

    // AddTarget answers -1 for a control hidden by an ancestor and adds nothing, so the count
    // stays 0.
    void shouldNeitherSelectNorHitAHiddenControl()
    {
        TGripix* C = F->Controller;
        QCOMPARE(C->AddTarget(F->Behind), -1);
        QCOMPARE(C->AddTarget(F->Inside), -1);
        QCOMPARE(C->TargetCount(), 0);
        QCOMPARE(C->RegisteredCtrlFromPt(CentreOf(F->Shown)), F->Shown);
        // Inside's geometry is relative to Box, so Box maps its centre to the screen. The spot is
        // where Inside would be if Box were shown.
        QCOMPARE(C->RegisteredCtrlFromPt(F->Box->mapToGlobal(F->Inside->geometry().center())), nullptr);
        // Turning the page swaps the two labels' roles without registering anything again:
        // visibility counts at the time of the call, not at registration.
        F->Tabs->setCurrentWidget(F->Back);
        QCOMPARE(C->RegisteredCtrlFromPt(CentreOf(F->Behind)), F->Behind);
        QCOMPARE(C->AddTarget(F->Shown), -1);
    }

    // The band runs from (5, 5) to (380, 200) in the panel and so encloses the places of all four
    // registered controls. Only visibility can keep Behind and Inside out.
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
        // Shown is already a target here, so the page change hides a selected control rather than
        // preventing its selection.
        F->Tabs->setCurrentWidget(F->Back);
        Key(Qt::Key_Right);
        // The position is relative to the page, so Shown would keep (10, 10) while Tabs carries it
        // along; a change here could only come from a step of its own.
        QCOMPARE(F->Shown->pos(), QPoint(10, 10));
        QCOMPARE(F->Tabs->pos(), QPoint(24, 20));
    }

    // From holds the bounds before the change, To the bounds asked for, and Kept the result. Both
    // From and To matter, because an edge that did not move is left where it is, even outside the
    // area.
    void shouldKeepBoundsInside_data()
    {
        QTest::addColumn<QRect>("From");
        QTest::addColumn<QRect>("To");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QRect>("Kept");
        const QRect Panel(0, 0, 400, 260);
        QTest::newRow("inside") << QRect(40, 40, 100, 50) << QRect(60, 30, 100, 50) << Panel << QRect(60, 30, 100, 50);
        QTest::newRow("moved out at the top left") << QRect(40, 40, 100, 50) << QRect(-20, -5, 100, 50) << Panel << QRect(0, 0, 100, 50);
        // The size is unchanged, so this is a move and the whole rectangle shifts back: left 400 -
        // 100 = 300, top 260 - 50 = 210.
        QTest::newRow("moved out at the bottom right") << QRect(40, 40, 100, 50) << QRect(350, 230, 100, 50) << Panel << QRect(300, 210, 100, 50);
        // A control wider than the area cannot fit, so its left edge is put at 0 and the right
        // edge sticks out.
        QTest::newRow("larger than the area") << QRect(0, 0, 500, 50) << QRect(-30, 10, 500, 50) << Panel << QRect(0, 10, 500, 50);
        QTest::newRow("right edge dragged out") << QRect(250, 40, 100, 50) << QRect(250, 40, 200, 50) << Panel << QRect(250, 40, 150, 50);
        // The right and bottom edges stay at 140 and 90 while the dragged corner stops at (0, 0),
        // which leaves 140 by 90.
        QTest::newRow("top left corner dragged out") << QRect(40, 40, 100, 50) << QRect(-60, -10, 200, 100) << Panel << QRect(0, 0, 140, 90);
        // Each axis is judged by itself: the width grows to 150 as asked, while the vertical move
        // is shifted back from 230 to 210.
        QTest::newRow("resized across, moved down") << QRect(40, 200, 100, 50) << QRect(40, 230, 150, 50) << Panel << QRect(40, 210, 150, 50);
        QTest::newRow("already out, moved along the other axis") << QRect(-30, 40, 100, 50) << QRect(-30, 60, 100, 50) << Panel << QRect(-30, 60, 100, 50);
        QTest::newRow("wider, already out at the left") << QRect(-30, 40, 100, 50) << QRect(-30, 40, 150, 50) << Panel << QRect(-30, 40, 150, 50);
        // The right edge comes in from 450 to 430. That is still outside, but an edge heading
        // inwards is not stopped.
        QTest::newRow("narrower, already out at the right") << QRect(350, 40, 100, 50) << QRect(350, 40, 80, 50) << Panel << QRect(350, 40, 80, 50);
        // The right edge would go from 450 to 500. It stays at 450, no further out than it already
        // was, and is not pulled in to 400.
        QTest::newRow("wider, already out at the right") << QRect(350, 40, 100, 50) << QRect(350, 40, 150, 50) << Panel << QRect(350, 40, 100, 50);
        // Only the left edge moves, from 380 towards 420, and it stops at 400. The right edge
        // remains at 480, so the width is 80.
        QTest::newRow("left edge dragged out at the right") << QRect(380, 40, 100, 50) << QRect(420, 40, 60, 50) << Panel << QRect(400, 40, 80, 50);
        QTest::newRow("unchanged, out") << QRect(350, -20, 100, 50) << QRect(350, -20, 100, 50) << Panel << QRect(350, -20, 100, 50);
        QTest::newRow("area off the origin") << QRect(40, 40, 10, 10) << QRect(0, 0, 10, 10) << QRect(20, 30, 380, 230) << QRect(20, 30, 10, 10);
    }
    void shouldKeepBoundsInside()
    {
        QFETCH(QRect, From);
        QFETCH(QRect, To);
        QFETCH(QRect, Area);
        QFETCH(QRect, Kept);
        QCOMPARE(KeptInside(TRect::FromQRect(From), TRect::FromQRect(To), TRect::FromQRect(Area)).ToQRect(), Kept);
    }

    // Each gesture would take a label partly out of the panel.
    void shouldStopAtTheParentsEdge_data()
    {
        QTest::addColumn<TGesture>("Gesture");
        QTest::addColumn<bool>("Keep");
        QTest::addColumn<QRect>("Expected");
        // The click selects First before the drag. The last point is (-60, -10) from the start,
        // which takes the label from (40, 40) to (-20, 30) when nothing holds it.
        const TGesture Drag = [](TTwoLabelForm& F, TPointer& P) {
            const QPoint At = F.First->mapTo(&F.Form, F.First->rect().center());
            P.Click(At);
            P.Drag(At, {At - QPoint(30, 0), At - QPoint(60, 10)});
        };
        // The right handle can be asked for only once the click has made Second a target. Dragging
        // it by 100 widens the label from 100 to 200, or to 400 - 250 = 150 when kept.
        const TGesture Resize = [](TTwoLabelForm& F, TPointer& P) {
            F.Second->move(250, 40);
            P.Click(F.Second->mapTo(&F.Form, F.Second->rect().center()));
            const QPoint At = HandleRect(&F.Form, F.Controller->TargetObj(0)->Button(bpRight)).center();
            P.Drag(At, {At + QPoint(50, 0), At + QPoint(100, 0)});
        };
        // One key press moves First from y = 4 to -4; when kept, the step is cut short at 0.
        const TGesture Arrow = [](TTwoLabelForm& F, TPointer&) {
            F.First->move(40, 4);
            F.Controller->AddTarget(F.First);
            QTest::keyClick(&F.Form, Qt::Key_Up);
        };
        // The first target gives the width. Second starts at x = 200, so a width of 250 would end
        // at 450, and keeping it inside leaves 200.
        const TGesture SameWidth = [](TTwoLabelForm& F, TPointer&) {
            F.First->resize(250, 50);
            F.Controller->AddTarget(F.First);
            F.Controller->AddTarget(F.Second);
            F.Controller->Arrange(akSameWidth);
        };
        // Lying out at the left with a tag that forbids the move: only its right edge may go.
        const TGesture SameWidthOut = [](TTwoLabelForm& F, TPointer&) {
            F.First->resize(150, 50);
            F.Second->setGeometry(-30, 40, 100, 50);
            SetTag(F.Second, F.Controller->Tags.BlockMultiMove);
            F.Controller->AddTarget(F.First);
            F.Controller->AddTarget(F.Second);
            F.Controller->Arrange(akSameWidth);
        };
        // QVERIFY returns from the lambda only, so after a failed restore the test still goes on
        // to compare the geometry.
        const TGesture Restore = [](TTwoLabelForm& F, TPointer&) {
            QVERIFY(F.Controller->RestoreLayout(
                QByteArray(R"({"version": 1, "controls": {"Second": {"left": 350, "top": -20, "width": 100, "height": 50, "visible": true}}})")));
        };
        QTest::newRow("drag, kept") << Drag << true << QRect(0, 30, 100, 50);
        QTest::newRow("drag") << Drag << false << QRect(-20, 30, 100, 50);
        QTest::newRow("resize, kept") << Resize << true << QRect(250, 40, 150, 50);
        QTest::newRow("resize") << Resize << false << QRect(250, 40, 200, 50);
        QTest::newRow("arrow, kept") << Arrow << true << QRect(40, 0, 100, 50);
        QTest::newRow("arrow") << Arrow << false << QRect(40, -4, 100, 50);
        QTest::newRow("same width, kept") << SameWidth << true << QRect(200, 40, 200, 50);
        QTest::newRow("same width") << SameWidth << false << QRect(200, 40, 250, 50);
        QTest::newRow("same width, out at the left, kept") << SameWidthOut << true << QRect(-30, 40, 150, 50);
        QTest::newRow("restore, kept") << Restore << true << QRect(300, 0, 100, 50);
        QTest::newRow("restore") << Restore << false << QRect(350, -20, 100, 50);
    }
    void shouldStopAtTheParentsEdge()
    {
        QFETCH(TGesture, Gesture);
        QFETCH(bool, Keep);
        QFETCH(QRect, Expected);
        TTwoLabelForm Form;
        TPointer Pointer;
        Pointer.Form = &Form.Form;
        // Without the grid the expected bounds follow from the gesture and the parent's edge
        // alone.
        Form.Controller->SetAlignToGrid(false);
        QSignalSpy Switched(Form.Controller, &TGripix::keepInParentChanged);
        Form.Controller->SetKeepInParent(Keep);
        // Setting false on a new controller emits nothing, so the property starts out off and
        // signals only real changes.
        QCOMPARE(Switched.count(), Keep ? 1 : 0);
        Gesture(Form, Pointer);
        const QString Moved = QTest::currentDataTag();
        // The row's name decides which label is checked: gestures that act on First need a name
        // starting with "drag" or "arrow", and every other row checks Second.
        QLabel* Label = Moved.startsWith("drag") || Moved.startsWith("arrow") ? Form.First : Form.Second;
        QCOMPARE(Label->geometry(), Expected);
    }

    // Four siblings A, B, C, D, bottom first; the targets are selected in the order given.
    void shouldRaiseOrLowerTheTargetsKeepingTheirOrder_data()
    {
        // Each letter of Selected is one target, in selection order, while Expected lists the
        // siblings from bottom to top. "CA" brought to the front gives "BDAC": A stays below C, as
        // it was, although C was selected first.
        QTest::addColumn<QString>("Selected");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Expected");
        // clang-format off
        QTest::newRow("one to the front") << "B" << int(akBringToFront) << "ACDB";
        QTest::newRow("two to the front, selected top first") << "CA" << int(akBringToFront) << "BDAC";
        QTest::newRow("two to the back") << "DB" << int(akSendToBack) << "BDAC";
        // This row and the next ask for an order that already holds, so Arrange returns false and
        // leaves no undo step.
        QTest::newRow("the top one to the front") << "D" << int(akBringToFront) << "ABCD";
        QTest::newRow("the bottom two to the back") << "BA" << int(akSendToBack) << "ABCD";
        // clang-format on
    }
    void shouldRaiseOrLowerTheTargetsKeepingTheirOrder()
    {
        QFETCH(QString, Selected);
        QFETCH(int, Kind);
        QFETCH(QString, Expected);
        TEditedForm Form;
        TGripix* C = Form.Controller;
        // Creation order sets the initial stacking A, B, C, D. The labels are 60 wide and placed
        // 30 apart, so neighbours overlap.
        for (const char* Name : {"A", "B", "C", "D"})
            C->RegisterControl(Form.Add(QRect(20 + 30 * C->RegisteredCount(), 20, 60, 40), 0, Name));
        for (QChar Name : Selected)
            C->AddTarget(Form.Panel->findChild<QLabel*>(Name));
        QUndoStack Stack;
        C->SetUndoStack(&Stack);
        QSignalSpy Moved(C, &TGripix::controlGeometryChanged);
        QSignalSpy Selection(C, &TGripix::targetsChanged);

        QCOMPARE(C->Arrange(TArrangeKind(Kind)), Expected != "ABCD");
        QCOMPARE(Names(Controls(Form.Panel)), Expected);
        // Restacking changes neither bounds nor selection, so neither signal may fire. The count
        // is checked again at the end to cover undo and redo.
        QCOMPARE(Moved.count(), 0);
        QCOMPARE(Selection.count(), 0);
        QCOMPARE(C->TargetCount(), int(Selected.size()));
        QCOMPARE(Stack.count(), Expected != "ABCD" ? 1 : 0);
        // On an empty stack undo and redo do nothing, so the rows without a change pass through
        // the same checks.
        Stack.undo();
        QCOMPARE(Names(Controls(Form.Panel)), QString("ABCD"));
        Stack.redo();
        QCOMPARE(Names(Controls(Form.Panel)), Expected);
        QCOMPARE(Moved.count(), 0);
    }

    // On a Parent that is the form itself the handles share the controls' siblings.
    void shouldKeepTheHandlesAboveARaisedControl()
    {
        TForm Form;
        Form.setGeometry(100, 100, 300, 200);
        auto* Label = new QLabel(&Form);
        Label->setGeometry(20, 20, 60, 40);
        // This second label lies above the first and gives Arrange something to change; otherwise
        // it would return false.
        new QLabel(&Form);
        auto* C = new TGripix(&Form);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        C->AddTarget(Label);
        QVERIFY(C->Arrange(akBringToFront));
        // Qt moves a raised widget to the end of its parent's children, so the layer being last
        // means it was put above the label again after the raise.
        QVERIFY(qobject_cast<THandleLayer*>(Form.children().last()));
    }

    // First ends at x = 160 to 260 and overlaps Second, which starts at 200. The point (220, 60)
    // lies in both, and the click there has to pick whichever is on top.
    void shouldUncoverAControlMovedOverASibling()
    {
        TTwoLabelForm Form;
        TPointer Pointer;
        Pointer.Form = &Form.Form;
        TGripix* C = Form.Controller;
        C->SetAlignToGrid(false);
        const QPoint At = Form.First->mapTo(&Form.Form, Form.First->rect().center());
        Pointer.Click(At);
        Pointer.Drag(At, {At + QPoint(60, 0), At + QPoint(120, 0)});
        QCOMPARE(Form.First->pos(), QPoint(160, 40));
        const QPoint Overlap = Form.Panel->mapTo(&Form.Form, QPoint(220, 60));
        // This spot lies on neither label, so the click on the overlap does not directly follow
        // the drag that left First selected.
        Pointer.Click(Form.Panel->mapTo(&Form.Form, QPoint(380, 240)));
        Pointer.Click(Overlap);
        QCOMPARE(C->getSelected(), QList<QWidget*> {Form.Second});

        // Arrange works on the targets, so Second has to be dropped from the selection before
        // First alone is raised.
        C->ClearTargets();
        C->AddTarget(Form.First);
        QVERIFY(C->Arrange(akBringToFront));
        Pointer.Click(Form.Panel->mapTo(&Form.Form, QPoint(380, 240)));
        Pointer.Click(Overlap);
        QCOMPARE(C->getSelected(), QList<QWidget*> {Form.First});
        // Qt's own hit test confirms that the widgets were really restacked, not just the
        // controller's view of them.
        QCOMPARE(Form.Panel->childAt(QPoint(220, 60)), Form.First);
    }
};

// The class with Q_OBJECT is defined in a source file, so moc's output has to be included after
// it.
QTEST_MAIN(TestReach)
#include "tst_reach.moc"
