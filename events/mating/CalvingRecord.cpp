/*
 * Keeps a mob's calves as dated records of one sex and groups them into periods for display. A
 * record pairs the model's figures with entered ones, and the totals use the entered figure where
 * there is one. The list owns eight period lists; TouchPeriods() marks them stale, and Built()
 * refills one when its accessor is next called. Searches that stop early rely on the records being
 * in date order, which FindOrCreateByDaySex() keeps by inserting in place. Both weekly groupings
 * share one start of calving, FPSC, found by whichever is built first.
 */
#include "events/mating/CalvingRecord.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"

namespace {

// Days from birth to the sale date.
constexpr int DaysToSale = 4;
// Weeks of a list that come before the start of calving, and after the
// last record.
constexpr int WeeksBeforeCalving = 3;
constexpr int WeeksAfterCalving = 3;
// The parts of a month and the day each starts on.
constexpr int MonthParts = 6;

} // namespace

// Records

TCalvingRecord::TCalvingRecord(TUndoObject* AParent)
    : TUndoObject(AParent), FDateInt(this), FNumActual(this), FWtActual(this), FPriceActual(this),
      FIsFemale(this)
{}

// The choice rests on Exists(), not on the value: an actual of 0 that exists beats a model number
// of 12.
std::int32_t TCalvingRecord::NumBest() const
{
    return FNumActual.Exists() ? FNumActual.Value() : FNumModel;
}

float TCalvingRecord::WtBest() const
{
    return FWtActual.Exists() ? FWtActual.Value() : FWtModel;
}

float TCalvingRecord::PriceBest() const
{
    return FPriceActual.Exists() ? FPriceActual.Value() : FPriceModel;
}

bool TCalvingRecord::Empty() const
{
    // An entered weight or price alone keeps the record from being empty, so ClearModelNumbers()
    // does not delete it along with the user's figure.
    return FNumModel == 0 && !FNumActual.Exists() && !FWtActual.Exists() && !FPriceActual.Exists();
}

int TCalvingRecord::MonthCode() const
{
    return DateToMonthCode(DateInt());
}

bool TCalvingRecord::MatchesSex(TSex1 Sex) const
{
    switch (Sex) {
    case sxFemale:
        return IsFemale();
    case sxMale:
        return !IsFemale();
    case sxAll:
        return true;
    }
    // Reached only by a value outside the enum, which then matches like sxAll.
    return true;
}

QString TCalvingRecord::FromMobName() const
{
    return FFromMob ? FFromMob->Name() : QString();
}

QString TCalvingRecord::ToMobName() const
{
    return FToMob ? FToMob->Name() : QString();
}

TMob* TCalvingRecord::ParentMob()
{
    return Ancestor<TMob>();
}

// The mobs are copied as plain pointers, so both records then refer to the same two mobs and own
// neither.
void TCalvingRecord::Assign(TCalvingRecord& Other)
{
    SetDateInt(Other.DateInt());
    SetIsFemale(Other.IsFemale());
    FNumModel = Other.FNumModel;
    FNumActual.Assign(Other.FNumActual);
    FWtModel = Other.FWtModel;
    FWtActual.Assign(Other.FWtActual);
    FPriceModel = Other.FPriceModel;
    FPriceActual.Assign(Other.FPriceActual);
    FFromMob = Other.FFromMob;
    FToMob = Other.FToMob;
}

void TCalvingRecord::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    const std::int32_t day = Stream.ReadInt32();
    // Checked before the day is stored, because the groupings work from it: FindOrCreateByDay()
    // adds periods until one holds the day, so a wild number would make it build a huge list.
    if (!IsValidDateTime(day))
        TStream::Damaged(QStringLiteral("a calving record is dated on no day (%1)").arg(day));
    FDateInt.SetValue(day);
    FNumActual.ReadStream(Stream);
    if (version > 6346) {
        if (version == 6347)
            FWtActual.ReadValueOnly(Stream);
        else
            FWtActual.ReadStream(Stream);
        FPriceActual.ReadStream(Stream);
    }
    // Files up to 6348 hold no sex, so the record keeps the value FIsFemale was constructed with.
    if (version > 6348)
        FIsFemale.ReadStream(Stream);
}

// Writes the layout ReadStream() takes for versions above 6348. The order must stay the same in
// both, and a further field needs its own version test in the reader.
void TCalvingRecord::WriteStream(TStream& Stream)
{
    FDateInt.WriteStream(Stream);
    FNumActual.WriteStream(Stream);
    FWtActual.WriteStream(Stream);
    FPriceActual.WriteStream(Stream);
    FIsFemale.WriteStream(Stream);
}

// The list

TCalvingRecordList::TCalvingRecordList(TUndoObject* AParent)
    : TTypedList(AParent, ClassOf<TCalvingRecord>()),
      FDays(std::make_unique<TCalvingPeriodList>(this, cgDay, 0)),
      FWeeks(std::make_unique<TCalvingPeriodList>(this, cgWeek, 0)),
      FMonths(std::make_unique<TCalvingPeriodList>(this, cgMonth, 0)),
      FSubMonths(std::make_unique<TCalvingPeriodList>(this, cgSubMonth, 0)),
      FSaleDays(std::make_unique<TCalvingPeriodList>(this, cgDay, DaysToSale)),
      FSaleWeeks(std::make_unique<TCalvingPeriodList>(this, cgWeek, DaysToSale)),
      FSaleMonths(std::make_unique<TCalvingPeriodList>(this, cgMonth, DaysToSale)),
      FSaleSubMonths(std::make_unique<TCalvingPeriodList>(this, cgSubMonth, DaysToSale))
{}

TCalvingRecordList::~TCalvingRecordList() = default;

// Only marks the lists; nothing is rebuilt until one is read. The periods hold plain pointers to
// the records, so a grouping must not be used across a change of the list. FPSCIntact is left
// alone here: a start of calving once found stays until SetPSCIntact(false).
void TCalvingRecordList::TouchPeriods()
{
    for (TCalvingPeriodList* list :
         {FDays.get(), FWeeks.get(), FMonths.get(), FSubMonths.get(), FSaleDays.get(), FSaleWeeks.get(),
          FSaleMonths.get(), FSaleSubMonths.get()})
        list->Touch();
}

void TCalvingRecordList::NotifyChange()
{
    TouchPeriods();
    TTypedList::NotifyChange();
}

TCalvingRecord* TCalvingRecordList::AddItem()
{
    TouchPeriods();
    return TTypedList::AddItem();
}

TCalvingRecord* TCalvingRecordList::InsertItem(int Index)
{
    TouchPeriods();
    return TTypedList::InsertItem(Index);
}

void TCalvingRecordList::Clear()
{
    TouchPeriods();
    TTypedList::Clear();
}

// Touched after the inherited call, so that a grouping rebuilt while the undo was still running is
// dropped too.
void TCalvingRecordList::Undo(TDateTime BackTo)
{
    TTypedList::Undo(BackTo);
    TouchPeriods();
}

TCalvingPeriodList& TCalvingRecordList::Days()
{
    return Built(*FDays);
}

TCalvingPeriodList& TCalvingRecordList::Weeks()
{
    return Built(*FWeeks);
}

TCalvingPeriodList& TCalvingRecordList::Months()
{
    return Built(*FMonths);
}

TCalvingPeriodList& TCalvingRecordList::SubMonths()
{
    return Built(*FSubMonths);
}

TCalvingPeriodList& TCalvingRecordList::SaleDays()
{
    return Built(*FSaleDays);
}

TCalvingPeriodList& TCalvingRecordList::SaleWeeks()
{
    return Built(*FSaleWeeks);
}

TCalvingPeriodList& TCalvingRecordList::SaleMonths()
{
    return Built(*FSaleMonths);
}

TCalvingPeriodList& TCalvingRecordList::SaleSubMonths()
{
    return Built(*FSaleSubMonths);
}

// Refills a stale list in place, so a reference to the list stays good, but the rebuild destroys
// its TCalvingPeriod objects: don't keep pointers to them across a change of the records.
TCalvingPeriodList& TCalvingRecordList::Built(TCalvingPeriodList& List)
{
    if (List.Intact())
        return List;
    List.Clear();
    switch (List.Grouping()) {
    case cgDay:
        BuildDays(List, List.Offset());
        break;
    case cgWeek:
        BuildWeeks(List, List.Offset());
        break;
    case cgMonth:
        BuildMonths(List, List.Offset());
        break;
    case cgSubMonth:
        BuildSubMonths(List, List.Offset());
        break;
    }
    List.SetIntact(true);
    return List;
}

// Makes one period for each day of the run, numbered from 0, then files the records. A run from
// day 100 to 102 gives indexes 0 to 2. A shifted date outside the run extends the list: a record
// of day 102 with an offset of 4 falls on 106. Without a calendar the periods come from the
// records alone.
void TCalvingRecordList::BuildDays(TCalvingPeriodList& List, int Offset)
{
    if (const TCalendar* cal = Cal()) {
        const int first = cal->Run().StartDateInt();
        const int last = cal->Run().EndDateInt();
        for (int day = first; day <= last; ++day)
            List.Add(day, day, day - first);
    }
    for (int i = 0; i < Count(); ++i)
        if (TCalvingPeriod* period = List.FindOrCreateByDay(Records(i)->DateInt() + Offset, 1))
            period->Add(Records(i));
}

// Lays weeks around the start of calving and not around calendar weeks. The offset moves only the
// records, never the weeks: with FPSC at 100, a record of day 103 is in week 0 by birth, but by
// sale date falls on 107, in week 1.
void TCalvingRecordList::BuildWeeks(TCalvingPeriodList& List, int Offset)
{
    if (!FPSCIntact) {
        FPSC = 0;
        for (int i = 0; i < Count(); ++i)
            if (Records(i)->NumModel() > 0) {
                // The records are in date order, so the first with calves expected is also the
                // earliest. If there is none, FPSCIntact stays false and the next build searches
                // again.
                FPSC = Records(i)->DateInt();
                FPSCIntact = true;
                break;
            }
    }
    // Four weeks, as week 0 is included. With FPSC at 100 they are 79-85, 86-92, 93-99 and
    // 100-106, numbered -3 to 0.
    if (FPSCIntact)
        for (int week = -WeeksBeforeCalving; week <= 0; ++week)
            List.Add(FPSC + 7 * week, FPSC + 7 * week + 6, week);
    for (int i = 0; i < Count(); ++i)
        if (TCalvingPeriod* period = List.FindOrCreateByDay(Records(i)->DateInt() + Offset, 7))
            period->Add(Records(i));
    // Without records the list may hold no periods, and Last() would then be nullptr.
    if (Count() > 0)
        for (int week = 0; week < WeeksAfterCalving; ++week) {
            // Read anew on each pass, so the added weeks follow one another: after a last week
            // ending on day 106 come 107-113, 114-120 and 121-127.
            const TCalvingPeriod* last = List.Last();
            List.Add(last->EndDay() + 1, last->EndDay() + 7, last->Index() + 1);
        }
}

// Unlike the day and week groupings, this one never adds periods for stray dates: a record whose
// shifted date lies outside the run's months is left out, and without a calendar the list is
// empty.
void TCalvingRecordList::BuildMonths(TCalvingPeriodList& List, int Offset)
{
    if (const TCalendar* cal = Cal()) {
        const TMonthList& months = cal->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            List.Add(DayNumber(MonthStartDate(code)), DayNumber(MonthEndDate(code)), i);
        }
    }
    for (int i = 0; i < Count(); ++i)
        for (int p = 0; p < List.Count(); ++p)
            if (List.Periods(p)->HasDate(Records(i)->DateInt() + Offset))
                List.Periods(p)->Add(Records(i));
}

void TCalvingRecordList::BuildSubMonths(TCalvingPeriodList& List, int Offset)
{
    if (const TCalendar* cal = Cal()) {
        const TMonthList& months = cal->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            const int start = DayNumber(MonthStartDate(code));
            const int end = DayNumber(MonthEndDate(code));
            // Five parts of five days, then the rest of the month: 26-28 in a February of 28 days,
            // 26-31 in a month of 31. The index runs on across months, so the third part of the
            // second month is 1 * 6 + 2 = 8.
            for (int part = 0; part < MonthParts; ++part)
                List.Add(start + 5 * part, part == MonthParts - 1 ? end : start + 5 * part + 4,
                         i * MonthParts + part);
        }
    }
    for (int i = 0; i < Count(); ++i)
        for (int p = 0; p < List.Count(); ++p)
            if (List.Periods(p)->HasDate(Records(i)->DateInt() + Offset))
                List.Periods(p)->Add(Records(i));
}

// Stops at the first later record, so it needs the date order. The sum is kept in 64 bits so that
// adding 32-bit numbers cannot overflow before ClampCount() narrows it.
std::int32_t TCalvingRecordList::ToDate(int Day) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count() && Records(i)->DateInt() <= Day; ++i)
        sum += Records(i)->NumBest();
    return ClampCount(sum);
}

// The end day is left out, so adjoining ranges share no calves: 100 to 107 counts days 100 to 106.
// It looks at all records and does not depend on their order.
std::int32_t TCalvingRecordList::NumberBetween(int D1, int D2) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TCalvingRecord* record = Records(i); D1 <= record->DateInt() && record->DateInt() < D2)
            sum += record->NumBest();
    return ClampCount(sum);
}

// IsFemale() != Male holds exactly when the record is of the sex asked for: with Male true, only
// records that are not female pass.
std::int32_t TCalvingRecordList::NumberBetween1(int D1, int D2, bool Male) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TCalvingRecord* record = Records(i);
            D1 <= record->DateInt() && record->DateInt() < D2 && record->IsFemale() != Male)
            sum += record->NumBest();
    return ClampCount(sum);
}

// Goes by the month of birth; no sale offset is applied.
std::int32_t TCalvingRecordList::NumBestByMonth(int Code) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (Records(i)->MonthCode() == Code)
            sum += Records(i)->NumBest();
    return ClampCount(sum);
}

TCalvingRecord* TCalvingRecordList::FindFirstByDay(int Day) const
{
    for (int i = 0; i < Count() && Records(i)->DateInt() <= Day; ++i)
        if (Records(i)->DateInt() == Day)
            return Records(i);
    return nullptr;
}

TCalvingRecord* TCalvingRecordList::FindByDaySex(int Day, bool Female) const
{
    for (int i = 0; i < Count() && Records(i)->DateInt() <= Day; ++i)
        if (Records(i)->DateInt() == Day && Records(i)->IsFemale() == Female)
            return Records(i);
    return nullptr;
}

TCalvingRecord* TCalvingRecordList::FindOrCreateByDaySex(int Day, bool Female)
{
    if (TCalvingRecord* found = FindByDaySex(Day, Female))
        return found;
    // Stays at the end when no record is later. Otherwise the new record goes before the first
    // later one, and so after those of the same day: with days 100, 102 and 105, a new 102 goes in
    // at index 2.
    int at = Count();
    for (int i = 0; i < Count(); ++i)
        if (Records(i)->DateInt() > Day) {
            at = i;
            break;
        }
    TCalvingRecord* record = InsertItem(at);
    record->SetDateInt(Day);
    record->SetIsFemale(Female);
    return record;
}

// Here ToMob() is compared with the mob that holds Record, not with Record's own ToMob().
TCalvingRecord* TCalvingRecordList::FindMatch(TCalvingRecord& Record)
{
    const TMob* mob = Record.ParentMob();
    TCalvingRecord* found = nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        TCalvingRecord* record = Records(i);
        if (record->DateInt() != Record.DateInt() || record->IsFemale() != Record.IsFemale() ||
            record->ToMob() != mob)
            continue;
        // The walk runs backwards, so the match found before is the later one and goes. With
        // matches at 2, 5 and 7, first 7 and then 5 is deleted, and 2 is returned. These deletions
        // lie above i and don't shift the records still to be visited.
        if (found)
            DeleteItem(IndexOf(found));
        found = record;
    }
    return found;
}

// Goes backwards so that a deletion doesn't move records not yet checked. A null Mob matches the
// records that have no source mob.
void TCalvingRecordList::DeleteAllFromMob(const TMob* Mob)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Records(i)->FromMob() == Mob)
            DeleteItem(i);
}

void TCalvingRecordList::DeleteAnonRecordsOn(int Day)
{
    if (!FIsCalfMob)
        return;
    int end = 0;
    while (end < Count() && Records(end)->DateInt() <= Day)
        ++end;
    // From end on every record is later than Day, so the walk starts just before it, backwards
    // because it deletes.
    for (int i = end - 1; i >= 0; --i)
        if (Records(i)->DateInt() == Day && !Records(i)->FromMob())
            DeleteItem(i);
}

// The numbers are zeroed first because Empty() tests them; after that only records with some
// entered figure survive.
void TCalvingRecordList::ClearModelNumbers()
{
    for (int i = 0; i < Count(); ++i)
        Records(i)->SetNumModel(0);
    for (int i = Count() - 1; i >= 0; --i)
        if (Records(i)->Empty())
            DeleteItem(i);
}
