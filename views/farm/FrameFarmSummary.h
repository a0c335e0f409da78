#pragma once

#include "finance/reports/FarmSummaryReport.h"
#include "views/farm/FrameFarmReport.h"

// The farm summary ("Farm"): the pasture report's plots, monthly cover,
// potential growth and demand, and three blocks of the year's key figures
// of the Actual and the Plan.
class TFrameFarmSummary : public TFrameFarmReport
{
public:
    explicit TFrameFarmSummary(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmSummary>(); }

    void Refresh() override;
    const TFarmSummaryReport& Report() const { return FReport; }

protected:
    TPlotSpec PlotSpec(int Group, int Index) const override;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void MonthlyCell(TReportCell& ACell) const;
    void FigureCell(TReportCell& ACell) const;
    int Months() const;

    TFarmSummaryReport FReport;
};
