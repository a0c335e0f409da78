#pragma once

#include "finance/reports/ProfitabilityFarm.h"
#include "views/farm/FrameStatement.h"

class TFarm;

// The profitability statements of a farm's plans side by side
// ("Profitability" on a farm), with their difference when there are two.
class TFrameFarmProfitability : public TFrameStatementCompare
{
public:
    explicit TFrameFarmProfitability(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmProfitability>(); }

    void Refresh() override;
    const TProfitabilityCompare& Statements() const { return FData; }

protected:
    const TReportCompare& Data() const override { return FData; }
    const TStatementLook& Look() const override;
    // Four columns of values at most.
    int ValueColumns() const override { return 4; }

private:
    TProfitabilityCompare FData;
    TFarm* FFarm = nullptr;
};
