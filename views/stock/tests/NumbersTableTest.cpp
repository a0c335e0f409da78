/*
 * Drives the month-by-month numbers table of a mob through its grid and checks what is drawn, what
 * typing changes and which cells are open to editing. A typical test opens TFrameNumbers on a mob,
 * changes the mob or types into a cell, calls Refresh(), then reads cells back by row and column.
 * Rows are months counted from zero, so row 0 is Jul 12 and row 1 is Aug 12. Typed edits are also
 * checked against the undo log and the month's event set, which ties the grid to the model behind
 * it.
 */
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/stream/Stream.h"
#include "events/EventSet.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "shell/printing/PrintQueue.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using NumbersCol = TFrameNumbers::TColumn;

class NumbersTable : public TMobViewTest
{
protected:
    // Reads from group 0's data band. Column is a plain int, so both the NumbersCol names and a
    // loop counter can be passed.
    TMobCell Cell(TFrameNumbers& View, int Row, int Column)
    {
        return MobCell(*View.FairReport(), 0, btData, Row, Column);
    }
    // Looks at the toolbar action and not at the bar itself. An action that is not found also
    // gives false, so the name is only proved right by the ewes, for which true is expected.
    static bool BarShown(TFrameNumbers& View)
    {
        for (QAction* action : View.Toolbar()->actions())
            if (action->objectName() == QLatin1String("barViewState"))
                return action->isVisible();
        return false;
    }
};

TEST_F(NumbersTable, AWetherMobHasNoBornColumnNorBarAndEwesHaveBoth)
{
    auto view = Open<TFrameNumbers>(Wethers);
    EXPECT_FALSE(BarShown(*view));
    // A hidden column keeps its index and gets width 0, so the other column numbers hold for every
    // mob.
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colBorn).ColWidth, 0);
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colOpen).Text, QStringLiteral("300"));
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colAge).Text, QStringLiteral("MA"));
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colDate).Text, QStringLiteral("Jul 12"));
    EXPECT_EQ(view->FairReport()->Groups(0).Data().RowCount(), 12);

    // The same view is moved to another mob, so bar, column and captions have to follow a change
    // of selection and not only the opening.
    view->SetSelObject(Ewes);
    EXPECT_TRUE(BarShown(*view));
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colBorn).ColWidth, 1);
    EXPECT_EQ(view->barViewState()->Items(1)->Caption(), QStringLiteral("Ewes"));
    EXPECT_EQ(view->barViewState()->Items(2)->Caption(), QStringLiteral("Lambs"));

    view->SetSelObject(Cows);
    EXPECT_EQ(view->barViewState()->Items(1)->Caption(), QStringLiteral("Cows"));
    EXPECT_EQ(view->barViewState()->Items(2)->Caption(), QStringLiteral("Calves"));
}

TEST_F(NumbersTable, AllDrawsAdultsLeftAndOffspringRightInTheOffspringColour)
{
    // The 400 offspring join the 500 adults that the ewes already open with.
    Ewes->Events().Initial().Offspring().SetNumber(400);
    Ewes->Events().Initial().Offspring().SetLiveWt(20);
    auto view = Open<TFrameNumbers>(Ewes);
    // The pair of numbers belongs to this state, so the rest of the test has no meaning without
    // it.
    ASSERT_EQ(view->ViewState(), vsAll);

    const std::vector<TColoredText> pair = DrawnTexts(*view->FairReport(), 0, btData, 0, NumbersCol::colOpen);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].Text, QStringLiteral("500"));
    EXPECT_EQ(pair[0].Color, QColor(Qt::black));
    EXPECT_EQ(pair[1].Text, QStringLiteral("400"));
    EXPECT_EQ(pair[1].Color, ColorToQColor(TFrameNumbers::OffspringColor));
    // An x of 40 parts the cell: the adults' text starts before it, the offspring's at or after
    // it.
    EXPECT_LT(pair[0].Point.x(), 40);
    EXPECT_GE(pair[1].Point.x(), 40);

    // Without offspring the number stands alone, right-aligned as usual.
    Ewes->Events().Initial().Offspring().SetNumber(0);
    // The cell is drawn again with no Refresh() between, so the drawing has to pick up the new
    // offspring count itself.
    const std::vector<TColoredText> single =
        DrawnTexts(*view->FairReport(), 0, btData, 0, NumbersCol::colOpen);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].Text, QStringLiteral("500"));
    // The same "500" must start more than 5 further right than it did as the left half of the
    // pair.
    EXPECT_GT(single[0].Point.x(), pair[0].Point.x() + 5);

    // "Lambs" shows the offspring alone, in their colour.
    Ewes->Events().Initial().Offspring().SetNumber(400);
    // Item 2 is the offspring item, captioned "Lambs" for ewes. The view state is read after the
    // Refresh().
    view->barViewState()->SetItemIndex(2);
    view->Refresh();
    EXPECT_EQ(view->ViewState(), vsOffspring);
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colOpen).Text, QStringLiteral("400"));
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colOpen).TextColor, TFrameNumbers::OffspringColor);
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colAge).Text, QString());
}

TEST_F(NumbersTable, DeathsTypedIntoAnAdultRowBecomeOneDeathOnThe16thUndoneAtOnce)
{
    auto view = Open<TFrameNumbers>(Ewes);
    TypeIntoMobCell(*view->FairReport(), 0, 0, NumbersCol::colDie, QStringLiteral("20"));
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Jul 12 Deaths"));
    // A month code is year times 100 plus month, so 2012 and 7 give 201207.
    TEventSet& july = Ewes->Events().MonthsByCode(201207);
    EXPECT_EQ(july.DeathNumber1(saMain), 20);
    // The total of 20 would also come from several smaller deaths, so the events are counted too,
    // passing over the null ones.
    int deaths = 0;
    for (int i = 0; i < july.Count(); ++i)
        if (!july.Events(i)->IsNull() && july.Events(i)->EventType() == etDeath) {
            ++deaths;
            EXPECT_EQ(july.Events(i)->EventDate(), EncodeDate(2012, 7, 16));
        }
    EXPECT_EQ(deaths, 1);
    view->Refresh();
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colDie).Text, QStringLiteral("20"));
    // 500 opening less 20 deaths leaves 480.
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colClose).Text, QStringLiteral("480"));

    UndoLast();
    // The month is looked up again, so the check does not lean on the july reference still being
    // good after the undo.
    EXPECT_EQ(Ewes->Events().MonthsByCode(201207).DeathNumber1(saMain), 0);
    view->Refresh();
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colDie).Text, QString());
}

TEST_F(NumbersTable, TypedSalesPurchasesAndTransfersReachTheMonth)
{
    struct TCase
    {
        NumbersCol Column;
        const char* Step;
    };
    const TCase cases[] = {{NumbersCol::colBuy, "Edit Aug 12 Purchases"},
                           {NumbersCol::colSell, "Edit Aug 12 Sales"},
                           {NumbersCol::colIn, "Edit Aug 12 Transfers In"},
                           {NumbersCol::colOut, "Edit Aug 12 Transfers Out"}};
    auto view = Open<TFrameNumbers>(Wethers);
    for (const TCase& c : cases) {
        // Row 1 is Aug 12, the month that each step's name must quote.
        TypeIntoMobCell(*view->FairReport(), 0, 1, c.Column, QStringLiteral("25"));
        EXPECT_EQ(LastStep(), QLatin1String(c.Step));
        view->Refresh();
        EXPECT_EQ(Cell(*view, 1, c.Column).Text, QStringLiteral("25")) << c.Step;
    }
    // All four entries stay in the month and cancel out: 300 + 25 - 25 + 25 - 25 = 300.
    EXPECT_EQ(Cell(*view, 1, NumbersCol::colClose).Text, QStringLiteral("300"));
}

// A text that is no count of animals is refused with the message that
// quotes it, in every column the user types counts into, and the farm stays
// as it was to the byte.
TEST_F(NumbersTable, ATextThatIsNoCountIsRefusedWithItsMessageAndChangesNothing)
{
    struct TCase
    {
        const char* Typed;
        const char* Message;
    };
    // The second text is beyond a 32-bit integer and the third beyond a float's largest value,
    // about 3.4e38, yet both must be reported as out of range with the text quoted as typed.
    const TCase cases[] = {
        {"abc", "\"abc\" is not a valid number"},
        {"99999999999", "\"99999999999\" is out of range (at most 1000000)"},
        {"1e39", "\"1e39\" is out of range (at most 1000000)"},
        {"-5", "\"-5\" is out of range (at least 0)"},
    };
    auto view = Open<TFrameNumbers>(Wethers);
    const auto bytes = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    };
    // Taken once, after the view is open, so every refused entry is held against the same state
    // and a change left by an earlier one would show as well.
    const QByteArray before = bytes();
    for (const NumbersCol column : {NumbersCol::colOpen, NumbersCol::colDie, NumbersCol::colBuy,
                                    NumbersCol::colSell, NumbersCol::colIn, NumbersCol::colOut})
        for (const TCase& c : cases) {
            // Cleared for each entry, because the comparison below expects exactly one message.
            UI.Entries.clear();
            // The opening number is typed into the first month only.
            const int row = column == NumbersCol::colOpen ? 0 : 1;
            TypeIntoMobCell(*view->FairReport(), 0, row, column, QLatin1String(c.Typed));
            EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(c.Message)})
                << c.Typed << " in column " << column;
            EXPECT_EQ(bytes(), before) << c.Typed << " in column " << column;
        }
}

TEST_F(NumbersTable, WhatCanBeEdited)
{
    auto view = Open<TFrameNumbers>(Wethers);
    // The opening number of the first run month of a mob that opens on its
    // own; the closing number never.
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colOpen).State, csEditable);
    EXPECT_EQ(Cell(*view, 1, NumbersCol::colOpen).State, csSelectable);
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colClose).State, csSelectable);
    EXPECT_EQ(Cell(*view, 0, NumbersCol::colDate).State, csSelectable);

    // A grazed mob's purchases and sales are shaded and locked.
    Wethers->SetOwnership(osGrazedOn);
    view->Refresh();
    EXPECT_TRUE(Cell(*view, 3, NumbersCol::colBuy).Shaded);
    EXPECT_EQ(Cell(*view, 3, NumbersCol::colBuy).State, csSelectable);
    EXPECT_EQ(Cell(*view, 3, NumbersCol::colSell).State, csSelectable);
    // Deaths and transfers in stay open on a grazed mob; only buying and selling are locked.
    EXPECT_EQ(Cell(*view, 3, NumbersCol::colDie).State, csEditable);
    EXPECT_EQ(Cell(*view, 3, NumbersCol::colIn).State, csEditable);

    // Transfers in to a mob of the farm's own follow the setting.
    Wethers->SetOwnership(osNormal);
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), false);
    view->Refresh();
    EXPECT_EQ(Cell(*view, 3, NumbersCol::colIn).State, csSelectable);
    // The setting lives outside the mob and the view, so it is put back before the checks that
    // follow.
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), true);

    // Months before a young mob exists.
    Wethers->SetMixedAge(false);
    // With a start age of -3 and one month to a row, row 1 stands at -2 and is locked, while row 5
    // stands at 2 and can be edited.
    Wethers->SetStartAge(-3);
    view->Refresh();
    EXPECT_EQ(Cell(*view, 1, NumbersCol::colDie).State, csSelectable);
    EXPECT_EQ(Cell(*view, 1, NumbersCol::colBuy).State, csSelectable);
    EXPECT_EQ(Cell(*view, 5, NumbersCol::colBuy).State, csEditable);

    // Locked: nothing.
    view->SetLocked(true);
    view->Refresh();
    // Row 5 had an editable cell just before, so the lock alone makes the difference here.
    for (int col = 0; col < NumbersCol::ColumnCount; ++col)
        EXPECT_NE(Cell(*view, 5, col).State, csEditable) << col;
}

TEST_F(NumbersTable, ALongTermMixedAgeMobThatDoesNotBalanceWarns)
{
    const QString warning = QStringLiteral("Open and Close numbers not balanced (Long Term, Mixed Age)");
    // The label's text counts only while its toolbar action is visible.
    const auto shown = [&warning](TFrameNumbers& View) {
        for (QAction* action : View.Toolbar()->actions())
            if (action->objectName() == QLatin1String("lblWarningX") && action->isVisible())
                for (QLabel* label : View.findChildren<QLabel*>())
                    if (label->text().endsWith(warning))
                        return true;
        return false;
    };
    Farm->General().SetLongTerm(true);
    auto view = Open<TFrameNumbers>(Ewes);
    EXPECT_FALSE(shown(*view));
    auto* sale = Ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2012, 9, 10));
    sale->Sell().SetAmount(50);
    // The date and amount are set first, then the month sets are rebuilt, and only then is the
    // view refreshed from them.
    Ewes->Events().RefreshSets();
    view->Refresh();
    // Selling 50 of 500 leaves 450 at the close, which no longer matches the opening.
    EXPECT_TRUE(shown(*view));

    Farm->General().SetLongTerm(false);
    view->Refresh();
    // The numbers are still out of balance; the warning goes because the farm is no longer long
    // term.
    EXPECT_FALSE(shown(*view));
}

TEST_F(NumbersTable, TheEventsPanelListsTheEventsBehindTheSelectedCell)
{
    auto* death = Ewes->Events().AddEvent<TDeath>();
    death->SetEventDate(EncodeDate(2012, 8, 5));
    death->Sell().SetAmount(3);
    auto* sale = Ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2012, 8, 20));
    sale->Sell().SetAmount(40);
    Ewes->Events().RefreshSets();
    auto view = Open<TFrameNumbers>(Ewes);
    TFrameAllEventsDisplay* panel = view->EventsPanel();

    ClickMobCell(*view->FairReport(), 0, 1, NumbersCol::colDie);
    EXPECT_EQ(panel->SelObject(), Ewes);
    EXPECT_EQ(panel->MonthCode(), 201208);
    // The deaths column stands for three event types, and the sale in the same month is filtered
    // out, which leaves one entry.
    EXPECT_EQ(panel->Filter(), (TMobEventTypeSet{etDeath, etLost, etFound}));
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Aug 12 Deaths for Ewes"));
    EXPECT_EQ(panel->MenuPanel1()->Count(), 1);

    ClickMobCell(*view->FairReport(), 0, 1, NumbersCol::colDate);
    // An empty filter lets every type through, so the death and the sale are both listed.
    EXPECT_TRUE(panel->Filter().Empty());
    EXPECT_GE(panel->MenuPanel1()->Count(), 2);
}

TEST_F(NumbersTable, ExportsItsTable)
{
    auto view = Open<TFrameNumbers>(Wethers);
    const QString csv = view->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("Open"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Jul 12"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("300"))) << csv.toStdString();
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    // Compared with the count before, since the queue may already hold items.
    EXPECT_EQ(PrintInfo().Items().Count(), before + 1);
    EXPECT_TRUE(UI.Messages().empty());
}

} // namespace

namespace {

// The sample farm's breeding ewes lamb in August and are tailed in October.
TEST_F(NumbersTable, TailingWithoutBirthsIsCountedInItalics)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TMob* ewes = nullptr;
    TEnterpriseList& enterprises = sample->Plans().Plans(0)->Enterprises();
    // Both loops also test ewes, so the search ends at the first mob that qualifies.
    for (int i = 0; i < enterprises.Count() && !ewes; ++i)
        for (int j = 0; j < enterprises.Enterprises(i)->Mobs().Count() && !ewes; ++j)
            if (TMob* mob = enterprises.Enterprises(i)->Mobs().Mobs(j); mob->HasConceptus())
                ewes = mob;
    ASSERT_NE(ewes, nullptr);
    auto view = Open<TFrameNumbers>(ewes);
    int tailed = -1;
    // The row is searched for by its numbers, a month with tailings and no births, and not fixed
    // to a position.
    for (int row = 0; row < view->Data().Count() && tailed < 0; ++row) {
        const TEventSet& events = ewes->Events().MonthsByCode(view->Data().Rows(row).Code);
        if (events.BirthNumber() == 0 && events.TailNumber() > 0)
            tailed = row;
    }
    // A search that finds nothing leaves -1, which must not be used as a row below.
    ASSERT_GE(tailed, 0);
    const std::vector<TColoredText> pair =
        DrawnTexts(*view->FairReport(), 0, btData, tailed, NumbersCol::colBorn);
    ASSERT_FALSE(pair.empty());
    // The last text is the offspring's, whether or not an adult number is drawn before it.
    EXPECT_TRUE(pair.back().Italic);
    EXPECT_EQ(pair.back().Color, ColorToQColor(TFrameNumbers::OffspringColor));

    view->barViewState()->SetItemIndex(2);
    view->Refresh();
    // With the offspring shown alone, the italics must be on the cell itself and not just on one
    // drawn part.
    const TMobCell cell = MobCell(*view->FairReport(), 0, btData, tailed, NumbersCol::colBorn);
    EXPECT_TRUE(cell.Italic);
    EXPECT_FALSE(cell.Text.isEmpty());
}

} // namespace
