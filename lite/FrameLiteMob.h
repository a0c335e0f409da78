#pragma once

#include "controls/plot/PlotData.h"
#include "shell/frames/FramePlotReport.h"

class TMob;
class TReportCell;
class TReportCellDraw;

// One mob's summary over the display year: charts of its live weight and
// daily intake above a table of number, weight, gain and intake by month.
// A month in which the mob holds no animals stays empty. Read only.
class TFrameLiteMob : public TFramePlotReport
{
public:
    enum TChart
    {
        chLiveWeight,
        chIntake
    };

    explicit TFrameLiteMob(QWidget* Parent = nullptr);
    ~TFrameLiteMob() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteMob>(); }

    void Refresh() override;
    // Nothing to print without the group; else the one group prints.
    bool ChooseGroupsToPrint() override;

    TMob* Mob() const { return FMob; }
    // Fills the segments of a chart and sets the chart's axes, as painting
    // does; nothing without a mob.
    void FillPlotData(TChart Chart);
    const TPlotData& PlotData() const { return FPlotData; }

protected:
    int GroupHeaderRowHeight(int RowHeight, bool Printing) const override;

private:
    void ChartGetCell(TReportCell& ACell);
    void ChartDrawCell(TReportCellDraw& ACell);
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);

    TMob* FMob = nullptr;
    TPlotData FPlotData;
};
