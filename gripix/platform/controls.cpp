// The control model on Qt widgets (controls.h): inner parts, the control
// tree, per-control values in dynamic properties, bounds in the parent
// control's client coordinates, page controls.

#include <gripix/platform/controls.h>

#include <gripix/platform/controls_p.h>
#include <gripix/platform/painting_p.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace gripix::platform {

namespace {

// Marks: a dynamic property that is there or not, read by its name alone.
constexpr char InnerPartProperty[] = "gripixInnerPart";
constexpr char ControlProperty[] = "gripixControl";
constexpr char NotAControlProperty[] = "gripixNotAControl";
constexpr char GraphicControlProperty[] = "gripixGraphicControl";

constexpr char ClientOffsetProperty[] = "gripixClientOffset";

constexpr char TagProperty[] = "Tag";
constexpr char AlignProperty[] = "Align";
constexpr char CursorProperty[] = "Cursor";
constexpr char ColorProperty[] = "Color";

// The names of an object's dynamic properties, copied once for several
// looks: every copy takes and drops a reference to the shared list, and the
// control tree asks a widget for several marks at a time.
class TDynamicNames {
public:
    explicit TDynamicNames(const QObject* Object)
        : Names(Object->dynamicPropertyNames())
    {
    }
    bool Has(QByteArrayView Name) const
    {
        return std::any_of(Names.begin(), Names.end(), [Name](const QByteArray& Each) { return QByteArrayView(Each) == Name; });
    }

private:
    const QList<QByteArray> Names;
};

bool HasDynamicProperty(const QObject* Object, const char* Name)
{
    return TDynamicNames(Object).Has(Name);
}

// Qt looks a name up among the properties the class declares before the
// object's dynamic ones: dozens of string compares per widget class, and
// the tags are read on every message. Whether a class declares one of the
// names above is remembered, and an object without the dynamic property
// answers at once.
QVariant ReadProperty(const QObject* Object, const char* Name)
{
    static QHash<std::pair<const QMetaObject*, const char*>, bool> Declared;
    const QMetaObject* Meta = Object->metaObject();
    const std::pair Key(Meta, Name);
    auto Found = Declared.constFind(Key);
    if (Found == Declared.cend())
        Found = Declared.insert(Key, Meta->indexOfProperty(Name) >= 0);
    if (!*Found && !HasDynamicProperty(Object, Name))
        return {};
    return Object->property(Name);
}

// A mark is never read for its value: for an object that has it, reading
// would pay the declared-property lookup, on every control of every step.
bool HasFlag(const QWidget* Widget, const char* Mark)
{
    return HasDynamicProperty(Widget, Mark);
}

void SetFlag(QWidget* Widget, const char* Mark, bool On)
{
    // An invalid value removes the dynamic property.
    Widget->setProperty(Mark, On ? QVariant(true) : QVariant());
}

template <typename T>
bool Is(const QWidget* Widget)
{
    return qobject_cast<const T*>(Widget) != nullptr;
}

bool IsViewportOf(const QWidget* Part, const QWidget* Owner)
{
    const auto* Area = qobject_cast<const QAbstractScrollArea*>(Owner);
    return Area && Area->viewport() == Part;
}

// The content of a scroll area sits on its viewport.
bool IsScrollAreaContent(const QWidget* Part, const QWidget* Owner)
{
    // Owner is the viewport here, so the scroll area is the grandparent of the part.
    const auto* Area = qobject_cast<const QScrollArea*>(Owner ? Owner->parentWidget() : nullptr);
    return Area && Area->widget() == Part;
}

// Inner parts that hold controls again: the pages of a tab widget, what a
// scroll area scrolls, the parts our own composite widgets mark. Whatever
// sits on any other inner part (the scroll buttons of a tab bar, an item
// editor on a list's viewport) is a part as well.
bool HoldsControls(const QWidget* Part)
{
    const QWidget* Owner = Part->parentWidget();
    return HasFlag(Part, InnerPartProperty) || (Is<QStackedWidget>(Part) && Is<QTabWidget>(Owner))
        || (IsViewportOf(Part, Owner) && Is<QScrollArea>(Owner)) || IsScrollAreaContent(Part, Owner);
}

// The parts Qt's composite widgets are made of, by what their owner is.
using TInnerPartRule = bool (*)(const QWidget* Part, const QWidget* Owner);

// clang-format off
constexpr TInnerPartRule InnerPartRules[] = {
    IsScrollAreaContent,
    // Scroll bars, headers, a table's corner button, the margins' widgets.
    [](const QWidget*, const QWidget* Owner) { return Is<QAbstractScrollArea>(Owner); },
    // A window's or a status bar's grip is the window's frame.
    [](const QWidget* Part, const QWidget*) { return Is<QSizeGrip>(Part); },
    [](const QWidget* Part, const QWidget* Owner) {
        return Is<QTabWidget>(Owner) && (Is<QTabBar>(Part) || Is<QStackedWidget>(Part));
    },
    [](const QWidget*, const QWidget* Owner) { return Is<QAbstractSpinBox>(Owner) || Is<QComboBox>(Owner); },
    [](const QWidget*, const QWidget* Owner) { return IsInnerPart(Owner) && !HoldsControls(Owner); },
};
// clang-format on

bool IsGraphic(const QWidget* Widget)
{
    return Is<QLabel>(Widget) || HasFlag(Widget, GraphicControlProperty);
}

bool LayoutHolds(const QLayout* Layout, const QWidget* Widget)
{
    // Nested layouts are searched as well, but not the layouts of child widgets: those arrange the
    // children of another parent.
    for (int Index = 0; Index < Layout->count(); ++Index) {
        QLayoutItem* Item = Layout->itemAt(Index);
        if (Item->widget() == Widget || (Item->layout() && LayoutHolds(Item->layout(), Widget)))
            return true;
    }
    return false;
}

QTabWidget* PageControlOf(const QWidget* Page)
{
    const QWidget* Stack = Page ? Page->parentWidget() : nullptr;
    auto* Tabs = qobject_cast<QTabWidget*>(Stack ? Stack->parentWidget() : nullptr);
    // The indexOf test is needed because pages are not the only grandchildren of a tab widget: a
    // scroll button of its tab bar gets this far too, and has index -1.
    return Tabs && Tabs->indexOf(const_cast<QWidget*>(Page)) >= 0 ? Tabs : nullptr;
}

// The pages of a tab widget, in page order, are what its inner stack lists.
const QStackedWidget* AsPageStack(const QWidget* Widget)
{
    const auto* Stack = qobject_cast<const QStackedWidget*>(Widget);
    // A stacked widget that is a control in its own right is no page stack; its children are then
    // listed like those of any other container.
    return Stack && IsInnerPart(Stack) ? Stack : nullptr;
}

// How a widget lists one of its children (its pages aside): as a control,
// through an inner part that lists its own children in turn, or not at all.
enum class TListing : uint8_t {
    None,
    AsControl,
    Through
};

// The cases exclude each other in this order: a child window belongs to no container, a control is
// listed itself, and an inner part is opened up only if it can hold controls. ListsControlAt uses
// the same verdicts, so a change here reaches both searches.
TListing ListingOf(const QWidget* Child)
{
    if (Child->isWindow())
        return TListing::None;
    if (IsControl(Child))
        return TListing::AsControl;
    if (IsInnerPart(Child) && HoldsControls(Child))
        return TListing::Through;
    return TListing::None;
}

// With a screen point, only the controls whose bounds hold it; testing the
// bounds first keeps a search over many children cheap.
void AppendControls(const QWidget* Container, QList<QWidget*>& Result, const std::optional<QPoint>& ScreenPoint = {})
{
    // geometry() is in the coordinates of the direct parent, so the screen point is mapped anew
    // for each container the recursion enters. An inner part that misses the point is skipped with
    // everything in it.
    const QPoint Local = ScreenPoint ? Container->mapFromGlobal(*ScreenPoint) : QPoint();
    const auto Holds = [&](const QWidget* Child) { return !ScreenPoint || Child->geometry().contains(Local); };
    if (const QStackedWidget* Stack = AsPageStack(Container)) {
        for (int Index = 0; Index < Stack->count(); ++Index)
            if (Holds(Stack->widget(Index)))
                Result.append(Stack->widget(Index));
        return;
    }
    // Qt keeps sibling widgets in stacking order here, a raised one moving to the end, so of two
    // overlapping siblings the later in the result is on top.
    for (QObject* Object : Container->children()) {
        if (!Object->isWidgetType())
            continue;
        auto* Child = static_cast<QWidget*>(Object);
        if (!Holds(Child))
            continue;
        switch (ListingOf(Child)) {
        case TListing::AsControl:
            Result.append(Child);
            break;
        case TListing::Through:
            AppendControls(Child, Result, ScreenPoint);
            break;
        case TListing::None:
            break;
        }
    }
}

// Points in the client coordinates of a control's parent control, to and
// from the coordinates of its parent widget (an inner part, maybe).
QPoint FromParentClient(const QWidget* Control, QPoint Point)
{
    const QWidget* Owner = ParentControl(Control);
    const QWidget* Parent = Control->parentWidget();
    // Client origin first, then down to the direct parent. With an origin of (0, 20) and an inner
    // part at (5, 30) in the owner, client point (10, 40) is (10, 60) in the owner and (5, 30) in
    // the part. Without a parent control, as for a window, the point stays as it is.
    return Owner && Parent ? Parent->mapFrom(Owner, Point + detail::ClientOrigin(Owner)) : Point;
}

QPoint ToParentClient(const QWidget* Control, QPoint Point)
{
    const QWidget* Owner = ParentControl(Control);
    const QWidget* Parent = Control->parentWidget();
    // The exact reverse of FromParentClient; the two must change together, or reading a control's
    // bounds and setting them again would move it.
    return Owner && Parent ? Parent->mapTo(Owner, Point) - detail::ClientOrigin(Owner) : Point;
}

struct TCursorShape {
    TCursor Cursor;
    Qt::CursorShape Shape;
};

// clang-format off
constexpr TCursorShape CursorShapes[] = {
    {crNone, Qt::BlankCursor}, {crArrow, Qt::ArrowCursor}, {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor}, {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor}, {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor}, {crDrag, Qt::DragMoveCursor}, {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor}, {crVSplit, Qt::SplitVCursor}, {crNo, Qt::ForbiddenCursor},
    {crHelp, Qt::WhatsThisCursor}, {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
};
// clang-format on

} // namespace

bool detail::IsInForeignLayout(const QWidget* Control)
{
    // Looks at the layout of the direct Qt parent only. A control found there reads as alCustom in
    // Align, which makes SetBounds leave its geometry to the layout.
    const QWidget* Parent = Control->parentWidget();
    return Parent && Parent->layout() && LayoutHolds(Parent->layout(), Control);
}

QPoint detail::ClientOrigin(const QWidget* Container)
{
    return ReadProperty(Container, ClientOffsetProperty).toPoint();
}

void detail::SetClientOrigin(QWidget* Container, QPoint Origin)
{
    // An invalid QVariant removes the dynamic property, so a null origin leaves nothing behind and
    // ReadProperty can answer without a lookup.
    Container->setProperty(ClientOffsetProperty, Origin.isNull() ? QVariant() : QVariant(Origin));
}

QSize detail::SmallestSize(const QWidget* Control)
{
    const auto* Area = qobject_cast<const QAbstractScrollArea*>(Control);
    // Zero still matters for other widgets: SetBounds takes the larger value, so a negative width
    // or height becomes 0.
    if (!Area)
        return {0, 0};
    // The frame, the viewport margins and the scroll bars that are always on, and one pixel of viewport.
    QSize Room = Area->size() - Area->maximumViewportSize() + QSize(1, 1);
    const QStyle* Style = Area->style();
    const int Spacing = Style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, Area)
        ? Style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, Area)
        : 0;
    // Bars that show as needed are missing from the difference above, so their room is added. With
    // a frame of 1 pixel, a bar 16 wide and no spacing, the smallest width is 2 + 1 + 16 = 19.
    if (Area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
        Room.rwidth() += Area->verticalScrollBar()->sizeHint().width() + Spacing;
    if (Area->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
        Room.rheight() += Area->horizontalScrollBar()->sizeHint().height() + Spacing;
    return Room;
}

// What a widget is

namespace {

bool IsInnerPart(const QWidget* Widget, const TDynamicNames& Marks)
{
    // Marked either way, the mark decides.
    if (Marks.Has(InnerPartProperty))
        return true;
    if (Marks.Has(ControlProperty))
        return false;
    if (Widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QWidget* Owner = Widget->parentWidget();
    return Owner && std::any_of(std::begin(InnerPartRules), std::end(InnerPartRules), [&](TInnerPartRule Rule) { return Rule(Widget, Owner); });
}

// Whether a widget that is no inner part is a control.
bool IsControlNotPart(const QWidget* Widget, const TDynamicNames& Marks)
{
    return !Is<QMenuBar>(Widget) && !Is<QMenu>(Widget) && !Marks.Has(NotAControlProperty);
}

} // namespace

bool IsInnerPart(const QWidget* Widget)
{
    return Widget && IsInnerPart(Widget, TDynamicNames(Widget));
}

void MarkInnerPart(QWidget* Widget)
{
    SetFlag(Widget, ControlProperty, false);
    SetFlag(Widget, InnerPartProperty, true);
}

void MarkControl(QWidget* Widget)
{
    SetFlag(Widget, InnerPartProperty, false);
    SetFlag(Widget, ControlProperty, true);
}

void MarkNotAControl(QWidget* Widget)
{
    SetFlag(Widget, NotAControlProperty, true);
}

void MarkGraphicControl(QWidget* Widget)
{
    SetFlag(Widget, GraphicControlProperty, true);
}

bool IsControl(const QWidget* Widget)
{
    if (!Widget)
        return false;
    const TDynamicNames Marks(Widget);
    return IsControlNotPart(Widget, Marks) && !IsInnerPart(Widget, Marks);
}

bool IsWinControl(const QWidget* Widget)
{
    return IsControl(Widget) && !IsGraphic(Widget);
}

bool IsForm(const QWidget* Widget)
{
    // The class is matched by its name as text, so this code needs no TForm declaration, but
    // renaming the class or its namespace would make the test fail without a build error. A TForm
    // embedded in another widget still counts as a form.
    return Widget && (Widget->isWindow() || Widget->inherits("gripix::platform::TForm"));
}

QWidget* ControlOf(QWidget* Widget)
{
    // Climbs past inner parts only: the viewport of a list gives the list, while a menu bar gives
    // null rather than the form around it.
    while (Widget && IsInnerPart(Widget))
        Widget = Widget->parentWidget();
    return IsControl(Widget) ? Widget : nullptr;
}

// The control tree

QWidget* ParentControl(const QWidget* Control)
{
    if (!Control || Control->isWindow())
        return nullptr;
    for (QWidget* Parent = Control->parentWidget(); Parent; Parent = Parent->parentWidget()) {
        const TDynamicNames Marks(Parent);
        if (!IsInnerPart(Parent, Marks))
            return IsControlNotPart(Parent, Marks) ? Parent : nullptr;
    }
    return nullptr;
}

QList<QWidget*> Controls(const QWidget* Container)
{
    QList<QWidget*> Result;
    if (Container)
        AppendControls(Container, Result);
    return Result;
}

QList<QWidget*> ControlsAt(const QWidget* Container, TPoint ScreenPoint)
{
    QList<QWidget*> Result;
    if (Container)
        AppendControls(Container, Result, ScreenPoint);
    return Result;
}

bool ListsControlAt(const QWidget* Container, const QWidget* Control, TPoint ScreenPoint)
{
    // The way AppendControls comes down, walked up from the control.
    TListing Wanted = TListing::AsControl;
    // The control itself must be listed as a control, and each widget between it and Container
    // must be one that is listed through. The cost grows with the depth of the tree, not with the
    // number of siblings.
    for (const QWidget* Child = Control; Child; Child = Child->parentWidget(), Wanted = TListing::Through) {
        const QWidget* Holder = Child->parentWidget();
        if (!Holder)
            return false;
        // Pages are appended without asking ListingOf, and AppendControls does not go on below
        // them, so a page is accepted only as the control searched for, not as a step on the way.
        if (const QStackedWidget* Stack = AsPageStack(Holder)) {
            if (Wanted != TListing::AsControl || Stack->indexOf(const_cast<QWidget*>(Child)) < 0)
                return false;
        } else if (ListingOf(Child) != Wanted) {
            return false;
        }
        // Tested at every level, since a control can reach beyond the inner part that holds it and
        // AppendControls would have skipped that part.
        if (!Child->geometry().contains(Holder->mapFromGlobal(ScreenPoint)))
            return false;
        if (Holder == Container)
            return true;
    }
    return false;
}

QWidget* GetParentForm(const QWidget* Control)
{
    return Control ? Control->window() : nullptr;
}

bool IsAncestorOf(const QWidget* Ancestor, const QWidget* Control)
{
    // Qt counts a widget as its own ancestor, hence the inequality. Its search also ends at a
    // window, so a control in a dialog is not inside the dialog's parent.
    return Ancestor && Control && Ancestor != Control && Ancestor->isAncestorOf(Control);
}

class TAncestryWatch::TFilter : public QObject {
public:
    void Watch(QWidget* AWidget, std::function<void()> AChanged)
    {
        Widget = AWidget;
        Changed = std::move(AChanged);
        WatchChain();
    }

    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (!Widget)
            return false;
        switch (Event->type()) {
        case QEvent::ParentChange:
            WatchChain();
            Changed();
            break;
        // A link that floats out of its window (a tool bar, a dock widget)
        // keeps its parent: it gets a window handle of its own, and docked
        // again it is next shown in the old window.
        case QEvent::WinIdChange:
        case QEvent::Show:
            Changed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The parents from the widget up to its window and beyond.
    void WatchChain()
    {
        // Old ancestors lose the filter first, or a later move of a former parent would still
        // report. The links are QPointers because an ancestor may have been destroyed since.
        for (const QPointer<QWidget>& Link : Chain)
            if (Link)
                Link->removeEventFilter(this);
        Chain.clear();
        for (QWidget* Link = Widget; Link; Link = Link->parentWidget()) {
            Link->installEventFilter(this);
            Chain.append(Link);
        }
    }

    QPointer<QWidget> Widget;
    std::function<void()> Changed;
    QList<QPointer<QWidget>> Chain;
};

TAncestryWatch::TAncestryWatch() = default;
// Defined here, where TFilter is complete, because destroying the owned filter needs its full
// type.
TAncestryWatch::~TAncestryWatch() = default;

void TAncestryWatch::Watch(QWidget* Widget, std::function<void()> Changed)
{
    Filter = std::make_unique<TFilter>();
    Filter->Watch(Widget, std::move(Changed));
}

// Per-control values

intptr_t Tag(const QWidget* Control)
{
    return intptr_t(ReadProperty(Control, TagProperty).toLongLong());
}

void SetTag(QWidget* Control, intptr_t Value)
{
    Control->setProperty(TagProperty, qlonglong(Value));
}

TAlign Align(const QWidget* Control)
{
    if (detail::IsInForeignLayout(Control))
        return alCustom;
    const int Value = ReadProperty(Control, AlignProperty).toInt();
    // The property can hold any number, so a value outside the enum reads as alNone and the switch
    // in SetBounds meets only known cases.
    return Value >= alNone && Value <= alCustom ? TAlign(Value) : alNone;
}

void SetAlign(QWidget* Control, TAlign Value)
{
    Control->setProperty(AlignProperty, int(Value));
    detail::WatchAligned(Control);
    // The direct Qt parent is arranged, which may be an inner part such as a viewport, and not the
    // parent control.
    if (QWidget* Parent = Control->parentWidget())
        detail::ArrangeAligned(Parent);
}

TCursor Cursor(const QWidget* Control)
{
    return ReadProperty(Control, CursorProperty).toInt();
}

std::optional<Qt::CursorShape> detail::CursorShapeOf(TCursor Value)
{
    const auto* Found = std::find_if(std::begin(CursorShapes), std::end(CursorShapes), [Value](const TCursorShape& Entry) { return Entry.Cursor == Value; });
    if (Found == std::end(CursorShapes))
        return std::nullopt;
    return Found->Shape;
}

void SetCursor(QWidget* Control, TCursor Value)
{
    // Asked on every pointer movement over a registered control.
    if (Cursor(Control) == Value)
        return;
    Control->setProperty(CursorProperty, Value);
    // A value missing from the table drops the widget's own cursor, and Qt then shows that of its
    // parent.
    if (const auto Shape = detail::CursorShapeOf(Value))
        Control->setCursor(*Shape);
    else
        Control->unsetCursor();
}

bool Visible(const QWidget* Control)
{
    // A page is visible only while it is the current one, so SetVisible(true), which only shows
    // its tab, may leave this false.
    if (const QTabWidget* Tabs = PageControlOf(Control))
        return Tabs->currentWidget() == Control && Tabs->isTabVisible(Tabs->indexOf(const_cast<QWidget*>(Control)));
    // isHidden() asks for the control's own flag: a control on a hidden parent still counts as
    // visible, which isVisible() would deny.
    return !Control->isHidden();
}

bool VisibleWithin(const QWidget* Control, const QWidget* Container)
{
    if (!Visible(Control))
        return false;
    if (Control == Container)
        return true;
    for (const QWidget* C = ParentControl(Control); C && C != Container; C = ParentControl(C))
        if (!Visible(C))
            return false;
    return true;
}

void SetVisible(QWidget* Control, bool Value)
{
    // The tab widget decides which page shows; a page's flag is its tab.
    if (QTabWidget* Tabs = PageControlOf(Control)) {
        Tabs->setTabVisible(Tabs->indexOf(Control), Value);
        return;
    }
    Control->setVisible(Value);
}

// Bounds

int Left(const QWidget* Control)
{
    return BoundsRect(Control).Left;
}

int Top(const QWidget* Control)
{
    return BoundsRect(Control).Top;
}

int Width(const QWidget* Control)
{
    return Control->width();
}

int Height(const QWidget* Control)
{
    return Control->height();
}

TRect BoundsRect(const QWidget* Control)
{
    const QPoint TopLeft = ToParentClient(Control, Control->pos());
    return TRect::FromBounds(TopLeft.x(), TopLeft.y(), Control->width(), Control->height());
}

namespace {

// Gives a control a size and, when no alignment places it, its place At in
// its parent widget's coordinates.
void Place(QWidget* Control, QPoint At, int AWidth, int AHeight)
{
    switch (Align(Control)) {
    case alCustom:
        return;
    case alTop:
    case alBottom:
        Control->resize(Control->width(), AHeight);
        break;
    case alLeft:
    case alRight:
        Control->resize(AWidth, Control->height());
        break;
    case alClient:
        break;
    case alNone:
        if (Control->isWindow()) {
            // A form's Left and Top are its frame's, which only move takes.
            Control->move(At);
            Control->resize(AWidth, AHeight);
        } else {
            // One geometry change: the widget is moved and repainted once.
            Control->setGeometry(QRect(At, QSize(AWidth, AHeight)));
        }
        return;
    }
    if (QWidget* Parent = Control->parentWidget())
        detail::ArrangeAligned(Parent);
}

// A form's Left and Top are its frame's; a child's lie in the client area
// of its parent widget.
QPoint ParentOrigin(const QWidget* Control)
{
    const QWidget* Parent = Control->parentWidget();
    return Control->isWindow() || !Parent ? QPoint() : detail::ClientOrigin(Parent);
}

} // namespace

void SetBounds(QWidget* Control, int ALeft, int ATop, int AWidth, int AHeight)
{
    const QSize Smallest = detail::SmallestSize(Control);
    Place(Control, FromParentClient(Control, {ALeft, ATop}), std::max(AWidth, Smallest.width()), std::max(AHeight, Smallest.height()));
}

TRect BoundsInParent(const QWidget* Control)
{
    const QPoint TopLeft = Control->pos() - ParentOrigin(Control);
    return TRect::FromBounds(TopLeft.x(), TopLeft.y(), Control->width(), Control->height());
}

void SetBoundsInParent(QWidget* Control, const TRect& Bounds)
{
    Place(Control, Bounds.TopLeft() + ParentOrigin(Control), Bounds.Width(), Bounds.Height());
}

void MoveTo(QWidget* Control, int ALeft, int ATop)
{
    // Unlike SetBounds, this looks at no alignment, keeps the size and arranges nothing.
    Control->move(FromParentClient(Control, {ALeft, ATop}));
}

void SetLeft(QWidget* Control, int Value)
{
    // The four single setters pass through SetBounds with the other three values read back, so its
    // rules hold for them too: SetLeft does not move an aligned control.
    SetBounds(Control, Value, Top(Control), Width(Control), Height(Control));
}

void SetTop(QWidget* Control, int Value)
{
    SetBounds(Control, Left(Control), Value, Width(Control), Height(Control));
}

void SetWidth(QWidget* Control, int Value)
{
    SetBounds(Control, Left(Control), Top(Control), Value, Height(Control));
}

void SetHeight(QWidget* Control, int Value)
{
    SetBounds(Control, Left(Control), Top(Control), Width(Control), Value);
}

TRect ClientRect(const QWidget* Container)
{
    const QPoint Origin = detail::ClientOrigin(Container);
    // The origin takes room at the left and top only. A container of 300 x 200 with origin (0, 25)
    // has the client rectangle 0, 0, 300, 175.
    return TRect::FromBounds(0, 0, Container->width() - Origin.x(), Container->height() - Origin.y());
}

TPoint ClientToScreen(const QWidget* Container, TPoint P)
{
    return Container->mapToGlobal(P + detail::ClientOrigin(Container));
}

TPoint ScreenToClient(const QWidget* Container, TPoint P)
{
    return Container->mapFromGlobal(P) - detail::ClientOrigin(Container);
}

void Invalidate(QWidget* Control)
{
    Control->update();
}

void Invalidate(QWidget* Control, const TRect& Area)
{
    Control->update(Area.ToQRect());
}

void Update(QWidget* Control)
{
    // repaint() paints before it returns, and inside a running paint that would nest paint events,
    // which Qt does not support. update() queues the painting instead.
    if (detail::ActivePaints() > 0)
        Control->update();
    else
        Control->repaint();
}

// Page controls

bool IsPageControl(const QWidget* Widget)
{
    return Is<QTabWidget>(Widget);
}

bool IsTabSheet(const QWidget* Widget)
{
    return PageControlOf(Widget) != nullptr;
}

QTabWidget* AsPageControl(QWidget* Widget)
{
    return qobject_cast<QTabWidget*>(Widget);
}

QWidget* ActivePage(const QWidget* PageControl)
{
    const auto* Tabs = qobject_cast<const QTabWidget*>(PageControl);
    return Tabs ? Tabs->currentWidget() : nullptr;
}

void SetActivePage(QWidget* PageControl, QWidget* Page)
{
    // A null page or a page of another tab widget changes nothing.
    if (QTabWidget* Tabs = AsPageControl(PageControl); Tabs && PageControlOf(Page) == Tabs)
        Tabs->setCurrentWidget(Page);
}

int PageCount(const QWidget* PageControl)
{
    const auto* Tabs = qobject_cast<const QTabWidget*>(PageControl);
    return Tabs ? Tabs->count() : 0;
}

QWidget* Page(const QWidget* PageControl, int Index)
{
    const auto* Tabs = qobject_cast<const QTabWidget*>(PageControl);
    return Tabs ? Tabs->widget(Index) : nullptr;
}

int PageIndex(const QWidget* Page)
{
    const QTabWidget* Tabs = PageControlOf(Page);
    return Tabs ? Tabs->indexOf(const_cast<QWidget*>(Page)) : -1;
}

int IndexOfTabAt(const QWidget* PageControl, TPoint ClientPoint)
{
    const auto* Tabs = qobject_cast<const QTabWidget*>(PageControl);
    if (!Tabs)
        return -1;
    const QTabBar* Bar = Tabs->tabBar();
    // The client point goes to the tab widget's coordinates, then to the bar's. A point beside the
    // tabs gives -1, the same as a widget that is no page control.
    return Bar->tabAt(Bar->mapFrom(Tabs, ClientPoint + detail::ClientOrigin(Tabs)));
}

bool ShowTabAt(QWidget* Control, TPoint ScreenPoint)
{
    auto* Tabs = qobject_cast<QTabWidget*>(Control);
    QTabBar* Bar = Tabs ? Tabs->tabBar() : qobject_cast<QTabBar*>(Control);
    if (!Bar || !Bar->isVisible())
        return false;
    const int Index = Bar->tabAt(Bar->mapFromGlobal(ScreenPoint));
    if (Index < 0 || Index == Bar->currentIndex() || !Bar->isTabEnabled(Index))
        return false;
    // A tab bar's own listeners show the page that goes with the tab.
    const bool Silenced = Control->blockSignals(false);
    Bar->setCurrentIndex(Index);
    Control->blockSignals(Silenced);
    return true;
}

// Silencing

bool SilenceOnClick(QWidget* Control)
{
    // This holds back the control's signals in general, not just clicks. The returned state must
    // go to RestoreOnClick, so that of two nested silencings the inner one does not end the outer.
    return Control->blockSignals(true);
}

void RestoreOnClick(QWidget* Control, bool Previous)
{
    Control->blockSignals(Previous);
}

TColor Color(const QWidget* Control)
{
    const QVariant Value = ReadProperty(Control, ColorProperty);
    return Value.isValid() ? TColor(Value.toUInt()) : clBtnFace;
}

void SetColor(QWidget* Control, TColor Value)
{
    // The value is stored unresolved, so Color gives a system colour such as clWindow back as it
    // was set. The palette gets the RGB of this moment and does not follow a later change of the
    // application palette.
    Control->setProperty(ColorProperty, uint(Value));
    QPalette Palette = Control->palette();
    Palette.setColor(Control->backgroundRole(), ToQColor(Value));
    Control->setPalette(Palette);
    // Without this a plain widget would not paint its background, and the colour would not show.
    Control->setAutoFillBackground(true);
}

} // namespace gripix::platform
