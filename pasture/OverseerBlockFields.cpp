/*
 * Holds a block's optional inputs for a nutrient-budget model, turns the coded ones into names and
 * streams them all. Record() lists the values in file order, and both ReadStream and WriteStream
 * walk that list, so the two cannot drift apart. The codes count from 1 while the arrays count
 * from 0, so each look-up checks the range and then subtracts 1.
 */
#include "pasture/OverseerBlockFields.h"

#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/stream/Stream.h"

#include <stdexcept>
#include <utility>

namespace {

// A stored soil order is a place in this table, 1 for "Allophanic" to 13 for "Ultic", so
// reordering it would change what saved values mean.
constexpr std::array<const char*, TOverseerBlockFields::SoilOrderCount> SoilOrderNames = {
    "Allophanic", "Brown",   "Gley",   "Granular", "Melanic",  "Organic", "Oxidic",
    "Pallic",     "Podzols", "Pumice", "Recent",   "Semiarid", "Ultic",
};

constexpr std::array<const char*, TOverseerBlockFields::TopographyCount> TopographyNames = {
    "Flat", "Rolling", "Easy Hill", "Steep Hill"};

// Blank, 0 and anything above N give an empty text. A soil order of 3 reads Names[2], "Gley".
template<std::size_t N> QString NameOf(const std::array<const char*, N>& Names, const TMissingInteger& Value)
{
    if (!Value.Exists() || Value.Value() < 1 || Value.Value() > static_cast<int>(N))
        return QString();
    return QString::fromLatin1(Names[static_cast<std::size_t>(Value.Value() - 1)]);
}

// Year and day only complete a date to format: 7 becomes 1 July 2001, of which just the month is
// shown.
QString MonthName(const TMissingInteger& Value)
{
    if (!Value.Exists() || Value.Value() < 1 || Value.Value() > 12)
        return QString();
    return FormatDateTime(QStringLiteral("mmmm"), EncodeDate(2001, Value.Value(), 1));
}

// Gives every element the parent, which a plain std::array member could not pass on. The comma
// drops I, so T(Parent) is repeated once per index.
template<class T, std::size_t... I>
std::array<T, sizeof...(I)> MakeValues(TUndoObject* Parent, std::index_sequence<I...>)
{
    return {{(static_cast<void>(I), T(Parent))...}};
}

} // namespace

TOverseerBlockFields::TOverseerBlockFields(TUndoObject* AParent)
    : TFarmObject(AParent), FAny(nullptr), FKmFromCoast(this), FRainfall(this), FSoilOrder(this),
      FTemperature(this), FTopography(this), FIrrigRate(this), FFertP(this), FFertK(this), FFertCa(this),
      FFertMg(this), FFertNa(this), FFertS(this), FIrrigMonth1(this), FIrrigMonth2(this),
      FFutureInteger(MakeValues<TMissingInteger>(this, std::make_index_sequence<FutureIntegerCount>())),
      FFutureSingle(MakeValues<TMissingSingle>(this, std::make_index_sequence<FutureSingleCount>()))
{
    for (TMissingSingle* tenths : {&FTemperature, &FFertP, &FFertK, &FFertCa, &FFertMg, &FFertNa, &FFertS})
        tenths->SetFormat(QStringLiteral("0.0"));
}

TMissingInteger& TOverseerBlockFields::FutureInteger(int Index)
{
    if (Index < 1 || Index > FutureIntegerCount)
        throw std::out_of_range("reserved integer outside 1 to 8");
    return FFutureInteger[static_cast<std::size_t>(Index - 1)];
}

TMissingSingle& TOverseerBlockFields::FutureSingle(int Index)
{
    if (Index < 1 || Index > FutureSingleCount)
        throw std::out_of_range("reserved float outside 1 to 10");
    return FFutureSingle[static_cast<std::size_t>(Index - 1)];
}

QString TOverseerBlockFields::SoilOrderAsString() const
{
    return NameOf(SoilOrderNames, FSoilOrder);
}

QString TOverseerBlockFields::TopographyAsString() const
{
    return NameOf(TopographyNames, FTopography);
}

QString TOverseerBlockFields::IrrigMonth1AsString() const
{
    return MonthName(FIrrigMonth1);
}

QString TOverseerBlockFields::IrrigMonth2AsString() const
{
    return MonthName(FIrrigMonth2);
}

// 14 named values, 8 reserved integers and 10 reserved floats make 32. This order is the file
// layout, so moving an entry makes existing files read into the wrong fields. If a reserved count
// grows, the 32 must grow too, or the loops write past the end.
std::array<TMissingObject*, 32> TOverseerBlockFields::Record()
{
    std::array<TMissingObject*, 32> record{
        &FKmFromCoast, &FRainfall, &FSoilOrder, &FTemperature, &FTopography, &FIrrigRate,   &FFertP,
        &FFertK,       &FFertCa,   &FFertMg,    &FFertNa,      &FFertS,      &FIrrigMonth1, &FIrrigMonth2};
    std::size_t at = 14;
    for (TMissingInteger& value : FFutureInteger)
        record[at++] = &value;
    for (TMissingSingle& value : FFutureSingle)
        record[at++] = &value;
    return record;
}

// The flag does not decide what follows: all 32 values are read even when it is false.
void TOverseerBlockFields::ReadStream(TStream& Stream)
{
    FAny.ReadStream(Stream);
    for (TMissingObject* value : Record())
        value->ReadStream(Stream);
}

void TOverseerBlockFields::WriteStream(TStream& Stream)
{
    // Set before the flag is written, so the stream holds true and Any() answers true afterwards.
    FAny.SetValue(true);
    FAny.WriteStream(Stream);
    for (TMissingObject* value : Record())
        value->WriteStream(Stream);
}
