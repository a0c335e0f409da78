#include "pasture/periods/CoverField.h"

void TCoverField::AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast)
{
    const auto& x = static_cast<const TCoverField&>(X);
    if (IsFirst)
        FStart.SetTotal(x.FStart.Total());
    if (IsLast)
        FFinish.SetTotal(x.FFinish.Total());
    const float days = Days();
    const float xDays = x.Days();
    if (days + xDays > 0)
        SetTotal((days * Total() + xDays * x.Total()) / (days + xDays));
}

void TCoverField::Clear()
{
    TSimpleField::Clear();
    FStart.Clear();
    FFinish.Clear();
}
