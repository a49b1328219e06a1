// Layout release (layoutrelease_p.h). A freed layout is replaced by one that
// places nothing; a freed splitter lets go of its widgets. Neither refers to
// a widget afterwards, so that a child destroyed later leaves nothing
// dangling.

#include <gripix/platform/layoutrelease_p.h>

#include <gripix/platform/controls_p.h>

#include <QChildEvent>
#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <utility>

namespace gripix::platform {

namespace {

// Stands in for a freed container's layout. It places nothing, and it reports
// the size limits of the layout it replaced, so that the layouts around the
// container and a window's minimum size stay as they were: the container
// still has room for the children it held. Widgets added to it later are
// kept as items (Qt removes them again when they go) but not placed either.
class TFrozenLayout final : public QLayout {
public:
    explicit TFrozenLayout(const QLayout& Replaced)
        : Hint(Replaced.sizeHint())
        , Minimum(Replaced.minimumSize())
        , Maximum(Replaced.maximumSize())
        , Directions(Replaced.expandingDirections())
    {
        setContentsMargins(0, 0, 0, 0);
        setSizeConstraint(Replaced.sizeConstraint());
    }
    ~TFrozenLayout() override { qDeleteAll(Items); }

    // The replaced layout lives on, emptied of widgets, for code that still
    // holds it (a form's generated members do).
    void Keep(std::unique_ptr<QWidget> Keeper) { ReplacedKeeper = std::move(Keeper); }

    void addItem(QLayoutItem* Item) override { Items.append(Item); }
    int count() const override { return int(Items.size()); }
    QLayoutItem* itemAt(int Index) const override { return Items.value(Index); }
    QLayoutItem* takeAt(int Index) override { return Index >= 0 && Index < Items.size() ? Items.takeAt(Index) : nullptr; }
    QSize sizeHint() const override { return Hint; }
    QSize minimumSize() const override { return Minimum; }
    QSize maximumSize() const override { return Maximum; }
    Qt::Orientations expandingDirections() const override { return Directions; }

private:
    QList<QLayoutItem*> Items;
    QSize Hint;
    QSize Minimum;
    QSize Maximum;
    Qt::Orientations Directions;
    std::unique_ptr<QWidget> ReplacedKeeper;
};

// Takes every widget out of a layout tree; spacers and nested layouts stay.
void ReleaseWidgets(QLayout* Layout)
{
    for (int Index = Layout->count() - 1; Index >= 0; --Index) {
        QLayoutItem* Item = Layout->itemAt(Index);
        if (QLayout* Nested = Item->layout())
            ReleaseWidgets(Nested);
        else if (Item->widget())
            delete Layout->takeAt(Index);
    }
}

bool IsDockTitle(const QWidget* Container)
{
    const auto* Dock = qobject_cast<const QDockWidget*>(Container->parentWidget());
    return Dock && Dock->titleBarWidget() == Container;
}

// A main window's, a dock widget's and a bar's layouts place their own parts
// (central widget, bars, docks, title, buttons, size grip), and so do a
// dock's title bar and the window that holds floating docks tabbed together;
// a stacked layout switches pages: those stay. The main window also reads
// its tool bars' layouts as the kind it made, and a status bar replaces its
// layout whenever it changes.
QLayout* FreeableLayout(QWidget* Container)
{
    QLayout* Layout = Container->layout();
    if (!Layout || qobject_cast<QStackedLayout*>(Layout) || qobject_cast<QMainWindow*>(Container)
        || qobject_cast<QDockWidget*>(Container) || qobject_cast<QToolBar*>(Container)
        || qobject_cast<QStatusBar*>(Container) || qobject_cast<QMenuBar*>(Container)
        || IsDockTitle(Container) || Container->inherits("QDockWidgetGroupWindow"))
        return nullptr;
    return Layout;
}

QSplitter* SplitterOf(QWidget* Control)
{
    auto* Splitter = qobject_cast<QSplitter*>(Control->parentWidget());
    return Splitter && Splitter->indexOf(Control) >= 0 ? Splitter : nullptr;
}

// Whether the container's layout or splitter places Control. A freed
// container's layout holds none of its children: that is asked first, as
// the siblings of a control just freed come next.
bool PlacedByContainer(QWidget* Control)
{
    QWidget* Container = Control->parentWidget();
    return Container && (SplitterOf(Control) || (detail::IsInForeignLayout(Control) && FreeableLayout(Container)));
}

void FreeLayout(QWidget* Container, QLayout* Layout)
{
    auto* Frozen = new TFrozenLayout(*Layout);
    ReleaseWidgets(Layout);
    // Setting a layout on another widget takes it off its old one; with no
    // widget left in it, none moves along.
    auto Keeper = std::make_unique<QWidget>();
    Keeper->setLayout(Layout);
    Frozen->Keep(std::move(Keeper));
    Container->setLayout(Frozen);
}

// The splitter drops each widget as if it had left: it forgets it and its
// handle, and no longer places it. The event goes to the splitter alone; the
// widgets stay its children. Each drop lays out the widgets still held and
// sets the splitter's own size limits from them, so those, its bounds and
// the widgets' bounds are put back afterwards: the splitter keeps the room
// it had, as a freed layout does.
void FreeSplitter(QSplitter* Splitter)
{
    const QSize Minimum = Splitter->minimumSize();
    const QSize Maximum = Splitter->maximumSize();
    QList<std::pair<QPointer<QWidget>, QRect>> Bounds {{Splitter, Splitter->geometry()}};
    for (QWidget* Child : Splitter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Bounds.append({Child, Child->geometry()});
    while (Splitter->count() > 0) {
        QChildEvent Dropped(QEvent::ChildRemoved, Splitter->widget(Splitter->count() - 1));
        static_cast<QObject*>(Splitter)->event(&Dropped);
    }
    Splitter->setMinimumSize(Minimum);
    Splitter->setMaximumSize(Maximum);
    for (const auto& [Widget, Rect] : std::as_const(Bounds))
        if (Widget)
            Widget->setGeometry(Rect);
}

// The scroll area that sizes Content to its viewport, if one does.
QScrollArea* FittingScrollArea(QWidget* Content)
{
    QWidget* Viewport = Content->parentWidget();
    auto* Area = qobject_cast<QScrollArea*>(Viewport ? Viewport->parentWidget() : nullptr);
    return Area && Area->widget() == Content && Area->widgetResizable() ? Area : nullptr;
}

// What a scroll area scrolls keeps its size instead of following the viewport.
void KeepScrolledSize(QWidget* Content)
{
    if (QScrollArea* Area = FittingScrollArea(Content))
        Area->setWidgetResizable(false);
}

bool NeedsFreeing(QWidget* Control)
{
    return PlacedByContainer(Control) || FittingScrollArea(Control);
}

void FreeNow(QWidget* Control)
{
    KeepScrolledSize(Control);
    if (!PlacedByContainer(Control))
        return;
    QWidget* Container = Control->parentWidget();
    if (QSplitter* Splitter = SplitterOf(Control))
        FreeSplitter(Splitter);
    else
        FreeLayout(Container, FreeableLayout(Container));
    KeepScrolledSize(Container);
}

bool HoldsWidgets(const QLayout* Layout)
{
    for (int Index = 0; Index < Layout->count(); ++Index) {
        QLayoutItem* Item = Layout->itemAt(Index);
        if (Item->widget() || (Item->layout() && HoldsWidgets(Item->layout())))
            return true;
    }
    return false;
}

} // namespace

bool PlacesChildren(const QWidget* Container)
{
    if (const auto* Splitter = qobject_cast<const QSplitter*>(Container))
        return Splitter->count() > 0;
    const QLayout* Layout = Container->layout();
    return Layout && !dynamic_cast<const TFrozenLayout*>(Layout) && HoldsWidgets(Layout);
}

void LetGoOfNewChild(QWidget* Control)
{
    if (QSplitter* Splitter = SplitterOf(Control))
        FreeSplitter(Splitter);
}

// Containers wait here until they are shown: only then has their layout
// given their children the bounds they are freed at.
class TLayoutRelease::TShowWatch final : public QObject {
public:
    void Wait(QWidget* Control)
    {
        if (!Waiting.contains(Control))
            Waiting.append(Control);
        Control->parentWidget()->installEventFilter(this);
    }
    void Forget(QWidget* Control) { Waiting.removeAll(Control); }
    void ForgetAll()
    {
        for (const QPointer<QWidget>& Control : std::as_const(Waiting))
            if (Control && Control->parentWidget())
                Control->parentWidget()->removeEventFilter(this);
        Waiting.clear();
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Show)
            return false;
        Watched->removeEventFilter(this);
        QList<QPointer<QWidget>> Shown;
        Waiting.removeIf([&](const QPointer<QWidget>& Control) {
            if (Control && Control->parentWidget() != Watched)
                return false;
            Shown.append(Control);
            return true;
        });
        for (const QPointer<QWidget>& Control : std::as_const(Shown))
            if (Control)
                FreeNow(Control);
        return false;
    }

private:
    QList<QPointer<QWidget>> Waiting;
};

TLayoutRelease::TLayoutRelease()
    : ShowWatch(std::make_unique<TShowWatch>())
{
}

TLayoutRelease::~TLayoutRelease() = default;

void TLayoutRelease::Free(QWidget* Control)
{
    if (!Control || !NeedsFreeing(Control))
        return;
    if (Control->parentWidget()->isVisible())
        FreeNow(Control);
    else
        ShowWatch->Wait(Control);
}

void TLayoutRelease::Forget(QWidget* Control)
{
    ShowWatch->Forget(Control);
}

void TLayoutRelease::ForgetAll()
{
    ShowWatch->ForgetAll();
}

} // namespace gripix::platform
