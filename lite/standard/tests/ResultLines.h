/*
 * Writes what a recompute of a farm gives as lines of text and compares two such lists, so that a
 * test can ask for equality to the last bit. Results takes the lines in a fixed order, so line N
 * of one list stands for the same figure as line N of another as long as the farm keeps its mobs
 * and periods. Differences then pairs the lines by position alone.
 */
#pragma once

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

// The hexadecimal bit pattern, so 1.0f reads 3f800000. Unlike a comparison with ==, it tells 0
// from -0, and a NaN matches a NaN of the same bits.
inline QString Bits(float Value)
{
    return QString::number(std::bit_cast<std::uint32_t>(Value), 16);
}

// Every figure a recompute gives, to the bit: the dump, then each mob's run
// periods and the pasture model's periods.
inline QStringList Results(TFarm& Farm)
{
    TPlan& plan = *Farm.Plans().ActualOrPlan();
    TDataDump dump;
    dump.FillCSV(plan);
    QStringList lines = dump.Lines();
    const TEnterpriseList& enterprises = plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            TMobPeriodList& periods = mob.MobPeriods();
            for (int i = 0; i < periods.Count(); ++i) {
                TMobPeriod& p = *periods.Periods(i);
                lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                 .arg(mob.Name())
                                 .arg(p.StartDateInt())
                                 .arg(p.Number())
                                 .arg(Bits(p.StartLiveWt()), Bits(p.EndLiveWt()), Bits(p.BodyWtGain()),
                                      Bits(p.DailyDM(ppMean)), Bits(p.PregPct())));
            }
        }
    }
    TModelPeriodList& model = plan.Model().Periods();
    for (int i = 0; i < model.Count(); ++i) {
        TModelPeriod& p = *model.Periods(i);
        lines.append(QStringLiteral("model %1 %2 %3 %4 %5")
                         .arg(p.StartDateInt())
                         .arg(Bits(p.Data().Pasture().StartCover()), Bits(p.Data().Pasture().FinishCover()),
                              Bits(p.Eaten()), Bits(p.Decay())));
    }
    return lines;
}

// Each of the first Show differences fails the running test by itself; the rest are just counted.
// Pass 0 where differences are expected, to get the count without a failure. The shorter list is
// filled up with empty strings, so a missing line differs from whatever text stands opposite it.
inline int Differences(const QStringList& A, const QStringList& B, int Show = 5)
{
    int count = 0;
    for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i) {
        const QString a = i < A.size() ? A[i] : QString();
        const QString b = i < B.size() ? B[i] : QString();
        if (a != b) {
            if (count < Show)
                ADD_FAILURE() << i << ": " << a.toStdString() << " | " << b.toStdString();
            ++count;
        }
    }
    return count;
}
