#pragma once

#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <memory>
#include <vector>

class QMenu;
class QSplitter;
class QToolButton;
class TBlock;
class TBlockList;
class TPastureLibrary;
class TPlan;
class TPlotFrame;
class TPlotPanel;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;

// The chart of a growth rate view as it is drawn: the pasture model's growth
// rate of each period as bars, and its monthly rate as a line with a dot at
// each month's middle. Days count from the display range's first day.
struct TGrowthSeries
{
    struct TBar
    {
        float X1 = 0;
        float X2 = 0;
        float Rate = 0;
    };
    struct TPoint
    {
        float Day = 0;
        float Rate = 0;
    };

    int AxisTop = 80;
    std::vector<TBar> Bars;
    std::vector<TPoint> Line;
};

// The growth rate of a block, a plan or a farm, month by month (or by third
// of a month) over the display range: the rate the user plans ("Plan"),
// which is typed here, beside the rate the pasture model ends up using
// ("Adjusted", blue where it differs), with their annual totals and a chart
// of the model's growth. A block's rates may be loaded from a region of the
// pasture region library ("Library").
//
// A plan's or farm's "Plan" column is the paddock-area-weighted mean of its
// blocks' rates, while a typed rate sets their grazing-area-weighted mean;
// the farm shows its Actual scenario, or its Plan when it has none. The view
// opens no undo step of its own: its edits belong to the window's.
class TFramePastureGrowth : public TFramePlotReport
{
public:
    enum TColumn
    {
        colMonth,
        colPlan,
        colAdjusted,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFramePastureGrowth(QWidget* Parent = nullptr);
    ~TFramePastureGrowth() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePastureGrowth>(); }

    void Refresh() override;
    void TidyUp() override;

    // The region at Index of the Library menu: its rates become the block's
    // base rate of every run month of the same calendar month.
    void LibraryItemClick(int Index);
    // Stores the width of the table under "PGR".
    void Splitter1Moved();

    // What the chart draws, from the model. The refresh reads it, with the
    // table's rates, once: painting never asks the model.
    TGrowthSeries PlotSeries();
    // The top of the chart's rate axis: the block's or plan's axis range, 80
    // for a farm.
    int AxisTop();

    TPlotPanel* PlotPanel() const { return FpltPastureGrowth; }
    QSplitter* Splitter1() const { return FSplitter1; }
    QToolButton* LibraryButton() const { return FbtnLibrary; }
    QMenu* LibraryMenu() const { return FmnuLibrary; }
    // The Library button shows (with its separator) only for a block.
    bool LibraryShown() const;

private:
    // A data row's rates as the refresh read them.
    struct TRowRates
    {
        float Plan = 0;
        float Adjusted = 0;
        // The model's rate differs from the one it is compared with.
        bool Differs = false;
    };

    // Reads the table's rates and totals and the chart's series.
    void ReadModel();
    // Reads them again after an edit.
    void ShowEdit();
    // The blocks whose means a plan or farm shows; nullptr for a block.
    TBlockList* Blocks() const;
    TBlock* Block() const;
    TPlan* ShownPlan() const;
    // The display month and month part of a data row.
    void RowMonth(int Row, int& MonthIndex, int& SubCode) const;
    float PlanRate(int Code, int SubCode) const;
    float AdjustedRate(int Code, int SubCode) const;
    float ReferenceRate(int Code, int SubCode) const;
    float PlanTotal() const;
    float AdjustedTotal() const;

    void FillLibraryMenu();
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    void TotalAfterEdit(TReportCellEdit& ACell);
    void PlotGetCell(TReportCell& ACell);
    // The chart in the plot group's cell, for printing.
    void DrawPlot1(TReportCellDraw& ACell);
    // Draws the series on a chart whose frame and axes are painted, clipped
    // to its plot area.
    void DrawSeries(TPlotFrame& Plot, QPainter& Canvas, int DotSize);
    // Sets a chart's axes to the display range and the rate axis.
    void SetAxes(TPlotFrame& Plot, bool WithYear);

    QToolButton* FbtnLibrary;
    QMenu* FmnuLibrary;
    QSplitter* FSplitter1;
    QWidget* FpnlLeft;
    TPlotPanel* FpltPastureGrowth;
    std::unique_ptr<TPastureLibrary> FLibrary;
    std::vector<TRowRates> FRows;
    float FPlanTotal = 0;
    float FAdjustedTotal = 0;
    TGrowthSeries FSeries;
    TModelErrorOnce FModelError;
};
