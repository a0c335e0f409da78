/*
 * Shows one transfer out of a mob and writes the user's entries back to it. Refresh runs the base
 * refresh, gathers the destination names into FTransferMobs, then has LoadTransferOut fill the
 * fields from that list and the event; RefreshMeans reloads the fields without a new search. The
 * validate handlers fetch the event afresh through TransferOut and do nothing when it is null. For
 * weaned offspring the number and weight handlers also write to the mating, so the two records
 * must be kept in step.
 */
#include "views/stock/FrameTransferOut.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Heads the destination list and is not part of FTransferMobs, so a list index is one more than
// the index of the same mob in FTransferMobs.
const QString OffFarm = QStringLiteral("Off-Farm");

} // namespace

// The fields are created as children of Panel3(), which the base constructor must have made. The
// two row widgets start null because they are built in the body, once the fields they hold exist.
TFrameTransferOut::TFrameTransferOut(QWidget* Parent)
    : TFrameDispose(Parent), FedtDest(EditorListField(Panel3(), "edtDest", QStringLiteral("To"), 200, 160)),
      FlblDestStatus(EditorLabel(Panel3(), "lblDestStatus", QString())), FrowWeight(nullptr),
      FlblCarcass(EditorLabel(Panel3(), "lblCarcass", QStringLiteral("Transfer"))),
      FedtTransferWt(
          EditorNumField(Panel3(), "edtTransferWt", QStringLiteral("Weight"), qkLiveWeight, 1, 110, 52)),
      FedtActualWt(EditorNumField(Panel3(), "edtActualWt", QString(), qkLiveWeight, 1, 54, 52)),
      FrowNumber(nullptr), FedtModelNum(EditorNumField(Panel3(), "edtModelNum", QStringLiteral("Number"),
                                                       qkHeadCount, 0, 110, 52)),
      FedtActualNum(EditorNumField(Panel3(), "edtActualNum", QString(), qkHeadCount, 0, 54, 52)),
      FlblInternalPrice(EditorLabel(Panel3(), "lblInternalPrice", QStringLiteral("Internal Price:"))),
      FlblBar(EditorLabel(Panel3(), "lblBar", QStringLiteral("I"))),
      FPrices(TPriceBlock::Make(Panel3(), "edtInt", "edtActualInt"))
{
    SetIncoming(false);
    FedtDest->SetStyle(csDropDownList);
    FedtDest->SetOnValidate(Guarded([this] { edtDestValidate(); }));
    AddField(FedtDest);
    AddField(FlblDestStatus);
    // The status can be a whole sentence, so it wraps; it stays hidden until LoadTransferOut has a
    // text for it.
    FlblDestStatus->setWordWrap(true);
    FlblDestStatus->hide();

    FedtTransferWt->SetReadOnly(true);
    FedtTransferWt->SetSuffix(QStringLiteral("kg"));
    FedtActualWt->SetSuffix(QStringLiteral("kg"));
    FedtActualWt->SetAllowMissing(true);
    FedtActualWt->SetOnValidate(Guarded([this] { edtActualWtValidate(); }));
    FrowWeight = EditorRow(Panel3(), "rowWeight", {FedtTransferWt, FedtActualWt, FlblCarcass});
    AddField(FrowWeight);

    FedtModelNum->SetReadOnly(true);
    FedtActualNum->SetAllowMissing(true);
    FedtActualNum->SetOnValidate(Guarded([this] { edtActualNumValidate(); }));
    FrowNumber = EditorRow(Panel3(), "rowNumber", {FedtModelNum, FedtActualNum});
    AddField(FrowNumber);
    FrowNumber->hide();

    FPrices.lblOverride->hide();
    // The label and the bar share cell 0,0 of the price grid, one aligned left and the other
    // right, so neither needs a column of its own.
    FPrices.Layout->addWidget(FlblInternalPrice, 0, 0, Qt::AlignLeft);
    FPrices.Layout->addWidget(FlblBar, 0, 0, Qt::AlignRight);
    // The index is captured by value, so each field keeps its own form. It must mean the same in
    // FPrices.Actual and in TPriceBlock::Forms.
    for (int i = 0; i < 3; ++i)
        FPrices.Actual[static_cast<std::size_t>(i)]->SetOnValidate(
            Guarded([this, i] { ActualPriceValidate(i); }));
    AddField(FPrices.Panel);
}

TFrameTransferOut::~TFrameTransferOut() = default;

// Null when there is no event or when the event is of another type; callers test for it before
// use.
TTransferOut* TFrameTransferOut::TransferOut() const
{
    return dynamic_cast<TTransferOut*>(Event());
}

// Adds offspring transfers to whatever the base locks. Refresh uses the result for the draft,
// move, destination and price fields.
bool TFrameTransferOut::FrameLocked() const
{
    const TTransferOut* transfer = TransferOut();
    return TFrameDispose::FrameLocked() || (transfer && transfer->IsOffspring());
}

// Asks Locked() and not FrameLocked(): the latter is true for every offspring transfer, so with it
// this could never return true.
bool TFrameTransferOut::WeaningOpen() const
{
    const TTransferOut* transfer = TransferOut();
    return transfer && transfer->IsOffspring() && transfer->Temporary() && !Locked();
}

void TFrameTransferOut::Refresh()
{
    TFrameDispose::Refresh();
    edtSell()->SetCaption(QStringLiteral("Move"));
    TTransferOut* transfer = TransferOut();
    const bool offspring = transfer && transfer->IsOffspring();
    FlblCarcass->setText(offspring ? QStringLiteral("Wean") : QStringLiteral("Transfer"));
    FrowNumber->setVisible(offspring);
    if (offspring) {
        // The number of a weaning is read from the saMinor group, the same one
        // edtActualNumValidate writes to.
        const TDisposeAge& group = transfer->Sold(saMinor);
        FedtModelNum->SetAsInteger(group.ModelNum());
        if (group.HasActualNum())
            FedtActualNum->SetAsInteger(group.ActualNum().Value());
        else
            FedtActualNum->SetIsMissing(true);
        // The model's number is dimmed while an actual number stands in its place.
        FedtModelNum->SetEnabled(!group.HasActualNum());
    }
    // The list must be filled first, as LoadTransferOut builds the drop-down from it and looks up
    // the selected entry there.
    FillDestinations();
    LoadTransferOut();
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    FPrices.lblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));

    const bool locked = FrameLocked();
    edtDraft()->SetReadOnly(locked || !transfer);
    edtSell()->SetReadOnly(locked || !transfer);
    FedtDest->SetReadOnly(locked || !transfer);
    for (TNumPanel* field : FPrices.Actual)
        ShowReadOnly(field, locked || !transfer, locked ? clReadOnlyField : clBtnFace);
    // A weaning is locked yet may still take actual figures. An open offspring transfer has locked
    // true and WeaningOpen() true, giving false, so both fields can be edited; an offspring
    // transfer that is not Temporary() gives true and they are read-only.
    const bool actuals = !transfer || (locked && !WeaningOpen());
    FedtActualNum->SetReadOnly(actuals);
    FedtActualWt->SetReadOnly(actuals);
}

// Rebuilds FTransferMobs in three widening searches: the mob's own list, the other enterprises of
// its plan with the same species, then other open farms. Without a transfer or a mob the list is
// left empty.
void TFrameTransferOut::FillDestinations()
{
    FTransferMobs.clear();
    TTransferOut* transfer = TransferOut();
    TMob* mob = Mob();
    if (!transfer || !mob)
        return;
    const int code = transfer->MonthCode();
    const bool offspring = transfer->IsOffspring();
    if (TMobList* own = mob->MobList())
        own->FindLikeMobs(mob, FTransferMobs, false, false, code, offspring);
    TEnterprise* ownEnterprise = mob->Enterprise();
    TPlan* plan = GetPlanOf(mob);
    if (plan) {
        TEnterpriseList& enterprises = plan->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            TEnterprise* enterprise = enterprises.Enterprises(e);
            if (enterprise != ownEnterprise && enterprise->Species() == mob->Species())
                enterprise->Mobs().FindLikeMobs(mob, FTransferMobs, false, true, code, offspring);
        }
    }
    TFarm* farm = mob->Farm();
    // The cast gives null when the farm's parent is not a list of open farms, and the search then
    // ends with this farm.
    auto* farms = farm ? dynamic_cast<TOpenFarmList*>(farm->Parent()) : nullptr;
    if (farms && plan) {
        // Like is matched with like: a mob in the farm's actual-or-plan scenario looks into that
        // scenario of the other farms, any other mob into their plan.
        const bool actualOrPlan = plan == farm->Plans().ActualOrPlan();
        for (int f = 0; f < farms->Count(); ++f) {
            TFarm* other = farms->Farms(f);
            // A farm of the same name is passed over too, since a destination is recorded by its
            // name.
            if (other == farm || !other->Active() || other->Name() == farm->Name())
                continue;
            TPlan* scenario = actualOrPlan ? other->Plans().ActualOrPlan() : other->Plans().Plan();
            TCalendar* calendar = other->Cal();
            if (!scenario || !calendar)
                continue;
            const TDateTime date = transfer->EventDate();
            // The other farm's run must cover the transfer date, or its mob could not receive the
            // animals then. Both ends count as inside: a transfer dated exactly on the start or
            // end date passes.
            if (date < calendar->Run().StartDate() || date > calendar->Run().EndDate())
                continue;
            TEnterpriseList& enterprises = scenario->Enterprises();
            for (int e = 0; e < enterprises.Count(); ++e) {
                TEnterprise* enterprise = enterprises.Enterprises(e);
                if (enterprise->Species() == mob->Species())
                    enterprise->Mobs().FindLikeMobs(mob, FTransferMobs, true, true, code, offspring);
            }
        }
    }
    // A destination that is gone stays to be seen and replaced.
    TRemoteMob& dest = transfer->Dest();
    if (!dest.OffFarm() &&
        (dest.Farm().NotFound() || dest.Enterprise().NotFound() || dest.Mob().NotFound()) &&
        !FTransferMobs.contains(dest.Name()))
        FTransferMobs.append(dest.Name());
}

// Fills the fields from the event and relies on FTransferMobs as FillDestinations last left it.
// Without a transfer or a mob it empties the list, hides the status and prices, and stops.
void TFrameTransferOut::LoadTransferOut()
{
    TTransferOut* transfer = TransferOut();
    TMob* mob = Mob();
    if (!transfer || !mob) {
        FedtDest->ClearItems();
        FlblDestStatus->hide();
        FPrices.Panel->hide();
        return;
    }
    TRemoteMob& dest = transfer->Dest();
    // A destination named but not reached (a farm not open, a mob gone, a
    // name that finds the transfer's own mob) says so: its animals go to
    // no mob.
    // A mating's young named into a mob that holds their dams are weaned
    // off the farm; the mating's note says why.
    TMating* mating = transfer->Mating();
    const bool female = transfer->Source() == dpsOffspringFemale;
    const QString noMob = mating && transfer->IsOffspring() && dest.OffFarm() &&
                                  (female || transfer->Source() == dpsOffspringMale)
                              ? mating->YoungToNoMobNote(female)
                              : QString();
    // The mating's note takes precedence; the destination's own status is used when that note is
    // empty.
    const QString status = noMob.isEmpty() ? dest.StatusAsString() : noMob;
    FlblDestStatus->setText(status);
    FlblDestStatus->setVisible(!status.isEmpty());
    const bool valued = dest.Valued();
    FPrices.Panel->setVisible(valued);
    FlblInternalPrice->setVisible(valued);
    FlblBar->setVisible(valued);
    FPrices.lblOverride->show();

    QStringList items{OffFarm};
    items << FTransferMobs;
    FedtDest->SetItems(items);
    // The drop-down is made as wide as its longest entry plus 30 pixels, whatever the width of the
    // field: a longest text of 180 pixels gives 210.
    int widest = 0;
    const QFontMetrics metrics = FedtDest->Editor()->fontMetrics();
    for (const QString& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item) + 30);
    FedtDest->SetDropDownWidth(widest);
    // Index 0 is the off-farm entry, so a mob found at position i is selected as i + 1. With the
    // mobs "A" and "B" and the destination "b", the match is 1 and the selected index 2, as case
    // is ignored.
    int selected = 0;
    if (!dest.OffFarm()) {
        const QString name = dest.Name();
        int match = -1;
        for (int i = 0; i < FTransferMobs.size() && match < 0; ++i)
            if (FTransferMobs[i].compare(name, Qt::CaseInsensitive) == 0)
                match = i;
        if (match < 0 && dest.Farm().NotFound() && !FTransferMobs.isEmpty())
            match = static_cast<int>(FTransferMobs.size()) - 1;
        if (match >= 0)
            selected = match + 1;
    }
    FedtDest->SetItemIndex(selected);

    TDisposeAge& group = transfer->Sold(ViewAge());
    FPrices.Model[1]->SetValue(group.PricePerHead());
    // The decimals follow the mob's own display setting and are set before the weights are shown.
    const int decimals = mob->DisplayLwtDecimals();
    FedtTransferWt->SetDecimals(decimals);
    FedtActualWt->SetDecimals(decimals);
    FedtTransferWt->SetValue(group.ModelLiveWt());
    // A weight of 0 stands for none entered, which is how edtActualWtValidate stores a blank
    // field.
    if (group.ActualLiveWt() > 0)
        FedtActualWt->SetValue(group.ActualLiveWt());
    else
        FedtActualWt->SetIsMissing(true);
    if (valued)
        FPrices.Show(group.ModelPricePerKg(), group.ModelPricePerHead(), group.ModelPriceTotal(),
                     group.HasActualPrice(), group.ActualPricePerKg(), group.ActualPricePerHead(),
                     group.ActualPriceTotal());
    FPrices.ShowForm(true, transfer->UserField());
}

// Keeps the destination names of the last Refresh; a change in the mobs on offer needs
// FillDestinations to run again.
void TFrameTransferOut::RefreshMeans()
{
    TFrameDispose::RefreshMeans();
    LoadTransferOut();
}

// Moves the transfer to the chosen destination in a fixed order: remove the arrival at the former
// mob, rename the destination, then find or create the arrival at the new one.
void TFrameTransferOut::edtDestValidate()
{
    TTransferOut* transfer = TransferOut();
    if (!transfer)
        return;
    SetLastUsedControl(FedtDest);
    const QString chosen = FedtDest->Text();
    // A dash is an entry that names no mob; Refresh puts the recorded destination back in the
    // field.
    if (chosen == QStringLiteral("-")) {
        Refresh();
        return;
    }
    TRemoteMob& dest = transfer->Dest();
    if (chosen == dest.Name())
        return;
    // Must come before SetName, while the destination still leads to the former mob. Afterwards
    // that mob could not be reached from here and its arrival would remain.
    if (auto* former = dynamic_cast<TMob*>(dest.Mob().Target()))
        former->Events().All().DeleteMatchingTransferIn(*transfer);
    dest.SetName(chosen);
    transfer->FindOrCreateDestEvent();
    auto* destination = dynamic_cast<TMob*>(dest.Mob().Target());
    TMob* mob = Mob();
    // The warning comes after the change and does not undo it. Offspring are exempt from the
    // comparison with the mob's class.
    if (!transfer->IsOffspring() && destination && mob && !destination->MobClass().IsLike(mob->MobClass()))
        UserInterface().ShowMessageBox(QStringLiteral("Sex mismatch - destination is a ") +
                                           destination->MobClass().Sex()->Name() + QStringLiteral(" mob."),
                                       mkWarning);
}

// Stores the number in the transfer and, where there is a mating, in its weaning record as well.
// The flag for an actual number follows from whether the field is blank, not from its value, so 0
// can be entered as a real number.
void TFrameTransferOut::edtActualNumValidate()
{
    TTransferOut* transfer = TransferOut();
    if (!transfer)
        return;
    SetLastUsedControl(FedtActualNum);
    TDisposeAge& group = transfer->Sold(saMinor);
    const bool entered = !FedtActualNum->IsMissing();
    const int number = FedtActualNum->AsInteger();
    group.ActualNum().SetValue(number);
    group.SetHasActualNum(entered);
    TMating* mating = transfer->Mating();
    if (!mating)
        return;
    TMateWean& wean = mating->Wean();
    if (!entered) {
        // Clears the mating's recorded number with -1, the same sign that onTheDay reads as not
        // recorded.
        wean.SetWeanNumActual(-1);
        return;
    }
    // The other sex keeps the number weaned on the day: the one recorded,
    // else its share of the number in force, less those weaned earlier.
    const TMatingTallies& tallies = mating->Tallies();
    // With nothing recorded (-1), 120 in force and 15 weaned earlier, the result is 105. A
    // recorded 0 is kept as 0, and 10 in force less 15 earlier is held at 0, not -5.
    const auto onTheDay = [&](std::int32_t Recorded, std::int32_t InForce, std::int32_t Earlier) {
        return Recorded >= 0 ? Recorded : std::max(0, InForce - Earlier);
    };
    // SetFinalWeanNums takes the females first and the males second. The number entered goes to
    // the sex of this transfer, and the other is worked out by onTheDay.
    if (transfer->Source() == dpsOffspringFemale) {
        const std::int32_t earlier = tallies.PreTail().Weaned().Male() + tallies.PreWean().Weaned().Male();
        wean.SetFinalWeanNums(number, onTheDay(wean.WeanNumFinalMale(), wean.NumMale(), earlier));
    } else if (transfer->Source() == dpsOffspringMale) {
        const std::int32_t earlier =
            tallies.PreTail().Weaned().Female() + tallies.PreWean().Weaned().Female();
        wean.SetFinalWeanNums(onTheDay(wean.WeanNumFinalFemale(), wean.NumFemale(), earlier), number);
    }
}

// Writes the weight to the group in view and, for offspring with a mating, to the weaning weight
// of the same sex.
void TFrameTransferOut::edtActualWtValidate()
{
    TTransferOut* transfer = TransferOut();
    if (!transfer)
        return;
    SetLastUsedControl(FedtActualWt);
    const bool entered = !FedtActualWt->IsMissing();
    const float weight = FedtActualWt->Value();
    transfer->Sold(ViewAge()).SetActualLiveWt(entered ? weight : 0);
    TMating* mating = transfer->Mating();
    if (!transfer->IsOffspring() || !mating)
        return;
    // A blank field is no actual weight (-1), not a weight of 0.
    const float actual = entered ? weight : -1;
    if (transfer->Source() == dpsOffspringFemale)
        mating->Wean().SetWtFemaleActual(actual);
    else if (transfer->Source() == dpsOffspringMale)
        mating->Wean().SetWtMaleActual(actual);
}

// Handles all three price fields. The form picks the setter, so the figure is stored as the kind
// of price the user typed.
void TFrameTransferOut::ActualPriceValidate(int Form)
{
    TTransferOut* transfer = TransferOut();
    if (!transfer)
        return;
    TNumPanel* field = FPrices.Actual[static_cast<std::size_t>(Form)];
    SetLastUsedControl(field);
    TDisposeAge& group = transfer->Sold(ViewAge());
    const bool blank = field->IsMissing();
    switch (TPriceBlock::Forms[static_cast<std::size_t>(Form)]) {
    case pufPricePerKg:
        group.SetActualPricePerKg(field->Value());
        break;
    case pufPricePerHead:
        group.SetActualPricePerHead(field->Value());
        break;
    default:
        group.SetActualPriceTotal(field->Value());
        break;
    }
    // Set from the blankness of the field, so clearing a price withdraws the override whatever
    // value was passed above.
    group.SetHasActualPrice(!blank);
}

// This and the next two methods lead to the same routine as the fields' own handlers, each with a
// fixed index.
void TFrameTransferOut::edtActualIntPricePerKgValidate()
{
    ActualPriceValidate(0);
}

void TFrameTransferOut::edtActualIntPricePerHeadValidate()
{
    ActualPriceValidate(1);
}

void TFrameTransferOut::edtActualIntPriceTotalValidate()
{
    ActualPriceValidate(2);
}

// Commits an entry still being typed, since a field that has the focus may not have been validated
// yet. Fields without the focus or not editable are passed over.
void TFrameTransferOut::TidyUp()
{
    TFrameDispose::TidyUp();
    if (!Event())
        return;
    for (TNumPanel* field : FPrices.Actual)
        if (field->Focused() && field->Editable())
            RunGuarded([field] { field->ValidateIfChanged(); });
    for (TNumPanel* field : {FedtActualNum, FedtActualWt})
        if (field->Focused() && field->Editable())
            RunGuarded([field] { field->ValidateIfChanged(); });
}
