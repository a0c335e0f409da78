#pragma once

#include "core/calendar/UndoArray.h"
#include "core/undo/FarmObject.h"
#include "livestock/SexObject.h"

#include <array>

// Works prices of files before version 6208: up to 12 carcass-weight ranges,
// each with a price in dollars per kg for six two-month columns (column j
// covers calendar months 2j - 1 and 2j). Read only to be converted.
class TOldSchedule : public TFarmObject
{
public:
    static constexpr int MaxRanges = 12;
    static constexpr int Columns = 6;

    explicit TOldSchedule(TUndoObject* AParent = nullptr);

    // The ranges in use, 1 to 12; any other value is ignored.
    int Range() const { return FRange.Value(); }
    void SetRange(int Value);
    // By range 1 to 12; std::out_of_range for any other.
    float MinCwt(int Range) const;
    // Raises each later minimum that would not be at least 1 kg above it.
    void SetMinCwt(int Range, float Value);
    // By range 1 to 12 and column 1 to 6.
    float Price(int Range, int Column) const;
    void SetPrice(int Range, int Column, float Value);

    // The highest range in use whose minimum is not above the weight; 0 when
    // none.
    int IndexForCwt(float Cwt) const;
    // The mean of the range's six prices.
    float MeanPrice(int Range) const;
    // The lower bound of a range (0 for the first and past the ranges in use)
    // and its upper bound (the next minimum, 0 for the last range in use).
    float Cwt1(int Range) const;
    float Cwt2(int Range) const;
    // The price of a range in the column of half-month 1 to 24.
    float PriceByHM(int Range, int HalfMonth) const;
    // The bounds of a range as live weights of an animal of a sex and an age
    // in months, through the farm's dressing-out tables; 0 outside a farm.
    float GetLwt1(int Range, TSexType Sex, bool AtWeaning, float AgeMonths);
    float GetLwt2(int Range, TSexType Sex, bool AtWeaning, float AgeMonths);
    // "13.0 - 14.0": the lower bound left out for the first range, the upper
    // for the last range in use; in the schedule's number format.
    QString RangeLabel(int Range) const;
    // The number format of the range labels: "0", or "0.0" for the sheep
    // schedules.
    const QString& CwtFormat() const { return FCwtFormat; }
    void SetCwtFormat(const QString& Value) { FCwtFormat = Value; }

    void CopyFrom(const TOldSchedule& Source);
    void Scale(float Proportion);

    // Name; 12 minimum weights (whole numbers in files up to 5536); the 72
    // prices range by range; the ranges in use.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    QString FCwtFormat = QStringLiteral("0");
    TUndoArray<TUndoSingle, MaxRanges> FMinCwt;
    TUndoArray<TUndoSingle, MaxRanges * Columns> FPrice;
    TUndoInteger FRange;
};

// The seven works schedules of files before version 6208.
class TOldSchedules : public TFarmObject
{
public:
    // Every price 0, with the default weight ranges of each schedule.
    explicit TOldSchedules(TUndoObject* AParent = nullptr);

    TOldSchedule& Bull() { return FBull; }
    TOldSchedule& Cow() { return FCow; }
    TOldSchedule& Deer() { return FDeer; }
    TOldSchedule& Heifer() { return FHeifer; }
    TOldSchedule& Lamb() { return FLamb; }
    TOldSchedule& Sheep() { return FSheep; }
    TOldSchedule& Steer() { return FSteer; }

    // The schedule of an animal of a sex and an age in months: sheep and
    // lambs by age, cows and heifers by age, bulls, steers, deer; nullptr
    // for the dairy sexes, which none prices.
    TOldSchedule* GetSchedule(TSexType Sex, float AgeMonths);

    void Scale(float Proportion);

    // Cow; bull (files of 5552 on); deer; lamb; heifer, sheep and steer
    // (files of 6131 on). A schedule a file lacks is a copy of its nearest.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TOldSchedule FBull;
    TOldSchedule FCow;
    TOldSchedule FDeer;
    TOldSchedule FHeifer;
    TOldSchedule FLamb;
    TOldSchedule FSheep;
    TOldSchedule FSteer;
};

// Store prices of files before version 6208: dollars per kg by store class 0
// to 29 and two-month column 1 to 6, with a variation percentage by month.
class TOldStorePrices : public TFarmObject
{
public:
    static constexpr int Classes = 30;
    static constexpr int Columns = 6;

    explicit TOldStorePrices(TUndoObject* AParent = nullptr);

    // std::out_of_range outside class 0 to 29 and column 1 to 6.
    float Dollars(int StoreClass, int Column) const;
    void SetDollars(int StoreClass, int Column, float Value);
    // The variation percentage of month 1 to 12, 100 in every month: no file
    // stores it. std::out_of_range for any other month.
    float Variation(int Month) const;
    // The price of a class in the column of half-month 1 to 24; the mixed
    // classes 30 to 36 read classes 3, 4, 13, 25, 5, 16 and 29.
    float DollarsByHM(int StoreClass, int HalfMonth) const;
    float DollarsPerHead(int StoreClass, int HalfMonth, float LiveWt) const
    {
        return DollarsByHM(StoreClass, HalfMonth) * LiveWt;
    }
    void Scale(float Proportion);

    // Name; classes 0 to 28, six prices each; class 29 (files of 5547 on).
    // The variations are not stored.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    static constexpr int Months = 12;

    TUndoArray<TUndoSingle, Classes * Columns> FDollars;
    std::array<float, Months> FVariation;
};

// The column 1 to 6 of a calendar month 1 to 12.
inline int OldPriceColumnOfMonth(int Month)
{
    return (Month + 1) / 2;
}
