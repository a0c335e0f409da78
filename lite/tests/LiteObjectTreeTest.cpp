/*
 * Drives a TFrameRuveloLite by simulated clicks, drags and keys, and checks that its trees, hosted
 * wizards, menus and in-place editor change the farm as they should. Each test opens one view on
 * the fixture's farm. A click in the categories tree chooses which objects and tasks are offered,
 * a click on an object makes it the view's SubObject, and a task or menu command then works on
 * that object. Results are read from the farm, the node texts and the shared UndoLog, whose last
 * caption names the step made. Questions and messages go through the shared UI record, so an
 * answer must be queued before the command that asks.
 */
#include "controls/tests/EventWaits.h"
#include "core/calendar/DateTime.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmSummary.h"
#include "lite/FrameLitePasture.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/FrameSuppReport.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/Mob.h"
#include "livestock/MobNameClash.h"
#include "pasture/Feed.h"
#include "pasture/land/Crop.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The helpers here find nodes by text and turn them into mouse positions, so a test fails when the
// tree does not show what the farm holds, even if the farm is right.
class LiteObjectTree : public TLiteFarmTest
{
protected:
    // Returns a view that is shown, sized and set to the farm; the caller owns it, and the nodes
    // and menus taken from it live no longer than it does.
    std::unique_ptr<TFrameRuveloLite> OpenView(TUndoObject* AFarm)
    {
        // Undo goes by date, so the clock moves on a second to keep the steps made in the view
        // apart in time from the setting up of the farm.
        Clock.AdvanceSeconds(1);
        auto view = std::make_unique<TFrameRuveloLite>();
        view->resize(1200, 800);
        view->show();
        // Mouse positions come from the laid-out tree, so the view must be on screen first. It is
        // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(AFarm);
        return view;
    }
    // Finds the first top-level node whose text begins with Text, so a count after a category's
    // name does not matter. The match is case-sensitive and takes the first in tree order: "Stock"
    // does not find "$Stock", but "Ewes" would find "Ewes 27". A missing node fails the test and
    // gives null.
    static QTreeWidgetItem* Node(QTreeWidget* Tree, const QString& Text)
    {
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            if (Tree->topLevelItem(i)->text(0).startsWith(Text))
                return Tree->topLevelItem(i);
        ADD_FAILURE() << Text.toStdString() << " is not a node";
        return nullptr;
    }
    // The point is in the viewport's coordinates, so mouse events must go to Tree->viewport() and
    // not to the tree. The item is scrolled into view first, as the rectangle of one out of sight
    // could not be clicked; the point holds until the tree scrolls or its nodes change.
    static QPoint Centre(QTreeWidget* Tree, QTreeWidgetItem* Item)
    {
        Tree->scrollToItem(Item);
        return Tree->visualItemRect(Item).center();
    }
    static void ClickNode(QTreeWidget* Tree, const QString& Text, Qt::MouseButton Button = Qt::LeftButton)
    {
        if (QTreeWidgetItem* item = Node(Tree, Text))
            QTest::mouseClick(Tree->viewport(), Button, Qt::NoModifier, Centre(Tree, item));
    }
    // Finds the action by its object name, not its caption. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    static void Choose(QMenu* Menu, const char* Item)
    {
        ASSERT_NE(Menu, nullptr);
        auto* action = Menu->findChild<QAction*>(QLatin1String(Item));
        ASSERT_NE(action, nullptr) << Item;
        // An open popup takes the mouse and keys, so it is hidden before the action opens an
        // editor or a wizard; trigger() does not need the menu to be visible.
        Menu->hide();
        action->trigger();
    }
    // The date is read once and given to both the farm's data and the log, so that the two go back
    // to the same point. The inner block ends the suppressing before the log is undone. The view
    // is not refreshed here.
    static void UndoLastStep()
    {
        UndoLog.Ratify();
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
    }
    // An empty log gives an empty text, so a caption check fails plainly instead of reading item
    // -1.
    QString LastCaption() const
    {
        return UndoLog.Count() ? UndoLog.Items(UndoLog.Count() - 1).Caption : QString();
    }
    // Keeps the order in which they were asked, so back() is the latest question; plain messages
    // are passed over.
    std::vector<QString> Questions() const
    {
        std::vector<QString> texts;
        for (const auto& entry : UI.Entries)
            if (entry.Question)
                texts.push_back(entry.Text);
        return texts;
    }
};

// Tasks and screens ---------------------------------------------------------

TEST_F(LiteObjectTree, EachScreenOpensItsClassAndADisabledOneNothing)
{
    auto view = OpenView(Farm);
    const struct
    {
        QString Node;
        TViewFrameClass Class;
    } screens[] = {{QStringLiteral("Farm Summary"), ClassOfFrame<TFrameLiteFarmSummary>()},
                   {QStringLiteral("Pasture"), ClassOfFrame<TFrameLitePasture>()},
                   {QStringLiteral("Stock"), ClassOfFrame<TFrameLiteStock2>()},
                   {QStringLiteral("Supplements"), ClassOfFrame<TFrameSuppReport>()}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.Node.toStdString());
        ClickNode(view->TreeViewScreens(), screen.Node);
        ASSERT_NE(view->HostedFrame(), nullptr);
        EXPECT_TRUE(screen.Class.IsInstance(view->HostedFrame()));
        EXPECT_EQ(view->HostedFrame()->SelObject(), Farm);
        EXPECT_FALSE(view->Home()->isVisible());
    }

    // Without mobs the stock screen is "$Stock", which opens nothing.
    for (int e = 0; e < Plan->Enterprises().Count(); ++e) {
        // Emptied from the front until the count is 0, as the items move down with each deletion.
        TMobList& mobs = Plan->Enterprises().Enterprises(e)->Mobs();
        while (mobs.Count() > 0)
            mobs.DeleteItem(0);
    }
    // Going home first puts away the Supplements screen left by the loop; otherwise the last check
    // would see that screen and not what "$Stock" did.
    ClickNode(view->TreeViewScreens(), QStringLiteral("Home"));
    // The mobs were deleted directly in the farm, so the view is told to read it again before the
    // node is looked for under its new text.
    view->Refresh();
    ClickNode(view->TreeViewScreens(), QStringLiteral("$Stock"));
    EXPECT_FALSE(view->HostedFrameVisible());
}

TEST_F(LiteObjectTree, CropAndSupplementTasksOpenTheirWizards)
{
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Crops"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Add another Crop"));
    // The cast gives null for no frame as well as for a frame of another class, so this one check
    // covers both.
    EXPECT_NE(dynamic_cast<TFrameNewCrop*>(view->HostedFrame()), nullptr);
    EXPECT_EQ(LastCaption(), "Add another Crop");
    view->HostedFrame()->findChild<QPushButton*>(QStringLiteral("btnCancel1"))->click();

    // The prefix finds the first crop's node, and clicking it sets the object that "Edit Crop"
    // then opens.
    ClickNode(view->TreeViewObjects(), QStringLiteral("Crop"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Edit Crop"));
    auto* edit = dynamic_cast<TFrameEditCrop*>(view->HostedFrame());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->SubObject(), Plan->Blocks().Blocks(0)->Crops().Crops(0));
    // The crop is already chosen in the tree, so the wizard is expected at page 1 and not at page
    // 0.
    EXPECT_EQ(edit->Page(), 1);
    edit->btnCancel1()->click();

    ClickNode(view->TreeViewCategories(), QStringLiteral("Supplements"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Add another Supplement"));
    EXPECT_NE(dynamic_cast<TFrameNewSupp*>(view->HostedFrame()), nullptr);
}

// A new crop made by the wizard becomes the current object.
TEST_F(LiteObjectTree, AFinishedCropWizardChoosesTheNewCrop)
{
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Crops"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Add another Crop"));
    auto* wizard = dynamic_cast<TFrameNewCrop*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    QTest::keyClicks(wizard->edtName(), QStringLiteral("Rape"));
    wizard->btnNext1()->click();
    // Fatal, because the next line reads index 1, which exists only if the wizard has added its
    // crop after the sample's one.
    ASSERT_EQ(Plan->Blocks().Blocks(0)->Crops().Count(), 2);
    EXPECT_EQ(view->SubObject(), Plan->Blocks().Blocks(0)->Crops().Crops(1));
    EXPECT_FALSE(view->HostedFrameVisible());
}

// The objects tree ----------------------------------------------------------

TEST_F(LiteObjectTree, ARightClickChoosesTheObjectAndOpensItsMenu)
{
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNode(view->TreeViewObjects(), Lambs->Name(), Qt::RightButton);
    EXPECT_EQ(view->SubObject(), Lambs);
    EXPECT_EQ(view->OpenedMenu(), view->ObjectMenu(QLatin1Char('M')));
    EXPECT_TRUE(view->OpenedMenu()->isVisible());
    view->OpenedMenu()->hide();
    QMenu* supp = view->ObjectMenu(QLatin1Char('U'));
    // An action's isVisible() is its own flag, so it can be read from a menu that was never
    // opened.
    EXPECT_FALSE(supp->findChild<QAction*>(QStringLiteral("itmRename"))->isVisible());
    EXPECT_FALSE(supp->findChild<QAction*>(QStringLiteral("itmDuplicate"))->isVisible());
    EXPECT_TRUE(
        view->ObjectMenu(QLatin1Char('B'))->findChild<QAction*>(QStringLiteral("itmRename"))->isVisible());

    ClickNode(view->TreeViewCategories(), QStringLiteral("Crops"));
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    ClickNode(view->TreeViewObjects(), crop->Name(), Qt::RightButton);
    Choose(view->OpenedMenu(), "itmEdit");
    auto* wizard = dynamic_cast<TFrameEditCrop*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->SubObject(), crop);
    EXPECT_EQ(LastCaption(), QStringLiteral("Edit ") + crop->Name());
}

TEST_F(LiteObjectTree, DraggingTheThirdBlockOntoTheFirstMovesItOneUndoBack)
{
    TBlock* third = Plan->Blocks().AddItem();
    third->SetName(QStringLiteral("Block 3"));
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Blocks"));
    QTreeWidget* tree = view->TreeViewObjects();
    const QPoint from = Centre(tree, Node(tree, QStringLiteral("Block 3")));
    const QPoint to = Centre(tree, Node(tree, QStringLiteral("Home Block")));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The drag is sent as a small move of 8 pixels towards the target and then the move onto it,
    // as a hand would make it, and not as one jump.
    QTest::mouseMove(tree->viewport(), from - QPoint(0, 8));
    QTest::mouseMove(tree->viewport(), to);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    // The block goes from index 2 to index 0 and the others move down one. The plan, the step's
    // caption, the current object and the node texts are checked apart, since any one could be
    // right without the rest.
    EXPECT_EQ(Plan->Blocks().Blocks(0), third);
    EXPECT_EQ(LastCaption(), "Move Block 3");
    EXPECT_EQ(view->SubObject(), third);
    EXPECT_EQ(TFrameRuveloLite::NodeTexts(tree), (QStringList{"Block 3", "Home Block", "Back Block"}));
    UndoLastStep();
    EXPECT_EQ(Plan->Blocks().Blocks(2), third);

    // A short wobble is a click, not a drag.
    const int steps = UndoLog.Count();
    // The position is taken afresh, since the move and its undo may have changed where the nodes
    // stand.
    const QPoint back = Centre(tree, Node(tree, QStringLiteral("Back Block")));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, back);
    QTest::mouseMove(tree->viewport(), back + QPoint(3, 3));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, back + QPoint(3, 3));
    EXPECT_EQ(UndoLog.Count(), steps);
}

TEST_F(LiteObjectTree, AMobDroppedOnAnotherEnterprisesMobIsRefused)
{
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    QTreeWidget* tree = view->TreeViewObjects();
    const QPoint from = Centre(tree, Node(tree, QStringLiteral("Steers")));
    const QPoint to = Centre(tree, Node(tree, QStringLiteral("Ewes")));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(tree->viewport(), to);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Sheep->Mobs().Mobs(0), Ewes);
    // The log started empty, so a count of 0 shows that the refusal comes before a step is opened,
    // and that choosing nodes makes no step either.
    EXPECT_EQ(UndoLog.Count(), 0);
}

TEST_F(LiteObjectTree, RenamingInPlaceNamesAMobFromTheRunsStart)
{
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    QTreeWidget* tree = view->TreeViewObjects();
    QTreeWidgetItem* lambs = Node(tree, QStringLiteral("Lambs"));
    ASSERT_NE(lambs, nullptr);
    const QString before = lambs->text(0);
    ClickNode(tree, before, Qt::RightButton);
    Choose(view->OpenedMenu(), "itmRename");
    // The step is already in the log while the editor is still open, captioned with the old name.
    EXPECT_EQ(LastCaption(), QStringLiteral("Rename ") + before);
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Weaners"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once events run.
    QApplication::processEvents();
    // Codes are year and month: 201407 is July 2014, the run's first month, and 201504 is April
    // 2015, where the mob has a later name of its own.
    EXPECT_EQ(Lambs->Names().ByCode(201407), "Weaners");
    EXPECT_EQ(Lambs->Names().MostRecent(201504), "Hoggets") << "only the first month's name";
    EXPECT_EQ(tree->currentItem()->text(0), "Weaners");

    // Supplements keep their feed's name.
    ClickNode(view->TreeViewCategories(), QStringLiteral("Supplements"));
    const QString feed = Supp->Feed()->Name();
    ClickNode(view->TreeViewObjects(), feed, Qt::RightButton);
    const int steps = UndoLog.Count();
    // Called directly because the supplement's menu hides its rename command; the refusal must
    // hold without the menu's help.
    view->RenameObject();
    EXPECT_EQ(UndoLog.Count(), steps) << "refused before any step";
    EXPECT_FALSE(view->TreeViewObjects()->currentItem()->flags() & Qt::ItemIsEditable);
}

// A name is what it reads: typed in place with blanks around it, it is
// stored without them, and one that reads like another mob's of the
// enterprise is refused with the message that name has. A blank name
// leaves the object the name it has.
TEST_F(LiteObjectTree, ANameTypedWithBlanksAroundItIsTakenAsItReads)
{
    const int first = Farm->Cal()->Run().Start1Code();
    const QString lambs = Lambs->Names().ByCode(first);
    // The expected message is made from the lambs' name without blanks, so the padded names typed
    // below pass only if they are trimmed before the clash is looked for.
    const QString refusal = TMobNameClash::OfRename(*Ewes, first, lambs).Message();
    ASSERT_FALSE(refusal.isEmpty());
    TBlock* back = Plan->Blocks().Blocks(1);
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    // A mob's name depends on the month, so it is read at the run's first month, the one a rename
    // in place sets; blocks and crops have a single name.
    const auto nameOf = [first](TStoreObject* Object) {
        auto* mob = dynamic_cast<TMob*>(Object);
        return mob ? mob->Names().ByCode(first) : Object->Name();
    };
    // The cases run in order on one farm and build on each other: the third stores "Ewe Flock",
    // which the blank name of the fourth must leave, and " Flats " is likewise what the next blank
    // one keeps. Moving a case changes what the later ones should expect.
    const struct
    {
        const char* Category;
        TStoreObject* Object;
        QString Typed;
        QString Stored;
        bool Refused;
    } cases[] = {
        {"Mobs", Ewes, lambs + QLatin1Char(' '), QStringLiteral("Ewes"), true},
        {"Mobs", Ewes, QLatin1Char(' ') + lambs, QStringLiteral("Ewes"), true},
        {"Mobs", Ewes, QStringLiteral("  Ewe Flock "), QStringLiteral("Ewe Flock"), false},
        {"Mobs", Ewes, QStringLiteral("   "), QStringLiteral("Ewe Flock"), false},
        {"Blocks", back, QStringLiteral(" Flats "), QStringLiteral("Flats"), false},
        {"Blocks", back, QStringLiteral("  "), QStringLiteral("Flats"), false},
        {"Crops", crop, QStringLiteral("Kale Paddock "), QStringLiteral("Kale Paddock"), false},
    };
    auto view = OpenView(Farm);
    for (const auto& c : cases) {
        SCOPED_TRACE(("\"" + c.Typed + "\"").toStdString());
        ClickNode(view->TreeViewCategories(), QLatin1String(c.Category));
        QTreeWidget* tree = view->TreeViewObjects();
        ClickNode(tree, nameOf(c.Object), Qt::RightButton);
        // Nodes are found by the start of their text, so this makes sure the click landed on the
        // case's own object before it is renamed.
        ASSERT_EQ(view->SubObject(), c.Object);
        Choose(view->OpenedMenu(), "itmRename");
        auto* editor = tree->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        const std::size_t messages = UI.Messages().size();
        QTest::keyClicks(editor, c.Typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The rename ends only once events have run, and the node losing its editable flag marks
        // that end, for a refused name as for one taken.
        ASSERT_TRUE(
            WaitFor([&] { return !(tree->currentItem()->flags() & Qt::ItemIsEditable); }, "the rename"));
        EXPECT_EQ(nameOf(c.Object), c.Stored);
        EXPECT_EQ(tree->currentItem()->text(0), c.Stored) << "the node reads the name kept";
        if (c.Refused) {
            ASSERT_EQ(UI.Messages().size(), messages + 1);
            EXPECT_EQ(UI.Messages().back(), refusal);
        } else {
            EXPECT_EQ(UI.Messages().size(), messages);
        }
    }
    EXPECT_EQ(Lambs->Names().ByCode(first), lambs);
}

// A mob renamed in place takes the transfers that name it along: the
// lambs' transfer to the ewes names the new name, as the farm read again
// finds the ewes by it, and one undo names the old one again.
TEST_F(LiteObjectTree, RenamingAMobInPlaceRenamesTheTransfersIntoItAndOneUndoBack)
{
    auto* transfer = Lambs->Events().AddEvent<TTransferOut>();
    transfer->SetEventDate(EncodeDate(2014, 10, 1));
    transfer->Dest().SetName(QStringLiteral("Ewes"));
    transfer->Sell().SetNumber(10);
    transfer->UpdateDestEvent();
    // The transfer must have found the ewes before the rename, or the checks after it would prove
    // nothing.
    ASSERT_EQ(transfer->Dest().Mob().Target(), static_cast<TUndoObject*>(Ewes));
    // Making the transfer leaves no step behind, so the single undo below can only be of the
    // rename.
    ForgetSteps();
    Clock.AdvanceSeconds(1);

    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    QTreeWidget* tree = view->TreeViewObjects();
    ClickNode(tree, QStringLiteral("Ewes"), Qt::RightButton);
    ASSERT_EQ(view->SubObject(), static_cast<TStoreObject*>(Ewes));
    Choose(view->OpenedMenu(), "itmRename");
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Ewes 27"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(
        WaitFor([&] { return Ewes->Names().ByCode(201407) == QStringLiteral("Ewes 27"); }, "the name"));
    EXPECT_EQ(transfer->Dest().Mob().Name(), QStringLiteral("Ewes 27"));
    // Touched before the target is asked for, so that the ewes are looked for again by the new
    // name.
    transfer->Dest().Touch();
    EXPECT_EQ(transfer->Dest().Mob().Target(), static_cast<TUndoObject*>(Ewes))
        << "found by the name it holds";

    Clock.AdvanceSeconds(1);
    UndoLastStep();
    EXPECT_EQ(Ewes->Names().ByCode(201407), QStringLiteral("Ewes"));
    EXPECT_EQ(transfer->Dest().Mob().Name(), QStringLiteral("Ewes"));
    EXPECT_EQ(transfer->Dest().Mob().Target(), static_cast<TUndoObject*>(Ewes));
}

TEST_F(LiteObjectTree, DeletingASupplementAsksAboutItsFeed)
{
    // A supplement of a feed no crop grows, which goes when deleted.
    Plan->Blocks().Blocks(0)->Crops().Crops(0)->SetFeed(Farm->Feeds().Feeds(1));
    auto view = OpenView(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Supplements"));
    const QString feed = Supp->Feed()->Name();
    ClickNode(view->TreeViewObjects(), feed, Qt::RightButton);
    // Queued before the command, as the question is asked and answered while the action is being
    // triggered.
    UI.Answers.push_back(mbCancel);
    Choose(view->OpenedMenu(), "itmDelete");
    EXPECT_EQ(Questions().back(), QStringLiteral("Delete ") + feed + QStringLiteral(". Are you sure?"));
    EXPECT_EQ(Plan->Supps().Count(), 1);
    // Cancelling keeps the supplement but leaves no object chosen, which is why its node is
    // clicked again before the second try.
    EXPECT_EQ(view->SubObject(), nullptr);

    ClickNode(view->TreeViewObjects(), feed, Qt::RightButton);
    UI.Answers.push_back(mbOK);
    Choose(view->OpenedMenu(), "itmDelete");
    EXPECT_EQ(Plan->Supps().Count(), 0);
    EXPECT_EQ(LastCaption(), QStringLiteral("Delete ") + feed);
    EXPECT_FALSE(view->Home()->Hidden()) << "the home grid shows again";
    // The caption and the home grid are checked before this, since the undo takes the deletion
    // back: the count goes from 0 to 1 again.
    UndoLastStep();
    EXPECT_EQ(Plan->Supps().Count(), 1);
}

} // namespace
