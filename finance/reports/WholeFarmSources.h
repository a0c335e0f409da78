#pragma once

#include "core/calendar/Month.h"

#include <QString>

#include <optional>
#include <vector>

class TCalendar;
class TFarm;
class TFarmData;
class TFarmPeriodList;
class TModelPeriodList;
class TPlan;
class TPlanFinancialPeriodList;
class TUndoObject;

// A figure of a whole-farm report; missing ones show blank.
using TReportValue = std::optional<float>;

// A month column of a whole-farm report, as the report's calendar shows it.
struct TReportMonth
{
    int Code = 0;
    // Days from the display range's start to the month's first day.
    int StartDay = 0;
    int Days = 0;
    TMonthEra Era = meNone;
    // "mmm yy", "d mmm" of the month's end, and its first letter.
    QString ShortCaption;
    QString EndCaption;
    QString Initial;
};

// One straight piece of a plot line: days from the display range's start
// along, the value up.
struct TReportSegment
{
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;

    bool operator==(const TReportSegment&) const = default;
};
using TReportLine = std::vector<TReportSegment>;

// The three lines of a whole-farm plot: the Plan (or budget, or target),
// the Actual, and the Actual again from about the current month on.
struct TReportLines
{
    TReportLine Plan;
    TReportLine Actual;
    TReportLine Forecast;

    // The largest value of the three; 0 without segments.
    float Highest() const;
    // The smallest value above 0 of the three; 0 when there is none.
    float LowestAboveZero() const;
};

// The ends of a plot's value axis.
struct TAxisRange
{
    float Min = 0;
    float Max = 0;

    bool operator==(const TAxisRange&) const = default;
};

// What a whole-farm report reads of one scenario: a farm's Plan or Actual,
// or the sum of every open farm's. The lists are the model's; nothing is
// owned. A farm without the scenario has none of them.
struct TReportScenario
{
    // The farm's scenario; nullptr for the all-farms sums and for a missing
    // one.
    TPlan* Plan = nullptr;
    TFarmPeriodList* Periods = nullptr;
    TModelPeriodList* Model = nullptr;
    TPlanFinancialPeriodList* Financial = nullptr;

    bool Exists() const { return Periods != nullptr; }
};

// The sources of a whole-farm report: the Plan and the Actual of a farm, or
// of all open farms summed, and the calendar whose display months are the
// report's columns. Made from the report's object: the data root stands for
// all farms, anything else for its farm.
class TWholeFarmSources
{
public:
    explicit TWholeFarmSources(TUndoObject* Object);

    bool AllFarms() const { return FRoot != nullptr; }
    TFarmData* Root() const { return FRoot; }
    TFarm* Farm() const { return FFarm; }
    TCalendar* Cal() const { return FCal; }
    const TReportScenario& Plan() const { return FPlan; }
    const TReportScenario& Actual() const { return FActual; }
    const TReportScenario& Scenario(bool IsActual) const { return IsActual ? FActual : FPlan; }
    // Some open farm's run does not cover the shared display range; never
    // for one farm.
    bool RangeWarning() const;

    const std::vector<TReportMonth>& Months() const { return FMonths; }
    int MonthCount() const { return static_cast<int>(FMonths.size()); }
    // The display range's days.
    int Days() const { return FDays; }
    // The calendar's current month; 0 when it has none.
    int CurrentCode() const { return FCurrentCode; }
    // Where the shading of the past ends: the end of the last month that is
    // not in the future (0 when every month is), or the whole range when
    // Whole is set and the report is of all farms.
    float PastEnd(bool WholeForAllFarms) const;

private:
    TFarmData* FRoot = nullptr;
    TFarm* FFarm = nullptr;
    TCalendar* FCal = nullptr;
    TReportScenario FPlan;
    TReportScenario FActual;
    std::vector<TReportMonth> FMonths;
    int FDays = 0;
    int FCurrentCode = 0;
};

// A value axis from the lines: the highest value and the lowest above 0,
// their spread (at least 10) widening both ends by a tenth of it, the
// minimum not below 0. Intake axes keep 0 at the bottom.
TAxisRange LiveWeightAxis(const TReportLines& Lines);
TAxisRange IntakeAxis(const TReportLines& Lines);
