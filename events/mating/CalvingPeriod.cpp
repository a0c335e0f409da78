/*
 * Groups calving records into consecutive spans of days and sums, averages, captions and edits
 * them by sex. A period list owns its periods, while a period only points to its list and to the
 * records. Reading goes straight through a period's records; edits go through ChangeRecords, which
 * holds back the record list, changes the records and then touches the mobs they came from. Since
 * changing the record list can rebuild the groupings, callers should not keep a period pointer
 * across an edit.
 */
#include "events/mating/CalvingPeriod.h"

#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "events/mating/CalvingRecord.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Indexed by the grouping's value, so the order must match that enumeration. The last grouping has
// no word of its own.
constexpr std::array<const char*, 4> GroupingCaptions = {"Day", "Week", "Month", ""};

QString DayText(const char* Format, int Day)
{
    return FormatDateTime(QString::fromLatin1(Format), Day);
}

} // namespace

// Periods

TCalvingPeriod::TCalvingPeriod(TCalvingPeriodList* AParent, int AStartDay, int AEndDay, int AIndex)
    : FParent(AParent), FStartDay(AStartDay), FEndDay(AEndDay), FIndex(AIndex)
{}

// The sum is kept in 64 bits and only the result is clamped to 32, as in the other counts here.
std::int32_t TCalvingPeriod::NumModel(TSex1 Sex) const
{
    std::int64_t sum = 0;
    for (const TCalvingRecord* record : FRecords)
        if (record->MatchesSex(Sex))
            sum += record->NumModel();
    return ClampCount(sum);
}

std::int32_t TCalvingPeriod::NumBest(TSex1 Sex) const
{
    std::int64_t sum = 0;
    for (const TCalvingRecord* record : FRecords)
        if (record->MatchesSex(Sex))
            sum += record->NumBest();
    return ClampCount(sum);
}

// Adds up the list from its start to this period inclusive: with 5, 8 and 3 births, the second
// period gives 13 and the third 16.
std::int32_t TCalvingPeriod::NumToDate(TSex1 Sex) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < FParent->Count(); ++i) {
        const TCalvingPeriod* period = FParent->Periods(i);
        sum += period->NumBest(Sex);
        if (period == this)
            break;
    }
    return ClampCount(sum);
}

// The mean is weighted by the best number of each record, for model figures as well as actual
// ones. Ten at 38 kg and thirty at 42 kg give (380 + 1260) / 40 = 41 kg. With no animals of the
// sex it returns 0 and avoids the division.
template<class TValue> float TCalvingPeriod::Weighted(TSex1 Sex, TValue Value) const
{
    const std::int32_t total = NumBest(Sex);
    if (total == 0)
        return 0;
    double sum = 0;
    for (const TCalvingRecord* record : FRecords)
        if (record->MatchesSex(Sex))
            sum += double(record->NumBest()) * Value(*record);
    return static_cast<float>(sum / total);
}

float TCalvingPeriod::WtModel(TSex1 Sex) const
{
    return Weighted(Sex, [](const TCalvingRecord& R) { return R.WtModel(); });
}

float TCalvingPeriod::WtBest(TSex1 Sex) const
{
    return Weighted(Sex, [](const TCalvingRecord& R) { return R.WtBest(); });
}

float TCalvingPeriod::PriceModel(TSex1 Sex) const
{
    return Weighted(Sex, [](const TCalvingRecord& R) { return R.PriceModel(); });
}

float TCalvingPeriod::PriceBest(TSex1 Sex) const
{
    return Weighted(Sex, [](const TCalvingRecord& R) { return R.PriceBest(); });
}

// Asks whether an actual number exists, not whether it is above zero. A period without matching
// records gives false, as do the two tests below.
bool TCalvingPeriod::AnyActualNums(TSex1 Sex) const
{
    return std::any_of(FRecords.begin(), FRecords.end(), [Sex](const TCalvingRecord* R) {
        return R->MatchesSex(Sex) && R->NumActual().Exists();
    });
}

bool TCalvingPeriod::AnyActualWts(TSex1 Sex) const
{
    return std::any_of(FRecords.begin(), FRecords.end(), [Sex](const TCalvingRecord* R) {
        return R->MatchesSex(Sex) && R->WtActual().Exists();
    });
}

bool TCalvingPeriod::AnyActualPrices(TSex1 Sex) const
{
    return std::any_of(FRecords.begin(), FRecords.end(), [Sex](const TCalvingRecord* R) {
        return R->MatchesSex(Sex) && R->PriceActual().Exists();
    });
}

// Shared path for the edits of actual figures. A record without a source mob is still changed, but
// then there is no mob to touch for it.
template<class TChange> void TCalvingPeriod::ChangeRecords(TSex1 Sex, TChange Change)
{
    // The records are read from the list's groupings, which one change of
    // the list rebuilds: copy them before changing any.
    const std::vector<TCalvingRecord*> records = FRecords;
    std::vector<TMob*> mobs;
    {
        // The inner block ends this suspension before the mobs are touched, so they are touched
        // only after the whole batch is in place.
        TSuspendScope suspended(*FParent->Owner());
        for (TCalvingRecord* record : records) {
            if (!record->MatchesSex(Sex))
                continue;
            Change(*record);
            // Several records may come from one mob; the search keeps it in the list once, so it
            // is touched once.
            if (TMob* mob = record->FromMob(); mob && std::find(mobs.begin(), mobs.end(), mob) == mobs.end())
                mobs.push_back(mob);
        }
    }
    // Uses only the local vector, because this period itself may have been replaced when the
    // groupings were rebuilt.
    for (TMob* mob : mobs)
        mob->Touch();
}

void TCalvingPeriod::ClearActualNums(TSex1 Sex)
{
    ChangeRecords(Sex, [](TCalvingRecord& R) { R.NumActual().Annul(); });
}

void TCalvingPeriod::ClearActualWts(TSex1 Sex)
{
    ChangeRecords(Sex, [](TCalvingRecord& R) { R.WtActual().Annul(); });
}

void TCalvingPeriod::ClearActualPrices(TSex1 Sex)
{
    ChangeRecords(Sex, [](TCalvingRecord& R) { R.PriceActual().Annul(); });
}

// Gives the same weight per head to every matching record; the value is not shared out among them.
void TCalvingPeriod::SetWtActual(TSex1 Sex, float Value)
{
    ChangeRecords(Sex, [Value](TCalvingRecord& R) { R.WtActual().SetValue(Value); });
}

void TCalvingPeriod::SetPriceActual(TSex1 Sex, float Value)
{
    ChangeRecords(Sex, [Value](TCalvingRecord& R) { R.PriceActual().SetValue(Value); });
}

// Gives the single name when the records agree on one, "[3 mobs]" for three different names and an
// empty text for none. Source chooses between the mobs the animals come from and those they go to.
QString TCalvingPeriod::OtherMobNames(TSex1 Sex, bool Source) const
{
    QStringList names;
    for (const TCalvingRecord* record : FRecords) {
        if (!record->MatchesSex(Sex))
            continue;
        const TMob* mob = Source ? record->FromMob() : record->ToMob();
        if (!mob)
            continue;
        // Compared by name, so two mobs with the same name count as one.
        if (const QString name = mob->Name(); !names.contains(name))
            names.append(name);
    }
    if (names.size() <= 1)
        return names.isEmpty() ? QString() : names.front();
    return QStringLiteral("[%1 mobs]").arg(names.size());
}

QString TCalvingPeriod::Caption() const
{
    return FParent->Caption() + QLatin1Char(' ') + Caption2();
}

QString TCalvingPeriod::Caption2() const
{
    // The index counts from 0 and the caption from 1, so index 2 of a weekly list reads "Week 3"
    // in the full caption.
    return QString::number(FIndex + 1);
}

QString TCalvingPeriod::DateCaption() const
{
    return DayText("dd mmm", FStartDay) + QStringLiteral(" - ") + DayText("dd mmm", FStartDay + 6);
}

QString TCalvingPeriod::DateCaption1() const
{
    // The first month is left out when both days share it: "03 - 09 Aug", but "29 Aug - 04 Sep".
    const bool sameMonth = DateToMonthCode(FStartDay) == DateToMonthCode(FStartDay + 6);
    return DayText(sameMonth ? "dd" : "dd mmm", FStartDay) + QStringLiteral(" - ") +
           DayText("dd mmm", FStartDay + 6);
}

QString TCalvingPeriod::DateCaption2() const
{
    return DayText("d", FStartDay) + QLatin1Char('-') + DayText("d", FStartDay + 6);
}

int TCalvingPeriod::MonthCode() const
{
    return DateToMonthCode(FStartDay);
}

// Taken from the period's real last day, so it differs from MonthCode when the period runs over a
// month's end.
int TCalvingPeriod::EndMonthCode() const
{
    return DateToMonthCode(FEndDay);
}

// Period lists

TCalvingPeriodList::TCalvingPeriodList(TCalvingRecordList* AOwner, TCalvingGrouping AGrouping, int AOffset)
    : FOwner(AOwner), FGrouping(AGrouping), FOffset(AOffset)
{}

QString TCalvingPeriodList::Caption() const
{
    return QString::fromLatin1(GroupingCaptions.at(FGrouping));
}

TCalvingPeriod* TCalvingPeriodList::First() const
{
    return FPeriods.empty() ? nullptr : FPeriods.front().get();
}

TCalvingPeriod* TCalvingPeriodList::Last() const
{
    return FPeriods.empty() ? nullptr : FPeriods.back().get();
}

// Appends without checking the order, so the caller must pass days that follow the last period.
// The list keeps ownership; the returned pointer stays valid as the vector grows, because the
// period itself is allocated separately.
TCalvingPeriod* TCalvingPeriodList::Add(int StartDay, int EndDay, int Index)
{
    FPeriods.push_back(std::make_unique<TCalvingPeriod>(this, StartDay, EndDay, Index));
    return FPeriods.back().get();
}

// The position in the list, which need not equal the period's own Index().
int TCalvingPeriodList::IndexOf(const TCalvingPeriod* Period) const
{
    for (int i = 0; i < Count(); ++i)
        if (Periods(i) == Period)
            return i;
    return -1;
}

// The period at Index is included. A negative index gives 0 and one past the end gives the total
// of the list.
std::int32_t TCalvingPeriodList::ToDate(int Index) const
{
    std::int64_t sum = 0;
    for (int i = 0; i <= Index && i < Count(); ++i)
        sum += Periods(i)->NumBest(sxAll);
    return ClampCount(sum);
}

// Extends the list at either end until it reaches Day. New periods have the given length and
// adjoin their neighbours, while those already there keep theirs. In an empty list the first
// period starts on Day itself with index 0.
TCalvingPeriod* TCalvingPeriodList::FindOrCreateByDay(int Day, int Length)
{
    // A length of 0 or less would keep the loops below from ever reaching Day.
    Length = std::max(Length, 1);
    if (FPeriods.empty())
        return Add(Day, Day + Length - 1, 0);
    if (Day < First()->StartDay()) {
        // Every period inserted before ends the day before the first.
        std::vector<std::unique_ptr<TCalvingPeriod>> before;
        int start = First()->StartDay();
        int index = First()->Index();
        // With a first period starting on day 100 at index 0 and a length of 7, day 90 adds 93 to
        // 99 at index -1 and 86 to 92 at index -2.
        while (Day < start) {
            start -= Length;
            --index;
            before.push_back(std::make_unique<TCalvingPeriod>(this, start, start + Length - 1, index));
        }
        // They were made from the latest to the earliest, so they are turned round to keep the
        // list in date order.
        std::reverse(before.begin(), before.end());
        FPeriods.insert(FPeriods.begin(), std::make_move_iterator(before.begin()),
                        std::make_move_iterator(before.end()));
    }
    // Last() is read afresh on each pass: after a period ending on day 106, day 120 adds 107 to
    // 113 and then 114 to 120.
    while (Day > Last()->EndDay())
        Add(Last()->EndDay() + 1, Last()->EndDay() + Length, Last()->Index() + 1);
    for (const auto& period : FPeriods)
        if (period->HasDate(Day))
            return period.get();
    // Day now lies between the first start and the last end, so this is left for a list with a gap
    // between its periods.
    return nullptr;
}
