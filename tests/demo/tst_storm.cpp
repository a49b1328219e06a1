// A seeded random storm over edited windows: forms laid out by Qt layouts,
// nested tab widgets, scroll areas and splitters, and the demonstration's
// main window. Random presses, moves, releases, double clicks, quick second
// presses and touches on controls and handles, the controller's keys, the cancel key, cancel mode, property
// changes in the middle of a drag (free placement, marquee, snap guides,
// drops into containers), tags, arranging, undo and redo, saved layouts
// restored as they are and mutated, registrations, deleted controls and
// containers, a second controller, a controller made anew and handlers that
// free its Parent or clear or delete the undo stack; after every step the
// controller's invariants hold.
//
// GRIPIX_STORM_SEED replaces the seeds of the table, GRIPIX_STORM_STEPS the
// number of steps. A failure names the seed and the step; to replay one run:
//   GRIPIX_STORM_SEED=<seed> GRIPIX_STORM_STEPS=<step + 1> demo_tst_storm storm:<form>/<seed>

#include "demofixture.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUndoStack>
#include <qpa/qwindowsysteminterface.h>

#include <gripix/registeredobj.h>
#include <gripix/sizebtn.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/application.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/input_p.h>
#include <gripix/platform/messages_p.h>
#include <gripix/platform/reparent_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace fixture;

namespace {

// The enumerator's number is part of the random seed, as Seed * 4 plus the kind. With the four
// kinds 0 to 3, seed 1 gives 4 to 7 and seed 2 gives 8 to 11, so no two rows share a storm. A
// fifth kind needs a larger factor, or seed 1 of the fifth would equal seed 2 of the first.
enum TFormKind {
    fkLayouts,
    fkTabs,
    fkScroll,
    fkDemo
};

// Where the running storm is, for a report written as the process dies.
struct TCrashNote {
    // A fixed array, filled by snprintf before each step, so the text is ready when the process
    // dies and a long row name is cut instead of overflowing.
    char Text[160] = "";
    // The last entry belongs to the step that is running: storm() pushes it before the step, Do()
    // and Interfere() append to it, and storm() replaces it with the full description afterwards.
    std::deque<QByteArray> Steps;
};
// Global because a signal handler and the sanitizer's callback get no pointer to the test's own
// data.
TCrashNote Note;

// storm() drops the oldest entry after each step beyond this number, so a report shows at most the
// last 40 steps, however long the run was.
constexpr size_t KeptSteps = 40;

// Takes no arguments and returns nothing, because it also serves as the sanitizer's death
// callback. The flush matters since the process ends right after it, without the normal closing of
// streams.
void WriteCrashNote()
{
    std::fprintf(stderr, "\n%s\nlast steps:\n", Note.Text);
    for (const QByteArray& Step : Note.Steps)
        std::fprintf(stderr, "  %s\n", Step.constData());
    std::fflush(stderr);
}

// Marked as possibly unused because builds with the address sanitizer install the death callback
// in its place.
[[maybe_unused]] void OnFatalSignal(int Signal)
{
    WriteCrashNote();
    // The default action is put back before the signal is raised again. Otherwise the raise would
    // lead into this handler once more, and the process would not end with the status of the
    // original signal.
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

// Gives Default both when the variable is unset and when its text is no integer, so
// GRIPIX_STORM_STEPS=abc runs the usual number of steps.
int EnvInt(const char* Name, int Default)
{
    bool Ok = false;
    const int Value = qEnvironmentVariableIntValue(Name, &Ok);
    return Ok ? Value : Default;
}

// The text is set just for types that have setText, so the same helper also makes frames, tab
// widgets, splitters and scroll areas. The call to show is needed for controls added to a window
// already on screen, which Qt leaves hidden until then. Under a hidden parent it merely marks the
// control to appear with it.
template <typename T>
T* Place(QWidget* Parent, QRect Bounds, const QString& Text = {})
{
    auto* W = new T(Parent);
    W->setGeometry(Bounds);
    if constexpr (requires { W->setText(Text); })
        W->setText(Text);
    W->show();
    return W;
}

// One edited window and the controllers on it.
struct TWorld {
    // Holds the form for the three built kinds and stays null for the demonstration, which uses
    // Demo instead. Outside() tests it to tell the two apart.
    std::unique_ptr<TForm> Window;
    std::unique_ptr<TDemo> Demo;
    QWidget* Form = nullptr;
    // Guarded, like the controllers below, because an event handler of the storm may free the
    // Parent in the middle of a step. A null Parent together with OwnsPrimary is what makes
    // TStorm::Step build the form again.
    QPointer<QWidget> Parent;
    QPointer<TGripix> Primary;
    // The demonstration's controller belongs to its form: it is never deleted.
    bool OwnsPrimary = true;
    // Null until SecondController() makes one. It may sit on the Parent or on a control inside it,
    // and becomes null by itself when that owner is deleted.
    QPointer<TGripix> Second;
    // Controls that may be deleted: every control of a built form, those the storm added to the demonstration.
    bool AnyDeletable = true;
    // Grows with each control the storm adds and is cleared when the form is rebuilt. Freed
    // entries stay as null pointers, which Deletable() skips.
    QList<QPointer<QWidget>> Added;
    // The demonstration's settings open modal dialogs: each is cancelled as soon as it runs.
    std::unique_ptr<QTimer> DialogCanceller;

    // The list leaves out freed controllers, with the primary first. The pointers in it are plain,
    // so a caller may hold them just as long as nothing it calls can free a controller.
    QList<TGripix*> Controllers() const
    {
        QList<TGripix*> Result;
        for (TGripix* C : {Primary.data(), Second.data()})
            if (C)
                Result << C;
        return Result;
    }
    // The controls below the Parent, parents first.
    QList<QWidget*> Controls() const
    {
        QList<QWidget*> Result;
        if (!Parent)
            return Result;
        // The search goes through all levels. A widget that ControlOf maps to another widget is an
        // inner part of that control and is left out, as are separate windows owned by something
        // below the Parent.
        for (QWidget* W : Parent->findChildren<QWidget*>())
            if (IsControl(W) && !W->isWindow() && ControlOf(W) == W)
                Result << W;
        return Result;
    }
    // In the demonstration a control qualifies when the storm added it or when it lies inside one
    // that was added: the label in the added frame passes through both tests, the form's own
    // controls through neither. Callers also use this to decide which controls may be hidden or
    // have their tab page switched.
    bool Deletable(QWidget* W) const
    {
        if (AnyDeletable)
            return true;
        for (const QPointer<QWidget>& A : Added)
            if (A && (A == W || A->isAncestorOf(W)))
                return true;
        return false;
    }
};

// Works from the list of Controls(), so inner parts of compound controls are not registered. It is
// called for a new primary controller and again by Registration() to bring back what was
// unregistered.
void RegisterAll(TWorld& W, TGripix* C)
{
    for (QWidget* Control : W.Controls())
        C->RegisterControl(Control);
}

// Builds the form whose controls are mostly placed by layouts, so that moving or resizing one
// competes with Qt's own placement. The panel is 30 pixels lower than the window, 390 against 420,
// and Outside() keeps that difference when it resizes both.
void BuildLayouts(TWorld& W)
{
    W.Window = std::make_unique<TForm>();
    W.Window->setGeometry(100, 100, 520, 420);
    auto* Panel = new QFrame(W.Window.get());
    Panel->setGeometry(0, 0, 520, 390);
    auto* Column = new QVBoxLayout(Panel);
    auto* Row = new QHBoxLayout;
    for (const char* Text : {"One", "Two", "Three"})
        Row->addWidget(new QPushButton(QString::fromLatin1(Text)));
    // The buttons were made without a parent. Adding the row to a layout already installed on
    // Panel hands them to Panel, which makes them part of the tree that Controls() searches.
    Column->addLayout(Row);
    auto* Box = new QGroupBox(QStringLiteral("Grid"));
    auto* Grid = new QGridLayout(Box);
    for (int I = 0; I < 3; ++I) {
        Grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(I)), I, 0);
        Grid->addWidget(new QLineEdit, I, 1);
    }
    Grid->addWidget(new QComboBox, 3, 0);
    Grid->addWidget(new QCheckBox(QStringLiteral("Check")), 3, 1);
    Column->addWidget(Box);
    auto* Split = new QSplitter;
    Split->addWidget(new QPlainTextEdit);
    auto* List = new QListWidget;
    List->addItems({QStringLiteral("a"), QStringLiteral("b")});
    Split->addWidget(List);
    Column->addWidget(Split);
    // A free panel between the laid-out ones, its children placed by hand.
    auto* Free = new QFrame;
    Free->setMinimumHeight(70);
    Column->addWidget(Free);
    Place<QLabel>(Free, QRect(10, 10, 60, 20), QStringLiteral("Free"));
    Place<QPushButton>(Free, QRect(90, 10, 70, 24), QStringLiteral("Push"));
    W.Parent = Panel;
}

// Builds nested tab widgets. Controls on pages that are not current exist and get registered, yet
// are not visible, so the storm can select and delete them by program while pointer input passes
// them by.
void BuildTabs(TWorld& W)
{
    W.Window = std::make_unique<TForm>();
    W.Window->setGeometry(100, 100, 520, 420);
    auto* Panel = new QFrame(W.Window.get());
    Panel->setGeometry(0, 0, 520, 390);
    auto* Tabs = Place<QTabWidget>(Panel, QRect(10, 10, 330, 300));
    auto* First = new QWidget;
    Place<QLabel>(First, QRect(8, 8, 80, 20), QStringLiteral("On the first"));
    Place<QLineEdit>(First, QRect(100, 8, 100, 22));
    auto* Inner = Place<QTabWidget>(First, QRect(8, 50, 300, 200));
    for (int I = 0; I < 3; ++I) {
        auto* Page = new QWidget;
        Place<QPushButton>(Page, QRect(10 + 20 * I, 10, 80, 24), QStringLiteral("Inner %1").arg(I));
        Place<QLabel>(Page, QRect(10, 60, 90, 20), QStringLiteral("Label %1").arg(I));
        Inner->addTab(Page, QStringLiteral("Inner %1").arg(I));
    }
    Tabs->addTab(First, QStringLiteral("First"));
    auto* Second = new QWidget;
    auto* Form = new QVBoxLayout(Second);
    Form->addWidget(new QCheckBox(QStringLiteral("Laid out")));
    Form->addWidget(new QComboBox);
    Form->addWidget(new QPlainTextEdit);
    Tabs->addTab(Second, QStringLiteral("Second"));
    Place<QLabel>(Panel, QRect(360, 20, 120, 40), QStringLiteral("Beside"));
    Place<QPushButton>(Panel, QRect(360, 80, 120, 30), QStringLiteral("Button"));
    W.Parent = Panel;
}

// Builds a form where Qt moves children without a layout: a scroll area shifts its content and two
// nested splitters size their panes.
void BuildScroll(TWorld& W)
{
    W.Window = std::make_unique<TForm>();
    W.Window->setGeometry(100, 100, 520, 420);
    auto* Panel = new QFrame(W.Window.get());
    Panel->setGeometry(0, 0, 520, 390);
    auto* Scroll = Place<QScrollArea>(Panel, QRect(10, 10, 240, 200));
    auto* Content = new QWidget;
    // The content gets its size before it is handed to the scroll area, which would otherwise use
    // the size hint. At 400 by 500 it exceeds the area of 240 by 200, so there is room to scroll.
    // The last row starts at 10 + 90 * 4 = 370 and still fits.
    Content->resize(400, 500);
    for (int I = 0; I < 5; ++I) {
        Place<QLabel>(Content, QRect(10, 10 + 90 * I, 90, 22), QStringLiteral("Row %1").arg(I));
        Place<QLineEdit>(Content, QRect(120, 10 + 90 * I, 150, 24));
    }
    Scroll->setWidget(Content);
    auto* Split = Place<QSplitter>(Panel, QRect(260, 10, 250, 370));
    Split->setOrientation(Qt::Vertical);
    auto* Top = new QFrame;
    Place<QPushButton>(Top, QRect(10, 10, 90, 26), QStringLiteral("Top"));
    Place<QLabel>(Top, QRect(10, 50, 90, 20), QStringLiteral("In the top"));
    Split->addWidget(Top);
    auto* Across = new QSplitter(Qt::Horizontal);
    Across->addWidget(new QPlainTextEdit);
    auto* Right = new QFrame;
    Place<QCheckBox>(Right, QRect(5, 5, 80, 20), QStringLiteral("Right"));
    Across->addWidget(Right);
    Split->addWidget(Across);
    Place<QComboBox>(Panel, QRect(10, 230, 160, 26));
    Place<QLabel>(Panel, QRect(10, 280, 160, 60), QStringLiteral("Below"));
    W.Parent = Panel;
}

// Fills every part of the world that the storm relies on. The demonstration brings its own
// controller and returns early. The other kinds set the Parent in their builder and get a
// controller here, with all controls registered before the window is shown. Rebuild() calls this
// again on the same world, after it has dropped the old window.
void BuildWorld(TWorld& W, TFormKind Kind)
{
    if (Kind == fkDemo) {
        W.Demo = std::make_unique<TDemo>();
        // Both hooks do nothing during the storm: a message box would wait for an answer that no
        // step gives.
        ShowMessageProc = [](const QString&) {};
        BeepProc = [] {};
        W.DialogCanceller = std::make_unique<QTimer>();
        // A modal dialog runs an event loop of its own inside the step that opened it. The timer
        // with interval zero fires in that loop and closes the dialog, which lets the step return.
        // Without it the run would stand still at the first settings dialog.
        QObject::connect(W.DialogCanceller.get(), &QTimer::timeout, [] {
            QWidget* Modal = QApplication::activeModalWidget();
            if (auto* Dialog = qobject_cast<QDialog*>(Modal))
                Dialog->reject();
            else if (Modal)
                Modal->close();
        });
        W.DialogCanceller->start(0);
        W.Form = W.Demo->Form.get();
        W.Parent = W.Demo->Form->Panel1;
        W.Primary = W.Demo->Ctrl();
        W.OwnsPrimary = false;
        W.AnyDeletable = false;
        // Controls of the storm's own on the sample area, which it may delete.
        auto* Box = Place<QFrame>(W.Parent, QRect(200, 250, 120, 60));
        // These three are the sole controls of the demonstration that Deletable() accepts at the
        // start. The label lies inside the frame, so deleting the frame takes it along and leaves
        // a null entry in the list.
        W.Added << Box << Place<QLabel>(Box, QRect(5, 5, 50, 20), QStringLiteral("Added"))
                << Place<QPushButton>(W.Parent, QRect(330, 250, 70, 24), QStringLiteral("Added"));
        for (const QPointer<QWidget>& A : W.Added)
            W.Primary->RegisterControl(A);
        return;
    }
    switch (Kind) {
    case fkLayouts: BuildLayouts(W); break;
    case fkTabs: BuildTabs(W); break;
    case fkScroll: BuildScroll(W); break;
    case fkDemo: break;
    }
    W.Form = W.Window.get();
    W.Primary = new TGripix(W.Parent);
    RegisterAll(W, W.Primary);
    W.Window->show();
    W.Window->activateWindow();
    // On failure the macro returns from this function alone, so storm() asks currentTestFailed()
    // before it goes on.
    QVERIFY(QTest::qWaitForWindowActive(W.Window.get()));
}

// Qt input at points of the form, delivered straight to the widget under the
// point as QTest does. A move without a button is sent the same way, with the
// enter and leave events Qt would send, instead of QTest's: QTest moves the
// platform cursor and processes events, timers too, which would make a run
// depend on the machine's speed. Every event may free widgets, so nothing is
// used after one without a guard.
struct TStormPointer {
    QWidget* Form = nullptr;
    // The widget that got the press, which gets the moves and the release while the button is held (Qt's implicit grab).
    QPointer<QWidget> Last;
    // The widget that last got an enter event. It becomes null when that widget is freed, and then
    // no leave event is sent for it.
    QPointer<QWidget> Hovered;
    // Whether a button is held from the pointer's side: moves then go to the widget that was
    // pressed instead of the one under the point.
    bool Down = false;
    // Apart from QTest's time stamps, so that no two events look like one passed on.
    quint64 Stamp = quint64(1) << 40;

    QWidget* Under(QPoint FormPoint, QPoint& Local) const { return WidgetUnder(Form, FormPoint, Local); }
    void Enter(QWidget* Next, QPoint Local)
    {
        if (Next == Hovered)
            return;
        // The leave event sent next may free the widget about to be entered, so it is guarded
        // first and tested again before the enter event.
        const QPointer<QWidget> Widget = Next;
        if (Hovered) {
            QEvent Leave(QEvent::Leave);
            QCoreApplication::sendEvent(Hovered, &Leave);
        }
        Hovered = Widget;
        if (Widget) {
            QEnterEvent Event(Local, Widget->mapTo(Widget->window(), Local), Widget->mapToGlobal(Local));
            QCoreApplication::sendEvent(Widget, &Event);
        }
    }
    // A move without a button; the widget under the point afterwards.
    QWidget* Approach(QPoint FormPoint, QPoint& Local)
    {
        // Guarded across the enter event. Local still belongs to this widget when the move is
        // sent, and both are worked out anew at the end, because the move may have freed, hidden
        // or shifted what was there.
        const QPointer<QWidget> Hit = Under(FormPoint, Local);
        Enter(Hit, Local);
        if (Hit) {
            QMouseEvent Event(QEvent::MouseMove, Local, Hit->mapToGlobal(Local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            Event.setTimestamp(++Stamp);
            // Marks the event as coming from the window system. It goes through notify and not
            // sendEvent, because sendEvent would clear the mark again.
            QSpontaneKeyEvent::setSpontaneous(&Event);
            qApp->notify(Hit, &Event);
        }
        return Under(FormPoint, Local);
    }
    // The approach comes first so that the widget is entered and hovered before it is pressed, and
    // so that the press goes to what is under the point after those events. Last is set before the
    // press is delivered and turns null if the press frees the widget.
    void Press(QPoint FormPoint, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
    {
        QPoint Local;
        QWidget* Hit = Approach(FormPoint, Local);
        Last = Hit;
        Down = true;
        QTest::mousePress(Hit, Button, Modifiers, Local);
    }
    // A press right after a click, as the platform delivers it: press,
    // release, double click; the button stays down. QTest's double click on a
    // widget is the third event alone.
    void QuickPress(QPoint FormPoint, Qt::KeyboardModifiers Modifiers)
    {
        Press(FormPoint, Qt::LeftButton, Modifiers);
        Release(FormPoint, Qt::LeftButton, Modifiers);
        QPoint Local;
        // Looked up again because the first click may have freed the widget or put something else,
        // such as a handle, under the point.
        Last = Under(FormPoint, Local);
        Down = true;
        QTest::mouseDClick(Last, Qt::LeftButton, Modifiers, Local);
    }
    void DoubleClick(QPoint FormPoint, Qt::KeyboardModifiers Modifiers)
    {
        QuickPress(FormPoint, Modifiers);
        Release(FormPoint, Qt::LeftButton, Modifiers);
    }
    // A finger down at From, up at To, through the window as QTest touches
    // are, but without running timers; the deferred click runs in between
    // when Dispatch says so. Qt makes mouse events of it.
    void Touch(QPoint From, QPoint To, bool Dispatch)
    {
        // Made once and shared by every touch of the process, so a later run does not register
        // another device.
        static QPointingDevice* const Finger = QTest::createTouchDevice();
        const QPointer<QWidget> Window = Form;
        // Sends one stage of the touch. Neither the sequence nor its commit processes events, and
        // the flush delivers the queued window system events, so no timer runs. The window is
        // tested each time because the stage before may have freed it.
        const auto Send = [&](auto&& Add) {
            if (!Window)
                return;
            QTest::QTouchEventSequence Sequence = QTest::touchEvent(Window->windowHandle(), Finger, false);
            Add(Sequence);
            Sequence.commit(false);
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        Send([&](QTest::QTouchEventSequence& S) { S.press(0, From); });
        if (Dispatch)
            QCoreApplication::sendPostedEvents();
        if (To != From)
            Send([&](QTest::QTouchEventSequence& S) { S.move(0, To); });
        Send([&](QTest::QTouchEventSequence& S) { S.release(0, To); });
    }
    // While the pressed widget lives it receives everything, wherever the pointer is. Once it has
    // been freed mid-gesture, the widget under the point takes over.
    QWidget* Receiver(QPoint FormPoint) const
    {
        QPoint Local;
        return Last ? Last.data() : Under(FormPoint, Local);
    }
    void Move(QPoint FormPoint)
    {
        if (!Down) {
            QPoint Local;
            Approach(FormPoint, Local);
            return;
        }
        QWidget* To = Receiver(FormPoint);
        // The point may lie outside the receiver: for a widget whose left edge is at 60 on the
        // form, a move to 40 arrives as -20. That is how a drag goes on beyond the pressed widget.
        QTest::mouseMove(To, To->mapFrom(Form, FormPoint));
    }
    // Two moves one pixel apart, so that the second is a real change of position even when the
    // pointer already stood at the point.
    void Hover(QPoint FormPoint)
    {
        Move(FormPoint + QPoint(1, 1));
        Move(FormPoint);
    }
    void Release(QPoint FormPoint, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
    {
        QWidget* To = Receiver(FormPoint);
        QTest::mouseRelease(To, Button, Modifiers, To->mapFrom(Form, FormPoint));
        // Cleared after the event, since the receiver is still needed to deliver it. From here on
        // moves go by what is under the pointer again.
        Last = nullptr;
        Down = false;
    }
};

// Delivers posted events without entering an event loop, so no timers run and the order of work
// depends on the seed alone.
void DispatchPosted()
{
    QCoreApplication::sendPostedEvents();
}

// Plays random steps on one world and checks the controllers between them. Step() runs one action
// chosen by Act() and then looks after the undo baseline, and Check() must follow, as it also
// reports what an action itself found broken. Every choice comes from Rng in a fixed order, so one
// more draw, or one moved elsewhere, turns every known seed into a different run.
class TStorm {
public:
    // The form takes part in the seed, so that each form gets a storm of its own.
    TStorm(TWorld& AWorld, TFormKind AKind, uint32_t Seed)
        : W(AWorld)
        , Kind(AKind)
        , Rng(Seed * 4 + uint32_t(AKind))
    {
        // No undo stack exists at this point. Check() demands that each controller's stack equals
        // the storm's, which holds here because both branches leave the controller with none.
        // Undo() makes the first stack. The demonstration's controller gets no handlers from the
        // storm, so in that form only a second controller interferes.
        Pointer.Form = W.Form;
        if (W.OwnsPrimary)
            Meddle(W.Primary);
        else
            W.Primary->SetUndoStack(nullptr); // the storm's stack in place of the demonstration's
        // Half the runs drop into containers from the start.
        W.Primary->SetDropIntoContainers(Chance(50));
    }
    // The handlers capture this object, while the world and its controllers live longer, because
    // storm() declares the world first. They are taken off here so that an event raised while the
    // world is torn down does not reach a storm that is gone.
    ~TStorm()
    {
        for (TGripix* C : W.Controllers())
            Meddle(C, false);
    }
    TStorm(const TStorm&) = delete;
    TStorm& operator=(const TStorm&) = delete;

    // One random step; its description goes to the log.
    QString Step()
    {
        // Both strings belong to a single step: handlers append to Meddled while Act() runs, and
        // Broken is read by the Check() that follows.
        Meddled.clear();
        Broken.clear();
        QString S = Act() + Meddled;
        // The new form must exist before KeepStart() runs, which would otherwise look for controls
        // below a Parent that is null. The demonstration is never rebuilt, because its Parent is
        // not freed.
        if (!W.Parent && W.OwnsPrimary)
            S += Rebuild();
        KeepStart();
        return S;
    }

    static void ClosePopups()
    {
        // The count is bounded so that a popup that refuses to close, or opens another one as it
        // goes, cannot hold up the run.
        for (int I = 0; I < 8 && QApplication::activePopupWidget(); ++I)
            QApplication::activePopupWidget()->close();
    }

    // Lets go of everything, so that the next run starts clean.
    void Finish()
    {
        // Uses the ordinary release step, with its random draws. That does no harm to a replay,
        // since no step follows.
        if (Down)
            Release();
        ClosePopups();
    }

    // Empty when every invariant holds, else the broken one.
    QString Check() const
    {
        // All living widgets are collected first so that a controller's pointers can be looked up
        // by address before anything is read through them. The tests below keep that order: a
        // registered control must be found here before its geometry is read.
        const QWidgetList All = QApplication::allWidgets();
        const QSet<QWidget*> Alive(All.begin(), All.end());
        // Gathers the handles of all targets of both controllers. After the loop, a visible handle
        // on any layer that is not in this set has outlived its target.
        QSet<const TSizeBtn*> Owned;
        const QList<TGripix*> Controllers = W.Controllers();
        // An action may find a violation that no longer shows in the final state, such as a bound
        // changed against a tag, so its finding comes first.
        if (!Broken.isEmpty())
            return Broken;
        bool AnyDragging = false;
        for (TGripix* C : Controllers) {
            const QString Who = C == W.Primary ? QStringLiteral("primary") : QStringLiteral("second");
            if (C->State() != scsReady)
                AnyDragging = true;
            // Two null pointers count as equal, so after the stack is deleted this also checks
            // that the controllers have let go of it.
            if (C->UndoStack() != Stack.get())
                return Who + QStringLiteral(": undo stack %1, the storm's is %2").arg(quintptr(C->UndoStack())).arg(quintptr(Stack.get()));
            if (C->BtnCount() != gripix4btns && C->BtnCount() != gripix8btns)
                return Who + QStringLiteral(": BtnCount %1 out of range").arg(int(C->BtnCount()));
            if (C->BtnNum() != (C->BtnCount() == gripix4btns ? 4 : 8))
                return Who + QStringLiteral(": %1 handles for BtnCount %2").arg(C->BtnNum()).arg(int(C->BtnCount()));
            for (int I = 0; I < C->RegisteredCount(); ++I) {
                QWidget* R = C->RegisteredObj(I)->Control;
                if (!Alive.contains(R))
                    return Who + QStringLiteral(": registered control %1 is freed").arg(I);
                if (const QString Bad = BadGeometry(R); !Bad.isEmpty())
                    return Who + QStringLiteral(": registered %1 ").arg(R->objectName()) + Bad;
            }
            for (int I = 0; I < C->TargetCount(); ++I) {
                QWidget* T = C->Targets(I);
                if (!T || !Alive.contains(T))
                    return Who + QStringLiteral(": target %1 is freed").arg(I);
                // A look-only control that the program selects stays unregistered.
                if (C->RegisteredIndex(T) < 0 && Tag(T) != C->Tags.LookOnly)
                    return Who + QStringLiteral(": target %1 (%2) is not registered").arg(I).arg(ClassOf(T));
                TTargetObj* Obj = C->TargetObj(I);
                int Shown = 0;
                // All positions are visited whatever BtnCount is, so that handles left visible
                // after a change from eight to four are found. With four handles, a visible one at
                // position 5 is reported.
                for (int P = bpLeft; P <= bpBottomLeft; ++P) {
                    const TSizeBtn* Btn = Obj->Button(TBtnPos(P));
                    if (!Btn)
                        return Who + QStringLiteral(": handle %1 of target %2 is freed").arg(P).arg(I);
                    Owned.insert(Btn);
                    if (!Btn->Visible())
                        continue;
                    if (P > C->BtnNum())
                        return Who + QStringLiteral(": handle %1 shown with %2 handles").arg(P).arg(C->BtnNum());
                    if (!Btn->Layer() || Btn->Layer()->parentWidget() != C->ParentForm())
                        return Who + QStringLiteral(": handle %1 of target %2 is not on the form's layer").arg(P).arg(I);
                    if (const QString Bad = BadGeometry(Btn->BoundsRect().ToQRect()); !Bad.isEmpty())
                        return Who + QStringLiteral(": handle %1 ").arg(P) + Bad;
                    ++Shown;
                }
                // A drag may hide the handles that do not follow its frame (ResizeIgnoreMethod).
                const bool MayHide = C->State() != scsReady;
                if (Shown != C->BtnNum() && !MayHide)
                    return Who + QStringLiteral(": %1 of %2 handles shown on target %3 (%4)").arg(Shown).arg(C->BtnNum()).arg(I).arg(ClassOf(T));
            }
            // From here on State is held against what the storm has done: a disabled controller
            // may not drag, no drag may outlast the left button or a cancel, and a running drag
            // needs a control with the mouse capture. Each of these catches a gesture that ended
            // by halves.
            if (!C->Enabled() && C->State() != scsReady)
                return Who + QStringLiteral(": a drag (State %1) runs while disabled").arg(int(C->State()));
            if (!GestureOpen() && C->State() != scsReady)
                return Who + QStringLiteral(": State %1 after the gesture ended").arg(int(C->State()));
            if (C->State() != scsReady && !GetCapture())
                return Who + QStringLiteral(": a drag runs with no control holding the capture");
        }
        // Goes through the layers of the whole application instead of those of the controllers,
        // because a handle left behind may belong to a controller that has been deleted.
        for (QWidget* X : Alive) {
            const auto* Layer = qobject_cast<const THandleLayer*>(X);
            for (const THandleItem* Item : Layer ? Layer->Items() : std::vector<THandleItem*> {})
                if (Item->Visible() && !Owned.contains(static_cast<const TSizeBtn*>(Item)))
                    return QStringLiteral("a shown handle belongs to no target");
        }
        // The reverse of the capture test above: where nothing is dragged, nothing may hold the
        // capture either. The exception is a marquee, recognised by the captor being a
        // controller's form.
        if (QWidget* Captor = GetCapture()) {
            if (!GestureOpen())
                return QStringLiteral("%1 keeps the capture after the gesture ended").arg(ClassOf(Captor));
            // A marquee holds the form's capture with no drag.
            const bool Marquee = std::any_of(Controllers.begin(), Controllers.end(), [&](const TGripix* C) { return C->ParentForm() == Captor; });
            if (!AnyDragging && !Marquee)
                return QStringLiteral("%1 keeps the capture after every drag has ended").arg(ClassOf(Captor));
        }
        return {};
    }

private:
    TWorld& W;
    const TFormKind Kind;
    // Seeded once in the constructor and read through Below(), which all random choices go
    // through.
    std::mt19937 Rng;
    // What the event handlers did during the step.
    QString Meddled;
    // An invariant that an action itself found broken.
    QString Broken;
    // The step is user input, which handlers may answer by freeing a Parent.
    bool FromInput = false;
    // Attached to every controller while it lives.
    std::unique_ptr<QUndoStack> Stack;
    // The bounds with everything undone, while no change the stack cannot take back came since.
    struct TBounds {
        QPointer<QWidget> Control;
        QRect Geometry;
        bool Hidden = false;
        QPointer<QWidget> Parent;
    };
    using TSnapshot = std::vector<TBounds>;
    // What KeepStart() compares with whenever the undo stack is back at index 0. It counts only
    // while StartKnown is set.
    TSnapshot Start;
    // Cleared by everything that changes bounds, visibility or commands in a way the stack cannot
    // take back. The next time the stack is at index 0 with no drag, a new start is taken.
    bool StartKnown = false;
    bool Interfering = false;
    TStormPointer Pointer;
    // The modifiers of the press, kept so that the release in a later step carries the same ones.
    Qt::KeyboardModifiers Held;
    bool Down = false;
    Qt::MouseButton Button = Qt::LeftButton;
    // Cancel mode ended the gesture while the button is still down.
    bool Cancelled = false;
    // The pointer's last position on the form. Nudge() starts from it, which makes successive
    // moves a path instead of unrelated jumps.
    QPoint At;
    // The window that takes the foreground in cancel mode.
    std::unique_ptr<QWidget> Other;

    // A right or middle press is no gesture, and a cancel ends it although Down remains set until
    // the release step. Check() allows a drag or a capture just while this is true.
    bool GestureOpen() const { return Down && Button == Qt::LeftButton && !Cancelled; }

    static QString ClassOf(const QWidget* X) { return QString::fromLatin1(X->metaObject()->className()); }

    static QString BadGeometry(const QWidget* X) { return BadGeometry(X->geometry()); }
    static QString BadGeometry(const QRect& G)
    {
        // A layout may place a control as far out as QWIDGETSIZE_MAX, at that size, and its handles beyond.
        constexpr int Limit = 4 * QWIDGETSIZE_MAX;
        // A width or height of zero is allowed. The limit is 4 * 16777215 = 67108860, which fits
        // an int.
        if (G.width() < 0 || G.height() < 0 || std::abs(G.x()) > Limit || std::abs(G.y()) > Limit || G.width() > Limit || G.height() > Limit)
            return QStringLiteral("has the geometry %1,%2 %3x%4").arg(G.x()).arg(G.y()).arg(G.width()).arg(G.height());
        return {};
    }

    // Gives 0 to N - 1, and 0 without drawing a number when N is not positive. The remainder is
    // taken directly because the results of mt19937 are fixed by the C++ standard while those of
    // its distributions are not, so a seed means the same run with every library.
    int Below(int N) { return N <= 0 ? 0 : int(Rng() % uint32_t(N)); }
    bool Chance(int Percent) { return Below(100) < Percent; }
    template <typename T>
    T Pick(const QList<T>& From)
    {
        // An empty list gives a null pointer or an empty string and draws nothing. Callers test
        // for that instead of testing the list.
        return From.isEmpty() ? T {} : From[Below(int(From.size()))];
    }
    TGripix* AnyController() { return Pick(W.Controllers()); }

    // Event handlers that now and then change the selection or free a
    // control while the controller is in the middle of its own work, as
    // an application's handlers may.
    void Meddle(TGripix* C, bool On = true)
    {
        if (!C)
            return;
        // Each handler belongs to the controller it captures, so it cannot be called after that
        // controller is gone. Switching off replaces the handlers with empty ones and leaves the
        // undo stack attached. Every new controller must pass through here, since it starts
        // without the storm's stack.
        C->OnTargetChange = On ? TNotifyEvent([this, C](QObject*) { Interfere(C, "OnTargetChange"); }) : TNotifyEvent();
        C->onButtonUnhover = On ? TNotifyEvent([this, C](QObject*) { Interfere(C, "onButtonUnhover"); }) : TNotifyEvent();
        C->OnEndSizeMove = On ? TStartEndEvent([this, C](QObject*, TSCState) { Interfere(C, "OnEndSizeMove"); }) : TStartEndEvent();
        C->OnStartSizeMove = On ? TStartEndEvent([this, C](QObject*, TSCState) { Interfere(C, "OnStartSizeMove"); }) : TStartEndEvent();
        if (On)
            C->SetUndoStack(Stack.get());
    }
    void Interfere(TGripix* C, const char* Event)
    {
        // Not again from the events its own change raises.
        if (Interfering || !Chance(4))
            return;
        const QScopedValueRollback Busy(Interfering, true);
        // With nothing selected this asks for target 0 and may be null, which the branches below
        // and Name() allow for.
        QWidget* Target = C->Targets(Below(C->TargetCount()));
        QString Did;
        // A Parent is freed only from user input, whose steps use nothing unguarded after an event.
        switch (Below(FromInput ? 5 : 4)) {
        case 0:
            Did = QStringLiteral("DeleteTarget %1: %2").arg(Name(Target)).arg(C->DeleteTarget(Target));
            break;
        case 1:
            C->ClearTargets();
            Did = QStringLiteral("ClearTargets");
            break;
        default:
            // The storm itself goes on using the controllers: their owners stay.
            if (!Target || !W.Deletable(Target) || Target == C->Parent() || Target->findChild<TGripix*>())
                return;
            Did = QStringLiteral("delete %1").arg(Name(Target));
            delete Target;
            break;
        case 3:
            // Maybe from inside a command the stack is running.
            if (!Stack)
                return;
            if (Chance(50)) {
                Stack->clear();
                Did = QStringLiteral("clear the undo stack");
            } else {
                Stack.reset();
                Did = QStringLiteral("delete the undo stack");
            }
            // The commands are gone, so the bounds they changed can no longer be returned to the
            // recorded start.
            StartKnown = false;
            break;
        case 4: {
            // The controller goes with its owner; the demonstration's own stays.
            QWidget* Owner = C->Parent();
            // The primary sits on the Parent, which may go unless the demonstration owns it. A
            // second controller may sit on a smaller control, which must be deletable: in the
            // demonstration that allows the added frame but not the form's own panels.
            if (Owner == W.Parent ? !W.OwnsPrimary : !W.Deletable(Owner))
                return;
            // The description is made before the owner is freed. Afterwards the controller is gone
            // too, so the rest of this function uses nothing but local values, Event and the
            // storm's own fields.
            Did = QStringLiteral("free the Parent %1").arg(Name(Owner));
            // A handle's unhover may come from the end of a gesture, before its command is pushed.
            Free(Owner, qstrcmp(Event, "onButtonUnhover") == 0);
            break;
        }
        }
        const QString Line = QStringLiteral("; %1 did %2").arg(QLatin1String(Event)).arg(Did);
        Meddled += Line;
        // Noted at once: the change may crash the step that raised the event.
        if (!Note.Steps.empty())
            Note.Steps.back() += Line.toUtf8();
    }

    bool AnyDragging() const
    {
        const QList<TGripix*> All = W.Controllers();
        return std::any_of(All.begin(), All.end(), [](const TGripix* C) { return C->State() != scsReady; });
    }

    // Whether Qt places the control (a layout, a splitter, a scroll area its
    // content): such bounds change with no gesture, so undo cannot vouch for them.
    static bool PlacedByQt(const QWidget* X)
    {
        // A splitter counts itself as well as its panes, and a scroll area's content is recognised
        // by its parent being the viewport of the area one level up. Snapshots for undo leave such
        // controls out, so moving a splitter or scrolling need not clear StartKnown.
        const QWidget* P = X->parentWidget();
        if (Align(X) != alNone || qobject_cast<const QSplitter*>(P) || qobject_cast<const QSplitter*>(X))
            return true;
        const auto* Area = P ? qobject_cast<const QAbstractScrollArea*>(P->parentWidget()) : nullptr;
        return Area && Area->viewport() == P;
    }
    TSnapshot Snapshot(bool FreeOnly) const
    {
        TSnapshot Result;
        // Records whether the control itself is hidden, not whether it can be seen. A control on a
        // tab page that is not current counts as shown, so switching pages changes nothing for it.
        for (QWidget* X : W.Controls())
            if (!FreeOnly || !PlacedByQt(X))
                Result.push_back({X, X->geometry(), X->isHidden(), X->parentWidget()});
        return Result;
    }
    // The first control whose parent, bounds or visibility are not those of Was; controls freed since are skipped.
    QString Differs(const TSnapshot& Was, const QString& When) const
    {
        for (const TBounds& B : Was) {
            // The recorded parent is a guarded pointer: if it has been freed it reads as null and
            // the control counts as different. KeepStart() drops such a start before it compares.
            if (!B.Control || (B.Control->geometry() == B.Geometry && B.Control->isHidden() == B.Hidden && B.Control->parentWidget() == B.Parent))
                continue;
            const QRect G = B.Control->geometry();
            // The two container names are numbered 13 and 14 because arg fills the lowest number
            // left: the values for 3 to 12 come first, the names last. When and the control's name
            // go in together, so that a percent sign in one is not taken for a place to fill.
            return QStringLiteral("%1: %2 is in %13 at %3,%4 %5x%6%7, was in %14 at %8,%9 %10x%11%12")
                .arg(When, Name(B.Control))
                .arg(G.x())
                .arg(G.y())
                .arg(G.width())
                .arg(G.height())
                .arg(B.Control->isHidden() ? QStringLiteral(" hidden") : QString())
                .arg(B.Geometry.x())
                .arg(B.Geometry.y())
                .arg(B.Geometry.width())
                .arg(B.Geometry.height())
                .arg(B.Hidden ? QStringLiteral(" hidden") : QString())
                .arg(Name(B.Control->parentWidget()), Name(B.Parent));
        }
        return {};
    }
    // With everything undone the bounds are those at the start; when the
    // start is not known, this is it.
    void KeepStart()
    {
        if (!Stack)
            return;
        // A full stack with a limit drops its oldest command on the next push, and the start with it.
        if (Stack->undoLimit() > 0 && Stack->count() >= Stack->undoLimit())
            StartKnown = false;
        // The comparison makes sense just with every command undone and no drag holding controls
        // away from their places.
        if (Stack->index() != 0 || AnyDragging())
            return;
        // A control's container at the start is gone: nothing can put it back there.
        if (std::any_of(Start.begin(), Start.end(), [](const TBounds& B) { return B.Control && !B.Parent; }))
            StartKnown = false;
        // A known start is compared and kept, not replaced, so a small drift that builds up over
        // many rounds of undo is still measured against the first state. A finding that the step
        // has already noted is not overwritten.
        if (StartKnown) {
            if (Broken.isEmpty())
                Broken = Differs(Start, QStringLiteral("with everything undone"));
            return;
        }
        Start = Snapshot(true);
        StartKnown = true;
    }

    // A controller freed mid-gesture, or while its gesture ends (Ending),
    // leaves its targets where the drag took them, with no command.
    void Free(QWidget* X, bool Ending = false)
    {
        // findChildren does not include the object itself, so a controller passed directly is
        // added by hand. Both uses occur: a control that may own controllers, and a controller
        // alone.
        QList<TGripix*> Going = X->findChildren<TGripix*>();
        if (auto* Self = qobject_cast<TGripix*>(X))
            Going << Self;
        if (Ending || std::any_of(Going.begin(), Going.end(), [](const TGripix* C) { return C->State() != scsReady; }))
            StartKnown = false;
        delete X;
    }

    // A handler freed the Parent and the controller with it: the storm goes on on a new form.
    QString Rebuild()
    {
        // The button is let go while the old form still exists, since the release is delivered to
        // a widget on it. Only then may the window be freed and the world built anew.
        if (Down)
            Release();
        W.Window.reset();
        W.Added.clear();
        BuildWorld(W, Kind);
        Pointer.Form = W.Form;
        // The new form has seen no press and no enter event yet.
        Pointer.Last = Pointer.Hovered = nullptr;
        Meddle(W.Primary);
        // The commands belong to controls of the form that is gone. The stack itself is kept and
        // was attached to the new controller by Meddle() just before.
        if (Stack)
            Stack->clear();
        StartKnown = false;
        return QStringLiteral("; the form made again");
    }

    Qt::KeyboardModifiers Modifiers()
    {
        Qt::KeyboardModifiers M;
        if (Chance(25))
            M |= Qt::ShiftModifier;
        if (Chance(15))
            M |= Qt::ControlModifier;
        if (Chance(10))
            M |= Qt::AltModifier;
        // Three separate draws, so combinations occur: shift and ctrl come together in about 4 of
        // 100 cases, 25 percent of 15.
        return M;
    }
    static QString Describe(Qt::KeyboardModifiers M)
    {
        QString S;
        if (M & Qt::ShiftModifier)
            S += QStringLiteral("+shift");
        if (M & Qt::ControlModifier)
            S += QStringLiteral("+ctrl");
        if (M & Qt::AltModifier)
            S += QStringLiteral("+alt");
        return S;
    }
    static QString Name(const QWidget* X) { return X ? ClassOf(X) + QLatin1Char(' ') + X->objectName() : QStringLiteral("none"); }

    QList<QWidget*> ShownControls() const
    {
        QList<QWidget*> Result;
        // Visible here means on screen, with all its parents shown, which leaves out controls on
        // other tab pages. The pointer can reach no others.
        for (QWidget* C : W.Controls())
            if (C->isVisible())
                Result << C;
        return Result;
    }
    QList<TSizeBtn*> ShownHandles() const
    {
        QList<TSizeBtn*> Result;
        for (TGripix* C : W.Controllers())
            for (int I = 0; I < C->TargetCount(); ++I)
                for (int P = bpLeft; P <= C->BtnNum(); ++P)
                    if (TSizeBtn* Btn = C->TargetObj(I)->Button(TBtnPos(P)); Btn && Btn->Visible())
                        Result << Btn;
        return Result;
    }

    // A point of the form: on a control, on a handle, on the edge of a target or anywhere on the Parent.
    QPoint Aim(QString& What)
    {
        // A band that finds nothing falls through to the next. With handles on show the odds are
        // 30 for a handle, 45 for a control and 25 for the Parent. With nothing selected, a
        // control gets 75.
        const int Roll = Below(100);
        if (Roll < 30) {
            if (TSizeBtn* Btn = Pick(ShownHandles())) {
                What = QStringLiteral("handle %1").arg(int(Btn->Pos));
                return W.Form->mapFromGlobal(Btn->ScreenRect().ToQRect().center());
            }
        }
        if (Roll < 75) {
            if (QWidget* C = Pick(ShownControls())) {
                What = Name(C);
                const QPoint Inside(Below(std::max(1, C->width())), Below(std::max(1, C->height())));
                // Goes through global coordinates because the control may be nested at any depth.
                // Another widget may lie on top of the point, so the log names what was aimed at,
                // not what was hit.
                return W.Form->mapFromGlobal(C->mapToGlobal(Chance(50) ? C->rect().center() : Inside));
            }
        }
        What = QStringLiteral("the parent");
        const QWidget* P = W.Parent ? W.Parent.data() : W.Form;
        return W.Form->mapFromGlobal(P->mapToGlobal(QPoint(Below(P->width()), Below(P->height()))));
    }

    using TAction = QString (TStorm::*)();

    // Tells Interfere() whether it may free a Parent. Program steps hold plain controller pointers
    // across calls that raise events, so an action may be marked as input just when everything it
    // uses after an event is guarded.
    enum TSource {
        sProgram,
        sInput
    };
    // Noted before it runs: a crash inside it still names it.
    QString Do(const char* Kind, TAction Action, TSource Source = sProgram)
    {
        if (!Note.Steps.empty())
            Note.Steps.back() += Kind;
        // Holds for the whole action, including events dispatched within it, and goes back to its
        // former value on return.
        const QScopedValueRollback Input(FromInput, Source == sInput);
        return (this->*Action)();
    }

    QString Act()
    {
        // The width of each band is its weight out of 128. Steps that need the button up turn into
        // a move or a release while it is down, so at most one button is held. In that state 37 of
        // 128 rolls move and 15 release, so a gesture lasts some eight or nine steps, and the
        // bands that ignore Down change properties or delete controls in the middle of it.
        const int Roll = Below(128);
        if (Roll < 18)
            return Down ? Do("move", &TStorm::Move, sInput) : Do("press", &TStorm::Press, sInput);
        if (Roll < 30)
            return Down ? Do("release", &TStorm::Release, sInput) : Do("hover", &TStorm::Hover, sInput);
        if (Roll < 38)
            return Down ? Do("move", &TStorm::Move, sInput) : Do("double click", &TStorm::DoubleClick, sInput);
        if (Roll < 41)
            return Down ? Do("move", &TStorm::Move, sInput) : Do("quick second press", &TStorm::QuickPress, sInput);
        if (Roll < 44)
            return Down ? Do("release", &TStorm::Release, sInput) : Do("touch", &TStorm::Touch, sInput);
        if (Roll < 52)
            return Do("key", &TStorm::Key, sInput);
        if (Roll < 58)
            return Do("dispatch", &TStorm::Dispatch);
        if (Roll < 62)
            return Do("cancel mode", &TStorm::CancelMode);
        if (Roll < 73)
            return Do("property", &TStorm::Property);
        if (Roll < 79)
            return Do("selection", &TStorm::Selection);
        if (Roll < 85)
            return Do("registration", &TStorm::Registration);
        if (Roll < 90)
            return Do("delete a control", &TStorm::DeleteControl);
        if (Roll < 93)
            return Do("add a control", &TStorm::AddControl);
        if (Roll < 97)
            return Do("second controller", &TStorm::SecondController);
        if (Roll < 99)
            return Do("remake the controller", &TStorm::RemakeController);
        if (Roll < 106)
            return Do("outside change", &TStorm::Outside);
        if (Roll < 112)
            return Do("undo", &TStorm::Undo);
        if (Roll < 115)
            return Do("arrange", &TStorm::Arrange);
        if (Roll < 118)
            return Do("save and restore", &TStorm::SaveRestore);
        if (Roll < 120)
            return Do("tag", &TStorm::TagControl);
        return Down ? Do("move", &TStorm::Move, sInput) : Do("drag onto a container", &TStorm::DragOntoContainer, sInput);
    }

    QString Press()
    {
        QString What;
        // At and Button are set before the event goes out, as later steps continue from them.
        At = Aim(What);
        const int Roll = Below(100);
        // Of 100 presses, 88 use the left button, 8 the right and 4 the middle one. The last two
        // are not gestures for GestureOpen(), so a drag they started would be reported.
        Button = Roll < 88 ? Qt::LeftButton : Roll < 96 ? Qt::RightButton
                                                        : Qt::MiddleButton;
        Held = Modifiers();
        Pointer.Press(At, Button, Held);
        Down = true;
        Cancelled = false;
        QString S = QStringLiteral("press %1%2 at %3,%4 on %5").arg(Button == Qt::LeftButton ? "left" : Button == Qt::RightButton ? "right"
                                                                                                                                  : "middle")
                        .arg(Describe(Held))
                        .arg(At.x())
                        .arg(At.y())
                        .arg(What);
        // In the other 40 percent the click stays posted, and the next step, perhaps a deletion or
        // a release, runs before the controller has handled it.
        if (Chance(60)) {
            DispatchPosted();
            S += QStringLiteral(", dispatched");
        }
        return S;
    }

    QPoint Nudge()
    {
        // Gives an offset from -40 to 40 on each axis, and in a tenth of the cases from -300 to
        // 300. The point may lie outside the form, which a drag must bear.
        const int Reach = Chance(10) ? 300 : 40;
        return At + QPoint(Below(2 * Reach + 1) - Reach, Below(2 * Reach + 1) - Reach);
    }

    // A spot on a shown container a drop may go into.
    QPoint OnContainer(QString& What)
    {
        QList<QWidget*> Containers;
        for (QWidget* C : ShownControls())
            if (TakesDroppedControls(C))
                Containers << C;
        // Without a container the step becomes an ordinary nudge and What keeps its text. The
        // container may be the dragged control itself or one inside it.
        QWidget* C = Pick(Containers);
        if (!C)
            return Nudge();
        What = QStringLiteral(" over ") + Name(C);
        return W.Form->mapFromGlobal(C->mapToGlobal(QPoint(Below(std::max(1, C->width())), Below(std::max(1, C->height())))));
    }

    QString Move()
    {
        QString What;
        At = Chance(25) ? OnContainer(What) : Nudge();
        Pointer.Move(At);
        return QStringLiteral("move to %1,%2%3").arg(At.x()).arg(At.y()).arg(What);
    }

    // A whole drag of a registered control onto a container; now and then a
    // container goes on the way, maybe the one under the pointer.
    QString DragOntoContainer()
    {
        QList<QWidget*> Movable;
        // Mostly one that holds no controls, whose centre the press finds.
        for (QWidget* X : ShownControls())
            if (W.Primary && W.Primary->RegisteredIndex(X) >= 0 && MayLeaveContainer(X) && (Controls(X).isEmpty() || Chance(20)))
                Movable << X;
        // Guarded because the calls that follow change the selection, and the handler for that may
        // delete the control before it is pressed. A control found here also proves that the
        // primary controller existed when the list was made.
        const QPointer<QWidget> Dragged = Pick(Movable);
        if (!Dragged)
            return QStringLiteral("nothing to drag onto a container");
        QString S = QStringLiteral("drag %1").arg(Name(Dragged));
        if (!W.Primary->DropIntoContainers() && Chance(60)) {
            W.Primary->SetDropIntoContainers(true);
            S += QStringLiteral(", DropIntoContainers on");
        }
        // Alone or with what was selected.
        if (Chance(70))
            W.Primary->ClearTargets();
        // Asked again because clearing the selection may have freed the Parent and the controller
        // with it.
        if (W.Primary)
            W.Primary->AddTarget(Dragged);
        if (!Dragged || !W.Parent)
            return S + QStringLiteral(", gone when selected");
        At = W.Form->mapFromGlobal(Dragged->mapToGlobal(Dragged->rect().center()));
        Button = Qt::LeftButton;
        Held = {};
        Pointer.Press(At, Button, Held);
        Down = true;
        Cancelled = false;
        // The click is dispatched here without a draw, so that the controller has taken the press
        // before the pointer moves.
        DispatchPosted();
        QString What;
        At = OnContainer(What);
        Pointer.Move(At);
        S += QStringLiteral(" to %1,%2%3").arg(At.x()).arg(At.y()).arg(What);
        if (Chance(25)) {
            QList<QWidget*> Containers;
            for (QWidget* X : ShownControls())
                if (TakesDroppedControls(X) && W.Deletable(X) && !X->findChild<TGripix*>())
                    Containers << X;
            if (QWidget* Victim = Pick(Containers)) {
                S += QStringLiteral(", delete %1").arg(Name(Victim));
                // The container goes after the move over it and before the release, so the
                // controller may be holding it as the place for the drop. Containers that own a
                // controller were left out of the list.
                Free(Victim);
            }
            // One more move at a new position makes the controller look again for what lies under
            // the pointer before the release arrives.
            Pointer.Move(At + QPoint(1, 0));
        }
        Pointer.Release(At, Button, Held);
        Down = false;
        return S + QStringLiteral(", release");
    }

    QString Hover()
    {
        QString What;
        At = Chance(50) ? Aim(What) : Nudge();
        Pointer.Hover(At);
        return QStringLiteral("hover at %1,%2 %3").arg(At.x()).arg(At.y()).arg(What);
    }

    QString Release()
    {
        QString S;
        if (Chance(30)) {
            DispatchPosted();
            S = QStringLiteral("dispatch, ");
        }
        // In half the cases the button comes up at a place no move has reported, so the controller
        // must take the final position from the release itself.
        if (Chance(50))
            At = Nudge();
        Pointer.Release(At, Button, Held);
        Down = false;
        Cancelled = false;
        return S + QStringLiteral("release at %1,%2").arg(At.x()).arg(At.y());
    }

    QString QuickPress()
    {
        QString What;
        At = Aim(What);
        Button = Qt::LeftButton;
        Held = Modifiers();
        Pointer.QuickPress(At, Held);
        // The step ends with the button held after the double click, so later steps can drag from
        // it.
        Down = true;
        Cancelled = false;
        QString S = QStringLiteral("quick second press%1 at %2,%3 on %4").arg(Describe(Held)).arg(At.x()).arg(At.y()).arg(What);
        if (Chance(60)) {
            DispatchPosted();
            S += QStringLiteral(", dispatched");
        }
        return S;
    }

    QString Touch()
    {
        QString What;
        At = Aim(What);
        const QPoint From = At;
        // With From and At equal this is a tap, for which Touch() sends no move. The finger is up
        // again at the end of the step, so Down stays as it was.
        if (Chance(60))
            At = Nudge();
        const bool Dispatch = Chance(60);
        Pointer.Touch(From, At, Dispatch);
        return QStringLiteral("touch at %1,%2 on %3%4, up at %5,%6")
            .arg(From.x())
            .arg(From.y())
            .arg(What, Dispatch ? QStringLiteral(", dispatch") : QString())
            .arg(At.x())
            .arg(At.y());
    }

    QString DoubleClick()
    {
        QString What;
        At = Aim(What);
        const Qt::KeyboardModifiers M = Modifiers();
        Pointer.DoubleClick(At, M);
        return QStringLiteral("double click%1 at %2,%3 on %4").arg(Describe(M)).arg(At.x()).arg(At.y()).arg(What);
    }

    QString Key()
    {
        struct TKeyChoice {
            Qt::Key Key;
            const char* Name;
        };
        // clang-format off
        static const TKeyChoice Keys[] = {
            {Qt::Key_Left, "left"}, {Qt::Key_Right, "right"}, {Qt::Key_Up, "up"}, {Qt::Key_Down, "down"},
            {Qt::Key_Left, "left"}, {Qt::Key_Down, "down"}, {Qt::Key_Tab, "tab"}, {Qt::Key_Tab, "tab"},
            {Qt::Key_Escape, "escape"}, {Qt::Key_Shift, "shift"}, {Qt::Key_Control, "ctrl"}, {Qt::Key_Space, "space"},
            {Qt::Key_A, "a"}, {Qt::Key_X, "x"}, {Qt::Key_Delete, "delete"}, {Qt::Key_Return, "return"},
        };
        // clang-format on
        const TKeyChoice& K = Keys[Below(int(std::size(Keys)))];
        const Qt::KeyboardModifiers M = Modifiers() & ~Qt::AltModifier;
        QWidget* Focus = QApplication::focusWidget();
        // Without a focused widget inside the form the key goes to the form itself. The window
        // used for cancel mode never gets keys this way.
        const QPointer<QWidget> To = Focus && W.Form->isAncestorOf(Focus) ? Focus : W.Form;
        const QString S = QStringLiteral("key %1%2 to %3").arg(K.Name).arg(Describe(M)).arg(Name(To));
        // The press may free the widget (an event handler does): the release goes to the form then.
        QTest::keyPress(To, K.Key, M);
        QTest::keyRelease(To ? To.data() : W.Form, K.Key, M);
        return S;
    }

    QString Dispatch()
    {
        if (Chance(50)) {
            DispatchPosted();
            return QStringLiteral("dispatch posted");
        }
        // What an event loop would do, without its timers: posted events, paints and deferred deletions.
        DispatchPosted();
        // A control deleted later may hold a controller in the middle of a drag.
        if (AnyDragging())
            StartKnown = false;
        // Asked for by type because the plain call leaves deletions to an event loop, and the
        // storm runs none here. This is where controls that DeleteControl() marks for later
        // deletion go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QStringLiteral("process events");
    }

    // As the platform does when the form loses the foreground: pending clicks first.
    QString CancelMode()
    {
        DispatchPosted();
        if (!Other) {
            // Shown without activation: the platform would activate it later, behind the storm's back.
            Other = std::make_unique<QWidget>();
            Other->setAttribute(Qt::WA_ShowWithoutActivating);
            Other->setGeometry(700, 50, 50, 50);
            Other->show();
        }
        // The form is made active first, so that activating the other window is a real loss of
        // activation even if something else was active before. At the end the form becomes active
        // again, so later steps find it as they left it.
        QApplication::setActiveWindow(W.Form);
        QApplication::setActiveWindow(Other.get());
        QString S = QStringLiteral("cancel mode: the form deactivated");
        if (Chance(30)) {
            Perform(W.Form, LM_CANCELMODE);
            S += QStringLiteral(", then LM_CANCELMODE");
        }
        QApplication::setActiveWindow(W.Form);
        // Down stays true because the button has not come up: the release still follows in a later
        // step. Cancelled makes Check() demand that the drag and the capture are gone already.
        if (Down)
            Cancelled = true;
        return S;
    }

    QString Property()
    {
        TGripix* C = AnyController();
        if (!C)
            return QStringLiteral("no controller for a property");
        const QString Who = C == W.Primary ? QStringLiteral("primary") : QStringLiteral("second");
        // Runs at any time, also during a drag. Rolls 16 and 28 have no case and go to the alpha
        // value at the end, and Enabled has two rolls. Switches are logged as read back from the
        // controller, most numbers as they were passed in, so the log shows the input even when
        // the controller keeps another value.
        switch (Below(29)) {
        case 0:
        case 1:
            C->SetEnabled(!C->Enabled());
            return Who + QStringLiteral(" Enabled %1").arg(C->Enabled());
        case 2:
            C->SetBtnCount(C->BtnCount() == gripix4btns ? gripix8btns : gripix4btns);
            return Who + QStringLiteral(" BtnCount %1").arg(int(C->BtnCount()));
        case 3: {
            // As a property editor or a settings loader writes it.
            const int Value = Below(4) - 1;
            C->setProperty("BtnCount", Value);
            return Who + QStringLiteral(" property BtnCount := %1").arg(Value);
        }
        case 4: {
            // Gives -5 to 54: negative sizes and zero are meant to reach the setter, here and for
            // the grid size and snap distance below.
            const int Value = Below(60) - 5;
            C->SetBtnSize(Value);
            return Who + QStringLiteral(" BtnSize %1").arg(Value);
        }
        case 5:
            C->SetApplySizes(!C->ApplySizes());
            return Who + QStringLiteral(" ApplySizes %1").arg(C->ApplySizes());
        case 6:
            C->SetMoveOnly(!C->MoveOnly());
            return Who + QStringLiteral(" MoveOnly %1").arg(C->MoveOnly());
        case 7:
            C->SetMultiTargetResize(!C->MultiTargetResize());
            return Who + QStringLiteral(" MultiTargetResize %1").arg(C->MultiTargetResize());
        case 8:
            C->SetAlignToGrid(!C->AlignToGrid());
            return Who + QStringLiteral(" AlignToGrid %1").arg(C->AlignToGrid());
        case 9: {
            const int Value = Below(60) - 5;
            C->SetGridSize(Value);
            return Who + QStringLiteral(" GridSize %1").arg(Value);
        }
        case 10: {
            const auto Value = TSizeBtnShapeType(Below(tszbMockTube + 1));
            C->SetBtnShape(Value);
            return Who + QStringLiteral(" BtnShape %1").arg(int(Value));
        }
        case 11: {
            const auto Value = TReSizeFrameType(Below(tszfRButton + 1));
            C->SetResizeFrameType(Value);
            return Who + QStringLiteral(" ResizeFrameType %1").arg(int(Value));
        }
        case 12: {
            const auto Value = TReSizeHideType(Below(tszhHide + 1));
            C->SetResizeIgnoreMethod(Value);
            return Who + QStringLiteral(" ResizeIgnoreMethod %1").arg(int(Value));
        }
        case 13: {
            const auto Value = TCarryFrameType(Below(MovingOnly + 1));
            C->SetCarryFrame(Value);
            return Who + QStringLiteral(" CarryFrame %1").arg(int(Value));
        }
        case 14:
            C->SetShowGrid(!C->ShowGrid());
            return Who + QStringLiteral(" ShowGrid %1").arg(C->ShowGrid());
        case 15: {
            // A minimum is at most 39 and a maximum is either 0 or 40 to 239, so a maximum other
            // than 0 is never below its minimum.
            TSizeConstraints Limits;
            Limits.MinWidth = Below(40);
            Limits.MinHeight = Below(40);
            Limits.MaxWidth = Chance(50) ? 0 : 40 + Below(200);
            Limits.MaxHeight = Chance(50) ? 0 : 40 + Below(200);
            C->SetConstraints(Limits);
            return Who + QStringLiteral(" Constraints %1 %2 %3 %4").arg(Limits.MinWidth).arg(Limits.MinHeight).arg(Limits.MaxWidth).arg(Limits.MaxHeight);
        }
        case 17:
            C->SetFreePlacement(!C->FreePlacement());
            return Who + QStringLiteral(" FreePlacement %1").arg(C->FreePlacement());
        case 18:
            C->SetMarqueeSelect(!C->MarqueeSelect());
            return Who + QStringLiteral(" MarqueeSelect %1").arg(C->MarqueeSelect());
        case 19:
            C->SetSnapToSiblings(!C->SnapToSiblings());
            return Who + QStringLiteral(" SnapToSiblings %1").arg(C->SnapToSiblings());
        case 20: {
            const int Value = Below(60) - 5;
            C->SetSnapDistance(Value);
            return Who + QStringLiteral(" SnapDistance %1").arg(Value);
        }
        case 21: {
            // Escape, which also selects the parent outside a drag, or Space.
            static const int Keys[] = {0, 27, 27, 32};
            const int Value = Keys[Below(int(std::size(Keys)))];
            C->SetCancelDragKey(Value);
            return Who + QStringLiteral(" CancelDragKey %1").arg(Value);
        }
        case 22:
            C->SetKeepInParent(!C->KeepInParent());
            return Who + QStringLiteral(" KeepInParent %1").arg(C->KeepInParent());
        case 23:
            C->SetDragOnFirstPress(!C->DragOnFirstPress());
            return Who + QStringLiteral(" DragOnFirstPress %1").arg(C->DragOnFirstPress());
        case 24:
            C->SetKeepAspectKey(C->KeepAspectKey() ? 0 : VK_SHIFT);
            return Who + QStringLiteral(" KeepAspectKey %1").arg(C->KeepAspectKey());
        case 25:
            C->SetShowDistances(!C->ShowDistances());
            return Who + QStringLiteral(" ShowDistances %1").arg(C->ShowDistances());
        case 26:
            C->SetSnapEqualSpacing(!C->SnapEqualSpacing());
            return Who + QStringLiteral(" SnapEqualSpacing %1").arg(C->SnapEqualSpacing());
        case 27:
            C->SetDropIntoContainers(!C->DropIntoContainers());
            return Who + QStringLiteral(" DropIntoContainers %1").arg(C->DropIntoContainers());
        default: {
            // Gives -20 to 279, which goes past both ends of the 0 to 255 of an alpha value.
            const int Value = Below(300) - 20;
            C->SetBtnAlphaBlend(Value);
            return Who + QStringLiteral(" BtnAlphaBlend %1").arg(Value);
        }
        }
    }

    QString Selection()
    {
        TGripix* C = AnyController();
        if (!C)
            return QStringLiteral("no controller to select with");
        // Null when nothing is left below the Parent. AddTarget gets the null as it is, while
        // AddTargetR is then not called. The control need not be registered: Check() finds out
        // whether the selection still holds registered controls alone.
        QWidget* Control = Pick(W.Controls());
        switch (Below(5)) {
        case 0:
            return QStringLiteral("AddTarget %1: %2").arg(Name(Control)).arg(C->AddTarget(Control));
        case 1:
            return QStringLiteral("AddTargetR %1: %2").arg(Name(Control)).arg(Control ? C->AddTargetR(Control, trecChild, Chance(50)) : false);
        case 2:
            return QStringLiteral("DeleteTarget %1: %2").arg(Name(C->Targets(0))).arg(C->DeleteTarget(C->Targets(0)));
        case 3:
            C->ClearTargets();
            return QStringLiteral("ClearTargets");
        default:
            C->Update();
            return QStringLiteral("Update");
        }
    }

    QString Registration()
    {
        TGripix* C = AnyController();
        if (!C)
            return QStringLiteral("no controller to register with");
        switch (Below(4)) {
        case 0: {
            // Half the time the first selected control is taken, because unregistering a target
            // must also end its selection, and a random control would seldom be one.
            QWidget* Control = C->TargetCount() > 0 && Chance(50) ? C->Targets(0) : Pick(W.Controls());
            return QStringLiteral("UnRegisterControl %1: %2").arg(Name(Control)).arg(C->UnRegisterControl(Control));
        }
        case 1: {
            QWidget* Control = Pick(W.Controls());
            return QStringLiteral("RegisterControl %1: %2").arg(Name(Control)).arg(C->RegisterControl(Control));
        }
        case 2:
            if (Chance(70)) {
                QWidget* Control = Pick(W.Controls());
                return QStringLiteral("UnRegisterControlR %1: %2").arg(Name(Control)).arg(Control ? C->UnRegisterControlR(Control, trecChild, true) : false);
            }
            C->UnRegisterAll();
            return QStringLiteral("UnRegisterAll");
        default:
            RegisterAll(W, C);
            return QStringLiteral("register every control");
        }
    }

    QString DeleteControl()
    {
        QList<QWidget*> Candidates;
        // Most often what is being dragged or selected.
        for (TGripix* C : W.Controllers())
            for (int I = 0; I < C->TargetCount(); ++I)
                if (W.Deletable(C->Targets(I)))
                    Candidates << C->Targets(I);
        if (Candidates.isEmpty() || Chance(30))
            for (QWidget* X : W.Controls())
                if (W.Deletable(X))
                    Candidates << X;
        QWidget* Victim = Pick(Candidates);
        if (!Victim)
            return QStringLiteral("nothing to delete");
        // Put together before the deletion, since the name cannot be read afterwards.
        const QString S = QStringLiteral("delete %1%2").arg(Name(Victim)).arg(GestureOpen() ? QStringLiteral(" mid-drag") : QString());
        if (Chance(20)) {
            // The control lives on, still registered, until Dispatch() delivers deferred
            // deletions, so other steps can work with it in the meantime.
            Victim->deleteLater();
            return S + QStringLiteral(" later");
        }
        Free(Victim);
        return S;
    }

    QString AddControl()
    {
        QList<QWidget*> Holders {W.Parent};
        for (QWidget* X : W.Controls()) {
            // Compares the exact class instead of casting, because QLabel and other controls
            // derive from QFrame and would pass a cast. Their children would not be placed by
            // hand.
            const bool Plain = X->metaObject() == &QFrame::staticMetaObject || X->metaObject() == &QWidget::staticMetaObject;
            if (Plain && W.Deletable(X))
                Holders << X;
        }
        QWidget* Holder = Pick(Holders);
        if (!Holder)
            return QStringLiteral("no place for a control");
        // The control may stick out of its holder. In one 120 pixels wide, the left edge is at
        // most 79 and the width at most 99, so the right side can reach 178.
        const QRect Bounds(Below(std::max(1, Holder->width() - 40)), Below(std::max(1, Holder->height() - 20)), 20 + Below(80), 10 + Below(40));
        QWidget* Made = nullptr;
        switch (Below(3)) {
        case 0: Made = Place<QLabel>(Holder, Bounds, QStringLiteral("New")); break;
        case 1: Made = Place<QPushButton>(Holder, Bounds, QStringLiteral("New")); break;
        default: Made = Place<QLineEdit>(Holder, Bounds); break;
        }
        Made->setObjectName(QStringLiteral("New"));
        // Entered even for built forms, where everything may be deleted. In the demonstration this
        // entry is what allows the control to be deleted later.
        W.Added << Made;
        QString S = QStringLiteral("add %1 in %2").arg(Name(Made)).arg(Name(Holder));
        if (TGripix* C = AnyController(); C && Chance(80))
            S += QStringLiteral(", registered: %1").arg(C->RegisterControl(Made));
        return S;
    }

    QString SecondController()
    {
        if (!W.Second) {
            QList<QWidget*> Owners {W.Parent};
            for (QWidget* X : W.Controls())
                if (IsWinControl(X) && X->width() > 40)
                    Owners << X;
            // The Parent itself is also in the list, so its real share is above 60 percent. The
            // remaining owners are controls inside the Parent, which gives two controllers working
            // at different depths of one tree.
            QWidget* Owner = Chance(60) ? W.Parent.data() : Pick(Owners);
            // The constructor may refuse an owner by throwing. W.Second is then still null, and a
            // later step tries again.
            try {
                W.Second = new TGripix(Owner);
                Meddle(W.Second);
            } catch (const std::exception& E) {
                return QStringLiteral("second controller on %1 refused: %2").arg(Name(Owner)).arg(QString::fromUtf8(E.what()));
            }
            // Some controls are shared with the primary controller, some are its own.
            int Shared = 0;
            // The inner parts of compound controls are filtered out before the draw, so they use
            // up no random numbers. Registration can fail, and then the control is not counted.
            for (QWidget* X : Owner->findChildren<QWidget*>())
                if (IsControl(X) && !X->isWindow() && ControlOf(X) == X && Chance(40) && W.Second->RegisterControl(X) >= 0)
                    ++Shared;
            return QStringLiteral("second controller on %1, %2 registered").arg(Name(Owner)).arg(Shared);
        }
        switch (Below(3)) {
        case 0:
            W.Second->SetEnabled(!W.Second->Enabled());
            return QStringLiteral("second Enabled %1").arg(W.Second->Enabled());
        case 1: {
            const QString S = QStringLiteral("delete the second controller%1").arg(GestureOpen() ? QStringLiteral(" mid-drag") : QString());
            // Goes through Free() because deleting a controller in the middle of its drag leaves
            // the targets moved with no command to undo it. The guarded pointer is null
            // afterwards, and the next call makes a new one.
            Free(W.Second);
            return S;
        }
        default:
            return QStringLiteral("second Enabled %1 (unchanged)").arg(W.Second->Enabled());
        }
    }

    QString RemakeController()
    {
        // The demonstration's controller must stay, so the step changes a property instead.
        if (!W.OwnsPrimary || !W.Parent)
            return Property();
        const bool MidDrag = GestureOpen();
        // The state of the gesture is read before this, for the log. The button may still be down
        // when the new controller appears, so it receives moves and a release whose press it never
        // saw.
        Free(W.Primary);
        W.Primary = new TGripix(W.Parent);
        Meddle(W.Primary);
        RegisterAll(W, W.Primary);
        if (Chance(30))
            W.Primary->SetBtnCount(gripix4btns);
        return QStringLiteral("controller deleted%1 and made again").arg(MidDrag ? QStringLiteral(" mid-drag") : QString());
    }

    QString Undo()
    {
        if (!Stack) {
            Stack = std::make_unique<QUndoStack>();
            // Both controllers share one stack, so their commands are undone in the order in which
            // they were made, whichever controller pushed them.
            for (TGripix* C : W.Controllers())
                C->SetUndoStack(Stack.get());
            StartKnown = false;
            return QStringLiteral("undo stack attached");
        }
        const bool MidDrag = AnyDragging();
        const QString S = MidDrag ? QStringLiteral(" mid-drag") : QString();
        // Of twelve rolls, four undo and three redo one command. The others go through the whole
        // stack, clear it, set a limit or delete it.
        switch (Below(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
            Stack->undo();
            return QStringLiteral("undo%1 to %2 of %3").arg(S).arg(Stack->index()).arg(Stack->count());
        case 4:
        case 5:
        case 6:
            Stack->redo();
            return QStringLiteral("redo%1 to %2 of %3").arg(S).arg(Stack->index()).arg(Stack->count());
        case 7: {
            // Undone and redone, everything is where it was.
            const TSnapshot Now = Snapshot(true);
            const int Index = Stack->index();
            Stack->setIndex(0);
            KeepStart();
            Stack->setIndex(Index);
            if (Broken.isEmpty() && !MidDrag && !AnyDragging())
                Broken = Differs(Now, QStringLiteral("undone and redone"));
            return QStringLiteral("undo everything%1, then redo %2 of %3").arg(S).arg(Index).arg(Stack->count());
        }
        case 8:
            Stack->setIndex(0);
            return QStringLiteral("undo everything%1 of %2").arg(S).arg(Stack->count());
        case 9: {
            // A limit can only be set on an empty stack.
            const int Limit = Below(3);
            Stack->clear();
            Stack->setUndoLimit(Limit);
            StartKnown = false;
            return QStringLiteral("undo stack cleared, limit %1").arg(Limit);
        }
        case 10:
            Stack->clear();
            StartKnown = false;
            return QStringLiteral("undo stack cleared");
        default:
            // StartKnown need not be cleared here: KeepStart() does nothing without a stack, and
            // attaching the next one clears it.
            Stack.reset();
            return QStringLiteral("undo stack deleted%1").arg(S);
        }
    }

    QString Arrange()
    {
        TGripix* C = AnyController();
        if (!C)
            return QStringLiteral("no controller to arrange with");
        const auto How = TArrangeKind(Below(akSendToBack + 1));
        // What the tags let change of each target, by side.
        struct TFixed {
            // X, Y, Width and Height are true where the tag forbids a change, so those sides must
            // be the same after the arrangement. Sides that are free are not checked.
            QPointer<QWidget> Control;
            QRect Geometry;
            bool X, Y, Width, Height;
            // A control that its container places follows the container's size, whatever its tags.
            QSize Container;
        };
        std::vector<TFixed> Fixed;
        // Read once before arranging, because the rules for several targets depend on how many
        // there are, and a handler may shrink the selection during the call.
        const int Count = C->TargetCount();
        // In move-only mode a resize needs a tag that permits it, as from the keyboard.
        const auto Unsized = [&](int X, int Y, intptr_t V) {
            // The two modes ask opposite questions. Normally a size is fixed if the tag blocks it.
            // In move-only mode it is fixed unless the tag permits it, so an untagged control must
            // keep its size there.
            return C->MoveOnly() ? !TagPermits(C->Tags, Count, X, Y, true, V) : TagBlocks(C->Tags, Count, X, Y, true, V);
        };
        for (int I = 0; I < Count; ++I) {
            QWidget* T = C->Targets(I);
            const intptr_t V = Tag(T);
            Fixed.push_back({T, T->geometry(), TagBlocks(C->Tags, Count, 1, 0, false, V), TagBlocks(C->Tags, Count, 0, 1, false, V),
                             Unsized(1, 0, V), Unsized(0, 1, V), T->parentWidget()->size()});
        }
        const QString S = QStringLiteral("arrange %1 of %2 targets: %3").arg(int(How)).arg(Count).arg(C->Arrange(How));
        for (const TFixed& F : Fixed) {
            // Skips controls that a handler freed, and those placed by Qt whose container changed
            // size meanwhile: there the new bounds come from the container and say nothing about
            // the tag.
            if (!F.Control || (PlacedByQt(F.Control) && F.Control->parentWidget()->size() != F.Container))
                continue;
            const QRect G = F.Control->geometry();
            if ((F.X && G.x() != F.Geometry.x()) || (F.Y && G.y() != F.Geometry.y()) || (F.Width && G.width() != F.Geometry.width())
                || (F.Height && G.height() != F.Geometry.height())) {
                Broken = QStringLiteral("arrange %1 changed %2 with tag %3 from %4,%5 %6x%7 to %8,%9 %10x%11").arg(int(How)).arg(Name(F.Control)).arg(Tag(F.Control)).arg(F.Geometry.x()).arg(F.Geometry.y()).arg(F.Geometry.width()).arg(F.Geometry.height()).arg(G.x()).arg(G.y()).arg(G.width()).arg(G.height());
                break;
            }
        }
        return S;
    }

    QString TagControl()
    {
        QWidget* X = Pick(W.Controls());
        TGripix* C = AnyController();
        // A look-only control that the program selected stays one.
        if (!X || !C || Tag(X) == C->Tags.LookOnly)
            return QStringLiteral("nothing to tag");
        const TGripixTags& T = C->Tags;
        // Zero stands twice, so 2 of 13 draws take a tag away. The look-only tag is not among the
        // values, and a control that has it is left alone above: Check() accepts an unregistered
        // target just because of that tag, and would report it once the tag was replaced.
        const intptr_t Values[] = {0, 0, T.BlockMove, T.BlockResize, T.BlockAll, T.BlockMulti, T.BlockMultiMove, T.BlockMultiResize,
                                   T.OnlyTopBtn, T.OnlyLeftRightBtns, T.OnlySideBtns, T.PermitAll, T.PermitResize};
        const intptr_t Value = Values[Below(int(std::size(Values)))];
        SetTag(X, Value);
        return QStringLiteral("tag %1 on %2").arg(Value).arg(Name(X));
    }

    // A hostile copy of a saved layout: cut, a byte changed, a number out of
    // range, a name no control has, another version, another parent.
    QByteArray Mutated(const QByteArray& Data)
    {
        // The first two cases damage the bytes and return at once, which mostly gives text that is
        // no longer JSON. The others change the parsed document and share the writing at the end,
        // so they get past the parser and test the checks on the content.
        QByteArray Copy = Data;
        QJsonObject Root = QJsonDocument::fromJson(Data).object();
        QJsonObject Controls = Root.value(QStringLiteral("controls")).toObject();
        const QStringList Keys = Controls.keys();
        const QString Key = Keys.isEmpty() ? QStringLiteral("none") : Pick(Keys);
        QJsonObject Entry = Controls.value(Key).toObject();
        switch (Below(7)) {
        case 0:
            Copy.truncate(Below(int(Copy.size())));
            return Copy;
        case 1:
            // Puts in one of 15 characters that matter in JSON. It may equal the one already
            // there, and then the copy is still a valid layout.
            if (!Copy.isEmpty())
                Copy[Below(int(Copy.size()))] = "{}[]\",:-0.e9xn "[Below(15)];
            return Copy;
        case 2: {
            static const char* const Members[] = {"left", "top", "width", "height", "visible"};
            const QJsonValue Values[] = {-5, 1e308, 2.5, 1 << 30, QStringLiteral("ten"), QJsonValue::Null, QJsonArray {}};
            // The values cover a negative number, one far beyond an int, a fraction, a size of 2
            // to the power of 30, and three wrong types. Any of them may land on any member, so -5
            // as a left edge can be perfectly acceptable.
            Entry.insert(QLatin1String(Members[Below(5)]), Values[Below(int(std::size(Values)))]);
            Controls.insert(Key, Entry);
            break;
        }
        case 3:
            Controls.remove(Key);
            Controls.insert(Key + QStringLiteral("/Nowhere#7"), Entry);
            break;
        case 4:
            // Gives 0 to 3, which may be the version that was saved. As with other mutations, the
            // caller therefore does not expect a refusal.
            Root.insert(QStringLiteral("version"), Below(4));
            break;
        case 5:
            // Another control's path, maybe its own or one inside it, or the Parent.
            Entry.insert(QStringLiteral("parent"), Chance(20) ? QString() : Pick(Keys));
            Controls.insert(Key, Entry);
            break;
        default:
            Entry.remove(QStringLiteral("height"));
            Controls.insert(Key, Entry);
            break;
        }
        Root.insert(QStringLiteral("controls"), Controls);
        return QJsonDocument(Root).toJson();
    }

    // Restoring what was just saved changes nothing; a refused layout changes nothing either.
    QString SaveRestore()
    {
        TGripix* C = AnyController();
        if (!C)
            return QStringLiteral("no controller to save with");
        const bool MidDrag = AnyDragging();
        const QByteArray Saved = C->SaveLayout();
        const bool Mutate = Chance(40);
        const QByteArray Data = Mutate ? Mutated(Saved) : Saved;
        // Takes in the controls placed by Qt as well, unlike the snapshots for undo: nothing else
        // happens between here and the comparison, so those must stay put too.
        const TSnapshot Before = Snapshot(false);
        QList<QWidget*> Targets;
        for (int I = 0; I < C->TargetCount(); ++I)
            Targets << C->Targets(I);
        const int Commands = Stack ? Stack->count() : 0;
        const int Index = Stack ? Stack->index() : 0;
        QString Error;
        const bool Ok = C->RestoreLayout(Data, &Error);
        const QString S = QStringLiteral("restore a layout just saved%1%2: %3 %4").arg(Mutate ? QStringLiteral(", mutated") : QString()).arg(MidDrag ? QStringLiteral(", mid-drag") : QString()).arg(Ok).arg(Error);
        // These two demands hold in the middle of a drag as well, so they come before the return
        // that leaves out the comparison of bounds.
        if (!Ok && Error.isEmpty())
            Broken = QStringLiteral("a refused layout gave no error");
        if (!Ok && !Mutate)
            Broken = QStringLiteral("a layout just saved is refused: ") + Error;
        // Mid-drag the restore ends the drag, which may change bounds itself.
        if (!Broken.isEmpty() || MidDrag || (Mutate && Ok))
            return S;
        QList<QWidget*> After;
        for (int I = 0; I < C->TargetCount(); ++I)
            After << C->Targets(I);
        const QString When = Ok ? QStringLiteral("restoring a layout just saved") : QStringLiteral("a refused layout");
        Broken = Differs(Before, When);
        // Compares the order of the targets too, not just which controls are selected.
        if (Broken.isEmpty() && After != Targets)
            Broken = When + QStringLiteral(" changed the selection");
        if (Broken.isEmpty() && Stack && (Stack->count() != Commands || Stack->index() != Index))
            Broken = When + QStringLiteral(" changed the undo stack");
        return S;
    }

    // Something other than the controller changes bounds or visibility.
    QString Outside()
    {
        switch (Below(4)) {
        case 0: {
            // Gives 420 to 619 by 330 to 479. In the built forms the panel follows by hand, 30
            // pixels lower than the window as when it was built. In the demonstration only the
            // form is resized here.
            const QSize Size(420 + Below(200), 330 + Below(150));
            W.Form->resize(Size);
            if (W.Parent && W.Window)
                W.Parent->resize(Size.width(), Size.height() - 30);
            return QStringLiteral("window resized to %1x%2").arg(Size.width()).arg(Size.height());
        }
        case 1: {
            QList<QTabWidget*> All;
            for (QWidget* X : W.Controls())
                if (auto* Tabs = qobject_cast<QTabWidget*>(X))
                    All << Tabs;
            QTabWidget* Tabs = Pick(All);
            // Asks Deletable() to leave the demonstration's own tab widgets alone.
            if (!Tabs || !W.Deletable(Tabs) || Tabs->count() == 0)
                return QStringLiteral("no tab page switched");
            const int Index = Below(Tabs->count());
            const QString S = QStringLiteral("tab page %1 of %2").arg(Index).arg(Name(Tabs));
            Tabs->setCurrentIndex(Index);
            return S;
        }
        case 2: {
            // Takes the first splitter or scroll area it meets, so a form with both sees only one
            // kind moved here. StartKnown stays as it is, since the controls these place are not
            // part of the recorded start.
            for (QWidget* X : W.Controls()) {
                if (auto* Split = qobject_cast<QSplitter*>(X)) {
                    const QString S = QStringLiteral("splitter %1 moved").arg(Name(Split));
                    // Both sizes lie between 10 and 209. QSplitter shares out its real length in
                    // their proportion, so they need not add up to it.
                    Split->setSizes({10 + Below(200), 10 + Below(200)});
                    return S;
                }
                if (auto* Scroll = qobject_cast<QScrollArea*>(X)) {
                    Scroll->verticalScrollBar()->setValue(Below(Scroll->verticalScrollBar()->maximum() + 1));
                    return QStringLiteral("scroll area scrolled");
                }
            }
            return QStringLiteral("no splitter to move");
        }
        default: {
            QWidget* X = Pick(W.Controls());
            if (!X || !W.Deletable(X))
                return QStringLiteral("nothing hidden");
            const QString S = QStringLiteral("%1 %2").arg(Name(X)).arg(X->isHidden() ? QStringLiteral("shown") : QStringLiteral("hidden"));
            X->setVisible(X->isHidden());
            // Visibility is part of the recorded start, and this change made no command that undo
            // could take back.
            StartKnown = false;
            return S;
        }
        }
    }
};

} // namespace

// One data row is one storm on a new form with its own seed. The rows share just the crash note
// and the process, which is why cleanup() runs between them.
class TestStorm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers catch the faults themselves and call this before they end the process.
        __sanitizer_set_death_callback(WriteCrashNote);
#else
        for (int Signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            std::signal(Signal, OnFatalSignal);
#endif
        // The handler notes the text on the running step and returns. The list is tested because
        // an exception may come before the first step has been noted.
        Application::SetExceptionHandler([](QObject*, const std::exception& E) {
            if (!Note.Steps.empty())
                Note.Steps.back() += QByteArray("; exception: ") + E.what();
        });
    }

    void storm_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<int>("Seed");
        // -1 stands for no seed given. The table then has 4 forms times 6 seeds, 24 rows. With
        // GRIPIX_STORM_SEED=7 it has four: layouts/7, tabs/7, scroll/7 and demo/7.
        const int Only = EnvInt("GRIPIX_STORM_SEED", -1);
        struct TFormRow {
            TFormKind Kind;
            const char* Name;
        };
        static const TFormRow Forms[] = {{fkLayouts, "layouts"}, {fkTabs, "tabs"}, {fkScroll, "scroll"}, {fkDemo, "demo"}};
        constexpr int SeedsPerForm = 6;
        for (const TFormRow& Form : Forms) {
            for (int Seed = 1; Seed <= SeedsPerForm; ++Seed) {
                if (Only >= 0 && Seed > 1)
                    break;
                const int RunSeed = Only >= 0 ? Only : Seed;
                // The row's name is what a replay passes on the command line, so it carries the
                // seed really used and not the loop's counter.
                const QString Tag = QStringLiteral("%1/%2").arg(QLatin1String(Form.Name)).arg(RunSeed);
                QTest::newRow(qPrintable(Tag)) << int(Form.Kind) << RunSeed;
            }
        }
    }

    void storm()
    {
        QFETCH(int, Kind);
        QFETCH(int, Seed);
        const int Steps = EnvInt("GRIPIX_STORM_STEPS", 2000);
        const QByteArray Row = QTest::currentDataTag();
        // Declared before the storm, so it is destroyed after it: the storm's destructor still
        // needs the controllers to take its handlers off.
        TWorld World;
        BuildWorld(World, TFormKind(Kind));
        // A failed check inside BuildWorld() returned only from there, and there is no point in
        // going on with a form that did not become active.
        if (QTest::currentTestFailed())
            return;
        TStorm Storm(World, TFormKind(Kind), uint32_t(Seed));
        Note.Steps.clear();
        QString Failure;
        int Step = 0;
        for (; Step < Steps && Failure.isEmpty(); ++Step) {
            // Written before the step, so a crash inside it names the right number. Steps count
            // from 0 and the variable gives a number of steps: a crash at step 41 needs 42 to
            // happen again.
            std::snprintf(Note.Text, sizeof Note.Text, "storm %s crashed at step %d: replay with GRIPIX_STORM_SEED=%d GRIPIX_STORM_STEPS=%d",
                          Row.constData(), Step, Seed, Step + 1);
            // The entry must exist before the step starts, because Do() and Interfere() append to
            // the last one.
            Note.Steps.push_back(QByteArray::number(Step) + ": ");
            const QString Done = Storm.Step();
            Note.Steps.back() = QByteArray::number(Step) + ": " + Done.toUtf8();
            if (Note.Steps.size() > KeptSteps)
                Note.Steps.pop_front();
            // A popup left by the step would take the input of later steps away from the form, so
            // it is closed before the check and before the next step.
            TStorm::ClosePopups();
            Failure = Storm.Check();
        }
        // The loop has already counted the last step, so it was Step - 1, and Step is the number
        // of steps to replay. This text covers a crash while the button is released and the world
        // is torn down.
        std::snprintf(Note.Text, sizeof Note.Text, "storm %s crashed while closing after step %d: replay with GRIPIX_STORM_SEED=%d GRIPIX_STORM_STEPS=%d",
                      Row.constData(), Step - 1, Seed, Step);
        if (!Failure.isEmpty()) {
            QString Message = QStringLiteral("storm %1 failed at step %2: %3\nreplay with GRIPIX_STORM_SEED=%4 GRIPIX_STORM_STEPS=%5\nlast steps:\n")
                                  .arg(QString::fromLatin1(Row))
                                  .arg(Step - 1)
                                  .arg(Failure)
                                  .arg(Seed)
                                  .arg(Step);
            for (const QByteArray& S : Note.Steps)
                Message += QStringLiteral("  ") + QString::fromUtf8(S) + QLatin1Char('\n');
            // Comes before QFAIL, which returns from the function: the button must be up and the
            // popups closed before the form is destroyed. The message is complete by then, so
            // nothing that happens here gets into it.
            Storm.Finish();
            QFAIL(qPrintable(Message));
        }
        Storm.Finish();
        // After the release no gesture is open, so this last check demands that every controller
        // is ready again and that nobody holds the capture.
        QVERIFY2(Storm.Check().isEmpty(), qPrintable(Storm.Check()));
    }

    // Qt Test calls this after every row, also after a failed one, when the storm and its world
    // have already been destroyed.
    void cleanup()
    {
        // A failed run may leave the capture behind: the next one starts without it.
        if (QWidget* Captor = GetCapture())
            SetMouseCapture(Captor, false);
    }
};

QTEST_MAIN(TestStorm)
#include "tst_storm.moc"
