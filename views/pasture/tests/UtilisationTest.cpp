/*
 * Drives the utilisation pattern page through its view and checks it against the model. The
 * fixture adds one pattern to the farm before the view opens, then selects its entry so that each
 * test begins with its page on show. From there a test types into grid cells or changes the model,
 * and reads back cell text, cell state, buttons and stored values. AfterChange comes between a
 * change made outside the grid and the checks on the view.
 */
#include "pasture/Utilisation.h"

#include "pasture/land/Block.h"
#include "views/pasture/FrameUtilisation.h"
#include "views/pasture/FrameUtilisations.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QToolButton>

namespace {

class UtilisationPage : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Pattern = Farm->Utilisations().AddItem();
        Pattern->SetName(QStringLiteral("Hill"));
        // The months hold 51 to 62, all different, so a value read from the wrong month fails its
        // test.
        for (int m = 1; m <= 12; ++m)
            Pattern->SetByMonth(m, 50 + m);
        Patterns = Open<TFrameUtilisations>(Farm);
        // The two built-in patterns take entries 0 and 1, so the new one is entry 2.
        Patterns->MenuPanel1()->Items(2)->SetSelected(true);
        Page = dynamic_cast<TFrameUtilisation*>(Patterns->ItemFrame());
        ASSERT_NE(Page, nullptr);
        ASSERT_EQ(Page->Util(), Pattern);
    }
    // Rows count from 0 and months from 1: row 2 is month 3, March, which holds 53.
    TCellSeen Data(int Row, int Column) { return CellOf(*Page->FairReport(), 0, btData, Row, Column); }

    TUtilisation* Pattern = nullptr;
    std::unique_ptr<TFrameUtilisations> Patterns;
    TFrameUtilisation* Page = nullptr;
};

} // namespace

TEST_F(UtilisationPage, TheGridShowsTheMonthsPercentages)
{
    EXPECT_EQ(RowOf(*Page->FairReport(), 0, btColHeader, 0, 2), (QStringList{"Month", "Utilisation %"}));
    EXPECT_EQ(RowOf(*Page->FairReport(), 0, btData, 2, 2), (QStringList{"Mar", "53"}));
    EXPECT_EQ(Data(2, 0).State, csDisplay);
    EXPECT_EQ(Data(2, 1).State, csEditable);
    EXPECT_EQ(Data(2, 1).Color, clWhite);
    Page->SetLocked(true);
    EXPECT_EQ(Data(2, 1).State, csSelectable);
    EXPECT_EQ(Data(2, 1).Color, 15793151) << "cream";
}

TEST_F(UtilisationPage, AValueOutsideNoughtToAHundredLeavesTheMonthAndNoughtShowsBlank)
{
    // 120 is refused and leaves 53 in both model and cell. 0 is accepted, yet its cell is blank,
    // so text and model are checked apart.
    TypeIntoCell(*Page->FairReport(), 0, btData, 2, 1, QStringLiteral("120"));
    EXPECT_EQ(Pattern->ByMonth(3), 53);
    EXPECT_EQ(Data(2, 1).Text, "53");
    TypeIntoCell(*Page->FairReport(), 0, btData, 2, 1, QStringLiteral("0"));
    EXPECT_EQ(Pattern->ByMonth(3), 0);
    EXPECT_EQ(Data(2, 1).Text, "");
    TypeIntoCell(*Page->FairReport(), 0, btData, 3, 1, QStringLiteral("85"));
    EXPECT_EQ(Pattern->ByMonth(4), 85);
}

TEST_F(UtilisationPage, BuiltInAndFollowedPatternsCannotBeDeleted)
{
    EXPECT_TRUE(Patterns->DeleteButton()->isEnabled()) << "a pattern of the user's that no block follows";
    Farm->Plans().Plans(0)->Blocks().Blocks(0)->SetUtilisation(Pattern);
    AfterChange(*Patterns);
    EXPECT_FALSE(Patterns->DeleteButton()->isEnabled()) << "followed by a block";
    EXPECT_EQ(ListEntries(*Patterns->MenuPanel1()), (QStringList{"100%", "Dairy Default", "[Hill*]"}));
    for (int i = 0; i < 2; ++i) {
        Patterns->MenuPanel1()->Items(i)->SetSelected(true);
        EXPECT_FALSE(Patterns->DeleteButton()->isEnabled()) << "built in " << i;
    }
}

TEST_F(UtilisationPage, ADuplicateCopiesTheTwelveValues)
{
    Patterns->DuplicateItem();
    AfterChange(*Patterns);
    // Two built-in patterns, Hill and its copy make four, with the copy last at index 3.
    ASSERT_EQ(Farm->Utilisations().Count(), 4);
    const TUtilisation* copy = Farm->Utilisations().Utilisation(3);
    EXPECT_EQ(copy->Name(), "Hill 1");
    EXPECT_FALSE(copy->System());
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(copy->ByMonth(m), 50 + m) << m;
    EXPECT_EQ(Patterns->SubObject(), copy);
}
