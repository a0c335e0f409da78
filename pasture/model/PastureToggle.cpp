/*
 * Holds both limits in variables private to this unit, so other code reaches them only through
 * these functions.
 */
#include "pasture/model/PastureToggle.h"

namespace {

float ToggleMin = 2400;
float ToggleMax = 3000;

} // namespace

float PToggleMin()
{
    return ToggleMin;
}

void SetPToggleMin(float Value)
{
    ToggleMin = Value;
}

float PToggleMax()
{
    return ToggleMax;
}

void SetPToggleMax(float Value)
{
    ToggleMax = Value;
}
