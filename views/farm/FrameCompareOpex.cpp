/*
 * Fills a comparison of operating expenses with the farms that IncludedFarms picks, and leaves the
 * drawing to the statement frame, which reads the result through Data and Look.
 */
#include "views/farm/FrameCompareOpex.h"

#include "core/farm/FarmData.h"
#include "views/farm/FrameCompareProfitability.h"
#include "views/farm/FrameOpex.h"

TFrameCompareOpex::TFrameCompareOpex(QWidget* Parent) : TFrameStatementCompare(Parent)
{
    SetPageName(QStringLiteral("Compare Operating Expenses"));
    SetHelpPage(QStringLiteral("opex"));
}

const TStatementLook& TFrameCompareOpex::Look() const
{
    return OpexCompareLook();
}

void TFrameCompareOpex::Refresh()
{
    RefreshFrom([this] {
        // Cleared before the test, so that with no farm data the page is empty.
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
