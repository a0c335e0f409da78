// Typing into the views' grids in the whole window of the full edition, on
// its sample, with the keys a user presses sent to the widget that has the
// focus.

#include "app/tests/window/SampleWindow.h"
#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/UserKeys.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "pasture/land/Block.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/StockViews.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

class GridEdits : public TSampleWindowTest
{
protected:
    void SetUp() override { Open(SampleFile()); }

    static QByteArray FarmBytes()
    {
        TStream stream;
        FarmData().Farms().Farms(0)->WriteStream(stream);
        return stream.Data();
    }
    // Clicks the object's node in the tree and shows the view of the list
    // with that caption.
    template<class TView> TView& ShowView(const TUndoObject* Object, const QString& Caption)
    {
        QTreeWidget& tree = *Window->TreeView1();
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(&tree); *it && !node; ++it)
            if (TfrmRuveloMain::NodeObject(*it) == Object)
                node = *it;
        EXPECT_NE(node, nullptr);
        for (QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
            up->setExpanded(true);
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
        SettleChanges();
        Choose(Caption);
        SettleChanges();
        auto* view = dynamic_cast<TView*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return *view;
    }
    static void ClickCell(TFairReport& Grid, int Group, int Row, int Col)
    {
        Grid.grab();
        const QRect r = Grid.CellRect(*Grid.BandOf(Group, btData), Col, Row, true);
        QTest::mouseClick(Grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
        // A grid resized stores the edit open in it and goes back to its
        // top.
        EXPECT_TRUE(WaitForSteadySize(*Grid.PaintPanel()));
    }
    // The captions of the undo steps from First on.
    static QStringList NewSteps(int First)
    {
        QStringList captions;
        for (int i = First; i < UndoLog.Count(); ++i)
            captions << UndoLog.Items(i).Caption;
        return captions;
    }
    // A key pressed as the user presses it: to the widget with the focus.
    static void Key(int AKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "a key with nothing to take it";
        QTest::keyClick(focus, static_cast<Qt::Key>(AKey), Modifiers);
    }
};

TMob* SampleEwes()
{
    TPlan* plan = FarmData().Farms().Farms(0)->Plans().Plans(0);
    for (int i = 0; i < plan->Enterprises().Count(); ++i) {
        TEnterprise* enterprise = plan->Enterprises().Enterprises(i);
        for (int j = 0; j < enterprise->Mobs().Count(); ++j)
            if (enterprise->Mobs().Mobs(j)->Name() == QLatin1String("Ewes"))
                return enterprise->Mobs().Mobs(j);
    }
    return nullptr;
}

} // namespace

// Alt pressed alone while a weight is half typed leaves the text and the
// focus where the user left them, whatever the window's menu bar makes of
// the key, and nothing is written; the edit then ends as it always does.
TEST_F(GridEdits, ABareAltLeavesAHalfTypedWeightOpen)
{
    TMob* ewes = SampleEwes();
    ASSERT_NE(ewes, nullptr);
    auto& view = ShowView<TFrameLiveWeights>(ewes, QStringLiteral("Live Weights"));
    TFairReport& grid = *view.FairReport();
    QLineEdit* box = grid.Editor().EditBox();
    constexpr int Table = TFrameLiveWeights::TableGroup;
    constexpr int End = TFrameLiveWeights::colEnd;
    struct TCase
    {
        const char* Leave;
        std::function<void(int Row)> Do;
        bool Stored;
    };
    const TCase cases[] = {
        {"Escape", [](int) { Key(Qt::Key_Escape); }, false},
        {"a click on the next month", [&](int Row) { ClickCell(grid, Table, Row + 1, End); }, true},
    };
    int row = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Leave);
        ++row;
        const QByteArray before = FarmBytes();
        const int steps = UndoLog.Count();
        ClickCell(grid, Table, row - 1, End);
        ClickCell(grid, Table, row, End);
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        Key(Qt::Key_5);
        ASSERT_EQ(QApplication::focusWidget(), box);
        ASSERT_EQ(box->text(), "5");

        PressBareAlt();
        EXPECT_EQ(QApplication::focusWidget(), box) << "the menu bar took the focus";
        EXPECT_EQ(Window->menuBar()->activeAction(), nullptr);
        ASSERT_TRUE(grid.Editor().Active());
        EXPECT_EQ(box->text(), "5");
        SettleChanges();
        EXPECT_EQ(FarmBytes(), before) << "nothing written while typing";
        EXPECT_EQ(NewSteps(steps), QStringList());

        ASSERT_EQ(QApplication::focusWidget(), box);
        Key(Qt::Key_0);
        EXPECT_EQ(box->text(), "50");
        c.Do(row);
        SettleChanges();
        EXPECT_FALSE(grid.Editor().Active());
        EXPECT_EQ(FarmBytes() != before, c.Stored);
    }
}

// Copy and Cut after a block's growth rate typed over another take the rate the
// cell shows, not the one it showed when it was entered; after an Undo they
// go on taking what it shows.
TEST_F(GridEdits, CopyAndCutTakeTheGrowthRateTheCellShowsAfterAnEdit)
{
    const TBlock* block = FarmData().Farms().Farms(0)->Plans().Plans(0)->Blocks().Blocks(0);
    auto& view = ShowView<TFramePastureGrowth>(block, QStringLiteral("Growth Rate"));
    TFairReport& grid = *view.FairReport();
    constexpr int Table = TFramePastureGrowth::TableGroup;
    constexpr int Plan = TFramePastureGrowth::colPlan;
    constexpr int Row = 1;
    const QString before = ShownCellText(grid, Table, Row, Plan);
    ASSERT_NE(before, "40.0");

    ClickCell(grid, Table, Row, Plan);
    for (const Qt::Key key : {Qt::Key_4, Qt::Key_0, Qt::Key_Return})
        Key(key);
    SettleChanges();
    ASSERT_EQ(ShownCellText(grid, Table, Row, Plan), "40.0");
    ASSERT_EQ(QApplication::focusWidget(), &grid);

    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40.0");
    Key(Qt::Key_X, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40.0");
    EXPECT_EQ(ShownCellText(grid, Table, Row, Plan), "0.0") << "the cut empties the cell";

    // The view's edits are one step: the Undo takes back the typed rate too.
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    ASSERT_EQ(ShownCellText(grid, Table, Row, Plan), before);
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
}
