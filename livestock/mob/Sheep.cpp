/*
 * Keeps a sheep mob's wool settings, reads and writes them across file versions, and works out
 * wool, shearing cost and income from the mob's shearing events. The totals share one path:
 * VisitShearings brings the mob's run up to date, refreshes stale event sets and passes on the
 * shearings to be summed. WoolIncome and ShearCost then add to the base mob's income and expenses.
 * Streams hold the base mob's record first and the sheep fields after it, so reading and writing
 * must keep the same order.
 */
#include "livestock/mob/Sheep.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/husbandry/Shear.h"
#include "events/mating/MatingList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/SheepMating.h"

#include <algorithm>
#include <array>

namespace {

constexpr int WoolTypeCount = 3;

} // namespace

TSheep::TSheep(TUndoObject* AParent) : TMob(AParent), FAdjustWool(this), FStartFwt(this), FWoolType(this)
{
    TSuppressScope quiet(*this);
    Matings().SetMatingClass(ClassOf<TSheepMating>());
    MobClass().SireBreed()->SetBreed(brRomney);
    MobClass().DamBreed()->SetBreed(brRomney);
    MobClass().Sex()->SetSex(sxEwe);
    MobClass().SetCategory(tcFlock);
    SetWoolType(wtCrossBred);
    FAdjustWool.SetValue(1.5f);
}

void TSheep::SetAdjustWool(float Value)
{
    // The range test is negated so that NaN, which fails both comparisons, is refused too. A
    // refused value leaves the old one in place but still sends a notification.
    if (!(Value >= 0 && Value <= 2)) {
        NotifyChange();
        return;
    }
    FAdjustWool.SetValue(Value);
}

int TSheep::OverseerClass()
{
    using TRow = std::array<int, 5>;
    TRow row{};
    switch (Sex()) {
    case sxEwe:
        // A row is picked by sex and a column by age band: at band 2 a ewe mob with matings gives
        // 3, one without gives 2.
        row = Matings().Count() > 0 ? TRow{5, 6, 3, 1, 0} : TRow{5, 6, 2, 4, 4};
        break;
    case sxRam:
    case sxMixedSheep:
        row = {5, 7, 2, 9, 9};
        break;
    case sxWether:
        row = {5, 6, 2, 8, 8};
        break;
    default:
        return 0;
    }
    // The band must be 0 to 4; at() throws for anything else instead of reading past the row.
    return row.at(static_cast<std::size_t>(OverseerAgeBand()));
}

void TSheep::ReadStream(TStream& Stream)
{
    TMob::ReadStream(Stream);
    ReadSheepFields(Stream);
    ConvertByRun();
}

void TSheep::WriteStream(TStream& Stream)
{
    TMob::WriteStream(Stream);
    WriteSheepFields(Stream);
}

void TSheep::ReadSheepFields(TStream& Stream)
{
    const int v = ReadingFileVersion;
    // Two shearing records that become shearing events.
    if (v < 6114)
        for (int i = 0; i < 2; ++i) {
            TOldShear old;
            old.ReadStream(Stream);
            old.AddShearTo(Events());
        }
    if (v < 6405)
        FStartFwt.ReadStream(Stream);
    const std::uint8_t wool = Stream.ReadByte();
    if (wool >= WoolTypeCount)
        TStream::Damaged(QStringLiteral("it names an unknown wool type (%1)").arg(wool));
    FWoolType.SetValue(wool);
    if (v > 5170)
        FAdjustWool.ReadStream(Stream);
    // Files from 5171 to 6130 do hold a factor, so it is read above to keep the stream in step and
    // then replaced here.
    if (v < 6131)
        FAdjustWool.SetValue(MixedAge() ? 1.1f : 1.5f);
    // Old shearings may just have been added to the events, so the sets are rebuilt after them.
    Events().RefreshSets();
}

void TSheep::WriteSheepFields(TStream& Stream)
{
    if (SaveAs6371)
        FStartFwt.WriteStream(Stream);
    FWoolType.WriteStream(Stream);
    FAdjustWool.WriteStream(Stream);
}

namespace {

// The shearings of the mob's display range that are not null.
template<class TVisit> void VisitShearings(TMob& Mob, TVisit Visit)
{
    // The weights and prices are the run's.
    Mob.MobPeriods().RunIfNeeded();
    TEventList& Events = Mob.Events();
    if (Events.SetsStale())
        Events.RefreshSets();
    for (TMobEvent* event : Events.Display())
        if (event->EventType() == etShear && !event->IsNull())
            Visit(*static_cast<TShear*>(event));
}

} // namespace

std::int32_t TSheep::NumberSheepShorn()
{
    // The largest shearing counts, not the sum: shearings of 500 and 480 head give 500.
    std::int32_t most = 0;
    VisitShearings(*this, [&](TShear& Shear) { most = std::max(most, Shear.BestNumberShorn()); });
    return most;
}

float TSheep::FleeceTotal()
{
    float sum = 0;
    VisitShearings(*this, [&](TShear& Shear) { sum += Shear.TotalFleece(); });
    return sum;
}

float TSheep::ShearCost()
{
    float sum = 0;
    VisitShearings(*this, [&](TShear& Shear) { sum += Shear.TotalShearCost(); });
    return sum;
}

float TSheep::WoolIncome()
{
    float sum = 0;
    VisitShearings(*this, [&](TShear& Shear) { sum += Shear.TotalPrice(); });
    return sum;
}

float TSheep::FleecePerHead()
{
    float fleece = 0;
    // Here the head of all shearings are summed, so the mean is per shearing of a sheep: 1500 kg
    // from 500 head and 960 kg from 480 give 2460 / 980, about 2.5 kg.
    double shorn = 0;
    VisitShearings(*this, [&](TShear& Shear) {
        fleece += Shear.TotalFleece();
        shorn += Shear.BestNumberShorn();
    });
    return shorn > 0 ? static_cast<float>(fleece / shorn) : 0;
}

float TSheep::Income()
{
    return TMob::Income() + WoolIncome();
}

float TSheep::Expenses()
{
    return TMob::Expenses() + ShearCost();
}
