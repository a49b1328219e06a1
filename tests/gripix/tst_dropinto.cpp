// Dropping into containers: a move that ends over another container makes
// it the parent of the moved controls, at the same place on screen; undo
// puts parent, place among the siblings and bounds back; saved layouts
// keep the parents.
#include "fixture.h"
#include "pointer.h"

#include <gripix/gripix_p.h>
#include <gripix/stackorder_p.h>
#include <gripix/platform/painthook_p.h>

#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace fixture;

namespace {

constexpr TColor OutlineColor = 0xD77800;

// Where each control is: its parent's name, its screen rectangle and its place among its siblings.
struct TPlace {
    QString Parent;
    QRect OnScreen;
    int Index;
    bool operator==(const TPlace&) const = default;
};

char* toString(const TPlace& P)
{
    return qstrdup(qPrintable(QString("in %1 at %2,%3 %4x%5, index %6").arg(P.Parent).arg(P.OnScreen.x()).arg(P.OnScreen.y()).arg(P.OnScreen.width()).arg(P.OnScreen.height()).arg(P.Index)));
}

} // namespace

class TestDropInto : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    std::unique_ptr<TPointer> Pointer;
    QUndoStack Stack;
    QHash<QString, QWidget*> W;

    TGripix* C() const { return F->Controller; }
    QWidget* Named(const QString& Name) const { return W.value(Name); }
    QPoint Centre(const QWidget* X) const { return F->Form.mapFromGlobal(CentreOf(X)); }
    QString ParentOf(const QWidget* X) const { return X->parentWidget()->objectName(); }
    static QRect OnScreen(const QWidget* X) { return QRect(X->mapToGlobal(QPoint()), X->size()); }
    static int IndexOf(const QWidget* X) { return StackIndex(X); }
    TPlace PlaceOf(const QWidget* X) const { return {ParentOf(X), OnScreen(X), IndexOf(X)}; }
    // Where the pointer aims for each name: a control's centre, or a spot of the bare Parent.
    QPoint Aim(const QString& Name) const
    {
        if (Name == "Panel")
            return F->Panel->mapTo(&F->Form, QPoint(380, 250));
        if (Name == "SplitGap")
            return Named("Split")->mapTo(&F->Form, QPoint(Named("Left")->geometry().right() + 2, 50));
        return Centre(Named(Name));
    }
    bool Outlined(const QString& Name) const
    {
        const QImage Overlay = TGripixPrivate::Get(C())->Overlay->grab().toImage();
        const QWidget* X = Named(Name);
        const QRect Box(F->Panel->mapFromGlobal(X->mapToGlobal(QPoint(0, 0))), X->size());
        const auto Marked = [&](QPoint P) { return Overlay.rect().contains(P) && FromQColor(Overlay.pixelColor(P)) == OutlineColor; };
        const QPoint Mid = Box.center();
        return Marked({Mid.x(), Box.top() + 1}) && Marked({Mid.x(), Box.bottom() - 1}) && Marked({Box.left() + 1, Mid.y()})
            && Marked({Box.right() - 1, Mid.y()});
    }
    bool AnyOutline() const
    {
        const QImage Overlay = TGripixPrivate::Get(C())->Overlay->grab().toImage();
        for (int Y = 0; Y < Overlay.height(); ++Y)
            for (int X = 0; X < Overlay.width(); ++X)
                if (FromQColor(Overlay.pixelColor(X, Y)) == OutlineColor)
                    return true;
        return false;
    }
    template <typename T>
    T* Make(const QString& Name, QWidget* Parent, QRect Bounds)
    {
        auto* X = F->Add<T>(Parent, Bounds, 0, Name);
        W.insert(Name, X);
        return X;
    }
    // Presses on the first of Dragged, moves to Over, and says what the
    // overlay showed there and where the controls were before the release.
    void DragTo(const QStringList& Dragged, const QString& Over, QString& Shown, QList<QRect>& Before)
    {
        const QPoint From = Centre(Named(Dragged.first()));
        const QPoint To = Aim(Over);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move((From + To) / 2);
        Pointer->Move(To);
        for (const QString& Name : W.keys())
            if (!Dragged.contains(Name) && Outlined(Name))
                Shown = Name;
        for (const QString& Name : Dragged)
            Before << OnScreen(Named(Name));
    }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        F->Panel->setObjectName("Panel");
        W = {{"Panel", F->Panel}};
        Make<QLabel>("A", F->Panel, QRect(10, 10, 40, 20));
        Make<QLabel>("B", F->Panel, QRect(60, 10, 40, 20));
        auto* Frame = Make<QFrame>("Frame", F->Panel, QRect(10, 50, 120, 80));
        Make<QLabel>("C", Frame, QRect(10, 10, 40, 20));
        Make<QFrame>("Inner", Frame, QRect(70, 35, 40, 35));
        Make<QGroupBox>("Box", F->Panel, QRect(140, 50, 120, 80));
        auto* Tabs = Make<QTabWidget>("Tabs", F->Panel, QRect(270, 10, 120, 120));
        auto* Page = new QWidget;
        Page->setObjectName("Page");
        Tabs->addTab(Page, "Page");
        W.insert("Page", Page);
        auto* Scroll = Make<QScrollArea>("Scroll", F->Panel, QRect(10, 140, 120, 100));
        auto* Content = new QWidget;
        Content->setObjectName("Content");
        Content->resize(200, 200);
        Scroll->setWidget(Content);
        W.insert("Content", Content);
        auto* Managed = Make<QGroupBox>("Managed", F->Panel, QRect(140, 140, 80, 100));
        auto* Column = new QVBoxLayout(Managed);
        auto* Laid = new QPushButton("Laid");
        Laid->setObjectName("Laid");
        Column->addStretch();
        Column->addWidget(Laid);
        W.insert("Laid", Laid);
        auto* Split = Make<QSplitter>("Split", F->Panel, QRect(230, 140, 100, 100));
        for (const char* Name : {"Left", "Right"}) {
            auto* Side = new QFrame;
            Side->setObjectName(Name);
            Split->addWidget(Side);
            W.insert(Name, Side);
        }
        Split->setSizes({40, 40});
        auto* Stacked = Make<QStackedWidget>("Stack", F->Panel, QRect(340, 140, 50, 100));
        Stacked->addWidget(new QWidget);
        for (QWidget* X : Controls(F->Panel))
            C()->RegisterControlR(X, trecChild, true);
        // The stacked widget's page is no registered container.
        C()->UnRegisterControl(Stacked->widget(0));
        // The layouts place their widgets.
        QCoreApplication::sendPostedEvents();
        C()->SetApplySizes(true);
        C()->SetAlignToGrid(false);
        C()->SetDropIntoContainers(true);
        Stack.clear();
        C()->SetUndoStack(&Stack);
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
    }
    void cleanup()
    {
        Pointer.reset();
        F.reset();
        Stack.clear();
    }

    // Dragged are selected (their tags given), the first is pressed, and the
    // pointer goes to Over: what is outlined there, and each dragged
    // control's parent after the release. Every control keeps the place on
    // screen the drag showed.
    void shouldDropIntoTheContainerUnderThePointer_data()
    {
        QTest::addColumn<QStringList>("Dragged");
        QTest::addColumn<QList<int>>("Tags");
        QTest::addColumn<bool>("Free");
        QTest::addColumn<bool>("Live");
        QTest::addColumn<QString>("Over");
        QTest::addColumn<QString>("Outline");
        QTest::addColumn<QStringList>("Parents");
        const int BlockAll = int(TGripixTags().BlockAll);
        const int BlockMove = int(TGripixTags().BlockMove);
        // clang-format off
        QTest::newRow("into a frame")                 << QStringList {"A"} << QList<int> {0} << false << true << "Frame" << "Frame" << QStringList {"Frame"};
        QTest::newRow("into a group box")             << QStringList {"A"} << QList<int> {0} << false << true << "Box" << "Box" << QStringList {"Box"};
        QTest::newRow("into a tab page")              << QStringList {"A"} << QList<int> {0} << false << true << "Page" << "Page" << QStringList {"Page"};
        QTest::newRow("into what a scroll area scrolls") << QStringList {"A"} << QList<int> {0} << false << true << "Scroll" << "Scroll" << QStringList {"Content"};
        QTest::newRow("into a frame inside a frame")  << QStringList {"C"} << QList<int> {0} << false << true << "Inner" << "Inner" << QStringList {"Inner"};
        QTest::newRow("over a label: into its container") << QStringList {"C"} << QList<int> {0} << false << true << "B" << "Panel" << QStringList {"Panel"};
        QTest::newRow("back into the Parent")         << QStringList {"C"} << QList<int> {0} << false << true << "Panel" << "Panel" << QStringList {"Panel"};
        QTest::newRow("over its own parent: stays")   << QStringList {"A"} << QList<int> {0} << false << true << "Panel" << "" << QStringList {"Panel"};
        QTest::newRow("several targets, one parent")  << QStringList {"A", "B"} << QList<int> {0, 0} << false << true << "Box" << "Box" << QStringList {"Box", "Box"};
        QTest::newRow("several targets, two parents") << QStringList {"C", "A"} << QList<int> {0, 0} << false << true << "Box" << "Box" << QStringList {"Box", "Box"};
        QTest::newRow("a target inside another goes along") << QStringList {"Frame", "C"} << QList<int> {0, 0} << false << true << "Box" << "Box" << QStringList {"Box", "Frame"};
        QTest::newRow("never into itself or what it holds") << QStringList {"Frame"} << QList<int> {0} << false << false << "Inner" << "" << QStringList {"Panel"};
        QTest::newRow("not into a laid-out group box") << QStringList {"C"} << QList<int> {0} << false << true << "Managed" << "Panel" << QStringList {"Panel"};
        QTest::newRow("nor onto what its layout places") << QStringList {"C"} << QList<int> {0} << false << true << "Laid" << "Panel" << QStringList {"Panel"};
        QTest::newRow("into a group box free placement freed") << QStringList {"C"} << QList<int> {0} << true << true << "Managed" << "Managed" << QStringList {"Managed"};
        QTest::newRow("not into a splitter")          << QStringList {"C"} << QList<int> {0} << false << true << "SplitGap" << "Panel" << QStringList {"Panel"};
        QTest::newRow("into a splitter free placement freed") << QStringList {"C"} << QList<int> {0} << true << true << "SplitGap" << "Split" << QStringList {"Split"};
        QTest::newRow("into a splitter's frame")      << QStringList {"C"} << QList<int> {0} << false << true << "Left" << "Left" << QStringList {"Left"};
        QTest::newRow("not into a stacked widget")    << QStringList {"C"} << QList<int> {0} << false << true << "Stack" << "Panel" << QStringList {"Panel"};
        QTest::newRow("tagged BlockAll: stays")       << QStringList {"A", "B"} << QList<int> {0, BlockAll} << false << true << "Box" << "Box" << QStringList {"Box", "Panel"};
        QTest::newRow("pressed, tagged BlockMove: no drag") << QStringList {"A"} << QList<int> {BlockMove} << false << true << "Box" << "" << QStringList {"Panel"};
        // clang-format on
    }
    void shouldDropIntoTheContainerUnderThePointer()
    {
        QFETCH(QStringList, Dragged);
        QFETCH(QList<int>, Tags);
        QFETCH(bool, Free);
        QFETCH(bool, Live);
        QFETCH(QString, Over);
        QFETCH(QString, Outline);
        QFETCH(QStringList, Parents);
        C()->SetFreePlacement(Free);
        C()->SetApplySizes(Live);
        QList<TPlace> Was;
        for (int I = 0; I < Dragged.size(); ++I) {
            Was << PlaceOf(Named(Dragged[I]));
            SetTag(Named(Dragged[I]), Tags[I]);
            C()->AddTarget(Named(Dragged[I]));
        }
        QString Shown;
        QList<QRect> Before;
        DragTo(Dragged, Over, Shown, Before);
        QCOMPARE(Shown, Outline);
        Pointer->Release(Aim(Over));
        QCOMPARE(C()->State(), scsReady);
        QStringList Landed;
        for (int I = 0; I < Dragged.size(); ++I) {
            Landed << ParentOf(Named(Dragged[I]));
            if (Live)
                QCOMPARE(OnScreen(Named(Dragged[I])), Before[I]);
        }
        QCOMPARE(Landed, Parents);
        QVERIFY(!AnyOutline());
        // Nothing of the new container places them: a freed splitter took its new child back.
        for (const QString& Name : Dragged) {
            QWidget* Holder = Named(Name)->parentWidget();
            const QRect Dropped = Named(Name)->geometry();
            Holder->resize(Holder->size() + QSize(10, 10));
            QCoreApplication::sendPostedEvents();
            QCOMPARE(Named(Name)->geometry(), Dropped);
            Holder->resize(Holder->size() - QSize(10, 10));
        }
        // The gesture is one command; undone, every control is back.
        if (Stack.count() == 0)
            return;
        QCOMPARE(Stack.count(), 1);
        Stack.undo();
        for (int I = 0; I < Dragged.size(); ++I)
            QCOMPARE(PlaceOf(Named(Dragged[I])), Was[I]);
    }

    // The grid and the snap guides place the control before it drops: the
    // place they gave is the one kept.
    void shouldKeepTheSnappedPlace_data()
    {
        QTest::addColumn<bool>("Grid");
        QTest::addColumn<QPoint>("Landed");
        // C starts at 10,10 in Frame; the pointer takes it 137,4 further, into Box.
        QTest::newRow("grid") << true << QPoint(136, 0);
        // Its bottom edge snaps onto the top of Inner, its sibling in the frame.
        QTest::newRow("snap guides") << false << QPoint(137, 5);
    }
    void shouldKeepTheSnappedPlace()
    {
        QFETCH(bool, Grid);
        QFETCH(QPoint, Landed);
        C()->SetAlignToGrid(Grid);
        C()->SetSnapToSiblings(!Grid);
        QWidget* Dragged = Named("C");
        const QPoint Start = Dragged->mapToGlobal(QPoint());
        C()->AddTarget(Dragged);
        Pointer->Drag(Centre(Dragged), {Centre(Dragged) + QPoint(137, 4)});
        QCOMPARE(ParentOf(Dragged), QString("Box"));
        QCOMPARE(Dragged->mapToGlobal(QPoint()) - Start, Landed);
    }

    void shouldCallOffTheDropWithTheCancelKey()
    {
        C()->SetCancelDragKey(27);
        C()->AddTarget(Named("A"));
        QString Shown;
        QList<QRect> Before;
        DragTo({"A"}, "Box", Shown, Before);
        QCOMPARE(Shown, QString("Box"));
        QTest::keyClick(&F->Form, Qt::Key_Escape);
        QVERIFY(!AnyOutline());
        Pointer->Release(Aim("Box"));
        QCOMPARE(ParentOf(Named("A")), QString("Panel"));
        QCOMPARE(Named("A")->geometry(), QRect(10, 10, 40, 20));
        QCOMPARE(Stack.count(), 0);
    }

    void shouldBeOffByDefault()
    {
        TEditedForm Other;
        QVERIFY(!Other.Controller->DropIntoContainers());
        C()->SetDropIntoContainers(false);
        C()->AddTarget(Named("A"));
        QString Shown;
        QList<QRect> Before;
        DragTo({"A"}, "Box", Shown, Before);
        Pointer->Release(Aim("Box"));
        QCOMPARE(Shown, QString());
        QCOMPARE(ParentOf(Named("A")), QString("Panel"));
    }

    // One command: undo puts every control's parent, place among its
    // siblings and bounds back, redo does the drop again, and both tell
    // of the new parents.
    void shouldUndoAndRedoTheDrop()
    {
        QWidget* A = Named("A");
        QWidget* B = Named("B");
        QWidget* Moved = Named("C");
        const TPlace WasA = PlaceOf(A);
        const TPlace WasB = PlaceOf(B);
        const TPlace WasC = PlaceOf(Moved);
        for (QWidget* X : {Moved, A, B})
            C()->AddTarget(X);
        QSignalSpy Parents(C(), &TGripix::controlParentChanged);
        QSignalSpy Geometries(C(), &TGripix::controlGeometryChanged);
        const QPoint From = Centre(Moved);
        Pointer->Drag(From, {From + QPoint(20, 10), Aim("Box")});
        const TPlace NowA = PlaceOf(A);
        const TPlace NowC = PlaceOf(Moved);
        QCOMPARE(NowC.Parent, QString("Box"));
        QCOMPARE(NowA.Parent, QString("Box"));
        QCOMPARE(Stack.count(), 1);
        QCOMPARE(Parents.count(), 3);
        QCOMPARE(Parents[0][0].value<QWidget*>(), Moved);
        QCOMPARE(Parents[0][1].value<QWidget*>(), Named("Frame"));
        QCOMPARE(Parents[0][2].value<QWidget*>(), Named("Box"));
        // The bounds in the new parent.
        QCOMPARE(Geometries.count(), 3);
        QCOMPARE(Geometries[0][0].value<QWidget*>(), Moved);
        QCOMPARE(Geometries[0][2].toRect(), Moved->geometry());
        Parents.clear();
        Stack.undo();
        QCOMPARE(PlaceOf(A), WasA);
        QCOMPARE(PlaceOf(B), WasB);
        QCOMPARE(PlaceOf(Moved), WasC);
        QCOMPARE(Parents.count(), 3);
        QCOMPARE(Parents[0][0].value<QWidget*>(), Moved);
        QCOMPARE(Parents[0][2].value<QWidget*>(), Named("Frame"));
        // The handles follow the controls back.
        QCOMPARE(HandleRect(&F->Form, C()->TargetObj(0)->Button(bpTopLeft)).topLeft() + QPoint(2, 2), F->Form.mapFromGlobal(WasC.OnScreen.topLeft()));
        Stack.redo();
        QCOMPARE(PlaceOf(A), NowA);
        QCOMPARE(PlaceOf(Moved), NowC);
        QCOMPARE(Parents.count(), 6);
    }

    // The handles follow a control into its new container, and go with it
    // when that moves.
    void shouldPlaceTheHandlesInTheNewContainer()
    {
        QWidget* A = Named("A");
        C()->AddTarget(A);
        Pointer->Drag(Centre(A), {Centre(A) + QPoint(10, 10), Aim("Box")});
        QCOMPARE(ParentOf(A), QString("Box"));
        Named("Box")->move(Named("Box")->pos() + QPoint(0, 16));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(HandleRect(&F->Form, C()->TargetObj(0)->Button(bpTopLeft)).topLeft() + QPoint(2, 2), F->Form.mapFromGlobal(A->mapToGlobal(QPoint())));
    }

    // The container under the pointer goes while it is outlined: the
    // outline goes with it, and the drop lands in what lies beneath.
    void shouldSurviveTheHoveredContainerGoing_data()
    {
        QTest::addColumn<bool>("FromHandler");
        QTest::newRow("deleted between steps") << false;
        QTest::newRow("deleted by a step's handler") << true;
    }
    void shouldSurviveTheHoveredContainerGoing()
    {
        QFETCH(bool, FromHandler);
        QWidget* A = Named("A");
        QPointer<QWidget> Box = Named("Box");
        Make<QLabel>("InBox", Box, QRect(5, 20, 30, 20));
        C()->RegisterControl(Named("InBox"));
        C()->AddTarget(A);
        QString Shown;
        QList<QRect> Before;
        DragTo({"A"}, "Box", Shown, Before);
        QCOMPARE(Shown, QString("Box"));
        const QPoint Over = Aim("Box");
        W.remove("Box");
        W.remove("InBox");
        if (FromHandler) {
            connect(C(), &TGripix::sizeMoveStep, Box, [&] { delete Box; });
            Pointer->Move(Over + QPoint(1, 0));
        } else {
            delete Box;
        }
        QVERIFY(!Box);
        QVERIFY(!AnyOutline());
        Pointer->Move(Over);
        Pointer->Release(Over);
        QCOMPARE(ParentOf(A), QString("Panel"));
        Stack.undo();
        QCOMPARE(A->geometry(), QRect(10, 10, 40, 20));
    }

    void shouldKeepThePropertyAndSignalIt()
    {
        QSignalSpy Changed(C(), &TGripix::dropIntoContainersChanged);
        C()->setDropIntoContainers(false);
        C()->SetDropIntoContainers(false);
        QVERIFY(C()->setProperty("DropIntoContainers", true));
        QVERIFY(C()->DropIntoContainers());
        QCOMPARE(Changed.count(), 2);
    }
};

QTEST_MAIN(TestDropInto)
#include "tst_dropinto.moc"
