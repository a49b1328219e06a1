// Window-procedure chains: per widget, the installed replacements bottom
// first, each known by the id of its hook so that a removed one can be found
// missing instead of called. Dispatch frames tell the default procedure
// whether the message it sees stands for a Qt event that Qt must now handle.

#include <gripix/platform/wndproc_p.h>

#include <gripix/platform/application.h>
#include <gripix/platform/messagesource_p.h>
#include <gripix/platform/widgetmap_p.h>

#include <QCoreApplication>
#include <QWidget>
#include <vector>

namespace gripix::platform {

namespace {

struct TChainEntry {
    uint64_t Id = 0;
    TWndMethod Procedure;
};
using TChain = std::vector<TChainEntry>;

detail::TWidgetMap<TChain>& Chains()
{
    static detail::TWidgetMap<TChain> Map;
    return Map;
}

uint64_t NextHookId()
{
    static uint64_t Last = 0;
    return ++Last;
}

enum class TOrigin : uint8_t {
    QtEvent, // the message stands for a Qt event
    Other,   // Perform, PostMessage
};

struct TDispatchFrame {
    TOrigin Origin = TOrigin::Other;
    bool DefaultReached = false;
};

// Innermost dispatch last; nested Perform calls push their own frame.
std::vector<TDispatchFrame*>& Frames()
{
    static std::vector<TDispatchFrame*> Stack;
    return Stack;
}

class TFrameScope {
public:
    explicit TFrameScope(TOrigin Origin)
        : Frame {Origin} { Frames().push_back(&Frame); }
    ~TFrameScope() { Frames().pop_back(); }
    TFrameScope(const TFrameScope&) = delete;
    TFrameScope& operator=(const TFrameScope&) = delete;

    bool DefaultReached() const { return Frame.DefaultReached; }

private:
    TDispatchFrame Frame;
};

void DefaultWindowProc(TLMessage&)
{
    if (!Frames().empty() && Frames().back()->Origin == TOrigin::QtEvent)
        Frames().back()->DefaultReached = true;
}

// The procedure Offset places below the hook Id (0: the hook itself), copied
// so that it survives its own removal while it runs; the default procedure
// when the hook or the place is gone.
TWndMethod ProcedureAt(const QWidget* Widget, uint64_t Id, int Offset)
{
    const TChain* Chain = Chains().Find(Widget);
    if (!Chain)
        return DefaultWindowProc;
    for (size_t Index = 0; Index < Chain->size(); ++Index) {
        if ((*Chain)[Index].Id != Id)
            continue;
        const ptrdiff_t Place = ptrdiff_t(Index) - Offset;
        return Place < 0 ? TWndMethod(DefaultWindowProc) : (*Chain)[size_t(Place)].Procedure;
    }
    return DefaultWindowProc;
}

TWndMethod TopProcedure(const QWidget* Widget)
{
    const TChain* Chain = Chains().Find(Widget);
    return Chain ? Chain->back().Procedure : TWndMethod(DefaultWindowProc);
}

// Where messages from Qt enter the chains: nothing thrown may reach Qt's loop.
bool Dispatch(QWidget* Widget, TLMessage& Message, TOrigin Origin)
{
    TFrameScope Scope(Origin);
    try {
        TopProcedure(Widget)(Message);
    } catch (const std::exception& E) {
        Application::HandleException(Widget, E);
    }
    return !Scope.DefaultReached();
}

} // namespace

QEvent::Type detail::TPostedMessageEvent::EventType()
{
    static const auto Type = QEvent::Type(QEvent::registerEventType());
    return Type;
}

bool detail::DeliverQtMessage(QWidget* Widget, TLMessage& Message)
{
    return Dispatch(Widget, Message, TOrigin::QtEvent);
}

void detail::DeliverPostedMessage(QWidget* Widget, TLMessage& Message)
{
    Dispatch(Widget, Message, TOrigin::Other);
}

bool detail::AnyWindowProcReplaced()
{
    return !Chains().IsEmpty();
}

intptr_t Perform(QWidget* Widget, uint32_t Msg, intptr_t WParam, intptr_t LParam)
{
    TLMessage Message {Msg, WParam, LParam};
    Perform(Widget, Message);
    return Message.Result;
}

void Perform(QWidget* Widget, TLMessage& Message)
{
    if (!Widget)
        return;
    TFrameScope Scope(TOrigin::Other);
    TopProcedure(Widget)(Message);
}

void PostMessage(QWidget* Widget, uint32_t Msg, intptr_t WParam, intptr_t LParam)
{
    if (!Widget)
        return;
    detail::EnsureMessageSource();
    QCoreApplication::postEvent(Widget, new detail::TPostedMessageEvent({Msg, WParam, LParam}));
}

TWndMethod WindowProc(QWidget* Widget)
{
    const TChain* Chain = Widget ? Chains().Find(Widget) : nullptr;
    if (!Chain)
        return DefaultWindowProc;
    return [Target = QPointer<QWidget>(Widget), Id = Chain->back().Id](TLMessage& Message) {
        ProcedureAt(Target, Id, 0)(Message);
    };
}

bool IsWindowProcReplaced(const QWidget* Widget)
{
    return Chains().Find(Widget) != nullptr;
}

TWndProcHook::~TWndProcHook()
{
    Remove();
}

void TWndProcHook::Install(QWidget* Widget, TWndMethod Procedure)
{
    Remove();
    if (!Widget)
        return;
    Target = Widget;
    Id = NextHookId();
    TChain& Chain = Chains().Obtain(Widget);
    Chain.push_back({Id, std::move(Procedure)});
    if (Chain.size() == 1)
        detail::WindowProcReplaced(Widget);
}

void TWndProcHook::Remove()
{
    TChain* Chain = Target ? Chains().Find(Target) : nullptr;
    if (Chain) {
        std::erase_if(*Chain, [this](const TChainEntry& Entry) { return Entry.Id == Id; });
        if (Chain->empty()) {
            Chains().Erase(Target);
            detail::WindowProcRestored(Target);
        }
    }
    Target = nullptr;
    Id = 0;
}

bool TWndProcHook::IsInstalled() const
{
    const TChain* Chain = Target ? Chains().Find(Target) : nullptr;
    return Chain && std::any_of(Chain->begin(), Chain->end(), [this](const TChainEntry& Entry) { return Entry.Id == Id; });
}

TWndMethod TWndProcHook::Previous() const
{
    return [Widget = Target, Self = Id](TLMessage& Message) { ProcedureAt(Widget, Self, 1)(Message); };
}

} // namespace gripix::platform
