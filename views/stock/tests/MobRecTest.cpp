/*
 * Tests a view that lists an enterprise's mobs on two tabs, one row per mob with a total below.
 * The fixture sets up two mobs and then the view. Tests change mobs, events, calendar or settings,
 * refresh the view and read the grid's cells. Selecting a cell also drives the events frame beside
 * the grid and, on the first tab, opens an undo step, so typing into a cell needs a selection
 * before it.
 */
#include "controls/FairReportEdit.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/undo/UndoLog.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "livestock/MobPeriodList.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/tests/EventsTesting.h"
#include "views/stock/tests/ReportTesting.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The first two constants are report groups, one for each tab; the rest are columns of the first
// group. ByMonth and AgedFrom share the value 1 but are passed in different places.
constexpr int Rec = 0;
constexpr int ByMonth = 1;
constexpr int AgedFrom = 1;
constexpr int Open = 2;
constexpr int Die = 4;
constexpr int Buy = 5;
constexpr int Sell = 6;
constexpr int TrIn = 7;

// The sheep enterprise: 200 mixed-age ewes and 100 hoggets that open the
// year of themselves.
class MobRec : public TEventsTest
{
protected:
    MobRec()
    {
        // The saved tab is static and outlives a view, so it is cleared here and again in the
        // destructor to keep one test's tab out of the next.
        TFrameMobRec::ResetSavedTab();
        Ewes->Events().Initial().SetBaseNumber(200);
        Ewes->Events().Initial().Adult().SetLiveWt(60);
        Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
        Hoggets->SetMixedAge(false);
        Hoggets->SetStartAge(12);
        Hoggets->Events().Initial().SetBaseNumber(100);
        Hoggets->Events().Initial().Adult().SetLiveWt(40);
        View = std::make_unique<TFrameMobRec>();
        View->resize(1000, 700);
        View->SetSelObject(Ewes->Enterprise());
    }
    ~MobRec() override
    {
        // The view goes first: left to the member's own destruction, it would close after the
        // saved tab had been cleared.
        View.reset();
        TFrameMobRec::ResetSavedTab();
    }
    TFairReport& Grid() const { return *View->FairReport(); }
    // A mob's row is its index in the view's list. A mob that is not listed gives the list's size,
    // one past the last row, so ask only for mobs that have a row.
    int RowOf(const TMob* Mob) const
    {
        const auto& mobs = View->Mobs();
        return static_cast<int>(std::find(mobs.begin(), mobs.end(), Mob) - mobs.begin());
    }
    TCellRead Cell(const TMob* Mob, int Col) const { return ReadCell(Grid(), Rec, btData, RowOf(Mob), Col); }
    // Moves the selection as a user entering the cell would, with the column set last. The undo
    // step and the events listed follow from this alone; the tests make no other call for them.
    void Select(int Group, int Row, int Col) const
    {
        Grid().SetSelGroup(Group);
        Grid().SetSelBandType(btData);
        Grid().SetSelRow(Row);
        Grid().SetSelCol(Col);
    }
    // Types into the selected cell and stores it with Enter.
    void Type(const QString& Text) const
    {
        // The first key typed opens the edit box with itself.
        QTest::keyClick(&Grid(), Text.at(0).toLatin1());
        // The box can be fetched only now, because the first key opens it. For "15" the grid
        // receives "1" and the box receives "5". A failed assertion here leaves this helper only,
        // and the calling test runs on.
        QWidget* box = Grid().Editor().EditBox();
        ASSERT_TRUE(box && box->isVisible());
        QTest::keyClicks(box, Text.mid(1));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Caption of the newest undo step, or an empty string when the log is empty.
    QString LastStep() const
    {
        return UndoLog.Count() > 0 ? UndoLog.Items(UndoLog.Count() - 1).Caption : QString();
    }

    TMob* Hoggets = nullptr;
    std::unique_ptr<TFrameMobRec> View;
};

TEST_F(MobRec, ARowPerMobAndTheEnterprisesTotals)
{
    ASSERT_EQ(View->Mobs().size(), 2u);
    EXPECT_EQ(Column(Grid(), Rec, btData, 0), (QStringList{"Ewes", "Hoggets"}));
    EXPECT_EQ(CellText(Grid(), Rec, btData, RowOf(Ewes), Open), QStringLiteral("200"));
    EXPECT_EQ(CellText(Grid(), Rec, btData, RowOf(Hoggets), Open), QStringLiteral("100"));
    EXPECT_EQ(CellText(Grid(), Rec, btTotal, 0, 0), QStringLiteral("Total"));
    EXPECT_EQ(CellText(Grid(), Rec, btTotal, 0, Open), QStringLiteral("300"));
    EXPECT_EQ(Row(Grid(), Rec, btColHeader, 0).mid(0, 3), (QStringList{"Mob", "Aged from", "Open"}));
    // The month tab: each mob's count at every month's end.
    EXPECT_EQ(Grid().Groups(ByMonth).Data().ColCount(), 13);
    // Column 0 holds the mob, so the 13 columns are that one and twelve month ends, with July in
    // column 1.
    EXPECT_EQ(CellText(Grid(), ByMonth, btColHeader, 0, 1), QStringLiteral("31 Jul"));
    EXPECT_EQ(CellText(Grid(), ByMonth, btData, RowOf(Hoggets), 1), QStringLiteral("100"));
    EXPECT_EQ(CellText(Grid(), ByMonth, btTotal, 0, 1), QStringLiteral("300"));
}

TEST_F(MobRec, AgedFromIsForLongTermFarmsAndBlankForMixedAge)
{
    EXPECT_EQ(ReadCell(Grid(), Rec, btColHeader, 0, AgedFrom).ColWidth, 0) << "hidden short-term";
    EXPECT_FALSE(Cell(Hoggets, AgedFrom).Editable);
    Farm->General().SetLongTerm(true);
    View->Refresh();
    ASSERT_TRUE(View->LongTerm());
    // The hidden column was there all along with width 0, so the numbers of the columns after it
    // are the same on both kinds of farm.
    EXPECT_EQ(ReadCell(Grid(), Rec, btColHeader, 0, AgedFrom).ColWidth, 3);
    EXPECT_TRUE(Cell(Hoggets, AgedFrom).Editable);
    const TCellRead mixed = Cell(Ewes, AgedFrom);
    EXPECT_TRUE(mixed.Text.isEmpty());
    EXPECT_FALSE(mixed.Editable);
}

TEST_F(MobRec, WhatMayBeTypedFollowsTheMobAndTheSetting)
{
    struct TCase
    {
        const char* Name;
        TOwnership Ownership;
        bool OffFarmTransfers;
        bool BuySell;
        bool TransferIn;
    };
    // Buying and selling go with normal ownership. Transfers in are open to both kinds of grazed
    // mob with the setting off, but to a normal mob only with it on.
    const TCase cases[] = {
        {"normal", osNormal, false, true, false},
        {"normal with off-farm transfers", osNormal, true, true, true},
        {"grazed on", osGrazedOn, false, false, true},
        {"grazed off", osGrazedOff, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Hoggets->SetOwnership(c.Ownership);
        RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), c.OffFarmTransfers);
        View->Refresh();
        EXPECT_EQ(Cell(Hoggets, Buy).Editable, c.BuySell);
        EXPECT_EQ(Cell(Hoggets, Sell).Editable, c.BuySell);
        EXPECT_EQ(Cell(Hoggets, TrIn).Editable, c.TransferIn);
        EXPECT_TRUE(Cell(Hoggets, Die).Editable);
    }
    // Open: only a mob that opens of itself, shown from the run's start.
    Hoggets->SetOwnership(osNormal);
    View->Refresh();
    EXPECT_TRUE(Cell(Hoggets, Open).Editable);
    // The display now starts in August, a month after the run, and 11 months still end it in June
    // 2013.
    Farm->Cal()->Display().SetStart1Code(201208);
    Farm->Cal()->Display().SetCount(11);
    View->Refresh();
    EXPECT_FALSE(Cell(Hoggets, Open).Editable);
    View->SetLocked(true);
    View->Refresh();
    EXPECT_FALSE(Cell(Hoggets, Die).Editable) << "a locked view";
}

TEST_F(MobRec, EnteringACellOpensItsStepAndListsItsEvents)
{
    auto* death = Add<TDeath>(*Ewes, 2012, 9, 5);
    auto* lost = Add<TLost>(*Ewes, 2012, 10, 5);
    Add<TSale>(*Ewes, 2012, 11, 5);
    Select(Rec, RowOf(Ewes), Die);
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Deaths for Ewes"));
    TFrameAllEventsDisplay& events = *View->EventsFrame();
    EXPECT_EQ(events.SelObject(), Ewes);
    // The deaths column covers losses too, so two of the three events are listed and the sale is
    // filtered out.
    EXPECT_TRUE(events.Filter().Contains(etDeath));
    EXPECT_FALSE(events.Filter().Contains(etSale));
    const QStringList listed = Captions(*events.MenuPanel1());
    EXPECT_EQ(listed.filter(QStringLiteral("Sale")).size(), 0);
    EXPECT_EQ(events.MenuPanel1()->Count(), 2) << "the death and the loss";
    (void)death;
    (void)lost;

    Select(Rec, RowOf(Hoggets), 0);
    // Column 0 puts no name into the caption, hence the two spaces after "Edit".
    EXPECT_EQ(LastStep(), QStringLiteral("Edit  for Hoggets"));
    EXPECT_EQ(events.SelObject(), Hoggets);

    // A month's cell lists that month's events, and opens no step.
    const int steps = UndoLog.Count();
    // Column 1 is July, so column 4 is October 2012, the month of the loss.
    Select(ByMonth, RowOf(Ewes), 4);
    EXPECT_EQ(UndoLog.Count(), steps);
    EXPECT_EQ(events.SelObject(), Ewes);
    EXPECT_EQ(events.MonthCode(), 201210);
    const QStringList october = Captions(*events.MenuPanel1());
    EXPECT_EQ(october.filter(QStringLiteral("Lost")).size(), 1)
        << october.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(october.filter(QStringLiteral("Oct 12")).size(), october.size()) << "October's only";
}

TEST_F(MobRec, ATypedDeathCountIsWrittenIntoTheDisplaysEvents)
{
    View->show();
    // Undo goes by date, so the clock is moved by hand to give the selection and the typing
    // different times.
    Clock.AdvanceSeconds(1);
    Select(Rec, RowOf(Ewes), Die);
    Clock.AdvanceSeconds(1);
    Type(QStringLiteral("15"));
    EXPECT_EQ(Ewes->Events().Display().DeathNumber1(saMain), 15);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Deaths for Ewes"));

    // One undo takes the deaths back, as the window's Undo does.
    const TDateTime before = UndoLog.LastRatifiedDate();
    {
        // The farm's data and the log are both taken back to the one date read beforehand. The
        // braces end the suppression before the log's undo and TouchAll run.
        TSuppressScope suppress(FarmData());
        FarmData().Undo(before);
    }
    UndoLog.Undo(before);
    FarmData().TouchAll();
    // The display's counts are read from the event sets, which are rebuilt first.
    Ewes->Events().RefreshSets();
    EXPECT_EQ(Ewes->Events().Display().DeathNumber1(saMain), 0);
    View->Refresh();

    // Clears earlier entries so that the single message expected below can only come from "ten".
    UI.Entries.clear();
    Select(Rec, RowOf(Ewes), Die);
    Type(QStringLiteral("ten"));
    EXPECT_EQ(Ewes->Events().Display().DeathNumber1(saMain), 0) << "nothing written";
    ASSERT_EQ(UI.Messages().size(), 1);
    EXPECT_TRUE(UI.Messages().front().contains(QStringLiteral("\"ten\"")));
}

TEST_F(MobRec, TheEventsLeaveTheGridItsRoomAndKeepTheirOwn)
{
    View->show();
    auto* splitter = View->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_NE(splitter, nullptr);
    // Asks for almost all the height for one pane and then shrinks the view, so both minimum
    // heights are put to the test. Pending events are processed before the heights are read.
    splitter->setSizes({10, 600});
    View->resize(1000, 420);
    QApplication::processEvents();
    EXPECT_GE(splitter->height() - View->pnlEvents()->height(), 120);
    EXPECT_GE(View->pnlEvents()->height(), 20);
}

TEST_F(MobRec, AnEnterpriseWithoutMobsShowsItsTotalsOnly)
{
    TEnterprise* deer = Plan->Enterprises().FindOrCreateEnterprise(spDeer);
    View->SetSelObject(deer);
    EXPECT_EQ(Grid().Groups(Rec).Data().RowCount(), 0);
    EXPECT_EQ(Grid().Groups(Rec).Total().RowCount(), 1);
    EXPECT_EQ(CellText(Grid(), Rec, btTotal, 0, 0), QStringLiteral("Total"));
    // There is no data row 0 here; selecting it must leave the events frame without a mob.
    Select(Rec, 0, Die);
    EXPECT_EQ(View->EventsFrame()->SelObject(), nullptr);
}

TEST_F(MobRec, AMobWithNoStockAndNoTradeInTheYearShownHasNoRow)
{
    // The run is lengthened to 24 months so that it covers the year from July 2013. Selling all
    // the hoggets in September 2012 leaves them with no stock in that year.
    Farm->Cal()->Run().SetCount(24);
    Add<TSale>(*Hoggets, 2012, 9, 10)->Sell().SetVerb(svAll);
    Farm->Cal()->Display().SetStart1Code(201307);
    Farm->TouchAll();
    View->Refresh();
    EXPECT_EQ(View->Mobs(), (std::vector<TMob*>{Ewes}));
    EXPECT_EQ(Column(Grid(), Rec, btData, 0), (QStringList{"Ewes"}));
    EXPECT_EQ(Grid().Groups(ByMonth).Data().RowCount(), 1);

    // No amount is set: a sale dated in the year shown is enough to bring the row back.
    Add<TSale>(*Hoggets, 2013, 8, 10);
    View->Refresh();
    EXPECT_EQ(View->Mobs(), (std::vector<TMob*>{Ewes, Hoggets})) << "a sale in the year shown";
}

TEST_F(MobRec, ExportAndPrintTakeBothTabs)
{
    const QString csv = View->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("Hoggets")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Total")));
    const int before = PrintInfo().Items().Count();
    View->AddToPrintQueue(true);
    // One item is queued for each tab.
    EXPECT_EQ(PrintInfo().Items().Count() - before, 2);
}

} // namespace
