/*
 * Lets the user match each incoming mob that has no model mob to an existing one or to a new one.
 * LoadAll collects the unmatched records in FShown, has FillChoices build the candidate lists and
 * presets the best fit. The grid reads the records through GetCell, and AfterEdit writes the
 * chosen position back into RuveloMobIndex, with CreateMob adding a mob where asked. Records are
 * linked to their mobs only in SaveAll. FShown points into the mob list of FData, so those records
 * must outlive the rows.
 */
#include "integration/FrameCorpImportMobs.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "integration/CorpImport.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/TM1Schema.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both entries carry a null mob, which is how Done and SaveAll tell them from a real candidate.
const QString SelectMobText = QStringLiteral("Select Mob...");
const QString CreateMobText = QStringLiteral("<Create New Mob>");

constexpr TColor AssignHeaderColor = 0xD2DADD;
constexpr TColor AssignDataColor = 0xD6F7FE;
constexpr TColor AssignFrameColor = 0x8CB4D2;

// One header for each of columns 0 to 6; the order must match the cases in GetCell, and column 6
// is the one AfterEdit accepts.
const char* const AssignHeaders[] = {"QOR Mob",   "Sex",   "Year Born", "Description",
                                     "Item Code", "Tally", "Ruvelo Mob"};

} // namespace

TFrameCorpImportMobs::TFrameCorpImportMobs(QWidget* Parent)
    : TFrameDisplay(Parent), FFairReport1(new TFairReport(this))
{
    Header()->hide();
    Dock()->hide();
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FrameLayout()->addWidget(FFairReport1, 1);
    FFairReport1->ColHeader().SetRowCount(1);
    FFairReport1->ColHeader().SetColCount(7);
    FFairReport1->Data().SetColCount(7);
    FFairReport1->SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    FFairReport1->Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { AfterEdit(ACell); });
}

TFrameCorpImportMobs::~TFrameCorpImportMobs() = default;

void TFrameCorpImportMobs::LoadAll()
{
    FShown.clear();
    if (!FData)
        return;
    TDBMobList& mobs = FData->Mobs();
    for (int i = 0; i < mobs.Count(); ++i)
        if (!mobs.Mobs(i).RuveloMob)
            FShown.push_back(&mobs.Mobs(i));
    FFairReport1->Data().SetRowCount(static_cast<int>(FShown.size()));
    FillChoices();
    // Index 0 is the prompt and the last entry creates a mob, so the candidates are 1 to size - 2.
    // With four entries and a fit of 5 for both candidates, index 2 is tried first and index 1,
    // being no better, does not replace it.
    for (TDBCorpMob* mob : FShown) {
        mob->RuveloMobIndex = 0;
        int best = 0;
        // From the last candidate up, a later one of equal fit wins.
        const int last = static_cast<int>(mob->RuveloMobs.size()) - 2;
        for (int i = last; i >= 1; --i) {
            const int fit = mob->RuveloMobs[static_cast<std::size_t>(i)].Mob->TM1Compatibility(
                mob->MonthCode(), mob->TM1Code());
            if (fit > best) {
                best = fit;
                mob->RuveloMobIndex = i;
            }
        }
    }
    FFairReport1->Data().ResetSpanInfo();
    FFairReport1->Refresh();
}

// Rebuilds the lists of all incoming mobs, not just the shown ones, and needs FData set. Each list
// is the prompt, the candidates, then the entry for a new mob, so even without candidates it has
// two entries.
void TFrameCorpImportMobs::FillChoices()
{
    TPlan* plan = FData->Plan();
    TEnterpriseList& enterprises = plan->Enterprises();
    const TMonthRange& run = FData->Farm()->Cal()->Run();
    const int firstCode = run.Start1Code();
    const int lastCode = run.Months().Last()->Code();
    TDBMobList& qorMobs = FData->Mobs();
    for (int q = 0; q < qorMobs.Count(); ++q) {
        TDBCorpMob& qor = qorMobs.Mobs(q);
        qor.RuveloMobs.clear();
        qor.RuveloMobs.push_back({SelectMobText, nullptr});
        for (int e = 0; e < enterprises.Count(); ++e) {
            TMobList& mobs = enterprises.Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m) {
                TMob* mob = mobs.Mobs(m);
                if (mob->Ownership() == osNormal && mob->TM1Compatibility(qor.MonthCode(), qor.TM1Code()) > 0)
                    qor.RuveloMobs.push_back({mob->Names().MostRecent(qor.MonthCode()), mob});
            }
        }
        // Two candidates of one name are told apart by their names over
        // the run.
        QHash<QString, int> uses;
        // Counting starts at 1 to pass over the prompt, and the entry for a new mob is added only
        // after the renaming, so each choice renamed here has a mob to ask.
        for (std::size_t i = 1; i < qor.RuveloMobs.size(); ++i)
            ++uses[qor.RuveloMobs[i].Caption];
        for (std::size_t i = 1; i < qor.RuveloMobs.size(); ++i) {
            TRuveloMobChoice& choice = qor.RuveloMobs[i];
            if (uses.value(choice.Caption) > 1)
                choice.Caption = choice.Mob->Names().ComboString(firstCode, lastCode);
        }
        qor.RuveloMobs.push_back({CreateMobText, nullptr});
        qor.RuveloMobIndex = std::clamp(qor.RuveloMobIndex, 0, static_cast<int>(qor.RuveloMobs.size()) - 1);
    }
    // Three entries mean exactly one candidate, which is preselected at index 1 unless the row
    // already has a choice.
    for (TDBCorpMob* mob : FShown)
        if (mob->RuveloMobIndex == 0 && mob->RuveloMobs.size() == 3)
            mob->RuveloMobIndex = 1;
}

// A row left on the prompt or on the entry for a new mob has no mob behind it and makes this
// false; with no rows shown it is true.
bool TFrameCorpImportMobs::Done() const
{
    return std::all_of(FShown.begin(), FShown.end(), [](const TDBCorpMob* mob) {
        return mob->RuveloMobIndex > 0 && mob->RuveloMobIndex < static_cast<int>(mob->RuveloMobs.size()) &&
               mob->RuveloMobs[static_cast<std::size_t>(mob->RuveloMobIndex)].Mob;
    });
}

void TFrameCorpImportMobs::SaveAll()
{
    for (TDBCorpMob* qor : FShown) {
        if (qor->RuveloMobIndex <= 0 || qor->RuveloMobIndex >= static_cast<int>(qor->RuveloMobs.size()))
            continue;
        TMob* mob = qor->RuveloMobs[static_cast<std::size_t>(qor->RuveloMobIndex)].Mob;
        if (!mob)
            continue;
        // Only a mob without a starting stock class takes one from the record; an existing class
        // is not overwritten.
        if (mob->StartTM1Code() == 0)
            mob->SetTM1Code(DateToMonthCode(qor->MobEventDate), qor->TM1Code());
        mob->CorpMobs().Add()->SetMob(*qor);
        qor->RuveloMob = mob;
    }
}

void TFrameCorpImportMobs::GetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    ACell.SetGradientFill(false);
    ACell.SetFrame(true);
    ACell.SetColWidth(col == 6 ? 2.0 : 1.0);
    if (ACell.BandType() == btColHeader) {
        ACell.SetBevel(false);
        ACell.SetColor(AssignHeaderColor);
        ACell.SetFrameColor(clGray);
        if (col >= 0 && col < 7)
            ACell.SetText(QLatin1String(AssignHeaders[col]));
        return;
    }
    if (ACell.BandType() != btData)
        return;
    const int row = ACell.Row();
    if (row < 0 || row >= static_cast<int>(FShown.size()))
        return;
    const TDBCorpMob& mob = *FShown[static_cast<std::size_t>(row)];
    ACell.SetColor(AssignDataColor);
    ACell.SetFrameColor(AssignFrameColor);
    ACell.SetAlignment(caLeft);
    switch (col) {
    case 0:
        ACell.SetText(mob.MobCode);
        break;
    case 1:
        ACell.SetText(mob.MobSex);
        break;
    case 2:
        ACell.SetText(mob.MobYearBorn);
        break;
    case 3:
        ACell.SetText(mob.MobDescription);
        break;
    case 4:
        ACell.SetText(mob.MobItemCode);
        break;
    case 5:
        ACell.SetAsInteger(mob.MobTally);
        break;
    case 6: {
        ACell.SetColor(clWhite);
        ACell.SetStyle(csList);
        ACell.SetState(csEditable);
        const int index = mob.RuveloMobIndex;
        if (index >= 0 && index < static_cast<int>(mob.RuveloMobs.size()))
            ACell.SetText(mob.RuveloMobs[static_cast<std::size_t>(index)].Caption);
        if (index == 0)
            ACell.SetTextColor(clRed);
        // The list is filled only on request, in the order of RuveloMobs.
        if (ACell.NeedsList()) {
            ACell.Items().clear();
            for (const TRuveloMobChoice& choice : mob.RuveloMobs)
                ACell.Items() << choice.Caption;
        }
        break;
    }
    default:
        break;
    }
}

// Finds the choice by its caption, taking the first that matches. Text that matches no choice
// leaves the index alone, yet the grid is redrawn and FOnChange called just the same.
void TFrameCorpImportMobs::AfterEdit(TReportCellEdit& ACell)
{
    const int row = ACell.Row();
    if (ACell.Col() != 6 || row < 0 || row >= static_cast<int>(FShown.size()))
        return;
    TDBCorpMob& qor = *FShown[static_cast<std::size_t>(row)];
    const QString chosen = ACell.Text();
    const auto found =
        std::find_if(qor.RuveloMobs.begin(), qor.RuveloMobs.end(),
                     [&chosen](const TRuveloMobChoice& choice) { return choice.Caption == chosen; });
    if (found != qor.RuveloMobs.end()) {
        qor.RuveloMobIndex = static_cast<int>(found - qor.RuveloMobs.begin());
        if (chosen == CreateMobText)
            CreateMob(qor);
    }
    FFairReport1->Invalidate();
    if (FOnChange)
        FOnChange();
}

// Derives the new mob from the record's stock class code: the species picks the enterprise, and
// sex and age come from the same code.
void TFrameCorpImportMobs::CreateMob(TDBCorpMob& QorMob)
{
    const int code = QorMob.TM1Code();
    const int monthCode = QorMob.MonthCode();
    const TSpecies species = TTM1Schema::Species(code);
    TEnterprise* enterprise = FData->Plan()->Enterprises().FindOrCreateEnterprise(species);
    TMobList& mobs = enterprise->Mobs();
    TMob* mob = mobs.AddSpeciesItem(species);
    mob->SetTM1Code(monthCode, code);
    QString name = TTM1Schema::Name(code);
    if (name.isEmpty())
        name = QorMob.MobDescription;
    const int start = FData->Farm()->Cal()->Run().Start1Code();
    mob->Names().SetByCode(start, mobs.UniqueName(name, true));
    mob->MobClass().Sex()->SetSex(TTM1Schema::Sex(code));
    // An age of 99 marks mixed ages. Any other age belongs to the month of the record and is taken
    // back to the start of the run: an age of 18 with a difference of 6 gives a start age of 12.
    const int age = TTM1Schema::Age(code, MonthOfCode(monthCode));
    if (age == 99)
        mob->SetMixedAge(true);
    else
        mob->SetStartAge(age - MonthCodeDiff(start, monthCode));
    // All lists are rebuilt, so the new mob is offered to other rows too where it fits. The list
    // inside QorMob is replaced as well, so the loop below looks the mob up by pointer to find its
    // new position.
    FillChoices();
    // The choice names the new mob, wherever its enterprise lists it.
    for (std::size_t i = 0; i < QorMob.RuveloMobs.size(); ++i)
        if (QorMob.RuveloMobs[i].Mob == mob)
            QorMob.RuveloMobIndex = static_cast<int>(i);
}
