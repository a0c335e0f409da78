/*
 * Keeps one value per week as its stored form and derives days, totals, means and dates from it.
 * Setting a week does not rescale the others. The scaling to 100 comes with the change of the
 * AutoValidate flag from off to on, so the methods that cut or merge weeks clear the flag first,
 * change the weeks, then switch it on again. The list of spreads below adds named spreads and
 * supplies a default one.
 */
#include "events/BirthSpread.h"

#include "core/app/NumberText.h"
#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <array>
#include <cmath>

namespace {

// Adds up to 100, so AddDefaultSpread can set the weeks one by one without scaling.
constexpr std::array<float, 10> DefaultWeeks{7, 15, 19, 17, 12, 10, 8, 6, 4, 2};

// Whole numbers by the program's rounding: halves to the even neighbour.
int NearestWhole(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

QString SpreadDayText(TDateTime Value)
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), Value);
}

} // namespace

TBirthSpread::TBirthSpread(TUndoObject* AParent)
    : TFarmObject(AParent), FPctByWeek(this), FSystem(this), FStartDate(this)
{
    TSuppressScope quiet(*this);
    FPctByWeek.Add(100);
}

void TBirthSpread::SetAutoValidate(bool Value)
{
    // Setting true on a spread already validated changes nothing. With weeks of 30 and 20 the
    // factor is 2, giving 60 and 40; weeks that add up to 0 stay as they are.
    if (Value && !FAutoValidate) {
        const float sum = SumOfWeeks();
        if (sum > 0)
            ScaleWeeks(100 / sum);
    }
    FAutoValidate = Value;
}

float TBirthSpread::PctByWeek(int Week) const
{
    return Week >= 0 && Week < Weeks() ? FPctByWeek.Items(Week) : 0;
}

void TBirthSpread::SetPctByWeek(int Week, float Value)
{
    if (Week < 0)
        return;
    if (Value < 0)
        Value = 0;
    // Setting week 3 of a one-week spread adds weeks 1 to 3, which moves the end date as well.
    while (Weeks() <= Week)
        FPctByWeek.Add(0);
    FPctByWeek.SetItems(Week, Value);
}

float TBirthSpread::PctByDay(int Day) const
{
    // The sign is tested before dividing because -3 / 7 is 0 in C++ and would read week 0.
    return Day >= 0 ? PctByWeek(Day / 7) / 7 : 0;
}

void TBirthSpread::AddPctByDay(int Day, float Value)
{
    if (Day >= 0)
        SetPctByWeek(Day / 7, PctByWeek(Day / 7) + Value);
}

float TBirthSpread::CumPctByWeek(int Week) const
{
    float sum = 0;
    for (int w = 0; w <= Week && w < Weeks(); ++w)
        if (PctByWeek(w) > 0)
            sum += PctByWeek(w);
    return sum;
}

float TBirthSpread::EmptyPct() const
{
    return 100 - SumOfWeeks();
}

float TBirthSpread::MaxPct() const
{
    float most = 0;
    for (int w = 0; w < Weeks(); ++w)
        most = std::max(most, PctByWeek(w));
    return most;
}

int TBirthSpread::StartMonth() const
{
    return DateOf(StartDate()).month();
}

double TBirthSpread::MeanWeek() const
{
    // Divides by 100, not by the weeks' own sum, so the weeks must be percentages: 50 in each of
    // weeks 0 and 1 gives (25 + 75) / 100 = 1.
    double sum = 0;
    for (int w = 0; w < Weeks(); ++w)
        if (PctByWeek(w) > 0)
            sum += PctByWeek(w) * (w + 0.5);
    return sum / 100;
}

int TBirthSpread::MonthAxisDays() const
{
    // A spread from 20 March to 3 April covers 1 March to 30 April: 60 days apart, 61 with both
    // ends counted.
    const QDate start = DateOf(StartDate());
    const QDate end = DateOf(EndDate());
    const QDate first(start.year(), start.month(), 1);
    const QDate last(end.year(), end.month(), end.daysInMonth());
    return static_cast<int>(first.daysTo(last)) + 1;
}

float TBirthSpread::PctBefore(TDateTime Date) const
{
    float sum = 0;
    // A day counts when its start lies before Date. PctAfter uses the opposite test, so the two
    // split the spread without overlap.
    for (int day = 0; day < Days(); ++day)
        if (StartDate() + day < Date)
            sum += PctByDay(day);
    return sum;
}

float TBirthSpread::PctAfter(TDateTime Date) const
{
    float sum = 0;
    for (int day = 0; day < Days(); ++day)
        if (StartDate() + day >= Date)
            sum += PctByDay(day);
    return sum;
}

QString TBirthSpread::StartDateAsString() const
{
    return SpreadDayText(StartDate());
}

QString TBirthSpread::MeanDateAsString() const
{
    return SpreadDayText(MeanDate());
}

QString TBirthSpread::MeanWeekAsString() const
{
    return FormatFloat(QStringLiteral("0.0"), MeanWeek());
}

void TBirthSpread::ConvertToNumbers(float Total)
{
    SetAutoValidate(false);
    ScaleWeeks(Total / 100);
}

void TBirthSpread::ConvertToPercentages(float Total)
{
    // Total, not the weeks' own sum, is the 100 %: 30 cows of 200 become 15. The flag is then set
    // directly, as SetAutoValidate would scale a second time.
    if (Total > 0)
        ScaleWeeks(100 / Total);
    FAutoValidate = true;
}

void TBirthSpread::DropBefore(TDateTime Date)
{
    // An infinite Date would empty the list and then make the start date infinite.
    if (!std::isfinite(Date))
        return;
    while (StartDate() < Date && Weeks() > 0) {
        // Assumes the weeks add up to 100: dropping a week of 40 scales the others by 100 / 60.
        // With nothing left there is no scaling, which avoids dividing by 0.
        const float left = 100 - PctByWeek(0);
        FPctByWeek.DeleteItem(0);
        if (left > 0)
            ScaleWeeks(100 / left);
        SetStartDate(StartDate() + 7);
    }
    // Without weeks left the start only moves on, a whole week at a time.
    if (StartDate() < Date)
        SetStartDate(StartDate() + 7 * std::ceil((Date - StartDate()) / 7));
}

void TBirthSpread::DropEarliestPct(float Pct)
{
    // Cleared directly so that the closing SetAutoValidate(true) finds the flag off and rescales.
    FAutoValidate = false;
    float cut = 0;
    for (int w = 0; w < Weeks(); ++w) {
        const float value = PctByWeek(w);
        // Taking 20 off weeks of 15 and 19 empties the first and leaves 14 in the second. Emptied
        // weeks stay in the list, so the start date holds.
        if (cut + value <= Pct) {
            SetPctByWeek(w, 0);
            cut += value;
        } else {
            SetPctByWeek(w, value - (Pct - cut));
            break;
        }
    }
    SetAutoValidate(true);
}

void TBirthSpread::DropLatestPct(float Pct)
{
    FAutoValidate = false;
    float cut = 0;
    // The same cut from the last week backwards: taking 5 off final weeks of 4 and 2 leaves 1 and
    // 0.
    for (int w = Weeks() - 1; w >= 0; --w) {
        const float value = PctByWeek(w);
        if (cut + value <= Pct) {
            SetPctByWeek(w, 0);
            cut += value;
        } else {
            SetPctByWeek(w, value - (Pct - cut));
            break;
        }
    }
    SetAutoValidate(true);
}

void TBirthSpread::Merge(TBirthSpread& Other, float Ratio)
{
    TBirthSpread working;
    // A new spread starts with a week of 100, which would otherwise be added into the result.
    working.ClearWithoutUndo();
    working.FAutoValidate = false;
    if (StartDate() == 0)
        SetStartDate(Other.StartDate());
    // This changes Other itself, not a copy.
    if (Other.StartDate() == 0)
        Other.SetStartDate(StartDate());
    const int offset = NearestWhole(Other.StartDate() - StartDate());
    // Other starts earlier, so this spread's days move later: with an offset of -10, its day 0
    // lands on day 10, in week 1.
    if (offset < 0) {
        for (int day = 0; day < Days(); ++day)
            working.AddPctByDay(day - offset, PctByDay(day));
        for (int day = 0; day < Other.Days(); ++day)
            working.AddPctByDay(day, Other.PctByDay(day) * Ratio);
        SetStartDate(Other.StartDate());
    } else {
        for (int day = 0; day < Days(); ++day)
            working.AddPctByDay(day, PctByDay(day));
        for (int day = 0; day < Other.Days(); ++day)
            working.AddPctByDay(offset + day, Other.PctByDay(day) * Ratio);
    }
    Clear();
    FAutoValidate = false;
    for (int w = 0; w < working.Weeks(); ++w)
        FPctByWeek.Add(working.PctByWeek(w));
    SetAutoValidate(true);
}

int TBirthSpread::NonRandomWeek(int Count, int I) const
{
    if (Count == 0)
        return 0;
    // With weeks of 7 and 15, animal 10 of 100 has a share of 10: the total of 7 does not pass it,
    // 22 does, so the week is 1.
    const double share = static_cast<double>(I) / Count * 100;
    double sum = 0;
    for (int w = 0; w < Weeks(); ++w) {
        sum += PctByWeek(w);
        if (share < sum)
            return w;
    }
    // The weeks add up to less than the share: searching again would never end.
    return std::max(Weeks() - 1, 0);
}

int TBirthSpread::NonRandomDay(int Count, int I) const
{
    const double base = NearestWhole(StartDate() / 7) * 7.0;
    const double share = Count == 0 ? 0 : static_cast<double>(I) / Count * 100;
    double sum = 0;
    for (int day = 0; day < Days(); ++day) {
        sum += PctByDay(day);
        // The margin of 0.01 absorbs rounding in the summed day values, so a share of 100 can
        // still be reached.
        if (sum + 0.01 >= share)
            return NearestWhole(base + day);
    }
    // As in NonRandomWeek: the days never reach the share.
    return NearestWhole(base + std::max(Days() - 1, 0));
}

float TBirthSpread::SumOfWeeks() const
{
    float sum = 0;
    for (int w = 0; w < Weeks(); ++w)
        sum += PctByWeek(w);
    return sum;
}

void TBirthSpread::ScaleWeeks(float Factor)
{
    for (int w = 0; w < Weeks(); ++w)
        FPctByWeek.SetItems(w, PctByWeek(w) * Factor);
}

void TBirthSpread::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    if (ReadingFileVersion > 6313) {
        FPctByWeek.ReadStream(Stream);
        FStartDate.ReadStream(Stream);
    } else {
        FPctByWeek.Clear();
        for (int w = 0; w < 24; ++w)
            FPctByWeek.Add(Stream.ReadSingle());
        // Written as "not above 0" so that a trailing NaN is dropped too.
        while (Weeks() > 0 && !(PctByWeek(Weeks() - 1) > 0))
            FPctByWeek.DeleteItem(Weeks() - 1);
    }
    FSystem.ReadStream(Stream);
}

void TBirthSpread::WriteStream(TStream& Stream)
{
    // The order must match the newer branch of ReadStream.
    TFarmObject::WriteStream(Stream);
    FPctByWeek.WriteStream(Stream);
    FStartDate.WriteStream(Stream);
    FSystem.WriteStream(Stream);
}

TBirthSpreadList::TBirthSpreadList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TBirthSpread>()) {}

TBirthSpread* TBirthSpreadList::AddItem()
{
    // The name is chosen before the new spread joins the list.
    const QString name = UniqueName(QStringLiteral("Calving Spread"), true);
    TBirthSpread* spread = TTypedList::AddItem();
    spread->SetName(name);
    NotifyChange();
    return spread;
}

TBirthSpread* TBirthSpreadList::DefaultSpread()
{
    if (Count() == 0)
        AddDefaultSpread();
    return BirthSpreads(0);
}

TBirthSpread* TBirthSpreadList::AddDefaultSpread()
{
    TBirthSpread* spread = AddItem();
    spread->SetName(QStringLiteral("Default"));
    // Week 0 overwrites the constructor's 100; the later weeks extend the list.
    for (int w = 0; w < static_cast<int>(DefaultWeeks.size()); ++w)
        spread->SetPctByWeek(w, DefaultWeeks[static_cast<std::size_t>(w)]);
    return spread;
}

qint64 TBirthSpreadList::MinItemBytes() const
{
    // The name, the shorter week layout (a count and the start date), System.
    return 4 + 4 + 8 + 1;
}
