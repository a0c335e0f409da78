#pragma once

#include "core/Calendar.h"
#include "core/tests/TestObjects.h"

// A stand-in for the farm, which answers AsFarm and owns the calendar that
// its objects share as the real farm class does. One definition for every
// test program that needs a farm above the objects it tests.
class TFarm : public TTestItem
{
public:
    using TTestItem::TTestItem;
    TFarm* AsFarm() override { return this; }
    TCalendar* OwnCalendar() override { return &Cal; }

    TCalendar Cal{this};
};
