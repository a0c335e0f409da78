// The paddock records of a version-4 farm file: the plan's blocks with
// their growth rates, nitrogen and crops. A crop is named by its old feed
// number until the feed records are read.

#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/Version4Sections.h"
#include "pasture/BlockList.h"
#include "pasture/Pasture.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"

#include <array>

namespace {

// The day a July-based half-month 1 to 24 starts in the run's first year:
// the start of its month when it is the first half, else the 16th.
TDateTime HalfMonthStart(const TMonthRange& Run, int OldHalfMonth)
{
    const int h = Version4CalendarHalfMonth(OldHalfMonth);
    const TDateTime start = Run.CalMonths((h + 1) / 2)->StartDate();
    return h % 2 == 1 ? start : start + 15;
}

struct TCropRecord
{
    int Feed = 0;
    int Sown = 0;
    int Ended = 0;
    int FeedingStart = 0;
    int FeedingEnd = 0;
    double Area = 0;
    double YieldPerHa = 0;
    double Yield = 0;
};

TCropRecord ReadCropRecord(TVersion4Stream& In)
{
    TCropRecord crop;
    crop.Feed = In.U8();
    In.U8();
    crop.Sown = In.I16();
    crop.Ended = In.I16();
    crop.FeedingStart = In.I16();
    crop.FeedingEnd = In.I16();
    crop.Area = In.Real6();
    crop.YieldPerHa = In.Real6();
    crop.Yield = In.Real6();
    return crop;
}

void AddCrop(TBlock& Block, const TMonthRange& Run, const TCropRecord& Record)
{
    // Without dates the old program could hold, a crop stands nowhere in
    // the run: it is left out.
    if (!IsVersion4HalfMonth(Record.Sown) || !IsVersion4HalfMonth(Record.Ended))
        return;
    TCrop* crop = Block.Crops().AddItem();
    crop->SetName(QString::number(Record.Feed));
    crop->SetArea(static_cast<float>(Record.Area));
    crop->SetRawYieldPerHa(
        static_cast<float>(Record.Area > 0 ? Record.Yield / Record.Area : Record.YieldPerHa));
    const TDateTime sown = HalfMonthStart(Run, Record.Sown);
    TDateTime ended = HalfMonthStart(Run, Record.Ended);
    if (sown > ended)
        ended = IncMonth(ended, 12);
    crop->SetDate1(sown);
    crop->SetDate2(ended);
    const bool feeding = Record.FeedingStart > 0;
    crop->SetFeedingStart(feeding ? Record.FeedingStart : 0);
    crop->SetFeedingEnd(feeding ? Record.FeedingEnd : 0);
}

} // namespace

void ReadVersion4Paddock(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    const TMonthRange& run = State.Farm.OwnCalendar()->Run();
    TBlock* block = State.Plan.Blocks().AddItem();
    block->SetName(in.Str12());
    block->Paddocks().SetArea(in.I16());
    in.Skip(2 + 2);
    const int pasture = in.U8();
    in.Skip(2);
    // A number naming no pasture type takes the first.
    TPastureList& pastures = State.Farm.Pastures();
    block->SetPasture(pastures.Pasture(pasture >= 1 && pasture <= pastures.Count() ? pasture - 1 : 0));

    std::array<int, 13> growth{}, area{}, rate{}, response{};
    for (auto* values : {&growth, &area, &rate, &response})
        for (int i = 1; i <= 12; ++i)
            (*values)[static_cast<std::size_t>(i)] = in.I16();
    for (int i = 1; i <= 12; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const TMonth* month = run.CalMonths(Version4CalendarMonth(i));
        block->SetPGRBase(month->Code(), 0, growth[at] / 10.0f);
        if (area[at] <= 0)
            continue;
        TNitrogen* nitrogen = block->Nitrogen().AddItem();
        nitrogen->SetDate1(month->StartDate());
        nitrogen->SetArea(static_cast<float>(area[at]));
        nitrogen->SetRate(rate[at] / 10.0f);
        nitrogen->SetResponse(response[at] / 10.0f);
    }
    if (State.Dated)
        block->Paddocks().SetInitialCover(State.InitialCover);

    for (int i = 0; i < 15; ++i) {
        const TCropRecord crop = ReadCropRecord(in);
        if (crop.Feed > 0)
            AddCrop(*block, run, crop);
    }
}
