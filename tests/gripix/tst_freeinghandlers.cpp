// Handlers that free what the controller works with: the Parent, and the
// controller with it, from any event or signal that input raises; or a
// registered control that the controller looked up before raising one.
#include "fixture.h"
#include "pointer.h"

#include <gripix/platform/input_p.h>

#include <QUndoStack>

using namespace fixture;

// Destroys or unregisters widgets from inside the controller's own events, to check that it
// survives losing what it works with. In the first test a data row pairs an event with an input
// method; the input does its preparation, calls Arm to attach a handler that deletes the Parent,
// and then plays the gesture, after which a second controller is set up in the same window. In the
// second test a scenario method sets its own handler and gives the input, and the test compares
// what is left selected, registered and reported. Both work on the form, controller, pointer, menu
// and undo stack that init builds anew for every row.
class TestFreeingHandlers;
// Sets a handler on the controller that runs the given function.
using TAttach = std::function<void(TGripix&, std::function<void()>)>;
// Real input; Arm attaches the handler once the input's own preparation is done.
using TInput = void (TestFreeingHandlers::*)(const std::function<void()>& Arm);
// Sets a handler that frees or unregisters a control, then gives the input.
using TScenario = void (TestFreeingHandlers::*)();
// QTest can carry a type in a data column only if it is a known metatype. The class is declared
// ahead so that the member pointer types can be named here, before its definition.
Q_DECLARE_METATYPE(TAttach)
Q_DECLARE_METATYPE(TInput)
Q_DECLARE_METATYPE(TScenario)

namespace {

// Run takes no arguments, so one helper fits signals of any signature: connect drops the arguments
// a functor does not accept. Without a context object the connection is direct, so Run is executed
// inside the emit, which is the moment under test.
template <typename TSignal>
TAttach Signal(TSignal S)
{
    return [S](TGripix& C, std::function<void()> Run) { QObject::connect(&C, S, Run); };
}

} // namespace

class TestFreeingHandlers : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    // Turns null when the controller is destroyed. The tests read its end from this, and cleanup
    // relies on it too.
    QPointer<TGripix> Controller;
    std::unique_ptr<TPointer> Pointer;
    std::unique_ptr<TPopupMenu> Menu;
    // Held by the test and not by the form, so that it outlives a Parent deleted in the middle of
    // an undo.
    std::unique_ptr<QUndoStack> Stack;
    // A registered container and a registered control inside it, after First and Second.
    QPointer<QFrame> Box;
    // Goes with Box when that is deleted, as its child.
    QPointer<QLabel> Inner;
    // The controls the geometry signal named.
    QStringList Changes;
    // A handler that unregisters does it once: running again, it would take
    // out a control that the controller wrongly registered anew, and hide that.
    bool Unregistered = false;

    QPoint Centre(const QWidget* W) const { return F->Form.mapFromGlobal(CentreOf(W)); }
    // Needs a selected control and a live controller. An input that uses the point after a handler
    // may have run has to work it out beforehand.
    QPoint RightHandle() const { return HandleRect(&F->Form, Controller->TargetObj(0)->Button(bpRight)).center(); }
    // Goes to the form and not to the panel, so it can still be used once the Parent is gone.
    void Key(Qt::Key K) { QTest::keyClick(&F->Form, K); }

    // The inputs
    void Click(const std::function<void()>& Arm)
    {
        Arm();
        Pointer->Click(Centre(F->First));
    }
    void HoverControl(const std::function<void()>& Arm)
    {
        Arm();
        Pointer->Hover(Centre(F->First));
    }
    // First is selected before Arm, so that the handler meets the change made by the click and not
    // the preparation. The point is left of Box, which begins at x = 40.
    void ClickBeside(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        Pointer->Click(QPoint(10, 200));
    }
    void ShiftClick(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Controller->AddTarget(F->Second);
        Arm();
        Pointer->Modifiers = Qt::ShiftModifier;
        Pointer->Click(Centre(F->First));
        // The same pointer later clicks and drags for the second controller, which must be plain
        // gestures without Shift.
        Pointer->Modifiers = Qt::NoModifier;
    }
    void Drag(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        // Taken once, before the drag: a handler may delete First on the way, and its centre could
        // then no longer be asked for.
        const QPoint From = Centre(F->First);
        Pointer->Drag(From, {From + QPoint(16, 8), From + QPoint(32, 16)});
    }
    void Resize(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        const QPoint From = RightHandle();
        Pointer->Drag(From, {From + QPoint(16, 0), From + QPoint(32, 0)});
    }
    // One method serves both the hover and the unhover rows: the pointer goes onto the handle and
    // then 30 pixels below it. The handle's place is read before Arm, because the first Hover may
    // already end the controller.
    void HoverHandle(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        const QPoint On = RightHandle();
        Arm();
        Pointer->Hover(On);
        Pointer->Hover(On + QPoint(0, 30));
    }
    void RightClick(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Controller->SetPopupMenu(Menu.get());
        // Kept for the release, since the handler may have freed First by then.
        const QPoint At = Centre(F->First);
        Arm();
        Pointer->Press(At, Qt::RightButton);
        Pointer->Release(At, Qt::RightButton);
    }
    // A single arrow key makes a complete move, with its geometry change and its end, so the rows
    // can attach to any of these without a drag.
    void ArrowKey(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        Key(Qt::Key_Right);
    }
    void TabKey(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        Key(Qt::Key_Tab);
    }
    void EscapeKey(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Arm();
        Key(Qt::Key_Escape);
    }
    // Arm comes after the move, with the drag already under way, so the handler meets the
    // cancelling and not the start or the first step.
    void CancelKey(const std::function<void()>& Arm)
    {
        Controller->SetCancelDragKey(VK_ESCAPE);
        Controller->AddTarget(F->First);
        const QPoint From = Centre(F->First);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(16, 8));
        Arm();
        Key(Qt::Key_Escape);
    }
    // The pressed control goes mid-drag, and the end's events follow the destruction.
    void DeletePressed(const std::function<void()>& Arm)
    {
        Controller->AddTarget(F->First);
        Controller->AddTarget(F->Second);
        const QPoint From = Centre(F->First);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(16, 8));
        Arm();
        // The pointer in the form is cleared before the delete runs, so whatever the deletion sets
        // off finds null there and not a dying label.
        delete std::exchange(F->First, nullptr);
        Pointer->Dispatch();
    }
    void DropIntoBox(const std::function<void()>& Arm)
    {
        Controller->SetDropIntoContainers(true);
        Controller->AddTarget(F->First);
        Arm();
        // All points are worked out before the drag starts, so a handler that takes First and Box
        // away cannot disturb the rest of the path.
        Pointer->Drag(Centre(F->First), {Centre(F->First) + QPoint(16, 40), Centre(Box)});
    }
    // The drop is completed before Arm, so the handler meets only the change of parent that the
    // undo makes.
    void UndoDrop(const std::function<void()>& Arm)
    {
        Controller->SetDropIntoContainers(true);
        Controller->AddTarget(F->First);
        Pointer->Drag(Centre(F->First), {Centre(F->First) + QPoint(16, 40), Centre(Box)});
        Arm();
        Stack->undo();
    }
    void Marquee(const std::function<void()>& Arm)
    {
        Controller->SetMarqueeSelect(true);
        Arm();
        Pointer->Drag(QPoint(10, 10), {QPoint(100, 60), QPoint(350, 120)});
    }

    // Item 11's scenarios: what the controller looked up before a handler ran.
    void EscapeFreesTheParent()
    {
        Controller->AddTarget(Inner);
        Controller->OnTargetChange = [this](QObject*) { delete Box.data(); };
        Key(Qt::Key_Escape);
    }
    // Box must still be selected although its place in the list shifts. The order is First,
    // Second, Box, Inner, with Box at 2; once First is freed Box is at 1, and an index kept from
    // before the event would name Inner. First is set to null so that a second run of the handler
    // deletes nothing.
    void EscapeFreesAnEarlierControl()
    {
        Controller->AddTarget(Inner);
        Controller->OnTargetChange = [this](QObject*) { delete F->First; F->First = nullptr; };
        Key(Qt::Key_Escape);
    }
    // Here Box stays alive as a widget and only loses its registration. It must be neither
    // selected nor registered again, so a check that the widget still exists is not enough.
    void EscapeUnregistersTheParent()
    {
        Controller->AddTarget(Inner);
        Controller->OnTargetChange = [this](QObject*) {
            if (!std::exchange(Unregistered, true))
                Controller->UnRegisterControl(Box);
        };
        Key(Qt::Key_Escape);
    }
    // Tab goes from Second to Box, and freeing First moves Box from index 2 to 1 in the meantime.
    // The step must still end on Box and not on Inner, which has taken index 2.
    void TabFreesAnEarlierControl()
    {
        Controller->AddTarget(F->Second);
        Controller->OnTargetChange = [this](QObject*) { delete F->First; F->First = nullptr; };
        Key(Qt::Key_Tab);
    }
    // Second is selected first, so the press on First has a selection to replace. By the time
    // First would be selected it is no longer registered, and the selection must end up empty.
    void ClickUnregistersThePressedControl()
    {
        Controller->AddTarget(F->Second);
        Controller->OnTargetChange = [this](QObject*) {
            if (!std::exchange(Unregistered, true))
                Controller->UnRegisterControl(F->First);
        };
        Pointer->Click(Centre(F->First));
    }
    void MarqueeUnregistersATouchedControl()
    {
        Controller->SetMarqueeSelect(true);
        Controller->OnTargetChange = [this](QObject*) {
            if (!std::exchange(Unregistered, true))
                Controller->UnRegisterControl(F->Second);
        };
        // The band ends at y = 100, above Box, whose top is at 120. That leaves First and Second
        // as the labels it touches, and with Second unregistered First alone is selected.
        Pointer->Drag(QPoint(10, 10), {QPoint(100, 60), QPoint(350, 100)});
    }
    // The handler deletes the control it was called for. The pointer is over First, so C is First,
    // and the form's pointer to it is cleared along with it.
    void CursorFreesTheControl()
    {
        Controller->OnSetCursor = [this](QObject*, QWidget* C, TPoint, bool&) {
            delete C;
            F->First = nullptr;
        };
        Pointer->Hover(Centre(F->First));
    }
    // The target goes between the right press and the showing of the menu. The test expects the
    // menu to stay hidden, as nothing is left for it to belong to.
    void PopupFreesTheTarget()
    {
        Controller->AddTarget(F->First);
        Controller->SetPopupMenu(Menu.get());
        Controller->OnContextPopup = [this](QObject*, TPoint, bool&) { delete F->First; F->First = nullptr; };
        const QPoint At = Centre(F->First);
        Pointer->Press(At, Qt::RightButton);
        Pointer->Release(At, Qt::RightButton);
    }
    void DropFreesAMovedControl()
    {
        Controller->AddTarget(F->First);
        Controller->AddTarget(F->Second);
        // Both labels are moved, and the report for First frees Second. No report for Second may
        // follow, so the list must hold just "First"; a report without a control would show up as
        // "null". The name is noted before the delete, while C is sure to exist.
        connect(Controller, &TGripix::controlGeometryChanged, this, [this](QWidget* C) {
            Changes << (C ? C->objectName() : QString("null"));
            delete F->Second;
            F->Second = nullptr;
        });
        Pointer->Drag(Centre(F->First), {Centre(F->First) + QPoint(16, 8)});
    }

    // Keeps the order of the list, so the expected strings check order as well as content; an
    // empty list gives an empty string.
    static QString Names(const QList<QWidget*>& Controls)
    {
        QStringList Result;
        for (const QWidget* C : Controls)
            Result << C->objectName();
        return Result.join(',');
    }

private slots:
    void init()
    {
        F = std::make_unique<TTwoLabelForm>();
        Controller = F->Controller;
        Box = F->Add<QFrame>(QRect(40, 120, 200, 120), 0, "Box");
        Inner = F->Add(Box, QRect(10, 10, 60, 30), 0, "Inner");
        // The registration order First, Second, Box, Inner is what the expected strings spell out
        // and what the index shifts in the scenarios depend on. Changing it changes the results of
        // Tab and of the comparisons.
        Controller->RegisterControl(Box);
        Controller->RegisterControl(Inner);
        Changes.clear();
        Unregistered = false;
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        Menu = std::make_unique<TPopupMenu>();
        Menu->addAction("Item");
        Stack = std::make_unique<QUndoStack>();
        Controller->SetUndoStack(Stack.get());
    }
    void cleanup()
    {
        // Null when a row failed between the Parent's deletion and the making of the second
        // controller.
        if (Controller)
            ForgetEvents(*Controller);
        Menu->hide();
        // Ends a press that a failed row may have left held, at a point below the panel, which is
        // 260 high.
        Pointer->Release(QPoint(390, 290));
        // The pointer goes first because it refers to the form, and the form goes before the menu
        // and the undo stack because its controller was given both.
        Pointer.reset();
        F.reset();
        Menu.reset();
        Stack.reset();
    }

    // Every event member and signal that input raises, with a handler that
    // frees the Parent: the controller goes with it and touches nothing of
    // itself afterwards, and the window takes the next controller as if
    // none had been there.
    void shouldTouchNothingOfItselfOnceAHandlerFreedTheParent_data()
    {
        QTest::addColumn<TAttach>("Attach");
        QTest::addColumn<TInput>("Input");
        // The event members differ in their signatures, so each gets a wrapper that ignores the
        // arguments and calls Run. This lets one column hold events and signals alike.
        const TAttach OnTargetChange = [](TGripix& C, std::function<void()> Run) { C.OnTargetChange = [Run](QObject*) { Run(); }; };
        const TAttach OnStartSizeMove = [](TGripix& C, std::function<void()> Run) { C.OnStartSizeMove = [Run](QObject*, TSCState) { Run(); }; };
        const TAttach OnDuringSizeMove = [](TGripix& C, std::function<void()> Run) { C.OnDuringSizeMove = [Run](QObject*, int, int, TSCState) { Run(); }; };
        const TAttach OnEndSizeMove = [](TGripix& C, std::function<void()> Run) { C.OnEndSizeMove = [Run](QObject*, TSCState) { Run(); }; };
        const TAttach OnButtonHover = [](TGripix& C, std::function<void()> Run) { C.onButtonHover = [Run](QObject*) { Run(); }; };
        const TAttach OnButtonUnhover = [](TGripix& C, std::function<void()> Run) { C.onButtonUnhover = [Run](QObject*) { Run(); }; };
        const TAttach OnMouseDown = [](TGripix& C, std::function<void()> Run) { C.OnMouseDown = [Run](QObject*, QWidget*, TPoint, bool&) { Run(); }; };
        const TAttach OnSetCursor = [](TGripix& C, std::function<void()> Run) { C.OnSetCursor = [Run](QObject*, QWidget*, TPoint, bool&) { Run(); }; };
        const TAttach OnKeyDown = [](TGripix& C, std::function<void()> Run) { C.OnKeyDown = [Run](QObject*, uint16_t&, TShiftState) { Run(); }; };
        const TAttach OnContextPopup = [](TGripix& C, std::function<void()> Run) { C.OnContextPopup = [Run](QObject*, TPoint, bool&) { Run(); }; };
        const TAttach TargetsChanged = Signal(&TGripix::targetsChanged);
        const TAttach Started = Signal(&TGripix::sizeMoveStarted);
        const TAttach Step = Signal(&TGripix::sizeMoveStep);
        const TAttach Finished = Signal(&TGripix::sizeMoveFinished);
        const TAttach GeometryChanged = Signal(&TGripix::controlGeometryChanged);
        const TAttach ParentChanged = Signal(&TGripix::controlParentChanged);
        // Gives the member pointer and the attach function their column types; the stream into the
        // row needs them to match TAttach and TInput exactly.
        const auto Row = [](const char* Name, const TAttach& Attach, TInput Input) { QTest::newRow(Name) << Attach << Input; };
        using T = TestFreeingHandlers;
        Row("OnSetCursor, hover", OnSetCursor, &T::HoverControl);
        Row("OnMouseDown, click", OnMouseDown, &T::Click);
        Row("OnTargetChange, click", OnTargetChange, &T::Click);
        Row("targetsChanged, click", TargetsChanged, &T::Click);
        Row("OnTargetChange, click beside", OnTargetChange, &T::ClickBeside);
        Row("targetsChanged, shift click", TargetsChanged, &T::ShiftClick);
        Row("OnStartSizeMove, drag", OnStartSizeMove, &T::Drag);
        Row("sizeMoveStarted, drag", Started, &T::Drag);
        Row("OnDuringSizeMove, drag", OnDuringSizeMove, &T::Drag);
        Row("sizeMoveStep, drag", Step, &T::Drag);
        Row("controlGeometryChanged, drag", GeometryChanged, &T::Drag);
        Row("OnEndSizeMove, drag", OnEndSizeMove, &T::Drag);
        Row("sizeMoveFinished, drag", Finished, &T::Drag);
        Row("OnStartSizeMove, resize", OnStartSizeMove, &T::Resize);
        Row("onButtonUnhover, resize", OnButtonUnhover, &T::Resize);
        Row("sizeMoveFinished, resize", Finished, &T::Resize);
        Row("onButtonHover, hover", OnButtonHover, &T::HoverHandle);
        Row("onButtonUnhover, hover", OnButtonUnhover, &T::HoverHandle);
        Row("OnContextPopup, right click", OnContextPopup, &T::RightClick);
        Row("OnKeyDown, arrow", OnKeyDown, &T::ArrowKey);
        Row("controlGeometryChanged, arrow", GeometryChanged, &T::ArrowKey);
        Row("OnEndSizeMove, arrow", OnEndSizeMove, &T::ArrowKey);
        Row("sizeMoveFinished, arrow", Finished, &T::ArrowKey);
        Row("OnTargetChange, tab", OnTargetChange, &T::TabKey);
        Row("targetsChanged, tab", TargetsChanged, &T::TabKey);
        Row("OnTargetChange, escape", OnTargetChange, &T::EscapeKey);
        Row("onButtonUnhover, cancel key", OnButtonUnhover, &T::CancelKey);
        Row("sizeMoveFinished, cancel key", Finished, &T::CancelKey);
        // In these three rows it is the deletion of First, and no further input, that ends the
        // drag and raises the events.
        Row("onButtonUnhover, pressed control deleted", OnButtonUnhover, &T::DeletePressed);
        Row("controlGeometryChanged, pressed control deleted", GeometryChanged, &T::DeletePressed);
        Row("sizeMoveFinished, pressed control deleted", Finished, &T::DeletePressed);
        Row("controlParentChanged, drop into a container", ParentChanged, &T::DropIntoBox);
        Row("controlGeometryChanged, drop into a container", GeometryChanged, &T::DropIntoBox);
        Row("controlParentChanged, undo of a drop", ParentChanged, &T::UndoDrop);
        Row("OnTargetChange, marquee", OnTargetChange, &T::Marquee);
        Row("targetsChanged, marquee", TargetsChanged, &T::Marquee);
    }
    void shouldTouchNothingOfItselfOnceAHandlerFreedTheParent()
    {
        QFETCH(TAttach, Attach);
        QFETCH(TInput, Input);
        // The handler holds its own QPointer to the panel, so a second event during the same input
        // deletes null. It also tells afterwards whether the panel is gone.
        const QPointer<QFrame> Parent = F->Panel;
        (this->*Input)([&] { Attach(*Controller, [Parent] { delete Parent.data(); }); });
        // This also checks the pairing in the table: if the input did not raise the event, the
        // panel would still be there.
        QVERIFY(!Parent);
        QVERIFY(!Controller);
        // A capture left behind by a dead controller would keep mouse input from the next one.
        QCOMPARE(GetCapture(), nullptr);
        // Input that arrives late, with no controller in the window, must pass without effect.
        Pointer->Release(QPoint(390, 290));
        Key(Qt::Key_Right);

        auto* Panel = new QFrame(&F->Form);
        Panel->setGeometry(0, 0, 400, 260);
        // A child added to a window that is already shown stays hidden until it is shown itself.
        Panel->show();
        // The form's pointers are replaced before Add and Centre are used, so that the new label
        // lands in the new panel.
        F->Panel = Panel;
        Controller = F->Controller = new TGripix(Panel);
        QLabel* Label = F->Add(QRect(40, 40, 100, 50));
        Controller->RegisterControl(Label);
        Pointer->Click(Centre(Label));
        Pointer->Drag(Centre(Label), {Centre(Label) + QPoint(16, 8)});
        QCOMPARE(Controller->getSelected(), QList<QWidget*> {Label});
        // The label starts at (40, 40) and is dragged by (16, 8), hence (56, 48): the new
        // controller selects and moves as usual.
        QCOMPARE(Label->pos(), QPoint(56, 48));
    }

    // A handler frees or unregisters a control that the controller had
    // looked up before raising its event: the controller looks again and
    // selects, reports and touches only what is still there.
    void shouldLookAgainAtWhatAHandlerFreed_data()
    {
        QTest::addColumn<TScenario>("Scenario");
        QTest::addColumn<QString>("Selected");
        // Names in registration order. A freed control has to drop out of the list, and an
        // unregistered one must not come back.
        QTest::addColumn<QString>("Registered");
        QTest::addColumn<QString>("Reported");
        using T = TestFreeingHandlers;
        // clang-format off
        QTest::newRow("escape, the parent freed") << &T::EscapeFreesTheParent << "" << "First,Second" << "";
        QTest::newRow("escape, an earlier control freed") << &T::EscapeFreesAnEarlierControl << "Box" << "Second,Box,Inner" << "";
        QTest::newRow("escape, the parent unregistered") << &T::EscapeUnregistersTheParent << "" << "First,Second,Inner" << "";
        QTest::newRow("tab, an earlier control freed") << &T::TabFreesAnEarlierControl << "Box" << "Second,Box,Inner" << "";
        QTest::newRow("click, the pressed control unregistered") << &T::ClickUnregistersThePressedControl << "" << "Second,Box,Inner" << "";
        QTest::newRow("band, a touched control unregistered") << &T::MarqueeUnregistersATouchedControl << "First" << "First,Box,Inner" << "";
        QTest::newRow("cursor, the control freed") << &T::CursorFreesTheControl << "" << "Second,Box,Inner" << "";
        QTest::newRow("context menu, the target freed") << &T::PopupFreesTheTarget << "" << "Second,Box,Inner" << "";
        QTest::newRow("drop, a moved control freed") << &T::DropFreesAMovedControl << "First" << "First,Box,Inner" << "First";
        // clang-format on
    }
    void shouldLookAgainAtWhatAHandlerFreed()
    {
        QFETCH(TScenario, Scenario);
        QFETCH(QString, Selected);
        QFETCH(QString, Registered);
        QFETCH(QString, Reported);
        (this->*Scenario)();
        // Calls the static function; the list declared next has the same name and hides it for the
        // rest of the method.
        QCOMPARE(Names(Controller->getSelected()), Selected);
        QStringList Names;
        for (int I = 0; I < Controller->RegisteredCount(); ++I)
            Names << Controller->RegisteredObj(I)->Control->objectName();
        QCOMPARE(Names.join(','), Registered);
        QCOMPARE(Changes.join(','), Reported);
        QVERIFY(!Menu->isVisible());
        // The interrupted input must not leave a drag or resize half open.
        QCOMPARE(Controller->State(), scsReady);
    }
};

QTEST_MAIN(TestFreeingHandlers)
#include "tst_freeinghandlers.moc"
