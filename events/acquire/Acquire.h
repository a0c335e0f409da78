#pragma once

#include "core/undo/MissingValue.h"
#include "events/MobEvent.h"
#include "events/StockAge.h"
#include "events/mating/MatingHistory.h"

#include <cstdint>
#include <functional>

// Where purchased animals come from. psWeanNotUsed is read as psTransfer.
enum TPurchaseSrc : std::uint8_t
{
    psStore,
    psWeanNotUsed,
    psTransfer,
    psInitial
};

inline constexpr int PurchaseSrcCount = 4;

// The form in which an actual price was entered.
enum TPriceUserField : std::uint8_t
{
    pufPricePerKg,
    pufPricePerHead,
    pufPriceTotal
};

inline constexpr int PriceUserFieldCount = 3;

// A pregnant or lactating percentage of acquired adults (offspring per 100
// adults, so it may pass 100), stored as a fraction. While the user gave
// none, the mob run's own percentage (DefPct) is in force.
class TAcquireRepro : public TMissingSingle
{
public:
    using TMissingSingle::TMissingSingle;

    // The user's percentage, else DefPct; never below 0.
    float Pct() const;
    void SetPct(float Value) { SetValue(Value / 100); }
    float DefPct() const { return FDefPct; }
    void SetDefPct(float Value) { FDefPct = Value; }
    // No offspring carried (suckled) in the percentage in force.
    bool Dry() const;

private:
    float FDefPct = 0;
};

// The adult or the offspring part of an acquisition: its price and weights.
class TAcquireAge : public TUndoObject
{
public:
    TAcquireAge(TUndoObject* AParent, bool IsAdult);

    bool IsAdult() const { return FIsAdult; }
    // The adults: the acquisition's base number; the offspring: the adults'
    // lactating share of it. Never below 0.
    std::int32_t Number() const;

    // The price as entered, in the form UserField names.
    TMissingSingle& ActualPrice() { return FActualPrice; }
    const TMissingSingle& ActualPrice() const { return FActualPrice; }
    TPriceUserField UserField() const { return static_cast<TPriceUserField>(FUserField.Value()); }
    void SetUserField(TPriceUserField Value) { FUserField.SetValue(Value); }
    // Kg per head as entered; 0 when none was.
    float EnteredLiveWt() const { return FLiveWt.Value(); }
    // A negative weight is refused: nothing changes but a notification.
    // The offspring weights by sex are dropped.
    void SetEnteredLiveWt(float Value);
    float LiveCV() const { return FLiveCV.Value(); }
    void SetLiveCV(float Value);
    float WoolWt() const { return FWoolWt.Value(); }
    void SetWoolWt(float Value);
    // Set by the mob run: the weight in force while none is entered, and the
    // offspring weights by sex.
    float DefaultLiveWt() const { return FDefaultLiveWt; }
    void SetDefaultLiveWt(float Value) { FDefaultLiveWt = Value; }
    float LiveWtM() const { return FLiveWtM; }
    void SetLiveWtM(float Value) { FLiveWtM = Value; }
    float LiveWtF() const { return FLiveWtF; }
    void SetLiveWtF(float Value) { FLiveWtF = Value; }

    // No actual price, no weight entered, a variation of 0.1, no wool.
    void Clear();

    // The actual price, the user field (refused as damaged outside its
    // table), live weight, its variation, wool weight.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TAcquire;

    // A negative value is refused with a notification.
    void SetNonNegative(TUndoSingle& Field, float Value);

    TMissingSingle FActualPrice;
    TUndoByte FUserField;
    bool FIsAdult;
    TUndoSingle FLiveWt;
    TUndoSingle FLiveCV;
    TUndoSingle FWoolWt;
    float FDefaultLiveWt = 0;
    float FLiveWtM = 0;
    float FLiveWtF = 0;
};

// The base of the events that add animals to a mob: adults and the
// offspring at their foot, with the adults' pregnant and lactating shares.
class TAcquire : public TMobEvent
{
public:
    // Asked before the base number changes; clearing Continue keeps it.
    using TChangeNumberEvent = std::function<void(TAcquire* Sender, bool& Continue)>;

    explicit TAcquire(TUndoObject* AParent = nullptr);

    bool Any() const override { return Adult().Number() > 0; }

    TAcquireAge& Adult() { return FAdult; }
    const TAcquireAge& Adult() const { return FAdult; }
    TAcquireAge& Offspring() { return FOffspring; }
    const TAcquireAge& Offspring() const { return FOffspring; }
    TAcquireAge& ByAge(TStockAge Age) { return Age == saMain ? FAdult : FOffspring; }
    TAcquireRepro& Preg() { return FPreg; }
    const TAcquireRepro& Preg() const { return FPreg; }
    TAcquireRepro& Lact() { return FLact; }
    const TAcquireRepro& Lact() const { return FLact; }
    bool Dry() const { return FPreg.Dry() && FLact.Dry(); }
    TMatingHistory& Matings() { return FMatings; }

    TPurchaseSrc Source1() const { return static_cast<TPurchaseSrc>(FSource1.Value()); }
    void SetSource1(TPurchaseSrc Value) { FSource1.SetValue(Value); }
    bool BuyDry() const { return FBuyDry.Value(); }
    QString SourceMobNameNotUsed() const { return FSourceMobNameNotUsed.Value(); }

    // The number of adults.
    std::int32_t BaseNumber() const { return FNumber.Value(); }
    // Asks OnChangeNumber first; a negative number is refused with a
    // notification.
    void SetBaseNumber(std::int32_t Value);
    void SetOnChangeNumber(TChangeNumberEvent Handler) { FOnChangeNumber = std::move(Handler); }

    // No animals, no percentages, both parts cleared.
    void Clear();

    // After the base record, the record of the version read, older layouts
    // converted; written in the current layout, or in the 6.3.71 layout
    // (adults only, with the dairy matings). A source outside its table is
    // refused as damaged; an impossible number of adults reads as none.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void ReadSource(TStream& Stream);

    TAcquireAge FAdult;
    TAcquireAge FOffspring;
    TUndoBoolean FBuyDry;
    TMatingHistory FMatings;
    TUndoByte FSource1;
    TUndoString FSourceMobNameNotUsed;
    TChangeNumberEvent FOnChangeNumber;
    TUndoInteger FNumber;
    TAcquireRepro FPreg;
    TAcquireRepro FLact;
};
