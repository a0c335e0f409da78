#pragma once

#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QString>

inline constexpr int StockClassCount = 47;

// One of the built-in stock classes, the classic age-and-sex classes such as
// "Ewe Lamb" or "2-Year Heifer". It holds only its index; everything else
// comes from a fixed table. An index outside the table answers empty names,
// zeros and false.
class TStockClass
{
public:
    explicit TStockClass(int AIndex = 0) : FIndex(AIndex) {}

    int Index() const { return FIndex; }
    int AsInteger() const { return FIndex; }
    void SetAsInteger(int Value) { FIndex = Value; }

    QString Name() const;
    // The young-stock "R" numbering of the cattle classes; Name elsewhere.
    QString AltName() const;
    QString PluralName() const;
    QString AltPluralName() const;
    // Names the age group: "Lamb", "Hogget", "Adult" ...
    QString AgeCaption() const;
    // False for the adult classes, which age into no other class.
    bool CanAge() const;
    // True for the classes of unweaned young.
    bool CanWean() const;
    // The start age, in months, that the oldest farm files give a mob of the class.
    int DefaultAge() const;
    // The class's age in months at 1 July, negative for young born after July.
    int DefaultAge2() const;
    // 1 for the birth classes, 2 for the one-year classes, 3 for older ones
    // and 0 for the mixed classes.
    int DefaultAgeClass() const;
    float DefaultLwt() const;
    TSexType Sex() const;
    TSpecies Species() const;

private:
    int FIndex;
};
