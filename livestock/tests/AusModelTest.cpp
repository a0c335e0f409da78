/*
 * Checks the livestock energy models and the separate table of conceptus weights against worked
 * figures, and against limits where a result must be zero or finite. The model tests build fresh
 * objects and set only the inputs they need, so a changed default can move results well beyond the
 * first test. Where the base and sheep models must behave alike, one loop drives both through base
 * pointers.
 */
#include "livestock/energy/AusModel2.h"
#include "livestock/energy/ConceptusWt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

TEST(AusModel, DefaultsGiveTheStandardsEfficienciesAndDigestibility)
{
    const TAusModel2 model;
    EXPECT_NEAR(model.Km(), 0.716, 1e-6);
    EXPECT_NEAR(model.Kg(), 0.4596, 1e-6);
    EXPECT_NEAR(model.PastureDDM(), 0.69766, 1e-5);
    EXPECT_EQ(model.Kp(), 0.13);
    EXPECT_FLOAT_EQ(model.BodyWt(), 50);
    EXPECT_FLOAT_EQ(model.MatureWt(), 900);
    EXPECT_EQ(model.Gender(), gndFemale);
    EXPECT_EQ(model.Slope(), slFlat);
}

TEST(AusModel, AnAnimalOfNoWeightNeedsNoMaintenance)
{
    TAusModel2 base;
    TAusModelSheep sheep;
    // The cast gives both entries one pointer type, without which the braced list has no type to
    // deduce.
    for (TAusModel2* model : {&base, static_cast<TAusModel2*>(&sheep)}) {
        model->SetBodyWt(0);
        EXPECT_EQ(model->MEBaseMaintenance(), 0);
        EXPECT_EQ(model->MEWalk(), 0);
        EXPECT_EQ(model->MEMove(), 0);
        EXPECT_EQ(model->MEMaintenance(), 0);
    }
}

TEST(AusModel, MaintenanceGrowsWithWeightAndMalesNeedMore)
{
    TAusModel2 female;
    TAusModel2 male;
    male.SetGender(gndMale);
    for (TAusModel2* model : {&female, &male})
        model->SetBodyWt(400);
    EXPECT_GT(female.MEMaintenance(), 0);
    EXPECT_NEAR(male.MEBaseMaintenance() / female.MEBaseMaintenance(), 1.15, 1e-9);
    // The base's maintenance: basal, walking and moving, and eating all that.
    const double a = female.MEBaseMaintenance() + female.MEWalk() + female.MEMove();
    // Eating is charged on the other three costs together, not on a total that already includes
    // it.
    EXPECT_NEAR(female.MEMaintenance(), a + female.GetMEEating(a), 1e-9);
}

TEST(AusModel, ALossOfWeightGivesNegativeGainEnergy)
{
    TAusModel2 model;
    model.SetBodyWt(300);
    model.SetMatureWt(500);
    EXPECT_EQ(model.MEGain(), 0) << "no gain";
    model.SetBodyWtGain(0.5f);
    const double gain = model.MEGain();
    EXPECT_GT(gain, 0);
    model.SetBodyWtGain(-0.5f);
    EXPECT_LT(model.MEGain(), 0);
}

// Without a mature weight (or any weight) every figure stays a number: the
// animal counts as grown, and its own weight stands for the mature one.
TEST(AusModel, NoMatureWeightGivesFiniteFigures)
{
    TAusModel2 base;
    TAusModelSheep sheep;
    for (TAusModel2* model : {&base, static_cast<TAusModel2*>(&sheep)}) {
        // With a body of 0 as well, no weight is left to stand in for the mature one, so an
        // unguarded division by either would show up as infinity or NaN.
        for (const float body : {50.0f, 0.0f}) {
            model->SetMatureWt(0);
            model->SetBodyWt(body);
            model->SetBodyWtGain(0.2f);
            model->SetDaysSinceMating(100);
            model->SetOffspringNumber(1);
            EXPECT_EQ(model->Maturity(), 1);
            for (const double figure : {model->BirthWt(), model->LWGAdjustment(), model->MEGain(),
                                        model->MEMaintenance(), model->MEPreg(), model->GetConceptusWt()})
                EXPECT_TRUE(std::isfinite(figure)) << body;
        }
    }
}

TEST(AusModel, PregnancyEndsOnTheCurvesLastDay)
{
    struct TCase
    {
        bool Sheep;
        float LastDay;
    };
    // The last day itself still counts: the base model has a figure on day 285 and none on 286,
    // the sheep model on 150 and none on 151.
    for (const TCase c : {TCase{false, 285}, TCase{true, 150}}) {
        SCOPED_TRACE(c.Sheep ? "sheep" : "cattle and deer");
        std::unique_ptr<TAusModel2> model =
            c.Sheep ? std::make_unique<TAusModelSheep>() : std::make_unique<TAusModel2>();
        model->SetDaysSinceMating(c.LastDay);
        EXPECT_GT(model->MEPreg(), 0);
        EXPECT_GT(model->GetConceptusWt(), 0);
        model->SetDaysSinceMating(c.LastDay + 1);
        EXPECT_EQ(model->MEPreg(), 0);
        EXPECT_EQ(model->GetConceptusWt(), 0);
        model->SetDaysSinceMating(-1);
        EXPECT_EQ(model->MEPreg(), 0);
        EXPECT_EQ(model->GetConceptusWt(), 0);
    }
}

TEST(AusModel, SheepBirthWeightFallsWithTheLitter)
{
    struct TCase
    {
        float Offspring;
        double Factor;
    };
    TAusModelSheep sheep;
    sheep.SetMatureWt(70);
    sheep.SetBodyWt(56);
    // The dam's size: 0.33 of her shortfall from maturity counts against it.
    const double dam = 70 * (1 - 0.33 * (1 - 56.0 / 70));
    // The dam's figure is 70 x (1 - 0.33 x 0.2) = 65.38, so a single lamb weighs 65.38 x 0.085 =
    // 5.56. The factor falls in steps, not along a slope: 1.9 offspring still take the factor of
    // one.
    for (const TCase c :
         {TCase{0.5f, 0.1}, TCase{1, 0.085}, TCase{1.9f, 0.085}, TCase{2, 0.07}, TCase{3, 0.07}}) {
        sheep.SetOffspringNumber(c.Offspring);
        EXPECT_NEAR(sheep.BirthWt(), dam * c.Factor, 1e-6) << c.Offspring;
    }
}

TEST(AusModel, SheepMoveOnFlatGroundIsTheBasesOverKm)
{
    TAusModel2 base;
    TAusModelSheep sheep;
    // Taken while the slope is still the default flat one; the steep figure below must be tan 35 +
    // 1 = 1.70 times it.
    const double flat = sheep.MEMove();
    EXPECT_NEAR(flat, base.MEMove() / base.Km(), 1e-12);
    sheep.SetSlope(slSteep);
    EXPECT_NEAR(sheep.MEMove(), (std::tan(35 * std::numbers::pi / 180) + 1) * flat, 1e-9)
        << "a slope adds its tangent";
}

TEST(ConceptusWt, TablesEndOnTheSpeciesLastDay)
{
    const TConceptusWt& table = ConceptusWtTable();
    // Entry 278 of cattle: (0.06 e^(0.0124 x 278) - 0.06) x 100, truncated.
    EXPECT_FLOAT_EQ(table.ConceptusWt(278, spBeef, 40, 100), 40 * 182 / 100.0f);
    // A day past the table's end gives zero rather than repeating the last entry. The table's days
    // are its own: sheep have nothing on day 147, though the model runs to 150.
    EXPECT_EQ(table.ConceptusWt(279, spBeef, 40, 100), 0);
    EXPECT_EQ(table.ConceptusWt(229, spDeer, 8, 100), 0);
    EXPECT_EQ(table.ConceptusWt(147, spSheep, 5, 150), 0);
    EXPECT_EQ(table.ConceptusWt(-1, spSheep, 5, 150), 0);
    EXPECT_EQ(table.ConceptusWt(10, spDairy, 40, 100), 0);
}

TEST(ConceptusWt, OnlyTheSheepsScalesWithThePregnancy)
{
    // For sheep 5 x 52 / 100 - 0.06 = 2.54, and a pregnancy of 150 percent makes it 3.81; deer
    // stay at 8 x 21 / 100 = 1.68 whether it is 150 or 50.
    const TConceptusWt& table = ConceptusWtTable();
    // Day 100: sheep entry 52 (0.06 e^2.16 x 100), deer 21.
    EXPECT_FLOAT_EQ(table.ConceptusWt(100, spSheep, 5, 150), (5 * 52 / 100.0f - 0.06f) * 1.5f);
    EXPECT_FLOAT_EQ(table.ConceptusWt(100, spDeer, 8, 150), 8 * 21 / 100.0f);
    EXPECT_EQ(table.ConceptusWt(100, spDeer, 8, 150), table.ConceptusWt(100, spDeer, 8, 50));
}

} // namespace
