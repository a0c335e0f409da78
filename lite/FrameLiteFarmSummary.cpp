/*
 * Shows a plan's feed supply and demand per hectare, month by month, as a table under two charts.
 * Refresh runs the plan's model, keeps the plan in FPlan and the enterprise names in FEnterprises,
 * and sizes the grid; the cell callbacks then read these two whenever the grid asks for a cell.
 * TableValue works out the numbers of the table and ChartSeries the lines of the charts, both
 * divided by the grazing or the total area as the toolbar has it. While FPlan is null the values
 * and charts stay blank. Rows below the enterprises shift with their number, so their indexes are
 * written as an offset plus n.
 */
#include "lite/FrameLiteFarmSummary.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotData.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/LiteReportTools.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QActionGroup>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

namespace {

// Used for pasture cover in the first chart and for supply in the second.
constexpr TColor SummaryCoverColor = LiteRGB(46, 139, 87);
constexpr TColor SummaryDemandColor = LiteRGB(240, 128, 128);
constexpr int SummaryChartRow = 20;
constexpr int MinNameSize = 7;

TColor SummaryPeriodColor(const TModelPeriod& Period)
{
    const TRgbColor rgb = Period.Color();
    return LiteRGB(rgb.Red, rgb.Green, rgb.Blue);
}

// A value per hectare: none without an area.
std::optional<float> SummaryPerHa(float Value, float Area)
{
    // An empty result leaves the cell blank, where a division by zero would put infinity or no
    // number at all.
    if (Area == 0)
        return std::nullopt;
    return Value / Area;
}

} // namespace

TFrameLiteFarmSummary::TFrameLiteFarmSummary(QWidget* Parent)
    : TFramePlotReport(Parent), FbtnGrazingHa(new QAction(QStringLiteral("/Grazing ha"), this)),
      FbtnTotalHa(new QAction(QStringLiteral("/Total ha"), this))
{
    SetPageName(QStringLiteral("Farm Summary"));
    SetPageTitle(QStringLiteral("Farm Summary"));
    SetHelpPage(QStringLiteral("farmsd"));
    // An action group is exclusive by default, so checking one button clears the other and
    // PerTotalHa needs to ask only one of them.
    auto* areas = new QActionGroup(this);
    for (QAction* button : {FbtnGrazingHa, FbtnTotalHa}) {
        button->setCheckable(true);
        button->setVisible(false);
        areas->addAction(button);
        Toolbar()->addAction(button);
        // Qt sends triggered for a user's click but not for setChecked, so choosing the default
        // below does not start a Refresh from the constructor.
        connect(button, &QAction::triggered, this, [this] { RunGuarded([this] { Refresh(); }); });
    }
    FbtnGrazingHa->setObjectName(QStringLiteral("btnGrazingHa"));
    FbtnTotalHa->setObjectName(QStringLiteral("btnTotalHa"));
    FbtnGrazingHa->setChecked(true);

    TLiteChartReport layout;
    layout.ChartRowHeight = SummaryChartRow;
    // These counts are only the starting size: Refresh sets the table's rows and columns from the
    // enterprises and the months.
    layout.ColHeaderCols = 17;
    layout.DataRows = 7;
    layout.DataCols = 17;
    layout.Chart = [this](TReportCell& ACell) { ChartGetCell(ACell); };
    layout.DrawChart = [this](TReportCellDraw& ACell) { ChartDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpLiteChartReport(*FairReport(), layout);
    LiteChartLook(Plot(), LiteChartBack, 0);
}

TFrameLiteFarmSummary::~TFrameLiteFarmSummary()
{
    DetachControls(*this);
}

int TFrameLiteFarmSummary::GroupHeaderRowHeight(int, bool Printing) const
{
    return Printing ? 12 : SummaryChartRow;
}

int TFrameLiteFarmSummary::MonthCount() const
{
    const TCalendar* calendar = Cal();
    return calendar ? calendar->Display().Months().Count() : 0;
}

bool TFrameLiteFarmSummary::PerTotalHa() const
{
    return FbtnTotalHa->isChecked();
}

// Months begin at column 3, after the label columns. With 12 months, column 3 is month 0 and
// column 14 is month 11; column 15, the total, gives nullptr, which TableValue takes as the whole
// display range.
const TMonth* TFrameLiteFarmSummary::ColMonth(int Col) const
{
    const TCalendar* calendar = Cal();
    if (!calendar || Col < 3 || Col - 3 >= calendar->Display().Months().Count())
        return nullptr;
    return calendar->Display().Months().Months(Col - 3);
}

void TFrameLiteFarmSummary::Refresh()
{
    TFramePlotReport::Refresh();
    setVisible(true);
    PanelFrame()->setVisible(true);
    EnablePrintExport(true, true);
    // Cleared before the model runs, so that a failed run cannot leave the previous plan's figures
    // on show.
    FPlan = nullptr;
    FEnterprises.clear();
    if (TPlan* plan = ShownScenario(SelObject())) {
        // The model's run reads the farm periods: it goes first. A model
        // that cannot run leaves the summary blank.
        if (FModelError.Run([plan] {
                plan->Model().Periods().Display();
                plan->Periods().Display();
            }))
            FPlan = plan;
        // The names are read even when the model failed, so the table keeps its labelled rows with
        // empty values.
        for (int i = 0; i < plan->Enterprises().Count(); ++i)
            FEnterprises << plan->Enterprises().Enterprises(i)->Name();
    }
    TFairReport& grid = *FairReport();
    // Four supply rows, one for each enterprise, then total demand, the difference and the cover:
    // two enterprises make 9 rows.
    grid.Data().SetRowCount(static_cast<int>(FEnterprises.size()) + 7);
    // Three label columns, the months and a total: 12 months make 16 columns. Header and data must
    // have the same count to line up.
    grid.ColHeader().SetColCount(MonthCount() + 4);
    grid.Data().SetColCount(MonthCount() + 4);
    ResetLiteSpans(grid);
    grid.Invalidate();
}

std::optional<float> TFrameLiteFarmSummary::TableValue(int Row, int Col) const
{
    const int months = MonthCount();
    if (!FPlan || Col < 3 || Col > months + 3)
        return std::nullopt;
    // A column without a month is the total here, since other columns have been turned away above;
    // it reads the sets for the whole display range.
    const TMonth* month = ColMonth(Col);
    TFarmPeriodSet* farm =
        month ? FPlan->Periods().MonthsByCode(month->Code(), 0) : FPlan->Periods().Display();
    TModelPeriodSet* model =
        month ? FPlan->Model().Periods().MonthsByCode(month->Code(), 0) : FPlan->Model().Periods().Display();
    if (!farm || !model)
        return std::nullopt;
    // One divisor serves the rows worked out below, so a column's supply and demand are on the
    // same footing. Without an area the whole column is left blank.
    const float area = PerTotalHa() ? FPlan->TotalArea() : model->AvgGrazeArea();
    if (area == 0)
        return std::nullopt;
    const int n = static_cast<int>(FEnterprises.size());
    const float net = model->Data().Feed().NetGrowthStdDM().Daily();
    const float supplement = model->AvgSupplement();
    // The total rows and the difference share these two, so they agree. For example, a supplement
    // of 300 and net growth of 2700 on 100 ha give a supply of 30; a demand of 2500 gives 25, and
    // the difference is 5.
    const auto supply = [&] { return (supplement + net) / area; };
    const auto demand = [&] { return farm->Data().StockOnFarm().DM().Demand().Daily() / area; };
    // Already a rate per total hectare, so the toolbar's choice of area does not alter this row.
    if (Row == 0)
        return farm->Data().Land().PGRSimple().DailyPerTotalHa();
    if (Row == 1)
        return net / area;
    if (Row == 2)
        return supplement / area;
    if (Row == 3)
        return supply();
    if (Row >= 4 && Row < 4 + n) {
        // Looked up by the name Refresh stored, so an enterprise no longer found under it leaves
        // its cells blank rather than being reached through an old pointer.
        TEnterprise* enterprise = FPlan->Enterprises().FindByName(FEnterprises[Row - 4]);
        if (!enterprise)
            return std::nullopt;
        TFarmPeriodSet* set =
            month ? enterprise->Periods().MonthsByCode(month->Code(), 0) : enterprise->Periods().Display();
        if (!set)
            return std::nullopt;
        return SummaryPerHa(set->Data().StockOnFarm().DM().Demand().Daily(), area);
    }
    if (Row == 4 + n)
        return demand();
    if (Row == 5 + n)
        return static_cast<float>(supply()) - static_cast<float>(demand());
    // Cover is a level at the end of a month, so the total column has no value and falls through
    // to the empty result.
    if (Row == 6 + n && month)
        return FPlan->Blocks().DisplayEndCover(month->Code(), 0);
    return std::nullopt;
}

void TFrameLiteFarmSummary::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int months = MonthCount();
    if (col == 0) {
        ACell.SetText(QStringLiteral("Standardised kgDM/ha/d"));
        ACell.SetColSpan(3);
    } else if (const TMonth* month = ColMonth(col)) {
        ACell.SetText(LiteMonthHeading(*month, months, 12));
    } else if (col == months + 3) {
        ACell.SetText(QStringLiteral("Total"));
    }
    // Column 2 has no width but still counts, which keeps the months starting at column 3.
    // DataGetCell sets the same widths.
    if (col == 1)
        ACell.SetColWidth(2.5);
    else if (col == 2)
        ACell.SetColWidth(0);
}

void TFrameLiteFarmSummary::DataGetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    const int n = static_cast<int>(FEnterprises.size());
    const int months = MonthCount();
    // The two rows that sum a group, supply and demand, are set in bold.
    const bool total = row == 3 || row == 4 + n;
    if (col < 3) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        if (col == 1)
            ACell.SetColWidth(2.5);
        else if (col == 2)
            ACell.SetColWidth(0);
        if (col == 0) {
            if (row == 0) {
                ACell.SetText(QStringLiteral("Supply"));
                ACell.SetRowSpan(4);
            } else if (row == 4) {
                ACell.SetText(QStringLiteral("Demand"));
                // Covers the enterprises and their total: with two enterprises, rows 4, 5 and 6.
                ACell.SetRowSpan(n + 1);
            } else if (row == 5 + n) {
                ACell.SetText(QStringLiteral("Supply - Demand"));
                // The last two rows belong to no group, so their label runs across the group and
                // name columns.
                ACell.SetColSpan(2);
            } else if (row == 6 + n) {
                ACell.SetText(QStringLiteral("Pasture Cover (kgDM/ha)"));
                ACell.SetColSpan(2);
            }
        } else if (col == 1) {
            static const QString supply[] = {QStringLiteral("Pasture Growth (Potential)"),
                                             QStringLiteral("Pasture Growth (Net)"),
                                             QStringLiteral("Supplement"), QStringLiteral("Total")};
            if (row < 4)
                ACell.SetText(supply[row]);
            else if (row < 4 + n) {
                ACell.SetText(FEnterprises[row - 4]);
                // The column is narrow on paper: a long name keeps a size
                // that reads and loses its end instead.
                ACell.SetMinShrinkSize(MinNameSize);
            } else if (row == 4 + n)
                ACell.SetText(QStringLiteral("Total"));
            ACell.SetBold(total);
        }
    } else {
        const TMonth* month = ColMonth(col);
        InitDataCell(ACell, rfParchment, month ? month->Era() : meNone);
        // Cover is shown in whole kilograms, the daily rates with one decimal.
        ACell.SetDecimals(row == 6 + n ? 0 : 1);
        ACell.SetBlankZero(true);
        ACell.SetBold(total || (row == 5 + n && col == months + 3));
        // There is no total for cover, so the cell is shaded instead of being left to look like a
        // missing value.
        if (row == 6 + n && col == months + 3)
            ACell.SetShaded(true);
        else if (const std::optional<float> value = TableValue(row, col))
            ACell.SetAsFloat(*value);
    }
    // The frame lines group the blocks of rows.
    if (col == 0 && (row == 0 || row == 4))
        return;
    // Lines between rows of one group are hidden, so each group reads as one box. With n = 2, rows
    // 4 and 5 lose their bottom line and rows 5 and 6 their top. Without enterprises the demand
    // total stands alone and keeps its top line.
    if (row == 0)
        ACell.FrameBottom().SetVisible(false);
    else if (row == 1 || row == 2) {
        ACell.FrameTop().SetVisible(false);
        ACell.FrameBottom().SetVisible(false);
    } else if (row == 3)
        ACell.FrameTop().SetVisible(false);
    else if (row >= 4 && row < 4 + n) {
        ACell.FrameBottom().SetVisible(false);
        if (row > 4)
            ACell.FrameTop().SetVisible(false);
    } else if (row == 4 + n)
        ACell.FrameTop().SetVisible(n == 0);
}

void TFrameLiteFarmSummary::ChartGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    LiteBlankChartCell(ACell, LiteChartBack);
    ACell.SetOwnerDraw(true);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.FrameLeft().SetVisible(col == 0);
    // Eight columns hold two charts of four each, cover from column 0 and supply and demand from
    // column 4, so column 7 is the right edge.
    ACell.FrameRight().SetVisible(col == 7);
    ACell.FrameTop().SetVisible(row == 0);
    ACell.FrameBottom().SetVisible(row == 0);
    if (col == 0 || col == 4)
        ACell.SetColWidth(0.5);
    if (row == 0 && (col == 0 || col == 4)) {
        ACell.SetColSpan(4);
        // The grid ends the span with the band, which the chart then fills.
        ACell.SetRowSpan(15);
    }
}

float TFrameLiteFarmSummary::CoverChartTop() const
{
    TFarm* farm = Farm();
    // Taken over all the farm's plans, so the cover axis does not depend on which plan is shown. A
    // highest cover of 3000 gives a top of 3300; with no cover at all the axis ends at 4000.
    const float highest = farm ? farm->Plans().MaxCover() : 0;
    return highest > 0 ? 1.1f * highest : 4000;
}

TFrameLiteFarmSummary::TChartSeries TFrameLiteFarmSummary::ChartSeries() const
{
    TChartSeries series;
    const TCalendar* calendar = Cal();
    if (!FPlan || !calendar)
        return series;
    series.CoverTop = CoverChartTop();
    TModelPeriodSet& display = *FPlan->Model().Periods().Display();
    const bool perTotal = PerTotalHa();
    const float totalArea = FPlan->TotalArea();
    // Counts days from the start of the display range, the unit of the bottom axis. Each period
    // adds its length, so its segment begins where the one before ended.
    float x = 0;
    for (int i = 0; i < display.Count(); ++i) {
        const TModelPeriod& period = *display.Periods(i);
        const float x2 = x + static_cast<float>(period.Days());
        series.MinCover.push_back(
            {x, period.Start().MinCover(), x2, period.Finish().MinCover(), SummaryPeriodColor(period)});
        const TPastureData& pasture = period.Data().Pasture();
        series.Cover.push_back({x, pasture.StartCover(), x2, pasture.FinishCover(), SummaryCoverColor});
        const float area = perTotal ? totalArea : period.Data().Feed().GrazeArea().Daily();
        // Without an area the demand is divided by 1, which draws the undivided amount and avoids
        // a division by zero.
        const float divisor = area > 0 ? area : 1;
        series.Demand.push_back({x, period.Demand().StartDM().Total() / divisor, x2,
                                 period.Demand().EndDM().Total() / divisor, SummaryDemandColor});
        x = x2;
    }
    // The months start again from day 0, so that supply by month lies over demand by period on the
    // same axis.
    x = 0;
    const TMonthList& months = calendar->Display().Months();
    for (int m = 0; m < months.Count(); ++m) {
        const TMonth& month = *months.Months(m);
        const float x2 = x + static_cast<float>(month.Days());
        TModelPeriodSet* model = FPlan->Model().Periods().MonthsByCode(month.Code(), 0);
        TFarmPeriodSet* farm = FPlan->Periods().MonthsByCode(month.Code(), 0);
        if (model && farm) {
            const float area = perTotal ? totalArea : model->Data().Feed().GrazeArea().Daily();
            const float net = model->Data().Feed().NetGrowthStdDM().Daily();
            const float supply = farm->Data().StockOnFarm().DM().Supp().Daily() + net;
            const float y = area > 0 ? supply / area : supply;
            // The same height at both ends: supply is a monthly average and shows as a level step.
            series.Supply.push_back({x, y, x2, y, SummaryCoverColor});
            if (area > 0) {
                // A tenth of headroom over the net growth: 4000 on 100 ha is 40 per ha and asks
                // for a top of at least 44.
                series.SupplyTop = std::max(series.SupplyTop, 1.1f * net / area);
                if (m < display.Count())
                    series.SupplyTop = std::max(series.SupplyTop,
                                                1.1f * display.Periods(m)->Demand().StartDM().Total() / area);
            }
        }
        // Moves on even when a month has no period sets, so the months after the gap keep their
        // place.
        x = x2;
    }
    return series;
}

void TFrameLiteFarmSummary::ChartDrawCell(TReportCellDraw& ACell)
{
    if (ACell.Row() != 0 || (ACell.Col() != 0 && ACell.Col() != 4))
        return;
    // Both charts are drawn with the one Plot(), so captions and limits are set anew for each and
    // nothing may be relied on from the last drawing.
    const bool cover = ACell.Col() == 0;
    ACell.SetShaded(false);
    ACell.FrameBottom().SetVisible(false);
    ACell.FrameRight().SetVisible(true);
    // The cell's background and frame go first, with the chart painted over them; without a plan
    // the cell stays at that.
    ACell.Draw();
    if (!FPlan)
        return;
    const TChartSeries series = ChartSeries();
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    plot.AxisTop().SetCaption1(cover ? QStringLiteral("Cover") : QStringLiteral("Feed Supply and Demand"));
    plot.AxisLeft().SetCaption1(cover ? QStringLiteral("kgDM/ha") : QStringLiteral("kgDM/ha/d"));
    plot.AxisLeft().SetMinValue(0);
    plot.AxisLeft().SetMaxValue(cover ? series.CoverTop : series.SupplyTop);
    // Draws a whole series in a single colour, which is why the minimum cover, with a colour for
    // each period, is drawn by hand below.
    const auto line = [&plot](const std::vector<TSegment>& Segments, TColor Color) {
        TPlotData data;
        for (const TSegment& segment : Segments) {
            TPlotDataItem* item = data.Add();
            item->SetX1(segment.X1);
            item->SetY1(segment.Y1);
            item->SetX2(segment.X2);
            item->SetY2(segment.Y2);
        }
        data.DrawLine(plot, Color);
    };
    PaintLiteChart(plot, ACell, [&](QPainter& Canvas) {
        if (!cover) {
            line(series.Supply, SummaryCoverColor);
            line(series.Demand, SummaryDemandColor);
            return;
        }
        // Each period's minimum in its own colour; the step between two
        // periods changes colour halfway.
        QPen pen = Canvas.pen();
        const auto draw = [&Canvas, &pen](int X1, int Y1, int X2, int Y2, TColor Color) {
            pen.setColor(ColorToQColor(Color));
            Canvas.setPen(pen);
            Canvas.drawLine(X1, Y1, X2, Y2);
        };
        const TPlotAxis& left = plot.AxisLeft();
        const TPlotAxis& bottom = plot.AxisBottom();
        for (std::size_t i = 0; i < series.MinCover.size(); ++i) {
            const TSegment& segment = series.MinCover[i];
            const int x1 = bottom.Position(segment.X1);
            const int y1 = left.Position(segment.Y1);
            // The first period has no step before it. For the others the upright line is split at
            // its midpoint in pixels: from y0 = 100 to y1 = 140, the part up to 120 takes the
            // previous period's colour and the rest this one's.
            if (i > 0) {
                const TSegment& previous = series.MinCover[i - 1];
                const int y0 = left.Position(previous.Y2);
                const int middle = (y0 + y1) / 2;
                draw(x1, y0, x1, middle, previous.Color);
                draw(x1, middle, x1, y1, segment.Color);
            }
            draw(x1, y1, bottom.Position(segment.X2), left.Position(segment.Y2), segment.Color);
        }
        // Drawn last, so the cover stays visible where it meets the minimum.
        line(series.Cover, SummaryCoverColor);
    });
}
