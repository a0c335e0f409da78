// The feed and supplement records of a version-4 farm file: the farm's
// feeds, and the plan's supplements fed out from the supplement records and
// from the crops' feeding periods.

#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/Version4Sections.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"

#include <vector>

namespace {

// Adds an amount to the plan's supplement of the feed, fed out in the run's
// month of a July-based half-month.
void FeedOut(TPlan& Plan, const TMonthRange& Run, TFeed* Feed, int OldHalfMonth, float Amount)
{
    TSupplement* supplement = Plan.Supps().FindOrCreateByFeed(Feed);
    // Integer division folds two half-months into one month: calendar half-months 13 and 14 both
    // give 7.
    const int code = Run.CalMonths((Version4CalendarHalfMonth(OldHalfMonth) + 1) / 2)->Code();
    // The amount is added to what the month already holds, since both halves of a month, and
    // several records or crops of one feed, can land on the same code.
    supplement->SetFedOut(code, false, supplement->FedOut(code, false) + Amount);
}

// The July-based half-months of a crop's feeding period: the start to the
// end, round the year's end when the end comes first (the whole year when
// they are equal).
std::vector<int> FeedingHalfMonths(int Start, int End)
{
    std::vector<int> marked;
    // A bound that is no half-month gives an empty list, which ResolveVersion4Crops takes as
    // nothing to feed out.
    if (!IsVersion4HalfMonth(Start) || !IsVersion4HalfMonth(End))
        return marked;
    if (Start < End) {
        for (int h = Start; h <= End; ++h)
            marked.push_back(h);
    } else {
        // A period from 22 to 3 gives 22, 23, 24, 1, 2, 3: six half-months across the year's end.
        for (int h = Start; h <= 24; ++h)
            marked.push_back(h);
        for (int h = 1; h <= End; ++h)
            marked.push_back(h);
    }
    return marked;
}

} // namespace

void ReadVersion4Feeds(TVersion4State& State, TVersion4FeedTable& Table)
{
    TVersion4Stream& in = State.In;
    TFeedList& feeds = State.Farm.Feeds();
    for (int k = 1; k <= 28; ++k) {
        int& entry = Table[static_cast<std::size_t>(k - 1)];
        // The entry stays -1 for a record that makes no feed; the supplement and crop passes test
        // for a negative index.
        entry = -1;
        const QString name = in.Str12();
        const QString unitName = in.Str12();
        const int unitSize = in.I16();
        const int dm = in.I16();
        const int md = in.I16();
        in.I16();
        const int defYield = in.I16();
        in.Real6();
        const double costHa = in.Real6();
        const double costUnit = in.Real6();
        const double cashPrice = in.Real6();
        const double cashPriceElse = in.Real6();
        // The flag is the record's last byte, so by the time an unused record is left out all its
        // fields have been read and the stream stands at the next one.
        if (in.U8() == 0)
            continue;
        TFeed* feed = feeds.AddItem();
        // The class follows from the record's position alone: 1 to 7 conserved, 8 to 14 feed, 15
        // to 21 bought only, 22 to 28 feed again.
        feed->SetFeedClass(k <= 7 ? fcConserved : k <= 14 ? fcFeed : k <= 21 ? fcBuyOnly : fcFeed);
        feed->SetName(name);
        feed->SetUnitName(unitName);
        feed->SetUnitSize(static_cast<float>(unitSize));
        feed->SetDM(static_cast<float>(dm));
        // The file holds this value in tenths: 105 becomes 10.5.
        feed->SetMD(md / 10.0f);
        feed->SetDefYield(static_cast<float>(defYield));
        feed->SetCostHa(static_cast<float>(costHa));
        feed->SetCostUnit(static_cast<float>(costUnit));
        // The second price is used only when the first is exactly 0.
        feed->SetCashPrice(static_cast<float>(cashPrice != 0 ? cashPrice : cashPriceElse));
        feed->SetSystem(k <= 2);
        // Unused records leave gaps, so number and index drift apart: with records 1 and 3 used
        // and 2 unused, the table holds 0, -1, 1. The feed list must not be reordered while the
        // table is in use.
        entry = feeds.IndexOf(feed);
    }
}

void ReadVersion4Supplements(TVersion4State& State, const TVersion4FeedTable& Table)
{
    TVersion4Stream& in = State.In;
    const TMonthRange& run = State.Farm.OwnCalendar()->Run();
    const int count = in.I16();
    // One record takes 2 + 144 + 12 + 6 + 1 = 165 bytes, matching the reads in the loop below.
    in.CheckCount(count, 165);
    for (int i = 0; i < count; ++i) {
        const int number = in.I16();
        in.Skip(144 + 2 * 6);
        const auto amount = static_cast<float>(in.Real6());
        in.U8();
        // A feed number naming no feed made leaves the record out.
        const int index = number >= 1 && number <= 28 ? Table[static_cast<std::size_t>(number - 1)] : -1;
        if (index < 0)
            continue;
        TFeed* feed = State.Farm.Feeds().Feeds(index);
        // Each of the 24 half-months receives the full amount, so an amount of 10 adds 20 to every
        // calendar month.
        for (int h = 1; h <= 24; ++h)
            FeedOut(State.Plan, run, feed, h, amount);
    }
}

// Needs the blocks' crops, still named by feed number, and the table filled by ReadVersion4Feeds.
// A first pass deletes crops whose number leads to no feed; a second gives the others their feed,
// name and feeding out.
void ResolveVersion4Crops(TVersion4State& State, const TVersion4FeedTable& Table)
{
    const TMonthRange& run = State.Farm.OwnCalendar()->Run();
    TBlockList& blocks = State.Plan.Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        TCropList& crops = blocks.Blocks(b)->Crops();
        std::vector<TCrop*> resolved;
        // Going from the end keeps the remaining indexes valid after a deletion; inserting at the
        // front of resolved restores the list's order.
        for (int i = crops.Count() - 1; i >= 0; --i) {
            TCrop* crop = crops.Crops(i);
            bool isNumber = false;
            const int number = crop->Name().toInt(&isNumber);
            const int index =
                isNumber && number >= 1 && number <= 28 ? Table[static_cast<std::size_t>(number - 1)] : -1;
            if (index < 0)
                crops.DeleteItem(i);
            else
                resolved.insert(resolved.begin(), crop);
        }
        for (TCrop* crop : resolved) {
            // The number must be taken from the name here, before SetName replaces it.
            TFeed* feed = State.Farm.Feeds().Feeds(Table[static_cast<std::size_t>(crop->Name().toInt() - 1)]);
            // The yield is saved before SetFeed and put back afterwards, so the file's figure
            // stands whatever assigning the feed does to it.
            const float yieldPerHa = crop->RawYieldPerHa();
            crop->SetFeed(feed);
            crop->SetName(crops.UniqueName(feed->Name() + QLatin1Char(' '), true));
            crop->SetRawYieldPerHa(yieldPerHa);
            const std::vector<int> marked = FeedingHalfMonths(crop->FeedingStart(), crop->FeedingEnd());
            // The crop itself stays, with its feed and name; leaving here also avoids dividing by
            // zero below.
            if (marked.empty())
                continue;
            // A yield of 60 over the six half-months 22 to 3 gives 10 each: 10 in May, 20 in June,
            // 20 in July and 10 in August.
            const float share = crop->RawYield() / static_cast<float>(marked.size());
            for (const int h : marked)
                FeedOut(State.Plan, run, feed, h, share);
        }
    }
}
