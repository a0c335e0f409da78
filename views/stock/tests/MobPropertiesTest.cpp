#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/prices/ContractLists.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "livestock/MobClass.h"
#include "livestock/mob/Sheep.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameMobProperties.h"
#include "views/stock/tests/EventsTesting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The mob properties view alone in a window, on the fixture's farm: the
// ewes are a flock of one age, born with the run's start age of 18 months.
class MobProperties : public TEventsTest
{
protected:
    MobProperties()
    {
        Ewes->SetMixedAge(false);
        Ewes->SetStartAge(18);
        Ewes->Events().Initial().SetBaseNumber(300);
        auto* layout = new QVBoxLayout(&Window);
        layout->setContentsMargins(0, 0, 0, 0);
        Window.resize(700, 560);
    }
    ~MobProperties() override { delete View; }

    TFrameMobProperties* Open(TMob* Mob)
    {
        if (!View) {
            View = new TFrameMobProperties(&Window);
            Window.layout()->addWidget(View);
            Window.show();
        }
        View->SetSelObject(Mob);
        return View;
    }
    static void Type(TNumPanel* Field, const QString& Text)
    {
        Field->Editor()->setText(Text);
        Field->Validate();
    }
    static void Choose(TListPanel* Field, const QString& Item)
    {
        ASSERT_GE(Field->Items().indexOf(Item), 0) << Item.toStdString();
        Field->SetItemIndex(Field->Items().indexOf(Item));
        Field->NotifyChange();
        Field->Validate();
    }
    void MakeLongTerm()
    {
        Farm->General().SetLongTerm(true);
        Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
        Hoggets->SetMixedAge(false);
        Hoggets->SetStartAge(6);
    }

    QWidget Window;
    TFrameMobProperties* View = nullptr;
    TMob* Hoggets = nullptr;
};

// "Aged From" belongs to long-term farms and to mobs of one age; a mob aged
// from another takes that mob's sex, breeds and wool and keeps its ages.
TEST_F(MobProperties, AgedFromFollowsTheFarmAndTheOtherMob)
{
    auto* view = Open(Ewes);
    EXPECT_FALSE(view->edtOpenState()->isVisible()) << "a short-term farm";

    MakeLongTerm();
    view->Refresh();
    ASSERT_TRUE(view->edtOpenState()->isVisible());
    EXPECT_EQ(view->edtOpenState()->Text(), QStringLiteral("None"));
    EXPECT_TRUE(view->edtOpenState()->Items().contains(QStringLiteral("Hoggets")));

    auto* hoggets = static_cast<TSheep*>(Hoggets);
    hoggets->MobClass().DamBreed()->SetBreed(brCoopworth);
    hoggets->MobClass().SireBreed()->SetBreed(brTexel);
    hoggets->SetWoolType(wtSuperFine);
    Choose(view->edtOpenState(), QStringLiteral("Hoggets"));
    EXPECT_EQ(Ewes->OtherMob(), Hoggets);
    EXPECT_EQ(Ewes->OpenState(), osAged);
    // The mob ages from a mob of another sex only in an old file.
    Hoggets->MobClass().Sex()->SetSex(sxWether);
    view->Refresh();
    EXPECT_EQ(Ewes->Sex(), sxWether);
    EXPECT_EQ(Ewes->MobClass().DamBreed()->Breed(), brCoopworth);
    EXPECT_EQ(Ewes->MobClass().SireBreed()->Breed(), brTexel);
    EXPECT_EQ(static_cast<TSheep*>(Ewes)->WoolType(), wtSuperFine);
    EXPECT_EQ(view->edtOpenState()->Text(), QStringLiteral("Hoggets"));
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{view->edtStartAge(), view->edtEndAge(),
                                                                view->edtSireBreed(), view->edtDamBreed()})
        EXPECT_TRUE(field->ReadOnly()) << field->objectName().toStdString();
    EXPECT_FALSE(view->SpinBirthMonth()->isEnabled());
    EXPECT_FALSE(view->edtMixedAge()->isEnabled());
    EXPECT_EQ(view->edtSex()->Text(), Ewes->MobClass().Sex()->Name());

    Choose(view->edtOpenState(), QStringLiteral("None"));
    EXPECT_EQ(Ewes->OpenState(), osNone);
    EXPECT_EQ(Ewes->OtherMob(), nullptr);

    // A mixed-age mob ages from nobody.
    Ewes->SetMixedAge(true);
    view->Refresh();
    EXPECT_FALSE(view->edtOpenState()->isVisible());
}

// Mixed age hides the ages; the start and end ages are named by the
// display's months and typed ages become the run's start age.
TEST_F(MobProperties, AgesAreTypedAtTheDisplaysMonths)
{
    Farm->Cal()->Display().SetStart1Code(201301);
    Farm->Cal()->Display().SetCount(6);
    auto* view = Open(Ewes);
    EXPECT_EQ(view->edtStartAge()->Caption(), QStringLiteral("Age in Jan 13"));
    EXPECT_EQ(view->edtEndAge()->Caption(), QStringLiteral("Age in Jul 13"));
    EXPECT_EQ(view->edtStartAge()->AsInteger(), 24);
    EXPECT_EQ(view->edtBirthMonth()->Text(), QStringLiteral("Jan 2011"));
    EXPECT_EQ(view->lblAtStart()->text(), QStringLiteral("(at Jan 2013)"));

    Type(view->edtStartAge(), QStringLiteral("30"));
    EXPECT_EQ(Ewes->StartAge(), 24);
    Type(view->edtEndAge(), QStringLiteral("30"));
    EXPECT_EQ(Ewes->StartAge(), 18) << "30 months in July 2013 is 18 at the run's start";

    // The field takes digits only; what does not convert writes nothing.
    Type(view->edtStartAge(), QStringLiteral("-"));
    EXPECT_EQ(Ewes->StartAge(), 18);
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_TRUE(UI.Messages()[0].contains(QStringLiteral("\"-\""))) << UI.Messages()[0].toStdString();

    QTest::mouseClick(view->edtMixedAge(), Qt::LeftButton);
    EXPECT_TRUE(Ewes->MixedAge());
    view->Refresh();
    for (QWidget* widget : std::initializer_list<QWidget*>{view->edtStartAge(), view->edtEndAge(),
                                                           view->edtBirthMonth(), view->SpinBirthMonth()})
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
}

// A burst of spinner clicks shows at once and becomes one change of the
// start age when the timer runs out; clicks never reach another mob.
TEST_F(MobProperties, SpinnerClicksBecomeOneChangeOfTheirOwnMob)
{
    auto* view = Open(Ewes);
    EXPECT_EQ(view->edtBirthMonth()->Text(), QStringLiteral("Jan 2011"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(view->SpinDown(), Qt::LeftButton);
    EXPECT_EQ(view->edtBirthMonth()->Text(), QStringLiteral("Oct 2010"));
    EXPECT_EQ(view->edtStartAge()->AsInteger(), 21);
    EXPECT_EQ(Ewes->StartAge(), 18) << "nothing is written before the timer";
    EXPECT_TRUE(view->TimerEditBirthMonth()->isActive());
    EXPECT_EQ(view->TimerEditBirthMonth()->interval(), 1000);
    view->TimerEditBirthMonthTimer();
    EXPECT_EQ(Ewes->StartAge(), 21);
    EXPECT_FALSE(view->TimerEditBirthMonth()->isActive());
    EXPECT_EQ(view->AgeDelta(), 0);

    // Clicks pending when the view moves to another mob go to their own.
    TMob* rams = AddMob(spSheep, QStringLiteral("Rams"), sxRam);
    rams->SetMixedAge(false);
    rams->SetStartAge(30);
    QTest::mouseClick(view->SpinUp(), Qt::LeftButton);
    QTest::mouseClick(view->SpinUp(), Qt::LeftButton);
    Open(rams);
    EXPECT_EQ(Ewes->StartAge(), 19);
    EXPECT_FALSE(view->TimerEditBirthMonth()->isActive());
    view->TimerEditBirthMonthTimer();
    EXPECT_EQ(rams->StartAge(), 30);

    // And at the view's TidyUp, before it closes.
    QTest::mouseClick(view->SpinDown(), Qt::LeftButton);
    view->TidyUp();
    EXPECT_EQ(rams->StartAge(), 31);

    // A mob taken from its list meanwhile is left alone.
    QTest::mouseClick(view->SpinDown(), Qt::LeftButton);
    TMobList& mobs = rams->Enterprise()->Mobs();
    mobs.DeleteItem(mobs.IndexOf(rams));
    view->TimerEditBirthMonthTimer();
    EXPECT_EQ(rams->StartAge(), 31);
    EXPECT_EQ(view->AgeDelta(), 0);
}

// Grazing needs a contract: the warning shows until one is chosen, and a
// contract of another kind goes when the kind changes.
TEST_F(MobProperties, ContractsFollowTheirKind)
{
    TContractLists& contracts = Farm->Contracts();
    contracts.Clear();
    TContract* grazing = contracts.ByAge().AddItem();
    grazing->SetName(QStringLiteral("Hill grazing"));
    TContract* gain = contracts.ByWeightGain().AddItem();
    gain->SetName(QStringLiteral("Gain deal"));
    auto* view = Open(Ewes);
    EXPECT_FALSE(view->edtContract()->isVisible());
    EXPECT_FALSE(view->lblWarning()->isVisible());

    Choose(view->edtOwnership(), QStringLiteral("Grazing On-Farm"));
    EXPECT_EQ(Ewes->Ownership(), osGrazedOn);
    view->Refresh();
    ASSERT_TRUE(view->edtContract()->isVisible());
    EXPECT_TRUE(view->lblWarning()->isVisible());
    EXPECT_EQ(view->lblWarning()->text(), QStringLiteral(" WARNING: No contract selected."));
    EXPECT_FALSE(view->edtCapitalValue()->isEnabled()) << "animals of another farm";
    Choose(view->edtContract(), QStringLiteral("Hill grazing"));
    EXPECT_EQ(Ewes->Contract(), grazing);
    view->Refresh();
    EXPECT_FALSE(view->lblWarning()->isVisible());

    Choose(view->edtContractType(), QStringLiteral("Weight Gain"));
    EXPECT_EQ(Ewes->Contract(), nullptr);
    EXPECT_EQ(Ewes->ContractType(), ctByWeightGain);
    EXPECT_TRUE(view->edtContract()->Items().contains(QStringLiteral("Gain deal")));
    EXPECT_FALSE(view->edtContract()->Items().contains(QStringLiteral("Hill grazing")));
    EXPECT_TRUE(view->lblWarning()->isVisible());

    Choose(view->edtOwnership(), QStringLiteral("Normal"));
    EXPECT_EQ(Ewes->Ownership(), osNormal);
}

// Animals weaned in cannot be grazers; sales and purchases become
// transfers only when the user agrees, and a refusal changes nothing.
TEST_F(MobProperties, GrazingIsRefusedOrConfirmed)
{
    auto* weanIn = Add<TWeanIn>(*Ewes, 2012, 12, 1);
    auto* view = Open(Ewes);
    Choose(view->edtOwnership(), QStringLiteral("Grazing Off-Farm"));
    EXPECT_EQ(Ewes->Ownership(), osNormal);
    EXPECT_EQ(view->edtOwnership()->Text(), QStringLiteral("Normal"));
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_EQ(UI.Messages()[0], QStringLiteral("Grazer mobs may not have animals being weaned in."));

    Ewes->Events().DeleteEvent(weanIn);
    Ewes->Events().RefreshSets();
    auto* purchase = Add<TPurchase>(*Ewes, 2012, 11, 1);
    purchase->SetBaseNumber(20);
    const QString question = QStringLiteral("Sales and Purchases will be converted to Transfers, with "
                                            "possible loss of pricing information. Continue?");
    for (const TMessageButton answer : {mbNo, mbCancel}) {
        UI.Answers.push_back(answer);
        Choose(view->edtOwnership(), QStringLiteral("Grazing On-Farm"));
        EXPECT_EQ(UI.Entries.back().Text, question);
        EXPECT_EQ(UI.Entries.back().Buttons, QStringLiteral("Yes/No"));
        EXPECT_EQ(Ewes->Ownership(), osNormal);
        EXPECT_EQ(view->edtOwnership()->Text(), QStringLiteral("Normal"));
        EXPECT_GE(Ewes->Events().IndexOf(purchase), 0);
        EXPECT_EQ(purchase->EventType(), etPurchase);
    }

    UI.Answers.push_back(mbYes);
    Choose(view->edtOwnership(), QStringLiteral("Grazing On-Farm"));
    EXPECT_EQ(Ewes->Ownership(), osGrazedOn);
    bool anyPurchase = false;
    for (int i = 0; i < Ewes->Events().Count(); ++i)
        anyPurchase = anyPurchase || Ewes->Events().Events(i)->EventType() == etPurchase;
    EXPECT_FALSE(anyPurchase) << "the purchase became a transfer";
}

// Breeds by name of the mob's species, the adjustments
// as percentages, the fleece for sheep only, the check boxes.
TEST_F(MobProperties, BreedsAdjustmentsAndExclusionsAreWritten)
{
    auto* view = Open(Ewes);
    Choose(view->edtSireBreed(), QStringLiteral("Texel"));
    EXPECT_EQ(Ewes->MobClass().SireBreed()->Breed(), brTexel);
    Choose(view->edtWoolType(), QStringLiteral("Ultrafine"));
    EXPECT_EQ(static_cast<TSheep*>(Ewes)->WoolType(), wtUltraFine);
    Type(view->edtAdjustMatureWt(), QStringLiteral("110"));
    EXPECT_FLOAT_EQ(Ewes->AdjustMatureWt(), 1.1f);
    Type(view->edtAdjustFleeceWt(), QStringLiteral("90"));
    EXPECT_FLOAT_EQ(static_cast<TSheep*>(Ewes)->AdjustWool(), 0.9f);
    // Past twice the class's figure the field stops where the mob's own
    // figure stops, rather than leaving an unseen refusal.
    Type(view->edtAdjustMatureWt(), QStringLiteral("500"));
    EXPECT_FLOAT_EQ(Ewes->AdjustMatureWt(), 2);
    EXPECT_EQ(view->edtAdjustMatureWt()->Value(), 200);
    QTest::mouseClick(view->edtExcludeHealth(), Qt::LeftButton);
    EXPECT_TRUE(Ewes->ExcludeHealth());
    QTest::mouseClick(view->edtCapitalValue(), Qt::LeftButton);
    EXPECT_FALSE(Ewes->HasCapitalValue());
    QTest::mouseClick(view->edtExcludeRepro(), Qt::LeftButton);
    EXPECT_TRUE(Ewes->ExcludeRepro());

    // Refilling the boxes shows the mob and writes nothing back.
    Ewes->SetExcludeHealth(false);
    Ewes->SetHasCapitalValue(true);
    view->Refresh();
    EXPECT_FALSE(view->edtExcludeHealth()->isChecked());
    EXPECT_FALSE(view->edtCapitalValue()->isChecked());
    EXPECT_FALSE(Ewes->ExcludeHealth());
    EXPECT_TRUE(Ewes->HasCapitalValue());

    // Beef keeps its sire when the dam changes (no dairy mob can be made).
    Open(Cows);
    EXPECT_FALSE(view->edtAdjustFleeceWt()->isVisible());
    EXPECT_FALSE(view->edtWoolType()->isVisible());
    const TBreedType sire = Cows->MobClass().SireBreed()->Breed();
    Choose(view->edtDamBreed(), QStringLiteral("Hereford"));
    EXPECT_EQ(Cows->MobClass().DamBreed()->Breed(), brHereford);
    EXPECT_EQ(Cows->MobClass().SireBreed()->Breed(), sire);
    // A name that is no breed of the species changes nothing.
    view->edtDamBreed()->SetItems({QStringLiteral("Romney")});
    Choose(view->edtDamBreed(), QStringLiteral("Romney"));
    EXPECT_EQ(Cows->MobClass().DamBreed()->Breed(), brHereford);
}

// The opening stock is edited at the run's start for a mob that opens on
// its own in an unlocked view; a later display shows its first month's
// opening, and the shares never show.
TEST_F(MobProperties, TheOpeningStockIsEditedOnlyWhereItCanBe)
{
    auto* view = Open(Ewes);
    TFrameInitial* opening = view->FrameInitial();
    ASSERT_EQ(opening->Acquire(), &Ewes->Events().Initial());
    EXPECT_TRUE(opening->edtNumber()->Editable());
    EXPECT_FALSE(opening->edtPregPct()->isVisible());
    EXPECT_FALSE(opening->lblLact()->isVisible());
    EXPECT_FALSE(opening->edtSold()->isVisible());
    EXPECT_TRUE(opening->edtDate()->ReadOnly());
    opening->edtNumber()->Editor()->setText(QStringLiteral("500"));
    opening->edtNumber()->Validate();
    EXPECT_EQ(Ewes->Events().Initial().Adult().Number(), 500);

    view->SetLocked(true);
    EXPECT_FALSE(opening->edtNumber()->Editable());
    view->SetLocked(false);

    Farm->General().SetLongTerm(true);
    Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
    Hoggets->SetMixedAge(false);
    Ewes->SetOtherMob(Hoggets);
    Ewes->SetOpenState(osAged);
    view->Refresh();
    EXPECT_FALSE(opening->edtNumber()->Editable()) << "it opens with the other mob's animals";
    Ewes->SetOpenState(osNone);

    Farm->Cal()->Display().SetStart1Code(201210);
    Farm->Cal()->Display().SetCount(6);
    view->Refresh();
    ASSERT_NE(opening->Event(), nullptr);
    EXPECT_EQ(opening->Event()->EventType(), etMonthInitial);
    EXPECT_EQ(opening->Event()->EventDate(), EncodeDate(2012, 10, 1));
    EXPECT_FALSE(opening->edtNumber()->Editable());
}

// The page chosen carries to the next mob properties view.
TEST_F(MobProperties, TheChosenPageCarriesToTheNextView)
{
    auto* view = Open(Ewes);
    view->PageControl1()->setCurrentIndex(1);
    delete View;
    View = nullptr;
    EXPECT_EQ(Open(Cows)->PageControl1()->currentIndex(), 1);
    View->PageControl1()->setCurrentIndex(0);
}

} // namespace
