/*
 * Models nitrogen applications and the pasture growth and cost they bring, one by one and summed
 * over a block's list. An application stores its first day and its number of days; the last day,
 * the amount and the model cost are worked out from the fields on each call. Daily growth and
 * responding area both go through ResponseDay, so they agree on which days count. The list's
 * totals loop over its items without caching, while PastureAreaExceeded leaves its month behind
 * for WarningMonth. Streams are written in the newest layout, and reading branches on the file's
 * version.
 */
#include "pasture/land/Nitrogen.h"

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/land/Block.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>
#include <vector>

// TNitrogen

TNitrogen::TNitrogen(TUndoObject* AParent)
    : TLandEvent(AParent), FArea(this), FDays(this), FDate1(this), FRate(this), FResponse(this),
      FMapPos1(nullptr), FComment(this), FActualCost(this)
{
    FDays.SetValue(61);
    FRate.SetValue(40);
    FResponse.SetValue(10);
    // Without a calendar the date keeps its initial value.
    if (const TCalendar* calendar = Cal())
        FDate1.SetValue(calendar->Display().FirstByCalMonth(9));
}

void TNitrogen::SetArea(float Value)
{
    // Raised to 0 first and capped second, so the start worked out below is never negative for a
    // block of 0 ha or more. On a 10 ha block, 5 ha starting at 7 would end at 12, so the start
    // moves back to 5. Outside a block there is no cap.
    Value = std::max(Value, 0.0f);
    if (const TBlock* block = Block()) {
        const float blockArea = block->Area();
        Value = std::min(Value, blockArea);
        if (MapPos1() + Value > blockArea)
            SetMapPos1(blockArea - Value);
    }
    FArea.SetValue(Value);
}

void TNitrogen::SetDate2(TDateTime Value)
{
    // Both end days count, so a last day equal to the first gives 1 day. An earlier one gives less
    // than 1, which SetDays ignores, leaving the old length.
    SetDays(RoundToDays(Value - Date1()) + 1);
}

void TNitrogen::SetDays(std::int32_t Value)
{
    if (Value >= 1 && Value <= MaxDays)
        FDays.SetValue(Value);
}

void TNitrogen::SetRate(float Value)
{
    if (WithinKind(qkNitrogenRate, Value))
        FRate.SetValue(Value);
}

void TNitrogen::SetResponse(float Value)
{
    // A response of none is no application's.
    if (Value > 0 && WithinKind(qkNitrogenResponse, Value))
        FResponse.SetValue(Value);
}

bool TNitrogen::CostApplies()
{
    const TCalendar* calendar = Cal();
    // Without a calendar there is no run to fall before, so the cost applies.
    return !calendar || Date1() >= calendar->Run().StartDate();
}

float TNitrogen::ModelCost()
{
    TFarm* farm = Farm();
    if (!farm || !CostApplies())
        return 0;
    return Amount() * farm->Prices().NPrice();
}

float TNitrogen::BestCost()
{
    // An entered cost counts even for an application made before the run, where the model's cost
    // is 0.
    return FActualCost.Exists() ? FActualCost.Value() : ModelCost();
}

QString TNitrogen::DatedCaption() const
{
    return QStringLiteral("[") + FormatDateTime(QStringLiteral("mmm yy"), Date1()) + QStringLiteral("]   ") +
           Name();
}

QString TNitrogen::Date1AsString() const
{
    return QStringLiteral("[") + FormatDateTime(QStringLiteral("mmm yy"), Date1()) + QStringLiteral("]");
}

QString TNitrogen::Year1AsString() const
{
    return FormatDateTime(QStringLiteral("yy"), Date1());
}

bool TNitrogen::Prior()
{
    const TCalendar* calendar = Cal();
    // Date1 + Days is the day after the last. For a run starting on 1 June the limit is 1
    // December: 61 days from 1 October reach exactly that day and are not prior, while 60 days
    // are.
    return calendar && Date1() + Days() < IncMonth(calendar->Run().StartDate(), -6);
}

int TNitrogen::ResponseDay(TDateTime Date)
{
    // At rate 0 nothing grows, so the application's hectares do not count as responding either.
    // The test on the days also keeps GrowthOn from dividing by 0.
    if (Rate() == 0 || Days() == 0)
        return -1;
    if (Date < Date1()) {
        const TCalendar* calendar = Cal();
        const TFarm* farm = Farm();
        // Whole years only: a run of 18 months shifts the day by 12, and one under 12 months does
        // not shift it. In a 12-month run from June 2000, 10 June 2000 becomes 10 June 2001, which
        // is day 40 of an application made on 1 May 2001.
        if (calendar && farm && farm->LongTerm())
            Date = IncMonth(Date, 12 * (calendar->Run().Count() / 12));
    }
    const int day = RoundToDays(Date - Date1());
    return day < 0 || day >= Days() ? -1 : day;
}

float TNitrogen::GrowthOn(TDateTime Date)
{
    if (ResponseDay(Date) < 0)
        return 0;
    // 40 kg N per ha on 2 ha at a response of 10 is 800 kg DM, or about 13.1 a day over 61 days.
    return Rate() * Area() * Response() / static_cast<float>(Days());
}

float TNitrogen::GrowthAreaOn(TDateTime Date)
{
    return ResponseDay(Date) < 0 ? 0 : Area();
}

void TNitrogen::SaveSnapshot()
{
    // FMapPos1 has no parent, so its snapshot, purge and undo are passed on by hand in these three
    // overrides. Leaving it out of one would put the map position out of step with the other
    // fields.
    TLandEvent::SaveSnapshot();
    FMapPos1.SaveSnapshot();
}

void TNitrogen::Purge(TDateTime Before)
{
    TLandEvent::Purge(Before);
    FMapPos1.Purge(Before);
}

void TNitrogen::Undo(TDateTime BackTo)
{
    TLandEvent::Undo(BackTo);
    FMapPos1.Undo(BackTo);
}

void TNitrogen::ReadStream(TStream& Stream)
{
    // Fields that a file's version lacks keep the values the constructor gave them.
    const int v = ReadingFileVersion;
    if (v > 6302)
        ReadUniqueID(Stream);
    TLandEvent::ReadStream(Stream);
    if (v > 6135) {
        FDate1.ReadStream(Stream);
        FDays.ReadStream(Stream);
    } else {
        // Older files counted half-months, and dated the application by the
        // half-month of the run's first year it was made in.
        const std::int32_t halfMonths = Stream.ReadInt32();
        // 4 half-months make 60.8, stored as 61 days. Going through SetDays means a count outside
        // its limits, such as 14 (213 days), leaves the default length.
        SetDays(RoundToDays(halfMonths * 15.2));
        const std::int32_t half = Stream.ReadInt32();
        if (half < 1 || half > 24)
            TStream::Damaged(QStringLiteral("it names an unknown half-month (%1)").arg(half));
        // Half-month 17 is 1 September and 18 is 16 September. When the run's first year lacks the
        // month, the date stays as it was.
        if (const int code = FirstYearCode(Cal(), (half + 1) / 2))
            FDate1.SetValue(MonthStartDate(code) + (half % 2 == 0 ? 15 : 0));
    }
    FRate.ReadStream(Stream);
    FResponse.ReadStream(Stream);
    // Older files hold a counted array of 4-byte values here; it is stepped over so that the next
    // field is read from its right place.
    if (v <= 6135)
        Stream.Skip(static_cast<qint64>(Stream.ReadCount(4)) * 4);
    if (v > 5550)
        FArea.ReadStream(Stream);
    if (v > 6314) {
        FMapPos1.ReadStream(Stream);
        FComment.ReadStream(Stream);
    }
    if (v > 6337) {
        if (v < 6356) {
            // These versions hold a plain number here. It is read only to move past it, and the
            // actual cost is left unset.
            Stream.ReadSingle();
            FActualCost.Annul();
        } else {
            FActualCost.ReadStream(Stream);
        }
    }
}

void TNitrogen::WriteStream(TStream& Stream)
{
    // The order must match the branches ReadStream takes for the newest version, with the date
    // ahead of the days.
    WriteUniqueID(Stream);
    TLandEvent::WriteStream(Stream);
    FDate1.WriteStream(Stream);
    FDays.WriteStream(Stream);
    FRate.WriteStream(Stream);
    FResponse.WriteStream(Stream);
    FArea.WriteStream(Stream);
    FMapPos1.WriteStream(Stream);
    FComment.WriteStream(Stream);
    FActualCost.WriteStream(Stream);
}

// TNitrogenList

TNitrogenList::TNitrogenList(TUndoObject* AParent) : TLandEventList(AParent, ClassOf<TNitrogen>()) {}

TNitrogen* TNitrogenList::AddItem()
{
    const QString name = UniqueName(QStringLiteral("Nitrogen "), true);
    // The cast holds because the list is built with TNitrogen as its item class.
    auto* nitrogen = static_cast<TNitrogen*>(TLandEventList::AddItem());
    nitrogen->SetName(name);
    NotifyChange();
    return nitrogen;
}

TNitrogen* TNitrogenList::FindOrCreateNitrogen(int Code)
{
    // Applications entered by other means are passed over even in the same month. FAutoCreated is
    // not written to the stream, so applications read from a file do not match either.
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->AutoCreated() && Nitrogen(i)->MonthCode() == Code)
            return Nitrogen(i);
    auto* nitrogen = static_cast<TNitrogen*>(TLandEventList::AddItem());
    nitrogen->SetDate1(MonthStartDate(Code));
    nitrogen->SetRate(0);
    nitrogen->SetName(QStringLiteral("1 ") + MonthCodeToStr(Code));
    nitrogen->SetAutoCreated(true);
    return nitrogen;
}

void TNitrogenList::DropBefore(int Code)
{
    // Judged by the month of the last response day, so an application made before month Code that
    // still responds in it is kept.
    for (int i = Count() - 1; i >= 0; --i)
        if (Nitrogen(i)->MonthCode2() < Code)
            DeleteItem(i);
}

float TNitrogenList::NAreaAppliedOn(TDateTime Date) const
{
    float area = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Date1() == Date)
            area += Nitrogen(i)->Area();
    return area;
}

float TNitrogenList::NAmountAppliedOn(TDateTime Date) const
{
    float amount = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Date1() == Date)
            amount += Nitrogen(i)->Amount();
    return amount;
}

float TNitrogenList::NResponseAppliedOn(TDateTime Date) const
{
    float response = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Date1() == Date)
            response += Nitrogen(i)->Response() * Nitrogen(i)->Amount();
    // Each response is weighted by its kg N, so the sum is the total kg DM these applications will
    // grow; divided by NAmountAppliedOn for the same day it gives the mean response.
    return response;
}

float TNitrogenList::NAreaOn(TDateTime Date) const
{
    float area = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Date1() <= Date && Date <= Nitrogen(i)->Date2())
            area += Nitrogen(i)->Area();
    return area;
}

float TNitrogenList::Area(int Code, int Kind) const
{
    // Only applications dated exactly on that day count; one made on the 10th is in neither half.
    const TDateTime day = MonthStartDate(Code) + (Kind == 1 ? 15 : 0);
    return NAreaAppliedOn(day);
}

float TNitrogenList::GrowthOn(TDateTime Date)
{
    float growth = 0;
    for (int i = 0; i < Count(); ++i)
        growth += Nitrogen(i)->GrowthOn(Date);
    return growth;
}

float TNitrogenList::GrowthAreaOn(TDateTime Date)
{
    float area = 0;
    for (int i = 0; i < Count(); ++i)
        area += Nitrogen(i)->GrowthAreaOn(Date);
    return area;
}

float TNitrogenList::Amount() const
{
    float amount = 0;
    for (int i = 0; i < Count(); ++i)
        amount += Nitrogen(i)->Amount();
    return amount;
}

float TNitrogenList::Cost()
{
    float cost = 0;
    for (int i = 0; i < Count(); ++i)
        cost += Nitrogen(i)->BestCost();
    return cost;
}

float TNitrogenList::TotArea() const
{
    float area = 0;
    for (int i = 0; i < Count(); ++i)
        area += Nitrogen(i)->Area();
    return area;
}

float TNitrogenList::CostByMonth(int Code)
{
    float cost = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->MonthCode() == Code)
            cost += Nitrogen(i)->BestCost();
    return cost;
}

float TNitrogenList::DisplayAmount()
{
    const TCalendar* calendar = Cal();
    float amount = 0;
    // The calendar is tested in the loop condition, so without one the total is 0.
    for (int i = 0; calendar && i < Count(); ++i)
        if (calendar->Display().DateInRange(Nitrogen(i)->Date1()))
            amount += Nitrogen(i)->Amount();
    return amount;
}

float TNitrogenList::DisplayCost()
{
    const TCalendar* calendar = Cal();
    float cost = 0;
    for (int i = 0; calendar && i < Count(); ++i)
        if (calendar->Display().DateInRange(Nitrogen(i)->Date1()))
            cost += Nitrogen(i)->BestCost();
    return cost;
}

QString TNitrogenList::QAString()
{
    const TBlock* block = Block();
    const float area = block ? block->Area() : 0;
    // Also covers a list outside a block, and keeps the division below from having a divisor of 0.
    if (area == 0)
        return QString();
    return FormatFloat(QStringLiteral("0"), DisplayAmount() / area);
}

bool TNitrogenList::PastureAreaExceeded()
{
    TBlock* block = Block();
    if (!block)
        return false;
    TFarmPeriodSet& all = *block->Periods().All();
    const float limit = block->Area() + 0.1f;
    for (int i = 0; i < all.Count(); ++i) {
        const TFarmPeriod& period = *all.Periods(i);
        const TLandData& land = period.Data().Land();
        if (land.RawCropArea().Daily() + land.RawNArea().Daily() > limit) {
            // Set only when a period is found. After a false result WarningMonth still returns the
            // month of an earlier call, so read it only after true.
            FWarningMonth = FormatDateTime(QStringLiteral("mmm yy"), period.StartDate());
            return true;
        }
    }
    return false;
}

int TNitrogenList::VisibleCount()
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Visible())
            ++count;
    return count;
}

TNitrogen* TNitrogenList::VisibleNitrogen(int Index)
{
    // Index is counted down only at visible applications, since the second test runs only when the
    // first holds. With items visible, hidden, visible, index 1 gives the third item; an index
    // past the last visible one gives nullptr.
    for (int i = 0; i < Count(); ++i)
        if (Nitrogen(i)->Visible() && Index-- == 0)
            return Nitrogen(i);
    return nullptr;
}

void TNitrogenList::SortByDate()
{
    Sort([](TUndoObject* A, TUndoObject* B) {
        const TDateTime a = static_cast<TNitrogen*>(A)->Date1();
        const TDateTime b = static_cast<TNitrogen*>(B)->Date1();
        return a < b ? -1 : (a > b ? 1 : 0);
    });
}

void TNitrogenList::SetDefaultMapPositions()
{
    const TBlock* block = Block();
    float at = 0;
    for (int i = 0; i < Count(); ++i) {
        TNitrogen* nitrogen = Nitrogen(i);
        // On a 10 ha block, areas of 4, 5 and 3 start at 0, 4 and 0, because 9 + 3 would pass the
        // edge. Outside a block they run on without wrapping.
        if (block && at + nitrogen->Area() > block->Area())
            at = 0;
        nitrogen->SetMapPos1(at);
        at += nitrogen->Area();
    }
}

void TNitrogenList::Extend(const TNitrogenList& Template, int Months)
{
    if (!Template.Any())
        return;
    const TCalendar* calendar = Cal();
    const TCalendar* templateCalendar = const_cast<TNitrogenList&>(Template).Cal();
    if (!calendar || !templateCalendar)
        return;
    // The template may be this list: only the applications it held before
    // count.
    std::vector<TNitrogen*> applications;
    for (int i = 0; i < Template.Count(); ++i)
        applications.push_back(Template.Nitrogen(i));
    const TMonthList& months = calendar->Run().Months();
    // Starts at the first month when Months is more than the run holds.
    for (int i = std::max(0, months.Count() - Months); i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        const TMonth* from = templateCalendar->Run().SecondLastByCalMonth(MonthOfCode(code));
        if (!from)
            continue;
        // Whole months from the source month to the new one, so each copy keeps its place within
        // the month.
        const int shift = MonthCodeDiff(from->Code(), code);
        for (TNitrogen* source : applications) {
            if (source->MonthCode() != from->Code())
                continue;
            const QString name = UniqueName(source->Name(), true);
            auto* copy = static_cast<TNitrogen*>(TLandEventList::AddItem());
            copy->SetName(name);
            // The fields are set directly, past the setters, so the area is not capped at this
            // block's and the map position is not moved. The comment and the AutoCreated mark are
            // not copied.
            copy->FArea.SetValue(source->Area());
            copy->FDays.SetValue(source->Days());
            copy->FDate1.SetValue(IncMonth(source->Date1(), shift));
            copy->FRate.SetValue(source->Rate());
            copy->FResponse.SetValue(source->Response());
            copy->FMapPos1.SetValue(source->MapPos1());
            copy->FActualCost.Assign(source->FActualCost);
        }
    }
}

void TNitrogenList::MoveYear(int Years)
{
    // A negative Years moves the applications back. Days are stored as a count, so the last day
    // moves along with the first.
    for (int i = 0; i < Count(); ++i)
        Nitrogen(i)->SetDate1(IncMonth(Nitrogen(i)->Date1(), 12 * Years));
}

void TNitrogenList::WriteStream(TStream& Stream)
{
    // Gathered before writing because the count goes ahead of the items and must match them. Prior
    // applications stay in the list but are absent once the file is read back.
    std::vector<TNitrogen*> written;
    for (int i = 0; i < Count(); ++i)
        if (!Nitrogen(i)->Prior())
            written.push_back(Nitrogen(i));
    Stream.WriteInt32(static_cast<std::int32_t>(written.size()));
    for (TNitrogen* nitrogen : written)
        nitrogen->WriteStream(Stream);
}
