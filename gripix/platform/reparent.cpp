// Moving controls into other containers (reparent_p.h).
#include <gripix/platform/reparent_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/layoutrelease_p.h>

#include <QGroupBox>
#include <QHash>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace gripix::platform {

namespace {

// The Qt class a widget's class is built on: an application's own classes
// are looked through, Qt's start with a Q.
const QMetaObject* QtClassOf(const QWidget* Widget)
{
    const QMetaObject* Class = Widget->metaObject();
    while (Class->superClass() && Class->className()[0] != 'Q')
        Class = Class->superClass();
    return Class;
}

bool IsPageOf(const QWidget* Control, const QWidget* Parent)
{
    const auto* Stack = qobject_cast<const QStackedWidget*>(Parent);
    return Stack && Stack->indexOf(Control) >= 0;
}

bool IsSplitterPart(const QWidget* Control, const QWidget* Parent)
{
    const auto* Splitter = qobject_cast<const QSplitter*>(Parent);
    return Splitter && Splitter->indexOf(const_cast<QWidget*>(Control)) >= 0;
}

void Reparent(const TReparent& Move)
{
    QWidget* Control = Move.Control;
    if (Control->parentWidget() == Move.Holder)
        return;
    const QRect OnScreen(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    // A widget given another parent is hidden.
    const bool Shown = !Control->isHidden();
    Control->setParent(Move.Holder);
    // A freed splitter took it and gave it a size of its choosing.
    LetGoOfNewChild(Control);
    Control->setGeometry(QRect(Move.Holder->mapFromGlobal(OnScreen.topLeft()), OnScreen.size()));
    if (Shown)
        Control->show();
}

} // namespace

QWidget* ChildHolder(QWidget* Container)
{
    if (auto* Area = qobject_cast<QScrollArea*>(Container))
        return Area->widget();
    return Container;
}

bool TakesDroppedControls(const QWidget* Container)
{
    // clang-format off
    static const QMetaObject* const Plain[] = {
        &QWidget::staticMetaObject, &QFrame::staticMetaObject, &QGroupBox::staticMetaObject,
        &QScrollArea::staticMetaObject, &QSplitter::staticMetaObject,
    };
    // clang-format on
    if (!IsWinControl(Container) || std::find(std::begin(Plain), std::end(Plain), QtClassOf(Container)) == std::end(Plain))
        return false;
    const QWidget* Holder = ChildHolder(const_cast<QWidget*>(Container));
    return Holder && !PlacesChildren(Holder);
}

bool MayLeaveContainer(const QWidget* Control)
{
    const QWidget* Parent = Control->parentWidget();
    // A tab widget's pages are the pages of its stack.
    return Parent && !IsPageOf(Control, Parent) && !IsSplitterPart(Control, Parent) && Align(Control) == alNone;
}

std::vector<int> FinalDepths(const std::vector<TReparent>& Moves)
{
    QHash<const QWidget*, QWidget*> HolderOf;
    for (const TReparent& Move : Moves)
        HolderOf.insert(Move.Control, Move.Holder);
    const auto DepthOf = [&](const TReparent& Move) {
        int Depth = 0;
        std::size_t MovedLinks = 0;
        for (const QWidget* W = Move.Holder; W; ++Depth) {
            if (W == Move.Control)
                return -1;
            const auto Moved = HolderOf.constFind(W);
            if (Moved == HolderOf.cend()) {
                W = W->parentWidget();
                continue;
            }
            // Every loop of the new tree passes through moved controls, more
            // often than there are moves.
            if (++MovedLinks > Moves.size())
                return -1;
            W = *Moved;
        }
        return Depth;
    };
    std::vector<int> Depths;
    Depths.reserve(Moves.size());
    for (const TReparent& Move : Moves)
        Depths.push_back(DepthOf(Move));
    return Depths;
}

void ReparentAll(const std::vector<TReparent>& Moves)
{
    const std::vector<int> Depths = FinalDepths(Moves);
    std::vector<std::size_t> Order(Moves.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) { return Depths[A] < Depths[B]; });
    for (std::size_t I : Order) {
        const TReparent& Move = Moves[I];
        // Whatever changed since the moves were worked out, no control goes into itself.
        if (Depths[I] >= 0 && Move.Control != Move.Holder && !Move.Control->isAncestorOf(Move.Holder))
            Reparent(Move);
    }
}

} // namespace gripix::platform
