/*
 * Checks which events of a farm go into a stock forecast and what each item carries. Each test
 * adds events to the mobs of a small farm, has FindForecastEvents collect them from May 2013 on,
 * and looks at the lists, which are kept apart by kind: sales, deaths, killing for use, weanings,
 * wool and month closes. Some then compare the XML made from the forecast. A mob counts only when
 * it has a start class, so that must be set before the events are collected.
 */
#include "integration/CorpForecast.h"

#include "core/app/ProductInfo.h"
#include "events/acquire/MonthInitial.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "livestock/tests/MobRunTesting.h"

#include <QFile>

namespace {

// The ewes carry the stock class 1102 from the start; a second mob has
// none.
class CorpForecastTest : public MobRunFarm
{
protected:
    CorpForecastTest()
    {
        Ewes->SetStartTM1Code(1102);
        Wethers = AddMob(spSheep, QStringLiteral("Wethers"));
        Open(*Wethers, 50, 40);
    }

    // Sells a fixed number of head. The event is handed back so that a test can change it before
    // the forecast is made.
    TSale* Sale(TMob& Mob, TDateTime Date, int Number)
    {
        auto* sale = AddTo<TSale>(Mob, Date);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        return sale;
    }
    TDeath* Death(TMob& Mob, TDateTime Date, int Number)
    {
        auto* death = AddTo<TDeath>(Mob, Date);
        death->Sell().SetVerb(svNumber);
        death->Sell().SetNumber(Number);
        return death;
    }

    TMob* Wethers = nullptr;
};

TEST_F(CorpForecastTest, EventsFromTheFirstMonthOnAreTaggedWithTheStartClass)
{
    // 30 April is the last day before the first month and 31 May the last day within it, so the
    // two sales try both ends of May.
    Sale(*Ewes, Day(2013, 4, 30), 5);
    TSale* may = Sale(*Ewes, Day(2013, 5, 31), 10);
    TSale* june = Sale(*Ewes, Day(2013, 6, 2), 3);
    june->SetIsNull(true);
    // Would be a third sale if mobs without a class were taken.
    Sale(*Wethers, Day(2013, 5, 10), 10);

    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    EXPECT_EQ(forecast.Farm(), &Farm);
    ASSERT_EQ(forecast.SaleEvents.size(), 2u) << "31 May in, 30 April out, June's switched-off sale in";
    const TCorpSaleEvent& first = *forecast.SaleEvents[0];
    EXPECT_EQ(first.EventYear, 2013);
    EXPECT_EQ(first.EventMonth, 5);
    EXPECT_EQ(first.MobItemCode, "1102") << "the start code, whatever the month";
    EXPECT_EQ(first.EventType, etTM1Sales);
    EXPECT_EQ(first.CountOfAnimals, may->Adult().Number());
    EXPECT_EQ(forecast.SaleEvents[1]->EventMonth, 6);
    EXPECT_EQ(forecast.SaleEvents[1]->MobItemCode, "1102");

    // The month closes of May and June, of the ewes alone.
    ASSERT_EQ(forecast.ClosingLivewtEvents.size(), 2u);
    const TCorpClosingLivewtEvent& close = *forecast.ClosingLivewtEvents[0];
    EXPECT_EQ(close.EventType, etTM1ClosingNumbers);
    // The close is looked up by its month code, 2013 * 100 + 5, to compare the forecast with the
    // event it was made from.
    auto* mayClose = static_cast<TMonthFinal*>(Ewes->Events().MonthsByCode(201305).FindByType(etMonthFinal));
    ASSERT_NE(mayClose, nullptr);
    EXPECT_EQ(close.ClosingWeight, mayClose->TotLiveWt());
    // Keeps the comparison above from holding merely because both weights are 0.
    EXPECT_GT(close.ClosingWeight, 0);
}

TEST_F(CorpForecastTest, ASaleCarriesTheModelsWeightsAndItsCustomer)
{
    TSale* sale = Sale(*Ewes, Day(2013, 5, 10), 100);
    sale->SetDest(sdWorks);
    sale->SetComment(QStringLiteral("To the works"));
    // The weights are set after the run, so that they are the last ones written before the
    // forecast reads them.
    Ewes->MobPeriods().ForceRun(true);
    sale->Adult().SetModelCarcWt(18);
    sale->Adult().SetModelLiveWt(40);

    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    ASSERT_EQ(forecast.SaleEvents.size(), 1u);
    const TCorpSaleEvent& item = *forecast.SaleEvents[0];
    EXPECT_EQ(item.Customer, "Works");
    EXPECT_EQ(item.AvgCarcassWt, 18);
    // The yield is carcass weight over live weight, 18 / 40. It is held as a float, and the
    // nearest float to 0.45 shows as 0.449999988079071 in the XML below.
    EXPECT_EQ(item.Yield, 0.45f);
    EXPECT_EQ(item.Comments, "To the works");
    EXPECT_EQ(item.CountOfAnimals, 100);
    const QString xml = TObjectXmlWriter::SaveXML(forecast, ofNone, pfAttributes);
    EXPECT_TRUE(xml.contains("AvgCarcassWt=\"18\" Yield=\"0.449999988079071\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<SaleEvents><TCorpSaleEvent EventYear=\"2013\" EventMonth=\"5\" "
                             "EventType=\"etTM1Sales\" MobItemCode=\"1102\" CountOfAnimals=\"100\""))
        << xml.toStdString();
}

TEST_F(CorpForecastTest, DeathsAreAShareOfTheMonthsMeanNumberAndKillingForUseACount)
{
    Death(*Ewes, Day(2013, 5, 10), 5);
    TDeath* killed = Death(*Ewes, Day(2013, 5, 12), 2);
    // The reason moves this death to a list of its own, where it is a count of 2 and not a
    // percentage. That leaves three of the four deaths in the other list.
    killed->SetReason(drKilledForUse);
    // More than the mob holds, so that no animals are left in June for the death on the 20th.
    Death(*Ewes, Day(2013, 6, 1), 300);
    Death(*Ewes, Day(2013, 6, 20), 4);

    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    ASSERT_EQ(forecast.KFUEvents.size(), 1u);
    EXPECT_EQ(forecast.KFUEvents[0]->CountOfAnimals, 2);
    EXPECT_EQ(forecast.KFUEvents[0]->EventType, etTM1KFU);
    ASSERT_EQ(forecast.DeathEvents.size(), 3u);
    const float mean = Ewes->MobPeriods().GetMonthByCode(201305, 0)->AvgNumber();
    EXPECT_GT(mean, 90);
    // 5 deaths * 100 / mean number: with a mean of 100 that would be 5 percent.
    EXPECT_FLOAT_EQ(forecast.DeathEvents[0]->DeathsPercent, 500 / mean);
    // The mean is 0 here, and the share must come out as 0 instead of a division by it.
    EXPECT_EQ(forecast.DeathEvents[2]->DeathsPercent, 0) << "in a month without animals";
}

TEST_F(CorpForecastTest, AWeaningGivesTheMalesShareAsTheLambPercentOrTheCalfPercent)
{
    // The model weans by transfers; a weaning event comes only from a file.
    TMating* mating = Ewes->Matings().AddMating();
    // The mating holds the females' share, and the forecast wants the males': 100 - 48 = 52. For
    // the cows below it is 100 - 40 = 60.
    mating->Wean().SetPctFemale(48);
    auto* weaning = AddTo<TWeanOut>(*Ewes, Day(2013, 5, 20));
    weaning->SetMating(mating);
    // Has no mating. It must still give an item, with a share of 0.
    AddTo<TWeanOut>(*Ewes, Day(2013, 5, 21));
    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    cows->SetStartTM1Code(1302);
    TMating* cowMating = cows->Matings().AddMating();
    cowMating->Wean().SetPctFemale(40);
    AddTo<TWeanOut>(*cows, Day(2013, 5, 20))->SetMating(cowMating);

    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    // The ewes' two weanings come first and then the cows' one. The species decides which field is
    // filled, and the other stays 0.
    ASSERT_EQ(forecast.BreedingPercentEvents.size(), 3u);
    const TCorpBreedingPercentEvent& sheep = *forecast.BreedingPercentEvents[0];
    EXPECT_EQ(sheep.RamLambPercent, 52);
    EXPECT_EQ(sheep.BullCalvePercent, 0);
    EXPECT_EQ(sheep.CountOfAnimals, 0);
    EXPECT_EQ(sheep.EventType, etTM1Breeding);
    EXPECT_EQ(forecast.BreedingPercentEvents[1]->RamLambPercent, 0) << "without a mating, nothing to share";
    EXPECT_EQ(forecast.BreedingPercentEvents[2]->BullCalvePercent, 60);
    EXPECT_EQ(forecast.BreedingPercentEvents[2]->RamLambPercent, 0);
    EXPECT_EQ(forecast.BreedingPercentEvents[2]->MobItemCode, "1302");
}

TEST_F(CorpForecastTest, ACrutchingCountsAsCrutchedWithItsCostPerHundred)
{
    TShear* crutching = AddTo<TShear>(*Ewes, Day(2013, 5, 10));
    // The shear type decides where number and cost go: a crutching fills the crutched fields and
    // leaves the shorn ones at 0.
    crutching->SetShearType(stCrutch);
    crutching->SetActualNumberShorn(80);
    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    ASSERT_EQ(forecast.WoolEvents.size(), 1u);
    const TCorpWoolEvent& item = *forecast.WoolEvents[0];
    EXPECT_EQ(item.NumberCrutched, 80);
    EXPECT_EQ(item.NumberShorn, 0);
    EXPECT_EQ(item.ShearCostPer100, 0);
    // The total cost is spread over the 80 animals and given per hundred: a total of 40 would be
    // 50.
    EXPECT_FLOAT_EQ(item.CrutchCostPer100, crutching->TotalShearCost() * 100 / 80);
    EXPECT_EQ(item.EventType, etTM1Wool);
}

TEST_F(CorpForecastTest, AForecastWithoutItemsIsItsThreeAttributesAlsoInTheFile)
{
    // Takes the class away again, so the sale that follows finds no way into the forecast.
    Ewes->SetStartTM1Code(0);
    Sale(*Ewes, Day(2013, 5, 10), 5);
    TCorpForecast forecast;
    forecast.FindForecastEvents(Farm, 2013, QStringLiteral("TM1 Budget 2010"), 5);
    // Empty lists write no element at all. This text has no XML declaration and no line breaks,
    // while the file has both and is indented by two spaces.
    EXPECT_EQ(forecast.GetForecastXML(), "<data PropFormat=\"attr\"><TCorpForecast ForecastRunYear=\"2013\" "
                                         "ForecastRunMonth=\"5\" ForecastName=\"TM1 Budget 2010\"/></data>");
    EXPECT_EQ(TCorpForecast::ForecastFileName(), ProductInfo().AppDir() + "/TM1Forecast.xml");
    QFile file(TCorpForecast::ForecastFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data PropFormat=\"attr\">\n"
                              "  <TCorpForecast ForecastRunYear=\"2013\" ForecastRunMonth=\"5\" "
                              "ForecastName=\"TM1 Budget 2010\"/>\n</data>\n");
}

} // namespace
