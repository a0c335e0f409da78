#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/app/NumberText.h"
#include "core/app/RuveloPersist.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/TransferOut.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/SaveMob.h"
#include "lite/tests/MobWizardTesting.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class LiteMobWizard : public TMobWizardTest
{
protected:
    template<class W> void Open(W& Wizard, TFarm* AFarm, TStoreObject* Edited = nullptr)
    {
        Wizard.SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        Wizard.SetOnSelectObject([this](TStoreObject* Sender) { Selected = Sender; });
        Wizard.SetSelObject(AFarm);
        if (Edited)
            Wizard.SetSubObject(Edited);
        Wizard.show();
    }
    // Types over the field and leaves it, which reads it.
    static void Type(QLineEdit& Edit, const QString& Text)
    {
        Edit.selectAll();
        QTest::keyClicks(&Edit, Text);
        emit Edit.editingFinished();
    }
    // Pastes over the field and leaves it.
    static void Paste(QLineEdit& Edit, const QString& Text)
    {
        QApplication::clipboard()->setText(Text);
        Edit.selectAll();
        Edit.paste();
        emit Edit.editingFinished();
    }
    static void Next(TFrameLiteMobWizard& Wizard) { QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton); }
    static void Prev(TFrameLiteMobWizard& Wizard) { QTest::mouseClick(Wizard.btnPrev1(), Qt::LeftButton); }
    static QStringList Items(const QComboBox& List)
    {
        QStringList items;
        for (int i = 0; i < List.count(); ++i)
            items << List.itemText(i);
        return items;
    }
    // Mixed-age ewes of the sample's sheep with their first mating ticked,
    // on the mating page.
    void ToMatingPage(TFrameLiteMobWizard& Wizard)
    {
        Open(Wizard, Farm);
        ChooseEntry(*Wizard.edtStockClass(), QStringLiteral("Ewes"));
        Next(Wizard);
        Type(*Wizard.edtStartNum(), QStringLiteral("200"));
        Next(Wizard);
        ASSERT_EQ(Wizard.PageIndex(), 2);
        QTest::mouseClick(Wizard.edtMated(1), Qt::LeftButton);
    }

    // The Lite view on the farm, as the main window hosts it.
    std::unique_ptr<TFrameRuveloLite> OpenLite(TFarm* AFarm)
    {
        Clock.AdvanceSeconds(1);
        auto view = std::make_unique<TFrameRuveloLite>();
        view->resize(1200, 800);
        view->show();
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(AFarm);
        return view;
    }
    // Clicks the node whose text begins with Text.
    static void ClickNode(QTreeWidget* Tree, const QString& Text) { ClickTreeNode(*Tree, Text); }

    int Closed = 0;
    TStoreObject* Selected = nullptr;
};

} // namespace

// The Lite view's task opens the wizard under its own undo step: the mob,
// its new enterprise and its young's mob go with one Undo.
TEST_F(LiteMobWizard, AddAMobFromTheLiteViewIsOneUndoStep)
{
    auto view = OpenLite(Empty);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Add a Mob"));
    auto* wizard = dynamic_cast<TFrameNewMob*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(0).Caption, "Add a Mob");
    ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewes"));
    Next(*wizard);
    Type(*wizard->edtStartNum(), QStringLiteral("200"));
    Next(*wizard);
    QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
    Next(*wizard);
    ChooseEntry(*wizard->edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(EmptyPlan->Enterprises().Count(), 1);
    EXPECT_EQ(EmptyPlan->Enterprises().Enterprises(0)->Mobs().Count(), 2);

    ASSERT_NE(view->Home()->GraphFrame(), nullptr) << "the new mob is current, with its graph";

    UndoLog.Ratify();
    // As the window undoes: the new mob's graph goes first.
    view->BeforeUndo();
    UndoLastStep();
    view->AfterUndo();
    EXPECT_EQ(EmptyPlan->Enterprises().Count(), 0);
    view->Refresh();
    EXPECT_EQ(view->Home()->GraphFrame(), nullptr);
}

TEST_F(LiteMobWizard, EditMobOpensTheWizardOnTheCurrentMob)
{
    auto view = OpenLite(Farm);
    ClickNode(view->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNode(view->TreeViewObjects(), QStringLiteral("Steers"));
    ClickNode(view->TreeViewTasks(), QStringLiteral("Edit Mob"));
    auto* wizard = dynamic_cast<TFrameEditMob*>(view->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->SubObject(), Steers);
    EXPECT_EQ(wizard->edtName()->text(), "Steers");
    EXPECT_EQ(UndoLog.Items(0).Caption, "Edit Mob");
}

// A plan with enterprises proposes the first; Next waits for a class.
TEST_F(LiteMobWizard, TheFirstEnterpriseIsProposedAndNextWaitsForAClass)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    EXPECT_EQ(wizard.Caption(), "Add Mob (1 of 2)");
    EXPECT_EQ(wizard.edtEnterprise()->currentText(), "Sheep");
    EXPECT_EQ(Items(*wizard.edtEnterprise()),
              (QStringList{"Sheep", "Beef", "<New Sheep Enterprise>", "<New Beef Enterprise>",
                           "<New Deer Enterprise>"}));
    EXPECT_TRUE(wizard.edtEntName()->isHidden());
    EXPECT_EQ(wizard.edtStockClass()->count(), 12);
    EXPECT_EQ(wizard.edtStockClass()->currentIndex(), -1);
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    EXPECT_FALSE(wizard.btnPrev1()->isEnabled());
    EXPECT_TRUE(wizard.edtAgeClass()->isHidden()) << "until a class is chosen";

    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    EXPECT_EQ(wizard.edtName()->text(), "Ewe Hoggets");
    EXPECT_EQ(wizard.edtAge1()->text(), "10");
    EXPECT_EQ(wizard.edtAge2()->text(), "22");
    EXPECT_EQ(wizard.edtAgeClass()->currentText(), "Replacement");
    EXPECT_EQ(wizard.Caption(), "Add Mob (1 of 3)") << "ewes can be mated";

    ChooseEntry(*wizard.edtEnterprise(), QStringLiteral("Beef"));
    EXPECT_EQ(wizard.edtStockClass()->count(), 14);
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "the class goes with the enterprise";
    ChooseEntry(*wizard.edtEnterprise(), QStringLiteral("<New Deer Enterprise>"));
    EXPECT_EQ(wizard.edtStockClass()->count(), 11);
    EXPECT_FALSE(wizard.edtEntName()->isHidden());
    EXPECT_EQ(wizard.edtEntName()->text(), "Deer");
}

// The class page of a new beef enterprise's bull calves, every row shown,
// at the usual text size and one step larger: no row is squeezed below
// its height nor cut off, the page scrolling where the wizard is shorter,
// and the greyed "Weaned at year start" still reads against the page.
TEST_F(LiteMobWizard, TheBullCalvesPageShowsEveryRowWholeAndItsGreyedTickReads)
{
    for (const int size : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "text size " << size);
        RuveloPersist().SetScreenText(size);
        TFrameNewMob wizard;
        Open(wizard, Farm);
        wizard.RefreshScale();
        ChooseEntry(*wizard.edtEnterprise(), QStringLiteral("<New Beef Enterprise>"));
        ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Bull Calves"));
        QTest::mouseClick(wizard.edtBornAtStart(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(wizard.grpWeaned()->isHidden());
        QWidget* page = wizard.grpWeaned()->parentWidget();
        auto* scroll = wizard.findChild<QScrollArea*>(QStringLiteral("PagesScroll"));
        ASSERT_NE(scroll, nullptr);
        for (QWidget* row : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!row->isVisibleTo(page))
                continue;
            SCOPED_TRACE(row->objectName().toStdString());
            EXPECT_TRUE(page->rect().contains(row->geometry()));
            EXPECT_GE(row->height(), row->minimumSizeHint().height());
        }
        for (QWidget* choice :
             {static_cast<QWidget*>(wizard.rbWeanedHere()), static_cast<QWidget*>(wizard.rbPurchased())})
            EXPECT_TRUE(wizard.grpWeaned()->contentsRect().contains(choice->geometry()))
                << "the group cuts its choice";
        EXPECT_EQ(scroll->verticalScrollBar()->isVisibleTo(scroll),
                  scroll->viewport()->height() < page->height());

        QCheckBox& weaned = *wizard.edtWeanedAtStart();
        ASSERT_FALSE(weaned.isEnabled());
        const QColor ink = weaned.palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor face = weaned.palette().color(QPalette::Disabled, QPalette::Window);
        EXPECT_GE(std::abs(ink.lightness() - face.lightness()), 60)
            << "the greyed caption vanishes into the page";
    }
    RuveloPersist().SetScreenText(8);
}

// A plan without enterprises proposes a new sheep enterprise; a new
// enterprise's name is made free of the plan's.
TEST_F(LiteMobWizard, WithoutEnterprisesANewSheepEnterpriseIsProposed)
{
    TFrameNewMob wizard;
    Open(wizard, Empty);
    EXPECT_EQ(wizard.edtEnterprise()->currentText(), "<New Sheep Enterprise>");
    EXPECT_EQ(wizard.edtEntName()->text(), "Sheep");
    EXPECT_FALSE(wizard.edtEntName()->isHidden());
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Rams"));
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.edtEntName()->clear();
    emit wizard.edtEntName()->textEdited(QString());
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "a new enterprise needs a name";

    TFrameNewMob beside;
    Open(beside, Farm);
    ChooseEntry(*beside.edtEnterprise(), QStringLiteral("<New Beef Enterprise>"));
    // The plan's unique names go on from the bare name to " 2".
    EXPECT_EQ(beside.edtEntName()->text(), "Beef 2");
}

// A new enterprise's and a mob's names are what they read: blanks alone are
// no enterprise name, which holds Next back as an empty one does, and names
// typed with blanks around them are saved without them.
TEST_F(LiteMobWizard, NamesAreSavedAsTheyReadAndBlanksAreNoName)
{
    TFrameNewMob wizard;
    Open(wizard, Empty);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    ASSERT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.edtEntName()->selectAll();
    QTest::keyClicks(wizard.edtEntName(), QStringLiteral("   "));
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "blanks are no name";
    QTest::keyClicks(wizard.edtEntName(), QStringLiteral("Hill Flock "));
    EXPECT_EQ(wizard.edtEntName()->text(), QStringLiteral("   Hill Flock ")) << "typing keeps its blanks";
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.edtName()->selectAll();
    QTest::keyClicks(wizard.edtName(), QStringLiteral(" Young Ewes  "));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("500"));
    Type(*wizard.edtStartWt(), QStringLiteral("50"));
    Next(wizard);
    Next(wizard);
    EXPECT_EQ(Closed, 1);
    TEnterpriseList& enterprises = EmptyPlan->Enterprises();
    ASSERT_EQ(enterprises.Count(), 1);
    EXPECT_EQ(enterprises.Enterprises(0)->Name(), QStringLiteral("Hill Flock"));
    ASSERT_EQ(enterprises.Enterprises(0)->Mobs().Count(), 1);
    EXPECT_EQ(enterprises.Enterprises(0)->Mobs().Mobs(0)->Names().ByCode(201407),
              QStringLiteral("Young Ewes"));
}

// Ages typed: the start age is at least 1 while it is asked for; the end age
// sets it 12 months back. Young of the year take a birth month, and cattle
// are weaned 154 days after its start.
TEST_F(LiteMobWizard, AgesAndBirthMonthsSetTheStartAge)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Type(*wizard.edtAge1(), QStringLiteral("0"));
    EXPECT_EQ(wizard.NewMob().StartAge, 1);
    EXPECT_EQ(wizard.edtAge1()->text(), "1");
    EXPECT_EQ(wizard.edtAge2()->text(), "13");
    Type(*wizard.edtAge2(), QStringLiteral("30"));
    EXPECT_EQ(wizard.NewMob().StartAge, 18);
    EXPECT_EQ(wizard.edtAge1()->text(), "18");
    UI.Entries.clear();
    Paste(*wizard.edtAge1(), QStringLiteral("1x5"));
    EXPECT_EQ(UI.Messages(), std::vector<QString>{QStringLiteral("\"1x5\" is not a valid number")})
        << "a pasted text is read when the field is left";
    EXPECT_EQ(wizard.edtAge1()->text(), "18");
    EXPECT_EQ(wizard.NewMob().StartAge, 18);

    ChooseEntry(*wizard.edtEnterprise(), QStringLiteral("Beef"));
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Heifer Calves"));
    EXPECT_FALSE(wizard.edtBirthMonth()->isHidden());
    EXPECT_TRUE(wizard.edtAge1()->isHidden());
    EXPECT_EQ(Items(*wizard.edtBirthMonth()).first(), "Jul 14");
    EXPECT_EQ(wizard.edtBirthMonth()->currentIndex(), 2);
    wizard.edtBirthMonth()->setCurrentIndex(3);
    emit wizard.edtBirthMonth()->activated(3);
    EXPECT_EQ(wizard.NewMob().StartAge, -3);
    EXPECT_EQ(wizard.NewMob().WeanDate, EncodeDate(2014, 10, 1) + 154);
}

// The number fields take only the keys a number of theirs is typed with:
// digits (and one decimal point in a weight), so no minus sign reaches an
// age or a count. A key refused is seen at once and changes nothing; the
// field holds what it shows.
TEST_F(LiteMobWizard, OnlyDigitsAndOneDecimalPointReachTheNumberFields)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Type(*wizard.edtAge1(), QStringLiteral("-5"));
    EXPECT_EQ(wizard.edtAge1()->text(), "5");
    const int startAge = wizard.NewMob().StartAge;
    Type(*wizard.edtAge1(), QStringLiteral("5"));
    EXPECT_EQ(wizard.NewMob().StartAge, startAge) << "as if the minus had not been typed";
    EXPECT_GE(startAge, 0);
    Next(wizard);
    struct TCase
    {
        QLineEdit* Edit;
        const char* Typed;
        const char* Shown;
    };
    for (const TCase& c :
         {TCase{wizard.edtStartNum(), "-3.0e2x", "302"}, TCase{wizard.edtStartWt(), "-4.5.6e", "4.56"},
          TCase{wizard.edtStartFwt(), "2..5-", "2.5"}}) {
        UI.Entries.clear();
        Type(*c.Edit, QLatin1String(c.Typed));
        EXPECT_EQ(c.Edit->text(), QLatin1String(c.Shown)) << c.Typed;
        EXPECT_TRUE(UI.Messages().empty()) << c.Typed;
    }
    EXPECT_EQ(wizard.NewMob().StartNum, 302);
    EXPECT_FLOAT_EQ(wizard.NewMob().StartLwt, 4.56f);
    // A selected point is typed over.
    wizard.edtStartWt()->setSelection(1, 1);
    QTest::keyClicks(wizard.edtStartWt(), QStringLiteral("."));
    EXPECT_EQ(wizard.edtStartWt()->text(), "4.56");
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    QTest::mouseClick(wizard.edtMated(2), Qt::LeftButton);
    Type(*wizard.edtWeanPct(2), QStringLiteral("-12.0"));
    EXPECT_EQ(wizard.edtWeanPct(2)->text(), "120");
    EXPECT_EQ(wizard.NewMob().WeanPct2, 120);
}

// Ewe hoggets into a new enterprise: no mating ticked, so the mating page
// creates the mob; the wizard closes and reports it.
TEST_F(LiteMobWizard, ANewMobIsBuiltOnTheLastPage)
{
    TFrameNewMob wizard;
    Open(wizard, Empty);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Next(wizard);
    EXPECT_EQ(wizard.PageIndex(), 1);
    EXPECT_EQ(wizard.Caption(), "Add Mob (2 of 3)");
    EXPECT_TRUE(wizard.btnPrev1()->isEnabled());
    EXPECT_EQ(wizard.edtStartFwt()->text(), "1.6");
    EXPECT_EQ(wizard.edtShearDate(1)->isHidden(), true) << "unticked: its placeholder";
    Type(*wizard.edtStartNum(), QStringLiteral("500"));
    const QString weight = wizard.edtStartWt()->text();
    Paste(*wizard.edtStartWt(), QStringLiteral("5x0.5.5"));
    EXPECT_EQ(UI.Messages().back(), "\"5x0.5.5\" is not a valid number");
    EXPECT_EQ(wizard.edtStartWt()->text(), weight) << "the weight shown before the typing";
    Type(*wizard.edtStartWt(), QStringLiteral("50"));
    EXPECT_EQ(Empty->Plans().Plans(0)->Enterprises().Count(), 0) << "nothing written yet";
    Next(wizard);
    EXPECT_EQ(wizard.PageIndex(), 2);
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Mob");
    EXPECT_TRUE(wizard.edtMated(1)->isEnabled()) << "hoggets of 10 months can have been mated";
    Next(wizard);

    EXPECT_EQ(Closed, 1);
    TEnterpriseList& enterprises = EmptyPlan->Enterprises();
    ASSERT_EQ(enterprises.Count(), 1);
    EXPECT_EQ(enterprises.Enterprises(0)->Name(), "Sheep");
    TMob* mob = enterprises.Enterprises(0)->Mobs().FindByName(QStringLiteral("Ewe Hoggets"), 201407);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(Selected, mob);
    EXPECT_EQ(wizard.SubObject(), mob);
    EXPECT_EQ(mob->Events().Initial().Adult().Number(), 500);
    EXPECT_FLOAT_EQ(mob->Events().Initial().Adult().LiveWt(), 50);
}

// Young of the year weaned on the farm: the numbers page asks for the wean
// date and the number weaned; the mob opens empty and weans in.
TEST_F(LiteMobWizard, YoungWeanedOnTheFarmAreWeanedIn)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Lambs"));
    EXPECT_FALSE(wizard.edtBornAtStart()->isChecked());
    EXPECT_FALSE(wizard.edtWeanedAtStart()->isEnabled()) << "not born yet";
    EXPECT_FALSE(wizard.grpWeaned()->isHidden());
    EXPECT_TRUE(wizard.rbPurchased()->isChecked());
    wizard.rbWeanedHere()->click();
    EXPECT_TRUE(wizard.NewMob().ToBeWeaned);
    Next(wizard);
    EXPECT_FALSE(wizard.edtWeanDate()->isHidden());
    EXPECT_TRUE(wizard.pnlPurchaseHelp()->isHidden());
    EXPECT_TRUE(wizard.edtStartFwt()->isHidden());
    wizard.edtWeanDate()->SetDate(EncodeDate(2015, 1, 15));
    Type(*wizard.edtStartNum(), QStringLiteral("300"));
    Next(wizard);
    EXPECT_FALSE(wizard.edtMated(1)->isEnabled()) << "too young";
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Mob");
    Next(wizard);
    ASSERT_EQ(Closed, 1);
    auto* lambs = dynamic_cast<TMob*>(Selected);
    ASSERT_NE(lambs, nullptr);
    EXPECT_EQ(lambs->Events().Initial().Adult().Number(), 0);
    const TMobEvent* weanIn = lambs->Events().All().FindByType(etWeanIn);
    ASSERT_NE(weanIn, nullptr);
    EXPECT_EQ(weanIn->EventDate(), EncodeDate(2015, 1, 15));

    TFrameNewMob bought;
    Open(bought, Farm);
    ChooseEntry(*bought.edtStockClass(), QStringLiteral("Ewe Lambs"));
    Next(bought);
    EXPECT_FALSE(bought.pnlPurchaseHelp()->isHidden()) << "purchased in: numbers are typed later";
    EXPECT_TRUE(bought.edtStartNum()->isHidden());
}

// Hoggets of six months at the start could not have been mated before it:
// the first mating is offered only once they are older.
TEST_F(LiteMobWizard, TheFirstMatingFollowsTheAgeOfThePagesBefore)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Type(*wizard.edtAge1(), QStringLiteral("6"));
    Next(wizard);
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    EXPECT_FALSE(wizard.edtMated(1)->isEnabled());
    EXPECT_TRUE(wizard.NewMob().NoFirstMating);
    EXPECT_EQ(wizard.NewMob().MateDate1, EncodeDate(2015, 1, 1));
    Prev(wizard);
    Prev(wizard);
    Type(*wizard.edtAge1(), QStringLiteral("30"));
    Next(wizard);
    Next(wizard);
    EXPECT_TRUE(wizard.edtMated(1)->isEnabled());
    EXPECT_FALSE(wizard.NewMob().NoFirstMating);
}

// A male mob cannot be mated: the numbers page creates it.
TEST_F(LiteMobWizard, AMaleMobIsCreatedFromTheNumbersPage)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Rams"));
    EXPECT_EQ(wizard.edtAgeClass()->currentText(), "Mixed Age");
    Next(wizard);
    EXPECT_EQ(wizard.Caption(), "Add Mob (2 of 2)");
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Mob");
    EXPECT_FALSE(wizard.edtStartFwt()->isHidden());
    Next(wizard);
    EXPECT_EQ(Closed, 1);
    EXPECT_NE(Sheep->Mobs().FindByName(QStringLiteral("Rams"), 201407), nullptr);
}

// A mating ticked predicts the young; each group gets a page, females
// first, and the last page creates the mobs asked for.
TEST_F(LiteMobWizard, EachGroupOfYoungHasItsPageAndTheLastCreatesTheMobs)
{
    Lambs->SetMixedAge(false);
    TFrameNewMob wizard;
    ToMatingPage(wizard);
    EXPECT_FALSE(wizard.edtMateDate(1)->isHidden());
    EXPECT_EQ(wizard.edtMateDate(1)->Date(), EncodeDate(2014, 3, 15));
    EXPECT_EQ(wizard.edtWeanDateN(1)->Date(), EncodeDate(2014, 12, 15));
    EXPECT_EQ(wizard.edtWeanPct(1)->text(), "125");
    EXPECT_EQ(wizard.NewMob().TargetWeanNumber, 250);
    EXPECT_EQ(wizard.Caption(), "Add Mob (3 of 5)");
    EXPECT_EQ(wizard.btnNext1()->text(), "Next >>");

    Next(wizard);
    EXPECT_EQ(wizard.PageIndex(), 3);
    EXPECT_EQ(wizard.Caption(), "Add Mob (4 of 5)");
    EXPECT_EQ(wizard.lblOffspring()->text(), "Female Lambs");
    EXPECT_EQ(wizard.edtNumAvailable()->Caption(), "Female Lambs Available");
    EXPECT_EQ(wizard.edtNumAvailable()->AsInteger(), 125);
    EXPECT_EQ(wizard.edtNumWeaned()->AsInteger(), 125);
    EXPECT_EQ(wizard.edtMobs()->Text(), "<None>");
    EXPECT_EQ(wizard.edtMobs()->Items().last(), "<New Mixed Sex Mob>");
    // The sample's young ewes, by their name at the run's end, take weaned
    // young; the adult ewes do not.
    EXPECT_TRUE(wizard.edtMobs()->Items().contains(QStringLiteral("Hoggets")));
    EXPECT_FALSE(wizard.edtMobs()->Items().contains(QStringLiteral("Ewes")));
    EXPECT_FALSE(wizard.edtMobName()->Enabled());
    ChooseEntry(*wizard.edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    EXPECT_TRUE(wizard.edtMobName()->Enabled());
    EXPECT_EQ(wizard.edtMobName()->Text(), "Ewe Lambs");
    EXPECT_EQ(wizard.edtMobCategory()->Text(), "Replacement");
    EXPECT_EQ(wizard.lblDetails()->text(), "Mob Details at 15 Dec 14");
    EXPECT_EQ(wizard.edtOffspringMobNum()->AsInteger(), 125);

    Next(wizard);
    EXPECT_EQ(wizard.Caption(), "Add Mob (5 of 5)");
    EXPECT_EQ(wizard.lblOffspring()->text(), "Male Lambs");
    EXPECT_EQ(wizard.edtMobs()->Items().at(wizard.edtMobs()->ItemCount() - 3), "<New Ram Lambs Mob>");
    EXPECT_EQ(wizard.edtMobs()->Items().at(wizard.edtMobs()->ItemCount() - 2), "<New Wether Lambs Mob>");
    EXPECT_FALSE(wizard.edtMobs()->Items().contains(QStringLiteral("Ewe Lambs [New]"))) << "a female mob";
    EXPECT_EQ(wizard.btnNext1()->text(), "Create Mobs") << "the ewe lambs' mob is new";
    Prev(wizard);
    EXPECT_EQ(wizard.lblOffspring()->text(), "Female Lambs");
    Next(wizard);
    const int mobs = Sheep->Mobs().Count();
    Next(wizard);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Sheep->Mobs().Count(), mobs + 2);
    TMob* lambs = Sheep->Mobs().FindByName(QStringLiteral("Ewe Lambs"), 201407);
    ASSERT_NE(lambs, nullptr);
    EXPECT_FALSE(lambs->Finishing());
}

// Young taken off a group make a group of their own, whose page follows;
// Next on the mating page merges them back.
TEST_F(LiteMobWizard, LoweringAGroupAddsOneThatTheMatingPageMergesBack)
{
    TFrameNewMob wizard;
    ToMatingPage(wizard);
    Next(wizard);
    wizard.edtNumWeaned()->SetValue(100);
    wizard.edtNumWeaned()->Validate();
    ASSERT_EQ(wizard.NewMob().FemaleMobs().Count(), 2);
    EXPECT_EQ(wizard.NewMob().FemaleMobs().Offspring(1)->Number(), 25);
    EXPECT_EQ(wizard.Caption(), "Add Mob (4 of 6)");
    Next(wizard);
    EXPECT_EQ(wizard.lblOffspring()->text(), "Female Lambs");
    EXPECT_EQ(wizard.edtNumAvailable()->AsInteger(), 25);
    Prev(wizard);
    Prev(wizard);
    EXPECT_EQ(wizard.PageIndex(), 2);
    Next(wizard);
    EXPECT_EQ(wizard.NewMob().FemaleMobs().Count(), 1);
    EXPECT_EQ(wizard.NewMob().FemaleMobs().Offspring(0)->Number(), 125);
}

// One young weaned: a single group, so the mating page saves at once.
TEST_F(LiteMobWizard, ASingleGroupIsSavedFromTheMatingPage)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewes"));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("1"));
    Next(wizard);
    QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
    Type(*wizard.edtWeanPct(1), QStringLiteral("100"));
    QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
    QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
    EXPECT_EQ(wizard.NewMob().MaxIndex(), 0);
    Next(wizard);
    EXPECT_EQ(Closed, 1);
    TMob* ewes = Sheep->Mobs().FindByName(QStringLiteral("Ewes 2"), 201407);
    ASSERT_NE(ewes, nullptr);
    int transfers = 0;
    for (int i = 0; i < ewes->Events().Count(); ++i)
        transfers += dynamic_cast<TTransferOut*>(ewes->Events().Events(i)) ? 1 : 0;
    EXPECT_EQ(transfers, 1);
}

// A male deer group: the stag fawns' entry, then the mixed one; "<None>"
// keeps the group without a destination.
TEST_F(LiteMobWizard, AMaleDeerListEndsWithStagFawnsAndMixedSex)
{
    TFrameNewMob wizard;
    Open(wizard, Empty);
    ChooseEntry(*wizard.edtEnterprise(), QStringLiteral("<New Deer Enterprise>"));
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Hinds"));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("100"));
    Next(wizard);
    QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
    ASSERT_EQ(wizard.NewMob().MaxIndex(), 1);
    Next(wizard);
    Next(wizard);
    EXPECT_EQ(wizard.lblOffspring()->text(), "Male Fawns");
    EXPECT_EQ(wizard.edtMobs()->Items(),
              (QStringList{"<None>", "<New Stag Fawns Mob>", "<New Mixed Sex Mob>"}));
    ChooseEntry(*wizard.edtMobs(), QStringLiteral("<New Stag Fawns Mob>"));
    EXPECT_EQ(wizard.NewMob().SelOffspring()->MobType(), otNewNeuter);
    EXPECT_EQ(wizard.edtMobName()->Text(), "Stag Fawns");
    ChooseEntry(*wizard.edtMobs(), QStringLiteral("<None>"));
    EXPECT_TRUE(wizard.NewMob().SelOffspring()->IsNone());
    EXPECT_FALSE(wizard.edtOffspringMobNum()->Enabled());
}

// Cancel on any page leaves the farm as it was.
TEST_F(LiteMobWizard, CancelWritesNothing)
{
    const int mobs = Sheep->Mobs().Count();
    TFrameNewMob wizard;
    ToMatingPage(wizard);
    Next(wizard);
    QTest::mouseClick(wizard.btnCancel1(), Qt::LeftButton);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Selected, nullptr);
    EXPECT_EQ(Sheep->Mobs().Count(), mobs);
    EXPECT_TRUE(Farm->Saved());
}

// Pasted text that is no number is refused with the message that quotes
// it; the template keeps its number.
TEST_F(LiteMobWizard, PastedTextThatIsNoNumberIsRefused)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("300"));
    Paste(*wizard.edtStartNum(), QStringLiteral("3OO"));
    EXPECT_EQ(wizard.NewMob().StartNum, 300);
    ASSERT_FALSE(UI.Messages().empty());
    EXPECT_EQ(UI.Messages().back(), "\"3OO\" is not a valid number");
    EXPECT_EQ(wizard.edtStartNum()->text(), "300");
}

// A number the mob cannot keep is refused with the message that quotes it,
// and the template keeps what it had: a start number beyond 32 bits (it had
// wrapped to a mob of no head), beyond a head count's most or below none, a
// start weight beyond the float's range or above the mature weight that the
// mob's opening would cut it to, wool past what a fleece weighs, and a
// weaning percentage beyond 32 bits.
TEST_F(LiteMobWizard, ANumberTheMobCannotKeepIsRefusedWithItsMessage)
{
    TFrameNewMob wizard;
    Open(wizard, Farm);
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewe Hoggets"));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("300"));
    Type(*wizard.edtStartWt(), QStringLiteral("45"));
    Type(*wizard.edtStartFwt(), QStringLiteral("2"));
    const TMobTemplate& kept = wizard.NewMob();
    const float mature = WizardMatureLwt(kept, nullptr);
    ASSERT_GT(mature, 45);
    const QString above = FormatFloat(QStringLiteral("0"), std::ceil(mature) + 1);
    struct TCase
    {
        QLineEdit* Edit;
        QString Pasted;
        QString Message;
    };
    const TCase cases[] = {
        {wizard.edtStartNum(), QStringLiteral("99999999999"),
         QStringLiteral("\"99999999999\" is out of range (at most 1000000)")},
        {wizard.edtStartWt(), QStringLiteral("1e39"),
         QStringLiteral("\"1e39\" is out of range (at most %1)")
             .arg(FormatFloat(QStringLiteral("0.####"), mature))},
        {wizard.edtStartWt(), above,
         QStringLiteral("\"%1\" is out of range (at most %2)")
             .arg(above, FormatFloat(QStringLiteral("0.####"), mature))},
        {wizard.edtStartFwt(), QStringLiteral("99999999999"),
         QStringLiteral("\"99999999999\" is out of range (at most 100)")},
        {wizard.edtStartNum(), QStringLiteral("900000000"),
         QStringLiteral("\"900000000\" is out of range (at most 1000000)")},
        {wizard.edtStartNum(), QStringLiteral("-5"), QStringLiteral("\"-5\" is out of range (at least 0)")},
    };
    for (const TCase& c : cases) {
        UI.Entries.clear();
        Paste(*c.Edit, c.Pasted);
        EXPECT_EQ(UI.Messages(), std::vector<QString>{c.Message}) << c.Pasted.toStdString();
        EXPECT_EQ(kept.StartNum, 300);
        EXPECT_FLOAT_EQ(kept.StartLwt, 45);
        EXPECT_EQ(kept.StartFwt, 20);
    }
    EXPECT_EQ(wizard.edtStartNum()->text(), "300") << "the field shows what the mob keeps";

    // The events after the last message run, as they do before the user's
    // next click: until then the click that left a field refused would
    // keep the page.
    QCoreApplication::processEvents();
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    QTest::mouseClick(wizard.edtMated(2), Qt::LeftButton);
    Type(*wizard.edtWeanPct(2), QStringLiteral("120"));
    UI.Entries.clear();
    Paste(*wizard.edtWeanPct(2), QStringLiteral("99999999999"));
    EXPECT_EQ(UI.Messages(),
              std::vector<QString>{QStringLiteral("\"99999999999\" is out of range (at most 1000)")});
    EXPECT_EQ(kept.WeanPct2, 120);
}

// Editing a mob and changing nothing: the last page closes and writes
// nothing; a change saves.
TEST_F(LiteMobWizard, AnUnchangedEditCloses)
{
    TFrameEditMob wizard;
    Open(wizard, Farm, Steers);
    EXPECT_EQ(wizard.Caption(), "Edit Mob (1 of 2)");
    EXPECT_FALSE(wizard.edtEnterprise()->isEnabled());
    EXPECT_TRUE(wizard.edtStockClass()->isHidden());
    EXPECT_EQ(wizard.edtName()->text(), "Steers");
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    Next(wizard);
    EXPECT_EQ(wizard.btnNext1()->text(), "Close");
    Next(wizard);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Selected, Steers);
    EXPECT_TRUE(Farm->Saved());

    TFrameEditMob changed;
    Open(changed, Farm, Steers);
    Next(changed);
    Type(*changed.edtStartNum(), QStringLiteral("60"));
    EXPECT_EQ(changed.btnNext1()->text(), "Save Changes");
    Next(changed);
    EXPECT_EQ(Steers->Events().Initial().Adult().Number(), 60);
}

// The Lite sample's breeding ewes and cows as the farm holds them: pregnant
// or lactating at the start by their one mating seen a year back (it had
// been read as the next year's mating, so no weaning fell in the year and a
// save lost the young), mated during the year, and their young weaned into
// the enterprise's mobs. A start weight changed and saved keeps all of it.
TEST_F(LiteMobWizard, TheSampleDamsAreShownAsTheFarmHoldsThem)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    const TEnterpriseList& enterprises = sample->Plans().ActualOrPlan()->Enterprises();
    struct TCase
    {
        int Enterprise;
        const char* Mated1;
        const char* Weaned1;
        const char* Mated2;
        const char* Weaned2;
        QStringList Young;
        const char* Weight;
    };
    for (const TCase& c : {TCase{0,
                                 "16 Mar 2012",
                                 "08 Dec 2012",
                                 "16 Mar 2013",
                                 "08 Dec 2013",
                                 {"Female Lambs: Ewe Lambs", "Male Lambs: Mixed Lambs"},
                                 "65.5"},
                           TCase{2,
                                 "20 Nov 2011",
                                 "04 Apr 2013",
                                 "20 Nov 2012",
                                 "04 Apr 2014",
                                 {"Female Calves: Heifer Calves", "Male Calves: Steer Calves"},
                                 "501"}}) {
        TEnterprise& enterprise = *enterprises.Enterprises(c.Enterprise);
        TMob& dams = *enterprise.Mobs().Mobs(0);
        SCOPED_TRACE(enterprise.Name().toStdString());
        const auto held = [&enterprise] {
            QStringList mobs;
            // When each mob holds animals.
            for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
                TMob& mob = *enterprise.Mobs().Mobs(m);
                QString held = mob.Name() + QLatin1Char(' ');
                for (int i = 0; i < mob.MobPeriods().Count(); ++i)
                    held += mob.MobPeriods().Periods(i)->Number() > 0 ? QLatin1Char('+') : QLatin1Char('0');
                mobs << held;
            }
            return mobs;
        };
        const QStringList before = held();
        TFrameEditMob wizard;
        Open(wizard, sample, &dams);
        Next(wizard);
        Type(*wizard.edtStartWt(), QLatin1String(c.Weight));
        Next(wizard);
        ASSERT_EQ(wizard.PageIndex(), 2);
        EXPECT_TRUE(wizard.edtMated(1)->isChecked());
        EXPECT_EQ(wizard.edtMateDate(1)->text(), c.Mated1);
        EXPECT_EQ(wizard.edtWeanDateN(1)->text(), c.Weaned1);
        EXPECT_TRUE(wizard.edtMated(2)->isChecked());
        EXPECT_EQ(wizard.edtMateDate(2)->text(), c.Mated2);
        EXPECT_EQ(wizard.edtWeanDateN(2)->text(), c.Weaned2);
        QStringList young;
        for (Next(wizard); wizard.PageIndex() == 3 && Closed == 0; Next(wizard))
            young << wizard.lblOffspring()->text() + QStringLiteral(": ") + wizard.edtMobs()->Text();
        EXPECT_EQ(young, c.Young);
        EXPECT_EQ(Closed, 1);
        EXPECT_EQ(held(), before) << "the young of the year are still weaned";
        Closed = 0;
    }
}

// What an edited mob's figures are given by another mob's run is shown but
// not offered, with the reason: the ewe hoggets are last year's ewe lambs,
// the ewe lambs are weaned from the ewes, and a long-term mixed-age mob's
// fleece at the start is what its year leaves (the rams' 0.5 kg, which no
// edit of theirs changes).
TEST_F(LiteMobWizard, WhatAnotherMobsRunGivesIsShownNotOffered)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TMobList& mobs = sample->Plans().ActualOrPlan()->Enterprises().Enterprises(0)->Mobs();
    struct TCase
    {
        const char* Mob;
        const char* Ages;
        const char* Start;
        QList<QLineEdit*> (*Fixed)(TFrameLiteMobWizard&);
        QList<QLineEdit*> (*Offered)(TFrameLiteMobWizard&);
    };
    for (const TCase& c :
         {TCase{"Ewe Hoggets", "Ewe Hoggets are last year's Ewe Lambs, a year older.",
                "Ewe Hoggets start the year as Ewe Lambs end it.",
                [](TFrameLiteMobWizard& W) {
                    return QList<QLineEdit*>{W.edtStartNum(), W.edtStartWt(), W.edtStartFwt()};
                },
                [](TFrameLiteMobWizard&) { return QList<QLineEdit*>{}; }},
          TCase{"Ewe Lambs", nullptr,
                "Ewe Lambs are weaned from Ewes: the wean date, number and weight follow the mating of Ewes.",
                [](TFrameLiteMobWizard& W) {
                    return QList<QLineEdit*>{W.edtWeanDate(), W.edtStartNum(), W.edtStartWt()};
                },
                [](TFrameLiteMobWizard&) { return QList<QLineEdit*>{}; }},
          TCase{"Rams", nullptr,
                "The wool on the back at the start is what the year's growth and shearings leave.",
                [](TFrameLiteMobWizard& W) { return QList<QLineEdit*>{W.edtStartFwt()}; },
                [](TFrameLiteMobWizard& W) {
                    return QList<QLineEdit*>{W.edtStartNum(), W.edtStartWt()};
                }}}) {
        SCOPED_TRACE(c.Mob);
        TMob* mob = mobs.FindByName(QLatin1String(c.Mob), 201207);
        ASSERT_NE(mob, nullptr);
        TFrameEditMob wizard;
        Open(wizard, sample, mob);
        EXPECT_EQ(wizard.lblAgesFixed()->isVisible(), c.Ages != nullptr);
        if (c.Ages) {
            EXPECT_EQ(wizard.lblAgesFixed()->text(), c.Ages);
            EXPECT_FALSE(wizard.edtAge1()->isEnabled());
        }
        Next(wizard);
        EXPECT_TRUE(wizard.lblStartFixed()->isVisible());
        EXPECT_EQ(wizard.lblStartFixed()->text(), c.Start);
        for (QLineEdit* field : c.Fixed(wizard)) {
            EXPECT_TRUE(field->isVisible()) << field->objectName().toStdString();
            EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
        }
        for (QLineEdit* field : c.Offered(wizard))
            EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
        wizard.btnCancel1()->click();
    }

    // The rams' start weight changed keeps their wool growth: the fleece
    // they open with reads as before when the wizard opens again.
    TMob* rams = mobs.FindByName(QStringLiteral("Rams"), 201207);
    {
        TFrameEditMob wizard;
        Open(wizard, sample, rams);
        Next(wizard);
        EXPECT_EQ(wizard.edtStartFwt()->text(), "0.5");
        Type(*wizard.edtStartWt(), QStringLiteral("73"));
        EXPECT_EQ(wizard.btnNext1()->text(), "Save Changes");
        Next(wizard);
    }
    TFrameEditMob again;
    Open(again, sample, rams);
    Next(again);
    EXPECT_EQ(again.edtStartWt()->text(), "73.0");
    EXPECT_EQ(again.edtStartFwt()->text(), "0.5");
}

// The picture in docs: page 4 of a new ewe mob on the sample farm. Made
// only when RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(LiteMobWizard, Screenshot)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TFrameNewMob wizard;
    Open(wizard, sample);
    ASSERT_TRUE(WaitForExposed(&wizard));
    ChooseEntry(*wizard.edtStockClass(), QStringLiteral("Ewes"));
    Next(wizard);
    Type(*wizard.edtStartNum(), QStringLiteral("1500"));
    Type(*wizard.edtStartWt(), QStringLiteral("62"));
    Next(wizard);
    QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
    Next(wizard);
    ChooseEntry(*wizard.edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    Keep(Grab(wizard), QStringLiteral("mob-wizard"));
}
