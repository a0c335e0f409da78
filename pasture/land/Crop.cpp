/*
 * Models the crops on a block: where each strip lies, when it stands, what it yields and costs,
 * and when its yield can be fed. A crop finds its farm, calendar, block and list through its
 * parents, so most methods have a fallback for when one is absent. Its dates, area, feed and map
 * position drive the rest: the list matches them to find a crop's predecessor, and that decides
 * whether costs and feeding delays apply. Reading converts older layouts and then brings the dates
 * into the run. The list sums over its crops, copies them into other years and leaves out of the
 * file those wholly before the run.
 */
#include "pasture/land/Crop.h"

#include "core/app/NumberText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The feed list that crop records index.
TFeedList* FeedListOf(TUndoObject& Object)
{
    TFarm* farm = FindFarm(&Object);
    return farm ? &farm->Feeds() : nullptr;
}

// The words of a forage feed's name that give its fodder kind, tested in
// this order.
struct TFodderRule
{
    const char* Word;
    // Whether "globe" must be absent (-1), present (1) or either (0).
    int Globe;
    // What FodderCode returns. It must stay above 0, because IsFodder takes 0 to mean no fodder
    // crop.
    int Code;
};

constexpr std::array<TFodderRule, 8> FodderRules{{
    {"turnips", -1, 1},
    {"turnips", 1, 2},
    {"kale", 0, 3},
    {"rape", 0, 4},
    {"swede", 0, 5},
    {"oats", 0, 6},
    {"triticale", 0, 7},
    {"maize", 0, 8},
}};

} // namespace

// TCrop

TCrop::TCrop(TUndoObject* AParent)
    : TLandEvent(AParent), FDate1(this), FDate2(this), FRegrassing(this), FYieldPerHa(this), FArea(this),
      FMapPos1(this), FMaxArea(nullptr), FComment(this), FFutureExpansion(this), FProductionCostActual(this),
      FRegrassingCostActual(this), FFeed(this)
{
    // The feed pointer gets its list before its value. The yield is set here as well, because
    // setting FFeed directly does not bring the feed's default yield as SetFeed does.
    TFeedList* feeds = FeedListOf(*this);
    FFeed.SetDataList(feeds);
    if (feeds && feeds->Any()) {
        FFeed.SetValue(feeds->Feeds(0));
        FYieldPerHa.SetValue(feeds->Feeds(0)->DefYield());
    }
    if (const TCalendar* calendar = Cal()) {
        FDate1.SetValue(calendar->Display().StartDate());
        FDate2.SetValue(calendar->Display().StartDate());
    }
}

std::int32_t TCrop::Days() const
{
    // The added 1 counts both the sowing and the harvest day: a crop sown and harvested on 1 March
    // stands for 1 day.
    return RoundToDays(Date2() - Date1() + 1);
}

float TCrop::BlockArea()
{
    const TBlock* block = Block();
    return block ? block->Area() : 0;
}

void TCrop::SetArea(float Value)
{
    // The area is limited first and the strip moved afterwards, so the new start cannot be
    // negative. On a 10 ha block with the strip at 6, asking for 7 ha moves the start to 3; asking
    // for 12 ha gives 10 ha from 0. Without a block only the lower limit holds.
    Value = std::max(Value, 0.0f);
    if (Block()) {
        const float blockArea = BlockArea();
        Value = std::min(Value, blockArea);
        if (MapPos1() + Value > blockArea)
            SetMapPos1(blockArea - Value);
    }
    FArea.SetValue(Value);
}

void TCrop::ProposePlace()
{
    const float area = BlockArea();
    // The position goes first so that SetArea checks the strip where it will lie. A 40 ha block
    // gives a start of 20 - 5 = 15 and an area of 10, ending at 25. Without a block both become 0.
    SetMapPos1(area / 2 - area / 8);
    SetArea(static_cast<float>(std::round(static_cast<double>(area) / 4 * 10) / 10));
}

QString TCrop::AreaAsString() const
{
    return FormatFloat(Area() >= 10 ? QStringLiteral("0") : QStringLiteral("0.0"), Area());
}

TCropList* TCrop::List()
{
    // Gives nullptr when the parent is not a crop list, which CropIndex and HasPredecessor both
    // allow for.
    return dynamic_cast<TCropList*>(Parent());
}

int TCrop::CropIndex()
{
    const TCropList* list = List();
    return list ? list->IndexOf(this) : -1;
}

bool TCrop::HasPredecessor()
{
    const TCropList* list = List();
    return list && list->HasPredecessor(this);
}

bool TCrop::CostApplies()
{
    const TCalendar* calendar = Cal();
    // A crop sown on the run's first day already counts as standing when the run opens, so the
    // comparison includes that day.
    if (calendar && Date1() <= calendar->Run().StartDate())
        return false;
    return !HasPredecessor();
}

bool TCrop::Prior()
{
    const TCalendar* calendar = Cal();
    // The strict test of the two dates keeps out a crop over the year end, whose harvest date
    // comes before its sowing date. TCropList::WriteStream drops the crops for which this is true,
    // so widening the test loses records on saving.
    return calendar && Date1() < Date2() && Date2() < calendar->Run().StartDate();
}

TDateTime TCrop::FeedingDate()
{
    const TFeed* feed = Feed();
    if (!feed)
        return Date1();
    // PostHarvest chooses the day the delay counts from. With 0 it is sowing: sown 1 March with a
    // delay of 60, the crop is fed from 30 April. With 1 it is harvest. Any other value feeds from
    // sowing without a delay.
    switch (feed->PostHarvest()) {
    case 0: {
        const TCalendar* calendar = Cal();
        // A crop that carries on another, or starts with the run, is taken as already grown, so it
        // has no delay. Only the exact first day counts; ClampToRun moves earlier sowings to that
        // day when a file is read.
        if ((calendar && Date1() == calendar->Run().StartDate()) || HasPredecessor())
            return Date1();
        return Date1() + feed->FeedDelay();
    }
    case 1:
        return Date2() + feed->FeedDelay();
    default:
        return Date1();
    }
}

void TCrop::SetRawYieldPerHa(float Value)
{
    // A value outside the range, NaN included, leaves the old yield in place.
    if (Value >= 0 && Value < 100000)
        FYieldPerHa.SetValue(Value);
}

float TCrop::RawYieldDM() const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToMeasure(fmDM, RawYield()) : 0;
}

float TCrop::UtilisedYieldPerHa() const
{
    const TFeed* feed = Feed();
    // Utilisation is a percentage: 8000 units per ha at 75 leaves 6000.
    return feed ? RawYieldPerHa() * feed->Utilisation() / 100 : 0;
}

float TCrop::UtilisedYieldDM() const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToMeasure(fmDM, UtilisedYield()) : 0;
}

float TCrop::CashValue() const
{
    const TFeed* feed = Feed();
    return feed ? feed->CashPrice() * RawYield() : 0;
}

float TCrop::ProductionCostModel()
{
    const TFeed* feed = Feed();
    // A crop that continues its predecessor costs nothing here, so one growth recorded as two
    // crops is charged once.
    if (!feed || !CostApplies())
        return 0;
    // One part goes by area and one by units grown: 4 ha at 500 per ha, yielding 100 units per ha
    // at 2 per unit, cost 2000 + 800 = 2800.
    return feed->CostHa() * Area() + feed->CostUnit() * RawYield();
}

float TCrop::ProductionCostBest()
{
    // An entered cost is used even where CostApplies would make the model's cost 0.
    return FProductionCostActual.Exists() ? FProductionCostActual.Value() : ProductionCostModel();
}

float TCrop::RegrassingCostModel()
{
    TFarm* farm = Farm();
    // Regrassing depends on the crop's own flag alone; unlike the production cost it does not ask
    // CostApplies.
    if (!Regrassing() || !farm)
        return 0;
    return farm->Prices().RegrassCost() * Area();
}

float TCrop::RegrassingCostBest()
{
    return FRegrassingCostActual.Exists() ? FRegrassingCostActual.Value() : RegrassingCostModel();
}

void TCrop::SetFeed(TFeed* Value)
{
    // Choosing the same feed again must not replace a yield the user has entered with the default.
    if (Value == Feed())
        return;
    FFeed.SetValue(Value);
    FYieldPerHa.SetValue(Value ? Value->DefYield() : 0);
}

void TCrop::ResolveFeed()
{
    TFeedList* feeds = FeedListOf(*this);
    FFeed.SetDataList(feeds);
    // The index is looked up in the list set just above, so the two calls cannot change places.
    // The fallback uses SetFeed1, which leaves the yield alone.
    FFeed.ResolveChecked("feed");
    if (!Feed() && feeds)
        SetFeed1(feeds->GenericFeed());
}

int TCrop::FodderCode() const
{
    const TFeed* feed = Feed();
    if (!feed || feed->FeedClass() != fcForage)
        return 0;
    const QString name = feed->Name().toLower();
    const bool globe = name.contains(QLatin1String("globe"));
    // The first matching rule wins, so a name with both "turnips" and "oats" gives 1. "Globe
    // turnips" fails the first rule because "globe" is present and takes 2 from the second. The
    // name is in lower case by now, so the words in the table must be too.
    for (const TFodderRule& rule : FodderRules)
        if (name.contains(QLatin1String(rule.Word)) && (rule.Globe == 0 || globe == (rule.Globe > 0)))
            return rule.Code;
    return 0;
}

bool TCrop::IncludesMonth(int Code) const
{
    // Two spans overlap when each begins no later than the other ends: a crop from 31 March to 2
    // April includes both March and April.
    return Date1() <= MonthEndDate(Code) && Date2() >= MonthStartDate(Code);
}

void TCrop::EnsureValidMapPos()
{
    if (!Block())
        return;
    const float blockArea = BlockArea();
    // Only the strip's start moves; the area stays as it is, even when it is larger than the
    // block.
    if (MapPos1() + Area() > blockArea)
        SetMapPos1(Area() < blockArea ? blockArea - Area() : 0);
}

// Used when a crop is copied to other dates; the caller sets name, feed, dates and any map
// position itself. The fields are written directly, so neither SetArea's cap nor
// SetRawYieldPerHa's range is applied.
void TCrop::CopyFieldsFrom(const TCrop& Source)
{
    FProductionCostActual.Assign(const_cast<TMissingSingle&>(Source.FProductionCostActual));
    FRegrassingCostActual.Assign(const_cast<TMissingSingle&>(Source.FRegrassingCostActual));
    FRegrassing.SetValue(Source.Regrassing());
    FYieldPerHa.SetValue(Source.RawYieldPerHa());
    FArea.SetValue(Source.Area());
    FFutureExpansion.SetValue(Source.FutureExpansion());
}

void TCrop::SaveSnapshot()
{
    // FMaxArea has no parent, so this method, Purge and Undo must each pass the call on to it by
    // hand.
    TLandEvent::SaveSnapshot();
    FMaxArea.SaveSnapshot();
}

void TCrop::Purge(TDateTime Before)
{
    TLandEvent::Purge(Before);
    FMaxArea.Purge(Before);
}

void TCrop::Undo(TDateTime BackTo)
{
    TLandEvent::Undo(BackTo);
    FMaxArea.Undo(BackTo);
}

void TCrop::ReadGrowingMonths(TStream& Stream)
{
    // Two flags a month, first and second half, for the run's first twelve
    // months; the crop is sown where a flag first comes on after one that
    // is off and harvested the day before one goes off again.
    const QByteArray flags = Stream.ReadBytes(24);
    TDateTime sown = 0;
    TDateTime harvested = 0;
    bool harvestFound = false;
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Run().Months() : nullptr;
    // Starting as off makes a crop that already grows in the first half-month count as sown on the
    // run's first day.
    bool before = false;
    for (int i = 0; months && i < std::min(12, months->Count()); ++i) {
        const TDateTime start = months->Months(i)->StartDate();
        for (int half = 0; half < 2; ++half) {
            const bool on = flags.at(2 * i + half) != 0;
            // With a run from 1 January, flags 5, 6 and 7 on and the rest off give a sowing on 16
            // March (flag 5 is March's second half) and a harvest on 30 April, the day before flag
            // 8 begins.
            const TDateTime day = half == 0 ? start : start + 15;
            if (on && !before)
                sown = day;
            // A later change overwrites an earlier one, which is how a crop over the year end
            // comes out. In a run from 1 January, flags 0 to 3 and 20 to 23 on set the harvest to
            // the end of February and then move the sowing to 1 November, leaving the harvest date
            // before the sowing date.
            if (!on && before) {
                harvested = day - 1;
                harvestFound = true;
            }
            before = on;
        }
    }
    // Flags still on at the end show no harvest, so the crop ends with the last month read. A crop
    // over the year end has found its harvest already and must keep it.
    if (!harvestFound && months && months->Count() > 0)
        harvested = months->Months(std::min(12, months->Count()) - 1)->EndDate();
    FDate1.SetValue(sown);
    FDate2.SetValue(harvested);
}

void TCrop::ClampToRun()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TDateTime first = calendar->Run().StartDate();
    const TDateTime last = calendar->Run().EndDate();
    // A crop sown in the run may be harvested after it: a crop over the
    // year's end converted from an old file, a wrapped crop's copy a year
    // on. Its harvest is kept as it was saved, or the reopened farm would
    // feed a post-harvest crop on the run's last day; only a harvest more
    // than a year past the run is cut to the run's end.
    const bool harvestedLater = Date1() <= last && Date2() > last && Date2() <= IncMonth(last, 12);
    // harvestedLater was worked out from the dates as read, before this line moves the sowing.
    // With a run ending 31 May 2020, a harvest on 10 July 2020 stays, while one on 1 June 2021 is
    // cut to 31 May 2020. std::clamp needs the run's start to be no later than its end.
    FDate1.SetValue(std::clamp(Date1(), first, last));
    if (!harvestedLater)
        FDate2.SetValue(std::clamp(Date2(), first, last));
}

void TCrop::ReadStream(TStream& Stream)
{
    // The record has no field markers, so each version must consume exactly the bytes it wrote:
    // one field missed or read twice shifts all that follow. Fields a version lacks keep the
    // values they had before.
    const int v = ReadingFileVersion;
    if (v > 6302)
        ReadUniqueID(Stream);
    TLandEvent::ReadStream(Stream);
    if (v < 5150)
        Stream.Skip(4);
    FFeed.ReadStream(Stream);
    const TBlock* block = Block();
    // An imported block's crops index the feeds of the file they came from;
    // the farm resolves them once it has matched those feeds.
    if (!block || !block->Importing())
        ResolveFeed();
    if (v > 6337) {
        // Versions 6338 to 6355 hold a single here that is read and dropped. Annulling marks the
        // actual cost as not entered, so ProductionCostBest falls back on the model.
        if (v < 6356) {
            Stream.ReadSingle();
            FProductionCostActual.Annul();
        } else {
            FProductionCostActual.ReadStream(Stream);
        }
    }
    if (v > 6356)
        FRegrassingCostActual.ReadStream(Stream);
    if (v > 5574)
        FRegrassing.ReadStream(Stream);
    if (v < 6205)
        Stream.Skip(4);
    FYieldPerHa.ReadStream(Stream);
    if (v > 6135) {
        FDate1.ReadStream(Stream);
        FDate2.ReadStream(Stream);
    } else {
        ReadGrowingMonths(Stream);
    }
    // These versions carry a counted list of four-byte items that is no longer used. Its count has
    // to be read to know how far to skip.
    if (v >= 5141 && v <= 6135)
        Stream.Skip(static_cast<qint64>(Stream.ReadCount(4)) * 4);
    if (v > 5549)
        FArea.ReadStream(Stream);
    if (v >= 6122 && v <= 6204)
        Stream.Skip(4);
    if (v > 6203)
        FMapPos1.ReadStream(Stream);
    if (v > 6311)
        FComment.ReadStream(Stream);
    if (v > 6335)
        FFutureExpansion.ReadStream(Stream);
    // Runs last, as it needs both dates, whether they were stored or worked out from the growing
    // flags.
    ClampToRun();
}

void TCrop::WriteStream(TStream& Stream)
{
    // The order must match what ReadStream expects of the newest version; a new field needs a
    // version test there.
    WriteUniqueID(Stream);
    TLandEvent::WriteStream(Stream);
    // The feed is stored as an index, so the pointer must refer to the farm's present list before
    // it is written.
    FFeed.SetDataList(FeedListOf(*this));
    FFeed.WriteStream(Stream);
    FProductionCostActual.WriteStream(Stream);
    FRegrassingCostActual.WriteStream(Stream);
    FRegrassing.WriteStream(Stream);
    FYieldPerHa.WriteStream(Stream);
    FDate1.WriteStream(Stream);
    FDate2.WriteStream(Stream);
    FArea.WriteStream(Stream);
    FMapPos1.WriteStream(Stream);
    FComment.WriteStream(Stream);
    FFutureExpansion.WriteStream(Stream);
}

// TCropList

TCropList::TCropList(TUndoObject* AParent) : TLandEventList(AParent, ClassOf<TCrop>()) {}

TCrop* TCropList::AddItem()
{
    const QString name = UniqueName(QStringLiteral("Crop"), true);
    // The cast holds because the constructor gives the base list TCrop as its item class.
    auto* crop = static_cast<TCrop*>(TLandEventList::AddItem());
    crop->SetName(name);
    NotifyChange();
    return crop;
}

TCrop* TCropList::AddCrop(TFeed* Feed)
{
    const QString name = UniqueName(Feed ? Feed->Name() : QStringLiteral("Crop"), true);
    auto* crop = static_cast<TCrop*>(TLandEventList::AddItem());
    // A new crop grows the farm's first feed at its default yield already.
    crop->SetFeed(Feed);
    crop->SetName(name);
    return crop;
}

void TCropList::DeleteInvalidCrops()
{
    // Going backwards, a deletion shifts only crops already looked at. DropBefore's first loop
    // relies on the same.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Crops(i)->Feed())
            DeleteItem(i);
}

float TCropList::CropAreaOn(TFeedClass FeedClass, TDateTime Date) const
{
    float area = 0;
    for (int i = 0; i < Count(); ++i) {
        const TCrop* crop = Crops(i);
        if (!crop->Feed() || crop->Feed()->FeedClass() != FeedClass)
            continue;
        // A crop sown 1 November with a harvest date of 28 February stands on 1 December and on 15
        // January, but not on 1 May.
        const bool stands = crop->Date1() <= crop->Date2() ? crop->Date1() <= Date && Date <= crop->Date2()
                                                           : Date <= crop->Date2() || Date >= crop->Date1();
        if (stands)
            area += crop->Area();
    }
    return area;
}

void TCropList::DropBefore(int Code)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Crops(i)->MonthCode2() < Code)
            DeleteItem(i);
    // Feeding dates must be judged before the last loop moves the sowing dates. For a run from 1
    // June, a crop sown 1 March with a delay of 30 was fed from 31 March and loses its yield; once
    // moved to 1 June it would seem to be fed from that day and keep it.
    for (int i = 0; i < Count(); ++i)
        if (DateToMonthCode(Crops(i)->FeedingDate()) < Code)
            Crops(i)->SetRawYieldPerHa(0);
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TDateTime first = calendar->Run().StartDate();
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Date1() < first)
            Crops(i)->SetDate1(first);
}

bool TCropList::BlockAreaExceeded()
{
    TBlock* block = Block();
    if (!block)
        return false;
    TFarmPeriodSet& all = *block->Periods().All();
    const float limit = block->Area() + 0.1f;
    for (int i = 0; i < all.Count(); ++i) {
        const TFarmPeriod& period = *all.Periods(i);
        // A 10 ha block is exceeded only above 10.1 ha. The search stops at the first such period,
        // and FWarningMonth is left unchanged when there is none, so it means something only after
        // a true result.
        if (period.Data().Land().RawCropArea().Daily() > limit) {
            FWarningMonth = FormatDateTime(QStringLiteral("mmm yy"), period.StartDate());
            return true;
        }
    }
    return false;
}

float TCropList::AreaOfClasses(std::initializer_list<TFeedClass> Classes) const
{
    float area = 0;
    // Crops without a feed belong to no class and are passed over.
    for (int i = 0; i < Count(); ++i)
        if (const TFeed* feed = Crops(i)->Feed();
            feed && std::find(Classes.begin(), Classes.end(), feed->FeedClass()) != Classes.end())
            area += Crops(i)->Area();
    return area;
}

float TCropList::ValueOfClasses(std::initializer_list<TFeedClass> Classes) const
{
    float value = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFeed* feed = Crops(i)->Feed();
            feed && std::find(Classes.begin(), Classes.end(), feed->FeedClass()) != Classes.end())
            value += Crops(i)->CashValue();
    return value;
}

float TCropList::ConservationTotalArea() const
{
    return AreaOfClasses({fcConserved});
}

float TCropList::ConservationValue() const
{
    return ValueOfClasses({fcConserved});
}

float TCropList::FeedCropTotalArea() const
{
    return AreaOfClasses({fcFeed, fcForage});
}

float TCropList::FeedCropValue() const
{
    return ValueOfClasses({fcFeed, fcForage});
}

float TCropList::CashCropTotalArea() const
{
    return AreaOfClasses({fcCashCrop});
}

float TCropList::CashCropValue() const
{
    return ValueOfClasses({fcCashCrop});
}

bool TCropList::FeedInUse(const TFeed* Feed) const
{
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Feed() == Feed)
            return true;
    return false;
}

float TCropList::Production(const TFeed* Feed) const
{
    float units = 0;
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Feed() == Feed)
            units += Crops(i)->RawYield();
    return units;
}

float TCropList::ProductionCost1(const TFeed* Feed)
{
    float cost = 0;
    // Crops with an entered cost and crops with a modelled one may be mixed in the same sum.
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Feed() == Feed)
            cost += Crops(i)->ProductionCostBest();
    return cost;
}

float TCropList::RegrassingCost(const TFeed* Feed)
{
    float cost = 0;
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Feed() == Feed)
            cost += Crops(i)->RegrassingCostBest();
    return cost;
}

float TCropList::Value(const TFeed* Feed) const
{
    return Feed ? Production(Feed) * Feed->CashPrice() : 0;
}

QString TCropList::QAString(const QString& FeedName)
{
    QString name = FeedName;
    // Turns "Maize (ha)" into "Maize"; the 5 is the length of the text removed. Two visible maize
    // crops of 3.5 and 4 ha then give "7.5 (2)".
    if (const qsizetype at = name.indexOf(QLatin1String(" (ha)")); at >= 0)
        name.remove(at, 5);
    float area = 0;
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        TCrop* crop = Crops(i);
        if (crop->Feed() && crop->Feed()->Name() == name && crop->Visible()) {
            area += crop->Area();
            ++count;
        }
    }
    if (count == 0)
        return QString();
    QString text = FormatFloat(QStringLiteral("0.0"), area);
    if (count >= 2)
        text += QStringLiteral(" (%1)").arg(count);
    return text;
}

int TCropList::VisibleCount()
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Visible())
            ++count;
    return count;
}

TCrop* TCropList::VisibleCrops(int Index)
{
    // Index goes down only on visible crops, since the test before it stops the evaluation for
    // hidden ones. With a hidden crop followed by two visible ones, Index 1 gives the third. A
    // negative Index finds nothing.
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Visible() && Index-- == 0)
            return Crops(i);
    return nullptr;
}

int TCropList::FodderCount()
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Visible() && Crops(i)->IsFodder())
            ++count;
    return count;
}

TCrop* TCropList::FodderCrops(int Index)
{
    for (int i = 0; i < Count(); ++i)
        if (Crops(i)->Visible() && Crops(i)->IsFodder() && Index-- == 0)
            return Crops(i);
    return nullptr;
}

TCrop* TCropList::NextCrop(const TCrop* Crop) const
{
    if (!Any())
        return nullptr;
    // A crop that is not in the list also gives -1, and so leads to the first crop here and to the
    // last in PrevCrop.
    const int at = Crop ? IndexOf(Crop) : -1;
    return Crops(at < 0 || at + 1 >= Count() ? 0 : at + 1);
}

TCrop* TCropList::PrevCrop(const TCrop* Crop) const
{
    if (!Any())
        return nullptr;
    const int at = Crop ? IndexOf(Crop) : -1;
    return Crops(at <= 0 ? Count() - 1 : at - 1);
}

bool TCropList::HasPredecessor(const TCrop* Crop) const
{
    if (!Crop)
        return false;
    // Whole day numbers are compared, so a time of day in either date does not matter: harvested
    // 31 May and sown 1 June follow on. Area and map position must be exactly equal, so the
    // slightest difference breaks the link and brings back the cost and the feeding delay.
    const int sown = DayNumber(Crop->Date1());
    for (int i = 0; i < Count(); ++i) {
        const TCrop* other = Crops(i);
        if (other != Crop && other->Feed() == Crop->Feed() && other->Area() == Crop->Area() &&
            other->MapPos1() == Crop->MapPos1() && DayNumber(other->Date2()) == sown - 1)
            return true;
    }
    return false;
}

void TCropList::DuplicateWrappedCrops()
{
    for (int i = 0; i < Count(); ++i) {
        TCrop* crop = Crops(i);
        if (crop->Date1() <= crop->Date2())
            continue;
        // The sowing date is kept because the next line overwrites it. Sown 1 November 2019 with a
        // harvest date of 28 February 2019, the crop becomes November 2018 to February 2019 and
        // its copy November 2019 to February 2020.
        const TDateTime sown = crop->Date1();
        crop->SetDate1(IncMonth(sown, -12));
        const QString name = UniqueName(crop->Name(), true);
        auto* copy = static_cast<TCrop*>(InsertItem(i + 1));
        copy->SetName(name);
        // SetFeed1 leaves the yield alone, and CopyFieldsFrom then brings the original's.
        copy->SetFeed1(crop->Feed());
        copy->CopyFieldsFrom(*crop);
        copy->SetDate1(sown);
        copy->SetDate2(IncMonth(crop->Date2(), 12));
        // Steps over the copy just inserted at i + 1.
        ++i;
    }
}

void TCropList::SetDefaultMapPositions()
{
    const TBlock* block = Block();
    float at = 0;
    for (int i = 0; i < Count(); ++i) {
        TCrop* crop = Crops(i);
        // On a 10 ha block, crops of 4, 5 and 3 ha start at 0, 4 and again 0, since 9 + 3 runs
        // past 10. Without a block they simply follow on.
        if (block && at + crop->Area() > block->Area())
            at = 0;
        crop->SetMapPos1(at);
        at += crop->Area();
    }
}

void TCropList::EnsureValidMapPos()
{
    for (int i = 0; i < Count(); ++i)
        Crops(i)->EnsureValidMapPos();
}

void TCropList::Extend(const TCropList& Template, int Months)
{
    if (!Template.Any())
        return;
    TCalendar* calendar = Cal();
    TFarm* farm = Farm();
    const TCalendar* templateCalendar = const_cast<TCropList&>(Template).Cal();
    if (!calendar || !templateCalendar)
        return;
    // The template may be this list: only the crops it held before count.
    std::vector<TCrop*> crops;
    for (int i = 0; i < Template.Count(); ++i)
        crops.push_back(Template.Crops(i));
    const TMonthList& months = calendar->Run().Months();
    // The lower limit of 0 covers a request for more months than the run has.
    for (int i = std::max(0, months.Count() - Months); i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        // Finds the month of the template's first year that has the same calendar month; 0 means
        // there is none to copy from.
        const int from = FirstYearCode(templateCalendar, MonthOfCode(code));
        if (from == 0)
            continue;
        // Both dates move by the same number of months, so a crop that runs into the next year
        // still does. A template crop sown in October 2019 and copied to October 2021 moves by 24.
        const int shift = MonthCodeDiff(from, code);
        for (TCrop* source : crops) {
            if (source->MonthCode() != from)
                continue;
            const QString name = UniqueName(source->Name(), true);
            auto* copy = static_cast<TCrop*>(TLandEventList::AddItem());
            copy->SetName(name);
            TFeed* feed = source->Feed();
            // The template may belong to another farm, so the copy must point at a feed of this
            // farm, which is created if none matches.
            copy->SetFeed1(feed && farm ? farm->Feeds().FindOrCreateMatch(*feed) : feed);
            copy->CopyFieldsFrom(*source);
            // CopyFieldsFrom leaves out the map position, so it is carried over here.
            // HasPredecessor needs it equal to link a copy with the crop before it.
            copy->SetMapPos1(source->MapPos1());
            copy->SetDate1(IncMonth(source->Date1(), shift));
            copy->SetDate2(IncMonth(source->Date2(), shift));
            copy->SetComment(QString());
        }
    }
}

void TCropList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i) {
        TCrop* crop = Crops(i);
        crop->SetDate1(IncMonth(crop->Date1(), 12 * Years));
        crop->SetDate2(IncMonth(crop->Date2(), 12 * Years));
    }
}

void TCropList::WriteStream(TStream& Stream)
{
    // The count comes before the crops in the file and must equal the number written, so the crops
    // are chosen first. Those left out stay in the list in memory.
    std::vector<TCrop*> written;
    for (int i = 0; i < Count(); ++i)
        if (!Crops(i)->Prior())
            written.push_back(Crops(i));
    Stream.WriteInt32(static_cast<std::int32_t>(written.size()));
    for (TCrop* crop : written)
        crop->WriteStream(Stream);
}
