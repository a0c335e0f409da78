// An edit re-runs only what it reaches: the lists it leaves intact are those
// whose inputs it did not change, and what is read after it equals, to the
// bit, a recompute of everything.

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/FarmData.h"
#include "core/undo/Random.h"
#include "events/EventSet.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Birth3.h"
#include "finance/records/PlanFinancialData.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/ResultLines.h"
#include "lite/standard/tests/StandardTesting.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

// Every open farm's results, then each enterprise's and the plan's farm
// periods and the plan's margin: what the views read.
QStringList AllResults(TFarmData& Data)
{
    QStringList lines;
    for (int f = 0; f < Data.Farms().Count(); ++f) {
        TFarm& farm = *Data.Farms().Farms(f);
        lines += Results(farm);
        TPlan& plan = *farm.Plans().ActualOrPlan();
        auto farmPeriods = [&](const QString& Name, TFarmPeriodList& List) {
            for (int i = 0; i < List.Count(); ++i) {
                const TStockData& stock = List.Periods(i)->Data().Stock(true);
                lines.append(QStringLiteral("%1 %2 %3 %4")
                                 .arg(Name)
                                 .arg(List.Periods(i)->StartDateInt())
                                 .arg(Bits(stock.Number().Total()), Bits(stock.LiveWt().Total())));
            }
        };
        for (int e = 0; e < plan.Enterprises().Count(); ++e) {
            TEnterprise& enterprise = *plan.Enterprises().Enterprises(e);
            farmPeriods(enterprise.Name(), enterprise.Periods());
        }
        farmPeriods(QStringLiteral("plan"), plan.Periods());
        lines.append(Bits(plan.FinancialPeriods().All()->Data().Margin().Dollars()));
    }
    // The totals of all open farms.
    TFarmPeriodList& all = Data.Plan().Periods();
    for (int i = 0; i < all.Count(); ++i) {
        const TStockData& stock = all.Periods(i)->Data().Stock(true);
        lines.append(QStringLiteral("all farms %1 %2 %3")
                         .arg(all.Periods(i)->StartDateInt())
                         .arg(Bits(stock.Number().Total()), Bits(stock.LiveWt().Total())));
    }
    lines.append(Bits(Data.Plan().FinancialPeriods().All()->Data().Margin().Dollars()));
    return lines;
}

// Everything out of date, as a farm just opened, and read again.
QStringList ColdResults(TFarmData& Data)
{
    for (int f = 0; f < Data.Farms().Count(); ++f)
        ForEachMob(*Data.Farms().Farms(f)->Plans().ActualOrPlan(),
                   [](TMob& Mob) { Mob.MobPeriods().Touch(); });
    Data.TouchAll();
    return AllResults(Data);
}

// What a transfer out of a mob of From names To by: the farm too when it is
// another.
QString DestNameOf(TPlan& From, TMob& To)
{
    const TFarm* farm = GetPlanOf(&To)->Farm();
    return farm == From.Farm() ? To.LongName() : QStringLiteral("[%1] %2").arg(farm->Name(), To.LongName());
}

// The transfers the farm keeps, not those a run made.
std::vector<TTransferOut*> TransfersOf(TPlan& Plan)
{
    std::vector<TTransferOut*> found;
    ForEachMob(Plan, [&](TMob& Mob) {
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(Mob.Events().Events(i));
                transfer && !transfer->Temporary())
                found.push_back(transfer);
    });
    return found;
}

class IncrementalRun : public StandardFarm
{
protected:
    IncrementalRun()
    {
        Sample = Data.OpenFarm(SampleFile());
        Plan = Sample->Plans().ActualOrPlan();
    }

    TMob* MobNamed(const QString& Name)
    {
        TMob* found = nullptr;
        ForEachMob(*Plan, [&](TMob& Mob) {
            if (!found && Mob.Name() == Name)
                found = &Mob;
        });
        return found;
    }

    // Edits of every kind a user makes, drawn at random in one of Plans:
    // numbers, gains, growth rates, a transfer's destination (a mob of any
    // of the plans), an enterprise's name. Each says what it did.
    QString RandomEdit(std::mt19937& Random, const std::vector<TPlan*>& Plans)
    {
        auto pick = [&](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); };
        TPlan& APlan =
            *Plans.at(Plans.size() == 1 ? 0 : static_cast<std::size_t>(pick(static_cast<int>(Plans.size()))));
        std::vector<TMob*> mobs;
        ForEachMob(APlan, [&](TMob& Mob) { mobs.push_back(&Mob); });
        std::vector<TMob*> destinations;
        for (TPlan* plan : Plans)
            ForEachMob(*plan, [&](TMob& Mob) { destinations.push_back(&Mob); });
        const TMonthRange& run = APlan.Farm()->Cal()->Run();
        const int code = AddMonthsToCode(run.Start1Code(), pick(run.Count()));
        TMob& mob = *mobs.at(static_cast<std::size_t>(pick(static_cast<int>(mobs.size()))));
        const std::vector<TTransferOut*> transfers = TransfersOf(APlan);
        switch (pick(6)) {
        case 0: {
            TEventSet& month = mob.Events().MonthsByCode(code);
            const std::int32_t closing = month.CloseNumber(saMain);
            month.SetCloseNumber(saMain, std::max(0, closing - 1 - pick(20)));
            return QStringLiteral("closing number of %1 in %2").arg(mob.Name()).arg(code);
        }
        case 1:
            mob.SetBwg(code, mob.Bwg(code) + 0.01f * static_cast<float>(pick(20) - 10));
            return QStringLiteral("gain of %1 in %2").arg(mob.Name()).arg(code);
        case 2: {
            TBlock& block = *APlan.Blocks().Blocks(pick(APlan.Blocks().Count()));
            block.SetPGRBase(code, 0,
                             block.GetPGRBase(code, 0) * (0.8f + 0.02f * static_cast<float>(pick(20))));
            return QStringLiteral("growth of %1 in %2").arg(block.Name()).arg(code);
        }
        case 3: {
            TEventSet& month = mob.Events().MonthsByCode(code);
            month.SetCloseNumber(saMain, month.CloseNumber(saMain) + 1 + pick(10));
            return QStringLiteral("closing number up of %1 in %2").arg(mob.Name()).arg(code);
        }
        case 4:
            if (!transfers.empty()) {
                TTransferOut& transfer =
                    *transfers.at(static_cast<std::size_t>(pick(static_cast<int>(transfers.size()))));
                TMob& to =
                    *destinations.at(static_cast<std::size_t>(pick(static_cast<int>(destinations.size()))));
                // As the transfer's editor does: the arrival at the former
                // destination goes.
                if (auto* former = dynamic_cast<TMob*>(transfer.Dest().Mob().Target()))
                    former->Events().All().DeleteMatchingTransferIn(transfer);
                transfer.Dest().SetName(DestNameOf(APlan, to));
                transfer.UpdateDestEvent();
                return QStringLiteral("a transfer now to %1").arg(DestNameOf(APlan, to));
            }
            [[fallthrough]];
        default: {
            TEnterprise& enterprise = *APlan.Enterprises().Enterprises(pick(APlan.Enterprises().Count()));
            enterprise.SetName(enterprise.Name() + QStringLiteral("x"));
            return QStringLiteral("enterprise renamed %1").arg(enterprise.Name());
        }
        }
    }

    // Deaths and sales added, moved within the run or taken away at random
    // in one of Plans. Says what it did.
    QString RandomEventEdit(std::mt19937& Random, const std::vector<TPlan*>& Plans)
    {
        auto pick = [&](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); };
        TPlan& APlan =
            *Plans.at(Plans.size() == 1 ? 0 : static_cast<std::size_t>(pick(static_cast<int>(Plans.size()))));
        std::vector<TMob*> mobs;
        ForEachMob(APlan, [&](TMob& Mob) { mobs.push_back(&Mob); });
        TMob& mob = *mobs.at(static_cast<std::size_t>(pick(static_cast<int>(mobs.size()))));
        const TMonthRange& run = APlan.Farm()->Cal()->Run();
        const TDateTime day = IncMonth(run.StartDate(), pick(run.Count())) + pick(28);
        std::vector<TDisposeEvent*> own;
        for (int i = 0; i < mob.Events().Count(); ++i)
            if (TMobEvent* event = mob.Events().Events(i);
                !event->Temporary() && (event->EventType() == etDeath || event->EventType() == etSale))
                own.push_back(static_cast<TDisposeEvent*>(event));
        QString what;
        const int kind = pick(4);
        if (kind >= 2 && !own.empty()) {
            TDisposeEvent* event = own.at(static_cast<std::size_t>(pick(static_cast<int>(own.size()))));
            if (kind == 2) {
                event->SetEventDate(day);
                what = QStringLiteral("%1 of %2 moved to %3").arg(event->Description(), mob.Name()).arg(day);
            } else {
                what = QStringLiteral("%1 of %2 taken away").arg(event->Description(), mob.Name());
                mob.Events().DeleteEvent(event);
            }
        } else if (kind % 2 == 0) {
            auto* death = mob.Events().AddEvent<TDeath>();
            death->SetEventDate(day);
            death->Sell().SetAmount(static_cast<float>(1 + pick(5)));
            what = QStringLiteral("a death of %1 on %2").arg(mob.Name()).arg(day);
        } else {
            auto* sale = mob.Events().AddEvent<TSale>();
            sale->SetEventDate(day);
            sale->Sell().SetAmount(static_cast<float>(5 + pick(30)));
            what = QStringLiteral("a sale of %1 on %2").arg(mob.Name()).arg(day);
        }
        mob.Events().RefreshSets();
        return what;
    }

    // Edits of RandomEdit, or of RandomEventEdit with Events.
    void EditAtRandom(const std::vector<TPlan*>& Plans, int Edits, bool Events = false);

    // A farm of twice the sample's enterprises, opened beside it as
    // "Twice"; returns its plan.
    TPlan* OpenTwiceTheSample()
    {
        const QString file = FFolder.filePath(QStringLiteral("twice.rvx"));
        MakeStandardSampleFarm(2)->SaveToFile(file);
        TFarm* twice = Data.OpenFarm(file);
        twice->SetName(QStringLiteral("Twice"));
        return twice->Plans().ActualOrPlan();
    }
    QTemporaryDir FFolder;

    // The sample farm opened again as "Hill": each transfer off the first
    // farm goes to the same mob of Hill, and one of Hill's comes back to
    // the first farm's bull calves. Returns Hill's plan.
    TPlan* LinkASecondFarm()
    {
        TFarm* hill = Data.OpenFarm(SampleFile());
        hill->SetName(QStringLiteral("Hill"));
        TPlan* hillPlan = hill->Plans().ActualOrPlan();
        std::vector<TTransferOut*> offFarm;
        for (TTransferOut* transfer : TransfersOf(*Plan))
            if (transfer->Dest().OffFarm())
                offFarm.push_back(transfer);
        EXPECT_FALSE(offFarm.empty());
        for (TTransferOut* transfer : offFarm) {
            const auto* from = dynamic_cast<TMob*>(transfer->Parent()->Parent());
            transfer->Dest().SetName(QStringLiteral("[Hill] ") + from->LongName());
            transfer->UpdateDestEvent();
        }
        TTransferOut* back = nullptr;
        for (TTransferOut* transfer : TransfersOf(*hillPlan))
            if (transfer->Dest().OffFarm())
                back = transfer;
        if (!back) {
            ADD_FAILURE() << "Hill sends nothing off the farm";
            return hillPlan;
        }
        back->Dest().SetName(QStringLiteral("[%1] ").arg(Sample->Name()) +
                             MobNamed(QStringLiteral("Bull Calves"))->LongName());
        back->UpdateDestEvent();
        Data.ResolveAllTransfers();
        for (TTransferOut* transfer : offFarm)
            EXPECT_TRUE(transfer->Dest().Mob().Found()) << transfer->Dest().Name().toStdString();
        EXPECT_TRUE(back->Dest().Mob().Found());
        return hillPlan;
    }

    TFarmData Data{std::make_unique<TIdleTimer>()};
    TFarm* Sample = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(IncrementalRun, AnEditMarksItsOwnEnterpriseAndLeavesTheOthers)
{
    AllResults(Data);
    TMob* ewes = MobNamed(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TEnterprise* own = ewes->Enterprise();
    // An enterprise of another species: no mob of it is linked to the ewes.
    TEnterprise* other = nullptr;
    for (int e = 0; e < Plan->Enterprises().Count() && !other; ++e)
        if (Plan->Enterprises().Enterprises(e)->Species() != own->Species())
            other = Plan->Enterprises().Enterprises(e);
    ASSERT_NE(other, nullptr);
    TMob& stranger = *other->Mobs().Mobs(0);

    ewes->SetBwg(201210, ewes->Bwg(201210) + 0.05f);
    EXPECT_FALSE(ewes->MobPeriods().Intact() && ewes->Periods().Intact()) << "the mob itself";
    EXPECT_FALSE(own->Periods().Intact()) << "its enterprise";
    EXPECT_FALSE(Plan->Periods().Intact()) << "the plan gathering it";
    EXPECT_FALSE(Plan->Model().Periods().Intact());
    EXPECT_TRUE(other->Periods().Intact()) << "another species' enterprise";
    EXPECT_TRUE(stranger.MobPeriods().Intact());
    EXPECT_TRUE(stranger.Periods().Intact()) << "another enterprise's mob";

    const QStringList incremental = AllResults(Data);
    EXPECT_EQ(Differences(incremental, ColdResults(Data)), 0);
}

TEST_F(IncrementalRun, AMobsRunRestatesTheEnterprisesOfTheMobsItReaches)
{
    // A transfer out of one enterprise's mob sent to a mob of another
    // enterprise of the same species: the far end's enterprise runs again
    // though nothing in it changed.
    TTransferOut* across = nullptr;
    TMob* from = nullptr;
    TMob* to = nullptr;
    for (TTransferOut* transfer : TransfersOf(*Plan)) {
        auto* source = dynamic_cast<TMob*>(transfer->Parent()->Parent());
        if (across || !source)
            continue;
        ForEachMob(*Plan, [&](TMob& Mob) {
            if (!to && Mob.Species() == source->Species() && Mob.Enterprise() != source->Enterprise())
                to = &Mob;
        });
        if (to) {
            across = transfer;
            from = source;
        }
    }
    ASSERT_NE(across, nullptr) << "no transfer to send to another enterprise";
    if (auto* former = dynamic_cast<TMob*>(across->Dest().Mob().Target()))
        former->Events().All().DeleteMatchingTransferIn(*across);
    across->Dest().SetName(DestNameOf(*Plan, *to));
    across->UpdateDestEvent();
    ASSERT_EQ(across->Dest().Mob().Target(), to);
    AllResults(Data);
    ASSERT_TRUE(to->Enterprise()->Periods().Intact());

    from->SetBwg(201208, from->Bwg(201208) + 0.05f);
    from->MobPeriods().Count();
    EXPECT_FALSE(to->Periods().Intact()) << to->LongName().toStdString();
    EXPECT_FALSE(to->Enterprise()->Periods().Intact()) << to->LongName().toStdString();
    const QStringList incremental = AllResults(Data);
    EXPECT_EQ(Differences(incremental, ColdResults(Data)), 0);
}

// The heifers' matings are seen by the cows as well, two years on, and each
// reading stamps its years back on them. An edit of the cows alone runs the
// cows again and leaves the heifers' run intact: what the heifers read of
// those matings afterwards (pregnancy and lactation, by their dates) must be
// at the heifers' own years, as a recompute reads them.
TEST_F(IncrementalRun, AMatingSeenByLaterMobsReadsAtEachMobsOwnYears)
{
    AllResults(Data);
    TMob* cows = MobNamed(QStringLiteral("Cows"));
    ASSERT_NE(cows, nullptr);
    TEventSet& april = cows->Events().MonthsByCode(201304);
    april.SetCloseNumber(saMain, april.CloseNumber(saMain) + 5);
    const QStringList incremental = AllResults(Data);
    EXPECT_EQ(Differences(incremental, ColdResults(Data)), 0);
}

// With a supplement fed out every month, every mob's stock periods take the
// supplement's share of the demand of all the plan's mobs: an edit of one
// mob changes what every other mob of the plan reads, in whichever
// enterprise it is.
TEST_F(IncrementalRun, WithSupplementsAnEditOfOneMobReachesEveryMobsShareOfTheirDemand)
{
    TFeed* nuts = Sample->Feeds().AddFeed(QStringLiteral("Nuts"), fcBuyOnly, QStringLiteral("kg"), 1, 100,
                                          10.8f, 100, 0, 2, 0, 0, 0, 0);
    TSupplement* supplement = Plan->Supps().FindOrCreateByFeed(nuts);
    const TMonthRange& run = Sample->Cal()->Run();
    for (int i = 0, code = run.Start1Code(); i < run.Count(); ++i, code = NextMonthCode(code))
        supplement->SetFedOut(code, false, 40000);
    AllResults(Data);
    TMob* ewes = MobNamed(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TEnterprise* other = nullptr;
    for (int e = 0; e < Plan->Enterprises().Count() && !other; ++e)
        if (Plan->Enterprises().Enterprises(e)->Species() != ewes->Species())
            other = Plan->Enterprises().Enterprises(e);
    ASSERT_NE(other, nullptr);
    TMob& stranger = *other->Mobs().Mobs(0);
    ASSERT_GT(stranger.Periods().MonthsByCode(201210)->Data().DM().Supp().Total(), 0)
        << "the stranger is fed";

    TEventSet& october = ewes->Events().MonthsByCode(201210);
    october.SetCloseNumber(saMain, october.CloseNumber(saMain) / 2);
    EXPECT_TRUE(stranger.MobPeriods().Intact()) << "its run reads no other mob";
    EXPECT_FALSE(stranger.Periods().Intact()) << "its share of the demand";
    EXPECT_FALSE(other->Periods().Intact());
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);
    EditAtRandom({Plan}, 3);
}

// Random edits of every kind in Plans: after each, every result read as
// the views read it equals a recompute of everything. RUVELO_RANDOM_EDITS
// sets how many (the suite makes a few; 200 for a run by hand), and
// RUVELO_RANDOM_SEED another sequence of them.
void IncrementalRun::EditAtRandom(const std::vector<TPlan*>& Plans, int Edits, bool Events)
{
    bool set = false;
    const int edits = qEnvironmentVariableIntValue("RUVELO_RANDOM_EDITS", &set);
    bool seeded = false;
    const int seed = qEnvironmentVariableIntValue("RUVELO_RANDOM_SEED", &seeded);
    std::mt19937 random(seeded ? static_cast<std::mt19937::result_type>(seed) : 46);
    AllResults(Data);
    for (int i = 0; i < (set ? edits : Edits); ++i) {
        const QString edit = Events ? RandomEventEdit(random, Plans) : RandomEdit(random, Plans);
        const QStringList incremental = AllResults(Data);
        ASSERT_EQ(Differences(incremental, ColdResults(Data)), 0)
            << "edit " << i << ": " << edit.toStdString();
    }
}

// The fourth edit drawn renames an enterprise whose mob a transfer of an
// earlier edit sent to the cows' heifer calves: their cluster runs again
// without the intact ewe lambs, in fewer passes than a recompute makes.
TEST_F(IncrementalRun, RandomEditsReadTheSameAsARecompute)
{
    EditAtRandom({Plan}, 8);
}

// The prime lambs' ewe lambs send their transfer to the store lambs' ewe
// lambs instead: two circles of ageing and weaning (ewe lambs age into
// hoggets and those into ewes, whose lambs are weaned into the ewe lambs)
// become one linked set. A mob that ages from another opens with that mob's
// final state, so it must run after it in every run: run before it, it
// opens with what an earlier run left, and the set's figures follow the
// farm's history, not the farm.
TEST_F(IncrementalRun, TwoCirclesOfAgeingJoinedByATransferReadAsARecompute)
{
    TEnterprise* prime = nullptr;
    TEnterprise* store = nullptr;
    for (int e = 0; e < Plan->Enterprises().Count(); ++e) {
        TEnterprise* enterprise = Plan->Enterprises().Enterprises(e);
        if (enterprise->Name() == QStringLiteral("Breeding Ewes - Lambs Prime"))
            prime = enterprise;
        else if (enterprise->Name() == QStringLiteral("Breeding Ewes - Lambs Store"))
            store = enterprise;
    }
    ASSERT_TRUE(prime && store);
    auto eweLambsOf = [](TEnterprise& Enterprise) {
        TMob* found = nullptr;
        for (int m = 0; m < Enterprise.Mobs().Count(); ++m)
            if (Enterprise.Mobs().Mobs(m)->Name() == QStringLiteral("Ewe Lambs"))
                found = Enterprise.Mobs().Mobs(m);
        return found;
    };
    TMob* from = eweLambsOf(*prime);
    TMob* to = eweLambsOf(*store);
    ASSERT_TRUE(from && to);
    TTransferOut* transfer = nullptr;
    for (TTransferOut* out : TransfersOf(*Plan))
        if (out->Parent()->Parent() == from)
            transfer = out;
    ASSERT_NE(transfer, nullptr);
    AllResults(Data);

    if (auto* former = dynamic_cast<TMob*>(transfer->Dest().Mob().Target()))
        former->Events().All().DeleteMatchingTransferIn(*transfer);
    transfer->Dest().SetName(DestNameOf(*Plan, *to));
    transfer->UpdateDestEvent();
    ASSERT_EQ(transfer->Dest().Mob().Target(), to);
    const QStringList incremental = AllResults(Data);
    EXPECT_EQ(Differences(incremental, ColdResults(Data)), 0);
}

// The system's birth of a mating holds what the run's pregnancies bear. A
// mob whose dams are all gone before they calve bears nothing: not the
// calves an earlier run, with dams, wrote into the birth.
TEST_F(IncrementalRun, DamsGoneBeforeTheirCalvingBearNothing)
{
    TMob* heifers = nullptr;
    ForEachMob(*Plan, [&](TMob& Mob) {
        if (Mob.Name() == QStringLiteral("2-Year Heifers") &&
            Mob.Enterprise()->Name() == QStringLiteral("Breeding Cows - Breed Replacements"))
            heifers = &Mob;
    });
    ASSERT_NE(heifers, nullptr);
    AllResults(Data);
    TBirth3* birth = nullptr;
    for (int i = 0; i < heifers->Events().Count(); ++i)
        if (auto* found = dynamic_cast<TBirth3*>(heifers->Events().Events(i)); found && found->Temporary())
            birth = found;
    ASSERT_NE(birth, nullptr);
    ASSERT_GT(birth->NumBorn(), 0) << "the heifers calve";

    // None left at the end of the month before the calving's.
    const int before = PrevMonthCode(DateToMonthCode(birth->EventDate()));
    heifers->Events().MonthsByCode(before).SetCloseNumber(saMain, 0);
    const TMobPeriod* calving = heifers->MobPeriods().ByDate(birth->DateInt());
    ASSERT_NE(calving, nullptr);
    EXPECT_EQ(calving->Number(), 0);
    EXPECT_EQ(calving->OffspringMale().Number() + calving->OffspringFemale().Number(), 0);
    EXPECT_EQ(birth->NumBorn(), 0);
    const QStringList incremental = AllResults(Data);
    EXPECT_EQ(Differences(incremental, ColdResults(Data)), 0);
}

// Two farms open, with transfers from one to the other and back: a mob's
// run reaches into the other farm, and the totals of all open farms gather
// both.
TEST_F(IncrementalRun, RandomEditsOfTwoLinkedFarmsReadTheSameAsARecompute)
{
    TPlan* hillPlan = LinkASecondFarm();
    ASSERT_FALSE(HasFailure());
    EditAtRandom({Plan, hillPlan}, 6);
}

// Deaths and sales added, moved and taken away over two linked farms.
TEST_F(IncrementalRun, RandomEventsReadTheSameAsARecompute)
{
    TPlan* hillPlan = LinkASecondFarm();
    ASSERT_FALSE(HasFailure());
    EditAtRandom({Plan, hillPlan}, 3, true);
}

// A farm of twice the sample's enterprises gathers its plans' farm periods
// in kept groups of its enterprises and blocks, and an edit makes again only
// the groups it reached: what it reads is still what a recompute reads.
TEST_F(IncrementalRun, RandomEditsOfAFarmGatheredInGroupsReadTheSameAsARecompute)
{
    TPlan* plan = OpenTwiceTheSample();
    ASSERT_GT(plan->Enterprises().Count() + plan->Blocks().Count(), 16);
    EditAtRandom({plan}, 4);
}

// The groups follow the lists they gather as they come, go and move.
TEST_F(IncrementalRun, EnterprisesMovedOrDeletedAndBlocksChangedReadAsARecomputeOfAFarmInGroups)
{
    TPlan* plan = OpenTwiceTheSample();
    TEnterpriseList& enterprises = plan->Enterprises();
    AllResults(Data);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"an enterprise moved to the end", [&] { enterprises.Reposition(0, enterprises.Count()); }},
        {"two enterprises swapped", [&] { enterprises.SwapItems(3, 20); }},
        {"the last enterprise deleted", [&] { enterprises.DeleteItem(enterprises.Count() - 1); }},
        {"a block's growth",
         [&] {
             TBlock& block = *plan->Blocks().Blocks(plan->Blocks().Count() - 1);
             block.SetPGRBase(201210, 0, block.GetPGRBase(201210, 0) * 1.1f);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0) << name;
    }
}

// Stale stays stale: what an edit reaches is out of date at once, and read
// before anything else it gives what a recompute gives.

TEST_F(IncrementalRun, AnEditReachesTheMobsThatAgeFromIt)
{
    ASSERT_TRUE(Sample->LongTerm());
    TMob* successor = nullptr;
    ForEachMob(*Plan, [&](TMob& Mob) {
        if (!successor && Mob.OpenState() == osAged && Mob.OtherMob())
            successor = &Mob;
    });
    ASSERT_NE(successor, nullptr);
    TMob& from = *successor->OtherMob();
    AllResults(Data);

    from.SetBwg(201210, from.Bwg(201210) + 0.05f);
    EXPECT_FALSE(successor->MobPeriods().Intact()) << successor->LongName().toStdString();
    EXPECT_FALSE(successor->Enterprise()->Periods().Intact());
    successor->Enterprise()->Periods().Count();
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);
}

TEST_F(IncrementalRun, AnEditReachesATransfersFarEndOnAnotherOpenFarm)
{
    TPlan* hillPlan = LinkASecondFarm();
    ASSERT_FALSE(HasFailure());
    AllResults(Data);
    TTransferOut* across = nullptr;
    for (TTransferOut* transfer : TransfersOf(*Plan))
        if (auto* to = dynamic_cast<TMob*>(transfer->Dest().Mob().Target()); to && to->Farm() != Sample)
            across = transfer;
    ASSERT_NE(across, nullptr);
    TMob& from = *dynamic_cast<TMob*>(across->Parent()->Parent());
    TMob& to = *dynamic_cast<TMob*>(across->Dest().Mob().Target());
    TEnterprise* stranger = nullptr;
    for (int e = 0; e < hillPlan->Enterprises().Count() && !stranger; ++e)
        if (hillPlan->Enterprises().Enterprises(e)->Species() != to.Species())
            stranger = hillPlan->Enterprises().Enterprises(e);
    ASSERT_NE(stranger, nullptr);

    // Three more sold in the month: the far end is out of date at once.
    TEventSet& month = from.Events().MonthsByCode(201209);
    month.SetSaleNumber(saMain, month.SaleNumber(saMain) + 3);
    EXPECT_FALSE(to.MobPeriods().Intact()) << to.LongName().toStdString();
    EXPECT_FALSE(to.Enterprise()->Periods().Intact());
    EXPECT_FALSE(hillPlan->Periods().Intact());
    EXPECT_FALSE(Data.Plan().Periods().Intact()) << "the totals of all open farms";
    EXPECT_TRUE(stranger->Periods().Intact()) << "an enterprise no link reaches";
    hillPlan->Periods().Count();
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);

    // A closing number typed reads the month's close back as it settles,
    // which brings the far end up to date with it: what it then holds is
    // what a recompute gives.
    month.SetCloseNumber(saMain, month.CloseNumber(saMain) - 3);
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);
}

// The clusters share one index of the transfers into each mob until a
// change: a transfer sent to another mob after a run makes its source one
// of the new far end's linked set, for an edit of the far end as for a
// recompute.
TEST_F(IncrementalRun, ATransferSentElsewhereLinksItsSourceToItsNewFarEnd)
{
    AllResults(Data);
    TTransferOut* moved = nullptr;
    TMob* to = nullptr;
    for (TTransferOut* transfer : TransfersOf(*Plan)) {
        auto* from = dynamic_cast<TMob*>(transfer->Parent()->Parent());
        auto* former = dynamic_cast<TMob*>(transfer->Dest().Mob().Target());
        if (moved || !from || !former)
            continue;
        // A mob of another enterprise of the same species.
        ForEachMob(*Plan, [&](TMob& Mob) {
            if (!to && Mob.Species() == from->Species() && Mob.Enterprise() != from->Enterprise())
                to = &Mob;
        });
        if (!to)
            continue;
        moved = transfer;
        former->Events().All().DeleteMatchingTransferIn(*transfer);
        transfer->Dest().SetName(DestNameOf(*Plan, *to));
        transfer->UpdateDestEvent();
    }
    ASSERT_NE(moved, nullptr) << "no transfer to send elsewhere";
    AllResults(Data);

    to->SetBwg(201210, to->Bwg(201210) + 0.05f);
    EXPECT_FALSE(dynamic_cast<TMob*>(moved->Parent()->Parent())->MobPeriods().Intact())
        << "the source of the far end's new transfer";
    to->MobPeriods().Count();
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);
}

TEST_F(IncrementalRun, AnEditReachesTheTotalsOfAllOpenFarms)
{
    TPlan* hillPlan = LinkASecondFarm();
    ASSERT_FALSE(HasFailure());
    AllResults(Data);
    TMob& mob = *hillPlan->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    mob.SetBwg(201211, mob.Bwg(201211) + 0.05f);
    EXPECT_FALSE(Data.Plan().Periods().Intact());
    EXPECT_FALSE(Data.Plan().FinancialPeriods().Intact());
    Data.Plan().Periods().Count();
    Data.Plan().FinancialPeriods().Count();
    EXPECT_EQ(Differences(AllResults(Data), ColdResults(Data)), 0);
}

// A drag of a mob's live weights holds the farm's notice to its end and
// puts the gains back before each move; a view may read a linked mob between
// moves. The gains put back are the mob's input as much as the gains set:
// the mob its transfer reaches, read first after the drag, reads as a
// recompute.
TEST_F(IncrementalRun, GainsPutBackDuringADragReachTheMobsLinkedToIt)
{
    TMob* from = nullptr;
    TMob* to = nullptr;
    for (TTransferOut* transfer : TransfersOf(*Plan))
        if (auto* dest = dynamic_cast<TMob*>(transfer->Dest().Mob().Target()); !from && dest) {
            from = dynamic_cast<TMob*>(transfer->Parent()->Parent());
            to = dest;
        }
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, from);
    const auto figures = [](TMob& Mob) {
        QStringList lines;
        TMobPeriodList& periods = Mob.MobPeriods();
        for (int i = 0; i < periods.Count(); ++i)
            lines.append(
                QStringLiteral("%1 %2 %3")
                    .arg(periods.Periods(i)->StartDateInt())
                    .arg(Bits(periods.Periods(i)->StartLiveWt()), Bits(periods.Periods(i)->DailyDM(ppMean))));
        lines.append(Bits(Mob.Periods().All()->Data().LiveWt().Total()));
        return lines;
    };
    AllResults(Data);
    const int code = 201209;
    const float gain = from->Bwg(code);

    Sample->SetSuspended(true);
    from->SaveBWGs();
    from->SetBwg(code, gain + 0.1f);
    figures(*to);
    from->RestoreBWGs();
    from->SetBwg(code, gain - 0.1f);
    Sample->SetSuspended(false);

    EXPECT_FALSE(to->MobPeriods().Intact()) << to->LongName().toStdString();
    const QStringList incremental = figures(*to);
    ColdResults(Data);
    EXPECT_EQ(Differences(incremental, figures(*to)), 0);
}

} // namespace
