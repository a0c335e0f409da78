/*
 * Checks which quality issues a scenario raises, and at what limits, for pasture growth,
 * liveweight gains, sales and purchases, transfers, contracts, income, feeds, crops and matings. A
 * test sets up mobs, blocks or events in the plan or the actual, has the scenario's issue list
 * filled, and counts texts made of the issue's type number and the object's name. Most limits are
 * tested from both sides, with a value that must pass and one that must be flagged. Mobs of the
 * TFed template give fixed monthly figures in place of simulated ones; tests that depend on the
 * mob's own events use ordinary mobs.
 */
#include "core/calendar/MonthCode.h"
#include "core/prices/Contract.h"
#include "core/prices/ContractLists.h"
#include "core/tests/RecordingUserInterface.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateScan.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/tests/PlanTesting.h"
#include "finance/QAIssueList.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/Beef.h"
#include "livestock/mob/Deer.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A mob whose run gives Head animals eating Eaten kg DM in every month and
// whose money is Wool dollars of wool a month; its events keep the figures
// a test gives them.
template<class TBase> class TFed : public TBase
{
public:
    // The money model is replaced by FillMoney and the mob model by one that does nothing. The
    // members are reached through "this" because the base class depends on the template parameter.
    explicit TFed(TUndoObject* AParent) : TBase(AParent)
    {
        this->FinancialPeriods().SetOnRunModel([this](TPeriodList*) { FillMoney(); });
        // Nothing is simulated: the events keep the model figures given.
        this->MobPeriods().SetOnRunModel([](TPeriodList*) {});
    }
    TMobMonthFigures MonthFigures(int Code) override
    {
        // Month codes are year times 100 plus month, so comparing them as numbers follows the
        // calendar. The default From of 0 lets the mob have animals from the first month.
        const bool any = Head > 0 && Code >= From;
        return {any ? Head : 0, any, 1.5f, any ? Eaten : 0};
    }

    float Head = 100;
    // The month code from which the mob has animals.
    int From = 0;
    // This is the monthly total for the mob and not an amount per head; it does not change with
    // Head, except that a month without animals eats nothing.
    float Eaten = 1000;
    // A plain field: changing it does not tell the financial periods, so a test that changes it
    // after they have been filled must touch them.
    float Wool = 0;

private:
    void FillMoney()
    {
        TStockFinancialPeriodList& list = this->FinancialPeriods();
        // The model can run again when a test changes the money, so the old periods are cleared
        // first; otherwise they would pile up.
        list.Clear();
        const TMonthList& months = this->Cal()->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            TStockFinancialPeriod* period = list.Add();
            period->SetStartDate(months.Months(i)->StartDate());
            period->SetEndDate(months.Months(i)->EndDate());
            period->Data().Wool().SetValue(Wool);
        }
        // Comes after the loop, when the periods have both their dates and their wool money.
        list.RefreshSets();
    }
};

constexpr int Jul2012 = 201207;

class QualityChecks : public PlanFarm
{
protected:
    // The current month is set to June 2013, the last of the twelve run months that start in July
    // 2012.
    QualityChecks()
    {
        Farm.Pastures().LoadDefaults();
        LoadDefaultUtilisations(Farm.Utilisations());
        Farm.Cal()->SetCurrent1Code(201306);
    }

    TPlan& Plan() { return *Farm.Plans().Plan(); }

    // A scenario of its own for the checks of plan-versus-actual mode.
    TPlan& Actual()
    {
        // Comes before Actual() is fetched, since the result is dereferenced straight away. The
        // plan remains a separate scenario, so tests can check that an issue is raised in one and
        // not in the other.
        Farm.Plans().Normalise(true);
        // Every month of the run has passed.
        Farm.Cal()->SetCurrentIsNull(false);
        return *Farm.Plans().Actual();
    }

    // Mobs of one species share an enterprise, which is created on first use. The list takes
    // ownership of the new mob; the returned pointer is for use only while the mob stays in it.
    // The cast is sound because the object added was made as this very type.
    template<class TMobClass> TFed<TMobClass>* AddFed(TPlan& Scenario, TSpecies Species, const QString& Name)
    {
        TMobList& mobs = Scenario.Enterprises().FindOrCreateEnterprise(Species)->Mobs();
        auto* mob = static_cast<TFed<TMobClass>*>(mobs.Add(std::make_unique<TFed<TMobClass>>(&mobs)));
        mob->Names().SetByCode(Jul2012, Name);
        return mob;
    }
    TFed<TSheep>* AddSheep(const QString& Name, TPlan* Scenario = nullptr)
    {
        return AddFed<TSheep>(Scenario ? *Scenario : Plan(), spSheep, Name);
    }

    // A block growing 20 kg DM a ha a day in every run month.
    TBlock* AddGrowingBlock(TPlan& Scenario)
    {
        TBlock* block = Scenario.Blocks().AddItem();
        block->Paddocks().SetArea(100);
        // Growth is set only for the months the run has at the time of the call. A test that
        // lengthens the run afterwards must fill the added months itself.
        for (int i = 0; i < Farm.Cal()->Run().Count(); ++i)
            block->SetPGRBase(AddMonthsToCode(Jul2012, i), 0, 20);
        return block;
    }

    // The issues of the scenario, as type and object name.
    static std::vector<QString> Issues(TPlan& Scenario)
    {
        // The list is filled anew on each call, so a test can change a figure and ask again. The
        // texts are type number plus name: "6Ewes" is issue 6 on the mob Ewes.
        TQAIssueList& list = Scenario.QA();
        list.FillIssues();
        std::vector<QString> issues;
        for (int i = 0; i < list.Count(); ++i)
            issues.push_back(list.Items(i)->AsString());
        return issues;
    }
    static int CountOf(const std::vector<QString>& Issues, const QString& Text)
    {
        // Whole texts are compared, so "2Ewes" does not match "12Ewes". Mobs tested together need
        // different names, or their issues would be counted as one mob's.
        return static_cast<int>(std::count(Issues.begin(), Issues.end(), Text));
    }

    template<class T> T* AddEvent(TMob& Mob, TDateTime Date) { return AddTo<T>(Mob, Date); }

    TRecordingUserInterface Ui;
};

TEST(QAIssue, NamesItsTypeAndObjectAndHasTheTypesCaption)
{
    TQAIssueList list;
    TQAIssue* issue = list.Add(qaNoShear, QStringLiteral("Ewes"));
    EXPECT_EQ(issue->AsString(), QStringLiteral("6Ewes"));
    EXPECT_EQ(issue->Caption(), QStringLiteral("Mob is not shorn."));
    EXPECT_EQ(
        TQAIssue::CaptionOf(qaSeeSaw),
        QStringLiteral("Liveweight profile has a \"see-saw\" pattern in at least 3 consecutive months."));
    EXPECT_EQ(TQAIssue::CaptionOf(qaHiEnt), QStringLiteral("Enterprise income/kgDM too low."));
    EXPECT_EQ(TQAIssue::CaptionOf(qaNoTransferSrcMob), QStringLiteral("Transfer source mob not found."));
    // Numbers outside the known types, on either side, give "?" and do not fail.
    EXPECT_EQ(TQAIssue::CaptionOf(41), QStringLiteral("?"));
    EXPECT_EQ(TQAIssue::CaptionOf(-1), QStringLiteral("?"));
    // Without arguments the type is 0 and the name empty, which leaves just "0".
    TQAIssue* empty = list.Add();
    EXPECT_EQ(empty->AsString(), QStringLiteral("0"));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(QualityChecks, OneZeroGrowthMonthRaisesType1Once)
{
    TBlock* block = AddGrowingBlock(Plan());
    const QString plan = QStringLiteral("1") + Plan().Name();
    EXPECT_EQ(CountOf(Issues(Plan()), plan), 0);
    // However many months grow nothing.
    for (const int code : {201209, 201210, 201306}) {
        // Earlier months stay at zero as the loop goes on, so the last pass has three months
        // without growth and must still give a single issue.
        block->SetPGRBase(code, 0, 0);
        EXPECT_EQ(CountOf(Issues(Plan()), plan), 1) << code;
    }
}

TEST_F(QualityChecks, WinterGrowthAgainstTheNextMonth)
{
    TBlock* block = AddGrowingBlock(Plan());
    // July's 25 stands against August's 20, which raises type 2. In the line below, May's 15
    // stands against June's 20, which raises type 3.
    block->SetPGRBase(201207, 0, 25);
    block->SetPGRBase(201305, 0, 15);
    const std::vector<QString> issues = Issues(Plan());
    EXPECT_EQ(CountOf(issues, QStringLiteral("2") + Plan().Name()), 1) << "July above August";
    EXPECT_EQ(CountOf(issues, QStringLiteral("3") + Plan().Name()), 1) << "June above May";
}

TEST_F(QualityChecks, ASeeSawOfGainsBeyondTheLimitRaisesType7)
{
    TFed<TSheep>* ewes = AddSheep(QStringLiteral("Ewes"));
    const struct
    {
        float Gain;
        int Raised;
    } cases[] = {{0.1f, 1}, {0.02f, 0}};
    for (const auto& c : cases) {
        // Three months in a row of gain, loss and gain make the pattern. Swings of 0.1 are flagged
        // and swings of 0.02 are too small.
        ewes->SetBwg(201209, c.Gain);
        ewes->SetBwg(201210, -c.Gain);
        ewes->SetBwg(201211, c.Gain);
        EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("7Ewes")), c.Raised) << c.Gain;
    }
    ewes->Head = 0;
    ewes->SetBwg(201210, -0.1f);
    ewes->SetBwg(201211, 0.1f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("7Ewes")), 0) << "months without animals";
}

TEST_F(QualityChecks, EweLossesAreTestedInEveryMonthButTheLast)
{
    TFed<TSheep>* ewes = AddSheep(QStringLiteral("Ewes"));
    ewes->SetMixedAge(true);
    // June 2013 is the last month of the run, where a loss is not tested; the same loss in
    // February is.
    ewes->SetBwg(201306, -0.09f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("8Ewes")), 0);
    ewes->SetBwg(201302, -0.09f);
    // Two months of loss in one mob still make one issue.
    ewes->SetBwg(201303, -0.1f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("8Ewes")), 1);
    // July 2012, the first month of the run, is tested for high gains, and 2.5 is above the limit
    // of 2.
    ewes->SetBwg(201206 + 1, 2.5f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("12Ewes")), 1);
}

TEST_F(QualityChecks, ASaleFarFromItsModelPriceRaisesType16)
{
    TPlan& actual = Actual();
    TFed<TSheep>* lambs = AddSheep(QStringLiteral("Lambs"), &actual);
    auto* sale = AddEvent<TSale>(*lambs, Day(2012, 12, 1));
    sale->SetDest(sdStore);
    // Sale number and weight are needed before the model price can be read, and the actual prices
    // below are derived from that price.
    sale->Adult().SetModelNum(10);
    sale->Adult().SetModelLiveWt(35);
    const float price = sale->Adult().ModelPricePerHead();
    // A model price of zero would make the four actual prices below equal, and the ratios would
    // mean nothing.
    ASSERT_GT(price, 0);
    const struct
    {
        float Ratio;
        int Raised;
    } cases[] = {{5, 1}, {2, 0}, {0.5f, 0}, {0.25f, 1}};
    for (const auto& c : cases) {
        // The ratio is model over actual: 5 means a fifth of the model price was paid and 0.25
        // means four times as much. Both are flagged, while half and double are accepted.
        sale->Adult().SetActualPricePerHead(price / c.Ratio);
        EXPECT_EQ(CountOf(Issues(actual), QStringLiteral("16Lambs")), c.Raised) << c.Ratio;
    }
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("16Lambs")), 0) << "only the actual is checked";
}

TEST_F(QualityChecks, TransfersOffAndOnTheFarmBalanceBySpecies)
{
    TFed<TSheep>* ewes = AddSheep(QStringLiteral("Ewes"));
    TFed<TSheep>* hoggets = AddSheep(QStringLiteral("Hoggets"));
    TFed<TSheep>* lambs = AddSheep(QStringLiteral("Lambs"));
    // The 60 ewes and 40 hoggets sent off match the 100 lambs brought on. The balance is struck
    // over the species, so the mobs on the two sides may differ.
    AddEvent<TTransferOut>(*ewes, Day(2012, 9, 1))->Adult().SetModelNum(60);
    AddEvent<TTransferOut>(*hoggets, Day(2012, 10, 1))->Adult().SetModelNum(40);
    auto* in = AddEvent<TTransferIn>(*lambs, Day(2012, 11, 1));
    in->SetBaseNumber(100);
    // The transfer counts here only as coming from off the farm, so the test first makes sure that
    // this is the default source.
    ASSERT_TRUE(in->Source().OffFarm());
    const QString unbalanced = QStringLiteral("19") + Plan().Name();
    EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 0);

    auto* off = AddEvent<TTransferOut>(*lambs, Day(2013, 1, 1));
    off->Adult().SetModelNum(30);
    off->SetIsNull(true);
    auto* on = AddEvent<TTransferIn>(*ewes, Day(2013, 2, 1));
    on->SetBaseNumber(30);
    on->SetIsNull(true);
    EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 0) << "switched-off transfers count on neither side";

    // Now 100 leave and 90 arrive, so the sheep no longer balance.
    in->SetBaseNumber(90);
    EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 1);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("20") + Plan().Name()), 0) << "no beef moved";
}

TEST_F(QualityChecks, AGrazingMobWithoutAContractAndAnEnterpriseThatEatsNothing)
{
    TFed<TSheep>* grazers = AddSheep(QStringLiteral("Grazers"));
    grazers->SetOwnership(osGrazedOn);
    TFed<TBeef>* steers = AddFed<TBeef>(Plan(), spBeef, QStringLiteral("Steers"));
    // The mob still has its 100 animals. Eating nothing is reported against the enterprise, which
    // is why the beef enterprise's name is looked up below and not the mob's.
    steers->Eaten = 0;
    const std::vector<QString> issues = Issues(Plan());
    EXPECT_EQ(CountOf(issues, QStringLiteral("33Grazers")), 1);
    EXPECT_EQ(CountOf(issues, QStringLiteral("22Grazers")), 0) << "no contract, no money to judge";
    const QString beef = Plan().Enterprises().FindOrCreateEnterprise(spBeef)->Name();
    const QString sheep = Plan().Enterprises().FindOrCreateEnterprise(spSheep)->Name();
    EXPECT_EQ(CountOf(issues, QStringLiteral("32") + beef), 1);
    EXPECT_EQ(CountOf(issues, QStringLiteral("32") + sheep), 0);
}

TEST_F(QualityChecks, AContractedGrazingMobIsJudgedByItsOwnSideOfTheContract)
{
    // An ordinary mob and not a TFed one, because its grazing money has to come from its own
    // numbers and contract and not from FillMoney.
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TPurchase& opening = ewes->Events().Initial();
    opening.SetBaseNumber(100);
    opening.Adult().SetLiveWt(60);
    const struct
    {
        TOwnership Ownership;
        float Fee;
        int Raised;
    } cases[] = {
        {osGrazedOn, 8, 0},
        {osGrazedOn, 0, 1},
        // Grazed away, the fee is a cost: it earns nothing, and is not
        // flagged for that.
        {osGrazedOff, 8, 0},
        {osGrazedOff, 0, 1},
    };
    // Each case attaches a new contract to the same mob, so the ownership and fee of the case
    // before no longer count.
    for (const auto& c : cases) {
        auto* contract = static_cast<TGrazingAgeContract*>(Farm.Contracts().ByAge().AddItem());
        // The same fee goes into all the age bands, so the result does not depend on which band
        // the ewes fall into.
        for (int band = 0; band < TAgewiseContract::BandCount; ++band)
            contract->SetGrazingFee(band, c.Fee);
        ewes->SetOwnership(c.Ownership);
        ewes->SetContract(contract);
        const std::vector<QString> issues = Issues(Plan());
        EXPECT_EQ(CountOf(issues, QStringLiteral("22Ewes")), c.Raised) << c.Ownership << " " << c.Fee;
        EXPECT_EQ(CountOf(issues, QStringLiteral("33Ewes")), 0);
    }
}

TEST_F(QualityChecks, AnEnterprisesIncomePerKgDMEatenIsHeldToItsSpeciesLimits)
{
    TFed<TSheep>* ewes = AddSheep(QStringLiteral("Ewes"));
    const QString sheep = Plan().Enterprises().FindOrCreateEnterprise(spSheep)->Name();
    const struct
    {
        float DollarsPerKg;
        int Low;
        int High;
    } cases[] = {{0.05f, 1, 0}, {0.1f, 0, 0}, {0.25f, 0, 1}};
    for (const auto& c : cases) {
        // Income per kg DM is wool over feed eaten, so this makes the ratio equal to the case's
        // figure: 0.05 * 1000 gives $50 a month for 1000 kg. The number of head plays no part.
        ewes->Wool = c.DollarsPerKg * ewes->Eaten;
        // Wool is a plain field, so without this the periods would keep the money of the previous
        // case.
        ewes->FinancialPeriods().Touch();
        const std::vector<QString> issues = Issues(Plan());
        EXPECT_EQ(CountOf(issues, QStringLiteral("30") + sheep), c.Low) << c.DollarsPerKg;
        EXPECT_EQ(CountOf(issues, QStringLiteral("31") + sheep), c.High) << c.DollarsPerKg;
    }
}

TEST_F(QualityChecks, ASheepMobRunMostOfTheYearWithoutAShearingIsFlagged)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TPurchase& opening = ewes->Events().Initial();
    opening.SetBaseNumber(100);
    opening.Adult().SetLiveWt(60);
    // The ewes carry wool from the start and nothing takes it off until the shearing is added
    // below.
    opening.Adult().SetWoolWt(2);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("6Ewes")), 1);
    AddEvent<TShear>(*ewes, Day(2012, 11, 15));
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("6Ewes")), 0);
}

TEST_F(QualityChecks, AnIgnoredIssueStaysIgnoredUntilItGoes)
{
    const QString noGrowth = QStringLiteral("1") + Plan().Name();
    TQAIssueList& list = Plan().QA();
    list.FillIssues();
    // The plan has no blocks yet, so nothing grows, and this is the one issue to work with. The
    // steps below index item 0 and rely on that.
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(list.Items(0)->AsString(), noGrowth);
    EXPECT_EQ(list.ValidCount(), 1);

    Clock.AdvanceSeconds(5);
    Farm.SaveSnapshot();
    // Taken between two steps of the clock, so it lies after the snapshot and before the issue is
    // ignored.
    const TDateTime before = Now();
    Clock.AdvanceSeconds(5);
    list.Items(0)->SetIgnore(true);
    // Repeated on purpose: ignoring an issue that is already ignored must not store a second
    // exception.
    list.Items(0)->SetIgnore(true);
    EXPECT_EQ(list.Exceptions().Count(), 1) << "kept once";
    // Filling makes the issues again, so the ignored state has to come back from the stored
    // exceptions.
    list.FillIssues();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Items(0)->Ignore());
    EXPECT_EQ(list.ValidCount(), 0);
    // With the only issue ignored, no valid item is left and index 0 gives null.
    EXPECT_EQ(list.ValidItems(0), nullptr);

    // The undo takes the exception away, and the issue at once reports itself as not ignored,
    // without the list being filled again.
    Farm.Undo(before);
    EXPECT_EQ(list.Exceptions().Count(), 0);
    EXPECT_FALSE(list.Items(0)->Ignore());
    list.Items(0)->SetIgnore(true);
    list.Items(0)->SetIgnore(false);
    EXPECT_EQ(list.Exceptions().Count(), 0);
    list.Items(0)->SetIgnore(true);

    AddGrowingBlock(Plan());
    Farm.Cal()->Run().SetCount(24);
    // The block was given growth for the first 12 months only. Left empty, months 13 to 24 would
    // raise the no-growth issue that this step needs gone.
    for (int i = 12; i < 24; ++i)
        Plan().Blocks().Blocks(0)->SetPGRBase(AddMonthsToCode(Jul2012, i), 0, 20);
    list.FillIssues();
    EXPECT_EQ(list.Count(), 0);
    // The issue has gone but its exception is still stored, so exceptions can outlast their issue
    // while the run is 24 months long.
    EXPECT_EQ(list.Exceptions().Count(), 1) << "a run of 24 months keeps the text";
    Farm.Cal()->Run().SetCount(12);
    list.FillIssues();
    EXPECT_EQ(list.Exceptions().Count(), 0) << "a run of 12 months drops it";
}

TEST_F(QualityChecks, WinterGrowthEqualToTheNextMonthsIsNoIssue)
{
    TBlock* block = AddGrowingBlock(Plan());
    // Half a kilogram's difference from the neighbouring month's 20 is enough: 20.5 in July raises
    // type 2 and 19.5 in May raises type 3. Equal growth, set further down, raises neither.
    block->SetPGRBase(201207, 0, 20.5f);
    block->SetPGRBase(201305, 0, 19.5f);
    std::vector<QString> issues = Issues(Plan());
    EXPECT_EQ(CountOf(issues, QStringLiteral("2") + Plan().Name()), 1);
    EXPECT_EQ(CountOf(issues, QStringLiteral("3") + Plan().Name()), 1);
    block->SetPGRBase(201207, 0, 20);
    block->SetPGRBase(201305, 0, 20);
    issues = Issues(Plan());
    EXPECT_EQ(CountOf(issues, QStringLiteral("2") + Plan().Name()), 0);
    EXPECT_EQ(CountOf(issues, QStringLiteral("3") + Plan().Name()), 0);
}

TEST_F(QualityChecks, ActualCoversMissingInTwoAdjacentMonths)
{
    TPlan& actual = Actual();
    TCoverEventList& covers = actual.Cover().Events();
    const QString missing = QStringLiteral("0") + actual.Name();
    for (int i = 0; i < 12; ++i) {
        const int code = AddMonthsToCode(Jul2012, i);
        // September and October are left without a cover, which gives two missing months side by
        // side. The other ten have one on the last day of the month.
        if (code != 201209 && code != 201210)
            covers.FindOrCreateOn(static_cast<int>(MonthEndDate(code)))->SetBestCover(2000);
    }
    EXPECT_EQ(CountOf(Issues(actual), missing), 1) << "September and October";
    // Filling October leaves September as the only gap, and a single month is not flagged.
    covers.FindOrCreateOn(static_cast<int>(MonthEndDate(201210)))->SetBestCover(2000);
    EXPECT_EQ(CountOf(Issues(actual), missing), 0) << "September alone";
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("0") + Plan().Name()), 0) << "the plan has none to miss";
}

TEST_F(QualityChecks, GainsAtAndBeyondEachLimit)
{
    enum TKind
    {
        Ewes,
        Cows,
        Young
    };
    // Beyond must raise the issue and AtLimit must not, so a limit itself is still allowed: a ewe
    // loss of 0.085 passes and one of 0.086 is flagged.
    struct Case
    {
        int Type;
        TKind Kind;
        int Code;
        float Beyond;
        float AtLimit;
    };
    // The gain of the month before the month tested; 9 and 11 test August.
    const Case cases[] = {
        {qaEweLoss, Ewes, 201209, -0.086f, -0.085f}, {qaEweGain, Ewes, 201207, 0.016f, 0.015f},
        {qaCowLoss, Cows, 201209, -1.01f, -1},       {qaCowGain, Cows, 201207, 0.11f, 0.1f},
        {qaHiGain, Young, 201209, 2.01f, 2},
    };
    int made = 0;
    for (const Case& c : cases) {
        // The mobs of earlier cases stay in the plan with their issues, so each case needs a name
        // of its own to count.
        const QString name = QStringLiteral("Mob %1").arg(++made);
        TMob* mob = nullptr;
        if (c.Kind == Cows) {
            auto* cows = AddFed<TBeef>(Plan(), spBeef, name);
            // The beef mob is made female and, below, mixed-age for the two cow limits.
            cows->MobClass().Sex()->SetSex(sxHeifer);
            mob = cows;
        } else {
            mob = AddSheep(name);
        }
        // The high-gain case is tested on a mob that is not mixed-age, unlike the ewe and cow
        // cases.
        mob->SetMixedAge(c.Kind != Young);
        const QString issue = QString::number(c.Type) + name;
        mob->SetBwg(c.Code, c.AtLimit);
        EXPECT_EQ(CountOf(Issues(Plan()), issue), 0) << c.Type;
        mob->SetBwg(c.Code, c.Beyond);
        EXPECT_EQ(CountOf(Issues(Plan()), issue), 1) << c.Type;
    }
    // Winter gains are tested in July and August only: in September the
    // gain of August is not.
    TFed<TSheep>* late = AddSheep(QStringLiteral("Late"));
    late->SetMixedAge(true);
    // Far above the winter limit of 0.015, so only the month can be the reason that nothing is
    // raised.
    late->SetBwg(201208, 0.5f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("9Late")), 0);
}

TEST_F(QualityChecks, AMobRunSixMonthsNeedsNoShearing)
{
    TFed<TSheep>* hoggets = AddSheep(QStringLiteral("Hoggets"));
    // From January to June 2013 the mob runs for six months and needs no shearing. Starting in
    // December, as below, makes it seven and the issue appears.
    hoggets->From = 201301;
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("6Hoggets")), 0) << "January to June";
    hoggets->From = 201212;
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("6Hoggets")), 1);
}

TEST_F(QualityChecks, FeedCropsBoughtAndSupplementsBeyondSeventyPercentOfDemand)
{
    // Grain and hay differ in feed class, and that decides whether buying them is an issue. Hay is
    // bought first, so the grain's issue can be shown to come only from its own purchase.
    TFeedList& feeds = Farm.Feeds();
    TFeed* grain = feeds.AddFeed(QStringLiteral("Grain"), fcFeed, QStringLiteral("t"), 1000, 85, 12, 100, 0,
                                 300, 0, 0, 0, 0);
    TFeed* hay = feeds.AddFeed(QStringLiteral("Hay"), fcConserved, QStringLiteral("bale"), 20, 85, 9, 100, 0,
                               6, 0, 0, 0, 0);
    AddSheep(QStringLiteral("Ewes"));
    TSupplement* bought = Plan().Supps().FindOrCreateByFeed(grain);
    TSupplement* fed = Plan().Supps().FindOrCreateByFeed(hay);
    fed->SetBought(201209, 10);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("4Grain")), 0) << "none bought";
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("4Hay")), 0) << "conserved feed may be bought";
    bought->SetBought(201209, 1);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("4Grain")), 1);

    const QString share = QStringLiteral("5") + Plan().Name();
    fed->SetTotalPctOfDemand(201210, 69.5f);
    EXPECT_EQ(CountOf(Issues(Plan()), share), 0);
    // The shares are summed over supplements for the month: 69.5 from hay alone passes, while 69.5
    // + 1 = 70.5 goes over 70.
    bought->SetTotalPctOfDemand(201210, 1);
    EXPECT_EQ(CountOf(Issues(Plan()), share), 1) << "the supplements' shares add up";
}

TEST_F(QualityChecks, CropsBeyondTheirBlocksArea)
{
    TFeed* kale = Farm.Feeds().AddFeed(QStringLiteral("Kale"), fcForage, QStringLiteral("t"), 1000, 15, 11,
                                       70, 10, 0, 900, 0, 0, 0);
    TBlock* block = AddGrowingBlock(Plan());
    // Cut from the helper's 100 ha so that the two crops, 15 + 5, fill the block exactly.
    block->Paddocks().SetArea(20);
    for (const float area : {15.0f, 5.0f}) {
        TCrop* crop = block->Crops().AddCrop(kale);
        crop->SetArea(area);
        // Both crops occupy the same dates, so their areas have to be added together.
        crop->SetDate1(Day(2012, 9, 1));
        crop->SetDate2(Day(2012, 11, 30));
    }
    const QString issue = QStringLiteral("34") + block->Name();
    EXPECT_EQ(CountOf(Issues(Plan()), issue), 0) << "the whole block";
    // The second crop grows from 5 to 5.5 ha, which makes 20.5 ha on a block of 20.
    block->Crops().Crops(1)->SetArea(5.5f);
    EXPECT_EQ(CountOf(Issues(Plan()), issue), 1);
}

TEST_F(QualityChecks, ActualWeighingsSalesAndPurchasesAgainstTheModel)
{
    TPlan& actual = Actual();
    // Make adds one event to a fresh mob. With false the event must raise no issue of the kinds
    // tested; with true it must raise the case's own type and none of the others.
    struct Case
    {
        int Type;
        std::function<void(TMob&, bool)> Make;
    };
    // Builds a sale that raises nothing: the actual weight equals the model's 35 kg and the actual
    // price equals the model price. A case then spoils one figure. The price is copied last
    // because it is read from the sale as set up so far.
    const auto sale = [this](TMob& Mob) {
        auto* sold = AddEvent<TSale>(Mob, Day(2012, 12, 1));
        sold->SetDest(sdStore);
        sold->Adult().SetModelNum(10);
        sold->Adult().SetModelLiveWt(35);
        sold->Adult().SetActualWt(35);
        sold->Adult().SetActualPricePerHead(sold->Adult().ModelPricePerHead());
        return sold;
    };
    // Leaves the actual price unset, which is already the fault that qaBuyAct reports. The cases
    // that are to pass that check have to enter a price.
    const auto purchase = [this](TMob& Mob) {
        auto* bought = AddEvent<TPurchase>(Mob, Day(2012, 12, 1));
        bought->SetBaseNumber(10);
        bought->Adult().SetLiveWt(35);
        return bought;
    };
    const Case cases[] = {
        {qaLwtDiff,
         [this](TMob& Mob, bool Beyond) {
             auto* weighing = AddEvent<TWeight>(Mob, Day(2012, 12, 1));
             weighing->SetLiveWeight(50);
             // A difference of 3.6 kg is flagged and one of 3.4 kg is not, on a weighing of 50 kg.
             weighing->SetDelta(Beyond ? -3.6f : 3.4f);
         }},
        {qaSaleAct,
         [&](TMob& Mob, bool Beyond) {
             if (Beyond)
                 sale(Mob)->Adult().SetHasActualPrice(false);
             else
                 sale(Mob);
         }},
        {qaSaleWt, [&](TMob& Mob, bool Beyond) { sale(Mob)->Adult().SetActualWt(Beyond ? 31.5f : 32); }},
        {qaSaleWt, [&](TMob& Mob, bool Beyond) { sale(Mob)->Adult().SetActualWt(Beyond ? 39 : 38.5f); }},
        {qaBuyAct,
         [&](TMob& Mob, bool Beyond) {
             TPurchase* bought = purchase(Mob);
             if (!Beyond)
                 bought->Adult().SetActualPricePerHead(bought->Adult().ModelPricePerHead());
         }},
        {qaBuyPrice,
         [&](TMob& Mob, bool Beyond) {
             TPurchase* bought = purchase(Mob);
             const float model = bought->Adult().ModelPricePerHead();
             // A failed fatal assertion returns from this lambda only, which must therefore return
             // void. The test itself goes on.
             ASSERT_GT(model, 0);
             // The limit lies at a third of the model price: dividing by 3.1 goes past it,
             // dividing by 2.9 does not.
             bought->Adult().SetActualPricePerHead(model / (Beyond ? 3.1f : 2.9f));
         }},
    };
    int made = 0;
    for (const Case& c : cases)
        for (const bool beyond : {false, true}) {
            const QString name = QStringLiteral("Mob %1").arg(++made);
            c.Make(*AddSheep(name, &actual), beyond);
            const std::vector<QString> issues = Issues(actual);
            EXPECT_EQ(CountOf(issues, QString::number(c.Type) + name), beyond ? 1 : 0) << c.Type;
            // The kinds must not overlap: a purchase without an actual price, for example, may not
            // also be reported as one whose price is far from the model.
            for (const int other : {qaLwtDiff, qaSaleAct, qaSaleWt, qaSalePrice, qaBuyAct, qaBuyPrice}) {
                if (other != c.Type) {
                    EXPECT_EQ(CountOf(issues, QString::number(other) + name), 0) << c.Type << " " << other;
                }
            }
        }
    // A future sale is not judged.
    Farm.Cal()->SetCurrent1Code(201210);
    sale(*AddSheep(QStringLiteral("Future"), &actual))->Adult().SetHasActualPrice(false);
    EXPECT_EQ(CountOf(Issues(actual), QStringLiteral("14Future")), 0);
}

TEST_F(QualityChecks, OffFarmTransfersOfEachSpeciesBalance)
{
    const struct
    {
        TSpecies Species;
        int Type;
    } cases[] = {{spBeef, qaBeefTr}, {spDeer, qaDeerTr}};
    for (const auto& c : cases) {
        const QString unbalanced = QString::number(c.Type) + Plan().Name();
        // The two branches give pointers to unrelated template types, so one is cast to the common
        // base for the conditional to compile.
        TMob* out = c.Species == spBeef
                        ? static_cast<TMob*>(AddFed<TBeef>(Plan(), c.Species, QStringLiteral("Out")))
                        : AddFed<TDeer>(Plan(), c.Species, QStringLiteral("Out"));
        // One mob serves as both sender and receiver: 50 leave in September and 50 arrive in
        // October.
        AddEvent<TTransferOut>(*out, Day(2012, 9, 1))->Adult().SetModelNum(50);
        auto* in = AddEvent<TTransferIn>(*out, Day(2012, 10, 1));
        in->SetBaseNumber(50);
        EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 0) << c.Type;
        // A difference of a single animal is enough to raise the issue.
        in->SetBaseNumber(49);
        EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 1) << c.Type;
        EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("19") + Plan().Name()), 0) << "no sheep moved";
        in->SetBaseNumber(50);
    }
}

TEST_F(QualityChecks, TransferEndsThatFindNoFarmEnterpriseOrMob)
{
    AddSheep(QStringLiteral("Hoggets"));
    // Other is the name given to the far end of the transfer, with an optional farm in brackets
    // and an optional enterprise before the colon. A type of -1 means that the name is found and
    // nothing is raised.
    const struct
    {
        const char* Other;
        int OutType;
        int InType;
    } cases[] = {
        {"Hoggets", -1, -1},
        {"[Coast] Sheep: Hoggets", qaNoTransferDestFarm, qaNoTransferSrcFarm},
        {"Cattle: Hoggets", qaNoTransferDestEnt, qaNoTransferSrcEnt},
        {"Nobody", qaNoTransferDestMob, qaNoTransferSrcMob},
    };
    int made = 0;
    for (const auto& c : cases) {
        const QString outName = QStringLiteral("Out %1").arg(++made);
        const QString inName = QStringLiteral("In %1").arg(made);
        auto* out = AddEvent<TTransferOut>(*AddSheep(outName), Day(2012, 9, 1));
        out->Dest().SetName(QString::fromLatin1(c.Other));
        auto* in = AddEvent<TTransferIn>(*AddSheep(inName), Day(2012, 9, 1));
        in->Source().SetName(QString::fromLatin1(c.Other));
        in->SetBaseNumber(5);
        const std::vector<QString> issues = Issues(Plan());
        // All three kinds are counted for each name, so a missing farm must be reported as a farm
        // only and not as a missing enterprise or mob as well.
        for (const int type : {qaNoTransferDestFarm, qaNoTransferDestEnt, qaNoTransferDestMob}) {
            EXPECT_EQ(CountOf(issues, QString::number(type) + outName), type == c.OutType ? 1 : 0) << c.Other;
            // Relies on the numbering of the issue types: each source type is three above the
            // destination type of the same kind.
            EXPECT_EQ(CountOf(issues, QString::number(type + 3) + inName), type + 3 == c.InType ? 1 : 0)
                << c.Other;
        }
    }
}

TEST_F(QualityChecks, MatingsWithoutDestinationsOrActualFigures)
{
    TPlan& actual = Actual();
    // Serves as the weaning destination for both sexes, so it has to be in the actual alongside
    // the dams.
    TFed<TSheep>* lambs = AddSheep(QStringLiteral("Lambs"), &actual);
    // A mating weaned into the lambs with every actual figure entered and
    // no figure of the model's entered by the user: no issue.
    const auto mate = [&](const QString& Name) {
        TMating* mating = AddSheep(Name, &actual)->Matings().AddMating();
        mating->SetMateDate(Day(2012, 9, 1));
        mating->Scan().SetScanned(true);
        mating->Mate().SetPregPctActual(150);
        mating->Mate().SetUserField(ufPregPct);
        mating->Birth().SetTailNumActual(140);
        mating->Birth().SetUserField(ufTailPct);
        mating->Wean().SetWeanNumActual(130);
        mating->Wean().SetPctFemale(50);
        mating->Wean().SetUserField(ufWeanPct);
        mating->Wean().SetMobFemale(lambs);
        mating->Wean().SetMobMale(lambs);
        return mating;
    };
    // Beyond is applied to the same mating after Inside, so it changes only the one value that
    // tips the case over.
    struct Case
    {
        int Type;
        std::function<void(TMating&)> Inside;
        std::function<void(TMating&)> Beyond;
    };
    const Case cases[] = {
        {qaWeanMob,
         [](TMating& M) {
             // With no females weaned, a missing female destination is no issue. The males still
             // need one, so Beyond takes theirs away.
             M.Wean().SetPctFemale(0);
             M.Wean().SetMobFemale(nullptr);
         },
         [](TMating& M) { M.Wean().SetMobMale(nullptr); }},
        {qaNoScan,
         [](TMating& M) {
             // A missing pregnancy figure is no issue while the mating is not scanned. Beyond only
             // sets the scanned flag and leaves the figure at -1.
             M.Scan().SetScanned(false);
             M.Mate().SetPregPctActual(-1);
         },
         [](TMating& M) { M.Scan().SetScanned(true); }},
        {qaNoTail, [](TMating& M) { M.Birth().SetTailNumActual(0); },
         [](TMating& M) { M.Birth().SetTailNumActual(-1); }},
        {qaNoWean, [](TMating& M) { M.Wean().SetWeanNumActual(0); },
         [](TMating& M) { M.Wean().SetWeanNumActual(-1); }},
        {qaModelScan,
         [](TMating& M) {
             // Naming a model field is not enough: with an amount of -1 nothing has been entered.
             // An amount of 0 is an entry and raises the issue.
             M.Mate().SetUserField(ufBreedEffic);
             M.Mate().SetUserAmount(-1);
         },
         [](TMating& M) { M.Mate().SetUserAmount(0); }},
        {qaModelTail,
         [](TMating& M) {
             M.Birth().SetUserField(ufTailLoss);
             M.Birth().SetUserAmount(-1);
         },
         [](TMating& M) { M.Birth().SetUserAmount(0); }},
        {qaModelWean,
         [](TMating& M) {
             M.Wean().SetUserField(ufWeanLoss);
             M.Wean().SetUserAmount(-1);
         },
         [](TMating& M) { M.Wean().SetUserAmount(0); }},
    };
    int made = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Dams %1").arg(++made);
        TMating* mating = mate(name);
        // The cases expect weaning to have taken place, so the test stops here if its timing is
        // anything but present.
        ASSERT_EQ(mating->Wean().Timing(), etPresent);
        const QString issue = QString::number(c.Type) + name;
        c.Inside(*mating);
        std::vector<QString> issues = Issues(actual);
        // Walks the mating types by number, so they have to stay consecutive from qaWeanMob to
        // qaModelWean.
        for (int type = qaWeanMob; type <= qaModelWean; ++type)
            EXPECT_EQ(CountOf(issues, QString::number(type) + name), 0) << c.Type << " " << type;
        c.Beyond(*mating);
        EXPECT_EQ(CountOf(Issues(actual), issue), 1) << c.Type;
    }
    // Outside the actual only the destinations are checked, in every month.
    TMating* planned = AddSheep(QStringLiteral("Planned"))->Matings().AddMating();
    planned->SetMateDate(Day(2012, 9, 1));
    planned->Wean().SetWeanNumActual(100);
    // An amount of 0 is what tipped the last case over in the actual. In the plan it raises
    // nothing, and only the missing destination is reported.
    planned->Wean().SetUserAmount(0);
    const std::vector<QString> issues = Issues(Plan());
    EXPECT_EQ(CountOf(issues, QStringLiteral("23Planned")), 1);
    EXPECT_EQ(CountOf(issues, QStringLiteral("29Planned")), 0);
}

} // namespace
