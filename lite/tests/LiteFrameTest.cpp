/*
 * Drives the Lite view with real mouse clicks and keys and checks its category, object, task and
 * screen trees, the wizards it hosts, the undo steps it logs and the layout of its home grid. Most
 * tests open the view through the fixture, click a node by how its text begins and read back what
 * the view then shows. The object and task trees follow the chosen category, so a test clicks the
 * category first. Answers to questions are queued before the click that asks them. Undo goes back
 * to a date, so the test clock is moved on between steps that must be told apart.
 */
#include "controls/FairReport.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/stream/Stream.h"
#include "core/undo/UndoLog.h"
#include "lite/ClickWheel.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "views/pasture/FrameCoverReport.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Node texts carry trailing blanks that differ from node to node, and the tests compare them in
// full. Padded("Blocks (2)", 10) gives 20 characters, while "Blocks" without a count takes 19
// blanks and comes to 25.
QString Padded(const QString& Text, int Blanks)
{
    return Text + QString(Blanks, QLatin1Char(' '));
}

// Counts the times a widget is shown.
class TShowCounter : public QObject
{
public:
    // Counting starts here, so earlier shows are left out. Qt drops the filter when this object is
    // destroyed, which lets a test keep the counter as a local.
    explicit TShowCounter(QWidget* Watched) { Watched->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        // A widget shown and hidden again within one call ends up invisible, so isVisible()
        // afterwards would miss it; the event still arrives and is counted.
        if (Event->type() == QEvent::Show)
            ++Count;
        // False passes the event on to the widget; true would swallow it and change what is being
        // watched.
        return false;
    }
};

// Puts a hosted Lite view on top of the sample farm of the base fixture. The help and file
// handlers just record what was raised, so clicking a file task here opens, saves and closes
// nothing by itself.
class LiteFrame : public TLiteFarmTest
{
protected:
    // The view as the main window hosts it, on the farm given.
    std::unique_ptr<TFrameRuveloLite> Open(TUndoObject* AFarm)
    {
        // Steps begin after the farm was made.
        Clock.AdvanceSeconds(1);
        auto view = std::make_unique<TFrameRuveloLite>();
        // A fixed size makes room for the trees and gives each test the same starting layout;
        // tests about widths resize again.
        view->resize(1200, 800);
        // The handlers capture the fixture, so the view must not outlive it; the tests hold the
        // view in a local.
        view->SetOnHelp([this](QObject*, const QString& Page) { HelpPages << Page; });
        view->SetOnFileOpen([this](QObject*) { FileEvents << QStringLiteral("open"); });
        view->SetOnFileSave([this](QObject*) { FileEvents << QStringLiteral("save"); });
        view->SetOnFileClose([this](QObject*) { FileEvents << QStringLiteral("close"); });
        view->show();
        // An EXPECT, because the fatal ASSERT forms return without a value and cannot be used in a
        // function that returns the view.
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(AFarm);
        return view;
    }

    // Clicks the node of the tree whose text begins with Text.
    static void Click(QTreeWidget* Tree, const QString& Text)
    {
        // Searches the top level in order and takes the first node that matches. With the nodes
        // "Ewes", "#" and "#1", the text "#" finds the separator and "#1" the mob after it. A
        // disabled node's text begins with "$", so it has to be asked for with that sign.
        for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Tree->topLevelItem(i);
            if (!item->text(0).startsWith(Text))
                continue;
            // A node scrolled out of sight has no place to click, so it is brought into the
            // viewport first.
            Tree->scrollToItem(item);
            // The rectangle is in the viewport's coordinates, which is why the click goes to the
            // viewport and not to the tree.
            const QRect r = Tree->visualItemRect(item);
            // A failure here leaves this helper but not the test that called it; the test goes on
            // to its next line.
            ASSERT_TRUE(r.isValid()) << Text.toStdString() << " is not shown";
            QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            return;
        }
        FAIL() << Text.toStdString() << " is not a node";
    }

    // Undoes the last step in the data and in the log. The date is read once, before either is
    // undone, so both go back to the same moment, and the suppress scope ends before the log is
    // touched.
    static void UndoLast()
    {
        UndoLog.Ratify();
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
    }

    // The questions asked, in order.
    std::vector<QString> Questions() const
    {
        std::vector<QString> texts;
        // The entries hold plain messages as well, so those that are not questions are passed
        // over.
        for (const auto& entry : UI.Entries)
            if (entry.Question)
                texts.push_back(entry.Text);
        return texts;
    }

    QStringList HelpPages;
    QStringList FileEvents;
};

} // namespace

TEST_F(LiteFrame, WithoutAFarmOnlyStartingAndOpeningAreLive)
{
    // The fixture has already made a farm, so it must be closed to reach the state without one.
    FarmData().CloseAll();
    auto view = Open(nullptr);
    EXPECT_EQ(view->pnlCategoryCaption()->text(), "Ruvelo Lite");
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()),
              (QStringList{Padded("Farm", 20), "$Blocks", "$Mobs", "$Crops", "$Supplements"}));
    // The close task reads "$Close" here and "Close Farm" once a farm is open: its text changes
    // with its state, not just the sign in front.
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewTasks()),
              (QStringList{"Start a New Farm", "Open a Farm", "$Save Farm", "$Edit Farm", "$Close",
                           "About Farms"}));
    EXPECT_EQ(view->TreeViewScreens()->topLevelItemCount(), 0);
    EXPECT_EQ(view->lblQuickHelp()->text(), "To begin, select \"Start a New Farm\", or \"Open a Farm\".");
    EXPECT_TRUE(view->pnlQuickHelp()->isVisible());
    EXPECT_FALSE(view->Home()->isVisible());

    // The click lands on the node itself, so this checks that the view ignores it, not that it
    // cannot be reached.
    Click(view->TreeViewCategories(), QStringLiteral("$Blocks"));
    EXPECT_EQ(view->SelCategory(), lcFarms) << "a disabled node matches nothing";
    Click(view->TreeViewTasks(), QStringLiteral("$Close"));
    EXPECT_TRUE(FileEvents.isEmpty());
    Click(view->TreeViewTasks(), QStringLiteral("About Farms"));
    EXPECT_EQ(HelpPages, QStringList{"farms"});
}

// A category that cannot be chosen yet shows its own picture greyed: the
// shape of the picture it shows once it can be, in other colours.
TEST_F(LiteFrame, AGreyedCategoryShowsItsOwnPictureGreyed)
{
    // Pictures are drawn at one size and turned into one pixel format, so that images from two
    // views compare pixel by pixel and their alpha can be read.
    const auto pictures = [](QTreeWidget* Tree) {
        std::vector<QImage> images;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            images.push_back(Tree->topLevelItem(i)->icon(0).pixmap(16, 16).toImage().convertToFormat(
                QImage::Format_ARGB32));
        return images;
    };
    // The pixels at least as opaque as Least; a greyed picture is half as
    // opaque as its own.
    const auto shape = [](const QImage& Image, int Least) {
        // Writes one character for each pixel, row by row. With limits of 64 for the live picture
        // and 32 for the greyed one, a live alpha of 255 and its half, 127, both give 1, and a
        // live alpha of 40 and its half, 20, both give 0, so the two strings match when the shapes
        // do.
        QString bits;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                bits += qAlpha(Image.pixel(x, y)) >= Least ? QLatin1Char('1') : QLatin1Char('0');
        return bits;
    };
    // Kept outside the block so that the pictures outlast the first view, which is gone before the
    // farms are closed.
    std::vector<QImage> live;
    {
        auto view = Open(Farm);
        // Makes sure that the pictures to compare with come from a view in which no category is
        // disabled.
        ASSERT_FALSE(TFrameRuveloLite::NodeTexts(view->TreeViewCategories())
                         .join(QString())
                         .contains(QLatin1Char('$')));
        live = pictures(view->TreeViewCategories());
    }
    FarmData().CloseAll();
    auto view = Open(nullptr);
    const QStringList texts = TFrameRuveloLite::NodeTexts(view->TreeViewCategories());
    const std::vector<QImage> greyed = pictures(view->TreeViewCategories());
    // The loop reads both lists by the same index, so unequal lengths must stop the test here.
    ASSERT_EQ(greyed.size(), live.size());
    // Starts at 1 because the node at 0, Farm, stays live without a farm and has no greyed
    // picture.
    for (std::size_t i = 1; i < greyed.size(); ++i) {
        SCOPED_TRACE(texts.value(static_cast<int>(i)).toStdString());
        ASSERT_TRUE(texts.value(static_cast<int>(i)).startsWith(QLatin1Char('$')));
        EXPECT_NE(greyed[i], live[i]) << "greyed";
        EXPECT_EQ(shape(greyed[i], 32), shape(live[i], 64)) << "the category's own picture";
    }
}

TEST_F(LiteFrame, TheCategoriesCountTheirObjectsAndNeedWhatTheyHoldTo)
{
    auto view = Open(Farm);
    EXPECT_EQ(view->pnlCategoryCaption()->text(), "Hill Farm");
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()),
              (QStringList{Padded("Farm", 20), Padded("Blocks (2)", 10), Padded("Mobs (3)", 10),
                           Padded("Crops (1)", 10), Padded("Supplements (1)", 7)}));
    // Save Farm is disabled on the farm as the fixture leaves it; TheFileTasksRaiseTheFileEvents
    // marks the farm unsaved before it clicks that task.
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewTasks()),
              (QStringList{"Start a New Farm", "Open a Farm", "$Save Farm", "Edit Farm", "Close Farm",
                           "About Farms"}));
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewScreens()),
              (QStringList{"Home", "Farm Summary", "Pasture", "Stock", "Supplements"}));
    EXPECT_FALSE(view->pnlQuickHelp()->isVisible()) << "blocks and mobs: no hint";

    // Without enterprises the supplements go; without blocks the crops.
    Plan->Enterprises().Clear();
    // The supplements are emptied too, so that the node loses its count as well as its live state.
    // The plan is changed directly here, so the view has to be told to refresh.
    Plan->Supps().Clear();
    view->Refresh();
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()),
              (QStringList{Padded("Farm", 20), Padded("Blocks (2)", 10), Padded("Mobs", 21),
                           Padded("Crops (1)", 10), "$Supplements"}));
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewScreens()).value(3), "$Stock");
    EXPECT_EQ(view->lblQuickHelp()->text(),
              "Now you can add more blocks, or select \"Add a Mob\" (under \"Mobs\") "
              "to begin setting up your stock.");
    Plan->Blocks().Clear();
    view->Refresh();
    // The Farm node is skipped by mid(1). Mobs stays live without blocks, while Crops does not.
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()).mid(1),
              (QStringList{Padded("Blocks", 19), Padded("Mobs", 21), "$Crops", "$Supplements"}));
    EXPECT_EQ(view->lblQuickHelp()->text(),
              "The next step is to select \"Add a Block\" (under \"Blocks\") to begin "
              "setting up your land.");
}

TEST_F(LiteFrame, MobsOfLaterEnterprisesWithMobsFollowASeparator)
{
    // Gives the plan a third enterprise without mobs, to show that an empty one adds no separator
    // after the second.
    TEnterprise* deer = Plan->Enterprises().FindOrCreateEnterprise(spDeer);
    ASSERT_EQ(Plan->Enterprises().IndexOf(deer), 2);
    // The name begins with the separator's own text, so a view that told the two apart by the
    // first character would take this mob for a separator.
    Steers->Names().SetByCode(201407, QStringLiteral("#1"));
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Mobs"));
    EXPECT_EQ(view->SelCategory(), lcMobs);
    EXPECT_EQ(view->pnlObjectCaption()->text(), "Mobs");
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewObjects()),
              (QStringList{"Ewes", "Lambs -> Hoggets", "#", "#1"}))
        << "an enterprise without mobs adds no separator";
    // With the category chosen but no mob, Edit and Delete are disabled and their texts leave out
    // the noun; both change once a mob is clicked.
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewTasks()),
              (QStringList{"Add another Mob", "$Edit", "$Delete", "About Mobs"}));

    Click(view->TreeViewObjects(), QStringLiteral("#1"));
    EXPECT_EQ(view->SubObject(), Steers) << "a mob named like a separator is a mob";
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewTasks()),
              (QStringList{"Add another Mob", "Edit Mob", "Delete Mob", "About Mobs"}));
    // Matches the bare separator, which stands before "#1" in the tree. The mob chosen before must
    // stay chosen.
    Click(view->TreeViewObjects(), QStringLiteral("#"));
    EXPECT_EQ(view->SubObject(), Steers) << "the separator is nothing";
}

TEST_F(LiteFrame, DeleteAsksAndDeletesUnderItsOwnStep)
{
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Blocks"));
    Click(view->TreeViewObjects(), QStringLiteral("Back Block"));
    TBlock* back = Plan->Blocks().Blocks(1);
    EXPECT_EQ(view->SubObject(), back);

    // The question is asked and answered inside the click, so the answer has to be waiting
    // beforehand.
    UI.Answers.push_back(mbCancel);
    Click(view->TreeViewTasks(), QStringLiteral("Delete Block"));
    EXPECT_EQ(Questions().back(), "Delete Block. Are you sure?");
    EXPECT_EQ(Plan->Blocks().Count(), 2);
    // A deletion called off must leave no step behind, or the user could undo something that never
    // happened.
    EXPECT_EQ(UndoLog.Count(), 0);

    Click(view->TreeViewObjects(), QStringLiteral("Back Block"));
    UI.Answers.push_back(mbOK);
    Click(view->TreeViewTasks(), QStringLiteral("Delete Block"));
    EXPECT_EQ(Plan->Blocks().Count(), 1);
    // The deleted block was the current object, so the view must let go of its pointer.
    EXPECT_EQ(view->SubObject(), nullptr);
    ASSERT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "Delete Block");
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()).value(1), Padded("Blocks (1)", 10));
    // Brings the block back from the one step, which shows that the state before the deletion was
    // kept with it.
    UndoLast();
    EXPECT_EQ(Plan->Blocks().Count(), 2);
}

TEST_F(LiteFrame, AnUndoThatTakesTheCurrentObjectDisablesEditAndDelete)
{
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Mobs"));
    // The step and the snapshot come before the mob is added, and the clock moves on in between,
    // so going back to the step's date takes the mob away again.
    UndoLog.Add(QStringLiteral("Add a Mob"));
    Farm->SaveSnapshot();
    Clock.AdvanceSeconds(1);
    TMob* added = Sheep->Mobs().AddSpeciesItem(spSheep);
    added->Names().SetByCode(201407, QStringLiteral("Rams"));
    view->Refresh();
    Click(view->TreeViewObjects(), QStringLiteral("Rams"));
    EXPECT_EQ(view->SubObject(), added);
    UndoLast();
    // The undo changes the farm behind the view's back; this call lets the view check whether its
    // current object is still there. The pointer to the added mob is not used again after the
    // undo.
    view->AfterUndo();
    EXPECT_EQ(view->SubObject(), nullptr);
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewTasks()).mid(1, 2),
              (QStringList{"$Edit", "$Delete"}));

    Click(view->TreeViewObjects(), QStringLiteral("Ewes"));
    view->AfterUndo();
    EXPECT_EQ(view->SubObject(), Ewes) << "a mob still there stays";
}

TEST_F(LiteFrame, ASupplementRowOfTheGridChoosesItUnderSupplements)
{
    auto view = Open(Farm);
    // Called directly in place of a click on a grid row, so the test needs no supplement row on
    // screen.
    view->GridSubObjectChanged(Supp);
    EXPECT_EQ(view->SelCategory(), lcSupps);
    EXPECT_EQ(view->SubObject(), Supp);
    ASSERT_NE(view->TreeViewObjects()->currentItem(), nullptr);
    EXPECT_EQ(view->TreeViewObjects()->currentItem()->text(0), Supp->Name());
    EXPECT_TRUE(view->TreeViewCategories()->currentItem()->text(0).startsWith("Supplements"));
    // A block is also an object of the grid, but choosing one must not pull the user out of the
    // category they are in.
    view->GridSubObjectChanged(Plan->Blocks().Blocks(0));
    EXPECT_EQ(view->SelCategory(), lcSupps) << "the pasture rows change nothing";
}

TEST_F(LiteFrame, AWizardSitsCentredAThirdOfTheWayDown)
{
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Blocks"));
    Click(view->TreeViewTasks(), QStringLiteral("Add another Block"));
    auto* wizard = dynamic_cast<TFrameNewBlock*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    // The step is logged when the wizard opens, under the text of the task that was clicked, and
    // not when the wizard is finished.
    ASSERT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "Add another Block");
    const QWidget* client = view->pnlClient();
    // The wizard is 400 by 400. In a client area of 900 by 700 it would stand at x = (900 - 400) /
    // 2 = 250 and y = (700 - 400) / 3 = 100.
    EXPECT_EQ(wizard->geometry(), QRect((client->width() - 400) / 2, (client->height() - 400) / 3, 400, 400));
    EXPECT_FALSE(wizard->ShowCloseBox()) << "Cancel closes a wizard";
    EXPECT_FALSE(wizard->ShowPopout());
    EXPECT_TRUE(wizard->btnCancel1()->isVisible());
    EXPECT_FALSE(view->pnlQuickHelp()->isVisible());
    EXPECT_TRUE(view->Home()->Hidden());

    view->resize(1000, 700);
    // The resize reaches the client area through the layout, so pending events must run before the
    // new position is read.
    QApplication::processEvents();
    EXPECT_EQ(wizard->x(), (client->width() - 400) / 2);

    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    EXPECT_FALSE(view->HostedFrameVisible());
    EXPECT_FALSE(view->Home()->Hidden());
    EXPECT_EQ(Plan->Blocks().Count(), 2);
}

TEST_F(LiteFrame, TheFileTasksRaiseTheFileEvents)
{
    // Makes Save Farm live; the text "Save Farm" would not match the disabled "$Save Farm".
    Farm->SetSaved(false);
    auto view = Open(Farm);
    Click(view->TreeViewTasks(), QStringLiteral("Open a Farm"));
    Click(view->TreeViewTasks(), QStringLiteral("Save Farm"));
    Click(view->TreeViewTasks(), QStringLiteral("Close Farm"));
    EXPECT_EQ(FileEvents, (QStringList{"open", "save", "close"}));
    EXPECT_EQ(view->ShownFarm(), Farm) << "the farm is still open";
}

TEST_F(LiteFrame, AViewOfAnotherObjectShowsTheCurrentFarm)
{
    TFarm* second = FarmData().AddFarm();
    FillSampleFarm(*second, QStringLiteral("Second Farm"));
    // Set outright, so that the expectations below do not depend on which farm is current after
    // the second one was added.
    FarmData().SetCurrent(Farm);
    auto view = Open(&FarmData());
    EXPECT_EQ(view->ShownFarm(), Farm);
    view->SetSelObject(Plan);
    EXPECT_EQ(view->ShownFarm(), Farm);
    // A farm given to the view is shown even though another farm is the current one.
    view->SetSelObject(second);
    EXPECT_EQ(view->ShownFarm(), second);
}

TEST_F(LiteFrame, StartingAFarmAsksAboutEveryUnsavedFarmAndCancelChangesNothing)
{
    TFarm* second = FarmData().AddFarm();
    second->SetName(QStringLiteral("Second"));
    second->SetFileName(QStringLiteral("Second.rvx"));
    Farm->SetSaved(false);
    second->SetSaved(false);
    FarmData().SetCurrent(Farm);
    auto view = Open(Farm);

    // The answers are used in the order of the questions: No for the first farm, then Cancel for
    // the second.
    UI.Answers = {mbNo, mbCancel};
    Click(view->TreeViewTasks(), QStringLiteral("Start a New Farm"));
    // The second farm has both a name and a file name, and its question quotes the file name.
    EXPECT_EQ(Questions(), (std::vector<QString>{"Save Hill Farm first?", "Save Second.rvx first?"}));
    EXPECT_EQ(view->HostedFrame(), nullptr);
    EXPECT_EQ(view->ShownFarm(), Farm);
    // Answering No for the first farm must not close it yet, as a later question can still call
    // the whole start off.
    EXPECT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_EQ(UndoLog.Count(), 0);
}

TEST_F(LiteFrame, CancellingANewFarmShowsTheOpenFarmAgain)
{
    auto view = Open(Farm);
    Click(view->TreeViewTasks(), QStringLiteral("Start a New Farm"));
    auto* wizard = dynamic_cast<TFrameNewFarm*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    // The view shows no farm while the wizard is open, but the old farm is still held, which is
    // what lets Cancel bring it back.
    EXPECT_EQ(view->ShownFarm(), nullptr);
    EXPECT_FALSE(view->Home()->isVisible());
    view->Refresh();
    EXPECT_TRUE(view->HostedFrameVisible()) << "a refresh leaves the new farm's wizard open";
    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    EXPECT_EQ(view->ShownFarm(), Farm);
    EXPECT_TRUE(view->Home()->isVisible());
    EXPECT_EQ(FarmData().Farms().Count(), 1);
}

TEST_F(LiteFrame, ANewFarmThenItsFirstBlockEachUndoneInOneStep)
{
    auto view = Open(Farm);
    Click(view->TreeViewTasks(), QStringLiteral("Start a New Farm"));
    auto* farmWizard = dynamic_cast<TFrameNewFarm*>(view->HostedFrame());
    ASSERT_NE(farmWizard, nullptr);
    QTest::keyClicks(farmWizard->edtName(), QStringLiteral("green hills farm"));
    QTest::mouseClick(farmWizard->btnNext1(), Qt::LeftButton);

    // Finishing the wizard replaces the farm that was open, so from here on the test uses the new
    // one and no longer the fixture's.
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TFarm* made = FarmData().Farms().Farms(0);
    EXPECT_EQ(view->ShownFarm(), made);
    EXPECT_EQ(made->Name(), "Green Hills Farm");
    EXPECT_EQ(UndoLog.Count(), 0) << "nothing to undo";
    EXPECT_EQ(view->pnlCategoryCaption()->text(), "Green Hills Farm");
    EXPECT_EQ(view->lblQuickHelp()->text(),
              "The next step is to select \"Add a Block\" (under \"Blocks\") to "
              "begin setting up your land.");
    EXPECT_TRUE(view->Home()->isVisible());

    // Puts the block's step later than the making of the farm, so that undoing to its date takes
    // back the block alone.
    Clock.AdvanceSeconds(1);
    Click(view->TreeViewCategories(), QStringLiteral("Blocks"));
    Click(view->TreeViewTasks(), QStringLiteral("Add a Block"));
    auto* blockWizard = dynamic_cast<TFrameNewBlock*>(view->HostedFrame());
    ASSERT_NE(blockWizard, nullptr);
    EXPECT_EQ(blockWizard->edtName()->text(), "Block 1");
    QTest::keyClicks(blockWizard->edtArea(), QStringLiteral("12.5"));
    QTest::mouseClick(blockWizard->btnNext1(), Qt::LeftButton);
    QTest::mouseClick(blockWizard->btnNext1(), Qt::LeftButton);

    TPlan* plan = made->Plans().ActualOrPlan();
    ASSERT_EQ(plan->Blocks().Count(), 1);
    TBlock* block = plan->Blocks().Blocks(0);
    EXPECT_EQ(view->SubObject(), block);
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()).value(1), Padded("Blocks (1)", 10));
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewObjects()), QStringList{"Block 1"});
    EXPECT_TRUE(view->Home()->GridData().Groups(0)->Selected()) << "the pasture shown";
    EXPECT_EQ(view->lblQuickHelp()->text(), "Now you can add more blocks, or select \"Add a Mob\" (under "
                                            "\"Mobs\") to begin setting up your stock.");

    ASSERT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "Add a Block");
    UndoLast();
    view->AfterUndo();
    view->Refresh();
    // The plan is read through the pointer taken before the undo, so the undo must restore the
    // plan in place and not put a new one there.
    EXPECT_EQ(plan->Blocks().Count(), 0);
    EXPECT_EQ(view->SubObject(), nullptr);
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(view->TreeViewCategories()).value(1), Padded("Blocks", 19));
}

TEST_F(LiteFrame, EditBlockOpensTheBlockWizardOnTheCurrentBlock)
{
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Blocks"));
    Click(view->TreeViewObjects(), QStringLiteral("Home Block"));
    Click(view->TreeViewTasks(), QStringLiteral("Edit Block"));
    auto* wizard = dynamic_cast<TFrameEditBlock*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->SubObject(), Plan->Blocks().Blocks(0));
    EXPECT_EQ(wizard->edtName()->text(), "Home Block");
    EXPECT_EQ(UndoLog.Items(0).Caption, "Edit Block");

    // The block wizard is still open at this point; choosing another category and task must put
    // the farm wizard in its place.
    Click(view->TreeViewCategories(), QStringLiteral("Farm"));
    Click(view->TreeViewTasks(), QStringLiteral("Edit Farm"));
    EXPECT_NE(dynamic_cast<TFrameEditFarm*>(view->HostedFrame()), nullptr);
}

// The view's own toolbar strip stays hidden through a refresh, so nothing
// below it moves even for a moment; the home grid's group buttons fit the
// room its toolbar has at each width, none of them put into the toolbar's
// overflow menu.
TEST_F(LiteFrame, ARefreshMovesNothingAndEveryGroupButtonFitsItsToolbar)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    sample->SetSaved(true);
    // Loading and adding the farm are preparation, so the test begins with an empty undo log.
    ForgetSteps();
    auto view = Open(sample);
    QApplication::processEvents();
    const QPoint leftTop = view->pnlLeft()->pos();
    const QPoint clientTop = view->pnlClient()->mapTo(view.get(), QPoint(0, 0));
    view->Refresh();
    // No events are processed between the refresh and this check, so a strip shown for a moment
    // would still have its effect on the positions.
    EXPECT_EQ(view->pnlLeft()->pos(), leftTop) << "before any layout pass";
    EXPECT_EQ(view->pnlClient()->mapTo(view.get(), QPoint(0, 0)), clientTop);
    EXPECT_FALSE(view->Dock()->isVisible());

    TFrameRuveloLiteGrid& home = *view->Home();
    TButtonBar& bar = *home.ButtonBar();
    ASSERT_GT(bar.Count(), 10) << "more groups than fit at their whole width";
    // The narrow width comes twice to check that the buttons fit again after the bar has been
    // wide, and not just on the first layout.
    for (const int width : {1000, 1600, 1000}) {
        SCOPED_TRACE(width);
        view->resize(width, 700);
        QApplication::processEvents();
        // This is the name Qt gives the button that opens a toolbar's overflow menu. The button
        // may be missing or merely hidden; either means that nothing overflowed.
        const QToolButton* more =
            home.Toolbar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!more || !more->isVisible()) << "nothing in the overflow menu";
        ASSERT_TRUE(bar.isVisible());
        // In the toolbar, or on the strip's line of their own below it.
        QWidget* strip = home.Toolbar()->isAncestorOf(&bar) ? home.Toolbar() : home.pnlGroups()->widget();
        EXPECT_TRUE(strip->rect().contains(QRect(bar.mapTo(strip, QPoint(0, 0)), bar.size())));
        for (int i = 0; i < bar.Count(); ++i) {
            const TButtonBarItem* item = bar.Items(i);
            EXPECT_TRUE(item->isVisible()) << i;
            EXPECT_TRUE(bar.rect().contains(item->geometry())) << i;
            EXPECT_GT(item->width(), 20) << i;
        }
    }
}

// Every group button shows its whole caption, at the usual text size and
// one step larger, in a view as wide as the window leaves it with the help
// pane shut or open: buttons too many for one row go on in the next, and
// none overlaps another or leaves the toolbar strip.
TEST_F(LiteFrame, EveryGroupButtonShowsItsWholeCaption)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    sample->SetSaved(true);
    ForgetSteps();
    auto view = Open(sample);
    TFrameRuveloLiteGrid& home = *view->Home();
    TButtonBar& bar = *home.ButtonBar();
    for (const int size : {8, 9}) {
        RuveloPersist().SetScreenText(size);
        // The stored text size does not reach a view that is already open until its scale is
        // refreshed.
        view->RefreshScale();
        for (const int width : {1450, 1000, 700}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", width " << width);
            view->resize(width, 700);
            // Events run once so that the new width is laid out before the refresh, and again
            // below so that the buttons the refresh arranges are in place when measured.
            QApplication::processEvents();
            view->Refresh();
            QApplication::processEvents();
            ASSERT_TRUE(bar.isVisible());
            // In the toolbar, or on the strip's line of their own below it.
            QWidget* strip = home.Toolbar()->isAncestorOf(&bar) ? home.Toolbar() : home.pnlGroups()->widget();
            EXPECT_TRUE(strip->rect().contains(QRect(bar.mapTo(strip, QPoint(0, 0)), bar.size())));
            QStringList shown;
            for (int i = 0; i < bar.Count(); ++i) {
                const TButtonBarItem* item = bar.Items(i);
                SCOPED_TRACE(item->Caption().toStdString());
                // On one line, or broken between words into two.
                const QStringList lines = item->ShownCaption().split(QLatin1Char('\n'));
                // Joining the lines with a blank must give back the full caption, so a shortened
                // caption or a word broken in the middle fails.
                EXPECT_EQ(lines.join(QLatin1Char(' ')), item->Caption());
                // Leaves four pixels of the button's width free of text, so a caption that just
                // touches both edges counts as too wide.
                for (const QString& line : lines)
                    EXPECT_LE(item->fontMetrics().horizontalAdvance(line), item->width() - 4);
                EXPECT_TRUE(bar.rect().contains(item->geometry()));
                // Looking back at the earlier buttons compares each pair once: the button at 2 is
                // checked against those at 0 and 1.
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(bar.Items(j)->geometry().intersects(item->geometry())) << j;
                shown << item->ShownCaption();
            }
            // The call returns how many entries it removed, so anything above 0 means that two
            // buttons show the same text.
            EXPECT_EQ(shown.removeDuplicates(), 0) << "two buttons read alike";
        }
    }
    // The text size is a stored setting that outlives the view, so it is put back for the tests
    // that follow.
    RuveloPersist().SetScreenText(8);
}

// Showing a screen, and going home from it, writes nothing: the farm's
// bytes and its undo steps stay as they were. What a new crop brings with
// it, the supplement its harvest goes to, comes in the crop's own step.
TEST_F(LiteFrame, ShowingTheScreensWritesNothingAndANewCropBringsItsSupplementInItsOwnStep)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    sample->SetSaved(true);
    ForgetSteps();
    auto view = Open(sample);
    TPlan* plan = sample->Plans().ActualOrPlan();
    ASSERT_NE(plan, nullptr);
    // Writes the whole farm to a stream, so a change shows up even where no undo step was logged
    // for it.
    const auto bytes = [sample] {
        TStream stream;
        sample->WriteStream(stream);
        return stream.Data();
    };
    const auto showEveryScreen = [&](const char* When) {
        SCOPED_TRACE(When);
        const QByteArray before = bytes();
        const int steps = UndoLog.Count();
        const int supps = plan->Supps().Count();
        Click(view->TreeViewCategories(), QStringLiteral("Farm"));
        // Home comes last, so the way back from the other screens is covered as well as the way to
        // them.
        for (const char* screen : {"Farm Summary", "Pasture", "Stock", "Supplements", "Home"}) {
            SCOPED_TRACE(screen);
            Click(view->TreeViewScreens(), QLatin1String(screen));
            // As the window refreshes its view after a change.
            view->Refresh();
            EXPECT_EQ(plan->Supps().Count(), supps);
            EXPECT_EQ(UndoLog.Count(), steps);
            // Compared inside EXPECT_TRUE so that a failure prints the short message and not the
            // bytes of two whole farms.
            EXPECT_TRUE(bytes() == before) << "the farm changed";
        }
    };
    showEveryScreen("the sample as opened");

    const int supps = plan->Supps().Count();
    Clock.AdvanceSeconds(1);
    Click(view->TreeViewCategories(), QStringLiteral("Crops"));
    // The short text matches "Add a Crop" as well as "Add another Crop", so the click does not
    // depend on whether the plan already has crops.
    Click(view->TreeViewTasks(), QStringLiteral("Add a"));
    auto* wizard = dynamic_cast<TFrameNewCrop*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    QTest::keyClicks(wizard->edtName(), QStringLiteral("Swedes"));
    ASSERT_TRUE(wizard->btnNext1()->isEnabled());
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    view->Refresh();
    ASSERT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "Add a Crop");
    EXPECT_EQ(plan->Supps().Count(), supps + 1) << "the crop's supplement, in its step";
    const auto* crop = dynamic_cast<TCrop*>(view->SubObject());
    ASSERT_NE(crop, nullptr);
    // A missing supplement is reported without ending the test, so the undo below is still
    // checked.
    if (const TSupplement* made = plan->Supps().FindByFeed(crop->Feed()))
        EXPECT_EQ(made->Name(), "Generic Crop");
    else
        ADD_FAILURE() << "no supplement of the crop's feed";

    showEveryScreen("after the crop was added");

    // The view is told before and after the undo, and refreshed last. The crop it holds as its
    // current object goes away in between, and the crop pointer above is not used after this.
    view->BeforeUndo();
    UndoLast();
    view->AfterUndo();
    view->Refresh();
    EXPECT_EQ(plan->Supps().Count(), supps) << "undone with the crop";
    showEveryScreen("after the crop was undone");
}

// While a wizard shows in its place, the home grid's toolbar strip is not
// shown by a refresh, not even for a moment, and its header stays on top.
TEST_F(LiteFrame, TheGridsStripStaysHiddenUnderAWizardThroughARefresh)
{
    auto view = Open(Farm);
    Click(view->TreeViewCategories(), QStringLiteral("Blocks"));
    Click(view->TreeViewTasks(), QStringLiteral("Add another Block"));
    ASSERT_TRUE(view->HostedFrameVisible());
    QWidget* strip = view->Home()->Dock();
    EXPECT_FALSE(strip->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(view->Home()->Header()->y(), 0) << "the header left alone stays at the top";
    // Made after the wizard has opened, so what it counts comes from the refresh alone.
    TShowCounter shown(strip);
    view->Refresh();
    EXPECT_EQ(shown.Count, 0);
    // Called directly in place of closing the wizard, to check that the strip hidden for it comes
    // back.
    view->SubFrameClosed();
    EXPECT_TRUE(strip->isVisible());
}

// The view made and given its farm before it is shown, as the window does
// when it switches to it: once laid out, the bottom panel is shared between
// the row's graph and the cover report as at a resize, and it has its
// stored height.
TEST_F(LiteFrame, TheGraphsShareTheBottomPanelWhenTheViewIsShownAfterItsFarm)
{
    Clock.AdvanceSeconds(1);
    // Built by hand because the fixture's Open shows the view before giving it the farm, and this
    // test needs the opposite order.
    auto view = std::make_unique<TFrameRuveloLite>();
    view->SetSelObject(Farm);
    view->resize(1400, 800);
    view->show();
    ASSERT_TRUE(WaitForExposed(view.get()));
    QApplication::processEvents();
    TFrameRuveloLiteGrid& home = *view->Home();
    const QWidget* cover = home.pnlCover();
    const QWidget* bottom = home.pnlBottom();
    // The cover report takes half the grid less 10, but leaves the graph 520 and never goes below
    // 200. With both widths at 1200 that is min(590, 680) = 590; with both at 1000 it is min(490,
    // 480) = 480.
    const int expected = std::max(std::min(home.width() / 2 - 10, bottom->width() - 520), 200);
    EXPECT_NEAR(cover->width(), expected, 8);
    EXPECT_GE(bottom->width() - cover->width(), 520);
    const int stored =
        std::min(RuveloPersist().LoadPanel(QStringLiteral("Lite"), alBottom).value_or(144), 500);
    EXPECT_EQ(bottom->height(), stored);
}

// The graph's expand button moves the graphs to the foot of the whole Lite
// view and back; the graph shows which it is, and the graphs follow the
// grid when a screen takes its place.
TEST_F(LiteFrame, TheGraphsExpandAcrossTheWholeViewAndBack)
{
    auto view = Open(Farm);
    TFrameRuveloLiteGrid& home = *view->Home();
    TLiteData& data = home.GridData();
    // A weight row exists only when weights are shown and its group is selected, so both are
    // switched on before the rows are rebuilt. The grid is refreshed after that, as it draws from
    // the rebuilt rows.
    data.SetShowWeights(true);
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    data.Rebuild();
    home.RefreshGrid();
    int row = -1;
    // Stops at the first weight row of the ewes; the row stays -1 when there is none, which the
    // check below catches.
    for (int r = 0; r < data.RowCount() && row < 0; ++r)
        if (data.GetObject(r) == Ewes && data.GetRowType(r) == lrWeight)
            row = r;
    ASSERT_GE(row, 0);
    TFairReport& grid = *home.FairReport();
    // Renders the grid and drops the picture, so that the grid has been painted before a cell's
    // place is asked for.
    grid.grab();
    const QRect cell =
        grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol + 2, row, true);
    QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
    TFrameDisplay* graph = home.GraphFrame();
    ASSERT_NE(graph, nullptr);
    QWidget* bottom = home.pnlBottom();
    ASSERT_TRUE(home.isAncestorOf(bottom));
    EXPECT_FALSE(graph->Expanded());
    const int narrow = bottom->width();
    auto* expand = graph->findChild<QToolButton*>(QStringLiteral("btnExpand"));
    ASSERT_NE(expand, nullptr);
    ASSERT_TRUE(expand->isVisible());
    // The key identifies the picture drawn, so a different key after the click shows that the
    // button has changed its icon. It has to be read before the click.
    const qint64 contracted = expand->icon().pixmap(16, 16).cacheKey();

    expand->click();
    // The panel is moved to a new parent, the view itself, and the graph in it is kept, not made
    // again.
    EXPECT_EQ(bottom->parentWidget(), view.get());
    EXPECT_EQ(home.GraphFrame(), graph) << "the same graph";
    EXPECT_TRUE(graph->Expanded());
    EXPECT_NE(expand->icon().pixmap(16, 16).cacheKey(), contracted);
    // The new width comes with a later layout, so it is waited for and not read straight after the
    // click.
    EXPECT_TRUE(WaitFor([&] { return bottom->isVisible() && bottom->width() == view->width(); },
                        "the graphs to span the view"));
    EXPECT_GT(bottom->width(), narrow);
    Keep(Grab(*view), QStringLiteral("lite-graphs-expanded"));

    // The captions must still be dimmed while the panel lies outside the grid, where they can no
    // longer be found among its child widgets.
    home.DimCaptions();
    EXPECT_EQ(graph->Header()->styleSheet(), QStringLiteral("color: silver;"));
    EXPECT_EQ(home.CoverReport()->Header()->styleSheet(), QStringLiteral("color: silver;"));
    home.BrightenCaptions();
    EXPECT_EQ(graph->Header()->styleSheet(), QStringLiteral("color: gray;"));

    // The panel is now a child of the view, so Qt does not hide it along with the grid; it has to
    // follow the grid by the view's or the grid's own doing.
    home.hide();
    EXPECT_FALSE(bottom->isVisible()) << "not without the grid";
    home.show();
    EXPECT_TRUE(bottom->isVisible());

    expand->click();
    // A second click gives the panel back to the grid, still visible.
    EXPECT_TRUE(home.isAncestorOf(bottom));
    EXPECT_FALSE(graph->Expanded());
    EXPECT_TRUE(bottom->isVisible());
}
