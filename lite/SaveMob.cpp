#include "lite/SaveMob.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/undo/Random.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/MobTemplate.h"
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
    const float tailed = (100 - mating.Birth().TailLoss()) / 100;
    const float weaned = (100 - mating.Wean().WeanLoss()) / 100;
    if (tailed * weaned > 0)
        mating.Mate().SetPregPctUser(static_cast<float>(Pct) / (tailed * weaned));
    if (weaned > 0)
        mating.Birth().SetTailPctUser(static_cast<float>(Pct) / weaned);
    mating.Wean().SetWeanPctUser(static_cast<float>(Pct));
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

TMob* CreateOffspringMob(TMobTemplate& Template, TPlan& Plan, const TOffspring& Group, bool Editing)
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
    if (!Editing)
        SetWizardGains(mob, Template, run, gtOffspringMob);
    return &mob;
}

TMob* SaveMob(TMobTemplate& Template, const TMobTemplate& Old, TPlan& Plan, TMob* Edited)
{
    const bool editing = Edited != nullptr;
    if (editing && Template.SameAs(Old))
        return Edited;
    const TMonthRange& run = Plan.Cal()->Run();
    const TDateTime runStart = run.StartDate();
    TEnterprise& enterprise = TemplateEnterprise(Template, Plan);
    TMob& mob = editing ? *Edited : *enterprise.Mobs().AddSpeciesItem(Template.Species);
    // The matings are made anew below; going first, they ask nothing when
    // the opening number changes under counts of their own.
    mob.Matings().DeleteAll();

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
    if (!editing)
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
    // every year: the year's, as the farm read from its file keeps it. The
    // young of the pregnancy at the start are still weaned on the first
    // mating's day.
    mob.Matings().KeepOneRepeatingMating();

    mob.MobPeriods().ForceRun(true);
    const int lastCode = run.LastCode();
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
    if (weaning == 0) {
        events.RefreshSets();
        return &mob;
    }

    // Every mob the groups ask for is made before any transfer, so that a
    // group weaned into another group's new mob (" [New]") finds it.
    std::vector<TGroupDestination> destinations;
    std::vector<const TOffspring*> waiting;
    TMobList& mobs = enterprise.Mobs();
    for (const TOffspringList* side : {&Template.FemaleMobs(), &Template.MaleMobs()})
        for (int i = 0; i < side->Count(); ++i) {
            const TOffspring& group = *side->Offspring(i);
            if (group.IsExisting() && group.Name().contains(NewMobMark)) {
                waiting.push_back(&group);
                continue;
            }
            TMob* target =
                group.IsExisting() ? FindWeaningMob(mobs, group.Name(), lastCode, weaning) : nullptr;
            if (!target)
                target = CreateOffspringMob(Template, Plan, group, editing);
            destinations.push_back({&group, target});
        }
    for (const TOffspring* group : waiting) {
        QString name = group->Name();
        name.remove(name.indexOf(NewMobMark), NewMobMark.size());
        TMob* target = FindWeaningMob(mobs, name, lastCode, weaning);
        if (!target) {
            // The group it named makes no mob after all (no young left in
            // it): the mob is made under the name the user chose.
            TOffspring renamed(nullptr, group->Species());
            renamed.Assign(*group);
            renamed.SetName(name);
            target = CreateOffspringMob(Template, Plan, renamed, editing);
        }
        destinations.push_back({group, target});
    }

    // Female young first, then male, each side in the order of its groups.
    for (const TOffspringList* side : {&Template.FemaleMobs(), &Template.MaleMobs()})
        for (int i = 0; i < side->Count(); ++i) {
            const TOffspring& group = *side->Offspring(i);
            TMob* target = nullptr;
            for (const TGroupDestination& destination : destinations)
                if (destination.Group == &group)
                    target = destination.Mob;
            auto& transfer = *events.AddEvent<TTransferOut>();
            transfer.SetEventDate(weaning);
            transfer.SetSource(side->IsFemale() ? dpsOffspringFemale : dpsOffspringMale);
            transfer.Sell().SetVerb(svNumber);
            transfer.Sell().SetAmount(static_cast<float>(group.Number()));
            // The young weaned leave at the weight typed for them; the
            // adults' part of a weaning takes no animals.
            transfer.Offspring().SetActualLiveWt(group.Weight());
            transfer.Offspring().ActualNum().SetValue(group.Number());
            if (target) {
                transfer.Dest().SetName(target->Names().MostRecent(transfer.MonthCode()));
                transfer.FindOrCreateDestEvent();
            }
            transfer.SetSystem(true);
        }
    events.RefreshSets();
    return &mob;
}
