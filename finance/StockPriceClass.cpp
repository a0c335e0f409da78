/*
 * Works out what an animal of one stock class is worth, per kg and per head, from the indicator
 * price of the group that owns it. Relativities and price overrides are held here, while
 * indicators, long-term seasonal factors and sale charges are read from the parent group at each
 * call. PricePerKg picks the source of the price, AdjustedPricePerKg adds the weight band's
 * increment, and PricePerHead multiplies by weight and applies the charges. Going the other way,
 * old price tables are turned into relativities, which needs the group's indicators in place
 * first.
 */
#include "finance/StockPriceClass.h"

#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/stream/FileVersion.h"
#include "finance/OldSchedules.h"
#include "finance/StockPriceGroup.h"

// Only a works class gets an increment list; in the methods below a null FIncrements means a store
// class.
TStockPriceClass::TStockPriceClass(TUndoObject* AParent, const QString& Caption, float SampleWt, bool IsWorks)
    : TFarmObject(AParent), FCaption(Caption), FIsWorks(IsWorks), FSampleWt(SampleWt),
      FIncrements(IsWorks ? std::make_unique<TScheduleIncrementList>(this) : nullptr), FRelativity(this),
      FPriceOverride(this), FLTRelativity(this), FLTPriceOverride(this)
{}

TStockPriceClass::~TStockPriceClass() = default;

TStockPriceGroup& TStockPriceClass::Group() const
{
    // The cast throws std::bad_cast when the parent is not a price group, so a class has to be
    // created under one.
    return dynamic_cast<TStockPriceGroup&>(*Parent());
}

TSaleCharges& TStockPriceClass::Charges() const
{
    return Group().Charges();
}

bool TStockPriceClass::HasLTPriceOverride(int Month) const
{
    return Group().LongTermOnly() && LTPriceOverride(Month) > 0;
}

float TStockPriceClass::LTRelativity(int Month) const
{
    if (!HasLTPriceOverride(Month))
        return FLTRelativity.Value(Month);
    // The relativity that would give the override price: an override of 4.40 with a seasonal
    // factor of 1.1 and a base of 4.00 has a divisor of 4.40 and gives 1. A base or factor of 0
    // gives 0 instead of a division by zero.
    const double divisor = static_cast<double>(Group().LTSeasonal(Month)) * Group().BaseIndicator();
    return divisor > 0 ? static_cast<float>(LTPriceOverride(Month) / divisor) : 0;
}

float TStockPriceClass::LTPricePerKg(int Month) const
{
    if (HasLTPriceOverride(Month))
        return LTPriceOverride(Month);
    return static_cast<float>(static_cast<double>(LTRelativity(Month)) * Group().BaseIndicator() *
                              Group().LTSeasonal(Month));
}

float TStockPriceClass::Relativity(int Code) const
{
    // An override wins over a stored relativity, and a stored one over the long-term table. An
    // override price of 3.00 at an indicator of 4.00 reads as 0.75.
    if (HasPriceOverride(Code)) {
        const float indicator = Group().Indicators(Code);
        return indicator > 0 ? static_cast<float>(static_cast<double>(PriceOverride(Code)) / indicator) : 0;
    }
    if (HasRelativity(Code))
        return FRelativity.ByCode(Code);
    return LTRelativity(MonthOfCode(Code));
}

void TStockPriceClass::SetRelativity(int Code, float Value)
{
    FRelativity.SetByCode(Code, Value);
}

float TStockPriceClass::PricePerKg(int Code) const
{
    // In long-term mode the monthly overrides and relativities are passed over, though they stay
    // stored.
    if (Group().LongTermOnly())
        return LTPricePerKg(MonthOfCode(Code));
    if (HasPriceOverride(Code))
        return PriceOverride(Code);
    return static_cast<float>(static_cast<double>(Relativity(Code)) * Group().Indicators(Code));
}

float TStockPriceClass::AdjustedPricePerKg(int Code, float Wt) const
{
    double price = PricePerKg(Code);
    if (FIncrements)
        if (const TScheduleIncrement* band = FIncrements->FindByCwt(Wt))
            price += band->Increment();
    return price < 0 ? 0 : static_cast<float>(price);
}

float TStockPriceClass::PricePerHead(int Code, float Wt, bool Purchase, bool Transfer) const
{
    const float gross = static_cast<float>(static_cast<double>(Wt) * AdjustedPricePerKg(Code, Wt));
    // Tested first, so a transfer is free of charges for a works class and for a purchase too.
    if (Transfer)
        return gross;
    const TSaleCharges& charges = Charges();
    // Commission is a percentage: 5 on a gross of 800 leaves 760.
    const auto net = [gross](float Commission) {
        return static_cast<float>(gross * (1 - static_cast<double>(Commission) / 100));
    };
    if (FIsWorks)
        return static_cast<float>(static_cast<double>(net(charges.Commission().Works())) -
                                  charges.Transport().Works() - charges.Headage().Works() -
                                  charges.KillCharge());
    if (Purchase)
        return static_cast<float>(static_cast<double>(net(charges.Commission().Purchase())) +
                                  charges.Transport().Purchase() - charges.Headage().Purchase());
    return static_cast<float>(static_cast<double>(net(charges.Commission().Store())) -
                              charges.Transport().Store() - charges.Headage().Store());
}

float TStockPriceClass::CapitalValuePerHead(int Code, float Wt) const
{
    return static_cast<float>(static_cast<double>(PricePerKg(Code)) * Wt);
}

void TStockPriceClass::ResetRelativities()
{
    FRelativity.Clear();
    FPriceOverride.Clear();
    for (int month = 1; month <= 12; ++month)
        FLTRelativity.SetValue(month, 1);
}

void TStockPriceClass::EstablishWorksRelativities(const TOldSchedule& OldWorks, const TMonthRange& Run)
{
    const int range = OldWorks.IndexForCwt(FSampleWt);
    if (range <= 0)
        return;
    ForEachMonthCode(Run, [&](int Code) {
        const float indicator = Group().Indicators(Code);
        // Dividing by the indicator lets PricePerKg multiply back to the old price: 3.30 at an
        // indicator of 3.00 is stored as 1.1. A month without an indicator above 0 keeps what it
        // had.
        if (indicator > 0)
            SetRelativity(Code,
                          static_cast<float>(OldWorks.Price(range, OldPriceColumnOfMonth(MonthOfCode(Code))) /
                                             static_cast<double>(indicator)));
    });
}

void TStockPriceClass::EstablishStoreRelativities(const TOldStorePrices& OldStore, int StoreClass,
                                                  const TMonthRange& Run)
{
    ForEachMonthCode(Run, [&](int Code) {
        const float indicator = Group().Indicators(Code);
        if (indicator > 0)
            SetRelativity(Code, static_cast<float>(
                                    OldStore.Dollars(StoreClass, OldPriceColumnOfMonth(MonthOfCode(Code))) /
                                    static_cast<double>(indicator)));
    });
}

void TStockPriceClass::EstablishScheduleIncrements(const TOldSchedule& OldWorks)
{
    if (!FIncrements)
        return;
    FIncrements->Clear();
    const int sampleRange = OldWorks.IndexForCwt(FSampleWt);
    // A damaged schedule whose first range starts above the sample weight
    // has no reference price: the increments are then the mean prices.
    const float reference = sampleRange > 0 ? OldWorks.MeanPrice(sampleRange) : 0;
    for (int range = 1; range <= OldWorks.Range(); ++range) {
        TScheduleIncrement* band = FIncrements->AddIncrement();
        // The mean price relative to the sample weight's range: 2.80 against a reference of 3.00
        // gives -0.20, and the sample range itself gets 0.
        band->SetIncrement(OldWorks.MeanPrice(range) - reference);
        band->SetMinCwt(OldWorks.MinCwt(range));
    }
}

void TStockPriceClass::ReadStream(TStream& Stream)
{
    FRelativity.ReadStream(Stream);
    // The reads must keep the order of WriteStream. An older file leaves the arrays it lacks
    // untouched.
    if (ReadingFileVersion >= 6354) {
        FPriceOverride.ReadStream(Stream);
        FLTRelativity.ReadStream(Stream);
    }
    if (ReadingFileVersion >= 6360)
        FLTPriceOverride.ReadStream(Stream);
    if (FIncrements)
        FIncrements->ReadStream(Stream);
}

void TStockPriceClass::WriteStream(TStream& Stream)
{
    FRelativity.WriteStream(Stream);
    FPriceOverride.WriteStream(Stream);
    FLTRelativity.WriteStream(Stream);
    FLTPriceOverride.WriteStream(Stream);
    // A store class writes nothing here, so a class must have the same IsWorks when the file is
    // read back.
    if (FIncrements)
        FIncrements->WriteStream(Stream);
}
