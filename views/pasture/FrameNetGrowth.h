#pragma once

#include "finance/dump/NetGrowthTable.h"
#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <memory>

class TReportCell;
class TReportCellDraw;

// How the pasture's potential growth (base rate plus the nitrogen boost)
// becomes gross growth and, after decay, net growth, per grazed hectare,
// month by month over the display range: a bar chart of the potential and
// the net growth, and the model's net growth table. A farm shows its Actual
// scenario (else its Plan), the farm data root the sum of all farms'
// Actuals. Read only.
class TFrameNetGrowth : public TFramePlotReport
{
public:
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameNetGrowth(QWidget* Parent = nullptr);
    ~TFrameNetGrowth() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNetGrowth>(); }

    void Refresh() override;
    void AddToPrintQueue(bool ANewItem) override;
    // What the chart draws, taken at the last refresh.
    const TNetGrowthSeries& PlotSeries() const { return FSeries; }

private:
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void TableGetCell(TTableBand Band, TReportCell& ACell);

    std::unique_ptr<TNetGrowthTable> FTable;
    TNetGrowthSeries FSeries;
    TModelErrorOnce FModelError;
    TReportLegend* FLegend;
};
