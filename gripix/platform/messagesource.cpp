// The message source: one application-wide event filter that keeps the
// key-state tracker and the pointer position up to date from every input
// event, and turns the Qt input of hooked controls (and everything while a
// control holds the mouse capture) into messages for their window
// procedures. Also: mouse tracking while hooked, the foreground window.
// The key map is in keymap.cpp, the capture in capture.cpp.

#include <gripix/platform/input_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/dirtycells_p.h>
#include <gripix/platform/messagesource_p.h>
#include <gripix/platform/widgetmap_p.h>
#include <gripix/platform/wndproc_p.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <array>
#include <optional>

namespace gripix::platform {

namespace {

struct TButtonMapping {
    Qt::MouseButton Button;
    uint32_t DownMessage; // up follows it
    intptr_t Flag;
    int VirtualKey;
    intptr_t Which; // bits 16 to 31 of WParam
};

// clang-format off
constexpr TButtonMapping ButtonMappings[] = {
    {Qt::LeftButton, LM_LBUTTONDOWN, MK_LBUTTON, VK_LBUTTON, 0},
    {Qt::RightButton, LM_RBUTTONDOWN, MK_RBUTTON, VK_RBUTTON, 0},
    {Qt::MiddleButton, LM_MBUTTONDOWN, MK_MBUTTON, VK_MBUTTON, 0},
    {Qt::XButton1, LM_XBUTTONDOWN, MK_XBUTTON1, VK_XBUTTON1, XBUTTON1},
    {Qt::XButton2, LM_XBUTTONDOWN, MK_XBUTTON2, VK_XBUTTON2, XBUTTON2},
};
// clang-format on

struct TModifierMapping {
    Qt::KeyboardModifier Modifier;
    int VirtualKey;
};

constexpr TModifierMapping ModifierMappings[] = {
    {Qt::ShiftModifier, VK_SHIFT},
    {Qt::ControlModifier, VK_CONTROL},
    {Qt::AltModifier, VK_MENU},
};

const TButtonMapping* ButtonMapping(Qt::MouseButton Button)
{
    for (const TButtonMapping& Mapping : ButtonMappings) {
        if (Mapping.Button == Button)
            return &Mapping;
    }
    return nullptr;
}

// Qt hands an input event that its receiver ignored on to the receiver's
// parents: pointer events as copies with the same time stamp, key events as
// the very same object. Only the first receiver's delivery is translated, or
// a control would see one event twice (once through its inner part) and a
// form the events of its unhooked children.
enum class TPassing : uint8_t {
    AsCopy,
    AsItself
};

struct TDelivery {
    QEvent::Type Type = QEvent::None;
    const QEvent* Event = nullptr;
    quint64 Timestamp = 0;
    QPointF GlobalPos;
    QPointer<QWidget> Receiver;
};

// Whether the mouse tracking of a widget is held on, and what it was before.
struct TTracking {
    int Holds = 0;
    bool Before = false;
};

class TMessageSource;

struct TInputState {
    std::array<bool, 256> KeysDown {};
    std::optional<QPoint> CursorPos;
    // A right press the chain or a handle consumed takes the context menu it
    // causes with it.
    bool RightPressConsumed = false;
    TDelivery LastDelivery;
    // The widget Qt hands a window's pointer to from its first press until
    // every button is up, as Qt picks it.
    QPointer<QWidget> WindowPressed;
    detail::TWidgetMap<TTracking> Trackings;
    // Per hooked control, the widgets whose tracking it holds.
    detail::TWidgetMap<QList<QPointer<QWidget>>> TrackedBy;
    QPointer<TMessageSource> Source;
};

TInputState& State()
{
    static TInputState Instance;
    return Instance;
}

// The tracker's entry of a virtual key, null for codes that are none.
bool* KeyDown(int VirtualKey)
{
    auto& Keys = State().KeysDown;
    return VirtualKey > 0 && VirtualKey < int(Keys.size()) ? &Keys[size_t(VirtualKey)] : nullptr;
}

void SetKeyDown(int VirtualKey, bool Down)
{
    if (bool* Entry = KeyDown(VirtualKey))
        *Entry = Down;
}

// Test frameworks send modifiers without key events: follow every event.
void TrackModifiers(const QInputEvent* Event)
{
    for (const TModifierMapping& Mapping : ModifierMappings)
        SetKeyDown(Mapping.VirtualKey, Event->modifiers().testFlag(Mapping.Modifier));
}

void TrackPointer(const QSinglePointEvent* Event)
{
    TrackModifiers(Event);
    for (const TButtonMapping& Mapping : ButtonMappings)
        SetKeyDown(Mapping.VirtualKey, Event->buttons().testFlag(Mapping.Button));
    State().CursorPos = Event->globalPosition().toPoint();
}

void TrackKey(const QKeyEvent* Event)
{
    TrackModifiers(Event);
    SetKeyDown(VirtualKeyFromQtKey(Event->key()), Event->type() == QEvent::KeyPress);
}

// Routing: the control the receiver belongs to if it is hooked; a graphic
// control that is not hooked hands over to its parent control.
QWidget* HookedControlFor(QWidget* Receiver)
{
    for (QWidget* Control = ControlOf(Receiver); Control; Control = ParentControl(Control)) {
        if (IsWindowProcReplaced(Control))
            return Control;
        if (IsWinControl(Control))
            return nullptr;
    }
    return nullptr;
}

bool IsFirstDelivery(QWidget* Receiver, const QInputEvent* Event, QPointF GlobalPos, TPassing Passing)
{
    TDelivery& Last = State().LastDelivery;
    const bool SameEvent = Passing == TPassing::AsItself
        ? Last.Event == Event
        : Last.Timestamp == Event->timestamp() && Last.GlobalPos == GlobalPos;
    if (SameEvent && Last.Type == Event->type() && IsAncestorOf(Receiver, Last.Receiver))
        return false;
    Last = {Event->type(), Event, Event->timestamp(), GlobalPos, Receiver};
    return true;
}

intptr_t KeyFlags(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers)
{
    intptr_t Flags = 0;
    for (const TButtonMapping& Mapping : ButtonMappings) {
        if (Buttons.testFlag(Mapping.Button))
            Flags |= Mapping.Flag;
    }
    if (Modifiers.testFlag(Qt::ShiftModifier))
        Flags |= MK_SHIFT;
    if (Modifiers.testFlag(Qt::ControlModifier))
        Flags |= MK_CONTROL;
    return Flags;
}

intptr_t ClientLParam(const QWidget* Control, QPointF GlobalPos)
{
    const TPoint Client = ScreenToClient(Control, GlobalPos.toPoint());
    return MakeLParam(Client.x(), Client.y());
}

// No window of ours asks for double clicks: the second press within the
// double-click interval, which Qt delivers as a double click alone, is a press.
bool IsPress(const QMouseEvent* Event)
{
    return Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick;
}

// The mouse message of an event and the extra-button number it carries; 0 for
// buttons that have none.
std::pair<uint32_t, intptr_t> MouseMessage(const QMouseEvent* Event)
{
    if (Event->type() == QEvent::MouseMove)
        return {LM_MOUSEMOVE, 0};
    const TButtonMapping* Mapping = ButtonMapping(Event->button());
    if (!Mapping)
        return {0, 0};
    return {Mapping->DownMessage + (IsPress(Event) ? 0 : 1), Mapping->Which};
}

// A message handler may destroy the widget Qt is delivering to: Qt must not
// touch it afterwards.
bool Swallows(bool Consumed, const QPointer<QWidget>& Receiver)
{
    return Consumed || !Receiver;
}

// The widget Qt hands a press on a window to: the deepest one under the pointer.
QWidget* WidgetPressedOn(const QObject* Window, QPoint WindowPos)
{
    for (QWidget* TopLevel : QApplication::topLevelWidgets()) {
        if (TopLevel->windowHandle() != Window)
            continue;
        QWidget* Child = TopLevel->childAt(WindowPos);
        return Child ? Child : TopLevel;
    }
    return nullptr;
}

// The mouse message of an event for a control; none for buttons that have none.
std::optional<TLMessage> MouseMessageFor(const QWidget* Control, const QMouseEvent* Event)
{
    const auto [Msg, Which] = MouseMessage(Event);
    if (!Msg)
        return std::nullopt;
    return TLMessage {Msg, KeyFlags(Event->buttons(), Event->modifiers()) | (Which << 16), ClientLParam(Control, Event->globalPosition())};
}

// Whether a widget's window has a platform window.
bool HasPlatformWindow(const QObject* Watched)
{
    if (!Watched->isWidgetType())
        return false;
    const QWindow* Window = static_cast<const QWidget*>(Watched)->window()->windowHandle();
    return Window && Window->handle();
}

class TMessageSource : public QObject {
public:
    explicit TMessageSource(QObject* Parent)
        : QObject(Parent) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return HandleMouse(Watched, static_cast<QMouseEvent*>(Event));
        case QEvent::Wheel:
            return HandleWheel(Watched, static_cast<QWheelEvent*>(Event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return HandleKey(Watched, static_cast<QKeyEvent*>(Event));
        case QEvent::ShortcutOverride:
            return HandleShortcutOverride(Watched, static_cast<QKeyEvent*>(Event));
        case QEvent::ContextMenu:
            return HandleContextMenu(Watched, static_cast<QContextMenuEvent*>(Event));
        case QEvent::WindowDeactivate:
            return HandleDeactivate(Watched);
        case QEvent::Leave:
            return detail::PointerLeftWindow(Watched);
        case QEvent::Move:
        case QEvent::Resize:
            detail::NoteWidgetMoved();
            detail::GeometryChanged(Watched);
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            detail::GeometryChanged(Watched);
            return false;
        default:
            if (Event->type() == detail::TPostedMessageEvent::EventType())
                return HandlePosted(Watched, static_cast<detail::TPostedMessageEvent*>(Event));
            return false;
        }
    }

private:
    // The receiver when it is a widget and something could want its input.
    static QWidget* Receiver(QObject* Watched)
    {
        if (!Watched->isWidgetType() || (!detail::AnyWindowProcReplaced() && !GetCapture()))
            return nullptr;
        return static_cast<QWidget*>(Watched);
    }

    static bool HandleMouse(QObject* Watched, QMouseEvent* Event)
    {
        TrackPointer(Event);
        if (!Watched->isWidgetType()) {
            HandleWindowMouse(Watched, Event);
            return false;
        }
        const bool HadPlatformWindow = HasPlatformWindow(Watched);
        // A handle over a control takes the pointer before the control does,
        // and with it the context menu of its right click.
        const bool Consumed = detail::RouteMouseToHandles(Watched, Event, GetCapture() != nullptr) || TranslateMouse(Watched, Event);
        if (IsPress(Event) && Event->button() == Qt::RightButton)
            State().RightPressConsumed = Consumed;
        // Qt must not hand on what a handler left without its platform window
        // (torn down, or on its way out): a size grip's press asks it for its
        // screen. A widget that never had one (in a graphics scene) still
        // gets its input. A receiver freed was consumed above.
        return Consumed || (HadPlatformWindow && !HasPlatformWindow(Watched));
    }

    // Qt drops the moves and the release of a button whose pressed widget is
    // gone (a handler freed it) unless a widget grabs the mouse: the captor
    // hears them here instead.
    static void HandleWindowMouse(const QObject* Window, const QMouseEvent* Event)
    {
        if (IsPress(Event) && Event->buttons() == Event->button())
            State().WindowPressed = WidgetPressedOn(Window, Event->position().toPoint());
        const bool Released = Event->type() == QEvent::MouseButtonRelease;
        if (!Released && (Event->type() != QEvent::MouseMove || Event->buttons() == Qt::NoButton))
            return;
        const bool Dropped = !State().WindowPressed && !QWidget::mouseGrabber() && !QApplication::activePopupWidget();
        if (Released && Event->buttons() == Qt::NoButton)
            State().WindowPressed = nullptr;
        QWidget* Captor = GetCapture();
        if (!Dropped || !Captor)
            return;
        if (std::optional<TLMessage> Message = MouseMessageFor(Captor, Event))
            detail::DeliverQtMessage(Captor, *Message);
    }

    static bool TranslateMouse(QObject* Watched, QMouseEvent* Event)
    {
        const QPointer<QWidget> Widget = Receiver(Watched);
        if (!Widget || !IsFirstDelivery(Widget, Event, Event->globalPosition(), TPassing::AsCopy))
            return false;
        const uint32_t Msg = MouseMessage(Event).first;
        QWidget* Captor = GetCapture();
        QPointer<QWidget> Target = Captor ? Captor : HookedControlFor(Widget);
        if (!Target && !Captor && IsPress(Event) && Event->button() == Qt::LeftButton)
            NotifyParentsOfPress(Widget, Event);
        if (!Msg || !Target)
            return !Widget;
        if (!Captor && Event->type() != QEvent::MouseButtonRelease)
            SendSetCursor(Target, ControlOf(Widget), Msg);
        if (!Target)
            return !Widget;
        TLMessage Message = *MouseMessageFor(Target, Event);
        return Swallows(detail::DeliverQtMessage(Target, Message), Widget);
    }

    // A left press on a windowed control that is not hooked is told to every
    // hooked ancestor before the control gets it, as a child's press is.
    static void NotifyParentsOfPress(QWidget* Widget, const QMouseEvent* Event)
    {
        QList<QPointer<QWidget>> Hooked;
        if (QWidget* Pressed = ControlOf(Widget))
            for (QWidget* P = ParentControl(Pressed); P; P = ParentControl(P))
                if (IsWindowProcReplaced(P))
                    Hooked << P;
        for (const QPointer<QWidget>& P : Hooked) {
            if (!P)
                continue;
            TLMessage Message {LM_PARENTNOTIFY, MakeLParam(int(LM_LBUTTONDOWN), 0), ClientLParam(P, Event->globalPosition())};
            detail::DeliverQtMessage(P, Message);
        }
    }

    static void SendSetCursor(QWidget* Target, QWidget* Over, uint32_t MouseMessage)
    {
        TLMessage Message {LM_SETCURSOR, intptr_t(Over), MakeLParam(int(HTCLIENT), int(MouseMessage))};
        detail::DeliverQtMessage(Target, Message);
    }

    static bool HandleWheel(QObject* Watched, QWheelEvent* Event)
    {
        TrackPointer(Event);
        const QPointer<QWidget> Widget = Receiver(Watched);
        if (!Widget || !IsFirstDelivery(Widget, Event, Event->globalPosition(), TPassing::AsCopy))
            return false;
        QWidget* Captor = GetCapture();
        QWidget* Target = Captor ? Captor : HookedControlFor(Widget);
        const QPoint Delta = Event->angleDelta();
        if (!Target || Delta.isNull())
            return false;
        const bool Vertical = Delta.y() != 0;
        const int Amount = Vertical ? Delta.y() : Delta.x();
        TLMessage Message {Vertical ? LM_MOUSEWHEEL : LM_MOUSEHWHEEL, MakeLParam(int(KeyFlags(Event->buttons(), Event->modifiers())), Amount),
                           ClientLParam(Target, Event->globalPosition())};
        return Swallows(detail::DeliverQtMessage(Target, Message), Widget);
    }

    static bool HandleKey(QObject* Watched, QKeyEvent* Event)
    {
        TrackKey(Event);
        const QPointer<QWidget> Widget = Receiver(Watched);
        if (!Widget || !IsFirstDelivery(Widget, Event, {}, TPassing::AsItself))
            return false;
        const QPointer<QWidget> Target = HookedControlFor(Widget);
        if (!Target)
            return false;
        const intptr_t Key = VirtualKeyFromQtKey(Event->key() | int(Event->modifiers() & Qt::KeypadModifier));
        if (Event->type() == QEvent::KeyRelease) {
            TLMessage Up {LM_KEYUP, Key};
            return Swallows(detail::DeliverQtMessage(Target, Up), Widget);
        }
        TLMessage Down {LM_KEYDOWN, Key};
        bool Consumed = detail::DeliverQtMessage(Target, Down);
        // One Qt event holds both: consuming either keeps Qt from typing it.
        for (const QChar Char : Event->text()) {
            if (!Target)
                break;
            TLMessage Typed {LM_CHAR, Char.unicode()};
            Consumed = detail::DeliverQtMessage(Target, Typed) || Consumed;
        }
        return Swallows(Consumed, Widget);
    }

    // Shortcuts stay Qt's; the override only starts a new key delivery.
    static bool HandleShortcutOverride(QObject* Watched, QKeyEvent* Event)
    {
        TrackModifiers(Event);
        if (QWidget* Widget = Receiver(Watched))
            IsFirstDelivery(Widget, Event, {}, TPassing::AsItself);
        return false;
    }

    static bool HandleContextMenu(QObject* Watched, QContextMenuEvent* Event)
    {
        TrackModifiers(Event);
        // Also over a control that is not hooked: a handle or the capture took the press.
        if (Event->reason() == QContextMenuEvent::Mouse && std::exchange(State().RightPressConsumed, false))
            return true;
        const QPointer<QWidget> Widget = Receiver(Watched);
        if (!Widget || !IsFirstDelivery(Widget, Event, Event->globalPos(), TPassing::AsCopy))
            return false;
        QWidget* Target = HookedControlFor(Widget);
        if (!Target)
            return false;
        TLMessage Message {LM_CONTEXTMENU, intptr_t(ControlOf(Widget)), MakeLParam(Event->globalX(), Event->globalY())};
        return Swallows(detail::DeliverQtMessage(Target, Message), Widget);
    }

    static bool HandleDeactivate(QObject* Watched)
    {
        QWidget* Form = Receiver(Watched);
        if (!Form || !Form->isWindow() || !IsWindowProcReplaced(Form))
            return false;
        TLMessage Message {LM_CANCELMODE};
        detail::DeliverQtMessage(Form, Message);
        return false;
    }

    static bool HandlePosted(QObject* Watched, detail::TPostedMessageEvent* Event)
    {
        if (Watched->isWidgetType())
            detail::DeliverPostedMessage(static_cast<QWidget*>(Watched), Event->Message);
        return true;
    }
};

void HoldTracking(QWidget* Widget)
{
    TTracking& Tracking = State().Trackings.Obtain(Widget);
    if (Tracking.Holds++ > 0)
        return;
    Tracking.Before = Widget->hasMouseTracking();
    Widget->setMouseTracking(true);
}

void ReleaseTracking(QWidget* Widget)
{
    TTracking* Tracking = State().Trackings.Find(Widget);
    if (!Tracking || --Tracking->Holds > 0)
        return;
    Widget->setMouseTracking(Tracking->Before);
    State().Trackings.Erase(Widget);
}

// Moves without a button reach a widget only while it tracks the mouse: the
// control itself, its inner parts and the graphic controls it receives for.
QList<QWidget*> WidgetsToTrack(QWidget* Control)
{
    QList<QWidget*> Result {Control};
    for (QWidget* Child : Control->findChildren<QWidget*>()) {
        const bool Part = ControlOf(Child) == Control;
        const bool Graphic = IsControl(Child) && !IsWinControl(Child) && ParentControl(Child) == Control;
        if (!Child->isWindow() && (Part || Graphic))
            Result.append(Child);
    }
    return Result;
}

} // namespace

void detail::EnsureMessageSource()
{
    if (State().Source || !qApp)
        return;
    State().Source = new TMessageSource(qApp);
    qApp->installEventFilter(State().Source);
}

void detail::WindowProcReplaced(QWidget* Widget)
{
    EnsureMessageSource();
    QList<QPointer<QWidget>>& Tracked = State().TrackedBy.Obtain(Widget);
    for (QWidget* Part : WidgetsToTrack(Widget)) {
        HoldTracking(Part);
        Tracked.append(Part);
    }
}

void detail::WindowProcRestored(QWidget* Widget)
{
    QList<QPointer<QWidget>>* Tracked = State().TrackedBy.Find(Widget);
    if (!Tracked)
        return;
    for (QWidget* Part : std::as_const(*Tracked)) {
        if (Part)
            ReleaseTracking(Part);
    }
    State().TrackedBy.Erase(Widget);
}

int16_t GetKeyState(int VirtualKey)
{
    detail::EnsureMessageSource();
    const bool* Entry = KeyDown(VirtualKey);
    return Entry && *Entry ? int16_t(-128) : int16_t(0);
}

QPoint GetCursorPos()
{
    detail::EnsureMessageSource();
    return State().CursorPos.value_or(QCursor::pos());
}

QWidget* GetForegroundWindow()
{
    return QApplication::activeWindow();
}

QWidget* ChildWindowFromPoint(const QWidget* Window, QPoint ScreenPoint)
{
    if (!Window)
        return nullptr;
    const QPoint Local = Window->mapFromGlobal(ScreenPoint);
    if (!Window->rect().contains(Local))
        return nullptr;
    QWidget* Child = Window->childAt(Local);
    return Child ? Child : const_cast<QWidget*>(Window);
}

} // namespace gripix::platform
