#pragma once

#include <cstdint>

// The form in which an actual price was entered.
enum TPriceUserField : std::uint8_t
{
    pufPricePerKg,
    pufPricePerHead,
    pufPriceTotal
};

inline constexpr int PriceUserFieldCount = 3;

// An entered price in all three forms.
struct TPriceForms
{
    float PerKg = 0;
    float PerHead = 0;
    float Total = 0;
};

// Price, entered in the form Field, for Number animals of weight Wt per head
// and TotalWt in all; a division by a weight or number that is not above 0
// gives 0.
inline TPriceForms ConvertPrice(TPriceUserField Field, float Price, float Wt, float TotalWt,
                                std::int32_t Number)
{
    TPriceForms forms;
    switch (Field) {
    case pufPricePerKg:
        forms.PerKg = Price;
        forms.PerHead = Price * Wt;
        forms.Total = Price * TotalWt;
        break;
    case pufPricePerHead:
        forms.PerKg = Wt > 0 ? Price / Wt : 0;
        forms.PerHead = Price;
        forms.Total = Price * static_cast<float>(Number);
        break;
    case pufPriceTotal:
        forms.PerKg = TotalWt > 0 ? Price / TotalWt : 0;
        forms.PerHead = Number > 0 ? Price / static_cast<float>(Number) : 0;
        forms.Total = Price;
        break;
    }
    return forms;
}
