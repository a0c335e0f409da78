#pragma once

#include "finance/reports/ProfitabilityFarm.h"
#include "views/farm/FrameStatement.h"

class TPlan;

// The profitability statement ("Profitability") of a plan, or of all open
// farms combined, in total, per hectare and per stock unit.
class TFrameProfitability : public TFrameStatement
{
public:
    explicit TFrameProfitability(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameProfitability>(); }

    void Refresh() override;
    const TProfitabilityFarm& Rows() const { return FRows; }
    // The plan shown; of all farms, the last one filled.
    TPlan* Plan() const { return FPlan; }

protected:
    const TReportFarm& Statement() const override { return FRows; }
    const TStatementLook& Look() const override;

private:
    TPlan* FPlan = nullptr;
    TProfitabilityFarm FRows;
};

// How the profitability statements label their rows.
const TStatementLook& ProfitabilityLook();
