/*
 * Copies chosen items of another farm file into the farm given at construction. LoadSourceFarm
 * reads the file into a temporary farm, moves it to the receiving farm's start year and lists what
 * can be taken; Rename changes names on that temporary farm, and ImportSelected copies the chosen
 * items into the matching lists and fits them to their new surroundings. The entries are plain
 * pointers into the temporary farm, so they are valid only while it lives, and a file must be
 * loaded before anything can be renamed or imported.
 */
#include "shell/files/FarmImport.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/prices/ContractLists.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "events/acquire/Purchase.h"
#include "finance/Price.h"
#include "finance/TaxYears.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/ScenarioLock.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// The pictures of the list.
constexpr int BlockImage = 6;
constexpr int ScheduleImage = 8;
constexpr int AutoScheduleImage = 9;
constexpr int ContractImage = 10;
constexpr int PastureImage = 11;
constexpr int TaxYearImage = 12;

int ImportEnterpriseImage(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return 7;
    case spDeer:
        return 1;
    case spBeef:
    case spDairy:
        break;
    }
    return 0;
}

// Calf feed falls through to the same picture as fcFeed, though FillList leaves calf feeds out.
int FeedImage(TFeedClass FeedClass)
{
    switch (FeedClass) {
    case fcConserved:
        return 2;
    case fcCashCrop:
        return 3;
    case fcFeed:
        return 4;
    case fcBuyOnly:
        return 5;
    case fcForage:
        return 16;
    case fcCalfFeed:
        break;
    }
    return 4;
}

// Holds a flag of an object for a scope, also when an exception passes.
class TFlagHold
{
public:
    // Taking the getter and setter as functions lets one class hold different flags on different
    // types of object.
    TFlagHold(std::function<bool()> Get, std::function<void(bool)> Set) : FSet(std::move(Set)), FWas(Get())
    {
        FSet(true);
    }
    // Puts back the value found, not false, so a hold inside another leaves the flag up for the
    // outer one.
    ~TFlagHold() { FSet(FWas); }
    // A copy would put the flag back a second time, at the wrong moment.
    TFlagHold(const TFlagHold&) = delete;
    TFlagHold& operator=(const TFlagHold&) = delete;

private:
    std::function<void(bool)> FSet;
    bool FWas;
};

// An enterprise being renamed as a copy: no transfer follows the new name,
// since those that name the old one belong to the enterprise it was copied
// from.
void HoldLoading(std::optional<TFlagHold>& Hold, TStoreObject* Object)
{
    // For other kinds of object Hold stays empty and nothing is held. Otherwise the flag stays up
    // until the caller's optional goes out of scope.
    if (auto* enterprise = dynamic_cast<TEnterprise*>(Object))
        Hold.emplace([enterprise] { return enterprise->Loading(); },
                     [enterprise](bool Value) { enterprise->SetLoading(Value); });
}

// A block or enterprise being copied in carries its importing flag.
void HoldImporting(std::optional<TFlagHold>& Hold, TStoreObject* Object)
{
    if (auto* enterprise = dynamic_cast<TEnterprise*>(Object))
        Hold.emplace([enterprise] { return enterprise->Importing(); },
                     [enterprise](bool Value) { enterprise->SetImporting(Value); });
    else if (auto* block = dynamic_cast<TBlock*>(Object))
        Hold.emplace([block] { return block->Importing(); },
                     [block](bool Value) { block->SetImporting(Value); });
}

// A block's crops take the farm's feeds that match the source's, the feed
// added when the farm has none like it; a new feed resets a crop's yield,
// which is kept.
void MatchCropFeeds(TBlock& Copy, const TBlock& Source, TFeedList& Feeds)
{
    const TCropList& sources = Source.Crops();
    TCropList& crops = Copy.Crops();
    // Crops are paired by position, which relies on the copy having its crops in the source's
    // order. A source crop without a feed leaves its copy as it is.
    for (int i = 0; i < crops.Count() && i < sources.Count(); ++i) {
        TFeed* feed = sources.Crops(i)->Feed();
        if (!feed)
            continue;
        TCrop* crop = crops.Crops(i);
        const float yield = crop->RawYieldPerHa();
        crop->SetFeed(Feeds.FindOrCreateMatch(*feed));
        crop->SetRawYieldPerHa(yield);
    }
}

// The mobs keep their gains and names by month, and their events (the
// opening too) fall in the farm's run.
void FitMobsIntoRun(TEnterprise& Copy, const TEnterprise& Source)
{
    TMobList& mobs = Copy.Mobs();
    for (int m = 0; m < mobs.Count() && m < Source.Mobs().Count(); ++m) {
        TMob* mob = mobs.Mobs(m);
        mob->CopyArraysByMonth(*Source.Mobs().Mobs(m));
        TEventList& events = mob->Events();
        // The opening event is reached apart from the numbered ones, so it needs its own call; the
        // loop below passes over null events.
        events.Initial().EnsureDateIsWithinCurrentYear();
        for (int e = 0; e < events.Count(); ++e)
            if (!events.Events(e)->IsNull())
                events.Events(e)->EnsureDateIsWithinCurrentYear();
    }
}

} // namespace

QString TImportEntry::Caption() const
{
    return Prefix + (Source ? Source->Name() : QString());
}

TFarmImport::TFarmImport(TFarm& Into) : FInto(Into) {}

TFarmImport::~TFarmImport() = default;

// Null until a file has been loaded.
TFarm* TFarmImport::Source() const
{
    return FTempFarms && FTempFarms->Any() ? FTempFarms->Farms().Farms(0) : nullptr;
}

QString TFarmImport::Caption() const
{
    const TFarm* source = Source();
    return QStringLiteral("Select Items to Import:  (") + (source ? source->Name() : QString()) +
           QLatin1Char(')');
}

void TFarmImport::LoadSourceFarm(const QString& FileName)
{
    // The entries go before the farm they point into. If loading fails with an exception, the
    // import is left empty and not with a list from the former file.
    FEntries.clear();
    FTempFarms.reset();
    auto root = std::make_unique<TFarmData>();
    // Its changes are nobody's: they neither ratify the program's undo step
    // nor start its change timer.
    root->SetSuppressed(true);
    TFarm* source = root->Farms().AddItem();
    source->SetSilent(true);
    source->LoadFromFile(FileName);
    // Set again after the load, so that the farm is silent whatever loading did to the flag.
    source->SetSilent(true);
    source->General().SetLongTerm(FInto.LongTerm());

    TMonthRange& run = source->Cal()->Run();
    const TMonthRange& into = FInto.Cal()->Run();
    // Both years are taken as numbers before the run is changed, or the difference would be lost.
    // A source starting in 2020 and a farm starting in 2023 move the source by 3; the other way
    // round by -3.
    const int sourceYear = run.Start1Year();
    const int intoYear = into.Start1Year();
    if (sourceYear != intoYear) {
        run.SetStart1Year(intoYear);
        source->Cal()->Display().SetStart1Year(intoYear);
        source->MoveYear(intoYear - sourceYear);
        source->TaxYears().TouchCurrentYear();
    }
    // Only years are brought into line. A different start month is remembered here, with the
    // month's name, for the message at the end of ImportSelected.
    FSameStartMonth = run.StartMonth() == into.StartMonth();
    const TMonth* first = run.Months().First();
    FImportStartMonthName = first ? first->AsString1() : QString();
    // Must come before FillList, which finds the farm through Source().
    FTempFarms = std::move(root);
    FillList();
}

// Needs a loaded source. The order of adding is the order of the list, and so also the order in
// which ImportSelected copies.
void TFarmImport::FillList()
{
    TFarm* source = Source();
    TPlanList& plans = source->Plans();
    const auto add = [this](TStoreObject* Object, int Image, const QString& Prefix = QString()) {
        FEntries.push_back({Object, Prefix, Image});
    };
    for (int p = 0; p < plans.Count(); ++p) {
        TPlan* plan = plans.Plans(p);
        // The plan's name is put in front only when there are several: block North of a plan
        // called Base then reads Base:North.
        const QString prefix = plans.Count() > 1 ? plan->Name() + QLatin1Char(':') : QString();
        for (int b = 0; b < plan->Blocks().Count(); ++b)
            add(plan->Blocks().Blocks(b), BlockImage, prefix);
        for (int e = 0; e < plan->Enterprises().Count(); ++e) {
            TEnterprise* enterprise = plan->Enterprises().Enterprises(e);
            add(enterprise, ImportEnterpriseImage(enterprise->Species()), prefix);
        }
    }
    TPriceList& schedules = source->Schedules();
    for (int i = 0; i < schedules.Count(); ++i)
        add(schedules.Prices(i), schedules.Prices(i)->Auto() ? AutoScheduleImage : ScheduleImage);
    TContractLists& contracts = source->Contracts();
    for (TContractList* list : {&contracts.ByAge(), &contracts.ByMonth(), &contracts.ByDMAge(),
                                &contracts.ByDMMonth(), &contracts.ByWeightGain()})
        for (int i = 0; i < list->Count(); ++i)
            add(list->StoreItems(i), ContractImage);
    TTaxYearList& taxYears = source->TaxYears();
    for (int i = 0; i < taxYears.Count(); ++i)
        add(taxYears.Years(i), TaxYearImage);
    TFeedList& feeds = source->Feeds();
    // This reorders the temporary farm's feeds, not those of the receiving farm.
    feeds.SortByFeedClass();
    for (int i = 0; i < feeds.Count(); ++i)
        if (TFeed* feed = feeds.Feeds(i); feed->FeedClass() != fcCalfFeed)
            add(feed, FeedImage(feed->FeedClass()));
    TPastureList& pastures = source->Pastures();
    for (int i = 0; i < pastures.Count(); ++i)
        add(pastures.Pasture(i), PastureImage);
}

// An entry number out of range throws. The caption is read back from the object, so the caller
// shows the name it really has, also when the new one was refused as blank.
QString TFarmImport::Rename(int Entry, const QString& Text)
{
    TImportEntry& entry = FEntries.at(static_cast<std::size_t>(Entry));
    QString name = Text;
    // The user edits the whole caption, so the prefix is taken off again: with prefix Base: the
    // text Base:Hill gives Hill, and plain Hill is taken as it stands.
    if (!entry.Prefix.isEmpty() && name.startsWith(entry.Prefix))
        name.remove(0, entry.Prefix.size());
    if (!name.trimmed().isEmpty()) {
        std::optional<TFlagHold> loading;
        HoldLoading(loading, entry.Source);
        // The name goes onto the source object itself, so a later import copies it.
        entry.Source->SetName(name);
    }
    return entry.Caption();
}

// Capital and small letters are different codes: E is an enterprise, e a contract list. Blocks and
// enterprises need a destination plan; a null answer makes ImportSelected pass over the item.
TStoreList* TFarmImport::TargetList(QChar Code, TPlan* Destination) const
{
    TContractLists& contracts = FInto.Contracts();
    switch (Code.unicode()) {
    case '*':
        return &FInto.TaxYears();
    case 'B':
        return Destination ? &Destination->Blocks() : nullptr;
    case 'E':
        return Destination ? &Destination->Enterprises() : nullptr;
    case 'X':
        return &FInto.Feeds();
    case 'Y':
        return &FInto.Pastures();
    case 'Z':
        return &FInto.Schedules();
    case 'a':
        return &contracts.ByAge();
    case 'b':
        return &contracts.ByMonth();
    case 'c':
        return &contracts.ByWeightGain();
    case 'd':
        return &contracts.ByDMAge();
    case 'e':
        return &contracts.ByDMMonth();
    default:
        return nullptr;
    }
}

bool TFarmImport::ImportSelected(const std::vector<int>& Selected, const TAskDestination& Ask)
{
    std::vector<int> indices = Selected;
    // A selection of 4, 1, 4 becomes 1, 4: each item is imported once, in list order. A bad index
    // throws below, before the farm has changed.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<TImportEntry> entries;
    for (const int index : indices)
        entries.push_back(FEntries.at(static_cast<std::size_t>(index)));
    if (entries.empty())
        return false;

    // The scenario is asked for before anything changes, so that leaving
    // the question unanswered leaves the farm as it was.
    TPlan* destination = nullptr;
    const bool needsPlan = std::any_of(entries.begin(), entries.end(), [](const TImportEntry& Entry) {
        const QChar code = Entry.Source->Code();
        return code == QLatin1Char('B') || code == QLatin1Char('E');
    });
    if (needsPlan) {
        TPlanList& plans = FInto.Plans();
        if (plans.Count() == 1) {
            destination = plans.Plans(0);
        } else {
            // Having no way to ask counts as no answer. True means the plan, false the actual
            // scenario.
            const std::optional<bool> isPlan = Ask ? Ask() : std::nullopt;
            if (!isPlan)
                return false;
            destination = *isPlan ? plans.Plan() : plans.Actual();
            if (!destination)
                return false;
        }
        // A locked scenario takes nothing; the rest is not imported
        // without it either, so that the user picks again.
        if (RefusedAsLocked(destination))
            return false;
    }

    // Comes after every early return, so an import that is called off leaves no undo step.
    UndoLog.Add(Caption());
    FInto.SaveSnapshot();
    bool enterpriseImported = false;
    for (const TImportEntry& entry : entries) {
        TStoreObject* source = entry.Source;
        TStoreList* target = TargetList(source->Code(), destination);
        if (!target)
            continue;
        // Asked before the copy is made: once the copy stands in the list under the source's name,
        // that name would be found there.
        const bool taken = target->ContainsThisName(source->Name());
        auto* copy = dynamic_cast<TStoreObject*>(target->AddItem());
        if (!copy)
            throw std::logic_error("an import list made an item that is not a store object");
        {
            // The flag is held for the assignment only and is back to its former value before the
            // renaming and fitting below.
            std::optional<TFlagHold> importing;
            HoldImporting(importing, copy);
            copy->Assign(*source);
        }
        if (taken) {
            std::optional<TFlagHold> loading;
            HoldLoading(loading, copy);
            copy->SetName(target->UniqueName(copy->Name()));
        }
        if (auto* block = dynamic_cast<TBlock*>(copy)) {
            // The cast relies on the target list, picked by the source's code, making items of the
            // source's own type.
            auto& sourceBlock = static_cast<TBlock&>(*source);
            block->CopyArraysByMonth(sourceBlock);
            MatchCropFeeds(*block, sourceBlock, FInto.Feeds());
        } else if (auto* enterprise = dynamic_cast<TEnterprise*>(copy)) {
            auto& sourceEnterprise = static_cast<TEnterprise&>(*source);
            // A mob-free enterprise's species lies in no mob.
            enterprise->SetSpecies(sourceEnterprise.Species());
            FitMobsIntoRun(*enterprise, sourceEnterprise);
            enterpriseImported = true;
        } else if (auto* price = dynamic_cast<TPrice*>(copy)) {
            // The name is kept aside and set again, so that it survives whatever clearing the
            // automatic flag does to it.
            const QString name = price->Name();
            price->SetAuto(false);
            price->SetName(name);
        }
    }
    // Said once after the whole import, and only when an enterprise came in.
    if (enterpriseImported && !FSameStartMonth)
        UserInterface().ShowMessage(QStringLiteral("The import source file has a different Start Month (") +
                                    FImportStartMonthName + QStringLiteral("). ") +
                                    QStringLiteral("You will need to check the stock reconciliations."));
    return true;
}
