/*
 * Shows and edits the weaning stage of a mating, and sends the weaned young to the mobs chosen for
 * them. Refresh takes the owner mob into FMob, fills the fields from the mating and its TMateWean,
 * and ends with FillDestLists, which rebuilds the two destination lists. The validate handlers
 * write straight back to the mating. A choice in either list goes through ChooseDest, which may
 * make a mob with CreateMob and fill the lists again. FMob is set nowhere but in Refresh, so the
 * destination code does nothing useful until a refresh has run.
 */
#include "views/stock/FrameWeanOut.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"
#include "views/stock/FrmWeanNum.h"
#include "views/stock/FrmWeanWt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The sex a created mob's class takes, by species.
TSexType CreatedSex(TSpecies Species, int Kind)
{
    // Rows: female, male, neuter, mixed.
    static constexpr TSexType Sexes[4][4] = {
        {sxEwe, sxHeifer, sxHind, sxDairyHeifer},
        {sxRam, sxBull, sxStag, sxDairyBull},
        {sxWether, sxSteer, sxSteer, sxSteer},
        {sxMixedSheep, sxMixedBeef, sxMixedDeer, sxMixedDairy},
    };
    // The species' numeric value picks the column, so the columns must stay in the order of
    // TSpecies, and a fifth species would read past the row. Kind 2 with species value 0 gives
    // sxWether. FillDestLists offers a neuter mob for sheep and beef alone, so the other two
    // entries of that row are not reached from the lists.
    return Sexes[Kind][static_cast<int>(Species)];
}

} // namespace

// Members are built in the order the class declares them, and the two join bars are given override
// fields, so those fields must be declared before the bars. The containers FLosses and FDest come
// last; the labels and lists move into them when their layouts take the widgets in.
TFrameWeanOut::TFrameWeanOut(QWidget* Parent)
    : TFrameMatingEvent(Parent),
      FedtWeanDays(EditorNumField(Panel1(), "edtWeanDays", QStringLiteral("Age"), qkDays, 0, 120, 60)),
      FedtWeanLoss(ValueField("edtWeanLoss", QString(), qkPercent, 1, false)),
      FedtUserWeanLoss(ValueField("edtUserWeanLoss", QString(), qkPercent, 1, true)),
      FedtActualWeanLoss(ValueField("edtActualWeanLoss", QString(), qkPercent, 1, true)),
      FedtWeanPct(ValueField("edtWeanPct", QStringLiteral("Weaning %"), qkYoungPercent, 0, false)),
      FedtUserWeanPct(ValueField("edtUserWeanPct", QString(), qkYoungPercent, 0, true)),
      FedtActualWeanPct(ValueField("edtActualWeanPct", QString(), qkYoungPercent, 0, true)),
      FedtWeanNum(ValueField("edtWeanNum", QStringLiteral("Lambs"), qkHeadCount, 0, false)),
      FedtUserWeanNum(ValueField("edtUserWeanNum", QString(), qkHeadCount, 0, true)),
      FedtActualWeanNum(ValueField("edtActualWeanNum", QString(), qkHeadCount, 0, true)),
      FedtWeanWt(ValueField("edtWeanWt", QStringLiteral("Lamb Weight"), qkLiveWeight, 1, false)),
      FedtUserWeanWt(ValueField("edtUserWeanWt", QString(), qkLiveWeight, 1, true)),
      FedtActualWeanWt(ValueField("edtActualWeanWt", QString(), qkLiveWeight, 1, true)),
      FedtFemaleMob(EditorListField(Panel1(), "edtFemaleMob", QStringLiteral("Ewe Lambs into"), 300, 180)),
      FedtMaleMob(EditorListField(Panel1(), "edtMaleMob", QStringLiteral("Ram Lambs into"), 300, 180)),
      FlblLossesTo(TextLabel("lblLossesTo", QStringLiteral("Losses to"))),
      FlblLossWeaning(TextLabel("lblLossWeaning", QStringLiteral("Weaning"))),
      FlblNoMob(TextLabel("lblNoMob", QString())),
      FlblBar1(JoinBar("lblBar1", {FedtUserWeanLoss, FedtUserWeanPct})),
      FlblBar2(JoinBar("lblBar2", {FedtUserWeanPct, FedtUserWeanNum})), FBevel(new QFrame(Panel1())),
      FLosses(new QWidget(Panel1())), FDest(new QWidget(Panel1()))
{
    SetCaption(QStringLiteral("Weaning"));
    // These limits are constants, so they are set once. The limit on the two count fields depends
    // on the mating and is set in Refresh.
    HoldTo({FedtUserWeanLoss, FedtActualWeanLoss}, 100);
    HoldTo({FedtUserWeanPct, FedtActualWeanPct}, MaxYoungPct);
    HoldTo({FedtUserWeanWt, FedtActualWeanWt}, MaxYoungWeight);
    FedtWeanDays->SetSuffix(QStringLiteral("days"));
    FedtWeanLoss->SetSuffix(QStringLiteral("%"));
    FedtWeanWt->SetSuffix(QStringLiteral("kg"));
    FedtActualWeanNum->SetEllipsis(true);
    FedtUserWeanWt->SetEllipsis(true);
    FedtActualWeanWt->SetEllipsis(true);
    FBevel->setObjectName(QStringLiteral("Bevel1"));
    FBevel->setFrameShape(QFrame::HLine);
    FBevel->setFrameShadow(QFrame::Sunken);

    QGridLayout* grid = Grid();
    auto* top = new QWidget(Panel1());
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(lblCaption());
    topRow->addWidget(edtDate());
    topRow->addStretch(1);
    grid->addWidget(top, 0, 0);
    // The two loss labels share one container so that Refresh can show or hide them with a single
    // call.
    auto* losses = new QVBoxLayout(FLosses);
    losses->setContentsMargins(0, 0, 0, 0);
    losses->setSpacing(0);
    losses->addWidget(FlblLossesTo);
    losses->addWidget(FlblLossWeaning);
    grid->addWidget(FLosses, 0, 1, Qt::AlignLeft);
    grid->addWidget(FedtWeanDays, 1, 0);
    grid->addWidget(edtMateNum(), 2, 0);
    grid->setColumnMinimumWidth(1, 121);
    // The line, both lists and the note sit in one container, so Refresh can hide the whole block
    // or indent it through its layout margins.
    auto* dest = new QVBoxLayout(FDest);
    dest->setContentsMargins(0, 2, 0, 4);
    dest->setSpacing(2);
    dest->addWidget(FBevel);
    dest->addWidget(FedtFemaleMob);
    dest->addWidget(FedtMaleMob);
    FlblNoMob->setWordWrap(true);
    dest->addWidget(FlblNoMob);
    grid->addWidget(FDest, 4, 0, 1, 5);

    // Handlers are given only to the fields that can be typed in. The model figures and the actual
    // loss and percentage have none, since Refresh makes them read-only.
    FedtWeanDays->SetOnValidate(Guarded([this] { edtWeanDaysValidate(); }));
    FedtUserWeanLoss->SetOnValidate(Guarded([this] { edtUserWeanLossValidate(); }));
    FedtUserWeanPct->SetOnValidate(Guarded([this] { edtUserWeanPctValidate(); }));
    FedtUserWeanNum->SetOnValidate(Guarded([this] { edtUserWeanNumValidate(); }));
    FedtActualWeanNum->SetOnValidate(Guarded([this] { edtActualWeanNumValidate(); }));
    FedtUserWeanWt->SetOnValidate(Guarded([this] { edtUserWeanWtValidate(); }));
    FedtActualWeanWt->SetOnValidate(Guarded([this] { edtActualWeanWtValidate(); }));
    FedtFemaleMob->SetOnValidate(Guarded([this] { edtFemaleMobValidate(); }));
    FedtMaleMob->SetOnValidate(Guarded([this] { edtMaleMobValidate(); }));
    FedtActualWeanNum->SetOnEllipsisClick(Guarded([this] { edtActualWeanNumEllipsisClick(); }));
    // Both weight fields open the same dialog; the flag says whether it works on the override's
    // weights or the actual ones.
    FedtUserWeanWt->SetOnEllipsisClick(Guarded([this] { edtWeanWtEllipsisClick(false); }));
    FedtActualWeanWt->SetOnEllipsisClick(Guarded([this] { edtWeanWtEllipsisClick(true); }));
}

// The tallies are brought up to date before the base class refreshes and before any figure is
// read, so that the page shows current counts. Without a mating the base refresh still runs, but
// the fields and lists are left as they were.
void TFrameWeanOut::Refresh()
{
    TMating* mating = Mating();
    FMob = OwnerMob();
    if (FMob && FMob->Enterprise() && mating) {
        // The tallies read the mobs' apparent matings, which stamps their
        // years back on the matings: the page's are kept.
        const int yearsBack = mating->YearsBack();
        FMob->Enterprise()->UpdateMatingTallies();
        mating->SetYearsBack(yearsBack);
    }
    TFrameMatingEvent::Refresh();
    if (!mating)
        return;
    // Stays in force until the method returns, so it also covers FillDestLists at the end. The
    // list handlers test Filling() and would otherwise be able to take a selection made by the
    // code for a choice made by the user.
    const TFillScope filling(*this);
    const bool sheep = Species() == spSheep;
    // These flags drive the rest of the method: d leaves little more than the caption and date, g
    // hides the mated number, the weights and the destinations, and k makes the typed fields
    // read-only, except the actual number and weight.
    const bool d = DateOnly();
    const bool g = Grayed();
    const bool k = Kept();
    TMateWean& wean = mating->Wean();

    PlaceRow(0, FedtWeanLoss, FedtUserWeanLoss, FedtActualWeanLoss);
    PlaceRow(1, FedtWeanPct, FedtUserWeanPct, FedtActualWeanPct);
    PlaceRow(2, FedtWeanNum, FedtUserWeanNum, FedtActualWeanNum);
    PlaceRow(3, FedtWeanWt, FedtUserWeanWt, FedtActualWeanWt);

    const TDateTime born = mating->BirthDate();
    // The limits go in before the date, so that it is set against this mating's range and not the
    // one left by the mating shown before. A birth on 10 August allows weaning from that day to 10
    // August of the next year.
    SetDateMin(born);
    SetDateMax(IncMonth(born, 12));
    SetDate(mating->WeanDate());
    FedtWeanDays->SetAsInteger(mating->LactDays1());
    FedtWeanDays->SetReadOnly(k || IsEvent());
    // Lamb weights are shown to a tenth of a kilogram and other young to the whole kilogram, so
    // 32.5 keeps its decimal for sheep only.
    for (TNumPanel* field : {FedtWeanWt, FedtUserWeanWt, FedtActualWeanWt})
        field->SetDecimals(sheep ? 1 : 0);
    // The captions given in the constructor speak of lambs; here they take the words of the
    // mating's own species.
    FedtWeanNum->SetCaption(mating->OffspringLabel());
    FedtWeanWt->SetCaption(mating->OffspringLabel1() + QStringLiteral(" Weight"));
    FedtFemaleMob->SetCaption(mating->FemalePrefix() + QLatin1Char(' ') + mating->OffspringLabel() +
                              QStringLiteral(" into"));
    FedtMaleMob->SetCaption(mating->MalePrefix() + QLatin1Char(' ') + mating->OffspringLabel() +
                            QStringLiteral(" into"));

    edtMateNum()->SetAsInteger(mating->Numbers().Wean().MatedCount());
    // The limit is worked from this mating's mated count, so it has to be renewed at each refresh.
    HoldCountsTo({FedtUserWeanNum, FedtActualWeanNum}, mating->Numbers().Wean().MatedCount());
    edtMateNum()->SetReadOnly(true);
    // A negative amount means that no override is typed; zero is a real one. Loss, percentage and
    // number share this single override, and UserField tells which of the three was entered. All
    // three are shown, and the number is set bold only when it is the one entered.
    const bool noUser = wean.UserAmount() < 0;
    const bool simple = SimpleMode();
    const TWeanUserField chosen = wean.UserField();
    ShowFigure(
        FedtWeanLoss, FedtUserWeanLoss, FedtActualWeanLoss,
        {wean.WeanLossModel(), wean.WeanLossUser(), wean.WeanLossActual(), noUser, chosen == ufWeanLoss});
    ShowFigure(FedtWeanPct, FedtUserWeanPct, FedtActualWeanPct,
               {wean.WeanPctModel(), wean.WeanPctUser(), wean.WeanPctActual(), noUser, chosen == ufWeanPct});
    // Simple mode hides the override fields further down, and the number and weight then show the
    // predicted figure in place of the model's. Loss and percentage show the model's in both
    // modes.
    FedtWeanNum->SetValue(static_cast<float>(simple ? wean.WeanNumPredicted() : wean.WeanNumModel()));
    ShowValue(FedtUserWeanNum, static_cast<float>(wean.WeanNumUser()), noUser);
    // A count is missing when negative, while a weight is missing when it is not above zero. So an
    // actual number of 0 is shown as none weaned, but an actual weight of 0 counts as not weighed.
    ShowValue(FedtActualWeanNum, static_cast<float>(wean.WeanNumActual()), wean.WeanNumActual() < 0);
    FedtWeanWt->SetValue(simple ? wean.WtMeanPredicted() : wean.WtMeanModel());
    ShowValue(FedtUserWeanWt, wean.WtMeanUser(), !(wean.WtMeanUser() > 0));
    ShowValue(FedtActualWeanWt, wean.WtMeanActual(), !(wean.WtMeanActual() > 0));
    SetBold(FedtUserWeanNum, !noUser && chosen == ufWeanNum);

    // The casts give the braced list a single element type, which the loop needs because the
    // widgets are of different classes.
    for (QWidget* widget : {static_cast<QWidget*>(FedtWeanDays), static_cast<QWidget*>(FLosses),
                            static_cast<QWidget*>(FedtWeanLoss), static_cast<QWidget*>(FedtUserWeanLoss),
                            static_cast<QWidget*>(FedtActualWeanLoss), static_cast<QWidget*>(FedtWeanPct),
                            static_cast<QWidget*>(FedtUserWeanPct), static_cast<QWidget*>(FedtActualWeanPct),
                            static_cast<QWidget*>(FedtWeanNum), static_cast<QWidget*>(FedtUserWeanNum),
                            static_cast<QWidget*>(FedtActualWeanNum), static_cast<QWidget*>(FlblBar1),
                            static_cast<QWidget*>(FlblBar2)})
        widget->setVisible(!d);
    for (QWidget* widget : {static_cast<QWidget*>(edtMateNum()), static_cast<QWidget*>(FedtWeanWt),
                            static_cast<QWidget*>(FedtUserWeanWt), static_cast<QWidget*>(FedtActualWeanWt),
                            static_cast<QWidget*>(FDest)})
        widget->setVisible(!d && !g);

    // The actual loss and percentage are read-only like the model's figures: of the actual column,
    // only the number and the weight are entered on this page.
    for (TNumPanel* field :
         {FedtWeanLoss, FedtWeanPct, FedtWeanNum, FedtWeanWt, FedtActualWeanLoss, FedtActualWeanPct})
        field->SetReadOnly(true);
    for (TNumPanel* field : {FedtUserWeanLoss, FedtUserWeanPct, FedtUserWeanNum, FedtUserWeanWt})
        field->SetReadOnly(k);
    // What was counted and weighed at weaning is recorded on any scenario,
    // a locked one too.
    FedtActualWeanNum->SetReadOnly(false);
    FedtActualWeanWt->SetReadOnly(false);
    FedtFemaleMob->SetReadOnly(k);
    FedtMaleMob->SetReadOnly(k);

    const TColor text = TextCol();
    for (TEditPanel* field : {static_cast<TEditPanel*>(FedtWeanDays), static_cast<TEditPanel*>(FedtWeanLoss),
                              static_cast<TEditPanel*>(FedtWeanPct), static_cast<TEditPanel*>(FedtWeanNum),
                              static_cast<TEditPanel*>(FedtWeanWt), static_cast<TEditPanel*>(FedtFemaleMob),
                              static_cast<TEditPanel*>(FedtMaleMob)})
        SetTextColor(field, text);
    PaintText(FlblLossesTo, text);
    PaintText(FlblLossWeaning, text);

    // Has to follow the visibility loops above, which show the override fields and bars again
    // whenever the page is not date-only.
    if (simple) {
        for (QWidget* widget :
             {static_cast<QWidget*>(FedtUserWeanLoss), static_cast<QWidget*>(FedtUserWeanPct),
              static_cast<QWidget*>(FedtUserWeanNum), static_cast<QWidget*>(FedtUserWeanWt),
              static_cast<QWidget*>(FlblBar1), static_cast<QWidget*>(FlblBar2)})
            widget->hide();
        FDest->layout()->setContentsMargins(20, 2, 0, 4);
    }
    FillDestLists();
}

// Each list's texts and its entry vector are built in step, so that the index selected in the list
// is also the index of its TDestEntry; a text added without its entry would shift every choice
// after it. Index 0 is always no mob. Once filled, the lists select the stored mobs, and the
// stored mobs that are neither listed nor holding dams are cleared. Both callers hold a
// TFillScope, because setting the items and the index must not count as a choice.
void TFrameWeanOut::FillDestLists()
{
    TMating* mating = Mating();
    if (!mating || !FMob)
        return;
    const TSpecies species = FMob->Species();
    // The mobs that hold the dams at weaning are never offered: the young
    // would reach no mob there.
    const std::vector<TMob*> dams = mating->DamsMobsAtWeaning();
    const TDateTime weanDate = mating->WeanDate();
    // For mixed-age dams in a long-term run, a mob that is not mixed-age is accepted even when
    // CanBeWeaned refuses it on the wean date. The mobs holding the dams stay excluded either way.
    const bool longTermMixed = !ShortTermRun() && FMob->MixedAge();
    FFemaleEntries.assign(1, TDestEntry{});
    FMaleEntries.assign(1, TDestEntry{});
    QStringList female{QStringLiteral("<None>")};
    QStringList male{QStringLiteral("<None>")};
    if (TMobList* mobs = FMob->MobList()) {
        for (int i = 0; i < mobs->Count(); ++i) {
            auto* mob = dynamic_cast<TMob*>(mobs->Items(i));
            if (!mob || std::find(dams.begin(), dams.end(), mob) != dams.end() ||
                !(mob->CanBeWeaned(weanDate, true) || (longTermMixed && !mob->MixedAge())))
                continue;
            const TSexObject& sex = *mob->MobClass().Sex();
            // A mixed mob passes both tests and is offered in both lists. A ewe mob goes into the
            // female list only, and a ram or wether mob into the male list only.
            if (sex.IsFemale() || sex.IsMixed()) {
                female << mob->Name();
                FFemaleEntries.push_back({dkMob, mob});
            }
            if (!sex.IsFemale()) {
                male << mob->Name();
                FMaleEntries.push_back({dkMob, mob});
            }
        }
    }
    // The text opens with a space and closes the bracket, so the prefix \"Ewe\" with the label
    // \"Lamb\" gives \"<Create Ewe Lamb Mob>\".
    const QString offspring = QLatin1Char(' ') + mating->OffspringLabel1() + QStringLiteral(" Mob>");
    female << QStringLiteral("<Create ") + mating->FemalePrefix() + offspring;
    FFemaleEntries.push_back({dkCreateFemale, nullptr});
    male << QStringLiteral("<Create ") + mating->MalePrefix() + offspring;
    FMaleEntries.push_back({dkCreateMale, nullptr});
    // Only the male list gets the neuter entry, placed between the male and mixed ones in both the
    // texts and the entries.
    if (species == spSheep || species == spBeef) {
        male << QStringLiteral("<Create ") + mating->NeuterPrefix() + offspring;
        FMaleEntries.push_back({dkCreateNeuter, nullptr});
    }
    for (QStringList* list : {&female, &male})
        *list << QStringLiteral("<Create Mixed Sex Mob>");
    FFemaleEntries.push_back({dkCreateMixed, nullptr});
    FMaleEntries.push_back({dkCreateMixed, nullptr});
    FedtFemaleMob->SetItems(female);
    FedtMaleMob->SetItems(male);

    TMateWean& wean = mating->Wean();
    const int weanMonth = wean.MonthCode();
    bool lost = false;
    for (const bool isFemale : {true, false}) {
        TMob* stored = isFemale ? wean.MobFemale() : wean.MobMale();
        const std::vector<TDestEntry>& entries = isFemale ? FFemaleEntries : FMaleEntries;
        int index = -1;
        // The kind is compared as well as the pointer because the create entries also carry a null
        // mob, and the loop keeps the last match. With one mob listed, the female entries are
        // none, the mob, create female and create mixed; a null stored mob would then match 0, 2
        // and 3 and end on 3, create mixed.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Kind == (stored ? dkMob : dkNone) && entries[i].Mob == stored)
                index = static_cast<int>(i);
        (isFemale ? FedtFemaleMob : FedtMaleMob)->SetItemIndex(index < 0 ? 0 : index);
        // A null stored mob matches entry 0, so a negative index means that a mob is stored but
        // not offered. The list then shows none for it.
        if (index < 0) {
            // Young named into a mob that holds their dams stay named so:
            // the weaning takes them to no mob, and the note says so.
            lost = lost || std::find(dams.begin(), dams.end(), stored) == dams.end();
            continue;
        }
        // The weaning's transfer names the destination as it is called in
        // the wean month.
        TEventList& events = FMob->Events();
        TTransferOut* transfer = isFemale ? events.FindWeanFemale(weanDate) : events.FindWeanMale(weanDate);
        const QString name = stored ? stored->Names().MostRecent(weanMonth) : QString();
        // The names are compared first, so a refresh that finds the name already right writes
        // nothing to the transfer.
        if (transfer && stored && transfer->Dest().Mob().Name() != name)
            transfer->Dest().SetName(name);
    }
    if (lost) {
        // A stored mob that is no candidate any more is let go unseen: no
        // change of the farm's is reported for it.
        TFarm* farm = FindFarm(mating);
        const auto held = [&](TMob* Mob) { return std::find(dams.begin(), dams.end(), Mob) != dams.end(); };
        // The flag is shared by both sexes, so each is tested again here. Index 0 with a mob still
        // stored marks one that was not found in its list; a destination that was found has an
        // index above 0 and is kept.
        const auto clear = [&] {
            if (FedtFemaleMob->ItemIndex() == 0 && wean.MobFemale() && !held(wean.MobFemale()))
                wean.SetMobFemale(nullptr);
            if (FedtMaleMob->ItemIndex() == 0 && wean.MobMale() && !held(wean.MobMale()))
                wean.SetMobMale(nullptr);
        };
        if (farm) {
            // Lasts to the end of this block and so spans both clears. With no farm found there is
            // nothing to suspend, and the clearing is done directly.
            const TSuspendScope suspended(*farm);
            clear();
        } else {
            clear();
        }
    }
    // Read after the clearing above, so that the note matches the destinations as they now stand.
    const QString note = mating->YoungToNoMobNote();
    FlblNoMob->setText(note);
    FlblNoMob->setVisible(!note.isEmpty());
}

// Turns the selected index into its entry, makes a mob if the entry asks for one, and stores the
// result as the female or male destination. An index outside the entries, such as -1 for no
// selection, changes nothing.
void TFrameWeanOut::ChooseDest(TListPanel* List, const std::vector<TDestEntry>& Entries, bool Female)
{
    TMating* mating = Mating();
    const int index = List->ItemIndex();
    if (!mating || index < 0 || index >= static_cast<int>(Entries.size()))
        return;
    TMateWean& wean = mating->Wean();
    // Taken as a copy because Entries refers to one of the member vectors, which FillDestLists
    // assigns anew; a reference into it would not outlive a refill.
    const TDestEntry entry = Entries[static_cast<std::size_t>(index)];
    TMob* mob = entry.Mob;
    // If CreateMob returns null, the destination is stored as no mob.
    if (entry.Kind != dkNone && entry.Kind != dkMob)
        mob = CreateMob(entry.Kind);
    if (Female)
        wean.SetMobFemale(mob);
    else
        wean.SetMobMale(mob);
    // The new mob must already be stored when the lists are filled again, since FillDestLists
    // selects by the stored pointer. The refill lets it appear under its own name, so that the
    // create entry does not stay selected.
    if (mob && entry.Kind != dkMob) {
        mob->InitialiseLwgs();
        const TFillScope filling(*this);
        FillDestLists();
    }
}

// Adds a mob to the dams' own list and gives it breed, wool type, age, name and sex from the dams
// and the mating. The list and calendar are checked before anything is added, so a failure there
// leaves no half-made mob behind. The caller stores the result as a destination.
TMob* TFrameWeanOut::CreateMob(TDestKind Kind)
{
    TMating* mating = Mating();
    TMobList* mobs = FMob ? FMob->MobList() : nullptr;
    TCalendar* calendar = mating ? mating->Cal() : nullptr;
    if (!mobs || !calendar)
        return nullptr;
    const TSpecies species = FMob->Species();
    TMob* mob = mobs->AddSpeciesItem(species);
    if (!mob)
        return nullptr;
    mob->SetAdjustMatureWt(FMob->AdjustMatureWt());
    mob->SetMixedAge(false);
    // The dam breed is the dams' own dam breed and the sire breed comes from the mating; the dams'
    // sire breed plays no part.
    mob->MobClass().DamBreed()->SetBreed(FMob->MobClass().DamBreed()->Breed());
    mob->MobClass().SireBreed()->SetBreed(mating->Mate().SireBreed().Breed());
    auto* sheep = dynamic_cast<TSheep*>(mob);
    // Both casts give null for other species, and the wool type is copied only when the new mob
    // and the dams are both sheep.
    if (const auto* dams = dynamic_cast<const TSheep*>(FMob); sheep && dams)
        sheep->SetWoolType(dams->WoolType());
    // Aged from the birth date; a mixed-age long-term mob's offspring are
    // born within a year of the run's start.
    double days = calendar->Run().StartDate() - mating->BirthDate();
    // Whole years are taken off until the span lies between -365 and 365 days. A birth 800 days
    // before the start goes from 800 to 435 to 70.
    if (FMob->MixedAge() && !ShortTermRun()) {
        while (days > 365)
            days -= 365;
        while (days < -365)
            days += 365;
    }
    // The age is in months of 30.4 days, rounded to the nearest: 70 days give 2.3 and so 2. It is
    // negative for young born after the start, so a birth 200 days into the run gives -7.
    mob->SetStartAge(static_cast<int>(std::lround(days / 30.4)));
    mob->Events().Initial().Clear();
    QString prefix;
    switch (Kind) {
    case dkCreateFemale:
        prefix = mating->FemalePrefix();
        break;
    case dkCreateMale:
        prefix = mating->MalePrefix();
        break;
    case dkCreateNeuter:
        prefix = mating->NeuterPrefix();
        break;
    // Only the mixed kind gets here, as ChooseDest calls this method for the create kinds alone.
    default:
        prefix = QStringLiteral("Mixed");
        break;
    }
    const QString stem = prefix + QLatin1Char(' ') + mating->OffspringLabel();
    QString name = mobs->UniqueName(stem, true);
    // The plain stem, such as \"Ewe Lambs\", is kept if the first call returns it unchanged;
    // otherwise the name comes from the second form of the call.
    if (name != stem)
        name = mobs->UniqueName(stem);
    // Named from the run's first month, so that a look-up by a later month, like the one for the
    // wean month in FillDestLists, has a name to find.
    mob->Names().SetByCode(calendar->Run().Start1Code(), name);
    if (sheep)
        sheep->SetAdjustWool(1.5f);
    // The numbers follow the rows of the table in CreatedSex: a neuter is 2, which for sheep gives
    // sxWether, and anything not listed falls to 3, mixed.
    const int row = Kind == dkCreateFemale ? 0 : Kind == dkCreateMale ? 1 : Kind == dkCreateNeuter ? 2 : 3;
    mob->MobClass().Sex()->SetSex(CreatedSex(species, row));
    return mob;
}

void TFrameWeanOut::DateChange()
{
    if (TMating* mating = Mating())
        mating->SetWeanDate(Date());
}

// Sets the time of weaning by age, where DateChange sets it by date. Neither handler touches the
// other's field; Refresh reads both back from the mating.
void TFrameWeanOut::edtWeanDaysValidate()
{
    if (TMating* mating = Mating())
        mating->SetLactDays(FedtWeanDays->AsInteger());
}

// This setter and those for the percentage and the number feed the one override that Refresh reads
// through UserAmount and UserField. ValueOrNone lets the field stand for no override as well as
// for a figure.
void TFrameWeanOut::edtUserWeanLossValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWeanLossUser(ValueOrNone(FedtUserWeanLoss));
}

void TFrameWeanOut::edtUserWeanPctValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWeanPctUser(ValueOrNone(FedtUserWeanPct));
}

void TFrameWeanOut::edtUserWeanNumValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWeanNumUser(WholeOrNone(FedtUserWeanNum));
}

// Refresh takes a negative number as not counted, so a typed 0 is a real count and must stay
// distinct from an empty field.
void TFrameWeanOut::edtActualWeanNumValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWeanNumActual(static_cast<std::int32_t>(WholeOrNone(FedtActualWeanNum)));
}

void TFrameWeanOut::edtUserWeanWtValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWtMeanUser(ValueOrNone(FedtUserWeanWt));
}

void TFrameWeanOut::edtActualWeanWtValidate()
{
    if (TMating* mating = Mating())
        mating->Wean().SetWtMeanActual(ValueOrNone(FedtActualWeanWt));
}

// Selections made while the lists are being filled are ignored. Otherwise a refill could store a
// destination again, or even make another mob.
void TFrameWeanOut::edtFemaleMobValidate()
{
    if (!Filling())
        ChooseDest(FedtFemaleMob, FFemaleEntries, true);
}

// Must be paired with the male entries: the two lists differ, and the same index can mean a
// different mob in each.
void TFrameWeanOut::edtMaleMobValidate()
{
    if (!Filling())
        ChooseDest(FedtMaleMob, FMaleEntries, false);
}

// The dialog is handed the mating itself, so its result is not read here. Its position is given in
// screen coordinates, to the right of the override number by the width of a percentage field.
void TFrameWeanOut::edtActualWeanNumEllipsisClick()
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TfrmWeanNum dialog(this);
    dialog.SetMating(mating);
    dialog.PlaceAt(FedtUserWeanNum->mapToGlobal(QPoint(FedtUserWeanPct->width(), 0)));
    dialog.exec();
}

// RefusedAsLocked is asked only for the override's weights, as the test stops early when Actual is
// true. Both cases open the dialog at the same place, beside the override weight.
void TFrameWeanOut::edtWeanWtEllipsisClick(bool Actual)
{
    TMating* mating = Mating();
    // The weights weighed are recorded on a locked scenario; the typed ones
    // are not.
    if (!mating || (!Actual && RefusedAsLocked()))
        return;
    TfrmWeanWt dialog(this);
    dialog.SetMating(mating);
    dialog.SetActual(Actual);
    dialog.PlaceAt(FedtUserWeanWt->mapToGlobal(QPoint(FedtUserWeanPct->width(), 0)));
    dialog.exec();
}
