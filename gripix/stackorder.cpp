#include <gripix/stackorder_p.h>

#include <gripix/platform/controls.h>

#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

// A child that is a control: inner parts, the handle layer and the
// overlay keep their places.
QWidget* StackedControl(QObject* Child)
{
    auto* W = qobject_cast<QWidget*>(Child);
    return W && !W->isWindow() && IsControl(W) ? W : nullptr;
}

// The parent's children that are controls, in z order.
std::vector<QPointer<QWidget>> StackedControls(const QWidget* Container)
{
    std::vector<QPointer<QWidget>> Stacked;
    for (QObject* Child : Container->children())
        if (QWidget* W = StackedControl(Child))
            Stacked.emplace_back(W);
    return Stacked;
}

} // namespace

TStackRecord StackOrders(const QList<QWidget*>& Controls)
{
    TStackRecord Record;
    for (const QWidget* C : Controls) {
        QWidget* Container = C->parentWidget();
        if (!Container || std::any_of(Record.begin(), Record.end(), [&](const TStackOrder& O) { return O.Container == Container; }))
            continue;
        Record.push_back({Container, StackedControls(Container)});
    }
    return Record;
}

void Restack(const QList<QWidget*>& Controls, TArrangeKind Kind)
{
    for (const TStackOrder& Order : StackOrders(Controls)) {
        std::vector<QWidget*> Moved;
        for (QWidget* C : Order.Controls)
            if (Controls.contains(C))
                Moved.push_back(C);
        // Raised bottom first, lowered top first: each ends above, or below, the one before.
        if (Kind == akBringToFront)
            std::for_each(Moved.begin(), Moved.end(), [](QWidget* C) { C->raise(); });
        else
            std::for_each(Moved.rbegin(), Moved.rend(), [](QWidget* C) { C->lower(); });
    }
}

void RestoreStack(const TStackRecord& Record)
{
    for (const TStackOrder& Order : Record) {
        if (!Order.Container)
            continue;
        std::vector<QWidget*> Wanted;
        for (QWidget* C : Order.Controls)
            if (C && C->parentWidget() == Order.Container)
                Wanted.push_back(C);
        std::vector<QWidget*> Now;
        for (QWidget* C : StackedControls(Order.Container))
            if (std::find(Wanted.begin(), Wanted.end(), C) != Wanted.end())
                Now.push_back(C);
        // Raising from the first control out of place puts each later one back in turn.
        const auto Differ = std::mismatch(Wanted.begin(), Wanted.end(), Now.begin(), Now.end());
        std::for_each(Differ.first, Wanted.end(), [](QWidget* C) { C->raise(); });
    }
}

int StackIndex(const QWidget* Control)
{
    const QWidget* Container = Control->parentWidget();
    if (!Container)
        return -1;
    int Index = 0;
    for (QObject* Child : Container->children()) {
        if (Child == Control)
            return Index;
        Index += StackedControl(Child) != nullptr;
    }
    return -1;
}

void PlaceInStack(QWidget* Control, int Index)
{
    int Below = 0;
    for (QObject* Child : Control->parentWidget()->children()) {
        QWidget* W = Child != Control ? StackedControl(Child) : nullptr;
        if (W && Below++ == Index) {
            Control->stackUnder(W);
            return;
        }
    }
    Control->raise();
}

} // namespace gripix
