// What a user typed into a field and left there, with no Tab and no Enter,
// is kept by every command that closes, replaces or saves the farm: it is
// stored as Tab stores it, an undo step of its view, before the command asks
// whether to save the farm, and Save writes it. A text the field refuses is
// said, and the command stops there, so that the user can put it right.

#include "app/tests/window/SampleCopyWindow.h"
#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/NumPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "shell/tests/MessageBoxUser.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameMobProperties.h"

#include <QFile>
#include <QLineEdit>
#include <QToolBar>

#include <cstdint>
#include <functional>

namespace {

class EditsKept : public TSampleCopyWindowTest
{
protected:
    // The scenario's area as the saved file holds it.
    float SavedArea() const
    {
        TFarm saved;
        saved.LoadFromFile(File);
        for (int i = 0; i < saved.Plans().Count(); ++i)
            if (saved.Plans().Plans(i)->Name() == Scenario().Name())
                return saved.Plans().Plans(i)->Blocks().TotalArea();
        ADD_FAILURE() << "no scenario " << Scenario().Name().toStdString() << " in the file";
        return 0;
    }

    // The grid of the first block's growth rates.
    TFairReport* ShowGrowthRates()
    {
        Select(Window->NodeOf(Scenario().Blocks().Blocks(0)));
        Choose(QStringLiteral("Growth Rate"));
        SettleChanges();
        auto* view = dynamic_cast<TFramePastureGrowth*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr);
        return view ? view->FairReport() : nullptr;
    }
    static QString CellText(TFairReport& Grid, int Row)
    {
        TReportCellDraw cell(&Grid);
        cell.SetBandType(btData);
        cell.SetGroup(TFramePastureGrowth::TableGroup);
        cell.SetRow(Row);
        cell.SetCol(TFramePastureGrowth::colPlan);
        cell.SetPreview(true);
        Grid.BandOf(TFramePastureGrowth::TableGroup, btData)->GetCell(cell);
        return cell.Text();
    }

    // Clicks a plan rate of the growth rate grid and types a number into
    // it, no Enter: the first key opens the cell's box.
    void TypeIntoRate(TFairReport& Grid, int Row, const QString& Text)
    {
        Grid.grab();
        const QRect r = Grid.CellRect(*Grid.BandOf(TFramePastureGrowth::TableGroup, btData),
                                      TFramePastureGrowth::colPlan, Row, true);
        QTest::mouseClick(Grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
        ASSERT_TRUE(WaitForSteadySize(*Grid.PaintPanel()));
        ASSERT_EQ(QApplication::focusWidget(), &Grid);
        QTest::keyClick(QApplication::focusWidget(), Text.at(0).toLatin1());
        QLineEdit* box = Grid.Editor().EditBox();
        ASSERT_EQ(QApplication::focusWidget(), box) << "the key opens the cell";
        TypeInto(box, Text.mid(1));
        ASSERT_TRUE(Grid.Editor().Active());
    }
};

// Each way to end the program, with an area or a rate typed and left:
// before the question the farm holds what was typed, as one step of its
// view, so the question comes. Cancel keeps the window with the edit; the
// user saves and goes on. Yes at the end writes what was typed last.
TEST_F(EditsKept, AnEditLeftOpenIsStoredBeforeTheWindowAsksToClose)
{
    struct TCase
    {
        const char* Way;
        bool Rate;
        const char* Typed;
        std::function<void()> Close;
    };
    const std::function<void()> ctrlQ = [] { Press(Qt::Key_Q, Qt::ControlModifier); };
    const std::function<void()> exitItem = [this] { Run("itmExit"); };
    const std::function<void()> closeBox = [this] { Window->close(); };
    const TCase cases[] = {
        {"Ctrl+Q", false, "800", ctrlQ},           {"File, Exit", false, "810", exitItem},
        {"the close box", false, "820", closeBox}, {"Ctrl+Q", true, "20", ctrlQ},
        {"File, Exit", true, "21", exitItem},      {"the close box", true, "22", closeBox},
    };
    const QString question = QStringLiteral("Save standard-farm.rvx first?");
    int row = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Way << (c.Rate ? ", a rate " : ", an area ") << c.Typed);
        const QString typed = QLatin1String(c.Typed);
        TFairReport* grid = nullptr;
        if (c.Rate) {
            grid = ShowGrowthRates();
            ASSERT_NE(grid, nullptr);
            ++row;
            TypeIntoRate(*grid, row, typed);
        } else {
            TNumPanel* area = ShowArea();
            ASSERT_NE(area, nullptr);
            TypeOver(*area, typed);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Farm().Saved()) << "nothing is stored while it is typed";

        TMessageBoxUser user(QMessageBox::Cancel);
        QString heldAtQuestion;
        user.SetOnShow([&](const QString&) {
            heldAtQuestion = grid ? CellText(*grid, row) : QString::number(Scenario().Blocks().TotalArea());
        });
        c.Close();
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{question});
        EXPECT_TRUE(user.Messages.empty());
        EXPECT_EQ(heldAtQuestion, c.Rate ? typed + QStringLiteral(".0") : typed)
            << "stored before the question";
        EXPECT_TRUE(Window->isVisible()) << "Cancel keeps the window";
        EXPECT_EQ(UndoItem(), QStringLiteral("&Undo Edit ") + Window->FrameDisplay()->Caption());
        // The user comes back to the window, where they were.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        QWidget* const field =
            grid ? static_cast<QWidget*>(grid)
                 : Window->FrameDisplay()->findChild<TNumPanel*>(QStringLiteral("edtArea"))->Editor();
        EXPECT_EQ(QApplication::focusWidget(), field);

        // And on: the user saves.
        Press(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
        EXPECT_TRUE(Farm().Saved());
        EXPECT_FALSE(Command("btnSave")->isEnabled());
        EXPECT_TRUE(user.Messages.empty()) << user.Messages.front().toStdString();
    }

    // Yes writes the area typed last, and the window closes.
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    TypeOver(*area, QStringLiteral("830"));
    ASSERT_FALSE(HasFatalFailure());
    TMessageBoxUser user(QMessageBox::Yes);
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{question});
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FLOAT_EQ(SavedArea(), 830);
}

// A rate the grid refuses, left typed: Ctrl+Q and Ctrl+S show the message
// that quotes it and go no further, with no question and nothing written;
// the user types a rate the grid takes and goes on.
TEST_F(EditsKept, AnEditRefusedStopsTheCommandThatWouldStoreIt)
{
    TFairReport* grid = ShowGrowthRates();
    ASSERT_NE(grid, nullptr);
    // A row for each, so that each click selects a cell anew.
    int row = 0;
    QFile file(File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    struct TCase
    {
        const char* Way;
        Qt::Key Key;
    };
    for (const TCase c : {TCase{"Ctrl+Q", Qt::Key_Q}, TCase{"Ctrl+S", Qt::Key_S}}) {
        SCOPED_TRACE(c.Way);
        const QString before = CellText(*grid, ++row);
        TypeIntoRate(*grid, row, QStringLiteral("99999999"));
        ASSERT_FALSE(HasFatalFailure());
        TMessageBoxUser user(QMessageBox::Yes);
        Press(c.Key, Qt::ControlModifier);
        SettleChanges();
        ASSERT_EQ(user.Messages.size(), 1u);
        EXPECT_TRUE(user.Messages.front().startsWith(QStringLiteral("\"99999999\" is out of range")))
            << user.Messages.front().toStdString();
        EXPECT_TRUE(user.Questions.empty()) << "the command stops at the refusal";
        EXPECT_TRUE(Window->isVisible());
        // The user comes back to the grid to put the rate right.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_TRUE(Farm().Saved());
        EXPECT_EQ(CellText(*grid, row), before);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), written) << "nothing written";
        file.close();
    }

    // Put right and saved.
    TypeIntoRate(*grid, ++row, QStringLiteral("25"));
    ASSERT_FALSE(HasFatalFailure());
    TMessageBoxUser user;
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_TRUE(Farm().Saved());
    EXPECT_EQ(CellText(*grid, row), QStringLiteral("25.0"));
}

// After a save, a number typed into Mob Properties and left there offers
// Save at once, and each of the saves stores it first and writes it; Save
// is grey again afterwards, and the user goes on typing.
TEST_F(EditsKept, EachSaveStoresTheNumberLeftTyped)
{
    // The first mob named Ewes, by its place, to be found in the file too.
    const int plan = Farm().Plans().IndexOf(&Scenario());
    const auto ewesOf = [plan](TFarm& AFarm) -> TMob* {
        TEnterpriseList& enterprises = AFarm.Plans().Plans(plan)->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            TMobList& mobs = enterprises.Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                if (mobs.Mobs(m)->Name() == QLatin1String("Ewes"))
                    return mobs.Mobs(m);
        }
        return nullptr;
    };
    TMob* ewes = ewesOf(Farm());
    ASSERT_NE(ewes, nullptr);
    Select(Window->NodeOf(ewes));
    Choose(QStringLiteral("Properties"));
    SettleChanges();
    auto* view = dynamic_cast<TFrameMobProperties*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    TNumPanel& number = *view->FrameInitial()->edtNumber();

    struct TCase
    {
        const char* Save;
        std::int32_t Typed;
        std::function<void()> Do;
    };
    const QString saveAs = FarmFolder() + QStringLiteral("/Saved As.rvx");
    const TCase cases[] = {
        {"Ctrl+S", 1200, [] { Press(Qt::Key_S, Qt::ControlModifier); }},
        {"the Save button", 1210,
         [this] {
             QTest::mouseClick(Window->findChild<QToolBar*>(QStringLiteral("ToolbarMain"))
                                   ->widgetForAction(Command("btnSave")),
                               Qt::LeftButton);
         }},
        {"Save As", 1220,
         [this, &saveAs] {
             Dialogs.Answers = {saveAs};
             Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Save);
        ASSERT_TRUE(Farm().Saved());
        ASSERT_FALSE(Command("btnSave")->isEnabled());
        TypeOver(number, QString::number(c.Typed));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Command("btnSave")->isEnabled()) << "Save is offered for what is typed";
        EXPECT_TRUE(Command("itmSave")->isEnabled());
        EXPECT_NE(ewes->Events().Initial().BaseNumber(), c.Typed) << "nothing stored yet";

        TMessageBoxUser user;
        c.Do();
        SettleChanges();
        EXPECT_TRUE(user.Messages.empty()) << user.Messages.front().toStdString();
        EXPECT_TRUE(user.Questions.empty());
        EXPECT_EQ(ewes->Events().Initial().BaseNumber(), c.Typed);
        EXPECT_TRUE(Farm().Saved()) << "written";
        EXPECT_FALSE(Command("btnSave")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), number.Editor()) << "the user goes on in the field";
    }
    EXPECT_EQ(Farm().General().LastUsedFileName(), saveAs);
    TFarm saved;
    saved.LoadFromFile(saveAs);
    TMob* savedEwes = ewesOf(saved);
    ASSERT_NE(savedEwes, nullptr);
    EXPECT_EQ(savedEwes->Events().Initial().BaseNumber(), 1220);
}

} // namespace
