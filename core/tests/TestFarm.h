#pragma once

#include "core/tests/TestFarmServices.h"

// Installs the test services before the farm is made and removes them after.
struct TTestServicesHolder
{
    TTestFarmServices Services;
};

// A real farm over the test services, for tests of a farm's objects in the
// libraries below the model that provides the farm's parts.
class TTestFarm : private TTestServicesHolder, public TFarm
{
public:
    TTestFarm() : TFarm(nullptr) {}
    TTestFarmServices& Services() { return TTestServicesHolder::Services; }
};
