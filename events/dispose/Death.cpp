/*
 * Keeps the deaths of a mob as a disposal whose Sell and Keep rules say how many animals go. For
 * the losses of a mating to tailing, the Repro fields must be set before BuildReproDeath, which
 * turns them and the number on hand into those rules and a count of found offspring that the
 * caption then shows. Reading brings older layouts to the same rules, so later code need not know
 * which file version a death came from.
 */
#include "events/dispose/Death.h"

#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/mating/Mating.h"
#include "finance/DressingOut.h"
#include "livestock/Mob.h"

namespace {

constexpr std::int32_t MaxCount = std::numeric_limits<std::int32_t>::max();

} // namespace

#include <algorithm>
#include <cmath>
#include <limits>

TDeath::TDeath(TUndoObject* AParent) : TDisposeEvent(AParent), FReason(this)
{
    TSuppressScope quiet(*this);
    StoreRuleType(rtRandom);
}

QString TDeath::Caption()
{
    if (ReproFound() > 0)
        return QStringLiteral("Found ") + QString::number(ReproFound());
    const std::int32_t adults = Died(saMain);
    return QStringLiteral("Died ") + QString::number(adults != 0 ? adults : Died(saMinor));
}

float TDeath::ReportCarcassWt()
{
    TMob* mob = Mob();
    TFarm* farm = Farm();
    if (!mob || !farm)
        return 0;
    const TEventList* list = List();
    // Offspring count as weaning without a look at the list; an adult death outside a list counts
    // as not just weaned.
    const bool weaning = IsOffspring() || (list && list->JustWeaned(EventDate()));
    return farm->DressingOut()
        .GetItem(mob->Sex(), mob->AgeByDate(EventDate()))
        .GetCarcassWt(FWeight, weaning);
}

void TDeath::BuildReproDeath(std::int32_t Present, bool DamsOnHand)
{
    // The offspring still due at tailing, in 64 bits so that the subtraction cannot overflow.
    // Without a target (-1) it is negative, and the test for found offspring below then fails.
    const std::int64_t target = std::int64_t{FReproTarget} - FReproWeaned;
    SetSource(dpsOffspringAll);
    // Reset first, because the last step sets it only on a shortfall and an earlier count would
    // otherwise stay.
    FReproFound = 0;
    const TMating* mating = Mating();
    if (mating && mating->CompatibilityMode()) {
        // All are sold but for the number kept: a target of 100 with 20 weaned keeps 80. A
        // negative number due keeps 0.
        Sell().SetVerb(svAll);
        Keep().SetActive(true);
        Keep().SetVerb(svNumber);
        Keep().SetNumber(static_cast<std::int32_t>(std::clamp<std::int64_t>(target, 0, MaxCount)));
    } else {
        // Those already dead or weaned still count as born. With 80 on hand, 5 dead and a 10%
        // loss, 85 were born, 9 are to die in all and 4 more die now.
        const double born = static_cast<double>(Present) + FReproDied + FReproWeaned;
        // Halves up: a loss of 10% of 85 is 9 dead.
        double lost = std::round(born * FReproLoss / 100) - FReproDied;
        // More dead already than the loss allows: none more die, rather than
        // the number of an earlier run staying.
        if (!(lost > 0))
            lost = 0;
        Sell().SetVerb(svNumber);
        Sell().SetNumber(static_cast<std::int32_t>(std::min(lost, double{MaxCount})));
        Keep().SetVerb(svNone);
        FDiagnostic = QStringLiteral("num %1 loss% %2 died %3 wean %4")
                          .arg(Present)
                          .arg(FormatFloat(QStringLiteral("0.000"), FReproLoss))
                          .arg(FReproDied)
                          .arg(FReproWeaned);
    }
    // With a target of 50, 10 weaned and 37 on hand, 40 are due and 3 are found.
    if (DamsOnHand && Present < target) {
        FReproFound = static_cast<std::int32_t>(std::min<std::int64_t>(target - Present, MaxCount));
        const QString label = mating ? mating->OffspringLabel() : QString();
        SetComment(QStringLiteral("%1 %2 \"found\" to meet %3 number.")
                       .arg(FReproFound)
                       .arg(label, FReproTailing ? QStringLiteral("tailing") : QStringLiteral("weaning")));
    }
}

bool TDeath::RuleTypeUnreliable()
{
    // Only while the farm's file is read: an event copied later through a
    // stream keeps its rule type whatever build saved the farm.
    TFarm* farm = Farm();
    return farm && farm->Loading() && farm->SavedBy() < QStringLiteral("6.3.61.9");
}

void TDeath::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    if (v > 6317) {
        TDisposeEvent::ReadStream(Stream);
    } else {
        TMobEvent::ReadStream(Stream);
        const std::int32_t dead = Stream.ReadInt32();
        Sell().SetVerb(svNumber);
        Sell().SetNumber(std::max(dead, 0));
        Sell().SetPercent(0);
        Sell().SetCutOff(0);
        for (TDisposeAge* group : {&Adult(), &Offspring()}) {
            // Zero stands for no weight entered, so the model's weights apply.
            group->SetActualCarcWt(0);
            group->SetActualLiveWt(0);
        }
        StoreRuleType(rtRandom);
        StoreSource(dpsAll);
    }
    if (v > 6373) {
        const std::uint8_t reason = Stream.ReadByte();
        // Checked before it is stored, since Reason casts the byte to the enum unchecked.
        if (reason >= DeathReasonCount)
            TStream::Damaged(QStringLiteral("a death names an unknown reason (%1)").arg(reason));
        FReason.SetValue(reason);
    }
    if (v < 6361 || RuleTypeUnreliable())
        StoreRuleType(rtRandom);
    // Must follow the reading of the record, as SellDry1 is asked of the loaded event. It also
    // replaces the source set above for the oldest files.
    if (v < 6377)
        StoreSource(SellDry1() ? dpsAdult : dpsAll);
}

void TDeath::WriteStream(TStream& Stream)
{
    TDisposeEvent::WriteStream(Stream);
    if (!SaveAs6371)
        FReason.WriteStream(Stream);
}
