/*
 * Drives the farm's views as a user would and checks both what they show and what they do to the
 * farm. Most tests use the FarmPages fixture: they open a page by its caption in a real main
 * window, set a field, call its validate handler and then read the farm, the undo log and the
 * messages. Grid texts are read through CellText, which asks the band's own handler instead of
 * looking at painted output. The view map and the prices view are tested without a main window.
 * Refusals are checked by comparing the farm's whole stream before and after.
 */
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/tests/CellExists.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "livestock/Exclusions.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "shell/main/MainModes.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/farm/FrameCompareOpex.h"
#include "views/farm/FrameCompareProfitability.h"
#include "views/farm/FrameFarmExclusions.h"
#include "views/farm/FrameFarmOpex.h"
#include "views/farm/FrameFarmPasture.h"
#include "views/farm/FrameFarmProfitability.h"
#include "views/farm/FrameFarmProperties.h"
#include "views/farm/FrameFarmStock.h"
#include "views/farm/FrameFarmStockByMob.h"
#include "views/farm/FrameFarmSummary.h"
#include "views/farm/FrameFarmSupplyDemand.h"
#include "views/farm/FrameOpex.h"
#include "views/farm/FramePrices.h"
#include "views/farm/FrameProfitability.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A cell of a grid as its handlers fill it.
QString CellText(TFairReport& Grid, TBandType Band, int Group, int Col, int Row, bool* Shaded = nullptr,
                 bool* Editable = nullptr)
{
    TReportCell cell(&Grid);
    cell.SetBandType(Band);
    cell.SetGroup(Group);
    cell.SetCol(Col);
    cell.SetRow(Row);
    // The grid may have no band holding this cell; then no handler runs and the cell comes back as
    // it was constructed.
    if (TFairReportBand* band = BandWithCell(Grid, Group, Band, Row, Col))
        band->GetCell(cell);
    if (Shaded)
        *Shaded = cell.Shaded();
    if (Editable)
        *Editable = cell.State() == csEditable;
    return cell.Text();
}

TEST(FarmViews, EachCaptionOpensItsClassByKind)
{
    TViewMap map;
    RegisterFarmViews(map);
    struct TCase
    {
        const char* Caption;
        char Kind;
        TViewFrameClass Class;
    };
    // The trailing spaces are part of the captions and tell views apart: for kind A,
    // "Profitability" opens TFrameProfitability and "Profitability " opens
    // TFrameCompareProfitability. Trimming them would break the lookup.
    const TCase cases[] = {
        {"Farm", 'A', ClassOfFrame<TFrameFarmSummary>()},
        {"Farm", 'F', ClassOfFrame<TFrameFarmSummary>()},
        {"Pasture", 'A', ClassOfFrame<TFrameFarmPasture>()},
        {"Pasture", 'F', ClassOfFrame<TFrameFarmPasture>()},
        {"Stock", 'A', ClassOfFrame<TFrameFarmStock>()},
        {"Stock by Class", 'F', ClassOfFrame<TFrameFarmStock>()},
        {"Stock by Mob", 'F', ClassOfFrame<TFrameFarmStockByMob>()},
        {"Supply/Demand ", 'A', ClassOfFrame<TFrameFarmSupplyDemand>()},
        {"Operating Expenses", 'A', ClassOfFrame<TFrameCompareOpex>()},
        {"Operating Expenses", 'F', ClassOfFrame<TFrameFarmOpex>()},
        {"Operating Expenses", 'P', ClassOfFrame<TFrameOpex>()},
        {"Profitability", 'A', ClassOfFrame<TFrameProfitability>()},
        {"Profitability", 'P', ClassOfFrame<TFrameProfitability>()},
        {"Profitability", 'F', ClassOfFrame<TFrameFarmProfitability>()},
        {"Profitability ", 'A', ClassOfFrame<TFrameCompareProfitability>()},
        {"Prices", 'F', ClassOfFrame<TFramePrices>()},
        {"Properties", 'F', ClassOfFrame<TFrameFarmProperties>()},
        {"Exclusions", 'F', ClassOfFrame<TFrameFarmExclusions>()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Caption) + " " + c.Kind);
        const TViewFrameClass found = map.ClassOf(QLatin1String(c.Caption), QLatin1Char(c.Kind));
        ASSERT_TRUE(found);
        std::unique_ptr<TViewFrame> view(found.Create(nullptr));
        // The first check compares the created view with the class the table expects, the second
        // with the class the map itself returned.
        EXPECT_TRUE(c.Class.IsInstance(view.get()));
        EXPECT_TRUE(found.IsInstance(view.get()));
    }
    // Spelt without the trailing space, so it is a different caption from the one in the table.
    EXPECT_FALSE(map.ClassOf(QStringLiteral("Supply/Demand"), QLatin1Char('P')))
        << "the plan's own view is not here";
}

// The farm's pages in the main window, on a farm run and shown over the
// twelve months from July 2014.
class FarmPages : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        // The window has to exist before its view map can take the farm's views.
        Start();
        RegisterFarmViews(Window->ViewMap());
        Farm = &AddSample();
        Clock.AdvanceSeconds(1);
    }
    // Shows the farm, chooses the page and returns the displayed view as a T, or nullptr if
    // another class came up. A function returning a value cannot use ASSERT, so the failure is
    // only recorded here and each caller must stop on nullptr itself.
    template<class T> T* Open(const QString& Caption)
    {
        Show(Farm);
        Choose(Caption);
        Clock.AdvanceSeconds(1);
        auto* view = dynamic_cast<T*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return view;
    }
    void Undo() const
    {
        // Brings the button's state up to date with the undo log first, because triggering a
        // disabled action does nothing.
        Window->RefreshControls();
        ASSERT_TRUE(Window->Command(QStringLiteral("btnUndo"))->isEnabled());
        Window->Command(QStringLiteral("btnUndo"))->trigger();
    }

    TManualClock Clock;
    TFarm* Farm = nullptr;
};

// The list starts at the run's own first month, so an item's index is the number of months to
// move: item 2 from July 2014 gives September, 201409. The run keeps its twelve months, and a
// single undo brings July back.
TEST_F(FarmPages, TheStartMonthTwoDownMovesTheRunOnTwoMonthsInOneStep)
{
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->StartMonthField()->Items().mid(0, 3), (QStringList{"July", "August", "September"}));
    const int steps = UndoLog.RatifiedCount();
    view->StartMonthField()->SetItemIndex(2);
    view->edtStartMonthValidate();
    const TMonthRange& run = Farm->Cal()->Run();
    EXPECT_EQ(run.Start1Code(), 201409);
    EXPECT_EQ(run.Count(), 12);
    EXPECT_EQ(UndoLog.RatifiedCount(), steps + 1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Change Start Month"));
    Undo();
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201407);
}

// List positions are not class numbers: class 1 stands at item 4, and item 1 stands for class 2.
// Both directions are checked, from farm to list and from list to farm.
TEST_F(FarmPages, TheFarmClassListStandsForTheClassNumbers)
{
    Farm->SetFarmClass(1);
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FarmClassField()->ItemIndex(), 4);
    EXPECT_EQ(view->FarmClassField()->Items().at(4), QStringLiteral("SI Finishing Breeding"));
    view->FarmClassField()->SetItemIndex(1);
    view->edtFarmClassValidate();
    EXPECT_EQ(Farm->FarmClass(), 2) << "NI Intensive Finishing";
}

TEST_F(FarmPages, ThePropertiesFollowTheFarm)
{
    // With no name to show, the caption has to fall back to a general one.
    Farm->SetName(QString());
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Caption(), QStringLiteral("Farm Properties"));
    EXPECT_TRUE(view->AusModelBox()->isHidden()) << "only in diagnostics";
    EXPECT_FALSE(view->StartMonthField()->ReadOnly());

    // A display range that does not begin at the run's start fixes both.
    Farm->Cal()->Display().SetStart1Code(201408);
    // Eleven months from August still end in June 2015, as the run does, so only the start
    // differs.
    Farm->Cal()->Display().SetCount(11);
    DiagnosticsMode = true;
    view->Refresh();
    EXPECT_TRUE(view->StartMonthField()->ReadOnly());
    EXPECT_TRUE(view->StartYearField()->ReadOnly());
    EXPECT_FALSE(view->AusModelBox()->isHidden());
}

TEST_F(FarmPages, AStartYearOutsideTheCalendarIsRefused)
{
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    // The farm's whole stream, so that a change anywhere in it shows and not only one to the run.
    const auto bytes = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    };
    const QByteArray before = bytes();
    // The run's twelve months from July end in June of the next year: the
    // last start year whose run ends within 2100 is 2099; the first is 1900.
    for (const int year : {1899, 2101, 2100, 99, 10000}) {
        SCOPED_TRACE(year);
        // Messages gather over the loop; clearing them makes the count below that of this year
        // alone.
        UI.Entries.clear();
        view->StartYearField()->SetAsInteger(year);
        view->edtStartYearValidate();
        EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201407) << "nothing moves";
        EXPECT_EQ(bytes(), before);
        // The field must not keep the refused year but show the farm's own again.
        EXPECT_EQ(view->StartYearField()->AsInteger(), 2014);
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().front().contains(QString::number(year)));
        EXPECT_TRUE(Messages().front().contains(QStringLiteral("1900 to 2100")))
            << Messages().front().toStdString();
        EXPECT_TRUE(Messages().front().contains(QStringLiteral("2099"))) << Messages().front().toStdString();
    }
    // The two outermost years that are accepted.
    for (const int year : {2099, 1900}) {
        SCOPED_TRACE(year);
        UI.Entries.clear();
        view->StartYearField()->SetAsInteger(year);
        view->edtStartYearValidate();
        // Only the year moves and July stays: 2099 gives 209907 and 1900 gives 190007.
        EXPECT_EQ(Farm->Cal()->Run().Start1Code(), year * 100 + 7);
        // Lets outstanding changes finish first, so that a message they raise is caught by the
        // next check.
        SettleChanges();
        EXPECT_EQ(Messages(), QStringList()) << "every month of the run can be kept";
    }
    view->StartYearField()->SetAsInteger(2016);
    view->edtStartYearValidate();
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201607);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Change Start Year"));
}

// A start year typed past the years a run lies within is refused with the
// year the user typed, not the limit the field holds a number to, and the
// farm stays where it was: 1899 had moved it to 1900 without a word.
TEST_F(FarmPages, AStartYearTypedPastTheRunsYearsIsRefusedWithTheYearTyped)
{
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    // Qt gives no widget the keyboard focus while its window is inactive, and the checks on
    // focusWidget below rely on it.
    ASSERT_TRUE(WaitForActive(Window.get()));
    QLineEdit* edit = view->StartYearField()->Editor();
    const QByteArray before = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    }();
    // One year above the range, one below, and 2100, which lies within the range but would have
    // the run end in June 2101.
    for (const QString& typed : {QStringLiteral("2150"), QStringLiteral("1899"), QStringLiteral("2100")}) {
        SCOPED_TRACE(typed.toStdString());
        UI.Entries.clear();
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // The year shown goes, key by key, as a user clears it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // Four keys for the four digits of 2014.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ASSERT_EQ(edit->text(), QString());
        for (const QChar key : typed) {
            // Asked again before each key, since a refresh in the middle of typing could replace
            // the field or take its focus.
            ASSERT_EQ(QApplication::focusWidget(), edit) << "the field is still there";
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Exactly one message: Return must not have the same year refused twice.
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages().front(), typed + QStringLiteral(" is not a start year: the run lies within the "
                                                             "years 1900 to 2100, so it starts between 1900 "
                                                             "and 2099."));
        EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201407) << "nothing moves";
        TStream stream;
        Farm->WriteStream(stream);
        EXPECT_EQ(stream.Data(), before);
        EXPECT_EQ(edit->text(), QStringLiteral("2014"));
    }
}

// The start month moves the run on by going through the months after its
// end: no move may take them past December 2100. Refused, the farm is as it
// was and the list shows the start again.
TEST_F(FarmPages, AStartMonthThatWouldTakeTheRunPastDecember2100IsRefused)
{
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    view->StartYearField()->SetAsInteger(2099);
    view->edtStartYearValidate();
    // July 2099 and eleven months more: June 2100.
    ASSERT_EQ(Farm->Cal()->Run().LastCode(), 210006);
    // The list has to count from the new start before items are picked from it.
    view->Refresh();
    const auto bytes = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    };
    const QByteArray before = bytes();
    const int steps = UndoLog.RatifiedCount();
    UI.Entries.clear();
    // Item 7 counted from July 2099 is February 2100, whose twelve months would end in January
    // 2101.
    view->StartMonthField()->SetItemIndex(7);
    view->edtStartMonthValidate();
    EXPECT_EQ(Messages(), QStringList{TFarm::RunEndsTooLateMessage()});
    EXPECT_EQ(bytes(), before);
    // A refusal must leave no step behind for the user to undo.
    EXPECT_EQ(UndoLog.RatifiedCount(), steps);
    EXPECT_EQ(view->StartMonthField()->ItemIndex(), 0);
    // One month less is the furthest start possible: January 2100, ending in December 2100.
    view->StartMonthField()->SetItemIndex(6);
    view->edtStartMonthValidate();
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 210001);
    EXPECT_EQ(Farm->Cal()->Run().LastCode(), 210012) << "the last month a run keeps";
}

TEST_F(FarmPages, ExclusionsHaveASeasonAColumnAndToggleInOneStep)
{
    // Set before the page is opened, since the view is looked up by its caption in the window.
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    auto* view = Open<TFrameFarmExclusions>(QStringLiteral("Exclusions"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->Grid();
    // A season goes by the year it ends in, so July 2014 to June 2015 is 2015 and its heading
    // reads 2014-15.
    EXPECT_EQ(view->Years(), std::vector<int>{2015}) << "July to June is one season";
    EXPECT_EQ(CellText(grid, btColHeader, 0, 2, 0), QStringLiteral("2014-15"));
    // The group and label columns, then one column for the season.
    EXPECT_EQ(grid.Data().ColCount(), 3);

    bool shaded = false;
    bool editable = true;
    // Three reproduction rows in each of three blocks. The rows between them, such as 6, are left
    // out because they can be edited.
    for (const int row : {3, 4, 5, 7, 8, 9, 11, 12, 13}) {
        CellText(grid, btData, 0, 2, row, &shaded, &editable);
        EXPECT_TRUE(shaded && !editable) << "reproduction row " << row;
    }
    CellText(grid, btData, 0, 2, 6, &shaded, &editable);
    EXPECT_TRUE(editable && !shaded) << "sheep financial";

    // The main window opened the view's step; the toggle is the one change.
    const int steps = UndoLog.RatifiedCount();
    // A cell made by hand stands in for the user's tick: it carries the position and the new
    // value, and RaiseAfterEdit hands it to the view as the grid would.
    TReportCell edit(&grid);
    edit.SetBandType(btData);
    edit.SetCol(2);
    edit.SetRow(6);
    edit.SetAsBoolean(true);
    grid.RaiseAfterEdit(grid.Data(), edit);
    // The grid row serves as the exclusion's index. The next line reads the same flag by month:
    // January 2015 lies in season 2015.
    EXPECT_TRUE(Farm->Exclusions().ByIndexAndYear(6, 2015));
    EXPECT_TRUE(Farm->Exclusions().Sheep().Financial(201501));
    EXPECT_EQ(UndoLog.RatifiedCount(), steps + 1);
    // The cell still carries true and only the row changes, so a view that did not check the row
    // would set this exclusion.
    edit.SetRow(4);
    grid.RaiseAfterEdit(grid.Data(), edit);
    EXPECT_FALSE(Farm->Exclusions().ByIndexAndYear(4, 2015)) << "reproduction rows take nothing";
    // One undo has to clear row 6. Had the edit of row 4 made a step too, this undo would take
    // that one back and leave row 6 set.
    Undo();
    EXPECT_FALSE(Farm->Exclusions().ByIndexAndYear(6, 2015));

    // Twelve months from January fall in two seasons.
    for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()})
        range->SetStart1Code(201501);
    view->Refresh();
    // January to June belong to season 2015, July to December to 2016, so a second season column
    // appears at index 3.
    EXPECT_EQ(view->Years(), (std::vector<int>{2015, 2016}));
    EXPECT_EQ(CellText(grid, btColHeader, 0, 3, 0), QStringLiteral("2015-16"));
}

// The header's column lines stand over the table's: "Exclude" over the
// group and label columns together, each season over its own column, with
// one season shown and with two.
TEST_F(FarmPages, ExclusionsHeaderLinesStandOverTheTableLines)
{
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    auto* view = Open<TFrameFarmExclusions>(QStringLiteral("Exclusions"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->Grid();
    // The first start gives one season and the second gives two.
    for (const int start : {201407, 201501}) {
        SCOPED_TRACE(start);
        for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()})
            range->SetStart1Code(start);
        view->Refresh();
        // Painting the grid into a pixmap makes it lay its cells out, which the rectangles below
        // need.
        grid.grab();
        TFairReportBand& header = *grid.BandOf(0, btColHeader);
        TFairReportBand& data = *grid.BandOf(0, btData);
        ASSERT_EQ(data.ColCount(), static_cast<int>(view->Years().size()) + 2);
        const QRect exclude = grid.CellRect(header, 0, 0, true);
        // Empty rectangles could agree with each other and prove nothing, so a real width is
        // required first.
        ASSERT_GT(exclude.width(), 0) << "the grid drawn";
        EXPECT_EQ(exclude.left(), grid.CellRect(data, 0, 0, false).left());
        EXPECT_EQ(exclude.right(), grid.CellRect(data, 1, 0, false).right()) << "the labels' right line";
        // Columns 0 and 1 were covered by "Exclude"; the seasons begin at 2.
        for (int col = 2; col < data.ColCount(); ++col) {
            const QRect season = grid.CellRect(header, col, 0, true);
            const QRect below = grid.CellRect(data, col, 0, false);
            EXPECT_EQ(season.left(), below.left()) << "season column " << col;
            EXPECT_EQ(season.right(), below.right()) << "season column " << col;
        }
    }
}

TEST(FarmPricesView, ShowsFourTabsNamesTheClassesAndRemembersItsTab)
{
    QStringList names;
    {
        // The first view lives only in this block. It is gone before the next one is made, so the
        // tab must be remembered somewhere outside the view.
        TFramePrices view;
        view.Refresh();
        TFairReport& grid = *view.FairReport();
        ASSERT_EQ(grid.GroupCount(), 4);
        for (int i = 0; i < 4; ++i)
            names << grid.Groups(i).Caption();
        EXPECT_EQ(names, (QStringList{"Animal Health", "Wool", "Velvet", "Other"}));
        // The tab has room for thirty names, ten to a column, with the names in every second
        // column: class 23 stands in column 4, row 3. A shorter class list is checked as far as it
        // goes.
        const int classes = std::min(StockClassList.Count(), 30);
        for (int i = 0; i < classes; ++i)
            EXPECT_EQ(CellText(grid, btData, 0, 2 * (i / 10), i % 10), StockClassList.Items(i)->Name()) << i;
        EXPECT_EQ(CellText(grid, btData, 1, 1, 4), QStringLiteral("Superfine Lamb"));
        EXPECT_EQ(CellText(grid, btData, 3, 3, 3), QStringLiteral("%"));
        // The price cells store nothing, so they take no typing.
        bool editable = true;
        for (const int group : {1, 2}) {
            CellText(grid, btData, group, 2, 1, nullptr, &editable);
            EXPECT_FALSE(editable) << group;
        }
        grid.SetSelGroup(2);
    }
    TFramePrices next;
    EXPECT_EQ(next.FairReport()->SelGroup(), 2);
    // The remembered tab outlives the view, so it is put back to the first for whatever opens the
    // prices next.
    next.FairReport()->SetSelGroup(0);
}

} // namespace
