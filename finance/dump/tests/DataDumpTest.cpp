/*
 * Dumps a small farm as CSV and checks the result as a whole: the order of the sections, quoting,
 * the bytes of the written file, a failed write, and how often the underlying lists run. The
 * fixture's constructor builds the farm, and Dump fills a fresh TDataDump from the plan and
 * returns its lines. Changes to the plan or the locale have to come before that call, as the tests
 * read the lines FillCSV left behind.
 */
#include "finance/dump/DataDump.h"

#include "core/stream/Errors.h"
#include "finance/dump/CSVText.h"
#include "finance/dump/tests/DumpFarm.h"
#include "finance/records/PlanFinancialData.h"
#include "livestock/mob/Beef.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

const QStringList Headings = {"*** PASTURE COVER ***",       "*** PASTURE GROWTH RATES ***",
                              "*** NET GROWTH ***",          "*** NITROGEN ***",
                              "*** SUPPLEMENTS ***",         "*** SUPPLY DEMAND ***",
                              "*** STOCK RECONCILIATION ***"};

class DataDump : public TDumpFarm
{
protected:
    DataDump()
    {
        // The comma in the name gives the dump a field that needs quotes. The second block keeps
        // its default name, which the growth header shows as Block.
        F.AddBlock(100, 20)->SetName(QStringLiteral("North, Hill"));
        F.AddBlock(40, 25);
        // Given their make-up, so that the pasture model does not fill it in
        // (which would run the blocks' periods once more).
        for (int i = 0; i < F.Plan->Blocks().Count(); ++i) {
            F.Plan->Blocks().Blocks(i)->SetInitialPctGreen(80);
            F.Plan->Blocks().Blocks(i)->SetInitialPctDead(15);
        }
        TSupplement* nuts = F.Supp(F.Nuts);
        nuts->SetBought(Aug, 500);
        nuts->SetFedOut(Sep, false, 200);
    }

    QStringList Dump()
    {
        TDataDump dump;
        dump.FillCSV(*F.Plan);
        return dump.Lines();
    }
};

TEST_F(DataDump, TheSummaryComesFirstThenSevenHeadedSectionsEachEndedByAnEmptyLine)
{
    SetClassStock({{QStringLiteral("Ewe"), 300}});
    const QStringList lines = Dump();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Version,")));
    QStringList headings;
    // Index of the first line under the current heading; the summary has no heading, so it starts
    // at 0. After an empty line at i the heading is at i + 1 and its content at i + 2, so a
    // heading with nothing under it, or two empty lines in a row, fails the check below.
    qsizetype sectionStart = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) {
            EXPECT_GT(i, sectionStart) << "an empty line only ends a section";
            ASSERT_LT(i + 1, lines.size() + 1);
            // The last section's empty line ends the dump and has no heading after it.
            if (i + 1 < lines.size()) {
                EXPECT_TRUE(lines[i + 1].startsWith(QStringLiteral("*** "))) << lines[i + 1].toStdString();
                headings << lines[i + 1];
            }
            sectionStart = i + 2;
            continue;
        }
        // Lines of bare commas must not appear either. They are not empty, so the branch above
        // would miss them.
        EXPECT_FALSE(IsBlankCSVLine(line)) << i << ": " << line.toStdString();
    }
    EXPECT_EQ(headings, Headings);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral(",Total,Per Ha")));
    const qsizetype stock = lines.indexOf(QStringLiteral("*** STOCK RECONCILIATION ***"));
    EXPECT_EQ(lines[stock + 1], QStringLiteral("Month (end),Ewe,Total Sheep"));
    EXPECT_EQ(lines[stock + 2], QStringLiteral(" Jul 12,300,300"));
    const qsizetype growth = lines.indexOf(QStringLiteral("*** PASTURE GROWTH RATES ***"));
    EXPECT_EQ(lines[growth + 1], QStringLiteral("Month,\"North, Hill\",Block"));
}

TEST_F(DataDump, SupplyAndDemandIsPerGrazingHectare)
{
    const QStringList lines = Dump();
    const qsizetype at = lines.indexOf(QStringLiteral("*** SUPPLY DEMAND ***"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 1], QStringLiteral("Date,Standardised Daily kgDM/ha (grazing area),,,,,,"));
}

TEST_F(DataDump, WritesCrLfLinesInTheSingleByteCodePage)
{
    F.Farm.SetName(QStringLiteral("Caf\u00e9"));
    TDataDump dump;
    dump.FillCSV(*F.Plan);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("dump.csv"));
    dump.WriteCSVToFile(name);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Farm Name,Caf\xe9\r\n"));
    // The last line ends in CR LF too, so the pairs number exactly the lines. This also shows that
    // no field here holds a line break of its own.
    EXPECT_EQ(bytes.count("\r\n"), dump.Lines().size());
    EXPECT_EQ(bytes.count('\n'), dump.Lines().size()) << "no bare line feed";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(DataDump, ADecimalCommaIsQuoted)
{
    // Replaces the fixture's English locale, which is still alive, until the test ends.
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    const QStringList lines = Dump();
    EXPECT_TRUE(lines.contains(QStringLiteral("Area,ha,\"0,0\""))) << "the nitrogen's total area";
    const qsizetype growth = lines.indexOf(QStringLiteral("*** PASTURE GROWTH RATES ***"));
    ASSERT_GE(growth, 0);
    EXPECT_TRUE(lines[growth + 2].startsWith(QStringLiteral(" Juli 12,\"")))
        << lines[growth + 2].toStdString();
    // The header is at growth + 1, so this is July. Each of the two blocks has one rate, and the
    // month's own text needs no quotes.
    EXPECT_EQ(lines[growth + 2].count(QLatin1Char('"')), 4) << "two quoted rates";
}

TEST_F(DataDump, AFileThatCannotBeWrittenRaisesAndLeavesWhatWasThere)
{
    TDataDump dump;
    dump.FillCSV(*F.Plan);
    QTemporaryDir folder;
    // The folder named missing does not exist, and the write is expected to fail rather than
    // create it.
    EXPECT_THROW(dump.WriteCSVToFile(folder.filePath(QStringLiteral("missing/dump.csv"))), EInOutError);
    // A directory stands where the file should go, so the write cannot put a file there; the
    // directory has to outlive the attempt.
    const QString old = folder.filePath(QStringLiteral("old.csv"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("old.csv")));
    EXPECT_THROW(dump.WriteCSVToFile(old), EInOutError);
    EXPECT_TRUE(QFileInfo(old).isDir());
}

// Counts the runs of a period list while it lives.
class TRunCounter
{
public:
    // The list holds one run handler, so the one already there is saved and called from the new
    // one. Otherwise its work would be lost while counting.
    explicit TRunCounter(TPeriodList& List) : FList(List), FPrevious(List.OnRunModel())
    {
        List.SetOnRunModel([this](TPeriodList* Sender) {
            ++Runs;
            if (FPrevious)
                FPrevious(Sender);
        });
    }
    // Puts back the handler found at the start, so two counters on the same list would have to go
    // in the reverse order of their making.
    ~TRunCounter() { FList.SetOnRunModel(FPrevious); }
    // The handler holds this object's address, so a copy would leave the list calling the wrong
    // counter.
    TRunCounter(const TRunCounter&) = delete;
    TRunCounter& operator=(const TRunCounter&) = delete;

    int Runs = 0;

private:
    TPeriodList& FList;
    TPeriodList::TRunModelEvent FPrevious;
};

TEST_F(DataDump, RunsEachResultListOnce)
{
    // Made after the farm is built, so only runs from here on are counted. The map goes before the
    // fixture does, so the lists still exist when their handlers are put back.
    std::map<std::string, std::unique_ptr<TRunCounter>> counters;
    counters["farm periods"] = std::make_unique<TRunCounter>(F.Plan->Periods());
    counters["model periods"] = std::make_unique<TRunCounter>(F.Plan->Model().Periods());
    counters["money"] = std::make_unique<TRunCounter>(F.Plan->FinancialPeriods());
    for (int i = 0; i < F.Plan->Blocks().Count(); ++i)
        counters["block " + std::to_string(i)] =
            std::make_unique<TRunCounter>(F.Plan->Blocks().Blocks(i)->Periods());
    for (int i = 0; i < F.Supps().Count(); ++i)
        counters["supplement " + std::to_string(i)] =
            std::make_unique<TRunCounter>(F.Supps().Supps(i)->Periods());
    // A count of 0 fails as much as a count of 2: the dump has to run each list, but not again for
    // each section that reads it.
    Dump();
    for (const auto& [name, counter] : counters)
        EXPECT_EQ(counter->Runs, 1) << name;
}

} // namespace
