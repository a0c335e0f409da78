#pragma once

#include "finance/reports/OpexFarm.h"
#include "views/farm/FrameOpex.h"
#include "views/farm/FrameStatement.h"

class TOpenFarmList;

// The operating expenses of the open farms included in reports side by
// side ("Operating Expenses" on all farms), each by its Actual, else its
// Plan, with the difference when there are two.
class TFrameCompareOpex : public TFrameStatementCompare
{
public:
    explicit TFrameCompareOpex(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCompareOpex>(); }

    void Refresh() override;
    const TOpexCompare& Statements() const { return FData; }

protected:
    const TReportCompare& Data() const override { return FData; }
    const TStatementLook& Look() const override;
    QString SourceNote() const override { return OpexBudgetNote(FData); }
    bool ShowsRangeWarning() const override { return FRangeWarning; }

private:
    TOpexCompare FData;
    TOpenFarmList* FFarms = nullptr;
    bool FRangeWarning = false;
};
