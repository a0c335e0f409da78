/*
 * Checks the life of the program's single objects: the order they are made and freed in, what they
 * read from one another, and what is left once they are gone. The fixture tests work on one shared
 * set, which MakeGlobals() makes and Globals.reset() frees, so each test's result hangs on where
 * these two calls stand. A smaller part covers the short date format and its widening to
 * four-digit years.
 */
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/ShortDate.h"
#include "core/farm/FarmData.h"
#include "core/undo/Random.h"
#include "shell/frames/ViewForms.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/ShellTestTools.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SingleObjects : public TShellTest
{};

TEST_F(SingleObjects, AreMadeInOrderAndFreedInReverse)
{
    QStringList made;
    QStringList freed;
    // One callback hears of both making and freeing. It holds the two lists by reference, so the
    // set has to be freed, as the reset below does, while they still exist.
    MakeGlobals([&](const QString& Name, bool Made) { (Made ? made : freed) << Name; });
    const QStringList order{QStringLiteral("RandSeed"),
                            QStringLiteral("ProductInfo"),
                            QStringLiteral("RuveloPersist"),
                            QStringLiteral("TraceLog"),
                            QStringLiteral("PrintInfo"),
                            QStringLiteral("FormRegistry"),
                            QStringLiteral("PanelRegistry"),
                            QStringLiteral("FarmData"),
                            QStringLiteral("CustomReportTemplate"),
                            QStringLiteral("ShortDateFormat")};
    EXPECT_EQ(made, order);
    EXPECT_TRUE(freed.isEmpty());

    Globals.reset();
    QStringList reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(freed, reversed);
}

TEST_F(SingleObjects, LaterObjectsReadEarlierOnesAsTheyAreMade)
{
    // The farm data root takes the last data folder from the settings store,
    // which reads the edition's folders: each must exist before the next.
    RuveloPersist().SetAsString(QStringLiteral("DataDir"), QStringLiteral("/farms/north"));
    MakeGlobals();
    EXPECT_EQ(FarmData().LastUsedDir(), QStringLiteral("/farms/north"));
    EXPECT_TRUE(ProductInfo().AppDir().startsWith(Folders().AppData))
        << "the edition is the one made on the given folders, not one made on first use";
    EXPECT_EQ(PrintInfo().Folder(), ProductInfo().PrintDir());
}

TEST_F(SingleObjects, AreNotMadeOnFirstUse)
{
    Globals.reset();
    EXPECT_THROW(FarmData(), std::logic_error);
    EXPECT_THROW(CustomReportTemplate(), std::logic_error);
    EXPECT_THROW(PrintInfo(), std::logic_error);
    EXPECT_THROW(TraceLog(), std::logic_error);
    EXPECT_THROW(FormRegistry(), std::logic_error);
    EXPECT_THROW(PanelRegistry(), std::logic_error);
    // FindPrintInfo() answers null where PrintInfo() throws, for callers that may run while no set
    // exists.
    EXPECT_EQ(FindPrintInfo(), nullptr);
    MakeGlobals();
    EXPECT_NO_THROW(FarmData());
    EXPECT_THROW(TProgramGlobals second(Folders()), std::logic_error) << "one set at a time";
}

TEST_F(SingleObjects, PutBackTheSettingsAndSeedTheyReplaced)
{
    Globals.reset();
    // ProductInfo() still answers with no set made, unlike the objects in the test above. Its
    // address identifies the object that must come back.
    TProductInfo* before = &ProductInfo();
    const std::uint32_t seed = RandSeed;
    MakeGlobals();
    EXPECT_NE(&ProductInfo(), before);
    Globals.reset();
    EXPECT_EQ(&ProductInfo(), before);
    EXPECT_EQ(RandSeed, seed);
}

TEST_F(SingleObjects, RemoveThePrintPicturesAtTheEnd)
{
    // Both paths are worked out before the reset, because PrintInfo() throws once the set is
    // freed.
    const QString picture = QDir(PrintInfo().Folder()).filePath(PrintInfo().NewPictureName());
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString other = QDir(PrintInfo().Folder()).filePath(QStringLiteral("keep.txt"));
    QFile keep(other);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    Globals.reset();
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(QFile::exists(other)) << "only the queue's pictures go";
}

TEST(ShortDate, WidensTheYearToFourDigits)
{
    // A two-digit year is widened wherever it stands in the format, a four-digit one is not
    // widened again, and "d MMM", which has no year, comes back unchanged.
    const struct
    {
        const char* Format;
        const char* Expected;
    } cases[] = {
        {"dd/MM/yy", "dd/MM/yyyy"}, {"d/MM/yy", "d/MM/yyyy"}, {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"yy-MM-dd", "yyyy-MM-dd"}, {"M/d/yy", "M/d/yyyy"},   {"d MMM", "d MMM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidenShortDateYear(QLatin1String(c.Format)), QLatin1String(c.Expected)) << c.Format;
}

TEST_F(SingleObjects, MakeTheShortDateFormatShowFourDigitYears)
{
    EXPECT_TRUE(ShortDateFormat().contains(QLatin1String("yyyy")));
    // The day has no leading zero but the month has one, so 5 March 2024 gives 5/03/2024.
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), ShortDateFormat()), QStringLiteral("5/03/2024"));
}

} // namespace
