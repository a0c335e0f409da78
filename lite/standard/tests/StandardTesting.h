#pragma once

#include "core/farm/Farm.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

// A farm of its own settings, locale and clock.
class StandardFarm : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TManualClock Clock;
    TFarm Farm;
};
