#pragma once

#include <array>

// The built-in long-term prices of a new schedule, by group: for each
// calendar month 1 to 12, the seasonal factor and then, for each class in
// index order, its relativity to the indicator price (for the dairy group a
// multiple of the base indicator).

struct TDefaultGroupCharges
{
    float BaseIndicator;
    float PurchaseTransport;
    float StoreCommission;
    float KillCharge;
};

extern const TDefaultGroupCharges BullDefaultCharges;
extern const TDefaultGroupCharges DairyDefaultCharges;
extern const TDefaultGroupCharges DeerDefaultCharges;
extern const TDefaultGroupCharges PrimeDefaultCharges;
extern const TDefaultGroupCharges SheepDefaultCharges;

extern const std::array<std::array<float, 1 + 4>, 12> BullDefaultTable;
extern const std::array<std::array<float, 1 + 10>, 12> DairyDefaultTable;
extern const std::array<std::array<float, 1 + 8>, 12> DeerDefaultTable;
extern const std::array<std::array<float, 1 + 9>, 12> PrimeDefaultTable;
extern const std::array<std::array<float, 1 + 11>, 12> SheepDefaultTable;
