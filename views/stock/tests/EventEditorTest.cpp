/*
 * Drives the sale and dispose editors through their widgets as a user would, then reads the event
 * behind them. A test adds an event to a mob, opens an editor on it in a real window and checks
 * both directions: what the event makes the fields show, and what a committed entry writes back.
 * Typed text stays in its field until the focus leaves, Return is pressed or TidyUp runs. Changes
 * made straight on an event reach the fields through Refresh or SetSelObject. The chosen adult or
 * offspring view is static state shared by editors, so the fixture resets it around each test.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/plot/HistPlot.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/PanelButton.h"
#include "core/tests/RecordingUserInterface.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/MobPeriodList.h"
#include "shell/events/EditorLook.h"
#include "shell/events/FrameSale.h"
#include "views/stock/tests/EventsTesting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An editor in a window of its own beside a field that takes the focus
// from it, over the ewes of the fixture: 500 of them at 60 kg, mated in
// April 2012, so that they carry lambs until late September and suckle
// them until December.
class EventEditor : public TEventsTest
{
protected:
    // Window is declared before Other, so it exists when Other takes it as parent. It owns Other,
    // the layout and the editors made in it. Being a member of this class it is destroyed before
    // the base fixture that supplies the mobs, which keeps an editor from outliving what it shows.
    EventEditor()
    {
        // The option is static and outlives an editor, so a test that left it on lambs would start
        // the next one on the wrong view.
        TFrameTransactionProperties::SetSavedViewOption(tvEwes);
        TPurchase& opening = Ewes->Events().Initial();
        opening.SetBaseNumber(500);
        opening.Adult().SetLiveWt(60);
        Ewes->Matings().AddMating()->SetMateDate(EncodeDate(2012, 4, 16));
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Other);
    }
    // Resets the option a second time for tests of other fixtures in the same program, which do
    // not pass through this constructor.
    ~EventEditor() override { TFrameTransactionProperties::SetSavedViewOption(tvEwes); }

    // An editor of the class in the window, showing the event.
    template<class T = TFrameSale> T* Edit(TMobEvent* Event)
    {
        auto* editor = new T(&Window);
        Window.layout()->addWidget(editor);
        // The first editor brings the window up; later ones in the same test join a window that is
        // already active. Visibility checks need this, since isVisible is false for a child of a
        // hidden window.
        if (!Window.isVisible()) {
            Window.show();
            Window.activateWindow();
            // Focus changes are delivered to an active window, and Leave depends on them. EXPECT
            // is used because ASSERT returns void and cannot stand in a function that returns a
            // pointer.
            EXPECT_TRUE(WaitForActive(&Window));
        }
        editor->SetSelObject(Event);
        return editor;
    }
    // Commits what was typed: moving the focus to Other makes the editor's field lose it, which is
    // the moment the field writes to the event.
    void Leave() { Other->setFocus(); }
    static QStringList Items(const TListPanel& List) { return List.Items(); }

    QWidget Window;
    QLineEdit* Other = new QLineEdit(&Window);
};

// Takes the reasons for a read-only date one at a time: the editor's lock, an event that cannot be
// edited, and an imported event. Each is lifted before the next is set, so a read-only result has
// a single cause.
TEST_F(EventEditor, TheDateIsReadOnlyWhileLockedFixedOrImported)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    TFrameSale* editor = Edit(sale);
    EXPECT_FALSE(editor->edtDate()->ReadOnly());
    EXPECT_EQ(editor->edtDate()->palette().color(QPalette::Base), ColorToQColor(clWindow));
    EXPECT_EQ(editor->pnlTopMargin()->palette().color(QPalette::Window), ColorToQColor(clBtnFace));
    EXPECT_FALSE(editor->pnlCRS()->isVisible());

    // SetLocked acts on the fields at once, while the changes made on the sale below need a
    // Refresh to show.
    editor->SetLocked(true);
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_EQ(editor->edtDate()->palette().color(QPalette::Base), ColorToQColor(14745599));
    editor->SetLocked(false);
    sale->SetCanEdit(false);
    editor->Refresh();
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    sale->SetCanEdit(true);
    // A non-empty ID is what marks the sale as imported. It colours the top margin, shows the CRS
    // panel and closes the source and sell fields, but leaves the draft open.
    sale->CRS().SetID(QStringLiteral("R-7"));
    editor->Refresh();
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_EQ(editor->pnlTopMargin()->palette().color(QPalette::Window), ColorToQColor(9619913));
    EXPECT_TRUE(editor->pnlCRS()->isVisible());
    EXPECT_TRUE(editor->edtSource()->ReadOnly());
    EXPECT_TRUE(editor->edtSell()->ReadOnly());
    EXPECT_TRUE(editor->edtSellAmt()->ReadOnly());
    EXPECT_FALSE(editor->edtDraft()->ReadOnly()) << "the draft is the model's own";
}

// A typed date is written when the field is left and the list's sets
// follow it; the field keeps to the run, or to 36 months before it for a
// mating stage.
TEST_F(EventEditor, ATypedDateIsWrittenOnlyWithinTheRun)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    TFrameSale* editor = Edit(sale);
    int edits = 0;
    editor->SetOnEditDate([&edits](QObject*) { ++edits; });
    TTavlDateEdit* date = editor->edtDate();
    // The limits are the first and last day of the run, July 2012 to June 2013, and the sale's
    // date lies inside them.
    EXPECT_EQ(date->Min(), EncodeDate(2012, 7, 1));
    EXPECT_EQ(date->Max(), EncodeDate(2013, 6, 30));
    EXPECT_EQ(date->text(), QStringLiteral("10 Nov 12"));

    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("5 Feb 13"));
    EXPECT_EQ(sale->EventDate(), EncodeDate(2012, 11, 10)) << "nothing while typing";
    Leave();
    EXPECT_EQ(sale->EventDate(), EncodeDate(2013, 2, 5));
    // The test does not call RefreshSets itself, so fresh sets here show that committing the date
    // rebuilt them.
    EXPECT_FALSE(Ewes->Events().SetsStale());
    // A month code is the year times 100 plus the month: 2013 * 100 + 2 = 201302. Index 0 in that
    // month is its opening, so the moved sale comes at 1.
    EXPECT_EQ(Ewes->Events().MonthsByCode(201302).IndexOf(sale), 1) << "after the month's opening";
    EXPECT_GT(edits, 0);

    // A day before the run is refused with its message, not moved to the
    // run's first day.
    TRecordingUserInterface ui;
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("5 Feb 10"));
    Leave();
    EXPECT_EQ(sale->EventDate(), EncodeDate(2013, 2, 5)) << "the sale stays on its day";
    EXPECT_EQ(date->text(), QStringLiteral("05 Feb 13"));
    // ASSERT stops the test here if nothing was recorded, because front() on an empty list is
    // undefined.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages().front(),
              QStringLiteral("'5 Feb 10' reads as 05 Feb 2010, which is out of range (at least 01 Jul 12)"));

    auto* mating = new TFrameSale(&Window);
    // The flag is set before the event is shown, so the range worked out for that event already
    // includes it: 1 July 2012 less 36 months gives 1 July 2009.
    mating->SetMatingEvent(true);
    mating->SetSelObject(sale);
    EXPECT_EQ(mating->edtDate()->Min(), EncodeDate(2009, 7, 1));
}

// The label doubles as a button: a click on it clears the mark on the sale and hides the label
// without a Refresh from the test.
TEST_F(EventEditor, PTakesAwayThePermanentMark)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    sale->SetPermanent(true);
    TFrameSale* editor = Edit(sale);
    ASSERT_TRUE(editor->lblPermanent()->isVisible());
    QTest::mouseClick(editor->lblPermanent(), Qt::LeftButton);
    EXPECT_FALSE(sale->Permanent());
    EXPECT_FALSE(editor->lblPermanent()->isVisible());
}

// The switch names the species' adults and offspring, and offers the
// offspring only when the event's histograms hold some.
TEST_F(EventEditor, TheViewSwitchOffersOffspringOnlyWhenThereAreSome)
{
    // Mated in April, the ewes are still carrying in August and have lambs at foot in November.
    // The cows are not mated here, so they have no calves in November either.
    TSale* beforeLambing = Add<TSale>(*Ewes, 2012, 8, 10);
    TSale* withLambs = Add<TSale>(*Ewes, 2012, 11, 10);
    TSale* cows = Add<TSale>(*Cows, 2012, 11, 10);
    TFrameSale* editor = Edit(beforeLambing);
    EXPECT_EQ(editor->ViewOptionCount(), 1);
    EXPECT_FALSE(editor->pnlShow()->isVisible());
    EXPECT_TRUE(editor->pnlPlotEwes()->isVisible());

    // The same editor is moved from event to event, so the option count, captions and plots must
    // be worked out again at each SetSelObject.
    editor->SetSelObject(withLambs);
    ASSERT_GT(withLambs->Lamb().HistPre().Count(), 0);
    EXPECT_EQ(editor->ViewOptionCount(), 2);
    EXPECT_TRUE(editor->pnlShow()->isVisible());
    EXPECT_EQ(editor->pnlShowEwes()->Caption(), QStringLiteral("Ewes"));
    EXPECT_EQ(editor->pnlShowLambs()->Caption(), QStringLiteral("Lambs"));
    EXPECT_EQ(editor->pnlShowEwes()->Color(), 14737632) << "the view shown";
    EXPECT_FALSE(editor->pnlShowEwes()->Bevelled());
    QTest::mouseClick(editor->pnlShowLambs(), Qt::LeftButton);
    EXPECT_EQ(editor->ViewOption(), tvLambs);
    EXPECT_EQ(editor->ViewAge(), saMinor);
    EXPECT_TRUE(editor->pnlPlotLambs()->isVisible());
    EXPECT_FALSE(editor->pnlPlotEwes()->isVisible());
    // For a sale the plot draws the histogram from before the event, so its count is compared with
    // HistPre and not HistPost.
    EXPECT_EQ(editor->pnlPlotLambs()->Plot().Hist1()->Count(), withLambs->Lamb().HistPre().Count())
        << "a sale shows what there was first";

    // The editor is still on the lambs when the cows arrive. With no offspring to show it has to
    // fall back to the adults, and tvEwes stands for the adults of cattle too.
    editor->SetSelObject(cows);
    EXPECT_EQ(editor->pnlShowEwes()->Caption(), QStringLiteral("Cows"));
    EXPECT_EQ(editor->pnlShowLambs()->Caption(), QStringLiteral("Calves"));
    EXPECT_EQ(editor->ViewOption(), tvEwes) << "no calves to show";
}

// The choice of offspring outlives its editor: the next one starts on the
// offspring where there are some.
TEST_F(EventEditor, TheOffspringChoiceCarriesToTheNextEditor)
{
    TSale* beforeLambing = Add<TSale>(*Ewes, 2012, 8, 10);
    TSale* withLambs = Add<TSale>(*Ewes, 2012, 11, 10);
    TFrameSale* first = Edit(withLambs);
    first->SetViewOption(tvLambs);
    // Deleting the editor takes it out of the window as well, so what remains of the choice is the
    // static option alone.
    delete first;
    EXPECT_EQ(TFrameTransactionProperties::SavedViewOption(), tvLambs);
    TFrameSale* next = Edit(withLambs);
    EXPECT_EQ(next->ViewOption(), tvLambs);
    delete next;
    // The saved option is still tvLambs, but an August sale has no lambs, so the editor opens on
    // the adults.
    TFrameSale* without = Edit(beforeLambing);
    EXPECT_EQ(without->ViewOption(), tvEwes);
}

TEST_F(EventEditor, MeansShowTheirUnitOnlyWhenThereIsAMean)
{
    // This fixture gives the cows no opening number, so both means are those of an empty
    // histogram: zero, and without a unit that would make them look measured.
    TSale* empty = Add<TSale>(*Cows, 2012, 11, 10);
    TFrameSale* editor = Edit(empty);
    for (TNumPanel* mean : {editor->edtPreMean(), editor->edtPostMean()}) {
        EXPECT_EQ(mean->Value(), 0.0f);
        EXPECT_EQ(mean->Suffix(), QString());
    }
    EXPECT_EQ(editor->edtPreCount()->Value(), 0.0f);

    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    sale->Sell().SetAmount(100);
    editor->SetSelObject(sale);
    EXPECT_EQ(editor->edtPreMean()->Suffix(), QStringLiteral("kg"));
    EXPECT_EQ(editor->edtPreMean()->Decimals(), 1);
    // The field shows one decimal, so it may differ from the model by up to half of that: 61.24
    // shown as 61.2 is 0.04 off.
    EXPECT_NEAR(editor->edtPreMean()->Value(), sale->Main().MeanPre(), 0.05);
    EXPECT_EQ(editor->edtPreCount()->Value(), sale->Main().HistPre().Count());
    EXPECT_EQ(editor->edtPostCount()->Value(), sale->Main().HistPost().Count());
    EXPECT_EQ(editor->edtSold()->Value(), 100.0f);

    editor->SetViewOption(tvLambs);
    EXPECT_EQ(editor->edtPreMean()->Suffix(), QString());
    EXPECT_EQ(editor->edtPreMean()->Decimals(), 1);
    EXPECT_EQ(editor->edtPreCount()->Value(), sale->Lamb().HistPre().Count());
    EXPECT_EQ(editor->edtSold()->Value(), static_cast<float>(sale->Offspring().ModelNum()))
        << "the lambs at foot of the ewes sold";
}

// Follows one memo through its two ways of being committed, losing the focus and TidyUp, and
// checks that neither a Refresh nor an unedited memo does harm to the text on the other side.
TEST_F(EventEditor, TheCommentIsWrittenOnLeavingTheMemoOrOnTidyUp)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    sale->SetComment(QStringLiteral("Culls"));
    TFrameSale* editor = Edit(sale);
    QPlainTextEdit* memo = editor->edtComment();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Culls"));
    memo->setFocus();
    // Ctrl+End puts the cursor after the existing text, so the typing extends "Culls" instead of
    // landing in front of it.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral(" to works"));
    EXPECT_EQ(sale->Comment(), QStringLiteral("Culls")) << "nothing while typing";
    editor->Refresh();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Culls to works")) << "a refresh keeps what is typed";
    Leave();
    EXPECT_EQ(sale->Comment(), QStringLiteral("Culls to works"));

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("!"));
    editor->TidyUp();
    EXPECT_EQ(sale->Comment(), QStringLiteral("Culls to works!"));
    // The memo still shows the older text at this point. TidyUp must write only when there is a
    // pending edit, or it would put that older text back over the change.
    sale->SetComment(QStringLiteral("Changed elsewhere"));
    editor->TidyUp();
    EXPECT_EQ(sale->Comment(), QStringLiteral("Changed elsewhere")) << "an untouched memo writes nothing";

    editor->SetLocked(true);
    EXPECT_TRUE(memo->isReadOnly());
}

// From offers what the mob can give on the day: everything but the whole
// mob needs a mob that can be mated, and the dry, suckling and offspring
// entries a mob with young at foot, the pregnant and empty ones a pregnant
// mob.
TEST_F(EventEditor, FromOffersWhatTheMobHasOnTheDay)
{
    struct TCase
    {
        TMob* Mob;
        TDateTime Date;
        QStringList Items;
    };
    // Wethers cannot be mated, so the whole mob is the one source they can have, whatever the day.
    TMob* wethers = AddMob(spSheep, QStringLiteral("Wethers"), sxWether);
    const TCase cases[] = {
        {wethers, EncodeDate(2012, 11, 10), {"Whole Mob"}},
        {Ewes, EncodeDate(2012, 8, 10), {"Whole Mob", "Ewes in lamb", "Empty ewes"}},
        {Ewes,
         EncodeDate(2012, 11, 10),
         {"Whole Mob", "Dry ewes", "Ewes w/lambs", "Lambs", "Ewe lambs", "Ram lambs"}},
        {Cows, EncodeDate(2013, 3, 10), {"Whole Mob"}},
    };
    for (const TCase& c : cases) {
        const QDate day = DateOf(c.Date);
        TSale* sale = Add<TSale>(*c.Mob, day.year(), day.month(), day.day());
        TFrameSale* editor = Edit(sale);
        EXPECT_EQ(Items(*editor->edtSource()), c.Items) << c.Mob->Name().toStdString();
        EXPECT_EQ(editor->edtSource()->ItemIndex(), 0);
        // A list of one leaves nothing to choose, so the field is read-only. The wethers have 1
        // item and are closed; the ewes in August have 3 and are open.
        EXPECT_EQ(editor->edtSource()->ReadOnly(), c.Items.size() < 2);
    }

    // The present source is listed whatever the day.
    TSale* dry = Add<TSale>(*Ewes, 2013, 3, 10);
    // By March the lambs are weaned, so the day alone would offer just the whole mob. The stored
    // source adds its own entry, without which the field could not show what the sale has.
    dry->SetSourceIndex(1);
    TFrameSale* editor = Edit(dry);
    EXPECT_EQ(Items(*editor->edtSource()), QStringList({"Whole Mob", "Dry ewes"}));
    EXPECT_EQ(editor->edtSource()->ItemIndex(), 1);
    EXPECT_EQ(editor->ViewOption(), tvEwes);
}

TEST_F(EventEditor, ChoosingTheSourceWritesItAndShowsItsAnimals)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    TFrameSale* editor = Edit(sale);
    TListPanel* from = editor->edtSource();
    from->SetFocus();
    // Index 2 is "Ewes w/lambs" in the November list and index 3 is "Lambs". SetItemIndex picks
    // the entry; Validate is what writes it to the sale.
    from->SetItemIndex(2);
    from->Validate();
    EXPECT_EQ(sale->Source(), dpsLact);
    from->SetItemIndex(3);
    from->Validate();
    EXPECT_EQ(sale->Source(), dpsOffspringAll);
    editor->Refresh();
    EXPECT_EQ(editor->ViewOption(), tvLambs) << "a sale of lambs shows the lambs";
}

// Drafting by weight shows the adults and words the rules by the end of
// the spread they take from; the keep rule rewords the sell rule.
TEST_F(EventEditor, TheDraftAndTheKeepRuleWordTheRules)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    sale->SetRuleType(rtRandom);
    TFrameSale* editor = Edit(sale);
    EXPECT_EQ(Items(*editor->edtDraft()), QStringList({"Random", "Heaviest", "Lightest"}));
    EXPECT_EQ(editor->edtDraft()->ItemIndex(), 0);
    EXPECT_EQ(Items(*editor->edtSell()), QStringList({"All", "Number", "Percent"}));
    // Starts from the lambs so that the switch to the adults, when a weight draft is chosen below,
    // can be seen.
    editor->SetViewOption(tvLambs);

    // Index 1 is "Heaviest", so the sell rule is worded from the top of the spread: "Number"
    // becomes "Top" and "Above" is added for a weight limit.
    editor->edtDraft()->SetItemIndex(1);
    editor->edtDraft()->Validate();
    EXPECT_EQ(sale->RuleType(), rtAboveWt);
    EXPECT_EQ(editor->ViewOption(), tvEwes);
    EXPECT_EQ(Items(*editor->edtSell()), QStringList({"All", "Top", "Top %", "Above"}));
    EXPECT_EQ(editor->edtSellAmt()->EllipsisText(), QStringLiteral("+"));
    EXPECT_TRUE(editor->edtSellAmt()->Ellipsis());
    EXPECT_FALSE(editor->edtKeep()->isVisible());

    // The "+" button switches the keep rule on. Keeping then takes from the top first, so selling
    // gets what follows: "Top" turns into "Next" and "All" into "All the Rest". The button
    // disappears, and "-" beside the keep amount removes the rule again.
    editor->edtSellAmt()->EllipsisButton()->click();
    EXPECT_TRUE(sale->Keep().Active());
    EXPECT_TRUE(editor->edtKeep()->isVisible());
    EXPECT_EQ(Items(*editor->edtSell()), QStringList({"All the Rest", "Next", "Next %", "Above"}));
    EXPECT_EQ(Items(*editor->edtKeep()), QStringList({"None", "Top", "Top %", "Above"}));
    EXPECT_FALSE(editor->edtSellAmt()->Ellipsis());
    EXPECT_EQ(editor->edtKeepAmt()->EllipsisText(), QStringLiteral("-"));
    // Each field sits in a panel of its own, so the positions of the panels are compared; the
    // fields' own y is relative to their panel.
    EXPECT_LT(editor->edtKeep()->parentWidget()->y(), editor->edtSell()->parentWidget()->y())
        << "keep sits above sell";

    editor->edtKeep()->SetItemIndex(1);
    editor->edtKeep()->Validate();
    EXPECT_EQ(sale->Keep().Verb(), svNumber);
    EXPECT_FALSE(editor->edtKeepAmt()->ReadOnly());
    editor->edtKeepAmt()->EllipsisButton()->click();
    EXPECT_FALSE(sale->Keep().Active());
}

// A percent rule shows one decimal and "%"; a typed amount goes into the
// rule, a text that is not a number gets its message and changes nothing.
TEST_F(EventEditor, TheAmountFollowsTheVerb)
{
    TRecordingUserInterface ui;
    // A sale of the months to come keeps its rule as it is.
    TSale* sale = Add<TSale>(*Ewes, 2013, 5, 10);
    sale->Sell().SetVerb(svPercent);
    sale->Sell().SetAmount(12.5f);
    TFrameSale* editor = Edit(sale);
    TNumPanel* amount = editor->edtSellAmt();
    EXPECT_EQ(amount->Decimals(), 1);
    EXPECT_EQ(amount->Suffix(), QStringLiteral("%"));
    EXPECT_EQ(amount->Text(), QStringLiteral("12.5"));

    // Index 1 is "Number". Changing the verb has to reformat the amount field too: whole animals,
    // without the "%".
    editor->edtSell()->SetItemIndex(1);
    editor->edtSell()->Validate();
    EXPECT_EQ(sale->Sell().Verb(), svNumber);
    EXPECT_EQ(amount->Decimals(), 0);
    EXPECT_EQ(amount->Suffix(), QString());

    amount->SetFocus();
    // Selecting the text first makes the typing replace the old amount instead of adding digits to
    // it.
    amount->Editor()->selectAll();
    QTest::keyClicks(amount->Editor(), QStringLiteral("30"));
    QTest::keyClick(amount->Editor(), Qt::Key_Return);
    EXPECT_EQ(sale->Sell().Number(), 30);
    amount->Editor()->selectAll();
    QTest::keyClicks(amount->Editor(), QStringLiteral("1-2"));
    QTest::keyClick(amount->Editor(), Qt::Key_Return);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages().front(), QStringLiteral("\"1-2\" is not a valid number"));
    EXPECT_EQ(sale->Sell().Number(), 30);

    amount->Editor()->selectAll();
    QTest::keyClicks(amount->Editor(), QStringLiteral("45"));
    // The focus is still in the field and Return was not pressed, so TidyUp is what commits the
    // 45.
    editor->TidyUp();
    EXPECT_EQ(sale->Sell().Number(), 45) << "tidied up while typed";

    editor->edtSell()->SetItemIndex(0);
    editor->edtSell()->Validate();
    EXPECT_EQ(sale->Sell().Verb(), svAll);
    EXPECT_TRUE(amount->ReadOnly());
    EXPECT_EQ(amount->Text(), QString()) << "no zero for a rule without an amount";
}

TEST_F(EventEditor, ASystemEventIsShownLocked)
{
    // The losses are temporary events that come out of a run of the mob, so the run is forced
    // before the display is searched for them.
    Ewes->MobPeriods().ForceRun(false);
    TDeath* losses = nullptr;
    // Takes the last temporary death in the display. The type test is what makes the static_cast
    // valid.
    for (TMobEvent* event : Ewes->Events().Display())
        if (event->Temporary() && event->EventType() == etDeath)
            losses = static_cast<TDeath*>(event);
    ASSERT_NE(losses, nullptr);
    auto* editor = Edit<TFrameDispose>(losses);
    EXPECT_FALSE(editor->Locked()) << "the view's own lock stays";
    // The fields are of different classes, so the list is spelled out with their common base to be
    // looped over.
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{editor->edtSource(), editor->edtDraft(),
                                                                editor->edtSell(), editor->edtSellAmt()})
        EXPECT_TRUE(field->ReadOnly()) << field->objectName().toStdString();
    EXPECT_TRUE(editor->edtComment()->isReadOnly());
    EXPECT_EQ(editor->ViewOption(), tvLambs) << "the losses are lambs";
}

// The box appears once the sale carries the mark. A click clears the mark but leaves the box on
// show, so that the user can set it again.
TEST_F(EventEditor, TheEmptyDryBoxWritesItsMark)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 11, 10);
    TFrameSale* editor = Edit(sale);
    EXPECT_FALSE(editor->edtEmptyDry()->isVisible());
    sale->SetSellDry1(true);
    editor->Refresh();
    ASSERT_TRUE(editor->edtEmptyDry()->isVisible());
    EXPECT_TRUE(editor->edtEmptyDry()->isChecked());
    QTest::mouseClick(editor->edtEmptyDry(), Qt::LeftButton);
    EXPECT_FALSE(sale->SellDry1());
    EXPECT_TRUE(editor->edtEmptyDry()->isVisible()) << "shown once set";
}

} // namespace
