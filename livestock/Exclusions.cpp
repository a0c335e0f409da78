/*
 * Keeps exclusion marks at three levels: monthly flags for one species, the farm's fifteen monthly
 * flags, and a byte of type bits per year for an enterprise. The monthly flags are read and
 * written by season year through AnyInYear and SetYear, so one flagged month makes the season read
 * as excluded while a write covers all twelve. The enterprise bytes go by position in the farm's
 * run, which is looked up again on every access by year. Nothing in the streams names the members,
 * so reading and writing must walk them in the same order.
 */
#include "livestock/Exclusions.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"

#include <algorithm>
#include <utility>

namespace {

// The codes of July of the year before to June of the season year.
template<class TVisit> void ForSeasonYear(int Year, TVisit Visit)
{
    // A month code is the year times 100 plus the month: for 2024 this loop visits 202307 to
    // 202312 and the next one 202401 to 202406.
    for (int m = 7; m <= 12; ++m)
        Visit((Year - 1) * 100 + m);
    for (int m = 1; m <= 6; ++m)
        Visit(Year * 100 + m);
}

bool AnyInYear(const TMonthBooleanArray& Array, int Year)
{
    // After the first flagged month the short circuit skips further reads of the array, though the
    // walk still runs through all twelve codes.
    bool any = false;
    ForSeasonYear(Year, [&](int Code) { any = any || Array.ByCode(Code); });
    return any;
}

void SetYear(TMonthBooleanArray& Array, int Year, bool Value)
{
    ForSeasonYear(Year, [&](int Code) { Array.SetByCode(Code, Value); });
}

std::uint8_t BitOf(TExclusionType Type)
{
    // The order of the enumerators gives the bit: etAll 1, etFinancial 2, etScan 4, etBirth 8,
    // etWean 16. These bytes are streamed as they stand, so reordering the enumerators would
    // change the meaning of stored data.
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Type));
}

template<std::size_t... I>
std::array<TUndoByte, sizeof...(I)> MakeBytes(TUndoObject* Parent, std::index_sequence<I...>)
{
    // The index pack only sets how many bytes are built; each index is discarded and each element
    // is constructed with the same parent.
    return {{(static_cast<void>(I), TUndoByte(Parent))...}};
}

} // namespace

TStockExclusions::TStockExclusions(TUndoObject* AParent)
    : TFarmObject(AParent), FPreg(this), FTail(this), FWean(this), FFinancial(this)
{}

std::array<TMonthBooleanArray*, 4> TStockExclusions::Arrays()
{
    // This order is also the stream order, since ReadStream and WriteStream both walk it; changing
    // it would load stored months into the wrong array.
    return {&FPreg, &FTail, &FWean, &FFinancial};
}

bool TStockExclusions::PregByYear(int Year) const
{
    return AnyInYear(FPreg, Year);
}

void TStockExclusions::SetPregByYear(int Year, bool Value)
{
    SetYear(FPreg, Year, Value);
}

bool TStockExclusions::TailByYear(int Year) const
{
    return AnyInYear(FTail, Year);
}

void TStockExclusions::SetTailByYear(int Year, bool Value)
{
    SetYear(FTail, Year, Value);
}

bool TStockExclusions::WeanByYear(int Year) const
{
    return AnyInYear(FWean, Year);
}

void TStockExclusions::SetWeanByYear(int Year, bool Value)
{
    SetYear(FWean, Year, Value);
}

bool TStockExclusions::FinancialByYear(int Year) const
{
    return AnyInYear(FFinancial, Year);
}

void TStockExclusions::SetFinancialByYear(int Year, bool Value)
{
    SetYear(FFinancial, Year, Value);
}

void TStockExclusions::Clear()
{
    for (TMonthBooleanArray* array : Arrays())
        array->Clear();
}

void TStockExclusions::ReadStream(TStream& Stream)
{
    for (TMonthBooleanArray* array : Arrays())
        array->ReadStream(Stream);
}

void TStockExclusions::WriteStream(TStream& Stream)
{
    for (TMonthBooleanArray* array : Arrays())
        array->WriteStream(Stream);
}

TExclusions::TExclusions(TUndoObject* AParent)
    : TFarmObject(AParent), FSupply(this), FDemand(this), FFinancial(this), FSheep(this), FBeef(this),
      FDeer(this)
{}

bool TExclusions::SupplyByYear(int Year) const
{
    return AnyInYear(FSupply, Year);
}

void TExclusions::SetSupplyByYear(int Year, bool Value)
{
    SetYear(FSupply, Year, Value);
}

bool TExclusions::DemandByYear(int Year) const
{
    return AnyInYear(FDemand, Year);
}

void TExclusions::SetDemandByYear(int Year, bool Value)
{
    SetYear(FDemand, Year, Value);
}

bool TExclusions::FinancialByYear(int Year) const
{
    return AnyInYear(FFinancial, Year);
}

void TExclusions::SetFinancialByYear(int Year, bool Value)
{
    SetYear(FFinancial, Year, Value);
}

TMonthBooleanArray* TExclusions::Flag(int Index) const
{
    // The cast lets one table serve both the const readers and the setters; ByIndex and
    // ByIndexAndYear only read through the pointer.
    auto* self = const_cast<TExclusions*>(this);
    // A species flag stands at 3 + 4 * species + kind, with sheep, beef and deer as 0 to 2: beef
    // weaning is 3 + 4 + 2 = 9. The order must match the documented indexes, as callers pass plain
    // numbers.
    const std::array<TMonthBooleanArray*, FlagCount> flags{&self->FSupply,
                                                           &self->FDemand,
                                                           &self->FFinancial,
                                                           &self->FSheep.XmlPreg(),
                                                           &self->FSheep.XmlTail(),
                                                           &self->FSheep.XmlWean(),
                                                           &self->FSheep.XmlFinancial(),
                                                           &self->FBeef.XmlPreg(),
                                                           &self->FBeef.XmlTail(),
                                                           &self->FBeef.XmlWean(),
                                                           &self->FBeef.XmlFinancial(),
                                                           &self->FDeer.XmlPreg(),
                                                           &self->FDeer.XmlTail(),
                                                           &self->FDeer.XmlWean(),
                                                           &self->FDeer.XmlFinancial()};
    return Index >= 0 && Index < FlagCount ? flags[static_cast<std::size_t>(Index)] : nullptr;
}

bool TExclusions::ByIndex(int Index, int Code) const
{
    const TMonthBooleanArray* flag = Flag(Index);
    return flag && flag->ByCode(Code);
}

void TExclusions::SetByIndex(int Index, int Code, bool Value)
{
    if (TMonthBooleanArray* flag = Flag(Index))
        flag->SetByCode(Code, Value);
}

bool TExclusions::ByIndexAndYear(int Index, int Year) const
{
    const TMonthBooleanArray* flag = Flag(Index);
    return flag && AnyInYear(*flag, Year);
}

void TExclusions::SetByIndexAndYear(int Index, int Year, bool Value)
{
    if (TMonthBooleanArray* flag = Flag(Index))
        SetYear(*flag, Year, Value);
}

void TExclusions::Clear()
{
    FSupply.Clear();
    FDemand.Clear();
    FFinancial.Clear();
    FSheep.Clear();
    FBeef.Clear();
    FDeer.Clear();
}

void TExclusions::ReadStream(TStream& Stream)
{
    // With each species adding its four arrays in turn, the fifteen arrays are streamed in the
    // same order as the flag indexes.
    FSupply.ReadStream(Stream);
    FDemand.ReadStream(Stream);
    FFinancial.ReadStream(Stream);
    FSheep.ReadStream(Stream);
    FBeef.ReadStream(Stream);
    FDeer.ReadStream(Stream);
}

void TExclusions::WriteStream(TStream& Stream)
{
    FSupply.WriteStream(Stream);
    FDemand.WriteStream(Stream);
    FFinancial.WriteStream(Stream);
    FSheep.WriteStream(Stream);
    FBeef.WriteStream(Stream);
    FDeer.WriteStream(Stream);
}

TEntExclusions::TEntExclusions(TUndoObject* AParent)
    : TFarmObject(AParent), FYears(MakeBytes(this, std::make_index_sequence<YearCount>()))
{}

void TEntExclusions::RebuildYearList()
{
    // Emptied first, so that without a calendar the list holds no years and YearByte finds
    // nothing.
    FYearList.clear();
    if (TCalendar* cal = Cal())
        cal->Run().FillYears(FYearList);
}

TUndoByte* TEntExclusions::YearByte(int Year)
{
    // The run can change between calls, so positions are never taken from an older list.
    RebuildYearList();
    const auto found = std::find(FYearList.begin(), FYearList.end(), Year);
    // The position in the run picks the byte. In a run of 2024 to 2029, 2026 has position 2 and a
    // byte, while 2028 has position 4 and none.
    const auto index = found - FYearList.begin();
    if (found == FYearList.end() || index >= YearCount)
        return nullptr;
    return &FYears[static_cast<std::size_t>(index)];
}

bool TEntExclusions::Exclusion(TExclusionType Type, int Year)
{
    const TUndoByte* year = YearByte(Year);
    if (!year)
        return false;
    // A type is excluded by its own bit or by that of etAll. For etScan the mask is 1 + 4 = 5: a
    // byte of 2 reads false, a byte of 1 true. Asking for etAll looks at its own bit alone.
    const std::uint8_t mask = Type == TExclusionType::etAll ? BitOf(TExclusionType::etAll)
                                                            : BitOf(TExclusionType::etAll) | BitOf(Type);
    return (year->Value() & mask) != 0;
}

void TEntExclusions::SetExclusion(TExclusionType Type, int Year, bool Value)
{
    TUndoByte* year = YearByte(Year);
    if (!year)
        return;
    // Clearing a type leaves etAll standing: a byte of 5 without etScan becomes 1, and Exclusion
    // still reports etScan as excluded.
    const std::uint8_t bits = Value ? year->Value() | BitOf(Type) : year->Value() & ~BitOf(Type);
    year->SetValue(bits);
}

bool TEntExclusions::Keeps(int Year)
{
    return YearByte(Year) != nullptr;
}

std::uint8_t TEntExclusions::Years(int Index) const
{
    // The bounds check throws std::out_of_range beyond the fourth byte; a negative index becomes a
    // huge unsigned one and throws too.
    return FYears.at(static_cast<std::size_t>(Index)).Value();
}

void TEntExclusions::Extend(int Months)
{
    if (Months != 12)
        return;
    // The list must already show the longer run. Grown from two years to three, byte 1 is copied
    // to byte 2; a fifth year has no byte to fill, and a single year has none before it to copy.
    RebuildYearList();
    const int years = static_cast<int>(FYearList.size());
    if (years >= 2 && years <= YearCount)
        FYears[static_cast<std::size_t>(years - 1)].SetValue(
            FYears[static_cast<std::size_t>(years - 2)].Value());
}

void TEntExclusions::Drop(int Months)
{
    if (Months != 12)
        return;
    // Going upwards, each byte is read before it is overwritten: 1, 2, 4, 8 becomes 2, 4, 8, 8.
    for (int i = 0; i + 1 < YearCount; ++i)
        FYears[static_cast<std::size_t>(i)].SetValue(FYears[static_cast<std::size_t>(i + 1)].Value());
}

void TEntExclusions::ReadStream(TStream& Stream)
{
    // All the bytes are streamed whatever the length of the run, so the stored size is fixed.
    for (TUndoByte& year : FYears)
        year.ReadStream(Stream);
}

void TEntExclusions::WriteStream(TStream& Stream)
{
    for (TUndoByte& year : FYears)
        year.WriteStream(Stream);
}
