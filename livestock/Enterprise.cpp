/*
 * Derives an enterprise's farm, financial, month and mating periods from its mobs, and keeps
 * transfers to other enterprises linked. The constructor gives each period list a callback that
 * rebuilds it, and a change touches the lists before listeners are told. Farm periods come from
 * the mobs' stock periods, and the month list's product figure is in turn read from the farm
 * periods. Mating tallies have their own flag, cleared by TouchResults and set by
 * UpdateMatingTallies. Renaming, merging and loading share SetName, whose behaviour depends on
 * FMerging and FLoading.
 */
#include "livestock/Enterprise.h"

#include "core/app/FlagScope.h"
#include "core/app/QuantityKind.h"
#include "core/app/UserInterface.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingPeriodList.h"
#include "events/mating/MatingRound.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/MonthPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {

// Lengths of filler blocks in the stream. ReadStream skips them according to the file version, and
// WriteStream writes the 32 and the 4 bytes as zeros when SaveAs6371 is set.
constexpr int ReservedBytes = 32;
constexpr int ReservedBytes6326 = 24;
constexpr int ReservedTailBytes = 4;

// Names separated by commas; a name holding a blank, a comma or a double
// quote is quoted, its quotes doubled.
QString CommaText(const QStringList& Names)
{
    QStringList parts;
    for (const QString& name : Names) {
        if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(',')) ||
            name.contains(QLatin1Char('"'))) {
            QString quoted = name;
            // The inner quotes are doubled before the outer pair is added, or the outer pair would
            // be doubled too. The names North Hill and Glen come out as "North Hill",Glen.
            quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            parts.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        } else {
            parts.append(name);
        }
    }
    return parts.join(QLatin1Char(','));
}

// Halves to the even neighbour.
std::int32_t RoundEven(double Value)
{
    // nearbyint follows the current rounding mode, which by default takes 2.5 to 2 and 3.5 to 4.
    // The result must fit in 32 bits.
    return static_cast<std::int32_t>(std::nearbyint(Value));
}

} // namespace

TEnterprise::TEnterprise(TUndoObject* AParent)
    : TFarmObject(AParent), FPeriods(std::make_unique<TFarmPeriodList>(this)),
      FFinancialPeriods(std::make_unique<TStockFinancialPeriodList>(this)),
      FMonthPeriods(std::make_unique<TMonthPeriodList>(this)),
      FMatingPeriods(TMatingPeriodGroup::MakeUnstored(this)), FMobs(std::make_unique<TMobList>(this)),
      FCategory(this), FExclusions(std::make_unique<TEntExclusions>(this)), FFutureExpansion1(this),
      FFutureExpansion2(this)
{
    // The callbacks capture this enterprise, which owns the lists, so a list must not be handed to
    // an owner that outlives it.
    FPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunFarmPeriods(Sender); });
    FFinancialPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunFinancialPeriods(Sender); });
    FMonthPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunMonthPeriods(Sender); });
    // The product of a month is taken from the farm periods, so the month list depends on FPeriods
    // as well as on the mobs.
    FMonthPeriods->SetProductReader([this](int Code) { return TotalProduct(Code); });
    // The three mating lists share one handler, which learns from its Sender which list to fill.
    for (TMatingPeriodList* list :
         {&FMatingPeriods->All(), &FMatingPeriods->Hogget(), &FMatingPeriods->Adult()})
        list->SetOnRunModel([this](TPeriodList* Sender) { RunMatingPeriods(Sender); });
}

TEnterprise::~TEnterprise() = default;

QString TEnterprise::Caption()
{
    // An enterprise outside a plan still gets the brackets: "[] Name".
    TPlan* plan = GetPlanOf(this);
    return QStringLiteral("[") + (plan ? plan->Caption() : QString()) + QStringLiteral("] ") + Name();
}

void TEnterprise::NotifyChange()
{
    // The results are touched before the base class notifies, so that a listener reading them at
    // once does not get the old figures.
    TouchResults();
    TFarmObject::NotifyChange();
}

void TEnterprise::TouchResults()
{
    FMatingPeriods->Touch();
    FMonthPeriods->Touch();
    FFinancialPeriods->Touch();
    if (FMobs->Count() > 0)
        FMobs->Mobs(0)->FinancialPeriods().Touch();
    FPeriods->Touch();
    // Makes the next UpdateMatingTallies count again instead of returning early.
    FTallyIntact = false;
}

void TEnterprise::Scale(float Factor)
{
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob& mob = *FMobs->Mobs(i);
        TEventList& events = mob.Events();
        // The sets are refreshed so that the death counts are read from current events. The counts
        // are saved before the matings and events are scaled, then written back multiplied by the
        // factor, so each is scaled exactly once from its old value. Five deaths at a factor of
        // 0.5 give 2.5, which becomes 2.
        events.RefreshSets();
        std::array<std::int32_t, SaleSourceCount> deaths{};
        for (int s = 0; s < SaleSourceCount; ++s)
            deaths[static_cast<std::size_t>(s)] = events.All().DeathsBySource(static_cast<TSaleSource>(s));
        mob.Matings().Scale(Factor);
        events.Scale(Factor);
        // Refreshed again after scaling, before the saved deaths are written through the set.
        events.RefreshSets();
        // Halves to the even number, as the events' own scaling rounds.
        for (int s = 0; s < SaleSourceCount; ++s)
            events.All().SetDeathsBySource(static_cast<TSaleSource>(s),
                                           RoundCount(deaths[static_cast<std::size_t>(s)] * double{Factor}));
    }
}

// Looks at the same figures that Scale multiplies: the events' counts, the matings' counts and the
// deaths by source. A figure added to Scale belongs here too. With no mobs the result is 0.
double TEnterprise::LargestStoredCount()
{
    double largest = 0;
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob& mob = *FMobs->Mobs(i);
        TEventList& events = mob.Events();
        events.RefreshSets();
        largest =
            std::max({largest, static_cast<double>(events.LargestCount()), mob.Matings().LargestCount()});
        for (int s = 0; s < SaleSourceCount; ++s)
            largest = std::max(largest,
                               static_cast<double>(events.All().DeathsBySource(static_cast<TSaleSource>(s))));
    }
    return largest;
}

double TEnterprise::LargestRunCount()
{
    // Counted on a copy of the farm on a root of its own, which joins
    // neither the open farms, the undo log nor the change timer: a run
    // writes what it finds into the farm (a death's numbers), and counting
    // changes nothing.
    TFarm* farm = Farm();
    TPlan* plan = GetPlanOf(this);
    // The plan and the enterprise are remembered by position, because the copy holds different
    // objects; the same positions lead to the matching enterprise in it.
    const int p = farm && plan ? farm->Plans().IndexOf(plan) : -1;
    const int e = plan ? plan->Enterprises().IndexOf(this) : -1;
    // Outside a farm or plan there is no position to find again in a copy, so the count is made on
    // this enterprise itself.
    if (p < 0 || e < 0)
        return RunCount();
    auto root = std::make_unique<TFarmData>();
    root->SetSuppressed(true);
    TFarm& copy = *root->Farms().AddItem();
    copy.SetSilent(true);
    {
        // The farm is copied by writing it to memory and reading it back, so the copy holds what
        // the stream format stores and nothing else.
        TStream written;
        farm->WriteStream(written);
        TStream read(written.Data());
        copy.ReadStream(read);
    }
    // Transfers are linked before the count, since the numbers a mob receives depend on them.
    root->ResolveAllTransfers();
    return copy.Plans().Plans(p)->Enterprises().Enterprises(e)->RunCount();
}

double TEnterprise::RunCount()
{
    double largest = 0;
    // The young born to the dams join them.
    try {
        for (int i = 0; i < FMobs->Count(); ++i) {
            TMobPeriodList& periods = FMobs->Mobs(i)->MobPeriods();
            for (int p = 0; p < periods.Count(); ++p) {
                // A period with 300 head, 120 male young and 130 female young counts as 550. The
                // sum is made in double, so adding the young cannot overflow an integer.
                const TMobPeriod& period = *periods.Periods(p);
                largest =
                    std::max(largest, static_cast<double>(period.Number()) + period.OffspringMale().Number() +
                                          period.OffspringFemale().Number());
            }
        }
    } catch (const std::overflow_error&) {
        // Infinity compares above every finite limit, so a run whose numbers overflow is never
        // taken for a small one.
        return std::numeric_limits<double>::infinity();
    }
    return largest;
}

bool TEnterprise::ScalesWithinRange(float Factor)
{
    // A product exactly at the limit still passes.
    return LargestCount() * Factor <= KindLimits(qkHeadCount).Max;
}

void TEnterprise::TouchAll()
{
    FPeriods->Touch();
    FMatingPeriods->Touch();
    FMonthPeriods->Touch();
    FFinancialPeriods->Touch();
    // Reaches into every mob's own period lists as well, where TouchResults touches the
    // enterprise's lists and hardly goes into the mobs.
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob* mob = FMobs->Mobs(i);
        mob->MobPeriods().Touch();
        mob->Periods().Touch();
        mob->FinancialPeriods().Touch();
    }
}

void TEnterprise::TouchFinancial()
{
    // The farm, mating and month lists are left as they are, so a change that affects money alone
    // does not force them to be rebuilt.
    FMobs->TouchAllFinancial();
    FFinancialPeriods->Touch();
}

void TEnterprise::RefreshSets()
{
    FPeriods->RefreshSets();
    FFinancialPeriods->RefreshSets();
    FMatingPeriods->RefreshSets();
    FMonthPeriods->RefreshSets();
}

namespace {

// A mob's stock class by month in the current scheme. The class of a month
// walks the scheme's rules over the mob's age, and the farm periods ask for
// two classes of every stock period, most of them of months already asked.
class TClassByMonth
{
public:
    // Holds a reference to the mob and answers from the first result for each month, so an
    // instance must not outlive the mob or be kept across a change of its age or of the scheme.
    // RunFarmPeriods makes a new one per mob on each run.
    explicit TClassByMonth(TMob& AMob) : FMob(AMob) {}

    const QString& At(int Code)
    {
        // The returned reference stays valid when later months are added, because an unordered_map
        // does not move its elements on a rehash. RunFarmPeriods needs this, as it holds the names
        // of two months at once.
        auto found = FNames.find(Code);
        if (found == FNames.end())
            found = FNames.emplace(Code, FMob.NewStockClass(Code)).first;
        return found->second;
    }

private:
    TMob& FMob;
    std::unordered_map<int, QString> FNames;
};

// The sex young of a species are weaned as, female or male.
TSexType WeanedYoungSex(TSpecies Species, bool Female)
{
    switch (Species) {
    case spSheep:
        return Female ? sxEwe : sxRam;
    case spBeef:
        return Female ? sxHeifer : sxBull;
    case spDeer:
        return Female ? sxHind : sxStag;
    // Dairy leaves the switch and takes the last return, as would a value outside the enum, so the
    // function always gives a sex.
    case spDairy:
        break;
    }
    return Female ? sxDairyHeifer : sxDairyBull;
}

// Young weaned with no destination leave the farm on their wean date without
// joining a mob of it, so no mob's record holds them: they are counted in
// the class they are weaned as, weaned in and transferred out that day, so
// that the classes account for every animal born on the farm.
void AddYoungWeanedOffFarm(TMob& Mob, TFarmPeriodList& Periods, bool OnFarm)
{
    // Without a scheme in use there is no class to book the young under, so nothing is added.
    const TStockClassScheme* scheme = StockClassSchemes.InUse();
    if (!scheme)
        return;
    TEventList& events = Mob.Events();
    for (int i = 0; i < events.Count(); ++i) {
        // Passes over events that are not departures of live offspring to a place off the farm,
        // and departures that carry no young.
        auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
        if (!transfer || transfer->IsNull() || !transfer->IsOffspring() || transfer->DeadEvent() ||
            !transfer->Dest().OffFarm() || !transfer->Offspring().Any())
            continue;
        const TDateTime date = transfer->EventDate();
        // A wean date outside the periods of the calendar run finds no period and is not counted.
        auto* period = static_cast<TFarmPeriod*>(Periods.FByDate(date));
        if (!period)
            continue;
        TMating* mating = Mob.Matings().LactatingOn(date);
        // The age in months is the days since birth over 30.4375, the mean month of a 365.25-day
        // year. Weaned at 100 days, the young are 3.29 months old and are classed at 3. Without a
        // mating lactating on that date the age is 0.
        const double months = mating ? (date - mating->BirthDate()) / 30.4375 : 0;
        const bool female = transfer->Source() == dpsOffspringFemale;
        // The lower bound of 0 keeps a negative age from reaching the class rules, and the cast
        // drops the part month.
        const QString name = scheme->ClassBySexAgeMonth(WeanedYoungSex(Mob.Species(), female),
                                                        static_cast<int>(std::max(months, 0.0)),
                                                        MonthOfCode(DateToMonthCode(date)));
        const TDisposeAge& young = transfer->Offspring();
        TStockClassData& into = *period->Data().StockClasses1().FindOrCreateByName(name);
        into.ForStock(OnFarm, [&young](TStockData& Into) {
            // The same count and weights go into both fields, so the arrival and the departure
            // cancel out and the class is left with no extra animals. The values are added to what
            // is there, as several departures can fall in one period and class.
            for (TTransactionField* field : {&Into.WeanIn(), &Into.TransferOut()}) {
                field->SetCount(field->Count() + static_cast<float>(young.Number()));
                field->SetTotLiveWt(field->TotLiveWt() + young.TotalLiveWt());
                field->SetTotCarcassWt(field->TotCarcassWt() + young.TotalCarcWt());
                field->SetTotWoolWt(field->TotWoolWt() + young.TotalFleeceWt());
            }
        });
    }
}

} // namespace

void TEnterprise::RunFarmPeriods(TPeriodList* /*Sender*/)
{
    // Starts with one empty period per calendar month, then adds each mob's stock periods to the
    // farm periods that match their dates, once for the farm as a whole and once for the stock
    // class. The young weaned off the farm come last, and the plan's unmet demand is taken from
    // the finished list.
    FPeriods->Clear();
    const TCalendar* cal = Cal();
    if (!cal) {
        // The sets are refreshed even for an empty list, so that they do not go on showing the
        // periods just cleared.
        FPeriods->RefreshSets();
        return;
    }
    const TMonthList& months = cal->Run().Months();
    for (int i = 0; i < months.Count(); ++i) {
        TFarmPeriod* period = FPeriods->Add();
        period->SetStartDate(months.Months(i)->StartDate());
        period->SetEndDate(months.Months(i)->EndDate());
    }
    // A separate pass, so that all the mobs' stock periods have been run before the first of them
    // is added up.
    for (int i = 0; i < FMobs->Count(); ++i)
        FMobs->Mobs(i)->Periods().ForceRun(false);
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob& mob = *FMobs->Mobs(i);
        // A mob grazed off is recorded apart from the stock on the farm. TotalProduct reads the
        // on-farm part and so leaves such a mob out.
        const bool onFarm = mob.Ownership() != osGrazedOff;
        TClassByMonth classes(mob);
        const TStockPeriodSet& stock = *mob.Periods().All();
        for (int j = 0; j < stock.Count(); ++j) {
            const TStockPeriod& p = *stock.Periods(j);
            const TStockData& data = p.Data();
            const int code = p.MonthCode();
            const QString& name = classes.At(code);
            const QString& previous = classes.At(PrevMonthCode(code));
            // Aged into another class at the month's start: the opening
            // animals count in the class they had.
            const bool aged = name != previous && p.StartDay() == 1;
            // Matching a stock period that starts or ends inside a month can split the farm period
            // there, so the result is a set that may hold more than one period.
            const TFarmPeriodSet& within = *FPeriods->FindOrCreateToMatch(static_cast<int>(p.StartDate()),
                                                                          static_cast<int>(p.EndDate()));
            for (int k = 0; k < within.Count(); ++k) {
                TDemandData& f = within.Periods(k)->Data();
                f.ForStock(onFarm, [&data](TStockData& Into) { Into.AddFrom(data); });
                // Each of the class's records takes what it would take on its
                // own, in the same order.
                TStockClassData& into = *f.StockClasses1().FindOrCreateByName(name);
                into.ForStock(onFarm, [&data](TStockData& Into) { Into.AddFrom(data); });
                if (!aged)
                    continue;
                TStockClassData& from = *f.StockClasses1().FindOrCreateByName(previous);
                // Moves the opening animals between classes without changing their total. With 50
                // animals ageing, the new class had 50 added to its opening number with the rest
                // of the data; it now records 50 aged in and has the 50 opening taken off. The old
                // class records 50 opening and 50 aged out. Over both classes the opening number
                // is still 50.
                into.ForStock(onFarm, [&data](TStockData& Into) { Into.AgeIn().AddFrom(data.Initial()); });
                from.ForStock(onFarm, [&data](TStockData& From) {
                    From.AgeOut().AddFrom(data.Initial());
                    From.Initial().AddFrom(data.Initial());
                });
                into.ForStock(onFarm,
                              [&data](TStockData& Into) { Into.Initial().SubtractFrom(data.Initial()); });
            }
        }
    }
    // After every mob has split the periods, so that what is added here is
    // never shared out by a split.
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob& mob = *FMobs->Mobs(i);
        AddYoungWeanedOffFarm(mob, *FPeriods, mob.Ownership() != osGrazedOff);
    }
    // The sets are rebuilt after the last addition and before the plan reads the periods.
    FPeriods->RefreshSets();
    if (TPlan* plan = GetPlanOf(this))
        plan->TakeUnmetDemand(*FPeriods, true);
}

void TEnterprise::RunFinancialPeriods(TPeriodList* /*Sender*/)
{
    // Transfer prices are brought up to date before the mobs' financial periods are read into the
    // sums below.
    FMobs->UpdateTransferPrices();
    FFinancialPeriods->Clear();
    if (const TCalendar* cal = Cal()) {
        const TMonthList& months = cal->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const TMonth& month = *months.Months(i);
            TStockFinancialPeriod* period = FFinancialPeriods->Add();
            period->SetStartDate(month.StartDate());
            period->SetEndDate(month.EndDate());
            // Each month is the sum of the mobs' figures for the same month code; with no mobs the
            // period stays in the list with nothing added.
            for (int j = 0; j < FMobs->Count(); ++j)
                period->Data().AddFrom(
                    FMobs->Mobs(j)->FinancialPeriods().GetMonthByCode(month.Code(), 0)->Data(), false);
        }
    }
    FFinancialPeriods->RefreshSets();
}

void TEnterprise::RunMonthPeriods(TPeriodList* /*Sender*/)
{
    std::vector<TMob*> mobs;
    for (int i = 0; i < FMobs->Count(); ++i)
        mobs.push_back(FMobs->Mobs(i));
    if (const TCalendar* cal = Cal()) {
        FMonthPeriods->Build(mobs, cal->Run());
        return;
    }
    // Without a calendar the list is emptied together with its mobs and blocks, so that readers
    // find no months instead of those of an earlier run.
    FMonthPeriods->Clear();
    FMonthPeriods->ClearMobsAndBlocks();
    FMonthPeriods->RefreshSets();
}

void TEnterprise::RunMatingPeriods(TPeriodList* Sender)
{
    // The cast holds because the constructor installs this handler on the three mating lists and
    // on nothing else.
    static_cast<TMatingPeriodList*>(Sender)->Fill(*FMobs);
}

float TEnterprise::TotalProduct(int Code)
{
    // Adds up wool shorn, change in wool on the animals, velvet and change in carcass weight for
    // the month. The two changes can be negative: 20 shorn, 5 of wool growth, no velvet and a
    // carcass loss of 10 give 15. The code must be a month the farm periods cover, since the
    // result is used without a test.
    const TStockData& stock = FPeriods->MonthsByCode(Code, 0)->Data().StockOnFarm();
    return stock.WoolShorn().Total() + stock.WoolWtChange() + stock.Velvet().Total() +
           stock.CarcassWtChange();
}

void TEnterprise::SetName(const QString& Value)
{
    // The same name breaks no transfer.
    if (Value == Name())
        return;
    TFarm* farm = Farm();
    // The other ends of the transfers are looked for on an active farm and not during loading, so
    // reading a file neither asks the user nor changes other enterprises.
    const bool check = farm && farm->Active() && !FLoading;
    // Collected before the name changes, while the links made under the old name can still be
    // followed.
    std::vector<TMobEvent*> linked;
    QStringList unloaded;
    if (check) {
        for (int i = 0; i < FMobs->Count(); ++i) {
            TEventList& events = FMobs->Mobs(i)->Events();
            for (int j = 0; j < events.Count(); ++j) {
                TMobEvent* event = events.Events(j);
                TRemoteMob* end = event->IsNull() ? nullptr : OtherEndOf(*event);
                // Events without another end, and ends that name no enterprise, have nothing to
                // rename.
                if (!end || end->Enterprise().Name().isEmpty())
                    continue;
                // An end whose event is loaded can be updated directly and goes into linked.
                // Otherwise its farm is named to the user, once however many transfers lead there.
                if (auto* other = dynamic_cast<TMobEvent*>(end->Event().Target()))
                    linked.push_back(other);
                else if (const QString name = end->Farm().Name(); !name.isEmpty() && !unloaded.contains(name))
                    unloaded.append(name);
            }
        }
    }
    if (!unloaded.isEmpty()) {
        QString text;
        if (unloaded.size() == 1) {
            const QString& other = unloaded.front();
            text = FMerging ? QStringLiteral(
                                  "Merging this enterprise will break existing transfers between it and ") +
                                  other + QStringLiteral(". We recommend that you load ") + other +
                                  QStringLiteral(" and check the transfers.")
                            : QStringLiteral(
                                  "Renaming this enterprise will break existing transfers between it and ") +
                                  other + QStringLiteral(". To avoid this, click Cancel and load ") + other +
                                  QStringLiteral(" before renaming this enterprise.");
        } else {
            const QString others = CommaText(unloaded);
            text =
                FMerging
                    ? QStringLiteral("Merging this enterprise will break existing transfers between it and "
                                     "the following unloaded farms: ") +
                          others +
                          QStringLiteral(". We recommend that you load these farms and check the transfers.")
                    : QStringLiteral("Renaming this enterprise will break existing transfers between it and "
                                     "the following unloaded farms: ") +
                          others +
                          QStringLiteral(". To avoid this, click Cancel and load the other farms before "
                                         "renaming this enterprise.");
        }
        // A merge is warned about but goes ahead, since MergeFrom has already copied the mobs by
        // now. A plain rename can still be cancelled, and then nothing has been changed.
        if (FMerging) {
            UserInterface().ShowMessageBox(text, mkWarning);
        } else if (UserInterface().AskOkCancel(text, mkWarning) != mbOK) {
            // The views show the old name again.
            NotifyChange();
            return;
        }
    }
    TFarmObject::SetName(Value);
    for (TMobEvent* other : linked) {
        if (TRemoteMob* end = OtherEndOf(*other)) {
            // The far end keeps this enterprise both by name and by a direct target, and the two
            // are updated together so that they agree.
            end->Enterprise().SetName(Value);
            end->Enterprise().SetTarget(this);
        }
    }
    // A transfer that named the new name, or the old one, finds its mob
    // again.
    if (!FLoading)
        if (TFarmData* root = Ancestor<TFarmData>())
            root->ResolveAllTransfers();
}

TRgbColor TEnterprise::VantoroColor() const
{
    static constexpr std::array<TRgbColor, 8> Colors{{{0xC0, 0xC0, 0xA0},
                                                      {0xA0, 0xB0, 0xC0},
                                                      {0xB0, 0xC0, 0xC0},
                                                      {0xC0, 0xA0, 0xA0},
                                                      {0xA0, 0xA0, 0xC0},
                                                      {0xA0, 0xC0, 0xA0},
                                                      {0xB0, 0xB0, 0xB0},
                                                      {0xB0, 0xB0, 0xA0}}};
    const auto* list = dynamic_cast<const TUndoList*>(Parent());
    // Outside a list the position counts as 0. The lower bound also catches a position of -1,
    // whose remainder would be negative and make a huge index.
    const int index = list ? std::max(list->IndexOf(this), 0) : 0;
    // The colours repeat after eight: the ninth enterprise, at index 8, has the first colour
    // again.
    return Colors[static_cast<std::size_t>(index % 8)];
}

void TEnterprise::ResolveTransfers()
{
    // An arrival from a mob of another enterprise is updated by that mob's
    // departure too: left to this enterprise's departures alone, the last
    // pass would take it for one whose source is gone and delete it.
    std::vector<TMob*> senders;
    TFarmData* root = Ancestor<TFarmData>();
    TFarmRunScope linking(nullptr);
    if (root) {
        root->Transfers().Forget();
        // Takes in the mobs of every farm under the root, because a departure into this enterprise
        // can start on another farm. Without a root the enterprise's own farm has to do.
        for (int i = 0; i < root->Farms().Count(); ++i) {
            linking.Add(root->Farms().Farms(i));
            const std::vector<TMob*> ofFarm = MobsOfFarm(root->Farms().Farms(i));
            senders.insert(senders.end(), ofFarm.begin(), ofFarm.end());
        }
    } else {
        linking.Add(Farm());
        senders = MobsOfFarm(Farm());
    }
    // The order of the three passes matters. The arrivals here are marked first, then the senders'
    // departures update theirs, and the last pass settles those no departure has claimed. If the
    // marking came later, arrivals already updated would be marked again and lost.
    for (int i = 0; i < FMobs->Count(); ++i)
        FMobs->Mobs(i)->MarkTransfersIn();
    for (TMob* mob : senders)
        mob->ResolveTransfersOut();
    for (int i = 0; i < FMobs->Count(); ++i)
        FMobs->Mobs(i)->ResolveTransfersIn();
}

bool TEnterprise::AnyStock()
{
    for (int i = 0; i < FMobs->Count(); ++i)
        if (!FMobs->Mobs(i)->Empty())
            return true;
    return false;
}

bool TEnterprise::IsBreeding()
{
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMatingList& matings = FMobs->Mobs(i)->Matings();
        for (int j = 0; j < matings.Count(); ++j) {
            TMating* mating = matings.Matings(j);
            // Either event is enough, so a mating whose mate event is not etPresent still counts
            // through its weaning.
            if (mating->Mate().Timing() == etPresent || mating->Wean().Timing() == etPresent)
                return true;
        }
    }
    return false;
}

bool TEnterprise::IsBreedingByMonth(int Code)
{
    for (int i = 0; i < FMobs->Count(); ++i) {
        const TMobPeriodSet& month = *FMobs->Mobs(i)->MobPeriods().GetMonthByCode(Code, 0);
        if (!month.Any())
            continue;
        // Tests the first and the last period of the month, so a state that begins or ends partway
        // through shows at one end. If the month has a single period it is simply tested twice.
        for (const TMobPeriod* period : {month.Periods(0), month.Periods(month.Count() - 1)})
            if (period->IsPregnant() || period->IsLactating())
                return true;
    }
    return false;
}

void TEnterprise::Extend(int AMonths)
{
    for (int i = 0; i < FMobs->Count(); ++i)
        FMobs->Mobs(i)->Extend(AMonths);
    // The exclusions are lengthened by the same number of months as the mobs.
    FExclusions->Extend(AMonths);
}

void TEnterprise::MergeFrom(TEnterprise& AEnt)
{
    // Old mob to its copy here.
    std::map<TMob*, TMob*> copies;
    std::vector<TMob*> order;
    TMobList& from = AEnt.Mobs();
    for (int i = 0; i < from.Count(); ++i) {
        TMob* old = from.Mobs(i);
        TMob* copy = FMobs->AddSpeciesItem(FSpecies);
        copy->Assign(*old);
        copies[old] = copy;
        // Keeps the mobs in list order for the second pass; the map is ordered by address, which
        // differs from run to run.
        order.push_back(old);
    }
    // The links lead between the old mobs: each copy is linked to the copy
    // of the mob its original was linked to. A copy never keeps a link its
    // record held by position, which would name a mob of this list.
    const auto copyOf = [&copies](TMob* Old) -> TMob* {
        const auto found = copies.find(Old);
        // A link to a mob outside the merged enterprise has no copy and becomes null.
        return found != copies.end() ? found->second : nullptr;
    };
    for (TMob* old : order) {
        TMob* copy = copies.at(old);
        copy->SetOtherMob(copyOf(old->OtherMob()));
        TMatingList& oldMatings = old->Matings();
        TMatingList& newMatings = copy->Matings();
        // Bounded by both counts, so the pairing stays within the lists even if the copy holds
        // fewer matings.
        for (int i = 0; i < oldMatings.Count() && i < newMatings.Count(); ++i) {
            TMateWean& oldWean = oldMatings.Matings(i)->Wean();
            TMateWean& newWean = newMatings.Matings(i)->Wean();
            newWean.SetMobMale(copyOf(oldWean.MobMale()));
            newWean.SetMobFemale(copyOf(oldWean.MobFemale()));
        }
    }
    // The flag is set on AEnt because its own SetName reads it and then warns instead of offering
    // Cancel. The scope has to last through the SetName call.
    TFlagScope merging(AEnt.FMerging);
    // Taking this enterprise's name carries it to the other ends of AEnt's transfers, and
    // resolving them by name can then find the mobs here. If both names are already equal, SetName
    // returns at once.
    AEnt.SetName(Name());
}

void TEnterprise::FillAgeingList(std::vector<std::pair<QString, TMob*>>& Items, TMob* AMob)
{
    // Items is added to, not cleared, and without a mob it stays as it was.
    if (!AMob)
        return;
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob* mob = FMobs->Mobs(i);
        if (!std::as_const(*mob).MobClass().IsLike(std::as_const(*AMob).MobClass()))
            continue;
        bool fits = false;
        // A mixed-age mob can age into any mixed-age mob of a like class, itself included. Another
        // mob needs a different one that is mixed-age or starts older, and below a start age of 6
        // mixed-age mobs are ruled out. From a start age of 4, a mob starting at 16 fits and a
        // mixed-age one does not; from 16, both a mob starting at 28 and a mixed-age one fit.
        if (AMob->MixedAge())
            fits = mob->MixedAge();
        else
            fits = mob != AMob && (mob->MixedAge() || mob->StartAge() > AMob->StartAge()) &&
                   !(mob->MixedAge() && AMob->StartAge() < 6);
        if (fits)
            Items.emplace_back(mob->NameWithPlan(), mob);
    }
}

void TEnterprise::UpdateMatingTallies()
{
    if (FTallyIntact)
        return;
    // All tallies are cleared before the first event is counted. Clearing them mob by mob during
    // the count could wipe figures already entered through another mob's events.
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMatingList& matings = FMobs->Mobs(i)->Matings();
        for (int j = 0; j < matings.Count(); ++j)
            matings.Matings(j)->Tallies().Clear();
    }
    const TFarm* farm = Farm();
    const bool longTerm = farm && farm->LongTerm();
    for (int i = 0; i < FMobs->Count(); ++i) {
        TMob* mob = FMobs->Mobs(i);
        TEventList& events = mob->Events();
        if (events.SetsStale())
            events.RefreshSets();
        // A copy: the apparent matings are rebuilt by every reading.
        const std::vector<TMobEvent*> all(events.All().begin(), events.All().end());
        for (TMobEvent* event : all) {
            const int type = event->EventType();
            if (type != etSale && type != etDeath && type != etTransferOut)
                continue;
            // Temporary events are passed over, except transfers out, which the wean-day tally
            // below needs.
            if (event->Temporary() && type != etTransferOut)
                continue;
            auto* disposal = dynamic_cast<TDisposeEvent*>(event);
            if (!disposal)
                continue;
            const int day = event->DateInt();
            for (const auto& entry : mob->Matings().Apparent()) {
                TMating* mating = entry->Mating();
                TMatingTallyPeriod* tally = nullptr;
                bool pregnant = false;
                // The tests run in order and a later match replaces an earlier one, so their order
                // decides the tally. A death on the wean date ends up in PreWean even when the
                // lactation tests chose PreTail. The pregnant flag is kept apart from the tally,
                // because it decides below how the young are counted.
                if (mating->IsPregnant(day)) {
                    pregnant = true;
                    tally = &mating->Tallies().PreTail();
                }
                if (mating->IsLactating1B(day))
                    tally = &mating->Tallies().PreTail();
                else if (mating->IsLactating2B(day))
                    tally = &mating->Tallies().PreWean();
                // On a long-term farm a temporary transfer out goes to the wean-day tally whatever
                // its date; elsewhere it must fall on the wean date.
                if ((longTerm || day == mating->WeanDateInt()) && type == etTransferOut && event->Temporary())
                    tally = &mating->Tallies().WeanDay();
                if (type == etDeath) {
                    if (day == static_cast<int>(mating->Birth().TailDate()))
                        tally = &mating->Tallies().PreTail();
                    if (day == mating->WeanDateInt())
                        tally = &mating->Tallies().PreWean();
                }
                // The event lies outside the stages of this mating and counts nothing towards it.
                if (!tally)
                    continue;
                const std::int32_t offspring = disposal->Sold(saMinor).Number();
                const std::int32_t females = RoundEven(offspring * (disposal->SoldFemPct() / 100.0));
                // The males are the remainder, so the two always add up to the young disposed of.
                // With 25 young at 50 percent female, 12.5 rounds to 12 females and leaves 13
                // males.
                const std::int32_t males = offspring - females;
                if (type != etDeath) {
                    // Young sold or transferred count as weaned only when they left as offspring;
                    // a pregnant dam that leaves adds nothing here.
                    if (!pregnant && disposal->IsOffspring()) {
                        tally->Weaned().IncFemale(females);
                        tally->Weaned().IncMale(males);
                    }
                } else if (pregnant) {
                    const double adults = disposal->Sold(saMain).Number();
                    // The young lost with pregnant dams come from the pregnancy percentage, half
                    // of them taken as female. Ten dams at 150 percent carry 15 young: 7.5 rounds
                    // to 8 females, and the other 7 are males.
                    const std::int32_t died = RoundEven(adults * disposal->SoldPregPct() / 200);
                    tally->Died().IncFemale(died);
                    tally->Died().IncMale(RoundEven(adults * disposal->SoldPregPct() / 100) - died);
                } else {
                    tally->Died().IncFemale(females);
                    tally->Died().IncMale(males);
                }
            }
        }
    }
    FTallyIntact = true;
}

void TEnterprise::SaveSnapshot()
{
    TFarmObject::SaveSnapshot();
    // FVantoroShow is passed along by hand here and in Purge and Undo. Leaving it out of one of
    // them would put its history out of step with the enterprise's.
    FVantoroShow.SaveSnapshot();
}

void TEnterprise::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    FVantoroShow.Purge(Before);
}

void TEnterprise::Undo(TDateTime BackTo)
{
    TFarmObject::Undo(BackTo);
    FVantoroShow.Undo(BackTo);
}

void TEnterprise::ReadStream(TStream& Stream)
{
    // Stays set for the whole read, so a SetName called meanwhile neither asks the user nor
    // resolves transfers among mobs that are only partly loaded.
    TFlagScope loading(FLoading);
    const int v = ReadingFileVersion;
    // The fields present depend on the file version, and they have no markers in the stream. A
    // wrong bound here would shift all that is read after it.
    if (v > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    FMobs->ReadStream(Stream);
    if (v > 6131)
        FVantoroShow.ReadStream(Stream);
    // Version 6326 has a filler of 24 bytes and versions 6327 to 6404 one of 32; other versions
    // have none.
    if (v == 6326)
        Stream.Skip(ReservedBytes6326);
    else if (v >= 6327 && v <= 6404)
        Stream.Skip(ReservedBytes);
    if (v > 6305) {
        FCategory.ReadStream(Stream);
        FExclusions->ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v >= 6354 && v <= 6404)
        Stream.Skip(ReservedTailBytes);
    // The species is not stored for the enterprise itself but taken from its first mob. With no
    // mobs it keeps the value it had before the read.
    if (FMobs->Count() > 0)
        FSpecies = FMobs->Mobs(0)->Species();
}

void TEnterprise::WriteStream(TStream& Stream)
{
    // Writes the fields in the order ReadStream takes them for the newest versions, without tests
    // for older ones.
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FMobs->WriteStream(Stream);
    FVantoroShow.WriteStream(Stream);
    // Version 6371 lies in both filler ranges that ReadStream knows, 6327 to 6404 and 6354 to
    // 6404, so both blocks must be written or a reader of that version would skip real data.
    if (SaveAs6371)
        Stream.WriteBytes(QByteArray(ReservedBytes, '\0'));
    FCategory.WriteStream(Stream);
    FExclusions->WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    if (SaveAs6371)
        Stream.WriteBytes(QByteArray(ReservedTailBytes, '\0'));
}
