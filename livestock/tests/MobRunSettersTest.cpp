#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/mating/MateMate.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/tests/MobRunTesting.h"

namespace {

// The event sets' number setters against the mob's own run.
class MobRunSetters : public MobRunFarm
{
protected:
    MobRunSetters() { Open(*Ewes, 120, 60); }

    TEventSet& All()
    {
        Ewes->Events().RefreshSets();
        return Ewes->Events().All();
    }
    TSale* Sell(TDateTime Date, TSaleSource Source, std::int32_t Number)
    {
        auto* sale = AddTo<TSale>(*Ewes, Date);
        sale->SetSource(Source);
        sale->SetRuleType(rtRandom);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        return sale;
    }
};

TEST_F(MobRunSetters, PurchasesChangeFromTheLastOne)
{
    auto* first = AddTo<TPurchase>(*Ewes, Day(2012, 8, 1));
    first->SetBaseNumber(10);
    auto* later = AddTo<TPurchase>(*Ewes, Day(2012, 9, 1));
    later->SetBaseNumber(5);
    All().SetPurchaseNumber(saMain, 12);
    EXPECT_EQ(first->BaseNumber(), 10);
    EXPECT_EQ(later->BaseNumber(), 2);
    All().SetPurchaseNumber(saMain, 30);
    EXPECT_EQ(later->BaseNumber(), 20);
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 150) << "the run takes them in";
}

TEST_F(MobRunSetters, SalesAreSetThroughTheRun)
{
    auto* sale = Sell(Day(2012, 9, 1), dpsAll, 8);
    Periods(*Ewes);
    EXPECT_EQ(All().SaleNumber(saMain), 8);
    All().SetSaleNumber(saMain, 0);
    EXPECT_EQ(sale->Sell().Number(), 0);
    EXPECT_GE(Ewes->Events().IndexOf(sale), 0) << "the sale stays";
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 120);
}

TEST_F(MobRunSetters, OffspringSalesAreSetThroughTheRun)
{
    TMating* mating = Ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 3, 20));
    mating->Mate().SetPregPctUser(120);
    auto* weaning = Sell(Day(2012, 12, 1), dpsOffspringAll, 10);
    // The first run finds no tallies yet and loses every lamb at tailing;
    // the second takes the tallies the first gathered.
    Periods(*Ewes);
    Periods(*Ewes);
    EXPECT_EQ(All().SaleNumber(saMinor), 10);
    All().SetSaleNumber(saMinor, 12);
    EXPECT_EQ(weaning->Sell().Number(), 12);
    EXPECT_EQ(All().SaleNumber(saMinor), 12);
}

TEST_F(MobRunSetters, TheClosingNumberIsReachedBySalesThenPurchases)
{
    EXPECT_EQ(All().CloseNumber(saMain), 120);
    All().SetCloseNumber(saMain, 100);
    EXPECT_EQ(All().CloseNumber(saMain), 100);
    EXPECT_EQ(All().SaleNumber(saMain), 20);
    All().SetCloseNumber(saMain, 130);
    EXPECT_EQ(All().CloseNumber(saMain), 130);
    EXPECT_EQ(All().SaleNumber(saMain), 0) << "sales go first";
    EXPECT_EQ(All().PurchaseNumber(saMain), 10);
}

TEST_F(MobRunSetters, DeathsFollowOneMonthlyRate)
{
    All().SetDeathNumber1(saMain, 12);
    EXPECT_EQ(All().DeathNumber1(saMain), 12);
    for (TMobEvent* event : All()) {
        if (event->EventType() == etDeath) {
            EXPECT_EQ(DateOf(event->EventDate()).day(), 16);
        }
    }
    EXPECT_EQ(Month(*Ewes, 201306).EndNumber(), 108) << "the run loses them";
    All().SetDeathNumber1(saMain, 0);
    EXPECT_EQ(All().DeathCount(), 0);
}

} // namespace
