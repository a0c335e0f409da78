#pragma once

#include "app/tests/layout/LayoutCheck.h"

#include <vector>

// A failure the walk finds today and a developer is mending: the view or
// screen, the node (the tree's path to the object shown, for a fault that
// only some objects show), the setting, the check, the place (a widget by
// its name, a grid's column or header row) and the text it fails on (each
// may hold "*" for any run of characters), and the area that owns the
// mend. The walk
// accepts a fault an entry names and reports it as still known; it fails
// on a fault no entry names, and on an entry that names what was visited
// but finds no fault there any more, so that the table only shrinks.
struct TKnownLayoutFault
{
    const char* View;
    const char* Node;
    const char* Setting;
    TLayoutCheck Check;
    const char* Place;
    const char* Text;
    const char* Owner;
};

const std::vector<TKnownLayoutFault>& KnownLayoutFaults();

// Whether a text matches a pattern in which "*" stands for any run of
// characters (none included) and every other character for itself.
bool MatchesPattern(const QString& Text, const QString& Pattern);
