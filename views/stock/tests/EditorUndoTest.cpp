/*
 * Drives the stock event editors inside the main window and checks what their edits do to the
 * events and to the undo log. The first fixture puts dated events on the ewes' mob, opens its
 * Events view and gives the tests helpers to choose an event, type into its editor and press Undo.
 * Time comes from a manual clock that the fixture and tests move on by hand between steps. The
 * second fixture opens the sample farm itself to make a picture of the weaning editor.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameMgteEvent.h"
#include "views/stock/FramePurchase.h"
#include "views/stock/FrameShear.h"
#include "views/stock/FrameTransferOut.h"
#include "views/stock/FrameWeight.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EventsTesting.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The events view of the sample farm's ewes in the main window, with an
// event of each kind the test edits; the ewes move some of their number to
// the lambs' mob.
class EditorsInTheView : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        RegisterStockViews(Window->ViewMap());
        TFarm& farm = AddSample();
        TMobList& mobs = farm.Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs();
        Ewes = mobs.Mobs(0);
        Lambs = mobs.Mobs(1);
        Ewes->Events().Initial().SetBaseNumber(400);
        Purchase = Add<TPurchase>(10);
        Purchase->SetBaseNumber(10);
        Weight = Add<TWeight>(12);
        Treatment = Add<TMgteEvent>(14);
        Shear = Add<TShear>(16);
        Transfer = Add<TTransferOut>(18);
        Transfer->Sell().SetAmount(20);
        Transfer->Dest().SetName(QStringLiteral("Lambs"));
        // Creates the arriving transfer in the lambs' mob, so the amount and destination are set
        // first. Both mobs then have new events, and both refresh their sets.
        Transfer->FindOrCreateDestEvent();
        Ewes->Events().RefreshSets();
        Lambs->Events().RefreshSets();
        // Manual time moves on here and again after the view is opened, so that building the data,
        // opening the view and a test's first edit do not share one moment.
        Clock.AdvanceSeconds(1);
        Show(Ewes);
        Choose(QStringLiteral("Events"));
        Clock.AdvanceSeconds(1);
    }
    template<class T> T* Add(int Day)
    {
        // The event is made by the mob's list; the fixture keeps a plain pointer and does not
        // delete it.
        T* event = Ewes->Events().AddEvent<T>();
        event->SetEventDate(EncodeDate(2014, 11, Day));
        return event;
    }
    TFrameAllEventsDisplay* View() const
    {
        // Null when the window shows some other frame.
        return dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    }
    // The editor of the event, chosen in the list.
    template<class T> T* Select(TMobEvent* Event)
    {
        Click(ItemOf(*View()->MenuPanel1(), Event));
        auto* editor = dynamic_cast<T*>(View()->Editor());
        // EXPECT is used because ASSERT needs a function that returns void; a wrong editor type
        // therefore reaches the caller as nullptr.
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    void Undo() const
    {
        // The refresh lets the button's enabled state follow the step just made. A failed ASSERT
        // leaves only this helper, not the calling test.
        Window->RefreshControls();
        ASSERT_TRUE(Window->Command(QStringLiteral("btnUndo"))->isEnabled());
        Window->Command(QStringLiteral("btnUndo"))->trigger();
    }
    bool LambsHaveTheArrival() const
    {
        // Any transfer in counts, not just the one paired with Transfer, so this is false only
        // when the lambs' mob holds none.
        for (int i = 0; i < Lambs->Events().Count(); ++i)
            if (Lambs->Events().Events(i)->EventType() == etTransferIn)
                return true;
        return false;
    }
    static void Type(TEditPanel* Field, const QString& Text)
    {
        // Text goes into the field's inner editor and Validate then commits it without moving the
        // focus. Other kinds of field get no text, which is why the list fields below set their
        // item index and call Validate themselves.
        if (auto* number = dynamic_cast<TNumPanel*>(Field))
            number->Editor()->setText(Text);
        else if (auto* text = dynamic_cast<TStringPanel*>(Field))
            text->Editor()->setText(Text);
        Field->Validate();
    }

    TManualClock Clock;
    TMob* Ewes = nullptr;
    TMob* Lambs = nullptr;
    TPurchase* Purchase = nullptr;
    TWeight* Weight = nullptr;
    TMgteEvent* Treatment = nullptr;
    TShear* Shear = nullptr;
    TTransferOut* Transfer = nullptr;
};

// Each edit through an editor falls in the view's step and one Undo takes
// it back.
TEST_F(EditorsInTheView, EachEditIsTheViewsStepAndOneUndoTakesItBack)
{
    ASSERT_NE(View(), nullptr);
    struct TCase
    {
        const char* Name;
        std::function<void()> Edit;
        // Called after the edit, when it must be true, and again after Undo, when it must be
        // false. It reads the stored value, which can differ from the text typed: "drench" is kept
        // as "Drench".
        std::function<bool()> Done;
    };
    const TCase cases[] = {
        {"purchase number",
         [this] { Type(Select<TFramePurchase>(Purchase)->edtNumber(), QStringLiteral("25")); },
         [this] { return Purchase->BaseNumber() == 25; }},
        {"weighing", [this] { Type(Select<TFrameWeight>(Weight)->edtLiveWt(), QStringLiteral("58")); },
         [this] { return Weight->LiveWeight() == 58; }},
        {"treatment",
         [this] { Type(Select<TFrameMgteEvent>(Treatment)->edtTreatment(), QStringLiteral("drench")); },
         [this] { return Treatment->Treatment() == QStringLiteral("Drench"); }},
        {"shearing type",
         [this] {
             TListPanel* type = Select<TFrameShear>(Shear)->edtType();
             type->SetItemIndex(2);
             type->Validate();
         },
         [this] { return Shear->Crutching(); }},
        {"transfer off the farm",
         [this] {
             TListPanel* to = Select<TFrameTransferOut>(Transfer)->edtDest();
             // Item 0 is the off-farm destination. Choosing it must also take the arrival out of
             // the lambs' mob, so a single Undo has to restore both mobs.
             to->SetItemIndex(0);
             to->Validate();
         },
         [this] { return Transfer->Dest().OffFarm() && !LambsHaveTheArrival(); }},
    };
    // Without the arrival at the start, half of the last case's condition would hold before any
    // edit.
    ASSERT_TRUE(LambsHaveTheArrival());
    for (const TCase& c : cases) {
        c.Edit();
        Window->FarmDataChange();
        EXPECT_TRUE(c.Done()) << c.Name;
        // The message is the same for every case because the step belongs to the view and the mob,
        // not to the field edited.
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Events for ") + Ewes->Caption())
            << c.Name;
        Undo();
        // The conditions read the same event pointers as before, so the test relies on Undo
        // restoring these events in place.
        EXPECT_FALSE(c.Done()) << c.Name;
        Clock.AdvanceSeconds(1);
    }
    EXPECT_TRUE(LambsHaveTheArrival());
    EXPECT_EQ(Transfer->Dest().Name(), QStringLiteral("Lambs"));
}

// A number typed but not yet left goes to its event when another event of
// the same kind is chosen.
TEST_F(EditorsInTheView, ChoosingAnotherEventCommitsTheFieldBeingTyped)
{
    auto* second = Ewes->Events().AddEvent<TWeight>();
    second->SetEventDate(EncodeDate(2014, 11, 20));
    second->SetLiveWeight(50);
    Ewes->Events().RefreshSets();
    Window->FarmDataChange();
    auto* editor = Select<TFrameWeight>(Weight);
    editor->edtLiveWt()->SetFocus();
    // The text is set without Validate, so the weighing does not have it yet; choosing the other
    // event has to commit it.
    editor->edtLiveWt()->Editor()->setText(QStringLiteral("61"));
    EXPECT_EQ(Select<TFrameWeight>(second), editor) << "the same editor shows the next weighing";
    EXPECT_FLOAT_EQ(Weight->LiveWeight(), 61);
    // As one editor serves both weighings, a commit made after the switch would put 61 here
    // instead of on the first one.
    EXPECT_FLOAT_EQ(second->LiveWeight(), 50);
    EXPECT_EQ(editor->edtLiveWt()->Value(), 50);
}

class EditorsPicture : public TMainWindowTest
{};

// The picture of the README: the sample farm's weaning of lambs, its
// destinations dropped down.
TEST_F(EditorsPicture, TheSampleFarmsWeaningWithItsDestinationsOpen)
{
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    RegisterStockViews(Window->ViewMap());
    TMob* ewes = SampleBreedingEwes(FarmData());
    ASSERT_NE(ewes, nullptr);
    Window->resize(1100, 640);
    Show(ewes);
    Choose(QStringLiteral("Events"));
    auto* view = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    TTransferOut* weaning = nullptr;
    // Keeps the first match. The type is tested before the cast, so IsOffspring is asked only of
    // transfers out.
    for (TMobEvent* event : ewes->Events().Display())
        if (!weaning && event->EventType() == etTransferOut &&
            static_cast<TTransferOut*>(event)->IsOffspring())
            weaning = static_cast<TTransferOut*>(event);
    ASSERT_NE(weaning, nullptr);
    Click(ItemOf(*view->MenuPanel1(), weaning));
    auto* editor = dynamic_cast<TFrameTransferOut*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lblCarcass()->text(), QStringLiteral("Wean"));
    EXPECT_GT(editor->edtDest()->ItemCount(), 1);

    QComboBox* combo = editor->edtDest()->Editor();
    combo->showPopup();
    // The list sits inside the popup, and window() gives the top-level widget whose visibility is
    // waited for.
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(WaitFor([popup] { return popup->isVisible(); }, "the popup to show"));
    QImage picture = Grab(*Window);
    // The drop-down is a window of its own that a grab of the main window
    // leaves out: its items are drawn below the field, as the list field
    // draws them.
    {
        // The inner block ends the painter before the picture is kept.
        QPainter painter(&picture);
        const int rows = combo->count();
        // sizeHintForRow gives -1 when there is no row to measure, so 16 is the least height. Five
        // rows of 16 make a box 5 * 16 + 2 = 82 high, with one pixel above and below for the
        // border.
        const int rowHeight = std::max(16, combo->view()->sizeHintForRow(0));
        const int width = std::max(combo->width(), editor->edtDest()->DropDownWidth());
        const QRect box(combo->mapTo(&*Window, QPoint(0, combo->height())),
                        QSize(width, rows * rowHeight + 2));
        painter.setFont(combo->font());
        painter.fillRect(box, Qt::white);
        for (int i = 0; i < rows; ++i) {
            const QRect row(box.left() + 1, box.top() + 1 + i * rowHeight, box.width() - 2, rowHeight);
            DrawListItem(painter, row, combo->itemText(i),
                         i == combo->currentIndex() ? QColor(190, 215, 250) : QColor(Qt::white));
        }
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the box
        // is shrunk by one to keep the border inside the filled area.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    combo->hidePopup();
    Keep(picture, QStringLiteral("event-editors"));
    EXPECT_EQ(picture.size(), QSize(1100, 640));
}

} // namespace
