/*
 * Exercises the reader of regional pasture growth rates, from locating the file through parsing to
 * lookup. The fixture writes small files to a temporary folder and reads them into its library,
 * either strictly, where a bad line throws and ends the reading, or by whole regions, where it is
 * skipped. Rates stand in a line from July to June but are asked for by calendar month, so
 * expectations convert between the two orders. The last test reads the shipped file both ways and
 * compares its regions with the show-day model's.
 */
#include "lite/standard/PastureLibrary.h"

#include "core/stream/Errors.h"
#include "core/tests/LocaleScope.h"
#include "lite/standard/ShowdayProModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace {

// A region line as the shipped file writes it: the name in 24 characters,
// then each rate right-aligned in three characters and a blank.
QString Line(const QString& Name, const std::array<int, 12>& Rates)
{
    // leftJustified pads a short name but does not cut a long one, so a name over 24 characters
    // would push the rates out of their columns.
    QString line = Name.leftJustified(24);
    for (const int rate : Rates)
        line += QStringLiteral("%1 ").arg(rate, 3);
    // 24 + 12 x 4 = 72 characters, enough to pass the limit of 70 at or below which a line is no
    // region.
    return line;
}

// In file order, so the first value, 25, is July's and the last, 22, is June's.
constexpr std::array<int, 12> Northland{25, 30, 45, 55, 55, 45, 35, 35, 40, 35, 28, 22};

class PastureLibrary : public ::testing::Test
{
protected:
    QString Write(const QStringList& Lines, const QString& Name = QStringLiteral("Tavinell.gen"))
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so
        // cannot stand in a function returning QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return path;
    }

    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    QTemporaryDir Folder;
    TPastureLibrary Library;
};

} // namespace

TEST_F(PastureLibrary, ALineGivesItsRatesFromJulyToJune)
{
    Library.ReadFromFile(
        Write({QStringLiteral("Regions (kg DM/ha/day)"), Line(QStringLiteral("  Northland"), Northland)}));
    ASSERT_EQ(Library.Count(), 1) << "a heading of 70 characters or fewer is no region";
    const TPastureRegion& region = *Library.Regions(0);
    EXPECT_EQ(region.Name(), "Northland");
    // The first rate is July's, the sixth December's, the seventh January's.
    const std::array<int, 13> byMonth{0, 35, 35, 40, 35, 28, 22, 25, 30, 45, 55, 55, 45};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(region.PGR(m), byMonth[static_cast<std::size_t>(m)]) << m;
    EXPECT_THROW(region.PGR(0), std::out_of_range);
    EXPECT_THROW(region.PGR(13), std::out_of_range);
}

TEST_F(PastureLibrary, RatesMaySeparateByCommasStandInQuotesAndUseDecimals)
{
    const QString name = QStringLiteral("Waikato").leftJustified(24);
    // The first line's trailing commas and the second's trailing blanks bring them past 70
    // characters; neither may be read as further rates.
    Library.ReadFromFile(
        Write({name + QStringLiteral("15,25,45,65,65,50,40,35,40,35,25,15,,,,,,,,,,,,,"),
               name + QStringLiteral(" 15 , 25\t45 \"65\" 65 50 40 35 40 35 25 15.5          "),
               Line(QStringLiteral("Long"), Northland) + QStringLiteral("999 999")}));
    ASSERT_EQ(Library.Count(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Library.Regions(i)->PGR(7), 15) << i;
        EXPECT_EQ(Library.Regions(i)->PGR(10), 65) << i;
        EXPECT_EQ(Library.Regions(i)->PGR(1), 40) << i;
    }
    EXPECT_FLOAT_EQ(Library.Regions(1)->PGR(6), 15.5f);
    EXPECT_EQ(Library.Regions(2)->PGR(6), 22) << "characters after the 74th are ignored";
}

TEST_F(PastureLibrary, AFileOfShortLinesOrNoFileGivesNoRegions)
{
    Library.ReadFromFile(Write({QStringLiteral("Northland 25 30 45"), QString(), QStringLiteral("   ")}));
    EXPECT_EQ(Library.Count(), 0);
    Library.ReadFromFile(Folder.filePath(QStringLiteral("missing.gen")));
    EXPECT_EQ(Library.Count(), 0);
}

TEST_F(PastureLibrary, ABadLineEndsTheReadingButTheRegionsReadStay)
{
    std::array<int, 12> rates = Northland;
    QString bad = Line(QStringLiteral("Bad"), rates);
    // Rate i starts at position 24 + 4 x i, so 28 is the second rate, August's; July's 25 before
    // it stays readable.
    bad.replace(28, 3, QStringLiteral(" xx"));
    const QString path =
        Write({Line(QStringLiteral("First"), rates), bad, Line(QStringLiteral("After"), rates)});
    EXPECT_THROW(Library.ReadFromFile(path), EConvertError);
    ASSERT_EQ(Library.Count(), 2) << "the region being read stays";
    EXPECT_EQ(Library.Regions(1)->Name(), "Bad");
    EXPECT_EQ(Library.Regions(1)->PGR(7), 25) << "with the rates converted before the error";
    EXPECT_EQ(Library.Regions(1)->PGR(8), 0);

    TPastureLibrary few;
    // Eleven rates make only 47 characters with the name; the 30 blanks lift the line to 77, so it
    // counts as a region and the missing twelfth rate is met.
    const QString fewPath = Write({QStringLiteral("Few").leftJustified(24) +
                                   QStringLiteral("1 2 3 4 5 6 7 8 9 10 11") + QString(30, QLatin1Char(' '))},
                                  QStringLiteral("few.gen"));
    EXPECT_THROW(few.ReadFromFile(fewPath), std::out_of_range);
}

// The growth rate view offers only regions that are whole: a line is read
// whole or passed over, and the lines after a bad one still count.
TEST_F(PastureLibrary, ReadingWholeRegionsPassesOverBadLines)
{
    QString bad = Line(QStringLiteral("Bad"), Northland);
    bad.replace(28, 3, QStringLiteral(" xx"));
    const QString few = QStringLiteral("Few").leftJustified(24) + QStringLiteral("1 2 3 4 5 6 7 8 9 10 11") +
                        QString(30, QLatin1Char(' '));
    // ReadFromFile throws on the unreadable rate and on the missing twelfth; here both lines leave
    // no partial region behind, nor does the short one.
    Library.ReadWholeRegions(
        Write({Line(QStringLiteral("First"), Northland), bad, QStringLiteral("Short 1 2 3"), few,
               Line(QStringLiteral("After"), Northland)}));
    ASSERT_EQ(Library.Count(), 2);
    EXPECT_EQ(Library.Regions(0)->Name(), "First");
    EXPECT_EQ(Library.Regions(1)->Name(), "After");
    EXPECT_EQ(Library.Regions(1)->PGR(6), 22);
}

TEST_F(PastureLibrary, ARegionIsFoundByItsFirstNameOrChecksum)
{
    std::array<int, 12> julyOnly{};
    julyOnly[0] = 10;
    // January 1 and February 2 sum to 1 x 1 + 2 x 2 x 2 = 9, as January 9 alone.
    std::array<int, 12> sameSum{};
    sameSum[6] = 1;
    sameSum[7] = 2;
    std::array<int, 12> januaryNine{};
    januaryNine[6] = 9;
    Library.ReadFromFile(
        Write({Line(QStringLiteral("Twin"), julyOnly), Line(QStringLiteral("Twin"), Northland),
               Line(QStringLiteral("Sum"), sameSum), Line(QStringLiteral("Nine"), januaryNine)}));
    ASSERT_EQ(Library.Count(), 4);
    EXPECT_EQ(Library.Regions(0)->Checksum(), 490) << "10 x 7 x 7";
    // Pointers are compared, so this tells the first Twin from the second, which has the same name
    // but other rates.
    EXPECT_EQ(Library.FindByName(QStringLiteral("Twin")), Library.Regions(0));
    EXPECT_EQ(Library.FindByName(QStringLiteral("twin")), nullptr) << "letter case counts";
    EXPECT_EQ(Library.FindByChecksum(490), Library.Regions(0));
    EXPECT_EQ(Library.FindByChecksum(9), Library.Regions(2)) << "the first of equal checksums";
    EXPECT_EQ(Library.FindByChecksum(1), nullptr);
    EXPECT_EQ(Library.IndexOf(Library.Regions(3)), 3);
    TPastureRegion other;
    EXPECT_EQ(Library.IndexOf(&other), -1);
    Library.Clear();
    EXPECT_EQ(Library.Count(), 0);
}

TEST_F(PastureLibrary, TheFileIsFoundWhateverItsLetterCase)
{
    EXPECT_EQ(PastureLibraryFile(Folder.path()), QString());
    const QString path =
        Write({Line(QStringLiteral("Northland"), Northland)}, QStringLiteral("TAVINELL.GEN"));
    // Only the upper-case spelling exists, and the path comes back as it is spelled on disk.
    EXPECT_EQ(PastureLibraryFile(Folder.path()), path);
    EXPECT_EQ(PastureLibraryFile(QString()), QString());
}

TEST_F(PastureLibrary, TheShippedFileIsWhole)
{
    const QString shipped = QStringLiteral(RUVELO_LIBRARY_DIR);
    ASSERT_FALSE(PastureLibraryFile(shipped).isEmpty());
    Library.ReadFromFile(PastureLibraryFile(shipped));
    TPastureLibrary whole;
    whole.ReadWholeRegions(PastureLibraryFile(shipped));
    // ReadFromFile would have thrown on a bad line, and equal counts show that reading whole
    // regions drops none.
    EXPECT_EQ(whole.Count(), Library.Count());
    // The show-day model's regions, in its order, with its rates from July.
    ASSERT_EQ(Library.Count(), 27);
    for (int i = 0; i < Library.Count(); ++i) {
        const TPastureRegion& region = *Library.Regions(i);
        // The model's names carry the index and a blank in front, so this checks the order as well
        // as the name.
        EXPECT_EQ(QString::number(i) + QLatin1Char(' ') + region.Name(), TShowdayProModel::GetRegionName(i));
        const QStringList rates = TShowdayProModel::GetRegionPGR(i).split(QLatin1Char(','));
        ASSERT_EQ(rates.size(), 12);
        // Position j becomes a month: j = 0 gives 7 (July), 5 gives 12, 6 gives 1 and 11 gives 6
        // (June).
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(region.PGR(j < 6 ? j + 7 : j - 5), rates.at(j).toInt())
                << region.Name().toStdString() << " " << j;
    }
}
