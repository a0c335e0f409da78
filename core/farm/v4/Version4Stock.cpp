// The stock records of a version-4 farm file: one enterprise each, whose
// class records become mobs with opening numbers and weights, planned gains
// and dated purchases, sales, shearings, velvettings and deaths.

#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/Version4Sections.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "livestock/run/MobState.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <stdexcept>

namespace {

// One class record of an enterprise, in file order.
struct TClassRow
{
    int StockClass;
    const char* Name;
    // The class number of the shearing and velvetting tables.
    int K;
    // Which of the body's birth weights opens the class; -1 none.
    int BirthWeight;
    // The row whose mob is this one's previous mob; -1 none.
    int Chain;
};

constexpr std::array<TClassRow, 9> SheepRows{{{0, "Ewe Lambs", 1, 1, -1},
                                              {1, "Ewe Hgts", 2, -1, 0},
                                              {2, "Ewes", 3, -1, 1},
                                              {3, "Ram Lambs", 4, 3, -1},
                                              {4, "Ram Hgts", 5, -1, 3},
                                              {5, "Rams", 6, -1, 4},
                                              {6, "Wether Lambs", 7, 5, -1},
                                              {7, "Wether Hgts", 8, -1, 6},
                                              {8, "Wethers", 9, -1, 7}}};

constexpr std::array<TClassRow, 13> BeefRows{{{9, "Heifer Calves", 1, 1, -1},
                                              {10, "1Yr Heifers", 2, -1, 0},
                                              {11, "2Yr Heifers", 3, -1, 1},
                                              {12, "Cows", 4, -1, 2},
                                              {13, "Bull Calves", 5, 3, -1},
                                              {14, "1Yr Bulls", 6, -1, 4},
                                              {15, "2Yr Bulls", 7, -1, 5},
                                              {16, "Bulls", 8, -1, 6},
                                              {17, "Steer Calves", 9, 5, -1},
                                              {18, "1Yr Steers", 10, -1, 8},
                                              {19, "2Yr Steers", 11, -1, 9},
                                              {20, "Steers", 12, -1, 10},
                                              {10, "IC Heifers", 0, -1, -1}}};

// The deer's birth weights are the body's first two.
constexpr std::array<TClassRow, 10> DeerRows{{{21, "Hind Fawns", 1, 0, -1},
                                              {22, "1Yr Hinds", 2, -1, 0},
                                              {23, "2Yr Hinds", 3, -1, 1},
                                              {23, "2Yr Hinds", 4, -1, 1},
                                              {24, "Hinds", 5, -1, 3},
                                              {25, "Stag Fawns", 6, 1, -1},
                                              {26, "1Yr Stags", 7, -1, 5},
                                              {27, "2Yr Stags", 8, -1, 6},
                                              {28, "3Yr Stags", 9, -1, 7},
                                              {29, "Stags", 10, -1, 8}}};

constexpr std::array<TBreedType, 13> SheepBreeds{
    brRomney,     brCoopworth, brPerendale,  brCorriedale, brMerino,  brTexel,  brOxford,
    brDorsetDown, brSuffolk,   brPollDorset, brSouthdown,  brBorderL, brCheviot};
constexpr std::array<TBreedType, 13> BeefBreeds{
    brBeefType,   brDairyCross, brFriesian, brAngus,      brHereford, brSimmental, brCharolais,
    brSouthDevon, brLimousin,   brBlonde,   brMaineAnjou, brChianina, brJersey};
constexpr std::array<TBreedType, 3> DeerBreeds{brRedDeer, brRedxWap, brWapiti};

// The stock classes whose X values are live weights rather than gains.
bool HasWeights(int StockClass)
{
    return StockClass == 2 || StockClass == 5 || StockClass == 8 || StockClass == 12;
}

bool IsBirthClass(int StockClass)
{
    switch (StockClass) {
    case 0:
    case 3:
    case 6:
    case 9:
    case 13:
    case 17:
    case 21:
    case 25:
        return true;
    default:
        return false;
    }
}

// What the enterprise body gives every class record.
struct TBody
{
    TSpecies Species = spSheep;
    float F0 = 1;
    float F1 = 1;
    int Y = 0;
    std::array<double, 6> BirthWeights{};
    // Shearing or velvetting calendar half-months (shearing) or July-based
    // half-months (velvetting) by class number 1 to 12; 0 for none.
    std::array<int, 13> A{};
    std::array<int, 13> B{};
};

// A class record as read.
struct TClassRecord
{
    std::array<std::int32_t, 11> N{};
    int W1 = 0;
    int W2 = 0;
    std::array<std::int32_t, 13> M1{}, M2{}, M4{};
    std::array<int, 13> Z{}, X{}, T{};
};

// The calendar half-month of a day of the year.
int HalfMonthOfDay(int Day)
{
    return Day * 24 / 365 + 1;
}

// Dated in the run's year on the day and month that a calendar half-month 1
// to 24 starts: the 1st of its month when odd, the 16th when even.
void DateOnHalfMonth(TMobEvent& Event, int HalfMonth)
{
    if (HalfMonth % 2 == 1)
        Event.SetDayAndMonth(1, (HalfMonth + 1) / 2);
    else
        Event.SetDayAndMonth(16, HalfMonth / 2);
}

void ReadShearing(TVersion4Stream& In, int K, TBody& Body)
{
    const int w0 = In.I16();
    const int w1 = In.I16();
    const int w2 = In.I16();
    In.I16();
    const bool adult = K == 3 || K == 6 || K == 9;
    Body.A[K] = adult || w0 > 1 ? HalfMonthOfDay(w1) : 0;
    Body.B[K] = (adult ? w0 > 1 : w0 > 2) ? HalfMonthOfDay(w2) : 0;
}

void ReadBirthWeights(TVersion4Stream& In, TBody& Body, int Count)
{
    for (int i = 0; i < Count; ++i)
        Body.BirthWeights[static_cast<std::size_t>(i)] = In.Real6();
}

TBody ReadSheepBody(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    TBody body;
    body.Species = spSheep;
    State.DamBreed = MapVersion4Breed(spSheep, in.U8());
    State.SireBreed = MapVersion4Breed(spSheep, in.U8());
    in.U8();
    body.F0 = in.U8() / 100.0f;
    body.F1 = in.U8() / 100.0f;
    in.U8();
    in.Skip(3 * 6 + 36 + 32 + 16);
    for (int k = 1; k <= 9; ++k)
        ReadShearing(in, k, body);
    ReadBirthWeights(in, body, 6);
    in.Skip(36 + 12);
    body.Y = in.U8();
    in.Skip(7 * 72 + 2 * 6);
    in.SkipTail();
    return body;
}

TBody ReadBeefBody(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    TBody body;
    body.Species = spBeef;
    State.DamBreed = MapVersion4Breed(spBeef, in.U8());
    State.SireBreed = MapVersion4Breed(spBeef, in.U8());
    in.Skip(2);
    body.F0 = in.U8() / 100.0f;
    in.U8();
    in.Skip(6 + (in.Wide() ? 24 : 6) + 36 + 16 + 8);
    ReadBirthWeights(in, body, 6);
    in.Skip(36);
    body.Y = in.U8();
    in.Skip(1 + 5 * 72 + 6);
    in.SkipTail();
    return body;
}

TBody ReadDeerBody(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    TBody body;
    body.Species = spDeer;
    State.DamBreed = MapVersion4Breed(spDeer, in.U8());
    State.SireBreed = MapVersion4Breed(spDeer, in.U8());
    in.Skip(2);
    body.F0 = in.U8() / 100.0f;
    in.Skip(2 + 6 + 1 + (in.Wide() ? 4 : 2) + 18 + 16 + 8);
    ReadBirthWeights(in, body, 2);
    in.Skip(12);
    for (int k = 7; k <= 10; ++k)
        body.A[static_cast<std::size_t>(k)] = in.U8();
    body.Y = in.U8();
    in.Skip(1 + 7 * 72 + 2 * 6);
    in.SkipTail();
    return body;
}

// Reads a present class record after its absent flag.
TClassRecord ReadClassRecord(TVersion4Stream& In)
{
    TClassRecord record;
    for (int i = 1; i <= 10; ++i)
        record.N[static_cast<std::size_t>(i)] = In.Number();
    if (!In.Wide()) {
        record.W1 = In.I16();
        record.W2 = In.I16();
    }
    for (auto* months :
         {&record.M1, &record.M2, static_cast<std::array<std::int32_t, 13>*>(nullptr), &record.M4})
        for (int i = 1; i <= 12; ++i) {
            const std::int32_t value = In.MonthNumber();
            if (months)
                (*months)[static_cast<std::size_t>(i)] = value;
        }
    if (In.Wide()) {
        record.W1 = In.I16();
        record.W2 = In.I16();
    }
    for (int i = 1; i <= 12; ++i)
        record.Z[static_cast<std::size_t>(i)] = In.I16();
    for (int i = 1; i <= 12; ++i)
        record.X[static_cast<std::size_t>(i)] = In.I16();
    for (int i = 1; i <= 12; ++i)
        record.T[static_cast<std::size_t>(i)] = In.U8();
    In.Skip(3);
    return record;
}

// A mob of the stock class's species and sex, named at the run's start, of
// the enterprise's breeds and the body's adjustments.
TMob* AddClassMob(TVersion4State& State, TEnterprise& Enterprise, const TStockClass& Class,
                  const QString& Name, const TBody& Body)
{
    TMob* mob = Enterprise.Mobs().AddSpeciesItem(Class.Species());
    mob->Names().SetByCode(State.Farm.OwnCalendar()->Run().Start1Code(), Name);
    mob->MobClass().Sex()->SetSex(Class.Sex());
    if (State.SireBreed)
        mob->MobClass().SireBreed()->SetBreed(*State.SireBreed);
    if (State.DamBreed)
        mob->MobClass().DamBreed()->SetBreed(*State.DamBreed);
    mob->SetAdjustMatureWt(Body.F0);
    if (auto* sheep = dynamic_cast<TSheep*>(mob))
        sheep->SetAdjustWool(Body.F1);
    return mob;
}

// A count the mob's run cannot hold even alone: the run keeps its animals
// as single-precision amounts, where 2^31 - 1 is already 2^31, past 32
// bits. Every later reading of the farm would fail on it, so the file is
// refused now, as counts that add up past the range are when a run meets
// them.
void RefuseCountNoRunHolds(TMob& Mob, std::int32_t Number)
{
    RefusingNumbersBeyondRange(Mob, [Number] { static_cast<void>(RunCount(static_cast<float>(Number))); });
}

void SetOpening(TMob& Mob, std::int32_t Number, float LiveWt)
{
    RefuseCountNoRunHolds(Mob, Number);
    // The file's count as it stands, past what a user may type: the run
    // alone finds a count no run holds, and the file is refused for it.
    Mob.Events().Initial().SetBaseNumber(Number);
    Mob.Events().Initial().Adult().SetLiveWt(LiveWt);
}

void SetOpeningWool(TMob& Mob, float WoolWt)
{
    if (Mob.Species() == spSheep)
        Mob.Events().Initial().Adult().SetWoolWt(WoolWt);
}

// Deaths summed from two figures of a damaged file may pass the range of a
// number: they are held within it. Spreading them runs the mob.
void SetDisplayedDeaths(TMob& Mob, std::int64_t Deaths)
{
    RefusingNumbersBeyondRange(Mob, [&Mob, Deaths] {
        Mob.Events().RefreshSets();
        Mob.Events().Display().SetDeathNumber1(
            saMain, static_cast<std::int32_t>(std::clamp<std::int64_t>(Deaths, 0, INT32_MAX)));
    });
}

// The age to add to a class's default age for a run starting in month S.
int AgeShift(int S, int Above, int Below)
{
    if (S > 7)
        return S + Above;
    if (S < 7)
        return S + Below;
    return 0;
}

struct TClassResult
{
    TMob* Mob = nullptr;
    std::int32_t CarriedDeaths = 0;
};

// One class record: the young mob it may make first, then the class's own
// mob M. P is the mob of the chained record; Carried the deaths figure of
// the record read before.
TClassResult ReadVersion4Class(TVersion4State& State, TEnterprise& Enterprise, const TClassRow& Row,
                               const TBody& Body, TMob* P, std::int32_t Carried)
{
    TVersion4Stream& in = State.In;
    if (in.U8() != 0) {
        in.Skip(24);
        return {};
    }
    TClassRecord record = ReadClassRecord(in);
    const TStockClass& stockClass = *StockClassList.Items(Row.StockClass);
    const TMonthRange& run = State.Farm.OwnCalendar()->Run();
    const int S = run.Start1Month();
    const int startCode = run.Start1Code();
    const bool dated = State.Dated;
    const QString name = QString::fromLatin1(Row.Name);
    const float r = Body.Species == spSheep ? 10 : 1;
    const float B0 = Row.BirthWeight >= 0
                         ? static_cast<float>(Body.BirthWeights[static_cast<std::size_t>(Row.BirthWeight)])
                         : 0;
    const std::int32_t N1 = record.N[1];
    const std::int32_t N2 = record.N[2];
    const std::int32_t N4 = record.N[4];
    std::int32_t N8 = record.N[8];

    // The opening rule: the birth classes open with their young, the adult
    // classes at their weights, the others at the end of their previous mob.
    int R = 1;
    if (IsBirthClass(Row.StockClass))
        R = 0;
    else if (HasWeights(Row.StockClass) || Row.StockClass == 24)
        R = 3;
    if (dated)
        R = 2;
    if (!P || !dated)
        Carried = 0;
    if (!dated || S == 7)
        N8 = 0;

    if (dated && stockClass.CanWean() && Body.Y == 0) {
        P = AddClassMob(State, Enterprise, stockClass, QStringLiteral("New ") + name, Body);
        P->SetMixedAge(false);
        SetOpening(*P, N2, B0);
        SetOpeningWool(*P, 0.106f * B0 - 1.4f);
    }
    if (dated && !P) {
        P = AddClassMob(State, Enterprise, stockClass, QStringLiteral("New ") + name, Body);
        P->SetMixedAge(false);
        P->SetStartAge(stockClass.DefaultAge() + AgeShift(S, -19, -7));
        SetOpening(*P, 0, P->DefaultLwt1(startCode));
        SetOpeningWool(*P, static_cast<float>(record.W2));
    }

    TMob* M = AddClassMob(State, Enterprise, stockClass, name, Body);
    M->SetMixedAge(!stockClass.CanAge());
    M->SetStartAge(stockClass.DefaultAge() + AgeShift(S, -7, 5));
    // The adults of a mixed age are of one breed: the enterprise's dam
    // breed for females, its sire breed for males; the young are the cross.
    if (M->MixedAge()) {
        if (M->MobClass().Sex()->IsFemale()) {
            if (State.DamBreed)
                M->MobClass().SireBreed()->SetBreed(*State.DamBreed);
        } else if (State.SireBreed) {
            M->MobClass().DamBreed()->SetBreed(*State.SireBreed);
        }
    }
    if (stockClass.CanWean() && !(Body.Y == 0 && dated))
        R = 0;

    if (Body.Species == spSheep)
        for (const int h : {Body.A[static_cast<std::size_t>(Row.K)], Body.B[static_cast<std::size_t>(Row.K)]})
            if (h >= 1 && h <= 24)
                DateOnHalfMonth(*M->Events().AddEvent<TShear>(), h);
    if (Body.Species == spDeer) {
        const int old = Body.A[static_cast<std::size_t>(Row.K)];
        if (IsVersion4HalfMonth(old)) {
            M->Events().AddEvent<TVelvet>()->SetDayAndMonth(1, (Version4CalendarHalfMonth(old) + 1) / 2);
        }
    }

    switch (R) {
    case 0:
        SetOpening(*M, N2, B0);
        SetOpeningWool(*M, 0.106f * B0 - 1.4f);
        break;
    case 1:
        if (P) {
            const TVersion4RunFigures previous = RunFiguresOf(*P);
            SetOpening(*M, N1, previous.EndLiveWt);
            SetOpeningWool(*M, previous.EndFleeceWt);
        } else {
            SetOpening(*M, N1, M->DefaultLwt1(startCode));
        }
        break;
    case 2:
        SetOpening(*M, N1, static_cast<float>(record.W1));
        SetOpeningWool(*M, record.W2 / 10.0f);
        break;
    default:
        SetOpening(*M, N1, (record.X[1] + record.X[12]) / (2 * r));
        break;
    }

    int S6 = S + 6;
    if (S6 > 12)
        S6 -= 12;
    for (int i = 1; i <= 12; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto next = static_cast<std::size_t>(i == 12 ? 1 : i + 1);
        TMob* target = dated && i < S6 && !M->MixedAge() ? P : M;
        if (!target)
            continue;
        const int c = Version4CalendarMonth(i);
        const int code = run.CalMonths(c)->Code();
        if (HasWeights(Row.StockClass))
            target->SetBwg(code, static_cast<float>((record.X[next] - record.X[at]) / (30.4 * r)));
        else
            target->SetBwg(code, record.X[at] / 1000.0f);
        if (record.M4[at] > 0) {
            RefuseCountNoRunHolds(*target, record.M4[at]);
            float weight = (Body.Species == spSheep ? (record.Z[at] & 1023) : record.Z[at]) / 10.0f;
            if (HasWeights(Row.StockClass))
                weight = record.X[at] / r;
            auto* purchase = target->Events().AddEvent<TPurchase>();
            purchase->SetDayAndMonth(16, c);
            purchase->Adult().SetLiveCV(0.1f);
            purchase->SetBaseNumber(record.M4[at]);
            if (weight > 0)
                purchase->Adult().SetLiveWt(weight);
            purchase->SetSource1(((record.T[at] >> 4) & 3) > 1 ? psTransfer : psStore);
        }
        const auto addSale = [&](TSaleRuleType Rule, std::int32_t Number, int DestBits) {
            auto* sale = target->Events().AddEvent<TSale>();
            sale->SetDayAndMonth(16, c);
            sale->SetRuleType(Rule);
            sale->Sell().SetVerb(svNumber);
            sale->Sell().SetNumber(Number);
            // No destination (bits of 0) keeps the one the sale chose.
            if (DestBits >= 1)
                sale->SetDest(static_cast<TSaleDest>(DestBits - 1));
        };
        if (record.M2[at] > 0)
            addSale(rtAboveWt, record.M2[at], (record.T[at] >> 2) & 3);
        if (record.M1[at] > 0)
            addSale(HasWeights(Row.StockClass) ? rtRandom : rtBelowWt, record.M1[at], record.T[at] & 3);
    }

    if (R == 3) {
        const TVersion4RunFigures own = RunFiguresOf(*M);
        TAcquireAge& adult = M->Events().Initial().Adult();
        float liveWt = adult.EnteredLiveWt();
        const TSexType sex = stockClass.Sex();
        if (sex == sxEwe || sex == sxHeifer || sex == sxHind)
            liveWt += own.StartPregWt;
        if (Body.Species == spSheep) {
            adult.SetWoolWt(own.EndFleeceWt);
            liveWt += own.EndFleeceWt;
        }
        adult.SetLiveWt(liveWt);
    }

    // In a repeating year the previous mob keeps its own deaths: no figure
    // carries over into it.
    if (P && dated)
        SetDisplayedDeaths(*P, std::int64_t{Carried} + N8);
    SetDisplayedDeaths(*M, M->MixedAge() ? std::int64_t{N4} + N8 : N4);
    return {M, N4};
}

template<std::size_t Size>
void ReadClasses(TVersion4State& State, TEnterprise& Enterprise, const std::array<TClassRow, Size>& Rows,
                 const TBody& Body)
{
    std::array<TMob*, Size> made{};
    std::int32_t carried = 0;
    for (std::size_t i = 0; i < Size; ++i) {
        const TClassRow& row = Rows[i];
        TMob* previous = row.Chain >= 0 ? made[static_cast<std::size_t>(row.Chain)] : nullptr;
        const TClassResult result = ReadVersion4Class(State, Enterprise, row, Body, previous, carried);
        made[i] = result.Mob;
        carried = result.CarriedDeaths;
    }
}

} // namespace

std::optional<TBreedType> MapVersion4Breed(TSpecies Species, int Code)
{
    const auto pick = [Code](std::span<const TBreedType> Table) -> std::optional<TBreedType> {
        if (Code < 1 || Code > static_cast<int>(Table.size()))
            return std::nullopt;
        return Table[static_cast<std::size_t>(Code - 1)];
    };
    switch (Species) {
    case spSheep:
        return pick(SheepBreeds);
    case spBeef:
        return pick(BeefBreeds);
    case spDeer:
        return pick(DeerBreeds);
    default:
        return std::nullopt;
    }
}

void ReadVersion4Stock(TVersion4State& State)
{
    TVersion4Stream& in = State.In;
    const QString name = in.Str12();
    in.Skip(2 + 144);
    if (in.Version() >= 4060 && in.Version() < 4080)
        in.Skip(6);
    const int species = in.U8();
    TBody body;
    switch (species) {
    case 1:
        body = ReadSheepBody(State);
        break;
    case 2:
        body = ReadBeefBody(State);
        break;
    case 3:
        body = ReadDeerBody(State);
        break;
    default:
        TStream::Damaged(QStringLiteral("a stock record is of the unknown species %1").arg(species));
    }
    TEnterprise* enterprise = State.Plan.Enterprises().AddItem();
    enterprise->SetSpecies(body.Species);
    enterprise->SetName(name);
    switch (body.Species) {
    case spSheep:
        ReadClasses(State, *enterprise, SheepRows, body);
        break;
    case spBeef:
        ReadClasses(State, *enterprise, BeefRows, body);
        break;
    default:
        ReadClasses(State, *enterprise, DeerRows, body);
        break;
    }
    TMobList& mobs = enterprise->Mobs();
    for (int i = 0; i < mobs.Count(); ++i)
        mobs.Mobs(i)->Events().RefreshSets();
}

void RefusingNumbersBeyondRange(TMob& Mob, const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const std::overflow_error&) {
        TStream::Damaged(
            QStringLiteral("the mob \"%1\" counts more animals than a number can hold").arg(Mob.Name()));
    } catch (const std::range_error&) {
        TStream::Damaged(QStringLiteral("the mob \"%1\" holds numbers beyond range").arg(Mob.Name()));
    }
}

TVersion4RunFigures RunFiguresOf(TMob& Mob)
{
    // The mob is run as the conversion has just made it, by its periods'
    // own hook, whether or not the user has the model recalculate on every
    // change: a converted farm must not depend on that choice.
    TMobPeriodList& periods = Mob.MobPeriods();
    periods.Touch();
    RefusingNumbersBeyondRange(Mob, [&periods] {
        if (const TPeriodList::TRunModelEvent& run = periods.OnRunModel())
            run(&periods);
    });
    const TMobPeriodSet* all = periods.All();
    // A run of no days has no periods and so no figures.
    if (!all || all->Count() == 0)
        return {};
    return {all->EndLiveWt(), all->EndFleeceWt(), all->StartPregWt()};
}
