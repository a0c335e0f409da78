/*
 * Joins a period into a set's cover, taking the end totals unscaled because levels do not grow
 * with days.
 */
#include "pasture/periods/CoverField.h"

void TCoverField::AdjacentOf(const TCoverField& X, bool IsFirst, bool IsLast)
{
    if (IsFirst)
        FStart.SetTotal(X.FStart.Total());
    if (IsLast)
        FFinish.SetTotal(X.FFinish.Total());
    const float days = Days();
    const float xDays = X.Days();
    if (days + xDays > 0)
        SetTotal((days * Total() + xDays * X.Total()) / (days + xDays));
}
