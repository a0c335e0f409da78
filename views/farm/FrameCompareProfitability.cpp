/*
 * Gathers the farms marked for reports and fills a profitability comparison with them over the
 * farm data's calendar. IncludedFarms also serves the operating expense comparison.
 */
#include "views/farm/FrameCompareProfitability.h"

#include "core/farm/FarmData.h"
#include "views/farm/FrameProfitability.h"

// The vector holds borrowed pointers, and is empty when no farm is included.
std::vector<TFarm*> IncludedFarms(const TOpenFarmList& Farms)
{
    std::vector<TFarm*> farms;
    for (int i = 0; i < Farms.IncludedCount(); ++i)
        farms.push_back(Farms.Included(i));
    return farms;
}

TFrameCompareProfitability::TFrameCompareProfitability(QWidget* Parent) : TFrameStatementCompare(Parent)
{
    SetPageName(QStringLiteral("Compare Profitability"));
}

const TStatementLook& TFrameCompareProfitability::Look() const
{
    return ProfitabilityLook();
}

void TFrameCompareProfitability::Refresh()
{
    RefreshFrom([this] {
        // The old statements and warning go first, so that the early return leaves neither behind.
        FData.Clear();
        FRangeWarning = false;
        TFarmData* root = FarmDataOf(SelObject());
        FFarms = root ? &root->Farms() : nullptr;
        if (!root)
            return;
        FData.FillFarms(IncludedFarms(root->Farms()), &root->Cal());
        FRangeWarning = root->RangeWarning();
    });
}
