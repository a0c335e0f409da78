/*
 * Holds price schedules by weight range and price column, and store prices by class and column, in
 * the form older files store them. Callers count ranges, columns, months and half-months from 1
 * but store classes from 0, and the accessors check them and turn them into places in flat arrays.
 * TOldSchedules picks the schedule for a sex and age. When a file is too old to hold a schedule,
 * it is copied from a related one read earlier, so the order of reading matters.
 */
#include "finance/OldSchedules.h"

#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/DressingOut.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

void CheckScheduleIndex(int Index, int Low, int High, const char* What)
{
    // Both ends are included. Half-month 25 throws with the text "half-month 25 outside 1 to 24".
    if (Index < Low || Index > High)
        throw std::out_of_range(std::string(What) + " " + std::to_string(Index) + " outside " +
                                std::to_string(Low) + " to " + std::to_string(High));
}

int ColumnOfHalfMonth(int HalfMonth)
{
    CheckScheduleIndex(HalfMonth, 1, 24, "half-month");
    // Both halves of a month share its column: half-months 1 and 2 give month 1, and 23 and 24
    // give month 12.
    return OldPriceColumnOfMonth((HalfMonth + 1) / 2);
}

template<std::size_t N> void SetRanges(TOldSchedule& Schedule, const std::array<float, N>& Minimums)
{
    // Setting one minimum can push up those of the ranges above it, so going upwards lets each
    // given value replace what the step before pushed in. Ranges beyond N keep the pushed values:
    // after the nine cattle minimums, range 10 stands at 346.
    for (std::size_t i = 0; i < N; ++i)
        Schedule.SetMinCwt(static_cast<int>(i) + 1, Minimums[i]);
    Schedule.SetRange(static_cast<int>(N));
}

} // namespace

// TOldSchedule

TOldSchedule::TOldSchedule(TUndoObject* AParent)
    : TFarmObject(AParent), FMinCwt(MakeUndoArray<TUndoSingle, MaxRanges>(this)),
      FPrice(MakeUndoArray<TUndoSingle, MaxRanges * Columns>(this)), FRange(this)
{
    // SetRange refuses 0, so a new schedule must start with one range in use.
    FRange.SetValue(1);
}

void TOldSchedule::SetRange(int Value)
{
    // A count out of bounds is ignored without an error, so a bad count read from a stream leaves
    // the earlier one in place.
    if (Value >= 1 && Value <= MaxRanges)
        FRange.SetValue(Value);
}

float TOldSchedule::MinCwt(int Range) const
{
    CheckScheduleIndex(Range, 1, MaxRanges, "range");
    return FMinCwt[static_cast<std::size_t>(Range - 1)].Value();
}

void TOldSchedule::SetMinCwt(int Range, float Value)
{
    CheckScheduleIndex(Range, 1, MaxRanges, "range");
    FMinCwt[static_cast<std::size_t>(Range - 1)].SetValue(Value);
    // Keeps each range at least 1 wide by pushing the next one up, which may push the one after
    // it. With minimums 0, 9, 11, 13, setting range 2 to 12 makes range 3 13 and range 4 14. The
    // ranges below are not adjusted, so a value under their minimums leaves the order broken.
    if (Range < MaxRanges && MinCwt(Range + 1) < Value + 1)
        SetMinCwt(Range + 1, Value + 1);
}

float TOldSchedule::Price(int Range, int Column) const
{
    CheckScheduleIndex(Range, 1, MaxRanges, "range");
    CheckScheduleIndex(Column, 1, Columns, "column");
    // The prices lie range by range: range 1 fills places 0 to Columns - 1, and range 2 starts at
    // place Columns.
    return FPrice[static_cast<std::size_t>((Range - 1) * Columns + Column - 1)].Value();
}

void TOldSchedule::SetPrice(int Range, int Column, float Value)
{
    CheckScheduleIndex(Range, 1, MaxRanges, "range");
    CheckScheduleIndex(Column, 1, Columns, "column");
    FPrice[static_cast<std::size_t>((Range - 1) * Columns + Column - 1)].SetValue(Value);
}

int TOldSchedule::IndexForCwt(float Cwt) const
{
    // The last range whose minimum is reached wins. With the lamb minimums 0, 9, 11, 13, 14, a
    // weight of 13.5 gives range 4. A weight below the first minimum gives 0, which is not a valid
    // range for the other methods.
    int found = 0;
    for (int i = 1; i <= Range(); ++i)
        if (MinCwt(i) <= Cwt)
            found = i;
    return found;
}

float TOldSchedule::MeanPrice(int Range) const
{
    float sum = 0;
    for (int column = 1; column <= Columns; ++column)
        sum += Price(Range, column);
    return sum / Columns;
}

float TOldSchedule::Cwt1(int Range) const
{
    // 0 stands for no lower limit, so the minimum stored for range 1 is not used here. this-> is
    // needed because the parameter hides the method of the same name.
    return Range == 1 || Range > this->Range() ? 0 : MinCwt(Range);
}

float TOldSchedule::Cwt2(int Range) const
{
    // 0 stands for no upper limit: the last range in use is open at the top, whatever minimum is
    // stored above it.
    return Range >= this->Range() ? 0 : MinCwt(Range + 1);
}

float TOldSchedule::PriceByHM(int Range, int HalfMonth) const
{
    return Price(Range, ColumnOfHalfMonth(HalfMonth));
}

float TOldSchedule::GetLwt1(int Range, TSexType Sex, bool AtWeaning, float AgeMonths)
{
    // A schedule that belongs to no farm has no dressing-out data to convert with, and gives 0.
    TFarm* farm = Farm();
    return farm ? farm->DressingOut().GetItem(Sex, AgeMonths).GetLiveWt(AtWeaning, Cwt1(Range)) : 0;
}

float TOldSchedule::GetLwt2(int Range, TSexType Sex, bool AtWeaning, float AgeMonths)
{
    TFarm* farm = Farm();
    return farm ? farm->DressingOut().GetItem(Sex, AgeMonths).GetLiveWt(AtWeaning, Cwt2(Range)) : 0;
}

QString TOldSchedule::RangeLabel(int Range) const
{
    CheckScheduleIndex(Range, 1, MaxRanges, "range");
    // The open ends stay blank: the ten lamb ranges read " - 9.0", "9.0 - 11.0" and so on to "19.0
    // - ".
    const QString lower = Range == 1 ? QString() : FormatFloat(FCwtFormat, Cwt1(Range));
    const QString upper = Range >= this->Range() ? QString() : FormatFloat(FCwtFormat, Cwt2(Range));
    return lower + QStringLiteral(" - ") + upper;
}

void TOldSchedule::CopyFrom(const TOldSchedule& Source)
{
    // The minimums are copied one by one without SetMinCwt, so nothing is pushed up and the copy
    // is exact. The weight format is not copied, which is why the sheep schedule is given its own.
    for (std::size_t i = 0; i < FMinCwt.size(); ++i)
        FMinCwt[i].SetValue(Source.FMinCwt[i].Value());
    for (std::size_t i = 0; i < FPrice.size(); ++i)
        FPrice[i].SetValue(Source.FPrice[i].Value());
    SetRange(Source.Range());
}

void TOldSchedule::Scale(float Proportion)
{
    // Prices change in all ranges, including those beyond the count in use; the weight limits
    // stay.
    for (TUndoSingle& price : FPrice)
        price.SetValue(price.Value() * Proportion);
}

void TOldSchedule::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    // Files up to 5536 hold the minimums as whole numbers. All MaxRanges of them are stored
    // whatever the count in use, and the count itself comes last.
    if (ReadingFileVersion <= 5536) {
        for (TUndoSingle& minimum : FMinCwt)
            minimum.SetValue(static_cast<float>(Stream.ReadInt32()));
    } else {
        ReadAll(FMinCwt, Stream);
    }
    ReadAll(FPrice, Stream);
    SetRange(Stream.ReadInt32());
}

void TOldSchedule::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    WriteAll(FMinCwt, Stream);
    WriteAll(FPrice, Stream);
    FRange.WriteStream(Stream);
}

// TOldSchedules

TOldSchedules::TOldSchedules(TUndoObject* AParent)
    : TFarmObject(AParent), FBull(this), FCow(this), FDeer(this), FHeifer(this), FLamb(this), FSheep(this),
      FSteer(this)
{
    const std::array<float, 9> cattle = {0, 160, 195, 220, 245, 270, 295, 320, 345};
    SetRanges(FCow, cattle);
    SetRanges(FBull, cattle);
    SetRanges(FDeer, std::array<float, 10>{0, 40, 45, 50, 55, 60, 65, 70, 75, 80});
    SetRanges(FLamb, std::array<float, 10>{0, 9, 11, 13, 14, 15, 16, 17, 18, 19});
    FLamb.SetCwtFormat(QStringLiteral("0.0"));
    FSheep.SetCwtFormat(QStringLiteral("0.0"));
    // The copies have to follow the filling of the lamb and cow schedules that they take their
    // ranges from.
    FSheep.CopyFrom(FLamb);
    FSteer.CopyFrom(FCow);
    FHeifer.CopyFrom(FCow);
}

TOldSchedule* TOldSchedules::GetSchedule(TSexType Sex, float AgeMonths)
{
    switch (Sex) {
    case sxEwe:
    case sxRam:
    case sxWether:
    case sxMixedSheep:
        // The limits themselves belong to the younger group: sheep of exactly 14 months use the
        // lamb schedule, and a heifer of exactly 24 months is not yet a cow.
        return AgeMonths > 14 ? &FSheep : &FLamb;
    case sxHeifer:
        return AgeMonths > 24 ? &FCow : &FHeifer;
    case sxBull:
    case sxMixedBeef:
        return &FBull;
    case sxSteer:
        return &FSteer;
    case sxHind:
    case sxStag:
    case sxMixedDeer:
        return &FDeer;
    case sxDairyHeifer:
    case sxDairyBull:
    case sxMixedDairy:
        // Dairy stock has no schedule here, so callers must be ready for nullptr.
        break;
    }
    return nullptr;
}

void TOldSchedules::Scale(float Proportion)
{
    for (TOldSchedule* schedule : {&FBull, &FCow, &FDeer, &FHeifer, &FLamb, &FSheep, &FSteer})
        schedule->Scale(Proportion);
}

void TOldSchedules::ReadStream(TStream& Stream)
{
    FCow.ReadStream(Stream);
    // The cow schedule is read first because older files have no bull schedule and take the cow's.
    // Copying also replaces whatever the bull schedule held before the read.
    if (ReadingFileVersion >= 5552)
        FBull.ReadStream(Stream);
    else
        FBull.CopyFrom(FCow);
    FDeer.ReadStream(Stream);
    FLamb.ReadStream(Stream);
    if (ReadingFileVersion >= 6131) {
        FHeifer.ReadStream(Stream);
        FSheep.ReadStream(Stream);
        FSteer.ReadStream(Stream);
    } else {
        FHeifer.CopyFrom(FCow);
        FSheep.CopyFrom(FLamb);
        FSteer.CopyFrom(FCow);
    }
}

void TOldSchedules::WriteStream(TStream& Stream)
{
    // The order is that of ReadStream, unlike the alphabetical one in Scale, where order has no
    // effect.
    for (TOldSchedule* schedule : {&FCow, &FBull, &FDeer, &FLamb, &FHeifer, &FSheep, &FSteer})
        schedule->WriteStream(Stream);
}

// TOldStorePrices

TOldStorePrices::TOldStorePrices(TUndoObject* AParent)
    : TFarmObject(AParent), FDollars(MakeUndoArray<TUndoSingle, Classes * Columns>(this))
{
    FVariation.fill(100);
}

float TOldStorePrices::Variation(int Month) const
{
    CheckScheduleIndex(Month, 1, Months, "month");
    return FVariation[static_cast<std::size_t>(Month - 1)];
}

float TOldStorePrices::Dollars(int StoreClass, int Column) const
{
    CheckScheduleIndex(StoreClass, 0, Classes - 1, "store class");
    CheckScheduleIndex(Column, 1, Columns, "column");
    // Classes count from 0 and columns from 1, so class 1, column 1 is at place Columns.
    return FDollars[static_cast<std::size_t>(StoreClass * Columns + Column - 1)].Value();
}

void TOldStorePrices::SetDollars(int StoreClass, int Column, float Value)
{
    CheckScheduleIndex(StoreClass, 0, Classes - 1, "store class");
    CheckScheduleIndex(Column, 1, Columns, "column");
    FDollars[static_cast<std::size_t>(StoreClass * Columns + Column - 1)].SetValue(Value);
}

float TOldStorePrices::DollarsByHM(int StoreClass, int HalfMonth) const
{
    // The mixed classes 30 to 36 price as one of their sexes.
    constexpr std::array<int, 7> mixed = {3, 4, 13, 25, 5, 16, 29};
    // Class 30 prices as class 3, 33 as 25 and 36 as 29. This mapping is only made here; Dollars
    // takes the class as it is given.
    if (StoreClass >= 30 && StoreClass <= 36)
        StoreClass = mixed[static_cast<std::size_t>(StoreClass - 30)];
    return Dollars(StoreClass, ColumnOfHalfMonth(HalfMonth));
}

void TOldStorePrices::Scale(float Proportion)
{
    for (TUndoSingle& price : FDollars)
        price.SetValue(price.Value() * Proportion);
}

void TOldStorePrices::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    // The first 29 classes, 0 to 28, are in files of every version. Class 29 and above came with
    // 5547 and are set to 0 for older files, so mixed class 36, which prices as 29, then gives 0
    // as well.
    for (std::size_t i = 0; i < 29 * Columns; ++i)
        FDollars[i].ReadStream(Stream);
    for (std::size_t i = 29 * Columns; i < FDollars.size(); ++i) {
        if (ReadingFileVersion >= 5547)
            FDollars[i].ReadStream(Stream);
        else
            FDollars[i].SetValue(0);
    }
}

void TOldStorePrices::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    WriteAll(FDollars, Stream);
}
