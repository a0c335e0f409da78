/*
 * Holds a dairy mating event and turns its percentages into groups of cows. FillMatingDays() first
 * spreads a number of cows over mating days by the weekly spread, then deals out submission days
 * from the weekly submission pattern, splitting a group when only part of it is due. Both steps
 * carry fractions of a cow from day to day, so that rounding doesn't add up to a drift. The stream
 * code reads older files that lack some of these parts.
 */
#include "events/mating/DairyMating.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/acquire/Acquire.h"
#include "events/mating/MatingHistory.h"
#include "events/mating/MatingRound.h"

#include <algorithm>
#include <limits>

namespace {

// The usual submission pattern: the percent and the method of each week,
// the last row for every later week.
struct TPatternWeek
{
    float Pct;
    bool AI;
};

// The percentages add up to more than 100, since a cow can be submitted more than once. Over the
// eight weeks made they come to 145, with the last row used twice.
constexpr std::array<TPatternWeek, 7> DefaultPattern{
    {{30, true}, {30, true}, {30, true}, {15, true}, {15, false}, {15, false}, {5, false}}};

constexpr int SubmissionWeeksMade = 8;

// The bytes of the number mated and the spread of files up to 6316.
constexpr qint64 OldSpreadBytes = 21;

} // namespace

// Submission weeks

TSubmissionWeek::TSubmissionWeek(TUndoObject* AParent) : TUndoObject(AParent), FAI(this), FPct(this) {}

void TSubmissionWeek::ReadStream(TStream& Stream)
{
    FAI.ReadStream(Stream);
    FPct.ReadStream(Stream);
}

void TSubmissionWeek::WriteStream(TStream& Stream)
{
    FAI.WriteStream(Stream);
    FPct.WriteStream(Stream);
}

TSubmission::TSubmission(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TSubmissionWeek>())
{
    TSuppressScope quiet(*this);
    for (int i = 0; i < SubmissionWeeksMade; ++i)
        AddItem();
    // Must follow the loop, as the pattern is written only to weeks that already exist.
    SetToDefaultPattern();
}

// Negative weeks count as nothing. A Week past the end gives the sum of all weeks, a negative one
// gives 0.
float TSubmission::CumPctByWeek(int Week) const
{
    float sum = 0;
    for (int w = 0; w <= Week && w < Count(); ++w)
        sum += std::max(0.0f, Weeks(w)->Pct());
    return sum;
}

float TSubmission::MaxPct() const
{
    float largest = 0;
    for (int w = 0; w < Count(); ++w)
        largest = std::max(largest, Weeks(w)->Pct());
    return largest;
}

// Capped because repeat submissions can take the sum past 100: the default pattern's 145 gives
// 100.
float TSubmission::PctMated() const
{
    float sum = 0;
    for (int w = 0; w < Count(); ++w)
        sum += Weeks(w)->Pct();
    return std::min(sum, 100.0f);
}

void TSubmission::ConvertToPercentages(float Total)
{
    // Written as a negation so that a NaN total is turned away as well as zero and negative ones.
    if (!(Total > 0))
        return;
    // With a Total of 200, a week holding 30 becomes 30 * 100 / 200 = 15.
    for (int w = 0; w < Count(); ++w)
        Weeks(w)->SetPct(Weeks(w)->Pct() * 100 / Total);
}

void TSubmission::SetToDefaultPattern()
{
    for (int w = 0; w < Count(); ++w) {
        const TPatternWeek& pattern = DefaultPattern.at(std::min<std::size_t>(w, DefaultPattern.size() - 1));
        Weeks(w)->SetPct(pattern.Pct);
        Weeks(w)->SetAI(pattern.AI);
    }
}

// Mating days

void TMatingDay::AddSubmission(int Day, bool AI)
{
    // A negative day marks a free slot. Slots fill from 0 upwards, so a taken last slot means all
    // are taken, which FillMatingDays() relies on. With none free the submission is dropped.
    for (int i = 0; i < MaxSubmissions; ++i)
        if (FSubmissionDay[i] < 0) {
            FSubmissionDay[i] = Day;
            FSubmissionAI[i] = AI;
            return;
        }
}

void TMatingDay::RemoveCows(std::int32_t N)
{
    FNumber = std::max(0, FNumber - N);
}

TMatingDay* TMatingDayList::AddDay()
{
    FDays.push_back(std::make_unique<TMatingDay>());
    return FDays.back().get();
}

// The rest is copied before Day is cut down, so it starts from the full number and keeps the
// submissions given so far. It goes right behind Day: 10 cows with Keep 4 become groups of 4 and
// 6. Keep should be below the group's number; a Day not in the list changes nothing.
void TMatingDayList::SplitDay(TMatingDay* Day, std::int32_t Keep)
{
    const auto at = std::find_if(FDays.begin(), FDays.end(), [Day](const auto& D) { return D.get() == Day; });
    if (at == FDays.end())
        return;
    auto rest = std::make_unique<TMatingDay>(*Day);
    rest->RemoveCows(Keep);
    Day->SetNumber(Keep);
    FDays.insert(at + 1, std::move(rest));
}

void TMatingDayList::Reverse()
{
    std::reverse(FDays.begin(), FDays.end());
}

// Dairy matings

TDairyMating::TDairyMating(TUndoObject* AParent)
    : TMobEvent(AParent), FNumMated(this), FSpread(this), FSubmission(this), FOnceADay1(this)
{}

TDairyMating::~TDairyMating() = default;

QString TDairyMating::Caption()
{
    return QStringLiteral("Mate ") + QString::number(NumMated());
}

void TDairyMating::SetHist(std::unique_ptr<THist> Value)
{
    FHist = std::move(Value);
}

bool TDairyMating::Historical() const
{
    return dynamic_cast<const TMatingHistory*>(Parent()) != nullptr;
}

// An enclosing acquire event sets the limit ahead of the calendar; with neither, the result is 0.
TDateTime TDairyMating::MaxDate()
{
    if (const TAcquire* owner = Ancestor<TAcquire>())
        return owner->EventDate();
    const TCalendar* cal = Cal();
    return cal ? cal->Run().EndDate() : 0;
}

QString TDairyMating::MaxDateAsString()
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), MaxDate());
}

void TDairyMating::FillMatingDays(std::int32_t Number, TMatingDayList& Days)
{
    Days.Clear();
    double s = 0;
    for (int b = 0; b < FSpread.Weeks(); ++b)
        for (int i = 0; i < 7; ++i) {
            // A seventh of the week's share: 70 percent of 100 cows adds 10 a day. What rounding
            // leaves over stays in s for the following days.
            s += double(FSpread.PctByWeek(b)) * Number / 700;
            // A share beyond any count of cows (a damaged spread) places
            // none rather than loop for ever.
            if (!(s < std::numeric_limits<std::int32_t>::max())) {
                // Groups already placed on earlier days go too, so the caller gets an empty list
                // and not part of one.
                Days.Clear();
                return;
            }
            for (std::int32_t n = RoundCount(s); n > 0; n = RoundCount(s)) {
                TMatingDay* day = Days.AddDay();
                day->SetNumber(n);
                // Days count from 0, so day 3 of week 2 is 17.
                day->SetMatingDay(7 * b + i);
                s -= n;
            }
        }
    // Puts the latest mated groups first, to match the submissions, which are dealt out from the
    // last day back to the first. Each group's slot 0 therefore holds its latest submission. The
    // second Reverse() restores date order.
    Days.Reverse();
    // With no cows calving there is no group to submit.
    if (Days.Count() == 0)
        return;

    double t = 0;
    int k = 0;
    // Groups met in a row that had no free submission left: once a whole
    // round finds none, what is still due can go nowhere.
    int full = 0;
    for (int w = FSubmission.Count() - 1; w >= 0 && full <= Days.Count(); --w) {
        const TSubmissionWeek& week = *FSubmission.Weeks(w);
        for (int n = 6; n >= 0 && full <= Days.Count(); --n) {
            t += double(Number) * week.Pct() / 700;
            for (std::int32_t due = RoundCount(t); due > 0 && full <= Days.Count(); due = RoundCount(t)) {
                // Every group has had its turn, so a further round gives the cows another
                // submission.
                if (k >= Days.Count())
                    k = 0;
                TMatingDay* day = Days.Days(k);
                if (due < day->Number())
                    Days.SplitDay(day, due);
                // When more is due than the group holds, the remainder goes to the next one. With
                // 7 due and groups of 5 and 4, the first takes 5, and the second is split into 2
                // that are submitted and 2 that come next.
                t -= day->Number();
                // Must look at the last slot before AddSubmission() fills it; otherwise a
                // submission that took the last free slot would count as one that found none.
                full = day->SubmissionDay(TMatingDay::MaxSubmissions - 1) >= 0 ? full + 1 : 0;
                day->AddSubmission(7 * w + n, week.AI());
                ++k;
            }
        }
    }
    Days.Reverse();
}

void TDairyMating::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    const std::int16_t version = ReadingFileVersion;
    if (version > 6316) {
        FNumMated.ReadStream(Stream);
        FSpread.ReadStream(Stream);
    } else {
        // These old files' number and spread are passed over, not converted, but their bytes must
        // be skipped to leave the stream at the right place.
        Stream.Skip(OldSpreadBytes);
    }
    if (version > 6318)
        FSubmission.ReadStream(Stream);
}

void TDairyMating::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FNumMated.WriteStream(Stream);
    FSpread.WriteStream(Stream);
    FSubmission.WriteStream(Stream);
}
