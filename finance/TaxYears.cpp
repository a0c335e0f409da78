/*
 * Holds livestock tax values by year, fills in the built-in years, and picks the value per head
 * for an animal. A list owns the years, a year owns six groups, and a group is seven numbers
 * reached by index, whose meaning lies in CapitalValue and the tables' row order. A year is known
 * by the digits in its name, so lookups read the name each time. The list caches the year nearest
 * the farm's last run month and drops that cache when a change is notified while it is not
 * suspended.
 */
#include "finance/TaxYears.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// 2012 - 2006 + 1 = 7 years, the length of every table row. Widening the default range needs a
// further column in each table.
constexpr int DefaultYearCount = TTaxYearList::LastDefaultYear - TTaxYearList::FirstDefaultYear + 1;
using TYearValues = std::array<float, DefaultYearCount>;
using TGroupValues = std::array<TYearValues, TTaxValueGroup::ValueCount>;

// The built-in tax values, dollars per head, by group, index 0 to 6 and year
// 2006 to 2012. A value of 0 is one the year does not set.
constexpr TGroupValues SheepValues = {{
    {58, 54, 52, 94, 88, 120, 119},
    {48, 48, 49, 88, 81, 107, 101},
    {87, 75, 60, 116, 122, 160, 191},
    {77, 65, 50, 99, 107, 142, 166},
    {57, 48, 41, 81, 88, 124, 138},
    {39, 37, 32, 56, 65, 99, 78},
    {172, 215, 190, 218, 237, 353, 305},
}};
// CapitalValue takes rows 0 to 2 for heifers by age, 3 to 5 for other beef by age, and 6 for
// breeding males.
constexpr TGroupValues BeefValues = {{
    {402, 406, 333, 429, 448, 509, 558},
    {626, 620, 547, 663, 680, 786, 807},
    {753, 752, 638, 770, 791, 997, 1025},
    {497, 502, 427, 534, 566, 599, 665},
    {712, 720, 640, 748, 791, 883, 921},
    {856, 882, 801, 908, 915, 1049, 1100},
    {1645, 1546, 1464, 1743, 1799, 1931, 1992},
}};
// Rows are used as for beef. The zeros in the last column mean 2012 has no Friesian values.
constexpr TGroupValues FriesianValues = {{
    {562, 594, 1037, 511, 691, 1035, 0},
    {1037, 1075, 1856, 1083, 1106, 1494, 0},
    {1187, 1245, 2150, 1312, 1378, 1766, 0},
    {419, 379, 292, 381, 393, 459, 0},
    {665, 618, 480, 576, 635, 767, 0},
    {850, 797, 664, 724, 773, 998, 0},
    {1126, 1067, 1062, 1220, 1101, 1370, 0},
}};
// Unlike Friesian, the breeding value is row 5, and rows 3 and 4 split the other males at 12
// months. Row 6 is not set in any year.
constexpr TGroupValues JerseyValues = {{
    {482, 524, 920, 434, 575, 792, 0},
    {956, 986, 1702, 953, 1014, 1344, 0},
    {1128, 1176, 2079, 1243, 1275, 1631, 0},
    {292, 271, 225, 322, 335, 363, 0},
    {529, 461, 478, 577, 557, 616, 0},
    {867, 785, 884, 998, 984, 1140, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};
// Rows 0 to 2 are hinds by age, 3 and 4 stags under 12 months and older, and 5 breeding stags.
constexpr TGroupValues RedDeerValues = {{
    {78, 152, 152, 272, 201, 253, 243},
    {172, 270, 309, 460, 350, 420, 413},
    {191, 296, 363, 514, 410, 481, 455},
    {109, 184, 198, 318, 240, 297, 276},
    {197, 301, 421, 530, 385, 469, 497},
    {968, 1226, 1064, 1393, 1257, 1218, 1464},
    {0, 0, 0, 0, 0, 0, 0},
}};
// The same rows as red deer, used for deer of every breed other than brRedDeer.
constexpr TGroupValues WapitiValues = {{
    {99, 172, 186, 318, 254, 305, 286},
    {195, 302, 347, 484, 397, 466, 469},
    {220, 359, 399, 551, 460, 535, 506},
    {129, 206, 229, 366, 306, 352, 323},
    {229, 338, 415, 574, 456, 537, 540},
    {930, 1240, 1146, 1678, 1322, 1409, 1447},
    {0, 0, 0, 0, 0, 0, 0},
}};

// Tables run by value and then year, so this takes one column: YearIndex 4 (2010) of SheepValues
// gives 88, 81, 122, 107, 88, 65 and 237.
void SetGroup(TTaxValueGroup& Group, const TGroupValues& Values, std::size_t YearIndex)
{
    for (int i = 0; i < TTaxValueGroup::ValueCount; ++i)
        Group.SetByIndex(i, Values[static_cast<std::size_t>(i)][YearIndex]);
}

// Index of an age band: under 12 months, 12 to 23 (to 24 with Upper24),
// older.
int ByAge(int Months, int Young, int Middle, int Old, bool Upper24 = false)
{
    if (Months < 12)
        return Young;
    // Month 24 is the only age that Upper24 changes: Middle with it, Old without.
    if (Months < 24 || (Upper24 && Months == 24))
        return Middle;
    return Old;
}

} // namespace

// TTaxValueGroup

TTaxValueGroup::TTaxValueGroup(TUndoObject* AParent)
    : TFarmObject(AParent), FTaxValues(MakeUndoArray<TUndoSingle, ValueCount>(this))
{}

float TTaxValueGroup::ByIndex(int Index) const
{
    // A negative Index turns into a huge unsigned number, so at() rejects it as it does 7 and
    // above.
    return FTaxValues.at(static_cast<std::size_t>(Index)).Value();
}

void TTaxValueGroup::SetByIndex(int Index, float Value)
{
    FTaxValues.at(static_cast<std::size_t>(Index)).SetValue(Value);
}

void TTaxValueGroup::Clear()
{
    for (TUndoSingle& value : FTaxValues)
        value.SetValue(0);
}

void TTaxValueGroup::ReadStream(TStream& Stream)
{
    // The inherited ReadStream is not called because a group's record has no name; calling it
    // would take value bytes for one.
    ReadAll(FTaxValues, Stream);
}

void TTaxValueGroup::WriteStream(TStream& Stream)
{
    WriteAll(FTaxValues, Stream);
}

// TTaxYear

TTaxYear::TTaxYear(TUndoObject* AParent)
    : TFarmObject(AParent), FSheep(this), FBeef(this), FFriesian(this), FJersey(this), FRedDeer(this),
      FWapiti(this)
{}

bool TTaxYear::IsInUse()
{
    // Only the cached year is compared, so asking never starts a lookup, and the answer is false
    // until CurrentYear has found one. A year whose parent is not a tax year list is not in use
    // either.
    const auto* list = dynamic_cast<const TTaxYearList*>(Parent());
    return list && list->CachedCurrentYear() == this;
}

int TTaxYear::Year() const
{
    // Other characters are skipped, so "Tax 2009" gives 2009. A number too large for an int fails
    // the conversion and gives 0, as does a name without digits.
    QString digits;
    for (const QChar c : Name())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    bool ok = false;
    const int year = digits.toInt(&ok);
    return ok ? year : 0;
}

float TTaxYear::CapitalValue(TSexType Sex, bool Breeding, TBreedType Breed, float AgeMonths)
{
    // Part months are dropped before the age bands apply, so 11.9 months counts as 11 and is still
    // under 12.
    const int months = static_cast<int>(std::trunc(AgeMonths));
    switch (Sex) {
    case sxEwe:
        // Ewes skip index 1, which holds the value of other sheep under 12 months. An 18 month ewe
        // takes index 2, which is 191 in the built-in 2012 values.
        return FSheep.ByIndex(ByAge(months, 0, 2, 3));
    case sxRam:
    case sxWether:
    case sxMixedSheep:
        return FSheep.ByIndex(Breeding ? 6 : months < 12 ? 1 : 5);
    case sxHeifer:
        return FBeef.ByIndex(ByAge(months, 0, 1, 2));
    case sxBull:
    case sxSteer:
    case sxMixedBeef:
        // Beef males keep the middle band through month 24: with the 2012 values a steer is 921 at
        // 24 months and 1100 at 25. Breeding overrides age.
        return FBeef.ByIndex(Breeding ? 6 : ByAge(months, 3, 4, 5, true));
    case sxHind:
        return (Breed == brRedDeer ? FRedDeer : FWapiti).ByIndex(ByAge(months, 0, 1, 2));
    case sxStag:
    case sxMixedDeer:
        return (Breed == brRedDeer ? FRedDeer : FWapiti).ByIndex(Breeding ? 5 : months < 12 ? 3 : 4);
    case sxDairyHeifer:
        return (Breed == brFriesian1 ? FFriesian : FJersey).ByIndex(ByAge(months, 0, 1, 2));
    case sxDairyBull:
    case sxMixedDairy:
        // Friesian has three age bands and breeding at 6; every other dairy breed uses the Jersey
        // group, with two bands and breeding at 5.
        if (Breed == brFriesian1)
            return FFriesian.ByIndex(Breeding ? 6 : ByAge(months, 3, 4, 5));
        return FJersey.ByIndex(Breeding ? 5 : months < 12 ? 3 : 4);
    }
    return 0;
}

void TTaxYear::Clear()
{
    for (TTaxValueGroup* group : {&FSheep, &FBeef, &FFriesian, &FJersey, &FRedDeer, &FWapiti})
        group->Clear();
}

void TTaxYear::ReadStream(TStream& Stream)
{
    // The name comes first, then the groups in the same order as in WriteStream. The values carry
    // no labels, so a different order would put them in the wrong species.
    TFarmObject::ReadStream(Stream);
    for (TTaxValueGroup* group : {&FSheep, &FBeef, &FFriesian, &FJersey, &FRedDeer, &FWapiti})
        group->ReadStream(Stream);
}

void TTaxYear::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    for (TTaxValueGroup* group : {&FSheep, &FBeef, &FFriesian, &FJersey, &FRedDeer, &FWapiti})
        group->WriteStream(Stream);
}

// TTaxYearList

TTaxYearList::TTaxYearList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TTaxYear>()) {}

TTaxYear* TTaxYearList::CurrentYear(int RunLastYear)
{
    // While a year is cached, RunLastYear is not looked at; TouchCurrentYear must come first for a
    // new year to count.
    if (FCurrentYear)
        return FCurrentYear;
    long nearest = 0;
    for (int i = 0; i < Count(); ++i) {
        const long distance = std::labs(static_cast<long>(Years(i)->Year()) - RunLastYear);
        // The first entry is always taken, then only a strictly nearer one, so ties keep the
        // earlier entry. With 2006 to 2012 listed, 2015 picks 2012 at distance 3.
        if (!FCurrentYear || distance < nearest) {
            FCurrentYear = Years(i);
            nearest = distance;
        }
    }
    return FCurrentYear;
}

TTaxYear* TTaxYearList::CurrentYear()
{
    const TCalendar* farmCal = Cal();
    // Without a farm calendar there is no run to measure from, so no search is made.
    if (!farmCal)
        return FCurrentYear;
    return CurrentYear(YearOfCode(farmCal->Run().LastCode()));
}

void TTaxYearList::AddDefaultYears()
{
    // Nothing checks for years already present, so a second call appends them again; UpdateYear
    // does check.
    for (int year = FirstDefaultYear; year <= LastDefaultYear; ++year)
        AddDefaultYear(year);
}

void TTaxYearList::AddDefaultYear(int Year)
{
    if (Year < FirstDefaultYear || Year > LastDefaultYear)
        return;
    // The range test above keeps this from going negative or past the tables: 2010 gives index 4.
    const auto index = static_cast<std::size_t>(Year - FirstDefaultYear);
    auto* year = static_cast<TTaxYear*>(AddItem());
    // The name is what Year() and FindByYear read, so the entry cannot be found by year without
    // it.
    year->SetName(QString::number(Year));
    SetGroup(year->Sheep(), SheepValues, index);
    SetGroup(year->Beef(), BeefValues, index);
    SetGroup(year->Friesian(), FriesianValues, index);
    SetGroup(year->Jersey(), JerseyValues, index);
    SetGroup(year->RedDeer(), RedDeerValues, index);
    SetGroup(year->Wapiti(), WapitiValues, index);
}

TTaxYear* TTaxYearList::FindByYear(int Year) const
{
    for (int i = 0; i < Count(); ++i)
        if (Years(i)->Year() == Year)
            return Years(i);
    return nullptr;
}

void TTaxYearList::UpdateYear(int Year)
{
    if (!FindByYear(Year))
        AddDefaultYear(Year);
}

void TTaxYearList::NotifyChange()
{
    // While the list is suspended (read from a file) its changes wait for
    // the resume, which touches the farm's plans once.
    if (!Suspended()) {
        // The change may have renamed, added or removed a year, so the cached pointer is dropped
        // before the change is passed on.
        TouchCurrentYear();
        if (TFarm* farm = Farm())
            farm->TouchFinancial();
    }
    TFarmList::NotifyChange();
}
