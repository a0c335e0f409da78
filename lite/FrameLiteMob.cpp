/*
 * Shows one mob over the display year as a report with a single group: two charts side by side in
 * the group header, live weight left and intake right, above a table of four rows by month. The
 * constructor hands the grid a callback for each kind of cell, Refresh takes the mob from the
 * selection and sizes the columns, and the callbacks then supply the content. Both charts share
 * one plot frame and one FPlotData, so ChartDrawCell fills them just before it paints each chart.
 */
#include "lite/FrameLiteMob.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "lite/LiteReportTools.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr TColor LiteMobLineColor = LiteRGB(0, 0, 255);
constexpr int LiteMobChartRow = 20;

} // namespace

TFrameLiteMob::TFrameLiteMob(QWidget* Parent) : TFramePlotReport(Parent)
{
    SetPageName(QStringLiteral("Stock Report"));
    SetPageTitle(QStringLiteral("Stock Report"));
    SetHelpPage(QStringLiteral("farmstock"));
    TLiteChartReport layout;
    layout.ChartRowHeight = LiteMobChartRow;
    // These counts serve until Refresh, which sets the header and the table alike to one label
    // column plus a column for each month shown.
    layout.ColHeaderCols = 15;
    layout.DataRows = 4;
    layout.DataCols = 13;
    layout.TableRowHeight = 14;
    layout.Chart = [this](TReportCell& ACell) { ChartGetCell(ACell); };
    layout.DrawChart = [this](TReportCellDraw& ACell) { ChartDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpLiteChartReport(*FairReport(), layout);
    LiteChartLook(Plot(), LiteChartBack, 0);
}

TFrameLiteMob::~TFrameLiteMob()
{
    DetachControls(*this);
}

int TFrameLiteMob::GroupHeaderRowHeight(int, bool Printing) const
{
    // On screen the height equals the chart row height given in the constructor; when printing, a
    // row goes from 20 to 12 and the charts, which span rows, get lower with it.
    return Printing ? 12 : LiteMobChartRow;
}

void TFrameLiteMob::Refresh()
{
    TFramePlotReport::Refresh();
    setVisible(true);
    PanelFrame()->setVisible(true);
    EnablePrintExport(true, true);
    // Null when something other than a mob is selected; the data and drawing callbacks then leave
    // their cells without figures or charts.
    FMob = dynamic_cast<TMob*>(SelObject());
    TFairReport& grid = *FairReport();
    grid.SetGroupCount(1);
    if (grid.SelGroup() < 0 || grid.SelGroup() >= grid.GroupCount())
        grid.SetSelGroup(0);
    const TCalendar* calendar = Cal();
    // One column more than the months, for the row labels: 12 months give 13 columns, and so does
    // a missing calendar.
    const int cols = (calendar ? calendar->Display().Months().Count() : 12) + 1;
    grid.ColHeader().SetColCount(cols);
    grid.Data().SetColCount(cols);
    ResetLiteSpans(grid);
    grid.Invalidate();
}

bool TFrameLiteMob::ChooseGroupsToPrint()
{
    TFairReport& grid = *FairReport();
    if (grid.GroupCount() == 0)
        return false;
    grid.Groups(0).SetIncludeWhenPrinting(true);
    return true;
}

void TFrameLiteMob::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (col == 0) {
        ACell.SetColWidth(1.5);
        return;
    }
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    if (col - 1 < months.Count())
        ACell.SetText(LiteMonthHeading(*months.Months(col - 1), months.Count(), 12));
}

void TFrameLiteMob::DataGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetColor(clWhite);
    const int row = ACell.Row();
    const int col = ACell.Col();
    const bool beef = FMob && FMob->Species() == spBeef;
    if (col == 0) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetColWidth(1.5);
        static const QString labels[] = {QStringLiteral("Number"), QStringLiteral("Weight (kg)"),
                                         QStringLiteral("BWG (g/d)"), QStringLiteral("Intake (kgDM/h/d)")};
        if (row == 2 && beef)
            ACell.SetText(QStringLiteral("BWG (kg/d)"));
        else if (row >= 0 && row < 4)
            ACell.SetText(labels[row]);
        return;
    }
    const TCalendar* calendar = Cal();
    if (!calendar || !FMob)
        return;
    const TMonthList& months = calendar->Display().Months();
    if (col - 1 >= months.Count())
        return;
    const TMonth& month = *months.Months(col - 1);
    // Set before the test for animals, so that an empty month still looks like a data cell of its
    // era.
    InitDataCell(ACell, rfParchment, month.Era());
    const int code = month.Code();
    TMobPeriodSet* set = FMob->MobPeriods().GetMonthByCode(code, 0);
    if (!set || !set->Any())
        return;
    switch (row) {
    case 0:
        ACell.SetDecimals(0);
        ACell.SetAsFloat(FMob->MonthlyEndNumber(code));
        break;
    case 1:
        ACell.SetDecimals(0);
        ACell.SetAsFloat(FMob->MonthlyEndWeight(code));
        break;
    case 2:
        // ModelBwg is in kg a day: beef shows it as it is with one decimal, other species in
        // grams, so 0.15 reads 150.
        ACell.SetDecimals(beef ? 1 : 0);
        ACell.SetAsFloat(beef ? FMob->ModelBwg(code) : static_cast<double>(FMob->ModelBwg(code)) * 1000);
        break;
    case 3:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(set->AvgDailyDMPerHead(efTotal));
        break;
    default:
        break;
    }
}

void TFrameLiteMob::ChartGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    LiteBlankChartCell(ACell, LiteChartBack);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.FrameLeft().SetVisible(col == 0);
    ACell.FrameRight().SetVisible(col == 7);
    // Eight header columns hold two charts of four, columns 0 to 3 and 4 to 7. Only the cells in
    // row 0 of columns 0 and 4 are left to ChartDrawCell.
    if (col == 0 || col == 4)
        ACell.SetColWidth(0.5);
    if (row == 0 && (col == 0 || col == 4)) {
        ACell.SetOwnerDraw(true);
        ACell.SetColSpan(4);
        // The grid ends the span with the band, which the chart then fills.
        ACell.SetRowSpan(20);
    }
}

void TFrameLiteMob::FillPlotData(TChart Chart)
{
    FPlotData.Clear();
    const TCalendar* calendar = Cal();
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, calendar);
    plot.AxisTop().SetCaption1(Chart == chLiveWeight ? QStringLiteral("Live Weight")
                                                     : QStringLiteral("Intake"));
    plot.AxisLeft().SetCaption1(Chart == chLiveWeight ? QStringLiteral("kg") : QStringLiteral("kgDM/hd/d"));
    if (!FMob || !calendar)
        return;
    const int first = calendar->Display().Start1Code();
    TMobPeriodSet* display = FMob->MobPeriods().Display();
    float x = 0;
    for (int i = 0; display && i < display->Count(); ++i) {
        const TMobPeriod& period = *display->Periods(i);
        const auto days = static_cast<float>(period.Days());
        if (period.MonthCode() >= first) {
            TPlotDataItem* item = FPlotData.Add();
            item->SetX1(x);
            item->SetX2(x + days);
            if (Chart == chLiveWeight) {
                item->SetY1(period.StartLiveWt());
                item->SetY2(period.EndLiveWt());
            } else {
                const float intake = period.DailyDMPerHead(efTotal, ppMean);
                item->SetY1(intake);
                item->SetY2(intake);
            }
        }
        // Skipped periods advance x too, so a segment stands at its days from the start of the
        // list: after periods of 31 and 28 days the third starts at 59.
        x += days;
    }
    float low = 0;
    float high = FPlotData.HighestValue();
    float span = high - low;
    if (Chart == chLiveWeight) {
        low = FPlotData.LowestValue(true);
        // A steady weight still gets a span of 10 kg: weights from 40 to 45 give an axis from 39
        // to 46. Intake starts at 0, so a highest value of 2 gives 0 to 2.2.
        span = std::max(high - low, 10.0f);
    }
    low = std::max(low - span / 10, 0.0f);
    high += span / 10;
    plot.AxisLeft().SetMinValue(low);
    // Without any height, as when the intake is zero throughout, the axis runs from 0 to 1.
    plot.AxisLeft().SetMaxValue(high > low ? high : low + 1);
}

void TFrameLiteMob::ChartDrawCell(TReportCellDraw& ACell)
{
    if (!FMob || ACell.Row() != 0)
        return;
    const TChart chart = ACell.Col() == 0 ? chLiveWeight : chIntake;
    ACell.SetShaded(false);
    ACell.FrameBottom().SetVisible(false);
    ACell.FrameRight().SetVisible(chart == chIntake);
    ACell.SetColor(LiteChartBack);
    // The cell is drawn first, as its background would cover a chart painted before it.
    ACell.Draw();
    FillPlotData(chart);
    PaintLiteChart(Plot(), ACell, [this](QPainter&) { FPlotData.DrawLine(Plot(), LiteMobLineColor); });
}
