/*
 * Checks the price set held by TLocalPrices: its defaults, the bounds of its setters, the prices
 * derived from it and the binary records it is read from and written to. Google Test builds the
 * fixture anew for each test, so a test may change the prices freely. Expected records are plain
 * lists of floats in stream order; they are turned into streams and either compared with what the
 * class writes or fed to its readers under a chosen file version. Where an older record lacks a
 * value, the tests expect the default to remain, so the defaults matter to the reading tests too.
 */
#include "core/prices/LocalPrices.h"

#include "TestObjects.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class LocalPrices : public ::testing::Test
{
protected:
    TManualClock Clock;
    // Prices takes the address of Owner, so Owner is declared first: it is then constructed before
    // Prices and destroyed after it.
    TNotifyCounter Owner;
    TLocalPrices Prices{&Owner};
};

// Every value of a record in its stream order, as a list of floats.
std::vector<float> CurrentRecordValues(bool WithCrutching)
{
    // Wool runs by type and, within a type, by lamb, hogget, adult. WoolPrice(2, 3) is thus the
    // sixth value, 8.45.
    std::vector<float> values = {3.5f, 3.6f, 3.4f, 9.4f, 9.4f, 8.45f, 11.16f, 11.16f, 9.55f, // wool
                                 3,    3.1f, 3.3f};                                          // shearing
    // The record has 64 floats with crutching and 61 without. Leaving these three out moves
    // everything behind them forward by three places.
    if (WithCrutching)
        values.insert(values.end(), {0.5f, 0.5f, 0.5f});
    // Health has 38 slots. Indexes 0 to 29 belong to the stock classes of the same number, and 30
    // to 37 to classes 37 to 44, so the first 35 is the value of class 37.
    const float health[] = {2.4f, 2.4f, 3.65f, 2.4f, 2.4f, 5,  2.4f,  2.4f,  2,  12, 8, 7, 12,
                            18,   8,    7,     20,   7,    8,  7,     7,     5,  7,  5, 4, 5,
                            7,    5,    5,     5,    35,   35, 67.5f, 67.5f, 18, 8,  7, 20};
    values.insert(values.end(), std::begin(health), std::end(health));
    values.insert(values.end(), {40, 45, 50, 0, 0});      // velvet prices
    values.insert(values.end(), {15, 8.8f, 1.739f, 600}); // velvet cost, interest, N, regrassing
    values.insert(values.end(), {42, 22});                // AI, shed
    return values;
}

// Writes bare floats, with no count or tag in front, because the price records have neither.
TStream StreamOfSingles(const std::vector<float>& Values)
{
    TStream stream;
    for (float v : Values)
        stream.WriteSingle(v);
    return stream;
}

TEST_F(LocalPrices, NewPricesHoldTheDefaults)
{
    struct Case
    {
        const char* What;
        float Value;
        float Expected;
    };
    // Both columns are floats, so a literal such as 3.1f rounds just as the stored default does
    // and the comparison can be exact.
    const Case cases[] = {
        {"crossbred lamb", Prices.WoolPrice(1, 1), 3.5f},
        {"crossbred hogget", Prices.WoolPrice(1, 2), 3.6f},
        {"crossbred adult", Prices.WoolPrice(1, 3), 3.4f},
        {"superfine lamb", Prices.WoolPrice(2, 1), 9.4f},
        {"superfine hogget", Prices.WoolPrice(2, 2), 9.4f},
        {"superfine adult", Prices.WoolPrice(2, 3), 8.45f},
        {"ultrafine lamb", Prices.WoolPrice(3, 1), 11.16f},
        {"ultrafine hogget", Prices.WoolPrice(3, 2), 11.16f},
        {"ultrafine adult", Prices.WoolPrice(3, 3), 9.55f},
        {"shearing lamb", Prices.ShearCost().Lamb(), 3},
        {"shearing hogget", Prices.ShearCost().Hogget(), 3.1f},
        {"shearing adult", Prices.ShearCost().Adult(), 3.3f},
        {"crutching lamb", Prices.CrutchCost().Lamb(), 0.5f},
        {"crutching hogget", Prices.CrutchCost().Hogget(), 0.5f},
        {"crutching adult", Prices.CrutchCost().Adult(), 0.5f},
        {"velvet 1", Prices.VelvetPrice(1), 40},
        {"velvet 2", Prices.VelvetPrice(2), 45},
        {"velvet 3", Prices.VelvetPrice(3), 50},
        {"velvet 4", Prices.VelvetPrice(4), 0},
        {"velvet 5", Prices.VelvetPrice(5), 0},
        {"velveting", Prices.VelvetCost(), 15},
        {"interest", Prices.InterestRate(), 8.8f},
        {"regrassing", Prices.RegrassCost(), 600},
        {"nitrogen", Prices.NPrice(), 1.739f},
        {"shed", Prices.ShedCostNotUsed(), 22},
        {"AI", Prices.AICost(), 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Value, c.Expected) << c.What;

    // Health by slot, read through a stock class of each slot.
    const std::pair<std::vector<int>, float> health[] = {
        {{0, 1, 3, 4, 6, 7}, 2.4f},
        {{2}, 3.65f},
        {{5}, 5},
        {{8}, 2},
        {{9, 12}, 12},
        {{10, 14, 18}, 8},
        {{11, 15, 17, 19, 20}, 7},
        {{13}, 18},
        {{16}, 20},
        {{21, 23, 25, 27, 28, 29}, 5},
        {{22, 26}, 7},
        {{24}, 4},
        {{37, 38}, 35},
        {{39, 40}, 67.5f},
        {{41}, 18},
        {{42}, 8},
        {{43}, 7},
        {{44}, 20},
    };
    // Classes 30 to 36, 45 and 46 are not in the table because they have no slot of their own; the
    // next test covers them.
    for (const auto& [classes, value] : health)
        for (int stockClass : classes)
            EXPECT_EQ(Prices.AnHealth(stockClass), value) << "stock class " << stockClass;
}

TEST_F(LocalPrices, MixedAndDairyClassesShareTheirHealthSlots)
{
    const std::pair<int, int> shared[] = {{30, 3},  {31, 4},  {32, 13}, {33, 25}, {34, 5},
                                          {35, 16}, {36, 29}, {45, 41}, {46, 44}};
    // Each pair is written through one class and read through the other, in both directions. The
    // value 100 + mixed differs from pair to pair and stays below the health bound of 1000, so the
    // setter accepts it and a leftover cannot pass for it.
    for (const auto& [mixed, other] : shared) {
        Prices.SetAnHealth(mixed, 100 + mixed);
        EXPECT_EQ(Prices.AnHealth(other), 100 + mixed) << mixed << " writes the slot of " << other;
        Prices.SetAnHealth(other, 3);
        EXPECT_EQ(Prices.AnHealth(mixed), 3) << mixed << " reads the slot of " << other;
    }
    // Classes 30 to 36 take up no slots, so the dairy classes move down by seven: 37 uses slot 30
    // and 44 uses slot 37, the last one.
    for (int dairy = 37; dairy <= 44; ++dairy)
        EXPECT_EQ(TLocalPrices::AnHealthIndex(dairy), dairy - 7);
    for (int own = 0; own <= 29; ++own)
        EXPECT_EQ(TLocalPrices::AnHealthIndex(own), own);
    // 46 is the highest class with a slot. The next number must throw instead of giving an index
    // past the end.
    EXPECT_THROW(TLocalPrices::AnHealthIndex(47), std::out_of_range);
}

TEST_F(LocalPrices, SettersRefuseValuesOutsideTheirBoundsAndKeepTheOldValue)
{
    struct Case
    {
        const char* What;
        // The two functions fix the other arguments, such as the stock class or wool type, so that
        // one loop can drive setters of different shapes.
        std::function<void(float)> Set;
        std::function<float()> Get;
        // The first value that is refused: the range runs from 0 up to, but not including, this
        // bound.
        float Bound;
    };
    const Case cases[] = {
        {"health", [this](float v) { Prices.SetAnHealth(2, v); }, [this] { return Prices.AnHealth(2); },
         1000},
        {"wool", [this](float v) { Prices.SetWoolPrice(2, 3, v); }, [this] { return Prices.WoolPrice(2, 3); },
         1000},
        {"velveting", [this](float v) { Prices.SetVelvetCost(v); }, [this] { return Prices.VelvetCost(); },
         1000},
        {"nitrogen", [this](float v) { Prices.SetNPrice(v); }, [this] { return Prices.NPrice(); }, 1000},
        {"AI", [this](float v) { Prices.SetAICost(v); }, [this] { return Prices.AICost(); }, 1000},
        {"shed", [this](float v) { Prices.SetShedCostNotUsed(v); },
         [this] { return Prices.ShedCostNotUsed(); }, 1000},
        {"interest", [this](float v) { Prices.SetInterestRate(v); }, [this] { return Prices.InterestRate(); },
         100},
        {"velvet", [this](float v) { Prices.SetVelvetPrice(4, v); }, [this] { return Prices.VelvetPrice(4); },
         10000},
        {"regrassing", [this](float v) { Prices.SetRegrassCost(v); }, [this] { return Prices.RegrassCost(); },
         1000000},
    };
    for (const Case& c : cases) {
        // 7 lies within every bound in the table and is the old value that each refusal must leave
        // in place.
        c.Set(7);
        // NaN needs its own case because any ordered comparison with it is false: a test for
        // "below 0 or at least the bound" would let it through.
        for (float refused : {c.Bound, c.Bound * 2, -0.01f, std::numeric_limits<float>::quiet_NaN()}) {
            // Set to zero before each refused value, so that the count below belongs to that one
            // call.
            Owner.Notifications = 0;
            c.Set(refused);
            EXPECT_EQ(c.Get(), 7) << c.What << " refuses " << refused;
            EXPECT_EQ(Owner.Notifications, 1) << c.What << ": a refusal still refreshes the views";
        }
        // A value just under the bound must be accepted. For the bound of 100 it is 99.99, for the
        // others a whole number such as 999.
        const float highest = c.Bound == 100 ? 99.99f : c.Bound - 1;
        c.Set(highest);
        EXPECT_EQ(c.Get(), highest) << c.What;
        // Zero is the inclusive lower end of the range, while -0.01 above was refused.
        c.Set(0);
        EXPECT_EQ(c.Get(), 0) << c.What;
    }
}

TEST_F(LocalPrices, UreaPriceIsTheNitrogenPriceOf460KgOfUrea)
{
    // 1.739 * 460 = 799.94. The tolerance allows for float rounding.
    EXPECT_NEAR(Prices.UreaPrice(), 799.94, 1e-3);
    Prices.SetUreaPrice(460);
    EXPECT_EQ(Prices.NPrice(), 1);
    // 460000 / 460 = 1000, which is exactly the nitrogen bound and so refused; the price of 1 set
    // just before stays.
    Prices.SetUreaPrice(460000);
    EXPECT_EQ(Prices.NPrice(), 1) << "the nitrogen price's bound applies";
}

TEST_F(LocalPrices, PricesByAgeAndStockClass)
{
    // The price steps up at exactly 24 and 36. An age of 23.9 is not rounded up and still reads
    // the first price.
    EXPECT_EQ(Prices.VelvetPriceByAge(23), 40);
    EXPECT_EQ(Prices.VelvetPriceByAge(23.9f), 40);
    EXPECT_EQ(Prices.VelvetPriceByAge(24), 45);
    EXPECT_EQ(Prices.VelvetPriceByAge(35), 45);
    EXPECT_EQ(Prices.VelvetPriceByAge(36), 50);

    // Wool type ordinal (crossbred 0), sheep class, and the price it reads.
    const std::tuple<int, int, float> wool[] = {
        {0, 0, 3.5f},   {0, 31, 3.6f},  {0, 34, 3.4f}, {1, 3, 9.4f}, {1, 5, 8.45f},
        {2, 6, 11.16f}, {2, 7, 11.16f}, {2, 8, 9.55f}, {0, 12, 0},
    };
    // The ordinal counts wool types from 0 but WoolPrice counts them from 1: ordinal 1 with class
    // 5 reads WoolPrice(2, 3), which is 8.45. Class 12 has no wool price and reads 0.
    for (const auto& [type, stockClass, price] : wool)
        EXPECT_EQ(Prices.WoolPriceBySC(type, stockClass), price) << type << ", " << stockClass;

    EXPECT_EQ(Prices.ShearCost().ByStockClass(30), 3);
    EXPECT_EQ(Prices.ShearCost().ByStockClass(1), 3.1f);
    EXPECT_EQ(Prices.ShearCost().ByStockClass(8), 3.3f);
    EXPECT_EQ(Prices.ShearCost().ByStockClass(16), 0) << "a beef class has no sheep price";
}

TEST_F(LocalPrices, ClearCopyAndScale)
{
    Prices.SetVelvetPrice(4, 60);
    Prices.SetInterestRate(5);
    Prices.SetAICost(1);
    // Clear goes back to the defaults, not to zeros. Velvet price 4 reads 0 afterwards only
    // because 0 is its default.
    Prices.Clear();
    EXPECT_EQ(Prices.VelvetPrice(4), 0);
    EXPECT_EQ(Prices.InterestRate(), 8.8f);
    EXPECT_EQ(Prices.AICost(), 42);

    // The source differs from the defaults in each block checked below, and in the two costs that
    // CopyFrom leaves out.
    TLocalPrices source;
    source.SetAnHealth(40, 70);
    source.SetWoolPrice(3, 1, 12);
    source.SetVelvetPrice(5, 9);
    source.CrutchCost().SetAdult(0.7f);
    source.SetRegrassCost(650);
    source.SetAICost(5);
    source.SetShedCostNotUsed(6);
    Prices.CopyFrom(source);
    EXPECT_EQ(Prices.AnHealth(40), 70);
    EXPECT_EQ(Prices.WoolPrice(3, 1), 12);
    EXPECT_EQ(Prices.VelvetPrice(5), 9);
    EXPECT_EQ(Prices.CrutchCost().Adult(), 0.7f);
    EXPECT_EQ(Prices.RegrassCost(), 650);
    EXPECT_EQ(Prices.AICost(), 42) << "the AI cost is not copied";
    EXPECT_EQ(Prices.ShedCostNotUsed(), 22) << "the shed cost is not copied";

    // Scaling works on the values just copied, so 70 becomes 140 and 650 becomes 1300. Doubling a
    // float is exact, which is why these checks need no tolerance.
    Prices.Scale(2);
    EXPECT_EQ(Prices.AnHealth(40), 140);
    EXPECT_EQ(Prices.WoolPrice(3, 1), 24);
    EXPECT_EQ(Prices.VelvetPrice(5), 18);
    EXPECT_EQ(Prices.ShearCost().Lamb(), 6);
    EXPECT_EQ(Prices.CrutchCost().Adult(), 1.4f);
    EXPECT_EQ(Prices.NPrice(), 1.739f * 2);
    EXPECT_EQ(Prices.RegrassCost(), 1300);
    EXPECT_EQ(Prices.VelvetCost(), 30);
    EXPECT_EQ(Prices.InterestRate(), 8.8f) << "the interest rate is not scaled";
    EXPECT_EQ(Prices.AICost(), 42);
    EXPECT_EQ(Prices.ShedCostNotUsed(), 22);
}

TEST_F(LocalPrices, WritesTheCurrentRecordInEverySaveModeButCrutchingIn6371)
{
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        // The scope lives for one pass of the loop, so the mode is in force while the record is
        // written.
        TSaveModeScope scope(mode);
        TStream stream;
        Prices.WriteStream(stream);
        // Comparing whole byte images checks order, width and number of the values at once. Only
        // sm6371 expects the shorter record of 61 floats.
        EXPECT_EQ(BytesOf(stream), BytesOf(StreamOfSingles(CurrentRecordValues(mode != sm6371))))
            << "save mode " << mode;
    }
}

TEST_F(LocalPrices, ReadsEachOlderLayout)
{
    // Every value of the record made different from its default.
    const auto image = [](bool Crutching, bool NewSlots) {
        std::vector<float> values;
        for (int i = 0; i < 9; ++i)
            values.push_back(20 + i); // wool
        values.insert(values.end(), {4, 5, 6});
        if (Crutching)
            values.insert(values.end(), {0.7f, 0.8f, 0.9f});
        // Without the new slots the record stops at slot 29. Each slot holds 100 plus its index,
        // so a value read into the wrong slot gives itself away.
        for (int slot = 0; slot < (NewSlots ? 38 : 30); ++slot)
            values.push_back(100 + slot);
        // Five velvet prices, then velvet cost, interest, nitrogen and regrassing, as in the
        // current record.
        values.insert(values.end(), {61, 62, 63, 64, 65, 16, 9.5f, 2, 700});
        if (NewSlots)
            values.insert(values.end(), {43, 23});
        return StreamOfSingles(values);
    };
    struct Case
    {
        std::int16_t Version;
        bool Crutching;
        bool NewSlots;
    };
    // The versions lie on both sides of each change of layout: the extra health slots, AI and shed
    // arrive with 6320, crutching with 6374. The records have 51, 61 and 64 floats.
    for (const Case c : {Case{6319, false, false}, Case{6320, false, true}, Case{6373, false, true},
                         Case{6374, true, true}, Case{CurrentFileVersion, true, true}}) {
        TLocalPrices read;
        TStream stream = image(c.Crutching, c.NewSlots);
        {
            // The version must be in force while the record is read, since the record does not say
            // which layout it has.
            TReadingVersionScope version(c.Version);
            read.ReadStream(stream);
        }
        // A reader that took the wrong layout would stop early or run past the end, even if the
        // first values looked right.
        EXPECT_TRUE(stream.AtEnd()) << c.Version;
        EXPECT_EQ(read.WoolPrice(3, 3), 28) << c.Version;
        EXPECT_EQ(read.ShearCost().Adult(), 6) << c.Version;
        EXPECT_EQ(read.CrutchCost().Lamb(), c.Crutching ? 0.7f : 0.5f) << c.Version;
        EXPECT_EQ(read.AnHealth(29), 129) << c.Version;
        // Class 37 reads slot 30, hence 130. In the 30-slot record that slot is missing and the
        // default of 35 stays.
        EXPECT_EQ(read.AnHealth(37), c.NewSlots ? 130 : 35) << c.Version;
        EXPECT_EQ(read.AnHealth(44), c.NewSlots ? 137 : 20) << c.Version;
        EXPECT_EQ(read.VelvetPrice(5), 65) << c.Version;
        EXPECT_EQ(read.VelvetCost(), 16) << c.Version;
        EXPECT_EQ(read.InterestRate(), 9.5f) << c.Version;
        EXPECT_EQ(read.NPrice(), 2) << c.Version;
        EXPECT_EQ(read.RegrassCost(), 700) << c.Version;
        EXPECT_EQ(read.AICost(), c.NewSlots ? 43 : 42) << c.Version;
        EXPECT_EQ(read.ShedCostNotUsed(), c.NewSlots ? 23 : 22) << c.Version;
    }
}

TEST_F(LocalPrices, ATruncatedRecordIsRefusedAsDamaged)
{
    // Three floats end within the nine wool prices, so the reader runs out of data in its first
    // block.
    TStream stream = StreamOfSingles({1, 2, 3});
    EXPECT_THROW(Prices.ReadStream(stream), EFileFormatError);
}

TEST_F(LocalPrices, ReadsTheRecordsOfOlderSchedules)
{
    struct Case
    {
        std::int16_t Version;
        bool Regrassing;
        bool Slot29AndVelvet;
        bool Interest;
    };
    // A schedule record comes in two parts and grows with the version: slot 29 and the velvet
    // values are present from 5547, and the records for 5571 and 5575 add interest and regrassing.
    for (const Case c : {Case{5546, false, false, false}, Case{5547, false, true, false},
                         Case{5571, false, true, true}, Case{5575, true, true, true}}) {
        // The first part holds the nitrogen price and, when present, the regrassing cost behind
        // it.
        std::vector<float> part1 = {3};
        if (c.Regrassing)
            part1.push_back(800);
        std::vector<float> part2;
        for (int i = 0; i < 9; ++i)
            part2.push_back(20 + i);
        part2.insert(part2.end(), {4, 5, 6});
        for (int slot = 0; slot <= 28; ++slot)
            part2.push_back(100 + slot);
        // Slot 29 comes first, then the velvet cost of 17 ahead of the five velvet prices. The
        // current record has the cost after the prices.
        if (c.Slot29AndVelvet)
            part2.insert(part2.end(), {129, 17, 61, 62, 63, 64, 65});
        if (c.Interest)
            part2.push_back(7);
        TLocalPrices read;
        TStream first = StreamOfSingles(part1);
        TStream second = StreamOfSingles(part2);
        // Declared outside any inner block so that it covers both reads; the two parts depend on
        // the same version.
        TReadingVersionScope version(c.Version);
        read.ReadScheduleRecordPart1(first);
        read.ReadScheduleRecordPart2(second);
        EXPECT_TRUE(first.AtEnd() && second.AtEnd()) << c.Version;
        EXPECT_EQ(read.NPrice(), 3) << c.Version;
        EXPECT_EQ(read.RegrassCost(), c.Regrassing ? 800 : 600) << c.Version;
        // Wool starts at 20, and type 2 lamb is the fourth value, hence 23.
        EXPECT_EQ(read.WoolPrice(2, 1), 23) << c.Version;
        EXPECT_EQ(read.ShearCost().Hogget(), 5) << c.Version;
        EXPECT_EQ(read.AnHealth(28), 128) << c.Version;
        EXPECT_EQ(read.AnHealth(29), c.Slot29AndVelvet ? 129 : 5) << c.Version;
        EXPECT_EQ(read.VelvetCost(), c.Slot29AndVelvet ? 17 : 15) << c.Version;
        EXPECT_EQ(read.VelvetPrice(1), c.Slot29AndVelvet ? 61 : 40) << c.Version;
        EXPECT_EQ(read.InterestRate(), c.Interest ? 7 : 8.8f) << c.Version;
    }
}

TEST_F(LocalPrices, UndoRestoresEveryValue)
{
    TStream before;
    Prices.WriteStream(before);
    // The snapshot is taken before any change; the record written above shows the state it must
    // bring back.
    Prices.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    // The moment lies one second after the snapshot and one second before the changes, so it falls
    // clearly between them.
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    Prices.Scale(1.5f);
    Prices.SetInterestRate(12);
    Prices.SetAICost(1);
    Prices.SetShedCostNotUsed(2);
    Prices.SetVelvetPrice(4, 3);
    TStream changed;
    Prices.WriteStream(changed);
    // Without this check the test would also pass if the edits had changed nothing. ASSERT ends
    // the test here, as the rest would prove nothing.
    ASSERT_NE(BytesOf(changed), BytesOf(before));

    Prices.Undo(moment);
    TStream after;
    Prices.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
