/*
 * Keeps the rules for editing a block, turns its dated crops and nitrogen into period totals, and
 * carries it through changes of run and file layout. The daily rates in FPGRDaily are the source
 * of growth: annual totals, modified rates and periods are all worked out from them. A change
 * marks the periods out of date, and their next reading calls RunBlock1, which cuts the run into
 * periods and passes them to FillLandData. An extension takes two steps: BeforeExtend keeps the
 * template's rates, then Extend uses them once the run has grown. FPGROld only carries rates to
 * and from a stream.
 */
#include "pasture/land/Block.h"

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/BlockList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The records of nitrogen of the oldest files, read and dropped: a name,
// then the area, duration, rate and response.
void SkipOldNitrogen(TStream& Stream)
{
    // The name has no fixed length, so it is read and thrown away; only the four fields after it
    // can be skipped by a count of bytes.
    Stream.ReadString();
    Stream.Skip(4 + 4 + 4 + 4);
}

} // namespace

TBlock::TBlock(TUndoObject* AParent)
    : TFarmObject(AParent), FPeriods(std::make_unique<TFarmPeriodList>(this)), FCrops(this),
      FFertilisers(this), FNitrogen(this), FInitialControl(this), FPaddocks(this), FPGROld(nullptr),
      FPGRDaily(this), FPasture(this), FUtilisation(this), FCtrlPriority(this), FConstraints(this),
      FInitialPctGreen(this), FInitialPctDead(this), FFutureExpansion1(this), FFutureExpansion2(this),
      FOverseer(this), FPGRComment(this)
{
    // The hook holds a bare pointer to this block, which is sound because the block owns the list
    // and the list goes with it.
    FPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunBlock1(Sender); });
    FInitialControl.SetValue(1);
    // Written past SetInitialPctGreen, which refuses anything below 0 and so could not store the
    // unset state.
    FInitialPctGreen.SetValue(-1);
    if (TFarm* farm = Farm()) {
        TPastureList& pastures = farm->Pastures();
        FPasture.SetDataList(&pastures);
        FUtilisation.SetDataList(&farm->Utilisations());
        // A farm of one pasture type gives its blocks that one: a block
        // without one stops the pasture model.
        if (pastures.Count() > 1)
            FPasture.SetValue(pastures.Pasture(1));
        else if (pastures.Count() == 1)
            FPasture.SetValue(pastures.Pasture(0));
        const TUtilisationList& schedules = farm->Utilisations();
        for (int i = 0; i < schedules.Count(); ++i)
            if (schedules.Utilisation(i)->Name() == QLatin1String("100%")) {
                // The first schedule of that name wins; a farm without one leaves the choice empty
                // here.
                FUtilisation.SetValue(schedules.Utilisation(i));
                break;
            }
    }
}

// Defined here because the header only declares TFarmPeriodList, and the unique_ptr needs the
// whole type to delete it.
TBlock::~TBlock() = default;

QString TBlock::Caption()
{
    TPlan* plan = GetPlanOf(this);
    return QStringLiteral("[") + (plan ? plan->Caption() : QString()) + QStringLiteral("] ") + Name();
}

void TBlock::NotifyChange()
{
    // Marked before the base class passes the change on, so that anything reading the periods in
    // answer to it gets rebuilt figures and not the old ones.
    if (FPeriods)
        FPeriods->Touch();
    TFarmObject::NotifyChange();
}

QString TBlock::AreaAsString() const
{
    // The unrounded area picks the form, so 9.96 ha still takes the one with a decimal.
    return FormatFloat(Area() >= 10 ? QStringLiteral("0") : QStringLiteral("0.0"), Area()) +
           QStringLiteral(" ha");
}

void TBlock::SetInitialControl(float Value)
{
    if (std::fabs(Value - InitialControl()) < 0.0005f)
        return;
    if (Value < 0 || Value > 1) {
        NotifyChange();
        return;
    }
    FInitialControl.SetValue(Value);
}

void TBlock::SetInitialPctGreen(float Value)
{
    // Going from the unset -1 to 0 is a change of 1, so a share of 0 can be stored.
    if (std::fabs(Value - InitialPctGreen()) < 0.05f || Value < 0 || Value > 100)
        return;
    FInitialPctGreen.SetValue(Value);
    // With green 70 and dead 20, setting green to 90 makes the stem -10 and brings dead down to
    // 10. Dead cannot fall below 0 this way, since it ends at 100 less green.
    if (const float stem = InitialPctStem(); stem < 0)
        FInitialPctDead.SetValue(InitialPctDead() + stem);
}

void TBlock::SetInitialPctDead(float Value)
{
    if (std::fabs(Value - InitialPctDead()) < 0.05f || Value < 0 || Value > 100)
        return;
    FInitialPctDead.SetValue(Value);
    // With green 70 and dead 20, setting dead to 45 makes the stem -15 and green 55. An unset
    // green of -1 stays unset, as the stem is then at least 1 even with dead at 100.
    if (const float stem = InitialPctStem(); stem < 0)
        FInitialPctGreen.SetValue(InitialPctGreen() + stem);
}

TPasture* TBlock::PastureOrNull() const
{
    // The cast is unchecked: it relies on FPasture being given pastures only, from SetPasture or
    // from the farm's pasture list.
    return static_cast<TPasture*>(FPasture.Value());
}

TUtilisation* TBlock::Utilisation() const
{
    return static_cast<TUtilisation*>(FUtilisation.Value());
}

TPasture& TBlock::Pasture() const
{
    TPasture* pasture = PastureOrNull();
    if (!pasture)
        throw std::runtime_error(
            (QStringLiteral("Block ") + Name() + QStringLiteral(" has no Pasture Type.")).toStdString());
    return *pasture;
}

void TBlock::SetPasture(TPasture* Value)
{
    if (Value != PastureOrNull())
        FPasture.SetValue(Value);
}

void TBlock::SetUtilisation(TUtilisation* Value)
{
    if (Value != Utilisation())
        FUtilisation.SetValue(Value);
}

void TBlock::ResolvePasture()
{
    // The list is set before the check because a stored index means something only against this
    // farm's own pastures.
    if (TFarm* farm = Farm())
        FPasture.SetDataList(&farm->Pastures());
    FPasture.ResolveChecked("pasture type");
}

void TBlock::ResolveUtilisation()
{
    if (TFarm* farm = Farm())
        FUtilisation.SetDataList(&farm->Utilisations());
    FUtilisation.ResolveChecked("utilisation schedule");
}

void TBlock::SetPGRBase(int Code, int SubCode, float Value)
{
    if (WithinKind(qkGrowthRate, Value))
        FPGRDaily.SetDailyByMonth(Code, SubCode, Value);
    else
        NotifyChange();
}

// With a base of 20, a plan modified rate of 45 and an adjusted rate of 30, the block gets 20 * 45
// / 30 = 30.
float TBlock::ModifiedRate(float Base, float PlanModified, float PlanAdjusted)
{
    // A block's share of the plan's rate keeps within the growth-rate kind,
    // as the block's own rates do.
    const float rate = PlanAdjusted > 0 ? Base * PlanModified / PlanAdjusted : PlanModified;
    return static_cast<float>(HeldToKind(qkGrowthRate, rate));
}

float TBlock::PlanModified(int Code, int SubCode)
{
    TPlan* plan = GetPlanOf(this);
    // Without a plan both plan rates are 0, so the block's modified rate comes out as 0 and not as
    // its base rate.
    return plan ? plan->Blocks().PGRModified(Code, SubCode) : 0;
}

float TBlock::PlanAdjusted(int Code, int SubCode)
{
    TPlan* plan = GetPlanOf(this);
    return plan ? plan->Blocks().PGRAdjusted(Code, SubCode) : 0;
}

float TBlock::GetPGRModified(int Code, int SubCode)
{
    return ModifiedRate(GetPGRBase(Code, SubCode), PlanModified(Code, SubCode), PlanAdjusted(Code, SubCode));
}

float TBlock::AnnualPastureBase() const
{
    const TCalendar* calendar = const_cast<TBlock*>(this)->Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float total = 0;
    // Each monthly mean is weighted by the month's length: 20 a day over 31 days adds 620.
    for (int i = 0; i < months.Count(); ++i)
        total += GetPGRBase(months.Months(i)->Code(), 0) * static_cast<float>(months.Months(i)->Days());
    return total;
}

float TBlock::LargestAnnualPastureBase() const
{
    const float total = AnnualPastureBase();
    const TCalendar* calendar = const_cast<TBlock*>(this)->Cal();
    if (total <= 0 || !calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float largest = 0;
    // Scaling keeps the months in proportion, so the highest month is the first to meet the limit
    // and alone decides the answer. It is above 0 here, because the total is.
    for (int i = 0; i < months.Count(); ++i)
        largest = std::max(largest, GetPGRBase(months.Months(i)->Code(), 0));
    return static_cast<float>(LargestScaled(qkGrowthRate, total, largest));
}

void TBlock::SetAnnualPastureBase(float Value)
{
    // Taken once before the loop: each month written changes what AnnualPastureBase would return,
    // and later months would then be scaled by another factor.
    const float total = AnnualPastureBase();
    const TCalendar* calendar = Cal();
    // Written as a negated comparison so that a value that is not a number is refused along with
    // the negative ones.
    if (!(Value >= 0) || total <= 0 || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        // A month scaled to the limit can come out a float's last digit
        // past it.
        SetPGRBase(code, 0,
                   static_cast<float>(HeldToKind(qkGrowthRate, GetPGRBase(code, 0) * Value / total)));
    }
}

float TBlock::AnnualPastureModified()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float total = 0;
    for (int i = 0; i < months.Count(); ++i)
        total += GetPGRModified(months.Months(i)->Code(), 0) * static_cast<float>(months.Months(i)->Days());
    return total;
}

int TBlock::PGRAxisRange()
{
    float largest = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        for (int i = 0; i < months.Count(); ++i)
            largest = std::max(largest, GetPGRModified(months.Months(i)->Code(), 0));
    }
    return TPlan::GrowthAxisTop(largest);
}

void TBlock::RunBlock1(TPeriodList* Sender)
{
    auto& list = static_cast<TFarmPeriodList&>(*Sender);
    list.Clear();
    // Without a calendar the list stays empty.
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& run = calendar->Run();
        const TMonthList& months = run.Months();
        std::vector<int> starts;
        for (int i = 0; i < months.Count(); ++i) {
            const int start = months.Months(i)->StartDateInt();
            // Thirds start on days 1, 11 and 21 of the month, so the last one takes what is left:
            // 8 days in a short February, 11 in a month of 31.
            starts.insert(starts.end(), {start, start + 10, start + 20});
        }
        const int first = run.StartDateInt();
        const int last = run.EndDateInt();
        // Date2 is the last day covered, so the next period starts a day later. A crop from the
        // 5th to the 14th gives that month the starts 1, 5, 11, 15 and 21. Days outside the run
        // are left out, so a crop already growing at the start adds only its end.
        const auto split = [&](TDateTime Date1, TDateTime Date2) {
            for (const int day : {DayNumber(Date1), DayNumber(Date2) + 1})
                if (first <= day && day <= last)
                    starts.push_back(day);
        };
        for (int i = 0; i < FCrops.Count(); ++i)
            split(FCrops.Crops(i)->Date1(), FCrops.Crops(i)->Date2());
        for (int i = 0; i < FNitrogen.Count(); ++i)
            split(FNitrogen.Nitrogen(i)->Date1(), FNitrogen.Nitrogen(i)->Date2());
        std::sort(starts.begin(), starts.end());
        // Crops and applications often share a day with each other or with a third. A start kept
        // twice would make a period of no days, and FillLandData divides by the days; unique finds
        // equal starts only when they are sorted.
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (const int day : starts)
            list.Add()->SetStartDate(day);
        list.UpdatePeriodLengths();
    }
    list.RefreshSets();
    // Comes after the lengths are set, because the totals are built from each period's days and
    // middle date.
    FillLandData(list);
    list.RefreshSets();
}

void TBlock::FillLandData(TFarmPeriodList& List)
{
    const float area = Area();
    for (int i = 0; i < List.ItemCount(); ++i) {
        auto& period = static_cast<TFarmPeriod&>(*List.FPeriods(i));
        TLandData& land = period.Data().Land();
        const auto days = static_cast<float>(period.Days());
        // No crop or application begins or ends inside a period, since RunBlock1 split at those
        // dates, so the middle day stands for all of it.
        const TDateTime middle = period.MidDate();
        const TDateTime start = std::trunc(period.StartDate());
        // Pieces of a split third all take the mean rate of that third.
        const float rate = GetPGRBase(period.MonthCode(), period.SubCode());

        // Areas are stored as hectares times days: 25 ha over 10 days is 250. Dividing by the days
        // gives the hectares back.
        land.TotalArea().SetAllTotals(days * area);
        land.CashCropArea().SetAllTotals(days * FCrops.CropAreaOn(fcCashCrop, middle));
        land.FeedCropArea().SetAllTotals(days * FCrops.CropAreaOn(fcFeed, middle) +
                                         days * FCrops.CropAreaOn(fcForage, middle));
        land.ConsCropArea().SetAllTotals(days * FCrops.CropAreaOn(fcConserved, middle));
        land.RawCropArea().SetAllTotals(land.CashCropArea().Total() + land.FeedCropArea().Total() +
                                        land.ConsCropArea().Total());
        // Overlapping crops can add up to more than the block; 10 ha and 20 ha on a block of 25 ha
        // leave 0 to graze, not -5.
        land.GrazeArea().SetAllTotals(std::max(land.TotalArea().Total() - land.RawCropArea().Total(), 0.0f));
        // Growth on the grazed land only, where PGRSimple takes the whole block. With 20 of 25 ha
        // grazed, a rate of 30 and 10 days, the two are 6000 and 7500.
        land.PGRAdjusted().SetAllTotals(land.GrazeArea().Total() / days * rate * days);
        land.PGRSimple().SetAllTotals(area * rate * days);
        // Looked up by the first day and not multiplied by days: an application inside the run
        // starts a period of its own, so its amount belongs to that period alone.
        land.NArea().SetTotal(FNitrogen.NAreaAppliedOn(start));
        land.NAmount().SetTotal(FNitrogen.NAmountAppliedOn(start));
        land.NResponse().SetTotal(FNitrogen.NResponseAppliedOn(start));
        land.NGrowth().SetAllTotals(days * FNitrogen.GrowthOn(middle));
        land.NGrowthArea().SetAllTotals(days * FNitrogen.GrowthAreaOn(middle));
        // Copied before ValidateAreas, which can cut NGrowthArea, so the uncut figure remains.
        land.RawNArea().SetAllTotals(land.NGrowthArea().Total());
        // The growth per responding hectare stays what it was when crops
        // leave the nitrogen less room.
        const float respondingArea = land.NGrowthArea().Total() / days;
        const float perHectare = respondingArea > 0 ? land.NGrowth().Total() / respondingArea : 0;
        land.ValidateAreas();
        // Over 10 days, 20 ha with a growth of 4000 gives 200 per hectare; if ValidateAreas leaves
        // 15 ha, the growth becomes 3000.
        land.NGrowth().SetAllTotals(perHectare * (land.NGrowthArea().Total() / days));
    }
}

void TBlock::BeforeExtend()
{
    KeepExtendPGR([this](int Code, int SubCode) { return GetPGRModified(Code, SubCode); });
}

void TBlock::KeepExtendPGR(const TRateOf& Rate)
{
    if (!FExtendPGR) {
        FExtendPGR = std::make_unique<TMonthSingleArray>();
        FExtendPGR->SetDataType(dtSimple);
    }
    // Cleared before the calendar is asked for, so rates of an earlier extension never remain for
    // Extend to find.
    FExtendPGR->Clear();
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Run().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        const float thirds[3] = {Rate(code, 1), Rate(code, 2), Rate(code, 3)};
        // The form chosen here is what Extend tests for: an entry for third 1 means three rates,
        // otherwise it looks for a single one under 0.
        if (thirds[0] == thirds[1] && thirds[1] == thirds[2]) {
            FExtendPGR->SetByCode1(code, 0, thirds[0]);
        } else {
            for (int third = 1; third <= 3; ++third)
                FExtendPGR->SetByCode1(code, third, thirds[third - 1]);
        }
    }
}

// Growth rates and starting cover are per hectare, so they stay as they are.
void TBlock::Scale(float Factor)
{
    for (int i = 0; i < FPaddocks.Count(); ++i)
        FPaddocks.Paddock(i)->SetArea(FPaddocks.Paddock(i)->Area() * Factor);
    for (int i = 0; i < FCrops.Count(); ++i) {
        TCrop* crop = FCrops.Crops(i);
        crop->SetMapPos1(crop->MapPos1() * Factor);
        crop->SetArea(crop->Area() * Factor);
    }
    for (int i = 0; i < FNitrogen.Count(); ++i)
        FNitrogen.Nitrogen(i)->SetArea(FNitrogen.Nitrogen(i)->Area() * Factor);
}

void TBlock::Extend(int Months)
{
    if (!FExtendTemplate)
        return;
    const TCalendar* calendar = Cal();
    const TCalendar* templateCalendar = FExtendTemplate->Cal();
    // Null when the template never kept its rates; the crops and nitrogen are still extended
    // below.
    const TMonthSingleArray* kept = FExtendTemplate->FExtendPGR.get();
    if (calendar && templateCalendar && kept) {
        const TMonthList& months = calendar->Run().Months();
        // The new months are the last ones of the grown run; the lower bound of 0 covers a count
        // larger than the run.
        for (int i = std::max(0, months.Count() - Months); i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            // Where the template's run has grown too, its last such month is itself new. With a
            // run from July 2012 extended from June 2014 to June 2015, September 2014 takes the
            // rates of September 2013. A month without such a source keeps the rates it has.
            const TMonth* from = templateCalendar->Run().SecondLastByCalMonth(MonthOfCode(code));
            if (!from)
                continue;
            if (kept->FindValid(from->Code(), 1)) {
                for (int third = 1; third <= 3; ++third)
                    SetPGRBase(code, third, kept->ByCode1(from->Code(), third));
            } else if (const TMonthSingle* month = kept->FindValid(from->Code(), 0)) {
                FPGRDaily.SetDailyByMonth(code, 0, month->Value());
            }
        }
    }
    FCrops.Extend(FExtendTemplate->FCrops, Months);
    FNitrogen.Extend(FExtendTemplate->FNitrogen, Months);
    FPeriods->Touch();
}

void TBlock::DropAfter(int Code)
{
    FPGRDaily.DropAfter(Code);
    FCrops.DropAfter(Code);
    FNitrogen.DropAfter(Code);
}

void TBlock::DropBefore(int Code)
{
    FPGRDaily.DropBefore(Code);
    FCrops.DropBefore(Code);
    FNitrogen.DropBefore(Code);
}

void TBlock::MoveYear(int Years)
{
    FPGRDaily.MoveYear(Years);
    FCrops.MoveYear(Years);
    FNitrogen.MoveYear(Years);
}

void TBlock::ReadOlderRates(TStream& Stream, int Values)
{
    // Twelve monthly rates, or 24 half-monthly ones that make each month's
    // mean, from January on.
    std::vector<float> rates(static_cast<std::size_t>(Values));
    // All values are read before any is placed, so the stream stands at the right point even if no
    // month can take them.
    for (float& rate : rates)
        rate = Stream.ReadSingle();
    const int perMonth = Values / 12;
    for (int month = 1; month <= 12; ++month) {
        const std::size_t at = static_cast<std::size_t>((month - 1) * perMonth);
        // With 24 values March has the offset 4 and takes the mean of rates[4] and rates[5]; with
        // 12 it takes rates[2].
        const float rate = perMonth == 1 ? rates[at] : (rates[at] + rates[at + 1]) / 2;
        if (const int code = FirstYearCode(Cal(), month))
            FPGROld.SetByCode(code, rate);
    }
}

// The parts follow one another without a gap, so each version test must consume exactly what that
// layout holds, or everything after it is misread. A part an older file lacks leaves the member as
// it was, such as the constructor's control of 1.
void TBlock::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TFarm* farm = Farm();
    if (v > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    if (v < 5150)
        Stream.Skip(4);
    FPGROld.Clear();
    if (v > 6135)
        FPGROld.ReadStream(Stream);
    else
        ReadOlderRates(Stream, v >= 6112 ? 12 : 24);
    // The stream holds rates by month or third; the rest of the block works from the daily ones,
    // so they are spread over the days here.
    FPGROld.CopyToDaily(FPGRDaily, 0);
    FPasture.ReadStream(Stream);
    ResolvePasture();
    if (v >= 6336) {
        FUtilisation.ReadStream(Stream);
        ResolveUtilisation();
    } else {
        const TUtilisationList* schedules = farm ? &farm->Utilisations() : nullptr;
        // Files before 6336 name no schedule, so the farm's first one is taken, not the "100%"
        // that a new block looks for.
        FUtilisation.SetValue(schedules && schedules->Any() ? schedules->Utilisation(0) : nullptr);
    }
    if (v < 5210)
        Stream.Skip(4);
    FCtrlPriority.ReadStream(Stream);
    FCrops.ReadStream(Stream);
    if (v > 5200)
        FNitrogen.ReadStream(Stream);
    FConstraints.ReadStream(Stream);
    if (v < 5210)
        for (int i = 0; i < 24; ++i)
            SkipOldNitrogen(Stream);
    if (v > 5140)
        FPaddocks.ReadStream(Stream);
    if (v > 6124) {
        FInitialControl.ReadStream(Stream);
        FInitialPctGreen.ReadStream(Stream);
        FInitialPctDead.ReadStream(Stream);
    }
    if (v < 6204) {
        // Duplicates come first so that the added crops get a map position as well.
        FCrops.DuplicateWrappedCrops();
        FCrops.SetDefaultMapPositions();
    }
    if (v < 6336)
        FNitrogen.SetDefaultMapPositions();
    if (v > 6305) {
        FFertilisers.ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v > 6361)
        FOverseer.ReadStream(Stream);
    if (v > 6370)
        FPGRComment.ReadStream(Stream);
}

// The order must stay that of the newest path through ReadStream; a part added here needs a
// version test there.
void TBlock::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FPGROld.Clear();
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Run().Months();
        for (int i = 0; i < months.Count(); ++i)
            for (int third = 1; third <= 3; ++third) {
                const int code = months.Months(i)->Code();
                // Each third is saved as its mean, so differences between days within a third are
                // not kept, nor are rates outside the run.
                FPGROld.SetByCode1(code, third, GetPGRBase(code, third));
            }
    }
    FPGROld.WriteStream(Stream);
    if (TFarm* farm = Farm()) {
        // The pointers are stored as indexes, so they need the farm's current lists before they
        // are written.
        FPasture.SetDataList(&farm->Pastures());
        FUtilisation.SetDataList(&farm->Utilisations());
    }
    FPasture.WriteStream(Stream);
    FUtilisation.WriteStream(Stream);
    FCtrlPriority.WriteStream(Stream);
    FCrops.WriteStream(Stream);
    FNitrogen.WriteStream(Stream);
    FConstraints.WriteStream(Stream);
    FPaddocks.WriteStream(Stream);
    FInitialControl.WriteStream(Stream);
    FInitialPctGreen.WriteStream(Stream);
    FInitialPctDead.WriteStream(Stream);
    FFertilisers.WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    FOverseer.WriteStream(Stream);
    FPGRComment.WriteStream(Stream);
}
