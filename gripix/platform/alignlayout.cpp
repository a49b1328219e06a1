// The dock layout of aligned controls (controls_p.h).

#include <gripix/platform/controls_p.h>

#include <gripix/platform/controls.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace gripix::platform::detail {

namespace {

// How an edge takes its part of the free rectangle; client takes all of it.
struct TEdge {
    TAlign Align;
    QRect (*Take)(QRect& Free, QSize Size);
};

constexpr TEdge Edges[] = {
    {alTop, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.top(), Free.width(), Size.height());
         Free.setTop(Free.top() + Size.height());
         return Part;
     }},
    {alBottom, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.y() + Free.height() - Size.height(), Free.width(), Size.height());
         Free.setHeight(Free.height() - Size.height());
         return Part;
     }},
    {alLeft, [](QRect& Free, QSize Size) {
         const QRect Part(Free.left(), Free.top(), Size.width(), Free.height());
         Free.setLeft(Free.left() + Size.width());
         return Part;
     }},
    {alRight, [](QRect& Free, QSize Size) {
         const QRect Part(Free.x() + Free.width() - Size.width(), Free.top(), Size.width(), Free.height());
         Free.setWidth(Free.width() - Size.width());
         return Part;
     }},
    {alClient, [](QRect& Free, QSize) { return Free; }},
};

bool IsAligned(const QWidget* Control)
{
    const TAlign Value = Align(Control);
    return Value != alNone && Value != alCustom;
}

class TAlignWatcher : public QObject {
public:
    explicit TAlignWatcher(QObject* Parent) : QObject(Parent) {}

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
        for (QObject* Object : Children) {
            QWidget* Child = qobject_cast<QWidget*>(Object);
            if (!Child || Child->isWindow() || Child->isHidden() || Align(Child) != Edge.Align)
                continue;
            const QRect Part = Edge.Take(Free, Child->size());
            Child->setGeometry(QRect(Part.topLeft(), Part.size().expandedTo({0, 0})));
        }
    }
}

} // namespace gripix::platform::detail
