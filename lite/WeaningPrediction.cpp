/*
 * Foresees a weaning by modelling a throw-away copy of the template's mob, then shares the young
 * out among the template's offspring groups. The template itself carries the results:
 * PredictWeaning writes birth dates, number and weights into it, UpdateOffspringTargets splits the
 * number between the female and male sides, and AddOffspringRemainders closes the gaps and dates
 * the groups. The last step reads what the prediction wrote, so it has to run after it. For an
 * edited mob, FollowReadWeaning stores the baseline that later predictions are scaled against, so
 * it belongs before them.
 */
#include "lite/WeaningPrediction.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/MobTemplate.h"
#include "lite/WizardGains.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// What one mating of the copy gives.
struct TMatingPrediction
{
    // While this is false, the number and both weights stay 0 and mean nothing; BirthDate is
    // filled either way.
    bool WeansInRun = false;
    int Number = 0;
    float FemaleWeight = 0;
    float MaleWeight = 0;
    TDateTime BirthDate = 0;
};

// Adds the mating to Copy and leaves it there, then reads the model's answer back from it. The
// weaning counts only when its timing against the copy's run is etPresent.
TMatingPrediction PredictMating(TMob& Copy, int StartNum, TDateTime MateDate, TDateTime WeanDate, int Pct)
{
    TMating& mating = *Copy.Matings().AddMating();
    mating.Numbers().Mate().SetUserCount(StartNum);
    mating.SetMateDate(MateDate);
    mating.SetWeanDate(WeanDate);
    SetWeaningPercents(mating, Pct);
    TMatingPrediction result;
    if (mating.Wean().Timing() == etPresent) {
        result.WeansInRun = true;
        // Worked out from the percent asked for, not read from the model. In the default rounding
        // mode an exact half goes to the even number: 85% of 50 is 42.5 and gives 42 young.
        result.Number = static_cast<int>(std::nearbyint(static_cast<double>(Pct) * StartNum / 100));
        result.FemaleWeight = mating.Wean().WtFemaleModel();
        result.MaleWeight = mating.Wean().WtMaleModel();
    }
    result.BirthDate = mating.BirthDate();
    return result;
}

} // namespace

// Works back from weaning through each loss. With Pct 90, a tailing loss of 10 and a weaning loss
// of 20, tailed is 0.9 and weaned 0.8, so pregnancy becomes 90 / 0.72 = 125, tailing 90 / 0.8 =
// 112.5 and weaning 90.
void SetWeaningPercents(TMating& Mating, int Pct)
{
    const float tailed = (100 - Mating.Birth().TailLoss()) / 100;
    const float weaned = (100 - Mating.Wean().WeanLoss()) / 100;
    // A loss of 100% makes the divisor 0; the percent is then left as the mating had it.
    if (tailed * weaned > 0)
        Mating.Mate().SetPregPctUser(static_cast<float>(Pct) / (tailed * weaned));
    if (weaned > 0)
        Mating.Birth().SetTailPctUser(static_cast<float>(Pct) / weaned);
    Mating.Wean().SetWeanPctUser(static_cast<float>(Pct));
}

TDateTime PredictBirthDate(const TMobTemplate& Template, TDateTime MateDate)
{
    // A date of 0 stands for no mating, and the answer 0 likewise means no birth date.
    if (MateDate == 0)
        return 0;
    auto root = std::make_unique<TFarmData>();
    root->SetSuppressed(true);
    TFarm& farm = *root->Farms().AddItem();
    farm.SetSilent(true);
    TEnterprise& enterprise = *farm.Plans().AddItem()->Enterprises().AddItem();
    enterprise.SetSpecies(Template.Species);
    TMob& copy = *enterprise.Mobs().AddSpeciesItem(Template.Species);
    TMating& mating = *copy.Matings().AddMating();
    mating.SetMateDate(MateDate);
    return mating.BirthDate();
}

TDateTime LastWeanDate(TDateTime BirthDate)
{
    // The longest lactation a mating takes (TMating::SetWeanDate).
    constexpr int longestLactationDays = 364;
    return BirthDate + longestLactationDays;
}

bool PredictWeaning(TMobTemplate& Template, TPlan& Plan, bool Editing)
{
    const TMonthRange& run = Plan.Cal()->Run();
    // A root of its own: its farms are nobody's, and its changes reach
    // neither the program's undo step nor its change timer.
    auto root = std::make_unique<TFarmData>();
    root->SetSuppressed(true);
    TFarm& farm = *root->Farms().AddItem();
    farm.SetSilent(true);
    // Timing is judged against the copy's own calendar, so its run has to start in the same month
    // as the real one.
    for (TMonthRange* range : {&farm.Cal()->Run(), &farm.Cal()->Display()})
        range->SetStart1Code(run.Start1Code());
    TPlan& plan = *farm.Plans().AddItem();
    TEnterprise& enterprise = *plan.Enterprises().AddItem();
    enterprise.SetSpecies(Template.Species);
    TMob& copy = *enterprise.Mobs().AddSpeciesItem(Template.Species);
    copy.Names().SetByCode(run.Start1Code(), Template.Name);
    copy.MobClass().Sex()->SetSex(Template.Sex);
    copy.SetMixedAge(Template.MixedAge);
    copy.SetStartAge(Template.StartAge);

    TPurchase& initial = copy.Events().Initial();
    initial.SetEventDate(run.StartDate());
    initial.Adult().SetNumber(Template.StartNum);
    initial.Adult().SetLiveWt(Template.StartLwt);
    initial.Adult().SetWoolWt(0);
    // Wool weight and shearings go to sheep only; other species keep the wool weight of 0 set
    // above.
    if (auto* sheep = dynamic_cast<TSheep*>(&copy)) {
        // The template holds fleece weight in tenths: 35 becomes 3.5.
        initial.Adult().SetWoolWt(static_cast<float>(Template.StartFwt) / 10);
        sheep->SetAdjustWool(Template.MixedAge ? 1.1f : 1.5f);
        for (const auto& [ticked, date] : {std::pair{Template.Shear1, Template.ShearDate1},
                                           std::pair{Template.Shear2, Template.ShearDate2}})
            if (ticked)
                copy.Events().AddEvent<TShear>()->SetEventDate(std::trunc(date));
    }
    // Only the opening count is cleared. The matings below still take StartNum, so a mob that
    // opens empty can still have young predicted.
    if (Template.OpensEmpty())
        initial.Adult().SetNumber(0);
    copy.SetFinishing(Template.Finishing && !Template.MixedAge);
    if (!Editing)
        SetWizardGains(copy, Template, run, gtPrediction);

    // Stays empty unless a ticked mating weans within the run; when both do, the second's figures
    // replace the first's.
    TMatingPrediction found;
    if (Template.Mated1) {
        const TMatingPrediction first =
            PredictMating(copy, Template.StartNum, Template.MateDate1, Template.WeanDate1, Template.WeanPct1);
        // Stored even when this mating does not wean within the run, unlike the targets below.
        Template.BirthDate1 = first.BirthDate;
        if (first.WeansInRun)
            found = first;
    }
    if (Template.Mated2) {
        // The first mating's figures were read before this one joins the same copy, so they cannot
        // reflect it.
        const TMatingPrediction second =
            PredictMating(copy, Template.StartNum, std::trunc(Template.MateDate2),
                          std::trunc(Template.WeanDate2), Template.WeanPct2);
        Template.BirthDate2 = second.BirthDate;
        if (second.WeansInRun)
            found = second;
    }
    if (found.WeansInRun) {
        Template.TargetWeanNumber = found.Number;
        Template.TargetFemaleWeight = found.FemaleWeight;
        Template.TargetMaleWeight = found.MaleWeight;
    }
    return found.WeansInRun;
}

void UpdateOffspringTargets(TMobTemplate& Template, TPlan& Plan, bool Editing, bool Merge)
{
    const bool foreseen = PredictWeaning(Template, Plan, Editing);
    // Integer division leaves an odd animal to the males: 85 young give 42 females and 43 males.
    const int females = Template.TargetWeanNumber / 2;
    for (const auto& [side, target] : {std::pair{&Template.FemaleMobs(), females},
                                       std::pair{&Template.MaleMobs(), Template.TargetWeanNumber - females}})
        if (side->Follows()) {
            // Nothing foreseen (a long-term mob's one mating ticked as
            // the year's alone, which its run weans a year back): the
            // young stay as read.
            if (foreseen)
                side->FollowTarget(target);
        } else {
            // Runs even when nothing was foreseen, from the number the template already held.
            side->SetTargetNum(side->SideTarget(target));
        }
    AddOffspringRemainders(Template);
    // Joining comes after the remainders, so that a group just added can be joined too.
    if (Merge) {
        Template.MaleMobs().Consolidate();
        Template.FemaleMobs().Consolidate();
    }
}

void FollowReadWeaning(TMobTemplate& Template, TPlan& Plan)
{
    // Without a weaning read there is nothing to follow: a mating ticked or
    // moved into the year gets its groups as a new mob's do.
    if (Template.ReadWeaning == 0)
        return;
    PredictWeaning(Template, Plan, true);
    const int females = Template.TargetWeanNumber / 2;
    for (const auto& [side, target] :
         {std::pair{&Template.FemaleMobs(), females},
          std::pair{&Template.MaleMobs(), Template.TargetWeanNumber - females}}) {
        // Prediction and groups as read may differ. With 43 predicted and groups adding up to 40,
        // the read target is 43 while the read total and the present target are both 40.
        side->SetReadTarget(target);
        side->SetReadTotal(side->TotNumber());
        side->SetTargetNum(side->TotNumber());
    }
}

namespace {

void TopUpSide(TMobTemplate& Template, TOffspringList& Side, bool Finishing, float Weight,
               const QString& Name)
{
    // The groups whose numbers the user did not type follow those typed, so
    // that the side never weans more young than it has, nor keeps a group
    // for young no longer left over.
    if (!Side.Follows())
        Side.SettleToTarget();
    // Read after the groups have settled, so only young they could not take make a new group. A
    // remainder of 0 or less adds none.
    if (const int remainder = Side.Remainder(); remainder > 0) {
        TOffspring& group = *Side.Add(Template.Species);
        group.SetNumber(remainder);
        group.SetFinishing(Finishing);
        group.SetWeight(Weight);
        group.SetProposedWeight(Weight);
        group.SetName(Name);
    }
    // The first mating's weaning when it falls in the display range,
    // else the second's.
    const bool first = Template.StartDate <= Template.WeanDate1 && Template.WeanDate1 < Template.EndDate &&
                       Template.BirthDate1 > 0;
    // Existing groups are dated again along with any just added, so a moved mating reaches them
    // all. A first weaning on EndDate itself is outside the range and gives way to the second
    // mating's dates.
    for (int i = 0; i < Side.Count(); ++i) {
        TOffspring& group = *Side.Offspring(i);
        group.SetWeanDate(first ? Template.WeanDate1 : Template.WeanDate2);
        group.SetBirthDate(first ? Template.BirthDate1 : Template.BirthDate2);
        group.SetStartDate(Template.StartDate);
    }
}

} // namespace

void AddOffspringRemainders(TMobTemplate& Template)
{
    QString female;
    QString male;
    switch (Template.Species) {
    case spBeef:
        female = QStringLiteral("Heifer Calves");
        male = QStringLiteral("Bull Calves");
        break;
    case spDeer:
        female = QStringLiteral("Hind Fawns");
        male = QStringLiteral("Stag Fawns");
        break;
    // Every species other than beef and deer takes the sheep names.
    default:
        female = QStringLiteral("Ewe Lambs");
        male = QStringLiteral("Ram Lambs");
        break;
    }
    TopUpSide(Template, Template.FemaleMobs(), false, Template.TargetFemaleWeight, female);
    TopUpSide(Template, Template.MaleMobs(), true, Template.TargetMaleWeight, male);
}
