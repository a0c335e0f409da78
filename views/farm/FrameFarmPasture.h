#pragma once

#include "finance/reports/FarmPastureReport.h"
#include "views/farm/FrameFarmReport.h"

// The whole-farm pasture report ("Pasture"): the cover and growth plots,
// and land use, nitrogen, growth and cover by month, the Actual against the
// Plan's budget and the target.
class TFrameFarmPasture : public TFrameFarmReport
{
public:
    explicit TFrameFarmPasture(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmPasture>(); }

    void Refresh() override;
    const TFarmPastureReport& Report() const { return FReport; }

protected:
    TPlotSpec PlotSpec(int Group, int Index) const override;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;

    TFarmPastureReport FReport;
};

// The plots the pasture report and the farm summary share: covers on the
// left (Index 0), pasture growth on the right.
TFrameFarmReport::TPlotSpec PasturePlotSpec(const TPasturePlots& Plots, int Index);
