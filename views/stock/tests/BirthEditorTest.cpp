/*
 * Checks the editors for births and tailings, both those that come from a mating and those
 * recorded by hand. For the former, a test runs the mob's model, picks the system event out of the
 * mob's list by type and opens its editor. Edits are then read back from the mating, which holds
 * the tailing figures and date, while help texts and labels are compared with the mating and mobs
 * behind them.
 */
#include "core/calendar/DateText.h"
#include "events/mating/Birth3.h"
#include "events/mating/Birth4.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateWean.h"
#include "livestock/MobPeriodList.h"
#include "views/stock/FrameBirth3.h"
#include "views/stock/FrameBirth4.h"
#include "views/stock/FrameTail.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class BirthEditor : public TEditorTest
{
protected:
    // The mob's first system event of the type, after a run.
    template<class T> static T* First(TMob& Mob, TMobEventType Type)
    {
        Mob.MobPeriods().ForceRun(false);
        // Returns the first match in list order. The cast is unchecked, so T must be the class
        // that Type stands for, as TTail3 is for etTail3.
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (Mob.Events().Events(i)->EventType() == Type)
                return static_cast<T*>(Mob.Events().Events(i));
        return nullptr;
    }
};

// The actual number tailed is the mating's; a blank field is none.
TEST_F(BirthEditor, TheActualTailingIsTheMatingsAndBlankIsNone)
{
    auto* tail = First<TTail3>(*Ewes, etTail3);
    ASSERT_NE(tail, nullptr);
    // The checks below read the typed number from FirstMating(), so the tailing found has to be
    // that mating's.
    ASSERT_EQ(tail->Mating(), FirstMating());
    auto* editor = Edit<TFrameTail>(tail);
    EXPECT_EQ(editor->edtNumModel()->Caption(), QStringLiteral("Tailed"));
    EXPECT_EQ(editor->edtNumModel()->AsInteger(), tail->TailNum());
    EXPECT_EQ(editor->edtNumActual()->Text(), QString());
    EXPECT_EQ(editor->lblActual()->text(), QStringLiteral("Actual"));
    EXPECT_FALSE(editor->lblfeedback()->isVisible());

    Type(editor->edtNumActual(), QStringLiteral("560"));
    EXPECT_EQ(FirstMating()->Birth().TailNumActual(), 560);
    Type(editor->edtNumActual(), QString());
    // Blank is stored as -1, which keeps "not entered" apart from a count of 0.
    EXPECT_EQ(FirstMating()->Birth().TailNumActual(), -1);

    // The flag is set on the mob directly, not through the editor, so the labels are read only
    // after a Refresh.
    Ewes->SetWeanFeedback(true);
    editor->Refresh();
    EXPECT_TRUE(editor->lblfeedback()->isVisible());
    EXPECT_EQ(editor->lblActual()->text(), QStringLiteral("Actual*"));
}

// Moving the tailing's date moves the mating's tailing date.
TEST_F(BirthEditor, MovingTheTailingMovesTheMatingsTailDate)
{
    auto* tail = First<TTail3>(*Ewes, etTail3);
    ASSERT_NE(tail, nullptr);
    auto* editor = Edit<TFrameTail>(tail);
    const TDateTime moved = tail->EventDate() + 5;
    editor->edtDate()->SetDate(moved);
    EXPECT_EQ(DayNumber(FirstMating()->Birth().TailDate()), DayNumber(moved));
}

// A cattle mating's birth names the calving and the marking event.
TEST_F(BirthEditor, ACattleBirthNamesCalvingAndMarking)
{
    // The mating is added and dated before First runs the model, so that the run has a mating to
    // take the birth from.
    TMating* mating = Cows->Matings().AddMating();
    mating->SetMateDate(EncodeDate(2012, 1, 10));
    auto* birth = First<TBirth3>(*Cows, etBirth3);
    ASSERT_NE(birth, nullptr);
    auto* editor = Edit<TFrameBirth3>(birth);
    EXPECT_EQ(editor->lblHelp1()->text(),
              QStringLiteral("This event marks the mid-point of Calving.\n\nTo adjust Calf numbers, edit the "
                             "Marking event of ") +
                  FormatDateTime(QStringLiteral("dd mmm yy"), mating->Birth().TailDate()) + '.');
    EXPECT_TRUE(editor->edtDate()->ReadOnly()) << "a system event";
}

// A recorded birth says where it counts, or asks for a weaning
// destination.
TEST_F(BirthEditor, ARecordedBirthNamesItsDamMobOrAsksForOne)
{
    // No mating names this new mob as its weaning destination yet, so the help text has to ask for
    // one.
    TMob* hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
    auto* record = Add<TBirth4>(*hoggets, 2012, 9, 20);
    record->SetNumber(12);
    auto* editor = Edit<TFrameBirth4>(record);
    EXPECT_EQ(editor->edtNumber()->AsInteger(), 12);
    EXPECT_FALSE(editor->edtNumber()->Editable());
    EXPECT_TRUE(editor->lblHelp()->text().endsWith(
        QStringLiteral("For offspring to appear, you will need to set this mob as another mob's weaning "
                       "destination.")));

    // This link is the only change between the two help texts: with it, the record counts towards
    // the lambing of the ewes.
    FirstMating()->Wean().SetMobFemale(hoggets);
    editor->Refresh();
    EXPECT_TRUE(editor->lblHelp()->text().endsWith(
        QStringLiteral("but contributes to the \"Recorded\" count of the closest Lambing event for Ewes.")))
        << editor->lblHelp()->text().toStdString();
}

} // namespace
