/*
 * Holds three values by sheep age and chooses one from a stock class. The class is first turned
 * into age 1, 2 or 3 through a table, and a class without a row gets age 0, which ends as a value
 * of 0. Copying, scaling and streaming treat lamb, hogget and adult alike.
 */
#include "core/prices/PriceByAge.h"

#include <array>

namespace {

// Stock class and its age: the lamb, hogget and adult classes of ewes, rams
// and wethers, and the mixed sheep classes.
struct TSheepAge
{
    int StockClass;
    int Age;
};

// Classes 30, 31 and 34 are the mixed ones: 34 gives age 3, while 32 has no row and gives 0.
const std::array<TSheepAge, 12> SheepAges = {{
    {0, 1},
    {3, 1},
    {6, 1},
    {30, 1},
    {1, 2},
    {4, 2},
    {7, 2},
    {31, 2},
    {2, 3},
    {5, 3},
    {8, 3},
    {34, 3},
}};

} // namespace

int SheepAgeOfStockClass(int StockClass)
{
    for (const TSheepAge& row : SheepAges)
        if (row.StockClass == StockClass)
            return row.Age;
    return 0;
}

TPriceByAge::TPriceByAge(TUndoObject* AParent)
    : TFarmObject(AParent), FLamb(this), FHogget(this), FAdult(this)
{}

float TPriceByAge::ByStockClass(int StockClass) const
{
    switch (SheepAgeOfStockClass(StockClass)) {
    case 1:
        return Lamb();
    case 2:
        return Hogget();
    case 3:
        return Adult();
    default:
        return 0;
    }
}

void TPriceByAge::Clear()
{
    SetLamb(0);
    SetHogget(0);
    SetAdult(0);
}

void TPriceByAge::CopyFrom(const TPriceByAge& Source)
{
    SetLamb(Source.Lamb());
    SetHogget(Source.Hogget());
    SetAdult(Source.Adult());
}

void TPriceByAge::Scale(float Proportion)
{
    SetLamb(Lamb() * Proportion);
    SetHogget(Hogget() * Proportion);
    SetAdult(Adult() * Proportion);
}

void TPriceByAge::ReadStream(TStream& Stream)
{
    // Must keep the order of WriteStream, because nothing here tells the three values apart.
    FLamb.ReadStream(Stream);
    FHogget.ReadStream(Stream);
    FAdult.ReadStream(Stream);
}

void TPriceByAge::WriteStream(TStream& Stream)
{
    FLamb.WriteStream(Stream);
    FHogget.WriteStream(Stream);
    FAdult.WriteStream(Stream);
}
