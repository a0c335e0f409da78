#pragma once

#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QString>

// The stock-class codes of the corporate client's budgeting product. Codes
// come in groups of the same animals, oldest first: a mixed-age code, then
// one code per year of age down to the young of the season.
class TTM1Schema
{
public:
    TTM1Schema() = delete;

    // The codes offered for choice (the second sheep group is named and
    // classified but not offered).
    static int Count();
    // std::out_of_range for an index outside 0 .. Count() - 1.
    static int CodeByIndex(int Index);

    // Empty for a code outside the table.
    static QString Name(int Code);
    // The code, a blank, then the name.
    static QString LongName(int Code);
    static TSpecies Species(int Code);
    // sxHeifer for a code outside the table.
    static TSexType Sex(int Code);
    // The age in months in calendar month AMonth; 99 for a mixed-age code and
    // for a code outside the table.
    static int Age(int Code, int AMonth);
    // The code of the same animals a year later: the first of a group stays,
    // the others become the one before. A code outside the table moves down by one.
    static int NextCode(int Code);
    // The code of the same animals a year earlier: the first and the last of a
    // group stay, the others become the one after. A code outside the table
    // moves up by one.
    static int PrevCode(int Code);
};
