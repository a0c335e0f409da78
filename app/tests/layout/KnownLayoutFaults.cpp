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
        // Plots, legends and histograms; panes, lists and plots that collapse; views that
        // must scroll; view titles under the undock button (plots-legends).
        // The Lite window, its group buttons and its wizards (lite-layout).
        // The Lite window keeps its size: the stock screen's report has the room
        // beside the list that the window leaves, and its long titles no longer
        // widen it.
    };
    // clang-format on
    return known;
}
