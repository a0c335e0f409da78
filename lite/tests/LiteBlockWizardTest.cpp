/*
 * Drives the block wizard through its own widgets and checks both the values it holds while open
 * and the plan it leaves behind. The fixture writes a small region library to disk and prepares a
 * saved farm before a test builds its wizard. A test then types an area, turns to the page of
 * monthly rates, picks a region or edits single months, and presses Next again to finish. Until
 * that second Next the entries are read from NewBlock(); after it they are read from the plan's
 * blocks and cover events.
 */
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/ProductInfo.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/standard/PastureLibrary.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/CoverData.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>

namespace {

// Rates from July to June.
constexpr std::array<int, 12> JulyOnly{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Neighbouring months differ, so rates shifted by a month would show. The ends, 5 for July and 8
// for June, are the ones read back from the grid and the plan.
constexpr std::array<int, 12> Rising{5, 10, 20, 30, 40, 45, 50, 45, 35, 25, 15, 8};

// The layout is by column: the name padded to 24, then twelve fields of four, so 5 becomes "  5 "
// and a whole line is 72 long. A name over 24 characters is not cut and would push the rates out
// of their columns.
QString BlockRegionLine(const QString& Name, const std::array<int, 12>& Rates)
{
    QString line = Name.leftJustified(24);
    for (const int rate : Rates)
        line += QString::number(rate).rightJustified(3) + QLatin1Char(' ');
    return line;
}

// A cell of the growth grid as the wizard answers it.
QString GrowthCellText(TFairReport& Report, int Row, int Col, bool* Editable = nullptr)
{
    // Row counts months from the first one displayed, 0 to 11; column 0 gives the month and column
    // 1 its rate. Editable is written just when a pointer is passed.
    TReportCellDraw cell(&Report);
    cell.SetBandType(btData);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetPreview(true);
    Report.Data().GetCell(cell);
    if (Editable)
        *Editable = cell.State() == csEditable;
    return cell.Text();
}

// Gives the tests a known start: two named blocks, one cover event and a farm marked saved. The
// later counts of 3 blocks or 0 events are read against that.
class LiteBlockWizard : public TLiteFarmTest
{
protected:
    LiteBlockWizard()
    {
        // The library beside the program: two whole regions around two
        // lines that hold none.
        QFile file(QDir(ProductInfo().ExeDir()).filePath(QStringLiteral("TAVINELL.gen")));
        // EXPECT, as GoogleTest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Cutting at 68 keeps the name and eleven rates (24 + 11 * 4); the six blanks then make
        // the line longer than a whole one, so its length does not give the lack away. The second
        // line keeps its length, but both of its 45s become 4x.
        QStringList bad = {BlockRegionLine(QStringLiteral("Too Few"), Rising).left(68) +
                               QStringLiteral("      "),
                           BlockRegionLine(QStringLiteral("Not A Number"), Rising)
                               .replace(QStringLiteral(" 45 "), QStringLiteral(" 4x "))};
        // The broken lines stand between the whole ones, so a reader that stopped at the first of
        // them would miss "Rising".
        file.write((BlockRegionLine(QStringLiteral("July Ten"), JulyOnly) + QLatin1Char('\n') + bad[0] +
                    QLatin1Char('\n') + bad[1] + QLatin1Char('\n') +
                    BlockRegionLine(QStringLiteral("Rising"), Rising) + QLatin1Char('\n'))
                       .toLatin1());
        // Closing flushes the text to disk, where the wizard will look for it.
        file.close();
        Plan->Blocks().Blocks(0)->SetName(QStringLiteral("Block 1"));
        Plan->Blocks().Blocks(1)->SetName(QStringLiteral("Block 2"));
        // This one event tells whether a save dropped the measured covers: it goes when the rates
        // change and stays when they do not.
        Plan->Cover().Events().SetCoverByEndMonth(201408, 0, 2100);
        // Marked after the edits above, so that Saved() in the cancel test speaks of the wizard
        // alone.
        Farm->SetSaved(true);
        ForgetSteps();
    }

    // The callbacks and the objects are set before the wizard shows. Edited is given just for an
    // existing block. The callbacks hold the fixture by pointer, so a wizard must not outlive its
    // test.
    template<class W> void Open(W& Wizard, TStoreObject* Edited = nullptr)
    {
        Wizard.SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        Wizard.SetOnSelectObject([this](TStoreObject* Sender) { Selected = Sender; });
        Wizard.SetSelObject(Farm);
        if (Edited)
            Wizard.SetSubObject(Edited);
        Wizard.show();
    }

    // Raises the grid's edit event directly, without keys or focus, so it works whichever page is
    // showing. Row 0 is the first displayed month.
    static void EditRate(TFrameLiteBlockWizard& Wizard, int Row, float Value)
    {
        TFairReport& grid = *Wizard.FairReport1();
        TReportCell edit(&grid);
        edit.SetBandType(btData);
        edit.SetRow(Row);
        edit.SetCol(1);
        edit.SetAsFloat(Value);
        grid.RaiseAfterEdit(grid.Data(), edit);
    }

    // Entry 0 is the prompt and findText gives -1 for an unknown name, so a region must lie above
    // 0. A failed ASSERT leaves this helper, not the test that called it.
    static void ChooseRegion(TFrameLiteBlockWizard& Wizard, const QString& Name)
    {
        QComboBox& list = *Wizard.edtLibrary();
        const int entry = list.findText(Name);
        ASSERT_GT(entry, 0) << Name.toStdString();
        list.setCurrentIndex(entry);
        // Qt sends activated for a user's choice, not for setCurrentIndex, so it is emitted by
        // hand.
        emit list.activated(entry);
    }

    // Counts closings over all the wizards a test opens.
    int Closed = 0;
    // Holds the last object a wizard asked to have selected, null until then.
    TStoreObject* Selected = nullptr;
};

} // namespace

TEST_F(LiteBlockWizard, PageOneProposesTheNextBlockAndNeedsANameAndAnArea)
{
    TFrameNewBlock wizard;
    Open(wizard);
    EXPECT_EQ(wizard.Caption(), "Add Block  (1 of 2)");
    EXPECT_EQ(wizard.edtName()->text(), "Block 3");
    EXPECT_EQ(wizard.edtArea()->text(), "") << "an area of 0 shows empty";
    EXPECT_FALSE(wizard.btnPrev1()->isEnabled());
    EXPECT_EQ(wizard.btnNext1()->text(), "Next >>");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpBlock()), "newblock");

    // Only the digits and one decimal point reach the area: a key refused
    // changes nothing, and the area read is the one shown.
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("-1x2.5.a"));
    // The minus, the x, the second point and the a are dropped, which leaves 1, 2, the point and
    // 5.
    EXPECT_EQ(wizard.edtArea()->text(), "12.5");
    EXPECT_EQ(wizard.NewBlock().Area, 12.5f) << "read as it is typed";
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    emit wizard.edtArea()->editingFinished();
    EXPECT_TRUE(UI.Messages().empty());
    // A pasted text is read when the field is left: what is no area is
    // refused with its message, the field showing again what it showed.
    for (const auto& [pasted, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1x2.5.a", "\"1x2.5.a\" is not a valid number"},
             {"-5", "\"-5\" is out of range (at least 0)"}}) {
        // Cleared for each text, so that the list compared below holds its message alone.
        UI.Entries.clear();
        wizard.edtArea()->setText(QLatin1String(pasted));
        emit wizard.edtArea()->editingFinished();
        // The two texts fail differently: the first cannot be read as a number, while -5 can but
        // lies below the range.
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(message)});
        EXPECT_EQ(wizard.edtArea()->text(), "12.5");
        EXPECT_EQ(wizard.NewBlock().Area, 12.5f);
    }
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.edtName()->clear();
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Creek"));
    EXPECT_EQ(wizard.edtArea()->text(), "12.5") << "the area stands as typed";
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    EXPECT_EQ(Plan->Blocks().Count(), 2);
}

TEST_F(LiteBlockWizard, ARegionFillsTheRatesFromTheFirstDisplayMonthAndStaysShownWhileTheyMatch)
{
    TFrameNewBlock wizard;
    Open(wizard);
    QStringList regions;
    for (int i = 0; i < wizard.edtLibrary()->count(); ++i)
        regions << wizard.edtLibrary()->itemText(i);
    EXPECT_EQ(regions, (QStringList{"Select a Region...", "July Ten", "Rising"})) << "broken lines left out";

    QTest::keyClicks(wizard.edtArea(), QStringLiteral("40"));
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    EXPECT_EQ(wizard.Page(), 2);
    EXPECT_EQ(wizard.Caption(), "Add Block  (2 of 2)");
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Block");
    EXPECT_TRUE(wizard.btnPrev1()->isEnabled());

    ChooseRegion(wizard, QStringLiteral("Rising"));
    // The library's rates start at July and so does this farm's display, so the two arrays match
    // index for index.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(wizard.NewBlock().PGR[static_cast<std::size_t>(i)], Rising[static_cast<std::size_t>(i)])
            << i;
    TFairReport& grid = *wizard.FairReport1();
    bool editable = false;
    EXPECT_EQ(GrowthCellText(grid, 0, 0, &editable), "Jul 14");
    EXPECT_FALSE(editable);
    EXPECT_EQ(GrowthCellText(grid, 0, 1, &editable), "5.0");
    EXPECT_TRUE(editable);
    EXPECT_EQ(GrowthCellText(grid, 11, 0), "Jun 15");
    EXPECT_EQ(GrowthCellText(grid, 11, 1), "8.0");
    EXPECT_EQ(wizard.edtLibrary()->currentText(), "Rising");

    // Row 3 is October, 30 in "Rising": 31 breaks the match and 30 below restores it.
    EditRate(wizard, 3, 31);
    EXPECT_EQ(wizard.edtLibrary()->currentText(), "Select a Region...");
    EXPECT_EQ(GrowthCellText(grid, 3, 1), "31.0");
    EditRate(wizard, 3, 30);
    EXPECT_EQ(wizard.edtLibrary()->currentText(), "Rising") << "the edit restored a match";

    ChooseRegion(wizard, QStringLiteral("July Ten"));
    EXPECT_EQ(wizard.NewBlock().PGR[0], 10);
    EXPECT_EQ(wizard.NewBlock().PGR[1], 0);

    // Built by hand because EditRate passes a number and this cell needs a text.
    TReportCell typo(&grid);
    typo.SetBandType(btData);
    typo.SetRow(1);
    typo.SetCol(1);
    typo.SetText(QStringLiteral("abc"));
    grid.RaiseAfterEdit(grid.Data(), typo);
    EXPECT_EQ(wizard.NewBlock().PGR[1], 0) << "a text that is no number keeps nothing";
    EXPECT_FALSE(UI.Messages().empty());

    QTest::mouseClick(wizard.btnPrev1(), Qt::LeftButton);
    EXPECT_EQ(wizard.Page(), 1);
    EXPECT_EQ(wizard.edtArea()->text(), "40.0");
}

TEST_F(LiteBlockWizard, TheYearsGrowthCaptionsTheAxisAndThePlotShowsEachMonthAtItsMiddle)
{
    TFrameNewBlock wizard;
    Open(wizard);
    for (int i = 0; i < 12; ++i)
        EditRate(wizard, i, 10);
    // 10 a day over 365 days is 3650. Raising July to 41 adds 31 * 31 = 961, hence the 4611 below.
    EXPECT_EQ(wizard.AnnualCaption(), "(3650 kgDM/yr)");
    const auto series = wizard.PlotSeries();
    ASSERT_EQ(series.size(), 12u);
    // Days count from 0 at 1 July: half of 31 rounds down to 15. August adds July's 31 days before
    // its own 15.
    EXPECT_EQ(series[0].Day, 15) << "16 July";
    EXPECT_EQ(series[1].Day, 31 + 15);
    EXPECT_EQ(series[11].Rate, 10);
    EditRate(wizard, 0, 41);
    EXPECT_EQ(wizard.PlotSeries()[0].Rate, 41);
    EXPECT_EQ(wizard.AnnualCaption(), "(4611 kgDM/yr)");
}

TEST_F(LiteBlockWizard, CreateBlockAddsTheBlockWithItsAreaMediumQualityAndRates)
{
    TFrameNewBlock wizard;
    Open(wizard);
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("12.5"));
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    ChooseRegion(wizard, QStringLiteral("Rising"));
    // The first click turned the page; this one creates the block.
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);

    EXPECT_EQ(Closed, 1);
    // The plan is what gets selected, while the new block is found through SubObject.
    EXPECT_EQ(Selected, Plan);
    ASSERT_EQ(Plan->Blocks().Count(), 3);
    TBlock* block = Plan->Blocks().Blocks(2);
    EXPECT_EQ(wizard.SubObject(), block);
    EXPECT_EQ(block->Name(), "Block 3");
    EXPECT_NEAR(block->Area(), 12.5, 1e-4);
    EXPECT_EQ(block->Pasture().Name(), "Medium Quality");
    // Month codes are the year times 100 plus the month, so these two are the first and last
    // months displayed.
    EXPECT_EQ(block->GetPGRBase(201407, 0), 5);
    EXPECT_EQ(block->GetPGRBase(201506, 0), 8);
    EXPECT_EQ(Plan->Cover().Events().Count(), 0) << "covers measured under other rates go";
}

// A block's name is what it reads: typed with blanks around it, it is
// saved without them, the blanks staying in the field while it is typed;
// blanks alone are no name, which holds Next back as an empty name does.
TEST_F(LiteBlockWizard, ANameIsSavedAsItReadsAndBlanksAreNoName)
{
    TFrameNewBlock wizard;
    Open(wizard);
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("12.5"));
    wizard.edtName()->selectAll();
    // The default name is selected, so the blanks replace it.
    QTest::keyClicks(wizard.edtName(), QStringLiteral("   "));
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "blanks are no name";
    EXPECT_EQ(wizard.edtName()->text(), QStringLiteral("   "));
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Creek Flats "));
    EXPECT_EQ(wizard.edtName()->text(), QStringLiteral("   Creek Flats ")) << "typing keeps its blanks";
    EXPECT_EQ(wizard.NewBlock().Name, QStringLiteral("Creek Flats"));
    ASSERT_TRUE(wizard.btnNext1()->isEnabled());
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    ASSERT_EQ(Plan->Blocks().Count(), 3);
    EXPECT_EQ(Plan->Blocks().Blocks(2)->Name(), QStringLiteral("Creek Flats"));
}

TEST_F(LiteBlockWizard, ANewBlockTakesTheFirstPastureTypeWhenTheFarmHasOnlyOne)
{
    // Deleting at index 1 until one is left keeps the first type in place.
    while (Farm->Pastures().Count() > 1)
        Farm->Pastures().DeleteItem(1);
    TFrameNewBlock wizard;
    Open(wizard);
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("3"));
    wizard.NextPage1();
    wizard.NextPage1();
    ASSERT_EQ(Plan->Blocks().Count(), 3);
    EXPECT_EQ(&Plan->Blocks().Blocks(2)->Pasture(), Farm->Pastures().Pasture(0));
}

TEST_F(LiteBlockWizard, EditingOpensOnTheMatchingRegionAndKeepsThePastureType)
{
    TBlock* block = Plan->Blocks().Blocks(1);
    const TMonthList& months = Farm->Cal()->Display().Months();
    // Stored by month code, so the block's rates equal "Rising" before the wizard opens and
    // compares them.
    for (int i = 0; i < 12; ++i)
        block->SetPGRBase(months.Months(i)->Code(), 0,
                          static_cast<float>(Rising[static_cast<std::size_t>(i)]));
    TPasture* own = &block->Pasture();
    ASSERT_EQ(own, Farm->Pastures().Pasture(0));
    TFrameEditBlock wizard;
    Open(wizard, block);
    EXPECT_EQ(wizard.Caption(), "Edit Block (1 of 2)");
    EXPECT_EQ(wizard.lblHelpBlock()->text(), "Learn about editing a block");
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpBlock()), "editblock");
    EXPECT_EQ(wizard.edtName()->text(), "Block 2");
    EXPECT_EQ(wizard.edtArea()->text(), "300.0");
    EXPECT_EQ(wizard.edtLibrary()->currentText(), "Rising");

    wizard.edtName()->selectAll();
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Back"));
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    EXPECT_EQ(wizard.btnNext1()->text(), "Save Changes");
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Plan->Blocks().Count(), 2);
    EXPECT_EQ(block->Name(), "Back");
    EXPECT_EQ(&block->Pasture(), own) << "an edit keeps the block's type";
    // Just the name changed, so the fixture's cover event survives the save.
    EXPECT_EQ(Plan->Cover().Events().Count(), 1) << "the rates did not change";

    TFrameEditBlock again;
    Open(again, block);
    again.NextPage1();
    // July goes from 5 to 6, a real change of rates, so this save drops the event.
    EditRate(again, 0, 6);
    again.NextPage1();
    EXPECT_EQ(block->GetPGRBase(201407, 0), 6);
    EXPECT_EQ(Plan->Cover().Events().Count(), 0);
}

TEST_F(LiteBlockWizard, CancelOnEitherPageLeavesThePlanAsItWas)
{
    for (const int page : {1, 2}) {
        TFrameNewBlock wizard;
        Open(wizard);
        QTest::keyClicks(wizard.edtArea(), QStringLiteral("7"));
        if (page == 2)
            QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
        // Edited on either page, so that a rate too is waiting when Cancel is pressed.
        EditRate(wizard, 0, 20);
        QTest::mouseClick(wizard.btnCancel1(), Qt::LeftButton);
    }
    // One closing for each of the two wizards.
    EXPECT_EQ(Closed, 2);
    EXPECT_EQ(Plan->Blocks().Count(), 2);
    EXPECT_EQ(Plan->Cover().Events().Count(), 1);
    EXPECT_TRUE(Farm->Saved());
}

TEST_F(LiteBlockWizard, WithoutALibraryOnlySelectARegionIsOffered)
{
    // Removes the file the fixture wrote, before the wizard is built.
    QDir(ProductInfo().ExeDir()).remove(QStringLiteral("TAVINELL.gen"));
    TFrameNewBlock wizard;
    Open(wizard);
    EXPECT_EQ(wizard.edtLibrary()->count(), 1);
    EXPECT_EQ(wizard.edtLibrary()->currentText(), "Select a Region...");
}
