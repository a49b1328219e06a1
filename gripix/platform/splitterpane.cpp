// Widgets of the component's own that a splitter does not take as panes.
#include <gripix/platform/splitterpane_p.h>

#include <QEvent>
#include <QSplitter>

namespace gripix::platform {

namespace {

// The splitter takes a child as a pane when it hears of it.
class TChildAddedFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override { return Event->type() == QEvent::ChildAdded; }
};

} // namespace

TNoPane::TNoPane(QWidget* Container)
{
    if (!qobject_cast<QSplitter*>(Container))
        return;
    Filter = std::make_unique<TChildAddedFilter>();
    Container->installEventFilter(Filter.get());
}

TNoPane::~TNoPane() = default;

void LeavePanes(QWidget* Part)
{
    QWidget* Splitter = qobject_cast<QSplitter*>(Part->parentWidget());
    if (!Splitter)
        return;
    // Taken off, the splitter lets go of the pane; put back, it takes none.
    Part->setParent(nullptr);
    const TNoPane Block(Splitter);
    Part->setParent(Splitter);
}

} // namespace gripix::platform
