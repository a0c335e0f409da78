/*
 * Drives the plan's properties page as a user would and checks both directions: entries typed or
 * chosen must reach the scenario, and the scenario's values must come back into the fields. The
 * fixture opens the page on the sample farm's first plan. The tests then type with TypeIntoField
 * or pick a list item with Choose, and read the model directly. AfterChange stands in for the
 * window by ratifying the undo step and refreshing, so a test that alters the model itself calls
 * it, or Refresh, before reading the page.
 */
#include "controls/fields/ListPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "finance/Price.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "views/pasture/FramePlanProperties.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QComboBox>
#include <QFile>
#include <QToolButton>

namespace {

class PlanPage : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        // Set before the page opens, because a long-term farm hides the pasture panel that the
        // tests check and makes its cover field read-only.
        Farm->General().SetLongTerm(false);
        Plan = Farm->Plans().Plans(0);
        Page = Open<TFramePlanProperties>(Plan, 500, 400);
    }
    void Choose(TListPanel* Field, int Index)
    {
        // A combo box does not send activated when code changes its index, so the signal is sent
        // by hand. The index is set first, so it is already current when the page's handler runs.
        Field->Editor()->setCurrentIndex(Index);
        emit Field->Editor()->activated(Index);
        AfterChange(*Page);
    }

    TPlan* Plan = nullptr;
    // As a member of the derived fixture, the page is destroyed before the base destructor purges
    // the undo log.
    std::unique_ptr<TFramePlanProperties> Page;
};

} // namespace

// The summary the page exports is the data dump's first section: on the
// sample farm, less its two empty lines, the reviewed dump's first lines
// (its version line aside).
TEST_F(PlanPage, TheExportIsTheModelSummaryOfTheDump)
{
    TFarm* sample = FarmData().OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM));
    ASSERT_NE(sample, nullptr);
    FarmData().ResolveAllTransfers();
    QFile golden(QStringLiteral(RUVELO_SAMPLES_DIR "/../app/tests/data/standard-farm.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so its carriage returns survive and the split has to
    // take both characters.
    const QStringList expected = QString::fromLatin1(golden.readAll()).split(QStringLiteral("\r\n"));
    auto page = Open<TFramePlanProperties>(sample);
    EXPECT_EQ(page->Plan(), sample->Plans().ActualOrPlan());
    QStringList lines;
    page->GetCSV1(lines);
    ASSERT_EQ(lines.size(), 34);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Version,")));
    lines.removeAll(QString());
    ASSERT_EQ(lines.size(), 32);
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ(lines[i], expected.value(i)) << i;
}

// A farm shows its Actual scenario, else its Plan; the fields show the
// plan's blocks and method.
TEST_F(PlanPage, AFarmWithoutAnActualEditsItsPlan)
{
    ASSERT_FALSE(Farm->Plans().HasActual());
    auto page = Open<TFramePlanProperties>(Farm);
    EXPECT_EQ(page->Plan(), Plan);
    EXPECT_FLOAT_EQ(page->edtArea()->Value(), Plan->Blocks().TotalArea());
    // The order matters: other tests choose these items by index, with 0 giving cmTax, 1 cmStore
    // and 2 cmStoreFixed.
    EXPECT_EQ(page->edtCapVal()->Items(),
              (QStringList{"Use Tax Values", "Use Store Prices", "Use Store Prices (fixed month)"}));
    page->edtStartCover()->SetValue(0);
    TypeIntoField(page->edtStartCover()->Editor(), QStringLiteral("1800"));
    EXPECT_FLOAT_EQ(Plan->Blocks().InitialCover(), 1800);
}

// Runs through three states in turn: unlocked, locked, and long-term but unlocked. The page is
// refreshed after each switch, before its fields are read.
TEST_F(PlanPage, LongTermHidesThePastureAndLockingMakesTheFieldsReadOnly)
{
    EXPECT_TRUE(Page->pnlPasture()->isVisible());
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             Page->edtArea(), Page->edtPrices(), Page->edtCapVal(), Page->edtStartCover(),
             Page->edtStartGreen(), Page->edtStartDead(), Page->edtStartControl()})
        EXPECT_FALSE(field->ReadOnly()) << field->objectName().toStdString();
    // The stem field is left out of the editable list above because it is read-only here even
    // without a lock. It joins the list once the page is locked.
    EXPECT_TRUE(Page->edtStartStem()->ReadOnly());

    Page->SetLocked(true);
    Page->Refresh();
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             Page->edtArea(), Page->edtPrices(), Page->edtCapVal(), Page->edtStartCover(),
             Page->edtStartGreen(), Page->edtStartDead(), Page->edtStartControl(), Page->edtStartStem()})
        EXPECT_TRUE(field->ReadOnly()) << field->objectName().toStdString();

    Farm->General().SetLongTerm(true);
    // Unlocked again, so that what is still read-only below comes from the long-term setting
    // alone.
    Page->SetLocked(false);
    Page->Refresh();
    EXPECT_FALSE(Page->pnlPasture()->isVisible());
    EXPECT_TRUE(Page->edtStartCover()->ReadOnly());
    EXPECT_FALSE(Page->edtArea()->ReadOnly());
}

// Shown all farms the page has no scenario: its fields are empty and
// read-only. Shown its plan again it fills and takes entries as before.
TEST_F(PlanPage, AllFarmsLeaveThePageEmptyUntilAPlanIsShownAgain)
{
    const std::initializer_list<TEditPanel*> fields{
        Page->edtArea(),        Page->edtPrices(),     Page->edtCapVal(),
        Page->edtCapValMonth(), Page->edtStartCover(), Page->edtStartGreen(),
        Page->edtStartDead(),   Page->edtStartStem(),  Page->edtStartControl()};
    Page->SetSelObject(&FarmData());
    EXPECT_EQ(Page->Plan(), nullptr);
    for (TEditPanel* field : fields) {
        EXPECT_FALSE(field->Editable()) << field->objectName().toStdString();
        EXPECT_TRUE(field->Text().isEmpty()) << field->objectName().toStdString();
    }

    Page->SetSelObject(Plan);
    EXPECT_EQ(Page->Plan(), Plan);
    // The month may stay empty, so it is exempt from this check.
    for (TEditPanel* field : fields)
        EXPECT_FALSE(field->Text().isEmpty() && field != Page->edtCapValMonth())
            << field->objectName().toStdString();
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{Page->edtArea(), Page->edtPrices(),
                                                                Page->edtCapVal(), Page->edtStartCover()})
        EXPECT_TRUE(field->Editable()) << field->objectName().toStdString();
    TypeIntoField(Page->edtStartCover()->Editor(), QStringLiteral("1800"));
    EXPECT_FLOAT_EQ(Plan->Blocks().InitialCover(), 1800);
}

// The last item copies the automatic schedule into a schedule of the
// farm's own, which the plan then uses.
TEST_F(PlanPage, TheLocalCopyItemAddsACopyOfTheAutomaticSchedule)
{
    TPriceList& schedules = Farm->Schedules();
    schedules.EnsureAutoPriceExists();
    // The page filled its list when it opened, before the automatic schedule was ensured, so it
    // has to read the schedules again.
    Page->Refresh();
    TPrice* automatic = schedules.AutoPrices();
    ASSERT_NE(automatic, nullptr);
    const QStringList items = Page->edtPrices()->Items();
    ASSERT_EQ(items.size(), schedules.Count() + 1);
    EXPECT_EQ(items.last(), QStringLiteral("<Local copy of ") + automatic->Name() + QLatin1Char('>'));
    const int before = schedules.Count();
    // The copy item comes after all the schedules, so its index equals their count. With two
    // schedules it is item 2 of three; the copy is then appended as schedule 2, and the selected
    // index stays right.
    Choose(Page->edtPrices(), static_cast<int>(items.size()) - 1);
    ASSERT_EQ(schedules.Count(), before + 1);
    TPrice* copy = schedules.Prices(before);
    EXPECT_FALSE(copy->Auto());
    EXPECT_EQ(Plan->Schedule(), copy);
    EXPECT_EQ(Page->edtPrices()->ItemIndex(), before);
    EXPECT_EQ(Page->edtPrices()->Text(), copy->Name());

    // Picking an ordinary schedule switches the plan without adding another copy.
    Choose(Page->edtPrices(), 0);
    EXPECT_EQ(Plan->Schedule(), schedules.Prices(0));
    EXPECT_EQ(schedules.Count(), before + 1);
}

TEST_F(PlanPage, AnAreaOnAPlanWithoutBlocksMakesOneBlock)
{
    while (Plan->Blocks().Count() > 0)
        Plan->Blocks().DeleteItem(0);
    // The blocks were deleted behind the page's back, so it is refreshed before the area is typed.
    AfterChange(*Page);
    TypeIntoField(Page->edtArea()->Editor(), QStringLiteral("250"));
    ASSERT_EQ(Plan->Blocks().Count(), 1);
    EXPECT_FLOAT_EQ(Plan->Blocks().Blocks(0)->Area(), 250);
}

// An area past an area's limit is held there; the shares of a block of
// fifteen paddocks of equal area, each a float, add up to a little less
// (9999999), which the field shows, with no refresh to put it right
// (automatic calculation off).
TEST_F(PlanPage, AnAreaPastItsLimitShowsWhatTheScenarioKeeps)
{
    while (Plan->Blocks().Count() > 1)
        Plan->Blocks().DeleteItem(1);
    TPaddockList& paddocks = Plan->Blocks().Blocks(0)->Paddocks();
    while (paddocks.Count() < 15)
        paddocks.AddItem();
    // The sample block may hold more than fifteen paddocks; those past the fifteenth get no area
    // and so take no share.
    for (int i = 0; i < paddocks.Count(); ++i)
        paddocks.Paddock(i)->SetArea(i < 15 ? 1000.0f / 15 : 0);
    AfterChange(*Page);
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    TypeIntoField(Page->edtArea()->Editor(), QStringLiteral("2147483647"));
    EXPECT_LT(Plan->Blocks().TotalArea(), 1e7f) << "the shares' sum held within the limit";
    // Compared exactly on purpose. Floats near ten million are 1 apart, and EXPECT_FLOAT_EQ allows
    // four such steps, so it would accept 10000000 for 9999999.
    EXPECT_EQ(Page->edtArea()->Value(), Plan->Blocks().TotalArea());
    // The checks above are EXPECTs, which do not leave the test, so the setting is put back even
    // when one fails.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
}

// Only the fixed month's method enables the month, whose arrows step
// across the ends of years both ways.
TEST_F(PlanPage, TheMonthArrowsStepAcrossYearEnds)
{
    Choose(Page->edtCapVal(), 1);
    EXPECT_EQ(Plan->CapValMethod(), cmStore);
    EXPECT_FALSE(Page->edtCapValMonth()->isEnabled());
    EXPECT_FALSE(Page->btnMonthNext()->isEnabled());
    Choose(Page->edtCapVal(), 0);
    EXPECT_EQ(Plan->CapValMethod(), cmTax);
    EXPECT_FALSE(Page->btnMonthPrev()->isEnabled());

    Choose(Page->edtCapVal(), 2);
    EXPECT_EQ(Plan->CapValMethod(), cmStoreFixed);
    ASSERT_TRUE(Page->btnMonthNext()->isEnabled());
    // The code is the year times 100 plus the month. A step on from 201412 must therefore give
    // 201501, not 201413.
    Plan->SetCapValMonthCode(201412);
    AfterChange(*Page);
    EXPECT_EQ(Page->edtCapValMonth()->Text(), "December 2014");
    QTest::mouseClick(Page->btnMonthNext(), Qt::LeftButton);
    EXPECT_EQ(Plan->CapValMonthCode(), 201501);
    AfterChange(*Page);
    EXPECT_EQ(Page->edtCapValMonth()->Text(), "January 2015");
    // Two clicks with no refresh between them go from 201501 through 201412 to 201411, so the
    // second click has to start from the month the first one stored.
    QTest::mouseClick(Page->btnMonthPrev(), Qt::LeftButton);
    QTest::mouseClick(Page->btnMonthPrev(), Qt::LeftButton);
    EXPECT_EQ(Plan->CapValMonthCode(), 201411);
}
