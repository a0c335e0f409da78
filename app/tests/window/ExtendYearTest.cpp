// A year added to a short-term farm is the next year of farming: the young
// born in it are weaned into mobs of their own year as the first year's
// were, the trading mobs buy the same class again, every transfer finds
// its mob, and the farm saves, opens again and undoes as one step.

#include "app/tests/window/SampleWindow.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/tests/ReportTesting.h"

#include <QFile>
#include <QMap>

#include <functional>

namespace {

// What a class of stock did over the year shown, as the Stock Rec. reads.
struct TClassYear
{
    int Wean = 0;
    int Buy = 0;
    int Close = 0;
};

// Where a mating weaned its young, and what class they were then.
struct TWeaning
{
    QString Dams;
    QString Female;
    QString Male;
    QString FemaleClass;
    QString MaleClass;
};

class ExtendYear : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        TFrameStockRec::ResetSavedOptions();
        // A copy of the sample, which Save writes over.
        File = FarmFolder() + QStringLiteral("/standard-farm.rvx");
        ASSERT_TRUE(QFile::copy(SampleFile(), File));
        Open(File);
    }
    void TearDown() override
    {
        RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
        TSampleWindowTest::TearDown();
        TFrameStockRec::ResetSavedOptions();
    }

    static TFarm& Farm() { return *FarmData().Farms().Farms(0); }
    static TPlan& Plan() { return *Farm().Plans().Plans(0); }

    void MakeShortTerm()
    {
        Select(Window->NodeOf(&Farm()));
        Run("btnShortTerm");
        SettleChanges();
        ASSERT_FALSE(Farm().LongTerm());
    }
    void ExtendOneYear()
    {
        Select(Window->NodeOf(&Farm()));
        Run("itmExtend");
        SettleChanges();
        ASSERT_EQ(Farm().Cal()->Run().Count(), 24);
    }

    // The plan's Stock Rec. for the year shown, class by class.
    QMap<QString, TClassYear> StockRec()
    {
        Select(Window->NodeOf(&Plan()));
        Choose(QStringLiteral("Stock Rec."));
        SettleChanges();
        auto* view = dynamic_cast<TFrameStockRec*>(Window->FrameDisplay());
        QMap<QString, TClassYear> classes;
        if (!view) {
            ADD_FAILURE() << "no Stock Rec.";
            return classes;
        }
        TFairReport& grid = *view->FairReport();
        const QStringList captions = Column(grid, 0, btData, 0);
        for (int row = 0; row < captions.size(); ++row)
            if (!captions.at(row).isEmpty())
                classes.insert(captions.at(row), {CellText(grid, 0, btData, row, 4).toInt(),
                                                  CellText(grid, 0, btData, row, 6).toInt(),
                                                  CellText(grid, 0, btData, row, 11).toInt()});
        return classes;
    }

    // Each mating of the plan weaned in the year from First, by its dams.
    static QList<TWeaning> Weanings(int First)
    {
        QList<TWeaning> weanings;
        const TEnterpriseList& enterprises = Plan().Enterprises();
        for (int i = 0; i < enterprises.MobCount(); ++i) {
            TMob& dams = *enterprises.Mob(i);
            for (int k = 0; k < dams.Matings().Count(); ++k) {
                TMateWean& wean = dams.Matings().Matings(k)->Wean();
                const int code = wean.MonthCode();
                if (code < First || code >= First + 100 || (!wean.MobFemale() && !wean.MobMale()))
                    continue;
                const auto name = [code](TMob* Mob) {
                    return Mob ? Mob->Names().MostRecent(code) : QString();
                };
                const auto ageClass = [code](TMob* Mob) {
                    return Mob ? Mob->AgeClassLabel(code) : QString();
                };
                weanings.append({dams.Enterprise()->Name() + QStringLiteral(" / ") + dams.Name(),
                                 name(wean.MobFemale()), name(wean.MobMale()), ageClass(wean.MobFemale()),
                                 ageClass(wean.MobMale())});
            }
        }
        return weanings;
    }

    // The scenario's data dump of each year of the run.
    QStringList Dumps()
    {
        QStringList lines;
        for (const char* year : {"btnYear1", "btnYear2"}) {
            ClickToolButton(year);
            TDataDump dump;
            dump.FillCSV(Plan());
            lines << dump.Lines();
        }
        return lines;
    }

    QString File;
};

class ExtendYearCalculated : public ExtendYear, public ::testing::WithParamInterface<bool>
{};

} // namespace

// With calculation automatic, or off and asked for with F9 once the year
// is added: what the year holds is the farm's own either way.
TEST_P(ExtendYearCalculated, TheSecondYearWeansAndBuysAsTheFirst)
{
    const bool automatic = GetParam();
    MakeShortTerm();
    const int first = Farm().Cal()->Run().Start1Code();
    const QMap<QString, TClassYear> firstYear = StockRec();
    const QList<TWeaning> firstWeanings = Weanings(first);
    ASSERT_GE(firstWeanings.size(), 5) << "the sample's ewes and cows wean";

    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), automatic);
    ExtendOneYear();
    if (!automatic) {
        Press(Qt::Key_F9);
        SettleChanges();
    }
    ClickToolButton("btnYear2");
    ASSERT_EQ(Farm().Cal()->Display().Start1Code(), first + 100);
    const QMap<QString, TClassYear> secondYear = StockRec();

    // Class by class, the Stock Rec. of the second year reads as the
    // first's: as many bought, nearly as many weaned (the dams' own
    // numbers differ a little), as many at the end.
    ASSERT_FALSE(firstYear.isEmpty());
    for (auto it = firstYear.begin(); it != firstYear.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const TClassYear second = secondYear.value(it.key());
        EXPECT_EQ(second.Buy, it->Buy);
        EXPECT_NEAR(second.Wean, it->Wean, 0.05 * it->Wean);
        EXPECT_NEAR(second.Close, it->Close, 0.05 * it->Close);
    }
    EXPECT_GT(secondYear.value(QStringLiteral("Ewe Lamb")).Wean, 0);
    EXPECT_EQ(secondYear.value(QStringLiteral("Mixed Lamb")).Buy, 2000);
    EXPECT_EQ(secondYear.value(QStringLiteral("Mixed Hogget")).Buy, 0);

    // Each mating weans its young of the second year into mobs of that
    // year, of the class the first year's went into.
    const QList<TWeaning> secondWeanings = Weanings(first + 100);
    ASSERT_EQ(secondWeanings.size(), firstWeanings.size());
    for (qsizetype i = 0; i < firstWeanings.size(); ++i) {
        const TWeaning& was = firstWeanings.at(i);
        const TWeaning& now = secondWeanings.at(i);
        SCOPED_TRACE(was.Dams.toStdString());
        ASSERT_EQ(now.Dams, was.Dams);
        EXPECT_EQ(now.Female.isEmpty(), was.Female.isEmpty());
        EXPECT_EQ(now.Male.isEmpty(), was.Male.isEmpty());
        EXPECT_EQ(now.FemaleClass, was.FemaleClass);
        EXPECT_EQ(now.MaleClass, was.MaleClass);
        if (!was.Female.isEmpty()) {
            EXPECT_NE(now.Female, was.Female) << "a mob of the new year";
        }
        if (!was.Male.isEmpty()) {
            EXPECT_NE(now.Male, was.Male) << "a mob of the new year";
        }
    }

    // Every transfer of the second year names a mob that is there.
    const TEnterpriseList& enterprises = Plan().Enterprises();
    for (int i = 0; i < enterprises.MobCount(); ++i) {
        TMob& mob = *enterprises.Mob(i);
        for (int k = 0; k < mob.Events().Count(); ++k) {
            auto* transfer = dynamic_cast<TTransferOut*>(mob.Events().Events(k));
            if (!transfer || transfer->IsNull() || transfer->MonthCode() < first + 100)
                continue;
            const QString dest = transfer->Dest().Mob().Name();
            SCOPED_TRACE((mob.Name() + QStringLiteral(" to ") + dest).toStdString());
            EXPECT_FALSE(dest.startsWith(QStringLiteral("??")));
            if (!dest.isEmpty()) {
                EXPECT_NE(transfer->Dest().Mob().Target(), nullptr);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Automatically, ExtendYearCalculated, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(WithF9, ExtendYearCalculated, ::testing::Values(false));

// The year added is kept by Save and read back the same; undone, the farm
// is as it was, and the window goes on.
TEST_F(ExtendYear, TheYearAddedIsSavedWholeAndUndoneWhole)
{
    MakeShortTerm();
    const QByteArray before = Bytes();
    ExtendOneYear();
    ASSERT_EQ(UndoItem(), QStringLiteral("&Undo Extend One Year"));
    Run("btnUndo");
    SettleChanges();
    EXPECT_EQ(Farm().Cal()->Run().Count(), 12);
    EXPECT_EQ(Bytes(), before) << "one step, undone whole";

    // Saved at once, before anything is calculated.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    ExtendOneYear();
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_TRUE(Farm().Saved());
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
    const QStringList dumps = Dumps();
    // Back to the year the file shows: nothing is left to save.
    ClickToolButton("btnYear1");
    Run("itmClose1");
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 0);
    Dialogs.Answers.push_back(File);
    Run("itmOpen");
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    ASSERT_EQ(Farm().Cal()->Run().Count(), 24);
    EXPECT_EQ(Dumps(), dumps) << "the farm opened again gives the same figures";
    EXPECT_EQ(StockRec().value(QStringLiteral("Mixed Lamb")).Buy, 2000) << "the window goes on";
}
