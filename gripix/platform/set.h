#pragma once
// A set of enumeration values stored as bits, bit n standing for ordinal n.

#include <cstdint>
#include <initializer_list>

namespace gripix::platform {

template <typename Enum, typename Bits = uint16_t>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> Items)
    {
        for (Enum Item : Items)
            Include(Item);
    }
    static constexpr TSet FromBits(Bits Value)
    {
        TSet S;
        S.Value = Value;
        return S;
    }
    // Every value from First to Last, both included.
    static constexpr TSet Range(Enum First, Enum Last)
    {
        TSet S;
        for (int I = int(First); I <= int(Last); ++I)
            S.Include(Enum(I));
        return S;
    }

    constexpr Bits ToBits() const { return Value; }
    constexpr bool Contains(Enum Item) const { return (Value >> int(Item)) & 1u; }
    constexpr bool IsEmpty() const { return Value == 0; }
    constexpr void Include(Enum Item) { Value = Bits(Value | (Bits(1) << int(Item))); }

    constexpr TSet operator*(TSet Other) const { return FromBits(Bits(Value & Other.Value)); }
    // Spelled out, and != beside it, for consumers on C++17.
    constexpr bool operator==(const TSet& O) const { return Value == O.Value; }
    constexpr bool operator!=(const TSet& O) const { return Value != O.Value; }

private:
    Bits Value = 0;
};

} // namespace gripix::platform
