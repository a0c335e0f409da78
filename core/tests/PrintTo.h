#pragma once

#include "core/FormPlacement.h"

#include <ostream>

// How GoogleTest shows the core's plain records in a failure.
inline void PrintTo(const TFormPlacement& P, std::ostream* Out)
{
    *Out << "(" << P.Left << ", " << P.Top << ", " << P.Width << " x " << P.Height
         << (P.Maximised ? ", maximised)" : ")");
}
