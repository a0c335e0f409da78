#pragma once

#include "core/calendar/DateTime.h"
#include "core/calendar/RecordPool.h"

class TPeriodList;

// A span of days to the nearest whole day, halves away from 0. Inline:
// every period record reads the days of its period or set for every field it
// combines.
inline int RoundDays(TDateTime Days)
{
    return Days >= 0 ? static_cast<int>(Days + 0.5) : -static_cast<int>(0.5 - Days);
}

// One span of whole days inside a run's months, carrying what the run
// computed for it. The model areas derive their own periods and add data.
class TPeriod : public TPooledRecord
{
public:
    explicit TPeriod(TPeriodList* AParent = nullptr) : FParent(AParent) {}
    virtual ~TPeriod() = default;
    TPeriod(const TPeriod&) = delete;
    TPeriod& operator=(const TPeriod&) = delete;

    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime Value) { FStartDate = Value; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime Value) { FEndDate = Value; }
    TPeriodList* Parent() const { return FParent; }
    void SetParent(TPeriodList* Value) { FParent = Value; }

    // EndDate - StartDate + 1, to the nearest day.
    int Days() const { return RoundDays(FEndDate - FStartDate + 1); }
    int Year() const;
    int Month() const;
    int MonthCode() const;
    // 1 for days 1 to 10, 2 for days 11 to 20, 3 for the rest.
    int SubCode() const;
    int MonthSubCode() const { return MonthCode() * 100 + SubCode(); }
    int StartDay() const;
    int EndDay() const;
    // 1 for 1 January.
    int DayNumber() const;
    // 1 to 24: the first or second half of the month.
    int HalfMonth() const;
    int HalfMonthDay() const;
    TDateTime MidDate() const;
    int StartDateInt() const { return ::DayNumber(FStartDate); }
    int EndDateInt() const { return ::DayNumber(FEndDate); }

private:
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    TPeriodList* FParent;
};
