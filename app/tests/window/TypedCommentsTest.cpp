// A comment typed into its box and left there, with no Tab, is written by
// every save: Save is offered as the first key is typed, the save stores the
// comment first and writes it, and the user goes on in the box. In each
// comment box of the full edition's views and under the Lite view's home
// grid.

#include "app/tests/window/SampleLiteWindow.h"
#include "controls/FairReport.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/MenuChoice.h"
#include "controls/widgets/ButtonBar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "shell/events/FrameTransactionProperties.h"
#include "shell/frames/FrameCropProperties2.h"
#include "shell/tests/MessageBoxUser.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/FrameNitrogenProperties.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiteEvents.h"
#include "views/stock/FrameNumbers2.h"
#include "views/stock/tests/EventsTesting.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <sstream>

namespace {

// The comment boxes, each where the user finds it.
enum TCommentBox
{
    cbSale,
    cbNitrogen,
    cbCrop,
    cbLiteSale,
};

void PrintTo(TCommentBox Box, std::ostream* Out)
{
    static const char* const Names[] = {"Sale", "Nitrogen", "Crop", "LiteSale"};
    *Out << Names[Box];
}

class TypedComments : public TSampleLiteWindowTest, public ::testing::WithParamInterface<TCommentBox>
{
protected:
    // A comment box shown and another field of its editor, each as the
    // view shows them now (the Lite view shows its editor afresh after a
    // save), the comment of what it edits as the farm holds it, and what
    // the user types there.
    struct TShown
    {
        std::function<QPlainTextEdit*()> Box;
        std::function<QWidget*()> Elsewhere;
        std::function<QString()> Comment;
        QString Typed;
    };

    TShown ShowBox(TCommentBox Box)
    {
        switch (Box) {
        case cbSale:
            return ShowSaleComment();
        case cbNitrogen:
            return ShowNitrogenComment();
        case cbCrop:
            return ShowCropComment();
        case cbLiteSale:
            return ShowLiteSaleComment();
        }
        return {};
    }

    // The ewes' sale of 31 December 2012 in the scenario that takes edits.
    static TMobEvent* EwesSale(TMob*& Ewes)
    {
        TEnterpriseList& enterprises = Scenario().Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            if (enterprises.Enterprises(e)->Name() != QLatin1String("Breeding Ewes - Lambs Store"))
                continue;
            TMobList& mobs = enterprises.Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m) {
                if (mobs.Mobs(m)->Name() != QLatin1String("Ewes"))
                    continue;
                for (TMobEvent* event : mobs.Mobs(m)->Events().Display())
                    if (event->EventType() == etSale && event->EventDate() == EncodeDate(2012, 12, 31)) {
                        Ewes = mobs.Mobs(m);
                        return event;
                    }
            }
        }
        ADD_FAILURE() << "the ewes sell on 31 Dec 12";
        return nullptr;
    }

    // Breeding Ewes - Lambs Store, Ewes, Events, the sale of 31 Dec 12.
    TShown ShowSaleComment()
    {
        TMob* ewes = nullptr;
        TMobEvent* sale = EwesSale(ewes);
        if (!sale)
            return {};
        Select(Window->NodeOf(ewes));
        Choose(QStringLiteral("Events"));
        SettleChanges();
        auto* view = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr);
        TMenuPanelItem* item = view ? ItemOf(*view->MenuPanel1(), sale) : nullptr;
        EXPECT_NE(item, nullptr) << "the sale is listed";
        if (!item)
            return {};
        Click(item);
        SettleChanges();
        const auto editor = [view]() -> TFrameTransactionProperties* {
            return dynamic_cast<TFrameTransactionProperties*>(view->Editor());
        };
        EXPECT_NE(editor(), nullptr);
        if (!editor())
            return {};
        return {[editor] { return editor() ? editor()->edtComment() : nullptr; },
                [editor] { return editor() ? editor()->edtDate() : nullptr; },
                [sale] { return sale->Comment(); }, QStringLiteral("sale note")};
    }

    // The first block's Nitrogen, New Nitrogen.
    TShown ShowNitrogenComment()
    {
        TBlock* block = Scenario().Blocks().Blocks(0);
        Select(Window->NodeOf(block));
        Choose(QStringLiteral("Nitrogen"));
        SettleChanges();
        auto* view = dynamic_cast<TFrameNitrogen*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        QTest::mouseClick(view->NewButton(), Qt::LeftButton);
        SettleChanges();
        TNitrogen* nitrogen = view->FrameNitrogenMap()->SelNitrogen();
        TFrameNitrogenProperties* editor = view->FrameNitrogenMap()->Editor();
        EXPECT_TRUE(nitrogen && editor) << "the new application in its editor";
        if (!nitrogen || !editor)
            return {};
        const QPointer<TFrameNitrogenProperties> shown(editor);
        return {[shown] { return shown ? shown->edtComment() : nullptr; },
                [shown] { return shown ? static_cast<QWidget*>(shown->edtName()->Editor()) : nullptr; },
                [nitrogen] { return nitrogen->Comment(); }, QStringLiteral("hello note")};
    }

    // The first block's Crops, New Crop, Kale.
    TShown ShowCropComment()
    {
        TBlock* block = Scenario().Blocks().Blocks(0);
        Select(Window->NodeOf(block));
        for (const QString& line : ViewList())
            if (line.startsWith(QLatin1String("Crops")))
                Choose(line);
        SettleChanges();
        auto* view = dynamic_cast<TFrameCrops*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        ChooseFromMenuOf(*view->NewButton(), QStringLiteral("Kale"));
        SettleChanges();
        // The window has the keys again as the menu closes.
        Window->activateWindow();
        EXPECT_TRUE(WaitForActive(Window.get()));
        TCrop* crop = view->FrameCropMap()->SelCrop();
        TFrameCropProperties2* editor = view->FrameCropMap()->Editor();
        EXPECT_TRUE(crop && editor) << "the new crop in its editor";
        if (!crop || !editor)
            return {};
        const QPointer<TFrameCropProperties2> shown(editor);
        return {[shown] { return shown ? shown->edtComment() : nullptr; },
                [shown] { return shown ? static_cast<QWidget*>(shown->edtName()->Editor()) : nullptr; },
                [crop] { return crop->Comment(); }, QStringLiteral("crop note")};
    }

    // The Lite view, the ewes' first month of numbers on the home grid, and
    // the sale of 31 Dec 12 in the list of their events beside the graph.
    TShown ShowLiteSaleComment()
    {
        TMob* ewes = nullptr;
        TMobEvent* sale = EwesSale(ewes);
        if (!sale)
            return {};
        ShowLiteView();
        if (HasFatalFailure())
            return {};
        TFrameRuveloLiteGrid& home = *Lite()->Home();
        TLiteData& data = home.GridData();
        TButtonBar& bar = *home.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Items(i)->Caption() == ewes->Enterprise()->Name() && !data.Groups(i)->Selected())
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
        SettleChanges();
        int row = -1;
        for (int r = 0; r < data.RowCount() && row < 0; ++r)
            if (data.GetObject(r) == ewes && data.GetRowType(r) == lrNumber)
                row = r;
        EXPECT_GE(row, 0) << "the ewes' numbers are shown";
        if (row < 0)
            return {};
        TFairReport& grid = *home.FairReport();
        grid.grab();
        const QRect cell =
            grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol, row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
        SettleChanges();
        auto* numbers = dynamic_cast<TFrameNumbers2*>(home.GraphFrame());
        EXPECT_NE(numbers, nullptr) << "the ewes' numbers under the grid";
        if (!numbers)
            return {};
        TMenuPanelItem* item = ItemOf(*numbers->FrameEvents()->MenuPanel1(), sale);
        EXPECT_NE(item, nullptr) << "the sale is listed";
        if (!item)
            return {};
        Click(item);
        SettleChanges();
        const auto editor = [this]() -> TFrameTransactionProperties* {
            auto* shown = dynamic_cast<TFrameNumbers2*>(Lite()->Home()->GraphFrame());
            return shown ? dynamic_cast<TFrameTransactionProperties*>(shown->FrameEvents()->Editor())
                         : nullptr;
        };
        EXPECT_NE(editor(), nullptr);
        if (!editor())
            return {};
        return {[editor] { return editor() ? editor()->edtComment() : nullptr; },
                [editor] { return editor() ? editor()->edtDate() : nullptr; },
                [sale] { return sale->Comment(); }, QStringLiteral("sale note")};
    }

    // Clicks into the box and types over what it holds, no Tab.
    static void TypeOver(QPlainTextEdit* Box, const QString& Text)
    {
        ASSERT_NE(Box, nullptr);
        ASSERT_TRUE(Box->isVisible());
        ASSERT_FALSE(Box->isReadOnly());
        QTest::mouseClick(Box->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Box);
        Press(Qt::Key_End, Qt::ControlModifier);
        Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        Press(Qt::Key_Delete);
        ASSERT_EQ(Box->toPlainText(), QString());
        TypeInto(Box, Text);
    }

    static QByteArray Written(const QString& Path)
    {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
        return file.readAll();
    }
};

// Each save, with the comment typed and left: Save is offered for it, the
// save stores it and writes it, Save is grey again and the user goes on
// typing where they were. An edit after the save undoes back to the comment
// saved; and the question at Exit writes the comment left typed then.
TEST_P(TypedComments, EachSaveWritesTheCommentBeingTyped)
{
    const TShown shown = ShowBox(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shown.Box && shown.Box());
    // The new application and the new crop are changes of their own: saved
    // first, so that what follows is the comment's alone.
    if (Farm().HasChangesToSave()) {
        Run("btnSave");
        SettleChanges();
    }
    ASSERT_TRUE(Farm().Saved());
    ASSERT_FALSE(Command("btnSave")->isEnabled());

    const QString saveAs = FarmFolder() + QStringLiteral("/Saved As.rvx");
    struct TRoute
    {
        const char* Way;
        QString Written;
        std::function<void()> Save;
    };
    const TRoute routes[] = {
        {"Ctrl+S", File, [] { Press(Qt::Key_S, Qt::ControlModifier); }},
        {"the Save button", File,
         [this] {
             QWidget* button = Window->findChild<QToolBar*>(QStringLiteral("ToolbarMain"))
                                   ->widgetForAction(Command("btnSave"));
             ASSERT_TRUE(button && button->isVisible());
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"Save As", saveAs,
         [this, &saveAs] {
             Dialogs.Answers = {saveAs};
             Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    int n = 0;
    for (const TRoute& route : routes) {
        SCOPED_TRACE(route.Way);
        const QString typed = shown.Typed + QStringLiteral(" %1").arg(++n);
        TypeOver(shown.Box(), typed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Command("btnSave")->isEnabled()) << "Save is offered for what is typed";
        EXPECT_TRUE(Command("itmSave")->isEnabled());
        EXPECT_NE(shown.Comment(), typed) << "nothing stored while it is typed";

        TMessageBoxUser user;
        route.Save();
        ASSERT_FALSE(HasFatalFailure());
        SettleChanges();
        EXPECT_TRUE(user.Messages.empty()) << user.Messages.front().toStdString();
        EXPECT_TRUE(user.Questions.empty());
        EXPECT_EQ(shown.Comment(), typed);
        EXPECT_TRUE(Written(route.Written).contains(typed.toLatin1())) << "the file holds the comment";
        EXPECT_TRUE(Farm().Saved());
        EXPECT_FALSE(Command("btnSave")->isEnabled()) << "nothing is left to save";
        QPlainTextEdit* box = shown.Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box) << "the user goes on in the box";
        EXPECT_EQ(box->toPlainText(), typed);
    }

    // Typed on where the save left the cursor, stored as the user clicks
    // into another field, and undone: the comment saved stays, and nothing
    // is left to save.
    const QString saved = shown.Typed + QStringLiteral(" 3");
    TypeInto(shown.Box(), QStringLiteral(" more"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shown.Box()->toPlainText(), saved + QStringLiteral(" more")) << "typed at the end";
    QWidget* elsewhere = shown.Elsewhere();
    ASSERT_NE(elsewhere, nullptr);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    SettleChanges();
    EXPECT_EQ(shown.Comment(), saved + QStringLiteral(" more"));
    EXPECT_TRUE(Command("btnSave")->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(shown.Comment(), saved);
    ASSERT_NE(shown.Box(), nullptr);
    EXPECT_EQ(shown.Box()->toPlainText(), saved);
    EXPECT_FALSE(Command("btnSave")->isEnabled());

    // Left typed at Exit: the question, and Yes writes it into the file
    // saved last.
    const QString atExit = shown.Typed + QStringLiteral(" at exit");
    TypeOver(shown.Box(), atExit);
    ASSERT_FALSE(HasFatalFailure());
    TMessageBoxUser user(QMessageBox::Yes);
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save Saved As.rvx first?")});
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Written(saveAs).contains(atExit.toLatin1()));
}

INSTANTIATE_TEST_SUITE_P(EveryBox, TypedComments, ::testing::Values(cbSale, cbNitrogen, cbCrop, cbLiteSale),
                         [](const ::testing::TestParamInfo<TCommentBox>& Info) {
                             std::ostringstream name;
                             PrintTo(Info.param, &name);
                             return name.str();
                         });

} // namespace
