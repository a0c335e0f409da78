/*
 * Shows a plan's pasture figures as one scrolling report: a growth chart above a table with a
 * column for each calendar month, then a block of annual totals. Refresh picks the plan, sizes the
 * columns and runs the model; after that the grid asks for its cells one by one through the
 * callbacks set in the constructor. These read the farm and model period sets afresh through FPlan
 * and keep no figures of their own. A null FPlan means there is nothing to show, so each reader
 * tests it first.
 */
#include "lite/FrameLitePasture.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "lite/LiteReportTools.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

namespace {

constexpr TColor LitePotentialColor = LiteRGB(84, 176, 79);
constexpr TColor LiteNetColor = LiteRGB(144, 238, 144);
// Shared by the chart rows of the layout and by GroupHeaderRowHeight, so that both agree on the
// height on screen.
constexpr int LitePastureChartRow = 20;

// The table is indexed by the row number itself, so its entries must stand in the order of the rw
// constants; a row added in one place needs its entry at the same position in the other.
struct TLitePastureLabel
{
    const char* Col0;
    const char* Col1;
    // Read for the monthly cells only; the annual totals set 0 decimals themselves.
    int Decimals;
};

// Column 0 and 1 of each row, and its decimals.
constexpr TLitePastureLabel LitePastureLabels[TFrameLitePasture::RowCount] = {
    {"Area (ha)", "Grazing", 0},
    {"", "Crop", 0},
    {"Nitrogen", "Area (ha)", 0},
    {"", "Rate (kgN/ha)", 0},
    {"", "Response (kgDM/kgN)", 0},
    {"", "Potential", 1},
    {"Pasture Growth", "Adj. for Crop Area", 1},
    {"(kgDM/ha/d)", "Nitrogen Boost", 1},
    {"", "Losses", 1},
    {"", "Net", 1},
    {"Cover (kgDM/ha)", "", 0},
    {"Min. Cover (kgDM/ha)", "", 0},
    {"", "", 0},
    // The totals are kilograms per grazed hectare, as the rows below read.
    {"Annual Total (kgDM/ha)", "", 0},
    {"Potential Growth (adj.)", "", 0},
    {"N Boost", "", 0},
    {"Pasture Losses", "", 0},
    {"Net Growth", "", 0},
};

} // namespace

TFrameLitePasture::TFrameLitePasture(QWidget* Parent) : TFramePlotReport(Parent)
{
    SetPageName(QStringLiteral("Pasture Report"));
    SetPageTitle(QStringLiteral("Pasture Report"));
    SetHelpPage(QStringLiteral("farmpasture"));
    TLiteChartReport layout;
    layout.Paging = rpScroll;
    layout.ChartRows = 12;
    layout.ChartRowHeight = LitePastureChartRow;
    // Two label columns and twelve months, as a start; Refresh sets the count from the calendar.
    layout.ColHeaderCols = 14;
    layout.DataRows = RowCount;
    layout.DataCols = 14;
    layout.Chart = [this](TReportCell& ACell) { ChartGetCell(ACell); };
    layout.DrawChart = [this](TReportCellDraw& ACell) { ChartDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpLiteChartReport(*FairReport(), layout);

    TPlotFrame& plot = Plot();
    LiteChartLook(plot, clWhite, 1.618f);
    plot.AxisTop().SetCaption1(QStringLiteral("Pasture Growth Rate"));
    plot.AxisLeft().SetMinValue(0);
    plot.AxisLeft().SetMaxValue(100);
    plot.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha/d"));
}

TFrameLitePasture::~TFrameLitePasture()
{
    DetachControls(*this);
}

int TFrameLitePasture::GroupHeaderRowHeight(int, bool Printing) const
{
    return Printing ? 12 : LitePastureChartRow;
}

// Gives 0 without a calendar, which leaves the table its two label columns alone.
int TFrameLitePasture::MonthCount() const
{
    const TCalendar* calendar = Cal();
    return calendar ? calendar->Display().Months().Count() : 0;
}

void TFrameLitePasture::Refresh()
{
    TFramePlotReport::Refresh();
    PanelFrame()->setVisible(true);
    setVisible(true);
    EnablePrintExport(true, true);
    FPlan = ShownScenario(SelObject());
    TFairReport& grid = *FairReport();
    // A calendar of 12 months gives 14 columns; month m stands in column m + 2 throughout.
    const int cols = MonthCount() + 2;
    grid.ColHeader().SetColCount(cols);
    grid.Data().SetColCount(cols);
    // Some cells span as many columns as there are months, so spans set under an earlier count
    // must not outlast it; the cells set theirs again when asked.
    ResetLiteSpans(grid);
    if (FPlan) {
        TPlan* plan = FPlan;
        // FPlan stays null until the run has succeeded, so a cell asked for meanwhile, or after a
        // failure, finds no plan. The local pointer keeps the plan for the run and for putting it
        // back.
        FPlan = nullptr;
        // The model's run reads the farm periods: it goes first, so that
        // the sets read after it stay as they are. A model that cannot run
        // leaves the report blank.
        if (FModelError.Run([plan] {
                plan->Model().Periods().Display();
                plan->Periods().Display();
            }))
            FPlan = plan;
    }
    // Needed without a plan too, so that the figures of the plan shown before disappear.
    grid.Invalidate();
}

// Finds the farm's and the model's set for the month code and takes the row's figure from one of
// them, or the cover from the blocks. No value means the figure does not exist, and DataGetCell
// then sets no number in the cell.
std::optional<float> TFrameLitePasture::MonthValue(int Row, int Code) const
{
    if (!FPlan)
        return std::nullopt;
    TFarmPeriodSet* farm = FPlan->Periods().MonthsByCode(Code, 0);
    TModelPeriodSet* model = FPlan->Model().Periods().MonthsByCode(Code, 0);
    if (!farm || !model)
        return std::nullopt;
    const TLandData& land = farm->Data().Land();
    const float net = model->Data().Feed().NetGrowth().DailyPerGrazeHa();
    switch (Row) {
    case rwGrazeArea:
        return land.GrazeArea().Daily();
    case rwCropArea:
        return land.CropArea();
    case rwNArea:
        return land.NArea().Total();
    case rwNRate:
        // Nitrogen spread over the area that received it: 500 kg on 10 ha gives 50 kgN/ha. Without
        // such an area there is no rate, and the test keeps the division from zero.
        if (land.NArea().Total() > 0)
            return land.NAmount().Total() / land.NArea().Total();
        return std::nullopt;
    case rwNResponse:
        // Extra growth for each kilogram applied: 6000 kgDM from 500 kgN gives 12.
        if (land.NAmount().Total() > 0)
            return land.NResponse().Total() / land.NAmount().Total();
        return std::nullopt;
    case rwPotential:
        // This row is per hectare of the total area, while the growth rows below it are per grazed
        // hectare, so they cannot simply be added up from it.
        return land.PGRSimple().DailyPerTotalHa();
    case rwAdjusted:
        return land.PGRAdjusted().DailyPerGrazeHa();
    case rwNBoost:
        return land.NGrowth().DailyPerGrazeHa();
    case rwLosses:
        // Losses are what remains between growth with nitrogen and net growth: 42 less 35 gives 7.
        // The row therefore follows any change in how either is worked out.
        return land.PGRWithN() - net;
    case rwNet:
        return net;
    case rwCover:
        return FPlan->Blocks().DisplayEndCover(Code, 0);
    case rwMinCover:
        return model->Finish().MinCover();
    default:
        return std::nullopt;
    }
}

// The totals over the whole display range, per grazed hectare. A missing plan or set gives 0 here,
// where MonthValue gives no value.
float TFrameLitePasture::AnnualValue(int Row) const
{
    if (!FPlan)
        return 0;
    TFarmPeriodSet* farm = FPlan->Periods().Display();
    TModelPeriodSet* model = FPlan->Model().Periods().Display();
    if (!farm || !model)
        return 0;
    const TLandData& land = farm->Data().Land();
    const float net = model->Data().Feed().NetGrowth().PerGrazeHa();
    switch (Row) {
    case rwAnnualPotential:
        return land.PGRAdjusted().PerGrazeHa();
    case rwAnnualNBoost:
        return land.NGrowth().PerGrazeHa();
    case rwAnnualLosses:
        // PGRWithN is a daily rate and net is already a total, so the rate is multiplied by the
        // days first: 365 days at 40 make 14600, less a net of 12000 leaves 2600.
        return static_cast<float>(farm->Days()) * land.PGRWithN() - net;
    case rwAnnualNet:
        return net;
    default:
        return 0;
    }
}

void TFrameLitePasture::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (col < 2) {
        ACell.SetColWidth(2.5);
        // The heading over both label columns is a single empty cell.
        if (col == 0)
            ACell.SetColSpan(2);
        return;
    }
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    if (col - 2 < months.Count())
        ACell.SetText(LiteMonthHeading(*months.Months(col - 2), months.Count(), 12));
}

// Sets the text, width and spans of a label cell. The row indexes the label table unchecked, so
// the caller must have tested its range, as DataGetCell does.
void TFrameLitePasture::LabelCell(TReportCell& ACell) const
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    InitHeader2Cell(ACell, rfParchment, meNone);
    ACell.SetColWidth(2.5);
    const TLitePastureLabel& label = LitePastureLabels[row];
    ACell.SetText(QString::fromLatin1(col == 0 ? label.Col0 : label.Col1));
    if (col != 0)
        return;
    // The area and nitrogen captions reach down over their rows. The growth caption is spread over
    // the texts of two rows instead, so it has no span and relies on the frame lines that
    // DataGetCell hides.
    switch (row) {
    case rwGrazeArea:
        ACell.SetRowSpan(2);
        break;
    case rwNArea:
        ACell.SetRowSpan(3);
        break;
    case rwCover:
    case rwMinCover:
    case rwAnnualCaption:
        ACell.SetColSpan(2);
        break;
    default:
        break;
    }
}

// The order of the tests matters: the separator row first, then the empty area beside the annual
// totals, then the totals themselves; what is left is the monthly rows and the annual caption.
void TFrameLitePasture::DataGetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (row < 0 || row >= RowCount)
        return;
    const int months = MonthCount();
    if (row == rwSeparator) {
        InitBasicCell(ACell);
        ACell.SetShaded(false);
        ACell.SetColor(LiteChartBack);
        if (col < 2) {
            ACell.SetColWidth(2.5);
            if (col == 0)
                ACell.SetColSpan(2);
            ACell.FrameRight().SetVisible(false);
        } else if (col == 2) {
            ACell.SetColSpan(months);
            ACell.FrameLeft().SetVisible(false);
            ACell.FrameBottom().SetVisible(false);
        }
        return;
    }
    if (row >= rwAnnualCaption && col >= 2) {
        InitBasicCell(ACell);
        ACell.SetShaded(false);
        ACell.SetColor(LiteChartBack);
        // One empty cell covers all the month columns from the caption row to the last row, so the
        // other cells here need no span.
        if (col == 2 && row == rwAnnualCaption) {
            ACell.SetColSpan(months);
            ACell.SetRowSpan(RowCount - rwAnnualCaption);
            ACell.FrameTop().SetVisible(false);
        }
        return;
    }
    if (row > rwAnnualCaption) {
        if (col == 0) {
            LabelCell(ACell);
            ACell.SetText(QString::fromLatin1(LitePastureLabels[row].Col0));
            return;
        }
        // An annual total stands in column 1, where the monthly rows have their second label.
        InitDataCell(ACell, rfParchment, meNone);
        ACell.SetShaded(false);
        ACell.SetBold(false);
        ACell.SetColWidth(2.5);
        ACell.SetDecimals(0);
        ACell.SetAsFloat(AnnualValue(row));
        return;
    }
    if (col < 2) {
        LabelCell(ACell);
    } else {
        const TCalendar* calendar = Cal();
        if (!calendar || col - 2 >= months)
            return;
        const TMonth& month = *calendar->Display().Months().Months(col - 2);
        InitDataCell(ACell, rfParchment, month.Era());
        ACell.SetBlankZero(true);
        ACell.SetDecimals(LitePastureLabels[row].Decimals);
        if (const std::optional<float> value = MonthValue(row, month.Code()))
            ACell.SetAsFloat(*value);
    }
    // The frame lines group the rows; the labels of column 0 that span
    // rows group themselves.
    if (col == 0 && (row < rwPotential || row > rwNet))
        return;
    // A line between two rows of a group is hidden from both sides: the first row drops its bottom
    // line, the last its top line, and those between drop both. Nitrogen, for example, runs from
    // rwNArea through rwNRate to rwNResponse.
    switch (row) {
    case rwGrazeArea:
    case rwNArea:
    case rwPotential:
    case rwCover:
        ACell.FrameBottom().SetVisible(false);
        break;
    case rwNRate:
    case rwAdjusted:
    case rwNBoost:
    case rwLosses:
        ACell.FrameTop().SetVisible(false);
        ACell.FrameBottom().SetVisible(false);
        break;
    case rwCropArea:
    case rwNResponse:
    case rwNet:
    case rwMinCover:
        ACell.FrameTop().SetVisible(false);
        break;
    default:
        break;
    }
}

void TFrameLitePasture::ChartGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    LiteBlankChartCell(ACell, clWhite);
    ACell.SetOwnerDraw(true);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.FrameLeft().SetVisible(col == 0);
    // The chart spans columns 0 to 7, so column 7 carries the right edge.
    ACell.FrameRight().SetVisible(col == 7);
    ACell.FrameTop().SetVisible(row == 0);
    if (row == 0 && col == 0) {
        ACell.SetColSpan(8);
        // The grid ends the span with the band, which the chart then fills.
        ACell.SetRowSpan(14);
    }
}

// Turns the figures into bars whose X runs in days from the start of the display range: periods of
// 31 and 28 days give bars from 0 to 31 and from 31 to 59. Potential has a bar for each farm
// period and shows growth with nitrogen, not the table's Potential row; Net has one for each
// month.
TFrameLitePasture::TChartSeries TFrameLitePasture::ChartSeries() const
{
    TChartSeries series;
    const TCalendar* calendar = Cal();
    if (!FPlan || !calendar)
        return series;
    float x = 0;
    if (TFarmPeriodSet* farm = FPlan->Periods().Display())
        for (int i = 0; i < farm->Count(); ++i) {
            const TFarmPeriod& period = *farm->Periods(i);
            const auto days = static_cast<float>(period.Days());
            series.Potential.push_back({x, x + days, period.Data().Land().PGRWithN()});
            x += days;
        }
    // Both series count from the same first day, so X starts again at 0.
    x = 0;
    const TMonthList& months = calendar->Display().Months();
    for (int m = 0; m < months.Count(); ++m) {
        const TMonth& month = *months.Months(m);
        const auto days = static_cast<float>(month.Days());
        TModelPeriodSet* model = FPlan->Model().Periods().MonthsByCode(month.Code(), 0);
        // A month without a model set still gets a bar, of height 0, and its days still count, so
        // that the later months keep their place.
        series.Net.push_back({x, x + days, model ? model->Data().Feed().NetGrowth().DailyPerGrazeHa() : 0});
        x += days;
    }
    return series;
}

void TFrameLitePasture::ChartDrawCell(TReportCellDraw& ACell)
{
    // The whole chart is painted from the one spanning cell; the others draw nothing here.
    if (ACell.Row() != 0 || ACell.Col() != 0)
        return;
    const bool screen = ACell.Preview();
    const TColor back = screen ? LiteChartBack : clWhite;
    ACell.FrameBottom().SetVisible(false);
    if (!screen)
        ACell.SetFrameVisible(false);
    ACell.SetColor(back);
    ACell.Draw();
    TPlotFrame& plot = Plot();
    plot.SetColorBackground(back);
    // Set at each drawing, so that the axis follows the calendar of the moment.
    SetDisplayAxis(plot, Cal());
    const TChartSeries series = ChartSeries();
    PaintLiteChart(plot, ACell, [&plot, &series](QPainter&) {
        // Net comes second, so that its bars lie over the potential ones.
        for (const auto* bars : {&series.Potential, &series.Net}) {
            const TColor color = bars == &series.Potential ? LitePotentialColor : LiteNetColor;
            // Starts at 0 for each series, so that nothing carries over from the last potential
            // bar to the first net bar.
            int previous = 0;
            const auto count = static_cast<int>(bars->size());
            for (int i = 0; i < count; ++i) {
                const TBar& bar = (*bars)[static_cast<std::size_t>(i)];
                plot.DrawBar(bar.X1, bar.X2, bar.Y, color, bsClear, i == 0, i == count - 1, previous);
            }
        }
    });
}
