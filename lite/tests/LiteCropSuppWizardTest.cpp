/*
 * Drives the Lite window's pages for adding and editing a crop or a supplement and checks what
 * they write to the farm. A test opens a wizard through Open, fills its fields with keys, or by
 * setting a value and then calling the handler or emitting the signal, and presses a button.
 * Results come back by two routes: the plan and the farm's feed list, and the fixture's Closed and
 * Selected, which the wizard's callbacks fill. The constructor marks the farm saved, so
 * Farm->Saved() still true at the end shows that nothing was written.
 */
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/DateTime.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/Feed.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/land/Crop.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The wizards are locals of the test bodies, so they are gone before the fixture whose members
// their callbacks reach through this.
class LiteCropSuppWizards : public TLiteFarmTest
{
protected:
    // The base fixture has built the farm by the time this body runs. The crop gets its known name
    // and area first and the farm is marked saved after that, so these two writes do not count as
    // a change when a test later asks Farm->Saved().
    LiteCropSuppWizards()
    {
        Home = Plan->Blocks().Blocks(0);
        Back = Plan->Blocks().Blocks(1);
        HomeCrop = Home->Crops().Crops(0);
        HomeCrop->SetName(QStringLiteral("Turnips"));
        HomeCrop->SetArea(10);
        Farm->SetSaved(true);
        ForgetSteps();
    }

    // Callbacks and objects are set before the page is shown. A wizard that asks to close only
    // adds to Closed and is not destroyed, so a test can still read its fields afterwards.
    template<class W> void Open(W& Wizard, TStoreObject* Edited = nullptr)
    {
        Wizard.SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        Wizard.SetOnSelectObject([this](TStoreObject* Sender) { Selected = Sender; });
        Wizard.SetSelObject(Farm);
        // With an object given, an edit wizard starts on its details page; without one it starts
        // on the list to choose from.
        if (Edited)
            Wizard.SetSubObject(Edited);
        Wizard.show();
    }
    // The texts keep the order of the list, so a test can compare the whole list or look at its
    // last entry alone.
    static QStringList Entries(const QComboBox& List)
    {
        QStringList entries;
        for (int i = 0; i < List.count(); ++i)
            entries << List.itemText(i);
        return entries;
    }
    // Setting the current row from code does not emit itemClicked, so the signal is sent by hand
    // after it. The row is made current first, as it would be when a real click reports its item.
    static void Click(QListWidget& List, int Row)
    {
        List.setCurrentRow(Row);
        emit List.itemClicked(List.item(Row));
    }
    // Looks through all the messages the test's UI has kept, not just the last, so the order in
    // which messages came does not matter.
    bool Messaged(const QString& Text) const
    {
        const std::vector<QString> messages = UI.Messages();
        return std::find(messages.begin(), messages.end(), Text) != messages.end();
    }

    // These point into the plan and own nothing. A test that deletes the blocks must not use them
    // afterwards.
    TBlock* Home = nullptr;
    TBlock* Back = nullptr;
    TCrop* HomeCrop = nullptr;
    // A count and not a flag, so that a second closing shows too: the cancel test opens two
    // wizards and expects 2.
    int Closed = 0;
    // The object a wizard last reported through its select callback, or null if none has.
    TStoreObject* Selected = nullptr;
};

// Crops ---------------------------------------------------------------------

TEST_F(LiteCropSuppWizards, ANewCropRunsOverTheFirstTwoMonthsOfTheFirstBlock)
{
    TFrameNewCrop wizard;
    Open(wizard);
    EXPECT_EQ(wizard.Caption(), "Add Crop");
    EXPECT_EQ(wizard.edtName()->text(), "");
    EXPECT_EQ(wizard.edtArea()->text(), "5.0");
    EXPECT_EQ(wizard.edtBlock()->currentText(), "Home Block");
    EXPECT_TRUE(wizard.edtBlock()->isEnabled());
    EXPECT_EQ(wizard.edtDate1()->Date(), EncodeDate(2014, 7, 1));
    EXPECT_EQ(wizard.edtDate2()->Date(), EncodeDate(2014, 8, 31));
    // Both end days count: 31 days of July and 31 of August make 62.
    EXPECT_EQ(wizard.lblDays()->text(), "(62 days)");
    // isVisibleTo asks whether the label would show with the wizard on screen, so the answer does
    // not depend on the window system having mapped the window.
    EXPECT_TRUE(wizard.lblDays()->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.btnPrev1()->isEnabled());
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Crop");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "no name yet";
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Rape"));
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpCrop()), "newcrop");
}

TEST_F(LiteCropSuppWizards, CropWarningsHoldNextBack)
{
    TFrameNewCrop wizard;
    Open(wizard);
    // The name is typed first so that Next is held back in the steps below by the date or the area
    // alone.
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Rape"));
    // 20 June lies before the crop's first day, 1 July, so the page shows the warning in place of
    // a day count. The test calls the change handler itself after setting the date from code.
    wizard.edtDate2()->SetDate(EncodeDate(2014, 6, 20));
    wizard.edtDate2Change();
    EXPECT_TRUE(wizard.edtDateWarning()->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.lblDays()->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    wizard.edtDate2()->SetDate(EncodeDate(2014, 9, 30));
    wizard.edtDate2Change();
    EXPECT_FALSE(wizard.edtDateWarning()->isVisibleTo(&wizard));
    // July, August and September: 31 + 31 + 30 days.
    EXPECT_EQ(wizard.lblDays()->text(), "(92 days)");
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());

    wizard.edtArea()->selectAll();
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("150"));
    // Typing alone does not finish the edit, as the focus never leaves the field, so the signal
    // that ends it is sent by hand.
    emit wizard.edtArea()->editingFinished();
    EXPECT_TRUE(wizard.edtAreaWarning()->isVisibleTo(&wizard)) << "Home Block holds 100 ha";
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    // The area stays at 150 and only the block changes. The warning must go at once, which shows
    // that the area is checked again against whichever block is chosen.
    ChooseEntry(*wizard.edtBlock(), QStringLiteral("Back Block"));
    EXPECT_FALSE(wizard.edtAreaWarning()->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());

    // A pasted text that is no number keeps every letter until the field is
    // left; then it is refused with the message, and the area and the
    // field's text are as they were.
    wizard.edtArea()->setText(QStringLiteral("1x50"));
    EXPECT_EQ(wizard.edtArea()->text(), "1x50");
    emit wizard.edtArea()->editingFinished();
    EXPECT_TRUE(Messaged(QStringLiteral("\"1x50\" is not a valid number")));
    // The refused text leaves the 150 typed earlier in place, both in the wizard's data and in the
    // field.
    EXPECT_EQ(wizard.NewCrop().Area, 150.0f);
    EXPECT_EQ(wizard.edtArea()->text(), "150");

    // Typed, only the digits and one decimal point reach the area.
    wizard.edtArea()->selectAll();
    // The minus, the second point and the x are dropped key by key: 2 . 5 0 are left, which reads
    // 2.50 and is stored as 2.5. That value is exact in a float, so a plain comparison will do.
    QTest::keyClicks(wizard.edtArea(), QStringLiteral("-2.5.0x"));
    EXPECT_EQ(wizard.edtArea()->text(), "2.50");
    EXPECT_EQ(wizard.NewCrop().Area, 2.5f);
}

// A date is typed into From and To as into any date field and read when
// the field is left; the page does not move as the day count or the date
// warning comes and goes.
TEST_F(LiteCropSuppWizards, CropDatesAreTypedAndThePageHoldsStill)
{
    TFrameNewCrop wizard;
    Open(wizard);
    wizard.resize(500, 400);
    // Keyboard focus is only given within an active window, and the dates below are read when the
    // focus leaves their field.
    wizard.activateWindow();
    ASSERT_TRUE(WaitForActive(&wizard));
    QLayout& page = *wizard.pnlPage1()->layout();
    // Activating the layout places the fields now instead of at a later event, so the positions
    // taken next are settled ones.
    page.activate();
    // The day count is among the places compared, as it is hidden and shown again during the test:
    // its room must be kept while it is hidden.
    const auto places = [&] {
        return std::vector<QRect>{wizard.edtDate1()->geometry(), wizard.edtDate2()->geometry(),
                                  wizard.lblDays()->geometry(), wizard.edtName()->geometry()};
    };
    const std::vector<QRect> before = places();

    // One date typed into one field, with both dates expected after it. An empty Days means that
    // the dates are the wrong way round and the warning is expected instead of a count.
    struct Typed
    {
        TTavlDateEdit* Field;
        QString Text;
        TDateTime Date1;
        TDateTime Date2;
        QString Days;
    };
    // The rows build on each other, each starting from the dates the one before left. 15 July to
    // 31 August is 17 + 31 = 48 days; 1/7/2014 is read day first and puts To before From; 15 to 20
    // July is 6 days; from 1 July 2013 it is 365 + 20 = 385.
    for (const Typed& typed :
         {Typed{wizard.edtDate1(), "15 Jul 2014", EncodeDate(2014, 7, 15), EncodeDate(2014, 8, 31),
                "(48 days)"},
          Typed{wizard.edtDate2(), "1/7/2014", EncodeDate(2014, 7, 15), EncodeDate(2014, 7, 1), ""},
          Typed{wizard.edtDate2(), "20 jul 14", EncodeDate(2014, 7, 15), EncodeDate(2014, 7, 20), "(6 days)"},
          Typed{wizard.edtDate1(), "1 Jul 2013", EncodeDate(2013, 7, 1), EncodeDate(2014, 7, 20),
                "(385 days)"}}) {
        SCOPED_TRACE(typed.Text.toStdString());
        typed.Field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return typed.Field->hasFocus(); }, "the date field's focus"));
        typed.Field->selectAll();
        QTest::keyClicks(typed.Field, typed.Text);
        // This is read while the field still has the focus, before the text is turned into a date.
        EXPECT_EQ(typed.Field->text(), typed.Text) << "every key typed stays";
        // Moving to the name field is what makes the wizard read the date.
        wizard.edtName()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return !typed.Field->hasFocus(); }, "the focus leaving the date"));
        EXPECT_EQ(wizard.NewCrop().Date1, typed.Date1);
        EXPECT_EQ(wizard.NewCrop().Date2, typed.Date2);
        // The warning and the day count are checked as opposites: exactly the row without a count
        // expects the warning.
        EXPECT_EQ(wizard.edtDateWarning()->isVisibleTo(&wizard), typed.Days.isEmpty());
        if (!typed.Days.isEmpty()) {
            EXPECT_EQ(wizard.lblDays()->text(), typed.Days);
        }
        // A label shown or hidden just now would move its neighbours only at the next layout pass,
        // so that pass is forced before the places are compared.
        page.activate();
        EXPECT_EQ(places(), before) << "the page moved";
    }
}

TEST_F(LiteCropSuppWizards, WithoutBlocksNoCropCanBeAdded)
{
    // The list closes up after a deletion, so the first item is deleted until none is left.
    while (Plan->Blocks().Count() > 0)
        Plan->Blocks().DeleteItem(0);
    TFrameNewCrop wizard;
    Open(wizard);
    // With a name given, the missing block is what holds Next back.
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Rape"));
    EXPECT_EQ(Entries(*wizard.edtBlock()), QStringList{"<No Blocks Available>"});
    EXPECT_FALSE(wizard.edtBlock()->isEnabled());
    EXPECT_TRUE(wizard.edtBlockWarning()->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
}

TEST_F(LiteCropSuppWizards, CreateCropPutsAGenericCropOnTheBlock)
{
    // Runs from the end, so that a deletion does not shift the feeds still to be looked at. With
    // no generic crop feed left, the wizard has to make one.
    for (int i = Farm->Feeds().Count() - 1; i >= 0; --i)
        if (Farm->Feeds().Feeds(i)->Name() == QStringLiteral("Generic Crop"))
            Farm->Feeds().DeleteItem(i);
    // Counted after the deletions, so that the one feed the wizard adds shows as feeds + 1.
    const int feeds = Farm->Feeds().Count();
    TFrameNewCrop wizard;
    Open(wizard);
    QTest::keyClicks(wizard.edtName(), QStringLiteral("Rape"));
    ChooseEntry(*wizard.edtBlock(), QStringLiteral("Back Block"));
    // Three quarters of a day are added, which is 18:00. The saved crop must begin on the whole
    // day all the same.
    wizard.edtDate1()->SetDate(EncodeDate(2014, 10, 1) + 0.75);
    wizard.edtDate1Change();
    wizard.edtDate2()->SetDate(EncodeDate(2014, 11, 30));
    wizard.edtDate2Change();
    EXPECT_EQ(Back->Crops().Count(), 0) << "nothing is written before the button";
    wizard.btnNext1()->click();

    ASSERT_EQ(Back->Crops().Count(), 1);
    TCrop* crop = Back->Crops().Crops(0);
    EXPECT_EQ(crop->Name(), "Rape");
    EXPECT_FLOAT_EQ(crop->Area(), 5);
    EXPECT_EQ(crop->Date1(), EncodeDate(2014, 10, 1)) << "whole days";
    EXPECT_EQ(crop->Date2(), EncodeDate(2014, 11, 30));
    ASSERT_NE(crop->Feed(), nullptr);
    EXPECT_EQ(crop->Feed()->Name(), "Generic Crop");
    EXPECT_EQ(crop->Feed()->FeedClass(), fcCashCrop);
    EXPECT_EQ(Farm->Feeds().Count(), feeds + 1) << "the generic crop feed was added";
    // The new crop is reported to the owner of the wizard, which can then select it, and the
    // wizard asks to close once.
    EXPECT_EQ(Selected, crop);
    EXPECT_EQ(Closed, 1);
}

// A crop's and a new feed's names are what they read: typed with blanks
// around them they are saved without, and blanks alone are no name, which
// holds Next back as an empty name does.
TEST_F(LiteCropSuppWizards, NamesAreSavedAsTheyReadAndBlanksAreNoName)
{
    TFrameNewCrop crop;
    Open(crop);
    ChooseEntry(*crop.edtBlock(), QStringLiteral("Back Block"));
    crop.edtDate1()->SetDate(EncodeDate(2014, 10, 1));
    crop.edtDate1Change();
    crop.edtDate2()->SetDate(EncodeDate(2014, 11, 30));
    crop.edtDate2Change();
    // Only blanks are typed at this point. The next keys go in after them, so the field then holds
    // three leading blanks and one trailing.
    QTest::keyClicks(crop.edtName(), QStringLiteral("   "));
    EXPECT_FALSE(crop.btnNext1()->isEnabled()) << "blanks are no name";
    QTest::keyClicks(crop.edtName(), QStringLiteral("Winter Rape "));
    EXPECT_EQ(crop.edtName()->text(), QStringLiteral("   Winter Rape ")) << "typing keeps its blanks";
    ASSERT_TRUE(crop.btnNext1()->isEnabled());
    crop.btnNext1()->click();
    ASSERT_EQ(Back->Crops().Count(), 1);
    EXPECT_EQ(Back->Crops().Crops(0)->Name(), QStringLiteral("Winter Rape"));

    TFrameNewSupp supp;
    Open(supp);
    ChooseEntry(*supp.edtFeed(), QStringLiteral("<New Feed Type>"));
    // Every other figure is filled in first, so that the name alone decides whether the button is
    // enabled.
    QTest::keyClicks(supp.edtUnits(), QStringLiteral("bales"));
    QTest::keyClicks(supp.edtUnitSize(), QStringLiteral("250"));
    QTest::keyClicks(supp.edtDM(), QStringLiteral("85"));
    QTest::keyClicks(supp.edtMD(), QStringLiteral("9.5"));
    // A new feed comes with a proposed name, which is selected so that the blanks replace it
    // instead of being added to it.
    supp.edtFeedName()->selectAll();
    QTest::keyClicks(supp.edtFeedName(), QStringLiteral("  "));
    EXPECT_FALSE(supp.btnNext1()->isEnabled()) << "blanks are no name";
    QTest::keyClicks(supp.edtFeedName(), QStringLiteral("Bought Baleage "));
    ASSERT_TRUE(supp.btnNext1()->isEnabled());
    const int feeds = Farm->Feeds().Count();
    supp.btnNext1()->click();
    ASSERT_EQ(Farm->Feeds().Count(), feeds + 1);
    // Looked up by the name without its blanks; the field held two before it and one after.
    EXPECT_NE(Farm->Feeds().FindByName(QStringLiteral("Bought Baleage")), nullptr) << "saved as it reads";
}

TEST_F(LiteCropSuppWizards, EditingACropSavesOnlyAChange)
{
    TFrameEditCrop wizard;
    Open(wizard);
    EXPECT_EQ(wizard.Caption(), "Edit Crop (1 of 2)");
    EXPECT_EQ(wizard.lblSelectCrop()->text(), "Select a Crop to Edit:");
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpPage0()), "editcrops");
    QListWidget& list = *wizard.ListView1();
    // Back Block has no crop and gets no heading: only blocks with something to edit are listed.
    ASSERT_EQ(list.count(), 2) << "Home Block's heading and its crop";
    EXPECT_EQ(list.item(0)->text().trimmed(), "Home Block");
    EXPECT_EQ(TFrameLiteCropWizard::ItemCrop(list.item(0)), nullptr);
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    Click(list, 0);
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "a heading is no crop";
    Click(list, 1);
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.btnNext1()->click();

    EXPECT_EQ(wizard.Page(), 1);
    EXPECT_EQ(wizard.Caption(), "Edit Crop");
    EXPECT_EQ(wizard.edtName()->text(), "Turnips");
    EXPECT_FALSE(wizard.edtBlock()->isEnabled()) << "a crop is edited where it lies";
    EXPECT_TRUE(wizard.btnPrev1()->isEnabled());
    EXPECT_EQ(wizard.btnNext1()->text(), "Close");
    // The cursor stands after the loaded name, so this makes it Turnipss and the backspace below
    // restores it. The button compares the fields with the crop and does not merely remember that
    // a key was pressed.
    QTest::keyClick(wizard.edtName(), Qt::Key_S);
    EXPECT_EQ(wizard.btnNext1()->text(), "Save Changes");
    QTest::keyClick(wizard.edtName(), Qt::Key_Backspace);
    EXPECT_EQ(wizard.btnNext1()->text(), "Close") << "changed back by hand";
    wizard.btnNext1()->click();
    EXPECT_TRUE(Farm->Saved()) << "Close writes nothing";
    EXPECT_EQ(Closed, 1);

    TFrameEditCrop second;
    // Given its crop at once, the wizard skips the list and opens on the details page.
    Open(second, HomeCrop);
    EXPECT_EQ(second.Page(), 1);
    second.edtName()->setText(QStringLiteral("Kale"));
    second.btnNext1()->click();
    EXPECT_EQ(HomeCrop->Name(), "Kale");
    // The crop itself was renamed; no copy was put beside it.
    EXPECT_EQ(Home->Crops().Count(), 1);
    EXPECT_EQ(Selected, HomeCrop);
}

TEST_F(LiteCropSuppWizards, CancelWritesNothing)
{
    TFrameNewCrop crop;
    Open(crop);
    QTest::keyClicks(crop.edtName(), QStringLiteral("Rape"));
    crop.btnCancel1()->click();
    TFrameNewSupp supp;
    Open(supp);
    // Choosing a new feed type fills in a proposed name, yet after Cancel there must be no trace
    // of it in the farm.
    ChooseEntry(*supp.edtFeed(), QStringLiteral("<New Feed Type>"));
    supp.btnCancel1()->click();
    EXPECT_EQ(Closed, 2);
    EXPECT_TRUE(Farm->Saved());
    EXPECT_EQ(Home->Crops().Count(), 1);
    // The one supplement is the fixture's own.
    EXPECT_EQ(Plan->Supps().Count(), 1);
}

// Supplements ---------------------------------------------------------------

TEST_F(LiteCropSuppWizards, AFarmWhoseFeedsAreAllUsedOffersOnlyANewFeed)
{
    // Each feed becomes a supplement of the plan, and the wizard does not offer a feed that
    // already is one.
    for (int i = 0; i < Farm->Feeds().Count(); ++i)
        Plan->Supps().FindOrCreateByFeed(Farm->Feeds().Feeds(i));
    TFrameNewSupp wizard;
    Open(wizard);
    EXPECT_EQ(wizard.Caption(), "Add Supplement");
    EXPECT_EQ(Entries(*wizard.edtFeed()), QStringList{"<New Feed Type>"});
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Supp.");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
}

TEST_F(LiteCropSuppWizards, ANewFeedIsNamedFreshAndNeedsEveryFigure)
{
    // With Feed 1 and Feed 2 taken, the first free name the wizard can propose is Feed 3.
    Farm->Feeds().Feeds(1)->SetName(QStringLiteral("Feed 1"));
    Farm->Feeds().Feeds(2)->SetName(QStringLiteral("Feed 2"));
    const int feeds = Farm->Feeds().Count();
    TFrameNewSupp wizard;
    Open(wizard);
    EXPECT_FALSE(Entries(*wizard.edtFeed()).contains(Supp->Feed()->Name())) << "already a supplement";
    EXPECT_EQ(Entries(*wizard.edtFeed()).back(), "<New Feed Type>");
    ChooseEntry(*wizard.edtFeed(), QStringLiteral("<New Feed Type>"));
    EXPECT_EQ(wizard.edtFeedName()->text(), "Feed 3");
    EXPECT_EQ(wizard.edtUnits()->text(), "");
    EXPECT_EQ(wizard.edtUnitSize()->text(), "");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    QTest::keyClicks(wizard.edtUnits(), QStringLiteral("bales"));
    // The figures take only digits and one decimal point.
    QTest::keyClicks(wizard.edtUnitSize(), QStringLiteral("-2x50"));
    EXPECT_EQ(wizard.edtUnitSize()->text(), "250");
    // The e is dropped like any other letter, so this is 85 and not a number with an exponent.
    QTest::keyClicks(wizard.edtDM(), QStringLiteral("8e5"));
    EXPECT_EQ(wizard.edtDM()->text(), "85");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "no energy yet";
    QTest::keyClicks(wizard.edtMD(), QStringLiteral("9.5."));
    EXPECT_EQ(wizard.edtMD()->text(), "9.5");
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.btnNext1()->click();

    ASSERT_EQ(Farm->Feeds().Count(), feeds + 1);
    ASSERT_EQ(Plan->Supps().Count(), 2);
    // Index 0 is the fixture's supplement; the new one was added after it.
    TSupplement* made = Plan->Supps().Supps(1);
    ASSERT_NE(made->Feed(), nullptr);
    const TFeed& feed = *made->Feed();
    EXPECT_EQ(feed.Name(), "Feed 3");
    EXPECT_EQ(feed.UnitName(), "bales");
    EXPECT_FLOAT_EQ(feed.UnitSize(), 250);
    EXPECT_FLOAT_EQ(feed.DM(), 85);
    EXPECT_FLOAT_EQ(feed.MD(), 9.5f);
    EXPECT_EQ(feed.FeedClass(), fcBuyOnly);
    EXPECT_EQ(Selected, made);
}

// An existing feed may be changed too, and becomes a bought feed; one that
// a crop grows keeps its class, which every scenario's crops rely on.
TEST_F(LiteCropSuppWizards, AnExistingFeedIsChangedForEveryScenario)
{
    TFeed* hay = Farm->Feeds().Feeds(1);
    TFeed* grown = Farm->Feeds().Feeds(2);
    hay->SetFeedClass(fcConserved);
    grown->SetFeedClass(fcFeed);
    // Being the feed of a crop is what sets this one apart from the hay. Its class must survive,
    // while the hay's changes to bought.
    HomeCrop->SetFeed(grown);
    for (TFeed* feed : {hay, grown}) {
        SCOPED_TRACE(feed->Name().toStdString());
        // Read before the wizard runs, as saving may change it.
        const TFeedClass before = feed->FeedClass();
        TFrameNewSupp wizard;
        Open(wizard);
        ChooseEntry(*wizard.edtFeed(), feed->Name());
        // An existing feed brings its own figures, so nothing has to be typed before it can be
        // saved.
        EXPECT_TRUE(wizard.btnNext1()->isEnabled());
        EXPECT_EQ(wizard.edtFeedName()->text(), feed->Name());
        wizard.edtUnitSize()->selectAll();
        QTest::keyClicks(wizard.edtUnitSize(), QStringLiteral("300"));
        wizard.btnNext1()->click();
        // The farm's own feed has the new size, not a copy made for this plan, and so it holds for
        // the other scenarios too.
        EXPECT_FLOAT_EQ(feed->UnitSize(), 300);
        EXPECT_NE(Plan->Supps().FindByFeed(feed), nullptr);
        EXPECT_EQ(feed->FeedClass(), feed == grown ? before : fcBuyOnly);
    }
}

// The crop's and the supplement's edit variants alike: the list under its
// own words, a double click takes its object to the details page and Prev
// goes back to the list, the object still chosen.
TEST_F(LiteCropSuppWizards, TheEditVariantsChooseFromTheirListAndGoBackToIt)
{
    TFrameEditCrop crop;
    TFrameEditSupp supp;
    // The crop's row is 1, as row 0 is the heading of its block. The supplements are listed
    // without headings, so theirs is 0.
    const struct
    {
        TFrameLiteChoiceWizard* Wizard;
        QLabel* Select;
        QString Noun;
        QString HelpPage;
        int Row;
        TStoreObject* Object;
    } cases[] = {
        {&crop, crop.lblSelectCrop(), QStringLiteral("Crop"), QStringLiteral("editcrops"), 1, HomeCrop},
        {&supp, supp.lblSelectSupp(), QStringLiteral("Supplement"), QStringLiteral("editsupps"), 0, Supp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Noun.toStdString());
        TFrameLiteChoiceWizard& wizard = *c.Wizard;
        // The table holds the shared base class, so the variant is picked here and opened as its
        // own type.
        if (c.Wizard == &crop)
            Open(crop);
        else
            Open(supp);
        EXPECT_EQ(wizard.Page(), 0);
        EXPECT_TRUE(wizard.pnlPage0()->isVisible());
        EXPECT_FALSE(wizard.pnlPage1()->isVisible());
        EXPECT_EQ(c.Select->text(), "Select a " + c.Noun + " to Edit:");
        EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpPage0()), c.HelpPage);
        EXPECT_FALSE(wizard.btnPrev1()->isEnabled());
        QListWidget& list = *wizard.ListView1();
        list.setCurrentRow(c.Row);
        // The double click is signalled by hand, since selecting the row from code does not send
        // it.
        emit list.itemDoubleClicked(list.item(c.Row));
        EXPECT_EQ(wizard.Page(), 1);
        EXPECT_EQ(wizard.SubObject(), c.Object);
        EXPECT_EQ(wizard.Caption(), "Edit " + c.Noun);
        EXPECT_TRUE(wizard.pnlPage1()->isVisible());
        ASSERT_TRUE(wizard.btnPrev1()->isEnabled());
        // Going back must leave the row chosen: Next is enabled again at once, without another
        // click on the list.
        wizard.btnPrev1()->click();
        EXPECT_EQ(wizard.Page(), 0);
        EXPECT_EQ(wizard.Caption(), "Edit " + c.Noun + " (1 of 2)");
        EXPECT_TRUE(wizard.btnNext1()->isEnabled());
        EXPECT_EQ(wizard.btnNext1()->text(), "Next >>");
        wizard.btnCancel1()->click();
    }
    EXPECT_TRUE(Farm->Saved());
}

TEST_F(LiteCropSuppWizards, TheEditListKeepsTheSupplementsOwnFeedAndShowsItsTotal)
{
    // One total that is shown in whole numbers and one that keeps a decimal.
    const struct
    {
        float Fed;
        QString Shown;
    } totals[] = {{12.3f, QStringLiteral("12")}, {7.4f, QStringLiteral("7.4")}};
    for (const auto& total : totals) {
        SCOPED_TRACE(total.Shown.toStdString());
        Supp->SetOpenOnHand(100);
        // The amount replaces what the month held: on the second pass the total reads 7.4 and not
        // 19.7.
        Supp->SetFedOut(201410, false, total.Fed);
        // Marked saved after the test's own writes, so that the check at the end covers the
        // wizards alone.
        Farm->SetSaved(true);
        TFrameEditSupp wizard;
        Open(wizard);
        EXPECT_EQ(wizard.Caption(), "Edit Supplement (1 of 2)");
        ASSERT_EQ(wizard.ListView1()->count(), 1);
        EXPECT_EQ(wizard.ListView1()->item(0)->text(), Supp->Feed()->Name());
        Click(*wizard.ListView1(), 0);
        wizard.btnNext1()->click();
        EXPECT_EQ(wizard.Caption(), "Edit Supplement");
        EXPECT_EQ(wizard.edtFeed()->currentText(), Supp->Feed()->Name()) << "its own feed stays listed";
        EXPECT_EQ(wizard.edtFed()->text(), total.Shown);
        EXPECT_EQ(wizard.lblFedUnits()->text(), Supp->Feed()->UnitName());
        EXPECT_EQ(wizard.btnNext1()->text(), "Close");
        // Copied before another feed is chosen, to look for it in the list afterwards.
        const QString own = Supp->Feed()->Name();
        ChooseEntry(*wizard.edtFeed(), Farm->Feeds().Feeds(1)->Name());
        // The supplement's own feed is listed only while it is the chosen one, so picking another
        // takes it out.
        EXPECT_FALSE(Entries(*wizard.edtFeed()).contains(own)) << "no longer the choice";
        EXPECT_EQ(wizard.btnNext1()->text(), "Save Changes");
        wizard.btnCancel1()->click();
    }
    EXPECT_TRUE(Farm->Saved());
}

// What the Lite view feeds of a supplement its wizard saved is bought as
// it is fed: a new feed, and a feed of the farm not bought before, become
// bought feeds that are bought when needed (190 bales fed with none on hand
// had stood as 190 below nothing, never bought and never paid for). A feed
// that a crop grows keeps its class and its buying.
TEST_F(LiteCropSuppWizards, WhatIsFedOfASavedSupplementIsBoughtAsItIsFed)
{
    TFeed* conserved = Farm->Feeds().Feeds(1);
    conserved->SetFeedClass(fcConserved);
    // Buying is switched off here, so that finding it on later shows that saving the supplement
    // turned it on.
    conserved->SetAutoBuy(false);
    TFeed* grown = Farm->Feeds().Feeds(2);
    grown->SetFeedClass(fcFeed);
    grown->SetAutoBuy(false);
    HomeCrop->SetFeed(grown);
    // The feed is given out in the first month of the display year, so the year's totals read
    // below include it.
    const int first = Farm->Cal()->Display().Start1Code();
    struct TCase
    {
        const char* What;
        TFeed* Feed; // nullptr: a new feed
        bool Bought;
    };
    for (const TCase& c : {TCase{"a new feed", nullptr, true}, TCase{"a conserved feed", conserved, true},
                           TCase{"a feed a crop grows", grown, false}}) {
        SCOPED_TRACE(c.What);
        TFrameNewSupp wizard;
        Open(wizard);
        wizard.activateWindow();
        ASSERT_TRUE(WaitForActive(&wizard));
        ChooseEntry(*wizard.edtFeed(), c.Feed ? c.Feed->Name() : QStringLiteral("<New Feed Type>"));
        if (!c.Feed) {
            TypeKeysInto(*wizard.edtUnits(), QStringLiteral("bales"));
            TypeKeysInto(*wizard.edtUnitSize(), QStringLiteral("25"));
            TypeKeysInto(*wizard.edtDM(), QStringLiteral("85"));
            TypeKeysInto(*wizard.edtMD(), QStringLiteral("9.5"));
            // A failed ASSERT inside a helper leaves only the helper. Without this check the test
            // would go on with a feed half filled in.
            if (HasFatalFailure())
                return;
        }
        QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
        // The cast gives null if the wizard reported nothing or reported something other than a
        // supplement.
        auto* made = dynamic_cast<TSupplement*>(Selected);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->Feed(), nullptr);
        const TFeed& feed = *made->Feed();
        made->SetFedOut(first, false, 190);
        const TSuppPeriodSet& year = *made->Periods().Display();
        EXPECT_FLOAT_EQ(year.Consumed(), 190);
        if (c.Bought) {
            EXPECT_EQ(feed.FeedClass(), fcBuyOnly);
            EXPECT_TRUE(feed.AutoBuy());
            // Buying follows use: 190 fed brings in 190, and the year closes at 190 - 190 = 0.
            EXPECT_FLOAT_EQ(year.BoughtInclAuto(), 190);
            EXPECT_FLOAT_EQ(year.Close(), 0);
        } else {
            // For a feed that a crop grows, neither the class nor the buying set above may be
            // touched. Its closing stock is not checked.
            EXPECT_EQ(feed.FeedClass(), fcFeed);
            EXPECT_FALSE(feed.AutoBuy());
        }
    }
}

} // namespace
