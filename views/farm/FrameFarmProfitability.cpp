/*
 * Fills a comparison with the profitability of one farm's plans, which the statement frame reads
 * through Data and Look; with no farm it stays cleared.
 */
#include "views/farm/FrameFarmProfitability.h"

#include "core/farm/Farm.h"
#include "views/farm/FrameProfitability.h"

TFrameFarmProfitability::TFrameFarmProfitability(QWidget* Parent) : TFrameStatementCompare(Parent)
{
    SetPageName(QStringLiteral("Profitability"));
}

const TStatementLook& TFrameFarmProfitability::Look() const
{
    return ProfitabilityLook();
}

void TFrameFarmProfitability::Refresh()
{
    RefreshFrom([this] {
        FData.Clear();
        FFarm = Farm();
        if (FFarm)
            FData.FillPlans(*FFarm);
    });
}
