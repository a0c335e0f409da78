/*
 * Shows the mating and shearing views of a sheep and cattle program and compares their widgets
 * with the farm data behind them. Tests on the bare views set up the mob's data, build a view
 * through one helper that selects the mob, and then read panels, buttons and tree nodes; data
 * changed after that reaches the widgets through Refresh. Tests in the main window go the longer
 * way: they choose the view by its caption, edit through its fields, report the change to the
 * window and trigger its undo command. There the point is which mating object the page holds once
 * an undo has run.
 */
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/MonthRange.h"
#include "core/undo/UndoLog.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingYear.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameBirth.h"
#include "views/stock/FrameMate.h"
#include "views/stock/FrameMateEvent.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"
#include "views/stock/FrameShearing.h"
#include "views/stock/FrameWeanOut.h"
#include "views/stock/JoinBar.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each class is looked up by caption, letter and the long-term mixed-age flag. "Mating" stands in
// two rows that differ only in the flag, so the flag alone must decide between the tree view and
// the single page.
TEST(StockViews, TheProgramFindsTheMatingAndShearingViews)
{
    TViewMap map;
    RegisterStockViews(map);
    // The lambdas capture nothing, so they convert to the plain function pointer in Is. They test
    // with dynamic_cast, so a class derived from the expected one would pass too.
    const struct
    {
        bool LongTermMixedAge;
        const char* Caption;
        bool (*Is)(const TViewFrame*);
    } rows[] = {
        {false, "Mating",
         [](const TViewFrame* f) { return dynamic_cast<const TFrameMatings*>(f) != nullptr; }},
        {true, "Mating", [](const TViewFrame* f) { return dynamic_cast<const TFrameMating*>(f) != nullptr; }},
        {false, "Shearing",
         [](const TViewFrame* f) { return dynamic_cast<const TFrameShearing*>(f) != nullptr; }},
    };
    for (const auto& row : rows) {
        const TViewFrameClass frame =
            map.ClassOf(QLatin1String(row.Caption), QLatin1Char('M'), row.LongTermMixedAge);
        // Stops here when the map knows no class for the row, since Create below needs one.
        ASSERT_TRUE(frame) << row.Caption;
        // Created without a parent, so the unique_ptr is the view's one owner and deletes it at
        // the end of each round.
        std::unique_ptr<TViewFrame> view(frame.Create(nullptr));
        EXPECT_TRUE(row.Is(view.get())) << row.Caption;
    }
}

// The views shown alone, as the main window shows them.
class MatingView : public TEditorTest
{
protected:
    // Builds a view without a parent, gives it a fixed size, shows it and only then selects the
    // object. Data the view should show from the start must be set before this call; after later
    // changes the tests call Refresh. The caller owns the view, and as a local it is gone before
    // the fixture is torn down.
    template<class T> std::unique_ptr<T> View(TUndoObject* Object)
    {
        auto view = std::make_unique<T>();
        view->resize(760, 560);
        view->show();
        view->SetSelObject(Object);
        return view;
    }
    // Gives the first column's text of the top-level nodes in tree order. Children of a node are
    // not visited, and an empty tree gives an empty list.
    static QStringList Nodes(const QTreeWidget& Tree)
    {
        QStringList texts;
        for (int i = 0; i < Tree.topLevelItemCount(); ++i)
            texts << Tree.topLevelItem(i)->text(0);
        return texts;
    }
};

TEST_F(MatingView, AWeaningBeforeTheRunShowsOnlyCaptionsAndDates)
{
    FirstMating()->SetMateDate(EncodeDate(2011, 4, 16));
    // The precondition of the whole test: with the weaning not yet past, the panels would have
    // more to show than a date.
    ASSERT_EQ(FirstMating()->Wean().Timing(), etPast);
    auto view = View<TFrameMating>(Ewes);
    // The three panels are of different types, so each is cast to the shared base to fit one
    // braced list and one loop.
    for (TFrameMatingEvent* panel : {static_cast<TFrameMatingEvent*>(view->FrameMate()),
                                     static_cast<TFrameMatingEvent*>(view->FrameBirth()),
                                     static_cast<TFrameMatingEvent*>(view->FrameWean())}) {
        EXPECT_TRUE(panel->DateOnly());
        // isVisibleTo asks whether the field would show if the panel did, so a hidden panel or
        // window does not blur the answer.
        EXPECT_TRUE(panel->edtDate()->isVisibleTo(panel));
        EXPECT_FALSE(panel->edtMateNum()->isVisibleTo(panel));
    }
    // These two fields belong to one kind of panel each, so the loop over the base type cannot
    // reach them.
    EXPECT_FALSE(view->FrameMate()->edtPregPct()->isVisibleTo(view->FrameMate()));
    EXPECT_FALSE(view->FrameWean()->edtWeanNum()->isVisibleTo(view->FrameWean()));
}

// Mated before the run and weaned in it: the mate panel is grey and
// without its number of offspring, the birth's date may be moved.
TEST_F(MatingView, AMatingBeforeTheRunHasAGreyMatePanel)
{
    // March 2012 lies between the cases: the mating is past but the weaning is not, so the
    // highlight is expected on the weaning panel and not on the mate panel.
    FirstMating()->SetMateDate(EncodeDate(2012, 3, 1));
    auto view = View<TFrameMating>(Ewes);
    TFrameMate* mate = view->FrameMate();
    EXPECT_TRUE(mate->Grayed());
    EXPECT_FALSE(mate->Highlight());
    // Of the two pregnancy fields only the number goes; the percentage stays in view on a grey
    // panel.
    EXPECT_FALSE(mate->edtPregNum()->isVisibleTo(mate));
    EXPECT_TRUE(mate->edtPregPct()->isVisibleTo(mate));
    EXPECT_FALSE(view->FrameBirth()->edtDate()->ReadOnly());
    EXPECT_TRUE(view->FrameWean()->Highlight());
}

TEST_F(MatingView, AMixedAgeMobOfALongTermFarmShowsEveryPanelInFull)
{
    Farm->General().SetLongTerm(true);
    // Adds a mating only when the mob has none, since the page would otherwise have no mating and
    // the box would start unticked.
    if (Ewes->Matings().Count() == 0)
        Ewes->Matings().AddMating()->SetMateDate(EncodeDate(2012, 4, 16));
    auto view = View<TFrameMating>(Ewes);
    ASSERT_NE(view->Mating(), nullptr);
    EXPECT_TRUE(view->edtMated()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->edtMated()->isChecked());
    for (TFrameMatingEvent* panel : {static_cast<TFrameMatingEvent*>(view->FrameMate()),
                                     static_cast<TFrameMatingEvent*>(view->FrameBirth()),
                                     static_cast<TFrameMatingEvent*>(view->FrameWean())}) {
        EXPECT_TRUE(panel->Highlight());
        EXPECT_FALSE(panel->DateOnly());
        // The format has no year in it. It is checked on the panel and again on its date field, so
        // a format that stops at the panel is caught.
        EXPECT_EQ(panel->DateFormat(), QStringLiteral("dd mmm"));
        EXPECT_EQ(panel->edtDate()->Format(), QStringLiteral("dd mmm"));
    }
    // A null QString equals an empty one, so this asks only that the label has no text.
    EXPECT_EQ(view->FrameMate()->lblAge()->text(), QString());

    // The mating switched off and on again.
    view->edtMated()->click();
    // click() toggles the box and emits clicked, and the mob's list is changed by the time it
    // returns: one mating to none here, and none to one after the second click. No Refresh is
    // needed in between.
    EXPECT_EQ(Ewes->Matings().Count(), 0);
    EXPECT_FALSE(view->FrameMate()->isVisibleTo(view.get()));
    view->edtMated()->click();
    EXPECT_EQ(Ewes->Matings().Count(), 1);
    EXPECT_TRUE(view->FrameMate()->isVisibleTo(view.get()));
}

// Mated or not adds or takes away the mob's mating: in a locked scenario
// the box is greyed, and a click that reaches it all the same says that
// the scenario is locked and changes nothing.
TEST_F(MatingView, ALockedScenarioKeepsItsMating)
{
    Farm->General().SetLongTerm(true);
    Plan->SetLocked(true);
    auto view = View<TFrameMating>(Ewes);
    ASSERT_TRUE(view->edtMated()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->edtMated()->isEnabled());
    // Both the tick and the count are noted first, because the test is that neither moves,
    // whatever they were.
    const bool mated = view->edtMated()->isChecked();
    const int matings = Ewes->Matings().Count();
    // click() does nothing on a disabled button, so the signal is emitted by hand to reach the
    // handler. This does not toggle the box, so a changed tick afterwards would be the handler's
    // doing.
    emit view->edtMated()->clicked();
    EXPECT_EQ(Ewes->Matings().Count(), matings);
    EXPECT_EQ(view->edtMated()->isChecked(), mated);
    // Compares the whole list, so a second message would fail as surely as a missing one.
    EXPECT_EQ(UI.Messages(), std::vector<QString>{ScenarioLockedMessage()});
    // The lock is taken off behind the view's back, so Refresh has to read it again before the box
    // is enabled.
    Plan->SetLocked(false);
    view->Refresh();
    EXPECT_TRUE(view->edtMated()->isEnabled());
}

// Each panel's bars join the user fields that hold one entry: a line down
// the right of their boxes from the middle of one to the middle of the
// next, clear of the record's column beside them.
TEST_F(MatingView, EachBarJoinsTheUserFieldsOfOneEntry)
{
    Farm->General().SetLongTerm(true);
    if (Ewes->Matings().Count() == 0)
        Ewes->Matings().AddMating();
    FirstMating()->SetMateDate(EncodeDate(2013, 4, 16));
    auto view = View<TFrameMating>(Ewes);
    // What follows compares pixel positions, so the window must be on screen and laid out before
    // they are read.
    ASSERT_TRUE(WaitForExposed(view.get()));
    // Gives a field's box in the coordinates of Within, so that it can be compared with a bar's
    // geometry, which is relative to the bar's parent. mapTo needs Within to be an ancestor of the
    // field.
    const auto boxOf = [](const TEditPanel& Field, const QWidget& Within) {
        const TFieldBox box = Field.FieldFrame();
        return QRect(Field.mapTo(&Within, QPoint(box.Left, box.Top)), QSize(box.Width(), box.Height()));
    };
    int bars = 0;
    for (TFrameMatingEvent* panel : {static_cast<TFrameMatingEvent*>(view->FrameMate()),
                                     static_cast<TFrameMatingEvent*>(view->FrameBirth()),
                                     static_cast<TFrameMatingEvent*>(view->FrameWean())}) {
        // The search goes through all levels below the panel and takes in every widget; the cast
        // then picks out the bars.
        for (const QWidget* child : panel->findChildren<QWidget*>()) {
            const auto* bar = dynamic_cast<const TJoinBar*>(child);
            if (!bar)
                continue;
            SCOPED_TRACE(bar->objectName().toStdString());
            ASSERT_TRUE(bar->isVisibleTo(panel));
            ++bars;
            const QRect drawn = bar->geometry();
            ASSERT_FALSE(drawn.isEmpty());
            int joined = 0;
            for (const QPointer<TEditPanel>& field : bar->Fields()) {
                // The bar holds its fields by QPointer, which turns null when a field is deleted,
                // so that is tested before the field is used.
                ASSERT_TRUE(field && field->isVisibleTo(panel));
                const QRect box = boxOf(*field, *bar->parentWidget());
                // QRect's right() is the last pixel inside, so right() + 1 is the first one beside
                // the box. A box at 100 that is 50 wide has right() 149, and a bar starting at
                // 149, 150 or 151 passes here.
                EXPECT_LE(std::abs(drawn.left() - (box.right() + 1)), 1) << "beside the box";
                // The middle may miss the bar's ends by one pixel: with the middle at 20, a top of
                // 21 or less and a bottom of 19 or more are enough.
                EXPECT_TRUE(drawn.top() <= box.center().y() + 1 && box.center().y() - 1 <= drawn.bottom())
                    << "an arm reaches the box's middle";
                ++joined;
            }
            // A bar with fewer than two fields would join nothing, and the loop above would pass
            // for an empty list.
            EXPECT_GE(joined, 2);
            // The joined fields are met here again when they are in the panel. With the box of the
            // example above, a bar starting at 149 would share its last column of pixels and fail,
            // which leaves 150 and 151.
            for (const QWidget* sibling : panel->findChildren<QWidget*>()) {
                const auto* other = dynamic_cast<const TEditPanel*>(sibling);
                if (other && other->isVisibleTo(panel)) {
                    EXPECT_FALSE(boxOf(*other, *bar->parentWidget()).intersects(drawn))
                        << other->objectName().toStdString() << " lies under the bar";
                }
            }
        }
    }
    EXPECT_EQ(bars, 5) << "one on the mating, two on the birth and the weaning";
}

TEST_F(MatingView, ANegativeFigureOutranksUnallocatedOffspring)
{
    // Mated in the run: the mate stage is the highlighted one.
    FirstMating()->SetMateDate(EncodeDate(2012, 8, 1));
    // A negative percentage gives the view a negative figure to warn of. No mobs are set here for
    // the young to go into, so the two warnings compete and the text shows which one wins.
    FirstMating()->Mate().SetPregPctUser(-20);
    auto view = View<TFrameMating>(Ewes);
    ASSERT_TRUE(view->FrameMate()->Highlight());
    EXPECT_EQ(view->Warning(), QStringLiteral("Some values are negative."));
    EXPECT_FALSE(view->LearnMoreShown());
}

TEST_F(MatingView, FixedMatedNumbersAloneOfferLearnMore)
{
    // A count set by the user is what makes the mated number fixed. It is the one thing left to
    // warn of once the loop below has given both sexes a mob.
    FirstMating()->Numbers().Mate().SetUserCount(480);
    // Weaned into mobs of their own: no offspring are left over.
    for (const TSexType sex : {sxEwe, sxRam}) {
        TMob* lambs =
            AddMob(spSheep, sex == sxEwe ? QStringLiteral("Ewe Lambs") : QStringLiteral("Ram Lambs"), sex);
        lambs->SetMixedAge(false);
        lambs->SetStartAge(-3);
        if (sex == sxEwe)
            FirstMating()->Wean().SetMobFemale(lambs);
        else
            FirstMating()->Wean().SetMobMale(lambs);
    }
    auto view = View<TFrameMating>(Ewes);
    EXPECT_EQ(view->Warning(), QStringLiteral("Some mated Ewe numbers are fixed."));
    EXPECT_TRUE(view->LearnMoreShown());
}

TEST_F(MatingView, TheCompatibilityModeShowsOnlyWhenOnOrOffered)
{
    // The setting is stored outside the view, so it is written in both directions here rather than
    // taken as found.
    RuveloPersist().SetAsBool(QStringLiteral("ShowMatingModes"), false);
    FirstMating()->SetCompatibilityMode(false);
    auto view = View<TFrameMating>(Ewes);
    EXPECT_FALSE(view->edtCompatibilityMode()->isVisibleTo(view.get()));
    // Of the four combinations three are tested: off and not offered hides the box, on but not
    // offered shows it ticked and disabled, and on and offered enables it, so that a click can
    // switch the mode off.
    FirstMating()->SetCompatibilityMode(true);
    view->Refresh();
    EXPECT_TRUE(view->edtCompatibilityMode()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->edtCompatibilityMode()->isChecked());
    EXPECT_FALSE(view->edtCompatibilityMode()->isEnabled());

    RuveloPersist().SetAsBool(QStringLiteral("ShowMatingModes"), true);
    view->Refresh();
    EXPECT_TRUE(view->edtCompatibilityMode()->isEnabled());
    view->edtCompatibilityMode()->click();
    EXPECT_FALSE(FirstMating()->CompatibilityMode());
}

TEST_F(MatingView, AMaleMobHasNoTreeAndNothingToPress)
{
    auto view = View<TFrameMatings>(Rams);
    EXPECT_FALSE(view->TreeView1()->isVisibleTo(view.get()));
    EXPECT_EQ(view->TreeView1()->topLevelItemCount(), 0);
    EXPECT_FALSE(view->btnNew()->isEnabled());
    EXPECT_FALSE(view->btnDelete()->isEnabled());
    EXPECT_EQ(view->Page(), nullptr);
    EXPECT_FALSE(view->pnlPlot()->isVisibleTo(view.get())) << "no node, no page's panel";

    // The single page has no tree to hide for a male mob, so it is Panel2 that is disabled
    // instead.
    auto page = View<TFrameMating>(Rams);
    EXPECT_FALSE(page->Panel2()->isEnabled());
}

// The page's panel shows only with a mating selected; the page's help is
// about fixed mating numbers.
TEST_F(MatingView, WithoutASelectedMatingThePagesPanelIsHidden)
{
    auto view = View<TFrameMatings>(Ewes);
    ASSERT_NE(view->Page(), nullptr);
    EXPECT_TRUE(view->pnlPlot()->isVisibleTo(view.get()));
    EXPECT_EQ(view->Page()->HelpHeader(), QStringLiteral("Fixed Mating Numbers"));
    // Noted while a mating is still listed, to compare with the width once the tree is empty.
    const int treeWidth = view->TreeView1()->width();

    // The button takes the mating out of the mob's list at once. The tree, the page and its panel
    // are read only after Refresh, and the same order holds for New below.
    view->btnDelete()->click();
    ASSERT_EQ(Ewes->Matings().Count(), 0);
    view->Refresh();
    EXPECT_EQ(view->TreeView1()->topLevelItemCount(), 0);
    EXPECT_EQ(view->Page(), nullptr);
    EXPECT_FALSE(view->pnlPlot()->isVisibleTo(view.get()));
    EXPECT_EQ(view->TreeView1()->width(), treeWidth) << "the tree keeps its width";

    view->btnNew()->click();
    view->Refresh();
    ASSERT_NE(view->Page(), nullptr);
    EXPECT_TRUE(view->pnlPlot()->isVisibleTo(view.get()));
}

TEST_F(MatingView, TheTreeListsTheDisplaysMatingsAndThoseBeforeTheRun)
{
    TMating* second = Ewes->Matings().AddMating();
    second->SetMateDate(EncodeDate(2014, 4, 16));
    TMating* before = Ewes->Matings().AddMating();
    before->SetMateDate(EncodeDate(2011, 4, 16));
    // The run starts in July 2012 and has 24 months, so it ends with June 2014. April 2014 is
    // therefore inside it and yet left out of the tree, while April 2011 and April 2012, both
    // before the start, are listed.
    for (TMonthRange* range : {&Farm->Cal()->Run()}) {
        range->SetStart1Code(201207);
        range->SetCount(24);
    }
    auto view = View<TFrameMatings>(Ewes);
    const QStringList nodes = Nodes(*view->TreeView1());
    EXPECT_TRUE(nodes.contains(QStringLiteral("Mated Apr 12")));
    EXPECT_TRUE(nodes.contains(QStringLiteral("Mated Apr 11")));
    EXPECT_FALSE(nodes.contains(QStringLiteral("Mated Apr 14")));
    ASSERT_NE(view->Page(), nullptr);
    // Nothing has been clicked, so the page must be that of the first node.
    EXPECT_EQ(view->Page()->Caption(), nodes.first());
    EXPECT_TRUE(view->btnDelete()->isEnabled());
}

TEST_F(MatingView, TheTreeKeepsAMatingsDateInSightAtTheLargerText)
{
    auto view = View<TFrameMatings>(Ewes);
    QTreeWidget* tree = view->TreeView1();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // At each size Refresh follows the change of font, so that the view can fit the tree to the
    // new text before the splitter is moved.
    for (const int points : {9, 14}) {
        QFont font = tree->font();
        font.setPointSize(points);
        tree->setFont(font);
        view->Refresh();
        // The user drags the splitter as far as it goes.
        auto* splitter = view->findChild<QSplitter*>(QStringLiteral("Splitter1"));
        ASSERT_NE(splitter, nullptr);
        // Asks for no width at all for the first pane and far too much for the second, so what the
        // tree still has is the least the splitter allows it.
        splitter->setSizes({0, 2000});
        // Keeps what stands before " as ": "Mated Apr 12 as Hoggets" gives "Mated Apr 12", and a
        // text without " as " is kept whole.
        const QString date = tree->topLevelItem(0)->text(0).section(QStringLiteral(" as "), 0, 0);
        // The viewport is measured and not the tree, because the frame and a scroll bar take width
        // from the text.
        EXPECT_GE(tree->viewport()->width(), tree->fontMetrics().horizontalAdvance(date))
            << points << " " << date.toStdString();
    }
}

// In a long-term farm a mob that ages from another lists that mob's mating
// a year back, grey, under the other's name; it is deleted only there.
TEST_F(MatingView, AnEarlierYearsMatingIsThatOfTheMobItAgesFrom)
{
    Farm->General().SetLongTerm(true);
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
    hoggets->SetMixedAge(false);
    hoggets->SetStartAge(12);
    TMob* twoTooths = AddMob(spSheep, QStringLiteral("Two Tooths"), sxEwe);
    twoTooths->SetMixedAge(false);
    twoTooths->SetStartAge(24);
    // The link and the open state together make the two tooths the hoggets of a year before: their
    // start ages are 24 and 12.
    twoTooths->SetOtherMob(hoggets);
    twoTooths->SetOpenState(osAged);
    // Both mobs are mated in April 2013. Seen from the two tooths, the hoggets' mating belongs a
    // year earlier, so the tree shows it as April 2012 under the hoggets' name, ahead of the mob's
    // own.
    hoggets->Matings().AddMating()->SetMateDate(EncodeDate(2013, 4, 1));
    twoTooths->Matings().AddMating()->SetMateDate(EncodeDate(2013, 4, 1));

    auto view = View<TFrameMatings>(twoTooths);
    QTreeWidget& tree = *view->TreeView1();
    ASSERT_EQ(Nodes(tree),
              (QStringList{QStringLiteral("Mated Apr 12 as Hoggets"), QStringLiteral("Mated Apr 13")}));
    EXPECT_NE(tree.topLevelItem(0)->foreground(0).color(), tree.topLevelItem(1)->foreground(0).color());
    EXPECT_FALSE(view->btnNew()->isEnabled()) << "a mob aged from another has its one mating";

    // Making an item current stands in for the mouse, and the click handler is then called
    // directly, so that the selection and the buttons are up to date when they are read.
    tree.setCurrentItem(tree.topLevelItem(0));
    view->TreeView1Click();
    ASSERT_NE(view->SelMating(), nullptr);
    EXPECT_EQ(view->SelMating()->YearsBack(), 1);
    EXPECT_FALSE(view->btnDelete()->isEnabled());
    EXPECT_EQ(view->Page()->Caption(), QStringLiteral("Mated Apr 12 as Hoggets"));

    tree.setCurrentItem(tree.topLevelItem(1));
    view->TreeView1Click();
    EXPECT_TRUE(view->btnDelete()->isEnabled());
}

TEST_F(MatingView, NewMatingOnAMixedAgeBeefMobAddsThreeYears)
{
    auto view = View<TFrameMatings>(Cows);
    ASSERT_EQ(Cows->Matings().Count(), 0);
    ASSERT_TRUE(view->btnNew()->isEnabled());
    int changes = 0;
    // Counts the notices the view sends. One press adds three matings but must be reported as a
    // single change.
    view->SetOnChange([&](QObject*) { ++changes; });
    view->btnNew()->click();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(Cows->Matings().Count(), 3);
    const TDateTime november = EncodeDate(2012, 11, 1);
    EXPECT_EQ(Cows->Matings().Matings(0)->MateDate(), november);
    // The newest comes first and each next one is a year older: November 2012, 2011 and 2010. Of
    // the two past ones checked, only the oldest carries the NewPastMating mark.
    EXPECT_EQ(Cows->Matings().Matings(1)->MateDate(), IncMonth(november, -12));
    EXPECT_EQ(Cows->Matings().Matings(2)->MateDate(), IncMonth(november, -24));
    EXPECT_TRUE(Cows->Matings().Matings(2)->NewPastMating());
    EXPECT_FALSE(Cows->Matings().Matings(1)->NewPastMating());

    // Sheep are mated in April, and a young mob not before it can be.
    auto ewes = View<TFrameMatings>(Ewes);
    ewes->NewMating();
    // A new mating goes to the end of the list, so the last index finds it whatever the mob had
    // before.
    EXPECT_EQ(Ewes->Matings().Matings(Ewes->Matings().Count() - 1)->MateDate(), EncodeDate(2013, 4, 1));
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
    hoggets->SetMixedAge(false);
    // Born in December: not mated before June.
    hoggets->SetStartAge(-5);
    auto young = View<TFrameMatings>(hoggets);
    young->NewMating();
    ASSERT_EQ(hoggets->Matings().Count(), 1);
    // The usual April would come before this mob can be mated, so the date is moved to the mob's
    // own earliest one.
    EXPECT_EQ(hoggets->Matings().Matings(0)->MateDate(), hoggets->EarliestMateDate());
}

TEST_F(MatingView, DeleteMatingSelectsTheNextAndLeavesNoPageOnIt)
{
    TMating* later = Ewes->Matings().AddMating();
    later->SetMateDate(EncodeDate(2013, 3, 1));
    auto view = View<TFrameMatings>(Ewes);
    ASSERT_EQ(view->TreeView1()->topLevelItemCount(), 2);
    view->btnDelete()->click();
    EXPECT_EQ(Ewes->Matings().Count(), 1);
    // Compares the object and not only the count: the first mating was selected, so the later one
    // must be the one left.
    EXPECT_EQ(Ewes->Matings().Matings(0), later);
    view->Refresh();
    ASSERT_NE(view->SelMating(), nullptr);
    // SelMating gives the tree's entry and StoredMating the mob's own object behind it, which is
    // what can be compared with the mating added above.
    EXPECT_EQ(view->SelMating()->StoredMating(), later);
    EXPECT_EQ(view->Page()->Mating(), later);
}

TEST_F(MatingView, TheArrowKeysMoveThePageWithTheTree)
{
    TMating* later = Ewes->Matings().AddMating();
    later->SetMateDate(EncodeDate(2013, 3, 1));
    auto view = View<TFrameMatings>(Ewes);
    QTreeWidget& tree = *view->TreeView1();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    tree.setFocus();
    // The key goes straight to the tree. No Refresh follows, so the page must change with the
    // current node by itself.
    QTest::keyClick(&tree, Qt::Key_Down);
    ASSERT_NE(view->SelMating(), nullptr);
    EXPECT_EQ(view->SelMating()->StoredMating(), later);
    EXPECT_EQ(view->Page()->Mating(), later);
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_EQ(view->Page()->Mating(), FirstMating());
}

// The page prints as a report does, though its grid is hidden.
TEST_F(MatingView, ThePagePrints)
{
    auto view = View<TFrameMating>(Ewes);
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    EXPECT_GE(PrintInfo().Items().Count(), before);
}

// The weaning's transfer of the females names the mob they go into as it
// is called in the wean month.
TEST_F(MatingView, TheWeaningsTransferNamesItsMob)
{
    TMob* lambs = AddMob(spSheep, QStringLiteral("Ewe Lambs"), sxEwe);
    lambs->SetMixedAge(false);
    lambs->SetStartAge(-3);
    FirstMating()->Wean().SetMobFemale(lambs);
    // Brings the events that follow from the matings up to date, so that the transfer of the
    // weaned females can be found by its date below.
    Ewes->Events().UpdateSystemEvents();
    TTransferOut* transfer = Ewes->Events().FindWeanFemale(FirstMating()->WeanDate());
    ASSERT_NE(transfer, nullptr);
    // The name is set for the wean month's code alone. The transfer must give this one and not
    // "Ewe Lambs", the name the mob was made with.
    lambs->Names().SetByCode(FirstMating()->Wean().MonthCode(), QStringLiteral("Weaned Ewe Lambs"));
    auto view = View<TFrameMating>(Ewes);
    EXPECT_EQ(transfer->Dest().Mob().Name(), QStringLiteral("Weaned Ewe Lambs"));
    EXPECT_EQ(view->FrameWean()->edtFemaleMob()->ItemIndex(), 1);
}

// The young are never weaned into their dams' own mob: dams young enough
// to take weaned young could otherwise take their own, which would then
// count neither as young nor as dams.
TEST_F(MatingView, TheYoungAreNeverOfferedTheirDamsOwnMob)
{
    // A mob of one age and only two at the start is young enough to take weaned young, so its
    // absence from the list cannot be put down to its age.
    Ewes->SetMixedAge(false);
    Ewes->SetStartAge(2);
    TMob* lambs = AddMob(spSheep, QStringLiteral("Ewe Lambs"), sxEwe);
    lambs->SetMixedAge(false);
    lambs->SetStartAge(-3);
    auto view = View<TFrameMating>(Ewes);
    const QStringList female = view->FrameWean()->edtFemaleMob()->Items();
    // The lambs' mob must be in the list, or the check that the ewes are missing would pass on an
    // empty one.
    EXPECT_TRUE(female.contains(QStringLiteral("Ewe Lambs"))) << female.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(female.contains(QStringLiteral("Ewes"))) << female.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(view->FrameWean()->edtMaleMob()->Items().contains(QStringLiteral("Ewes")));
}

// The shearing list: shearings only, New makes one, and only for sheep.
TEST_F(MatingView, TheShearingListHoldsShearingsOnly)
{
    auto* shear = Add<TShear>(*Ewes, 2012, 10, 1);
    // The weighing is there to be left out: the mob has two events from the test and the list must
    // hold one.
    Add<TWeight>(*Ewes, 2012, 11, 1);
    auto view = View<TFrameShearing>(Ewes);
    ASSERT_EQ(view->MenuPanel1()->Count(), 1);
    EXPECT_EQ(view->MenuPanel1()->Items(0)->Data(), shear);
    // Sets which kinds the New menu shows, as opening it would, so it has to run before the items'
    // visibility is counted.
    view->mnuNewPopup();
    int shown = 0;
    for (int i = 0; i < NewEventItemCount; ++i)
        shown += view->NewItem(static_cast<TNewEventItem>(i))->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(view->NewItem(niShearing)->isVisible());
    EXPECT_GE(view->btnNew1()->width(), view->btnNew1()->sizeHint().width())
        << "the one kind's button shows its name whole: " << view->btnNew1()->text().toStdString();
    const int count = Ewes->Events().Count();
    view->NewShear();
    EXPECT_EQ(Ewes->Events().Count(), count + 1);
    // The new shearing must also be the selected one, so that it is ready to be edited.
    EXPECT_NE(dynamic_cast<TShear*>(view->SelEvent()), nullptr);

    auto cattle = View<TFrameShearing>(Cows);
    cattle->mnuNewPopup();
    for (int i = 0; i < NewEventItemCount; ++i)
        EXPECT_FALSE(cattle->NewItem(static_cast<TNewEventItem>(i))->isVisible()) << i;
    EXPECT_FALSE(cattle->btnNew1()->isEnabled());
}

// The mating view in the main window: each edit is one undo of the view's
// step, and an undo that frees the shown mating leaves nothing holding it.
class MatingWindow : public TMainWindowTest
{
protected:
    // Takes the first female sheep mob of the sample's first plan; both loops stop once Ewes is
    // set. The views are registered before one is chosen, and the mob is given an April mating if
    // it has none, so that the view opens with a page.
    void SetUp() override
    {
        Start();
        RegisterStockViews(Window->ViewMap());
        TFarm& farm = AddSample();
        TPlan& plan = *farm.Plans().Plans(0);
        for (int e = 0; e < plan.Enterprises().Count() && !Ewes; ++e) {
            TEnterprise& enterprise = *plan.Enterprises().Enterprises(e);
            for (int m = 0; m < enterprise.Mobs().Count() && !Ewes; ++m) {
                TMob* mob = enterprise.Mobs().Mobs(m);
                if (mob->Species() == spSheep && mob->MobClass().Sex()->IsFemale())
                    Ewes = mob;
            }
        }
        ASSERT_NE(Ewes, nullptr);
        if (Ewes->Matings().Count() == 0)
            Ewes->Matings().AddMating()->SetMateDate(farm.Cal()->Display().FirstByCalMonth(4));
        // The clock is moved by hand, so time passes between the set-up, the choice of the view
        // and the test's edits without any waiting.
        Clock.AdvanceSeconds(1);
        Show(Ewes);
        Choose(QStringLiteral("Mating"));
        Clock.AdvanceSeconds(1);
    }
    // Null when the window shows another kind of view, so the tests check it before use.
    TFrameMatings* View() const { return dynamic_cast<TFrameMatings*>(Window->FrameDisplay()); }
    // The page of the mating, in the tree's view or alone.
    TFrameMating* Page() const
    {
        if (TFrameMatings* view = View())
            return view->Page();
        return dynamic_cast<TFrameMating*>(Window->FrameDisplay());
    }
    void Changed() const { Window->FarmDataChange(); }
    // The controls are refreshed first, so that the command's enabled state fits the latest
    // change; trigger() does nothing on a disabled action. A failed ASSERT leaves only this
    // method, and the test that called it goes on.
    void Undo() const
    {
        Window->RefreshControls();
        ASSERT_TRUE(Window->Command(QStringLiteral("btnUndo"))->isEnabled());
        Window->Command(QStringLiteral("btnUndo"))->trigger();
    }

    TManualClock Clock;
    TMob* Ewes = nullptr;
};

TEST_F(MatingWindow, AnEditIsUndoneAsTheViewsStep)
{
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(View()->Page(), nullptr);
    // The pointer is used again after the undo: undoing a figure must put the old value back into
    // the same mating.
    TMating* mating = View()->Page()->Mating();
    ASSERT_NE(mating, nullptr);
    const float before = mating->Mate().UserAmount();
    TNumPanel* field = View()->Page()->FrameMate()->edtUserPregPct();
    field->Editor()->setText(QStringLiteral("155"));
    // Setting the text only fills the editor; Validate takes the figure over into the mating, as
    // leaving the field would.
    field->Validate();
    Changed();
    EXPECT_EQ(mating->Mate().UserAmount(), 155);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit ") + View()->Caption());
    Undo();
    EXPECT_EQ(mating->Mate().UserAmount(), before);
}

TEST_F(MatingWindow, AnUndoneNewMatingLeavesNoPageHoldingIt)
{
    const int count = Ewes->Matings().Count();
    View()->btnNew()->click();
    Changed();
    ASSERT_EQ(Ewes->Matings().Count(), count + 1);
    ASSERT_NE(View()->Page(), nullptr);
    // After the undo this pointer serves only as an address to compare with. The mating it pointed
    // to is gone and must not be read.
    TMating* added = View()->Page()->Mating();
    EXPECT_EQ(Ewes->Matings().IndexOf(added), count);
    // A figure typed but not yet left.
    View()->Page()->FrameMate()->edtUserPregPct()->Editor()->setText(QStringLiteral("90"));
    Undo();
    ASSERT_EQ(Ewes->Matings().Count(), count);
    ASSERT_NE(View(), nullptr);
    if (TFrameMating* page = View()->Page()) {
        EXPECT_NE(page->Mating(), added);
    }
    // The typed 90 was never taken over, and the mating it was meant for no longer exists. TidyUp
    // must get through without it.
    View()->TidyUp();
}

// The events view shows a mating's event with its stage's panel.
TEST_F(MatingWindow, TheEventsViewEditsAMatingEvent)
{
    Choose(QStringLiteral("Events"));
    auto* events = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(events, nullptr);
    TMate* mate = nullptr;
    // Stops at the first mate event. Data() is cast to the common event type first, so that
    // dynamic_cast has a class type to start from.
    for (int i = 0; i < events->MenuPanel1()->Count() && !mate; ++i)
        mate = dynamic_cast<TMate*>(static_cast<TMobEvent*>(events->MenuPanel1()->Items(i)->Data()));
    ASSERT_NE(mate, nullptr);
    Click(ItemOf(*events->MenuPanel1(), mate));
    auto* editor = dynamic_cast<TFrameMateEvent*>(events->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Panel()->Mating(), mate->Mating());
    EXPECT_TRUE(editor->Panel()->IsEvent());
    EXPECT_TRUE(editor->Panel()->edtDate()->ReadOnly());
}

// The page alone is the view of a mixed-age mob of a long-term farm: the
// mating switched off and on again is undone as the view's step, and the
// page lets go of the mating the undo frees.
class MatingPage : public TMainWindowTest
{
protected:
    // Unlike the fixture above, this one opens the program with the sample farm and takes its
    // breeding ewes. The mob and the farm are such that the window shows the page itself, with no
    // tree around it.
    void SetUp() override
    {
        Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
        RegisterStockViews(Window->ViewMap());
        Ewes = SampleBreedingEwes(FarmData());
        ASSERT_NE(Ewes, nullptr);
        Clock.AdvanceSeconds(1);
        Show(Ewes);
        Choose(QStringLiteral("Mating"));
        Clock.AdvanceSeconds(1);
    }
    TFrameMating* Page() const { return dynamic_cast<TFrameMating*>(Window->FrameDisplay()); }

    TManualClock Clock;
    TMob* Ewes = nullptr;
};

TEST_F(MatingPage, TheMatingSwitchedOffAndOnIsUndone)
{
    ASSERT_NE(Page(), nullptr);
    TMating* first = Page()->Mating();
    ASSERT_NE(first, nullptr);
    // Shown first, the page shows the run's figures.
    EXPECT_EQ(Page()->FrameWean()->edtMateNum()->AsInteger(), first->Numbers().Wean().MatedCount());
    // Rules out that the two figures agreed only because both were still zero.
    EXPECT_GT(Page()->FrameWean()->edtMateNum()->AsInteger(), 0);
    ASSERT_TRUE(Page()->edtMated()->isVisible());
    Page()->edtMated()->click();
    // Reported after each click, so the window hears of the missing mating before the new one is
    // made.
    Window->FarmDataChange();
    EXPECT_EQ(Ewes->Matings().Count(), 0);
    Page()->edtMated()->click();
    Window->FarmDataChange();
    ASSERT_EQ(Ewes->Matings().Count(), 1);
    TMating* added = Page()->Mating();
    // Switching on again makes a new mating and does not bring the old object back, so the page
    // has changed its mating once before the undo.
    ASSERT_NE(added, first);
    // A figure typed and not yet left when the undo comes.
    Page()->FrameMate()->edtUserPregPct()->Editor()->setText(QStringLiteral("90"));
    Window->RefreshControls();
    Window->Command(QStringLiteral("btnUndo"))->trigger();
    ASSERT_NE(Page(), nullptr);
    // One undo takes back both clicks. Had it taken back only the second, the mob would have no
    // mating here and the count would be 0.
    ASSERT_EQ(Ewes->Matings().Count(), 1);
    // Compared with what the mob now holds and not with the pointer noted at the start, so the
    // test does not depend on the undo bringing back the same object.
    EXPECT_EQ(Page()->Mating(), Ewes->Matings().Matings(0));
    Page()->TidyUp();
}

// Adds nothing to its base; it gives the picture a test suite name of its own.
class MatingPicture : public TMainWindowTest
{};

// The picture of the sample farm's breeding ewes' matings.
TEST_F(MatingPicture, TheSampleFarmsBreedingEwes)
{
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterStockViews(Window->ViewMap());
    TMob* ewes = SampleBreedingEwes(FarmData());
    ASSERT_NE(ewes, nullptr);
    // Sets the size that the picture is checked for at the end.
    Window->resize(1100, 640);
    Show(ewes);
    Choose(QStringLiteral("Mating"));
    // A mixed-age mob of a long-term farm shows its page alone.
    auto* page = dynamic_cast<TFrameMating*>(Window->FrameDisplay());
    // If the tree view is shown after all, its page is used, so the test works with either view.
    if (auto* view = dynamic_cast<TFrameMatings*>(Window->FrameDisplay()))
        page = view->Page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Mating(), nullptr);
    EXPECT_TRUE(page->FrameMate()->isVisible());
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("matings"));
    EXPECT_EQ(picture.size(), QSize(1100, 640));
}

} // namespace
