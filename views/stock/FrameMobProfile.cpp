/*
 * Shows a mob over the calendar's display range as a two-tab report, one tab a plot with its
 * legend, the other a monthly table. The constructor lays out both groups and hooks up callbacks;
 * the cell contents are then worked out on demand, when the report asks for a cell. Refresh must
 * run first, as it picks up the selected mob, sizes the table and invalidates the report. The
 * callbacks reach the mob through Mob() and the range through Cal(), and share ColumnWidth so that
 * header, data and total bands agree on which columns are hidden.
 */
#include "views/stock/FrameMobProfile.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "views/stock/MobPlots.h"

#include <QPainter>

#include <array>

namespace {

constexpr TColor Background = 15263976;
constexpr TColor ProfileGridColor = 8421504;
constexpr TColor BodyColor = 12632256;
constexpr TColor ConceptusColor = 255;
constexpr TColor FleeceColor = 16777215;

// The tab shown last, for the next profile of this run.
int ProfileSavedTab = 0;

} // namespace

TFrameMobProfile::TFrameMobProfile(QWidget* Parent) : TFramePlotReport(Parent)
{
    SetHelpPage(QStringLiteral("mobprofile"));
    SetPageName(QStringLiteral("Mob Profile"));

    TPlotFrame& plot = Plot();
    plot.SetColorBackground(Background);
    plot.SetColorPlot(clWhite);
    plot.SetColorGrid(ProfileGridColor);
    plot.AxisBottom().SetTrueMonths(true);
    // A starting value only: PlotDrawCell rescales this axis to the mob before it paints.
    plot.AxisLeft().SetMaxValue(3000);
    plot.AxisLeft().SetCaption1(QStringLiteral("kg"));
    plot.AxisLeft().SetRotateCaptions(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.SetAspectRatio(1.618f);

    TFairReport* report = FairReport();
    report->SetGroupCount(2);
    report->SetPaging(rpTab);
    report->GroupHeader().SetRowCount(0);
    report->SetReadOnly(true);
    TFairReportGroup& plotGroup = report->Groups(PlotGroup);
    plotGroup.SetCaption(QStringLiteral("Plot"));
    plotGroup.SetIsPlot(true);
    plotGroup.SetIncludeWhenExporting(false);
    plotGroup.ColHeader().SetRowCount(0);
    // The whole plot is a single data cell, and the three total cells below it hold the legend.
    plotGroup.Data().SetRowCount(1);
    plotGroup.Data().SetColCount(1);
    plotGroup.Total().SetRowCount(1);
    plotGroup.Total().SetColCount(3);
    // Each owner-drawn band needs both callbacks: the first marks the cell as owner-drawn, the
    // second paints it.
    plotGroup.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { OwnerDrawGetCell(ACell); });
    plotGroup.Data().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { PlotDrawCell(ACell); });
    plotGroup.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { OwnerDrawGetCell(ACell); });
    plotGroup.Total().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { LegendDrawCell(ACell); });

    TFairReportGroup& table = report->Groups(TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    table.ColHeader().SetRowCount(2);
    table.ColHeader().SetColCount(ColumnCount);
    // Provisional: Refresh sets the row count to the number of displayed months.
    table.Data().SetRowCount(12);
    table.Data().SetColCount(ColumnCount);
    table.Total().SetRowCount(2);
    table.Total().SetColCount(ColumnCount);
    table.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TableHeaderGetCell(ACell); });
    table.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TableDataGetCell(ACell); });
    table.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TableTotalGetCell(ACell); });
    // Must follow the group setup above, since the saved tab is an index into those groups.
    report->SetSelGroup(ProfileSavedTab);
}

TFrameMobProfile::~TFrameMobProfile()
{
    // The tab is saved on destruction, so with several profiles open the last one closed decides
    // where the next one starts.
    ProfileSavedTab = FairReport()->SelGroup();
}

// FMob is handed out only while it is still the selected object. If the selection moves on before
// the next Refresh, callers get nullptr instead of the former mob; the pointers are compared
// without touching the mob.
TMob* TFrameMobProfile::Mob() const
{
    return FMob && FMob == SelObject() ? FMob : nullptr;
}

void TFrameMobProfile::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    // Set before anything below calls Mob(), which would otherwise still compare the former mob
    // with the new selection. A selected object that is not a mob gives nullptr.
    FMob = dynamic_cast<TMob*>(SelObject());
    TFairReportGroup& table = FairReport()->Groups(TableGroup);
    // Row and column spans depend on the mob's names and the range, so spans left from the former
    // contents would merge the wrong cells.
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &table.Total()})
        band->ResetSpanInfo();
    const TCalendar* calendar = Cal();
    if (calendar) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = Plot().AxisBottom();
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetStartYear(display.Start1Year());
        // The axis counts days from the start of the range, which is how PlotDrawCell places the
        // periods.
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    // With no mob or no calendar the table has no month rows at all.
    table.Data().SetRowCount(calendar && Mob() ? calendar->Display().Months().Count() : 0);
    FairReport()->Invalidate();
}

bool TFrameMobProfile::NameChanges() const
{
    const TCalendar* calendar = Cal();
    const TMob* mob = Mob();
    return mob && calendar && NameChangesWithin(*mob, calendar->Display());
}

bool TFrameMobProfile::ShowsConceptus() const
{
    TMob* mob = Mob();
    return mob && mob->HasConceptus();
}

bool TFrameMobProfile::ShowsFleece() const
{
    const TMob* mob = Mob();
    return mob && mob->Species() == spSheep;
}

// Hiding is done by width alone, so column numbers stay the same for each mob and the callbacks
// can go on using the enum. The name column appears only if a name changes within the range,
// conceptus and fleece only where the mob can have them, and the two Corp columns stay hidden.
double TFrameMobProfile::ColumnWidth(int Col) const
{
    switch (Col) {
    case colName:
        return NameChanges() ? 0.5 : 0;
    case colConceptus:
        return ShowsConceptus() ? 1 : 0;
    case colFleece:
        return ShowsFleece() ? 1 : 0;
    case colCorpCode:
    case colCorpClass:
        return 0;
    case colAge:
    case colPriceClass:
        return 0.5;
    default:
        return 1;
    }
}

QString TFrameMobProfile::AgeText(int Code) const
{
    TMob* mob = Mob();
    if (!mob)
        return {};
    const float age = mob->Age1(Code);
    // The limit is tested before rounding: 90 shows as "90", but 90.4 already shows as "MA".
    return age > 90 ? QStringLiteral("MA") : QString::number(Nearest(age));
}

void TFrameMobProfile::TableHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.SetColWidth(ColumnWidth(col));
    switch (col) {
    case colName:
        // With a visible name column, one "Date" heading covers both the name and date columns
        // over both header rows. Otherwise the name column has no width and the date column's own
        // heading serves.
        if (NameChanges() && row == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetColSpan(2);
            ACell.SetRowSpan(2);
        }
        return;
    case colDate:
    case colNumber:
        if (row == 0) {
            ACell.SetText(col == colDate ? QStringLiteral("Date") : QStringLiteral("Number"));
            ACell.SetRowSpan(2);
        }
        return;
    case colAge:
    case colPriceClass:
        // The heading is split over two cells, and the frame between them is hidden so that they
        // read as one, "Age" above "(m)".
        if (row == 0) {
            ACell.SetText(col == colAge ? QStringLiteral("Age") : QStringLiteral("Price"));
            ACell.FrameBottom().SetVisible(false);
        } else {
            ACell.SetText(col == colAge ? QStringLiteral("(m)") : QStringLiteral("Class"));
            ACell.FrameTop().SetVisible(false);
        }
        return;
    default:
        break;
    }
    // Indexed by TColumn, so an entry must be added or moved along with the enum. The blanks
    // belong to columns that have already returned above.
    static const std::array<const char*, ColumnCount> Lower{"",       "",      "", "Body",  "Conceptus",
                                                            "Fleece", "Total", "", "New",   "Classic",
                                                            "Code",   "Class", "", "Total", "/Head"};
    if (row == 1) {
        ACell.SetText(QLatin1String(Lower[static_cast<std::size_t>(col)]));
        return;
    }
    switch (col) {
    // The upper headings span their group: 4 columns here run from colBody to colTotal. The
    // columns under a span get no text of their own in this row.
    case colBody:
        ACell.SetText(QStringLiteral("Live Weight kg"));
        ACell.SetColSpan(4);
        break;
    case colNewClass:
        ACell.SetText(QStringLiteral("Stock Class"));
        ACell.SetColSpan(2);
        break;
    case colCorpCode:
        ACell.SetText(QStringLiteral("Tarnwick Class"));
        ACell.SetColSpan(2);
        break;
    case colValue:
        ACell.SetText(QStringLiteral("Capital Value $"));
        ACell.SetColSpan(2);
        break;
    default:
        break;
    }
}

void TFrameMobProfile::TableDataGetCell(TReportCell& ACell)
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    // Guards the month lookup below against a row beyond the current range.
    if (row >= months.Count())
        return;
    const TMonth& month = *months.Months(row);
    const int code = month.Code();
    const int col = ACell.Col();
    if (col <= colDate)
        InitHeader2Cell(ACell, rfParchment, month.Era());
    else
        InitDataCell(ACell, rfParchment, month.Era());
    // Defaults for the numeric columns; the cases below override them where a column needs other
    // decimals or a wider sample text.
    ACell.SetAlignment(caCenter);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(1);
    ACell.SetBlankZero(true);
    ACell.SetColWidth(ColumnWidth(col));
    TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(code, 0);
    // An empty set is treated like a missing one, so a single null test covers both.
    if (set && set->Count() == 0)
        set = nullptr;
    const bool any = set && set->Any();
    // Leaves weights, age, classes and value blank in a month without stock. It also guarantees
    // that set is not null in the cases from colBody to colValue, which use it unchecked.
    // colValuePerHead lies past this range and does its own test.
    if (col >= colBody && col <= colValue && !any)
        return;
    switch (col) {
    case colName:
        if (NameChanges()) {
            ACell.SetRotateText(true);
            ACell.SetShrinkText(false);
            const QString name = mob->Names().MostRecent(code);
            // A name is written only in the row where it starts and then spans the months it
            // lasts. For months named A, A, B, rows 0 and 2 get text and row 1 lies under the span
            // of row 0. Row 0 always writes, as it has no earlier row to compare with.
            if (row == 0 || name != mob->Names().MostRecent(months.Months(row - 1)->Code())) {
                ACell.SetText(name);
                ACell.SetRowSpan(mob->Names().Duration(code, calendar->Display().LastCode()));
            }
        }
        break;
    case colDate:
        ACell.SetText(month.StartCaption());
        break;
    case colNumber:
        ACell.SetDecimals(0);
        ACell.SetAsInteger(set ? set->StartNumber() : 0);
        break;
    case colBody:
        ACell.SetAsFloat(set->StartBodyWt());
        break;
    case colConceptus:
        ACell.SetAsFloat(set->StartPregWt());
        break;
    case colFleece:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(set->StartFleeceWt());
        break;
    case colTotal:
        ACell.SetAsFloat(set->StartLiveWt());
        break;
    case colAge:
        // An age of 0 months is a real value, so zero blanking is switched off here.
        ACell.SetBlankZero(false);
        ACell.SetText(AgeText(code));
        break;
    case colNewClass:
        ACell.SetText(mob->NewStockClass(code));
        break;
    case colClassicClass:
        ACell.SetText(mob->ClassicStockClass(code));
        break;
    case colPriceClass:
        ACell.SetText(mob->AgeClassLabel(code));
        break;
    case colValue:
        ACell.SetDecimals(0);
        ACell.SetWideStr(QStringLiteral("00000"));
        ACell.SetAsFloat(set->CapitalValue(ppStart));
        break;
    case colValuePerHead:
        ACell.SetDecimals(2);
        ACell.SetWideStr(QStringLiteral("000.00"));
        // Tests set as well as the head count: the early return above does not cover this column,
        // and the division needs at least one head.
        if (set && set->StartNumber() > 0)
            ACell.SetAsFloat(set->CapitalValue(ppStart) / static_cast<float>(set->StartNumber()));
        break;
    default:
        break;
    }
}

void TFrameMobProfile::TableTotalGetCell(TReportCell& ACell)
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col <= colDate) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetBold(true);
    } else {
        InitDataCell(ACell, rfParchment, meNone);
    }
    ACell.SetAlignment(caCenter);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(1);
    ACell.SetBlankZero(true);
    ACell.SetColWidth(ColumnWidth(col));
    // The look and width are set before this exit, so the total rows keep their shape when there
    // is no mob.
    if (!mob || !calendar)
        return;
    const QString caption = row == 0 ? QStringLiteral("Final") : QStringLiteral("Average");
    // The caption goes in the first visible column: across name and date when names change,
    // otherwise in the date column alone.
    if (col == colName) {
        if (NameChanges()) {
            ACell.SetText(caption);
            ACell.SetColSpan(2);
        }
        return;
    }
    if (col == colDate) {
        if (!NameChanges())
            ACell.SetText(caption);
        return;
    }
    const TMonthList& months = calendar->Display().Months();
    if (months.Count() == 0)
        return;
    // Only number, value and value per head have an average; the other columns stay blank in this
    // row.
    if (row == 1) {
        TMobPeriodSet* display = mob->MobPeriods().Display();
        if (!display || display->Count() == 0)
            return;
        ACell.SetDecimals(0);
        const float average = display->AvgNumber();
        if (col == colNumber) {
            ACell.SetAsFloat(average);
        } else if (col == colValue && display->Any()) {
            ACell.SetAlignment(caCenterRight);
            ACell.SetWideStr(QStringLiteral("00000"));
            ACell.SetAsFloat(display->CapitalValue(ppMean));
        } else if (col == colValuePerHead && average > 0) {
            ACell.SetAlignment(caCenterRight);
            ACell.SetDecimals(2);
            ACell.SetWideStr(QStringLiteral("000.00"));
            // Divides by the unrounded average although the number column shows it without
            // decimals: a mean value of 6060 over 40.4 head gives 150.00, beside a displayed 40.
            ACell.SetAsFloat(display->CapitalValue(ppMean) / average);
        }
        return;
    }
    const TMonth& last = *months.Months(months.Count() - 1);
    // The end of the last month is the start of the one after it, so age and price class are read
    // at the next month's code. For a range ending in June, they are those of July.
    const int next = last.NextCode();
    TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(last.Code(), 0);
    if (!set || set->Count() == 0)
        return;
    const bool any = set->Any();
    // The same rule as in the data rows, but here set is known to exist, so colValuePerHead need
    // only check the closing number.
    if (col >= colBody && col <= colValue && !any)
        return;
    switch (col) {
    case colNumber:
        ACell.SetDecimals(0);
        ACell.SetAsInteger(set->EndNumber());
        break;
    case colBody:
        ACell.SetAsFloat(set->EndBodyWt());
        break;
    case colConceptus:
        ACell.SetAsFloat(set->EndPregWt());
        break;
    case colFleece:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(set->EndFleeceWt());
        break;
    case colTotal:
        ACell.SetAsFloat(set->EndLiveWt());
        break;
    case colAge:
        ACell.SetBlankZero(false);
        ACell.SetText(AgeText(next));
        break;
    case colNewClass:
        ACell.SetText(mob->FinalNewStockClass());
        break;
    case colClassicClass:
        ACell.SetText(mob->FinalClassicStockClass());
        break;
    case colPriceClass:
        ACell.SetText(mob->AgeClassLabel(next));
        break;
    case colValue:
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(0);
        ACell.SetWideStr(QStringLiteral("00000"));
        ACell.SetAsFloat(set->CapitalValue(ppFinish));
        break;
    case colValuePerHead:
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(2);
        ACell.SetWideStr(QStringLiteral("000.00"));
        if (set->EndNumber() > 0)
            ACell.SetAsFloat(set->CapitalValue(ppFinish) / static_cast<float>(set->EndNumber()));
        break;
    default:
        break;
    }
}

void TFrameMobProfile::OwnerDrawGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetOwnerDraw(true);
}

void TFrameMobProfile::PlotDrawCell(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!canvas || !mob || !calendar)
        return;
    // A cell that is not drawn for preview goes to paper, which gets a white background, no cell
    // frame and solid grid lines.
    const bool printing = !ACell.Preview();
    ACell.SetShaded(false);
    ACell.SetColor(printing ? clWhite : Background);
    if (printing)
        ACell.SetFrameVisible(false);
    // Draws the cell itself first, since the plot is painted on top of it.
    ACell.Draw();
    TPlotFrame& plot = Plot();
    plot.SetColorBackground(printing ? clWhite : Background);
    plot.SetSolidGrids(printing);
    const TMonthRange& display = calendar->Display();
    TPlotAxis& left = plot.AxisLeft();
    left.SetMinValue(0);
    // Leaves a tenth of headroom above the mature live weight: 600 kg gives an axis up to 660.
    left.SetMaxValue(1.1f * mob->MatureLwt());
    TPlotAxis& bottom = plot.AxisBottom();
    bottom.SetStartMonth(display.StartMonth());
    bottom.SetStartYear(display.Start1Year());
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(display.Days()));
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    // Both scope objects must stay alive to the end of the method, because everything down to the
    // name changes still draws on this canvas.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    // Set after the plot has painted its axes and captions, so the clipping applies to the weight
    // series alone.
    plot.SetClippingRegion(*canvas);
    try {
        canvas->setPen(Qt::black);
        if (TMobPeriodSet* periods = mob->MobPeriods().Display()) {
            const TDateTime start = display.StartDate();
            const int count = periods->Count();
            // Drawn over each other: the white live weight, the red body and
            // conceptus, the grey body, leaving a band for each.
            const auto series = [&](TColor Color, float (TMobPeriod::*StartValue)() const,
                                    float (TMobPeriod::*EndValue)() const) {
                // Declared outside the loop, so it lasts across the periods of one series and
                // starts again at 0 for the next.
                int yPrev = 0;
                for (int i = 0; i < count; ++i) {
                    const TMobPeriod& period = *periods->Periods(i);
                    const bool any = period.Any();
                    // Positions are days from the start of the range. The end takes one day more
                    // because EndDate is the period's last day: a first period of 31 days runs
                    // from 0 to 31 and the next starts at 31, leaving no gap. A period without
                    // stock is drawn at 0 instead of being skipped.
                    plot.DrawPolyBar1(
                        static_cast<float>(period.StartDate() - start), any ? (period.*StartValue)() : 0,
                        static_cast<float>(period.EndDate() + 1 - start), any ? (period.*EndValue)() : 0,
                        clBlack, Color, bsClear, i == 0, i == count - 1, true, yPrev);
                }
            };
            // The largest weight has to come first, or it would cover the others. With live weight
            // 60, body and conceptus 52 and body 48, what stays visible is 8 of fleece, 4 of
            // conceptus and 48 of body.
            series(FleeceColor, &TMobPeriod::StartLiveWt, &TMobPeriod::EndLiveWt);
            series(ConceptusColor, &TMobPeriod::StartPregBodyWt, &TMobPeriod::EndPregBodyWt);
            series(BodyColor, &TMobPeriod::StartBodyWt, &TMobPeriod::EndBodyWt);
        }
    } catch (...) {
        // The clipping must be lifted on failure too, before the exception travels on; otherwise
        // it would still be in force when this method is left.
        plot.ClearClippingRegion(*canvas);
        throw;
    }
    plot.ClearClippingRegion(*canvas);
    // The filled series cover the grid lines, so the grid is drawn again over them, and the name
    // changes last of all.
    plot.RedrawGrid();
    DrawNameChanges(plot, *canvas, *mob, display);
}

void TFrameMobProfile::LegendDrawCell(TReportCellDraw& ACell)
{
    const bool printing = !ACell.Preview();
    ACell.SetFrameVisible(false);
    // On screen the three legend cells together form the lower edge of a box: a bottom line under
    // each, a left line on the first and a right line on the last.
    if (!printing) {
        ACell.FrameBottom().SetVisible(true);
        ACell.FrameLeft().SetVisible(ACell.Col() == 0);
        ACell.FrameRight().SetVisible(ACell.Col() == 2);
    }
    ACell.SetAlignment(caLeft);
    ACell.SetShaded(false);
    ACell.SetColor(printing ? clWhite : Background);
    ACell.SetText(QString());
    const bool conceptus = ShowsConceptus();
    const bool fleece = ShowsFleece();
    QString caption;
    TColor color = clWhite;
    // Entries are placed by how many there are. All three components fill the cells in order; body
    // with one other takes the first two and leaves the third blank; body alone sits in the middle
    // cell.
    switch (ACell.Col()) {
    case 0:
        if (conceptus || fleece) {
            caption = QStringLiteral("Body");
            color = BodyColor;
        }
        break;
    case 1:
        if (conceptus) {
            caption = QStringLiteral("Conceptus");
            color = ConceptusColor;
        } else if (fleece) {
            caption = QStringLiteral("Fleece");
            color = FleeceColor;
        } else {
            caption = QStringLiteral("Body");
            color = BodyColor;
        }
        break;
    default:
        if (conceptus && fleece) {
            caption = QStringLiteral("Fleece");
            color = FleeceColor;
        }
        break;
    }
    // A cell without an entry is still drawn, so that its background and frame match its
    // neighbours.
    if (caption.isEmpty()) {
        ACell.Draw();
        return;
    }
    ACell.SetText(caption);
    ACell.DrawLegendItem(color);
}
