// The livestock catalogues live in this one translation unit so that their
// order is fixed: C++ constructs them in the order defined here, before main,
// and destroys them in the reverse order after it.

#include "livestock/BreedList.h"
#include "livestock/SexList.h"
#include "livestock/StockClassList.h"

TSexList SexList;
TBreedList BreedList;
TStockClassList StockClassList;
