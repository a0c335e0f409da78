#pragma once

#include "core/tests/PrintTo.h"

#include <QString>
#include <QStringList>

#include <vector>

// Reads a reference table written the way the catalogues are documented: one
// row per line, cells between vertical bars. Quotes and backticks around a
// cell are dropped; blank lines are skipped.
inline std::vector<QStringList> TableRows(const char* Text)
{
    std::vector<QStringList> rows;
    for (QString line : QString::fromUtf8(Text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString& cell : cells) {
            cell = cell.trimmed();
            if (cell.size() >= 2 && ((cell.front() == QLatin1Char('"') && cell.back() == QLatin1Char('"')) ||
                                     (cell.front() == QLatin1Char('`') && cell.back() == QLatin1Char('`'))))
                cell = cell.mid(1, cell.size() - 2);
        }
        rows.push_back(cells);
    }
    return rows;
}

inline bool YesNo(const QString& Cell)
{
    return Cell == QLatin1String("yes");
}
