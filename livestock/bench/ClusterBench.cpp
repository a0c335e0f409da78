/*
 * Times how long linked mobs take to go from out of date to intact, for several sizes of system,
 * and reports how many clusters and passes that took. TLinkedSystem builds two farms under one
 * root and ties their mobs together by weanings and transfers. StaleToIntact resolves the
 * transfers, then walks the mobs in the order they were made and runs a cluster around each one
 * that is not yet intact. Building and freeing the system are kept out of the measured time.
 */
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobCluster.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <QSet>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Drops the callback it is given, so no delayed change work starts from the timer while a system
// is built or timed.
class TQuietTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// A linked sheep system over Years years from July 2012 on two open farms:
// units of five mobs, each of breeding ewes whose matings wean into ewe
// lambs and ram lambs, the ewe lambs passing to the hoggets and the ram
// lambs to finishing wethers on the second farm. Constrained: one mob's
// planned gain is more than it can eat in one month of each year.
struct TLinkedSystem
{
    TLinkedSystem(int Mobs, int Years, bool Constrained)
    {
        Home = AddFarm(QStringLiteral("Home"), Years);
        Hill = AddFarm(QStringLiteral("Hill"), Years);
        // Whole units only: 20 mobs make 4 units, and a remainder below five is dropped.
        for (int unit = 0; unit < Mobs / 5; ++unit) {
            const QString n = QString::number(unit + 1);
            TMob* ewes = AddMob(*Home, QStringLiteral("Ewes ") + n, 400, 60, Years);
            // The two lamb mobs open with no animals and are filled by the weanings set below.
            TMob* eweLambs = AddMob(*Home, QStringLiteral("Ewe Lambs ") + n, 0, 0, Years);
            TMob* ramLambs = AddMob(*Home, QStringLiteral("Ram Lambs ") + n, 0, 0, Years);
            TMob* hoggets = AddMob(*Home, QStringLiteral("Hoggets ") + n, 150, 40, Years);
            TMob* wethers = AddMob(*Hill, QStringLiteral("Wethers ") + n, 100, 35, Years);
            for (int year = 0; year < Years; ++year) {
                TMating* mating = ewes->Matings().AddMating();
                // The first mating, in March 2012, lies before the run starts. Its lambs can then
                // be weaned and passed on by April 2013, so that even a run of one year, ending in
                // June 2013, contains both transfers.
                mating->SetMateDate(EncodeDate(2012 + year, 3, 20));
                mating->Mate().SetPregPctUser(130);
                mating->Wean().SetMobFemale(eweLambs);
                mating->Wean().SetMobMale(ramLambs);
                Transfer(*eweLambs, EncodeDate(2013 + year, 4, 1), QStringLiteral("Hoggets ") + n);
                // A mob on another farm is named with its farm in brackets and its species before
                // the mob's name.
                Transfer(*ramLambs, EncodeDate(2013 + year, 2, 1),
                         QStringLiteral("[Hill] Sheep: Wethers ") + n);
            }
            Units.push_back(ewes);
            (void)hoggets;
            (void)wethers;
        }
        // Must follow AddMob, whose gain of 0.08 for each month would overwrite this one. The
        // codes are 201209, 201309 and so on, one September a year, in the first unit's ewes.
        if (Constrained && !Units.empty())
            for (int year = 0; year < Years; ++year)
                Units.front()->SetBwg((2012 + year) * 100 + 9, 2.0f);
    }

    TFarm* AddFarm(const QString& Name, int Years)
    {
        TFarm* farm = Root.AddFarm();
        farm->SetLoading(true);
        farm->Clear();
        farm->SetName(Name);
        farm->SetLoading(false);
        TCalendar& cal = *farm->OwnCalendar();
        // The run covers all the years, while the display stays at the first 12 months whatever
        // Years is.
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(12 * Years);
        cal.Display().SetStart1Code(201207);
        cal.Display().SetCount(12);
        return farm;
    }
    TMob* AddMob(TFarm& Farm, const QString& Name, std::int32_t Number, float LiveWt, int Years)
    {
        TMob* mob = Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(
            spSheep);
        mob->Names().SetByCode(201207, Name);
        TPurchase& opening = mob->Events().Initial();
        opening.SetBaseNumber(Number);
        // A mob that opens empty has no adults to describe, so their weight, spread and wool keep
        // their initial values.
        if (Number > 0) {
            opening.Adult().SetLiveWt(LiveWt);
            opening.Adult().SetLiveCV(0.1f);
            opening.Adult().SetWoolWt(2);
        }
        // Month codes are year times 100 plus month, so adding 1 would fail at the year's end:
        // 201212 is followed by 201301.
        for (int i = 0, code = 201207; i < 12 * Years; ++i, code = NextMonthCode(code))
            mob->SetBwg(code, 0.08f);
        All.push_back(mob);
        return mob;
    }
    static void Transfer(TMob& From, TDateTime Date, const QString& To)
    {
        auto* transfer = From.Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(Date);
        transfer->Dest().SetName(To);
        transfer->Sell().SetVerb(svAll);
        // Comes last, when the date, the destination and the verb are all set.
        transfer->UpdateDestEvent();
    }

    // Declared first because members are built in order and destroyed in reverse: the temporary
    // settings exist before the farms are made and outlast them.
    TTempSettings Settings;
    TFarmData Root{std::make_unique<TQuietTimer>()};
    TFarm* Home = nullptr;
    TFarm* Hill = nullptr;
    // Plain pointers to mobs held by the farms under Root, good for as long as Root lives.
    std::vector<TMob*> All;
    std::vector<TMob*> Units;
};

// A new system, every mob out of date, run cluster by cluster as reading
// each mob's periods runs them, until all are intact. The system is made
// anew for every iteration: a run keeps the gains it constrained.
void StaleToIntact(benchmark::State& State)
{
    const int mobs = static_cast<int>(State.range(0));
    const int years = static_cast<int>(State.range(1));
    const bool constrained = State.range(2) != 0;
    int clusters = 0;
    int passes = 0;
    int mostPasses = 0;
    QSet<QChar> clear;
    for (auto _ : State) {
        State.PauseTiming();
        auto system = std::make_unique<TLinkedSystem>(mobs, years, constrained);
        system->Root.ResolveAllTransfers();
        // Reset for each iteration, so the counters describe the last one and are not a sum over
        // the three.
        clusters = passes = mostPasses = 0;
        clear.clear();
        TMobCluster cluster;
        State.ResumeTiming();
        // A cluster's run can bring linked mobs up to date along with the mob it was built around.
        // Those are skipped when their turn comes, so clusters counts runs and not mobs.
        for (TMob* mob : system->All) {
            if (mob->MobPeriods().Intact())
                continue;
            cluster.BuildAroundMob(mob);
            cluster.RunMobs();
            ++clusters;
            passes += cluster.Passes();
            mostPasses = std::max(mostPasses, cluster.Passes());
            for (const QChar flag : cluster.UnstableFlags())
                clear.insert(flag);
        }
        State.PauseTiming();
        // Freed by hand while the clock is paused, since the end of the scope would otherwise add
        // the destruction to the measured time.
        system.reset();
        State.ResumeTiming();
    }
    State.counters["clusters"] = clusters;
    State.counters["passes"] = passes;
    State.counters["most_passes"] = mostPasses;
    // A QSet has no order of its own, so the letters are taken in a fixed order to keep labels
    // comparable between runs.
    QString letters;
    for (const QChar flag : {QLatin1Char('A'), QLatin1Char('T'), QLatin1Char('S'), QLatin1Char('K')})
        if (clear.contains(flag))
            letters += flag;
    State.SetLabel(letters.isEmpty() ? std::string("settled") : "clear " + letters.toStdString());
}
// 3 x 3 x 2 = 18 combinations. The iteration count is fixed because each iteration builds a whole
// system, which takes real time even though it is not measured.
BENCHMARK(StaleToIntact)
    ->ArgNames({"mobs", "years", "constrained"})
    ->ArgsProduct({{20, 40, 60}, {1, 3, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
