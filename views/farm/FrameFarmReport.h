#pragma once

#include "controls/plot/PlotData.h"
#include "finance/reports/WholeFarmSources.h"
#include "shell/frames/FramePlotReport.h"

#include <array>
#include <functional>
#include <memory>

class TReportCell;
class TReportCellDraw;

// The colour of a red, green and blue.
constexpr TColor RGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

// The looks the whole-farm reports share.
inline constexpr TColor PlanLineColor = RGBColor(192, 192, 192);
inline constexpr TColor ActualLineColor = RGBColor(0, 0, 255);
inline constexpr TColor ForecastLineColor = RGBColor(240, 128, 128);
inline constexpr TColor PastShade = RGBColor(254, 247, 214);
inline constexpr TColor PlotArea = RGBColor(255, 255, 244);

// The base of the whole-farm reports: the Actual of a farm, or of all open
// farms, set against its Plan month by month. Each page opens with two plots
// side by side in its group header, each with a legend row under it; the
// table below holds pairs of rows, the Actual's above the Plan's, with one
// column per display month.
//
// A refresh reads the model once, into the report's figures (the fills in
// finance/reports/); painting reads only those. A model error leaves the
// report empty and goes on to the caller, which shows it once.
class TFrameFarmReport : public TFramePlotReport
{
public:
    // The lines of a plot: Plan (or budget, or target), Actual, Forecast.
    enum
    {
        plPlan,
        plActual,
        plForecast,
        PlotLineCount
    };

    explicit TFrameFarmReport(QWidget* Parent = nullptr);
    ~TFrameFarmReport() override;

    // The lines of the plot being drawn.
    const TPlotData& PlotData(int Line) const { return FPlotData.at(static_cast<std::size_t>(Line)); }
    // Sets the chart and the lines up for plot Index (0 left, 1 right) of a
    // group, as its painting does.
    void FillPlotData(int Group, int Index);
    // Where the shading of the past ends on the plot set up last, in days.
    float ShadeEnd() const { return FShadeEnd; }
    // The sources of the last refresh; nullptr before one or after a
    // failure.
    const TWholeFarmSources* Sources() const { return FSources.get(); }

    // The legend caption a cell of a group's header shows; empty for none.
    QString LegendCaptionAt(int Group, int Row, int Col) const;
    // The entries a legend row holds (3, 2 or 1), and the rows they take.
    int LegendPerRow() const { return FLegendPerRow; }
    int LegendRows() const { return (FLegendEntries + FLegendPerRow - 1) / FLegendPerRow; }

    // Every group prints; nothing to print cancels.
    bool ChooseGroupsToPrint() override;

    // What a plot shows: its captions, value axis, lines and their colours.
    struct TPlotSpec
    {
        QString TopCaption;
        QString LeftCaption;
        TAxisRange Axis;
        const TReportLines* Lines = nullptr;
        std::array<TColor, PlotLineCount> Colors{PlanLineColor, ActualLineColor, ForecastLineColor};
        // The legend's caption of each line; none for an empty one.
        std::array<QString, PlotLineCount> Legend;
        // The reports of all farms shade the whole range.
        bool ShadeAllForAllFarms = true;
    };

protected:
    // The plot of a group: nothing to draw when Lines is unset.
    virtual TPlotSpec PlotSpec(int Group, int Index) const = 0;

    int GroupHeaderRowHeight(int RowHeight, bool Printing) const override;

    // Runs the view's filling after the base refresh, with the sources of
    // the view's object, and names the report of all farms "Combined ". A
    // model error empties the grid and passes on.
    void RefreshFrom(const std::function<void()>& Fill);
    // The footnote band: the range warning of all farms, else nothing.
    void SetUpFootNote();

    // Cell looks. A month column's head: the month's end ("d mmm") or its
    // initial beyond 12 months; Short takes "mmm yy" instead of the end.
    void MonthHeadCell(TReportCell& ACell, int Month, bool Short = false) const;
    void HeadCell(TReportCell& ACell) const;
    // A cell of a row pair: the Actual row bold in its labels and open
    // below, the Plan row italic and open above. Data cells take the
    // month's era; a label has no month (a negative one), a total column
    // is TotalColumn.
    static constexpr int TotalColumn = -2;
    void PairCell(TReportCell& ACell, bool ActualRow, int Month) const;
    // The small unit label of a Plan row.
    void UnitCell(TReportCell& ACell) const;
    static void ShowValue(TReportCell& ACell, const TReportValue& Value, int Decimals);
    // The plot cell at (Col, Row) spanning 4 columns and 14 rows, and the
    // legend cells under it.
    static void PlotCell(TReportCell& ACell);
    void DrawPlotCell(TReportCellDraw& ACell, int Index);

    // Each plot's legend takes the rows from LegendRow under it: its three
    // entries in the three columns beside the plot's first while every
    // caption fits whole in one column; else two to a row over two columns
    // each, or one to a row over the plot's four. No caption is shrunk.
    int LegendRow() const { return FLegendRow; }
    void SetLegendRow(int Value) { FLegendRow = Value; }
    // The group header's rows: the legend's last one and the closing edge
    // under it.
    int HeaderRows() const { return FLegendRow + LegendRows() + 1; }
    // A cell of the legend's rows: its span and look.
    void LegendGetCell(TReportCell& ACell) const;
    void LegendDrawCell(TReportCellDraw& ACell) const;
    // Sets the legend's rows for the grid's width and text size, and the
    // group header's rows with them.
    void ArrangeLegend();
    // The group header of the reports of one page: 8 columns, the plots in
    // row 0, their legends from row 14 and a closing edge under them.
    void OnePageHeaderGetCell(TReportCell& ACell) const;
    void OnePageHeaderDrawCell(TReportCellDraw& ACell);
    // A white cell without edges.
    static void BlankCell(TReportCell& ACell);

    bool Failed() const { return FFailed; }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PaintPlot(QPainter& Canvas, const std::array<TColor, PlotLineCount>& Colors);
    // The legend entry of a legend cell and its plot; -1 for a blank cell.
    int LegendEntryAt(int Row, int Col) const;

    std::unique_ptr<TWholeFarmSources> FSources;
    std::array<TPlotData, PlotLineCount> FPlotData;
    float FShadeEnd = 0;
    bool FFailed = false;
    int FLegendRow = 14;
    int FLegendPerRow = PlotLineCount;
    // The entries up to the last with a caption: a line without one at the
    // end takes no row.
    int FLegendEntries = PlotLineCount;
};
