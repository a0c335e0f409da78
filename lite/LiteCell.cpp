#include "lite/LiteCell.h"

#include "core/app/NumberText.h"

void TLiteCell::SetAsInteger(int Value, bool BlankZero)
{
    FText = BlankZero && Value < 1 ? QString() : QString::number(Value);
}

void TLiteCell::SetAsFloat(int Decimals, bool BlankZero, double Value)
{
    if (BlankZero && Value == 0) {
        FText.clear();
        return;
    }
    static const QString Patterns[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")};
    FText = FormatFloat(Patterns[Decimals <= 0 ? 0 : (Decimals >= 2 ? 2 : 1)], Value);
}
