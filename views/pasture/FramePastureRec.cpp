/*
 * Shows, for each month of the display range and for the range as a whole, how pasture cover moves
 * from start to end through net growth and grazing, in kilograms, quality and standard dry matter.
 * Refresh picks the scenario, runs its model and sizes the table; the cell handlers then read the
 * figures from the model each time a cell is asked for. They depend on FPlan, which stays null
 * until a run has succeeded, so a failed run leaves the month rows and the total empty. Month rows
 * and the total share one path, ValueCell and then Value, differing only in the period set they
 * pass.
 */
#include "views/pasture/FramePastureRec.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/main/Guard.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QEvent>
#include <QLabel>
#include <QToolBar>

namespace {

// The M/D of standard dry matter. Kilograms convert as kg * M/D / 10.8, so 2000 kg at 11.88 M/D
// counts as 2200 kg standard.
constexpr float StdMD = 10.8f;
constexpr TColor Green = 0x8000;
constexpr TColor PastureRecBlue = 0xFF0000;
constexpr TColor FootColor = 15263976;
// The limits quoted here are the tests in NetGrowthWeighs; changing one means changing the other.
const QString QualityNote =
    QStringLiteral("Net growth quality can exceed any pasture's M/D when decay, which removes "
                   "low-quality dead pasture, nearly matches growth; it is blank where decay "
                   "takes more than nine tenths of what grew, or leaves no standard dry matter.");
// The total row is the range as one period, per hectare grazed on average
// over it: where a crop takes land out of grazing for some months, the
// months' figures are per hectare of another area each.
const QString TotalNote =
    QStringLiteral("Total: the whole range per hectare grazed on average over it. Where the "
                   "area grazed changes from month to month (a crop), its growth and intake "
                   "are not the sums of the months' and its covers need not balance with them.");
// Lives outside the view, so the selected group carries over from a destroyed frame to the next
// one built.
TRememberedGroup PastureRecSelectedGroup;

} // namespace

TFramePastureRec::TFramePastureRec(QWidget* Parent) : TFrameReport(Parent)
{
    SetPageName(QStringLiteral("Pasture Reconciliation"));
    SetHelpPage(QStringLiteral("pasturerec"));
    auto* label = new QLabel(QStringLiteral("(per Grazing ha)"), Toolbar());
    label->setObjectName(QStringLiteral("lblPerHa"));
    // Inserted before the toolbar's first action; with no actions yet, value(0) is null and the
    // label is appended. The name is set again because insertWidget returns a separate action
    // wrapping the label.
    Toolbar()->insertWidget(Toolbar()->actions().value(0), label)->setObjectName(QStringLiteral("lblPerHa"));

    TFairReport* report = FairReport();
    report->SetPaging(rpTab);
    report->SetGroupCount(1);
    report->SetReadOnly(true);
    report->GroupHeader().SetRowCount(0);
    report->FootNote().SetRowCount(0);
    TFairReportGroup& group = report->Groups(0);
    group.SetCaption(QStringLiteral("Summary"));
    group.ColHeader().SetRowCount(3);
    group.ColHeader().SetColCount(ColumnCount);
    group.Data().SetRowCount(0);
    group.Data().SetColCount(ColumnCount);
    group.Total().SetRowCount(1);
    group.Total().SetColCount(ColumnCount);
    group.FootNote().SetRowCount(FootNoteRows);
    group.FootNote().SetColCount(1);
    group.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
    group.FootNote().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { FootNoteGetCell(ACell); });
    // The notes are wrapped to lines, so a resize of the paint panel has to reach eventFilter.
    report->PaintPanel()->installEventFilter(this);
    // Each note starts as a single entry; WrapNotes replaces them with wrapped lines.
    FNotes = QStringList{QualityNote, TotalNote};
    PastureRecSelectedGroup.Restore(*report);
}

bool TFramePastureRec::eventFilter(QObject* Watched, QEvent* Event)
{
    // The event is only observed: it still goes on to the base class, whose result is returned.
    if (Watched == FairReport()->PaintPanel() && Event->type() == QEvent::Resize)
        RunGuarded([this] { WrapNotes(); });
    return TFrameReport::eventFilter(Watched, Event);
}

// Rebuilds the footnote lines from the two full notes, not from FNotes, so repeated wrapping never
// works on text already broken up.
void TFramePastureRec::WrapNotes()
{
    QStringList lines;
    for (const QString& note : {QualityNote, TotalNote})
        lines << NoteLines(note, false, false);
    // Unchanged lines need no new row count or repaint, which spares most small resizes.
    if (lines == FNotes)
        return;
    FNotes = lines;
    // One row more than the lines, for the fixed adjustment note in row 0.
    FairReport()->Groups(0).FootNote().SetRowCount(1 + static_cast<int>(lines.size()));
    FairReport()->Invalidate();
}

TFramePastureRec::~TFramePastureRec()
{
    // The selection is read from the report, so it is stored before the controls are detached.
    PastureRecSelectedGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFramePastureRec::Refresh()
{
    TFrameReport::Refresh();
    EnablePrintExport(true, true);
    // Plan and rows are cleared before the model runs, so a failure cannot leave figures of the
    // previous selection on show.
    FPlan = nullptr;
    TFairReportGroup& group = FairReport()->Groups(0);
    group.Data().SetRowCount(0);
    // The model runs here: one that cannot leaves the table empty.
    TPlan* plan = ShownScenario(SelObject());
    if (plan && FModelError.Run([plan] { plan->Model().Periods().Display(); })) {
        FPlan = plan;
        const TCalendar* calendar = Cal();
        group.Data().SetRowCount(calendar ? calendar->Display().Months().Count() : 0);
    }
    // The header's spans are set while its cells are fetched, so spans remembered from before are
    // dropped here.
    for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
        band->ResetSpanInfo();
    WrapNotes();
    // Needed even after WrapNotes, which returns without repainting when the lines are unchanged.
    FairReport()->Invalidate();
}

void TFramePastureRec::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (row > 0)
        ACell.SetBold(false);
    // Hiding the edge between rows 1 and 2 makes the name and its unit read as one cell.
    if (row == 1)
        ACell.FrameBottom().SetVisible(false);
    if (row == 2)
        ACell.FrameTop().SetVisible(false);
    if (col == colMonth) {
        if (row == 0) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(3);
        }
        return;
    }
    if (row == 0) {
        static const char* const Groups[] = {"Start Cover", "Net Growth", "Eaten"};
        if (col == colAdjustment) {
            // The asterisk refers to the first footnote row.
            ACell.SetText(QStringLiteral("Adj(*)"));
        } else if (col < colAdjustment && (col - 1) % 3 == 0) {
            // The groups are three columns wide from column 1, so column 4 gives index 1, "Net
            // Growth". The other columns of a group get no text, being covered by the span.
            ACell.SetText(QLatin1String(Groups[(col - 1) / 3]));
            ACell.SetColSpan(3);
        } else if (col == colEndActual) {
            ACell.SetText(QStringLiteral("End Cover"));
            ACell.SetColSpan(3);
        }
        return;
    }
    if (col == colAdjustment) {
        ACell.SetText(row == 1 ? QStringLiteral("Std.") : QStringLiteral("kg/ha"));
        return;
    }
    // Position within a group of three. The adjustment column breaks the rhythm, so the end cover
    // group counts from its own first column.
    const int kind = col < colAdjustment ? (col - 1) % 3 : (col - colEndActual) % 3;
    static const char* const Row1[] = {"Actual", "Quality", "Std."};
    static const char* const Row2[] = {"kg/ha", "M/D", "kg/ha"};
    ACell.SetText(QLatin1String(row == 1 ? Row1[kind] : Row2[kind]));
}

// Computes one column for one period set. The quality columns turn standard dry matter back into
// M/D by multiplying by StdMD and dividing by the kilograms.
float TFramePastureRec::Value(TModelPeriodSet& Set, int Column)
{
    const TPastureData& pasture = Set.Data().Pasture();
    const TFeedData& feed = Set.Data().Feed();
    const auto days = static_cast<float>(Set.Days());
    const float startStd = pasture.StartMD() * pasture.StartCover() / StdMD;
    const float endStd = pasture.FinishMD() * pasture.FinishCover() / StdMD;
    switch (Column) {
    case colStartActual:
        return pasture.StartCover();
    case colStartQuality:
        return pasture.StartMD();
    case colStartStd:
        return startStd;
    case colGrowthActual:
        return feed.NetGrowth().PerGrazeHa();
    case colGrowthQuality:
        // NetGrowthWeighs also guarantees a divisor above zero.
        return NetGrowthWeighs(Set) ? feed.NetGrowthStdDM().Total() * StdMD / feed.NetGrowth().Total() : 0;
    case colGrowthStd:
        return feed.NetGrowthStdDM().PerGrazeHa();
    case colEatenActual:
        // Intake is held per day: 40 over 30 days shows as 1200. The quality below needs no days,
        // since they would cancel out.
        return days * Set.Eaten();
    case colEatenQuality:
        return Set.Eaten() > 0 ? Set.EatenStdDM() * StdMD / Set.Eaten() : 0;
    case colEatenStd:
        return days * Set.EatenStdDM();
    case colAdjustment:
        // What closes the balance in standard dry matter: start + growth + adjustment - eaten =
        // end. With start 2000, growth 600, eaten 500 and end 2150, it is 150 - 600 + 500 = 50.
        return (endStd - startStd) - feed.NetGrowthStdDM().PerGrazeHa() + days * Set.EatenStdDM();
    case colEndActual:
        return pasture.FinishCover();
    case colEndQuality:
        return pasture.FinishMD();
    case colEndStd:
        return endStd;
    default:
        return 0;
    }
}

bool TFramePastureRec::NetGrowthWeighs(TModelPeriodSet& Set)
{
    // Net growth is growth less decay. Where decay takes nearly all that
    // grew, the net is the small difference of two large amounts, and the
    // quality its noise: thousands of M/D, or below none where the standard
    // dry matter of the difference falls the other way.
    const TFeedData& feed = Set.Data().Feed();
    const float net = feed.NetGrowth().Total();
    // Net must be at least a tenth of gross. Of 1000 grown, a decay of 900 leaves 100 and passes;
    // a decay of 920 leaves 80 and fails.
    return net > 0 && feed.NetGrowthStdDM().Total() > 0 && net * 10 >= feed.GrossGrowth().Total();
}

// Formats a figure cell, then fills it. A null Set keeps the formatting but leaves the cell blank.
void TFramePastureRec::ValueCell(TReportCell& ACell, TModelPeriodSet* Set)
{
    const int col = ACell.Col();
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    const bool quality =
        col == colStartQuality || col == colGrowthQuality || col == colEatenQuality || col == colEndQuality;
    if (col == colStartActual || col == colGrowthActual || col == colEatenActual || col == colEndActual)
        ACell.SetTextColor(Green);
    else if (!quality)
        ACell.SetTextColor(PastureRecBlue);
    if (!Set)
        return;
    if (quality)
        ACell.SetDecimals(1);
    // A quality without growth or intake to weigh it stays blank.
    if ((col == colGrowthQuality && !NetGrowthWeighs(*Set)) || (col == colEatenQuality && Set->Eaten() <= 0))
        return;
    ACell.SetAsFloat(Value(*Set, col));
}

void TFramePastureRec::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar || !FPlan)
        return;
    const TMonthList& months = calendar->Display().Months();
    // Rows were counted at the last refresh, while the calendar is read now, so the index is
    // checked again.
    if (ACell.Row() >= months.Count())
        return;
    const TMonth* month = months.Months(ACell.Row());
    if (ACell.Col() == colMonth) {
        InitHeader2Cell(ACell, rfParchment, month->Era());
        ACell.SetText(month->ShortCaption());
        return;
    }
    InitDataCell(ACell, rfParchment, month->Era());
    ValueCell(ACell, FPlan->Model().Periods().MonthsByCode(month->Code(), 0));
}

void TFramePastureRec::TotalGetCell(TReportCell& ACell)
{
    if (ACell.Col() == colMonth) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetText(QStringLiteral("Total"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    // The range is evaluated as a period of its own, not by adding up the rows above.
    ValueCell(ACell, FPlan ? FPlan->Model().Periods().Display() : nullptr);
}

void TFramePastureRec::FootNoteGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetColor(FootColor);
    // Net growth is growth less decay, and decay takes the dead pasture of the
    // lowest quality: in its standard dry matter the decay weighs less than
    // in kilograms, which the quality of net growth shows.
    if (ACell.Row() == 0)
        ACell.SetText(QStringLiteral("(*) Adjustment for change in pasture quality."));
    else
        ACell.SetText(FNotes.value(ACell.Row() - 1));
}
