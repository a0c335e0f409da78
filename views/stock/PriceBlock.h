#pragma once

#include "events/PriceUserField.h"

#include <array>

class QGridLayout;
class QLabel;
class QWidget;
class TNumPanel;

// The price fields of an acquisition or a transfer: the model's price per
// kg, per head and in total beside the actual one as entered, under the
// labels "Model" and "Actual". The entry field of the form the price was
// entered in is bold.
struct TPriceBlock
{
    QWidget* Panel = nullptr;
    QGridLayout* Layout = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblOverride = nullptr;
    // Per kg, per head, total.
    std::array<TNumPanel*, 3> Model{};
    std::array<TNumPanel*, 3> Actual{};

    // The fields that hold each form, in the order of TPriceUserField.
    static constexpr std::array<TPriceUserField, 3> Forms = {pufPricePerKg, pufPricePerHead, pufPriceTotal};

    // Names the fields by Prefix (edtPricePerKg, edtActualPricePerKg, ...).
    static TPriceBlock Make(QWidget* Parent, const char* ModelPrefix, const char* ActualPrefix);
    // Bold for the entered form when a price is entered.
    void ShowForm(bool HasPrice, TPriceUserField Form) const;
    // The six fields as values; the entry fields blank without a price.
    void Show(float ModelPerKg, float ModelPerHead, float ModelTotal, bool HasPrice, float PerKg,
              float PerHead, float Total) const;
    // Zero model prices and blank, read-only entry fields.
    void ShowNone() const;
    void SetActualReadOnly(bool ReadOnly) const;
};
