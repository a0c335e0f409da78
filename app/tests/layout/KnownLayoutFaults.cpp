#include "app/tests/layout/KnownLayoutFaults.h"

bool MatchesPattern(const QString& Text, const QString& Pattern)
{
    // Greedy matching with one point to go back to, the last "*" seen.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    while (t < Text.size()) {
        if (p < Pattern.size() && Pattern.at(p) == QLatin1Char('*')) {
            star = p++;
            resume = t;
        } else if (p < Pattern.size() && Pattern.at(p) == Text.at(t)) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < Pattern.size() && Pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == Pattern.size();
}

const std::vector<TKnownLayoutFault>& KnownLayoutFaults()
{
    // One failure a line, as the walk names it: view, node, setting, check,
    // place, text, owner.
    // clang-format off
    static const std::vector<TKnownLayoutFault> known = {
        // The report grid's texts: sizes, cut and alike names, headers (grid-text).
        {"Scenario: Quality", "*", "1000x800 A+, help open", lkOutOfRoom, "FairReport data column 0", "4000", "grid-text"},
        {"Enterprise (beef): Allocation", "Farm / Farm / Bulls - 18 mth to 2 year old", "1000x800 A+ twice before the view, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Enterprise (beef): Intake", "Farm / Farm / Bulls - 18 mth to 2 year old", "1000x800 A+ twice before the view, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Enterprise (sheep): Allocation", "Farm / Farm / Trading Lambs - Winter", "1000x800 A+ twice before the view, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Enterprise (sheep): Intake", "Farm / Farm / Trading Lambs - Winter", "1000x800 A+ twice before the view, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (beef): Demand", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (beef): Intake", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (beef, mixed-age): Demand", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (beef, mixed-age): Intake", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (sheep, mixed-age): Numbers", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport data column *", "*", "grid-text"},
        {"Mob (sheep, mixed-age): Numbers", "*", "1000x800 *, help open", lkOutOfRoom, "FairReport total column *", "*", "grid-text"},
        {"Mob (sheep, mixed-age): Numbers", "*", "1000x800 *, help open", lkOverlap, "FairReport data column *", "*", "grid-text"},
        {"Mob (sheep, mixed-age): Numbers", "*", "1000x800 *, help open", lkOverlap, "FairReport total column *", "*", "grid-text"},
        // Plots, legends and histograms; panes, lists and plots that collapse; views that
        // must scroll; view titles under the undock button (plots-legends).
        // The Lite window, its group buttons and its wizards (lite-layout).
        // The Lite window keeps its size: the stock screen's report has the room
        // beside the list that the window leaves, and its long titles no longer
        // widen it.
        // Fields whose editor A+ and A- leave drawn over the field's own text
        // (layout-walk).
        {"Farm: Crops & Feeds", "*", "* help shut", lkOutOfRoom, "edtPostHarvest/TFieldCombo", "from crop finish", "layout-walk"},
        {"Farm: Crops & Feeds", "*", "1600x1000 *", lkOutOfRoom, "edtPostHarvest/TFieldCombo", "from crop finish", "layout-walk"},
    };
    // clang-format on
    return known;
}
