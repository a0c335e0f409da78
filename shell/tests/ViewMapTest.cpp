/*
 * Checks the two stages by which a view is found. ClassName turns a caption and a one-letter kind
 * into a class name, or an empty string where there is no such view; ClassOf goes on to the class
 * registered under that name. ViewCaptionKey is tested beside them, as it reduces a displayed
 * caption to a fixed key.
 */
#include "shell/main/ViewMap.h"

#include <gtest/gtest.h>

namespace {

// The match is exact: "Cover" and "Cover " with a blank name different views, and "cover" names
// none. The kind decides too: "Numbers" gives one class for 'E', another for 'M' and nothing for
// 'P'.
TEST(ViewMap, CaptionAndKindGiveTheClass)
{
    const struct
    {
        const char* Caption;
        char Kind;
        const char* ClassName;
    } cases[] = {
        {"Cover", 'P', "TFrameCover"},
        {"Cover", 'F', "TFrameCover"},
        {"Cover", 'B', ""},
        {"Cover ", 'P', "TFrameCoverReport"},
        {"Cover ", 'M', "TFrameCoverReport"},
        {"Numbers", 'E', "TFrameMobRec"},
        {"Numbers", 'M', "TFrameNumbers"},
        {"Numbers", 'P', ""},
        {"Properties", 'B', "TFrameBlockProperties"},
        {"Properties", 'Y', "TFramePastureType"},
        {"Properties", 'A', ""},
        {"Operating Expenses", 'A', "TFrameCompareOpex"},
        {"Profitability", 'P', "TFrameProfitability"},
        {"Profitability", 'F', "TFrameFarmProfitability"},
        {"Exclusions", 'F', "TFrameFarmExclusions"},
        {"Exclusions", 'P', ""},
        {"Crops", 'B', "TFrameCrops"},
        {"Crops & Feeds", 'F', "TFrameFeeds"},
        {"Sales", 'P', "TFrameTransactions"},
        {"Sales", 'M', ""},
        {"Weight Rec.", 'P', ""},
        {"Velvet", 'M', ""},
        {"Performance", 'M', ""},
        {"cover", 'P', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TViewMap::ClassName(QLatin1String(c.Caption), QLatin1Char(c.Kind)),
                  QLatin1String(c.ClassName))
            << c.Caption << " " << c.Kind;
    // The third argument picks between two classes for the same caption and kind.
    EXPECT_EQ(TViewMap::ClassName(QStringLiteral("Mating"), QLatin1Char('M'), true),
              QStringLiteral("TFrameMating"));
    EXPECT_EQ(TViewMap::ClassName(QStringLiteral("Mating"), QLatin1Char('M'), false),
              QStringLiteral("TFrameMatings"));
}

TEST(ViewMap, CaptionsAreKeyedWithoutTheirCount)
{
    EXPECT_EQ(ViewCaptionKey(QStringLiteral("Crops (3)")), QStringLiteral("Crops"));
    EXPECT_EQ(ViewCaptionKey(QStringLiteral("Crops")), QStringLiteral("Crops"));
    EXPECT_EQ(ViewCaptionKey(QStringLiteral("Cover ")), QStringLiteral("Cover ")) << "a trailing blank stays";
    // This caption is replaced by another key, and blanks after it are carried over, since they
    // can tell two views apart.
    EXPECT_EQ(ViewCaptionKey(QStringLiteral("Gross Margin")), QStringLiteral("Financial"));
    EXPECT_EQ(ViewCaptionKey(QStringLiteral("Gross Margin  ")), QStringLiteral("Financial  "));
}

// The inherited constructors let the map create it like a real view.
class TOtherView : public TFrameDisplay
{
public:
    using TFrameDisplay::TFrameDisplay;
};

TEST(ViewMap, OnlyRegisteredClassesAreMade)
{
    TViewMap map;
    // The name is known, but nothing is registered under it yet.
    EXPECT_FALSE(map.ClassOf(QStringLiteral("Crops"), QLatin1Char('B')));
    // The map goes by the name given here, not by the C++ type's own name.
    map.Register<TOtherView>(QStringLiteral("TFrameCrops"));
    const TViewFrameClass crops = map.ClassOf(QStringLiteral("Crops"), QLatin1Char('B'));
    ASSERT_TRUE(crops);
    EXPECT_FALSE(map.ClassOf(QStringLiteral("Weight Rec."), QLatin1Char('P')));
    map.Unregister(QStringLiteral("TFrameCrops"));
    EXPECT_FALSE(map.IsRegistered(QStringLiteral("TFrameCrops")));
}

} // namespace
