#include "core/calendar/Calendar.h"
#include "core/farm/FarmData.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "livestock/MobPeriodList.h"
#include "views/stock/FrameTransferOut.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The fixture's sheep enterprise with young ewes beside the ewes and the
// rams, a trading enterprise of sheep, and a second open farm of sheep.
class TransferOutEditor : public TEditorTest
{
protected:
    TransferOutEditor()
    {
        Hoggets = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
        TEnterprise* trade = Plan->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Trade"), spSheep);
        TradeEwes = trade->Mobs().AddSpeciesItem(spSheep);
        TradeEwes->Names().SetByCode(201207, QStringLiteral("Trade Ewes"));
        TradeEwes->MobClass().Sex()->SetSex(sxEwe);
        TradeEwes->SetMixedAge(true);

        Valley = FarmData().AddFarm();
        Valley->Clear();
        LoadFarmDefaults(*Valley);
        Valley->SetName(QStringLiteral("Valley Farm"));
        for (TMonthRange* range : {&Valley->Cal()->Run(), &Valley->Cal()->Display()}) {
            range->SetStart1Code(201207);
            range->SetCount(12);
        }
        TEnterprise* valleySheep = Valley->Plans().Plans(0)->Enterprises().FindOrCreateEnterprise(spSheep);
        ValleyEwes = valleySheep->Mobs().AddSpeciesItem(spSheep);
        ValleyEwes->Names().SetByCode(201207, QStringLiteral("Valley Ewes"));
        ValleyEwes->MobClass().Sex()->SetSex(sxEwe);
        ValleyEwes->SetMixedAge(true);
    }

    TTransferOut* MoveEwes(const QString& To)
    {
        auto* out = Add<TTransferOut>(*Ewes, 2013, 4, 10);
        out->Sell().SetAmount(20);
        if (!To.isEmpty()) {
            out->Dest().SetName(To);
            out->FindOrCreateDestEvent();
        }
        return out;
    }
    static TTransferIn* ArrivalIn(TMob& Mob)
    {
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (Mob.Events().Events(i)->EventType() == etTransferIn)
                return static_cast<TTransferIn*>(Mob.Events().Events(i));
        return nullptr;
    }

    TMob* Hoggets = nullptr;
    TMob* TradeEwes = nullptr;
    TFarm* Valley = nullptr;
    TMob* ValleyEwes = nullptr;
};

// Off the farm, then the like mobs of the enterprise, of the other
// enterprises of the species and of the other open farms running then.
TEST_F(TransferOutEditor, ToListsTheMobsThatCanTakeTheAnimals)
{
    auto* editor = Edit<TFrameTransferOut>(MoveEwes(QString()));
    EXPECT_EQ(editor->edtDest()->Items(),
              QStringList({"Off-Farm", "Hoggets", "Trade: Trade Ewes", "[Valley Farm] Sheep: Valley Ewes"}));
    EXPECT_EQ(editor->edtDest()->Text(), QStringLiteral("Off-Farm"));
    EXPECT_EQ(editor->edtSell()->Caption(), QStringLiteral("Move"));
    EXPECT_EQ(editor->lblCarcass()->text(), QStringLiteral("Transfer"));
    EXPECT_FALSE(editor->edtActualNum()->isVisible());

    // A farm whose run lies elsewhere takes nothing.
    for (TMonthRange* range : {&Valley->Cal()->Run(), &Valley->Cal()->Display()})
        range->SetStart1Code(201407);
    editor->Refresh();
    EXPECT_EQ(editor->edtDest()->Items(), QStringList({"Off-Farm", "Hoggets", "Trade: Trade Ewes"}));
}

// A mob that bears the name of the editor's own mob (as an older build let
// a rename give it) is not offered: a transfer naming it would find the
// own mob first, and a transfer goes to no mob of its own.
TEST_F(TransferOutEditor, ToOffersNoMobWhoseNameFindsAnotherMob)
{
    Hoggets->Names().SetByCode(201207, QStringLiteral("Ewes"));
    auto* editor = Edit<TFrameTransferOut>(MoveEwes(QString()));
    EXPECT_EQ(editor->edtDest()->Items(),
              QStringList({"Off-Farm", "Trade: Trade Ewes", "[Valley Farm] Sheep: Valley Ewes"}));

    EXPECT_FALSE(editor->lblDestStatus()->isVisible());

    // A transfer whose name finds its own mob, as such a file holds it: no
    // mob takes the animals, and the editor says so.
    TTransferOut* own = MoveEwes(QStringLiteral("Ewes"));
    EXPECT_EQ(own->Dest().Mob().Target(), nullptr);
    EXPECT_EQ(ArrivalIn(*Ewes), nullptr) << "nothing arrives in the mob from itself";
    EXPECT_EQ(ArrivalIn(*Hoggets), nullptr);
    editor->SetSelObject(own);
    EXPECT_EQ(editor->edtDest()->Text(), QStringLiteral("Ewes"));
    EXPECT_TRUE(editor->lblDestStatus()->isVisible());
    EXPECT_EQ(editor->lblDestStatus()->text(), QStringLiteral("Target Mob not found"));
}

// A destination that no longer resolves stays, under its stored name.
TEST_F(TransferOutEditor, AGoneDestinationKeepsItsName)
{
    TTransferOut* out = MoveEwes(QStringLiteral("Weaners"));
    auto* editor = Edit<TFrameTransferOut>(out);
    EXPECT_EQ(editor->edtDest()->Items().last(), QStringLiteral("Weaners"));
    EXPECT_EQ(editor->edtDest()->Text(), QStringLiteral("Weaners"));
}

// Choosing a mob makes its arrival there; choosing off the farm again
// removes it.
TEST_F(TransferOutEditor, ChoosingADestinationMovesTheArrival)
{
    TTransferOut* out = MoveEwes(QString());
    auto* editor = Edit<TFrameTransferOut>(out);
    Choose(editor->edtDest(), QStringLiteral("Hoggets"));
    EXPECT_EQ(out->Dest().Name(), QStringLiteral("Hoggets"));
    TTransferIn* arrival = ArrivalIn(*Hoggets);
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->SourceEvent(), out);

    editor->Refresh();
    EXPECT_EQ(editor->edtDest()->Text(), QStringLiteral("Hoggets"));
    Choose(editor->edtDest(), QStringLiteral("Trade: Trade Ewes"));
    EXPECT_EQ(ArrivalIn(*Hoggets), nullptr);
    EXPECT_NE(ArrivalIn(*TradeEwes), nullptr);
    editor->Refresh();
    EXPECT_TRUE(editor->lblInternalPrice()->isVisible()) << "a move to another enterprise is valued";

    Choose(editor->edtDest(), QStringLiteral("Off-Farm"));
    EXPECT_TRUE(out->Dest().OffFarm());
    EXPECT_EQ(ArrivalIn(*TradeEwes), nullptr);
    editor->Refresh();
    EXPECT_FALSE(editor->lblInternalPrice()->isVisible());
}

// Ewes into a mob of rams: a warning, and the choice stands.
TEST_F(TransferOutEditor, EwesIntoARamMobWarn)
{
    TRecordingUserInterface ui;
    TTransferOut* out = MoveEwes(QString());
    auto* editor = Edit<TFrameTransferOut>(out);
    editor->edtDest()->AddItem(QStringLiteral("Rams"));
    Choose(editor->edtDest(), QStringLiteral("Rams"));
    ASSERT_EQ(ui.Entries.size(), 1u);
    EXPECT_EQ(ui.Entries[0].Text, QStringLiteral("Sex mismatch - destination is a Ram mob."));
    EXPECT_EQ(ui.Entries[0].Kind, mkWarning);
    EXPECT_EQ(out->Dest().Name(), QStringLiteral("Rams"));
    EXPECT_NE(ArrivalIn(*Rams), nullptr);

    Choose(editor->edtDest(), QStringLiteral("Hoggets"));
    EXPECT_EQ(ui.Entries.size(), 1u) << "like mobs take them without a word";
}

// A weaning the model made: shown as "Wean", read-only but for the actual
// number and weight, which set the mating's final weaning figures.
TEST_F(TransferOutEditor, AWeaningTakesItsActualNumberAndWeight)
{
    TMating* mating = FirstMating();
    mating->Wean().SetMobFemale(Hoggets);
    Ewes->MobPeriods().ForceRun(false);
    TTransferOut* wean = nullptr;
    for (int i = 0; i < Ewes->Events().Count() && !wean; ++i) {
        auto* out = dynamic_cast<TTransferOut*>(Ewes->Events().Events(i));
        if (out && out->IsOffspring() && out->Source() == dpsOffspringFemale)
            wean = out;
    }
    ASSERT_NE(wean, nullptr);
    ASSERT_TRUE(wean->Temporary());
    auto* editor = Edit<TFrameTransferOut>(wean);
    EXPECT_EQ(editor->lblCarcass()->text(), QStringLiteral("Wean"));
    EXPECT_TRUE(editor->edtActualNum()->isVisible());
    EXPECT_EQ(editor->edtModelNum()->AsInteger(), wean->Sold(saMinor).ModelNum());
    EXPECT_GT(editor->edtModelNum()->AsInteger(), 0);
    EXPECT_FALSE(editor->edtDest()->Editable());
    EXPECT_FALSE(editor->edtSellAmt()->Editable());
    EXPECT_TRUE(editor->edtActualNum()->Editable());
    EXPECT_TRUE(editor->edtActualWt()->Editable());

    // The males weaned that day stay as they were.
    const int males = mating->Wean().NumMale();
    ASSERT_GT(males, 0);
    Type(editor->edtActualNum(), QStringLiteral("180"));
    EXPECT_TRUE(wean->Sold(saMinor).HasActualNum());
    EXPECT_EQ(wean->Sold(saMinor).ActualNum().Value(), 180);
    EXPECT_EQ(mating->Wean().WeanNumActual(), 180 + males);
    EXPECT_EQ(mating->Wean().NumMale(), males);
    EXPECT_EQ(mating->Wean().NumFemale(), 180);
    Type(editor->edtActualWt(), QStringLiteral("28"));
    EXPECT_FLOAT_EQ(mating->Wean().WtFemaleActual(), 28);
    Type(editor->edtActualNum(), QString());
    EXPECT_FALSE(wean->Sold(saMinor).HasActualNum());
    EXPECT_EQ(mating->Wean().WeanNumActual(), -1);

    editor->SetLocked(true);
    EXPECT_FALSE(editor->edtActualNum()->Editable()) << "a locked plan takes nothing";
}

} // namespace
