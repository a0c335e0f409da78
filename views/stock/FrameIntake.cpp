/*
 * Charts and tabulates how feed demand is met: by pasture, by supplement, or left as a deficit.
 * Refresh turns the selected object into a source of periods, brings the pasture model up to date,
 * settles the area denominator in FTag2 and sizes the table; the cell callbacks read that state,
 * so it must run before they do. The table callbacks fetch their figures through StockOf, while
 * the chart walks the display periods themselves, first for the scale and then to paint. The
 * chosen tab and denominator outlast the frame in a shared static record.
 */
#include "views/stock/FrameIntake.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/Month.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/frames/PlotReportTools.h"

#include <QLabel>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

namespace {

// Holds the choices that outlive a frame: the destructor writes them and the next constructor
// reads them back.
struct TIntakeOptions
{
    int Tab = 0;
    bool TotalHa = false;
};

TIntakeOptions& SavedOptions()
{
    // One record for the whole program, made on first use; with several frames open, the one
    // destroyed last leaves its choices.
    static TIntakeOptions options;
    return options;
}

constexpr TColor PlotBack = 15263976;
constexpr TColor Cream = 15793151;
constexpr TColor DemandColor = 8093422;
constexpr TColor PastureColor = 12179397;
constexpr TColor SupplementColor = 10009848;
// Columns run from 0 to 9; the last, the per-hectare one, is dropped when there is no area to
// divide by.
constexpr int TableCols = 10;
constexpr int PlotGroup = 0;
constexpr int TableGroup = 1;

} // namespace

TFrameIntake::TFrameIntake(QWidget* Parent)
    : TFramePlotReport(Parent), FlblGrazingOff(new QLabel(this)), FbarDenom(new TButtonBar(this))
{
    QToolBar* toolbar = Toolbar();
    AddAreaDenomBar(*toolbar, *FbarDenom, SavedOptions().TotalHa, [this] { DenomClick(); });
    // Tag1 follows the pressed button from the start, since the first Refresh takes its
    // denominator from it.
    SetTag1(FbarDenom->ItemIndex());
    FlblGrazingOff->setObjectName(QStringLiteral("lblGrazingOff"));
    FlblGrazingOff->setText(
        QStringLiteral("*** This off-farm mob does not contribute to farm intake or cover. ***"));
    toolbar->addWidget(FlblGrazingOff)->setObjectName(QStringLiteral("lblGrazingOff"));
    // The label and its toolbar action share a name, and the type given to findChild picks the
    // action. A toolbar shows or hides an added widget through its action, so Refresh toggles that
    // rather than the label.
    toolbar->findChild<QAction*>(QStringLiteral("lblGrazingOff"))->setVisible(false);

    SetPageName(QStringLiteral("Intake"));
    SetHelpPage(QStringLiteral("intake"));
    // The chart and its legend paint themselves, each cell in the frame's
    // plain look.
    const auto ownerDrawn = [](TReportCell& ACell) {
        InitBasicCellStyle(ACell);
        ACell.SetOwnerDraw(true);
    };
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 3;
    layout.ColumnCount = TableCols;
    layout.HeaderRows = 3;
    layout.TotalRows = 3;
    layout.ExportPlot = true;
    layout.Plot = ownerDrawn;
    layout.DrawPlot = [this](TReportCellDraw& ACell) { PlotDrawCell(ACell); };
    layout.Legend = ownerDrawn;
    layout.DrawLegend = [this](TReportCellDraw& ACell) { LegendDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { TableHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { TableDataGetCell(ACell); };
    layout.Total = [this](TReportCell& ACell) { TableTotalGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    TFairReport& grid = *FairReport();
    // A saved tab beyond the last group falls back to the first.
    grid.SetSelGroup(SavedOptions().Tab < grid.GroupCount() ? SavedOptions().Tab : 0);

    Plot().SetColorBackground(PlotBack);
    SetUpMonthChart(Plot(), 3000, QStringLiteral("kgDM/ha/d"));
}

TFrameIntake::~TFrameIntake()
{
    TIntakeOptions& saved = SavedOptions();
    saved.Tab = FairReport()->SelGroup();
    // A disabled bar says nothing about the user's wish, so the earlier choice is kept; otherwise
    // index 1 stands for the total area.
    saved.TotalHa = FbarDenom->Enabled() ? FbarDenom->ItemIndex() == 1 : saved.TotalHa;
}

// Puts back tab 0 and TotalHa false. A frame that is still open is not changed, and it saves its
// own state again when it is destroyed.
void TFrameIntake::ResetSavedOptions()
{
    SavedOptions() = TIntakeOptions{};
}

void TFrameIntake::DenomClick()
{
    // A negative index means no button is down; the last denominator then stays in force.
    if (FbarDenom->ItemIndex() >= 0)
        SetTag1(FbarDenom->ItemIndex());
    Refresh();
}

// True just for a scenario plan whose enterprise list is empty, which blanks the farm's figures
// and chart. A mob answers false because it reads its own periods, and combined farm data does so
// because it sets no scenario.
bool TFrameIntake::NoEnterprises() const
{
    if (FMob)
        return false;
    if (auto* plan = dynamic_cast<TPlan*>(FScenario))
        return plan->Enterprises().Count() == 0;
    return false;
}

// Works in a fixed order: clear the old sources, resolve the selection, run the model, then settle
// the area, the axis and the table sizes. The grid is invalidated last, when all that the cell
// callbacks read is in place.
void TFrameIntake::Refresh()
{
    TFramePlotReport::Refresh();
    show();
    EnablePrintExport(true, true);
    TFairReport& grid = *FairReport();
    grid.FootNote().SetRowCount(0);
    FDynamicMobName = false;
    FNameChangeDays.clear();
    QAction* offFarm = Toolbar()->findChild<QAction*>(QStringLiteral("lblGrazingOff"));
    offFarm->setVisible(false);
    // The branches below set just the sources they have, so leftovers from the previous selection
    // must go first.
    FFarmPeriods = nullptr;
    FStockPeriods = nullptr;
    FModelPeriods = nullptr;
    FMob = dynamic_cast<TMob*>(SelObject());
    FScenario = nullptr;
    TPlan* plan = nullptr;
    // Only tested for being above zero: it decides whether per-hectare figures are offered and is
    // not itself the divisor.
    float area = 0;
    const TCalendar* calendar = Cal();
    if (FMob) {
        plan = FMob->Ancestor<TPlan>();
        FStockPeriods = &FMob->Periods();
        // Names are compared over the displayed months alone, so a rename outside them adds no
        // name column.
        if (calendar)
            FDynamicMobName = FMob->Names().HasMultipleValues(calendar->Display().Start1Code(),
                                                              calendar->Display().LastCode());
        offFarm->setVisible(FMob->Ownership() == osGrazedOff);
        area = plan ? plan->Blocks().TotalArea() : 0;
    } else if (auto* enterprise = dynamic_cast<TEnterprise*>(SelObject())) {
        plan = enterprise->Ancestor<TPlan>();
        FFarmPeriods = &enterprise->Periods();
        area = plan ? plan->Blocks().TotalArea() : 0;
    } else if (auto* shown = dynamic_cast<TPlan*>(SelObject())) {
        plan = shown;
        FFarmPeriods = &plan->Periods();
    } else if (auto* farm = dynamic_cast<TFarm*>(SelObject())) {
        // There may be no plan, in which case no periods are set and StockOf returns null for
        // every month.
        plan = farm->Plans().ActualOrPlan();
        if (plan)
            FFarmPeriods = &plan->Periods();
    } else if (auto* root = dynamic_cast<TFarmData*>(SelObject())) {
        SetCaption(QStringLiteral("Combined ") + Caption());
        FFarmPeriods = &root->Actual().Periods();
        // No plan is set in this branch, so the model's periods are taken here instead of in the
        // plan test below.
        FModelPeriods = &root->Actual().ModelPeriods();
        grid.FootNote().SetRowCount(root->RangeWarning() ? 1 : 0);
    }
    if (plan) {
        FModelPeriods = &plan->Model().Periods();
        FScenario = plan;
    }
    const bool enterprise = dynamic_cast<TEnterprise*>(SelObject()) != nullptr;
    // The stock's periods hold what the pasture model's last run left
    // unmet: it runs first when it is out of date.
    if (FModelPeriods)
        FModelPeriods->ForceRun(false);
    // Plans, farms and combined data take their area from the displayed periods, after the model
    // run; without a display period it stays 0.
    if (!FMob && !enterprise && FFarmPeriods && FFarmPeriods->Display())
        area = FFarmPeriods->Display()->Data().Land().TotalArea().Daily();

    // The comparison FTag2 < adNone is used from here on as the test for per-hectare figures, so
    // adNone must rank above the real denominators.
    FTag2 = area > 0 ? Tag1() : adNone;
    ShowAreaDenom(*FbarDenom, FTag2);
    if (calendar) {
        const TMonthRange& range = calendar->Display();
        TPlotAxis& bottom = Plot().AxisBottom();
        // Month codes are the year times 100 plus the month: 202407 gives month 7 and year 2024.
        bottom.SetStartMonth(range.Start1Code() % 100);
        bottom.SetStartYear(range.Start1Code() / 100);
        // Both end days count: a range from day 0 to day 29 makes an axis of 30.
        bottom.SetMaxValue(static_cast<float>(range.EndDate() - range.StartDate() + 1));
        if (FDynamicMobName) {
            const TMonthList& months = range.Months();
            // Starts at the second month, as each is compared with the one before. The day kept is
            // the month's offset from the start of the range, the unit of the bottom axis, so
            // PaintPlot can place it directly.
            for (int m = 1; m < months.Count(); ++m)
                if (FMob->Names().MostRecent(months.Months(m)->Code()) !=
                    FMob->Names().MostRecent(months.Months(m - 1)->Code()))
                    FNameChangeDays.push_back(
                        static_cast<float>(months.Months(m)->StartDate() - range.StartDate()));
        }
    }
    const int months = calendar ? calendar->Display().Months().Count() : 0;
    TFairReportGroup& table = grid.Groups(TableGroup);
    table.Data().SetRowCount(months);
    // Without a denominator column 9 goes, and so does the third total row: 9 columns and 2 total
    // rows instead of 10 and 3.
    const int cols = FTag2 < adNone ? TableCols : TableCols - 1;
    table.ColHeader().SetColCount(cols);
    table.Data().SetColCount(cols);
    table.Total().SetColCount(cols);
    table.Total().SetRowCount(FTag2 < adNone ? 3 : 2);
    // The cell callbacks set spans that depend on the months, names and columns just decided, so
    // the old ones are cleared before repainting.
    for (int g = 0; g < grid.GroupCount(); ++g)
        for (const TBandType type : {btColHeader, btData, btTotal})
            grid.Groups(g).Band(type)->ResetSpanInfo();
    grid.FootNote().ResetSpanInfo();
    grid.Invalidate();
}

// Finds the figures for a table row: 0 is the first displayed month, and a negative Month asks for
// the whole display. A mob's own periods take precedence over the farm's. Null means there is
// nothing to show, and callers must test for it.
const TStockData* TFrameIntake::StockOf(int Month) const
{
    const TCalendar* calendar = Cal();
    if (!calendar || NoEnterprises())
        return nullptr;
    if (Month < 0) {
        if (FStockPeriods)
            return FStockPeriods->Display() ? &FStockPeriods->Display()->Data() : nullptr;
        return FFarmPeriods && FFarmPeriods->Display() ? &FFarmPeriods->Display()->Data().StockOnFarm()
                                                       : nullptr;
    }
    const TMonthList& months = calendar->Display().Months();
    if (Month >= months.Count())
        return nullptr;
    const int code = months.Months(Month)->Code();
    if (FStockPeriods) {
        TStockPeriodSet* set = FStockPeriods->MonthsByCode(code);
        return set ? &set->Data() : nullptr;
    }
    TFarmPeriodSet* set = FFarmPeriods ? FFarmPeriods->MonthsByCode(code, 0) : nullptr;
    return set ? &set->Data().StockOnFarm() : nullptr;
}

// Empty when no mob is selected or the month is out of range; otherwise the name in force in that
// month.
QString TFrameIntake::MonthName(int Month) const
{
    const TCalendar* calendar = Cal();
    if (!FMob || !calendar || Month < 0 || Month >= calendar->Display().Months().Count())
        return QString();
    return FMob->Names().MostRecent(calendar->Display().Months().Months(Month)->Code());
}

void TFrameIntake::TableHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    const bool denom = FTag2 < adNone;
    if (col == 0) {
        // Column 0 carries the mob's names; unless the name changes within the range, it asks for
        // width 0 and stays without text.
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
        if (FDynamicMobName && row == 0) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetColSpan(2);
            ACell.SetRowSpan(3);
        }
        return;
    }
    // Spans tie the three rows together: Demand covers columns 2 to 4 and Eaten 5 to 8. Column 9
    // is not spanned but stacks Pasture, Eaten and per ha, with the frames between them hidden so
    // that they read as one heading.
    switch (row) {
    case 0:
        if (col == 1) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(3);
        } else if (col == 2) {
            ACell.SetText(QStringLiteral("Demand"));
            ACell.SetColSpan(3);
        } else if (col == 5) {
            ACell.SetText(QStringLiteral("Eaten"));
            ACell.SetColSpan(4);
        } else if (col == 9) {
            ACell.SetText(QStringLiteral("Pasture"));
            ACell.FrameBottom().SetVisible(false);
        }
        break;
    case 1:
        if (col == 2) {
            ACell.SetText(QStringLiteral("Number"));
            ACell.SetRowSpan(2);
        } else if (col == 3) {
            ACell.SetText(QStringLiteral("Daily kgDM"));
            ACell.SetColSpan(2);
        } else if (col == 5) {
            ACell.SetText(FTag2 == adGraze   ? QStringLiteral("Daily kgDM/ha (grazing area)")
                          : FTag2 == adTotal ? QStringLiteral("Daily kgDM/ha (total area)")
                                             : QStringLiteral("Daily kgDM"));
            ACell.SetColSpan(4);
        } else if (col == 9) {
            ACell.SetText(QStringLiteral("Eaten"));
            ACell.FrameTop().SetVisible(false);
            ACell.FrameBottom().SetVisible(false);
        }
        break;
    default: {
        // Indexed by column. A null marks a column headed by a spanning cell above or, for column
        // 4, by the branch below.
        static const char* const captions[TableCols] = {nullptr, nullptr,   nullptr,      "/head",
                                                        nullptr, "Pasture", "Supplement", "Deficit",
                                                        "Total", "per ha"};
        if (col == 4)
            ACell.SetText(denom ? QStringLiteral("/ha") : QStringLiteral("Total"));
        else if (col < TableCols && captions[col])
            ACell.SetText(QLatin1String(captions[col]));
        if (col == 9)
            ACell.FrameTop().SetVisible(false);
        break;
    }
    }
}

void TFrameIntake::TableDataGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetColor(Cream);
    ACell.SetBlankZero(true);
    const int col = ACell.Col();
    const int row = ACell.Row();
    // Set before the early return, so that rows without figures ask for the same width as the
    // others.
    if (col == 0)
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
    const TStockData* stock = StockOf(row);
    const TCalendar* calendar = Cal();
    if (!stock || !calendar)
        return;
    const TMonth& month = *calendar->Display().Months().Months(row);
    const bool denom = FTag2 < adNone;
    ACell.SetAlignment(denom ? caCenterRight : caCenter);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(denom ? 1 : 0);
    if (col <= 1)
        InitHeader2Cell(ACell, rfParchment, month.Era());
    else
        InitDataCell(ACell, rfParchment, month.Era());
    // Repeated after the Init calls, so that the setting stands whatever the style puts there.
    ACell.SetBlankZero(true);
    if (col == 0) {
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
        // A name is written once, in the first row of its run, and spans the rest: names A, A, B
        // over three months put text in rows 0 and 2.
        if (!FDynamicMobName || (row > 0 && MonthName(row) == MonthName(row - 1)))
            return;
        ACell.SetText(MonthName(row));
        ACell.SetRotateText(true);
        ACell.SetShrinkText(false);
        ACell.SetRowSpan(FMob->Names().Duration(month.Code(), calendar->Display().LastCode()));
        return;
    }
    if (col == 1) {
        ACell.SetAlignment(caCenter);
        ACell.SetText(FormatDateTime(QStringLiteral("mmm yy"), month.StartDate()));
        return;
    }
    // The month is already labelled by now; without stock just its figures are left blank.
    if (!stock->Any())
        return;
    const auto d = static_cast<TAreaDenom>(FTag2);
    const TDMField& dm = stock->DM();
    // Demand splits into three parts that add up to it again, which is why columns 4 and 8 show
    // the same figure. With demand 12, net 10 and deficit 2, pasture is 10 - 2 = 8, supplement is
    // 12 - 10 = 2 and the deficit is 2, together 12.
    switch (col) {
    case 2:
        ACell.SetAlignment(caCenter);
        ACell.SetDecimals(0);
        ACell.SetAsFloat(stock->Number().Daily());
        break;
    case 3:
        ACell.SetAlignment(caCenter);
        ACell.SetDecimals(1);
        ACell.SetAsFloat(dm.Demand().DailyPerHead());
        break;
    case 4:
    case 8:
        ACell.SetAsFloat(dm.Demand().DailyPerHa(d));
        break;
    case 5:
        ACell.SetAsFloat(dm.Net().DailyPerHa(d) - dm.Deficit().DailyPerHa(d));
        break;
    case 6:
        ACell.SetAsFloat(dm.Demand().DailyPerHa(d) - dm.Net().DailyPerHa(d));
        break;
    case 7:
        ACell.SetAsFloat(dm.Deficit().DailyPerHa(d));
        break;
    case 9:
        // This figure covers the whole month, through PerHa, where the other feed columns are per
        // day.
        ACell.SetDecimals(0);
        ACell.SetAsFloat(dm.Net().PerHa(d) - dm.Deficit().PerHa(d));
        break;
    default:
        break;
    }
}

// Fills the closing rows from the figures of the whole display, which StockOf gives for -1, with
// the same split of demand as in TableDataGetCell.
void TFrameIntake::TableTotalGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetColor(Cream);
    ACell.SetBlankZero(true);
    const int col = ACell.Col();
    const int row = ACell.Row();
    const bool denom = FTag2 < adNone;
    if (col <= 1)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, meNone);
    ACell.SetBlankZero(true);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetAlignment(denom && row == 0 ? caCenterRight : caCenter);
    ACell.SetDecimals(row == 0 ? 1 : 0);
    static const char* const labels[] = {"Average", nullptr, "Total"};
    // Row 1 is settled before the array is read, so its null entry is never used; clamping keeps
    // the index in range for other rows.
    const QString label = row == 1 ? (denom ? QStringLiteral("Total/ha") : QStringLiteral("Total"))
                                   : QLatin1String(labels[std::clamp(row, 0, 2)]);
    if (col == 0) {
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
        if (FDynamicMobName) {
            ACell.SetColSpan(2);
            ACell.SetAlignment(caCenter);
            ACell.SetText(label);
        }
        return;
    }
    if (col == 1) {
        ACell.SetText(label);
        return;
    }
    const TStockData* stock = StockOf(-1);
    if (!stock)
        return;
    const auto d = static_cast<TAreaDenom>(FTag2);
    const TDMField& dm = stock->DM();
    const TCalendar* calendar = Cal();
    const int months = calendar ? calendar->Display().Months().Count() : 0;
    // Per day on the average row, per month (per hectare) on the second,
    // the totals on the third.
    const auto value = [&](const TSimpleField& Field) {
        switch (row) {
        case 0:
            return Field.DailyPerHa(d);
        case 1:
            return Field.PerHa(d);
        default:
            return Field.Total();
        }
    };
    switch (col) {
    case 2:
        // A head count has a daily average but no useful sum over time, so the rows below stay
        // empty.
        if (row == 0) {
            ACell.SetDecimals(0);
            ACell.SetAsFloat(stock->Number().Daily());
        }
        break;
    case 3:
        if (row == 0)
            ACell.SetAsFloat(dm.Demand().DailyPerHead());
        break;
    case 4:
    case 8:
        ACell.SetAsFloat(value(dm.Demand()));
        break;
    case 5:
        ACell.SetAsFloat(value(dm.Net()) - value(dm.Deficit()));
        break;
    case 6:
        ACell.SetAsFloat(value(dm.Demand()) - value(dm.Net()));
        break;
    case 7:
        ACell.SetAsFloat(value(dm.Deficit()));
        break;
    case 9: {
        ACell.SetDecimals(0);
        // The bottom row takes the totals, the others the figures per hectare. The average row is
        // per month, to match the monthly figures above it: 2400 over 12 months gives 200, and no
        // months give 0.
        const float eaten =
            row == 2 ? dm.Net().Total() - dm.Deficit().Total() : dm.Net().PerHa(d) - dm.Deficit().PerHa(d);
        ACell.SetAsFloat(row == 0 ? (months > 0 ? eaten / static_cast<float>(months) : 0) : eaten);
        break;
    }
    default:
        break;
    }
}

// Scales the axis to the data and then paints the chart into the report cell. The series are drawn
// in PaintPlot, which the plot calls back during Paint.
void TFrameIntake::PlotDrawCell(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    // Preview is the screen; anything else is a printed picture.
    const bool printing = !ACell.Preview();
    TPlotFrame& plot = Plot();
    plot.SetColorBackground(printing ? clWhite : PlotBack);
    FillArea(*canvas, ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom(),
             printing ? clWhite : PlotBack);
    plot.AxisLeft().SetCaption1(FTag2 == adGraze   ? QStringLiteral("kgDM/ha/d (grazing area)")
                                : FTag2 == adTotal ? QStringLiteral("kgDM/ha/d (total area)")
                                                   : QStringLiteral("kgDM/d"));
    float top = 0;
    const auto d = static_cast<TAreaDenom>(FTag2);
    // Visits the mob's display periods if it has them, else the farm's. PaintPlot chooses its
    // source by the same tests; the two must agree, or the scale would not fit what is drawn.
    const auto each = [&](const auto& Visit) {
        if (FStockPeriods && FStockPeriods->Display())
            for (int i = 0; i < FStockPeriods->Display()->Count(); ++i) {
                TStockPeriod& p = *FStockPeriods->Display()->Periods(i);
                Visit(p.StartDate(), p.EndDate(), p.Data());
            }
        else if (FFarmPeriods && FFarmPeriods->Display() && !NoEnterprises())
            for (int i = 0; i < FFarmPeriods->Display()->Count(); ++i) {
                TFarmPeriod& p = *FFarmPeriods->Display()->Periods(i);
                Visit(p.StartDate(), p.EndDate(), p.Data().StockOnFarm());
            }
    };
    each([&](TDateTime, TDateTime, const TStockData& Stock) {
        // Demand alone sets the scale, since the other series are demand less the deficit or less
        // net. Both ends are looked at because demand may rise or fall within a period.
        top = std::max(
            {top, Stock.DM().Demand().Start().DailyPerHa(d), Stock.DM().Demand().Finish().DailyPerHa(d)});
    });
    plot.AxisLeft().SetMinValue(0);
    // Leaves a tenth of headroom: a peak of 20 gives 22. With no demand the axis still runs from 0
    // to 1 instead of being an empty range.
    plot.AxisLeft().SetMaxValue(top > 0 ? 1.1f * top : 1);
    plot.SetSolidGrids(printing);
    const TRect paint{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    // The handler is in place for this one paint and is cleared afterwards; the inner block ends
    // the target scope before that.
    plot.SetOnPaint([this](TPlotFrame*, QPainter& Canvas, TRect) { PaintPlot(Canvas); });
    {
        TPlotTargetScope target(plot, *canvas, paint, paint);
        plot.Paint();
    }
    plot.SetOnPaint({});
}

void TFrameIntake::PaintPlot(QPainter& Canvas)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    TPlotFrame& plot = Plot();
    const TDateTime start = calendar->Display().StartDate();
    const auto d = static_cast<TAreaDenom>(FTag2);
    // One period's edges in days from the start of the display, with the value of each series at
    // its start (1) and its finish (2).
    struct TSpan
    {
        float X1, X2;
        float Demand1, Demand2, Eaten1, Eaten2, Supp1, Supp2;
    };
    std::vector<TSpan> spans;
    const auto add = [&](TDateTime From, TDateTime To, const TStockData& Stock) {
        const TDMField& dm = Stock.DM();
        const auto at = [&](const TCompoundField& Field, bool Finish) {
            return (Finish ? Field.Finish() : Field.Start()).DailyPerHa(d);
        };
        // The end day belongs to the period, so days 0 to 6 run from 0 to 7 and meet the next
        // period there. Eaten is demand less the deficit and so includes the supplement: with
        // demand 12, net 10 and deficit 2, the three heights are 12, 10 and 2.
        spans.push_back(
            {static_cast<float>(From - start), static_cast<float>(To + 1 - start), at(dm.Demand(), false),
             at(dm.Demand(), true), at(dm.Demand(), false) - at(dm.Deficit(), false),
             at(dm.Demand(), true) - at(dm.Deficit(), true), at(dm.Demand(), false) - at(dm.Net(), false),
             at(dm.Demand(), true) - at(dm.Net(), true)});
    };
    if (FStockPeriods && FStockPeriods->Display())
        for (int i = 0; i < FStockPeriods->Display()->Count(); ++i) {
            TStockPeriod& p = *FStockPeriods->Display()->Periods(i);
            add(p.StartDate(), p.EndDate(), p.Data());
        }
    else if (FFarmPeriods && FFarmPeriods->Display() && !NoEnterprises())
        for (int i = 0; i < FFarmPeriods->Display()->Count(); ++i) {
            TFarmPeriod& p = *FFarmPeriods->Display()->Periods(i);
            add(p.StartDate(), p.EndDate(), p.Data().StockOnFarm());
        }
    plot.SetClippingRegion(Canvas);
    const TRect& area = plot.PlotRect();
    // White marks the days that have a period; the rest of the plot keeps its background.
    for (const TSpan& s : spans)
        FillArea(Canvas, plot.AxisBottom().Position(s.X1), area.Top, plot.AxisBottom().Position(s.X2),
                 area.Bottom, clWhite);
    const std::size_t count = spans.size();
    const auto series = [&](float TSpan::*Y1, float TSpan::*Y2, TColor Color) {
        int previous = 0;
        // The two flags mark the first and last bar of the series, and previous starts again at 0
        // for the next one.
        for (std::size_t i = 0; i < count; ++i)
            plot.DrawPolyBar(spans[i].X1, spans[i].*Y1, spans[i].X2, spans[i].*Y2, Color, bsClear, i == 0,
                             i + 1 == count, previous);
    };
    // The order matters, as later series are drawn over earlier ones. What stays visible of demand
    // is the part above eaten, which is the deficit, and of eaten the part above the supplement,
    // which is pasture; the legend names the colours accordingly.
    series(&TSpan::Demand1, &TSpan::Demand2, DemandColor);
    series(&TSpan::Eaten1, &TSpan::Eaten2, PastureColor);
    series(&TSpan::Supp1, &TSpan::Supp2, SupplementColor);
    plot.ClearClippingRegion(Canvas);
    // The white areas and the bars have covered the grid, so it is drawn again on top.
    plot.RedrawGrid();
    if (!FNameChangeDays.empty()) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        // Saving and restoring keep the dashed pen from reaching whatever is painted next.
        Canvas.save();
        Canvas.setPen(pen);
        for (const float day : FNameChangeDays) {
            const int x = plot.AxisBottom().Position(day);
            Canvas.drawLine(x, area.Top, x, area.Bottom);
        }
        Canvas.restore();
    }
}

// On screen the three cells form one box: the bottom frame runs under all of them, the left edge
// belongs to the first cell and the right edge to the last. In print these frames are off.
void TFrameIntake::LegendDrawCell(TReportCellDraw& ACell) const
{
    // Preview is the screen; anything else is a printed picture.
    const bool printing = !ACell.Preview();
    ACell.SetFrameVisible(false);
    ACell.FrameBottom().SetVisible(!printing);
    ACell.FrameLeft().SetVisible(!printing && ACell.Col() == 0);
    ACell.FrameRight().SetVisible(!printing && ACell.Col() == 2);
    ACell.SetColor(printing ? clWhite : PlotBack);
    ACell.SetAlignment(caLeft);
    static const char* const captions[] = {"Pasture", "Supplements", "Deficit"};
    // In step with the captions. The deficit takes the demand colour, being the part of demand
    // that the other series leave uncovered.
    static const TColor colors[] = {PastureColor, SupplementColor, DemandColor};
    const int col = std::clamp(ACell.Col(), 0, 2);
    ACell.SetText(QLatin1String(captions[col]));
    ACell.DrawLegendItem(colors[col]);
}
