/*
 * Checks the stock price schedule of five livestock groups: its built-in tables, the price and
 * charge arithmetic, monthly data, the binary record and undo. Reference values are kept as text
 * tables, which DataRows and Number turn into floats; they are compared with the getters and also
 * serve to build the expected bytes of a record. The tests share one fixture, which makes a new
 * schedule at a fixed time, so a changed default shows up in many hand-computed results at once.
 * Older record versions go through a derived fixture that builds an image, reads it under that
 * version and expects the whole stream to be consumed.
 */
#include "finance/StockPrices.h"

#include "PriceImages.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "finance/Price.h"
#include "livestock/tests/TableText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The built-in prices as their reference tables print them.
const char* const GroupDefaultsText = R"table(
| group | `BaseIndicator` ($/kg) | `LongTermOnly` | `Transport.Purchase` | `Commission.Purchase` | `Commission.Store` | `KillCharge` |
| bull | 3.75 | true | 12 | 0 | 5.5 | 32.35 |
| dairy | 4 | true | 12 | 0 | 5.5 | 32.35 |
| deer | 7.5 | true | 7.5 | 0 | 5.5 | 16 |
| prime | 3.9 | true | 12 | 0 | 5.5 | 32.35 |
| sheep | 5.5 | true | 1.5 | 0 | 5.5 | 2 |
)table";

// The class columns follow ClassByIndex order, with the works class before the store classes. Here
// they are relativities: a class's long-term price is relativity x base x seasonal, so R1 Bull in
// January is 0.93 x 3.75 x 0.96.
const char* const BullTableText = R"table(
| month | LT seasonal | 295 kg M Bull | R1 Bull | R2 Bull | MA Bull |
| 1 | 0.96 | 1 | 0.93 | 0.53 | 0.53 |
| 2 | 0.94 | 1 | 0.9 | 0.52 | 0.52 |
| 3 | 0.94 | 1 | 0.74 | 0.51 | 0.51 |
| 4 | 0.94 | 1 | 0.65 | 0.51 | 0.51 |
| 5 | 0.96 | 1 | 0.61 | 0.49 | 0.49 |
| 6 | 0.99 | 1 | 0.59 | 0.48 | 0.48 |
| 7 | 1.02 | 1 | 0.61 | 0.52 | 0.52 |
| 8 | 1.06 | 1 | 0.62 | 0.55 | 0.56 |
| 9 | 1.08 | 1 | 0.59 | 0.54 | 0.54 |
| 10 | 1.08 | 1 | 1.06 | 0.56 | 0.56 |
| 11 | 1.04 | 1 | 0.99 | 0.54 | 0.55 |
| 12 | 0.99 | 1 | 0.94 | 0.55 | 0.55 |
)table";

// Unlike the other four tables, the class columns here already include the season: a cell times
// the base of 4 is the price per kg. The first class column therefore repeats LT seasonal in each
// row, and Bobby Calf is a flat 0.23 x 4 = 0.92.
const char* const DairyTableText = R"table(
| month | LT seasonal | 295 kg M Bull | 220 kg LT Heifer | 230 kg M Cow | R1 Heifer | R2 Heifer | MA Cow | R1 Bull | R2 Bull | MA Bull | Bobby Calf |
| 1 | 0.97 | 0.97 | 0.98 | 0.78 | 1.55 | 0.99 | 1.11 | 0.5 | 0.5 | 0.49 | 0.23 |
| 2 | 0.96 | 0.96 | 0.95 | 0.75 | 1.31 | 1.01 | 1.05 | 0.5 | 0.49 | 0.48 | 0.23 |
| 3 | 0.95 | 0.95 | 0.94 | 0.76 | 1.27 | 1.01 | 1.09 | 0.49 | 0.48 | 0.48 | 0.23 |
| 4 | 0.95 | 0.95 | 0.94 | 0.75 | 1.16 | 1.02 | 1.13 | 0.5 | 0.49 | 0.48 | 0.23 |
| 5 | 0.96 | 0.96 | 0.95 | 0.76 | 1.18 | 1.03 | 1.11 | 0.51 | 0.5 | 0.49 | 0.23 |
| 6 | 0.97 | 0.97 | 0.95 | 0.79 | 1.16 | 1.04 | 1.12 | 0.52 | 0.5 | 0.5 | 0.23 |
| 7 | 1 | 1 | 0.99 | 0.82 | 1.13 | 1.05 | 1.15 | 0.53 | 0.51 | 0.5 | 0.23 |
| 8 | 1.04 | 1.04 | 1.08 | 0.87 | 1.1 | 1.06 | 1.2 | 0.54 | 0.5 | 0.5 | 0.23 |
| 9 | 1.08 | 1.08 | 1.09 | 0.87 | 1.07 | 1.07 | 1.23 | 0.55 | 0.54 | 0.5 | 0.23 |
| 10 | 1.06 | 1.06 | 1.08 | 0.85 | 2.3 | 1 | 1.26 | 0.55 | 0.54 | 0.5 | 0.23 |
| 11 | 1.05 | 1.05 | 1.04 | 0.84 | 2.21 | 0.97 | 1.21 | 0.54 | 0.53 | 0.5 | 0.23 |
| 12 | 1.01 | 1.01 | 0.99 | 0.81 | 1.93 | 0.98 | 1.16 | 0.53 | 0.52 | 0.5 | 0.23 |
)table";

// The first two class columns are works classes and the other six are store classes. Inserting a
// column shifts the indexes that the tests below use.
const char* const DeerTableText = R"table(
| month | LT seasonal | 60 kg AP Stag | 60 kg Hind | R1 Hind | R2 Hind | MA Hind | R1 Stag | R2 Stag | MA Stag |
| 1 | 0.94 | 1 | 0.97 | 0.41 | 0.53 | 0.52 | 0.47 | 0.6 | 0.67 |
| 2 | 0.92 | 1 | 0.97 | 0.43 | 0.51 | 0.42 | 0.43 | 0.6 | 0.62 |
| 3 | 0.92 | 1 | 0.97 | 0.48 | 0.5 | 0.43 | 0.52 | 0.6 | 0.63 |
| 4 | 0.91 | 1 | 0.97 | 0.53 | 0.53 | 0.5 | 0.63 | 0.58 | 0.72 |
| 5 | 0.93 | 1 | 0.97 | 0.53 | 0.53 | 0.6 | 0.65 | 0.58 | 0.8 |
| 6 | 0.95 | 1 | 0.97 | 0.53 | 0.53 | 0.62 | 0.63 | 0.58 | 0.82 |
| 7 | 0.99 | 1 | 0.97 | 0.51 | 0.55 | 0.64 | 0.61 | 0.56 | 0.81 |
| 8 | 1.08 | 1 | 0.97 | 0.47 | 0.6 | 0.65 | 0.55 | 0.57 | 0.71 |
| 9 | 1.16 | 1 | 0.97 | 0.45 | 0.65 | 0.66 | 0.53 | 0.58 | 0.83 |
| 10 | 1.14 | 1 | 0.97 | 0.42 | 0.69 | 0.69 | 0.5 | 0.6 | 0.77 |
| 11 | 1.07 | 1 | 0.97 | 0.44 | 0.69 | 0.69 | 0.48 | 0.6 | 0.73 |
| 12 | 0.99 | 1 | 0.97 | 0.43 | 0.55 | 0.52 | 0.47 | 0.6 | 0.78 |
)table";

// Three works classes come first, then six store classes. Index 4, used in the normalising test,
// is therefore R2 Heifer.
const char* const PrimeTableText = R"table(
| month | LT seasonal | 295 kg M Steer | 220 kg LT Heifer | 230 kg M Cow | R1 Heifer | R2 Heifer | MA Cow | R1 Steer | R2 Steer | MA Steer |
| 1 | 0.96 | 1 | 0.99 | 0.78 | 0.58 | 0.56 | 0.4 | 0.7 | 0.57 | 0.55 |
| 2 | 0.95 | 1 | 0.98 | 0.78 | 0.58 | 0.54 | 0.43 | 0.7 | 0.57 | 0.55 |
| 3 | 0.94 | 1 | 0.98 | 0.78 | 0.59 | 0.52 | 0.41 | 0.7 | 0.56 | 0.55 |
| 4 | 0.93 | 1 | 0.98 | 0.77 | 0.56 | 0.5 | 0.46 | 0.67 | 0.55 | 0.54 |
| 5 | 0.95 | 1 | 0.99 | 0.76 | 0.54 | 0.48 | 0.44 | 0.64 | 0.52 | 0.52 |
| 6 | 0.98 | 1 | 0.96 | 0.79 | 0.53 | 0.48 | 0.44 | 0.62 | 0.51 | 0.51 |
| 7 | 1.01 | 1 | 0.97 | 0.8 | 0.54 | 0.49 | 0.43 | 0.63 | 0.52 | 0.52 |
| 8 | 1.06 | 1 | 1.01 | 0.81 | 0.55 | 0.49 | 0.4 | 0.64 | 0.54 | 0.54 |
| 9 | 1.09 | 1 | 1 | 0.79 | 0.54 | 0.49 | 0.39 | 0.62 | 0.54 | 0.54 |
| 10 | 1.09 | 1 | 0.99 | 0.78 | 0.58 | 0.54 | 0.4 | 0.7 | 0.59 | 0.57 |
| 11 | 1.04 | 1 | 0.98 | 0.79 | 0.58 | 0.56 | 0.43 | 0.7 | 0.57 | 0.55 |
| 12 | 1 | 1 | 0.97 | 0.78 | 0.58 | 0.57 | 0.42 | 0.7 | 0.58 | 0.55 |
)table";

// Two works classes, then nine store classes. The October row supplies most of the hand-computed
// prices: seasonal 1.12, lamb relativity 1 and Ewe Lamb relativity 0.42.
const char* const SheepTableText = R"table(
| month | LT seasonal | 15 kg PM Lamb | 24 kg Sheep | Ewe Lamb | Ewe Hogget | MA Ewe | Ram Lamb | Ram Hogget | MA Ram | Wether Lamb | Wether Hogget | MA Wether |
| 1 | 0.93 | 1 | 0.46 | 0.42 | 0.48 | 0.28 | 0.45 | 0.49 | 1.63 | 0.44 | 0.38 | 0.31 |
| 2 | 0.91 | 1 | 0.45 | 0.43 | 0.44 | 0.28 | 0.45 | 0.5 | 1.7 | 0.44 | 0.41 | 0.36 |
| 3 | 0.9 | 1 | 0.47 | 0.43 | 0.4 | 0.28 | 0.45 | 0.52 | 1.74 | 0.44 | 0.41 | 0.37 |
| 4 | 0.91 | 1 | 0.5 | 0.43 | 0.38 | 0.28 | 0.45 | 0.57 | 1.78 | 0.44 | 0.4 | 0.37 |
| 5 | 0.95 | 1 | 0.47 | 0.43 | 0.35 | 0.28 | 0.45 | 0.58 | 1.6 | 0.44 | 0.42 | 0.32 |
| 6 | 0.99 | 1 | 0.5 | 0.42 | 0.36 | 0.29 | 0.44 | 0.59 | 1.5 | 0.43 | 0.43 | 0.32 |
| 7 | 1.02 | 1 | 0.5 | 0.43 | 0.4 | 0.3 | 0.45 | 0.6 | 1.39 | 0.44 | 0.45 | 0.32 |
| 8 | 1.07 | 1 | 0.5 | 0.44 | 0.46 | 0.35 | 0.47 | 0.62 | 1.32 | 0.46 | 0.44 | 0.31 |
| 9 | 1.11 | 1 | 0.51 | 0.45 | 0.46 | 0.35 | 0.47 | 0.63 | 1.24 | 0.46 | 0.4 | 0.28 |
| 10 | 1.12 | 1 | 0.48 | 0.42 | 0.46 | 0.36 | 0.45 | 0.69 | 1.21 | 0.44 | 0.38 | 0.32 |
| 11 | 1.09 | 1 | 0.46 | 0.42 | 0.47 | 0.37 | 0.44 | 0.73 | 1.21 | 0.43 | 0.37 | 0.34 |
| 12 | 1 | 1 | 0.46 | 0.41 | 0.48 | 0.37 | 0.43 | 0.78 | 1.38 | 0.43 | 0.37 | 0.32 |
)table";

// Each band is "minimum carcass weight: increment per kg" and runs up to the next minimum. The
// separators "; " and ": " and the row names are parsed literally, so changing them breaks the
// splitting or the lookup by name.
const char* const IncrementTableText = R"table(
| table | bands |
| Bull | 0: −0.52; 195: −0.3; 220: −0.2; 245: −0.1; 270: −0.09; 295: 0; 320: 0.05; 345: 0.1; 445: 0.05; 545: −0.15 |
| Steer | 0: −0.38; 160: −0.33; 195: −0.28; 220: −0.18; 245: −0.08; 270: 0; 295: 0; 320: 0.05; 345: 0.08 |
| Heifer | 0: −0.15; 195: −0.05; 220: 0; 245: 0.05; 270: 0.1 |
| Cow | 0: −0.35; 145: −0.2; 170: −0.15; 195: −0.1; 220: 0 |
| Stag, Hind (the same) | 0: −1.5; 45: −0.4; 50: −0.2; 55: 0; 60: 0; 65: 0; 70: −0.2; 75: −0.5; 80: −0.7 |
| Lamb | 0: −0.7; 11.5: −0.6; 13.2: 0; 21.3: −0.4; 24.9: −1.6 |
| Sheep | 0: 0; 18.5: 0; 20: 0; 22: 0; 24.5: 0 |
)table";

// Converts one table cell. A cell that is not a number fails the running test but does not stop
// it; the caller then goes on with 0.
float Number(const QString& Cell)
{
    // A copy, because replace works in place and Cell is const. The tables use the typographic
    // minus U+2212, which becomes an ASCII hyphen before the conversion.
    QString text = Cell;
    text.replace(QChar(0x2212), QLatin1Char('-'));
    bool ok = false;
    const float value = text.toFloat(&ok);
    EXPECT_TRUE(ok) << Cell.toStdString();
    return value;
}

// The rows of a table without its header and rule rows.
std::vector<QStringList> DataRows(const char* Text)
{
    // TableRows already leaves out the rule row, so only the header is erased here. The text must
    // hold at least a header, since erasing from an empty vector is undefined.
    std::vector<QStringList> rows = TableRows(Text);
    rows.erase(rows.begin());
    return rows;
}

// A schedule made at a fixed moment (March 2023), so that its price calendar
// runs October 2023 to September 2024.
class StockPrices : public ::testing::Test
{
protected:
    // The order of these members matters: they are constructed from top to bottom, so the clock
    // and the locale are in place before Price is made, and they outlive it.
    TManualClock Clock;
    TLocaleScope Locale{QLocale::c()};
    TPrice Price;
    // Refers into Price and so must be declared after it.
    TStockPrices& Prices = Price.StockPrices();

    // A month code is year x 100 + month. Adding 1 to a December code does not give January
    // (202312 + 1 is 202313), so steps across a year go through AddMonthsToCode.
    static constexpr int October = 202310;

    // Must keep the row order of GroupDefaultsText, because the defaults test walks both lists in
    // step. The pointers refer to the fixture's own schedule.
    std::vector<std::pair<QString, TStockPriceGroup*>> Groups()
    {
        return {{QStringLiteral("bull"), &Prices.Bull()},
                {QStringLiteral("dairy"), &Prices.Dairy()},
                {QStringLiteral("deer"), &Prices.Deer()},
                {QStringLiteral("prime"), &Prices.Prime()},
                {QStringLiteral("sheep"), &Prices.Sheep()}};
    }
};

// Exact float comparison is intended: a default must be the very float that its table text parses
// to, not merely close to it.
TEST_F(StockPrices, NewScheduleCarriesTheDefaultChargesAndBaseIndicators)
{
    const auto rows = DataRows(GroupDefaultsText);
    const auto groups = Groups();
    // Stops the test before rows and groups are indexed together with different lengths.
    ASSERT_EQ(rows.size(), groups.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        ASSERT_EQ(row[0], groups[i].first);
        TStockPriceGroup& group = *groups[i].second;
        EXPECT_EQ(group.BaseIndicator(), Number(row[1])) << row[0].toStdString();
        EXPECT_EQ(group.LongTermOnly(), row[2] == QLatin1String("true"));
        EXPECT_EQ(group.Charges().Transport().Purchase(), Number(row[3]));
        EXPECT_EQ(group.Charges().Commission().Purchase(), Number(row[4]));
        EXPECT_EQ(group.Charges().Commission().Store(), Number(row[5]));
        EXPECT_EQ(group.Charges().KillCharge(), Number(row[6]));
        // The table has columns for four of the ten charges. The remaining six must be 0, so a
        // newly introduced default among them is noticed here.
        const TSaleCharges& c = group.Charges();
        for (float other : {c.Commission().Works(), c.Headage().Purchase(), c.Headage().Store(),
                            c.Headage().Works(), c.Transport().Store(), c.Transport().Works()})
            EXPECT_EQ(other, 0);
    }
    // A schedule made in March 2023 starts its run and its display in the following October.
    EXPECT_EQ(Price.PriceCal().Run().Start1Code(), October);
    EXPECT_EQ(Price.PriceCal().Display().Start1Code(), October);
    EXPECT_EQ(Price.PriceCal().Display().Count(), 12);
}

TEST_F(StockPrices, NewScheduleCarriesTheDefaultLongTermTables)
{
    // Pairs each table with its group. The dairy group is later recognised by its address, because
    // its columns have another meaning.
    const std::pair<const char*, TStockPriceGroup*> tables[] = {
        {BullTableText, &Prices.Bull()},   {DairyTableText, &Prices.Dairy()}, {DeerTableText, &Prices.Deer()},
        {PrimeTableText, &Prices.Prime()}, {SheepTableText, &Prices.Sheep()},
    };
    for (const auto& [text, group] : tables) {
        // Keeps the header, unlike DataRows, because the captions are checked too; the data
        // therefore starts at row 1.
        const auto rows = TableRows(text);
        const QStringList& header = rows.front();
        // The 2 stands for the month and LT seasonal columns in front of the classes. A mismatch
        // ends the test here, before the header and rows would be indexed out of range.
        ASSERT_EQ(header.size(), 2 + group->Count());
        for (int i = 0; i < group->Count(); ++i)
            EXPECT_EQ(group->ClassByIndex(i).Caption(), header[2 + i]);
        const bool dairy = group == &Prices.Dairy();
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const QStringList& row = rows[r];
            const int month = row[0].toInt();
            EXPECT_EQ(group->LTSeasonal(month), Number(row[1]))
                << header[2].toStdString() << " month " << month;
            for (int i = 0; i < group->Count(); ++i) {
                TStockPriceClass& priced = group->ClassByIndex(i);
                const float value = Number(row[2 + i]);
                // The dairy cells are prices relative to the base, so the product is compared: the
                // January 220 kg LT Heifer is 0.98 x 4 = 3.92. The relativity behind it is a
                // rounded quotient, hence the tolerant comparison; the other groups hold the table
                // value itself.
                if (dairy)
                    EXPECT_FLOAT_EQ(priced.LTPricePerKg(month), value * group->BaseIndicator())
                        << priced.Caption().toStdString() << " month " << month;
                else
                    EXPECT_EQ(priced.LTRelativity(month), value)
                        << priced.Caption().toStdString() << " month " << month;
            }
        }
    }
    // Follows from the dairy table: its first class column equals the seasonal column, which gives
    // relativity 1, and the calf's 0.23 x 4 gives 0.92 in each calendar month.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_FLOAT_EQ(Prices.Dairy().IndicatorClass().LTRelativity(month), 1);
        EXPECT_FLOAT_EQ(Prices.Dairy().Bobby().PricePerKg(202300 + month), 0.92f);
    }
}

// Compares the increment list of each of the eleven works classes, band by band, with its table
// row, then makes sure that the store classes have no list.
TEST_F(StockPrices, DefaultIncrementsOfEachWorksClass)
{
    // Maps a table row name to its bands in ascending order. In each pair the minimum weight comes
    // first and the increment second, the reverse of their order in the record.
    std::map<QString, std::vector<std::pair<float, float>>> bands;
    for (const QStringList& row : DataRows(IncrementTableText)) {
        for (const QString& band : row[1].split(QStringLiteral("; "))) {
            const QStringList parts = band.split(QStringLiteral(": "));
            bands[row[0]].push_back({Number(parts[0]), Number(parts[1])});
        }
    }
    // Must equal the first cell of the row exactly, because a name that is not found makes
    // bands.at throw.
    const QString deer = QStringLiteral("Stag, Hind (the same)");
    // The class caption does not decide the row: dairy class 0 is captioned "295 kg M Bull" but
    // has the Steer increments, while the bull group's class of the same caption has the Bull
    // ones.
    const std::pair<TStockPriceClass*, QString> classes[] = {
        {&Prices.Bull().ClassByIndex(0), "Bull"},    {&Prices.Dairy().ClassByIndex(0), "Steer"},
        {&Prices.Dairy().ClassByIndex(1), "Heifer"}, {&Prices.Dairy().ClassByIndex(2), "Cow"},
        {&Prices.Prime().ClassByIndex(0), "Steer"},  {&Prices.Prime().ClassByIndex(1), "Heifer"},
        {&Prices.Prime().ClassByIndex(2), "Cow"},    {&Prices.Deer().ClassByIndex(0), deer},
        {&Prices.Deer().ClassByIndex(1), deer},      {&Prices.Sheep().ClassByIndex(0), "Lamb"},
        {&Prices.Sheep().ClassByIndex(1), "Sheep"},
    };
    for (const auto& [priced, table] : classes) {
        const auto& expected = bands.at(table);
        const TScheduleIncrementList* list = priced->Increments();
        // Fatal on a difference, because the loop below indexes the expected bands by the list's
        // own count.
        ASSERT_EQ(list->Count(), static_cast<int>(expected.size())) << priced->Caption().toStdString();
        for (int i = 0; i < list->Count(); ++i) {
            EXPECT_EQ(list->Increments(i)->MinCwt(), expected[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(list->Increments(i)->Increment(), expected[static_cast<std::size_t>(i)].second);
        }
    }
    // Sheep bands start at weights such as 18.5, so their format keeps one decimal; cattle bands
    // start at whole kilograms.
    EXPECT_EQ(Prices.Sheep().ClassByIndex(1).Increments()->LwtFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(Prices.Bull().ClassByIndex(0).Increments()->LwtFormat(), QStringLiteral("0"));
    // Works classes come first in a group, so store classes start at WorksCount(). Counting them
    // proves that the loop really ran: bull 3, dairy 7, deer 6, prime 6 and sheep 9 make 31.
    int stores = 0;
    for (const auto& [name, group] : Groups())
        for (int i = group->WorksCount(); i < group->Count(); ++i, ++stores)
            EXPECT_EQ(group->ClassByIndex(i).Increments(), nullptr) << "store classes have no increments";
    EXPECT_EQ(stores, 31) << "the five groups' store classes";
}

TEST_F(StockPrices, APrimeLambCarcassInOctoberPricesFromTheLongTermTables)
{
    // Age 5 as a works animal selects the lamb class; for sheep at the works the age decides and
    // not the age class.
    TStockPriceClass& lamb = *Prices.FindClass(sxEwe, 5, 1, true);
    ASSERT_EQ(lamb.Caption(), QStringLiteral("15 kg PM Lamb"));
    EXPECT_EQ(lamb.PricePerKg(October), 6.16f) << "1 x 5.5 x 1.12";
    // While a group is long-term only, the year in the code has no influence, so a month well
    // before the schedule gives the same price.
    EXPECT_EQ(lamb.PricePerKg(201510), 6.16f) << "every year alike";
    EXPECT_EQ(lamb.AdjustedPricePerKg(October, 15), 6.16f)
        << "15 kg lies in the band from 13.2 kg, no increment";
    // 22 kg lies between the minimums 21.3 and 24.9, so the band from 21.3 applies: 6.16 - 0.4 =
    // 5.76.
    EXPECT_FLOAT_EQ(lamb.AdjustedPricePerKg(October, 22), 6.16f - 0.4f);
    // A minimum belongs to the band it opens. Exactly 24.9 kg already gets -1.6, giving 4.56,
    // while 13.1 kg on the next line still falls in the band from 11.5.
    EXPECT_FLOAT_EQ(lamb.AdjustedPricePerKg(October, 24.9f), 6.16f - 1.6f);
    EXPECT_FLOAT_EQ(lamb.AdjustedPricePerKg(October, 13.1f), 6.16f - 0.6f);
    // 15 kg x 6.16 is 92.4, and the kill charge of 2 leaves 90.4 per head.
    EXPECT_FLOAT_EQ(lamb.PricePerHead(October, 15, false, false), 15 * 6.16f - 2)
        << "the sheep kill charge; no works commission";
    // 24.9 kg is chosen because the increment would matter there: the valuation is 153.384, while
    // a price with the -1.6 increment would give only 113.544.
    EXPECT_FLOAT_EQ(lamb.CapitalValuePerHead(October, 24.9f), 24.9f * 6.16f)
        << "no increments in a valuation";
}

// Checks how the trade and the kind of class select the charges. Commission is a percentage of the
// gross, while headage, transport and kill charge are dollars per head; a transfer carries no
// charges at all.
TEST_F(StockPrices, PricePerHeadForEachTrade)
{
    // The nine purchase, store and works rates are all different, so taking a rate from the wrong
    // trade changes the result.
    TSaleCharges& charges = Prices.Sheep().Charges();
    charges.Commission().SetPurchase(1);
    charges.Commission().SetStore(5);
    charges.Commission().SetWorks(2);
    charges.Headage().SetPurchase(0.5f);
    charges.Headage().SetStore(0.75f);
    charges.Headage().SetWorks(0.25f);
    charges.Transport().SetPurchase(1.5f);
    charges.Transport().SetStore(2.5f);
    charges.Transport().SetWorks(3);
    charges.SetKillCharge(2);
    TStockPriceClass& works = Prices.Sheep().ClassByIndex(TSheepPrices::WorksLambIndex);
    TStockPriceClass& store = Prices.Sheep().ClassByIndex(TSheepPrices::EweLambIndex);
    const float worksGross = 15 * 6.16f;                  // 92.4
    const float storeGross = 35 * (0.42f * 5.5f * 1.12f); // 90.552
    struct Case
    {
        const char* What;
        TStockPriceClass& Priced;
        float Wt;
        bool Purchase;
        bool Transfer;
        float Expected;
    };
    // Worked through, the works sale is 92.4 x 0.98 - 3 - 0.25 - 2 = 85.302 and the store sale
    // 90.552 x 0.95 - 2.5 - 0.75 = 82.7744. In the store purchase transport is added instead of
    // deducted: 90.552 x 0.99 + 1.5 - 0.5 = 90.64648.
    const Case cases[] = {
        {"works transfer", works, 15, false, true, worksGross},
        {"store transfer", store, 35, true, true, storeGross},
        {"works sale", works, 15, false, false, worksGross * 0.98f - 3 - 0.25f - 2},
        {"works purchase takes the works charges", works, 15, true, false,
         worksGross * 0.98f - 3 - 0.25f - 2},
        {"store purchase", store, 35, true, false, storeGross * 0.99f + 1.5f - 0.5f},
        {"store sale", store, 35, false, false, storeGross * 0.95f - 2.5f - 0.75f},
    };
    // A tolerance is needed because the expected values round their float steps in an order of
    // their own.
    for (const Case& c : cases)
        EXPECT_NEAR(c.Priced.PricePerHead(October, c.Wt, c.Purchase, c.Transfer), c.Expected, 1e-4) << c.What;

    // The price per head has no floor: 90.552 - 3 - 0.25 - 200 is about -112.7. The price per kg
    // on the last line does have one.
    charges.SetKillCharge(200);
    EXPECT_LT(works.PricePerHead(October, 15, false, false), 0) << "charges may exceed the gross";
    // Increment 4 is the band from 24.9 kg, so at 30 kg the sum would be 6.16 - 20 = -13.84, which
    // is returned as 0.
    works.Increments()->SetIncrement(4, -20);
    EXPECT_EQ(works.AdjustedPricePerKg(October, 30), 0) << "an increment never drives the price below 0";
}

// Covers both lookups. For the works, sex and age choose the class; for store stock, sex and age
// class do, except that young dairy animals become Bobby Calf in either case.
TEST_F(StockPrices, FindClassBySexAgeAndAgeClass)
{
    struct Case
    {
        TSexType Sex;
        float Age;
        int AgeClass;
        bool Works;
        TStockPriceGroup* Group;
        const char* Caption;
    };
    // Several rows sit on a limit: sheep change class between 14 and 14.5, heifers become cows at
    // 37, and dairy animals leave Bobby Calf at 6. Some age classes deliberately disagree with the
    // age, such as 3 at age 14, to show that the works lookup ignores them. Mixed sexes fall into
    // the male classes.
    const Case cases[] = {
        {sxEwe, 14, 3, true, &Prices.Sheep(), "15 kg PM Lamb"},
        {sxWether, 14.5f, 1, true, &Prices.Sheep(), "24 kg Sheep"},
        {sxEwe, 6, 1, false, &Prices.Sheep(), "Ewe Lamb"},
        {sxEwe, 18, 2, false, &Prices.Sheep(), "Ewe Hogget"},
        {sxEwe, 40, 3, false, &Prices.Sheep(), "MA Ewe"},
        {sxRam, 6, 1, false, &Prices.Sheep(), "Ram Lamb"},
        {sxMixedSheep, 30, 3, false, &Prices.Sheep(), "MA Ram"},
        {sxWether, 18, 2, false, &Prices.Sheep(), "Wether Hogget"},
        {sxBull, 20, 2, true, &Prices.Bull(), "295 kg M Bull"},
        {sxBull, 20, 2, false, &Prices.Bull(), "R2 Bull"},
        {sxHeifer, 36.9f, 3, true, &Prices.Prime(), "220 kg LT Heifer"},
        {sxHeifer, 37, 3, true, &Prices.Prime(), "230 kg M Cow"},
        {sxHeifer, 8, 1, false, &Prices.Prime(), "R1 Heifer"},
        {sxHeifer, 50, 3, false, &Prices.Prime(), "MA Cow"},
        {sxSteer, 20, 2, true, &Prices.Prime(), "295 kg M Steer"},
        {sxMixedBeef, 20, 2, false, &Prices.Prime(), "R2 Steer"},
        {sxHind, 30, 3, true, &Prices.Deer(), "60 kg Hind"},
        {sxHind, 10, 1, false, &Prices.Deer(), "R1 Hind"},
        {sxStag, 30, 3, true, &Prices.Deer(), "60 kg AP Stag"},
        {sxMixedDeer, 40, 3, false, &Prices.Deer(), "MA Stag"},
        {sxDairyHeifer, 5.9f, 1, true, &Prices.Dairy(), "Bobby Calf"},
        {sxMixedDairy, 0, 1, false, &Prices.Dairy(), "Bobby Calf"},
        {sxDairyHeifer, 6, 1, true, &Prices.Dairy(), "220 kg LT Heifer"},
        {sxDairyHeifer, 37, 3, true, &Prices.Dairy(), "230 kg M Cow"},
        {sxDairyHeifer, 20, 2, false, &Prices.Dairy(), "R2 Heifer"},
        {sxDairyBull, 20, 2, true, &Prices.Dairy(), "295 kg M Bull"},
        {sxMixedDairy, 40, 3, false, &Prices.Dairy(), "MA Bull"},
    };
    for (const Case& c : cases) {
        TStockPriceClass* found = Prices.FindClass(c.Sex, c.Age, c.AgeClass, c.Works);
        ASSERT_NE(found, nullptr) << c.Caption;
        EXPECT_EQ(found->Caption(), QLatin1String(c.Caption)) << c.Sex << ", " << c.Age;
        // The caption alone is not enough: "R2 Bull" exists in both the bull and dairy groups, and
        // "230 kg M Cow" in both prime and dairy.
        EXPECT_EQ(&found->Group(), c.Group) << c.Caption;
    }
    // A store lookup with an age class outside the known ones yields null, so callers must test
    // the result before using it.
    EXPECT_EQ(Prices.FindClass(sxEwe, 10, 0, false), nullptr) << "no age class 0";
}

// Follows one group through the monthly rules. The raw indicator is carried forward and multiplied
// by market factors, and the indicator is the raw value times the month's seasonal factor. The
// steps build on each other, so their order cannot be changed.
TEST_F(StockPrices, MonthlyIndicatorsFollowTheirMarketFactors)
{
    TStockPriceGroup& sheep = Prices.Sheep();
    TStockPriceClass& eweLamb = sheep.ClassByIndex(TSheepPrices::EweLambIndex);
    // Monthly values take effect only once the group no longer prices from the long-term tables
    // alone.
    sheep.SetLongTermOnly(false);
    // No monthly data: the base indicator, whatever the season.
    EXPECT_FLOAT_EQ(sheep.Indicators(202403), 5.5f);
    // March has a long-term seasonal of 0.9, yet it does not appear here: without data the price
    // is 5.5 x 0.43 = 2.365.
    EXPECT_FLOAT_EQ(eweLamb.PricePerKg(202403), 5.5f * 0.43f);

    // January starts the data at 6; March then multiplies the value carried through February by
    // 1.1, giving 6.6, which stays in force afterwards.
    sheep.SetRawIndicators(202401, 6);
    sheep.SetRawMarket(202403, 1.1f);
    EXPECT_EQ(sheep.EarliestDataMonth(), 202401);
    // The division undoes the seasonal factor, so that raw x seasonal comes back to the base of
    // 5.5. December's factor is 1.
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202312), 5.5f / 1.0f) << "before the data: base / seasonal";
    EXPECT_EQ(sheep.RawIndicators(202401), 6);
    EXPECT_EQ(sheep.RawIndicators(202402), 6) << "a month without a factor keeps the one before";
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202403), 6.6f);
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202405), 6.6f);
    EXPECT_FLOAT_EQ(sheep.RawMarket(202403), 1.1f);
    EXPECT_EQ(sheep.RawMarket(202404), 1);
    // Here the raw value no longer comes from the base, so March's long-term factor does count:
    // 6.6 x 0.9 = 5.94.
    EXPECT_FLOAT_EQ(sheep.Indicators(202403), 6.6f * 0.9f);
    EXPECT_FLOAT_EQ(eweLamb.PricePerKg(202403), 0.43f * 6.6f * 0.9f);

    sheep.SetSeasonal(202403, 1.5f);
    EXPECT_FLOAT_EQ(sheep.Indicators(202403), 6.6f * 1.5f) << "a month's own seasonal factor wins";

    // A month holds either a raw indicator or a market factor. With the factor gone, RawMarket is
    // derived from the neighbouring values: March's 7 over February's 6.
    sheep.SetRawIndicators(202403, 7);
    EXPECT_FALSE(sheep.HasMarket(202403)) << "writing a raw indicator clears the month's factor";
    EXPECT_FLOAT_EQ(sheep.RawMarket(202403), 7.0f / 6);

    sheep.SetRawMarket(202312, 2);
    EXPECT_EQ(sheep.EarliestDataMonth(), 202312)
        << "a market factor before the first indicator starts the data";
}

TEST_F(StockPrices, TheGroupsTableIndicatorsAndDrops)
{
    TStockPriceGroup& sheep = Prices.Sheep();
    sheep.SetLongTermOnly(false);
    // Two works classes give this row layout: a heading at row 0, works at 1 and 2, a gap at 3 and
    // the nine store classes at 4 to 12, which makes RowCount 13.
    const int works = sheep.WorksCount();
    ASSERT_GT(works, 0);
    EXPECT_EQ(&sheep.WorksClass(1), &sheep.ClassByIndex(1));
    EXPECT_EQ(&sheep.StoreClass(0), &sheep.ClassByIndex(works));
    EXPECT_EQ(sheep.RowCount(), sheep.Count() + 2);
    struct RowCase
    {
        int Row;
        TStockPriceClass* Class;
    };
    // Tests both ends of each block. Heading, gap and rows outside the table, including -1, answer
    // null.
    for (const RowCase& c :
         {RowCase{0, nullptr}, RowCase{1, &sheep.WorksClass(0)}, RowCase{works, &sheep.WorksClass(works - 1)},
          RowCase{works + 1, nullptr}, RowCase{works + 2, &sheep.StoreClass(0)},
          RowCase{sheep.RowCount() - 1, &sheep.StoreClass(sheep.StoreCount() - 1)},
          RowCase{sheep.RowCount(), nullptr}, RowCase{-1, nullptr}})
        EXPECT_EQ(sheep.RowClass(c.Row), c.Class) << c.Row;

    // The price calendar's display starts in July 2023: June is the
    // initial month.
    Price.PriceCal().Display().SetStart1Code(202307);
    Price.PriceCal().Display().SetCount(12);
    // The initial month is the one before the display starts. The indicator set there is the
    // reference for Market and IndicatorAdj below, hence the fatal check.
    ASSERT_EQ(sheep.InitialCode(), 202306);
    sheep.SetRawIndicators(202306, 5);
    EXPECT_EQ(sheep.FirstIndicatorMonth(), 202306);
    // Market is measured against the initial month: June's raw 5 x 1.2 makes 6 in August.
    sheep.SetMarket(202308, 1.2f);
    EXPECT_FLOAT_EQ(sheep.Market(202308), 1.2f) << "the raw indicator over the initial one";
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202308), 6);
    // The caller gives the seasonal price, and the month's factor is divided out before it is
    // kept: 9 / 1.12 is about 8.04 for October.
    sheep.SetIndicators(202310, 9);
    EXPECT_FLOAT_EQ(sheep.Indicators(202310), 9);
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202310), 9 / sheep.Seasonal(202310));
    EXPECT_EQ(sheep.LastIndicatorMonth(), 202310);
    // A percentage of the initial month's indicator, which is 5 x 0.99 = 4.95, so October stands
    // at about 182.
    EXPECT_FLOAT_EQ(sheep.IndicatorAdj(202310), 9 * 100 / sheep.Indicators(202306));
    float seasons = 0;
    for (int m = 1; m <= 12; ++m)
        seasons += sheep.LTSeasonal(m);
    // Both totals agree because twelve consecutive months contain each calendar month once; with
    // another display length they could differ.
    EXPECT_FLOAT_EQ(sheep.LTSeasonalTot(), seasons);
    EXPECT_FLOAT_EQ(sheep.SeasonalTot(), seasons) << "a display of twelve months without its own factors";

    // The two relativities are put in different classes, one store and one works, because the
    // first and last month are sought over the whole group.
    sheep.StoreClass(0).SetRelativity(202309, 0.8f);
    sheep.WorksClass(0).SetRelativity(202402, 0.9f);
    EXPECT_EQ(sheep.FirstRelativityMonth(), 202309);
    EXPECT_EQ(sheep.LastRelativityMonth(), 202402);
    // The flags choose what is dropped: first indicators, then relativities. October's indicator
    // goes, and the last indicator month falls back to June even though August's market factor
    // survives.
    sheep.DropAfter(202309, true, false);
    EXPECT_EQ(sheep.LastIndicatorMonth(), 202306);
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202308), 6) << "the market factor before the code stays";
    EXPECT_EQ(sheep.LastRelativityMonth(), 202402) << "the relativities stay";
    // The month given is itself kept: September stays and February goes. DropBefore likewise
    // removes only earlier months.
    sheep.DropAfter(202309, false, true);
    EXPECT_EQ(sheep.LastRelativityMonth(), 202309);
    sheep.DropBefore(202307, true, true);
    // 0 is the answer when no month is left.
    EXPECT_EQ(sheep.FirstIndicatorMonth(), 0);
    EXPECT_EQ(sheep.FirstRelativityMonth(), 202309);
    sheep.DropBefore(202310, false, true);
    EXPECT_EQ(sheep.FirstRelativityMonth(), 0);
}

// An override fixes a price and the relativity is derived from it; a relativity works the other
// way round. The same pair exists for single months and for the long-term tables.
TEST_F(StockPrices, OverridesAndRelativities)
{
    TStockPriceGroup& bull = Prices.Bull();
    TStockPriceClass& r1 = bull.ClassByIndex(TBullPrices::R1BullIndex);
    bull.SetLongTermOnly(false);
    // Zero is a real price here and must remain distinguishable from having no override.
    r1.SetPriceOverride(202401, 0);
    EXPECT_TRUE(r1.HasPriceOverride(202401)) << "a stored 1 is a price of 0, and set";
    EXPECT_EQ(r1.PricePerKg(202401), 0);
    EXPECT_EQ(r1.Relativity(202401), 0);
    r1.SetPriceOverride(202402, 3);
    // The group has no monthly data, so the indicator is the base: 3 / 3.75 = 0.8, the same
    // relativity that is entered for March on the next line.
    EXPECT_FLOAT_EQ(r1.Relativity(202402), 3 / bull.Indicators(202402));
    r1.SetRelativity(202403, 0.8f);
    EXPECT_FLOAT_EQ(r1.PricePerKg(202403), 0.8f * bull.Indicators(202403));

    // The long-term override is kept but has no effect yet, so May still shows its table value of
    // 0.61. It appears once the group returns to long-term pricing.
    r1.SetLTPriceOverride(5, 2.5f);
    EXPECT_FALSE(r1.HasLTPriceOverride(5)) << "only while the group prices from the long-term tables";
    EXPECT_EQ(r1.LTRelativity(5), 0.61f);
    bull.SetLongTermOnly(true);
    EXPECT_TRUE(r1.HasLTPriceOverride(5));
    EXPECT_EQ(r1.PricePerKg(202405), 2.5f);
    // May's long-term indicator is 0.96 x 3.75 = 3.6, so the fixed price of 2.5 corresponds to a
    // relativity of about 0.694.
    EXPECT_FLOAT_EQ(r1.LTRelativity(5), 2.5f / (0.96f * 3.75f));

    // Clears the monthly overrides and relativities and sets the long-term relativities to 1, not
    // back to the built-in table, where January is 0.93.
    r1.ResetRelativities();
    EXPECT_FALSE(r1.HasPriceOverride(202401));
    EXPECT_FALSE(r1.HasRelativity(202403));
    EXPECT_EQ(r1.LTRelativity(1), 1);
}

TEST_F(StockPrices, CapitalValueByPriceStockClass)
{
    // The number runs over store classes only: sheep from 0 to 8, cows and heifers from 9, bulls
    // from 12, steers from 15 and deer from 18 to 23. The cases pin the ends of these runs, so a
    // class inserted in between is noticed.
    const std::pair<int, const char*> classes[] = {
        {0, "Ewe Lamb"}, {8, "MA Wether"}, {9, "R1 Heifer"}, {11, "MA Cow"},  {12, "R1 Bull"},
        {14, "MA Bull"}, {15, "R1 Steer"}, {17, "MA Steer"}, {18, "R1 Hind"}, {23, "MA Stag"}};
    for (const auto& [stockClass, caption] : classes)
        EXPECT_EQ(Prices.PriceStockClass(stockClass)->Caption(), QLatin1String(caption)) << stockClass;
    EXPECT_EQ(Prices.PriceStockClass(24), nullptr);
    // Number 0 is Ewe Lamb: 30 x 0.42 x 5.5 x 1.12 = 77.616. A number without a class, such as -1
    // on the next line, is worth 0 and does not fail.
    EXPECT_FLOAT_EQ(Prices.GetCapitalValueByPriceStockClass(October, 0, 30), 30 * 0.42f * 5.5f * 1.12f);
    EXPECT_EQ(Prices.GetCapitalValueByPriceStockClass(October, -1, 30), 0);
}

// The factor applies to the base indicator and to the charges, percentages included. Monthly
// indicators and relativities stay, so months with their own data keep their price per kg.
TEST_F(StockPrices, ScaleChangesChargesAndBaseOnly)
{
    Prices.Sheep().SetRawIndicators(202401, 6);
    Prices.Scale(1.1f);
    EXPECT_FLOAT_EQ(Prices.Sheep().BaseIndicator(), 6.05f);
    EXPECT_FLOAT_EQ(Prices.Sheep().Charges().Commission().Store(), 6.05f) << "5.5 % becomes 6.05 %";
    EXPECT_FLOAT_EQ(Prices.Deer().Charges().KillCharge(), 17.6f);
    EXPECT_EQ(Prices.Sheep().RawIndicators(202401), 6);
    EXPECT_EQ(Prices.Sheep().ClassByIndex(2).LTRelativity(1), 0.42f);
}

TEST_F(StockPrices, QAStringShowsTheBaseOrTheMeanIndicator)
{
    EXPECT_EQ(Prices.Sheep().QAString(), QStringLiteral("$5.50 (LT)"));
    Prices.Bull().SetLongTermOnly(false);
    // With a factor of 1 in each of the twelve months from October, each indicator equals the
    // base, and so does the mean that replaces the "(LT)" text.
    for (int m = 1; m <= 12; ++m)
        Prices.Bull().SetSeasonal(AddMonthsToCode(October, m - 1), 1);
    EXPECT_EQ(Prices.Bull().QAString(), QStringLiteral("$3.75"));
}

// Normalising writes explicit monthly values where they were implied so far; the prices per kg
// must come out the same.
TEST_F(StockPrices, NormaliseMonthsKeepsEveryPrice)
{
    TStockPriceGroup& prime = Prices.Prime();
    prime.SetLongTermOnly(false);
    // The run begins in October, so its first two months precede the data. The rest mixes a
    // carried value, a market factor and one class's own relativity, so several price rules are
    // covered.
    prime.SetRawIndicators(202312, 4);
    prime.SetRawMarket(202402, 1.05f);
    prime.ClassByIndex(4).SetRelativity(202403, 0.7f);
    std::vector<float> before;
    // Collected by month and then by class; the second pass must use the same order, because the
    // two lists are compared by position.
    ForEachMonthCode(Prices.RunRange(), [&](int Code) {
        for (int i = 0; i < prime.Count(); ++i)
            before.push_back(prime.ClassByIndex(i).PricePerKg(Code));
    });
    Price.NormaliseMonths();
    std::vector<float> after;
    ForEachMonthCode(Prices.RunRange(), [&](int Code) {
        EXPECT_TRUE(prime.HasIndicator(Code)) << Code;
        for (int i = 0; i < prime.Count(); ++i)
            after.push_back(prime.ClassByIndex(i).PricePerKg(Code));
    });
    // 12 months x 9 classes are 108 prices. Without this check, two empty lists would also compare
    // as equal.
    ASSERT_EQ(before.size(), static_cast<std::size_t>(12 * prime.Count()))
        << "each class in the twelve months";
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_FLOAT_EQ(after[i], before[i]) << i;
    EXPECT_FALSE(Prices.Dairy().HasIndicator(October)) << "the dairy group is left as it is";
}

// The record of a new schedule's stock prices, written field by field from
// the reference tables.
TStream DefaultStockPricesImage()
{
    // Parsed again as in the increments test: row name to (minimum, increment) pairs.
    std::map<QString, std::vector<std::pair<float, float>>> bands;
    for (const QStringList& row : DataRows(IncrementTableText))
        for (const QString& band : row[1].split(QStringLiteral("; "))) {
            const QStringList parts = band.split(QStringLiteral(": "));
            bands[row[0]].push_back({Number(parts[0]), Number(parts[1])});
        }
    const QString deer = QStringLiteral("Stag, Hind (the same)");
    const auto defaults = DataRows(GroupDefaultsText);
    // Describes one group of the record: its row in GroupDefaultsText, its long-term table, the
    // increment rows of its works classes in class order, and whether its cells include the
    // season.
    struct TGroupText
    {
        int DefaultsRow;
        const char* Table;
        std::vector<QString> WorksBands;
        bool Dairy;
    };
    // This is the order of the groups in the record, with dairy last. It differs from the defaults
    // table, so DefaultsRow names each row explicitly.
    const TGroupText groups[] = {
        {0, BullTableText, {"Bull"}, false},
        {2, DeerTableText, {deer, deer}, false},
        {3, PrimeTableText, {"Steer", "Heifer", "Cow"}, false},
        {4, SheepTableText, {"Lamb", "Sheep"}, false},
        {1, DairyTableText, {"Steer", "Heifer", "Cow"}, true},
    };
    TStream s;
    for (const TGroupText& group : groups) {
        const QStringList& d = defaults[static_cast<std::size_t>(group.DefaultsRow)];
        // The fields must follow in exactly this order, as nothing in the bytes identifies them.
        // The defaults row is therefore read out of sequence: columns 4, 5, 6 and then 3.
        s.WriteSingle(Number(d[4])); // commission: purchase, store, works
        s.WriteSingle(Number(d[5]));
        s.WriteSingle(0);
        WriteSingles(s, 3);          // headage
        s.WriteSingle(Number(d[6])); // kill charge
        s.WriteSingle(Number(d[3])); // transport: purchase, store, works
        WriteSingles(s, 2);
        WriteMonthArray(s, CurrentFileVersion); // indicators
        s.WriteBoolean(true);
        s.WriteSingle(Number(d[1]));
        WriteMonthArray(s, CurrentFileVersion); // seasonal
        WriteMonthArray(s, CurrentFileVersion); // market
        const auto rows = DataRows(group.Table);
        // The long-term seasonal is written as its distance from 1: October's 1.12 for sheep
        // becomes -0.12.
        for (const QStringList& row : rows)
            s.WriteSingle(1 - Number(row[1]));
        const int classes = static_cast<int>(rows.front().size()) - 2;
        for (int i = 0; i < classes; ++i) {
            // Each class has two empty month arrays, twelve long-term relativities and twelve more
            // singles, followed by the increments if it is a works class.
            WriteMonthArray(s, CurrentFileVersion);
            WriteMonthArray(s, CurrentFileVersion);
            for (const QStringList& row : rows) {
                // An indicator class is reset to 1 only when it is read.
                const float value = Number(row[2 + i]);
                // The double subtraction is deliberate. The factor has been through the form 1 -
                // x, and floats do not always return from it unchanged; repeating the rounding is
                // needed for identical bytes. January's 220 kg LT Heifer becomes 0.98 / 0.97,
                // about 1.01.
                s.WriteSingle(group.Dairy ? value / (1 - (1 - Number(row[1]))) : value);
            }
            WriteSingles(s, 12);
            // Works classes come first, so an index below the number of band names marks one.
            // Store classes write nothing here, not even a count of 0.
            if (i < static_cast<int>(group.WorksBands.size())) {
                const auto& list = bands.at(group.WorksBands[static_cast<std::size_t>(i)]);
                s.WriteInt32(static_cast<std::int32_t>(list.size()));
                // In the record the increment precedes the minimum weight, the reverse of the
                // table.
                for (const auto& [minimum, increment] : list) {
                    s.WriteSingle(increment);
                    s.WriteSingle(minimum);
                }
            }
        }
    }
    return s;
}

// The save mode must not influence this record: the three modes have to give the same bytes, built
// independently from the reference tables.
TEST_F(StockPrices, WritesTheNewestRecordInEverySaveMode)
{
    const std::vector<int> expected = BytesOf(DefaultStockPricesImage());
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Prices.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << "save mode " << mode;
    }
}

// Changes values of several kinds, then writes, reads and writes again. A field that is lost or
// misplaced on reading makes the second record differ from the first.
TEST_F(StockPrices, ReadsItsOwnRecordBack)
{
    TSheepPrices& sheep = Prices.Sheep();
    sheep.SetLongTermOnly(false);
    sheep.SetRawIndicators(202401, 6);
    sheep.SetSeasonal(202402, 1.2f);
    sheep.SetRawMarket(202403, 1.1f);
    sheep.SetLTSeasonal(4, 0.8f);
    sheep.ClassByIndex(3).SetPriceOverride(202405, 2);
    sheep.ClassByIndex(3).SetLTPriceOverride(6, 4);
    sheep.ClassByIndex(0).Increments()->SetIncrement(2, 0.3f);
    TStream written;
    Prices.WriteStream(written);

    // A new schedule starts from the defaults, so the changed values can reach it only through the
    // stream.
    TPrice other;
    TStream stream(written.Data());
    other.StockPrices().ReadStream(stream);
    // Left-over bytes would shift whatever follows this record in a larger stream.
    EXPECT_TRUE(stream.AtEnd());
    TStream again;
    other.StockPrices().WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(written));
}

// Reads records of older versions. TOldImage describes the content, and a test sets only the
// fields that matter to it.
class OldStockPrices : public StockPrices
{
protected:
    void Read(const TOldImage& Image) { Read(Image, Prices); }
    // Takes the target as a parameter so that a test can read a second image into a new schedule,
    // untouched by the first.
    static void Read(const TOldImage& Image, TStockPrices& Target)
    {
        TStream stream = Image.Build();
        // ReadStream is not told the version; it is in force through this scope, which must
        // therefore live until reading is finished.
        TReadingVersionScope version(Image.Version);
        Target.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd()) << Image.Version;
    }
};

// Such records yield no base of their own. It is computed as the first indicator times that
// month's long-term seasonal, separately for each group, so one indicator of 5 gives 5, 4.95 and
// 5.05.
TEST_F(OldStockPrices, BeforeVersion6358TheBaseIsTheFirstIndicatorAndPricesStayLongTerm)
{
    TOldImage image{6357};
    // Two months, to show that the earliest one counts and February's 6 does not.
    image.Indicators = {{202312, 5}, {202402, 6}};
    Read(image);
    EXPECT_TRUE(Prices.Sheep().LongTermOnly());
    EXPECT_FLOAT_EQ(Prices.Sheep().BaseIndicator(), 5 * 1.0f) << "December's seasonal factor is 1";
    EXPECT_FLOAT_EQ(Prices.Bull().BaseIndicator(), 5 * 0.99f);
    EXPECT_FLOAT_EQ(Prices.Sheep().LTSeasonal(10), 1.12f) << "the new schedule's tables stay";
    EXPECT_FLOAT_EQ(Prices.Dairy().BaseIndicator(), 5 * 1.01f);

    // The base becomes 0 here and does not keep the new schedule's 5.5.
    TPrice other;
    Read(TOldImage{6357}, other.StockPrices());
    EXPECT_EQ(other.StockPrices().Sheep().BaseIndicator(), 0) << "no indicators, no base";
}

// From this version the base is taken from the record as it stands: 3, although an indicator of 5
// is present. The built-in seasonal and relativity tables are replaced as well.
TEST_F(OldStockPrices, Version6360IsReadAsWritten)
{
    TOldImage image{6360};
    image.Indicators = {{202312, 5}};
    Read(image);
    EXPECT_FALSE(Prices.Sheep().LongTermOnly());
    EXPECT_EQ(Prices.Sheep().BaseIndicator(), 3);
    EXPECT_EQ(Prices.Sheep().LTSeasonal(10), 1);
    EXPECT_EQ(Prices.Sheep().ClassByIndex(5).LTRelativity(3), 1);
}

TEST_F(OldStockPrices, BeforeVersion6354TheDairyGroupComesFromThePrimeGroupAndTablesFromTheMonths)
{
    TOldImage image{6353};
    // The old indicator class had a relativity of its own. Reading moves its 0.8 into the seasonal
    // factor and divides the other classes by it: 0.5 / 0.8 = 0.625, and 0.625 x 0.8 gives the
    // former 0.5 again.
    image.SheepIndicatorRelativities = {{202401, 0.8f}};
    image.SheepEweLambRelativities = {{202401, 0.5f}};
    image.PrimeR1SteerRelativities = {{202311, 0.6f}};
    image.PrimeCharges = 7;
    Read(image);
    TSheepPrices& sheep = Prices.Sheep();
    TStockPriceClass& eweLamb = sheep.ClassByIndex(TSheepPrices::EweLambIndex);
    EXPECT_FLOAT_EQ(sheep.LTSeasonal(1), 0.8f) << "January's seasonal is the indicator class's relativity";
    EXPECT_FLOAT_EQ(sheep.LTSeasonal(10), 1) << "months without one take the indicator's table, 1";
    EXPECT_FLOAT_EQ(eweLamb.LTRelativity(1), 0.5f / 0.8f);
    EXPECT_FLOAT_EQ(eweLamb.Relativity(202401), 0.5f / 0.8f);
    // October has no monthly relativity in the image, so the built-in table value stays.
    EXPECT_FLOAT_EQ(eweLamb.LTRelativity(10), 0.42f);
    EXPECT_EQ(sheep.IndicatorClass().LTRelativity(1), 1);
    EXPECT_FALSE(sheep.IndicatorClass().HasRelativity(202401)) << "the indicator class is reset";

    TDairyPrices& dairy = Prices.Dairy();
    // The 7 was set only for the prime group, so finding it here shows that the charges were taken
    // over. The dairy R1 Bull likewise receives the relativities of the prime R1 Steer.
    EXPECT_EQ(dairy.Charges().KillCharge(), 7);
    EXPECT_EQ(dairy.Charges().Commission().Store(), 7);
    EXPECT_FLOAT_EQ(dairy.ClassByIndex(TDairyPrices::R1BullIndex).Relativity(202311),
                    Prices.Prime().ClassByIndex(TPrimePrices::R1SteerIndex).Relativity(202311));
    EXPECT_EQ(dairy.BaseIndicator(), 4) << "the dairy base stays";
    EXPECT_TRUE(dairy.LongTermOnly());
    EXPECT_TRUE(dairy.Bobby().HasRelativity(202312)) << "read after the prime group";
}

// Checks both sides of the lower limit: 6335 has the calf's relativities, 6334 does not. The check
// for the stream's end in Read also confirms that neither version reads too much or too little.
TEST_F(OldStockPrices, Versions6335To6353KeepTheBobbyCalfAfterThePrimeGroup)
{
    Read(TOldImage{6335});
    EXPECT_TRUE(Prices.Dairy().Bobby().HasRelativity(202312));
    TPrice other;
    Read(TOldImage{6334}, other.StockPrices());
    EXPECT_FALSE(other.StockPrices().Dairy().Bobby().HasRelativity(202312));
}

TEST_F(OldStockPrices, BeforeVersion6211IndicatorsArePercentagesOfTheOldBase)
{
    TOldImage image{6210};
    image.OldBase = 4;
    // Percent above or below the old base: 4 x 1.10 = 4.4 in November and 4 x 0.50 = 2 in
    // December.
    image.Indicators = {{202311, 10}, {202312, -50}};
    Read(image);
    TSheepPrices& sheep = Prices.Sheep();
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202310), 4) << "a run month without a percentage takes the base";
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202311), 4.4f);
    EXPECT_FLOAT_EQ(sheep.RawIndicators(202312), 2);
    EXPECT_FLOAT_EQ(sheep.BaseIndicator(), 4 * 1.12f) << "the base is October's indicator";

    // Without indicators, each month of the run must be filled with the old base.
    TOldImage noIndicators{6208};
    noIndicators.OldBase = 3;
    TPrice other;
    Read(noIndicators, other.StockPrices());
    ForEachMonthCode(other.StockPrices().RunRange(),
                     [&](int Code) { EXPECT_EQ(other.StockPrices().Bull().RawIndicators(Code), 3) << Code; });
}

TEST_F(OldStockPrices, BeforeVersion6210TheDeerGroupHoldsOneMoreMAStag)
{
    Read(TOldImage{6209});
    EXPECT_TRUE(Prices.Deer().MAStag().HasRelativity(202312));
    // The divisor is the indicator class's relativity, 1 here, so the recorded 0.9 is unchanged.
    EXPECT_FLOAT_EQ(Prices.Deer().MAStag().Relativity(202312), 0.9f / 1);
}

TEST_F(OldStockPrices, ATruncatedRecordIsRefused)
{
    // Three bytes are less than one four-byte single, so the record breaks off inside a value.
    // ReadStream is called directly because the fixture's Read would build a complete image and
    // expect to reach its end.
    TStream full = TOldImage{6406}.Build();
    TStream cut(full.Data().left(full.Size() - 3));
    EXPECT_THROW(Prices.ReadStream(cut), EFileFormatError);
}

// Compares whole records before and after, so undo is checked for each field that is written and
// not just for those changed here.
TEST_F(StockPrices, UndoRestoresEveryValue)
{
    TStream before;
    Prices.WriteStream(before);
    Price.SaveSnapshot();
    // The clock does not move by itself. Advancing it before and after puts the moment clearly
    // between the snapshot and the changes.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    // Touches each of the five groups and different kinds of values.
    Prices.Scale(1.3f);
    Prices.Sheep().SetLongTermOnly(false);
    Prices.Sheep().SetRawIndicators(202401, 6);
    Prices.Deer().SetLTSeasonal(3, 0.5f);
    Prices.Dairy().Bobby().SetPriceOverride(202402, 1);
    Prices.Bull().ClassByIndex(0).Increments()->SetMinCwt(3, 200);
    // Lengthens the list, so undo has to restore the number of bands as well as their values.
    Prices.Prime().ClassByIndex(2).Increments()->AddIncrement();
    TStream changed;
    Prices.WriteStream(changed);
    // Without a real difference the final comparison would pass even if undo did nothing.
    ASSERT_NE(BytesOf(changed), BytesOf(before));

    Price.Undo(moment);
    TStream after;
    Prices.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
