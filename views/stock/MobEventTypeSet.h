#pragma once

#include "events/MobEventType.h"

#include <cstdint>
#include <initializer_list>

// A set of event type codes, held as a 32-bit mask with bit n for code n.
// The empty set stands for every code where a filter takes it.
class TMobEventTypeSet
{
public:
    constexpr TMobEventTypeSet() = default;
    constexpr TMobEventTypeSet(std::initializer_list<TMobEventType> Types)
    {
        for (const TMobEventType type : Types)
            FMask |= Bit(type);
    }

    // Codes above 31 are in no set.
    constexpr bool Contains(int Code) const { return Code >= 0 && Code < 32 && (FMask & Bit(Code)) != 0; }
    constexpr bool Empty() const { return FMask == 0; }
    constexpr std::uint32_t Mask() const { return FMask; }
    // The set holds exactly that one code.
    constexpr bool IsOnly(TMobEventType Type) const { return FMask == Bit(Type); }
    constexpr bool operator==(const TMobEventTypeSet&) const = default;

private:
    static constexpr std::uint32_t Bit(int Code) { return std::uint32_t{1} << Code; }

    std::uint32_t FMask = 0;
};
