// The Lite edition's home grid as a user fills it: every group shown, a
// cover cell selected with its calculator's button, and the graph of each
// kind of row below it, at each text size in each arrangement; and the mob
// wizard's pages of the young weaned, which only a mating within the run
// reaches.

#include "app/tests/layout/LayoutWalk.h"
#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/fields/ListPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/WrapCheckBox.h"
#include "views/stock/FrameNumbers2.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The Lite edition's window in one arrangement: the window the program
// opens or a large one, the help pane open or shut.
class LiteArrangedWalk : public TLayoutWalkTest, public testing::WithParamInterface<int>
{
protected:
    LiteArrangedWalk() : TLayoutWalkTest(rvxLite) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSample(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")));
        ASSERT_NE(Lite(), nullptr);
        Size = GetParam() / 2 == 0 ? OpenedSize : LargeSize;
        Help = GetParam() % 2 == 1;
        ASSERT_NO_FATAL_FAILURE(Arrange(Size, Help));
    }

    // Clicks the Next button of the wizard shown, as a user does.
    void ClickNext(TFrameLiteWizard& Wizard)
    {
        QPushButton* next = Wizard.btnNext1();
        ASSERT_TRUE(next->isVisible() && next->isEnabled()) << next->text().toStdString();
        QTest::mouseClick(next, Qt::LeftButton);
        Settle();
    }

    // Chooses an item of a drop-down by its text, as a click in its list
    // does.
    void Choose(QComboBox& Box, const QString& Text)
    {
        const int index = Box.findText(Text);
        ASSERT_GE(index, 0) << Text.toStdString() << " is not offered";
        Box.setCurrentIndex(index);
        emit Box.activated(index);
        Settle();
    }

    QSize Size;
    bool Help = false;
};

class LiteHomeWalk : public LiteArrangedWalk
{
protected:
    TFrameRuveloLiteGrid& Home() const { return *Lite()->Home(); }

    // A crop added by its wizard, as a user adds one: its name typed, the
    // rest as the wizard proposes.
    void AddCrop(const QString& Name)
    {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Crops")));
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewTasks(), QStringLiteral("Add a Crop")));
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(name, nullptr) << "the wizard opens in its first field";
        ASSERT_NO_FATAL_FAILURE(TypeInto(*name, Name));
        ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "the crop is made";
    }

    // A deer enterprise of hinds added by the mob wizard, as a user adds
    // one: its group takes the next colour, a green.
    void AddDeer()
    {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Mobs")));
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewTasks(), QStringLiteral("Add another Mob")));
        auto* wizard = dynamic_cast<TFrameLiteMobWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        ASSERT_NO_FATAL_FAILURE(Choose(*wizard->edtEnterprise(), QStringLiteral("<New Deer Enterprise>")));
        ASSERT_NO_FATAL_FAILURE(Choose(*wizard->edtStockClass(), QStringLiteral("Hinds")));
        ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
        ASSERT_NO_FATAL_FAILURE(TypeInto(*wizard->edtStartNum(), QStringLiteral("200")));
        for (int page = 2; page <= 3 && Lite()->HostedFrameVisible(); ++page)
            ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "the mob is made";
    }

    // Every group's button pressed, so that the grid shows them all.
    void ShowEveryGroup()
    {
        for (int i = 0;; ++i) {
            TButtonBar& bar = *Home().ButtonBar();
            if (i >= bar.Count())
                break;
            TButtonBarItem* item = bar.Items(i);
            if (item->Down())
                continue;
            if (Home().pnlGroups()->isVisible())
                Home().pnlGroups()->ensureWidgetVisible(item);
            QTest::mouseClick(item, Qt::LeftButton);
            Settle();
        }
        TButtonBar& bar = *Home().ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            ASSERT_TRUE(bar.Items(i)->Down()) << bar.Items(i)->Caption().toStdString();
    }

    // The first row of a type, or -1.
    int RowOf(TLiteRowType Type) const
    {
        const TLiteData& data = Home().GridData();
        for (int row = 0; row < data.RowCount(); ++row)
            if (data.GetRowType(row) == Type)
                return row;
        return -1;
    }

    // Clicks a cell of the grid, scrolled into sight first, as a user does:
    // a cell whose middle lies under the grid's scroll bar is not in sight.
    void ClickCell(int Row, int Col)
    {
        TFairReport& grid = *Home().FairReport();
        TFairReportBand& data = *grid.BandOf(0, btData);
        QWidget& panel = *grid.PaintPanel();
        const auto inSight = [&] {
            const QPoint middle = grid.CellRect(data, Col, Row, true).center();
            return panel.rect().contains(middle) && !panel.childAt(middle);
        };
        if (Row < grid.ScrollRow() || !inSight())
            grid.SetScrollRow(Row);
        Settle();
        panel.grab();
        ASSERT_TRUE(inSight()) << "row " << Row << " is not in sight";
        QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier,
                          grid.CellRect(data, Col, Row, true).center());
        Settle();
    }

    // Clicks the tab of that caption, as a user does.
    void ClickTab(QTabWidget& Tabs, const QString& Caption)
    {
        QTabBar& bar = *Tabs.tabBar();
        int tab = 0;
        while (tab < bar.count() && bar.tabText(tab) != Caption)
            ++tab;
        ASSERT_LT(tab, bar.count()) << Caption.toStdString() << " is no tab";
        ASSERT_TRUE(bar.isVisible() && bar.rect().contains(bar.tabRect(tab).center()))
            << Caption.toStdString() << " is not in sight";
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(tab).center());
        Settle();
        ASSERT_EQ(Tabs.currentIndex(), tab) << Caption.toStdString();
    }
};

} // namespace

// Every group shown, with a crop and a deer enterprise among them; a cover
// cell selected, which shows the calculator's button; the graph of each
// kind of row; the tasks of a kind that has an object.
TEST_P(LiteHomeWalk, EveryGroupCellAndGraphReadsAtEveryTextSize)
{
    ASSERT_NO_FATAL_FAILURE(AddCrop(QStringLiteral("Kale")));
    ASSERT_NO_FATAL_FAILURE(AddDeer());
    ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    ASSERT_NO_FATAL_FAILURE(ShowEveryGroup());
    // The rows whose graphs differ, with what each shows.
    const std::pair<TLiteRowType, const char*> rows[] = {
        {lrPGR, "pasture growth"}, {lrNetGrowth, "net growth"},
        {lrNumber, "numbers"},     {lrWeight, "live weights"},
        {lrCrop, "crop"},          {lrSupp, "supplement"}};
    TTextStep at = tsDefault;
    for (const TTextStep step : TextSteps) {
        ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
        at = step;
        const TLayoutSetting setting{Size, Help, step};
        Check(QStringLiteral("Lite screen: Home, every group"), QStringLiteral("Lite edition"), setting);
        const int cover = RowOf(lrCover);
        ASSERT_GE(cover, 0);
        ASSERT_NO_FATAL_FAILURE(ClickCell(cover, TFrameRuveloLiteGrid::FirstMonthCol));
        Check(QStringLiteral("Lite screen: Home, a cover selected"), QStringLiteral("Lite edition"), setting);
        for (const auto& [type, graph] : rows) {
            const int row = RowOf(type);
            ASSERT_GE(row, 0) << graph;
            ASSERT_NO_FATAL_FAILURE(ClickCell(row, TFrameRuveloLiteGrid::FirstMonthCol + 1));
            ASSERT_NE(Home().GraphFrame(), nullptr) << graph;
            ASSERT_EQ(Home().FairReport()->SelRow(), row) << graph << ": the row clicked is not selected";
            ASSERT_EQ(Home().GraphFrame()->FrameClass().Create,
                      TFrameRuveloLiteGrid::MiniatureClass(Home().GridData().GetObject(row), type).Create)
                << graph << ": the graph is another row's";
            Check(QStringLiteral("Lite screen: Home, the %1 graph").arg(QLatin1String(graph)),
                  QStringLiteral("Lite edition"), setting);
            // The numbers view opens on its transactions; its graph is the
            // other tab.
            if (auto* numbers = dynamic_cast<TFrameNumbers2*>(Home().GraphFrame())) {
                ASSERT_NO_FATAL_FAILURE(ClickTab(*numbers->PageControl1(), QStringLiteral("Graph")));
                Check(QStringLiteral("Lite screen: Home, the numbers graph's Graph tab"),
                      QStringLiteral("Lite edition"), setting);
            }
        }
        // The tasks of a kind with one object made: "Add another ...".
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Supplements")));
        Check(QStringLiteral("Lite screen: Home, the supplements' tasks"), QStringLiteral("Lite edition"),
              setting);
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(Arrangements, LiteHomeWalk, testing::Range(0, 4));

namespace {

class OffspringWalk : public LiteArrangedWalk
{
protected:
    // A new mob of the class on the enterprise chosen, breeding within the
    // run, walked to the pages of its young: each page checked, then again
    // with the young weaned into a new mob of their own; then cancelled.
    void WalkOffspringPages(const QString& Enterprise, const QString& Class, TTextStep Step)
    {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Mobs")));
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewTasks(), QStringLiteral("Add another Mob")));
        auto* wizard = dynamic_cast<TFrameLiteMobWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        const QPointer<TFrameLiteMobWizard> shown(wizard);
        if (!Enterprise.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Choose(*wizard->edtEnterprise(), Enterprise));
        }
        ASSERT_NO_FATAL_FAILURE(Choose(*wizard->edtStockClass(), Class));
        ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
        ASSERT_NO_FATAL_FAILURE(TypeInto(*wizard->edtStartNum(), QStringLiteral("500")));
        ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
        QCheckBox* mated = wizard->findChild<TWrapCheckBox*>(QStringLiteral("edtMated1"));
        ASSERT_NE(mated, nullptr);
        QTest::mouseClick(mated, Qt::LeftButton, Qt::NoModifier, QPoint(8, mated->height() / 2));
        Settle();
        ASSERT_TRUE(mated->isChecked());
        const TLayoutSetting setting{Size, Help, Step, true};
        const QString name = QStringLiteral("Lite wizard: Add %1 offspring page %2%3").arg(Class);
        for (int page = 4; page <= 5; ++page) {
            ASSERT_NO_FATAL_FAILURE(ClickNext(*wizard));
            ASSERT_TRUE(shown);
            ASSERT_EQ(wizard->PageIndex() + 1, 4) << "the young's pages follow the matings";
            Check(name.arg(page).arg(QString()), EditionName(), setting);
            QComboBox& into = *wizard->edtMobs()->Editor();
            // The young into a mob of their own: the new mob of their sex.
            ASSERT_GE(into.count(), 2);
            ASSERT_NO_FATAL_FAILURE(Choose(into, into.itemText(into.count() - 2)));
            Check(name.arg(page).arg(QStringLiteral(", into a new mob")), EditionName(), setting);
        }
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
        UI.Entries.clear();
    }

    static QString EditionName() { return QStringLiteral("Lite edition"); }
};

} // namespace

// Ewes of the sample's first enterprise, and hinds of a deer enterprise the
// wizard makes, at each text size reached before the wizard opens.
TEST_P(OffspringWalk, TheYoungsPagesReadAtEveryTextSize)
{
    TTextStep at = tsDefault;
    for (const TTextStep step : TextSteps) {
        ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
        at = step;
        ASSERT_NO_FATAL_FAILURE(WalkOffspringPages(QString(), QStringLiteral("Ewes"), step));
        ASSERT_NO_FATAL_FAILURE(
            WalkOffspringPages(QStringLiteral("<New Deer Enterprise>"), QStringLiteral("Hinds"), step));
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(Arrangements, OffspringWalk, testing::Range(0, 4));
