#pragma once
// An owned list of per-control records in insertion order, with a lookup by
// control that stays constant-time however many controls there are: each
// record knows its own place, counted from a moving origin. Taking a record
// renumbers only the shorter side of the gap: a container's teardown takes
// its children first to last, and renumbering all that follow would cost
// the square of their number.

#include <QHash>
#include <algorithm>
#include <memory>
#include <deque>

class QWidget;

namespace gripix {

template <typename TRecord, QWidget* const TRecord::*ControlField>
class TControlList {
public:
    using TItems = std::deque<std::unique_ptr<TRecord>>;

    int size() const { return int(Items.size()); }
    bool empty() const { return Items.empty(); }
    TRecord* operator[](int Index) const { return Items[Index].get(); }
    TRecord* front() const { return Items.front().get(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    auto rbegin() const { return Items.rbegin(); }
    auto rend() const { return Items.rend(); }

    int IndexOf(const QWidget* Control) const
    {
        const TRecord* Record = ByControl.value(Control, nullptr);
        return Record ? Record->ListSlot - Origin : -1;
    }
    TRecord* Find(const QWidget* Control) const { return ByControl.value(Control, nullptr); }

    TRecord* Append(std::unique_ptr<TRecord> Record)
    {
        Record->ListSlot = Origin + size();
        ByControl.insert(Record.get()->*ControlField, Record.get());
        Items.push_back(std::move(Record));
        return Items.back().get();
    }
    // Takes the record out of the list; the caller frees it.
    std::unique_ptr<TRecord> Take(int Index)
    {
        std::unique_ptr<TRecord> Record = std::move(Items[Index]);
        Items.erase(Items.begin() + Index);
        ByControl.remove(Record.get()->*ControlField);
        if (Index < size() / 2) {
            // The ones before keep their places as the origin moves on.
            for (int I = 0; I < Index; ++I)
                ++Items[I]->ListSlot;
            ++Origin;
        } else {
            for (int I = Index; I < size(); ++I)
                --Items[I]->ListSlot;
        }
        if (Items.empty() || Origin > MaxOrigin)
            Renumber();
        return Record;
    }
    TItems TakeAll()
    {
        ByControl.clear();
        Origin = 0;
        return std::exchange(Items, {});
    }
    // Moves the record at Index to the end, the others in present or reversed order.
    void MoveToEnd(int Index, bool ReverseOthers)
    {
        std::unique_ptr<TRecord> Record = std::move(Items[Index]);
        Items.erase(Items.begin() + Index);
        if (ReverseOthers)
            std::reverse(Items.begin(), Items.end());
        Items.push_back(std::move(Record));
        Renumber();
    }

private:
    void Renumber()
    {
        Origin = 0;
        for (int I = 0; I < size(); ++I)
            Items[I]->ListSlot = I;
    }

    static constexpr int MaxOrigin = 1 << 30;
    TItems Items;
    int Origin = 0;
    QHash<const QWidget*, TRecord*> ByControl;
};

} // namespace gripix
