#pragma once

#include "finance/reports/OpexFarm.h"
#include "views/farm/FrameStatement.h"

class TPlan;

// The operating expenses statement of a plan ("Operating Expenses"), in
// total, per hectare and per stock unit.
class TFrameOpex : public TFrameStatement
{
public:
    explicit TFrameOpex(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameOpex>(); }

    void Refresh() override;
    const TOpexFarm& Rows() const { return FRows; }

protected:
    const TReportFarm& Statement() const override { return FRows; }
    const TStatementLook& Look() const override;
    QString SourceNote() const override;

private:
    TOpexFarm FRows;
    TPlan* FPlan = nullptr;
};

// The group labels of the operating expenses, across (a single statement)
// or turned upright (side by side).
const TStatementLook& OpexLook();
const TStatementLook& OpexCompareLook();
// The line under statements side by side that names those with no expense
// budget to read from; empty when every one has a budget.
QString OpexBudgetNote(const TOpexCompare& Statements);
