#pragma once

#include "core/undo/UndoList.h"
#include "events/BirthSpread.h"
#include "events/MobEvent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One week of a submission pattern: the percent of the herd submitted for
// mating that week, by artificial insemination or by bulls.
class TSubmissionWeek : public TUndoObject
{
public:
    explicit TSubmissionWeek(TUndoObject* AParent = nullptr);

    bool AI() const { return FAI.Value(); }
    void SetAI(bool Value) { FAI.SetValue(Value); }
    float Pct() const { return FPct.Value(); }
    void SetPct(float Value) { FPct.SetValue(Value); }

    // The AI byte, then the percent.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FAI;
    TUndoSingle FPct;
};

// How a dairy herd is submitted for mating week by week: eight weeks, in the
// usual pattern, when made.
class TSubmission : public TTypedList<TSubmissionWeek>
{
public:
    explicit TSubmission(TUndoObject* AParent = nullptr);

    TSubmissionWeek* Weeks(int Index) const { return Items(Index); }
    // The positive percents of weeks 0 to Week.
    float CumPctByWeek(int Week) const;
    // The largest percent; 0 when none is above 0.
    float MaxPct() const;
    // All the percents, at most 100.
    float PctMated() const;
    // Numbers of cows of a herd of Total become percents of it; nothing for
    // a herd of none.
    void ConvertToPercentages(float Total);
    // Three weeks of 30 % and one of 15 % by insemination, two of 15 % and
    // the rest of 5 % by bulls.
    void SetToDefaultPattern();

protected:
    qint64 MinItemBytes() const override { return 5; }
};

// One group of cows of a dairy mating: how many calved on a day of the
// spread, and up to three days on which they are submitted for mating.
class TMatingDay
{
public:
    static constexpr int MaxSubmissions = 3;

    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    // Days from the start of the spread.
    int MatingDay() const { return FMatingDay; }
    void SetMatingDay(int Value) { FMatingDay = Value; }
    // -1 for none.
    int SubmissionDay(int Index) const { return FSubmissionDay.at(static_cast<std::size_t>(Index)); }
    bool SubmissionAI(int Index) const { return FSubmissionAI.at(static_cast<std::size_t>(Index)); }

    // Into the first free of the three; nothing when all are used.
    void AddSubmission(int Day, bool AI);
    void Assign(const TMatingDay& Other) { *this = Other; }
    // Not below none.
    void RemoveCows(std::int32_t N);

private:
    std::int32_t FNumber = 0;
    int FMatingDay = 0;
    std::array<int, MaxSubmissions> FSubmissionDay{-1, -1, -1};
    std::array<bool, MaxSubmissions> FSubmissionAI{};
};

// The groups of a dairy mating, earliest calvers first.
class TMatingDayList
{
public:
    int Count() const { return static_cast<int>(FDays.size()); }
    TMatingDay* Days(int Index) const { return FDays.at(static_cast<std::size_t>(Index)).get(); }
    TMatingDay* AddDay();
    void Clear() { FDays.clear(); }
    // A copy of the day, Keep cows fewer, goes directly after it; the day
    // keeps Keep cows.
    void SplitDay(TMatingDay* Day, std::int32_t Keep);
    void Reverse();

private:
    std::vector<std::unique_ptr<TMatingDay>> FDays;
};

// A mating of a dairy herd: the cows mated, the calving spread that results
// and the pattern by which they were submitted. Kept with a purchase of
// dairy cows, in its mating history.
class TDairyMating : public TMobEvent
{
public:
    explicit TDairyMating(TUndoObject* AParent = nullptr);
    ~TDairyMating() override;

    bool Any() const override { return true; }
    // "Mate 120".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Mating"); }
    TMobEventType EventType() const override { return etMate2; }
    int SortOrder() const override { return 20; }

    std::int32_t NumMated() const { return FNumMated.Value(); }
    void SetNumMated(std::int32_t Value) { FNumMated.SetValue(Value); }
    bool OnceADay1() const { return FOnceADay1.Value(); }
    void SetOnceADay1(bool Value) { FOnceADay1.SetValue(Value); }
    TBirthSpread& Spread() { return FSpread; }
    TSubmission& Submission() { return FSubmission; }
    // A working count of the herd model; never stored.
    std::int32_t MobCount() const { return FMobCount; }
    void SetMobCount(std::int32_t Value) { FMobCount = Value; }
    THist* Hist() const { return FHist.get(); }
    void SetHist(std::unique_ptr<THist> Value);

    // Kept in a purchase's mating history.
    bool Historical() const;
    // The date of the purchase that keeps it, else the end of the run; the
    // earliest is two years before.
    TDateTime MaxDate();
    TDateTime MinDate() { return IncMonth(MaxDate(), -24); }
    // "dd mmm yy".
    QString MaxDateAsString();

    // The cows of a herd of Number by the day they calve (from the
    // spread), each group with the days on which it is submitted: the
    // latest submissions go to the latest calvers, a group is split where a
    // submission takes only some of it, and once every group has one the
    // next start again from the latest calvers.
    void FillMatingDays(std::int32_t Number, TMatingDayList& Days);

    // After the event's record: the number mated and the spread (files after
    // 6316), the submission pattern (after 6318).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FNumMated;
    TBirthSpread FSpread;
    TSubmission FSubmission;
    std::unique_ptr<THist> FHist;
    std::int32_t FMobCount = 0;
    TUndoBoolean FOnceADay1;
};
