/*
 * Splits feed demand among the mobs of a selected enterprise, or among the enterprises of a plan,
 * and shows it as two plots and two tables, once as intake and once as percent. Refresh runs
 * BuildData first, which fills the item list, the period source, the area and the stacked plot
 * levels, and then sizes the report bands to match. The cell and draw callbacks read that shared
 * state later, so it has to be rebuilt before the bands are resized. Tables ask the period sets
 * for averages when a cell is filled, while plots use the levels stored per period.
 */
#include "views/pasture/FrameAllocation.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/app/DefaultColors.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/StockPeriodList.h"
#include "pasture/periods/StockPeriodSet.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

namespace {

constexpr TColor AllocationGridColor = 8421504;
// Shared by all instances of the view: the destructor stores the selected group here and the next
// constructor restores it, so the choice outlives a single frame.
TRememberedGroup SelectedGroup;

// Packs the colour with red in the low byte, then green, then blue. Red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023.
TColor ItemColor(int Index)
{
    const TRgbColor color = AllocationColor(Index);
    return static_cast<TColor>(color.Red | (color.Green << 8) | (color.Blue << 16));
}

bool IsTable(int Group)
{
    return Group == TFrameAllocation::IntakeTable || Group == TFrameAllocation::PercentTable;
}

} // namespace

// The legend callback reads the items at the time it is called, so the legend follows whatever
// BuildData last put in the list. The bands get placeholder sizes here; Refresh sets the real
// column and row counts of the tables.
TFrameAllocation::TFrameAllocation(QWidget* Parent)
    : TFramePlotReport(Parent), FLegend(new TReportLegend(*FairReport(), {IntakePlot, PercentPlot}, [this] {
          std::vector<TLegendEntry> entries;
          for (int i = 0; i < ItemCount(); ++i)
              entries.push_back({ItemName(i), ItemColor(i)});
          return entries;
      }))
{
    SetPageName(QStringLiteral("Allocation"));
    SetPageTitle(QStringLiteral("Allocation"));
    SetHelpPage(QStringLiteral("allocation"));
    TPlotFrame& plot = Plot();
    plot.SetColorBackground(15263976);
    plot.SetColorPlot(clWhite);
    plot.SetColorGrid(AllocationGridColor);
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetMaxValue(3000);
    plot.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha/d"));
    plot.AxisLeft().SetRotateCaptions(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.SetAspectRatio(1.618f);

    TFairReport* report = FairReport();
    report->SetPaging(rpTab);
    report->SetGroupCount(4);
    report->SetReadOnly(true);
    report->GroupHeader().SetRowCount(0);
    report->FootNote().SetRowCount(0);
    // Indexed by group number, so the order must agree with the group constants that IsTable and
    // the cell callbacks compare against.
    static const char* const Captions[] = {"Intake Plot", "Intake Table", "Percent Plot", "Percent Table"};
    for (int g = 0; g < 4; ++g) {
        TFairReportGroup& group = report->Groups(g);
        group.SetCaption(QLatin1String(Captions[g]));
        if (IsTable(g)) {
            group.ColHeader().SetRowCount(2);
            group.ColHeader().SetColCount(1);
            group.Data().SetRowCount(0);
            group.Data().SetColCount(1);
            group.Total().SetRowCount(1);
            group.Total().SetColCount(1);
            group.ColHeader().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
            group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
            group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
        } else {
            group.SetIsPlot(true);
            group.SetIncludeWhenExporting(false);
            group.ColHeader().SetRowCount(0);
            group.Data().SetRowCount(1);
            group.Data().SetColCount(1);
            group.Total().SetRowCount(0);
            // In the plot groups the total band holds the legend, not totals, which is why its
            // callbacks go to LegendGetCell and FLegend.
            group.Total().SetColCount(3);
            group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { PlotGetCell(ACell); });
            group.Data().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawPlot(ACell); });
            group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { LegendGetCell(ACell); });
            group.Total().SetOnDrawCell(
                [this](TFairReport*, TReportCellDraw& ACell) { FLegend->DrawCell(ACell); });
        }
    }
    // Comes last because the groups must exist before one of them can be selected again.
    SelectedGroup.Restore(*report);
}

TFrameAllocation::~TFrameAllocation()
{
    // Reads the report, so it is done before the controls are detached.
    SelectedGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameAllocation::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    // A failure can leave BuildData half done. Dropping items, levels and period source together
    // keeps the callbacks from mixing old and new data, and the page then shows no items and no
    // months.
    if (!FModelError.Run([this] { BuildData(); })) {
        FItems.clear();
        FData.Clear();
        FPeriods = nullptr;
    }
    TFairReport* report = FairReport();
    const TCalendar* calendar = Cal();
    // Without a calendar or a period source there are no month rows, so the tables keep only their
    // header and total.
    const int months = calendar && FPeriods ? calendar->Display().Months().Count() : 0;
    const int items = ItemCount();
    for (int g = 0; g < 4; ++g) {
        TFairReportGroup& group = report->Groups(g);
        if (IsTable(g)) {
            // One column more than there are items, since column 0 holds the dates or the row
            // caption.
            for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
                band->SetColCount(items + 1);
            group.Data().SetRowCount(months);
            // The top header cell spans as many columns as there are items, so spans worked out
            // for the previous item count no longer hold.
            for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
                band->ResetSpanInfo();
        }
    }
    // Other items, or the text size, may take other rows.
    FLegend->Arrange();
    SetDisplayAxis(Plot(), calendar);
    report->Invalidate();
}

// Rebuilds the state from the current selection. Each item carries either a mob or an enterprise
// and leaves the other pointer null; the demand methods rely on this to choose their source. If no
// plan is found, everything stays empty.
void TFrameAllocation::BuildData()
{
    FItems.clear();
    FData.Clear();
    FPeriods = nullptr;
    FNoLand = false;
    FArea = 1;
    TUndoObject* object = SelObject();
    auto* enterprise = dynamic_cast<TEnterprise*>(object);
    // A selected enterprise still needs its plan, because intake per hectare is taken over the
    // total area of the plan and not over a part of it.
    TPlan* plan = enterprise ? GetPlanOf(enterprise) : ShownScenario(object);
    if (!plan)
        return;
    const float area = plan->TotalArea();
    FNoLand = area == 0;
    // With no land the divisor becomes 1, so later divisions cannot hit zero and the figures stay
    // per day for the whole farm. FNoLand switches the captions to the matching unit.
    FArea = FNoLand ? 1 : area;
    if (enterprise) {
        TMobList& mobs = enterprise->Mobs();
        for (int i = 0; i < mobs.Count(); ++i)
            if (mobs.Mobs(i)->Ownership() != osGrazedOff)
                FItems.push_back({mobs.Mobs(i)->Name(), mobs.Mobs(i), nullptr});
        FPeriods = &enterprise->Periods();
    } else {
        TEnterpriseList& enterprises = plan->Enterprises();
        for (int i = 0; i < enterprises.Count(); ++i)
            FItems.push_back({enterprises.Enterprises(i)->Name(), nullptr, enterprises.Enterprises(i)});
        FPeriods = &plan->Periods();
    }
    TFarmPeriodSet* display = FPeriods->Display();
    // Items and period source are already set at this point, so the tables keep their columns
    // while the plots have no bars.
    if (!display)
        return;
    // Runs in days from the start of the display, and each period starts where the one before
    // ended: periods of 31 and 28 days cover 0 to 31 and 31 to 59.
    float x = 0;
    for (int i = 0; i < display->Count(); ++i) {
        const TFarmPeriod& period = *display->Periods(i);
        const TCompoundField& demand = period.Data().StockOnFarm().DM().Demand();
        float c = demand.Start().Daily();
        float d = demand.Finish().Daily();
        TAllocationPeriod* entry = FData.AddPeriod();
        entry->FTotal1 = c / FArea;
        entry->FTotal2 = d / FArea;
        entry->X0 = x;
        x += static_cast<float>(period.Days());
        entry->X1 = x;
        // Stores the level before taking the item off, so the first item stands at the full total
        // and each later one at what remains. With a total of 10, an area of 2 and items of 6 and
        // 4, the levels are 5 and 2. Drawn in this order, the later, lower bars leave the share of
        // the earlier ones visible.
        for (const TItem& item : FItems) {
            entry->Add(d / FArea, c / FArea);
            c -= ItemDemandAt(item, period.StartDateInt(), false);
            d -= ItemDemandAt(item, period.EndDateInt(), true);
        }
    }
}

// Demand of one mob on a single day, taken at the start or the end of that day because demand can
// change within a period. Grazed-off mobs, mobs without periods and days outside the periods give
// 0.
float TFrameAllocation::MobDemandAt(TMob& Mob, int Day, bool AtEnd)
{
    if (Mob.Ownership() == osGrazedOff)
        return 0;
    TStockPeriodList& periods = Mob.Periods();
    // The periods lie in date order without overlap: a binary search finds
    // the one that holds the day.
    int low = 0;
    int high = periods.Count() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        TStockPeriod* period = periods.Periods(middle);
        // Both end dates belong to the period. With periods 1 to 10, 11 to 20 and 21 to 30, day 25
        // first meets the middle one, which ends too early, and then finds the third.
        if (period->EndDateInt() < Day) {
            low = middle + 1;
        } else if (period->StartDateInt() > Day) {
            high = middle - 1;
        } else {
            const TCompoundField& demand = period->Data().DM().Demand();
            return AtEnd ? demand.AtEndOf(Day) : demand.AtStartOf(Day);
        }
    }
    return 0;
}

// An enterprise has its demand summed over its mobs, so grazed-off ones add nothing. An item with
// neither pointer gives 0.
float TFrameAllocation::ItemDemandAt(const TItem& Item, int Day, bool AtEnd) const
{
    if (Item.Mob)
        return MobDemandAt(*Item.Mob, Day, AtEnd);
    float sum = 0;
    if (Item.Enterprise) {
        TMobList& mobs = Item.Enterprise->Mobs();
        for (int i = 0; i < mobs.Count(); ++i)
            sum += MobDemandAt(*mobs.Mobs(i), Day, AtEnd);
    }
    return sum;
}

// Average daily demand, not yet divided by area. Code 0 stands for the whole display period and
// other codes select a month; a missing set counts as no demand.
float TFrameAllocation::ItemDemand(const TItem& Item, int Code) const
{
    if (Item.Mob) {
        if (Item.Mob->Ownership() == osGrazedOff)
            return 0;
        TStockPeriodList& periods = Item.Mob->Periods();
        TStockPeriodSet* set = Code == 0 ? periods.Display() : periods.MonthsByCode(Code);
        return set ? set->Data().DM().Demand().Daily() : 0;
    }
    if (Item.Enterprise) {
        TFarmPeriodList& periods = Item.Enterprise->Periods();
        TFarmPeriodSet* set = Code == 0 ? periods.Display() : periods.MonthsByCode(Code, 0);
        return set ? set->Data().StockOnFarm().DM().Demand().Daily() : 0;
    }
    return 0;
}

// The denominator for the percent table, using the same code rule as ItemDemand. FPeriods belongs
// to the selected enterprise or to the plan, so mobs are measured against their enterprise and
// enterprises against the plan.
float TFrameAllocation::WholeDemand(int Code) const
{
    if (!FPeriods)
        return 0;
    TFarmPeriodSet* set = Code == 0 ? FPeriods->Display() : FPeriods->MonthsByCode(Code, 0);
    return set ? set->Data().StockOnFarm().DM().Demand().Daily() : 0;
}

void TFrameAllocation::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        if (col == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
        } else if (col == 1) {
            if (ACell.Group() == PercentTable)
                ACell.SetText(QStringLiteral("Percent of Feed Demand"));
            else
                ACell.SetText(FNoLand ? QStringLiteral("Intake kgDM/d") : QStringLiteral("Intake kgDM/ha/d"));
            // The caption is set once, in column 1, and stretched over the item columns; the other
            // cells of this row get only the header style.
            ACell.SetColSpan(ItemCount());
        }
        return;
    }
    if (col >= 1 && col <= ItemCount())
        ACell.SetText(ItemName(col - 1));
}

// Shared by month rows and the average row. A demand of 600 with an area of 50 shows 12.0 as
// intake; against a whole of 2400 it shows 25.0 percent, where the area cancels out and is not
// needed.
void TFrameAllocation::ValueCell(TReportCell& ACell, int Code)
{
    ACell.SetAlignment(caCenterRight);
    ACell.SetDecimals(1);
    const bool percent = ACell.Group() == PercentTable;
    ACell.SetWideStr(percent ? QStringLiteral("100.0") : QStringLiteral("00.0"));
    const int item = ACell.Col() - 1;
    if (item < 0 || item >= ItemCount())
        return;
    const float demand = ItemDemand(FItems[static_cast<std::size_t>(item)], Code);
    if (!percent) {
        ACell.SetAsFloat(demand / FArea);
        return;
    }
    const float whole = WholeDemand(Code);
    // With no demand to divide by, a month cell gets no value at all, while the average row shows
    // 0.
    if (whole > 0)
        ACell.SetAsFloat(100 * demand / whole);
    else if (Code == 0)
        ACell.SetAsFloat(0);
}

void TFrameAllocation::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    // Rows were counted at the last Refresh but the calendar is read afresh here, so the row is
    // checked before it is used as an index.
    if (ACell.Row() >= months.Count())
        return;
    const TMonth* month = months.Months(ACell.Row());
    if (ACell.Col() == 0) {
        InitHeader2Cell(ACell, rfParchment, month->Era());
        ACell.SetAlignment(caCenter);
        ACell.SetText(month->ShortCaption());
        return;
    }
    InitDataCell(ACell, rfParchment, month->Era());
    ACell.SetBlankZero(true);
    ValueCell(ACell, month->Code());
}

void TFrameAllocation::TotalGetCell(TReportCell& ACell)
{
    if (ACell.Col() == 0) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetAlignment(caCenter);
        ACell.SetText(QStringLiteral("Average"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    // Code 0 asks for the average over the whole display period, so months of different length are
    // not averaged as equals.
    ValueCell(ACell, 0);
}

void TFrameAllocation::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameAllocation::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    // Both plot groups draw with this one plot object, so range and caption are set again on each
    // paint; otherwise the percent plot could inherit the intake scale.
    TPlotFrame& plot = Plot();
    const bool percent = ACell.Group() == PercentPlot;
    TPlotAxis& left = plot.AxisLeft();
    left.SetMinValue(0);
    if (percent) {
        left.SetMaxValue(100);
        left.SetCaption1(QStringLiteral("% of Demand"));
    } else {
        TFarmPeriodSet* display = FPeriods ? FPeriods->Display() : nullptr;
        // Leaves a tenth of headroom above the highest daily demand: 5000 over an area of 100
        // gives a maximum of 55.
        left.SetMaxValue(display ? display->MaxDailyDM() * 1.1f / FArea : 0);
        left.SetCaption1(FNoLand ? QStringLiteral("kgDM/d") : QStringLiteral("kgDM/ha/d"));
    }
    SetDisplayAxis(plot, Cal());
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const int periods = FData.Count();
    // Items are drawn in stacking order, highest level first. Each one is its own run of bars, so
    // yPrev and first start afresh.
    for (int j = 0; j < ItemCount(); ++j) {
        int yPrev = 0;
        bool first = true;
        for (int i = 0; i < periods; ++i) {
            const TAllocationPeriod& p = *FData.Periods(i);
            if (j >= p.Count())
                continue;
            const bool last = i == periods - 1;
            if (!percent) {
                plot.DrawPolyBar(p.X0, p.Items1(j), p.X1, p.Items2(j), ItemColor(j), bsClear, i == 0, last,
                                 yPrev);
            } else if (p.FTotal1 > 0 && p.FTotal2 > 0) {
                plot.DrawPolyBar(p.X0, 100 * p.Items1(j) / p.FTotal1, p.X1, 100 * p.Items2(j) / p.FTotal2,
                                 ItemColor(j), bsClear, first, last, yPrev);
                // Leading periods may have been skipped, so the run starts at the first bar
                // actually drawn and not at index 0.
                first = false;
            }
        }
    }
    plot.ClearClippingRegion(*canvas);
    // The bars have covered the grid and frame lines, so these are drawn again on top once
    // clipping is off.
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameAllocation::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(ACell.Group()).Total();
    // The last column and row are taken from the band's current counts, because Arrange can change
    // the number of legend rows.
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
