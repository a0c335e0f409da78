/*
 * Checks how the mate, birth and weaning panels and the event editors read and write one mating. A
 * test puts a panel in the window, commits text in a field and looks at the mating; after a
 * Refresh the panel shows what the mating made of it. A stage's figure may have a model value, the
 * user's override and a recorded actual, and a negative override or actual means none. The later
 * tests send weaned offspring to mobs, either existing ones or ones made from the list.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/MonthRange.h"
#include "core/tests/RecordingUserInterface.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "livestock/BreedList.h"
#include "livestock/mob/Sheep.h"
#include "views/stock/EventEditors.h"
#include "views/stock/FrameBirth.h"
#include "views/stock/FrameMate.h"
#include "views/stock/FrameMateEvent.h"
#include "views/stock/FrameWeanOut.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The stage panels alone, as the mating page and the event editors host
// them: the fixture's ewes mated in April 2012, lambing in September and
// weaning in December, inside the run.
class MatingPanel : public TEditorTest
{
protected:
    // May be called several times in a test: the window is shown and activated for the first panel
    // only, and the later ones join it. All the panels work on the same first mating.
    template<class T> T* Panel(bool Highlight = true)
    {
        auto* panel = new T(&Window);
        Window.layout()->addWidget(panel);
        if (!Window.isVisible()) {
            Window.show();
            Window.activateWindow();
            EXPECT_TRUE(WaitForActive(&Window));
        }
        // The mating has to be set before Refresh, which reads the fields' values from it.
        panel->SetMating(FirstMating());
        panel->SetHighlight(Highlight);
        panel->Refresh();
        return panel;
    }
    // An emptied field committed.
    static void Clear(TNumPanel* Field)
    {
        Field->Editor()->clear();
        Field->Validate();
    }
};

TEST_F(MatingPanel, AUserNumberAfterAUserPercentIsTheOneInForce)
{
    TFrameMate* panel = Panel<TFrameMate>();
    Type(panel->edtUserPregPct(), QStringLiteral("150"));
    panel->Refresh();
    // The mating holds one override in force and remembers which field gave it; the panel marks
    // that field in bold.
    EXPECT_EQ(FirstMating()->Mate().UserField(), ufPregPct);
    EXPECT_TRUE(panel->edtUserPregPct()->FieldFont().Font.bold());

    Type(panel->edtUserPregNum(), QStringLiteral("600"));
    panel->Refresh();
    TMateMate& mate = FirstMating()->Mate();
    // The later entry wins: the 600 replaces the percentage as the figure in force, and the bold
    // type moves with it.
    EXPECT_EQ(mate.UserField(), ufPregNum);
    EXPECT_EQ(mate.PregNumUser(), 600);
    EXPECT_TRUE(panel->edtUserPregNum()->FieldFont().Font.bold());
    EXPECT_FALSE(panel->edtUserPregPct()->FieldFont().Font.bold());
    // The percentage shown is the one the number makes.
    EXPECT_NEAR(panel->edtUserPregPct()->Value(), std::round(mate.PregPctUser()), 0.5);
    // The 150 typed first is not kept beside the number; the field now shows a percentage worked
    // out from 600.
    EXPECT_NE(panel->edtUserPregPct()->Value(), 150);
}

// An emptied override or actual writes the model's "none".
TEST_F(MatingPanel, AnEmptiedFieldWritesNone)
{
    TFrameMate* mate = Panel<TFrameMate>();
    Type(mate->edtUserPregPct(), QStringLiteral("140"));
    Type(mate->edtActualPregPct(), QStringLiteral("130"));
    // Both fields were given values first, so the checks show that emptying removes them and not
    // merely that none was there.
    Clear(mate->edtUserPregPct());
    Clear(mate->edtActualPregPct());
    // Any negative amount means no override, while an actual is compared with -1 itself.
    EXPECT_LT(FirstMating()->Mate().UserAmount(), 0);
    EXPECT_EQ(FirstMating()->Mate().PregPctActual(), -1);

    TFrameWeanOut* wean = Panel<TFrameWeanOut>();
    Type(wean->edtActualWeanNum(), QStringLiteral("480"));
    EXPECT_EQ(FirstMating()->Wean().WeanNumActual(), 480);
    Clear(wean->edtActualWeanNum());
    EXPECT_EQ(FirstMating()->Wean().WeanNumActual(), -1);

    TFrameBirth* birth = Panel<TFrameBirth>();
    Type(birth->edtActualTailNum(), QStringLiteral("510.6"));
    // A typed fraction is rounded to a whole number of lambs, not cut off: 510.6 becomes 511.
    EXPECT_EQ(FirstMating()->Birth().TailNumActual(), 511);
    Clear(birth->edtActualTailNum());
    EXPECT_EQ(FirstMating()->Birth().TailNumActual(), -1);
}

TEST_F(MatingPanel, TextThatIsNoNumberWritesNothing)
{
    TRecordingUserInterface ui;
    TFrameMate* panel = Panel<TFrameMate>();
    // A valid 140 goes in first, so that the refused "1-4" can be seen to leave the old value
    // standing rather than write none.
    Type(panel->edtUserPregPct(), QStringLiteral("140"));
    Type(panel->edtUserPregPct(), QStringLiteral("1-4"));
    EXPECT_EQ(FirstMating()->Mate().UserAmount(), 140);
    ASSERT_FALSE(ui.Messages().empty());
    // The message has to quote the refused text, so that the user can tell which entry it means.
    EXPECT_TRUE(ui.Messages().back().contains(QStringLiteral("\"1-4\"")));
}

// Before the run the birth date moves the mating; the mate panel's date is
// held to its limits.
TEST_F(MatingPanel, ABirthDateBeforeTheRunMovesTheMateDate)
{
    TMating* mating = FirstMating();
    mating->SetMateDate(EncodeDate(2011, 11, 1));
    // The rest depends on the mating lying before the run, as only then may the birth date be
    // edited.
    ASSERT_EQ(mating->Mate().Timing(), etPast);
    TFrameBirth* birth = Panel<TFrameBirth>();
    EXPECT_FALSE(birth->edtDate()->ReadOnly());
    const TDateTime born = EncodeDate(2012, 4, 20);
    birth->edtDate()->SetDate(born);
    // The birth date is worked back to the mating: the days of gestation and of the birth spread
    // are both taken off it.
    EXPECT_EQ(mating->MateDate(), born - mating->GestationDays() - mating->BirthSpreadDays());

    // Inside the run the birth date only follows.
    mating->SetMateDate(EncodeDate(2012, 7, 16));
    birth->Refresh();
    EXPECT_TRUE(birth->edtDate()->ReadOnly());

    TFrameMate* mate = Panel<TFrameMate>();
    mate->edtDate()->SetDate(EncodeDate(2000, 1, 1));
    // A date far too early is not refused but moved to the limit, 36 months before the run's
    // start; a run from July 2012 would give July 2009.
    EXPECT_EQ(mating->MateDate(), IncMonth(Farm->Cal()->Run().StartDate(), -36));
}

TEST_F(MatingPanel, TheSireBreedIsOneOfTheSpecies)
{
    TFrameMate* panel = Panel<TFrameMate>();
    QStringList breeds;
    BreedList.FillList(spSheep, breeds);
    // The test chooses the second breed, so the list needs at least two.
    ASSERT_GE(breeds.size(), 2);
    EXPECT_EQ(panel->edtSireBreed()->Items(), breeds);
    Choose(panel->edtSireBreed(), breeds.at(1));
    EXPECT_EQ(FirstMating()->Mate().SireBreed().Name(), breeds.at(1));
    // A name that is not in the list must leave the breed chosen before in place.
    panel->edtSireBreed()->SetText(QStringLiteral("Unicorn"));
    panel->edtSireBreed()->Validate();
    EXPECT_EQ(FirstMating()->Mate().SireBreed().Name(), breeds.at(1));
}

TEST_F(MatingPanel, DateOnlyShowsTheCaptionAndTheDate)
{
    TFrameWeanOut* panel = new TFrameWeanOut(&Window);
    Window.layout()->addWidget(panel);
    Window.show();
    panel->SetMating(FirstMating());
    // Set before Refresh, so that the panel's first layout is already the short one; Panel() would
    // have refreshed it in full.
    panel->SetDateOnly(true);
    panel->Refresh();
    // isVisibleTo asks whether the field would show whenever its panel does, so the answer does
    // not depend on the window being on screen.
    EXPECT_TRUE(panel->lblCaption()->isVisibleTo(panel));
    EXPECT_TRUE(panel->edtDate()->isVisibleTo(panel));
    for (QWidget* field :
         {static_cast<QWidget*>(panel->edtMateNum()), static_cast<QWidget*>(panel->edtWeanNum()),
          static_cast<QWidget*>(panel->edtUserWeanPct()), static_cast<QWidget*>(panel->edtWeanDays()),
          static_cast<QWidget*>(panel->edtFemaleMob())})
        EXPECT_FALSE(field->isVisibleTo(panel)) << field->objectName().toStdString();
}

// The weaned offspring's mobs: no mob, the candidates, the mobs to make.
class WeanDestinations : public MatingPanel
{
protected:
    WeanDestinations()
    {
        Lambs = AddMob(spSheep, QStringLiteral("Ewe Lambs"), sxEwe);
        // Without mixed ages the mob has one start age. It counts months at the run's start, so -3
        // is a mob born about three months into the run, close to the September lambing.
        Lambs->SetMixedAge(false);
        Lambs->SetStartAge(-3);
    }
    TMob* Lambs = nullptr;
};

TEST_F(WeanDestinations, TheListsHoldNoneTheCandidatesAndTheMobsToMake)
{
    TFrameWeanOut* panel = Panel<TFrameWeanOut>();
    // None comes first, then the mobs that can take these offspring, then the ones to make. The
    // ewe lamb mob is offered for the females only, so the male list goes straight from none to
    // the mobs to make.
    EXPECT_EQ(
        panel->edtFemaleMob()->Items(),
        (QStringList{QStringLiteral("<None>"), QStringLiteral("Ewe Lambs"),
                     QStringLiteral("<Create Ewe Lamb Mob>"), QStringLiteral("<Create Mixed Sex Mob>")}));
    EXPECT_EQ(
        panel->edtMaleMob()->Items(),
        (QStringList{QStringLiteral("<None>"), QStringLiteral("<Create Ram Lamb Mob>"),
                     QStringLiteral("<Create Wether Lamb Mob>"), QStringLiteral("<Create Mixed Sex Mob>")}));
    Choose(panel->edtFemaleMob(), QStringLiteral("Ewe Lambs"));
    EXPECT_EQ(FirstMating()->Wean().MobFemale(), Lambs);

    // A mob that can no longer take them is let go.
    Lambs->SetStartAge(30);
    panel->Refresh();
    EXPECT_EQ(panel->edtFemaleMob()->Text(), QStringLiteral("<None>"));
    EXPECT_EQ(FirstMating()->Wean().MobFemale(), nullptr);
}

TEST_F(WeanDestinations, AMadeMobIsNamedAgedAndBredFromTheMating)
{
    // The cast is unchecked and relies on the fixture's ewes being a TSheep.
    auto& dams = static_cast<TSheep&>(*Ewes);
    dams.SetWoolType(static_cast<TWoolType>(1));
    // A value set just for this test, so that the made mob's copy can be told from a default.
    dams.SetAdjustMatureWt(1.2f);
    TFrameWeanOut* panel = Panel<TFrameWeanOut>();
    const int mobs = Ewes->MobList()->Count();
    Choose(panel->edtFemaleMob(), QStringLiteral("<Create Ewe Lamb Mob>"));
    // Choosing a create entry makes the mob at once, and exactly one.
    ASSERT_EQ(Ewes->MobList()->Count(), mobs + 1);
    auto* made = dynamic_cast<TSheep*>(FirstMating()->Wean().MobFemale());
    ASSERT_NE(made, nullptr);
    // The plain name is already taken by the fixture's own Ewe Lambs, so the new mob gets a
    // number.
    EXPECT_EQ(made->Names().ByCode(201207), QStringLiteral("Ewe Lambs 1"));
    EXPECT_EQ(made->Sex(), sxEwe);
    EXPECT_FALSE(made->MixedAge());
    EXPECT_EQ(made->AdjustWool(), 1.5f);
    EXPECT_EQ(made->AdjustMatureWt(), 1.2f);
    EXPECT_EQ(made->WoolType(), dams.WoolType());
    // The dam breed comes from the ewes and the sire breed from the mating, not from the ewes' own
    // sire.
    EXPECT_EQ(made->MobClass().DamBreed()->Breed(), Ewes->MobClass().DamBreed()->Breed());
    EXPECT_EQ(made->MobClass().SireBreed()->Breed(), FirstMating()->Mate().SireBreed().Breed());
    // The lambs are born after the run starts, so this is negative: -70 days divided by 30.4 is
    // about -2.3, which rounds to a start age of -2 months.
    const double days = Farm->Cal()->Run().StartDate() - FirstMating()->BirthDate();
    EXPECT_EQ(made->StartAge(), std::lround(days / 30.4));
    // The mob holds no animals when the run opens; its lambs are not born yet.
    EXPECT_EQ(made->Events().Initial().Adult().Number(), 0);
    EXPECT_EQ(panel->edtFemaleMob()->Text(), QStringLiteral("Ewe Lambs 1"));
}

TEST_F(WeanDestinations, ADeerMatingOffersNoNeuterAndMakesAStagMob)
{
    TMob* hinds = AddMob(spDeer, QStringLiteral("Hinds"), sxHind);
    TMating* mating = hinds->Matings().AddMating();
    mating->SetMateDate(EncodeDate(2012, 4, 1));
    auto* panel = new TFrameWeanOut(&Window);
    Window.layout()->addWidget(panel);
    panel->SetMating(mating);
    panel->Refresh();
    const QStringList male = panel->edtMaleMob()->Items();
    // Makes sure that the index counted back from the end, used below, exists.
    ASSERT_GE(male.size(), 3);
    EXPECT_EQ(male.filter(QStringLiteral("Steer")), QStringList());
    EXPECT_EQ(male.at(male.size() - 2), QStringLiteral("<Create Stag Fawn Mob>"));
    // The entry before the last is the stag mob, as the check above has just confirmed.
    Choose(panel->edtMaleMob(), male.at(male.size() - 2));
    ASSERT_NE(mating->Wean().MobMale(), nullptr);
    EXPECT_EQ(mating->Wean().MobMale()->Sex(), sxStag);
    // No mob here has this name yet, so no number is added to it.
    EXPECT_EQ(mating->Wean().MobMale()->Names().ByCode(201207), QStringLiteral("Stag Fawns"));
}

// Each figure of a stage in its three fields: as the model has it, the
// override (empty without one, bold for the figure the user gave) and the
// record (empty without one).
TEST_F(MatingPanel, EachStageShowsItsFiguresAsModelOverrideAndRecord)
{
    TMating& mating = *FirstMating();
    // One override and one actual are set for birth and for mating, and an override alone for
    // weaning. The other figures in the rows follow from these or stay empty.
    mating.Birth().SetTailPctUser(120);
    mating.Birth().SetTailNumActual(500);
    mating.Mate().SetPregPctUser(150);
    mating.Mate().SetPregPctActual(130);
    mating.Wean().SetWeanLossUser(4);
    TFrameBirth* birth = Panel<TFrameBirth>();
    TFrameMate* mate = Panel<TFrameMate>();
    TFrameWeanOut* wean = Panel<TFrameWeanOut>();
    // Refreshed once more, as the model's change notice does after edits.
    for (TFrameMatingEvent* panel : std::initializer_list<TFrameMatingEvent*>{birth, mate, wean})
        panel->Refresh();
    TMateBirth& b = mating.Birth();
    TMateMate& m = mating.Mate();
    TMateWean& w = mating.Wean();
    // One figure with its three fields and the values they should show. A negative UserValue or
    // ActualValue stands for an empty field, and Bold marks a figure given by the user rather than
    // derived from one.
    struct TRow
    {
        const char* Name;
        TNumPanel* Model;
        TNumPanel* User;
        TNumPanel* Actual;
        float ModelValue;
        float UserValue;
        float ActualValue;
        bool Bold;
    };
    // The expected values are read from the mating after all the settings are made. Only tail %,
    // pregnant % and wean loss were given as overrides, so only these rows expect bold; the number
    // tailed may follow from the 120% but stays plain.
    const TRow rows[] = {
        {"tail loss", birth->edtTailLoss(), birth->edtUserTailLoss(), birth->edtActualTailLoss(),
         b.TailLossModel(), b.TailLossUser(), b.TailLossActual(), false},
        {"tail %", birth->edtTailPct(), birth->edtUserTailPct(), birth->edtActualTailPct(), b.TailPctModel(),
         120, b.TailPctActual(), true},
        {"tailed", birth->edtTailNum(), birth->edtUserTailNum(), birth->edtActualTailNum(),
         static_cast<float>(b.TailNumModel()), static_cast<float>(b.TailNumUser()), 500, false},
        {"scan index", mate->edtScanIndex(), mate->edtUserScanIndex(), mate->edtActualScanIndex(),
         m.BreedEfficModel(), m.BreedEfficUser(), m.BreedEfficActual(), false},
        {"pregnant %", mate->edtPregPct(), mate->edtUserPregPct(), mate->edtActualPregPct(), m.PregPctModel(),
         150, 130, true},
        {"pregnant", mate->edtPregNum(), mate->edtUserPregNum(), mate->edtActualPregNum(),
         static_cast<float>(m.PregNumModel()), static_cast<float>(m.PregNumUser()),
         static_cast<float>(m.PregNumActual()), false},
        {"wean loss", wean->edtWeanLoss(), wean->edtUserWeanLoss(), wean->edtActualWeanLoss(),
         w.WeanLossModel(), 4, w.WeanLossActual(), true},
        {"wean %", wean->edtWeanPct(), wean->edtUserWeanPct(), wean->edtActualWeanPct(), w.WeanPctModel(),
         w.WeanPctUser(), w.WeanPctActual(), false},
    };
    for (const TRow& row : rows) {
        // Adds the figure's name to any failure in this pass, since the checks are the same lines
        // for every row.
        SCOPED_TRACE(row.Name);
        // Half a unit is allowed, as a field may show its figure rounded.
        EXPECT_NEAR(row.Model->Value(), row.ModelValue, 0.5);
        // An ASSERT, because a field and a model that disagree on whether there is a value leave
        // nothing to compare after it.
        ASSERT_EQ(row.User->IsMissing(), row.UserValue < 0);
        if (row.UserValue >= 0) {
            EXPECT_NEAR(row.User->Value(), row.UserValue, 0.5);
        }
        ASSERT_EQ(row.Actual->IsMissing(), row.ActualValue < 0);
        if (row.ActualValue >= 0) {
            EXPECT_NEAR(row.Actual->Value(), row.ActualValue, 0.5);
        }
        EXPECT_EQ(row.User->FieldFont().Font.bold(), row.Bold);
    }
}

// The event editors: the predicted figure beside the actual, no override.
TEST_F(MatingPanel, TheEventEditorsShowPredictedAndActual)
{
    // Each of the five stage events needs an editor registered under its code.
    for (const int code : {etMate, etScan, etBirth, etTail, etWeanOut})
        EXPECT_TRUE(EventEditorClass(code)) << code;
    FirstMating()->Mate().SetPregPctUser(150);
    auto* event = Add<TMate>(*Ewes, 2012, 4, 16);
    // The event shows the mating it is linked to, so the link must be there before the editor
    // opens.
    event->SetMating(FirstMating());
    auto* editor = Edit<TFrameMateEvent>(event);
    EXPECT_EQ(editor->LabelForecast()->text(), QStringLiteral("Predicted"));
    EXPECT_EQ(editor->LabelActual()->text(), QStringLiteral("Actual"));
    TFrameMate* panel = editor->Panel();
    // Simple mode is what hides the override field and leaves the predicted and actual ones.
    EXPECT_TRUE(panel->SimpleMode());
    EXPECT_FALSE(panel->edtUserPregPct()->isVisibleTo(panel));
    EXPECT_TRUE(panel->edtActualPregPct()->isVisibleTo(panel));
    // With the override field hidden, the predicted field shows the override when there is one:
    // 150 here, not the model's own figure.
    EXPECT_EQ(panel->edtPregPct()->Value(), 150);
    FirstMating()->Mate().SetPregPctUser(-1);
    editor->Refresh();
    // Once -1 clears the override, the same field falls back to the model's percentage, shown as a
    // whole number.
    EXPECT_EQ(panel->edtPregPct()->Value(), std::round(FirstMating()->Mate().PregPctModel()));
}

} // namespace
