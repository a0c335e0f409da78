#include "lite/SaveMob.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/Random.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingCount.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "lite/MobTemplate.h"
#include "lite/WeaningPrediction.h"
#include "lite/WizardGains.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"

#include <cmath>
#include <vector>

namespace {

const QString NewMobMark = QStringLiteral(" [New]");

TEnterprise& TemplateEnterprise(TMobTemplate& Template, TPlan& Plan)
{
    if (!Template.Enterprise) {
        TEnterprise* enterprise = Plan.Enterprises().AddItem();
        enterprise->SetSpecies(Template.Species);
        enterprise->SetName(Template.EntName);
        Template.Enterprise = enterprise;
    }
    return *Template.Enterprise;
}

// The wizard's cattle and deer are of one cross each; sheep keep the breeds
// of a new mob.
void SetWizardClassBreeds(TMobClass& Class, TSpecies Species)
{
    switch (Species) {
    case spBeef:
        Class.SireBreed()->SetBreed(brCharolais);
        Class.DamBreed()->SetBreed(brSimmental);
        break;
    case spDeer:
        Class.SireBreed()->SetBreed(brRedDeer);
        Class.DamBreed()->SetBreed(brRedxWap);
        break;
    default:
        break;
    }
}

void SetWizardBreeds(TMob& Mob)
{
    SetWizardClassBreeds(Mob.MobClass(), Mob.Species());
}

TSexType OffspringSex(TSpecies Species, TOffspringType Kind)
{
    static constexpr TSexType sexes[3][4] = {{sxRam, sxEwe, sxWether, sxMixedSheep},
                                             {sxBull, sxHeifer, sxSteer, sxMixedBeef},
                                             {sxStag, sxHind, sxStag, sxMixedDeer}};
    const int species = Species == spBeef ? 1 : Species == spDeer ? 2 : 0;
    return sexes[species][Kind - otNewMale];
}

// The mating's dams, its wean date and percentages. Returns the mating.
TMating& AddTemplateMating(TMob& Mob, TDateTime MateDate, TDateTime WeanDate, int Pct)
{
    TMating& mating = *Mob.Matings().AddMating();
    mating.SetMateDate(MateDate);
    mating.SetWeanDate(WeanDate);
    SetWeaningPercents(mating, Pct);
    return mating;
}

// The mob of the name at the run's last month, which the destination list
// shows, else at the weaning, which a transfer read back names.
TMob* FindWeaningMob(const TMobList& Mobs, const QString& Name, int LastCode, TDateTime Weaning)
{
    if (TMob* mob = Mobs.FindByName(Name, LastCode))
        return mob;
    return Mobs.FindByName(Name, DateToMonthCode(Weaning));
}

// One group of young and the mob that takes them.
struct TGroupDestination
{
    const TOffspring* Group;
    TMob* Mob;
};

// The opening number the template asks for: none for a mob that opens
// empty or weans in.
int OpeningNumber(const TMobTemplate& Template)
{
    return Template.OpensEmpty() || Template.WeansIn() ? 0 : Template.StartNum;
}

// The mob's wean-in that no other mob's transfer fills: the one the wizard
// reads and writes.
TWeanIn* OwnWeanIn(TEventList& Events)
{
    for (int i = 0; i < Events.Count(); ++i)
        if (auto* weanIn = dynamic_cast<TWeanIn*>(Events.Events(i));
            weanIn && !weanIn->IsNull() && !weanIn->SourceEvent())
            return weanIn;
    return nullptr;
}

// The Index-th shearing of the mob in list order (0 or 1), as the template
// read it on Date; nullptr when it is no longer there.
TShear* ReadShearing(TEventList& Events, int Index, TDateTime Date)
{
    int seen = 0;
    for (int i = 0; i < Events.Count(); ++i)
        if (auto* shear = dynamic_cast<TShear*>(Events.Events(i)); shear && seen++ == Index)
            return shear->EventDate() == Date ? shear : nullptr;
    return nullptr;
}

// The mating of the mob whose young the run weans, as it keeps them: the
// last of them to wean within the run; nullptr for none.
TMating* RunWeaner(TMatingList& Matings)
{
    TMating* weaner = nullptr;
    for (int i = 0; i < Matings.Count(); ++i)
        if (Matings.Matings(i)->RunWeanDate() != 0)
            weaner = Matings.Matings(i);
    return weaner;
}

// The day it weans them; 0 for none.
TDateTime RunWeaning(TMatingList& Matings)
{
    TMating* weaner = RunWeaner(Matings);
    return weaner ? weaner->RunWeanDate() : 0;
}

// What the user holds of a mating's pregnancy, tailing and weaning: each
// stage's selector and amount.
struct TMatingFigures
{
    TPregUserField Mate;
    float MateAmount;
    TBirthUserField Birth;
    float BirthAmount;
    TWeanUserField Wean;
    float WeanAmount;
};

TMatingFigures FiguresOf(TMating& Mating)
{
    return {Mating.Mate().UserField(),   Mating.Mate().UserAmount(), Mating.Birth().UserField(),
            Mating.Birth().UserAmount(), Mating.Wean().UserField(),  Mating.Wean().UserAmount()};
}

void SetFigures(TMating& Mating, const TMatingFigures& Figures)
{
    Mating.Mate().SetUserField(Figures.Mate);
    Mating.Mate().SetUserAmount(Figures.MateAmount);
    Mating.Birth().SetUserField(Figures.Birth);
    Mating.Birth().SetUserAmount(Figures.BirthAmount);
    Mating.Wean().SetUserField(Figures.Wean);
    Mating.Wean().SetUserAmount(Figures.WeanAmount);
}

// The run of the mob that holds the mating brought up to date with what
// the edit wrote so far: what the edit asks of the mating's figures (a
// percent or a weight typed, is it the mob's own?) is answered as the farm
// will compute it once saved, not from the run before the edit, which
// still holds the opening and the figures the user is setting back.
void RunAsWritten(TMating& Mating)
{
    if (auto* mob = Mating.Ancestor<TMob>()) {
        const TCalculatingScope calculating(mob->Ancestor<TFarmData>());
        mob->MobPeriods().RunIfNeeded();
    }
}

// The weaning percent the page shows for the mating is Pct.
bool WeansAsShown(TMating& Mating, int Pct)
{
    RunAsWritten(Mating);
    return static_cast<int>(std::nearbyint(Mating.Wean().WeanPctBest())) == Pct;
}

bool TypedPregPct(TMating& Mating)
{
    return Mating.Mate().UserField() == ufPregPct && Mating.Mate().UserAmount() >= 0;
}

// The pregnancy, tailing and weaning are all typed percents, as the wizard
// makes a mating's.
bool TypedPercents(TMating& Mating)
{
    return TypedPregPct(Mating) && Mating.Birth().UserField() == ufTailPct &&
           Mating.Birth().UserAmount() >= 0 && Mating.Wean().UserField() == ufWeanPct &&
           Mating.Wean().UserAmount() >= 0;
}

bool TypedTailLoss(TMating& Mating)
{
    return Mating.Birth().UserField() == ufTailLoss && Mating.Birth().UserAmount() >= 0;
}

// A percent set back: what a higher percent typed for the mating taken off
// again, the first of these that leaves it weaning Pct of itself: the
// weaning's figure; with it the pregnancy's percent (a pregnancy raised);
// with it the tailing's loss instead (the young a typed pregnancy carried).
// False, the figures as they were, when none does.
bool TakeOffTypedPercents(TMating& Mating, int Pct)
{
    const TMatingFigures was = FiguresOf(Mating);
    Mating.Wean().SetWeanLossUser(-1);
    if (WeansAsShown(Mating, Pct))
        return true;
    const TMatingFigures weaning = FiguresOf(Mating);
    if (TypedPregPct(Mating)) {
        Mating.Mate().SetBreedEfficUser(-1);
        if (WeansAsShown(Mating, Pct)) {
            // The model's own loss, kept while the pregnancy was raised,
            // is the model's again.
            if (TypedTailLoss(Mating) && Mating.Birth().UserAmount() == Mating.Birth().TailLossModel())
                Mating.Birth().SetTailLossUser(-1);
            return true;
        }
        SetFigures(Mating, weaning);
    }
    if (Mating.Mate().UserAmount() >= 0 && TypedTailLoss(Mating)) {
        Mating.Birth().SetTailLossUser(-1);
        if (WeansAsShown(Mating, Pct))
            return true;
    }
    SetFigures(Mating, was);
    return false;
}

// A weaning percent typed for a mating the mob has, changing no more of it
// than the percent asks, so that the percent it showed, typed again, gives
// back what it held:
// - where the pregnancy, tailing and weaning are all typed percents (as
//   the wizard makes a mating), all three follow, their losses kept;
// - one the mating weans of itself once what a higher percent typed is
//   taken off takes it off;
// - one no more than the young tailed changes the weaning alone;
// - a higher one keeps a pregnancy the farm typed (a scanning) while it
//   carries the young, fewer of them lost to tailing; else it raises the
//   pregnancy, as for a new mating, the losses kept.
// Whether it typed figures of its own for the percent (the last two).
bool WriteWeaningPercent(TMating& Mating, int Pct)
{
    if (WeansAsShown(Mating, Pct))
        return false;
    if (TypedPercents(Mating)) {
        SetWeaningPercents(Mating, Pct);
        return false;
    }
    if (TakeOffTypedPercents(Mating, Pct))
        return false;
    TMateMate& mate = Mating.Mate();
    TMateBirth& birth = Mating.Birth();
    TMateWean& wean = Mating.Wean();
    const auto pct = static_cast<float>(Pct);
    if (pct <= birth.TailPct()) {
        wean.SetWeanPctUser(pct);
        return true;
    }
    const float tailLoss = birth.TailLoss();
    const float weaned = (100 - wean.WeanLoss()) / 100;
    const float tailed = (100 - tailLoss) / 100;
    if (weaned <= 0 || tailed <= 0) {
        wean.SetWeanPctUser(pct);
        return true;
    }
    // The young to tail for the percent, the weaning's loss kept.
    const float toTail = pct / weaned;
    if (mate.UserAmount() >= 0 && !TypedTailLoss(Mating) && toTail <= mate.PregPct()) {
        birth.SetTailLossUser((1 - toTail / mate.PregPct()) * 100);
    } else {
        mate.SetPregPctUser(toTail / tailed);
        // The tailing's loss stays; one the model would raise with the
        // pregnancy is kept as it was.
        if (birth.TailPct() < toTail)
            birth.SetTailLossUser(tailLoss);
    }
    wean.SetWeanPctUser(pct);
    return true;
}

// A transfer of a group's young: its number, the weight they leave at.
void SetTransferYoung(TTransferOut& Transfer, const TOffspring& Group)
{
    Transfer.Sell().SetVerb(svNumber);
    Transfer.Sell().SetAmount(static_cast<float>(Group.Number()));
    Transfer.Offspring().SetActualLiveWt(Group.Weight());
    Transfer.Offspring().ActualNum().SetValue(Group.Number());
}

} // namespace

float WizardMatureLwt(const TMobTemplate& Template, TMob* Edited)
{
    // The class the mob will have, as SaveMob gives it: a new sheep mob's
    // breeds are the species' own. A class made only to ask draws the
    // identifiers of its values from a seed of its own, leaving the
    // program's sequence as it was.
    const TRandSeedScope seed(RandSeed);
    TMobClass mobClass;
    if (Edited) {
        mobClass.SireBreed()->SetBreed(Edited->MobClass().SireBreed()->Breed());
        mobClass.DamBreed()->SetBreed(Edited->MobClass().DamBreed()->Breed());
    } else if (Template.Species == spSheep) {
        mobClass.SireBreed()->SetBreed(brRomney);
        mobClass.DamBreed()->SetBreed(brRomney);
    }
    mobClass.Sex()->SetSex(Template.Sex);
    SetWizardClassBreeds(mobClass, Template.Species);
    return (Edited ? Edited->AdjustMatureWt() : 1.0f) * mobClass.MatureWtUnadjusted();
}

TMob* CreateOffspringMob(TMobTemplate& Template, TPlan& Plan, const TOffspring& Group)
{
    TEnterprise& enterprise = TemplateEnterprise(Template, Plan);
    if (Group.IsNone())
        return nullptr;
    const TMonthRange& run = Plan.Cal()->Run();
    TMob& mob = *enterprise.Mobs().AddSpeciesItem(Template.Species);
    mob.Names().SetByCode(run.Start1Code(), Group.Name());
    if (Group.IsNew())
        mob.MobClass().Sex()->SetSex(OffspringSex(Template.Species, Group.MobType()));
    mob.SetMixedAge(false);
    // Whole average months from birth to the display's start: negative for
    // young born after it.
    const double months = (Group.StartDate() - Group.BirthDate()) / 30.4375;
    mob.SetStartAge(static_cast<int>(std::trunc(months)));
    SetWizardBreeds(mob);
    mob.Events().DeleteByType(etWeanIn);
    TPurchase& initial = mob.Events().Initial();
    initial.SetEventDate(run.StartDate());
    initial.Adult().SetNumber(0);
    initial.Adult().SetLiveWt(Template.StartLwt);
    initial.Adult().SetWoolWt(0);
    mob.SetFinishing(Group.Finishing());
    // A mob made for the young is new, whether its dams are added or
    // edited: only the edited mob's own gains are the user's to keep.
    SetWizardGains(mob, Template, run, gtOffspringMob);
    return &mob;
}

namespace {

// The young of the sides asked for, weaned on the day into their mobs:
// every new mob the groups ask for is made before any transfer, so that a
// group weaned into another group's new mob (" [New]") finds it. Female
// young first, then male, each side in the order of its groups. With
// WholeSide, a side's one group weans every young of its sex the mating
// leaves, as the mating's own weaning does, rather than a number.
void WeanGroups(TMobTemplate& Template, TPlan& Plan, TMob& Mob, TDateTime Weaning, bool Female, bool Male,
                bool WholeSide = false)
{
    const int lastCode = Plan.Cal()->Run().LastCode();
    std::vector<const TOffspringList*> sides;
    if (Female)
        sides.push_back(&Template.FemaleMobs());
    if (Male)
        sides.push_back(&Template.MaleMobs());
    std::vector<TGroupDestination> destinations;
    std::vector<const TOffspring*> waiting;
    TMobList& mobs = TemplateEnterprise(Template, Plan).Mobs();
    for (const TOffspringList* side : sides)
        for (int i = 0; i < side->Count(); ++i) {
            const TOffspring& group = *side->Offspring(i);
            if (group.IsExisting() && group.Name().contains(NewMobMark)) {
                waiting.push_back(&group);
                continue;
            }
            TMob* target =
                group.IsExisting() ? FindWeaningMob(mobs, group.Name(), lastCode, Weaning) : nullptr;
            if (!target)
                target = CreateOffspringMob(Template, Plan, group);
            destinations.push_back({&group, target});
        }
    for (const TOffspring* group : waiting) {
        QString name = group->Name();
        name.remove(name.indexOf(NewMobMark), NewMobMark.size());
        TMob* target = FindWeaningMob(mobs, name, lastCode, Weaning);
        if (!target) {
            // The group it named makes no mob after all (no young left in
            // it): the mob is made under the name the user chose.
            TOffspring renamed(nullptr, group->Species());
            renamed.Assign(*group);
            renamed.SetName(name);
            target = CreateOffspringMob(Template, Plan, renamed);
        }
        destinations.push_back({group, target});
    }

    TEventList& events = Mob.Events();
    for (const TOffspringList* side : sides)
        for (int i = 0; i < side->Count(); ++i) {
            const TOffspring& group = *side->Offspring(i);
            TMob* target = nullptr;
            for (const TGroupDestination& destination : destinations)
                if (destination.Group == &group)
                    target = destination.Mob;
            auto& transfer = *events.AddEvent<TTransferOut>();
            transfer.SetEventDate(Weaning);
            transfer.SetSource(side->IsFemale() ? dpsOffspringFemale : dpsOffspringMale);
            // The young weaned leave at the weight typed for them; the
            // adults' part of a weaning takes no animals.
            if (WholeSide && side->Count() == 1) {
                transfer.Sell().SetVerb(svAll);
                transfer.Offspring().SetActualLiveWt(group.Weight());
            } else {
                SetTransferYoung(transfer, group);
            }
            if (target) {
                transfer.Dest().SetName(target->Names().MostRecent(transfer.MonthCode()));
                transfer.FindOrCreateDestEvent();
            }
            transfer.SetSystem(true);
        }
}

// The side's groups are what the mating's own weaning of that sex gives:
// one group of all the side's young into the mob the mating weans them
// into, at the weight the mating gives them to within the kilogram the page
// shows (the run weans them at a weight a fraction off the mating's, which
// may show as the next kilogram); or young the page proposed, neither
// numbered nor weighed by the user, sent into that mob: the young the
// mating weans, however the page foresaw them.
bool MatingsOwnWeaning(const TOffspringList& Side, TMating* Weaner, TMob& Mob, TPlan& Plan, TDateTime Weaning)
{
    if (!Weaner || Side.Count() != 1)
        return false;
    TMateWean& wean = Weaner->Wean();
    TMob* into = Side.IsFemale() ? wean.MobFemale() : wean.MobMale();
    const TMobList* mobs = into ? into->MobList() : nullptr;
    const TOffspring& group = *Side.Offspring(0);
    if (!mobs || into == &Mob || !group.IsExisting() ||
        FindWeaningMob(*mobs, group.Name(), Plan.Cal()->Run().LastCode(), Weaning) != into)
        return false;
    if (!group.NumberTyped() && group.Weight() == group.ProposedWeight())
        return true;
    RunAsWritten(*Weaner);
    const float matingWt = Side.IsFemale() ? wean.WtFemale() : wean.WtMale();
    return group.Number() >= Side.TargetNum() && std::abs(group.Weight() - matingWt) < 1.0F;
}

// The young as an edit leaves them. A side's groups as read stay as the
// farm holds them, on the day of the weaning: a side whose groups only
// followed the number weaned has the transfers the farm keeps take the new
// numbers (the run's own weaning follows by itself); a side the user
// changed is weaned as the groups now say, by transfers the farm keeps in
// place of those read. The mating keeps the mob it weans that sex into:
// the farm's transfers on its wean day stand in for its own weaning of the
// sex, and a side put back as the mating weans it needs them no more.
void EditYoung(TMobTemplate& Template, const TMobTemplate& Old, TPlan& Plan, TMob& Mob, TDateTime Weaning,
               TMating* Weaner)
{
    TEventList& events = Mob.Events();
    events.RefreshSets();
    const TDateTime was = Old.ReadWeaning;
    // The weaning read moved to another day; one that comes with a mating
    // ticked has moved nowhere.
    const bool moved = was != 0 && DayNumber(Weaning) != DayNumber(was);
    for (TOffspringList* side : {&Template.FemaleMobs(), &Template.MaleMobs()}) {
        const bool female = side->IsFemale();
        const TOffspringList& read = female ? Old.FemaleMobs() : Old.MaleMobs();
        // Without a weaning read, the farm may still keep young's
        // transfers on the day the weaning comes back to: the groups take
        // their place.
        const TDateTime keptOn = was != 0 ? was : Weaning;
        const std::vector<TTransferOut*> kept =
            keptOn != 0 ? YoungTransfersOn(events, keptOn, female, true) : std::vector<TTransferOut*>{};
        if (Weaning == 0) {
            // No weaning left in the year: the young stay with their dams.
            for (TTransferOut* transfer : kept)
                events.DeleteEvent(transfer);
            continue;
        }
        // No weaning read and no young described: the young go as the farm
        // keeps them.
        if (was == 0 && side->Count() == 0)
            continue;
        bool numbersOnly = was != 0 && side->SameButNumbers(read);
        if (numbersOnly && !side->Follows())
            for (int i = 0; i < side->Count(); ++i)
                if (!side->Offspring(i)->KeptTransfer() &&
                    side->Offspring(i)->Number() != read.Offspring(i)->Number())
                    numbersOnly = false;
        if (numbersOnly) {
            std::size_t next = 0;
            for (int i = 0; i < side->Count() && next < kept.size(); ++i) {
                const TOffspring& group = *side->Offspring(i);
                if (!group.KeptTransfer())
                    continue;
                TTransferOut& transfer = *kept[next++];
                if (group.Number() != read.Offspring(i)->Number())
                    SetTransferYoung(transfer, group);
                if (moved)
                    transfer.SetEventDate(Weaning);
            }
            continue;
        }
        for (TTransferOut* transfer : kept)
            events.DeleteEvent(transfer);
        side->Purge();
        if (!moved && MatingsOwnWeaning(*side, Weaner, Mob, Plan, Weaning))
            continue;
        // Young the mating weans itself stay as many as it weans: one group
        // for all of them follows the young born, whatever the year makes
        // of the dams.
        const bool matingWeans = Weaner && (female ? Weaner->Wean().MobFemale() : Weaner->Wean().MobMale());
        const bool whole =
            matingWeans && side->Count() == 1 && side->Offspring(0)->Number() >= side->TargetNum();
        WeanGroups(Template, Plan, Mob, Weaning, female, !female, whole);
    }
}

// An edit writes what the user changed, and nothing else: what suits a new
// mob (its breeds, wool growth, gains, a fresh set of matings) is the mob's
// own once it is made.
void EditMob(TMobTemplate& Template, const TMobTemplate& Old, TPlan& Plan, TMob& Mob)
{
    const TMonthRange& run = Plan.Cal()->Run();
    TMobTemplate& t = Template;
    const TMobTemplate& o = Old;
    if (t.Name != o.Name)
        Mob.SetNameFrom(run.Start1Code(), t.Name);
    if (t.Sex != o.Sex)
        Mob.MobClass().Sex()->SetSex(t.Sex);
    if (t.MixedAge != o.MixedAge)
        Mob.SetMixedAge(t.MixedAge);
    if (t.StartAge != o.StartAge)
        Mob.SetStartAge(t.StartAge);
    if ((t.Finishing && !t.MixedAge) != (o.Finishing && !o.MixedAge))
        Mob.SetFinishing(t.Finishing && !t.MixedAge);

    TEventList& events = Mob.Events();
    TAcquireAge& opening = events.Initial().Adult();
    const int number = OpeningNumber(t);
    if (number != OpeningNumber(o)) {
        // The dams the wizard counted mated before the year are the mob's
        // number: a count of its own follows the number typed, and the
        // question whether fixed counts should is not put for it.
        TMatingCount* counted = nullptr;
        if (o.Shown1.Mating && o.Shown1.Own && o.Mated1 && t.Mated1 &&
            o.Shown1.Mating->Numbers().Mate().UserCount() == OpeningNumber(o))
            counted = &o.Shown1.Mating->Numbers().Mate();
        if (counted)
            counted->SetToDefault();
        opening.SetNumber(number);
        if (counted)
            counted->SetUserCount(number);
    }
    if (!t.WeansIn() && t.StartLwt != o.StartLwt)
        opening.SetLiveWt(t.StartLwt);
    if (Mob.Species() == spSheep && t.StartFwt != o.StartFwt)
        opening.SetWoolWt(static_cast<float>(t.StartFwt) / 10);
    if (t.WeansIn() != o.WeansIn()) {
        if (TWeanIn* weanIn = OwnWeanIn(events); weanIn && !t.WeansIn())
            events.DeleteEvent(weanIn);
        // A mob weaned from another mob's young has that weaning.
        if (t.WeansIn() && !t.WeaningFromOtherMob()) {
            auto* weanIn = events.AddEvent<TWeanIn>();
            weanIn->SetEventDate(t.WeanDate);
            weanIn->Adult().SetNumber(t.StartNum);
            weanIn->Adult().SetLiveWt(t.StartLwt);
        }
    } else if (t.WeansIn() && !o.WeaningFromOtherMob()) {
        if (TWeanIn* weanIn = OwnWeanIn(events)) {
            if (t.WeanDate != o.WeanDate)
                weanIn->SetEventDate(t.WeanDate);
            if (t.StartNum != o.StartNum)
                weanIn->Adult().SetNumber(t.StartNum);
            if (t.StartLwt != o.StartLwt)
                weanIn->Adult().SetLiveWt(t.StartLwt);
        }
    }

    if (Mob.Species() == spSheep) {
        // Both found before either changes the list.
        TShear* shearings[2] = {o.Shear1 ? ReadShearing(events, 0, o.ShearDate1) : nullptr,
                                o.Shear2 ? ReadShearing(events, o.Shear1 ? 1 : 0, o.ShearDate2) : nullptr};
        const bool ticked[2] = {t.Shear1, t.Shear2};
        const TDateTime dates[2] = {t.ShearDate1, t.ShearDate2};
        const bool wasTicked[2] = {o.Shear1, o.Shear2};
        const TDateTime wasDates[2] = {o.ShearDate1, o.ShearDate2};
        for (int n = 0; n < 2; ++n) {
            if (ticked[n] == wasTicked[n] && (!ticked[n] || dates[n] == wasDates[n]))
                continue;
            if (ticked[n] && shearings[n])
                shearings[n]->SetEventDate(std::trunc(dates[n]));
            else if (ticked[n])
                events.AddEvent<TShear>()->SetEventDate(std::trunc(dates[n]));
            else if (shearings[n])
                events.DeleteEvent(shearings[n]);
        }
        // A fleece the run balanced that it balances no longer, the wool
        // field left as shown: the opening keeps the fleece it had. One the
        // run balances again is the year's, as the farm's balanced mobs
        // keep it, with no fleece of the opening's own.
        if (events.SetsStale())
            events.RefreshSets();
        const bool balanced = Mob.BalancesOpeningFleece();
        if (o.FleeceBalanced && !balanced && t.StartFwt == o.StartFwt &&
            opening.EnteredWoolWt() != o.ReadFleece)
            opening.SetWoolWt(o.ReadFleece);
        else if (!o.FleeceBalanced && balanced && t.StartFwt == o.StartFwt && opening.EnteredWoolWt() != 0)
            opening.SetWoolWt(0);
    }

    // The matings shown: each changed as the user changed it, as the mob
    // sees it; one unticked goes unless the other still shows it, and one of
    // the mob it ages from stays that mob's.
    const TDateTime runStart = run.StartDate();
    TMating* made[2] = {nullptr, nullptr};
    const TShownMating shown[2] = {o.Shown1, o.Shown2};
    // A percent the mating does not wean of itself, for which figures were
    // typed, with the figures it held before: asked again once the young
    // are as the edit leaves them.
    struct TTypedPercent
    {
        TMating* Mating;
        int Pct;
        TMatingFigures Held;
    };
    std::vector<TTypedPercent> typedPercents;
    for (int n = 0; n < 2; ++n) {
        const bool mated = n == 0 ? t.Mated1 : t.Mated2;
        const bool wasMated = n == 0 ? o.Mated1 : o.Mated2;
        const TDateTime mate = std::trunc(n == 0 ? t.MateDate1 : t.MateDate2);
        const TDateTime wean = n == 0 ? t.WeanDate1 : t.WeanDate2;
        const int pct = n == 0 ? t.WeanPct1 : t.WeanPct2;
        const TDateTime wasMate = n == 0 ? o.MateDate1 : o.MateDate2;
        const TDateTime wasWean = n == 0 ? o.WeanDate1 : o.WeanDate2;
        const int wasPct = n == 0 ? o.WeanPct1 : o.WeanPct2;
        if (mated && wasMated && shown[n].Mating) {
            if (mate == wasMate && wean == wasWean && pct == wasPct)
                continue;
            if (mate != wasMate || wean != wasWean)
                WriteShownDates(shown[n], mate, wean);
            if (pct != wasPct) {
                const TMatingFigures held = FiguresOf(*shown[n].Mating);
                if (WriteWeaningPercent(*shown[n].Mating, pct))
                    typedPercents.push_back({shown[n].Mating, pct, held});
            }
        } else if (mated && !wasMated) {
            TMating& mating = AddTemplateMating(Mob, mate, wean, pct);
            if (n == 0 && mating.MateDate() < runStart)
                mating.Numbers().Mate().SetUserCount(t.StartNum);
            made[n] = &mating;
        } else if (!mated && wasMated && shown[n].Mating && shown[n].Own) {
            const TShownMating& other = shown[1 - n];
            const bool otherShows = (n == 0 ? t.Mated2 : t.Mated1) && other.Mating == shown[n].Mating;
            if (!otherShows)
                Mob.Matings().DeleteItem(Mob.Matings().IndexOf(shown[n].Mating));
        }
    }

    // A mating added to a mixed-age mob of a long-term farm leaves it one,
    // the year's when that is ticked, as a new mob keeps.
    bool dropped[2] = {false, false};
    if (made[0] || made[1]) {
        const int year = t.Mated2 ? 1 : 0;
        Mob.Matings().KeepOneRepeatingMating(made[year] ? made[year] : shown[year].Mating);
        for (int n = 0; n < 2; ++n) {
            if (made[n] && Mob.Matings().IndexOf(made[n]) < 0)
                made[n] = nullptr;
            dropped[n] = shown[n].Mating && shown[n].Own && Mob.Matings().IndexOf(shown[n].Mating) < 0;
        }
    }

    // The young are weaned on the day a ticked mating weans within the run
    // (the second's when both do), as the matings now read.
    TDateTime weaning = 0;
    TMating* weaner = nullptr;
    for (int n = 0; n < 2; ++n) {
        if (!(n == 0 ? t.Mated1 : t.Mated2) || dropped[n])
            continue;
        const TDateTime wean = made[n]           ? made[n]->RunWeanDate()
                               : shown[n].Mating ? ShownWeanDate(shown[n])
                                                 : 0;
        if (run.DateInRange(wean)) {
            weaning = wean;
            weaner = made[n] ? made[n] : shown[n].Mating;
        }
        (n == 0 ? t.BirthDate1 : t.BirthDate2) = made[n]           ? made[n]->BirthDate()
                                                 : shown[n].Mating ? ShownBirthDate(shown[n])
                                                                   : 0;
    }
    // A long-term mixed-age mob's one mating weans within the run on the
    // day its run dates the weaning, as a new mob's does, also where the
    // mating typed for the start was made and dropped for the year's.
    // A mating either tick still shows weans within the run, whatever the
    // other tick says.
    const TFarm* farm = Mob.Farm();
    if (farm && farm->LongTerm() && Mob.MixedAge()) {
        weaner = t.Mated1 || t.Mated2 ? RunWeaner(Mob.Matings()) : nullptr;
        weaning = weaner ? weaner->RunWeanDate() : 0;
    }
    if (!t.FemaleMobs().SameAs(o.FemaleMobs()) || !t.MaleMobs().SameAs(o.MaleMobs()) ||
        DayNumber(weaning) != DayNumber(o.ReadWeaning)) {
        EditYoung(t, o, Plan, Mob, weaning, weaner);
        // The dams' year follows their young's weaning: a percent typed
        // back together with the young may be the mating's own once the
        // young are as the user set them back, as the farm was.
        for (const TTypedPercent& typed : typedPercents) {
            const TMatingFigures written = FiguresOf(*typed.Mating);
            SetFigures(*typed.Mating, typed.Held);
            if (!TakeOffTypedPercents(*typed.Mating, typed.Pct))
                SetFigures(*typed.Mating, written);
        }
    }
    events.RefreshSets();
}

} // namespace

TMob* SaveMob(TMobTemplate& Template, const TMobTemplate& Old, TPlan& Plan, TMob* Edited)
{
    if (Edited) {
        if (!Template.SameAs(Old))
            EditMob(Template, Old, Plan, *Edited);
        return Edited;
    }
    const TMonthRange& run = Plan.Cal()->Run();
    const TDateTime runStart = run.StartDate();
    TEnterprise& enterprise = TemplateEnterprise(Template, Plan);
    TMob& mob = *enterprise.Mobs().AddSpeciesItem(Template.Species);

    mob.Names().SetByCode(run.Start1Code(), Template.Name);
    mob.MobClass().Sex()->SetSex(Template.Sex);
    mob.SetMixedAge(Template.MixedAge);
    mob.SetStartAge(Template.StartAge);
    SetWizardBreeds(mob);

    TEventList& events = mob.Events();
    events.DeleteByType(etWeanIn);
    TPurchase& initial = events.Initial();
    initial.SetEventDate(runStart);
    initial.Adult().SetNumber(Template.StartNum);
    initial.Adult().SetLiveWt(Template.StartLwt);
    initial.Adult().SetWoolWt(0);
    if (auto* sheep = dynamic_cast<TSheep*>(&mob)) {
        initial.Adult().SetWoolWt(static_cast<float>(Template.StartFwt) / 10);
        sheep->SetAdjustWool(Template.MixedAge ? 1.1f : 1.5f);
        events.RefreshSets();
        events.Display().DeleteAllByType(etShear);
        for (const auto& [ticked, date] : {std::pair{Template.Shear1, Template.ShearDate1},
                                           std::pair{Template.Shear2, Template.ShearDate2}})
            if (ticked)
                events.AddEvent<TShear>()->SetEventDate(std::trunc(date));
    }
    if (Template.OpensEmpty())
        initial.Adult().SetNumber(0);
    if (Template.WeansIn()) {
        initial.Adult().SetNumber(0);
        auto* weanIn = events.AddEvent<TWeanIn>();
        weanIn->SetEventDate(Template.WeanDate);
        weanIn->Adult().SetNumber(Template.StartNum);
        weanIn->Adult().SetLiveWt(Template.StartLwt);
    }
    mob.SetFinishing(Template.Finishing && !Template.MixedAge);
    SetWizardGains(mob, Template, run, gtMainMob);

    // The young are weaned on the wean date of a ticked mating within the
    // run (the second's when both are).
    TDateTime weaning = 0;
    if (Template.Mated1) {
        TMating& mating = AddTemplateMating(mob, Template.MateDate1, Template.WeanDate1, Template.WeanPct1);
        if (mating.MateDate() < runStart)
            mating.Numbers().Mate().SetUserCount(Template.StartNum);
        if (run.DateInRange(mating.WeanDate()))
            weaning = mating.WeanDate();
        Template.BirthDate1 = mating.BirthDate();
    }
    if (Template.Mated2) {
        TMating& mating =
            AddTemplateMating(mob, std::trunc(Template.MateDate2), Template.WeanDate2, Template.WeanPct2);
        if (run.DateInRange(mating.WeanDate()))
            weaning = mating.WeanDate();
        Template.BirthDate2 = mating.BirthDate();
    }
    // A mixed-age mob of a long-term farm has one mating, which repeats
    // every year: the year's, as the farm read from its file keeps it. Its
    // young are weaned on the day it weans them within the run, which the
    // dams' lactation ends on and Edit Mob reads the groups from, whatever
    // day the mating dropped gave.
    mob.Matings().KeepOneRepeatingMating();
    if (weaning != 0)
        weaning = RunWeaning(mob.Matings());

    mob.MobPeriods().ForceRun(true);
    events.RefreshSets();
    std::vector<TMobEvent*> former;
    for (int i = 0; i < events.Count(); ++i)
        if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
            transfer && !transfer->Temporary() && transfer->IsOffspring())
            former.push_back(transfer);
    for (TMobEvent* transfer : former)
        events.DeleteEvent(transfer);
    Template.FemaleMobs().Purge();
    Template.MaleMobs().Purge();
    if (weaning != 0)
        WeanGroups(Template, Plan, mob, weaning, true, true);
    events.RefreshSets();
    return &mob;
}
