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

// The edited form: labels, frames, a group box, a tab page, a scroll area,
// a laid-out group box, a splitter and a stacked widget, every control
// registered (the stacked widget's page aside), found by name.
struct TSampleForm : TEditedForm {
    QHash<QString, QWidget*> W {{"Panel", Panel}};

    template <typename T>
    T* Make(const QString& Name, QWidget* Parent, QRect Bounds)
    {
        auto* X = Add<T>(Parent, Bounds, 0, Name);
        W.insert(Name, X);
        return X;
    }
    QWidget* Keep(QWidget* X, const QString& Name)
    {
        X->setObjectName(Name);
        W.insert(Name, X);
        return X;
    }

    TSampleForm()
    {
        Panel->setObjectName("Panel");
        Make<QLabel>("A", Panel, QRect(10, 10, 40, 20));
        Make<QLabel>("B", Panel, QRect(60, 10, 40, 20));
        auto* Frame = Make<QFrame>("Frame", Panel, QRect(10, 50, 120, 80));
        Make<QLabel>("C", Frame, QRect(10, 10, 40, 20));
        Make<QFrame>("Inner", Frame, QRect(70, 35, 40, 35));
        Make<QGroupBox>("Box", Panel, QRect(140, 50, 120, 80));
        auto* Tabs = Make<QTabWidget>("Tabs", Panel, QRect(270, 10, 120, 120));
        Tabs->addTab(Keep(new QWidget, "Page"), "Page");
        auto* Scroll = Make<QScrollArea>("Scroll", Panel, QRect(10, 140, 120, 100));
        Scroll->setWidget(Keep(new QWidget, "Content"));
        Scroll->widget()->resize(200, 200);
        auto* Managed = Make<QGroupBox>("Managed", Panel, QRect(140, 140, 80, 100));
        auto* Column = new QVBoxLayout(Managed);
        Column->addStretch();
        Column->addWidget(Keep(new QPushButton("Laid"), "Laid"));
        auto* Split = Make<QSplitter>("Split", Panel, QRect(230, 140, 100, 100));
        Split->addWidget(Keep(new QFrame, "Left"));
        Split->addWidget(Keep(new QFrame, "Right"));
        Split->setSizes({40, 40});
        auto* Stacked = Make<QStackedWidget>("Stack", Panel, QRect(340, 140, 50, 100));
        Stacked->addWidget(new QWidget);
        for (QWidget* X : Controls(Panel))
            Controller->RegisterControlR(X, trecChild, true);
        // The stacked widget's page is no registered container.
        Controller->UnRegisterControl(Stacked->widget(0));
        // The layouts place their widgets.
        QCoreApplication::sendPostedEvents();
    }
};

} // namespace

class TestDropInto : public QObject {
    Q_OBJECT

    std::unique_ptr<TSampleForm> F;
    std::unique_ptr<TPointer> Pointer;
    QUndoStack Stack;

    TGripix* C() const { return F->Controller; }
    QWidget* Named(const QString& Name) const { return F->W.value(Name); }
    QPoint Centre(const QWidget* X) const { return F->Form.mapFromGlobal(CentreOf(X)); }
    QString ParentOf(const QWidget* X) const { return X->parentWidget()->objectName(); }
    static QRect OnScreen(const QWidget* X) { return QRect(X->mapToGlobal(QPoint()), X->size()); }
    TPlace PlaceOf(const QWidget* X) const { return {ParentOf(X), OnScreen(X), StackIndex(X)}; }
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
        for (const QString& Name : F->W.keys())
            if (!Dragged.contains(Name) && Outlined(Name))
                Shown = Name;
        for (const QString& Name : Dragged)
            Before << OnScreen(Named(Name));
    }

private slots:
    void init()
    {
        F = std::make_unique<TSampleForm>();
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
        QTest::newRow("into a frame")                          << QStringList {"A"}          << QList<int> {0}           << false << true  << "Frame"    << "Frame"   << QStringList {"Frame"};
        QTest::newRow("into a group box")                      << QStringList {"A"}          << QList<int> {0}           << false << true  << "Box"      << "Box"     << QStringList {"Box"};
        QTest::newRow("into a tab page")                       << QStringList {"A"}          << QList<int> {0}           << false << true  << "Page"     << "Page"    << QStringList {"Page"};
        QTest::newRow("into what a scroll area scrolls")       << QStringList {"A"}          << QList<int> {0}           << false << true  << "Scroll"   << "Scroll"  << QStringList {"Content"};
        QTest::newRow("into a frame inside a frame")           << QStringList {"C"}          << QList<int> {0}           << false << true  << "Inner"    << "Inner"   << QStringList {"Inner"};
        QTest::newRow("over a label: into its container")      << QStringList {"C"}          << QList<int> {0}           << false << true  << "B"        << "Panel"   << QStringList {"Panel"};
        QTest::newRow("back into the Parent")                  << QStringList {"C"}          << QList<int> {0}           << false << true  << "Panel"    << "Panel"   << QStringList {"Panel"};
        QTest::newRow("over its own parent: stays")            << QStringList {"A"}          << QList<int> {0}           << false << true  << "Panel"    << ""        << QStringList {"Panel"};
        QTest::newRow("several targets, one parent")           << QStringList {"A", "B"}     << QList<int> {0, 0}        << false << true  << "Box"      << "Box"     << QStringList {"Box", "Box"};
        QTest::newRow("several targets, two parents")          << QStringList {"C", "A"}     << QList<int> {0, 0}        << false << true  << "Box"      << "Box"     << QStringList {"Box", "Box"};
        QTest::newRow("a target inside another goes along")    << QStringList {"Frame", "C"} << QList<int> {0, 0}        << false << true  << "Box"      << "Box"     << QStringList {"Box", "Frame"};
        QTest::newRow("never into itself or what it holds")    << QStringList {"Frame"}      << QList<int> {0}           << false << false << "Inner"    << ""        << QStringList {"Panel"};
        QTest::newRow("not into a laid-out group box")         << QStringList {"C"}          << QList<int> {0}           << false << true  << "Managed"  << "Panel"   << QStringList {"Panel"};
        QTest::newRow("nor onto what its layout places")       << QStringList {"C"}          << QList<int> {0}           << false << true  << "Laid"     << "Panel"   << QStringList {"Panel"};
        QTest::newRow("into a group box free placement freed") << QStringList {"C"}          << QList<int> {0}           << true  << true  << "Managed"  << "Managed" << QStringList {"Managed"};
        QTest::newRow("not into a splitter")                   << QStringList {"C"}          << QList<int> {0}           << false << true  << "SplitGap" << "Panel"   << QStringList {"Panel"};
        QTest::newRow("into a splitter free placement freed")  << QStringList {"C"}          << QList<int> {0}           << true  << true  << "SplitGap" << "Split"   << QStringList {"Split"};
        QTest::newRow("into a splitter's frame")               << QStringList {"C"}          << QList<int> {0}           << false << true  << "Left"     << "Left"    << QStringList {"Left"};
        QTest::newRow("not into a stacked widget")             << QStringList {"C"}          << QList<int> {0}           << false << true  << "Stack"    << "Panel"   << QStringList {"Panel"};
        QTest::newRow("tagged BlockAll: stays")                << QStringList {"A", "B"}     << QList<int> {0, BlockAll} << false << true  << "Box"      << "Box"     << QStringList {"Box", "Panel"};
        QTest::newRow("pressed, tagged BlockMove: no drag")    << QStringList {"A"}          << QList<int> {BlockMove}   << false << true  << "Box"      << ""        << QStringList {"Panel"};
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
        QTest::addColumn<bool>("Snap");
        QTest::addColumn<QPoint>("Landed");
        // C starts at 10,10 in Frame; the pointer takes it 137,4 further, into Box.
        QTest::newRow("grid") << true << false << QPoint(136, 0);
        // Its bottom edge snaps onto the top of Inner, its sibling in the frame.
        QTest::newRow("snap guides") << false << true << QPoint(137, 5);
        // The axis that snapped is left to the snap, the other to the grid.
        QTest::newRow("both") << true << true << QPoint(136, 5);
    }
    void shouldKeepTheSnappedPlace()
    {
        QFETCH(bool, Grid);
        QFETCH(bool, Snap);
        QFETCH(QPoint, Landed);
        C()->SetAlignToGrid(Grid);
        C()->SetSnapToSiblings(Snap);
        QWidget* Dragged = Named("C");
        const QPoint Start = Dragged->mapToGlobal(QPoint());
        C()->AddTarget(Dragged);
        Pointer->Drag(Centre(Dragged), {Centre(Dragged) + QPoint(137, 4)});
        QCOMPARE(ParentOf(Dragged), QString("Box"));
        QCOMPARE(Dragged->mapToGlobal(QPoint()) - Start, Landed);
    }

    // Kept inside its parent, a control dropped half over the edge of its
    // new container is shifted in whole.
    void shouldKeepTheDroppedControlInsideWithKeepInParent()
    {
        C()->SetKeepInParent(true);
        QWidget* A = Named("A");
        C()->AddTarget(A);
        const QPoint Over = Named("Box")->mapTo(&F->Form, QPoint(115, 40));
        Pointer->Drag(Centre(A), {Centre(A) + QPoint(10, 10), Over});
        QCOMPARE(ParentOf(A), QString("Box"));
        QCOMPARE(A->geometry(), QRect(80, 30, 40, 20));
        Stack.undo();
        QCOMPARE(A->geometry(), QRect(10, 10, 40, 20));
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
        F->Make<QLabel>("InBox", Box, QRect(5, 20, 30, 20));
        C()->RegisterControl(Named("InBox"));
        C()->AddTarget(A);
        QString Shown;
        QList<QRect> Before;
        DragTo({"A"}, "Box", Shown, Before);
        QCOMPARE(Shown, QString("Box"));
        const QPoint Over = Aim("Box");
        F->W.remove("Box");
        F->W.remove("InBox");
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

    // Saved layouts

    // Version 2 records each control's parent; a control keeps the key of
    // where it started, so that the next run, which starts there again,
    // finds it and puts it into its parent first. Restored, a layout just
    // saved changes nothing and saves the same again.
    void shouldSaveAndRestoreTheParents()
    {
        QWidget* Moved = Named("C");
        C()->AddTarget(Moved);
        Pointer->Drag(Centre(Moved), {Centre(Moved) + QPoint(10, 0), Aim("Box")});
        const TPlace Dropped = PlaceOf(Moved);
        QCOMPARE(Dropped.Parent, QString("Box"));
        const QByteArray Saved = C()->SaveLayout();
        const QJsonObject Root = QJsonDocument::fromJson(Saved).object();
        QCOMPARE(Root.value("version").toInt(), 2);
        const QJsonObject Controls = Root.value("controls").toObject();
        QCOMPARE(Controls.value("Frame/C").toObject().value("parent").toString(), QString("Box"));
        QCOMPARE(Controls.value("Frame/C").toObject().value("left").toInt(), Moved->x());
        QCOMPARE(Controls.value("Frame/Inner").toObject().value("parent").toString(), QString("Frame"));
        QCOMPARE(Controls.value("A").toObject().value("parent").toString(), QString(""));
        QString Error;
        QVERIFY2(C()->RestoreLayout(Saved, &Error), qPrintable(Error));
        QCOMPARE(Stack.count(), 1);
        QCOMPARE(C()->SaveLayout(), Saved);

        Stack.undo();
        QCOMPARE(ParentOf(Moved), QString("Frame"));
        QSignalSpy Parents(C(), &TGripix::controlParentChanged);
        QVERIFY2(C()->RestoreLayout(Saved, &Error), qPrintable(Error));
        QCOMPARE(PlaceOf(Moved), Dropped);
        QCOMPARE(Parents.count(), 1);
        QCOMPARE(Stack.undoText(), QString("Restore Layout"));
        Stack.undo();
        QCOMPARE(ParentOf(Moved), QString("Frame"));

        TSampleForm Next;
        QVERIFY2(Next.Controller->RestoreLayout(Saved, &Error), qPrintable(Error));
        QCOMPARE(Next.W["C"]->parentWidget(), Next.W["Box"]);
        QCOMPARE(Next.W["C"]->geometry(), QRect(Dropped.OnScreen.topLeft() - Named("Box")->mapToGlobal(QPoint()), Dropped.OnScreen.size()));
        QCOMPARE(Next.Controller->SaveLayout(), Saved);
    }

    // A layout without parents keeps each control where its path puts it:
    // one dropped elsewhere since goes back. Off, with every control where
    // it started, a layout is written as before.
    void shouldRestoreAVersionOneLayout()
    {
        QWidget* Moved = Named("C");
        const TPlace Was = PlaceOf(Moved);
        C()->SetDropIntoContainers(false);
        const QByteArray Saved = C()->SaveLayout();
        QCOMPARE(QJsonDocument::fromJson(Saved).object().value("version").toInt(), 1);
        QVERIFY(!QJsonDocument::fromJson(Saved).object().value("controls").toObject().value("Frame/C").toObject().contains("parent"));
        C()->SetDropIntoContainers(true);
        C()->AddTarget(Moved);
        Pointer->Drag(Centre(Moved), {Centre(Moved) + QPoint(10, 0), Aim("Box")});
        QCOMPARE(ParentOf(Moved), QString("Box"));
        C()->SetDropIntoContainers(false);
        // A control lies outside where it started: its parent is saved.
        QCOMPARE(QJsonDocument::fromJson(C()->SaveLayout()).object().value("version").toInt(), 2);
        QString Error;
        QVERIFY2(C()->RestoreLayout(Saved, &Error), qPrintable(Error));
        // The layout has no order among the siblings: it goes on top.
        QCOMPARE(ParentOf(Moved), Was.Parent);
        QCOMPARE(OnScreen(Moved), Was.OnScreen);
    }

    // A container that goes into what it held: what it held comes out first.
    void shouldRestoreSwappedContainers()
    {
        const QByteArray Layout = R"({"version": 2, "controls": {
            "Frame/Inner": {"left": 200, "top": 140, "width": 150, "height": 110, "visible": true, "parent": ""},
            "Frame": {"left": 5, "top": 5, "width": 120, "height": 80, "visible": true, "parent": "Frame/Inner"}}})";
        QString Error;
        QVERIFY2(C()->RestoreLayout(Layout, &Error), qPrintable(Error));
        QCOMPARE(ParentOf(Named("Inner")), QString("Panel"));
        QCOMPARE(ParentOf(Named("Frame")), QString("Inner"));
        QCOMPARE(Named("Frame")->geometry(), QRect(5, 5, 120, 80));
        Stack.undo();
        QCOMPARE(ParentOf(Named("Frame")), QString("Panel"));
        QCOMPARE(ParentOf(Named("Inner")), QString("Frame"));
        QCOMPARE(Named("Inner")->geometry(), QRect(70, 35, 40, 35));
    }

    // A parent that is no container a control may go into refuses the whole
    // layout: A's good entry is not applied either, and the error names the path.
    void shouldRefuseABadParentWhole_data()
    {
        QTest::addColumn<QByteArray>("Entry");
        QTest::addColumn<QString>("Unregistered");
        QTest::addColumn<QStringList>("Named");
        const QByteArray Bounds = R"("left": 1, "top": 2, "width": 30, "height": 20, "visible": true)";
        const auto Into = [&](const char* Path, const char* Parent) { return QByteArray("\"%1\": {%2, \"parent\": \"%3\"}").replace("%1", Path).replace("%2", Bounds).replace("%3", Parent); };
        // clang-format off
        QTest::newRow("no such container")  << Into("Frame/C", "Nowhere/Box") << "" << QStringList {"\"Frame/C\"", "parent \"Nowhere/Box\" names no registered container"};
        QTest::newRow("not a container")    << Into("Frame/C", "B") << "" << QStringList {"\"Frame/C\"", "parent \"B\" names no registered container"};
        QTest::newRow("not registered")     << Into("Frame/C", "Box") << "Box" << QStringList {"parent \"Box\" names no registered container"};
        QTest::newRow("laid out")           << Into("Frame/C", "Managed") << "" << QStringList {"parent \"Managed\" names no registered container"};
        QTest::newRow("a stacked widget")   << Into("Frame/C", "Stack") << "" << QStringList {"parent \"Stack\" names no registered container"};
        QTest::newRow("inside itself")      << Into("Frame", "Frame/Inner") << "" << QStringList {"\"Frame\"", "parent \"Frame/Inner\" lies inside the control"};
        QTest::newRow("into itself")        << Into("Frame", "Frame") << "" << QStringList {"parent \"Frame\" lies inside the control"};
        QTest::newRow("a page leaving")     << Into("Tabs/Page", "Box") << "" << QStringList {"\"Tabs/Page\"", "cannot leave its container"};
        QTest::newRow("parent missing")     << "\"Frame/C\": {" + Bounds + "}" << "" << QStringList {"\"Frame/C\"", "\"parent\" is missing"};
        QTest::newRow("parent not a path")  << "\"Frame/C\": {" + Bounds + ", \"parent\": 7}" << "" << QStringList {"\"parent\" must be a path, not 7"};
        // clang-format on
    }
    void shouldRefuseABadParentWhole()
    {
        QFETCH(QByteArray, Entry);
        QFETCH(QString, Unregistered);
        QFETCH(QStringList, Named);
        if (!Unregistered.isEmpty())
            C()->UnRegisterControl(this->Named(Unregistered));
        const QByteArray Layout = R"({"version": 2, "controls": {"A": {"left": 5, "top": 5, "width": 30, "height": 20, "visible": true, "parent": "Box"}, )" + Entry + "}}";
        const QStringList Watched {"A", "C", "Frame", "Page"};
        QList<TPlace> Before;
        for (const QString& Name : Watched)
            Before << PlaceOf(this->Named(Name));
        QString Error;
        QVERIFY(!C()->RestoreLayout(Layout, &Error));
        for (const QString& Part : Named)
            QVERIFY2(Error.contains(Part), qPrintable(Error));
        QList<TPlace> After;
        for (const QString& Name : Watched)
            After << PlaceOf(this->Named(Name));
        QCOMPARE(After, Before);
        QCOMPARE(Stack.count(), 0);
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
