// The dock layout of aligned controls (controls_p.h).

#include <gripix/platform/controls_p.h>

#include <gripix/platform/controls.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace gripix::platform::detail {

namespace {

// How an edge takes its part of the free rectangle; client takes all of it.
// Order is where a control stands from that edge: the nearest is docked first.
struct TEdge {
    TAlign Align;
    QRect (*Take)(QRect& Free, QSize Size);
    int (*Order)(const QRect& Bounds);
};

// clang-format off
constexpr TEdge Edges[] = {
    {alTop, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.top(), Free.width(), Size.height());
         Free.setTop(Free.top() + Size.height());
         return Part;
     }, [](const QRect& Bounds) { return Bounds.top(); }},
    {alBottom, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.y() + Free.height() - Size.height(), Free.width(), Size.height());
         Free.setHeight(Free.height() - Size.height());
         return Part;
     }, [](const QRect& Bounds) { return -(Bounds.y() + Bounds.height()); }},
    {alLeft, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.top(), Size.width(), Free.height());
         Free.setLeft(Free.left() + Size.width());
         return Part;
     }, [](const QRect& Bounds) { return Bounds.left(); }},
    {alRight, [](QRect& Free, QSize Size) {
         const QRect Part(Free.x() + Free.width() - Size.width(), Free.top(), Size.width(), Free.height());
         Free.setWidth(Free.width() - Size.width());
         return Part;
     }, [](const QRect& Bounds) { return -(Bounds.x() + Bounds.width()); }},
    {alClient, [](QRect& Free, QSize) { return Free; }, [](const QRect&) { return 0; }},
};
// clang-format on

bool IsAligned(const QWidget* Control)
{
    const TAlign Value = Align(Control);
    return Value != alNone && Value != alCustom;
}

class TAlignWatcher : public QObject {
public:
    explicit TAlignWatcher(QObject* Parent)
        : QObject(Parent) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::Resize:
        case QEvent::ChildRemoved:
            ArrangeAligned(static_cast<QWidget*>(Watched));
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            HandleVisibilityChange(static_cast<QWidget*>(Watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A container is watched for its own resizes, a child for its visibility;
    // one widget can be both.
    static void HandleVisibilityChange(QWidget* Child)
    {
        if (IsAligned(Child) && Child->parentWidget())
            ArrangeAligned(Child->parentWidget());
    }
};

TAlignWatcher* Watcher()
{
    static QPointer<TAlignWatcher> Instance;
    if (!Instance)
        Instance = new TAlignWatcher(qApp);
    return Instance;
}

} // namespace

void WatchAligned(QWidget* Control)
{
    Control->installEventFilter(Watcher());
    if (QWidget* Parent = Control->parentWidget())
        Parent->installEventFilter(Watcher());
}

void ArrangeAligned(QWidget* Container)
{
    QRect Free = ClientRect(Container).ToQRect().translated(ClientOrigin(Container));
    const QObjectList Children = Container->children();
    for (const TEdge& Edge : Edges) {
        QList<QWidget*> Docked;
        for (QObject* Object : Children) {
            QWidget* Child = qobject_cast<QWidget*>(Object);
            if (Child && !Child->isWindow() && !Child->isHidden() && Align(Child) == Edge.Align)
                Docked.append(Child);
        }
        // As designed layouts expect: a stored position, not the z-order, keeps
        // the stacking; equal positions stack in child order.
        std::stable_sort(Docked.begin(), Docked.end(), [&Edge](const QWidget* A, const QWidget* B) {
            return Edge.Order(A->geometry()) < Edge.Order(B->geometry());
        });
        for (QWidget* Child : Docked) {
            const QRect Part = Edge.Take(Free, Child->size());
            Child->setGeometry(QRect(Part.topLeft(), Part.size().expandedTo(SmallestSize(Child))));
        }
    }
}

} // namespace gripix::platform::detail
