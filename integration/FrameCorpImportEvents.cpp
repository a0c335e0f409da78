/*
 * Shows two panes side by side: a grid of mobs with their counts before and after an update, and
 * the review of the events of the mob selected there. LoadAll reads the mobs from FData into FMobs
 * and FCaptions, which run parallel to the grid rows, so one row number indexes both. The grid
 * pulls its contents through GetCell, and entering a cell leads to SetSelMob, which passes the mob
 * on to the review. SetData only stores the pointer, so LoadAll has to follow it.
 */
#include "integration/FrameCorpImportEvents.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "integration/CorpImport.h"
#include "integration/FrameReviewEvents.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSplitter>

namespace {

constexpr TColor ReviewGridHeaderColor = 0xD2DADD;
constexpr TColor ReviewGridDataColor = 0xD6F7FE;
constexpr TColor ReviewGridSelectedColor = 0xF0CAA6;
constexpr TColor ReviewGridFrameColor = 0x8CB4D2;

// True when at least one event of the mob reports itself updateable; a mob without events gives
// false. Stale sets are refreshed first, so the events are asked only after that.
bool MayBeUpdated(TMob& Mob)
{
    TEventList& events = Mob.Events();
    if (events.SetsStale())
        events.RefreshSets();
    return std::any_of(events.All().begin(), events.All().end(),
                       [](const TMobEvent* event) { return event->TarnwickUpdateable(); });
}

} // namespace

TFrameCorpImportEvents::TFrameCorpImportEvents(QWidget* Parent)
    : TFrameDisplay(Parent), FSplitter(new QSplitter(Qt::Horizontal, this)),
      FFairReport1(new TFairReport(FSplitter)), FpnlClient(new QWidget(FSplitter)),
      FReview(new TFrameReviewEvents(FpnlClient))
{
    Header()->hide();
    Dock()->hide();
    FSplitter->setObjectName(QStringLiteral("Splitter1"));
    FSplitter->setChildrenCollapsible(false);
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FpnlClient->setObjectName(QStringLiteral("pnlClient"));
    auto* client = new QHBoxLayout(FpnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(FReview);
    FSplitter->addWidget(FFairReport1);
    FSplitter->addWidget(FpnlClient);
    // With stretch factors 0 and 1, extra width goes to the review while the grid keeps its own.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setSizes({290, 560});
    FrameLayout()->addWidget(FSplitter, 1);

    FFairReport1->ColHeader().SetRowCount(2);
    FFairReport1->ColHeader().SetColCount(3);
    FFairReport1->Data().SetColCount(3);
    FFairReport1->SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    FFairReport1->Data().SetOnEnterCell([this](TFairReport*, TReportCellID& ACell) {
        const int row = ACell.Row();
        if (row >= 0 && row < static_cast<int>(FMobs.size()))
            SetSelMob(FMobs[static_cast<std::size_t>(row)]);
    });
}

TFrameCorpImportEvents::~TFrameCorpImportEvents() = default;

void TFrameCorpImportEvents::LoadAll()
{
    FMobs.clear();
    FCaptions.clear();
    // Forgetting the old mob also lets the SetSelMob call below take effect when the first mob is
    // the one selected before; otherwise it would return early and the review would not be loaded
    // again.
    FSelMob = nullptr;
    if (!FData)
        return;
    const int toCode = FData->ToCode();
    TEnterpriseList& enterprises = FData->Plan()->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob* mob = mobs.Mobs(m);
            if (!MayBeUpdated(*mob))
                continue;
            FMobs.push_back(mob);
            FCaptions << mob->Names().MostRecent(toCode);
        }
    }
    // Two mobs of one name are told apart by their names over the run.
    const TMonthRange& run = FData->Farm()->Cal()->Run();
    // All captions are counted before one is changed, so every bearer of a shared name gets the
    // longer text. With captions Ewes, Rams, Ewes the counts are Ewes 2 and Rams 1: rows 0 and 2
    // are renamed and row 1 keeps its caption.
    QHash<QString, int> uses;
    for (const QString& caption : std::as_const(FCaptions))
        ++uses[caption];
    for (qsizetype i = 0; i < FCaptions.size(); ++i)
        if (uses.value(FCaptions[i]) > 1)
            FCaptions[i] = FMobs[static_cast<std::size_t>(i)]->Names().ComboString(
                run.Start1Code(), run.Months().Last()->Code());
    FFairReport1->Data().SetRowCount(static_cast<int>(FMobs.size()));
    FFairReport1->ColHeader().ResetSpanInfo();
    FFairReport1->Data().ResetSpanInfo();
    if (!FMobs.empty()) {
        FFairReport1->SetSelGroup(0);
        FFairReport1->SetSelBandType(btData);
        FFairReport1->SetSelRow(0);
        FFairReport1->SetSelCol(0);
        // The grid tells the cell entered only when the selection moved.
        SetSelMob(FMobs.front());
    } else {
        // No mob is listed, so the review is emptied rather than left on a mob of the former list.
        FReview->SetSelObject(nullptr);
    }
    FFairReport1->Refresh();
}

void TFrameCorpImportEvents::Refresh()
{
    TFrameDisplay::Refresh();
    FFairReport1->Invalidate();
    FReview->Refresh();
}

void TFrameCorpImportEvents::SetSelMob(TMob* Value)
{
    // Moving between the cells of one row ends here, so the event selected in the review is kept.
    if (Value == FSelMob)
        return;
    FSelMob = Value;
    // The old event is cleared before the new mob is set: the review picks its first event by
    // itself only while no event is selected.
    FReview->ClearSelEvent();
    FReview->SetSelObject(Value);
    FFairReport1->Invalidate();
}

void TFrameCorpImportEvents::GetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    ACell.SetGradientFill(false);
    ACell.SetFrame(true);
    ACell.SetColWidth(col == 0 ? 3.0 : 1.0);
    if (ACell.BandType() == btColHeader) {
        ACell.SetColor(ReviewGridHeaderColor);
        ACell.SetFrameColor(clGray);
        ACell.SetBold(false);
        ACell.SetBevel(false);
        // The header has two rows: "Mob" spans both, and the dated caption spans columns 1 and 2
        // above Before and After.
        if (row == 0 && col == 0) {
            ACell.SetText(QStringLiteral("Mob"));
            ACell.SetRowSpan(2);
        } else if (row == 0 && col == 1) {
            if (FData)
                ACell.SetText(FormatDateTime(QStringLiteral("dd mmm yy"), FData->ThisUpdate()) +
                              QStringLiteral(" Count"));
            ACell.SetColSpan(2);
        } else if (row == 1 && col == 1) {
            ACell.SetText(QStringLiteral("Before"));
        } else if (row == 1 && col == 2) {
            ACell.SetText(QStringLiteral("After"));
        }
        return;
    }
    if (ACell.BandType() != btData || row < 0 || row >= static_cast<int>(FMobs.size()))
        return;
    TMob& mob = *FMobs[static_cast<std::size_t>(row)];
    ACell.SetState(csSelectable);
    ACell.SetColor(&mob == FSelMob ? ReviewGridSelectedColor : ReviewGridDataColor);
    ACell.SetFrameColor(ReviewGridFrameColor);
    ACell.SetAlignment(caLeft);
    ACell.SetShrinkText(false);
    switch (col) {
    case 0:
        ACell.SetText(FCaptions.value(row));
        break;
    case 1:
        ACell.SetAsInteger(mob.TempCount1());
        break;
    case 2:
        ACell.SetAsInteger(mob.TempCount2());
        break;
    default:
        break;
    }
}
