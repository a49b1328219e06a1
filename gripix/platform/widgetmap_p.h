#pragma once
// Per-object records of the platform layer that vanish with their object, so
// that no record outlives its widget or is inherited by a new widget that
// happens to get the same address.

#include <QObject>
#include <unordered_map>

namespace gripix::platform::detail {

template <typename T>
class TWidgetMap {
public:
    TWidgetMap() = default;
    TWidgetMap(const TWidgetMap&) = delete;
    TWidgetMap& operator=(const TWidgetMap&) = delete;
    ~TWidgetMap()
    {
        for (auto& [Key, Item] : Items)
            QObject::disconnect(Item.Link);
    }

    T* Find(const QObject* Key)
    {
        auto It = Items.find(Key);
        return It == Items.end() ? nullptr : &It->second.Value;
    }
    // The record of Key, created empty when there is none.
    T& Obtain(QObject* Key)
    {
        auto [It, Inserted] = Items.try_emplace(Key);
        if (Inserted)
            It->second.Link = QObject::connect(Key, &QObject::destroyed, [this, Key] { Items.erase(Key); });
        return It->second.Value;
    }
    void Erase(const QObject* Key)
    {
        auto It = Items.find(Key);
        if (It == Items.end())
            return;
        QObject::disconnect(It->second.Link);
        Items.erase(It);
    }
    bool IsEmpty() const { return Items.empty(); }

private:
    struct TItem {
        T Value {};
        QMetaObject::Connection Link;
    };
    std::unordered_map<const QObject*, TItem> Items;
};

} // namespace gripix::platform::detail
