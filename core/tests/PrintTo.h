#pragma once

#include "core/app/FormPlacement.h"

#include <QString>

#include <ostream>

// Shows texts as text in the messages of failed expectations.
inline void PrintTo(const QString& Text, std::ostream* Stream)
{
    *Stream << '"' << Text.toStdString() << '"';
}

// How GoogleTest shows the core's plain records in a failure.
inline void PrintTo(const TFormPlacement& P, std::ostream* Out)
{
    *Out << "(" << P.Left << ", " << P.Top << ", " << P.Width << " x " << P.Height
         << (P.Maximised ? ", maximised)" : ")");
}
