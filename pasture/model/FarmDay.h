#pragma once

#include <vector>

// The figures a range of daily records averages.
enum TFarmDayCode
{
    fdcGrowthRate1,
    fdcGrowthRate2,
    fdcNetGrowth1,
    fdcNetGrowth2,
    fdcNetGrowthStdDM1,
    fdcNetGrowthStdDM2,
    fdcGrossGrowth1,
    fdcGrossGrowth2,
    fdcNBoost,
    fdcDecay2
};

// One day of the pasture model, per grazed ha. The figures ending in 1 run
// forward from the day's base rate; those ending in 2 run backward from the
// recorded net growth, which measured covers may have bent, to the rate
// that explains it.
class TFarmDay
{
public:
    // Day number (whole TDateTime).
    int Date() const { return FDate; }
    // Also works out the day of the year and the month, once.
    void SetDate(int Value);
    // 1 for 1 January.
    int DayNumber() const { return FDayNumber; }
    int Month() const { return FMonth; }

    // The share of the mass that was green before the day's growth.
    float GreenPct() const { return FGreenPct; }
    void SetGreenPct(float Value) { FGreenPct = Value; }
    // The share of the mass before growth lost over the day, never below 0.
    float DecayPct() const { return FDecayPct; }
    void SetDecayPct(float Value) { FDecayPct = Value; }
    // Nitrogen growth, kg DM per ha.
    float NBoost() const { return FNBoost; }
    void SetNBoost(float Value) { FNBoost = Value; }
    // kg DM per ha before the day's growth.
    float CoverPre1() const { return FCoverPre1; }
    void SetCoverPre1(float Value) { FCoverPre1 = Value; }
    // kg DM per ha at the day's end, raised or lowered by measured covers.
    float CoverPost2() const { return FCoverPost2; }
    void SetCoverPost2(float Value) { FCoverPost2 = Value; }
    // The base rate of the day's period.
    float GrowthRate1() const { return FGrowthRate1; }
    void SetGrowthRate1(float Value) { FGrowthRate1 = Value; }
    float NetGrowth2() const { return FNetGrowth2; }
    void SetNetGrowth2(float Value) { FNetGrowth2 = Value; }
    // MJ ME per kg DM of the mass before and after the day.
    float QualityPre() const { return FQualityPre; }
    void SetQualityPre(float Value) { FQualityPre = Value; }
    float QualityPost() const { return FQualityPost; }
    void SetQualityPost(float Value) { FQualityPost = Value; }

    float CoverPost1() const { return FCoverPre1 + NetGrowth1(); }
    float CoverPre2() const { return FCoverPost2 - FNetGrowth2; }
    float NetGrowth1() const;
    float GrossGrowth1() const { return NetGrowth1() + FCoverPre1 * FDecayPct; }
    float GrossGrowth2() const { return CoverPre2() * FDecayPct + FNetGrowth2; }
    // The decay that with GrossGrowth2 makes the recorded net growth.
    float Decay2() const { return CoverPre2() * FDecayPct; }
    // The base rate that grows GrossGrowth2 from CoverPre2, less the
    // nitrogen growth; 0 on a day that lost all its mass, never below 0.
    float GrowthRate2() const;
    float NetGrowthStdDM1() const;
    float NetGrowthStdDM2() const;

    // The figure of the code.
    float Figure(TFarmDayCode Code) const;

private:
    int FDate = 0;
    float FGreenPct = 1;
    float FDecayPct = 0;
    float FNBoost = 0;
    float FCoverPre1 = 0;
    float FCoverPost2 = 0;
    float FGrowthRate1 = 0;
    float FNetGrowth2 = 0;
    float FQualityPre = 0;
    float FQualityPost = 0;
    int FDayNumber = 0;
    int FMonth = 0;
};

// One record for every day of a plan's run, filled by the pasture model's
// daily step. A day asked for outside the days the list was made for has no
// record and reads 0 in the means.
class TFarmDayList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    TFarmDay& Days(int Index) { return FList.at(static_cast<std::size_t>(Index)); }
    const TFarmDay& Days(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    // The record of the last day; std::out_of_range when there is none.
    const TFarmDay& Last() const { return FList.at(FList.size() - 1); }

    // Frees every record.
    void Clear() { FList.clear(); }
    // New records for the days FirstDay to LastDay.
    void Reset(int FirstDay, int LastDay);
    // The record of the day Day, nullptr outside the list's days.
    TFarmDay* ByDate(int Day)
    {
        const int index = Day - FFirstDay;
        return index >= 0 && index < Count() ? &FList[static_cast<std::size_t>(index)] : nullptr;
    }
    const TFarmDay* ByDate(int Day) const { return const_cast<TFarmDayList*>(this)->ByDate(Day); }

    // The mean of the figure over the days D1 to D2, both included; 0 when
    // D2 is before D1.
    float ByRange(TFarmDayCode Code, int D1, int D2) const;
    // Over the month of the month code.
    float ByMonth(TFarmDayCode Code, int MonthCode) const;
    // Over the days 1 to 10 (SubCode 1), 11 to 20 (2) or 21 to the end (3)
    // of the month; any other SubCode the whole month.
    float BySubMonth(TFarmDayCode Code, int MonthCode, int SubCode) const;

    // Bends the records towards a cover measured on the day Day: the
    // difference from the recorded end cover is spread evenly over the net
    // growth of the days since the assessment before (PreviousDay), at most
    // from the first of the month before, so that Day ends on Cover.
    void ApplyCoverEvent(int Day, float Cover, int PreviousDay);

private:
    std::vector<TFarmDay> FList;
    int FFirstDay = 0;
};
