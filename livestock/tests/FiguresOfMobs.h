/*
 * Turns a plan into comparable text, so that a test can hold the outcome of two runs of it against
 * one another. FiguresOfMobs walks enterprises, their mobs and the display months and gathers
 * lines under a mob's name; SameFiguresOfMobs then compares two such maps and words the
 * differences for the test's message. The map holds plain strings, so the figures of one run can
 * be kept while the plan is changed and run again.
 */
#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

// The mob's weaning of its male young; nullptr where it weans none.
inline TTransferOut* MaleWeaningOf(TMob& Mob)
{
    // The first match in list order is returned, and it is the event in the mob's own list, not a
    // copy. Events of other kinds fail the cast and are passed over.
    for (int i = 0; i < Mob.Events().Count(); ++i)
        if (auto* out = dynamic_cast<TTransferOut*>(Mob.Events().Events(i));
            out && !out->IsNull() && out->Source() == dpsOffspringMale)
            return out;
    return nullptr;
}

// What each mob of a plan comes to, by enterprise and mob: its closing
// number and live weight in each display month, and each weaning of its
// young (the day, the sex, the number and their weight), wherever they go.
inline std::map<QString, QStringList> FiguresOfMobs(TPlan& Plan)
{
    std::map<QString, QStringList> figures;
    const TMonthList& months = Plan.Cal()->Display().Months();
    for (int e = 0; e < Plan.Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *Plan.Enterprises().Enterprises(e);
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            // Mobs that share both enterprise name and mob name add their lines to one entry, one
            // mob after the other.
            QStringList& lines = figures[enterprise.Name() + QStringLiteral(" / ") + mob.Name()];
            for (int i = 0; i < months.Count(); ++i) {
                const int code = months.Months(i)->Code();
                // The weight is rounded to two decimals, so a smaller difference between two runs
                // does not show unless it tips the rounding.
                lines << QStringLiteral("%1: %2 at %3")
                             .arg(code)
                             .arg(mob.MonthlyEndNumber(code))
                             .arg(double(mob.MonthlyEndWeight(code)), 0, 'f', 2);
            }
            QStringList weanings;
            for (int i = 0; i < mob.Events().Count(); ++i)
                if (auto* weaning = dynamic_cast<TTransferOut*>(mob.Events().Events(i));
                    weaning && weaning->IsOffspring() && !weaning->IsNull())
                    weanings << QStringLiteral("%1 %2 %3 at %4")
                                    .arg(FormatDateTime(QStringLiteral("dd/mm/yy"), weaning->EventDate()),
                                         weaning->Source() == dpsOffspringFemale ? QStringLiteral("female")
                                         : weaning->Source() == dpsOffspringMale ? QStringLiteral("male")
                                                                                 : QStringLiteral("young"))
                                    .arg(weaning->Offspring().Number())
                                    .arg(double(weaning->Offspring().LiveWt()), 0, 'f', 2);
            // Sorting as text makes the lines independent of the order of events in the list. The
            // day leads the line, so the order is by day of the month and not by date.
            weanings.sort();
            lines << weanings;
        }
    }
    return figures;
}

// The same mobs with the same figures; else which mob differs, and where.
inline testing::AssertionResult SameFiguresOfMobs(const std::map<QString, QStringList>& Expected,
                                                  const std::map<QString, QStringList>& Actual)
{
    QStringList differences;
    for (const auto& [mob, lines] : Expected) {
        const auto found = Actual.find(mob);
        if (found == Actual.end()) {
            differences << mob + QStringLiteral(" is gone");
            continue;
        }
        // Running to the longer list makes a missing or an extra line count as a difference, with
        // "nothing" standing in for it.
        for (qsizetype i = 0; i < std::max(lines.size(), found->second.size()); ++i) {
            const QString want = i < lines.size() ? lines[i] : QStringLiteral("nothing");
            const QString got = i < found->second.size() ? found->second[i] : QStringLiteral("nothing");
            if (want != got) {
                differences << mob + QStringLiteral(": ") + got + QStringLiteral(" for ") + want;
                // One line per mob is enough: later months tend to differ once an earlier one
                // does.
                break;
            }
        }
    }
    // The loop above sees just the expected mobs, so those found in Actual alone need this second
    // pass.
    for (const auto& [mob, lines] : Actual)
        if (!Expected.contains(mob))
            differences << mob + QStringLiteral(" is new");
    if (differences.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
}
