/*
 * Runs the nitrogen view against one block of the sample farm and checks its table, overlap
 * warning, toolbar, locking, export and printing. The fixture empties the block, and most tests
 * then add applications, open a TFrameNitrogen and read back report cells, the warning label or
 * the print queue. The view and the tests share the block's lists. A test that changes the model
 * while a view is open calls AfterChange or Refresh before it reads the view again.
 */
#include "pasture/land/Nitrogen.h"

#include "PastureViewTesting.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "core/prices/LocalPrices.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Paddock.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenMap.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The sample farm's block made 40 ha, without crops or nitrogen; July 2014
// to June 2015.
class NitrogenTest : public TPastureViewTest
{
protected:
    // ForgetSteps comes last, after all the set-up changes, so that each test starts its own steps
    // from the prepared block.
    NitrogenTest()
    {
        Block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        // Deleting index 0 until the count is nought needs no index arithmetic, since the list
        // shrinks with each pass.
        while (Block->Crops().Count() > 0)
            Block->Crops().DeleteItem(0);
        while (Block->Nitrogen().Count() > 0)
            Block->Nitrogen().DeleteItem(0);
        // Purge follows the deletions with the greatest TDateTime as its limit, so that no date
        // falls beyond it.
        Block->Crops().Purge(std::numeric_limits<TDateTime>::max());
        Block->Nitrogen().Purge(std::numeric_limits<TDateTime>::max());
        ForgetSteps();
    }

    // Rate and response are left as a new application has them, 40 kgN/ha and 10 kgDM/kgN, and the
    // table test counts on both. Every application lasts 60 days, which decides the months it
    // reaches. The item stays in the block's list; the pointer is for further changes only.
    TNitrogen* AddNitrogen(const QString& Name, TDateTime From, float Pos, float Area)
    {
        TNitrogen* nitrogen = Block->Nitrogen().AddItem();
        nitrogen->SetName(Name);
        nitrogen->SetDate1(From);
        nitrogen->SetDays(60);
        nitrogen->SetMapPos1(Pos);
        nitrogen->SetArea(Area);
        return nitrogen;
    }

    // Gives an empty string when the label is absent or hidden. isVisibleTo asks whether the label
    // would show if the view did, so the answer doesn't depend on the view being on the screen.
    static QString Warning(const TFrameNitrogen& View)
    {
        const auto* label = View.findChild<QLabel*>(QStringLiteral("lblWarningX"));
        // The toolbar puts a bullet before the text.
        return label && label->isVisibleTo(&View) ? label->text().mid(2) : QString();
    }

    TBlock* Block = nullptr;
};

// Early runs 60 days from 15 June and so reaches into August, while Old ends in April, before the
// display starts in July. The applications are added out of date order, yet Early must come before
// Spring in the table.
TEST_F(NitrogenTest, TheTableListsApplicationsAndTotalsTheDisplayRangesOnTheWholeBlock)
{
    AddNitrogen("Spring", EncodeDate(2014, 10, 1), 0, 10);
    AddNitrogen("Autumn", EncodeDate(2015, 3, 1), 10, 10);
    // Before the run, reaching into it: listed, free, not counted.
    TNitrogen* early = AddNitrogen("Early", EncodeDate(2014, 6, 15), 20, 10);
    // Wholly before the display range: neither listed nor counted.
    AddNitrogen("Old", EncodeDate(2014, 3, 1), 30, 10);
    auto view = Open<TFrameNitrogen>(Block);
    TFairReport& report = *view->FairReport();
    const int table = TFrameNitrogen::TableGroup;

    EXPECT_EQ(
        RowOf(report, table, btColHeader, 0, TFrameNitrogen::ColumnCount),
        (QStringList{"Name", "Date", "Rate", "Response", "Duration", "Area", "Amount", "Cost", "Notes"}));
    EXPECT_EQ(RowOf(report, table, btColHeader, 1, TFrameNitrogen::ColumnCount),
              (QStringList{"", "", "kgN/ha", "kgDM/kgN", "days", "ha", "kgN", "$", ""}));
    // Caption and unit read as one heading: no line is drawn between the two heading rows, and a
    // column without a unit spans both.
    EXPECT_FALSE(CellOf(report, table, btColHeader, 0, TFrameNitrogen::colRate).FrameBottom);
    EXPECT_FALSE(CellOf(report, table, btColHeader, 1, TFrameNitrogen::colAmount).FrameTop);
    EXPECT_EQ(CellOf(report, table, btColHeader, 0, TFrameNitrogen::colName).RowSpan, 2);

    ASSERT_EQ(report.Groups(table).Data().RowCount(), 3);
    const float price = Farm->Prices().NPrice();
    ASSERT_GT(price, 0);
    // 40 kgN/ha on 10 ha is 400 kgN, charged at the farm's price for nitrogen.
    const QString cost = QString::number(qRound(400 * price));
    EXPECT_EQ(RowOf(report, table, btData, 0, TFrameNitrogen::ColumnCount),
              (QStringList{"Early", "15 Jun 14", "40", "10", "60", "10", "400", "", "[a]"}));
    EXPECT_EQ(RowOf(report, table, btData, 1, TFrameNitrogen::ColumnCount),
              (QStringList{"Spring", "01 Oct 14", "40", "10", "60", "10", "400", cost, ""}));
    // Only Spring and Autumn count: 400 + 400 = 800 kgN, and spread over the block's 40 ha that is
    // a rate of 20, not the 40 of the single rows. The cost is rounded once, from the whole 800
    // kgN.
    EXPECT_EQ(RowOf(report, table, btTotal, 0, TFrameNitrogen::ColumnCount),
              (QStringList{"Total (whole block)", "", "20", "", "", "40", "800",
                           QString::number(qRound(800 * price)), ""}));
    const TCellSeen note = CellOf(report, table, btFootNote, 0, 0);
    EXPECT_EQ(note.Text,
              QStringLiteral("[a] No cost for applications made on or before start date (01 Jul 14)"));
    // Centred as a whole, not started at the middle of the table.
    EXPECT_EQ(note.Alignment, caCenterLeft);
    EXPECT_EQ(note.WideStr, note.Text);

    // An actual cost stands in for the model's, also before the run.
    early->ActualCost().SetValue(123);
    // The cost keeps a missing flag beside its value, so the test sets both.
    early->ActualCost().SetMissing(false);
    AfterChange(*view);
    EXPECT_EQ(CellOf(report, table, btData, 0, TFrameNitrogen::colCost).Text, QStringLiteral("123"));
}

// Kale takes 30 of the 40 ha from November to February. Summer's 15 ha end in August, before the
// crop, and give no warning. Late needs 15 ha in December when only 10 are left (30 + 15 = 45),
// and the warning names the first month that is short.
TEST_F(NitrogenTest, WarnsWhenCropsAndNitrogenTakeMoreThanThePasture)
{
    TCrop* crop = Block->Crops().AddCrop(Farm->Feeds().FindByName(QStringLiteral("Kale")));
    crop->SetDate1(EncodeDate(2014, 11, 1));
    crop->SetDate2(EncodeDate(2015, 2, 28));
    crop->SetMapPos1(0);
    crop->SetArea(30);
    AddNitrogen("Summer", EncodeDate(2014, 7, 1), 0, 15);
    auto view = Open<TFrameNitrogen>(Block);
    EXPECT_EQ(Warning(*view), QString());
    AddNitrogen("Late", EncodeDate(2014, 12, 1), 25, 15);
    AfterChange(*view);
    EXPECT_EQ(Warning(*view), QStringLiteral("Total nitrogen area exceeds available pasture (Dec 14)"));
}

// With no application in the block there is nothing to delete or copy, so only the New button can
// be used.
TEST_F(NitrogenTest, TheToolbarMakesCopiesAndDeletesApplications)
{
    auto view = Open<TFrameNitrogen>(Block);
    EXPECT_EQ(view->NewButton()->text(), QStringLiteral("New Nitrogen"));
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
    EXPECT_FALSE(view->DuplicateButton()->isEnabled());
    QTest::mouseClick(view->NewButton(), Qt::LeftButton);
    AfterChange(*view);
    QTest::mouseClick(view->NewButton(), Qt::LeftButton);
    AfterChange(*view);
    ASSERT_EQ(Block->Nitrogen().Count(), 2);
    EXPECT_EQ(Block->Nitrogen().Nitrogen(0)->Name(), QStringLiteral("Nitrogen"));
    // A second application of the same default name gets a number, so that the two can be told
    // apart.
    EXPECT_EQ(Block->Nitrogen().Nitrogen(1)->Name(), QStringLiteral("Nitrogen 2"));
    EXPECT_EQ(view->FairReport()->Groups(TFrameNitrogen::TableGroup).Data().RowCount(), 2);
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    EXPECT_TRUE(view->DuplicateButton()->isEnabled());

    QTest::mouseClick(view->DuplicateButton(), Qt::LeftButton);
    AfterChange(*view);
    EXPECT_EQ(Block->Nitrogen().Count(), 3);
    // The message shows which one was copied: the newest application is the selected one.
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Duplicate Nitrogen 2"));
    // Three clicks without a new selection empty the list, so each deletion must leave another
    // application selected.
    QTest::mouseClick(view->DeleteButton(), Qt::LeftButton);
    QTest::mouseClick(view->DeleteButton(), Qt::LeftButton);
    QTest::mouseClick(view->DeleteButton(), Qt::LeftButton);
    AfterChange(*view);
    EXPECT_EQ(Block->Nitrogen().Count(), 0);
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
}

// A locked block's view, however it was opened, greys its commands with an
// application selected; reached all the same they say that the scenario is
// locked.
TEST_F(NitrogenTest, ALockedBlocksCommandsAreGreyedAndSayWhy)
{
    TNitrogen* spring = AddNitrogen("Spring", EncodeDate(2014, 10, 1), 0, 10);
    // The plan is locked before the view opens, so the view has to take the lock from its block's
    // plan.
    Farm->Plans().Plans(0)->SetLocked(true);
    auto view = Open<TFrameNitrogen>(Block);
    EXPECT_TRUE(view->Locked());
    view->FrameNitrogenMap()->SetSelNitrogen(spring);
    EXPECT_FALSE(view->NewButton()->isEnabled());
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
    EXPECT_FALSE(view->DuplicateButton()->isEnabled());
    // These calls go past the greyed buttons. Each must refuse by itself, which gives three
    // messages and leaves the one application in place.
    view->FrameNitrogenMap()->DeleteFert();
    view->FrameNitrogenMap()->DuplicateFert();
    view->FrameNitrogenMap()->NewFert();
    EXPECT_EQ(UI.Messages(), std::vector<QString>(3, ScenarioLockedMessage()));
    ASSERT_EQ(Block->Nitrogen().Count(), 1);
    EXPECT_EQ(Block->Nitrogen().Nitrogen(0), spring);

    Farm->Plans().Plans(0)->SetLocked(false);
    // The view learns of the unlocking through Refresh; the buttons then need a selected
    // application again.
    view->Refresh();
    view->FrameNitrogenMap()->SetSelNitrogen(spring);
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    EXPECT_TRUE(view->DuplicateButton()->isEnabled());
}

TEST_F(NitrogenTest, ExportCarriesTheTableAndPrintingTheMapAndTable)
{
    AddNitrogen("Spring", EncodeDate(2014, 9, 1), 0, 10);
    auto view = Open<TFrameNitrogen>(Block);
    QStringList lines;
    view->GetCSV1(lines);
    EXPECT_EQ(lines.filter(QStringLiteral("Spring")).size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Total (whole block)")).size(), 1);

    // The queue is counted first, so the test holds whatever it already contains. The map goes in
    // before the table.
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(PrintInfo().Items().Items(before)->IsPlot());
    EXPECT_FALSE(PrintInfo().Items().Items(before + 1)->IsPlot());
    // The printed map was drawn on the block's hectares and the display's days.
    EXPECT_EQ(view->FrameNitrogenMap()->Plot().AxisLeft().MaxValue(), 40);
    EXPECT_EQ(view->FrameNitrogenMap()->Plot().AxisBottom().MaxValue(), 365);
    EXPECT_TRUE(UI.Messages().empty());
}

// The page is remembered outside the view: the inner block destroys the first view before the
// second one opens.
TEST_F(NitrogenTest, TheNextViewOpensOnTheLastPage)
{
    {
        auto view = Open<TFrameNitrogen>(Block);
        EXPECT_EQ(view->PageControl1()->tabText(0), QStringLiteral("Applications"));
        view->PageControl1()->setCurrentIndex(1);
    }
    auto view = Open<TFrameNitrogen>(Block);
    EXPECT_EQ(view->PageControl1()->currentIndex(), 1);
    // Puts the remembered page back, so that views opened by later tests start on Applications.
    view->PageControl1()->setCurrentIndex(0);
}

} // namespace
