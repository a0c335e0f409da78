/*
 * Opens the farm report views on copies of a sample farm and checks what they show: grid cell
 * texts, plots, foot notes, print queue and PDF. The fixture supplies one open farm; a test may
 * then edit its Actual or Plan, add farms, open a view on one farm or on all of them, and read
 * cells back through the helpers at the top. Where data changes under an open view, Refresh comes
 * before the next read. The farm list, print queue and saved text size are reached through
 * program-wide accessors, so tests compare queue counts with a starting count or put settings
 * back.
 */
#include "controls/FairReport.h"
#include "controls/PrintDevice.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/FarmData.h"
#include "core/farm/Target.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "finance/dump/DumpCommand.h"
#include "finance/reports/ProfitabilityFarm.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/StockClassSchemeList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/LandEvent.h"
#include "pasture/land/Paddock.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/dialogs/Select.h"
#include "shell/main/Guard.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/ShellTestTools.h"
#include "views/farm/FrameCompareOpex.h"
#include "views/farm/FrameCompareProfitability.h"
#include "views/farm/FrameFarmOpex.h"
#include "views/farm/FrameFarmPasture.h"
#include "views/farm/FrameFarmStock.h"
#include "views/farm/FrameFarmStockByMob.h"
#include "views/farm/FrameFarmSummary.h"
#include "views/farm/FrameFarmSupplyDemand.h"
#include "views/farm/FrameOpex.h"
#include "views/farm/FrameProfitability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The defaults, empty text and upright, are also what a read of a missing cell returns, so the two
// cannot be told apart by value.
struct TCellRead
{
    QString Text;
    bool Italic = false;
};

// A cell of the grid; one the grid does not have fails the test, so that
// a check of an empty text cannot pass on a missing row.
TCellRead ReadCell(TFairReport& Grid, TBandType Band, int Group, int Col, int Row)
{
    // The cell is both question and answer: band type, group, column and row are the address, and
    // GetCell writes the text and style into the same object. All four are therefore set before
    // the call.
    TReportCell cell(&Grid);
    cell.SetBandType(Band);
    cell.SetGroup(Group);
    cell.SetCol(Col);
    cell.SetRow(Row);
    // GetCell is called through this pointer, so a null band has to return first. This call takes
    // the row before the column, the reverse of ReadCell's own order.
    TFairReportBand* band = BandWithCell(Grid, Group, Band, Row, Col);
    if (!band)
        return {};
    band->GetCell(cell);
    return {cell.Text(), cell.Italic()};
}

// The column comes before the row. Both are plain ints, so a swapped pair compiles and reads
// another cell.
QString DataText(TFrameReport& View, int Group, int Col, int Row)
{
    return ReadCell(*View.FairReport(), btData, Group, Col, Row).Text;
}

// The texts of a row's month cells (from column First on).
QStringList RowTexts(TFrameReport& View, int Group, int Row, int First, int Count)
{
    // Blank cells are kept as empty strings, so index i always stands for column First + i: with
    // First 3, entry 2 is column 5. Tests rely on this to tell which month is blank.
    QStringList texts;
    for (int i = 0; i < Count; ++i)
        texts << DataText(View, Group, First + i, Row);
    return texts;
}

// An empty list counts as all empty, because all_of holds for no elements. The callers pass lists
// of 12 or 13 texts, so a true result there does mean blank cells.
bool AllEmpty(const QStringList& Texts)
{
    return std::all_of(Texts.begin(), Texts.end(), [](const QString& Text) { return Text.isEmpty(); });
}

// Answers the "Select Mobs to Print" dialog that the next call opens, and
// keeps its title and items. Nothing happens when no dialog opens.
class TSelectAnswer
{
public:
    // Create it just before the call that opens the dialog and keep it alive through that call.
    // The zero timer fires only once an event loop runs, and the loop that runs is the modal
    // dialog's own; the calling code is blocked by then and could not answer for itself.
    explicit TSelectAnswer(std::function<void(TfrmSelect&)> Answer)
    {
        QTimer::singleShot(0, &FContext, [this, Answer = std::move(Answer)] {
            // The cast gives null both when no modal window is up and when the active one is of
            // another type, so neither is answered.
            auto* dialog = dynamic_cast<TfrmSelect*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            Title = dialog->windowTitle();
            for (int i = 0; i < dialog->Count(); ++i)
                Items << dialog->CheckListBox1()->item(i)->text();
            // The answer comes last because it normally closes the dialog; title and items have
            // been copied out by then.
            Answer(*dialog);
        });
    }

    // Both stay empty if no matching dialog was up when the timer fired, so comparing the title
    // also proves that the dialog opened.
    QString Title;
    QStringList Items;

private:
    // The timer is tied to this object. Qt drops a pending call when its context object is
    // destroyed, so the captured this is not used after the answer has gone out of scope.
    QObject FContext;
};

// The lines under a grid's table, read as one text.
QString FootText(TFairReport& Grid)
{
    // A note broken at spaces into several rows reads back as the original sentence, because the
    // rows are joined by one space. A grid without foot rows gives an empty text.
    QStringList lines;
    for (int row = 0; row < Grid.FootNote().RowCount(); ++row)
        lines << ReadCell(Grid, btFootNote, 0, 0, row).Text;
    return lines.join(QLatin1Char(' '));
}

// The standard sample farm open in the program, its Actual a copy of its
// Plan: twelve months from July.
class FarmReports : public TShellTest
{
protected:
    // The stock class schemes are loaded before the farm is opened, and the destructor clears the
    // list again. A constructor cannot stop a test with an ASSERT, so each test begins by checking
    // that Farm is not null.
    FarmReports()
    {
        LoadStockClassSchemes();
        Farm = OpenSample(QStringLiteral("Sample"));
    }
    ~FarmReports() override { StockClassSchemes.Clear(); }

    // Opens a fresh copy of the sample file under the given name, with the sample's own suffix,
    // and returns null after recording a failure. Each name should be used once per folder:
    // QFile::copy does not overwrite, so a second call with the same name would open the earlier
    // file.
    TFarm* OpenSample(const QString& Name)
    {
        const QString path = FarmFolder() + QLatin1Char('/') + Name + QLatin1Char('.') +
                             QFileInfo(QStringLiteral(RUVELO_SAMPLE_FARM)).suffix();
        QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), path);
        TFarm* farm = FarmData().OpenFarm(path);
        // An EXPECT followed by a return, because the ASSERT macros only work in functions that
        // return void.
        EXPECT_NE(farm, nullptr);
        if (!farm)
            return nullptr;
        // All copies come from one file, so each gets its own name here to tell the farms apart in
        // reports that list several of them.
        farm->SetName(Name);
        farm->Plans().Normalise(true);
        // Brings the range shared by all farms up to date with the new one. Tests that later move
        // a farm's run call it again for the same reason.
        FarmData().UpdateRunRange();
        return farm;
    }
    // Both accessors dereference without a check, so they may be used only after Farm and its
    // scenarios are known to exist.
    TPlan& Plan() const { return *Farm->Plans().Plan(); }
    TPlan& Actual() const { return *Farm->Plans().Actual(); }

    // The view gets its size before its object, so it already has its width when it is first
    // filled. It is not shown here; tests that look at painted pixels call show themselves. The
    // caller owns the result and can destroy it early with reset.
    template<class TView> std::unique_ptr<TView> Open(TUndoObject* Object)
    {
        auto view = std::make_unique<TView>();
        view->resize(1200, 900);
        view->SetSelObject(Object);
        return view;
    }

    // Handed out by FarmData and not deleted here. It stays null when the sample could not be
    // opened.
    TFarm* Farm = nullptr;
};

// The page of a stock report's group by title; -1 when none.
int PageOf(const std::vector<TStockReportGroup>& Groups, const QString& Title)
{
    // The match is exact and the first one wins. The index found serves for the report's groups
    // and for the grid's groups alike, since both run in the same order; callers must rule out -1
    // before using it as an index.
    for (std::size_t i = 0; i < Groups.size(); ++i)
        if (Groups[i].Title == Title)
            return static_cast<int>(i);
    return -1;
}

// A class of stock is added to the Actual alone while the view is already open, which checks both
// that a refresh picks it up and that the Plan's side of its page stays blank instead of showing
// zeros.
TEST_F(FarmReports, AClassOnlyTheActualHasGetsAPageWithEmptyPlanRows)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStock>(Farm);
    // Counted before the edit, so that it is also the index at which the new class must appear:
    // with 5 classes before, the sixth page has index 5.
    const int classes = static_cast<int>(view->Report().Groups().size());
    TEnterprise* deer = Actual().Enterprises().FindOrCreateEnterprise(spDeer);
    TMob* hinds = deer->Mobs().AddSpeciesItem(spDeer);
    hinds->Names().SetByCode(Farm->Cal()->Run().Start1Code(), QStringLiteral("Hinds"));
    hinds->Events().Initial().SetBaseNumber(40);
    hinds->Events().Initial().Adult().SetLiveWt(100);
    // The farm is marked as changed first and the view refreshed second; the other way round the
    // view would be filled before the change was announced.
    Farm->TouchAll();
    view->Refresh();

    const auto& groups = view->Report().Groups();
    ASSERT_EQ(static_cast<int>(groups.size()), classes + 1) << "after the Plan's classes";
    const int page = classes;
    EXPECT_EQ(view->FairReport()->Groups(page).Caption(), groups.back().Caption);
    // Column 2 is the first month and row 0 the Actual's number, so this is the base number of 40
    // set above.
    EXPECT_EQ(DataText(*view, page, 2, 0), QStringLiteral("40"));
    // The rows run in pairs, the Actual on the even row and the Plan on the odd row below it: 0
    // and 1, 2 and 3, 4 and 5, 6 and 7.
    for (const int row : {1, 3, 5, 7})
        EXPECT_TRUE(AllEmpty(RowTexts(*view, page, row, 2, 12))) << "Plan row " << row;
    // The plot's series follow the same rule as the cells: no Plan means a series without points,
    // not a line along zero.
    EXPECT_TRUE(groups.back().LiveWeight.Plan.empty());
    EXPECT_FALSE(groups.back().LiveWeight.Actual.empty());
}

TEST_F(FarmReports, BeefGainsInKilogramsSheepGainsInGrams)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStock>(Farm);
    const auto& groups = view->Report().Groups();
    const int cows = PageOf(groups, QStringLiteral("Cow"));
    const int ewes = PageOf(groups, QStringLiteral("Ewe"));
    ASSERT_GE(cows, 0);
    ASSERT_GE(ewes, 0);
    // Column 0 of row 5 carries the unit of the gain rows. The unit depends on the class on the
    // page, so two pages of one report differ.
    EXPECT_EQ(DataText(*view, cows, 0, 5), QStringLiteral("kg/d"));
    EXPECT_EQ(DataText(*view, ewes, 0, 5), QStringLiteral("g/d"));
    // The first pattern wants exactly one decimal, as in 0.8 or -0.3; the second wants none, so
    // 185 passes and 185.0 does not. The optional minus admits months in which animals lose
    // weight.
    const QString decimals = QStringLiteral("^-?\\d+\\.\\d$");
    const QString whole = QStringLiteral("^-?\\d+$");
    // Blank gains are allowed below, so a report that showed none at all would pass every pattern
    // check. The two counters prove that at least one figure of each kind was tested.
    int beefShown = 0;
    int sheepShown = 0;
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // Row 4 is the Actual's gain and row 5 the Plan's.
        for (const int row : {4, 5}) {
            const QString beef = DataText(*view, cows, 2 + m, row);
            if (!beef.isEmpty()) {
                ++beefShown;
                EXPECT_TRUE(QRegularExpression(decimals).match(beef).hasMatch()) << beef.toStdString();
            }
            const QString sheep = DataText(*view, ewes, 2 + m, row);
            if (!sheep.isEmpty()) {
                ++sheepShown;
                EXPECT_TRUE(QRegularExpression(whole).match(sheep).hasMatch()) << sheep.toStdString();
            }
        }
        // Unlike the gains, the ewes' intake is tested without a check for blank, so it must be
        // shown in all twelve months: an empty text fails the pattern.
        const QString intake = DataText(*view, ewes, 2 + m, 6);
        EXPECT_TRUE(QRegularExpression(decimals).match(intake).hasMatch()) << intake.toStdString();
    }
    EXPECT_GT(beefShown, 0) << "no beef gain shown";
    EXPECT_GT(sheepShown, 0) << "no sheep gain shown";
}

TEST_F(FarmReports, MonthsWithoutAnimalsAtTheirEndStayBlank)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStock>(Farm);
    const auto& groups = view->Report().Groups();
    // Somewhere some class is empty at some month's end (lambs before
    // their birth, or stock sold): every figure of that month is blank.
    bool found = false;
    // Row 0, the Actual's number, decides. Where it is blank the Actual's other rows, 2, 4 and 6,
    // must be blank too. The reverse is not asked: a month with animals may still lack one of the
    // figures.
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int m = 0; m < 12; ++m)
            if (DataText(*view, static_cast<int>(g), 2 + m, 0).isEmpty()) {
                found = true;
                for (const int row : {2, 4, 6})
                    EXPECT_TRUE(DataText(*view, static_cast<int>(g), 2 + m, row).isEmpty())
                        << groups[g].Caption.toStdString() << " month " << m << " row " << row;
            }
    // Without a blank month the loops above would have checked nothing and passed.
    EXPECT_TRUE(found) << "the sample has a month without some class";
}

TEST_F(FarmReports, TheCombinedReportWarnsWhileAFarmMissesTheRange)
{
    ASSERT_NE(Farm, nullptr);
    // The view takes either one farm or the whole farm data; given the latter it builds the
    // combined report.
    auto view = Open<TFrameFarmStock>(&FarmData());
    EXPECT_TRUE(view->Caption().startsWith(QStringLiteral("Combined "))) << view->Caption().toStdString();
    EXPECT_EQ(view->FairReport()->FootNote().RowCount(), 0);
    ASSERT_FALSE(view->Report().Groups().empty());
    // Fills the plot's series and shading, so it has to run before ShadeEnd and PlotData are read.
    view->FillPlotData(0, 0);
    EXPECT_FLOAT_EQ(view->ShadeEnd(), static_cast<float>(view->Sources()->Days())) << "all shaded";
    EXPECT_FALSE(view->PlotData(TFrameFarmReport::plActual).HighestValue() <= 0);

    // A second farm a month later leaves the first month of the shared range.
    TFarm* late = OpenSample(QStringLiteral("Late"));
    ASSERT_NE(late, nullptr);
    // Extending by a number and dropping the same number from the front keeps the run's length and
    // moves it on. The number counts months, in spite of the name DropFirstYear: with 1, a run
    // from July to June becomes August to July.
    late->SetExtensionSourcesFromSelf();
    late->Extend(1);
    late->DropFirstYear(1);
    FarmData().UpdateRunRange();
    // Asserted on the farm data before the view is looked at, so a missing note below points to
    // the report and not to the set-up.
    ASSERT_TRUE(FarmData().RangeWarning());
    view->Refresh();
    ASSERT_EQ(view->FairReport()->FootNote().RowCount(), 1);
    EXPECT_EQ(ReadCell(*view->FairReport(), btFootNote, 0, 0, 0).Text,
              QStringLiteral("NB: One or more farms do not cover the whole reporting period."));
}

TEST_F(FarmReports, PrintingAndExportTakeEveryPage)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStock>(Farm);
    const auto& groups = view->Report().Groups();
    ASSERT_GE(groups.size(), 2u);

    // The export is checked by title: filter keeps the lines that contain the text anywhere, so a
    // title counts wherever it stands in its line.
    QStringList lines;
    view->GetCSV1(lines);
    for (const TStockReportGroup& group : groups)
        EXPECT_TRUE(lines.filter(group.Title).size() > 0) << group.Title.toStdString();

    // The queue belongs to the whole program, so what counts is the growth from here and not the
    // total.
    const int before = PrintInfo().Items().Count();
    TSelectAnswer everyPage([](TfrmSelect& Dialog) {
        Dialog.btnSelectAllClick();
        Dialog.btnOK()->click();
    });
    // The choice is made in this call and remembered by the view; AddToPrintQueue then queues the
    // chosen pages. The answer above must already be waiting, since this call does not return
    // until the dialog is closed.
    ASSERT_TRUE(view->ChooseGroupsToPrint());
    view->AddToPrintQueue(true);
    EXPECT_EQ(PrintInfo().Items().Count() - before, static_cast<int>(groups.size())) << "a block a page";
    // Printing uses the same grid as the screen, so the height of the header rows is read again
    // after it.
    EXPECT_EQ(view->FairReport()->Groups(0).GroupHeader().RowHeight(), 15) << "back to the screen's rows";
}

// A print that fails on the way (its pictures cannot be written) passes
// the error on and still gives the screen back its header rows.
TEST_F(FarmReports, AFailedPrintGivesTheScreenBackItsHeaderRows)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStock>(Farm);
    TFairReport& grid = *view->FairReport();
    const QString folder = PrintInfo().Folder();
    // The print folder is replaced by an ordinary file of the same name. Nothing can then be
    // created below that path, which makes the print fail on its way.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        // The inner block closes the file before the print starts; the empty file itself stays on
        // disk.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_ANY_THROW(view->AddToPrintQueue(true));
    // The folder is put back before the next ASSERT, which could leave the test early.
    QFile::remove(folder);
    QDir().mkpath(folder);
    // At least two groups are needed, so that the loop also covers pages after the first.
    ASSERT_GE(grid.GroupCount(), 2);
    for (int i = 0; i < grid.GroupCount(); ++i)
        EXPECT_EQ(grid.Groups(i).GroupHeader().RowHeight(), 15) << i;
}

// Of several pages, the Print button queues those ticked in "Select Mobs to
// Print"; a cancel queues nothing.
TEST_F(FarmReports, TheStockReportsPrintThePagesTickedInSelectMobsToPrint)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStockByMob>(Farm);
    const auto& groups = view->Report().Groups();
    ASSERT_GE(groups.size(), 3u);
    // Checked first, so that an unchanged count further down is due to the cancel and not to a
    // queue that was not ready.
    ASSERT_TRUE(PrintInfo().Ready());
    const int before = PrintInfo().Items().Count();

    // An item is ticked before the cancel, to show that a tick counts for nothing without OK.
    TSelectAnswer cancel([](TfrmSelect& Dialog) {
        Dialog.CheckListBox1()->item(0)->setCheckState(Qt::Checked);
        Dialog.btnCancel()->click();
    });
    // This runs the button's whole path, dialog included. The second half of the test calls the
    // choosing and the queueing as separate steps.
    view->btnPrintClick();
    EXPECT_EQ(cancel.Title, QStringLiteral("Select Mobs to Print"));
    ASSERT_EQ(cancel.Items.size(), static_cast<int>(groups.size()));
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(cancel.Items[static_cast<int>(i)], groups[i].Caption);
    EXPECT_EQ(PrintInfo().Items().Count(), before) << "a cancel queues nothing";

    TSelectAnswer second([](TfrmSelect& Dialog) {
        Dialog.CheckListBox1()->item(1)->setCheckState(Qt::Checked);
        // The tick was set on the item from code, so the dialog's own check handler is called here
        // before OK is clicked.
        Dialog.CheckListBox1ClickCheck();
        Dialog.btnOK()->click();
    });
    // Only the second page was ticked, so exactly one item must be added, and the last item of the
    // queue is the one to inspect.
    ASSERT_TRUE(view->ChooseGroupsToPrint());
    view->AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), before + 1);
    const TPrintItem* item = PrintInfo().Items().Last();
    // The two headings are joined, so the check holds whichever of them carries the caption.
    EXPECT_TRUE((item->Heading() + item->SubHeading()).contains(groups[1].Caption))
        << item->Heading().toStdString() << " / " << item->SubHeading().toStdString();
}

TEST_F(FarmReports, ByMobMatchesMobsByEnterpriseAndName)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStockByMob>(Farm);
    const int pages = static_cast<int>(view->Report().Groups().size());
    ASSERT_GT(pages, 0);
    // The Actual starts as a copy of the Plan, so each of its mobs pairs with one of the Plan's
    // and the two share a page.
    const int mobsInPlan = view->Report().UniqueMobs().Count();
    EXPECT_EQ(pages, mobsInPlan) << "one page a mob of the copied Plan";
    // "Ewes" of two enterprises are two mobs.
    for (const char* title : {"Breeding Ewes - Lambs Store: Ewes", "Breeding Ewes - Lambs Prime: Ewes"}) {
        const int page = PageOf(view->Report().Groups(), QLatin1String(title));
        ASSERT_GE(page, 0) << title;
        // The title includes the enterprise and so identifies the page; the caption is the mob's
        // name alone and is the same on both pages.
        EXPECT_EQ(view->FairReport()->Groups(page).Caption(), QStringLiteral("Ewes"));
    }

    // Renamed in the Actual, a mob is two: the Plan's without an Actual and
    // the Actual's without a Plan.
    TMob* mob = Actual().Enterprises().Enterprises(0)->Mobs().Mobs(0);
    // Kept before the renaming, because the Plan's page is looked up by the old name further down.
    const QString name = mob->Name();
    mob->Names().SetByCode(Farm->Cal()->Run().Start1Code(), QStringLiteral("Renamed"));
    Farm->TouchAll();
    view->Refresh();
    const auto& groups = view->Report().Groups();
    // One shared page becomes two, so the count grows by one: 6 pages would become 7.
    ASSERT_EQ(static_cast<int>(groups.size()), pages + 1);
    const QString enterprise = Actual().Enterprises().Enterprises(0)->Name();
    const int planOnly = PageOf(groups, enterprise + QStringLiteral(": ") + name);
    const int actualOnly = PageOf(groups, enterprise + QStringLiteral(": Renamed"));
    ASSERT_GE(planOnly, 0);
    ASSERT_GE(actualOnly, 0);
    // The even rows are the Actual's and must be blank on the page that only the Plan has. The
    // last check of the test does the same for row 1, the Plan's numbers, on the Actual's page.
    for (const int row : {0, 2, 4, 6})
        EXPECT_TRUE(AllEmpty(RowTexts(*view, planOnly, row, 2, 12))) << "no Actual row " << row;
    EXPECT_TRUE(groups[static_cast<std::size_t>(planOnly)].LiveWeight.Actual.empty());
    EXPECT_FALSE(groups[static_cast<std::size_t>(planOnly)].LiveWeight.Plan.empty());
    EXPECT_TRUE(AllEmpty(RowTexts(*view, actualOnly, 1, 2, 12))) << "no Plan numbers";
}

TEST_F(FarmReports, ByMobShowsOneMobWhenNotAllMobs)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmStockByMob>(Farm);
    const auto pages = view->Report().Groups().size();
    ASSERT_GT(pages, 1U);
    EXPECT_TRUE(view->AllMobs());
    EXPECT_EQ(view->SelMob(), 0);
    // Copied as text, since the groups are rebuilt by the Refresh below and a reference into them
    // would not be good for long.
    const QString second = view->Report().Groups()[1].Title;

    // The two settings take effect at the next Refresh. The index counts from 0 over all mobs, so
    // 1 picks what was the second page.
    view->SetAllMobs(false);
    view->SetSelMob(1);
    view->Refresh();
    ASSERT_EQ(view->Report().Groups().size(), 1U);
    EXPECT_EQ(view->Report().Groups()[0].Title, second);
    // The list of unique mobs still holds every mob, so the chosen one keeps index 1 there
    // although its page is now the only group, at index 0.
    EXPECT_EQ(view->Report().UniqueMobs().UniqueMob(1)->Name(), second);
    EXPECT_EQ(view->FairReport()->GroupCount(), 1);

    // The nearest invalid index on each side: with 6 pages these are -1 and 6. Both give a report
    // without groups, not the first or the last mob.
    for (const int outside : {-1, static_cast<int>(pages)}) {
        view->SetSelMob(outside);
        view->Refresh();
        EXPECT_TRUE(view->Report().Groups().empty()) << outside;
    }
    view->SetAllMobs(true);
    view->Refresh();
    EXPECT_EQ(view->Report().Groups().size(), pages);
}

TEST_F(FarmReports, TheTotalAreaButtonChangesTheFiguresAndTheNextReport)
{
    ASSERT_NE(Farm, nullptr);
    // A crop in spring leaves less than the whole farm to graze.
    TLandEvent* crop = Actual().Blocks().Blocks(0)->Crops().AddItem();
    // The crop takes land out of grazing from September to December, so the figures per grazed
    // hectare and per total hectare differ in those months. Without it the two could be equal and
    // the comparison below would prove nothing.
    crop->SetDate1(EncodeDate(2012, 9, 1));
    crop->SetDate2(EncodeDate(2012, 12, 1));
    crop->SetArea(200);
    Farm->TouchAll();
    auto view = Open<TFrameFarmSupplyDemand>(Farm);
    EXPECT_TRUE(view->GrazeAreaButton()->isChecked());
    // Pairs of rows are addressed by pair number: pair p has the Actual on row 2p and the Plan on
    // row 2p + 1.
    const int total = view->Report().DemandTotalPair();
    // Thirteen texts from column 3: the twelve months and the total in column 15.
    const QStringList graze = RowTexts(*view, 0, 2 * total, 3, 13);
    ASSERT_FALSE(AllEmpty(graze));
    // The click alone must change the figures; no Refresh is called here.
    view->TotalAreaButton()->click();
    EXPECT_EQ(view->Denom(), adTotal);
    EXPECT_FALSE(view->GrazeAreaButton()->isChecked());
    EXPECT_NE(RowTexts(*view, 0, 2 * total, 3, 13), graze) << "the crop's months";
    // The first view is gone before the next is opened, so the choice can reach the new view only
    // if it is kept outside the view.
    view.reset();

    auto next = Open<TFrameFarmSupplyDemand>(Farm);
    EXPECT_TRUE(next->TotalAreaButton()->isChecked());
    EXPECT_EQ(next->Denom(), adTotal);
    // The choice outlives the view, so the test ends by choosing the grazed area again, as it was
    // at the start.
    next->GrazeAreaButton()->click();
    EXPECT_EQ(next->Denom(), adGraze);
}

// Both plots of supply and demand reach high enough for every figure they
// draw, pasture growth in spring too: for a farm and for all farms, per
// grazed and per total hectare.
TEST_F(FarmReports, EverySupplyAndDemandPlottedLiesWithinItsAxis)
{
    ASSERT_NE(Farm, nullptr);
    ASSERT_NE(OpenSample(QStringLiteral("Second")), nullptr);
    // The casts give both pointers the common base type that the list needs. The loop then covers
    // the report of one farm and that of all farms.
    for (TUndoObject* object : {static_cast<TUndoObject*>(Farm), static_cast<TUndoObject*>(&FarmData())}) {
        auto view = Open<TFrameFarmSupplyDemand>(object);
        // The total area comes first and the grazed area last, so each pass ends on the choice
        // that a new view started with in the test above.
        for (QToolButton* button : {view->TotalAreaButton(), view->GrazeAreaButton()}) {
            button->click();
            for (const int plot : {0, 1}) {
                SCOPED_TRACE(view->Caption().toStdString() + " " + button->text().toStdString() + " plot " +
                             std::to_string(plot));
                // Sets the series and the axis for this plot, so the values read below belong to
                // this pass and not to the previous one.
                view->FillPlotData(0, plot);
                const float top = view->Plot().AxisLeft().MaxValue();
                // These plots reuse the two series of the other reports: here the Plan's place
                // holds the supply and the Actual's place the demand.
                const TPlotData& supply = view->PlotData(TFrameFarmReport::plPlan);
                const TPlotData& demand = view->PlotData(TFrameFarmReport::plActual);
                // An empty series has no highest value worth comparing, so the counts are asserted
                // before the limits.
                ASSERT_GT(supply.Count(), 0);
                ASSERT_GT(demand.Count(), 0);
                EXPECT_GT(supply.HighestValue(), 0);
                EXPECT_LE(supply.HighestValue(), top);
                EXPECT_LE(demand.HighestValue(), top);
            }
        }
    }
}

// The plots of supply and demand have two lines: the third place of each
// legend stays as white as the header around it.
TEST_F(FarmReports, TheSupplyAndDemandLegendLeavesItsEmptyPlaceWhite)
{
    ASSERT_NE(Farm, nullptr);
    auto view = Open<TFrameFarmSupplyDemand>(Farm);
    view->show();
    // The colours are read from painted pixels, so the view must really be on the screen before
    // the picture is taken.
    ASSERT_TRUE(WaitForExposed(view.get()));
    TFairReport& grid = *view->FairReport();
    const QImage shot = grid.PaintPanel()->grab().toImage();
    // Row 14 of the header holds the legends, and columns 3 and 7 are the third places of the two
    // plots' legends.
    for (const int col : {3, 7}) {
        TFairReportBand* band = BandWithCell(grid, 0, btGroupHeader, 14, col);
        ASSERT_NE(band, nullptr);
        const QRect cell = grid.CellRect(*band, col, 14, true);
        // QImage gives no valid colour for a point outside the picture, so a cell beyond its edge
        // must stop the test here.
        ASSERT_TRUE(shot.rect().contains(cell.center())) << col;
        EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(Qt::white)) << col;
    }
}

TEST_F(FarmReports, AnEnterpriseOnlyTheActualHasShowsAnEmptyPlanRow)
{
    ASSERT_NE(Farm, nullptr);
    TEnterprise* deer = Actual().Enterprises().FindOrCreateEnterprise(spDeer);
    TMob* hinds = deer->Mobs().AddSpeciesItem(spDeer);
    hinds->Names().SetByCode(Farm->Cal()->Run().Start1Code(), QStringLiteral("Hinds"));
    hinds->Events().Initial().SetBaseNumber(30);
    hinds->Events().Initial().Adult().SetLiveWt(100);
    Farm->TouchAll();
    auto view = Open<TFrameFarmSupplyDemand>(Farm);
    // The position of the name gives the pair. A missing name gives -1 and so a pair one below the
    // first demand pair, which the next line catches.
    const int pair = TFarmSupplyDemandReport::FirstDemandPair + view->ObjectNames().indexOf(deer->Name());
    ASSERT_GE(pair, TFarmSupplyDemandReport::FirstDemandPair);
    EXPECT_EQ(view->ObjectNames().last(), deer->Name()) << "after the Plan's enterprises";
    // The Actual's row shows the first month in column 3, while the Plan's row below it must be
    // blank in all months and in the total.
    EXPECT_FALSE(DataText(*view, 0, 3, 2 * pair).isEmpty());
    EXPECT_TRUE(AllEmpty(RowTexts(*view, 0, 2 * pair + 1, 3, 13)));
}

TEST_F(FarmReports, TwoFarmsCompareWithADifferenceThreeWithout)
{
    ASSERT_NE(Farm, nullptr);
    ASSERT_NE(OpenSample(QStringLiteral("Second")), nullptr);
    auto view = Open<TFrameCompareProfitability>(&FarmData());
    QStringList heads;
    TFairReport& grid = *view->FairReport();
    // The headings are searched over whatever columns exist, because the number of columns changes
    // with the number of farms.
    for (int col = 0; col < grid.ColHeader().ColCount(); ++col)
        heads << ReadCell(grid, btColHeader, 0, col, 0).Text;
    EXPECT_TRUE(heads.contains(QStringLiteral("Difference"))) << heads.join(QLatin1Char('|')).toStdString();

    ASSERT_NE(OpenSample(QStringLiteral("Third")), nullptr);
    // The same view is refreshed after the third farm is added, so the column must disappear from
    // a grid that had already shown it.
    view->Refresh();
    heads.clear();
    for (int col = 0; col < grid.ColHeader().ColCount(); ++col)
        heads << ReadCell(grid, btColHeader, 0, col, 0).Text;
    EXPECT_FALSE(heads.contains(QStringLiteral("Difference")));
}

// The combined statement divides by the hectares of the farms' scenarios,
// which it names under "$ / ha" as an area shows them, to a tenth: kept as
// sums of floats, whole hectares typed may add up to a little off the
// whole, 3000.001 for 3000, which the heading read.
TEST_F(FarmReports, TheCombinedStatementNamesItsHectaresAsAnAreaShows)
{
    ASSERT_NE(Farm, nullptr);
    TFarm* second = OpenSample(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    TPlan* first = Farm->Plans().ActualOrPlan();
    TPlan* other = second->Plans().ActualOrPlan();
    // The two areas make 2500 + 500 = 3000 hectares, the whole number that the heading has to
    // show.
    first->Blocks().SetTotalArea(2500);
    other->Blocks().SetTotalArea(500);
    // What the floats' rounding leaves of the sum, as one of the sums the
    // program makes gave it.
    TPaddock* paddock = first->Blocks().Blocks(0)->Paddocks().Paddock(0);
    // Adds to one paddock the gap between 3000.001 and the present sum of both areas. If that sum
    // is exactly 3000, the paddock grows by about 0.001. Floats of this size lie about 0.00024
    // apart, so the difference survives.
    paddock->SetArea(paddock->Area() + 3000.001f - (first->DenomArea() + other->DenomArea()));
    // Seven significant digits are just enough to show the stray thousandth. If rounding had
    // swallowed it, the heading check below would pass without testing anything.
    ASSERT_EQ(QString::number(first->DenomArea() + other->DenomArea(), 'g', 7), QStringLiteral("3000.001"));
    auto view = Open<TFrameProfitability>(&FarmData());
    EXPECT_EQ(ReadCell(*view->FairReport(), btColHeader, 0, 3, 1).Text, QStringLiteral("(3000)"));
}

// Operating expenses of all farms while the first farm's run misses the
// months shown: the other farm's rows, its figures and the difference show
// all the same.
TEST_F(FarmReports, ComparedExpensesShowEveryFarmWhileTheFirstMissesTheMonths)
{
    ASSERT_NE(Farm, nullptr);
    TFarm* second = OpenSample(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    // Only the second farm gets a budget. The first stays without one, which the end of the foot
    // note relies on.
    ComparedPlanOf(*second)->SetExpenses(second->Expenses().AddDefaultExpenses());
    // Read before the run is moved, because the months shown are to stay where the first farm used
    // to be.
    const int firstYear = Farm->Cal()->Run().Start1Code();
    // The first farm moves on a year; the months shown stay the second's.
    Farm->SetExtensionSourcesFromSelf();
    Farm->Extend(12);
    Farm->DropFirstYear(12);
    FarmData().UpdateRunRange();
    // Set by hand after UpdateRunRange, so that the range shown is the one asked for here whatever
    // that call worked out.
    TMonthRange& shown = FarmData().Cal().Display();
    shown.SetStart1Code(firstYear);
    shown.SetCount(12);
    // Both ends of the months shown lie outside the first farm's run, and the farm is still the
    // first of those included. That is the case under test: a leading column without any data.
    ASSERT_FALSE(Farm->Cal()->Run().MonthCodeInRange(shown.Start1Code()));
    ASSERT_FALSE(Farm->Cal()->Run().MonthCodeInRange(shown.LastCode()));
    ASSERT_EQ(FarmData().Farms().Included(0), Farm);

    auto view = Open<TFrameCompareOpex>(&FarmData());
    TFairReport& grid = *view->FairReport();
    // Column 0 holds the label, 2 the first farm, 3 the second and 4 the difference between the
    // two.
    ASSERT_EQ(grid.ColHeader().ColCount(), 5);
    EXPECT_EQ(ReadCell(grid, btColHeader, 0, 3, 0).Text, second->CompareName());
    EXPECT_EQ(ReadCell(grid, btColHeader, 0, 4, 0).Text, QStringLiteral("Difference"));
    const int rows = grid.Data().RowCount();
    ASSERT_GT(rows, 1);
    EXPECT_EQ(ReadCell(grid, btData, 0, 0, rows - 1).Text, QStringLiteral("Total Operating Expenses"));
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(DataText(*view, 0, 2, row).isEmpty()) << "nothing of the first farm";
        EXPECT_FALSE(DataText(*view, 0, 3, row).isEmpty());
        // The missing farm counts as nothing in the subtraction, so the difference repeats the
        // second farm's figure instead of staying blank.
        EXPECT_EQ(DataText(*view, 0, 4, row), DataText(*view, 0, 3, row)) << "the second farm less nothing";
    }
    ASSERT_GE(view->FairReport()->FootNote().RowCount(), 2) << "the range warning, then the note";
    // The rows are joined first, so the comparison does not depend on where the text was broken.
    const QString foot = FootText(grid);
    EXPECT_TRUE(foot.startsWith(QStringLiteral("NB: One or more farms do not cover the whole reporting "
                                               "period. Operating expenses come from")))
        << foot.toStdString();
    // The name follows directly after the colon and ends the note, so the second farm, which has a
    // budget, cannot be listed beside it.
    EXPECT_TRUE(foot.endsWith(QStringLiteral(": ") + Farm->CompareName() + '.'))
        << "the first farm has no budget";
}

// The operating expenses are read from a farm's expense budget, and no view
// enters one: each statement says under its table which farms or scenarios
// have none, so that a column of nothing is not read as a farm without
// expenses. A budget's lines show with no note.
TEST_F(FarmReports, TheExpensesStatementsSayWhereTheirFiguresComeFrom)
{
    ASSERT_NE(Farm, nullptr);
    TFarm* second = OpenSample(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    // The note lists the scenarios in the order in which the farm keeps them, so the expected text
    // is built from the same list.
    QStringList scenarios;
    for (int i = 0; i < Farm->Plans().Count(); ++i)
        scenarios << Farm->Plans().Plans(i)->Name();
    // Each case holds a function that opens its view, not the view itself, because the same three
    // statements are opened twice: first without budgets and again after every scenario has one.
    const struct
    {
        const char* View;
        std::function<std::unique_ptr<TFrameReport>()> Open;
        QString Note;
    } cases[] = {
        {"a scenario's", [&] { return Open<TFrameOpex>(ComparedPlanOf(*Farm)); },
         QStringLiteral(
             "Operating expenses come from the farm's expense budget. This farm has none, so every "
             "line is 0.")},
        {"a farm's scenarios", [&] { return Open<TFrameFarmOpex>(Farm); },
         QStringLiteral(
             "Operating expenses come from each farm's expense budget. Without one, every line is 0 "
             "for: ") +
             scenarios.join(QStringLiteral(", ")) + '.'},
        {"all farms", [&] { return Open<TFrameCompareOpex>(&FarmData()); },
         QStringLiteral(
             "Operating expenses come from each farm's expense budget. Without one, every line is 0 "
             "for: ") +
             Farm->CompareName() + QStringLiteral(", ") + second->CompareName() + '.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.View);
        const std::unique_ptr<TFrameReport> view = c.Open();
        TFairReport& grid = *view->FairReport();
        ASSERT_GE(grid.FootNote().RowCount(), 1);
        EXPECT_EQ(FootText(grid), c.Note);
    }

    // Every scenario of both farms is given a budget. A single one left out would still be named
    // in a note.
    for (TFarm* farm : {Farm, second})
        for (int i = 0; i < farm->Plans().Count(); ++i)
            farm->Plans().Plans(i)->SetExpenses(farm->Expenses().AddDefaultExpenses());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.View);
        const std::unique_ptr<TFrameReport> view = c.Open();
        TFairReport& grid = *view->FairReport();
        EXPECT_EQ(grid.FootNote().RowCount(), 0);
        EXPECT_GT(grid.Data().RowCount(), 1) << "the budget's lines";
    }
}

// The note under the farms' comparison of expenses names every farm
// without a budget: it breaks between words into lines that each show
// whole at the grid's text size, in a view as narrow as one docked beside
// another, and again when the text is made larger.
TEST_F(FarmReports, TheExpensesNoteReadsWholeAtAnyWidthAndTextSize)
{
    ASSERT_NE(Farm, nullptr);
    TFarm* second = OpenSample(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    const QString note =
        QStringLiteral(
            "Operating expenses come from each farm's expense budget. Without one, every line is 0 "
            "for: ") +
        Farm->CompareName() + QStringLiteral(", ") + second->CompareName() + '.';
    // Made by hand instead of through Open, because this view has to be narrow and already on the
    // screen before it is given its farms.
    auto view = std::make_unique<TFrameCompareOpex>();
    view->resize(420, 1400);
    view->show();
    ASSERT_TRUE(WaitForExposed(view.get()));
    view->SetSelObject(&FarmData());
    // One view goes through both sizes, so the second pass shows that a note already broken for
    // size 8 is broken anew for size 10.
    for (const int size : {8, 10}) {
        SCOPED_TRACE(testing::Message() << "text size " << size);
        // The new size is stored first, then taken over by the view's scale, and the grid is
        // filled last, so the lines are broken for the new size.
        RuveloPersist().SetScreenText(size);
        view->RefreshScale();
        view->Refresh();
        TFairReport& grid = *view->FairReport();
        EXPECT_EQ(FootText(grid), note);
        std::vector<TDrawnCellText> drawn;
        // The grid reports each text as it paints it, with the whole text and the part that
        // fitted. Only the foot note's cells are collected.
        grid.SetOnTextDrawn([&drawn](TFairReport*, const TDrawnCellText& AText) {
            if (AText.BandType == btFootNote)
                drawn.push_back(AText);
        });
        (void)grid.grab();
        // The callback holds a reference to a list that lives for one pass of the loop, so it is
        // removed before that list goes away.
        grid.SetOnTextDrawn({});
        // Each row of the note must be painted exactly once; a missing row would escape the
        // comparison of the lines below.
        ASSERT_EQ(static_cast<int>(drawn.size()), grid.FootNote().RowCount());
        EXPECT_GT(drawn.size(), 1u) << "broken into lines";
        for (const TDrawnCellText& line : drawn) {
            SCOPED_TRACE(line.Whole.toStdString());
            // A line too wide for its cell would be shown cut short and differ from its whole
            // text.
            EXPECT_EQ(line.Shown, line.Whole) << "whole";
            EXPECT_EQ(line.Font.pointSize(), size) << "at the text size";
        }
    }
    // The text size is a saved setting of the program, so the test puts back 8 for whatever runs
    // after it.
    RuveloPersist().SetScreenText(8);
}

// Every category's label of the farms' comparison is written at the
// grid's text size: upwards where its rows are long enough for it, else
// across a column made wide enough, at the usual text size and one step
// larger, in a view as wide as the window leaves it with the help pane shut
// or open; no label is shrunk to a mark.
TEST_F(FarmReports, TheComparisonsCategoryLabelsKeepTheirSize)
{
    ASSERT_NE(Farm, nullptr);
    ASSERT_NE(OpenSample(QStringLiteral("Second")), nullptr);
    for (const int size : {8, 9}) {
        RuveloPersist().SetScreenText(size);
        for (const int width : {1200, 600}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", width " << width);
            // Each pair of size and width gets a new view, so no column width is left over from
            // the pass before.
            auto view = std::make_unique<TFrameCompareProfitability>();
            view->resize(width, 900);
            view->show();
            ASSERT_TRUE(WaitForExposed(view.get()));
            view->RefreshScale();
            view->SetSelObject(&FarmData());
            // Grabbing paints the view, so the cells are measured after the grid has been drawn at
            // this size.
            view->grab();
            TFairReport& grid = *view->FairReport();
            TFairReportBand& data = *grid.BandOf(0, btData);
            // Measured with the report font at the size asked for and not with the font of the
            // drawn cell, so a label that was shrunk to fit still fails.
            const QFontMetrics metrics(ReportCellFont(size), &grid);
            QStringList labels;
            for (int row = 0; row < data.RowCount(); ++row) {
                // The drawing variant of the cell is used because it also tells the rotation and
                // the number of columns spanned.
                TReportCellDraw cell(&grid);
                cell.SetBandType(btData);
                cell.SetRow(row);
                cell.SetCol(0);
                cell.SetPreview(true);
                data.GetCell(cell);
                // Blank cells have no label to measure, and a text that spans several columns is
                // not confined to the room of column 0.
                if (cell.Text().isEmpty() || cell.ColSpan() > 1)
                    continue;
                labels << cell.Text();
                SCOPED_TRACE(cell.Text().toStdString());
                const QRect room = grid.CellRect(data, 0, row, true);
                // The text needs its own length and the width of one digit to spare: a label of 60
                // pixels with a digit of 7 needs 67. Turned upwards it runs along the cell's
                // height, otherwise along its width.
                const int along = metrics.horizontalAdvance(cell.Text()) + metrics.horizontalAdvance('0');
                EXPECT_GE(cell.RotateText() ? room.height() : room.width(), along);
            }
            // Shows that the loop did meet labels; if it had skipped every row, the size checks
            // would have passed unnoticed.
            EXPECT_TRUE(labels.contains(QStringLiteral("Expenses"))) << labels.join('|').toStdString();
        }
    }
    RuveloPersist().SetScreenText(8);
}

// Every block of a scenario scaled to a farm of Hectares.
void SetFarmArea(TPlan& Scenario, float Hectares)
{
    // Each block keeps its share of the farm: blocks of 30 and 50 scaled to 120 become 30 * 120 /
    // 80 = 45 and 50 * 120 / 80 = 75. The sum is finished before the first block is changed, since
    // otherwise later blocks would be scaled against a moving total. That total is the divisor, so
    // it must be above zero.
    TBlockList& blocks = Scenario.Blocks();
    float area = 0;
    for (int i = 0; i < blocks.Count(); ++i)
        area += blocks.Blocks(i)->Area();
    for (int i = 0; i < blocks.Count(); ++i)
        blocks.Blocks(i)->Paddocks().SetArea(blocks.Blocks(i)->Area() * Hectares / area);
}

TEST_F(FarmReports, TheSummaryShowsAreasAboveAHundredWholeAndMoneyInDollars)
{
    ASSERT_NE(Farm, nullptr);
    // Amounts are rounded to whole dollars without separators, so 123456.6 becomes $123457, and a
    // minus stands before the dollar sign.
    EXPECT_EQ(DollarText(0), QStringLiteral("$0"));
    EXPECT_EQ(DollarText(123456.6f), QStringLiteral("$123457"));
    EXPECT_EQ(DollarText(-12), QStringLiteral("-$12"));

    // The two areas lie on either side of the change in format: 100 itself still shows its tenth,
    // as 100.0, while 120 shows none.
    SetFarmArea(Plan(), 120);
    SetFarmArea(Actual(), 100);
    Farm->TouchAll();
    auto view = Open<TFrameFarmSummary>(Farm);
    // The first block's value column; the Actual's row, then the Plan's.
    EXPECT_EQ(DataText(*view, 0, 6, 7), QStringLiteral("100.0"));
    EXPECT_EQ(DataText(*view, 0, 6, 8), QStringLiteral("120"));
    EXPECT_EQ(DataText(*view, 0, 11, 7), QStringLiteral("Gross Margin"));
    // The value is matched by its form only, since its amount follows from the sample: an optional
    // minus, the dollar sign and whole digits.
    const QString margin = DataText(*view, 0, 17, 7);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\$\\d+$")).match(margin).hasMatch())
        << margin.toStdString();
    EXPECT_GT(view->Report().Figures(0).DMEaten, 0) << "every list read whole";
}

} // namespace

namespace {

// The picture of the stock report: the sample's Actual has a tenth fewer
// breeding ewes than its Plan.
TEST_F(FarmReports, TheStockReportPicture)
{
    ASSERT_NE(Farm, nullptr);
    TMob* ewes = Actual().Enterprises().Enterprises(0)->Mobs().Mobs(0);
    // The change below is meant for the breeding ewes, and they are reached by position, so the
    // name is checked before the number is touched.
    ASSERT_EQ(ewes->Name(), QStringLiteral("Ewes"));
    TPurchase& opening = ewes->Events().Initial();
    // Multiplying before dividing keeps the result right in whole numbers: 1000 * 9 / 10 is 900,
    // whereas 9 / 10 worked out first would be 0.
    opening.SetBaseNumber(opening.BaseNumber() * 9 / 10);
    // The current month needs two steps: its code, and the flag that says there is one.
    Farm->Cal()->SetCurrent1Code(201212);
    Farm->Cal()->SetCurrentIsNull(false);
    Farm->TouchAll();
    auto view = Open<TFrameFarmStock>(Farm);
    view->resize(1100, 820);
    const int ewePage = PageOf(view->Report().Groups(), QStringLiteral("Ewe"));
    ASSERT_GE(ewePage, 0);
    // Proves that the change reached the report, so the picture does show two different lines.
    EXPECT_NE(DataText(*view, ewePage, 2, 0), DataText(*view, ewePage, 2, 1)) << "fewer ewes in the Actual";
    view->FairReport()->SetSelGroup(0);
    // Only the title names the page: the plots' rows, legends and gaps
    // carry no caption of their own.
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(ReadCell(grid, btGroupHeader, 0, 0, 0).Text, view->Report().Groups().front().Title);
    for (const int row : {2, 16, 17})
        for (const int col : {0, 4, 7})
            EXPECT_TRUE(ReadCell(grid, btGroupHeader, 0, col, row).Text.isEmpty()) << row << " " << col;
    view->show();
    Keep(Grab(*view), QStringLiteral("farm-stock-report"));
}

} // namespace

namespace {

TEST_F(FarmReports, PastureShowsNitrogenOnlyWhereAppliedAndForecastsFromTheCurrentMonth)
{
    ASSERT_NE(Farm, nullptr);
    // Starts without a current month; the second half of the test sets one and compares the
    // forecasts again.
    Farm->Cal()->SetCurrent1Code(0);
    const TMonthList& months = Farm->Cal()->Display().Months();
    ASSERT_EQ(months.Count(), 12);
    // Every month gets its own target, from 1500 in steps of 40 up to 1940, so a row shifted by a
    // month would show.
    for (int m = 0; m < 12; ++m)
        Farm->Target().SetTargetCover(months.Months(m)->Code(), static_cast<float>(1500 + 40 * m));
    Farm->TouchAll();
    auto view = Open<TFrameFarmPasture>(Farm);
    const TFarmPastureReport& report = view->Report();
    // A month without nitrogen leaves both nitrogen cells blank.
    for (int m = 0; m < 12; ++m) {
        const QString area = DataText(*view, 0, 2 + m, 4);
        const QString rate = DataText(*view, 0, 2 + m, 6);
        // Area and rate are blank together or filled together, and the next check ties both to
        // whether the report holds a value for that month.
        EXPECT_EQ(area.isEmpty(), rate.isEmpty()) << m;
        EXPECT_EQ(area.isEmpty(), !report.Values()[0][pfNArea][static_cast<std::size_t>(m)].has_value()) << m;
    }
    // The Target row is the farm's target cover at each month's end,
    // whatever the model grew; the Actual row the cover the Actual's model
    // grew by then.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const int code = months.Months(m)->Code();
        EXPECT_EQ(DataText(*view, 0, 2 + m, 11), QString::number(1500 + 40 * m));
        // The month is looked up by its code and not by its position, so the comparison holds
        // wherever the model's own list begins.
        const float grown = Actual().Model().Periods().MonthsByCode(code, 0)->Data().Pasture().FinishCover();
        // Rounded as a number first and then printed without decimals. In the default rounding
        // mode nearbyint takes a half to the even neighbour, so 2012.5 is expected as 2012.
        EXPECT_EQ(DataText(*view, 0, 2 + m, 10), QString::number(std::nearbyint(grown), 'f', 0));
    }
    // No current month: the forecasts run over the whole range.
    EXPECT_EQ(report.Plots().Growth.Forecast, report.Plots().Growth.Actual);
    EXPECT_EQ(report.Plots().Cover.Forecast, report.Plots().Cover.Actual);
    EXPECT_FALSE(report.Plots().Cover.Actual.empty());

    Farm->Cal()->SetCurrent1Code(201212);
    Farm->Cal()->SetCurrentIsNull(false);
    Farm->TouchAll();
    view->Refresh();
    // With a current month inside the range the forecast covers only part of it, so it has fewer
    // points than the Actual's series.
    EXPECT_LT(view->Report().Plots().Cover.Forecast.size(), view->Report().Plots().Cover.Actual.size());
}

TEST_F(FarmReports, AllFarmsSupplyAndDemandLeavesALateFarmBlankBeforeItsStart)
{
    ASSERT_NE(Farm, nullptr);
    TFarm* late = OpenSample(QStringLiteral("Late"));
    ASSERT_NE(late, nullptr);
    // Moves the late farm's run on by two months while its length stays the same, so it lacks the
    // first two months of the shared range.
    late->SetExtensionSourcesFromSelf();
    late->Extend(2);
    late->DropFirstYear(2);
    FarmData().UpdateRunRange();
    auto view = Open<TFrameFarmSupplyDemand>(&FarmData());
    EXPECT_EQ(view->ObjectNames(), (QStringList{"Sample", "Late"}));
    // In the report of all farms each demand pair is a farm, in the order of the names above: the
    // first pair is Sample and the next is Late.
    const int pair = TFarmSupplyDemandReport::FirstDemandPair + 1;
    const QStringList months = RowTexts(*view, 0, 2 * pair, 3, 12);
    // Entries 0 and 1 are the two months before the late farm starts, and entry 2 is its first
    // month.
    EXPECT_TRUE(months[0].isEmpty() && months[1].isEmpty()) << months.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(months[2].isEmpty());
    // Column 15 is the total, which is still shown although two of the months are blank.
    EXPECT_FALSE(DataText(*view, 0, 3 + 12, 2 * pair).isEmpty()) << "a total over its months";
    EXPECT_FALSE(RowTexts(*view, 0, 2 * (pair - 1), 3, 1).front().isEmpty())
        << "the first farm from the start";
}

} // namespace

namespace {

// The print dialog of a test: it always prints.
class TAcceptingPrintDialogs : public IPrintDialogs
{
public:
    // Both answer yes without opening anything, so printing does not stop to wait for a user.
    bool PageSetup(IPrintDevice&, QWidget*) override { return true; }
    bool ChoosePrinter(IPrintDevice&, QWidget*) override { return true; }
};

// Each report of the sample farm queued and printed as the user would: a
// block a page of each report, on paper as a PDF file.
TEST_F(FarmReports, EveryReportPrintsToAPdf)
{
    ASSERT_NE(Farm, nullptr);
    const QString pdf = FarmFolder() + QStringLiteral("/Farm Reports.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    // Mode and file name are set while the test still owns the device; the next step moves it into
    // the print information and leaves this pointer empty.
    printer->SetForcePdf(true);
    printer->SetOutputFileName(pdf);
    PrintInfo().SetPrintDevice(std::move(printer));
    // Declared before the preview, which keeps a pointer to it, so it is destroyed after the
    // preview.
    TAcceptingPrintDialogs dialogs;
    TfrmPrintPreview preview(PrintInfo());
    preview.SetDialogs(&dialogs);

    std::vector<std::unique_ptr<TFrameReport>> views;
    views.push_back(Open<TFrameFarmPasture>(Farm));
    views.push_back(Open<TFrameFarmSupplyDemand>(Farm));
    views.push_back(Open<TFrameFarmSummary>(Farm));
    views.push_back(Open<TFrameCompareProfitability>(&FarmData()));
    int blocks = 0;
    for (const auto& view : views) {
        // No answer to a selection dialog is prepared here, so each of these reports has to agree
        // without opening one; a modal dialog would hold up the test.
        ASSERT_TRUE(view->ChooseGroupsToPrint());
        view->AddToPrintQueue(true);
        // The expected number of queued items is the number of groups over all four grids.
        blocks += view->FairReport()->GroupCount();
    }
    EXPECT_EQ(PrintInfo().Items().Count(), blocks);
    ASSERT_TRUE(RunGuarded([] { PrintInfo().ShowPreview(); }));
    preview.btnPrintNow()->click();
    // The text after the check is evaluated only when the check fails, that is when there is a
    // message, so front is not called on an empty list.
    EXPECT_TRUE(UI.Messages().empty()) << UI.Messages().front().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // A size above 1000 bytes rules out a file that was created but never filled.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The PDF is kept for a person to look at only when the variable is set. An earlier copy is
    // removed first, because QFile::copy refuses to overwrite.
    if (const QString keep = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR"); !keep.isEmpty()) {
        QFile::remove(QDir(keep).filePath(QStringLiteral("farm-reports.pdf")));
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("farm-reports.pdf")));
    }
}

} // namespace
