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

void TCoverField::CopyFrom(const TPeriodField& X)
{
    const auto& x = static_cast<const TCoverField&>(X);
    FStart.SetTotal(x.FStart.Total());
    FFinish.SetTotal(x.FFinish.Total());
    TSimpleField::CopyFrom(X);
}

void TCoverField::KeepFirst(float ADays)
{
    const float days = Days();
    const float share = days > 0 ? ADays / days : 0;
    FFinish.SetTotal(share * (FFinish.Total() - FStart.Total()) + FStart.Total());
    TSimpleField::KeepFirst(ADays);
}

void TCoverField::KeepLast(float ADays)
{
    const float days = Days();
    const float share = days > 0 ? ADays / days : 0;
    FStart.SetTotal(FFinish.Total() - share * (FFinish.Total() - FStart.Total()));
    TSimpleField::KeepLast(ADays);
}

void TCoverField::Clear()
{
    TSimpleField::Clear();
    FStart.Clear();
    FFinish.Clear();
}
