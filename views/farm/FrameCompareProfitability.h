#pragma once

#include "finance/reports/ProfitabilityFarm.h"
#include "views/farm/FrameStatement.h"

class TOpenFarmList;

// The profitability statements of the open farms included in reports side
// by side ("Profitability "), each by its Actual, else its Plan, over the
// shared display range, with the operating profit per hectare and the
// difference when there are two.
class TFrameCompareProfitability : public TFrameStatementCompare
{
public:
    explicit TFrameCompareProfitability(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCompareProfitability>(); }

    void Refresh() override;
    const TProfitabilityCompare& Statements() const { return FData; }

protected:
    const TReportCompare& Data() const override { return FData; }
    const TStatementLook& Look() const override;
    bool ShowsRangeWarning() const override { return FRangeWarning; }

private:
    TProfitabilityCompare FData;
    TOpenFarmList* FFarms = nullptr;
    bool FRangeWarning = false;
};

// The open farms included in reports, in order.
std::vector<TFarm*> IncludedFarms(const TOpenFarmList& Farms);
