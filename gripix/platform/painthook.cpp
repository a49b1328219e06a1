#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/painthook_p.h>
#include <gripix/platform/widgetmap_p.h>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <memory>

namespace gripix::platform {

namespace {

// A child of its widget, so it goes with it.
class TPaintHook : public QObject {
    Q_OBJECT
public:
    explicit TPaintHook(QWidget* Widget)
        : QObject(Widget) {}

    QObject* Receiver() const { return FReceiver; }

    void Set(QObject* Receiver, TNotifyEvent Handler)
    {
        // Without this, the destruction of an earlier receiver would clear the handler set now.
        disconnect(ReceiverGone);
        FHandler = std::move(Handler);
        FReceiver = FHandler ? Receiver : nullptr;
        auto* Widget = static_cast<QWidget*>(parent());
        if (!FHandler) {
            Widget->removeEventFilter(this);
        } else {
            // Qt moves a filter that is already installed instead of adding it twice, so replacing
            // a handler does not make it run twice per paint.
            Widget->installEventFilter(this);
            // The handler most likely calls into its receiver: it must not outlive it.
            if (Receiver)
                ReceiverGone = connect(Receiver, &QObject::destroyed, this, [this] { Set(nullptr, {}); });
        }
        Widget->update();
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint || !FHandler || Painting)
            return false;
        auto* Widget = static_cast<QWidget*>(Watched);
        const QScopedValueRollback Guard(Painting, true);
        // The widget paints itself first; the hook draws over it.
        static_cast<QObject*>(Widget)->event(Event);
        // The handler may replace or remove itself while it runs.
        const TNotifyEvent Handler = FHandler;
        // Begun by the handler's first drawing, if it draws.
        QPainter Painter;
        TCanvas& Canvas = ControlCanvas(Widget);
        Canvas.BeginPaint(&Painter, static_cast<QPaintEvent*>(Event)->rect());
        RunGuarded(FReceiver, [&] { Handler(Widget); });
        Canvas.EndPaint();
        return true;
    }

private:
    QPointer<QObject> FReceiver;
    TNotifyEvent FHandler;
    QMetaObject::Connection ReceiverGone;
    bool Painting = false;
};

// The canvases of widgets that are not forms, found without a walk over
// their children: the Parent's is asked on every paint, among thousands.
detail::TWidgetMap<std::unique_ptr<TCanvas>>& Canvases()
{
    static detail::TWidgetMap<std::unique_ptr<TCanvas>> Instance;
    return Instance;
}

// Direct children only, or the hook of a nested widget could be taken for this widget's own.
template <typename TChild>
TChild* ChildOf(const QWidget* Widget)
{
    return Widget->findChild<TChild*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void SetOnPaint(QWidget* Widget, QObject* Receiver, TNotifyEvent Handler)
{
    if (!Widget)
        return;
    auto* Hook = ChildOf<TPaintHook>(Widget);
    if (!Hook && !Handler)
        return;
    if (!Hook)
        Hook = new TPaintHook(Widget);
    // Clearing the handler keeps the hook object, with its filter removed, for a later call to
    // reuse.
    Hook->Set(Receiver, std::move(Handler));
}

QObject* OnPaintReceiver(const QWidget* Widget)
{
    const auto* Hook = Widget ? ChildOf<TPaintHook>(Widget) : nullptr;
    return Hook ? Hook->Receiver() : nullptr;
}

TCanvas& ControlCanvas(QWidget* Widget)
{
    if (auto* Form = qobject_cast<TForm*>(Widget))
        return Form->Canvas();
    // The entry starts out null and is filled on first use; later calls return the same canvas.
    std::unique_ptr<TCanvas>& Canvas = Canvases().Obtain(Widget);
    if (!Canvas)
        Canvas = std::make_unique<TCanvas>(Widget);
    return *Canvas;
}

TOverlay::TOverlay(QWidget* Owner, QObject* Receiver, TNotifyEvent Handler)
    : QWidget(Owner)
    , Receiver(Receiver)
    , Handler(std::move(Handler))
{
    MarkNotAControl(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(Owner->rect());
    Owner->installEventFilter(this);
    // Drawn for the owner, in the owner's colours.
    FCanvas.SetPaletteOf(Owner);
    show();
}

void TOverlay::Invalidate(const QRect& Area)
{
    Dirty.Add(Area);
}

bool TOverlay::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parent() && Event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TOverlay::paintEvent(QPaintEvent* Event)
{
    if (!Handler || !Receiver)
        return;
    const TNotifyEvent Paint = Handler;
    // Between gestures the overlay shows nothing, and it is asked to paint
    // whenever something beneath it repaints: no painter unless it draws.
    QPainter Painter;
    FCanvas.BeginPaint(&Painter, Event->rect());
    RunGuarded(Receiver, [&] { Paint(parentWidget()); });
    FCanvas.EndPaint();
}

} // namespace gripix::platform

#include "painthook.moc"
