#pragma once
// An owned list of per-control records in insertion order, with a lookup by
// control that stays constant-time however many controls there are: each
// record knows its own place, renumbered when the list closes a gap.

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

class QWidget;

namespace gripix {

template <typename TRecord, QWidget* const TRecord::*ControlField>
class TControlList {
public:
    using TItems = std::vector<std::unique_ptr<TRecord>>;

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
        return Record ? Record->ListIndex : -1;
    }
    TRecord* Find(const QWidget* Control) const { return ByControl.value(Control, nullptr); }

    TRecord* Append(std::unique_ptr<TRecord> Record)
    {
        Record->ListIndex = size();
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
        Renumber(Index);
        return Record;
    }
    TItems TakeAll()
    {
        ByControl.clear();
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
        Renumber(0);
    }

private:
    void Renumber(int From)
    {
        for (int I = From; I < size(); ++I)
            Items[I]->ListIndex = I;
    }

    TItems Items;
    QHash<const QWidget*, TRecord*> ByControl;
};

} // namespace gripix
