#include "pasture/tests/ReferenceFarm.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

// The pasture model's results for a reference plan, kept beside this test:
// each model period's start and finish cover and demand met, in short- and
// long-term mode. Whatever becomes of the code, the same plan must give the
// same table. Setting RUVELO_WRITE_PASTURE_GOLDEN to a file name writes the
// table there instead, for a deliberate change of the model; the first days
// of the short-term run are checked against figures worked by hand, so that
// a new table is not taken on trust.

namespace {

const QString GoldenFile = QStringLiteral(RUVELO_PASTURE_DATA_DIR "/pasture-model-golden.txt");

TEST(PastureGolden, TheFirstDaysAreTheOnesWorkedByHand)
{
    TReferenceFarm farm(false);
    // The plan starts from 1920 kg DM per ha (2000 on 60 ha, 1800 on 40),
    // 70 % green and 20 % dead: 1344, 384 and 192. Ten ewes a ha want
    // 1.3 x 10.8 = 14.04 MJ a head, 90 % from green. They could eat
    // 1920 x 0.0011 x (70 / 81) = 1.8252 kg, worth 18.701 MJ (green 10.4,
    // dead 5.4 MJ per kg): enough, so they eat 14.04 MJ, 1.37027 kg a head,
    // 13.7027 kg a ha, and the cover needed is 14.04 / (0.0011 x 10.2461).
    // Growth: 11.04 x 0.95 at a full factor (3.726 / 2.4974 x 100 = 149 >
    // 20). The target is 79.55 % green and no stem: all 192 of stem turns
    // dead, and dead above the target's 392.01 decays.
    const TModelPeriod& first = *farm.Periods().Periods(0);
    EXPECT_NEAR(first.Start().MinCover(), 1245.70f, 0.05f);
    EXPECT_NEAR(first.PGR(), 11.04f, 1e-4f);
    EXPECT_FLOAT_EQ(first.Number(), 10);
    const TFarmDay& day1 = farm.DayOn(TLandFarm::Day(2012, 7, 1));
    EXPECT_NEAR(day1.CoverPre1(), 1906.297f, 0.01f);
    EXPECT_NEAR(day1.CoverPost2(), 1733.220f, 0.01f);
    EXPECT_NEAR(day1.GreenPct(), 0.698065f, 1e-5f);
    EXPECT_NEAR(day1.DecayPct(), 0.096294f, 1e-5f);
    EXPECT_NEAR(day1.QualityPre(), 8.85004f, 1e-4f);
    EXPECT_NEAR(day1.QualityPost(), 9.26912f, 1e-4f);
    EXPECT_NEAR(day1.GrowthRate2(), 11.04f, 1e-3f);
    const TFarmDay& day2 = farm.DayOn(TLandFarm::Day(2012, 7, 2));
    EXPECT_NEAR(day2.CoverPre1(), 1719.513f, 0.01f);
    EXPECT_NEAR(day2.CoverPost2(), 1690.558f, 0.01f);
    EXPECT_NEAR(day2.GreenPct(), 0.772271f, 1e-5f);
    EXPECT_NEAR(day2.DecayPct(), 0.022939f, 1e-5f);
    EXPECT_NEAR(day2.QualityPost(), 9.35851f, 1e-4f);
}

TEST(PastureGolden, TheReferencePlanGivesItsKeptTable)
{
    QStringList table;
    {
        TReferenceFarm farm(false);
        table << farm.Table(QStringLiteral("short"));
        EXPECT_EQ(farm.Model().Cycles(), 1);
    }
    {
        TReferenceFarm farm(true);
        table << farm.Table(QStringLiteral("long"));
        EXPECT_GT(farm.Model().Cycles(), 2);
    }

    if (const QByteArray out = qgetenv("RUVELO_WRITE_PASTURE_GOLDEN"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << table.join(QLatin1Char('\n')) << '\n';
        GTEST_SKIP() << "table written";
    }

    QFile file(GoldenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << GoldenFile.toStdString();
    const QStringList kept = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(table.size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QStringList made = table[i].split(QLatin1Char(' '));
        const QStringList was = kept[i].split(QLatin1Char(' '));
        ASSERT_EQ(made.size(), 5);
        ASSERT_EQ(was.size(), 5);
        SCOPED_TRACE(kept[i].toStdString());
        EXPECT_EQ(made[0], was[0]);
        EXPECT_EQ(made[1], was[1]);
        EXPECT_NEAR(made[2].toDouble(), was[2].toDouble(), 0.02);
        EXPECT_NEAR(made[3].toDouble(), was[3].toDouble(), 0.02);
        EXPECT_NEAR(made[4].toDouble(), was[4].toDouble(), 2e-4);
    }
}

} // namespace
