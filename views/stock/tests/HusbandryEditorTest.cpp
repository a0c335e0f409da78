/*
 * Tests the editors of husbandry and loss events against the events they edit, in both directions.
 * A test puts an event on a mob of the fixture, opens its editor with Edit, then drives the fields
 * with Type and Choose and reads the event back at once, with no save step between. Where the
 * event changes after the editor is open, Refresh has to come before the fields' text or enabled
 * state is checked. The fixture supplies the mobs and the plan, whose lock and wording some of the
 * tests use.
 */
#include "core/farm/Plan.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "livestock/MobPeriodList.h"
#include "shell/main/MainModes.h"
#include "views/stock/FrameAdjust.h"
#include "views/stock/FrameDeath.h"
#include "views/stock/FrameLost.h"
#include "views/stock/FrameMgteEvent.h"
#include "views/stock/FrameShear.h"
#include "views/stock/FrameVelvet.h"
#include "views/stock/FrameWeight.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using HusbandryEditor = TEditorTest;

// Deaths and losses word the disposal's fields their way.
TEST_F(HusbandryEditor, DeathsAndLossesWordTheirFields)
{
    auto* death = Add<TDeath>(*Ewes, 2013, 4, 10);
    auto* editor = Edit<TFrameDeath>(death);
    EXPECT_EQ(editor->edtSell()->Caption(), QStringLiteral("Died"));
    EXPECT_EQ(editor->edtDraft()->Caption(), QStringLiteral("Deaths"));
    EXPECT_FALSE(editor->edtReason()->isVisible());
    Type(editor->edtSellAmt(), QStringLiteral("7"));
    EXPECT_EQ(death->Sell().Amount(), 7);

    auto* lost = Add<TLost>(*Ewes, 2013, 4, 12);
    auto* losses = Edit<TFrameLost>(lost);
    EXPECT_EQ(losses->edtSell()->Caption(), QStringLiteral("Lost"));
    EXPECT_EQ(losses->edtDraft()->Caption(), QStringLiteral("Lost"));
    EXPECT_FALSE(losses->edtReason()->isVisible());
}

// In diagnostics mode a mating's losses to tailing show how the model
// worked them out, and the memo writes nothing back.
TEST_F(HusbandryEditor, AReproductiveLossShowsItsDiagnosticToADeveloper)
{
    // The mode is set before the forced run so that the run works under it; the search below needs
    // a death marked Repro with a diagnostic already filled in.
    FirstMating()->SetCompatibilityMode(false);
    Ewes->MobPeriods().ForceRun(false);
    TDeath* loss = nullptr;
    for (int i = 0; i < Ewes->Events().Count() && !loss; ++i) {
        // The cast gives null for events of other kinds, so it is tested before Repro is asked;
        // the loop stops at the first match.
        auto* death = dynamic_cast<TDeath*>(Ewes->Events().Events(i));
        if (death && death->Repro())
            loss = death;
    }
    // An ASSERT ends the test here if no such death was found, before the lines below use the
    // pointer.
    ASSERT_NE(loss, nullptr);
    ASSERT_FALSE(loss->Diagnostic().isEmpty());
    const QString comment = loss->Comment();

    // The same loss opened with the mode off shows its ordinary comment, so the diagnostic seen
    // next comes from the mode and not from the event alone.
    auto* plain = Edit<TFrameDeath>(loss);
    EXPECT_EQ(plain->edtComment()->toPlainText(), comment);
    // The mode is on only while the editor takes the event, and is off again before any check can
    // fail. ShowsDiagnostic still holds afterwards, so the choice is made on opening, not each
    // time it is asked.
    DiagnosticsMode = true;
    auto* editor = Edit<TFrameDeath>(loss);
    DiagnosticsMode = false;
    EXPECT_TRUE(editor->ShowsDiagnostic());
    EXPECT_EQ(editor->edtComment()->toPlainText(), loss->Diagnostic());
    editor->edtComment()->setPlainText(QStringLiteral("typed over"));
    // TidyUp is the call that stores the memo, as the "fly strike" case below shows; here it must
    // leave the loss's comment as it was read before any editor opened.
    editor->TidyUp();
    EXPECT_EQ(loss->Comment(), comment);

    // The same editor on a death of the user's keeps its comment.
    auto* death = Add<TDeath>(*Ewes, 2013, 4, 10);
    DiagnosticsMode = true;
    // The mode is on again, yet this death was added by hand and has no diagnostic to show: the
    // mode alone does not decide. Reusing the editor also proves that it drops the state left by
    // the loss.
    editor->SetSelObject(death);
    DiagnosticsMode = false;
    EXPECT_FALSE(editor->ShowsDiagnostic());
    editor->edtComment()->setPlainText(QStringLiteral("fly strike"));
    editor->TidyUp();
    EXPECT_EQ(death->Comment(), QStringLiteral("fly strike"));
}

// The weighing's difference from the model is a distance.
TEST_F(HusbandryEditor, AWeighingShowsItsDifferenceUnsigned)
{
    auto* weight = Add<TWeight>(*Ewes, 2013, 4, 10);
    weight->SetLiveWeight(52);
    auto* editor = Edit<TFrameWeight>(weight);
    // The difference is set after the editor has opened, so only the Refresh brings it in; -3.2
    // then reads 3.2.
    weight->SetDelta(-3.2f);
    editor->Refresh();
    EXPECT_EQ(editor->edtDelta()->Text(), QStringLiteral("3.2"));
    EXPECT_FALSE(editor->edtDelta()->Editable());
    EXPECT_EQ(editor->Label2()->text(),
              QStringLiteral("NB. Weighing events do not change the live weight profile."));
    Type(editor->edtLiveWt(), QStringLiteral("54.5"));
    EXPECT_FLOAT_EQ(weight->LiveWeight(), 54.5f);
}

// A treatment: its names begin in upper case, its safe date shows only
// with withholding days.
TEST_F(HusbandryEditor, ATreatmentsNamesAndSafeDate)
{
    auto* treatment = Add<TMgteEvent>(*Ewes, 2013, 4, 10);
    auto* editor = Edit<TFrameMgteEvent>(treatment);
    EXPECT_EQ(editor->edtSafeDate()->Text(), QString());
    EXPECT_FALSE(editor->edtSafeDate()->Enabled());

    // The names go into the same treatment in turn. "drench" gains its capital, a leading digit
    // and an accented capital stay as they are, and the empty text last must clear the name before
    // it. The literals become QStrings as UTF-8.
    const std::pair<QString, QString> names[] = {
        {"drench", "Drench"}, {"2x dose", "2x dose"}, {"Éwe dip", "Éwe dip"}, {"", ""}};
    for (const auto& [typed, stored] : names) {
        Type(editor->edtTreatment(), typed);
        EXPECT_EQ(treatment->Treatment(), stored);
    }
    Type(editor->edtProduct(), QStringLiteral("ivomec"));
    EXPECT_EQ(treatment->Product(), QStringLiteral("Ivomec"));
    // Unlike the treatment and the product, the batch is stored as typed, its small letter kept.
    Type(editor->edtBatch(), QStringLiteral("b12"));
    EXPECT_EQ(treatment->Batch(), QStringLiteral("b12"));
    Type(editor->edtNumberTreated(), QStringLiteral("480"));
    EXPECT_EQ(treatment->NumberTreated(), 480);
    Type(editor->edtRate(), QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(treatment->Rate(), 2.5f);
    Type(editor->edtWithholdingDays(), QStringLiteral("14"));
    EXPECT_EQ(treatment->WithholdingDays(), 14);
    editor->Refresh();
    // The treatment is on 10 April; 14 withholding days reach 24 April, and the safe date shown is
    // the day after that.
    EXPECT_EQ(editor->edtSafeDate()->Text(), QStringLiteral("25 Apr 13"));
    EXPECT_TRUE(editor->edtSafeDate()->Enabled());
    // Enabled but not editable: the date can be read, but is worked out and never typed.
    EXPECT_FALSE(editor->edtSafeDate()->Editable());
}

// An adjustment reads by species; a reset of a weight opens its value.
TEST_F(HusbandryEditor, AnAdjustmentReadsBySpeciesAndOpensWhatIsReset)
{
    auto* adjust = Add<TAdjust>(*Cows, 2013, 4, 10);
    // The action and amount are set before the editor opens, so the opening itself must show them:
    // 412.6 reads as 413, and only the weight's value is open, the fleece's having no reset yet.
    adjust->Weight().SetAction(aaReset);
    adjust->Weight().SetAmount(412.6f);
    auto* editor = Edit<TFrameAdjust>(adjust);
    EXPECT_EQ(editor->edtApplyTo()->Items(), QStringList({"Cows", "Calves"}));
    EXPECT_EQ(editor->edtLwtAction()->Text(), QStringLiteral("Reset to"));
    EXPECT_EQ(editor->edtLwtValue()->Text(), QStringLiteral("413"));
    EXPECT_TRUE(editor->edtLwtValue()->Enabled());
    EXPECT_FALSE(editor->edtFwtValue()->Enabled());

    Choose(editor->edtFwtAction(), QStringLiteral("Reset to"));
    EXPECT_EQ(adjust->FleeceWt().Action(), aaReset);
    // The choice reaches the event at once, but the value field is checked as open only after a
    // Refresh, which therefore comes before anything is typed into it.
    editor->Refresh();
    EXPECT_TRUE(editor->edtFwtValue()->Enabled());
    Type(editor->edtFwtValue(), QStringLiteral("4.25"));
    EXPECT_FLOAT_EQ(adjust->FleeceWt().Amount(), 4.25f);

    Choose(editor->edtNumAction(), QStringLiteral("Remove"));
    EXPECT_EQ(adjust->Number().Action(), aaRemove);
    Type(editor->edtNumValue(), QStringLiteral("3"));
    EXPECT_FLOAT_EQ(adjust->Number().Amount(), 3);
    Choose(editor->edtLwtAction(), QStringLiteral("None"));
    EXPECT_EQ(adjust->Weight().Action(), aaNone);
}

// A crutching is worded as one; the actual label is the plan's; a locked
// editor takes no actual figure.
TEST_F(HusbandryEditor, AShearingIsWordedByItsTypeAndLockedAsItsPlan)
{
    auto* shear = Add<TShear>(*Ewes, 2012, 11, 10);
    shear->SetShearType(stCrutch);
    auto* editor = Edit<TFrameShear>(shear);
    EXPECT_EQ(editor->lblShorn()->text(), QStringLiteral("Crutched"));
    EXPECT_EQ(editor->lblShearing()->text(), QStringLiteral("Crutching $/hd"));
    // Compared with the plan's own label rather than a fixed text, so the test holds whatever
    // wording the plan gives.
    EXPECT_EQ(editor->lblOverride()->text(), Plan->OverrideLabel());
    EXPECT_GT(editor->edtModelNumberShorn()->AsInteger(), 0);

    Choose(editor->edtType(), QStringLiteral("Normal"));
    EXPECT_EQ(shear->ShearType(), stNormal);
    // The type is already stored by the choice; the labels are read again after the Refresh, and
    // must move from the crutching words to the shearing ones.
    editor->Refresh();
    EXPECT_EQ(editor->lblShorn()->text(), QStringLiteral("Shorn"));
    EXPECT_EQ(editor->lblShearing()->text(), QStringLiteral("Shearing $/hd"));

    Type(editor->edtActualFleeceWt(), QStringLiteral("4.5"));
    EXPECT_FLOAT_EQ(shear->ActualFleeceWeight(), 4.5f);
    Type(editor->edtActualNumberShorn(), QStringLiteral("490"));
    EXPECT_EQ(shear->ActualNumberShorn(), 490);

    editor->SetLocked(true);
    // EXPECT lets the loop go on after a failure, and the object name tells which field stayed
    // open.
    for (TNumPanel* field : {editor->edtActualNumberShorn(), editor->edtActualFleeceWt(),
                             editor->edtActualPrice(), editor->edtActualCost()})
        EXPECT_FALSE(field->Editable()) << field->objectName().toStdString();
    EXPECT_FALSE(editor->edtType()->Enabled());
}

// The velvet totals carry their units; a locked plan takes no actual figure.
TEST_F(HusbandryEditor, VelvetTotalsCarryTheirUnits)
{
    TMob* stags = AddMob(spDeer, QStringLiteral("Stags"), sxStag);
    // The new mob is given 50 head at its start, so the 45 velveted below fit within it.
    stags->Events().Initial().SetBaseNumber(50);
    auto* velvet = Add<TVelvet>(*stags, 2012, 11, 10);
    auto* editor = Edit<TFrameVelvet>(velvet);
    EXPECT_EQ(editor->edtTotPrice()->Prefix(), QStringLiteral("$"));
    EXPECT_EQ(editor->edtTotCost()->Prefix(), QStringLiteral("$"));
    EXPECT_EQ(editor->edtTotVelvet()->Suffix(), QStringLiteral("kg"));
    EXPECT_EQ(editor->lblOverride()->text(), Plan->OverrideLabel());
    Type(editor->edtActualNumber(), QStringLiteral("45"));
    EXPECT_EQ(velvet->ActualNumberVelveted(), 45);
    Type(editor->edtActualVelvetWt(), QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(velvet->ActualVelvetWeight(), 2.5f);
    editor->Refresh();
    // The total is read after a Refresh, since it follows from the figures just typed. lround
    // takes halves away from zero: a total of 112.5 would be expected as 113.
    EXPECT_EQ(editor->edtTotVelvet()->AsInteger(), static_cast<int>(std::lround(velvet->TotalVelvet())));

    // Here the plan is locked as well as the editor. The checks below are EXPECTs, which do not
    // end the test, so the unlocking after them is reached even when one fails.
    Plan->SetLocked(true);
    editor->SetLocked(true);
    for (TNumPanel* field : {editor->edtActualNumber(), editor->edtActualVelvetWt(), editor->edtActualPrice(),
                             editor->edtActualCost()})
        EXPECT_FALSE(field->Editable()) << field->objectName().toStdString();
    Plan->SetLocked(false);
}

} // namespace
