/*
 * Holds one farm together: the constructor builds its parts with the farm as their parent, and the
 * methods do what concerns the farm as a whole, such as renaming, loading, saving and undoing.
 * Changes arrive at NotifyChange, which lowers the saved flag; a save raises it again through
 * MarkSaved, and a load does so unless the file was converted. MarkSaved also notes the displayed
 * months that HasChangesToSave compares. Several open farms may share a name, and Active picks the
 * one among them whose rename carries transfers along.
 */
#include "core/farm/Farm.h"

#include "core/app/ProgramVersion.h"
#include "core/app/UserInterface.h"
#include "core/farm/Contact.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/RuveloHeader.h"
#include "core/farm/Target.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/BirthSpread.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/TaxYears.h"
#include "finance/records/AnnualFinancial.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "livestock/Mob.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"

namespace {

struct TFarmClassRow
{
    const char* Text;
    TSlope Slope;
    int PriceRegion;
};

// Farm classes 0 to 8: text, slope, and the price region that files before
// 6305 derive from the class.
constexpr TFarmClassRow FarmClasses[] = {
    {"Unassigned", slFlat, 0},
    {"SI Finishing Breeding", slFlat, 1},
    {"NI Intensive Finishing", slFlat, 0},
    {"NI Hard Hill Country", slSteep, 0},
    {"NI Hill Country", slRolling, 0},
    {"SI Intensive Finishing", slFlat, 1},
    {"SI High Country", slSteep, 1},
    {"SI Hill Country", slRolling, 1},
    {"SI Mixed Finishing", slFlat, 1},
};

const TFarmClassRow* FarmClassRow(int Class)
{
    // The class is an index into the table: 6 gives "SI High Country", steep, price region 1. A
    // negative class or one above 8 gives nullptr, which callers must check.
    return Class >= 0 && Class < static_cast<int>(std::size(FarmClasses)) ? &FarmClasses[Class] : nullptr;
}

// The part after the last folder separator.
QString WithoutFolder(const QString& Path)
{
    // lastIndexOf gives -1 when a separator is absent, so the larger result is the last separator
    // of either kind. With neither present, -1 + 1 = 0 keeps the whole name.
    const qsizetype slash = std::max(Path.lastIndexOf(QLatin1Char('\\')), Path.lastIndexOf(QLatin1Char('/')));
    return Path.mid(slash + 1);
}

// A dairy-edition file goes on as an ordinary farm file.
QString DairyToFarmExtension(QString Name)
{
    // Case is ignored, so "Hill.RVD" becomes "Hill.rvx"; a name without the extension comes back
    // unchanged.
    const qsizetype at = Name.indexOf(QLatin1String(".rvd"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        Name.replace(at, 4, QStringLiteral(".rvx"));
    return Name;
}

} // namespace

// FSaved and FSavedBy get nullptr where the other values get this farm, so SaveSnapshot, Purge and
// Undo below have to handle these two by name.
TFarm::TFarm(TUndoObject* AParent)
    : TFarmObject(AParent), FFileName(this), FFileNameWithPath(this), FDairyRegion(this), FFarmClass(this),
      FHideMinCover(this), FPriceRegion(this), FCal(this), FSaved(nullptr), FSavedBy(nullptr),
      FScenarioName(this), FTerrain(this), FFutureExpansion2(this)
{
    FContacts = std::make_unique<TContactList>(this);
    FContracts = std::make_unique<TContractLists>(this);
    FCorp = std::make_unique<TCorpFarm>(this);
    FRuvelo = std::make_unique<TRuveloHeader>(this);
    FUtilisations = std::make_unique<TUtilisationList>(this);
    FExpenses = std::make_unique<TExpensesList>(this);
    FDairyShares = std::make_unique<TDairyShareList>(this);
    FPastures = std::make_unique<TPastureList>(this);
    FFeeds = std::make_unique<TFeedList>(this);
    FSchedules = std::make_unique<TPriceList>(this);
    FDressingOut = std::make_unique<TDressingOut>(this);
    FBirthSpreads = std::make_unique<TBirthSpreadList>(this);
    FTaxYears = std::make_unique<TTaxYearList>(this);
    FMilkContracts = std::make_unique<TMilkContractList>(this);
    FExclusions = std::make_unique<TExclusions>(this);
    FPlans = std::make_unique<TPlanList>(this);
    FGeneral = std::make_unique<TGeneral>(this);
    FTarget = std::make_unique<TTarget>(this);
    FNotes = std::make_unique<TNoteList>(this);
    FPrices = std::make_unique<TLocalPrices>(this);
    // A new farm has nothing to save yet.
    FSaved.SetValue(true);
    FTerrain.SetValue(dtFlat);
}

// The destructor is defined here because unique_ptr can delete a part only where its type is
// complete, as the headers above make it.
TFarm::~TFarm() = default;

TAnnualFinancial& TFarm::AnnualFinancial()
{
    // Built at the first request and kept for later ones.
    if (!FAnnualFinancial)
        FAnnualFinancial = std::make_unique<TAnnualFinancial>();
    return *FAnnualFinancial;
}

bool TFarm::LongTerm() const
{
    // FGeneral is still null while the constructor builds the parts before it; a question asked
    // then gets false.
    return FGeneral && FGeneral->LongTerm();
}

bool TFarm::AnyEnterprises() const
{
    for (int i = 0; i < FPlans->Count(); ++i)
        if (FPlans->Plans(i)->Enterprises().Count() > 0)
            return true;
    return false;
}

bool TFarm::AnyBySpecies(TSpeciesSet Species) const
{
    for (int i = 0; i < FPlans->Count(); ++i)
        if (FPlans->Plans(i)->AnyBySpecies(Species))
            return true;
    return false;
}

bool TFarm::IsRuvelo() const
{
    return FPlans && FPlans->IsRuvelo();
}

void TFarm::NotifyChange()
{
    TFarmObject::NotifyChange();
    // While FRunDepth is above zero the notice is still passed on by the base class, but the farm
    // does not count as edited.
    if (FRunDepth > 0)
        return;
    // The moment the farm leaves what its file holds is kept whatever was
    // snapshot for the edit (a graph's drag takes its mob's alone), so that
    // an undo back before it leaves nothing to save.
    if (FSaved.Value())
        FSaved.SaveSnapshot();
    // With the flag down, further changes take no snapshot of it, so the one kept belongs to the
    // first change after a save.
    FSaved.SetValue(false);
}

void TFarm::SetName(const QString& Value)
{
    if (Value == Name())
        return;
    FHasDefaultName = false;
    // Asked before the rename, because Active() looks among the farms that share the present name.
    // Loading sets a name without touching transfers.
    const bool linking = Active() && !FLoading;
    std::vector<TMobEvent*> linked;
    if (linking) {
        QStringList unloaded;
        // Links are gathered before the name changes and pointed here after it, since
        // PointTransferAtThisFarm copies the new Name(). A refusal in between leaves the transfers
        // as they were.
        CollectTransferLinks(linked, unloaded);
        if (!unloaded.isEmpty() && !ConfirmBreakingTransfers(unloaded)) {
            // The views show the old name again.
            NotifyChange();
            return;
        }
    }
    TFarmObject::SetName(Value);
    if (linking)
        for (TMobEvent* event : linked)
            PointTransferAtThisFarm(*event);
    // A farm without a parent, or with no TFarmData above it, has no root to ask.
    if (!FLoading)
        if (auto* root = Parent() ? Parent()->Ancestor<TFarmData>() : nullptr)
            root->ResolveAllTransfers();
}

// Sorts the far ends of this farm's transfers in two: events that are loaded go to Linked, and
// names of farms that were not found go to Unloaded. Two transfers to the same missing farm give
// one name, so the question to the user lists it once.
void TFarm::CollectTransferLinks(std::vector<TMobEvent*>& Linked, QStringList& Unloaded)
{
    for (TMob* mob : MobsOfFarm(this)) {
        TEventList& events = mob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            TMobEvent* event = events.Events(i);
            if (event->IsNull())
                continue;
            TRemoteMob* other = OtherEndOf(*event);
            if (!other)
                continue;
            // A missing target makes the cast give null, which leads to the branch for farms that
            // are not loaded.
            if (auto* target = dynamic_cast<TMobEvent*>(other->Event().Target())) {
                // Only the other farm's end names this farm; an end on this
                // farm names none and stays so.
                if (target->Farm() != this)
                    Linked.push_back(target);
            } else if (const QString farm = other->Farm().Name();
                       !farm.isEmpty() && other->Farm().NotFound() && !Unloaded.contains(farm)) {
                Unloaded.append(farm);
            }
        }
    }
}

// Expects at least one name. One name gets its own wording, and any answer other than OK stops the
// rename.
bool TFarm::ConfirmBreakingTransfers(const QStringList& Unloaded)
{
    QString text;
    if (Unloaded.size() == 1) {
        const QString& name = Unloaded.front();
        text = QStringLiteral("Renaming this farm will break existing transfers between it and ") + name +
               QStringLiteral(". To avoid this, click Cancel and load ") + name +
               QStringLiteral(" before renaming this farm.");
    } else {
        text = QStringLiteral("Renaming this farm will break existing transfers between it and the following "
                              "unloaded farms: ") +
               Unloaded.join(QStringLiteral(", ")) +
               QStringLiteral(
                   ". To avoid this, click Cancel and load the other farms before renaming this farm.");
    }
    return UserInterface().AskOkCancel(text, mkWarning) == mbOK;
}

void TFarm::PointTransferAtThisFarm(TMobEvent& Event)
{
    // The end to change is the one that faces this farm: the destination of a transfer out, or the
    // source of a transfer in. Events of other kinds are left alone.
    TRemoteMob* end = nullptr;
    if (auto* transfer = dynamic_cast<TTransferOut*>(&Event))
        end = &transfer->Dest();
    else if (auto* arriving = dynamic_cast<TTransferIn*>(&Event))
        end = &arriving->Source();
    if (!end)
        return;
    // The event belongs to the other farm's mob, which is touched here because its transfer now
    // names a different farm.
    if (TMob* mob = Event.Mob())
        mob->Touch();
    end->Farm().SetName(Name());
    end->Farm().SetTarget(this);
}

QString TFarm::FarmClassAsString() const
{
    const TFarmClassRow* row = FarmClassRow(FarmClass());
    return row ? QString::fromLatin1(row->Text) : QString();
}

// An unknown class gives no value rather than 0, because 0 is a real region: class 2 gives 0,
// class 6 gives 1, class 9 gives nothing.
std::optional<int> TFarm::PriceRegionOfClass(int Class)
{
    if (const TFarmClassRow* row = FarmClassRow(Class))
        return row->PriceRegion;
    return std::nullopt;
}

TSlope TFarm::Slope() const
{
    const TFarmClassRow* row = FarmClassRow(FarmClass());
    // A class outside the table counts as flat, as "Unassigned" does.
    return row ? row->Slope : slFlat;
}

QString TFarm::TerrainAsString() const
{
    switch (Terrain()) {
    case dtFlat:
        return QStringLiteral("Flat");
    case dtFlatRolling:
        return QStringLiteral("Flat/Rolling");
    case dtRolling:
        return QStringLiteral("Rolling");
    case dtSteep:
        return QStringLiteral("Steep");
    }
    // Reached when the stored value is none of the four cases.
    return QString();
}

void TFarm::SetDairyRegion(TDairyRegion Value)
{
    // Setting the same region again returns early, so the plans are not touched for nothing.
    if (Value == DairyRegion())
        return;
    FDairyRegion.SetValue(Value);
    TouchAll();
}

void TFarm::SetTerrain(TDairyTerrain Value)
{
    if (Value == Terrain())
        return;
    FTerrain.SetValue(Value);
    TouchAll();
}

void TFarm::SetIncludeInReports(bool Value)
{
    if (Value == FIncludeInReports)
        return;
    FIncludeInReports = Value;
    // The assignment above does not go through SetValue, so the change is announced here.
    NotifyChange();
}

std::vector<TFarm*> TFarm::OpenFarms()
{
    std::vector<TFarm*> farms;
    if (const auto* list = dynamic_cast<const TOpenFarmList*>(Parent())) {
        for (int i = 0; i < list->Count(); ++i)
            farms.push_back(list->Farms(i));
    } else {
        // A farm outside a list of open farms answers itself alone.
        farms.push_back(this);
    }
    return farms;
}

// Names must match exactly. A farm in the open list finds itself too, so a lone farm gives one
// entry; a farm outside such a list gives none.
std::vector<TFarm*> TFarm::Namesakes() const
{
    std::vector<TFarm*> namesakes;
    if (const auto* farms = dynamic_cast<const TOpenFarmList*>(Parent())) {
        for (int i = 0; i < farms->Count(); ++i)
            if (farms->Farms(i)->Name() == Name())
                namesakes.push_back(farms->Farms(i));
    }
    return namesakes;
}

bool TFarm::Active() const
{
    const std::vector<TFarm*> namesakes = Namesakes();
    if (namesakes.empty())
        return true;
    // The first flagged namesake in list order wins, even if a rename has brought two flagged
    // farms together. With none flagged, the first namesake is active, so exactly one of them is.
    for (TFarm* farm : namesakes)
        if (farm->FActive)
            return farm == this;
    return namesakes.front() == this;
}

void TFarm::Activate()
{
    if (!Parent() || Active())
        return;
    // Flags are cleared on the whole group first, so that this farm ends as the only flagged one.
    // If three farms are called "Hill" and the third is activated, the first loses its place as
    // the default.
    for (TFarm* farm : Namesakes())
        farm->FActive = false;
    FActive = true;
}

bool TFarm::AnyCrops() const
{
    for (int i = 0; i < FPlans->Count(); ++i)
        if (FPlans->Plans(i)->Blocks().AnyCrops())
            return true;
    return false;
}

bool TFarm::IsUnique() const
{
    // No namesakes at all, as for a farm outside the open list, also counts as unique.
    return Namesakes().size() <= 1;
}

QString TFarm::NamePlusScenario() const
{
    return ScenarioName().isEmpty() ? Name() : Name() + QStringLiteral(" - ") + ScenarioName();
}

// Picks the shortest label that tells farms apart. For two farms "Hill", one with scenario "Dry",
// that one shows "Dry" when AllSameFarm() holds and "Hill - Dry" otherwise. The one without a
// scenario shows its file name without extension, or "Hill" if it has no file name.
QString TFarm::CompareName() const
{
    if (IsUnique())
        return Name();
    if (!ScenarioName().isEmpty()) {
        const auto* data = Parent() ? const_cast<TUndoObject*>(Parent())->Ancestor<TFarmData>() : nullptr;
        return data && data->AllSameFarm() ? ScenarioName() : NamePlusScenario();
    }
    const QString file = StripExtension(FileName());
    return file.isEmpty() ? Name() : file;
}

void TFarm::Clear()
{
    FCal.SetToDefault();
    FContacts->Clear();
    FContracts->Clear();
    FContracts->AddDefaultContracts();
    FTarget->Clear();
    FConverted = false;
    FPlans->Clear();
    FGeneral->Clear();
    FNotes->Clear();
    FPrices->Clear();
    FExclusions->Clear();
    FFeeds->Clear();
    FPastures->Clear();
    FSchedules->Clear();
    FTaxYears->Clear();
    FTaxYears->AddDefaultYears();
    SetSavedBy(QString());
    // A count of 0 switches off the comparison of displayed months in HasChangesToSave.
    FFileDisplayCount = 0;
    SetScenarioName(QString());
    SetFarmClass(0);
    SetTerrain(dtFlat);
    SetPriceRegion(0);
    // The base setter is called directly, because this class's SetName would look for transfers
    // and might ask the user.
    TFarmObject::SetName(QString());
    // The farm is left with one plan item rather than an empty list.
    FPlans->AddItem()->SetIsPlan(true);
    FPlans->Normalise(false);
}

void TFarm::LoadFromFile(const QString& FileName)
{
    SetFileNameWithPath(FileName);
    SetFileName(WithoutFolder(FileName));
    TFarmObject::LoadFromFile(FileName);
    // "Hill.rvd" is read under its own name and then becomes "Hill.rvx". This comes before
    // MarkSaved, so that a change notice from the new names cannot leave the farm unsaved.
    SetFileNameWithPath(DairyToFarmExtension(FileName));
    SetFileName(DairyToFarmExtension(WithoutFolder(FileName)));
    MarkSaved();
    // Must follow MarkSaved, which raises the flag in all cases; a converted farm then goes back
    // to unsaved.
    SetSaved(!FConverted);
    if (const QString warning = CropFaultWarning(SavedBy()); !warning.isEmpty() && AnyCrops())
        UserInterface().ShowMessageBox(warning, mkWarning);
}

QString TFarm::CropFaultWarning(const QString& SavedBy)
{
    if (!SavedBy.startsWith(QLatin1String("6.3.60")))
        return QString();
    return QStringLiteral("Warning - this farm was last saved by Ruvelo version %1. This version contained a "
                          "problem which may have affected your crop properties. \r\r"
                          "Please check each crop in your cropping screen and ensure the crop types are "
                          "correct. \r\rIf you need help, please contact the Ruvelo help desk.")
        .arg(SavedBy);
}

void TFarm::SaveToFile(const QString& FileName)
{
    QString savedBy = ProgramVersionText();
    // If both settings are on, SaveAs6371 wins and the text ends in "(71)".
    if (SaveAs6371)
        savedBy += QStringLiteral("(71)");
    else if (SaveAs645)
        savedBy += QStringLiteral("(6.4.5)");
    // The file says which program wrote it; a file not written leaves the
    // farm as the last file it was written to says.
    const QString before = SavedBy();
    // Set before writing, because the file itself is to carry this text.
    SetSavedBy(savedBy);
    try {
        TFarmObject::SaveToFile(FileName);
    } catch (...) {
        SetSavedBy(before);
        throw;
    }
    // Reached only when the write did not throw, so a failed save leaves the saved flag and the
    // noted months alone.
    MarkSaved();
}

void TFarm::MarkSaved()
{
    SetSaved(true);
    FFileDisplayStart = FCal.Display().Start1Code();
    FFileDisplayCount = FCal.Display().Count();
}

bool TFarm::HasChangesToSave() const
{
    if (!Saved())
        return true;
    const TMonthRange& display = FCal.Display();
    // The displayed months are compared apart from the flag: a farm saved showing 12 months and
    // now showing 24 has something to save even while Saved() is true.
    return FFileDisplayCount > 0 &&
           (display.Start1Code() != FFileDisplayStart || display.Count() != FFileDisplayCount);
}

void TFarm::PurgeOlderThanFiveMinutes()
{
    // A TDateTime counts in days and a day has 1440 minutes. The 5.0 matters: 5 / 1440 in integers
    // would be 0 and give the present moment.
    const TDateTime before = Now() - 5.0 / 1440;
    UndoLog.Purge(before);
    Purge(before);
}

void TFarm::SaveSnapshot()
{
    // Old states are dropped before the new one is taken, so the history is trimmed whenever a
    // snapshot of the whole farm is made.
    PurgeOlderThanFiveMinutes();
    TFarmObject::SaveSnapshot();
    FSaved.SaveSnapshot();
    FSavedBy.SaveSnapshot();
}

void TFarm::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    FSaved.Purge(Before);
    FSavedBy.Purge(Before);
}

void TFarm::Undo(TDateTime BackTo)
{
    // The run is noted before undoing, as the values to compare with are gone afterwards.
    const int start = FCal.Run().Start1Code();
    const int count = FCal.Run().Count();
    TFarmObject::Undo(BackTo);
    FSaved.Undo(BackTo);
    FSavedBy.Undo(BackTo);
    // The tax year that values the stock is the one nearest the run's end,
    // looked up once: a run moved back moves it back, as the change did.
    if (FCal.Run().Start1Code() != start || FCal.Run().Count() != count)
        FTaxYears->TouchCurrentYear();
}

// Passes the call to each plan; the setters for dairy region and terrain use it after their value
// has changed.
void TFarm::TouchAll()
{
    for (int i = 0; i < FPlans->Count(); ++i)
        FPlans->Plans(i)->TouchAll();
}

// Narrower than TouchAll: each plan is asked for its financial side alone.
void TFarm::TouchFinancial()
{
    for (int i = 0; i < FPlans->Count(); ++i)
        FPlans->Plans(i)->TouchFinancial();
}

void TFarm::RefreshSets()
{
    for (int i = 0; i < FPlans->Count(); ++i)
        FPlans->Plans(i)->RefreshSets();
}
