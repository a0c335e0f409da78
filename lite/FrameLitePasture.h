#pragma once

#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <optional>
#include <vector>

class TPlan;
class TReportCell;
class TReportCellDraw;

// The farm's pasture by month: grazing and crop areas, nitrogen, growth
// from potential to net, covers and the year's growth totals, under a
// chart of the potential growth with nitrogen and the net growth. Read
// only.
class TFrameLitePasture : public TFramePlotReport
{
public:
    enum TRow
    {
        rwGrazeArea,
        rwCropArea,
        rwNArea,
        rwNRate,
        rwNResponse,
        rwPotential,
        rwAdjusted,
        rwNBoost,
        rwLosses,
        rwNet,
        rwCover,
        rwMinCover,
        rwSeparator,
        rwAnnualCaption,
        rwAnnualPotential,
        rwAnnualNBoost,
        rwAnnualLosses,
        rwAnnualNet,
        RowCount
    };

    // A step of the chart's bars: from day X1 to X2 of the display range.
    struct TBar
    {
        float X1 = 0;
        float X2 = 0;
        float Y = 0;
    };
    struct TChartSeries
    {
        std::vector<TBar> Potential;
        std::vector<TBar> Net;
    };

    explicit TFrameLitePasture(QWidget* Parent = nullptr);
    ~TFrameLitePasture() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLitePasture>(); }

    void Refresh() override;
    TPlan* Plan() const { return FPlan; }
    TChartSeries ChartSeries() const;

    // A month row's value; none where the cell stays blank.
    std::optional<float> MonthValue(int Row, int Code) const;
    // An annual row's value over the display range.
    float AnnualValue(int Row) const;

protected:
    int GroupHeaderRowHeight(int RowHeight, bool Printing) const override;

private:
    void ChartGetCell(TReportCell& ACell);
    void ChartDrawCell(TReportCellDraw& ACell);
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void LabelCell(TReportCell& ACell) const;
    int MonthCount() const;

    TPlan* FPlan = nullptr;
    TModelErrorOnce FModelError;
};
