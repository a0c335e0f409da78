#include "core/app/UserInterface.h"
#include "core/farm/General.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Stream.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/records/PlanFinancialData.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Mob.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriod.h"
#include "livestock/tests/LinkedFarms.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace {

// The lines written to the debug log while it lives, turned on as the
// window's diagnostics mode turns it on, or left as a normal run has it.
class TDebugLog
{
public:
    explicit TDebugLog(bool TurnedOn = true)
    {
        SetDebugOutputOn(TurnedOn);
        Current = this;
        FPrevious =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& Context, const QString& Text) {
                if (QLatin1String(Context.category) == QLatin1String("ruvelo.debug"))
                    Current->Lines.push_back(Text);
            });
    }
    ~TDebugLog()
    {
        qInstallMessageHandler(FPrevious);
        Current = nullptr;
        SetDebugOutputOn(false);
    }
    TDebugLog(const TDebugLog&) = delete;
    TDebugLog& operator=(const TDebugLog&) = delete;

    std::vector<QString> Lines;

private:
    static inline TDebugLog* Current = nullptr;
    QtMessageHandler FPrevious;
};

class ClusterRun : public LinkedFarms
{
protected:
    ClusterRun()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Home->Plans().Plan()->SetName(QStringLiteral("Plan"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Open(*Ewes, 100, 60);
    }
    void Run(TMob* Around)
    {
        Cluster.BuildAroundMob(Around);
        Cluster.RunMobs();
    }
    // Mobs that open empty and pass on, a week later, the 25 head the one
    // before sent them; the first sends 25 of the ewes' 100.
    std::vector<TMob*> AddRelay(int Links)
    {
        std::vector<TMob*> relay{Ewes};
        for (int i = 1; i <= Links; ++i) {
            const QString name = QStringLiteral("Relay %1").arg(i);
            TMob* next = AddMob(*Home, name);
            Open(*next, 0, 30);
            AddTransfer(*relay.back(), Day(2012, 7, 1) + 7 * i, name, 25);
            relay.push_back(next);
        }
        return relay;
    }

    TFarm* Home = nullptr;
    TMob* Ewes = nullptr;
    TMobCluster Cluster;
};

TEST_F(ClusterRun, AnUnlinkedMobSettlesInTheFirstPass)
{
    Run(Ewes);
    EXPECT_EQ(Cluster.Passes(), 1);
    EXPECT_EQ(Cluster.UnstableFlags(), "");
    EXPECT_FALSE(Ewes->Unstable());
    EXPECT_TRUE(Ewes->MobPeriods().Intact());
    EXPECT_FALSE(Ewes->MobPeriods().Running());
    EXPECT_GT(Ewes->MobPeriods().ItemCount(), 0);
}

TEST_F(ClusterRun, ATransferPairOnTwoFarmsConvergesWithTheRootSilent)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* hoggets = AddMob(*hill, QStringLiteral("Hoggets"));
    Open(*hoggets, 50, 30);
    TTransferOut* transfer = AddTransfer(*Ewes, Day(2012, 9, 1), QStringLiteral("[Hill] Sheep: Hoggets"), 20);
    const int starts = Timer->Starts;

    // Reading the destination runs both through the root.
    ASSERT_GT(hoggets->MobPeriods().Count(), 0);
    EXPECT_EQ(Timer->Starts, starts) << "the root is suppressed throughout";
    EXPECT_TRUE(Ewes->MobPeriods().Intact()) << "the out-of-date source ran too";
    TTransferIn* arriving = ArrivingEvents(*hoggets).front();
    EXPECT_EQ(arriving->Adult().Number(), 20);
    EXPECT_NEAR(arriving->Adult().LiveWt(), transfer->CacheMain().Weight(), 1e-4);
    EXPECT_GT(arriving->Adult().LiveWt(), 60) << "the ewes' weight, not the cache's first guess";
    EXPECT_EQ(hoggets->MobPeriods().GetMonthByCode(201210, 0)->StartNumber(), 70);

    Ewes->Touch();
    hoggets->Touch();
    Run(hoggets);
    EXPECT_EQ(Cluster.Count(), 2);
    EXPECT_EQ(Cluster.Passes(), 2)
        << "what the run before delivered decides nothing: delivered again, then settled";
    EXPECT_EQ(arriving->Adult().Number(), 20);
    EXPECT_FALSE(hoggets->Unstable());
}

// Every pass starts again from the user's gains, so the constraint moves a
// gain it cannot allow in every pass: the mob has settled once the
// constrained gains stay where the pass before left them.
TEST_F(ClusterRun, AConstrainedGainAsksForOneMorePassOnly)
{
    Ewes->SetBwg(201209, 2.0f);
    TDebugLog log;
    Run(Ewes);
    EXPECT_EQ(Cluster.Passes(), 2);
    EXPECT_EQ(Cluster.UnstableFlags(), "");
    EXPECT_FALSE(Ewes->Unstable());
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_TRUE(Ewes->MobPeriods().Intact());
    EXPECT_LT(Ewes->ModelBwg(201209), 1.8f) << "held to what the ewes can eat";
    EXPECT_EQ(Ewes->Bwg(201209), 2.0f) << "the gain the user set stays";

    Ewes->SetBwg(201209, 0.05f);
    Run(Ewes);
    EXPECT_EQ(Cluster.Passes(), 1) << "nothing constrained";
    EXPECT_FALSE(Ewes->Unstable());
}

// Two mobs that age from each other, each losing head every month: each
// opens with fewer than it did the pass before, and the cluster never
// settles. After the last pass every mob of it is flagged and the root's
// diagnostic line names the flag, in the diagnostics mode only: a normal
// run, the data dump's among them, writes nothing to the error output.
TEST_F(ClusterRun, ACircleThatNeverSettlesIsUnstableAfterTheLastPass)
{
    Home->General().SetLongTerm(true);
    TMob* first = AddMob(*Home, QStringLiteral("First"));
    TMob* second = AddMob(*Home, QStringLiteral("Second"));
    Open(*first, 1000, 40);
    Open(*second, 1000, 40);
    first->SetOtherMob(second);
    first->SetOpenState(osAged);
    second->SetOtherMob(first);
    second->SetOpenState(osAged);
    for (TMob* mob : {first, second}) {
        auto* died = mob->Events().AddEvent<TDeath>();
        died->SetEventDate(Day(2012, 10, 1));
        died->Sell().SetVerb(svNumber);
        died->Sell().SetNumber(5);
    }
    for (const bool diagnostics : {false, true}) {
        SCOPED_TRACE(diagnostics ? "diagnostics" : "a normal run");
        TDebugLog log(diagnostics);
        Run(first);
        EXPECT_EQ(Cluster.Passes(), 14);
        EXPECT_EQ(Cluster.UnstableFlags(), "A");
        EXPECT_TRUE(first->Unstable());
        EXPECT_TRUE(second->Unstable());
        EXPECT_FALSE(Ewes->Unstable()) << "not in the cluster";
        if (!diagnostics) {
            EXPECT_TRUE(log.Lines.empty()) << log.Lines.front().toStdString();
            continue;
        }
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_TRUE(log.Lines.front().endsWith(QStringLiteral(" 13 A"))) << log.Lines.front().toStdString();
    }
}

// A cluster runs each mob after the mobs that send it animals, whichever
// mob it was built around: a relay of transfers settles in two passes, the
// first delivering afresh what the run before had delivered.
TEST_F(ClusterRun, ARelaySettlesInTwoPassesWhereverItIsReadFrom)
{
    const std::vector<TMob*> relay = AddRelay(13);
    Run(relay.back());
    ASSERT_EQ(Cluster.Count(), 14);
    EXPECT_EQ(Cluster.Passes(), 2);
    for (TMob* mob : relay)
        EXPECT_FALSE(mob->Unstable());
    const TTransferIn* last = ArrivingEvents(*relay.back()).front();
    EXPECT_EQ(last->Adult().Number(), 25);
}

TEST_F(ClusterRun, AFailingRunCleansUpAndTheErrorReachesTheCaller)
{
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    Open(*hoggets, 2'000'000'000, 30);
    auto* bought = hoggets->Events().AddEvent<TPurchase>();
    bought->SetEventDate(Day(2012, 9, 1));
    bought->SetBaseNumber(2'000'000'000);
    AddTransfer(*Ewes, Day(2012, 8, 1), QStringLiteral("Hoggets"), 20);
    auto* sale = Ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(Day(2012, 8, 20));
    sale->Sell().SetVerb(svPercent);
    sale->Sell().SetAmount(10);
    Home->Cal()->SetCurrentIsNull(false);
    Home->Cal()->SetCurrent1Code(201210);
    const int starts = Timer->Starts;

    EXPECT_THROW(Ewes->MobPeriods().Count(), std::overflow_error);
    EXPECT_EQ(Timer->Starts, starts);
    for (TMob* mob : {Ewes, hoggets}) {
        EXPECT_FALSE(mob->MobPeriods().Intact()) << "half made: the next read runs them again";
        EXPECT_FALSE(mob->MobPeriods().Running());
        EXPECT_FALSE(mob->Periods().Intact());
    }
    EXPECT_THROW(hoggets->MobPeriods().Count(), std::overflow_error) << "and fails again";
    EXPECT_EQ(sale->Sell().Verb(), svNumber) << "past events are simplified all the same";
    EXPECT_EQ(sale->Sell().Number(), 8) << "a tenth of the 80 left after the transfer";
}

TEST_F(ClusterRun, AMobsStockAndMoneyAreRestatedAfterItsClusterRuns)
{
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    Open(*hoggets, 50, 30);
    AddTransfer(*Ewes, Day(2012, 9, 1), QStringLiteral("Hoggets"), 20);
    ASSERT_GT(hoggets->Periods().Count(), 0);
    ASSERT_GT(hoggets->FinancialPeriods().Count(), 0);
    Ewes->Touch();
    Ewes->MobPeriods().Count();
    EXPECT_FALSE(hoggets->Periods().Intact()) << "its run periods were made again";
    EXPECT_FALSE(hoggets->FinancialPeriods().Intact());
}

// A transfer's far end on another open farm: the source's change marks it
// and what gathers it there (its enterprise and plan) at once, and the
// cluster run restates them; what else that farm holds stays intact.
TEST_F(ClusterRun, ARunRestatesTheEnterpriseAndPlanOfAFarEndOnAnotherFarm)
{
    TFarm* hill = AddFarm(QStringLiteral("Hill"));
    TMob* hoggets = AddMob(*hill, QStringLiteral("Hoggets"));
    Open(*hoggets, 50, 30);
    TMob* cattle = AddMob(*hill, QStringLiteral("Steers"), spBeef);
    Open(*cattle, 20, 300, 0.5f);
    AddTransfer(*Ewes, Day(2012, 9, 1), QStringLiteral("[Hill] Sheep: Hoggets"), 20);
    TPlan& hillPlan = *hill->Plans().Plan();
    ASSERT_GT(hillPlan.Periods().Count(), 0);
    ASSERT_GT(hillPlan.FinancialPeriods().Count(), 0);
    const float before = hillPlan.Periods().All()->Data().Stock(true).Number().Total();

    Ewes->SetBwg(201208, 0.3f);
    EXPECT_FALSE(hoggets->MobPeriods().Intact()) << "out of date with its source at once";
    EXPECT_FALSE(hoggets->Enterprise()->Periods().Intact());
    EXPECT_FALSE(hillPlan.Periods().Intact());
    Ewes->MobPeriods().Count();
    EXPECT_FALSE(hoggets->Periods().Intact());
    EXPECT_FALSE(hoggets->Enterprise()->Periods().Intact());
    EXPECT_FALSE(hillPlan.Periods().Intact());
    EXPECT_FALSE(hillPlan.FinancialPeriods().Intact());
    EXPECT_TRUE(cattle->Periods().Intact()) << "a mob the run did not reach";
    EXPECT_TRUE(cattle->Enterprise()->Periods().Intact()) << "an enterprise the run did not reach";
    // The ewes now weigh more when they arrive: the far end's totals follow.
    const float after = hillPlan.Periods().All()->Data().Stock(true).LiveWt().Total();
    hill->TouchAll();
    Ewes->Touch();
    hoggets->Touch();
    EXPECT_EQ(hillPlan.Periods().All()->Data().Stock(true).LiveWt().Total(), after)
        << "read incrementally as a recompute reads it";
    EXPECT_EQ(hillPlan.Periods().All()->Data().Stock(true).Number().Total(), before);
}

// The ewes of a repeating year are mated late in the run; their lambs are
// born, tailed and weaned inside it, each sex into its own mob.
TEST_F(ClusterRun, ARepeatingYearsEwesWeanTheirLambsIntoTheirMobs)
{
    Home->General().SetLongTerm(true);
    Ewes->SetMixedAge(true);
    TMob* eweLambs = AddMob(*Home, QStringLiteral("Ewe Lambs"));
    TMob* ramLambs = AddMob(*Home, QStringLiteral("Ram Lambs"));
    Open(*eweLambs, 0, 30);
    Open(*ramLambs, 0, 30);
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2013, 3, 16));
    mating->Wean().SetMobFemale(eweLambs);
    mating->Wean().SetMobMale(ramLambs);
    Run(Ewes);
    EXPECT_EQ(Cluster.Count(), 3);

    std::int32_t weaned = 0;
    for (TMob* lambs : {eweLambs, ramLambs}) {
        const std::vector<TTransferIn*> arriving = ArrivingEvents(*lambs);
        ASSERT_EQ(arriving.size(), 1U) << lambs->Name().toStdString();
        const std::int32_t number = arriving[0]->Adult().Number();
        EXPECT_GT(number, 20) << lambs->Name().toStdString();
        EXPECT_TRUE(Home->Cal()->Run().DateInRange(arriving[0]->EventDate()));
        EXPECT_EQ(lambs->FinalNumber(), number) << "nothing else moves them";
        weaned += number;
    }
    EXPECT_LT(weaned, 200) << "fewer than twins for all, after the losses";
    EXPECT_EQ(Ewes->FinalNumber(), 100) << "the ewes stay";

    // What the weaning brings is remade with it, as the weaning is: the
    // farm's file keeps neither.
    for (TMob* lambs : {eweLambs, ramLambs}) {
        TStream written;
        lambs->Events().WriteStream(written);
        EXPECT_EQ(written.ReadInt32(), 0) << lambs->Name().toStdString();
    }
}

TEST_F(ClusterRun, WrapOpensAsTheLastRunEndedWithTheNumberRoundedToEven)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2013, 4, 1));
    struct Case
    {
        float Final;
        std::int32_t Opening;
    };
    for (const Case& c : {Case{120.5f, 120}, Case{121.5f, 122}, Case{119.4f, 119}}) {
        Ewes->SetFinalState(c.Final, 55, 0.12f, 0, 0, 3);
        Ewes->Wrap();
        TAcquireAge& adults = Ewes->Events().Initial().Adult();
        EXPECT_EQ(adults.Number(), c.Opening) << c.Final;
        EXPECT_FLOAT_EQ(adults.LiveWt(), 55);
        EXPECT_FLOAT_EQ(adults.LiveCV(), 0.12f);
    }
    EXPECT_GT(Ewes->Matings().Count(), 1) << "the matings wrapped too";
}

TEST_F(ClusterRun, AWrapAndTheMobsSettingsAreUndoneWithTheMoneyTheyMade)
{
    const auto month = [this](int Code) -> const TStockFinancialData& {
        return Ewes->FinancialPeriods().GetMonthByCode(Code, 0)->Data();
    };
    Home->Prices().SetAnHealth(Ewes->MobPeriods().GetMonthByCode(201210, 0)->Periods(0)->StockClass(), 14);
    TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets"));
    auto* contract = static_cast<TGrazingAgeContract*>(Home->Contracts().ByAge().AddItem());
    const float health = month(201210).Health().Dollars();
    ASSERT_GT(health, 0);
    const TDateTime before = Snapshot();

    Ewes->SetExcludeHealth(true);
    Ewes->SetOwnership(osGrazedOn);
    Ewes->SetContract(contract);
    Ewes->SetOtherMob(hoggets);
    Ewes->SetOpenState(osAged);
    Ewes->SetFixedStartLwt1(201210, true);
    Ewes->SetFinalState(120.5f, 55, 0.12f, 0, 0, 3);
    Ewes->Wrap();
    ASSERT_EQ(month(201210).Health().Dollars(), 0);
    {
        TSuppressScope quiet(Root);
        Root.Undo(before);
    }
    EXPECT_FALSE(Ewes->ExcludeHealth());
    EXPECT_EQ(Ewes->Ownership(), osNormal);
    EXPECT_EQ(Ewes->Contract(), nullptr);
    EXPECT_EQ(Ewes->OtherMob(), nullptr);
    EXPECT_FALSE(Ewes->FixedStartLwt1(201210)) << "a liveweight anchor is the user's too";
    EXPECT_EQ(Ewes->Events().Initial().Adult().Number(), 100);
    EXPECT_FLOAT_EQ(Ewes->Events().Initial().Adult().LiveWt(), 60);
    EXPECT_FLOAT_EQ(month(201210).Health().Dollars(), health) << "the money is made again";
}

} // namespace
