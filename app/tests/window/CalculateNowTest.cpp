// With automatic calculation off, a change waits for Calculate Now, and
// Calculate Now (F9) brings every result of every open farm up to date:
// what a view, a dump or a print reads then is what automatic calculation
// gives. In both editions, on each one's sample.

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/NumPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/tests/TempSettings.h"
#include "finance/dump/DataDump.h"
#include "pasture/land/Block.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TEdition
{
    TRvxProduct Product;
    const char* Sample;
};

void PrintTo(const TEdition& Edition, std::ostream* Out)
{
    *Out << Edition.Sample;
}

class CalculateNow : public TMainWindowTest, public ::testing::WithParamInterface<TEdition>
{
protected:
    void SetUp() override
    {
        const QString sample = QStringLiteral(RUVELO_SAMPLES_DIR "/") + QLatin1String(GetParam().Sample);
        Make({sample});
        RegisterStockViews(Window->ViewMap());
        RegisterPastureViews(Window->ViewMap());
        RegisterFarmViews(Window->ViewMap());
        Window->resize(1400, 900);
        Window->show();
        ASSERT_TRUE(WaitFor([this] { return !Window->StartupTimerActive(); }, "the sample to open at start"));
        ASSERT_EQ(FarmData().Farms().Count(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        // The full edition holds a second farm, added as the user adds one:
        // the same sample under another file name. The Lite edition holds
        // one farm.
        if (GetParam().Product == rvxPro) {
            const QString second = FarmFolder() + QStringLiteral("/Second.") + QFileInfo(sample).suffix();
            ASSERT_TRUE(QFile::copy(sample, second));
            Dialogs.Answers = {second};
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(FarmData().Farms().Count(), 2) << Messages().join(QLatin1Char('|')).toStdString();
        }
        SettleChanges();
    }
    void TearDown() override
    {
        RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
        Window.reset();
        FarmData().CloseAll();
    }

    // The data dump of each open farm, as the dump reads it now.
    static std::vector<QStringList> Dumps()
    {
        std::vector<QStringList> dumps;
        for (int i = 0; i < FarmData().Farms().Count(); ++i) {
            TDataDump dump;
            dump.FillCSV(*FarmData().Farms().Farms(i)->Plans().ActualOrPlan());
            dumps.push_back(dump.Lines());
        }
        return dumps;
    }
    // The first block of the farm's first scenario that can be edited.
    static TBlock* EditableBlock(TFarm& Farm)
    {
        for (int i = 0; i < Farm.Plans().Count(); ++i)
            if (TPlan* plan = Farm.Plans().Plans(i); !plan->Locked() && plan->Blocks().Count() > 0)
                return plan->Blocks().Blocks(0);
        return nullptr;
    }
    void Select(TUndoObject* Object)
    {
        QTreeWidgetItem* node = Window->NodeOf(Object);
        ASSERT_NE(node, nullptr);
        QTreeWidget& tree = *Window->TreeView1();
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
        ASSERT_EQ(Window->SelObject(), Object);
        SettleChanges();
    }
    // Types the area into the block's Properties as the user does, a key at
    // a time into the field that has the focus, and Enter.
    void TypeArea(TBlock& Block, const QString& Area)
    {
        Select(&Block);
        Choose(QStringLiteral("Properties"));
        SettleChanges();
        ASSERT_NE(Window->FrameDisplay(), nullptr);
        auto* field = Window->FrameDisplay()->findChild<TNumPanel*>(QStringLiteral("edtArea"));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field->Editor(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), field->Editor());
        field->Editor()->selectAll();
        for (const QChar key : Area) {
            ASSERT_EQ(QApplication::focusWidget(), field->Editor()) << "the field is still there";
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FLOAT_EQ(Block.Area(), Area.toFloat());
    }
    // Types a plan rate over the block's first in its Growth Rate view, as
    // the user does, and Enter.
    void TypeRate(TBlock& Block, const QString& Rate)
    {
        Select(&Block);
        Choose(QStringLiteral("Growth Rate"));
        SettleChanges();
        auto* view = dynamic_cast<TFramePastureGrowth*>(Window->FrameDisplay());
        ASSERT_NE(view, nullptr);
        TFairReport& grid = *view->FairReport();
        grid.grab();
        const QRect cell = grid.CellRect(*grid.BandOf(TFramePastureGrowth::TableGroup, btData),
                                         TFramePastureGrowth::colPlan, 1, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ASSERT_TRUE(WaitForSteadySize(*grid.PaintPanel()));
        for (const QChar key : Rate) {
            ASSERT_TRUE(QApplication::focusWidget() == &grid ||
                        QApplication::focusWidget() == grid.Editor().EditBox())
                << "the grid is still there";
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QAction* CalculateCommand() const { return Command("btnCalc"); }

    TTempSettings Edition{GetParam().Product};
};

TEST_P(CalculateNow, BringsEveryResultOfTheOpenFarmsUpToDate)
{
    const std::vector<QStringList> before = Dumps();
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    Window->RefreshControls();
    EXPECT_TRUE(CalculateCommand()->isVisible());
    EXPECT_FALSE(CalculateCommand()->isEnabled()) << "nothing to calculate yet";

    // A change in each farm, the second made where the first is not shown.
    for (int i = 0; i < FarmData().Farms().Count(); ++i) {
        TBlock* block = EditableBlock(*FarmData().Farms().Farms(i));
        ASSERT_NE(block, nullptr);
        TypeArea(*block, QString::number(std::round(block->Area() * 2)));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(
            WaitFor([this] { return CalculateCommand()->isEnabled(); }, "Calculate Now to be offered"));
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_FALSE(CalculateCommand()->isEnabled()) << "until the next change";
    const std::vector<QStringList> calculated = Dumps();

    // The same farms computed with automatic calculation on.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
    FarmData().TouchAll();
    const std::vector<QStringList> automatic = Dumps();
    ASSERT_EQ(calculated.size(), GetParam().Product == rvxPro ? 2u : 1u);
    for (std::size_t i = 0; i < calculated.size(); ++i) {
        EXPECT_NE(automatic[i], before[i]) << "the change of farm " << i + 1 << " changes its results";
        EXPECT_EQ(calculated[i].join(QLatin1Char('\n')).toStdString(),
                  automatic[i].join(QLatin1Char('\n')).toStdString())
            << "farm " << i + 1;
    }

    // And on: the window shows the farms as before.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    Window->RefreshControls();
    Select(FarmData().Farms().Farms(0));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

// An Undo is a change like any other: with automatic calculation off it
// offers Calculate Now, and F9 brings the results up to date and greys the
// command, until the next change. The growth rates the pasture model
// writes back as it runs are the calculation's own, no change to calculate.
TEST_P(CalculateNow, GreysOnceTheResultsAreCurrentAfterAnUndo)
{
    const std::vector<QStringList> before = Dumps();
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    Window->RefreshControls();
    TBlock* block = EditableBlock(*FarmData().Farms().Farms(0));
    ASSERT_NE(block, nullptr);
    TypeRate(*block, QStringLiteral("20"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([this] { return CalculateCommand()->isEnabled(); }, "Calculate Now to be offered"));

    auto* view = dynamic_cast<TFramePastureGrowth*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), view->FairReport());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(CalculateCommand()->isEnabled()) << "the Undo is a change to calculate";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    SettleChanges();
    EXPECT_FALSE(CalculateCommand()->isEnabled()) << "the results are current";
    EXPECT_FALSE(Command("itmCalculateNow")->isEnabled());
    const std::vector<QStringList> calculated = Dumps();

    // As automatic calculation has them: the farm as it was.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
    FarmData().TouchAll();
    EXPECT_EQ(Dumps(), before);
    EXPECT_EQ(calculated, before);

    // And on: an edit offers it again.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    Window->RefreshControls();
    TypeArea(*block, QString::number(std::round(block->Area() * 3)));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitFor([this] { return CalculateCommand()->isEnabled(); }, "Calculate Now to be offered"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, CalculateNow,
                         ::testing::Values(TEdition{rvxPro, "standard-farm.rvx"},
                                           TEdition{rvxLite, "standard-farm.rvl"}),
                         [](const ::testing::TestParamInfo<TEdition>& Info) {
                             return std::string(Info.param.Product == rvxPro ? "Pro" : "Lite");
                         });

} // namespace
