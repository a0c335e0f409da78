// The Lite screens read at the hardest setting a user reaches: the window
// the program opens (1000 x 800), the text made larger twice and the help
// pane open. What each grid draws is read through the grid, cell by cell.

#include "controls/tests/DrawnTexts.h"
#include "core/app/RuveloPersist.h"
#include "lite/FrameLiteMob.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameNumbersByMonth.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteViews.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/ShowLiteWindow.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/tests/MainWindowFixture.h"
#include "shell/tests/PrintTestTools.h"

#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class LiteGridTexts : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Make({QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")});
        RegisterLiteViews(*Window);
        ASSERT_TRUE(ShowLiteWindow(*Window));
        ASSERT_NE(Lite(), nullptr);
        ASSERT_TRUE(Window->menuBar()->isVisible());
        // The window the program opens on a screen of its own.
        Window->resize(1000, 800);
        ASSERT_TRUE(WaitForSteadySize(*Window));
        ClickToolButton("btnLarger");
        ClickToolButton("btnLarger");
        ASSERT_EQ(RuveloPersist().ScreenText(), 10);
        ClickToolButton("btnHelp");
        ASSERT_FALSE(Window->FrameHelp()->isHidden()) << "the help pane is open";
        SettleChanges();
    }

    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }

    // Shows a screen by a click on its node, and what it shows once laid out.
    TFrameDisplay* ShowScreen(const QString& Text)
    {
        ClickTreeNode(*Lite()->TreeViewScreens(), Text);
        SettleChanges();
        TFrameDisplay* screen = Text == QLatin1String("Home") ? Lite()->Home() : Lite()->HostedFrame();
        EXPECT_NE(screen, nullptr) << Text.toStdString();
        if (screen) {
            EXPECT_TRUE(WaitForSteadySize(*screen));
        }
        Keep(Grab(*Window),
             QStringLiteral("lite-") + Text.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        return screen;
    }
};

// The farm reports: the farm summary, the pasture report and the
// supplements fed.
TEST_F(LiteGridTexts, FarmScreensRead)
{
    for (const char* screen : {"Farm Summary", "Pasture", "Supplements"}) {
        SCOPED_TRACE(screen);
        TFrameDisplay* view = ShowScreen(QLatin1String(screen));
        ASSERT_NE(view, nullptr);
        const std::vector<TGridTexts> read = ReadGrids(*view);
        ASSERT_FALSE(read.empty());
        ExpectGridTextsReadable(read);
    }
}

// The stock screen: each enterprise's line reads whole, its mobs' numbers
// by month read, and a mob's stock report shows its rows' captions whole,
// "Intake (kgDM/h/d)" among them.
TEST_F(LiteGridTexts, StockScreenReadsWhole)
{
    auto* stock = dynamic_cast<TFrameLiteStock2*>(ShowScreen(QStringLiteral("Stock")));
    ASSERT_NE(stock, nullptr);
    QTreeWidget& lines = *stock->TreeView1();
    int enterprises = 0;
    for (int i = 0; i < lines.topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = lines.topLevelItem(i);
        if (line->data(0, TFrameLiteStock2::KindRole).toInt() != TFrameLiteStock2::lkEnterprise)
            continue;
        ++enterprises;
        lines.scrollToItem(line, QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        TTextRecorder recorder;
        lines.viewport()->render(&recorder);
        // The line's text as drawn, in as many lines as it goes on in.
        const QRect place = lines.visualItemRect(line);
        QStringList drawn;
        for (const TDrawnText& text : recorder.Texts)
            if (place.contains(text.Point.toPoint()))
                drawn << text.Text;
        EXPECT_EQ(drawn.join(QLatin1Char(' ')).simplified(), line->text(0).simplified())
            << "a line cut short";
    }
    ASSERT_GE(enterprises, 2);

    const auto clickLine = [&](int Kind) {
        for (int i = 0; i < lines.topLevelItemCount(); ++i) {
            QTreeWidgetItem* line = lines.topLevelItem(i);
            if (line->data(0, TFrameLiteStock2::KindRole).toInt() != Kind)
                continue;
            lines.scrollToItem(line);
            QTest::mouseClick(lines.viewport(), Qt::LeftButton, Qt::NoModifier,
                              lines.visualItemRect(line).center());
            SettleChanges();
            return;
        }
        FAIL() << "no line of kind " << Kind;
    };
    clickLine(TFrameLiteStock2::lkEnterprise);
    ASSERT_NE(dynamic_cast<TFrameNumbersByMonth*>(stock->SubView()), nullptr);
    ASSERT_TRUE(WaitForSteadySize(*stock->SubView()));
    std::vector<TGridTexts> read = ReadGrids(*stock->SubView());
    ASSERT_FALSE(read.empty());
    ExpectGridTextsReadable(read);
    for (const TDrawnCellText& mob : DrawnColumn(read, btData, 0))
        EXPECT_EQ(mob.Shown, mob.Whole);

    clickLine(TFrameLiteStock2::lkMob);
    ASSERT_NE(dynamic_cast<TFrameLiteMob*>(stock->SubView()), nullptr);
    ASSERT_TRUE(WaitForSteadySize(*stock->SubView()));
    Keep(Grab(*Window), QStringLiteral("lite-stock-mob"));
    read = ReadGrids(*stock->SubView());
    ExpectGridTextsReadable(read);
    for (const char* caption : {"Number", "Weight (kg)", "Intake (kgDM/h/d)"}) {
        const TDrawnCellText* text = FindDrawn(read, QLatin1String(caption));
        ASSERT_NE(text, nullptr) << caption;
        EXPECT_EQ(text->Shown, text->Whole) << caption;
        EXPECT_EQ(text->Font.pointSize(), RuveloPersist().ScreenText()) << caption;
    }
}

// The home grid and the cover report below it.
TEST_F(LiteGridTexts, HomeGridReads)
{
    TFrameDisplay* home = ShowScreen(QStringLiteral("Home"));
    ASSERT_NE(home, nullptr);
    const std::vector<TGridTexts> read = ReadGrids(*home);
    ASSERT_FALSE(read.empty());
    ExpectGridTextsReadable(read);
}

} // namespace
