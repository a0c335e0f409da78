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
#include "events/tests/PlanTesting.h"
#include "finance/QAIssueList.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/Beef.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A mob whose run gives Head animals eating Eaten kg DM in every month and
// whose money is Wool dollars of wool a month; its events keep the figures
// a test gives them.
template<class TBase> class TFed : public TBase
{
public:
    explicit TFed(TUndoObject* AParent) : TBase(AParent)
    {
        this->FinancialPeriods().SetOnRunModel([this](TPeriodList*) { FillMoney(); });
        // Nothing is simulated: the events keep the model figures given.
        this->MobPeriods().SetOnRunModel([](TPeriodList*) {});
    }
    TMobMonthFigures MonthFigures(int) override { return {Head, Head > 0, 1.5f, Eaten}; }

    float Head = 100;
    float Eaten = 1000;
    float Wool = 0;

private:
    void FillMoney()
    {
        TStockFinancialPeriodList& list = this->FinancialPeriods();
        list.Clear();
        const TMonthList& months = this->Cal()->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            TStockFinancialPeriod* period = list.Add();
            period->SetStartDate(months.Months(i)->StartDate());
            period->SetEndDate(months.Months(i)->EndDate());
            period->Data().Wool().SetValue(Wool);
        }
        list.RefreshSets();
    }
};

constexpr int Jul2012 = 201207;

class QualityChecks : public PlanFarm
{
protected:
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
        Farm.Plans().Normalise(true);
        // Every month of the run has passed.
        Farm.Cal()->SetCurrentIsNull(false);
        return *Farm.Plans().Actual();
    }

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
        for (int i = 0; i < Farm.Cal()->Run().Count(); ++i)
            block->SetPGRBase(AddMonthsToCode(Jul2012, i), 0, 20);
        return block;
    }

    // The issues of the scenario, as type and object name.
    static std::vector<QString> Issues(TPlan& Scenario)
    {
        TQAIssueList& list = Scenario.QA();
        list.FillIssues();
        std::vector<QString> issues;
        for (int i = 0; i < list.Count(); ++i)
            issues.push_back(list.Items(i)->AsString());
        return issues;
    }
    static int CountOf(const std::vector<QString>& Issues, const QString& Text)
    {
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
    EXPECT_EQ(TQAIssue::CaptionOf(41), QStringLiteral("?"));
    EXPECT_EQ(TQAIssue::CaptionOf(-1), QStringLiteral("?"));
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
        block->SetPGRBase(code, 0, 0);
        EXPECT_EQ(CountOf(Issues(Plan()), plan), 1) << code;
    }
}

TEST_F(QualityChecks, WinterGrowthAgainstTheNextMonth)
{
    TBlock* block = AddGrowingBlock(Plan());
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
    ewes->SetBwg(201306, -0.09f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("8Ewes")), 0);
    ewes->SetBwg(201302, -0.09f);
    ewes->SetBwg(201303, -0.1f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("8Ewes")), 1);
    ewes->SetBwg(201206 + 1, 2.5f);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("12Ewes")), 1);
}

TEST_F(QualityChecks, ASaleFarFromItsModelPriceRaisesType16)
{
    TPlan& actual = Actual();
    TFed<TSheep>* lambs = AddSheep(QStringLiteral("Lambs"), &actual);
    auto* sale = AddEvent<TSale>(*lambs, Day(2012, 12, 1));
    sale->SetDest(sdStore);
    sale->Adult().SetModelNum(10);
    sale->Adult().SetModelLiveWt(35);
    const float price = sale->Adult().ModelPricePerHead();
    ASSERT_GT(price, 0);
    const struct
    {
        float Ratio;
        int Raised;
    } cases[] = {{5, 1}, {2, 0}, {0.5f, 0}, {0.25f, 1}};
    for (const auto& c : cases) {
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
    AddEvent<TTransferOut>(*ewes, Day(2012, 9, 1))->Adult().SetModelNum(60);
    AddEvent<TTransferOut>(*hoggets, Day(2012, 10, 1))->Adult().SetModelNum(40);
    auto* in = AddEvent<TTransferIn>(*lambs, Day(2012, 11, 1));
    in->SetBaseNumber(100);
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

    in->SetBaseNumber(90);
    EXPECT_EQ(CountOf(Issues(Plan()), unbalanced), 1);
    EXPECT_EQ(CountOf(Issues(Plan()), QStringLiteral("20") + Plan().Name()), 0) << "no beef moved";
}

TEST_F(QualityChecks, AGrazingMobWithoutAContractAndAnEnterpriseThatEatsNothing)
{
    TFed<TSheep>* grazers = AddSheep(QStringLiteral("Grazers"));
    grazers->SetOwnership(osGrazedOn);
    TFed<TBeef>* steers = AddFed<TBeef>(Plan(), spBeef, QStringLiteral("Steers"));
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
    for (const auto& c : cases) {
        auto* contract = static_cast<TGrazingAgeContract*>(Farm.Contracts().ByAge().AddItem());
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
        ewes->Wool = c.DollarsPerKg * ewes->Eaten;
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
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(list.Items(0)->AsString(), noGrowth);
    EXPECT_EQ(list.ValidCount(), 1);

    Clock.AdvanceSeconds(5);
    Farm.SaveSnapshot();
    const TDateTime before = Now();
    Clock.AdvanceSeconds(5);
    list.Items(0)->SetIgnore(true);
    list.Items(0)->SetIgnore(true);
    EXPECT_EQ(list.Exceptions().Count(), 1) << "kept once";
    list.FillIssues();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Items(0)->Ignore());
    EXPECT_EQ(list.ValidCount(), 0);
    EXPECT_EQ(list.ValidItems(0), nullptr);

    Farm.Undo(before);
    EXPECT_EQ(list.Exceptions().Count(), 0);
    EXPECT_FALSE(list.Items(0)->Ignore());
    list.Items(0)->SetIgnore(true);
    list.Items(0)->SetIgnore(false);
    EXPECT_EQ(list.Exceptions().Count(), 0);
    list.Items(0)->SetIgnore(true);

    AddGrowingBlock(Plan());
    Farm.Cal()->Run().SetCount(24);
    for (int i = 12; i < 24; ++i)
        Plan().Blocks().Blocks(0)->SetPGRBase(AddMonthsToCode(Jul2012, i), 0, 20);
    list.FillIssues();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Exceptions().Count(), 1) << "a run of 24 months keeps the text";
    Farm.Cal()->Run().SetCount(12);
    list.FillIssues();
    EXPECT_EQ(list.Exceptions().Count(), 0) << "a run of 12 months drops it";
}

} // namespace
