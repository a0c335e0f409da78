/*
 * Drives the block properties page through its own editors and checks both directions, what the
 * page shows of a block and what it writes back. The fixture opens the page on a block with known
 * start values; a test then changes the block or types into a field and compares the two. A change
 * made straight on the block is followed by Refresh before the page is read, while text typed
 * through Enter is followed by AfterChange. Text size and automatic calculation are settings held
 * outside the fixture, so the tests that change them set them again at the end.
 */
#include "controls/fields/ListPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/General.h"
#include "pasture/Pasture.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "views/pasture/FrameBlockProperties.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// Block is borrowed from the farm's first plan, while Page is owned here. As a member of the
// derived class, Page is destroyed before the base fixture's own members.
class BlockPage : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        // A long-term farm hides the start conditions and blanks their fields, so the flag is
        // cleared before the page opens.
        Farm->General().SetLongTerm(false);
        Block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
        // Green 60 and dead 25 leave 100 - 60 - 25 = 15 for stem, which is derived and not set.
        // Control is kept as a fraction, so 0.5 reads 50 on the page.
        Block->SetInitialPctGreen(60);
        Block->SetInitialPctDead(25);
        Block->SetInitialControl(0.5f);
        Page = Open<TFrameBlockProperties>(Block, 500, 400);
    }
    // Types into a field and refreshes, as the window does after the change.
    void Enter(TNumPanel* Field, const QString& Text)
    {
        TypeIntoField(Field->Editor(), Text);
        AfterChange(*Page);
    }
    QStringList PaddockAreas() const
    {
        // QString::number gives six significant digits, so an expected share must be formatted the
        // same way before it is compared with these texts.
        QStringList areas;
        for (int i = 0; i < Block->Paddocks().Count(); ++i)
            areas << QString::number(Block->Paddocks().Paddock(i)->Area());
        return areas;
    }

    TBlock* Block = nullptr;
    std::unique_ptr<TFrameBlockProperties> Page;
};

} // namespace

TEST_F(BlockPage, TheFieldsShowTheBlockAndItsStart)
{
    EXPECT_FLOAT_EQ(Page->edtArea()->Value(), Block->Area());
    EXPECT_EQ(Page->edtArea()->Suffix(), "ha");
    EXPECT_EQ(Page->edtPastureType()->Items(),
              (QStringList{"Low Quality", "Medium Quality", "High Quality"}));
    EXPECT_EQ(Page->edtPastureType()->ItemIndex(), 1);
    EXPECT_FALSE(Page->edtUtil()->isVisible()) << "the pattern is not offered";
    EXPECT_TRUE(Page->GroupBox1()->isVisible());
    // A hidden widget keeps its geometry, so its y still tells where the group should have moved.
    EXPECT_EQ(Page->GroupBox1()->y(), Page->edtUtil()->y()) << "the start conditions take its place";
    EXPECT_FLOAT_EQ(Page->edtStartGreen()->Value(), 60);
    EXPECT_FLOAT_EQ(Page->edtStartDead()->Value(), 25);
    EXPECT_FLOAT_EQ(Page->edtStartStem()->Value(), 15);
    EXPECT_FLOAT_EQ(Page->edtStartControl()->Value(), 50);
    EXPECT_TRUE(Page->edtStartStem()->ReadOnly());
    EXPECT_EQ(Page->PanelBack()->height(), 231);
}

TEST_F(BlockPage, ALongTermFarmShowsAShortPageWithoutTheStart)
{
    Farm->General().SetLongTerm(true);
    // The page was opened while the farm was not long term, so it has to read the flag again.
    Page->Refresh();
    EXPECT_EQ(Page->PanelBack()->height(), 76);
    EXPECT_FALSE(Page->GroupBox1()->isVisible());
    for (TNumPanel* field : {Page->edtStartCover(), Page->edtStartGreen(), Page->edtStartDead(),
                             Page->edtStartStem(), Page->edtStartControl()}) {
        EXPECT_EQ(field->Value(), 0) << field->objectName().toStdString();
        EXPECT_EQ(field->Text(), "") << "0 shows blank";
        EXPECT_TRUE(field->ReadOnly());
    }
    // 100 x 10 / 8 = 125, less 24 gives 101; at size 8 the same sum, 100 - 24, gives the 76 above.
    RuveloPersist().SetScreenText(10);
    Page->Refresh();
    EXPECT_EQ(Page->PanelBack()->height(), 101) << "100 scaled by the text size, less 24";
    RuveloPersist().SetScreenText(8);
}

TEST_F(BlockPage, AGreenAboveAHundredBeepsAndWritesAHundred)
{
    // With no dead share, a green of 100 fits exactly and nothing else has to give way.
    Block->SetInitialPctDead(0);
    Page->Refresh();
    TBeepCounter beeps;
    Enter(Page->edtStartGreen(), QStringLiteral("150"));
    EXPECT_EQ(beeps.Count, 1);
    EXPECT_FLOAT_EQ(Block->InitialPctGreen(), 100);
    EXPECT_EQ(Page->edtStartGreen()->Text(), "100.0");
}

// A percentage holds no less than none: the field holds a control below it
// at none with a beep, as it holds one above a hundred.
TEST_F(BlockPage, ANegativeControlIsHeldAtNoneWithABeep)
{
    TBeepCounter beeps;
    Enter(Page->edtStartControl(), QStringLiteral("-5"));
    EXPECT_EQ(beeps.Count, 1);
    EXPECT_FLOAT_EQ(Block->InitialControl(), 0);
    EXPECT_FLOAT_EQ(Page->edtStartControl()->Value(), 0);
    // A value inside the range is divided by 100 on its way to the block, so 80 is stored as 0.8.
    Enter(Page->edtStartControl(), QStringLiteral("80"));
    EXPECT_FLOAT_EQ(Block->InitialControl(), 0.8f);
}

// An area past an area's limit is held there with a beep; the shares of
// fifteen paddocks of equal area, each a float, add up to a little less
// (9999999), which the field shows, with no refresh to put it right
// (automatic calculation off).
TEST_F(BlockPage, AnAreaPastItsLimitShowsWhatTheBlockKeeps)
{
    TPaddockList& paddocks = Block->Paddocks();
    while (paddocks.Count() < 15)
        paddocks.AddItem();
    // The first fifteen paddocks get about 66.67 ha and the others none, so the typed area is
    // scaled over fifteen equal shares.
    for (int i = 0; i < paddocks.Count(); ++i)
        paddocks.Paddock(i)->SetArea(i < 15 ? 1000.0f / 15 : 0);
    Page->Refresh();
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    TBeepCounter beeps;
    // AfterChange is not called here, unlike in Enter, so the field has to show the block's own
    // sum straight after the entry.
    TypeIntoField(Page->edtArea()->Editor(), QStringLiteral("2147483647"));
    EXPECT_EQ(beeps.Count, 1);
    EXPECT_LT(Block->Area(), 1e7f) << "the shares' sum held within the limit";
    EXPECT_EQ(Page->edtArea()->Value(), Block->Area());
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
}

TEST_F(BlockPage, GreenLowersDeadSoThatStemIsNeverBelowNought)
{
    Block->SetInitialPctGreen(50);
    Block->SetInitialPctDead(30);
    Page->Refresh();
    // Green 80 leaves 20 for the rest, so dead drops from 30 to 20 and stem is 100 - 80 - 20 = 0.
    Enter(Page->edtStartGreen(), QStringLiteral("80"));
    EXPECT_FLOAT_EQ(Block->InitialPctGreen(), 80);
    EXPECT_FLOAT_EQ(Block->InitialPctDead(), 20);
    EXPECT_FLOAT_EQ(Page->edtStartDead()->Value(), 20);
    EXPECT_EQ(Page->edtStartStem()->Text(), "0.0");
    Enter(Page->edtStartCover(), QStringLiteral("2200"));
    EXPECT_FLOAT_EQ(Block->InitialCover(), 2200);
}

TEST_F(BlockPage, TheAreaScalesThePaddocksOrSharesItEqually)
{
    TPaddockList& paddocks = Block->Paddocks();
    ASSERT_GE(paddocks.Count(), 4) << "three paddocks with an area and one without";
    for (int i = 0; i < paddocks.Count(); ++i)
        paddocks.Paddock(i)->SetArea(i < 3 ? 10 : 0);
    Page->Refresh();
    EXPECT_EQ(Page->edtArea()->Text(), "30.0");
    // Going from 30 to 60 doubles each area: 10 becomes 20, and a paddock of 0 stays at 0.
    Enter(Page->edtArea(), QStringLiteral("60"));
    EXPECT_FLOAT_EQ(Block->Area(), 60);
    EXPECT_EQ(PaddockAreas().mid(0, 4), (QStringList{"20", "20", "20", "0"}));

    // Without an area anywhere there is no proportion to scale by, so the typed area is split
    // evenly over the whole list.
    for (int i = 0; i < paddocks.Count(); ++i)
        paddocks.Paddock(i)->SetArea(0);
    Page->Refresh();
    Enter(Page->edtArea(), QStringLiteral("30"));
    const QString share = QString::number(30.0f / paddocks.Count());
    EXPECT_EQ(PaddockAreas(), QStringList(paddocks.Count(), share));
}

TEST_F(BlockPage, ChoosingAPastureTypeSetsTheBlocks)
{
    Page->edtPastureType()->Editor()->setCurrentIndex(2);
    // QComboBox emits activated when a user chooses, not on setCurrentIndex, so the signal is sent
    // by hand.
    emit Page->edtPastureType()->Editor()->activated(2);
    EXPECT_EQ(&Block->Pasture(), Farm->Pastures().Pasture(2));
}

TEST_F(BlockPage, ALockedPlanShowsEveryFieldReadOnly)
{
    Page->SetLocked(true);
    // The list type is spelled out because the fields are of different panel classes, from which
    // the loop could not deduce one.
    for (const TEditPanel* field : std::initializer_list<const TEditPanel*>{
             Page->edtArea(), Page->edtPastureType(), Page->edtStartCover(), Page->edtStartGreen(),
             Page->edtStartDead(), Page->edtStartStem(), Page->edtStartControl()})
        EXPECT_TRUE(field->ReadOnly()) << field->objectName().toStdString();
}

TEST_F(BlockPage, TheExportGivesAreaPastureTypeAndPattern)
{
    QStringList lines;
    Page->GetCSV1(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Area,%1").arg(Block->Area(), 0, 'f', 1),
                                  "Pasture Type,Medium Quality", "Utilisation,100%"}));
    // Without a utilisation pattern the line stays in the export with nothing after its comma.
    Block->SetUtilisation(nullptr);
    lines.clear();
    Page->GetCSV1(lines);
    EXPECT_EQ(lines.last(), "Utilisation,");
}

// A farm without pasture types has blocks without one: the page shows none
// chosen and its refresh goes to the end.
TEST_F(BlockPage, ABlockWithoutAPastureTypeShowsNoneChosen)
{
    TFarm* bare = FarmData().AddFarm();
    bare->Clear();
    TBlock* block = bare->Plans().Plans(0)->Blocks().AddItem();
    // PastureOrNull is asked because a block without a type has nothing for the reference from
    // Pasture to refer to.
    ASSERT_EQ(block->PastureOrNull(), nullptr);
    Page->SetSelObject(block);
    EXPECT_EQ(Page->edtPastureType()->ItemIndex(), -1);
    EXPECT_EQ(Page->edtPastureType()->ItemCount(), 0);
    EXPECT_FLOAT_EQ(Page->edtArea()->Value(), block->Area()) << "the rest is loaded";
    QStringList lines;
    Page->GetCSV1(lines);
    EXPECT_EQ(lines.at(1), "Pasture Type,");
    EXPECT_TRUE(UI.Messages().empty());
}
