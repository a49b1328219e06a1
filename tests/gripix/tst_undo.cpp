// The undo stack and the cancel key: what a gesture changed can be taken
// back exactly, and a drag can be called off.
#include "fixture.h"
#include "pointer.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>

using namespace fixture;

namespace {

// What another controller does while the first one drags.
enum TOtherChange {
    ocArrowStep,
    ocArrange,
    ocRestore
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<TTwoLabelForm> F;
    QLabel* First = nullptr;
    QLabel* Second = nullptr;
    std::unique_ptr<TPointer> Pointer;
    std::unique_ptr<QUndoStack> Stack;

    // CentreOf yields a global point, while the pointer's gestures and the expected rectangles are
    // in the form's coordinates, hence the mapping.
    QPoint Centre(const QWidget* W) const { return F->Form.mapFromGlobal(CentreOf(W)); }
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { QTest::keyClick(&F->Form, K, Modifiers); }
    void SelectBoth()
    {
        F->Controller->AddTarget(First);
        F->Controller->AddTarget(Second);
    }

private slots:
    // The form comes first because the pointer stores its address and the controller belongs to
    // it. The controller gets only the raw address of the stack, which stays owned by Stack.
    void init()
    {
        F = std::make_unique<TTwoLabelForm>();
        First = F->First;
        Second = F->Second;
        Pointer = std::make_unique<TPointer>();
        Pointer->Form = &F->Form;
        Stack = std::make_unique<QUndoStack>();
        F->Controller->SetUndoStack(Stack.get());
    }
    void cleanup()
    {
        // A failed QCOMPARE leaves the test function at once, perhaps in the middle of a gesture,
        // but cleanup still runs, so the button is let go here. The pointer then goes before the
        // form whose address it holds, and the stack goes last.
        Pointer->Release(QPoint(390, 290));
        Pointer.reset();
        F.reset();
        Stack.reset();
    }

    void shouldUndoAndRedoADragOfTheWholeSelection()
    {
        SelectBoth();
        // The drag of First by (16, 8) takes Second along, from (200, 40) to (216, 48), yet both
        // moves must arrive as a single command.
        Pointer->Drag(Centre(First), {Centre(First) + QPoint(16, 8)});
        QCOMPARE(Stack->count(), 1);
        QCOMPARE(Stack->undoText(), QString("Move"));
        QCOMPARE(Second->geometry(), QRect(216, 48, 100, 50));
        Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(Second->geometry(), QRect(200, 40, 100, 50));
        // The handles follow the undone bounds.
        QCOMPARE(HandleRect(&F->Form, F->Controller->TargetObj(1)->Button(bpTopLeft)).topLeft(), QPoint(198, 38));
        Stack->redo();
        QCOMPARE(First->geometry(), QRect(56, 48, 100, 50));
    }

    void shouldPushNothingForAGestureThatChangedNothing()
    {
        F->Controller->AddTarget(First);
        // Only the stack is checked: a drag of 3 pixels each way must not leave an empty command
        // that the user would have to undo.
        Pointer->Drag(Centre(First), {Centre(First) + QPoint(3, 3)});
        QCOMPARE(Stack->count(), 0);
    }

    void shouldMergeConsecutiveKeyboardStepsOfOneKind()
    {
        SelectBoth();
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        QCOMPARE(Stack->count(), 1);
        // Shift turns the arrow key from moving into resizing. That is another kind of step, so it
        // must open a second command instead of merging with the two moves.
        Key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Stack->count(), 2);
        QCOMPARE(Stack->undoText(), QString("Resize"));
        Stack->undo();
        // The first undo takes back the resize, this one both merged moves at once, which returns
        // First to x = 40.
        Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
    }

    // A step after the program moved or hid the control does not continue
    // the steps before: merged, their undo would take back the program's
    // change too, and their redo would make it again.
    void shouldMergeNoStepsAcrossAChangeOfTheProgram_data()
    {
        QTest::addColumn<bool>("Hides");
        QTest::newRow("moved") << false;
        QTest::newRow("hidden") << true;
    }
    void shouldMergeNoStepsAcrossAChangeOfTheProgram()
    {
        QFETCH(bool, Hides);
        SelectBoth();
        Key(Qt::Key_Right);
        const QRect Stepped = First->geometry();
        if (Hides)
            First->hide();
        else
            First->move(96, 120);
        const QRect Between = First->geometry();
        Key(Qt::Key_Right);
        Stack->undo();
        QCOMPARE(First->geometry(), Between);
        QCOMPARE(First->isHidden(), Hides);
        Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        First->show();
        Stack->redo();
        QCOMPARE(First->geometry(), Stepped);
        QVERIFY(!First->isHidden());
    }

    // Arrows during a move step nothing, as during a resize: a step would
    // push its own command from under the drag, and undoing both would
    // leave the control where the pointer had taken it.
    void shouldStepNothingDuringAMove()
    {
        F->Controller->SetApplySizes(true);
        F->Controller->AddTarget(First);
        Pointer->Press(Centre(First));
        Pointer->Dispatch();
        Pointer->Move(Centre(First) + QPoint(16, 8));
        QCOMPARE(F->Controller->State(), scsMoving);
        Key(Qt::Key_Up);
        QCOMPARE(First->pos(), QPoint(56, 48));
        Pointer->Release(Centre(First) + QPoint(8, 0));
        Stack->setIndex(0);
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
    }

    // The control followed the first part of the drag: it ends where the
    // pointer took it, and the undo puts back where the drag started.
    void shouldEndADragWhoseApplySizesWentOff()
    {
        F->Controller->SetApplySizes(true);
        F->Controller->AddTarget(First);
        const QPoint From = Centre(First);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(16, 8));
        QCOMPARE(First->pos(), QPoint(56, 48));
        F->Controller->SetApplySizes(false);
        Pointer->Move(From + QPoint(24, 8));
        Pointer->Release(From + QPoint(24, 8));
        QCOMPARE(First->pos(), QPoint(64, 48));
        Stack->undo();
        QCOMPARE(First->pos(), QPoint(40, 40));
    }

    // Bounds that the constraints limited come back exactly, and a control
    // destroyed since the command was pushed is skipped.
    void shouldPutLimitedBoundsBackAndSkipGoneControls()
    {
        // From a width of 101 the limit of 104 leaves room for only 3 more pixels. Undo must
        // therefore restore the stored 101; subtracting a nominal step would miss it.
        First->resize(101, 50);
        F->Controller->Constraints().MaxWidth = 104;
        SelectBoth();
        Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(First->width(), 104);
        // The command on the stack still covers this label. From here on Second dangles until init
        // sets it again.
        delete Second;
        Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 101, 50));
        Stack->redo();
        QCOMPARE(First->width(), 104);
    }

    void shouldForgetADestroyedStack()
    {
        // The stack dies while the controller still knows it. The controller has to notice this by
        // itself, and the key press below must still move First from 40 to 48.
        Stack.reset();
        QCOMPARE(F->Controller->UndoStack(), nullptr);
        F->Controller->AddTarget(First);
        Key(Qt::Key_Right);
        QCOMPARE(First->x(), 48);
    }

    // An undo or redo in the middle of a drag calls the drag off first: the
    // drag pushes no command while the stack runs one (a push would free it),
    // and undoing everything puts every control back where it started.
    void shouldCallOffADragThatAnUndoOrRedoMeets_data()
    {
        QTest::addColumn<bool>("Redo");
        QTest::addColumn<int>("Limit");
        QTest::addColumn<bool>("ApplySizes");
        QTest::newRow("undo") << false << 0 << false;
        QTest::newRow("undo, a limit of 1") << false << 1 << true;
        QTest::newRow("redo") << true << 0 << false;
        QTest::newRow("redo, applied live") << true << 0 << true;
    }
    void shouldCallOffADragThatAnUndoOrRedoMeets()
    {
        QFETCH(bool, Redo);
        QFETCH(int, Limit);
        QFETCH(bool, ApplySizes);
        Stack->setUndoLimit(Limit);
        F->Controller->SetApplySizes(ApplySizes);
        F->Controller->AddTarget(First);
        Key(Qt::Key_Right);
        if (Redo)
            Stack->undo();
        F->Controller->DeleteTarget(First);
        F->Controller->AddTarget(Second);
        Pointer->Press(Centre(Second));
        Pointer->Dispatch();
        Pointer->Move(Centre(Second) + QPoint(16, 8));
        QCOMPARE(F->Controller->State(), scsMoving);
        if (Redo)
            Stack->redo();
        else
            Stack->undo();
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(First->x(), Redo ? 48 : 40);
        QCOMPARE(Second->geometry(), QRect(200, 40, 100, 50));
        Pointer->Move(Centre(Second) + QPoint(32, 16));
        Pointer->Release(Centre(Second) + QPoint(32, 16));
        while (Stack->canUndo())
            Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(Second->geometry(), QRect(200, 40, 100, 50));
    }

    // So is the drag of another controller that pushes onto the same stack,
    // here over the control that the undone command moves.
    void shouldCallOffAnotherControllersDragOnTheSameStack()
    {
        F->Controller->AddTarget(First);
        Key(Qt::Key_Right);
        F->Controller->UnRegisterControl(First);
        auto* Other = new TGripix(F->Panel);
        Other->SetUndoStack(Stack.get());
        Other->SetApplySizes(true);
        Other->RegisterControl(First);
        Other->AddTarget(First);
        Pointer->Press(Centre(First));
        Pointer->Dispatch();
        Pointer->Move(Centre(First) + QPoint(16, 8));
        QCOMPARE(Other->State(), scsMoving);
        Stack->undo();
        QCOMPARE(Other->State(), scsReady);
        Pointer->Move(Centre(First) + QPoint(32, 16));
        Pointer->Release(Centre(First) + QPoint(32, 16));
        while (Stack->canUndo())
            Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
    }

    // Another controller on the form changes nothing from under a drag: its
    // arrow steps and arranging wait for the drag's end, and a layout it
    // restores ends the drag first, as for the dragging controller itself.
    // Else the drag's end would put back, or carry on, a control whose
    // change is on the stack, and the stack would no longer take back what
    // happened.
    void shouldChangeNothingFromUnderAnotherControllersDrag_data()
    {
        QTest::addColumn<int>("Change");
        QTest::addColumn<bool>("ApplySizes");
        QTest::addColumn<bool>("Deselect");
        // clang-format off
        QTest::newRow("an arrow step, the control following") << int(ocArrowStep) << true  << false;
        QTest::newRow("an arrow step, the target deselected") << int(ocArrowStep) << false << true;
        QTest::newRow("arranging")                             << int(ocArrange)   << true  << false;
        QTest::newRow("a restored layout")                     << int(ocRestore)   << true  << false;
        // clang-format on
    }
    void shouldChangeNothingFromUnderAnotherControllersDrag()
    {
        QFETCH(int, Change);
        QFETCH(bool, ApplySizes);
        QFETCH(bool, Deselect);
        const QByteArray Saved = F->Controller->SaveLayout();
        F->Controller->SetApplySizes(ApplySizes);
        F->Controller->AddTarget(First);
        const QPoint From = Centre(First);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(16, 8));
        QCOMPARE(F->Controller->State(), scsMoving);
        // Made now, it sees the form's keys first.
        auto* Other = new TGripix(F->Panel);
        Other->SetUndoStack(Stack.get());
        // Second first: arranging lines First up with it.
        Other->AddTarget(Second);
        Other->AddTarget(First);
        switch (Change) {
        case ocArrowStep: Key(Qt::Key_Up); break;
        case ocArrange: Other->Arrange(akTops); break;
        default: QVERIFY(Other->RestoreLayout(Saved)); break;
        }
        if (Deselect)
            F->Controller->ClearTargets();
        Pointer->Move(From + QPoint(32, 16));
        Pointer->Release(From + QPoint(32, 16));
        const QRect FirstDone = First->geometry();
        const QRect SecondDone = Second->geometry();
        Stack->setIndex(0);
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(Second->geometry(), QRect(200, 40, 100, 50));
        Stack->setIndex(Stack->count());
        QCOMPARE(First->geometry(), FirstDone);
        QCOMPARE(Second->geometry(), SecondDone);
    }

    // The cancel key calls the drag off also when another controller on
    // the form sees the keys first, and means nothing to that one then.
    void shouldCancelADragWhoseKeysAnotherControllerSeesFirst()
    {
        F->Controller->SetCancelDragKey(27);
        F->Controller->AddTarget(First);
        Pointer->Press(Centre(First));
        Pointer->Dispatch();
        Pointer->Move(Centre(First) + QPoint(16, 8));
        auto* Other = new TGripix(F->Panel);
        Other->AddTarget(Second);
        Key(Qt::Key_Escape);
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(Other->Targets(0), Second);
        Pointer->Release(Centre(First) + QPoint(16, 8));
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(Stack->count(), 0);
    }

    // A handler that an undo or redo raises may clear or delete the stack,
    // which frees the command the stack is running: the events of the drag
    // it calls off, and of the targets it hides and so deselects, come once
    // the stack is done with the command.
    void shouldLetAHandlerOfAnUndoClearTheStack_data()
    {
        QTest::addColumn<QString>("Event");
        QTest::addColumn<bool>("Deletes");
        // clang-format off
        QTest::newRow("sizeMoveFinished of the drag called off clears it") << "sizeMoveFinished" << false;
        QTest::newRow("onButtonUnhover of the drag called off deletes it") << "onButtonUnhover"  << true;
        QTest::newRow("targetsChanged of a target hidden clears it")       << "targetsChanged"   << false;
        QTest::newRow("OnTargetChange of a target hidden deletes it")      << "OnTargetChange"   << true;
        // clang-format on
    }
    void shouldLetAHandlerOfAnUndoClearTheStack()
    {
        QFETCH(QString, Event);
        QFETCH(bool, Deletes);
        TGripix* C = F->Controller;
        const bool Hides = Event == "targetsChanged" || Event == "OnTargetChange";
        if (Hides) {
            First->hide();
            const QByteArray Hiding = C->SaveLayout();
            First->show();
            QVERIFY(C->RestoreLayout(Hiding));
            Stack->undo();
            C->AddTarget(First);
        } else {
            C->SetApplySizes(true);
            C->AddTarget(First);
            Key(Qt::Key_Right);
            const QPoint From = Centre(First);
            Pointer->Press(From);
            Pointer->Dispatch();
            Pointer->Move(From + QPoint(16, 8));
            QCOMPARE(C->State(), scsMoving);
        }
        const auto Drop = [this, Deletes] {
            if (Deletes)
                Stack.reset();
            else if (Stack)
                Stack->clear();
        };
        // The connections end with the test.
        QObject Listener;
        if (Event == "sizeMoveFinished")
            connect(C, &TGripix::sizeMoveFinished, &Listener, Drop);
        else if (Event == "targetsChanged")
            connect(C, &TGripix::targetsChanged, &Listener, Drop);
        else if (Event == "onButtonUnhover")
            C->onButtonUnhover = [Drop](QObject*) { Drop(); };
        else
            C->OnTargetChange = [Drop](QObject*) { Drop(); };
        if (Hides)
            Stack->redo();
        else
            Stack->undo();
        QCoreApplication::sendPostedEvents();
        ForgetEvents(*C);
        QCOMPARE(C->State(), scsReady);
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(First->isHidden(), Hides);
        QCOMPARE(C->TargetCount(), Hides ? 0 : 1);
        QVERIFY(Deletes ? !Stack : Stack->count() == 0);
    }

    // Undo puts back what was there: the smallest size kept for what the
    // user drags does not apply, and a scroll in between moves nothing.
    void shouldPutBackExactlyWhatWasThere_data()
    {
        QTest::addColumn<bool>("Scrolled");
        QTest::newRow("scroll area below its smallest size") << false;
        QTest::newRow("scrolled between the move and its undo") << true;
    }
    void shouldPutBackExactlyWhatWasThere()
    {
        QFETCH(bool, Scrolled);
        auto* Area = F->Add<QScrollArea>(QRect(20, 120, 10, 10));
        QWidget* Moved = Area;
        if (Scrolled) {
            Area->setGeometry(20, 120, 150, 100);
            auto* Content = new QWidget;
            Content->resize(300, 400);
            Area->setWidget(Content);
            Moved = F->Add(Content, QRect(30, 200, 40, 20));
        }
        F->Controller->RegisterControl(Moved);
        F->Controller->AddTarget(Moved);
        const QRect Before = Moved->geometry();
        Key(Qt::Key_Right);
        const QRect After = Moved->geometry();
        QVERIFY(After != Before);
        if (Scrolled) {
            Area->verticalScrollBar()->setValue(50);
            Area->horizontalScrollBar()->setValue(30);
        }
        Stack->undo();
        QCOMPARE(Moved->geometry(), Before);
        Stack->redo();
        QCOMPARE(Moved->geometry(), After);
    }

    // ApplySizes switched in the middle of a drag: the drop puts the control
    // where it was dragged to, and undo where the press found it.
    void shouldRecordADragWhoseApplySizesChangedOnTheWay_data()
    {
        QTest::addColumn<bool>("Resize");
        QTest::addColumn<bool>("AppliedFirst");
        QTest::addColumn<QRect>("Dropped");
        QTest::newRow("move, live then frames only") << false << true << QRect(56, 48, 100, 50);
        QTest::newRow("move, frames only then live") << false << false << QRect(56, 48, 100, 50);
        QTest::newRow("resize, live then frames only") << true << true << QRect(40, 40, 116, 58);
    }
    void shouldRecordADragWhoseApplySizesChangedOnTheWay()
    {
        QFETCH(bool, Resize);
        QFETCH(bool, AppliedFirst);
        QFETCH(QRect, Dropped);
        F->Controller->SetApplySizes(AppliedFirst);
        F->Controller->AddTarget(First);
        const QPoint From = Resize ? HandleRect(&F->Form, F->Controller->TargetObj(0)->Button(bpBottomRight)).center() : Centre(First);
        Pointer->Press(From);
        Pointer->Dispatch();
        Pointer->Move(From + QPoint(8, 8));
        F->Controller->SetApplySizes(!AppliedFirst);
        Pointer->Move(From + QPoint(16, 8));
        Pointer->Release(From + QPoint(16, 8));
        QCOMPARE(First->geometry(), Dropped);
        QCOMPARE(Stack->count(), 1);
        Stack->undo();
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
    }

    // Escape cancels the drag, even though it also selects the parent.
    void shouldCancelADragWithTheCancelKey_data()
    {
        QTest::addColumn<bool>("ApplySizes");
        QTest::newRow("frames only") << false;
        QTest::newRow("applied live") << true;
    }
    void shouldCancelADragWithTheCancelKey()
    {
        QFETCH(bool, ApplySizes);
        F->Controller->SetApplySizes(ApplySizes);
        // The key is set as a plain number, whereas the test sends Qt::Key_Escape; the controller
        // has to match the two.
        F->Controller->SetCancelDragKey(27);
        SelectBoth();
        Pointer->Press(Centre(First));
        Pointer->Dispatch();
        Pointer->Move(Centre(First) + QPoint(16, 8));
        Key(Qt::Key_Escape);
        QCOMPARE(F->Controller->State(), scsReady);
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(F->Controller->TargetCount(), 2);
        // The button is still down after the cancel, so its release must neither apply the
        // abandoned move nor push a command.
        Pointer->Release(Centre(First) + QPoint(16, 8));
        QCOMPARE(First->geometry(), QRect(40, 40, 100, 50));
        QCOMPARE(Stack->count(), 0);
        // Outside a drag the key keeps its meaning.
        Key(Qt::Key_Escape);
        QCOMPARE(F->Controller->TargetCount(), 0);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
