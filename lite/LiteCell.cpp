/*
 * Formats a number as a cell's text and records its decimals, which SetText sets to -1 for plain
 * text.
 */
#include "lite/LiteCell.h"

#include "core/app/NumberText.h"

#include <algorithm>

void TLiteCell::SetAsInteger(int Value, bool BlankZero)
{
    FText = BlankZero && Value < 1 ? QString() : QString::number(Value);
    FDecimals = 0;
}

void TLiteCell::SetAsFloat(int Decimals, bool BlankZero, double Value)
{
    // Clamped because it indexes the three patterns below: 5 becomes 2 and -1 becomes 0.
    FDecimals = std::clamp(Decimals, 0, 2);
    if (BlankZero && Value == 0) {
        FText.clear();
        return;
    }
    static const QString Patterns[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")};
    FText = FormatFloat(Patterns[FDecimals], Value);
}
