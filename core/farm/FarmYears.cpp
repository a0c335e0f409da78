// The operations that change the length of a farm's run or move it in time:
// extending it from the extension templates, dropping its first or last
// months, moving everything by whole years.
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/calendar/RunYears.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/SupplementList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

// Every mob of every enterprise of the plan, enterprise by enterprise.
std::vector<TMob*> MobsOf(const TPlan& Plan)
{
    // The list is a snapshot of pointers, so a caller can add mobs to the plan while walking it.
    // It doesn't own the mobs, and deleting one leaves its pointer dangling here.
    std::vector<TMob*> mobs;
    const TEnterpriseList& enterprises = Plan.Enterprises();
    for (int i = 0; i < enterprises.MobCount(); ++i)
        mobs.push_back(enterprises.Mob(i));
    return mobs;
}

void DeleteEmptyMobs(const TPlan& Plan)
{
    const TEnterpriseList& enterprises = Plan.Enterprises();
    for (int i = 0; i < enterprises.Count(); ++i)
        enterprises.Enterprises(i)->Mobs().DeleteEmptyMobs();
}

// The display from the run's first month, a year long but never longer
// than the run.
void ResetDisplay(TCalendar& Cal)
{
    Cal.Display().SetStart1Code(Cal.Run().Start1Code());
    Cal.Display().SetCount(std::min(12, Cal.Run().Count()));
}

// What a mob holds at the new first month of a run that loses its first
// months.
struct TMobOpening
{
    TMob* Mob = nullptr;
    float LiveWt = 0;
    std::int32_t Number = 0;
    float FleeceWt = 0;
    float StDev = 0;
};

// A mob with no period in that month keeps the zeros of the struct, and DropFirstYear then gives
// it a base number of 0.
TMobOpening OpeningOf(TMob& Mob, int Code)
{
    TMobOpening opening;
    opening.Mob = &Mob;
    const TMobPeriodSet& month = *Mob.MobPeriods().GetMonthByCode(Code, 0);
    if (month.Any()) {
        const TMobPeriod& first = *month.Periods(0);
        opening.LiveWt = first.InitialLiveWt();
        opening.Number = first.InitialNumber();
        opening.FleeceWt = first.InitialFleeceWt();
        opening.StDev = first.InitialStDev();
    }
    return opening;
}

// The pasture of a plan at the new first month.
struct TPastureOpening
{
    float Cover = 0;
    float Controlled = 0;
    float PctGreen = 0;
    float PctDead = 0;
};

} // namespace

// With each item its own template, Extend finds every mob already continued by itself and makes no
// new mobs.
void TFarm::SetExtensionSourcesFromSelf()
{
    FTarget->SetExtendTemplate(FTarget.get());
    for (int p = 0; p < FPlans->Count(); ++p) {
        TPlan& plan = *FPlans->Plans(p);
        plan.SetExtendTemplate(&plan);
        plan.Supps().SetExtendTemplate(&plan.Supps());
        for (int b = 0; b < plan.Blocks().Count(); ++b)
            plan.Blocks().Blocks(b)->SetExtendTemplate(plan.Blocks().Blocks(b));
        for (TMob* mob : MobsOf(plan))
            mob->SetExtendTemplate(mob);
    }
}

void TFarm::SetExtensionSourcesForNextYear()
{
    // Every item starts as its own template, which mixed-age mobs then keep. The others have
    // theirs chosen again from their enterprise, and a mob that ends up as nobody's template can
    // get a new mob in Extend.
    SetExtensionSourcesFromSelf();
    for (int p = 0; p < FPlans->Count(); ++p)
        for (TMob* mob : MobsOf(*FPlans->Plans(p)))
            if (!mob->MixedAge())
                mob->SetDefaultExtendMobFromEnterprise(mob->Enterprise());
}

bool TFarm::CanExtend(int AMonths) const
{
    constexpr int LastRunCode = LastRunYear * 100 + 12;
    const TMonthRange& run = FCal.Run();
    const int last = run.LastCode();
    // Months counted from January of year 0 compare without a date.
    const auto index = [](int Code) { return (Code / 100) * 12 + Code % 100 - 1; };
    // Were the last run year 2030, its December would be 2030 * 12 + 11 = 24371. A run ending in
    // June 2030 (24365) could then grow by 6 months but not by 7. The 64-bit sum keeps a huge
    // AMonths from overflowing.
    return index(last) + std::int64_t{AMonths} <= index(LastRunCode);
}

QString TFarm::RunEndsTooLateMessage()
{
    return QStringLiteral("The run would end after December %1: a farm's run lies within %2.")
        .arg(LastRunYear)
        .arg(RunYearsText());
}

void TFarm::Extend(int AMonths)
{
    if (AMonths <= 0)
        return;
    // Checked before anything is changed, so a refused extension leaves the farm as it was.
    if (!CanExtend(AMonths))
        throw std::range_error(RunEndsTooLateMessage().toStdString());
    // Which mobs go on into the new months, and which are left empty, is
    // read from the mobs' runs: those are the farm's own, whether
    // calculation is automatic or not.
    const TCalculatingScope calculating(Ancestor<TFarmData>());
    // This pass covers every plan while the run still has its old length; the blocks and matings
    // must be prepared before SetCount below adds the new months.
    for (int p = 0; p < FPlans->Count(); ++p) {
        const TPlan& plan = *FPlans->Plans(p);
        for (int b = 0; b < plan.Blocks().Count(); ++b)
            plan.Blocks().Blocks(b)->BeforeExtend();
        for (TMob* mob : MobsOf(plan))
            mob->Matings().DeletePostMatings();
    }
    const int startCode = FCal.Run().Start1Code();
    FCal.Run().SetCount(FCal.Run().Count() + AMonths);
    FCal.Display().SetCount(12);
    FTarget->Extend(AMonths);
    // Shared by all plans: a later plan may use an earlier one as its template, and the mobs just
    // made there must not serve as models in their turn.
    std::unordered_set<const TMob*> created;
    for (int p = 0; p < FPlans->Count(); ++p) {
        TPlan& plan = *FPlans->Plans(p);
        for (int b = 0; b < plan.Blocks().Count(); ++b)
            plan.Blocks().Blocks(b)->Extend(AMonths);
        if (TPlan* source = plan.ExtendTemplate()) {
            for (TMob* model : MobsOf(*source)) {
                if (created.contains(model) || !model->AnyInPrevFinalYear())
                    continue;
                // Gathered again for each model, because this loop adds mobs to the plan. A model
                // that some mob already names as its template needs no new mob.
                const std::vector<TMob*> mobs = MobsOf(plan);
                if (std::any_of(mobs.begin(), mobs.end(),
                                [model](const TMob* Mob) { return Mob->ExtendTemplate() == model; }))
                    continue;
                // A mixed-age mob goes on as itself rather than being followed by a younger mob.
                if (model->MixedAge()) {
                    model->SetExtendTemplate(model);
                    continue;
                }
                TEnterprise* enterprise = plan.Enterprises().FindEnterpriseFor(model);
                TMob* mob = enterprise->Mobs().AddSpeciesItem(model->Species());
                mob->Names().SetByCode(startCode, model->Names().MostRecent(startCode));
                // The new mob stands one year behind its model: a model aged 20 months at the
                // run's start gives 8, so the new mob reaches 20 a year later. A model aged 8
                // months gives -4, a mob born after the run starts.
                mob->SetStartAge(model->StartAge() - 12);
                mob->SetMixedAge(model->MixedAge());
                // A mob not yet born at the start takes its birth year as two digits after the
                // name, "05" for 2005. The start age has to be set first, and the name made unique
                // only afterwards.
                if (mob->StartAge() < 0) {
                    const int year = DateOf(mob->BirthDate()).year() % 100;
                    mob->Names().SetByCode(startCode,
                                           mob->EssentialName(startCode) + QLatin1Char(' ') +
                                               QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0')));
                }
                mob->MakeNameUnique();
                mob->MobClass().Assign(model->MobClass());
                mob->SetOwnership(model->Ownership());
                mob->SetContractType(model->ContractType());
                mob->SetContract(model->Contract());
                mob->SetHasCapitalValue(model->HasCapitalValue());
                if (auto* sheep = dynamic_cast<TSheep*>(mob))
                    if (const auto* modelSheep = dynamic_cast<const TSheep*>(model))
                        sheep->SetWoolType(modelSheep->WoolType());
                // This link is also what the search above looks for, so a model is given no second
                // new mob in the same plan.
                mob->SetExtendTemplate(model);
                created.insert(mob);
            }
            plan.Supps().Extend(AMonths);
            const TEnterpriseList& enterprises = plan.Enterprises();
            for (int i = 0; i < enterprises.Count(); ++i)
                enterprises.Enterprises(i)->Extend(AMonths);
        }
        // Done after the new mobs exist, and for plans without a template too. Empty mobs go last,
        // once nothing more can fill them.
        for (TMob* mob : MobsOf(plan))
            mob->Matings().ExtendWeanMobs(AMonths);
        DeleteEmptyMobs(plan);
    }
    TouchAll();
}

// Works in two passes. The first reads each plan's state at the new first month while the old
// months still exist; the second, after the run has moved, writes that state back as the opening
// values. Dropping nothing, or the whole run, does nothing.
void TFarm::DropFirstYear(int AMonths)
{
    const int count = FCal.Run().Count();
    if (AMonths <= 0 || AMonths >= count)
        return;
    // The index counts from 0, so this is the first month kept: a run from July 2024 that loses 12
    // months gives July 2025.
    const int code = FCal.Run().Months().Months(AMonths)->Code();
    std::vector<TPastureOpening> pastures;
    std::vector<std::vector<TMobOpening>> mobs;
    std::vector<std::vector<float>> onHand;
    for (int p = 0; p < FPlans->Count(); ++p) {
        TPlan& plan = *FPlans->Plans(p);
        TModelPeriodSet& month = *plan.Model().Periods().MonthsByCode(code, 0);
        pastures.push_back({month.Data().Pasture().StartCover(), month.Start().Controlled(),
                            month.Data().Pasture().StartPctGreen(), month.Data().Pasture().StartPctDead()});
        const TEnterpriseList& enterprises = plan.Enterprises();
        for (int i = 0; i < enterprises.Count(); ++i)
            enterprises.Enterprises(i)->Exclusions().Drop(AMonths);
        std::vector<TMobOpening>& openings = mobs.emplace_back();
        for (TMob* mob : MobsOf(plan)) {
            // The three DropBefore steps of a mob keep this order: the first before its opening is
            // read, the second and third around writing that opening back, when the run has
            // already moved.
            mob->DropBefore1(code);
            openings.push_back(OpeningOf(*mob, code));
            // The name in force is set on the new first month, since it may have been given in a
            // month that is dropped.
            mob->Names().SetByCode(code, mob->Names().MostRecent(code));
        }
        std::vector<float>& supplies = onHand.emplace_back();
        for (int i = 0; i < plan.Supps().Count(); ++i)
            supplies.push_back(plan.Supps().Supps(i)->Periods().MonthsByCode(code, 0)->Open());
    }
    // Moving the start and then shortening by as much keeps the last month: 24 months from July
    // 2024 become 12 from July 2025, both ending in June 2026.
    FCal.Run().Move(AMonths);
    FCal.Run().SetCount(count - AMonths);
    ResetDisplay(FCal);
    for (int p = 0; p < FPlans->Count(); ++p) {
        TPlan& plan = *FPlans->Plans(p);
        TBlockList& blocks = plan.Blocks();
        const TPastureOpening& pasture = pastures.at(static_cast<std::size_t>(p));
        blocks.SetInitialCover(pasture.Cover);
        blocks.SetInitialControl(pasture.Controlled);
        blocks.SetInitialPctGreen(pasture.PctGreen);
        blocks.SetInitialPctDead(pasture.PctDead);
        blocks.DropBefore(code);
        // The openings hold plain pointers from the first pass, so no mob may be deleted before
        // this loop ends; DeleteEmptyMobs waits until after it.
        for (const TMobOpening& opening : mobs.at(static_cast<std::size_t>(p))) {
            TMob& mob = *opening.Mob;
            mob.DropBefore2(code);
            // The opening sits on the new first day, whatever the months
            // dropped.
            TPurchase& initial = mob.Events().Initial();
            initial.SetEventDate(IncMonth(initial.EventDate(), AMonths));
            TAcquireAge& adults = initial.Adult();
            adults.SetLiveWt(opening.LiveWt);
            initial.SetBaseNumber(opening.Number);
            adults.SetWoolWt(opening.FleeceWt);
            // The variation is kept relative to weight: a deviation of 5 at 40 gives 0.125. A zero
            // weight would divide by zero, so the old value stays.
            if (opening.LiveWt > 0)
                adults.SetLiveCV(opening.StDev / opening.LiveWt);
            // The age is in months at the run's start, which is now later: 8 becomes 20 when 12
            // months go.
            mob.SetStartAge(mob.StartAge() + AMonths);
            mob.DropBefore3();
        }
        DeleteEmptyMobs(plan);
        const std::vector<float>& supplies = onHand.at(static_cast<std::size_t>(p));
        for (int i = 0; i < plan.Supps().Count() && i < static_cast<int>(supplies.size()); ++i)
            plan.Supps().Supps(i)->SetOpenOnHand(supplies.at(static_cast<std::size_t>(i)));
        plan.Supps().DropBefore(code);
    }
    FTarget->DropBefore(code);
    TouchAll();
}

void TFarm::DropLastYear(int AMonths)
{
    const int count = FCal.Run().Count();
    if (AMonths <= 0 || AMonths >= count)
        return;
    // The last month kept: of 24 months losing 12, index 11. The opening values stay valid because
    // the start doesn't move, so one pass is enough here.
    const int code = FCal.Run().Months().Months(count - AMonths - 1)->Code();
    FCal.Run().SetCount(count - AMonths);
    ResetDisplay(FCal);
    for (int p = 0; p < FPlans->Count(); ++p) {
        TPlan& plan = *FPlans->Plans(p);
        plan.Blocks().DropAfter(code);
        for (TMob* mob : MobsOf(plan))
            mob->DropAfter2(code);
        DeleteEmptyMobs(plan);
        plan.Supps().DropAfter(code);
    }
    FTarget->DropAfter(code);
    TouchAll();
}

void TFarm::MoveYear(int Years)
{
    // Each plan and the target shift their own dates; unlike the methods above, this one doesn't
    // set the calendar's run or call TouchAll itself.
    for (int p = 0; p < FPlans->Count(); ++p)
        FPlans->Plans(p)->MoveYear(Years);
    FTarget->MoveYear(Years);
}
