/*
 * Drives the page that edits a single feed through its own widgets, and checks both what is stored
 * in the TFeed and what the page then displays. The fixture opens one TFrameFeed on the farm's
 * "Hay small"; the tests type into its fields, click its boxes or give it another feed with
 * SetSelObject. An entry reaches the feed at once, but the tests call Refresh before they read
 * suffixes, texts or enabled states that follow from the feed. A test that changes the feed
 * directly therefore has to refresh or select it again before it looks at the page.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "core/app/RuveloPersist.h"
#include "pasture/FeedList.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <deque>
#include <optional>

namespace {

class FeedPage : public TPastureViewTest
{
protected:
    // This override does not call the base SetUp, so Farm has to be set before it runs.
    void SetUp() override
    {
        Feeds = &Farm->Feeds();
        Hay = Feeds->FindByName(QStringLiteral("Hay small"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use Hay
        // and Page without checking them again.
        ASSERT_NE(Hay, nullptr);
        Page = Open<TFrameFeed>(Hay, 400, 560);
    }
    // A feed of the class, shown.
    TFeed* Show(TFeedClass FeedClass, const QString& Name = QStringLiteral("Test Feed"))
    {
        // The feed gets its class before the page is given it, so the page loads the final state
        // in one go. HasResidual is set so that a closed residual field can be put down to the
        // class and not to a feed without a residual. A caller that changes the feed afterwards
        // must call Refresh.
        TFeed* feed = Feeds->AddItem();
        feed->SetName(Name);
        feed->SetFeedClass(FeedClass);
        feed->SetHasResidual(true);
        Page->SetSelObject(feed);
        return feed;
    }
    // The field is open: enabled, and not read-only.
    static bool IsOpen(const TEditPanel* Field) { return Field->Enabled() && !Field->ReadOnly(); }

    // Feeds and Hay point into the farm, which owns them; the page is the one object the fixture
    // owns.
    TFeedList* Feeds = nullptr;
    TFeed* Hay = nullptr;
    std::unique_ptr<TFrameFeed> Page;
};

} // namespace

// The plural unit name goes into the yield suffix and its singular into the others: "tonnes" gives
// "tonnes/ha" but "kg/tonne" and "$/tonne".
TEST_F(FeedPage, TheUnitNamesTheSuffixesAtTheNextLoad)
{
    EXPECT_EQ(Page->Caption(), "Properties for Hay small");
    EXPECT_EQ(Page->edtUnits()->currentText(), "bales");
    EXPECT_EQ(Page->edtYield()->Suffix(), "bales/ha");
    EXPECT_EQ(Page->edtUnitSize()->Suffix(), "kg/bale");
    EXPECT_EQ(Page->edtCashPrice()->Suffix(), "$/bale");
    EXPECT_EQ(Page->edtCostPerUnit()->Suffix(), "$/bale");

    // The combo box is editable, so a unit outside its list can be typed into its line edit; the
    // name is stored without a Refresh.
    TypeIntoField(Page->edtUnits()->lineEdit(), QStringLiteral("tonnes"));
    EXPECT_EQ(Hay->UnitName(), "tonnes");
    Page->Refresh();
    EXPECT_EQ(Page->edtYield()->Suffix(), "tonnes/ha");
    EXPECT_EQ(Page->edtUnitSize()->Suffix(), "kg/tonne");
    EXPECT_EQ(Page->edtCashPrice()->Suffix(), "$/tonne");

    Page->edtUnits()->setCurrentIndex(Page->edtUnits()->findText(QStringLiteral("big bales")));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it
    // itself to stand for a pick from the list.
    emit Page->edtUnits()->activated(Page->edtUnits()->currentIndex());
    EXPECT_EQ(Hay->UnitName(), "big bales") << "choosing from the list writes too";
    Page->Refresh();
    EXPECT_EQ(Page->edtUnits()->currentText(), "big bales");
    // An editable combo box can show a text that is not its current item, so the index is checked
    // as well as the text.
    EXPECT_EQ(Page->edtUnits()->currentIndex(), Page->edtUnits()->findText(QStringLiteral("big bales")))
        << "a unit of the list is its item";
}

// The days and the choice beside them fill their row at every text size,
// A+ and A- pressed in turns, as the other rows' fields fill theirs.
TEST_F(FeedPage, TheFeedAvailableRowGrowsWithTheTextAsTheOtherRowsDo)
{
    // The text size is kept outside the page and would carry over into later tests. The guard puts
    // 8 back even when the fatal assertion in the loop leaves the test early.
    const auto restore = qScopeGuard([] { RuveloPersist().SetScreenText(8); });
    // Size 9 is reached both from 8 and from 10, so a layout that follows growth but not
    // shrinking, or that drifts with each change, fails here.
    for (const int size : {8, 9, 10, 9, 10, 8}) {
        RuveloPersist().SetScreenText(size);
        Page->Refresh();
        const QWidget* row = Page->edtPostHarvest()->parentWidget();
        ASSERT_NE(row, nullptr);
        // geometry() is relative to the parent widget, so a left of 0 means the days start at the
        // very edge of their row.
        const QRect days = Page->edtFeedDelay()->geometry();
        const QRect choice = Page->edtPostHarvest()->geometry();
        EXPECT_EQ(row->width(), Page->edtYield()->width()) << "at size " << size;
        EXPECT_EQ(days.left(), 0) << "at size " << size;
        // QRect::right() is left + width - 1, hence the extra 1. Days 50 wide from 0 end at 49; a
        // choice starting at 52 gives 52 - 49 - 1 = 2. Gaps of 1 to 3 pass, which leaves room for
        // rounding.
        EXPECT_NEAR(choice.left() - days.right() - 1, 2, 1) << "at size " << size;
        EXPECT_NEAR(choice.right() + 1, row->width(), 1) << "at size " << size;
        EXPECT_EQ(choice.width(), Page->edtPostHarvest()->FieldWidth()) << "at size " << size;
        EXPECT_EQ(days.height(), Page->edtYield()->height()) << "at size " << size;
    }
}

TEST_F(FeedPage, TheUnitListHoldsTheUsualUnitsAndTheFarmsOnceEach)
{
    // "Bags" is new and joins the list in its sorted place. "BALES" differs from the usual "bales"
    // in case alone, so it adds no entry and the usual spelling stays.
    Feeds->AddItem()->SetUnitName(QStringLiteral("Bags"));
    Feeds->AddItem()->SetUnitName(QStringLiteral("BALES"));
    Page->Refresh();
    QStringList units;
    for (int i = 0; i < Page->edtUnits()->count(); ++i)
        units << Page->edtUnits()->itemText(i);
    EXPECT_EQ(units, (QStringList{"Bags", "bales", "big bales", "tonnes", "tonnes DM"}));
}

// Each entry is typed over the result of the one before: the empty text leaves "Hay bales"
// standing, and a name that starts with a digit is stored as typed.
TEST_F(FeedPage, ANameTakesACapitalFirstLetterAndAnEmptyNameIsIgnored)
{
    TypeIntoField(Page->edtName()->Editor(), QStringLiteral("hay bales"));
    EXPECT_EQ(Hay->Name(), "Hay bales");
    TypeIntoField(Page->edtName()->Editor(), QString());
    EXPECT_EQ(Hay->Name(), "Hay bales");
    TypeIntoField(Page->edtName()->Editor(), QStringLiteral("3 cut hay"));
    EXPECT_EQ(Hay->Name(), "3 cut hay");
}

TEST_F(FeedPage, TheClassSaysWhichFieldsAreOpen)
{
    // One row per class, and some columns stand for more than one widget: Energy also covers
    // utilisation, Yield both production costs, Delay the post-harvest choice, Price the automatic
    // buying box, and Residual both the tick box's visibility and the field. Calf feeds are left
    // to the next test.
    const struct
    {
        TFeedClass Class;
        const char* Note;
        bool DryMatter;
        bool Energy;
        bool Yield;
        bool Delay;
        bool Price;
        bool Residual;
    } cases[] = {{fcConserved, "", true, true, true, true, true, true},
                 {fcCashCrop, "Not available for feeding to animals.", false, false, true, false, true, true},
                 {fcFeed, "", true, true, true, true, true, true},
                 {fcForage, "No capital value (perishable).", true, true, true, true, false, true},
                 {fcBuyOnly, "", true, true, false, false, true, false}};
    for (const auto& c : cases) {
        Show(c.Class);
        const QString note = QLatin1String(c.Note);
        EXPECT_EQ(Page->lblFeeding()->isVisible(), !note.isEmpty()) << c.Class;
        if (!note.isEmpty()) {
            // The text matters only while the label is visible, so a class without a note is not
            // held to any particular text.
            EXPECT_EQ(Page->lblFeeding()->text(), note) << c.Class;
        }
        EXPECT_EQ(IsOpen(Page->edtDryMatter()), c.DryMatter) << c.Class;
        EXPECT_EQ(IsOpen(Page->edtEnergy()), c.Energy) << c.Class;
        EXPECT_EQ(IsOpen(Page->edtUtilisation()), c.Energy) << c.Class;
        // The casts give the braced list a single element type, the base class that IsOpen takes.
        for (const TEditPanel* field :
             {static_cast<TEditPanel*>(Page->edtYield()), static_cast<TEditPanel*>(Page->edtCostPerHa()),
              static_cast<TEditPanel*>(Page->edtCostPerUnit())})
            EXPECT_EQ(IsOpen(field), c.Yield) << c.Class;
        EXPECT_EQ(IsOpen(Page->edtFeedDelay()), c.Delay) << c.Class;
        EXPECT_EQ(Page->edtPostHarvest()->Enabled(), c.Delay) << c.Class;
        EXPECT_EQ(IsOpen(Page->edtCashPrice()), c.Price) << c.Class;
        EXPECT_EQ(Page->edtAutoBuy()->isEnabled(), c.Price) << c.Class;
        EXPECT_EQ(Page->cbxResidual()->isVisible(), c.Residual) << c.Class;
        EXPECT_EQ(IsOpen(Page->edtResidual()), c.Residual) << c.Class;
        // The item index is compared with the enum value itself, so the items of the class list
        // must stay in the order of TFeedClass.
        EXPECT_EQ(Page->edtFeedType()->ItemIndex(), static_cast<int>(c.Class));
        EXPECT_TRUE(Page->edtFeedType()->ReadOnly());
    }
}

TEST_F(FeedPage, TheMilkOfCalvesIsUsedWholeAndHasNoPrice)
{
    // This feed and the one below are set up alike apart from their names, yet only
    // "Colostrum/Milk" loses its price and speaks of whole milk. The energy suffix per litre is
    // common to both.
    TFeed* milk = Show(fcCalfFeed, QStringLiteral("Colostrum/Milk"));
    // Show has already loaded the page, so the flag needs a Refresh before the page can reflect
    // it.
    milk->SetIsMilk(true);
    Page->Refresh();
    EXPECT_EQ(Page->edtAutoBuy()->text(), "Use whole milk when needed");
    EXPECT_FALSE(Page->edtCashPrice()->isVisible());
    EXPECT_EQ(Page->edtEnergy()->Suffix(), "MJ/litre");
    EXPECT_FALSE(Page->edtDryMatter()->Enabled());
    EXPECT_TRUE(Page->edtName()->ReadOnly()) << "a calf feed keeps its name";

    TFeed* other = Show(fcCalfFeed, QStringLiteral("Milk Powder"));
    other->SetIsMilk(true);
    Page->Refresh();
    EXPECT_EQ(Page->edtEnergy()->Suffix(), "MJ/litre");
    EXPECT_EQ(Page->edtAutoBuy()->text(), "Automatically buy when needed");
    EXPECT_TRUE(Page->edtCashPrice()->isVisible());
    // Going back to an ordinary feed on the same page proves that the suffix and the read-only
    // name are set anew for each feed and not left over from the calf feed.
    Page->SetSelObject(Hay);
    EXPECT_EQ(Page->edtEnergy()->Suffix(), "MJ/kgDM");
    EXPECT_FALSE(Page->edtName()->ReadOnly());
}

// The tick box is the reverse of HasResidual: ticked means that the feed has no residual of its
// own. The click changes the feed directly, and the Refresh then closes the field.
TEST_F(FeedPage, UsingTheAverageFarmCoverClearsTheFeedsOwnResidual)
{
    ASSERT_TRUE(Hay->HasResidual());
    EXPECT_FALSE(Page->cbxResidual()->isChecked());
    EXPECT_TRUE(Page->edtResidual()->Enabled());
    QTest::mouseClick(Page->cbxResidual(), Qt::LeftButton);
    EXPECT_FALSE(Hay->HasResidual());
    Page->Refresh();
    EXPECT_TRUE(Page->cbxResidual()->isChecked());
    EXPECT_FALSE(Page->edtResidual()->Enabled());
}

// The residual field shows the feed's own residual, and nothing while the
// feed grazes to the farm's average cover; the residual it had comes back
// with the tick taken away.
TEST_F(FeedPage, TheResidualFieldShowsOnlyAResidualOfTheFeedsOwn)
{
    Hay->SetResidual(1500);
    Page->Refresh();
    // The expected text comes from the panel's own formatter, so the test does not depend on how
    // thousands are written.
    const QString own = FormatNumPanelValue(1500, 0);
    EXPECT_EQ(Page->edtResidual()->Text(), own);
    QTest::mouseClick(Page->cbxResidual(), Qt::LeftButton);
    ASSERT_FALSE(Hay->HasResidual());
    Page->Refresh();
    EXPECT_EQ(Page->edtResidual()->Text(), QString());
    EXPECT_FALSE(Page->edtResidual()->Enabled());
    TFeed* bought = Show(fcBuyOnly, QStringLiteral("Bought"));
    // Show turns the flag on, so it is turned off again here. The stored 900 makes sure that the
    // empty field follows from the flag and not from a residual of zero.
    bought->SetHasResidual(false);
    bought->SetResidual(900);
    Page->Refresh();
    EXPECT_EQ(Page->edtResidual()->Text(), QString()) << "a feed with none of its own";

    Page->SetSelObject(Hay);
    // The second click takes the tick away. The 1500 shows again, so clearing the flag must not
    // lose the number.
    QTest::mouseClick(Page->cbxResidual(), Qt::LeftButton);
    ASSERT_TRUE(Hay->HasResidual());
    Page->Refresh();
    EXPECT_EQ(Page->edtResidual()->Text(), own);
    TypeIntoField(Page->edtResidual()->Editor(), QStringLiteral("1200"));
    EXPECT_EQ(Hay->Residual(), 1200);
    Page->Refresh();
    EXPECT_EQ(Page->edtResidual()->Text(), FormatNumPanelValue(1200, 0));
}

TEST_F(FeedPage, NumbersAreWrittenThroughTheSettersThatDecideWhatIsStored)
{
    TypeIntoField(Page->edtDryMatter()->Editor(), QStringLiteral("80"));
    EXPECT_EQ(Hay->DM(), 80);
    // The counter is made after the valid 80 was typed, so the single beep belongs to the 120.
    TBeepCounter beeps;
    TypeIntoField(Page->edtDryMatter()->Editor(), QStringLiteral("120"));
    EXPECT_EQ(beeps.Count, 1);
    EXPECT_EQ(Hay->DM(), 100) << "a percentage is held to 100 with a beep";
    Page->Refresh();
    EXPECT_EQ(Page->edtDryMatter()->Value(), 100);
    // A price pasted is held to the most a unit costs, never to the float's
    // range.
    Page->edtCashPrice()->Editor()->setText(QStringLiteral("3e38"));
    // setText enters the text without key presses, as a paste does, and Validate then commits it.
    // 3e38 still fits in a float, whose limit is about 3.4e38, so a check against the type's range
    // alone would let it through; the price stored is 1e9.
    Page->edtCashPrice()->Validate();
    EXPECT_FLOAT_EQ(Hay->CashPrice(), 1e9f);
    TypeIntoField(Page->edtFeedDelay()->Editor(), QStringLiteral("21"));
    EXPECT_EQ(Hay->FeedDelay(), 21);
    TypeIntoField(Page->edtCashPrice()->Editor(), QStringLiteral("9.5"));
    EXPECT_FLOAT_EQ(Hay->CashPrice(), 9.5f);
    // Setting the index alone is not taken as an entry here; Validate follows to write it to the
    // feed.
    Page->edtPostHarvest()->SetItemIndex(0);
    Page->edtPostHarvest()->Validate();
    EXPECT_EQ(Hay->PostHarvest(), 0);
}

TEST_F(FeedPage, TheColourComesFromTheDialogAndACancelChangesNothing)
{
    // One answer for each click below, the empty one standing for Cancel. The dialog takes from
    // the front without checking, so a further click would need a further answer.
    std::deque<std::optional<TColor>> answers{0x123456, std::nullopt};
    std::vector<TColor> offered;
    Page->SetColorDialog([&](QWidget*, TColor Initial) {
        offered.push_back(Initial);
        const std::optional<TColor> answer = answers.front();
        answers.pop_front();
        return answer;
    });
    const TColor before = Hay->Color();
    QTest::mouseClick(Page->pnlColor(), Qt::LeftButton);
    EXPECT_EQ(Hay->Color(), 0x123456);
    // The first click changed the farm, so it is marked as saved again; any write made by the
    // cancelled dialog would then show.
    Farm->SetSaved(true);
    QTest::mouseClick(Page->pnlColor(), Qt::LeftButton);
    EXPECT_EQ(Hay->Color(), 0x123456);
    EXPECT_TRUE(Farm->Saved()) << "a cancelled dialog is no change";
    // The dialog must be offered the feed's current colour each time: the original at first, then
    // the one just chosen.
    EXPECT_EQ(offered, (std::vector<TColor>{before, 0x123456}));
}

TEST_F(FeedPage, ALockedPageIsReadOnly)
{
    // The lock takes effect at once; no Refresh comes before the checks.
    Page->SetLocked(true);
    for (const TEditPanel* field : std::initializer_list<const TEditPanel*>{
             Page->edtName(), Page->edtUnitSize(), Page->edtDryMatter(), Page->edtEnergy(),
             Page->edtCashPrice(), Page->edtYield(), Page->edtFeedDelay(), Page->edtCostPerHa(),
             Page->edtCostPerUnit(), Page->edtUtilisation(), Page->edtResidual()})
        EXPECT_TRUE(field->ReadOnly()) << field->objectName().toStdString();
    // A QCheckBox has no read-only state, so for it and the units combo box the lock shows as
    // disabled.
    EXPECT_FALSE(Page->edtUnits()->isEnabled());
    EXPECT_FALSE(Page->cbxResidual()->isEnabled());
}
