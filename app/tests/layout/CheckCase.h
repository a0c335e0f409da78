#pragma once

#include "app/tests/layout/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// A window of 400 x 300 with widgets placed by hand: Faulty makes them
// show the check's fault, else as a mended view would.
struct TCheckCase
{
    const char* Name;
    TLayoutCheck Check;
    std::function<void(QWidget& Window, bool Faulty)> Make;
};

// The faults the walk's checks find in the case's window, shown: those of
// the case's own check, or with AnyCheck those of every check.
std::vector<TLayoutFault> CheckCaseFaults(const TCheckCase& Case, bool Faulty, bool AnyCheck = false);

// The case's name as a test's: its letters and digits.
std::string CheckCaseTestName(const testing::TestParamInfo<TCheckCase>& Info);
