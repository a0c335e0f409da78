/*
 * Keeps the scanning counts and the scan date of a mating and derives the totals, the percentage
 * and the timing from them. The counts are read through a range check, and the date is stored
 * moved forward and read moved back through the owning mating. Reading the date can rewrite it:
 * ScanDate first brings it between mating and birth, and the month code, the timing and CopyFrom
 * all go through it.
 */
#include "events/mating/MateScan.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/Mating.h"

#include <array>

namespace {

// Days from mating to scanning by species: sheep, beef, deer, dairy.
constexpr std::array<int, SpeciesCount> DaysToScan = {90, 115, 110, 115};

} // namespace

TMateScan::TMateScan(TMating* AMating)
    : TMateModule(AMating), FNumber0(this), FNumber1(this), FNumber2(this), FNumber3(this), FScanDate(this),
      FScanned(this)
{}

std::int32_t TMateScan::Checked(const TUndoInteger& Number)
{
    // The stored count is left as it is and only reads as 0, which keeps a wild value out of the
    // sums.
    const std::int32_t value = Number.Value();
    return value < 0 || value > MaxNumber ? 0 : value;
}

std::int32_t TMateScan::NumberScanned() const
{
    return Number0() + Number1() + Number2() + Number3();
}

std::int32_t TMateScan::NumberOffspring() const
{
    return Number1() + 2 * Number2() + 3 * Number3();
}

float TMateScan::CalculatedScanPct() const
{
    const std::int32_t scanned = NumberScanned();
    // With 10 dams empty, 40 carrying one and 50 carrying two, 140 foetuses from 100 dams give
    // 140%.
    return scanned == 0 ? 0 : static_cast<float>(NumberOffspring() * 100.0 / scanned);
}

TDateTime TMateScan::ScanDateAsStored() const
{
    return Mating().MovedBack(FScanDate.Value());
}

void TMateScan::EnsureValidScanDate()
{
    const TDateTime date = ScanDateAsStored();
    if (!(Mating().MateDate() <= date && date <= Mating().BirthDate()))
        SetScanDate(Mating().MateDate() + DaysToScan.at(Mating().Species()));
}

TDateTime TMateScan::ScanDate()
{
    EnsureValidScanDate();
    return ScanDateAsStored();
}

void TMateScan::SetScanDate(TDateTime Value)
{
    FScanDate.SetValue(Mating().MovedForward(Value));
}

int TMateScan::MonthCode()
{
    return DateToMonthCode(ScanDate());
}

bool TMateScan::ScannedThisYear()
{
    const TCalendar* cal = Cal();
    // Settled before ScanDate is called, since that call may change the stored date.
    if (!Scanned() || !cal)
        return false;
    const TDateTime date = ScanDate();
    return cal->Run().StartDate() <= date && date < cal->Run().EndDate();
}

TEventTiming TMateScan::Timing()
{
    return Scanned() ? TimingOf(ScanDate()) : etNever;
}

void TMateScan::CopyFrom(TMateScan& Other, int Years)
{
    // Reading the other stage's date may first correct it there too.
    SetScanned(Other.Scanned());
    SetScanDate(IncMonth(Other.ScanDate(), -12 * Years));
    SetNumber3(Other.Number3());
    SetNumber2(Other.Number2());
    SetNumber1(Other.Number1());
    SetNumber0(Other.Number0());
}

void TMateScan::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion < 6132)
        SetScanned(true);
    else
        FScanned.ReadStream(Stream);
    FNumber0.ReadStream(Stream);
    FNumber3.ReadStream(Stream);
    FNumber1.ReadStream(Stream);
    FNumber2.ReadStream(Stream);
    FScanDate.ReadStream(Stream);
}

void TMateScan::WriteStream(TStream& Stream)
{
    FScanned.WriteStream(Stream);
    FNumber0.WriteStream(Stream);
    FNumber3.WriteStream(Stream);
    FNumber1.WriteStream(Stream);
    FNumber2.WriteStream(Stream);
    FScanDate.WriteStream(Stream);
}
