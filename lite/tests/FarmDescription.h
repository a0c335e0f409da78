#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

// A farm described line by line, for comparing it before and after an edit:
// each line a key (what it describes: "Sheep/Ewes opening weight") and the
// value the farm holds there. What the user enters is given in full (an
// object's stored bytes where nothing of a run is kept in them); what a run
// finds is left out but for the shape of each mob's year: every transfer out
// with its day, its kind and its destination, and whether animals move, and
// in which months the mob holds animals. A line that differs tells what
// changed; a key of one side only, what came or went.
using TFarmDescription = std::map<QString, QString>;

inline QString DescribedDate(TDateTime Date)
{
    return FormatDateTime(QStringLiteral("dd mmm yyyy"), Date);
}

inline QString StoredBytes(TUndoObject& Object)
{
    TStream stream;
    Object.WriteStream(stream);
    return QString::fromLatin1(stream.Data().toHex());
}

// The number of animals, of either age, that a transfer out moves.
inline int TransferredNumber(TTransferOut& Transfer)
{
    return Transfer.Adult().Number() + Transfer.Offspring().Number();
}

// What the user entered of a disposal: its rules and the figures entered
// for the adults and the offspring (a run keeps the numbers it found with
// them).
inline QString DescribedDisposal(TDisposeEvent& Event)
{
    const auto rule = [](const TSaleRule& Rule) {
        return QStringLiteral("%1 %2 %3")
            .arg(Rule.Active())
            .arg(static_cast<int>(Rule.Verb()))
            .arg(Rule.Amount());
    };
    const auto age = [](const TDisposeAge& Age) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(Age.HasActualNum() ? Age.ActualNum().Value() : -1)
            .arg(Age.ActualLiveWt())
            .arg(Age.ActualCarcWt())
            .arg(Age.HasActualPrice() ? Age.ActualPrice().Value() : -1);
    };
    return QStringLiteral("%1 source %2 rule %3 sell %4 keep %5 adults %6 young %7")
        .arg(DescribedDate(Event.EventDate()))
        .arg(static_cast<int>(Event.Source()))
        .arg(static_cast<int>(Event.RuleType()))
        .arg(rule(Event.Sell()), rule(Event.Keep()), age(Event.Adult()), age(Event.Offspring()));
}

// Every line of the mob: its own, its events and matings as entered, and the
// shape of its year as its run makes it.
inline void DescribeMob(TMob& Mob, const QString& Path, TFarmDescription& Lines)
{
    // The run first: it makes the weanings' transfers and an aged mob's
    // opening.
    TMobPeriodList& periods = Mob.MobPeriods();
    const int periodCount = periods.Count();
    const bool aged = Mob.OpenState() == osAged && Mob.OtherMob();
    auto* sheep = dynamic_cast<TSheep*>(&Mob);
    Lines[Path + QStringLiteral(" kind")] =
        QStringLiteral("%1 mixed %2 finishing %3 open %4 from %5 ownership %6 category %7 mature %8 wool %9")
            .arg(StoredBytes(Mob.MobClass()))
            .arg(Mob.MixedAge())
            .arg(Mob.Finishing())
            .arg(static_cast<int>(Mob.OpenState()))
            .arg(Mob.OtherMob() ? Mob.OtherMob()->Name() : QString())
            .arg(static_cast<int>(Mob.Ownership()))
            .arg(static_cast<int>(Mob.Category()))
            .arg(Mob.AdjustMatureWt())
            .arg(sheep ? sheep->AdjustWool() : 0);
    // An aged mob's age and opening are its run's, from the mob it ages from.
    TAcquireAge& opening = Mob.Events().Initial().Adult();
    if (!aged) {
        Lines[Path + QStringLiteral(" start age")] = QString::number(Mob.StartAge());
        Lines[Path + QStringLiteral(" opening number")] = QString::number(opening.Number());
        Lines[Path + QStringLiteral(" opening weight")] = QString::number(opening.EnteredLiveWt());
        Lines[Path + QStringLiteral(" opening wool")] = QString::number(opening.EnteredWoolWt());
    }
    QStringList gains;
    const TMonthList& months = Mob.Cal()->Run().Months();
    for (int i = 0; i < months.Count(); ++i)
        gains << QString::number(Mob.Bwg(months.Months(i)->Code()));
    Lines[Path + QStringLiteral(" gains")] = gains.join(QLatin1Char(' '));

    // The events entered, by kind and order: a moved date shows in the
    // value. A transfer's arriving side is refilled by its run.
    std::map<QString, int> seen;
    TEventList& events = Mob.Events();
    std::vector<QString> moves;
    for (int i = 0; i < events.Count(); ++i) {
        TMobEvent& event = *events.Events(i);
        auto* out = dynamic_cast<TTransferOut*>(&event);
        if (out)
            moves.push_back(
                QStringLiteral("%1 source %2 to %3: %4")
                    .arg(DescribedDate(out->EventDate()))
                    .arg(static_cast<int>(out->Source()))
                    .arg(out->Dest().Name())
                    .arg(TransferredNumber(*out) > 0 ? QStringLiteral("animals") : QStringLiteral("none")));
        if (event.Temporary() || &event == &events.Initial())
            continue;
        const QString kind = event.Description();
        const QString key = QStringLiteral("%1 %2 %3").arg(Path, kind).arg(seen[kind]++);
        if (out) {
            Lines[key] = DescribedDisposal(*out) + QStringLiteral(" to ") + out->Dest().Name() +
                         QStringLiteral(" system ") + QString::number(out->System());
        } else if (auto* disposal = dynamic_cast<TDisposeEvent*>(&event)) {
            Lines[key] = DescribedDisposal(*disposal);
        } else if (auto* in = dynamic_cast<TTransferIn*>(&event); in && in->SourceEvent()) {
            Lines[key] = DescribedDate(in->EventDate()) + QStringLiteral(" from ") + in->Source().Name();
        } else {
            Lines[key] = DescribedDate(event.EventDate()) + QLatin1Char(' ') + StoredBytes(event);
        }
    }
    std::sort(moves.begin(), moves.end());
    for (std::size_t i = 0; i < moves.size(); ++i)
        Lines[QStringLiteral("%1 moves %2").arg(Path).arg(i)] = moves[i];

    TMatingList& matings = Mob.Matings();
    for (int i = 0; i < matings.Count(); ++i)
        Lines[QStringLiteral("%1 mating %2").arg(Path).arg(i)] = StoredBytes(*matings.Matings(i));

    QString held;
    for (int i = 0; i < periodCount; ++i)
        held += periods.Periods(i)->Number() > 0 ? QLatin1Char('+') : QLatin1Char('0');
    Lines[Path + QStringLiteral(" held")] = held;
}

// The farm's own lines, its blocks with their crops, its supplements and
// feeds, and every mob's.
inline TFarmDescription DescribeFarm(TFarm& Farm)
{
    TFarmDescription lines;
    const TMonthRange& run = Farm.Cal()->Run();
    lines[QStringLiteral("farm")] = QStringLiteral("%1 long-term %2 run %3 of %4 shown from %5")
                                        .arg(Farm.Name())
                                        .arg(Farm.LongTerm())
                                        .arg(run.Start1Code())
                                        .arg(run.Count())
                                        .arg(Farm.Cal()->Display().Start1Code());
    lines[QStringLiteral("farm file")] =
        Farm.FileName() + QLatin1Char(' ') + Farm.General().LastUsedFileName();
    TPlan& plan = *Farm.Plans().ActualOrPlan();
    const TMonthList& months = run.Months();
    for (int b = 0; b < plan.Blocks().Count(); ++b) {
        TBlock& block = *plan.Blocks().Blocks(b);
        const QString path = QStringLiteral("block %1").arg(b);
        QStringList rates;
        for (int i = 0; i < months.Count(); ++i)
            rates << QString::number(block.GetPGRBase(months.Months(i)->Code(), 0));
        lines[path] = QStringLiteral("%1 area %2 pasture %3 cover %4 green %5 dead %6 growth %7")
                          .arg(block.Name())
                          .arg(block.Area())
                          .arg(block.Pasture().Name())
                          .arg(block.InitialCover())
                          .arg(block.InitialPctGreen())
                          .arg(block.InitialPctDead())
                          .arg(rates.join(QLatin1Char(' ')));
        for (int c = 0; c < block.Crops().Count(); ++c) {
            TCrop& crop = *block.Crops().Crops(c);
            lines[QStringLiteral("%1 crop %2").arg(path).arg(c)] =
                QStringLiteral("%1 area %2 from %3 to %4 feed %5")
                    .arg(crop.Name())
                    .arg(crop.Area())
                    .arg(DescribedDate(crop.Date1()), DescribedDate(crop.Date2()))
                    .arg(crop.Feed() ? crop.Feed()->Name() : QString());
        }
    }
    lines[QStringLiteral("cover events")] = QString::number(plan.Cover().Events().Count());
    for (int s = 0; s < plan.Supps().Count(); ++s) {
        TSupplement& supp = *plan.Supps().Supps(s);
        QStringList fed;
        for (int i = 0; i < months.Count(); ++i)
            fed << QString::number(supp.FedOut(months.Months(i)->Code(), false));
        lines[QStringLiteral("supplement %1").arg(s)] = (supp.Feed() ? supp.Feed()->Name() : QString()) +
                                                        QStringLiteral(" fed ") + fed.join(QLatin1Char(' '));
    }
    for (int f = 0; f < Farm.Feeds().Count(); ++f) {
        TFeed& feed = *Farm.Feeds().Feeds(f);
        lines[QStringLiteral("feed %1").arg(f)] = QStringLiteral("%1 unit %2 of %3 dm %4 md %5 class %6")
                                                      .arg(feed.Name(), feed.UnitName())
                                                      .arg(feed.UnitSize())
                                                      .arg(feed.DM())
                                                      .arg(feed.MD())
                                                      .arg(static_cast<int>(feed.FeedClass()));
    }
    const TEnterpriseList& enterprises = plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise& enterprise = *enterprises.Enterprises(e);
        lines[QStringLiteral("enterprise %1").arg(e)] =
            enterprise.Name() + QStringLiteral(" species ") + QString::number(enterprise.Species());
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            DescribeMob(mob, QStringLiteral("%1/%2").arg(enterprise.Name(), mob.Name()), lines);
        }
    }
    return lines;
}

// The lines that differ between two descriptions, and those of one only,
// except those Allowed lets differ.
inline QStringList DescriptionChanges(const TFarmDescription& Before, const TFarmDescription& After,
                                      const std::function<bool(const QString&)>& Allowed = {})
{
    QStringList changes;
    for (const auto& [key, value] : Before) {
        const auto found = After.find(key);
        if (found == After.end())
            changes << key + QStringLiteral(" went: ") + value;
        else if (found->second != value && !(Allowed && Allowed(key)))
            changes << key + QStringLiteral(": ") + value + QStringLiteral(" became ") + found->second;
    }
    for (const auto& [key, value] : After)
        if (!Before.count(key))
            changes << key + QStringLiteral(" came: ") + value;
    return changes;
}
