// What a user types into the stock views is stored where it was typed, a
// question answered Cancel leaves the farm and the view as they were, and a
// Save changes nothing the user sees.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/NumPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/PanelButton.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Exclusions.h"
#include "shell/dialogs/MateNumWarning.h"
#include "shell/events/FrameSale.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/tests/MessageBoxUser.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameEnterpriseProperties.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameMobProperties.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/FrameTransferIn.h"
#include "views/stock/tests/EventsTesting.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

const QString SheepEnterprise = QStringLiteral("Breeding Ewes - Lambs Store");

class StockEdits : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        // A copy of the sample, which a Save may write over.
        File = FarmFolder() + QStringLiteral("/standard-farm.rvx");
        ASSERT_TRUE(QFile::copy(SampleFile(), File));
        Open(File);
    }

    TFarm& Farm() const { return *FarmData().Farms().Farms(0); }
    TEnterprise* Sheep() const
    {
        TPlan& plan = *Farm().Plans().Plans(0);
        for (int e = 0; e < plan.Enterprises().Count(); ++e)
            if (plan.Enterprises().Enterprises(e)->Name() == SheepEnterprise)
                return plan.Enterprises().Enterprises(e);
        return nullptr;
    }
    // A short-term farm whose dams mated before the run have a number of
    // their own, so a changed opening number asks about them.
    void FixTheDamsMatedBeforeTheRun(TMob& Dams)
    {
        Farm().General().SetLongTerm(false);
        const TDateTime start = Farm().Cal()->Run().StartDate();
        for (int i = 0; i < Dams.Matings().Count(); ++i)
            if (TMating* mating = Dams.Matings().Matings(i); mating->MateDate() < start)
                mating->Numbers().Mate().SetUserCount(900);
        SettleChanges();
    }
    TMob* MobOf(const QString& Name) const
    {
        TEnterprise* sheep = Sheep();
        for (int m = 0; sheep && m < sheep->Mobs().Count(); ++m)
            if (sheep->Mobs().Mobs(m)->Name() == Name)
                return sheep->Mobs().Mobs(m);
        ADD_FAILURE() << "no mob " << Name.toStdString();
        return nullptr;
    }
    // The view of the caption for the mob's node, or the enterprise's.
    template<class T> T* Show(const QString& Mob, const QString& Caption)
    {
        Select(Node(SheepEnterprise, Mob));
        Choose(Caption);
        SettleChanges();
        auto* view = dynamic_cast<T*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return view;
    }
    // The editor of the event, clicked in the events view's list.
    template<class T> T* EditEvent(TFrameAllEventsDisplay& View, TMobEvent* Event)
    {
        TMenuPanelItem* item = ItemOf(*View.MenuPanel1(), Event);
        EXPECT_NE(item, nullptr) << "the event is listed";
        if (!item)
            return nullptr;
        Click(item);
        SettleChanges();
        auto* editor = dynamic_cast<T*>(View.Editor());
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Clicks into a number field and types over what it shows.
    void TypeOver(TNumPanel* Field, const QString& Text)
    {
        ASSERT_TRUE(Field->Editable());
        QTest::mouseClick(Field->Editor(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Field->Editor());
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        TypeInto(Field->Editor(), Text);
    }
    // Closes the farm, opens its file again as File, Open does, and finds
    // the ewes' sale of the id there.
    TSale* ReopenedEwesSale(std::int32_t Id)
    {
        Run("itmClose1");
        SettleChanges();
        EXPECT_EQ(FarmData().Farms().Count(), 0);
        Dialogs.Answers.push_back(File);
        Run("itmOpen");
        SettleChanges();
        EXPECT_EQ(FarmData().Farms().Count(), 1);
        TMob* ewes = MobOf(QStringLiteral("Ewes"));
        if (!ewes)
            return nullptr;
        for (TMobEvent* event : ewes->Events().Display())
            if (event->UniqueID() == Id)
                return dynamic_cast<TSale*>(event);
        return nullptr;
    }
    QString File;
};

// The question about fixed numbers mated comes when the opening number
// changes: Cancel keeps the farm's number, and the field shows it again; the
// next answer lets a number typed there change it.
TEST_F(StockEdits, CancellingTheMatingQuestionShowsTheOpeningNumberKept)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    ASSERT_GT(ewes->Matings().Count(), 0);
    // A short-term farm: the dams mated before the run, whose lambs are
    // born in it, are a fixed number, as extending the farm leaves them.
    FixTheDamsMatedBeforeTheRun(*ewes);
    ASSERT_TRUE(ewes->Matings().AnyOverrides());
    const std::int32_t kept = ewes->Events().Initial().BaseNumber();
    ASSERT_NE(kept, 850);

    auto* view = Show<TFrameMobProperties>(QStringLiteral("Ewes"), QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    TNumPanel* number = view->FrameInitial()->edtNumber();
    EXPECT_EQ(number->AsInteger(), kept);

    TShellUserInterface shell;
    struct TAnswer
    {
        const char* Typed;
        const char* Button;
        std::int32_t Number;
    };
    for (const TAnswer answer : {TAnswer{"850", "btnCancel", kept}, TAnswer{"850", "btnKeep", 850},
                                 TAnswer{"800", "btnCancel", 850}}) {
        SCOPED_TRACE(testing::Message() << answer.Typed << " " << answer.Button);
        TypeOver(number, QLatin1String(answer.Typed));
        ASSERT_FALSE(HasFatalFailure());
        TModalAnswer<TfrmMateNumWarning> user("the mating number question", [&](TfrmMateNumWarning& Dialog) {
            QTest::mouseClick(Dialog.findChild<QPushButton*>(QLatin1String(answer.Button)), Qt::LeftButton);
        });
        Press(Qt::Key_Return);
        SettleChanges();
        // The user comes back to the window.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        EXPECT_EQ(ewes->Events().Initial().BaseNumber(), answer.Number);
        EXPECT_EQ(number->AsInteger(), answer.Number) << "the field shows the farm's number";
        EXPECT_TRUE(ewes->Matings().AnyOverrides()) << "the numbers mated stay fixed";
    }
}

// Cancel in the question about fixed numbers mated leaves nothing to save:
// Save is not offered, and Exit asks nothing (Save had stayed offered for
// the number typed, which nothing stored).
TEST_F(StockEdits, ACancelledMatingQuestionLeavesNothingToSave)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    FixTheDamsMatedBeforeTheRun(*ewes);
    auto* view = Show<TFrameMobProperties>(QStringLiteral("Ewes"), QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    TNumPanel* number = view->FrameInitial()->edtNumber();
    // The fixed numbers saved: the farm holds nothing else to save.
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_TRUE(Farm().Saved());
    TShellUserInterface shell;
    TypeOver(number, QStringLiteral("850"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Command("btnSave")->isEnabled()) << "offered while it is typed";
    {
        TModalAnswer<TfrmMateNumWarning> user("the mating number question", [](TfrmMateNumWarning& Dialog) {
            QTest::mouseClick(Dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        Press(Qt::Key_Return);
    }
    SettleChanges();
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    SettleChanges();
    EXPECT_TRUE(Farm().Saved());
    EXPECT_FALSE(Command("btnSave")->isEnabled()) << "nothing to save";

    TMessageBoxUser user;
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Questions.empty());
    EXPECT_FALSE(Window->isVisible());
}

// Cancel in the question about fixed numbers mated writes nothing, with
// automatic recalculation on or off and whether Enter or Tab ended the
// typing: the field shows the farm's number again (it had kept the number
// typed while no refresh came), the Edit menu offers the step it offered
// before (it had offered an Edit step that undid nothing), and the user is
// back in the field with its number selected. The next number typed there
// is asked about again, and one Undo takes it back.
TEST_F(StockEdits, ACancelledMatingQuestionLeavesTheFieldTheFarmAndTheUndoListAsTheyWere)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    FixTheDamsMatedBeforeTheRun(*ewes);
    ASSERT_TRUE(ewes->Matings().AnyOverrides());
    const std::int32_t kept = ewes->Events().Initial().BaseNumber();
    ASSERT_NE(kept, 850);
    TShellUserInterface shell;

    for (const bool autoCalc : {false, true}) {
        for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(testing::Message() << "AutoCalc " << autoCalc << ", key " << leave);
            RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), autoCalc);
            auto* view = Show<TFrameMobProperties>(QStringLiteral("Ewes"), QStringLiteral("Properties"));
            ASSERT_NE(view, nullptr);
            TNumPanel* number = view->FrameInitial()->edtNumber();
            ASSERT_EQ(number->AsInteger(), kept);
            const QString step = UndoItem();
            const int ratified = UndoLog.RatifiedCount();
            const QByteArray bytes = Bytes();

            TypeOver(number, QStringLiteral("850"));
            ASSERT_FALSE(HasFatalFailure());
            {
                TModalAnswer<TfrmMateNumWarning> user(
                    "the mating number question", [](TfrmMateNumWarning& Dialog) {
                        QTest::mouseClick(Dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")),
                                          Qt::LeftButton);
                    });
                Press(leave);
            }
            SettleChanges();
            Window->activateWindow();
            ASSERT_TRUE(WaitForActive(Window.get()));
            EXPECT_EQ(ewes->Events().Initial().BaseNumber(), kept);
            EXPECT_EQ(number->AsInteger(), kept) << "the field shows the farm's number";
            EXPECT_EQ(Bytes(), bytes);
            EXPECT_EQ(UndoLog.RatifiedCount(), ratified) << "no step";
            EXPECT_EQ(UndoItem(), step);
            ASSERT_TRUE(
                WaitFor([number] { return number->Focused(); }, "the number field to have the focus"));
            EXPECT_EQ(number->Editor()->selectedText(), QString::number(kept));

            // The user goes on in the field.
            TypeInto(number->Editor(), QStringLiteral("860"));
            ASSERT_FALSE(HasFatalFailure());
            {
                TModalAnswer<TfrmMateNumWarning> user(
                    "the mating number question again", [](TfrmMateNumWarning& Dialog) {
                        QTest::mouseClick(Dialog.findChild<QPushButton*>(QStringLiteral("btnKeep")),
                                          Qt::LeftButton);
                    });
                Press(Qt::Key_Return);
            }
            SettleChanges();
            Window->activateWindow();
            ASSERT_TRUE(WaitForActive(Window.get()));
            EXPECT_EQ(ewes->Events().Initial().BaseNumber(), 860);
            EXPECT_EQ(UndoLog.RatifiedCount(), ratified + 1);
            ASSERT_TRUE(Command("itmUndo")->isEnabled());
            Command("itmUndo")->trigger();
            SettleChanges();
            EXPECT_EQ(ewes->Events().Initial().BaseNumber(), kept);
            EXPECT_EQ(UndoLog.RatifiedCount(), ratified);
            EXPECT_EQ(UndoItem(), step);
        }
    }
}

// With the offspring shown, a live weight typed into the arrival of a
// transfer from another mob is the sending transfer's offspring weight, as
// its prices are; the dams' weight is typed with the dams shown.
TEST_F(StockEdits, AWeightTypedForTheOffspringOfATransferInIsTheirs)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    TMob* hoggets = MobOf(QStringLiteral("Ewe Hoggets"));
    ASSERT_TRUE(ewes && hoggets);
    // Ewes moved with their lambs at foot to the hoggets in spring.
    auto* out = ewes->Events().AddEvent<TTransferOut>();
    out->SetEventDate(EncodeDate(2012, 10, 10));
    out->Sell().SetAmount(20);
    out->Dest().SetName(hoggets->Name());
    TTransferIn* in = out->FindOrCreateDestEvent();
    ASSERT_NE(in, nullptr);
    ewes->Events().RefreshSets();
    hoggets->Events().RefreshSets();
    SettleChanges();

    auto* view = Show<TFrameAllEventsDisplay>(QStringLiteral("Ewe Hoggets"), QStringLiteral("Events"));
    ASSERT_NE(view, nullptr);
    auto* editor = EditEvent<TFrameTransferIn>(*view, in);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->pnlShowLambs()->isVisible());

    struct TTyped
    {
        TPanelButton* Part;
        const char* Weight;
        float Adults;
        float Offspring;
    };
    for (const TTyped typed :
         {TTyped{editor->pnlShowLambs(), "31", 0, 31}, TTyped{editor->pnlShowEwes(), "64", 64, 31},
          TTyped{editor->pnlShowLambs(), "33", 64, 33}}) {
        SCOPED_TRACE(typed.Weight);
        QTest::mouseClick(typed.Part, Qt::LeftButton);
        SettleChanges();
        TypeOver(editor->edtLiveWt(), QLatin1String(typed.Weight));
        ASSERT_FALSE(HasFatalFailure());
        Press(Qt::Key_Tab);
        SettleChanges();
        EXPECT_FLOAT_EQ(out->Adult().ActualLiveWt(), typed.Adults);
        EXPECT_FLOAT_EQ(out->Offspring().ActualLiveWt(), typed.Offspring);
        EXPECT_EQ(editor->edtLiveWt()->Value(), std::stof(typed.Weight));
    }
}

// Only the dams' opening number can be typed: with the offspring shown,
// the "Open" cell takes no typing and opens no step.
TEST_F(StockEdits, TheOpenCellOfTheOffspringTakesNoTyping)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    const std::int32_t opening = ewes->Events().Initial().BaseNumber();
    auto* view = Show<TFrameNumbers>(QStringLiteral("Ewes"), QStringLiteral("Numbers"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->FairReport();
    const int open = TFrameNumbers::colOpen;

    QTest::mouseClick(view->barViewState()->Items(2), Qt::LeftButton);
    SettleChanges();
    ASSERT_EQ(view->ViewState(), vsOffspring);
    EXPECT_NE(MobCell(grid, 0, btData, 0, open).State, csEditable);
    const QString step = UndoItem();
    ClickMobCell(grid, 0, 0, open);
    for (const char key : {'5', '0'}) {
        ASSERT_FALSE(grid.Editor().EditBox()->isVisible()) << "no edit box opens";
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    Press(Qt::Key_Return);
    SettleChanges();
    EXPECT_FALSE(grid.Editor().EditBox()->isVisible());
    EXPECT_EQ(ewes->Events().Initial().BaseNumber(), opening);
    EXPECT_NE(UndoItem(), QStringLiteral("&Undo Edit Initial Number"));

    // The dams' row takes it.
    QTest::mouseClick(view->barViewState()->Items(1), Qt::LeftButton);
    SettleChanges();
    ASSERT_EQ(view->ViewState(), vsDam);
    ASSERT_EQ(MobCell(grid, 0, btData, 0, open).State, csEditable);
    ClickMobCell(grid, 0, 0, open);
    Press(Qt::Key_9);
    QLineEdit* box = grid.Editor().EditBox();
    ASSERT_TRUE(box->isVisible()) << "typing opens the cell";
    TypeInto(box, QStringLiteral("50"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Return);
    SettleChanges();
    EXPECT_EQ(ewes->Events().Initial().BaseNumber(), 950);
    EXPECT_EQ(UndoItem(), QStringLiteral("&Undo Edit Initial Number"));
    EXPECT_EQ(MobCell(grid, 0, btData, 0, open).Text, QStringLiteral("950"));
}

// An enterprise keeps the exclusions of its run's first four season years:
// a later year shows no box.
TEST_F(StockEdits, OnlyTheSeasonYearsThatAreKeptOfferABox)
{
    Press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(RuveloPersist().AsBool(QStringLiteral("ShowExclusions")));
    TCalendar& calendar = *Farm().Cal();
    for (TMonthRange* range : {&calendar.Run(), &calendar.Display()})
        range->SetCount(60);
    SettleChanges();
    auto* view = Show<TFrameEnterpriseProperties>(QString(), QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Years().size(), 5U);
    TFairReport& grid = *view->Grid();
    TEntExclusions& exclusions = Sheep()->Exclusions();

    struct TYear
    {
        int Col;
        bool Kept;
    };
    for (const TYear year : {TYear{4, true}, TYear{5, false}}) {
        const int season = view->Years()[static_cast<std::size_t>(year.Col - 1)];
        SCOPED_TRACE(season);
        const TMobCell cell = MobCell(grid, 0, btData, 0, year.Col);
        EXPECT_EQ(cell.State == csEditable, year.Kept);
        EXPECT_EQ(cell.Shaded, !year.Kept);
        ClickMobCell(grid, 0, 0, year.Col);
        SettleChanges();
        EXPECT_EQ(exclusions.Exclusion(TExclusionType::etScan, season), year.Kept) << "a click ticks";
        Press(Qt::Key_Space);
        SettleChanges();
        EXPECT_FALSE(exclusions.Exclusion(TExclusionType::etScan, season)) << "Space clears";
        Press(Qt::Key_Space);
        SettleChanges();
        EXPECT_EQ(exclusions.Exclusion(TExclusionType::etScan, season), year.Kept);
    }
}

// On an enterprise's Properties of a short-term farm run for two years, the
// toolbar's "All" shows the whole run and is no edit of the view: the Edit
// menu still offers what was done before it, and an edit made after it is
// undone with the years still shown. Ctrl+Alt+E shows the enterprise's
// exclusions at once, and hides them again, no edit either.
TEST_F(StockEdits, ShowingAllYearsOrTheExclusionsIsNoEdit)
{
    Select(Window->NodeOf(&Farm()));
    Run("btnShortTerm");
    SettleChanges();
    ASSERT_FALSE(Farm().LongTerm());
    Run("itmExtend");
    SettleChanges();
    TCalendar& calendar = *Farm().Cal();
    ASSERT_EQ(calendar.Run().Count(), 24);
    ASSERT_EQ(calendar.Display().Count(), 12);
    auto* view = Show<TFrameEnterpriseProperties>(QString(), QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    const QString before = UndoItem();
    ASSERT_EQ(before, QStringLiteral("&Undo Extend One Year"));
    const std::size_t years = view->Years().size();

    auto* status = Window->findChild<QToolBar*>(QStringLiteral("ToolbarStatus"));
    ASSERT_NE(status, nullptr);
    QTest::mouseClick(status->widgetForAction(Command("btnBothYears")), Qt::LeftButton);
    SettleChanges();
    EXPECT_EQ(calendar.Display().Count(), 24);
    EXPECT_GT(view->Years().size(), years) << "the view shows the season years of the whole run";
    EXPECT_EQ(UndoItem(), before) << "showing all years is no edit";

    const bool shown = RuveloPersist().AsBool(QStringLiteral("ShowExclusions"));
    ASSERT_EQ(view->Grid()->isVisible(), shown);
    for (const bool show : {!shown, shown}) {
        Press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        SettleChanges();
        EXPECT_EQ(view->Grid()->isVisible(), show) << "at once, the node still chosen";
        EXPECT_EQ(Window->FrameDisplay(), view);
        EXPECT_EQ(UndoItem(), before);
    }

    // And on: a box of the exclusions ticked, then undone.
    if (!view->Grid()->isVisible())
        Press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    SettleChanges();
    ASSERT_TRUE(view->Grid()->isVisible());
    TEntExclusions& exclusions = Sheep()->Exclusions();
    const int season = view->Years().front();
    const bool excluded = exclusions.Exclusion(TExclusionType::etScan, season);
    ClickMobCell(*view->Grid(), 0, 0, 1);
    SettleChanges();
    ASSERT_NE(exclusions.Exclusion(TExclusionType::etScan, season), excluded);
    EXPECT_EQ(UndoItem(), QStringLiteral("&Undo Edit ") + view->Caption());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(exclusions.Exclusion(TExclusionType::etScan, season), excluded);
    EXPECT_EQ(calendar.Display().Count(), 24) << "the Undo leaves the years shown";
    EXPECT_EQ(UndoItem(), before);
}

// The sell-dry mark travels in the file: the comment the user wrote stays
// as it is in the editor through a Save, and the saved file gives it back,
// a comment that begins with the mark itself too.
TEST_F(StockEdits, ASaveKeepsTheCommentOfASellDrySale)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TSale* sale = nullptr;
    for (TMobEvent* event : ewes->Events().Display())
        if (!sale && event->EventType() == etSale)
            sale = static_cast<TSale*>(event);
    ASSERT_NE(sale, nullptr);
    // Marked sell-dry, as a farm of an older version reads.
    sale->SetSellDry1(true);
    SettleChanges();

    auto* view = Show<TFrameAllEventsDisplay>(QStringLiteral("Ewes"), QStringLiteral("Events"));
    ASSERT_NE(view, nullptr);
    auto* editor = EditEvent<TFrameSale>(*view, sale);
    ASSERT_NE(editor, nullptr);
    auto* dry = editor->findChild<QCheckBox*>(QStringLiteral("edtEmptyDry"));
    ASSERT_TRUE(dry && dry->isVisible() && dry->isChecked());
    QPlainTextEdit* comment = editor->edtComment();

    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("~abc")}) {
        SCOPED_TRACE(typed.toStdString());
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), comment);
        Press(Qt::Key_End, Qt::ControlModifier);
        Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        Press(Qt::Key_Delete);
        ASSERT_EQ(comment->toPlainText(), QString());
        TypeInto(comment, typed);
        ASSERT_EQ(comment->toPlainText(), typed);
        ASSERT_FALSE(HasFatalFailure());
        // Leaving the comment stores it; Save writes it.
        Press(Qt::Key_Tab);
        ASSERT_FALSE(Farm().Saved());
        SettleChanges();
        Press(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
        EXPECT_TRUE(Farm().Saved());
        EXPECT_EQ(sale->Comment(), typed);
        EXPECT_EQ(comment->toPlainText(), typed) << "the editor shows what was typed";
    }

    // The file opened again gives back the comment and the mark.
    const std::int32_t id = sale->UniqueID();
    sale = ReopenedEwesSale(id);
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->SellDry1());
    EXPECT_EQ(sale->Comment(), QStringLiteral("~abc"));
    view = Show<TFrameAllEventsDisplay>(QStringLiteral("Ewes"), QStringLiteral("Events"));
    ASSERT_NE(view, nullptr);
    editor = EditEvent<TFrameSale>(*view, sale);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->edtComment()->toPlainText(), QStringLiteral("~abc"));
    EXPECT_TRUE(editor->findChild<QCheckBox*>(QStringLiteral("edtEmptyDry"))->isChecked());
}

// A farm file reads a comment's leading "~" as the mark of animals treated
// as empty/dry: for others, a comment typed with one is kept without it,
// which the user hears as they leave the comment, and the editor shows at
// once what a reopen shows. Unticking the mark under such a comment says so
// too.
TEST_F(StockEdits, ACommentTheFileCannotHoldIsSaidWhenTyped)
{
    TMob* ewes = MobOf(QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TSale* sale = nullptr;
    for (TMobEvent* event : ewes->Events().Display())
        if (!sale && event->EventType() == etSale)
            sale = static_cast<TSale*>(event);
    ASSERT_NE(sale, nullptr);
    ASSERT_FALSE(sale->SellDry1());
    auto* view = Show<TFrameAllEventsDisplay>(QStringLiteral("Ewes"), QStringLiteral("Events"));
    ASSERT_NE(view, nullptr);
    auto* editor = EditEvent<TFrameSale>(*view, sale);
    ASSERT_NE(editor, nullptr);
    auto* dry = editor->findChild<QCheckBox*>(QStringLiteral("edtEmptyDry"));
    ASSERT_NE(dry, nullptr);
    QPlainTextEdit* comment = editor->edtComment();
    const auto typeComment = [&](const QString& Typed) {
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), comment);
        Press(Qt::Key_End, Qt::ControlModifier);
        Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        Press(Qt::Key_Delete);
        TypeInto(comment, Typed);
        ASSERT_FALSE(HasFatalFailure());
        Press(Qt::Key_Tab);
        SettleChanges();
    };
    const auto told = [](const QString& Typed, const QString& Kept) {
        return QStringLiteral("\"%1\" cannot be kept as the comment: a farm file takes a comment's leading "
                              "\"~\" as the mark of animals treated as empty/dry, which these are not. The "
                              "comment is kept as "
                              "\"%2\".")
            .arg(Typed, Kept);
    };

    UI.Entries.clear();
    typeComment(QStringLiteral("~~late"));
    EXPECT_EQ(Messages(), QStringList{told(QStringLiteral("~~late"), QStringLiteral("late"))});
    EXPECT_EQ(sale->Comment(), QStringLiteral("late"));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("late")) << "the editor shows what is kept";

    // Marked sell-dry, as a farm of an older version reads, the comment
    // keeps its "~"; the mark unticked under it, it loses it with a word.
    sale->SetSellDry1(true);
    SettleChanges();
    ASSERT_TRUE(dry->isVisible() && dry->isChecked());
    UI.Entries.clear();
    typeComment(QStringLiteral("~dry"));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(sale->Comment(), QStringLiteral("~dry"));
    QTest::mouseClick(dry, Qt::LeftButton);
    SettleChanges();
    ASSERT_FALSE(sale->SellDry1());
    EXPECT_EQ(Messages(), QStringList{told(QStringLiteral("~dry"), QStringLiteral("dry"))});
    EXPECT_EQ(sale->Comment(), QStringLiteral("dry"));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("dry"));

    // Saved and opened again, the comment reads as the editor showed it.
    const std::int32_t id = sale->UniqueID();
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_TRUE(Farm().Saved());
    sale = ReopenedEwesSale(id);
    ASSERT_NE(sale, nullptr);
    EXPECT_FALSE(sale->SellDry1());
    EXPECT_EQ(sale->Comment(), QStringLiteral("dry"));
    view = Show<TFrameAllEventsDisplay>(QStringLiteral("Ewes"), QStringLiteral("Events"));
    ASSERT_NE(view, nullptr);
    editor = EditEvent<TFrameSale>(*view, sale);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->edtComment()->toPlainText(), QStringLiteral("dry"));
}

} // namespace
