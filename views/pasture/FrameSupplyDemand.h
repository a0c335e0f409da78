#pragma once

#include "finance/dump/SupplyDemandTable.h"
#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <memory>

class TButtonBar;
class TReportCell;
class TReportCellDraw;

// The feed a scenario grows and buys (pasture and supplements) against what
// its stock demand, by month over the display range, per grazing hectare,
// per total hectare or, without area, per day: a chart of the supply's
// steps and the demand's line, and the model's supply and demand table. A
// farm shows its Actual scenario (else its Plan), the farm data root the
// sum of all farms' Actuals. Read only.
class TFrameSupplyDemand : public TFramePlotReport
{
public:
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameSupplyDemand(QWidget* Parent = nullptr);
    ~TFrameSupplyDemand() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSupplyDemand>(); }

    void Refresh() override;
    void AddToPrintQueue(bool ANewItem) override;

    TButtonBar* barDenom() const { return FbarDenom; }
    // The denominator in force at the last refresh.
    TAreaDenom Denom() const { return FDenom; }
    // What the chart draws, taken at the last refresh.
    const TSupplyDemandSeries& PlotSeries() const { return FSeries; }
    // Forgets the remembered tab and denominator (for tests).
    static void ResetRemembered();

private:
    void DenomClick();
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void TableGetCell(TTableBand Band, TReportCell& ACell);

    TButtonBar* FbarDenom;
    std::unique_ptr<TSupplyDemandTable> FTable;
    TSupplyDemandSeries FSeries;
    TAreaDenom FDenom = adGraze;
    TModelErrorOnce FModelError;
    TReportLegend* FLegend;
};
