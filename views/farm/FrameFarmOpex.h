#pragma once

#include "finance/reports/OpexFarm.h"
#include "views/farm/FrameOpex.h"
#include "views/farm/FrameStatement.h"

class TFarm;

// The operating expenses of a farm's plans side by side ("Operating
// Expenses" on a farm), with their difference when there are two.
class TFrameFarmOpex : public TFrameStatementCompare
{
public:
    explicit TFrameFarmOpex(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmOpex>(); }

    void Refresh() override;
    const TOpexCompare& Statements() const { return FData; }

protected:
    const TReportCompare& Data() const override { return FData; }
    const TStatementLook& Look() const override;
    QString SourceNote() const override { return OpexBudgetNote(FData); }
    int ValueColumns() const override { return 4; }

private:
    TOpexCompare FData;
    TFarm* FFarm = nullptr;
};
