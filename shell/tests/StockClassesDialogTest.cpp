#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/dialogs/StockClasses.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

TStockClassScheme* Find(const TStockClassSchemeList& List, const QString& Name)
{
    for (int i = 0; i < List.Count(); ++i)
        if (List.Schemes(i)->Name() == Name)
            return List.Schemes(i);
    return nullptr;
}

class StockClassesDialog : public TMainWindowTest
{
protected:
    void SetUp() override { Start(); }

    static QStringList Captions(const QTreeWidget& Tree)
    {
        QStringList captions;
        for (int i = 0; i < Tree.topLevelItemCount(); ++i)
            captions << Tree.topLevelItem(i)->text(0);
        return captions;
    }
    static QTreeWidgetItem* Node(const QTreeWidget& Tree, const QString& Caption)
    {
        for (int i = 0; i < Tree.topLevelItemCount(); ++i)
            if (Tree.topLevelItem(i)->text(0) == Caption)
                return Tree.topLevelItem(i);
        ADD_FAILURE() << "no node " << Caption.toStdString();
        return nullptr;
    }
    // Shows the scheme and its line of that name.
    static void Choose(TfrmStockClasses& Dialog, const QString& Scheme, const QString& Line)
    {
        Dialog.TreeViewSchemes()->setCurrentItem(Node(*Dialog.TreeViewSchemes(), Scheme));
        Dialog.TreeViewLines()->setCurrentItem(Node(*Dialog.TreeViewLines(), Line));
    }
    static QStringList SchemeFiles()
    {
        return QDir(TStockClassSchemeList::Folder()).entryList({QStringLiteral("*.ini")}, QDir::Files);
    }
    // The schemes as the program reads them at its next start.
    static QStringList SchemesAtNextStart()
    {
        TStockClassSchemeList next;
        next.LoadAll();
        QStringList names;
        for (int i = 1; i < next.Count(); ++i)
            names << next.Schemes(i)->Name();
        return names;
    }
    // Runs the command with the user's acts on its window, then closes it.
    void Use(const std::function<void(TfrmStockClasses&)>& Act)
    {
        TWhenShown<TfrmStockClasses> user(Act);
        Command("itmStockClasses")->trigger();
        EXPECT_TRUE(user.Shown());
    }
};

TEST_F(StockClassesDialog, TheBuiltInSchemeListsElevenLinesAndCannotBeEdited)
{
    Use([&](TfrmStockClasses& Dialog) {
        EXPECT_EQ(Captions(*Dialog.TreeViewSchemes()), QStringList{QStringLiteral("Ruvelo Default")});
        EXPECT_EQ(Dialog.pnlSchemeHeader()->text(), QStringLiteral("Ruvelo Default"));
        EXPECT_EQ(Captions(*Dialog.TreeViewLines()),
                  (QStringList{"Ewes", "Rams", "Wethers", "Mixed Sheep", "#", "Heifers/Cows", "Bulls",
                               "Steers", "Mixed Beef", "#", "Hinds", "Stags", "Mixed Deer"}))
            << "no dairy line";
        Choose(Dialog, QStringLiteral("Ruvelo Default"), QStringLiteral("Steers"));
        EXPECT_EQ(Dialog.pnlLineHeader()->text(), QStringLiteral("Steers"));
        TFairReport& grid = *Dialog.FairReport1();
        ASSERT_EQ(grid.Data().RowCount(), 5) << "four rules and a row for a new one";
        const QStringList row1{"becomes a", "1-Year Steer", "in the following", "July"};
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(AskCell(grid, btData, 1, col).Text, row1.at(col)) << col;
        EXPECT_EQ(AskCell(grid, btData, 0, 0).Text, QStringLiteral("Born as a"));
        for (const int col : {1, 3}) {
            const TCellAnswer cell = AskCell(grid, btData, 2, col);
            EXPECT_EQ(cell.Color, TColor(15793151)) << col;
            EXPECT_EQ(cell.State, csDisplay) << col;
        }
        EXPECT_FALSE(Dialog.btnClear()->isEnabled());
        EXPECT_FALSE(Dialog.btnDelete()->isEnabled()) << "the current scheme";
        EXPECT_FALSE(Dialog.itmRename()->isEnabled());
        EXPECT_TRUE(Dialog.btnDuplicate()->isEnabled());

        // Typing into the grid changes nothing.
        TypeIntoCell(grid, 4, 1, QStringLiteral("ox"));
        EXPECT_EQ(StockClassSchemes.Current()->LineBySex(sxSteer)->Count(), 4);
        EXPECT_FALSE(Dialog.AnyChanges());

        ASSERT_TRUE(Dialog.btnHelp()->isVisible());
        Dialog.btnHelp()->trigger();
    });
    EXPECT_EQ(Window->FrameHelp()->HelpPage(), QStringLiteral("stockclass"));
    EXPECT_TRUE(SchemeFiles().isEmpty());
}

TEST_F(StockClassesDialog, TheSchemeMenuDuplicatesAndDeletesUnderItsOwnWords)
{
    Use([&](TfrmStockClasses& Dialog) {
        QStringList texts;
        for (const QAction* action : Dialog.mnuScheme()->actions())
            texts << action->text();
        EXPECT_EQ(texts, (QStringList{"Select Scheme", "", "New Scheme", "", "Duplicate", "Delete", "Rename",
                                      "", "Export"}));
        EXPECT_TRUE(Dialog.itmDuplicate()->isEnabled());
        EXPECT_FALSE(Dialog.itmDelete()->isEnabled()) << "the current scheme";

        Dialog.itmDuplicate()->trigger();
        ASSERT_TRUE(Captions(*Dialog.TreeViewSchemes()).contains(QStringLiteral("Copy of Ruvelo Default")));
        Dialog.TreeViewSchemes()->setCurrentItem(
            Node(*Dialog.TreeViewSchemes(), QStringLiteral("Copy of Ruvelo Default")));
        ASSERT_TRUE(Dialog.itmDelete()->isEnabled());
        Dialog.itmDelete()->trigger();
        EXPECT_EQ(Captions(*Dialog.TreeViewSchemes()), QStringList{QStringLiteral("Ruvelo Default")});
        EXPECT_FALSE(Dialog.itmDuplicate()->isEnabled()) << "no scheme selected";
    });
}

TEST_F(StockClassesDialog, ACopyIsEditedRenamedMadeCurrentAndKept)
{
    AddSample();
    Show(FarmData().Farms().Farms(0));
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameFarmProperties"));
    Window->RefreshMenuPanel();
    auto* view = dynamic_cast<TTestView*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    const int refreshes = view->Refreshes;

    Use([&](TfrmStockClasses& Dialog) {
        Dialog.btnDuplicate()->trigger();
        Choose(Dialog, QStringLiteral("Copy of Ruvelo Default"), QStringLiteral("Heifers/Cows"));
        TStockClassScheme* copy = Dialog.SelScheme();
        ASSERT_NE(copy, nullptr);
        TFairReport& grid = *Dialog.FairReport1();
        EXPECT_EQ(AskCell(grid, btData, 1, 1).State, csEditable);
        EXPECT_EQ(AskCell(grid, btData, 1, 3).Items.size(), 12) << "the months to choose from";
        EXPECT_EQ(AskCell(grid, btData, 4, 2).Text, QStringLiteral("in the following"));
        EXPECT_EQ(AskCell(grid, btData, 4, 3).Text, QString()) << "the new row has no month";

        TypeIntoCell(grid, 4, 1, QStringLiteral("weaner heifers"));
        TStockClassLine* line = copy->LineBySex(sxHeifer);
        ASSERT_EQ(line->Count(), 5);
        EXPECT_EQ(line->Rules(4)->NewStockClass(), QStringLiteral("Weaner Heifers"));
        EXPECT_EQ(line->Rules(4)->Month(), 7);
        EXPECT_EQ(grid.Data().RowCount(), 6) << "another empty row";
        EXPECT_EQ(AskCell(grid, btData, 4, 3).Text, QStringLiteral("July"));
        Keep(Grab(Dialog), QStringLiteral("stock-classes"));
        TypeIntoCell(grid, 5, 1, QString());
        EXPECT_EQ(line->Count(), 5) << "an empty text adds no rule";

        // Renamed in the tree: a trailing asterisk is dropped.
        Dialog.itmRename()->trigger();
        auto* editor = Dialog.TreeViewSchemes()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Copy of Ruvelo Default"));
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(Dialog.isVisible()) << "Escape leaves the name, not the window";
        Dialog.TreeViewSchemesEdited(Dialog.TreeViewSchemes()->currentItem(), QStringLiteral("Store*"));
        EXPECT_EQ(copy->Name(), QStringLiteral("Store"));
        EXPECT_EQ(Dialog.pnlSchemeHeader()->text(), QStringLiteral("Store"));

        EXPECT_TRUE(Dialog.btnDelete()->isEnabled());
        Dialog.btnSelect()->trigger();
        EXPECT_EQ(StockClassSchemes.Current(), copy);
        EXPECT_FALSE(Dialog.btnDelete()->isEnabled()) << "now current";
        EXPECT_EQ(RuveloPersist().AsString(QStringLiteral("StockClassScheme")), QStringLiteral("Store"));
    });
    EXPECT_EQ(SchemeFiles(), QStringList{QStringLiteral("Store.ini")});
    EXPECT_EQ(SchemesAtNextStart(), QStringList{QStringLiteral("Store")});
    EXPECT_GT(view->Refreshes, refreshes) << "the views show the new classes";
}

// A line cleared of its rules names its animals "?", with no species: the
// scheme made current counts them by the built-in scheme's line, and the
// user hears which line that is when the window closes.
TEST_F(StockClassesDialog, ASchemeMadeCurrentWithAnEmptyLineSaysWhichLineIsLeftOut)
{
    AddSample();
    Use([&](TfrmStockClasses& Dialog) {
        Dialog.btnDuplicate()->trigger();
        Choose(Dialog, QStringLiteral("Copy of Ruvelo Default"), QStringLiteral("Rams"));
        ASSERT_TRUE(Dialog.btnClear()->isEnabled());
        QTest::mouseClick(Dialog.btnClear(), Qt::LeftButton);
        ASSERT_EQ(Dialog.SelScheme()->LineBySex(sxRam)->Count(), 0);
        Dialog.btnSelect()->trigger();
        EXPECT_TRUE(Messages().isEmpty()) << "said once, when the window closes";
    });
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(
        Messages().front(),
        QStringLiteral("The stock class scheme \"Copy of Ruvelo Default\" cannot count every animal with its "
                       "species by its own lines: the line Rams has no classes. The animals of that line "
                       "take the classes of the built-in scheme."));
    ASSERT_NE(StockClassSchemes.InUse(), nullptr);
    EXPECT_EQ(StockClassSchemes.InUse()->LineBySex(sxRam)->Count(), 3) << "the built-in scheme's rams";

    Use([](TfrmStockClasses&) {});
    EXPECT_EQ(Messages().size(), 1) << "closed without a change";
}

// A scheme names the classes the farms' results are counted in, and no farm
// holds it: a change marks every open farm's results out of date.
TEST_F(StockClassesDialog, AChangeMarksTheOpenFarmsResultsOutOfDate)
{
    TFarm& farm = AddSample();
    TModelPeriodList& periods = farm.Plans().ActualOrPlan()->Model().Periods();
    periods.RunIfNeeded();
    ASSERT_TRUE(periods.Intact());
    Use([](TfrmStockClasses&) {});
    EXPECT_TRUE(periods.Intact()) << "closed without a change";
    Use([](TfrmStockClasses& Dialog) {
        Dialog.btnDuplicate()->trigger();
        Choose(Dialog, QStringLiteral("Copy of Ruvelo Default"), QStringLiteral("Steers"));
        Dialog.btnSelect()->trigger();
        EXPECT_TRUE(Dialog.AnyChanges());
    });
    EXPECT_FALSE(periods.Intact());
}

// Each of these changes alone is kept for the next start.
TEST_F(StockClassesDialog, NewDuplicateImportClearAndDeleteAreKept)
{
    TStockClassScheme* own = StockClassSchemes.Duplicate(*StockClassSchemes.Classic());
    StockClassSchemes.Rename(own, QStringLiteral("Own"));
    ASSERT_TRUE(StockClassSchemes.SaveAll());
    const QString exported = FarmFolder() + QStringLiteral("/Hill.rules.scl");
    own->SaveToFile(exported);

    Use([&](TfrmStockClasses& Dialog) { Dialog.btnNew()->trigger(); });
    EXPECT_EQ(SchemesAtNextStart(), (QStringList{"New Scheme", "Own"}))
        << SchemeFiles().join(',').toStdString() << Messages().join(',').toStdString();

    Use([&](TfrmStockClasses& Dialog) {
        Dialog.TreeViewSchemes()->setCurrentItem(Node(*Dialog.TreeViewSchemes(), QStringLiteral("Own")));
        Dialog.btnDuplicate()->trigger();
    });
    EXPECT_EQ(SchemesAtNextStart(), (QStringList{"Copy of Own", "New Scheme", "Own"}));

    Dialogs.Answers = {exported};
    Use([&](TfrmStockClasses& Dialog) {
        Dialog.btnImport()->trigger();
        EXPECT_TRUE(Captions(*Dialog.TreeViewSchemes()).contains(QStringLiteral("Hill")))
            << "named by the file up to its first full stop";
    });
    ASSERT_FALSE(Dialogs.Asked.empty());
    EXPECT_EQ(Dialogs.Asked.back().Request.Title, QStringLiteral("Select a Stock Class Scheme to Import:"));
    EXPECT_TRUE(SchemesAtNextStart().contains(QStringLiteral("Hill")));

    Use([&](TfrmStockClasses& Dialog) {
        Choose(Dialog, QStringLiteral("Hill"), QStringLiteral("Ewes"));
        ASSERT_TRUE(Dialog.btnClear()->isEnabled());
        QTest::mouseClick(Dialog.btnClear(), Qt::LeftButton);
        EXPECT_EQ(Dialog.FairReport1()->Data().RowCount(), 1) << "only the row for a new rule";
    });
    {
        TStockClassSchemeList next;
        next.LoadAll();
        const TStockClassScheme* hill = Find(next, QStringLiteral("Hill"));
        ASSERT_NE(hill, nullptr);
        EXPECT_EQ(hill->LineBySex(sxEwe)->Count(), 0);
        EXPECT_EQ(hill->LineBySex(sxRam)->Count(), 3) << "the imported rules";
    }

    Use([&](TfrmStockClasses& Dialog) {
        Dialog.TreeViewSchemes()->setCurrentItem(Node(*Dialog.TreeViewSchemes(), QStringLiteral("Own")));
        ASSERT_TRUE(Dialog.btnDelete()->isEnabled());
        Dialog.btnDelete()->trigger();
        EXPECT_EQ(Dialog.SelScheme(), nullptr);
        EXPECT_FALSE(Dialog.pnlScheme()->isVisible());
    });
    EXPECT_FALSE(SchemesAtNextStart().contains(QStringLiteral("Own")));
}

TEST_F(StockClassesDialog, AnExportedSchemeImportsBackUnderItsFilesName)
{
    TStockClassScheme* own = StockClassSchemes.Duplicate(*StockClassSchemes.Classic());
    own->LineBySex(sxWether)->Add1(QStringLiteral("Old Wether"), 3);
    const QString file = FarmFolder() + QStringLiteral("/Wethers.v2.scl");
    Dialogs.Answers = {file, file};
    Use([&](TfrmStockClasses& Dialog) {
        Dialog.TreeViewSchemes()->setCurrentItem(
            Node(*Dialog.TreeViewSchemes(), QStringLiteral("Copy of Ruvelo Default")));
        Dialog.btnExport()->trigger();
        Dialog.btnImport()->trigger();
    });
    ASSERT_EQ(Dialogs.Asked.size(), 2u);
    EXPECT_TRUE(Dialogs.Asked[0].Save);
    EXPECT_EQ(Dialogs.Asked[0].Request.Title, QStringLiteral("Export Stock Class Scheme as..."));
    EXPECT_EQ(Dialogs.Asked[0].Request.FileName, QStringLiteral("Copy of Ruvelo Default.scl"));
    const TStockClassScheme* imported = Find(StockClassSchemes, QStringLiteral("Wethers"));
    ASSERT_NE(imported, nullptr);
    const TStockClassLine* wethers = imported->LineBySex(sxWether);
    ASSERT_EQ(wethers->Count(), 4);
    EXPECT_EQ(wethers->Rules(3)->NewStockClass(), QStringLiteral("Old Wether"));
    EXPECT_EQ(wethers->Rules(3)->Month(), 3);
}

} // namespace
