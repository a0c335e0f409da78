/*
 * Checks what the list views have in common, the New, Duplicate and Delete commands, the
 * selection, the editor beside the list and the saved list width, using the pasture types and the
 * utilisations as examples. A test opens a view on the sample farm or on an emptied one, gives a
 * command and calls AfterChange, which lets the view catch up with the farm. It then compares the
 * farm's list, the entries shown and SubObject, the selected item. With nothing selected there is
 * no editor either, so SubObject and ItemFrame are null together.
 */
#include "core/app/RuveloPersist.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/FramePastureTypes.h"
#include "views/pasture/FrameUtilisations.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// There is no SetUp here: the tests open their own views, since they need different farms and
// different kinds of view.
class ListView : public TPastureViewTest
{
protected:
    // A farm of its own without pasture types.
    TFarm* EmptyFarm()
    {
        // The farm is added to FarmData and is not freed here. Clear removes whatever a new farm
        // starts with, so that numbering begins at 1.
        TFarm* farm = FarmData().AddFarm();
        farm->Clear();
        return farm;
    }
    // The farm's pasture types named in turn by the New command.
    void AddTypes(TFramePastureTypes& View, int Count)
    {
        // The view is updated after each New, as it would be in the window. On an empty farm a
        // Count of 3 gives "Pasture Type 1" to "Pasture Type 3".
        for (int i = 0; i < Count; ++i) {
            View.NewItem();
            AfterChange(View);
        }
    }
    // The names are given in the list's own order, so comparing them checks the order as well as
    // the contents.
    static QStringList Names(const TPastureList& List)
    {
        QStringList names;
        for (int i = 0; i < List.Count(); ++i)
            names << List.Pasture(i)->Name();
        return names;
    }
};

} // namespace

TEST_F(ListView, AnEmptyListHasNoEditorAndNewMakesTheFirstNumberedItem)
{
    TFarm* farm = EmptyFarm();
    auto view = Open<TFramePastureTypes>(farm);
    EXPECT_EQ(view->SubObject(), nullptr);
    EXPECT_EQ(view->ItemFrame(), nullptr);
    EXPECT_FALSE(view->ClientPanel()->isVisible());
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
    EXPECT_FALSE(view->DuplicateButton()->isEnabled());
    EXPECT_FALSE(view->DeleteMenuItem()->isEnabled());
    EXPECT_FALSE(view->DuplicateMenuItem()->isEnabled());
    EXPECT_EQ(view->NewButton()->text(), "New Pasture Type");
    EXPECT_EQ(view->NewMenuItem()->text(), "New Pasture Type");

    QTest::mouseClick(view->NewButton(), Qt::LeftButton);
    // The log holds one step in all, so a New from the button is undone in one go.
    EXPECT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "New Pasture Type");
    AfterChange(*view);
    EXPECT_EQ(Names(farm->Pastures()), QStringList{"Pasture Type 1"});
    EXPECT_EQ(ListEntries(*view->MenuPanel1()), QStringList{"[Pasture Type 1]"});
    ASSERT_NE(view->ItemFrame(), nullptr);
    EXPECT_TRUE(view->ClientPanel()->isVisible());
    // The editor did not exist while the list was empty; it has to be made for the first item and
    // given that item.
    EXPECT_EQ(view->ItemFrame()->SelObject(), farm->Pastures().Pasture(0));
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    EXPECT_TRUE(view->DuplicateButton()->isEnabled());

    // The pop-up's command does the same as the button, and the selection moves on to the second
    // item although the first was selected.
    view->NewMenuItem()->trigger();
    AfterChange(*view);
    EXPECT_EQ(Names(farm->Pastures()), (QStringList{"Pasture Type 1", "Pasture Type 2"}));
    EXPECT_EQ(view->SubObject(), farm->Pastures().Pasture(1));
}

TEST_F(ListView, TheFirstItemInUseIsSelectedAndBold)
{
    // The sample farm's block grows the second of the three default types.
    auto view = Open<TFramePastureTypes>(Farm);
    // Brackets mark the selected entry and a star the one in use, here the second and not the
    // first.
    EXPECT_EQ(ListEntries(*view->MenuPanel1()),
              (QStringList{"Low Quality", "[Medium Quality*]", "High Quality"}));
    EXPECT_FALSE(view->DeleteButton()->isEnabled()) << "a type in use";

    TFarm* farm = EmptyFarm();
    for (const char* name : {"Ryegrass", "Kikuyu"})
        farm->Pastures().AddItem()->SetName(QLatin1String(name));
    // The same view is given another farm, so the selection from the old farm has to be dropped.
    // With no type in use the first entry is selected, has no star and can be deleted.
    view->SetSelObject(farm);
    EXPECT_EQ(ListEntries(*view->MenuPanel1()), (QStringList{"[Ryegrass]", "Kikuyu"})) << "none in use";
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
}

TEST_F(ListView, ChoosingAnEntryShowsItsItemInTheSameEditor)
{
    auto view = Open<TFramePastureTypes>(Farm);
    TFrameDisplay* editor = view->ItemFrame();
    ASSERT_NE(editor, nullptr);
    // The type chosen is not in use, so Delete becomes available, unlike for the one selected on
    // opening.
    view->MenuPanel1()->Items(2)->SetSelected(true);
    EXPECT_EQ(view->SubObject(), Farm->Pastures().Pasture(2));
    // The pointers are compared: the frame is the same object and only its SelObject changes.
    EXPECT_EQ(view->ItemFrame(), editor) << "the editor is reused";
    EXPECT_EQ(editor->SelObject(), Farm->Pastures().Pasture(2));
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    AfterChange(*view);
    EXPECT_EQ(view->SubObject(), Farm->Pastures().Pasture(2)) << "the selection outlives a refresh";
}

TEST_F(ListView, DeletingSelectsTheItemInItsPlaceOrTheNewLast)
{
    // Deleted is an index from 0. Without index 1, "Pasture Type 3" moves into its place and is
    // selected. Without index 2 nothing follows, so the selection falls back to the new last item,
    // "Pasture Type 2".
    const struct
    {
        int Deleted;
        QStringList Left;
        QString Selected;
    } cases[] = {{2, {"Pasture Type 1", "Pasture Type 2"}, "Pasture Type 2"},
                 {1, {"Pasture Type 1", "Pasture Type 3"}, "Pasture Type 3"},
                 {0, {"Pasture Type 2", "Pasture Type 3"}, "Pasture Type 2"}};
    for (const auto& c : cases) {
        // Each case needs a farm with all three types again, since the case before has deleted
        // one.
        TFarm* farm = EmptyFarm();
        auto view = Open<TFramePastureTypes>(farm);
        AddTypes(*view, 3);
        view->MenuPanel1()->Items(c.Deleted)->SetSelected(true);
        QTest::mouseClick(view->DeleteButton(), Qt::LeftButton);
        AfterChange(*view);
        EXPECT_EQ(Names(farm->Pastures()), c.Left) << c.Deleted;
        ASSERT_NE(view->SubObject(), nullptr);
        EXPECT_EQ(view->SubObject()->Name(), c.Selected) << c.Deleted;
        // The names count from 1 and the index from 0, so deleting index 2 reads "Delete Pasture
        // Type 3".
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete Pasture Type %1").arg(c.Deleted + 1));
    }
}

TEST_F(ListView, DeletingTheOnlyItemLeavesNoSelectionAndNoEditor)
{
    TFarm* farm = EmptyFarm();
    auto view = Open<TFramePastureTypes>(farm);
    AddTypes(*view, 1);
    // Here the pop-up's command does the deleting, where the test above uses the button. The
    // selection has to become null and must not go on pointing at the deleted type.
    view->DeleteMenuItem()->trigger();
    AfterChange(*view);
    EXPECT_EQ(farm->Pastures().Count(), 0);
    EXPECT_EQ(view->SubObject(), nullptr);
    EXPECT_EQ(view->ItemFrame(), nullptr);
}

// The command refuses an item in use itself, not only through its button:
// a type that a block grows is never deleted.
TEST_F(ListView, DeleteNeverDeletesAnItemInUseOrBuiltIn)
{
    auto types = Open<TFramePastureTypes>(Farm);
    TPasture* medium = Farm->Pastures().Pasture(1);
    ASSERT_EQ(types->SubObject(), medium);
    // Called directly, because the disabled button would not pass a click on. The refusal has to
    // come before an undo step is begun, or the log would hold a step that changes nothing.
    types->DeleteItem();
    EXPECT_EQ(Farm->Pastures().Count(), 3);
    EXPECT_EQ(Farm->Pastures().IndexOf(medium), 1);
    EXPECT_EQ(UndoLog.Count(), 0) << "no step for nothing";

    auto patterns = Open<TFrameUtilisations>(Farm);
    // The second utilisation is chosen to separate the two reasons: no block follows it, so its
    // being built in is all that protects it.
    patterns->MenuPanel1()->Items(1)->SetSelected(true);
    ASSERT_EQ(patterns->SubObject(), Farm->Utilisations().Utilisation(1));
    EXPECT_FALSE(patterns->DeleteButton()->isEnabled()) << "built in, although no block follows it";
    patterns->DeleteItem();
    EXPECT_EQ(Farm->Utilisations().Count(), 2);
}

TEST_F(ListView, DuplicateNamesTheCopyAfterTheStemAndSelectsIt)
{
    TFarm* farm = EmptyFarm();
    farm->Pastures().AddItem()->SetName(QStringLiteral("Ryegrass"));
    auto view = Open<TFramePastureTypes>(farm);
    QTest::mouseClick(view->DuplicateButton(), Qt::LeftButton);
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "Duplicate Ryegrass");
    AfterChange(*view);
    // The first copy, "Ryegrass 1", is now the selected item. Its number is taken off before the
    // next is chosen, so the copy of the copy is "Ryegrass 2" and not "Ryegrass 1 1".
    view->DuplicateMenuItem()->trigger();
    AfterChange(*view);
    EXPECT_EQ(Names(farm->Pastures()), (QStringList{"Ryegrass", "Ryegrass 1", "Ryegrass 2"}));
    EXPECT_EQ(view->SubObject(), farm->Pastures().Pasture(2));
}

TEST_F(ListView, UndoingTheNewItemAfterNilSubObjectFallsBackToTheDefault)
{
    auto view = Open<TFramePastureTypes>(Farm);
    view->NewItem();
    AfterChange(*view);
    // The farm already has three types, but none with a name of this form, so the number starts at
    // 1 and not at 4.
    ASSERT_EQ(view->SubObject()->Name(), "Pasture Type 1");
    // As the window's Undo: the editor goes before the item it shows.
    view->NilSubObject();
    EXPECT_EQ(view->ItemFrame(), nullptr);
    // The undo takes the new type out of the farm, so by now the view must no longer refer to it;
    // Refresh then chooses a selection afresh.
    UndoLast();
    view->Refresh();
    EXPECT_EQ(Farm->Pastures().Count(), 3);
    // The fallback is the type in use, as on opening, and not the first or last of the list.
    EXPECT_EQ(view->SubObject(), Farm->Pastures().Pasture(1));
    ASSERT_NE(view->ItemFrame(), nullptr);
    EXPECT_EQ(view->ItemFrame()->SelObject(), Farm->Pastures().Pasture(1));
}

TEST_F(ListView, AListWithoutATableShowsNoTabsPrintOrExport)
{
    auto view = Open<TFramePastureTypes>(Farm);
    EXPECT_FALSE(view->PageControl1()->tabBar()->isVisible());
    EXPECT_EQ(view->PageControl1()->currentIndex(), 0);
    // The buttons exist in the toolbar but are hidden, so the test first finds them and then
    // checks that they cannot be seen.
    for (const char* name : {"btnPrint", "btnExport"}) {
        QWidget* button = view->Toolbar()->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isVisible()) << name;
    }
    // The list's pop-up menu offers the commands, Rename never.
    QStringList captions;
    // Hidden actions and separators are left out, so the list compared is what a user would see on
    // opening the menu.
    for (QAction* action : view->ListMenu()->actions())
        if (action->isVisible() && !action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{"New Pasture Type", "Duplicate", "Delete"}));
}

TEST_F(ListView, TheListWidthIsKeptPerPageName)
{
    {
        // The inner block destroys this view before the next one opens, so the width has to come
        // from what was saved.
        auto view = Open<TFramePastureTypes>(Farm);
        view->Splitter2()->setSizes({240, 600});
        // Qt does not emit splitterMoved for setSizes, so the handler that saves the width is
        // called by hand.
        view->Splitter2Moved();
    }
    auto again = Open<TFramePastureTypes>(Farm);
    EXPECT_EQ(again->MenuPanel1()->width(), 240);
    auto other = Open<TFrameUtilisations>(Farm);
    EXPECT_NE(other->MenuPanel1()->width(), 240) << "another page name keeps its own";
    // The width is stored under the page's name and the side the panel is aligned to, and can be
    // read back without a view.
    EXPECT_EQ(RuveloPersist().LoadPanel(QStringLiteral("Pasture Types"), alLeft), 240);
}
