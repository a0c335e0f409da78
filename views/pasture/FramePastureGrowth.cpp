/*
 * Shows pasture growth rates as an editable table beside a chart, for one block or for the blocks
 * of a plan or farm taken together. ReadModel gathers the rows, totals and chart series into
 * FRows, FPlanTotal, FAdjustedTotal and FSeries, and the cell and paint callbacks draw from these,
 * so that painting does not ask the model for rates. Refresh reads them anew and sets row counts
 * and axes after it; an accepted edit or a library choice writes to the block or block list and
 * calls ShowEdit. Each rate method asks Block() first and Blocks() second, and gives 0 without
 * either.
 */
#include "views/pasture/FramePastureGrowth.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotData.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/standard/PastureLibrary.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/main/Guard.h"
#include "views/pasture/PastureImages.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

constexpr TColor BarColor = 14281439;
constexpr TColor BarLineColor = 8421504;
constexpr TColor LineColor = 5222484;
constexpr TColor GridColor = 8421504;
// A TColor holds blue in its high byte, so this value is blue and not red.
constexpr TColor Blue = 0xFF0000;
// In pixels, for the chart on the screen; DrawPlot1 works out its own size from the device.
constexpr int SideDotSize = 7;
// The table's width before one was stored.
constexpr int DefaultTableWidth = 260;
const QString RateCaption = QStringLiteral("kgDM/ha/d");

} // namespace

TFramePastureGrowth::TFramePastureGrowth(QWidget* Parent)
    : TFramePlotReport(Parent), FbtnLibrary(new QToolButton(Toolbar())), FmnuLibrary(new QMenu(this)),
      FSplitter1(new QSplitter(Qt::Horizontal, this)), FpnlLeft(new QWidget(FSplitter1)),
      FpltPastureGrowth(new TPlotPanel(FSplitter1)), FLibrary(std::make_unique<TPastureLibrary>())
{
    SetPageName(QStringLiteral("Pasture Growth Rate"));
    SetHelpPage(QStringLiteral("pasturegrowth"));
    SetEditable(true);

    FbtnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    FbtnLibrary->setText(QStringLiteral("Library"));
    FbtnLibrary->setToolTip(QStringLiteral("Load a region's growth rates"));
    FbtnLibrary->setIcon(LibraryGlyph());
    FbtnLibrary->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FbtnLibrary->setAutoRaise(true);
    FbtnLibrary->setMenu(FmnuLibrary);
    FbtnLibrary->setPopupMode(QToolButton::InstantPopup);
    QToolBar* toolbar = Toolbar();
    // Null on an empty toolbar, in which case the insertions below append. Both go before the same
    // action, so the button comes first, then the separator, then what was there.
    QAction* first = toolbar->actions().value(0);
    // The name goes on the action as well as on the button, because a toolbar shows or hides a
    // widget through its action, and Refresh looks the action up by this name.
    toolbar->insertWidget(first, FbtnLibrary)->setObjectName(QStringLiteral("btnLibrary"));
    toolbar->insertSeparator(first)->setObjectName(QStringLiteral("sepLibrary"));

    // The table at the left, the chart at the right.
    FrameLayout()->removeWidget(PanelFrame());
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    // The report's panel moves from the frame's own layout into this pane, so that the splitter
    // can size it against the chart.
    FpnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto* leftLayout = new QVBoxLayout(FpnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(PanelFrame());
    FSplitter1->addWidget(FpnlLeft);
    FSplitter1->addWidget(FpltPastureGrowth);
    FpltPastureGrowth->setMinimumSize(LeastChartWidth, LeastChartHeight);
    FpnlLeft->setMinimumWidth(LeastChartTableWidth);
    // All extra width goes to the chart, so the table keeps its width when the window grows.
    FSplitter1->setStretchFactor(0, 0);
    FSplitter1->setStretchFactor(1, 1);
    FrameLayout()->addWidget(FSplitter1, 1);
    // The signal comes from moving the handle and not from setSizes, so restoring the width in
    // Refresh does not save it again.
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    FpltPastureGrowth->setObjectName(QStringLiteral("pltPastureGrowth"));
    FpltPastureGrowth->SetColor(clBtnFace);
    TPlotFrame& side = FpltPastureGrowth->Plot();
    side.SetColorPlot(clWhite);
    side.SetColorGrid(GridColor);
    side.SetAspectRatio(1.618f);
    for (TPlotAxis* axis : {&side.AxisLeft(), &side.AxisRight(), &side.AxisTop(), &side.AxisBottom()})
        axis->InitFonts();
    side.AxisBottom().SetTrueMonths(true);
    side.AxisBottom().SetShowGrid(true);
    side.AxisLeft().SetShowGrid(true);
    side.AxisLeft().SetCaption1(RateCaption);
    side.AxisLeft().SetRotateCaptions(true);
    FpltPastureGrowth->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) {
        DrawSeries(FpltPastureGrowth->Plot(), ACanvas, SideDotSize);
    });

    // This is the report's own chart, separate from the one in the side panel, so it needs the
    // same caption and month axis.
    Plot().AxisLeft().SetCaption1(RateCaption);
    Plot().AxisBottom().SetTrueMonths(true);

    TFairReport* report = FairReport();
    report->SetPaging(rpNone);
    report->SetGroupCount(2);
    report->SetMaxColWidth(150);
    report->GroupHeader().SetRowCount(0);
    report->FootNote().SetRowCount(0);

    TFairReportGroup& plot = report->Groups(PlotGroup);
    plot.SetCaption(QStringLiteral("Plot"));
    // The chart is a group of a single cell that DrawPlot1 paints. It holds no figures, so exports
    // leave it out.
    plot.SetIsPlot(true);
    plot.SetIncludeWhenExporting(false);
    plot.ColHeader().SetRowCount(0);
    plot.Data().SetRowCount(1);
    plot.Data().SetColCount(1);
    plot.Total().SetRowCount(0);
    plot.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { PlotGetCell(ACell); });
    plot.Data().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawPlot1(ACell); });

    TFairReportGroup& table = report->Groups(TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    table.ColHeader().SetRowCount(2);
    table.ColHeader().SetColCount(ColumnCount);
    // The number of rows depends on the calendar and on ten-day parts, so Refresh sets it.
    table.Data().SetRowCount(0);
    table.Data().SetColCount(ColumnCount);
    // Two rows for the label and its unit; the figures beside them span both.
    table.Total().SetRowCount(2);
    table.Total().SetColCount(ColumnCount);
    table.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    table.ColHeader().SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { MonthHeaderDrawCell(Sender, ACell); });
    table.ColHeader().SetOnClick(
        [this](TFairReport* Sender, TReportCellID& ACell) { MonthHeaderClick(Sender, ACell); });
    table.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    table.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
    table.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
    table.Total().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { TotalAfterEdit(ACell); });
    report->SetSelGroup(TableGroup);
    SetMonthHeaderCol(colMonth);

    // Comes last, as it needs the menu and the button to exist.
    FillLibraryMenu();
}

TFramePastureGrowth::~TFramePastureGrowth()
{
    DetachControls(*this);
}

// Rebuilds the menu from the library file. Each action keeps its region's index, so FLibrary must
// not be reordered or reloaded without filling the menu again.
void TFramePastureGrowth::FillLibraryMenu()
{
    FmnuLibrary->clear();
    FLibrary->Clear();
    try {
        FLibrary->ReadWholeRegions(PastureLibraryFile(ProductInfo().ExeDir()));
    } catch (const std::exception&) {
        // A library that cannot be read offers the regions read before the
        // failure, as a missing one offers none: no message at every view.
    }
    for (int i = 0; i < FLibrary->Count(); ++i) {
        QString caption = FLibrary->Regions(i)->Name();
        // Qt reads a single & in a menu text as marking a shortcut key, so it is doubled: "Hill &
        // Plain" is passed as "Hill && Plain" and shows as written. The change is made to a copy,
        // not to the region's name.
        QAction* item = FmnuLibrary->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(item, &QAction::triggered, this,
                [this, i] { RunGuarded([this, i] { LibraryItemClick(i); }); });
    }
    FbtnLibrary->setEnabled(FLibrary->Count() > 0);
}

TBlock* TFramePastureGrowth::Block() const
{
    return dynamic_cast<TBlock*>(SelObject());
}

// Gives the selected plan, or for a farm the one its plan list picks. A selected block gives
// nullptr.
TPlan* TFramePastureGrowth::ShownPlan() const
{
    if (auto* plan = dynamic_cast<TPlan*>(SelObject()))
        return plan;
    if (auto* farm = dynamic_cast<TFarm*>(SelObject()))
        return farm->Plans().ActualOrPlan();
    return nullptr;
}

// Gives nullptr for a block, so Block() and Blocks() are never both set.
TBlockList* TFramePastureGrowth::Blocks() const
{
    if (Block())
        return nullptr;
    TPlan* plan = ShownPlan();
    return plan ? &plan->Blocks() : nullptr;
}

bool TFramePastureGrowth::LibraryShown() const
{
    return ToolbarAction("btnLibrary")->isVisible();
}

void TFramePastureGrowth::Refresh()
{
    TFramePlotReport::Refresh();
    const int width = RuveloPersist().LoadPanel(QStringLiteral("PGR"), alLeft).value_or(DefaultTableWidth);
    // The chart gets what the table leaves, but at least its least width, which also covers a
    // splitter not yet laid out. With 900 pixels and no stored width, the table asks for 260 and
    // the chart for 640, or for its least width if that is more.
    FSplitter1->setSizes({width, std::max(FSplitter1->width() - width, LeastChartWidth)});
    EnablePrintExport(true, true);
    // Library rates are loaded into one block, so the button and its separator are hidden for a
    // plan or farm.
    const bool block = Block() != nullptr;
    ToolbarAction("btnLibrary")->setVisible(block);
    ToolbarAction("sepLibrary")->setVisible(block);
    // The library replaces the block's growth rates.
    FbtnLibrary->setEnabled(FLibrary->Count() > 0 && !Locked());

    TFairReport* report = FairReport();
    TFairReportGroup& table = report->Groups(TableGroup);
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &table.Total()})
        band->SetColCount(ColumnCount);
    // A model that cannot run leaves the view empty, told once, and no
    // paint asks the model again.
    std::exception_ptr failure;
    // Stays false both when the read throws and when Run returns false without throwing. Either
    // way the stored figures are emptied below, so that nothing from an earlier selection is left
    // on show.
    bool read = false;
    try {
        read = FModelError.Run([this] { ReadModel(); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!read) {
        FRows.clear();
        FPlanTotal = 0;
        FAdjustedTotal = 0;
        FSeries = TGrowthSeries();
    }
    // The row counts follow what was read; after a failure the table has neither data nor total
    // rows.
    table.Data().SetRowCount(static_cast<int>(FRows.size()));
    table.Total().SetRowCount(read ? 2 : 0);
    // The month cells span three rows when the table is ten-daily, so spans worked out for the
    // earlier row count no longer hold.
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &table.Total()})
        band->ResetSpanInfo();
    // Has to follow the read, because the height of the axis comes from FSeries.
    SetAxes(FpltPastureGrowth->Plot(), true);
    SetAxes(Plot(), true);
    report->Invalidate();
    FpltPastureGrowth->update();
    // Passed on only now, when the empty view has been laid out, so that the failure does not
    // leave the table half updated.
    if (failure)
        std::rethrow_exception(failure);
}

// Asks for all the figures the view shows in one go. It can throw part way with some rows already
// added, so its callers empty FRows when it fails.
void TFramePastureGrowth::ReadModel()
{
    FRows.clear();
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    const int count = months ? months->Count() : 0;
    // A ten-daily table has three rows a month: 12 months give 36 rows instead of 12. Without a
    // calendar there are no rows, so the loop never uses the null month list.
    const int rows = TenDaily() ? 3 * count : count;
    for (int row = 0; row < rows; ++row) {
        int index = 0;
        int subCode = 0;
        RowMonth(row, index, subCode);
        const int code = months->Months(index)->Code();
        const float adjusted = AdjustedRate(code, subCode);
        // The rates are compared in rounded tenths, as the table shows them. 23.36 and 23.44 both
        // round to 234 tenths and count as equal, while 23.46 rounds to 235 and differs, so a row
        // is never marked for a difference the user cannot see.
        FRows.push_back({PlanRate(code, subCode), adjusted,
                         Nearest(10.0 * ReferenceRate(code, subCode)) != Nearest(10.0 * adjusted)});
    }
    FPlanTotal = PlanTotal();
    FAdjustedTotal = AdjustedTotal();
    FSeries = PlotSeries();
}

void TFramePastureGrowth::TidyUp()
{
    TFramePlotReport::TidyUp();
    FairReport()->FinishEditing();
}

void TFramePastureGrowth::Splitter1Moved()
{
    // Stored under the same key that Refresh loads, so the width holds for the next view.
    RuveloPersist().SavePanel(QStringLiteral("PGR"), alLeft, FpnlLeft->size());
}

// Splits a table row into a month and a part of it. Ten-daily, row 7 is month 7 / 3 = 2 and part 7
// % 3 + 1 = 2, both rows and months counted from 0 and parts from 1. Monthly, the row is the month
// and part 0 stands for the whole of it.
void TFramePastureGrowth::RowMonth(int Row, int& MonthIndex, int& SubCode) const
{
    MonthIndex = TenDaily() ? Row / 3 : Row;
    SubCode = TenDaily() ? Row % 3 + 1 : 0;
}

// The figure in the Plan column: a block's own base rate, or the scaled rate of a block list.
float TFramePastureGrowth::PlanRate(int Code, int SubCode) const
{
    if (const TBlock* block = Block())
        return block->GetPGRBase(Code, SubCode);
    if (const TBlockList* blocks = Blocks())
        return blocks->PGRScaled(Code, SubCode);
    return 0;
}

float TFramePastureGrowth::AdjustedRate(int Code, int SubCode) const
{
    if (TBlock* block = Block())
        return block->GetPGRModified(Code, SubCode);
    if (TBlockList* blocks = Blocks())
        return blocks->PGRModified(Code, SubCode);
    return 0;
}

// The rate that the adjusted one is compared with to set Differs. For a block it is the one in the
// Plan column; for a block list it is PGRAdjusted, the rate that an edit sets, and not the scaled
// one shown.
float TFramePastureGrowth::ReferenceRate(int Code, int SubCode) const
{
    if (const TBlock* block = Block())
        return block->GetPGRBase(Code, SubCode);
    if (TBlockList* blocks = Blocks())
        return blocks->PGRAdjusted(Code, SubCode);
    return 0;
}

// Reads the same total that TotalAfterEdit sets, for a block as for a block list.
float TFramePastureGrowth::PlanTotal() const
{
    if (const TBlock* block = Block())
        return block->AnnualPastureBase();
    if (TBlockList* blocks = Blocks())
        return blocks->AnnualPastureAdjusted();
    return 0;
}

float TFramePastureGrowth::AdjustedTotal() const
{
    if (TBlock* block = Block())
        return block->AnnualPastureModified();
    if (TBlockList* blocks = Blocks())
        return blocks->AnnualPastureModified();
    return 0;
}

// Only a block or a plan is asked for its range; any other selection, a farm included, gets 80.
int TFramePastureGrowth::AxisTop()
{
    if (TBlock* block = Block())
        return block->PGRAxisRange();
    if (auto* plan = dynamic_cast<TPlan*>(SelObject()))
        return plan->PGRAxisRange();
    return 80;
}

// The header has two rows. "Month" spans both and is painted by MonthHeaderDrawCell, and the unit
// in the upper row spans the plan and adjusted columns.
void TFramePastureGrowth::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        if (col == colMonth) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
            ACell.SetOwnerDraw(true);
        } else if (col == colPlan) {
            ACell.SetText(RateCaption);
            ACell.SetColSpan(2);
        }
        return;
    }
    // Indexed by column, so the order and number of the captions must match the columns.
    static const char* const Captions[] = {"Month", "Plan", "Adjusted"};
    ACell.SetText(QLatin1String(Captions[col]));
}

void TFramePastureGrowth::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    int index = 0;
    int subCode = 0;
    RowMonth(ACell.Row(), index, subCode);
    const TMonthList& months = calendar->Display().Months();
    // The calendar may have fewer months than the table has rows until the next refresh; such a
    // cell stays blank.
    if (index >= months.Count())
        return;
    const TMonth* month = months.Months(index);
    const TMonthEra era = month->Era();
    const int col = ACell.Col();
    if (col == colMonth) {
        InitHeader2Cell(ACell, rfEdit, era);
        ACell.SetAlignment(caCenter);
        // Part 0 is a whole month and part 1 the first of three. Only these rows carry the name,
        // and in a ten-daily table the cell then covers the two rows below it.
        if (subCode <= 1) {
            ACell.SetText(month->ShortCaption());
            if (TenDaily())
                ACell.SetRowSpan(3);
        }
        return;
    }
    InitDataCell(ACell, rfEdit, era);
    ACell.SetAlignment(caCenterRight);
    ACell.SetDecimals(1);
    ACell.SetWideStr(QStringLiteral("00.0"));
    const auto row = static_cast<std::size_t>(ACell.Row());
    // FRows can be shorter than the table, because ShowEdit empties it after a failed read while
    // the row count waits for Refresh.
    if (row >= FRows.size())
        return;
    const TRowRates& rates = FRows[row];
    if (col == colPlan) {
        ACell.SetColor(clWhite);
        if (!Locked())
            ACell.SetState(csEditable);
        ACell.SetKind(qkGrowthRate);
        ACell.SetAsFloat(rates.Plan);
        return;
    }
    // The adjusted rate gets no editable state; blue marks one that differs from its reference
    // rate.
    ACell.SetShaded(false);
    if (rates.Differs)
        ACell.SetTextColor(Blue);
    ACell.SetAsFloat(rates.Adjusted);
}

void TFramePastureGrowth::TotalGetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col == colMonth) {
        InitHeader2Cell(ACell, rfEdit, meNone);
        ACell.SetBold(true);
        if (row == 0) {
            ACell.SetText(QStringLiteral("Total"));
            // With the frame between the two rows hidden, the label and its unit look like one
            // cell, as tall as the figures beside them.
            ACell.FrameBottom().SetVisible(false);
        } else {
            ACell.SetText(QStringLiteral("kgDM/ha"));
            ACell.FrameTop().SetVisible(false);
        }
        return;
    }
    InitDataCell(ACell, rfEdit, meNone);
    ACell.SetAlignment(caCenterRight);
    ACell.SetRowSpan(2);
    // The figures span both rows and are set in the upper one, so the lower row needs only its
    // format.
    if (row != 0)
        return;
    if (col == colPlan) {
        ACell.SetColor(clWhite);
        if (!Locked())
            ACell.SetState(csEditable);
        ACell.SetKind(qkGrowthTotal);
        ACell.SetAsFloat(FPlanTotal);
    } else {
        ACell.SetAsFloat(FAdjustedTotal);
    }
}

// Only the Plan column of an open plan is written. The month and part come from RowMonth, as when
// the cell was filled, so the edit reaches the rate the row shows.
void TFramePastureGrowth::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    const TCalendar* calendar = Cal();
    if (ACell.Col() != colPlan || !calendar || Locked())
        return;
    int index = 0;
    int subCode = 0;
    RowMonth(ACell.Row(), index, subCode);
    const TMonthList& months = calendar->Display().Months();
    if (index >= months.Count())
        return;
    const int code = months.Months(index)->Code();
    // Converted before anything is written: a text that is no number, or a
    // mean that would take a block's rate past its limit, stops here.
    if (TBlock* block = Block()) {
        block->SetPGRBase(code, subCode, static_cast<float>(ACell.AsFloat()));
    } else if (TBlockList* blocks = Blocks()) {
        // The largest mean is worked out for this month and part from the mean they have now, and
        // the typed figure has to lie between 0 and it.
        const float largest = blocks->LargestPGRMean(code, subCode, blocks->PGRAdjusted(code, subCode));
        blocks->SetPGRAdjusted(code, subCode, static_cast<float>(ACell.AsFloat(FieldLimits(0, largest))));
    }
    ShowEdit();
}

void TFramePastureGrowth::TotalAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    // The total's cell starts in row 0 and spans both rows, so an edit in another row is not one
    // of the total.
    if (ACell.Col() != colPlan || ACell.Row() != 0 || Locked())
        return;
    // The rates scale with the total: one past its largest would take a
    // month's rate past the growth rate's limit.
    if (TBlock* block = Block()) {
        const float largest = block->LargestAnnualPastureBase();
        // For example, raising a total of 12000 to 15000 multiplies each rate by 1.25, so a month
        // at 60 goes to 75.
        block->SetAnnualPastureBase(static_cast<float>(ACell.AsFloat(FieldLimits(0, largest))));
    } else if (TBlockList* blocks = Blocks()) {
        const float largest = blocks->LargestAnnualPasture(blocks->AnnualPastureAdjusted());
        blocks->SetAnnualPastureAdjusted(static_cast<float>(ACell.AsFloat(FieldLimits(0, largest))));
    }
    ShowEdit();
}

void TFramePastureGrowth::ShowEdit()
{
    // The table shows what was typed at once, not at the refresh that
    // follows the change; that refresh tells of a model that cannot run.
    try {
        ReadModel();
    } catch (const std::exception&) {
        // The failure is not reported from here. The rows are emptied, so that the rates from
        // before the edit do not stay on show as if they were current.
        FRows.clear();
    }
    FairReport()->Invalidate();
    FpltPastureGrowth->update();
}

void TFramePastureGrowth::PlotGetCell(TReportCell& ACell)
{
    ACell.SetOwnerDraw(true);
    ACell.SetColor(clWhite);
}

// Replaces the block's rates with those of a library region. The index was fixed when the menu was
// built, so it is checked against the library before use.
void TFramePastureGrowth::LibraryItemClick(int Index)
{
    TBlock* block = Block();
    if (!block || Index < 0 || Index >= FLibrary->Count() || RefusedAsLocked())
        return;
    FairReport()->Invalidate();
    const TPastureRegion& region = *FLibrary->Regions(Index);
    if (const TCalendar* calendar = block->Cal()) {
        // Covers the months of the run and not just those on display. The region is asked by
        // calendar month, so a run of 18 months from July uses its July rate twice. Part 0 sets
        // each month as a whole.
        const TMonthList& run = calendar->Run().Months();
        for (int i = 0; i < run.Count(); ++i)
            block->SetPGRBase(run.Months(i)->Code(), 0, region.PGR(run.Months(i)->Month()));
    }
    block->SetPGRComment(QStringLiteral("Loaded from library site ") + region.Name() + QLatin1Char('.'));
    ShowEdit();
}

// Builds the chart's bars and line with days counted from the start of the display, the same scale
// that SetAxes gives the bottom axis. The top of the axis is set first, so that it holds even when
// there is no calendar.
TGrowthSeries TFramePastureGrowth::PlotSeries()
{
    TGrowthSeries series;
    series.AxisTop = AxisTop();
    const TCalendar* calendar = Cal();
    if (!calendar)
        return series;
    const TMonthRange& display = calendar->Display();
    const double start = display.StartDate();
    TBlock* block = Block();
    TBlockList* blocks = Blocks();
    // Bars come from the plan's model, so a block has a line but no bars.
    if (TPlan* plan = block ? nullptr : ShownPlan()) {
        if (const TModelPeriodSet* periods = plan->Model().Periods().Display()) {
            for (int i = 0; i < periods->Count(); ++i) {
                const TModelPeriod& period = *periods->Periods(i);
                // The end date belongs to the period, so a day is added: a period over days 0 to 9
                // gives a bar from 0 to 10, which meets the next one.
                series.Bars.push_back({static_cast<float>(period.StartDate() - start),
                                       static_cast<float>(period.EndDate() + 1 - start),
                                       period.Data().Feed().RateOfGrowth().DailyPerGrazeHa()});
            }
        }
    }
    if (!block && !blocks)
        return series;
    const TMonthList& months = display.Months();
    int before = 0;
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        const float rate =
            block ? block->GetPGRModified(month.Code(), 0) : blocks->PGRModified(month.Code(), 0);
        // Each point stands at the middle of its month. Two months of 31 days give 0 + 15 = 15 and
        // 31 + 15 = 46. The rates are for whole months, even when the table is ten-daily.
        series.Line.push_back({static_cast<float>(before + month.Days() / 2), rate});
        before += month.Days();
    }
    return series;
}

// Runs the bottom axis over the days of the display and the left one up to FSeries.AxisTop, so it
// has to come after the series is read. Without a calendar the bottom axis stays as it was.
void TFramePastureGrowth::SetAxes(TPlotFrame& Plot, bool WithYear)
{
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = Plot.AxisBottom();
        bottom.SetTrueMonths(true);
        if (WithYear)
            bottom.SetStartYear(display.Start1Year());
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    Plot.AxisLeft().SetMinValue(0);
    Plot.AxisLeft().SetMaxValue(static_cast<float>(FSeries.AxisTop));
}

// Draws the stored series on either chart, from back to front: bars, line, dots, grid. The caller
// gives the dot size, because screen and report differ in resolution.
void TFramePastureGrowth::DrawSeries(TPlotFrame& Plot, QPainter& Canvas, int DotSize)
{
    const TGrowthSeries& series = FSeries;
    // Half a millimetre on the device, but never less than a pixel: 4 pixels to the millimetre
    // give 2, and 12 give 6.
    const int lineWidth = std::max(1, static_cast<int>(std::lround(Plot.PixelsPerMm() * 0.5)));
    int yPrev = 0;
    const auto bars = static_cast<int>(series.Bars.size());
    // The bars go from left to right, the first and last marked as such, with yPrev handed to each
    // call in turn.
    for (int i = 0; i < bars; ++i) {
        const TGrowthSeries::TBar& bar = series.Bars[static_cast<std::size_t>(i)];
        Plot.DrawBar1(bar.X1, bar.X2, bar.Rate, BarColor, BarLineColor, bsClear, i == 0, i == bars - 1,
                      yPrev);
    }
    TPlotData line;
    // Joins each point to the one before it, so 12 points give 11 segments and a single point
    // gives none.
    for (std::size_t i = 1; i < series.Line.size(); ++i) {
        TPlotDataItem* segment = line.Add();
        segment->SetX1(series.Line[i - 1].Day);
        segment->SetY1(series.Line[i - 1].Rate);
        segment->SetX2(series.Line[i].Day);
        segment->SetY2(series.Line[i].Rate);
    }
    Canvas.setPen(QPen(ColorToQColor(LineColor), lineWidth));
    line.DrawLine(Plot, LineColor);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(QColor(128, 128, 128));
    // Halved as a floating number, so that an odd size such as 7 keeps its full width, 3.5 either
    // side of the point.
    const double radius = DotSize / 2.0;
    for (const TGrowthSeries::TPoint& point : series.Line)
        Canvas.drawEllipse(
            QPointF(Plot.AxisBottom().Position(point.Day), Plot.AxisLeft().Position(point.Rate)), radius,
            radius);
    // The bars cover the grid that was painted before them, so it is drawn again over them.
    Plot.RedrawGrid();
}

void TFramePastureGrowth::DrawPlot1(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    canvas->fillRect(rect.ToQRect(), Qt::white);
    TPlotFrame& plot = Plot();
    // The axes' labels stand on the background: white like the cell.
    plot.SetColorBackground(clWhite);
    // Set at each painting from the stored series, so that the report's chart also follows an edit
    // made since the last refresh.
    SetAxes(plot, true);
    plot.SetSolidGrids(!ACell.Preview());
    // Points the plot at this canvas and cell for the rest of the method. The painter scope is
    // declared after it and so ends first, as C++ destroys locals in reverse order.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    // A dot one millimetre across, read once the plot is set to this canvas, so that it suits a
    // printer as well as the screen.
    const int dotSize = Nearest(plot.PixelsPerMm());
    plot.SetClippingRegion(*canvas);
    try {
        DrawSeries(plot, *canvas, dotSize);
    } catch (...) {
        // The clipping has to come off on this way out too, or whatever is painted next on the
        // canvas would be cut to this chart.
        plot.ClearClippingRegion(*canvas);
        throw;
    }
    plot.ClearClippingRegion(*canvas);
    // Drawn after the clipping is lifted, to put the frame back over series that reach the edge.
    plot.RedrawFrame();
}
