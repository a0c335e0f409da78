/*
 * Keeps milk price contracts as a tree of contract, season and month, and reads and writes it in
 * the layouts of successive file versions. A month stores no date and no season: it climbs through
 * its parents to the season, and its index there gives its calendar month. Fat and protein prices
 * are likewise worked out on request from the month's solids price and the season's ratio. Reading
 * checks ReadingFileVersion field by field, while writing puts out the full current layout, so the
 * order of fields in each pair of stream methods must stay the same.
 */
#include "finance/MilkContracts.h"

#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <algorithm>
#include <utility>

// TMilkPriceMonth

TMilkPriceMonth::TMilkPriceMonth(TUndoObject* AParent)
    : TFarmObject(AParent), FSolids(this), FSolidsPct(this), FCCR(this)
{}

float TMilkPriceMonth::ExpectedVolume(float MilkSolids) const
{
    // With 8.5 percent solids, 850 kg needs a volume of 850 * 100 / 8.5 = 10000. A percentage of 0
    // or below gives 0 and avoids the division.
    return SolidsPct() > 0 ? MilkSolids * 100 / SolidsPct() : 0;
}

namespace {

float SeasonVCR(const TUndoObject* Month)
{
    // A month's parent is its list, and the list's parent is the season. A month on its own, or in
    // a list that no full season owns, gets 0, which Fat and Pro must allow for.
    const TUndoObject* list = Month->Parent();
    const auto* season = list ? dynamic_cast<const TFullMilkPriceYear*>(list->Parent()) : nullptr;
    return season ? season->VCR() : 0;
}

} // namespace

// Fat and Pro share out the solids price so that Fat is VCR times Pro, and Fat + CCR * Pro equals
// (CCR + 1) * Solids. With Solids 5, CCR 1 and VCR 4, Fat is 2 * 5 / 1.25 = 8 and Pro is 2 * 5 / 5
// = 2. Changing one formula without the other breaks both relations. Without a VCR, Fat is 0.
float TMilkPriceMonth::Fat() const
{
    const float vcr = SeasonVCR(this);
    const float divisor = vcr != 0 ? CCR() / vcr + 1 : 0;
    return divisor != 0 ? (CCR() + 1) * Solids() / divisor : 0;
}

float TMilkPriceMonth::Pro() const
{
    // A VCR of 0 is allowed here as long as CCR is not 0 too; only a zero sum gives a price of 0.
    const float divisor = CCR() + SeasonVCR(this);
    return divisor != 0 ? (CCR() + 1) * Solids() / divisor : 0;
}

void TMilkPriceMonth::ReadStream(TStream& Stream)
{
    Stream.ReadSingle(); // fat price: follows from the solids price
    Stream.ReadSingle(); // protein price: likewise
    FSolids.ReadStream(Stream);
    // A field that the file is too old to hold is not reset; it keeps the value the object already
    // has.
    if (ReadingFileVersion >= 6327)
        FSolidsPct.ReadStream(Stream);
    if (ReadingFileVersion >= 6328)
        FCCR.ReadStream(Stream);
}

void TMilkPriceMonth::WriteStream(TStream& Stream)
{
    // The derived prices are written to fill the two places that ReadStream skips. They depend on
    // the owning season's VCR, so the month has to be in its season when it is written.
    Stream.WriteSingle(Fat());
    Stream.WriteSingle(Pro());
    FSolids.WriteStream(Stream);
    FSolidsPct.WriteStream(Stream);
    FCCR.WriteStream(Stream);
}

TMilkPriceYear* TMilkPriceMonth::Season() const
{
    const TUndoObject* list = Parent();
    return list ? dynamic_cast<TMilkPriceYear*>(list->Parent()) : nullptr;
}

namespace {

// The place of a month in its season's months (false) or value-add months
// (true); -1 outside a fully priced season.
std::pair<int, bool> PlaceInSeason(const TMilkPriceMonth& Month)
{
    // A simple season has no month lists, so the cast fails for it just as it does for a month
    // without a season.
    auto* season = dynamic_cast<TFullMilkPriceYear*>(Month.Season());
    if (!season)
        return {-1, false};
    if (const int index = season->Months().IndexOf(&Month); index >= 0)
        return {index, false};
    // When neither list holds the month, the index is negative but the flag is still true. Callers
    // therefore have to test the index before the flag.
    return {season->ValueAdd().IndexOf(&Month), true};
}

} // namespace

int TMilkPriceMonth::Month() const
{
    const auto [index, valueAdd] = PlaceInSeason(*this);
    if (index < 0)
        return 0;
    if (valueAdd)
        return index == 0 ? 3 : 9;
    // Index 0 gives 5 % 12 + 1 = 6, June; index 7 gives 12 % 12 + 1 = 1, January; index 15 gives
    // 20 % 12 + 1 = 9, the second September. This holds only while the list starts in June and has
    // no gaps.
    return (5 + index) % 12 + 1;
}

bool TMilkPriceMonth::NextYear() const
{
    const auto [index, valueAdd] = PlaceInSeason(*this);
    // Index 6 is December and 7 is January, so the year turns at 7. In season 2007, index 7 falls
    // in January 2008. Both value-add months come after the turn.
    return index >= 0 && (valueAdd || index >= 7);
}

int TMilkPriceMonth::Year() const
{
    const TMilkPriceYear* season = Season();
    return season ? season->Year() : 0;
}

int TMilkPriceMonth::Year1() const
{
    return Year() + (NextYear() ? 1 : 0);
}

QString TMilkPriceMonth::Caption()
{
    // A month outside a full season has Month() 0, which is no valid date, so it is captioned as
    // January. The year 2000 only completes the date and does not show, because the format used
    // with it has no year.
    const int month = std::max(Month(), 1);
    const TDateTime date = EncodeDate(Year1() > 0 ? Year1() : 2000, month, 1);
    return FormatDateTime(Year1() > 0 ? QStringLiteral("mmm yy") : QStringLiteral("mmm"), date);
}

TMilkPriceMonthList::TMilkPriceMonthList(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TMilkPriceMonth>())
{}

namespace {

template<class TValue> float IncreaseOf(const TMilkPriceMonthList& List, int Index, TValue Value)
{
    // An index outside the list gives 0 as well, so callers need no range check of their own.
    if (Index <= 0 || Index >= List.Count())
        return 0;
    return Value(*List.Months(Index)) - Value(*List.Months(Index - 1));
}

template<class TValue, class TSet>
void UpdateFollowing(TMilkPriceMonthList& List, int Index, float NewValue, TValue Value, TSet Set)
{
    if (Index < 0 || Index >= List.Count())
        return;
    // The old value must be taken before Set overwrites it, since the loop compares against it.
    // With 5, 5, 5, 6, 5 and a new value of 7 at index 1, the result is 5, 7, 7, 6, 5: the 6 ends
    // the run, and the last 5 stays.
    const float old = Value(*List.Months(Index));
    Set(*List.Months(Index), NewValue);
    for (int i = Index + 1; i < List.Count() && Value(*List.Months(i)) == old; ++i)
        Set(*List.Months(i), NewValue);
}

} // namespace

float TMilkPriceMonthList::FatIncrease(int Index) const
{
    return IncreaseOf(*this, Index, [](const TMilkPriceMonth& M) { return M.Fat(); });
}

float TMilkPriceMonthList::ProteinIncrease(int Index) const
{
    return IncreaseOf(*this, Index, [](const TMilkPriceMonth& M) { return M.Pro(); });
}

float TMilkPriceMonthList::SolidsIncrease(int Index) const
{
    return IncreaseOf(*this, Index, [](const TMilkPriceMonth& M) { return M.Solids(); });
}

int TMilkPriceMonthList::IndexByMonth(int Month) const
{
    // A full season of sixteen months has June to September twice, and the first one wins: June
    // gives index 0, not 12.
    for (int i = 0; i < Count(); ++i)
        if (Months(i)->Month() == Month)
            return i;
    return -1;
}

void TMilkPriceMonthList::UpdateCCR(int Index, float Value)
{
    // Fat and protein prices of the months changed move too, as they are computed from the ratio.
    UpdateFollowing(
        *this, Index, Value, [](const TMilkPriceMonth& M) { return M.CCR(); },
        [](TMilkPriceMonth& M, float V) { M.SetCCR(V); });
}

void TMilkPriceMonthList::UpdateSolidsPct(int Index, float Value)
{
    UpdateFollowing(
        *this, Index, Value, [](const TMilkPriceMonth& M) { return M.SolidsPct(); },
        [](TMilkPriceMonth& M, float V) { M.SetSolidsPct(V); });
}

void TMilkPriceMonthList::UpdateSolidsPrice(int Index, float Value)
{
    UpdateFollowing(
        *this, Index, Value, [](const TMilkPriceMonth& M) { return M.Solids(); },
        [](TMilkPriceMonth& M, float V) { M.SetSolids(V); });
}

// TMilkPriceYear

TMilkPriceYear::TMilkPriceYear(TUndoObject* AParent)
    : TFarmObject(AParent), FDairyNZLevy(this), FYear(this), FEnabled(this)
{}

QString TMilkPriceYear::UsingLabel() const
{
    QString text = Name();
    // A longer name is taken to say enough by itself: "Fonterra 2007-08" gives "(using Fonterra
    // 2007-08)".
    if (text.size() < 10)
        text += QStringLiteral(" prices");
    return QStringLiteral("(using ") + text + QLatin1Char(')');
}

// TFullMilkPriceYear

TFullMilkPriceYear::TFullMilkPriceYear(TUndoObject* AParent)
    : TMilkPriceYear(AParent), FMonths(this), FValueAdd(this), FLitreCharge(this), FVCR(this)
{}

void TFullMilkPriceYear::ReadStream(TStream& Stream)
{
    TMilkPriceYear::ReadStream(Stream);
    FMonths.ReadStream(Stream);
    FValueAdd.ReadStream(Stream);
    // The checks follow the order of the fields in the stream, not the order of the versions. A
    // file of 6330 has the litre charge, VCR, year and flag but no levy between them, so sorting
    // these checks by version would misread it.
    if (ReadingFileVersion >= 6327)
        FLitreCharge.ReadStream(Stream);
    if (ReadingFileVersion >= 6344)
        FDairyNZLevy.ReadStream(Stream);
    if (ReadingFileVersion >= 6328)
        FVCR.ReadStream(Stream);
    if (ReadingFileVersion >= 6329) {
        FYear.ReadStream(Stream);
        FEnabled.ReadStream(Stream);
    }
}

void TFullMilkPriceYear::WriteStream(TStream& Stream)
{
    TMilkPriceYear::WriteStream(Stream);
    FMonths.WriteStream(Stream);
    FValueAdd.WriteStream(Stream);
    FLitreCharge.WriteStream(Stream);
    FDairyNZLevy.WriteStream(Stream);
    FVCR.WriteStream(Stream);
    FYear.WriteStream(Stream);
    FEnabled.WriteStream(Stream);
}

// TSimpleMilkPriceYear

TSimpleMilkPriceYear::TSimpleMilkPriceYear(TUndoObject* AParent)
    : TMilkPriceYear(AParent), FStandard(this), FValueAdd(this)
{}

void TSimpleMilkPriceYear::ReadStream(TStream& Stream)
{
    // The record is just the name and two prices; the year, levy and enabled flag of the base
    // class are not part of it.
    TMilkPriceYear::ReadStream(Stream);
    FStandard.ReadStream(Stream);
    FValueAdd.ReadStream(Stream);
}

void TSimpleMilkPriceYear::WriteStream(TStream& Stream)
{
    TMilkPriceYear::WriteStream(Stream);
    FStandard.WriteStream(Stream);
    FValueAdd.WriteStream(Stream);
}

// TMilkPriceYearList

TMilkPriceYearList::TMilkPriceYearList(TUndoObject* AParent)
    : TFarmList(AParent, ClassOf<TFullMilkPriceYear>())
{}

TMilkPriceYear* TMilkPriceYearList::AddYear(TMilkPriceType Pricing)
{
    // Seasons are built here by kind because the list's own item class is the full season, which
    // would be wrong for a simple one. The list takes over ownership, and the returned pointer is
    // for filling the season in.
    if (Pricing == mpSimple)
        return static_cast<TMilkPriceYear*>(Add(std::make_unique<TSimpleMilkPriceYear>(this)));
    return static_cast<TMilkPriceYear*>(Add(std::make_unique<TFullMilkPriceYear>(this)));
}

TMilkPriceYear* TMilkPriceYearList::AddDefault(TMilkPriceType Pricing)
{
    TMilkPriceYear* year = AddYear(Pricing);
    if (auto* simple = dynamic_cast<TSimpleMilkPriceYear*>(year)) {
        simple->SetName(QStringLiteral("Simple Milk Prices 2008-09"));
        simple->SetYear(2008);
        simple->SetStandard(4.75f);
        simple->SetValueAdd(0.45f);
    } else {
        auto* full = static_cast<TFullMilkPriceYear*>(year);
        full->SetName(QStringLiteral("Fonterra 2007-08"));
        full->SetYear(2007);
        // All sixteen months are needed, as their places give them their dates. The two value-add
        // months below become March and September in the same way, with prices left at their
        // initial values.
        for (int i = 0; i < TFullMilkPriceYear::MonthCount; ++i)
            full->Months().AddItem();
        full->ValueAdd().AddItem();
        full->ValueAdd().AddItem();
    }
    year->SetEnabled(true);
    return year;
}

TMilkPriceYear* TMilkPriceYearList::MostRecent1() const
{
    TMilkPriceYear* found = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (!found || Years(i)->Year() > found->Year())
            found = Years(i);
    return found;
}

TMilkPriceType TMilkPriceYearList::ReadPriceType(TStream& Stream)
{
    if (ReadingFileVersion < 6345)
        return mpFull;
    const std::uint8_t type = Stream.ReadByte();
    // Checked before the cast, since a byte above mpSimple would become an enumeration value that
    // no season class answers to.
    if (type > mpSimple)
        TStream::Damaged(QStringLiteral("it names an unknown kind of milk price season (%1)").arg(type));
    return static_cast<TMilkPriceType>(type);
}

// Must not exceed the smallest record that can occur. A simple season with an empty name takes 4
// bytes for the name's length and 4 for each price, so 12, or 13 with the kind byte.
qint64 TMilkPriceYearList::MinSeasonBytes()
{
    // A name and two values, after the kind byte of the files that store it.
    return 12 + (ReadingFileVersion >= 6345 ? 1 : 0);
}

void TMilkPriceYearList::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(MinSeasonBytes());
    // The kind has to be read first because it decides which class is made; that object then reads
    // the rest of its own record.
    for (std::int32_t i = 0; i < count; ++i)
        AddYear(ReadPriceType(Stream))->ReadStream(Stream);
}

void TMilkPriceYearList::WriteStream(TStream& Stream)
{
    Stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        // The list writes the kind byte, not the season, so a season's ReadStream must not expect
        // one.
        Stream.WriteByte(Years(i)->PriceType());
        Years(i)->WriteStream(Stream);
    }
}

// TMilkContract

TMilkContract::TMilkContract(TUndoObject* AParent) : TFarmObject(AParent), FPricing(this), FYears(this) {}

void TMilkContract::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    if (ReadingFileVersion >= 6355) {
        const std::uint8_t pricing = Stream.ReadByte();
        // From 6355 on the byte must name a known kind. Older files leave the pricing as it was
        // before the read.
        if (pricing > mpSimple)
            TStream::Damaged(QStringLiteral("it names an unknown kind of milk pricing (%1)").arg(pricing));
        FPricing.SetValue(pricing);
    }
    FYears.ReadStream(Stream);
}

void TMilkContract::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FPricing.WriteStream(Stream);
    FYears.WriteStream(Stream);
}

// TMilkContractList

TMilkContractList::TMilkContractList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TMilkContract>()) {}

void TMilkContractList::AddDefaultContracts()
{
    const std::pair<TMilkPriceType, const char*> contracts[] = {{mpFull, "Fonterra"}, {mpSimple, "Simple"}};
    for (const auto& [pricing, name] : contracts) {
        auto* contract = static_cast<TMilkContract*>(AddItem());
        contract->SetName(QString::fromLatin1(name));
        contract->SetPricing(pricing);
        contract->Years().AddDefault(pricing);
    }
}

void TMilkContractList::ReadAndOrganisePriceYears(TStream& Stream)
{
    const std::int32_t count = Stream.ReadCount(TMilkPriceYearList::MinSeasonBytes());
    for (std::int32_t i = 0; i < count; ++i) {
        const TMilkPriceType pricing = TMilkPriceYearList::ReadPriceType(Stream);
        TMilkContract* contract = nullptr;
        // The first contract of the same kind takes the season. Seasons of kinds full, simple,
        // full, read into an empty list, make two contracts, the first with two seasons in file
        // order. Contracts already in the list are kept and added to.
        for (int c = 0; c < Count() && !contract; ++c)
            if (Contracts(c)->Pricing() == pricing)
                contract = Contracts(c);
        if (!contract) {
            contract = static_cast<TMilkContract*>(AddItem());
            contract->SetPricing(pricing);
        }
        // The season joins its contract before it is read, so it already has its parents while its
        // fields are filled.
        contract->Years().AddYear(pricing)->ReadStream(Stream);
    }
}

void TMilkContractList::NotifyChange()
{
    TFarmList::NotifyChange();
    // A list that belongs to no farm has no results to mark.
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
}
