/*
 * Sums many sources' farm periods through TFarmPeriodSums and compares the outcome, bit for bit,
 * with other ways of adding up the same figures. Sources are lists that fill themselves through a
 * callback from plain settings, so a test edits the settings, touches the list and gathers again.
 * The fixture's Sums keeps its groups from one gathering to the next, while Cold starts a new
 * object and OneByOne adds without groups. Float addition depends on its order, so equal bits mean
 * the same figures added in the same order. NodesMade then tells how much of the work was redone.
 */
#include "core/farm/FarmPeriodSums.h"

#include "core/calendar/DateTime.h"
#include "core/tests/TempSettings.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockClassData.h"

#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sources of farm periods whose figures a test sets and changes, gathered
// as a plan gathers its enterprises' and blocks'.
class FarmPeriodSums : public ::testing::Test
{
public:
    // As many sources as make three groups, the last one short.
    static constexpr int ThreeGroups = 2 * TFarmPeriodSums::LeafSources + 8;

    // One source: its own splits within a month (the days its periods
    // start on besides the first), its figures and its stock class.
    struct TSource
    {
        std::unique_ptr<TFarmPeriodList> List = std::make_unique<TFarmPeriodList>(nullptr);
        std::vector<int> Splits;
        float Scale = 1;
        QString Class;
    };

    // At is the place to insert at, and a negative one means the end. The figures come from the
    // count n before the insertion, not from the place: n = 5 gives scale 1 + 5/7, a split on day
    // 12 and class "Steers 1". The reference holds until that source is erased.
    TSource& AddSource(int At = -1)
    {
        auto source = std::make_unique<TSource>();
        const int n = static_cast<int>(Sources.size());
        source->Scale = 1.0f + static_cast<float>(n) / 7.0f;
        source->Splits = {7 + n % 11};
        source->Class = n % 3 == 0 ? QStringLiteral("Ewes") : QStringLiteral("Steers %1").arg(n % 4);
        TSource* made = source.get();
        // The callback keeps a bare pointer to the source. This works because Sources holds
        // unique_ptrs: inserting, swapping or growing the vector moves the pointers, never the
        // TSource itself.
        made->List->SetOnRunModel([made](TPeriodList*) { Fill(*made); });
        Sources.insert(At < 0 ? Sources.end() : Sources.begin() + At, std::move(source));
        return *made;
    }

    // Months July to September, each cut at its source's days, with figures
    // that make every sum round.
    static void Fill(TSource& Source)
    {
        TFarmPeriodList& list = *Source.List;
        // Fill runs again after each Touch, so without this the earlier periods would stay beside
        // the new ones.
        list.Clear();
        for (int month = 7; month <= 9; ++month) {
            std::vector<int> starts{1};
            for (int day : Source.Splits)
                starts.push_back(day);
            // A closing mark one day past the month's end: 32 for July and August, 31 for
            // September. It serves only to get the last period's length and never reaches
            // EncodeDate. Starts 1, 7, 32 give the periods 1 to 6 and 7 to 31. Splits must
            // therefore be in ascending order.
            starts.push_back(month == 9 ? 31 : 32);
            for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
                TFarmPeriod& period = *list.Add();
                period.SetStartDate(EncodeDate(2012, month, starts[i]));
                period.SetEndDate(EncodeDate(2012, month, starts[i]) + (starts[i + 1] - starts[i] - 1));
                const auto days = static_cast<float>(period.Days());
                // A daily rate that differs by month and start day, and is multiplied by the days
                // below. Source 0 on 1 July has 100.3 + 50/3, about 116.97, so six days total
                // about 701.8.
                const float rate = Source.Scale * (100.3f + static_cast<float>(month * 7 + starts[i]) / 3.0f);
                TDemandData& data = period.Data();
                data.Land().GrazeArea().SetTotal(Source.Scale * 12.7f * days);
                data.StockToWrite(false).Number().SetTotal(rate * days);
                data.StockToWrite(false).Number().Start().SetTotal(rate * days * 0.9f);
                data.StockToWrite(false).Number().Finish().SetTotal(rate * days * 1.1f);
                data.StockToWrite(false).Initial().SetCount(rate / 1.3f);
                data.StockToWrite(true).Number().SetTotal(rate * days * 1.01f);
                data.StockClasses1()
                    .FindOrCreateByName(Source.Class)
                    ->StockOnFarm()
                    .Number()
                    .SetTotal(rate * days);
            }
        }
        list.RefreshSets();
    }

    // A change of a source's figures or days, seen at its next read.
    static void Change(TSource& Source, const std::function<void(TSource&)>& Edit)
    {
        Edit(Source);
        // The edit alters only the TSource, of which the list knows nothing. Without the touch the
        // list would go on giving the periods it already has.
        Source.List->Touch();
    }

    std::vector<TFarmPeriodList*> Lists() const
    {
        std::vector<TFarmPeriodList*> lists;
        for (const auto& source : Sources)
            lists.push_back(source->List.get());
        return lists;
    }

    // Three base periods a month, July to September (or to August).
    std::function<void(TFarmPeriodList&)> Base = [this](TFarmPeriodList& List) {
        // LastMonth is read when Base is called, so a test can change it after the fixture is
        // made.
        for (int month = 7; month <= LastMonth; ++month)
            for (const auto& [first, last] : {std::pair{1, 10}, std::pair{11, 20}, std::pair{21, 0}}) {
                TFarmPeriod& period = *List.Add();
                period.SetStartDate(EncodeDate(2012, month, first));
                // A last day of 0 stands for the month's end, found as the day before the first of
                // the next month.
                period.SetEndDate(last ? EncodeDate(2012, month, last) : EncodeDate(2012, month + 1, 1) - 1);
            }
    };

    // Every figure of every period, as bits.
    static std::vector<std::string> Bits(const TFarmPeriodList& List)
    {
        std::vector<std::string> lines;
        // The bit pattern makes the comparison exact: two floats that would print alike after
        // rounding still differ here, and so do 0 and -0.
        const auto bits = [](float Value) { return std::to_string(std::bit_cast<std::uint32_t>(Value)); };
        for (int i = 0; i < List.ItemCount(); ++i) {
            const auto& period = *static_cast<const TFarmPeriod*>(List.FPeriods(i));
            const TDemandData& data = period.Data();
            std::string line =
                std::to_string(period.StartDateInt()) + "-" + std::to_string(period.EndDateInt());
            for (float value :
                 {data.Land().GrazeArea().Total(), data.StockOnFarm().Number().Total(),
                  data.StockOnFarm().Number().Start().Total(), data.StockOnFarm().Number().Finish().Total(),
                  data.StockOnFarm().Initial().Count(), data.StockInclOffFarm().Number().Total()}) {
                line += ' ';
                line += bits(value);
            }
            for (int c = 0; c < data.StockClasses1().Count(); ++c) {
                const TStockClassData& stockClass = *data.StockClasses1().Items(c);
                line += ' ';
                line += stockClass.Name().toStdString();
                line += ' ';
                line += bits(stockClass.StockOnFarm().Number().Total());
            }
            lines.push_back(line);
        }
        return lines;
    }

    // The sources added one by one into the base periods, as a run always
    // did.
    std::vector<std::string> OneByOne()
    {
        TFarmPeriodList list(nullptr);
        Base(list);
        for (TFarmPeriodList* source : Lists()) {
            TFarmPeriodSet& parts = *source->All();
            for (int i = 0; i < parts.Count(); ++i) {
                const TFarmPeriod& part = *parts.Periods(i);
                TFarmPeriodSet& matching = *list.FindOrCreateToMatch(part.StartDateInt(), part.EndDateInt());
                for (int j = 0; j < matching.Count(); ++j)
                    matching.Periods(j)->Data().AddFrom(part.Data());
            }
        }
        return Bits(list);
    }

    std::vector<std::string> Gathered(TFarmPeriodSums& Sums)
    {
        TFarmPeriodList list(nullptr);
        // LastMonth is the one thing Base's periods depend on, so the number passed beside Base
        // changes exactly when those periods do. The list is new for each call; whatever is kept
        // between gatherings lives in Sums.
        Sums.Gather(list, Lists(), static_cast<std::uint64_t>(LastMonth), Base);
        return Bits(list);
    }

    // What a gathering that kept nothing gives.
    std::vector<std::string> Cold()
    {
        TFarmPeriodSums fresh(nullptr);
        return Gathered(fresh);
    }

    TTempSettings Settings;
    std::vector<std::unique_ptr<TSource>> Sources;
    int LastMonth = 9;
    // Declared after Sources, so it is destroyed before the lists it has gathered from.
    TFarmPeriodSums Sums{nullptr};
};

TEST_F(FarmPeriodSums, UpToAGroupsSourcesAreAddedOneByOneAsARunAlwaysDid)
{
    for (int count : {0, 1, TFarmPeriodSums::LeafSources}) {
        while (static_cast<int>(Sources.size()) < count)
            AddSource();
        EXPECT_EQ(Gathered(Sums), OneByOne()) << count << " sources";
        // The count is that of the latest gathering, not a running total, though Sums is reused
        // for all three counts. Even no sources at all make one node.
        EXPECT_EQ(Sums.NodesMade(), 1);
    }
}

TEST_F(FarmPeriodSums, AnEditMakesAgainOnlyTheGroupOfTheSourceItChanged)
{
    for (int i = 0; i < ThreeGroups; ++i)
        AddSource();
    const std::vector<std::string> before = Gathered(Sums);
    EXPECT_EQ(Sums.NodesMade(), 4) << "three groups and the sum";
    EXPECT_EQ(before, Cold());
    // Grouping adds (a + b) + (c + d) where one by one adds ((a + b) + c) + d. That the two differ
    // also proves that the test figures round, without which equal bits would say nothing about
    // the order.
    EXPECT_NE(before, OneByOne()) << "the order of the sums is the groups'";

    EXPECT_EQ(Gathered(Sums), before);
    EXPECT_EQ(Sums.NodesMade(), 1) << "nothing changed: the sum alone";

    Change(*Sources[0], [](TSource& S) { S.Scale *= 1.37f; });
    const std::vector<std::string> after = Gathered(Sums);
    EXPECT_EQ(Sums.NodesMade(), 2) << "the first group and the sum";
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Cold());
}

// Each change, made after a gathering, then gathered again: the figures are
// those of a gathering from scratch, whatever the change did to the days
// the sources split the periods at, or to the sources themselves.
TEST_F(FarmPeriodSums, AfterAnyChangeTheSumsAreThoseOfAGatheringFromScratch)
{
    struct TCase
    {
        const char* Name;
        std::function<void(FarmPeriodSums&)> Do;
    };
    // Indexes up to 35 need ThreeGroups to stay above that. Source 20 starts with a split on day
    // 16, so adding 25 keeps its days ascending. Inserting or erasing moves all later sources by
    // one place, while a swap keeps the same lists in another order. With LastMonth 8 the sources
    // still run to September, which then has no base periods.
    const std::vector<TCase> cases{
        {"a figure of the last source",
         [](FarmPeriodSums& T) { Change(*T.Sources.back(), [](TSource& S) { S.Scale += 0.5f; }); }},
        {"a day added to a source's splits",
         [](FarmPeriodSums& T) { Change(*T.Sources[20], [](TSource& S) { S.Splits.push_back(25); }); }},
        {"a source's splits dropped",
         [](FarmPeriodSums& T) { Change(*T.Sources[3], [](TSource& S) { S.Splits.clear(); }); }},
        {"a new stock class",
         [](FarmPeriodSums& T) {
             Change(*T.Sources[30], [](TSource& S) { S.Class = QStringLiteral("Bulls"); });
         }},
        {"a source added first", [](FarmPeriodSums& T) { T.AddSource(0); }},
        {"a source added last", [](FarmPeriodSums& T) { T.AddSource(); }},
        {"a source removed", [](FarmPeriodSums& T) { T.Sources.erase(T.Sources.begin() + 17); }},
        {"two sources swapped", [](FarmPeriodSums& T) { std::swap(T.Sources[2], T.Sources[35]); }},
        {"a source freed and another made",
         [](FarmPeriodSums& T) {
             // The new list may be given the very address of the freed one, so an address alone
             // cannot show that a source is the same. Its figures differ, being made from the
             // count of sources.
             T.Sources.erase(T.Sources.begin() + 5);
             T.AddSource(5);
         }},
        {"other base periods", [](FarmPeriodSums& T) { T.LastMonth = 8; }},
        {"down to one group's sources",
         [](FarmPeriodSums& T) { T.Sources.resize(TFarmPeriodSums::LeafSources); }},
    };
    for (const TCase& c : cases) {
        // The sources are made anew for each case but Sums is not, so it enters every case after
        // the first with groups kept from lists that are now freed.
        Sources.clear();
        LastMonth = 9;
        for (int i = 0; i < ThreeGroups; ++i)
            AddSource();
        Gathered(Sums);
        c.Do(*this);
        EXPECT_EQ(Gathered(Sums), Cold()) << c.Name;
    }
}

// A source that raises while it runs leaves the kept groups as they were:
// once it runs, the sums are those from scratch.
TEST_F(FarmPeriodSums, ASourceThatFailsChangesNothingKept)
{
    for (int i = 0; i < ThreeGroups; ++i)
        AddSource();
    Gathered(Sums);
    TSource& failing = *Sources[18];
    failing.List->SetOnRunModel([](TPeriodList*) { throw std::runtime_error("no run"); });
    failing.List->Touch();
    TFarmPeriodList list(nullptr);
    EXPECT_THROW(Sums.Gather(list, Lists(), static_cast<std::uint64_t>(LastMonth), Base), std::runtime_error);
    failing.List->SetOnRunModel([&failing](TPeriodList*) { Fill(failing); });
    // The scale was 1 + 18/7, about 3.57, so 3 gives other figures. Had the failed gathering
    // marked the group as up to date, the old ones would come out here.
    Change(failing, [](TSource& S) { S.Scale = 3; });
    EXPECT_EQ(Gathered(Sums), Cold());
}

} // namespace
