/*
 * Keeps the indicator price of a species group month by month and builds the classes priced
 * relative to it. A month's raw indicator is stored, chained from an earlier month through market
 * factors, or taken from the base indicator; Indicators multiplies it by the seasonal factor, and
 * the classes read that result. The calendar that fixes the display range and the initial month
 * belongs to the parent TStockPrices. The derived groups add their classes in the order of their
 * index enums, and FindClass relies on those positions. In the monthly arrays a value of 0 counts
 * as absent.
 */
#include "finance/StockPriceGroup.h"

#include "core/app/NumberText.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "finance/OldSchedules.h"
#include "finance/StockPrices.h"

#include <algorithm>
#include <vector>

// TStockPriceGroup

TStockPriceGroup::TStockPriceGroup(TUndoObject* AParent)
    : TFarmObject(AParent), FCharges(this), FIndicators(this), FSeasonal(this), FMarket(this),
      FLTSeasonal(this), FBaseIndicator(this), FLongTermOnly(this)
{}

TStockPriceGroup::~TStockPriceGroup() = default;

TStockPriceClass& TStockPriceGroup::AddClass(const QString& Caption, float SampleWt, bool IsWorks)
{
    // The position in FClasses is the class index, so works classes must be added before store
    // classes: StoreClass and RowClass count from FWorksCount.
    FClasses.push_back(std::make_unique<TStockPriceClass>(this, Caption, SampleWt, IsWorks));
    if (IsWorks)
        ++FWorksCount;
    return *FClasses.back();
}

TStockPrices& TStockPriceGroup::StockPrices() const
{
    return dynamic_cast<TStockPrices&>(*Parent());
}

TCalendar& TStockPriceGroup::PriceCal() const
{
    return StockPrices().PriceCal();
}

void TStockPriceGroup::InitialiseWithData()
{
    // Twelve months from October: of last year for a calendar starting in
    // January to March, else of its own year.
    TMonthRange& display = PriceCal().Display();
    const int month = display.Start1Month();
    const int year = display.Start1Year();
    // Month codes are year * 100 + month: a display starting in February 2003 gives 200210, one
    // starting in July 2003 gives 200310. Running this again changes nothing, as a start in
    // October keeps its year.
    const int start = (month >= 1 && month <= 3 ? year - 1 : year) * 100 + 10;
    for (TMonthRange* range : {&PriceCal().Run(), &display}) {
        range->SetStart1Code(start);
        range->SetCount(12);
    }
}

template<std::size_t N>
void TStockPriceGroup::SetDefaults(const TDefaultGroupCharges& Defaults,
                                   const std::array<std::array<float, N>, 12>& Table, bool DairyMultiples)
{
    FCharges.Transport().SetPurchase(Defaults.PurchaseTransport);
    FCharges.Commission().SetPurchase(0);
    FCharges.Commission().SetStore(Defaults.StoreCommission);
    FCharges.SetKillCharge(Defaults.KillCharge);
    SetLongTermOnly(true);
    for (int month = 1; month <= 12; ++month) {
        const auto& row = Table[static_cast<std::size_t>(month - 1)];
        SetLTSeasonal(month, row[0]);
        // Column 0 is the seasonal factor, so class i takes column i + 1. The loop ends at the
        // shorter of classes and columns, and a class beyond the table keeps its relativities.
        for (int i = 0; i < Count() && i + 1 < static_cast<int>(N); ++i) {
            const float value = row[static_cast<std::size_t>(i) + 1];
            // LTPricePerKg multiplies by the seasonal factor, so a multiple of the base has that
            // factor taken out: 0.9 at a factor of 1.2 is stored as 0.75. This is why the seasonal
            // factor is set first.
            ClassByIndex(i).SetLTRelativity(month, DairyMultiples ? value / LTSeasonal(month) : value);
        }
    }
}

float TStockPriceGroup::Seasonal(int Code) const
{
    const float stored = FSeasonal.ByCode(Code);
    return stored > 0 ? stored : LTSeasonal(MonthOfCode(Code));
}

int TStockPriceGroup::EarliestDataMonth() const
{
    const int market = FMarket.EarliestNonEmptyCode();
    const int indicator = FIndicators.EarliestNonEmptyCode();
    // Market factors before the first indicator count as data too: a factor in 200301 and an
    // indicator in 200305 give 200301. With no indicator the comparison fails and 0 is returned,
    // whatever factors are held.
    return market > 0 && market < indicator ? market : indicator;
}

float TStockPriceGroup::RawIndicators(int Code) const
{
    // Back month by month to a month with an indicator or before the data
    // begins, then forward again through each month's market factor.
    const int earliest = EarliestDataMonth();
    std::vector<int> chain;
    int code = Code;
    double value;
    for (;;) {
        if (HasIndicator(code)) {
            value = FIndicators.ByCode(code);
            break;
        }
        // This bound ends the walk when no indicator lies behind the month. With no indicators at
        // all, earliest is 0 and the walk stops at the month asked for.
        if (earliest <= 0 || code < earliest) {
            const float seasonal = Seasonal(code);
            // Dividing by the seasonal factor makes Indicators return the base indicator itself
            // for this month: a base of 4.00 and a factor of 1.25 give a raw 3.20.
            value = seasonal > 0 ? BaseIndicator() / static_cast<double>(seasonal) : BaseIndicator();
            break;
        }
        chain.push_back(code);
        code = PrevMonthCode(code);
    }
    float result = static_cast<float>(value);
    // The chain was filled backwards, so it is read in reverse to go forward in time. With 4.00
    // stored for January and a factor of 1.1 for February only, March gives 4.00 * 1.1 * 1 = 4.40.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        result =
            static_cast<float>(static_cast<double>(result) * (HasMarket(*at) ? FMarket.ByCode(*at) : 1.0f));
    return result;
}

void TStockPriceGroup::SetRawIndicators(int Code, float Value)
{
    // The indicator would hide a market factor left here, but the factor would count again once
    // the indicator was cleared.
    FMarket.SetByCode(Code, 0);
    FIndicators.SetByCode(Code, Value);
}

float TStockPriceGroup::RawMarket(int Code) const
{
    if (HasIndicator(Code)) {
        // For a month with a stored indicator the step from the month before is worked out: 4.40
        // after 4.00 is 1.1.
        const float previous = RawIndicators(PrevMonthCode(Code));
        if (previous > 0)
            return static_cast<float>(RawIndicators(Code) / static_cast<double>(previous));
    }
    return HasMarket(Code) ? FMarket.ByCode(Code) : 1;
}

float TStockPriceGroup::Indicators(int Code) const
{
    return static_cast<float>(static_cast<double>(RawIndicators(Code)) * Seasonal(Code));
}

TStockPriceClass* TStockPriceGroup::RowClass(int Row) const
{
    // Row 0 and row WorksCount() + 1 are the headings. With 3 works and 7 store classes, rows 1 to
    // 3 are works, row 4 is a heading, rows 5 to 11 are store and row 12 is outside.
    if (Row > 0 && Row <= WorksCount())
        return &WorksClass(Row - 1);
    if (Row > WorksCount() + 1 && Row < RowCount())
        return &StoreClass(Row - WorksCount() - 2);
    return nullptr;
}

float TStockPriceGroup::Market(int Code) const
{
    return RawIndicators(Code) / InitialRawIndicator();
}

void TStockPriceGroup::SetMarket(int Code, float Value)
{
    const float previous = RawIndicators(PrevMonthCode(Code));
    // The factor is the wanted raw indicator over that of the month before: an initial 4.00, a
    // share of 1.2 and a previous 4.40 give 4.80 / 4.40, about 1.09. Set a run of months from the
    // earliest on, since a later change to the month before shifts this share.
    FMarket.SetByCode(Code, previous > 0 ? InitialRawIndicator() * Value / previous : 1);
}

void TStockPriceGroup::SetIndicators(int Code, float Value)
{
    const float seasonal = Seasonal(Code);
    SetRawIndicators(Code, Value / (seasonal == 0 ? 1 : seasonal));
}

float TStockPriceGroup::IndicatorAdj(int Code) const
{
    const float initial = Indicators(InitialCode());
    return initial > 0 ? Indicators(Code) * 100 / initial : 100;
}

float TStockPriceGroup::SeasonalTot() const
{
    const TMonthRange& display = PriceCal().Display();
    float sum = 0;
    for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code))
        sum += Seasonal(code);
    return sum;
}

float TStockPriceGroup::LTSeasonalTot() const
{
    float sum = 0;
    for (int month = 1; month <= 12; ++month)
        sum += LTSeasonal(month);
    return sum;
}

int TStockPriceGroup::FirstRelativityMonth() const
{
    int first = 0;
    // A class without relativities reports 0, which must not pass for the earliest month.
    for (const auto& stockClass : FClasses)
        if (const int code = stockClass->FirstRelativityMonth(); code > 0 && (first == 0 || code < first))
            first = code;
    return first;
}

int TStockPriceGroup::LastRelativityMonth() const
{
    int last = 0;
    for (const auto& stockClass : FClasses)
        last = std::max(last, stockClass->LastRelativityMonth());
    return last;
}

void TStockPriceGroup::DropAfter(int Code, bool Indicators, bool Relativities)
{
    // Indicators is the parameter here and hides the method of that name.
    if (Indicators)
        for (TMonthSingleArray* values : {&FSeasonal, &FMarket, &FIndicators})
            values->DropAfter(Code);
    if (Relativities)
        for (const auto& stockClass : FClasses)
            stockClass->DropRelativitiesAfter(Code);
}

void TStockPriceGroup::DropBefore(int Code, bool Indicators, bool Relativities)
{
    if (Indicators)
        for (TMonthSingleArray* values : {&FSeasonal, &FMarket, &FIndicators})
            values->DropBefore(Code);
    if (Relativities)
        for (const auto& stockClass : FClasses)
            stockClass->DropRelativitiesBefore(Code);
}

int TStockPriceGroup::InitialCode() const
{
    return PrevMonthCode(PriceCal().Display().Start1Code());
}

float TStockPriceGroup::InitialRawIndicator() const
{
    // Only an indicator stored in the initial month itself counts; no market chain is followed.
    if (HasIndicator(InitialCode()))
        return FIndicators.ByCode(InitialCode());
    if (BaseIndicator() > 0)
        return BaseIndicator();
    return 1;
}

float TStockPriceGroup::AvgIndicator1() const
{
    const TMonthRange& display = PriceCal().Display();
    if (display.Count() <= 0)
        return 0;
    double sum = 0;
    ForEachMonthCode(display,
                     [&](int Code) { sum += static_cast<double>(Indicators(Code)) * Seasonal(Code); });
    return static_cast<float>(sum / display.Count());
}

QString TStockPriceGroup::QAString() const
{
    if (LongTermOnly())
        return FormatFloat(QStringLiteral("$0.00"), BaseIndicator()) + QStringLiteral(" (LT)");
    return FormatFloat(QStringLiteral("$0.00"), AvgIndicator1());
}

void TStockPriceGroup::Scale(float Proportion)
{
    FCharges.Scale(Proportion);
    SetBaseIndicator(BaseIndicator() * Proportion);
}

void TStockPriceGroup::NormaliseMonths(const TMonthRange& Run)
{
    // Every value first, so that no month is read after another was written.
    std::vector<int> codes;
    std::vector<float> indicators;
    std::vector<std::vector<float>> relativities(static_cast<std::size_t>(Count()));
    ForEachMonthCode(Run, [&](int Code) {
        codes.push_back(Code);
        indicators.push_back(RawIndicators(Code));
        for (int i = 0; i < Count(); ++i)
            relativities[static_cast<std::size_t>(i)].push_back(ClassByIndex(i).Relativity(Code));
    });
    for (std::size_t m = 0; m < codes.size(); ++m) {
        // Also clears the month's market factor. With an indicator above 0 of its own, the month
        // no longer moves when an earlier one changes.
        SetRawIndicators(codes[m], indicators[m]);
        for (int i = 0; i < Count(); ++i)
            ClassByIndex(i).SetRelativity(codes[m], relativities[static_cast<std::size_t>(i)][m]);
    }
}

namespace {

// Calls Action with each month code from the class's earliest to its latest
// relativity month that has a relativity.
template<class F> void ForEachRelativityMonth(const TStockPriceClass& Priced, F Action)
{
    const int last = Priced.LastRelativityMonth();
    // FirstRelativityMonth is 0 for a class without relativities, so the loop does not start.
    // Action may rewrite the relativity of its own month, because last is read beforehand.
    for (int code = Priced.FirstRelativityMonth(); code > 0 && code <= last; code = NextMonthCode(code))
        if (MonthOfCode(code) > 0 && Priced.HasRelativity(code))
            Action(code);
}

} // namespace

void TStockPriceGroup::ConvertToSeasonalFormat()
{
    for (int i = 0; i < Count(); ++i) {
        TStockPriceClass& priced = ClassByIndex(i);
        ForEachRelativityMonth(priced, [&priced](int Code) {
            // Months come in ascending order, so where a calendar month occurs in several years
            // the latest one stays in the long-term table.
            priced.SetLTRelativity(MonthOfCode(Code), priced.Relativity(Code));
        });
    }
    // Takes the indicator class's monthly pattern as the group's seasonal factors. This has to
    // come before the loop below, which divides that same class by them.
    for (int month = 1; month <= 12; ++month)
        SetLTSeasonal(month, IndicatorClass().LTRelativity(month));
    for (int i = 0; i < Count(); ++i) {
        TStockPriceClass& priced = ClassByIndex(i);
        // With 1.1 for the indicator class and 0.88 for another in the same month, the factor is
        // 1.1 and the relativities become 1 and 0.8.
        for (int month = 1; month <= 12; ++month)
            if (LTSeasonal(month) > 0)
                priced.SetLTRelativity(month, priced.LTRelativity(month) / LTSeasonal(month));
        ForEachRelativityMonth(priced, [this, &priced](int Code) {
            const float seasonal = LTSeasonal(MonthOfCode(Code));
            // Where a month has no factor of its own, Indicators now includes the long-term one,
            // so the relativity must lose it for the price to stay the same: 0.88 * 4.00 equals
            // 0.8 * 4.40. A second run would find 1 for the indicator class and overwrite the
            // factors with it.
            if (seasonal > 0)
                priced.SetRelativity(Code, priced.Relativity(Code) / seasonal);
        });
    }
}

void TStockPriceGroup::EstablishIndicatorPrice(const TOldSchedule& OldWorks)
{
    const int range = OldWorks.IndexForCwt(IndicatorClass().SampleWt());
    // Stored in the month before the display range, so the calendar must be set first. Without a
    // matching range nothing changes.
    if (range > 0)
        SetInitialRawIndicator(OldWorks.MeanPrice(range));
}

void TStockPriceGroup::ReadGroupStream(TStream& Stream, const TMonthRange& Run)
{
    FCharges.ReadStream(Stream);
    // Has to be read at this point although it is used further down, or the fields after it would
    // be read from the wrong place.
    const float oldBase = ReadingFileVersion < 6211 ? Stream.ReadSingle() : 0;
    if (ReadingFileVersion >= 6209)
        FIndicators.ReadStream(Stream);
    if (ReadingFileVersion >= 6358) {
        FLongTermOnly.ReadStream(Stream);
        FBaseIndicator.ReadStream(Stream);
        FSeasonal.ReadStream(Stream);
        FMarket.ReadStream(Stream);
        FLTSeasonal.ReadStream(Stream);
    }
    for (const auto& priced : FClasses)
        priced->ReadStream(Stream);
    if (ReadingFileVersion < 6211) {
        // The indicators were percentages of the old base.
        ForEachMonthCode(Run, [&](int Code) {
            // With an old base of 4.00 a stored 10 becomes 4.40, and a month holding 0 becomes
            // 4.00.
            FIndicators.SetByCode(Code, static_cast<float>(static_cast<double>(oldBase) *
                                                           (FIndicators.ByCode(Code) + 100.0) / 100));
        });
    }
    // Has to follow the conversion above, since it takes the earliest indicator as a price for the
    // base.
    if (ReadingFileVersion < 6358) {
        const int earliest = FIndicators.EarliestNonEmptyCode();
        SetBaseIndicator(earliest > 0 ? Indicators(earliest) : 0);
    }
}

void TStockPriceGroup::ReadStream(TStream& Stream)
{
    ReadGroupStream(Stream, StockPrices().RunRange());
}

void TStockPriceGroup::WriteStream(TStream& Stream)
{
    // Same order as the newest layout in ReadGroupStream, which has no old base between the
    // charges and the indicators.
    FCharges.WriteStream(Stream);
    FIndicators.WriteStream(Stream);
    FLongTermOnly.WriteStream(Stream);
    FBaseIndicator.WriteStream(Stream);
    FSeasonal.WriteStream(Stream);
    FMarket.WriteStream(Stream);
    FLTSeasonal.WriteStream(Stream);
    for (const auto& priced : FClasses)
        priced->WriteStream(Stream);
}

// The groups

namespace {

// The class of an age class 1 (R1), 2 (R2) or 3 (MA) among three in a row
// from First; nullptr for another age class.
TStockPriceClass* ByAgeClass(const TStockPriceGroup& Group, int First, int AgeClass)
{
    // Needs the R1, R2 and MA classes next to each other in the index enum.
    return AgeClass >= 1 && AgeClass <= 3 ? &Group.ClassByIndex(First + AgeClass - 1) : nullptr;
}

} // namespace

TBullPrices::TBullPrices(TUndoObject* AParent) : TStockPriceGroup(AParent)
{
    // Increments() is not null here because the class is created as a works class. The AddClass
    // calls must keep the order of the index enum.
    AddClass(QStringLiteral("295 kg M Bull"), 295, true).Increments()->InitialiseForBull();
    AddClass(QStringLiteral("R1 Bull"), 225, false);
    AddClass(QStringLiteral("R2 Bull"), 325, false);
    AddClass(QStringLiteral("MA Bull"), 425, false);
    SetBaseIndicator(BullDefaultCharges.BaseIndicator);
}

TStockPriceClass* TBullPrices::FindClass(TSexType /*Sex*/, float /*AgeMonths*/, int AgeClass,
                                         bool Works) const
{
    // Neither sex nor age in months is looked at, and a works sale does not need a valid age
    // class.
    return Works ? &ClassByIndex(WorksBullIndex) : ByAgeClass(*this, R1BullIndex, AgeClass);
}

void TBullPrices::InitialiseWithData()
{
    TStockPriceGroup::InitialiseWithData();
    SetDefaults(BullDefaultCharges, BullDefaultTable, false);
}

TDairyPrices::TDairyPrices(TUndoObject* AParent) : TStockPriceGroup(AParent)
{
    AddClass(QStringLiteral("295 kg M Bull"), 295, true).Increments()->InitialiseForSteer();
    AddClass(QStringLiteral("220 kg LT Heifer"), 220, true).Increments()->InitialiseForHeifer();
    AddClass(QStringLiteral("230 kg M Cow"), 230, true).Increments()->InitialiseForCow();
    AddClass(QStringLiteral("R1 Heifer"), 415, false);
    AddClass(QStringLiteral("R2 Heifer"), 475, false);
    AddClass(QStringLiteral("MA Cow"), 525, false);
    AddClass(QStringLiteral("R1 Bull"), 415, false);
    AddClass(QStringLiteral("R2 Bull"), 475, false);
    AddClass(QStringLiteral("MA Bull"), 525, false);
    // FindClass does not return this class; it is reached through Bobby().
    AddClass(QStringLiteral("Bobby Calf"), 40, false);
    SetBaseIndicator(DairyDefaultCharges.BaseIndicator);
}

TStockPriceClass* TDairyPrices::FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const
{
    if (Sex == sxDairyHeifer) {
        // The works class goes by age in months, not by age class: 36.9 is a heifer, 37 a cow.
        if (Works)
            return &ClassByIndex(AgeMonths >= 37 ? WorksCowIndex : WorksHeiferIndex);
        return ByAgeClass(*this, R1HeiferIndex, AgeClass);
    }
    // Mixed stock is priced as bulls; a sex of another species falls through to nullptr.
    if (Sex == sxDairyBull || Sex == sxMixedDairy)
        return Works ? &ClassByIndex(WorksBullIndex) : ByAgeClass(*this, R1BullIndex, AgeClass);
    return nullptr;
}

void TDairyPrices::InitialiseWithData()
{
    TStockPriceGroup::InitialiseWithData();
    // True because the dairy table is taken as multiples of the base indicator, unlike the tables
    // of the other groups.
    SetDefaults(DairyDefaultCharges, DairyDefaultTable, true);
}

TDeerPrices::TDeerPrices(TUndoObject* AParent) : TStockPriceGroup(AParent)
{
    AddClass(QStringLiteral("60 kg AP Stag"), 60, true).Increments()->InitialiseForStag();
    AddClass(QStringLiteral("60 kg Hind"), 60, true).Increments()->InitialiseForHind();
    AddClass(QStringLiteral("R1 Hind"), 40, false);
    AddClass(QStringLiteral("R2 Hind"), 60, false);
    AddClass(QStringLiteral("MA Hind"), 80, false);
    AddClass(QStringLiteral("R1 Stag"), 40, false);
    AddClass(QStringLiteral("R2 Stag"), 60, false);
    AddClass(QStringLiteral("MA Stag"), 80, false);
    SetBaseIndicator(DeerDefaultCharges.BaseIndicator);
}

TStockPriceClass* TDeerPrices::FindClass(TSexType Sex, float /*AgeMonths*/, int AgeClass, bool Works) const
{
    if (Sex == sxHind)
        return Works ? &ClassByIndex(WorksHindIndex) : ByAgeClass(*this, R1HindIndex, AgeClass);
    // Mixed deer are priced as stags. Age in months plays no part in this group, for the works
    // either.
    if (Sex == sxStag || Sex == sxMixedDeer)
        return Works ? &ClassByIndex(WorksStagIndex) : ByAgeClass(*this, R1StagIndex, AgeClass);
    return nullptr;
}

void TDeerPrices::InitialiseWithData()
{
    TStockPriceGroup::InitialiseWithData();
    SetDefaults(DeerDefaultCharges, DeerDefaultTable, false);
}

TPrimePrices::TPrimePrices(TUndoObject* AParent) : TStockPriceGroup(AParent)
{
    AddClass(QStringLiteral("295 kg M Steer"), 295, true).Increments()->InitialiseForSteer();
    AddClass(QStringLiteral("220 kg LT Heifer"), 220, true).Increments()->InitialiseForHeifer();
    AddClass(QStringLiteral("230 kg M Cow"), 230, true).Increments()->InitialiseForCow();
    AddClass(QStringLiteral("R1 Heifer"), 415, false);
    AddClass(QStringLiteral("R2 Heifer"), 475, false);
    AddClass(QStringLiteral("MA Cow"), 525, false);
    AddClass(QStringLiteral("R1 Steer"), 415, false);
    AddClass(QStringLiteral("R2 Steer"), 475, false);
    AddClass(QStringLiteral("MA Steer"), 525, false);
    SetBaseIndicator(PrimeDefaultCharges.BaseIndicator);
}

TStockPriceClass* TPrimePrices::FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const
{
    if (Sex == sxHeifer) {
        // The same 37-month limit as in the dairy group, held here as a separate number.
        if (Works)
            return &ClassByIndex(AgeMonths >= 37 ? WorksCowIndex : WorksHeiferIndex);
        return ByAgeClass(*this, R1HeiferIndex, AgeClass);
    }
    if (Sex == sxSteer || Sex == sxMixedBeef)
        return Works ? &ClassByIndex(WorksSteerIndex) : ByAgeClass(*this, R1SteerIndex, AgeClass);
    return nullptr;
}

void TPrimePrices::InitialiseWithData()
{
    TStockPriceGroup::InitialiseWithData();
    SetDefaults(PrimeDefaultCharges, PrimeDefaultTable, false);
}

TSheepPrices::TSheepPrices(TUndoObject* AParent) : TStockPriceGroup(AParent)
{
    for (int works = 0; works < 2; ++works) {
        // The conditional evaluates only one of the two calls, so each pass adds one class, the
        // lamb first at index 0.
        TStockPriceClass& priced = works == 0 ? AddClass(QStringLiteral("15 kg PM Lamb"), 15, true)
                                              : AddClass(QStringLiteral("24 kg Sheep"), 24, true);
        priced.Increments()->SetLwtFormat(QStringLiteral("0.0"));
        if (works == 0)
            priced.Increments()->InitialiseForLamb();
        else
            priced.Increments()->InitialiseForSheep();
    }
    AddClass(QStringLiteral("Ewe Lamb"), 35, false);
    AddClass(QStringLiteral("Ewe Hogget"), 45, false);
    AddClass(QStringLiteral("MA Ewe"), 55, false);
    AddClass(QStringLiteral("Ram Lamb"), 35, false);
    AddClass(QStringLiteral("Ram Hogget"), 45, false);
    AddClass(QStringLiteral("MA Ram"), 55, false);
    AddClass(QStringLiteral("Wether Lamb"), 35, false);
    AddClass(QStringLiteral("Wether Hogget"), 45, false);
    AddClass(QStringLiteral("MA Wether"), 55, false);
    SetBaseIndicator(SheepDefaultCharges.BaseIndicator);
}

TStockPriceClass* TSheepPrices::FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const
{
    // Tested before the sex, so sheep go to the works by age alone: exactly 14 months is still a
    // lamb.
    if (Works)
        return &ClassByIndex(AgeMonths > 14 ? WorksSheepIndex : WorksLambIndex);
    switch (Sex) {
    case sxEwe:
        return ByAgeClass(*this, EweLambIndex, AgeClass);
    case sxRam:
    case sxMixedSheep:
        return ByAgeClass(*this, RamLambIndex, AgeClass);
    case sxWether:
        return ByAgeClass(*this, WetherLambIndex, AgeClass);
    default:
        return nullptr;
    }
}

void TSheepPrices::InitialiseWithData()
{
    TStockPriceGroup::InitialiseWithData();
    SetDefaults(SheepDefaultCharges, SheepDefaultTable, false);
}
