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
    // place, text, owner. Empty while every view reads at every setting; a
    // fault that cannot be mended at once is held here with its owner.
    static const std::vector<TKnownLayoutFault> known;
    return known;
}
