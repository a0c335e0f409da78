#pragma once

#include "core/undo/MissingValue.h"
#include "events/MobEvent.h"
#include "events/PriceUserField.h"
#include "events/StockAge.h"
#include "events/acquire/StockFigures.h"
#include "events/mating/MatingHistory.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

// Where purchased animals come from. psWeanNotUsed is read as psTransfer.
enum TPurchaseSrc : std::uint8_t
{
    psStore,
    psWeanNotUsed,
    psTransfer,
    psInitial
};

inline constexpr int PurchaseSrcCount = 4;

// A pregnant or lactating percentage of acquired adults (offspring per 100
// adults, so it may pass 100), stored as a fraction. While the user gave
// none, the mob run's own percentage (DefPct) is in force.
class TAcquireRepro : public TMissingSingle
{
public:
    using TMissingSingle::TMissingSingle;

    // The carried percentage while there is one, else the user's, else
    // DefPct; never below 0.
    float Pct() const;
    void SetPct(float Value) { SetValue(Value / 100); }
    // "12.3%".
    QString PctAsString() const;
    float DefPct() const { return FDefPct; }
    void SetDefPct(float Value) { FDefPct = Value; }
    // A percentage the mob run carries round a long-term year into the
    // opening: it stands in for the user's until cleared. Found by the run,
    // so never stored and never undone.
    bool HasCarriedPct() const { return FCarriedPct >= 0; }
    void SetCarriedPct(float Value) { FCarriedPct = Value >= 0 ? Value : 0; }
    void ClearCarriedPct() { FCarriedPct = -1; }
    // The views show the percentage: asked for, or above 0 in force.
    bool ShowPct() const;
    // A change is notified; hiding it also makes the user's percentage 0.
    void SetShowPct(bool Value);
    // Drops the views' request without a notification.
    void Reset() { FShowPct = false; }
    // No offspring carried (suckled) in the percentage in force.
    bool Dry() const;

private:
    // The carried value, else the user's when there is one, else DefPct;
    // may be below 0.
    float InForce() const { return FCarriedPct >= 0 ? FCarriedPct : Exists() ? Value() : FDefPct; }

    float FDefPct = 0;
    float FCarriedPct = -1;
    bool FShowPct = false;
};

class TAcquire;
class TMob;

// The weight of acquired animals while none is entered or defaulted: that
// of the mob's species (sheep 30, beef 300, deer 150, a third of it for
// offspring; else 0, and 0 outside a mob).
float PlaceholderLiveWt(const TMob* Mob, bool IsAdult);

// Whether a mob's dams are pregnant and lactating on a date.
struct TDamsOnDate
{
    bool Pregnant;
    bool Lactating;
};

// Dates Event as every event is dated; when that moved an event of a mob,
// the mob's dams on the new date, whose shares an event that brings or
// states dams drops where the dams have none. The dates a file's events are
// put back on as it is read are no move: they come before the matings of
// every mob are there to ask.
std::optional<TDamsOnDate> MoveEventDate(TMobEvent& Event, TDateTime Value);

// The adult or the offspring part of an acquisition: its price and weights.
class TAcquireAge : public TUndoObject
{
public:
    TAcquireAge(TUndoObject* AParent, bool IsAdult);

    bool IsAdult() const { return FIsAdult; }
    // The owning acquisition and its mob; nullptr outside them.
    TAcquire* Event() const;
    TMob* Mob();

    // The adults: the acquisition's base number; the offspring: the adults'
    // lactating share of it. Never below 0.
    std::int32_t Number() const;
    // The adults set the base number; the offspring set the lactating
    // percentage of the base number, and nothing while there are no adults.
    void SetNumber(std::int32_t Value);
    bool Any() const { return Number() > 0; }
    bool None() const { return Number() == 0; }

    // The price as entered, in the form UserField names.
    TMissingSingle& ActualPrice() { return FActualPrice; }
    const TMissingSingle& ActualPrice() const { return FActualPrice; }
    bool HasActualPrice() const { return FActualPrice.Exists(); }
    void SetHasActualPrice(bool Value) { FActualPrice.SetExists(Value); }
    TPriceUserField UserField() const { return static_cast<TPriceUserField>(FUserField.Value()); }
    void SetUserField(TPriceUserField Value) { FUserField.SetValue(Value); }

    // Kg per head as entered; 0 when none was.
    float EnteredLiveWt() const { return FLiveWt.Value(); }
    // The weight in force: the entered one, else DefaultLiveWt, else that of
    // the mob's species (sheep 30, beef 300, deer 150, a third of it for
    // offspring; else 0).
    float LiveWt();
    // A weight above the mob's mature weight is cut to it; a negative one is
    // refused: nothing changes but a notification. The offspring weights by
    // sex are dropped.
    void SetLiveWt(float Value);
    float LiveCV() const { return FLiveCV.Value(); }
    void SetLiveCV(float Value);
    // The carried weight while the run has one, else the entered one.
    float WoolWt() const { return FCarriedWoolWt >= 0 ? FCarriedWoolWt : FWoolWt.Value(); }
    float EnteredWoolWt() const { return FWoolWt.Value(); }
    void SetWoolWt(float Value);
    // A fleece the mob run balances its opening with, a head: it stands in
    // for the entered one until cleared. Found by the run, so never stored
    // and never undone.
    bool HasCarriedWoolWt() const { return FCarriedWoolWt >= 0; }
    void SetCarriedWoolWt(float Value) { FCarriedWoolWt = Value >= 0 ? Value : 0; }
    void ClearCarriedWoolWt() { FCarriedWoolWt = -1; }
    // Set by the mob run: the weight in force while none is entered, and the
    // offspring weights by sex.
    float DefaultLiveWt() const { return FDefaultLiveWt; }
    void SetDefaultLiveWt(float Value) { FDefaultLiveWt = Value; }
    float LiveWtM() const { return FLiveWtM; }
    void SetLiveWtM(float Value) { FLiveWtM = Value; }
    float LiveWtF() const { return FLiveWtF; }
    void SetLiveWtF(float Value) { FLiveWtF = Value; }

    // The fleece as the animals carry it: part of their live weight, so one
    // entered heavier counts as the whole of it rather than leaving a body
    // that weighs less than nothing.
    float HeldWoolWt() { return std::min(WoolWt(), LiveWt()); }
    float BodyWt() { return LiveWt() - HeldWoolWt(); }
    float LiveSD() { return LiveCV() * LiveWt(); }
    float TotLiveWt() { return static_cast<float>(Number()) * LiveWt(); }
    float TotWoolWt() { return static_cast<float>(Number()) * HeldWoolWt(); }

    // The adults: the acquisition's price by the schedule; the offspring
    // come at foot, at no price of their own.
    float ModelPricePerHead();
    float ModelPricePerKg();
    float ModelPriceTotal();
    // The entered price in each form; writing one enters it in that form.
    float ActualPricePerKg();
    float ActualPricePerHead();
    float ActualPriceTotal();
    void SetActualPricePerKg(float Value) { EnterPrice(pufPricePerKg, Value); }
    void SetActualPricePerHead(float Value) { EnterPrice(pufPricePerHead, Value); }
    void SetActualPriceTotal(float Value) { EnterPrice(pufPriceTotal, Value); }
    // The entered price when there is one, else the model's.
    float PricePerHead();
    float PricePerKg();
    float PriceTotal();

    // No actual price, no weight entered, a variation of 0.1, no wool.
    void Clear();
    void ClearActuals() { FActualPrice.Annul(); }
    // The actual price, its form, the weight (through its writer), its
    // variation and the wool weight of the other part.
    using TUndoObject::Assign;
    void Assign(TAcquireAge& Other);

    // The actual price, the user field (refused as damaged outside its
    // table), live weight, its variation, wool weight.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TAcquire;

    // A negative value is refused with a notification.
    void SetNonNegative(TUndoSingle& Field, float Value);
    void EnterPrice(TPriceUserField Field, float Value);
    TPriceForms ActualForms();

    TMissingSingle FActualPrice;
    TUndoByte FUserField;
    bool FIsAdult;
    TUndoSingle FLiveWt;
    TUndoSingle FLiveCV;
    TUndoSingle FWoolWt;
    float FDefaultLiveWt = 0;
    float FCarriedWoolWt = -1;
    float FLiveWtM = 0;
    float FLiveWtF = 0;
};

// The base of the events that add animals to a mob: adults and the
// offspring at their foot, with the adults' pregnant and lactating shares.
class TAcquire : public TMobEvent, public IStockFigures
{
public:
    // Asked before the base number changes; clearing Continue keeps it.
    using TChangeNumberEvent = std::function<void(TAcquire* Sender, bool& Continue)>;

    explicit TAcquire(TUndoObject* AParent = nullptr);

    bool Any() const override { return Adult().Number() > 0; }
    // A move to a date on which the mob's dams are not pregnant (lactating)
    // drops the user's pregnant (lactating) percentage.
    void SetEventDate(TDateTime Value) override;

    TAcquireAge& Adult() { return FAdult; }
    const TAcquireAge& Adult() const { return FAdult; }
    TAcquireAge& Offspring() { return FOffspring; }
    const TAcquireAge& Offspring() const { return FOffspring; }
    TAcquireAge& ByAge(TStockAge Age) { return Age == saMain ? FAdult : FOffspring; }
    const TAcquireAge& ByAge(TStockAge Age) const { return Age == saMain ? FAdult : FOffspring; }
    TAcquireRepro& Preg() { return FPreg; }
    const TAcquireRepro& Preg() const { return FPreg; }
    TAcquireRepro& Lact() { return FLact; }
    const TAcquireRepro& Lact() const { return FLact; }
    bool Dry() const { return FPreg.Dry() && FLact.Dry(); }
    TMatingHistory& Matings() { return FMatings; }
    TStockFigures Figures(TStockAge Part) override;
    TAcquire* EditedAcquisition() override { return this; }

    TPurchaseSrc Source1() const { return static_cast<TPurchaseSrc>(FSource1.Value()); }
    void SetSource1(TPurchaseSrc Value) { FSource1.SetValue(Value); }
    bool BuyDry() const { return FBuyDry.Value(); }
    QString SourceMobNameNotUsed() const { return FSourceMobNameNotUsed.Value(); }
    // Where the animals come from, as the views show it: "Store".
    virtual QString SourceAsString() { return QStringLiteral("Store"); }

    // The number of adults.
    std::int32_t BaseNumber() const { return FNumber.Value(); }
    // Asks OnChangeNumber first; a change it holds back writes nothing and
    // notifies no one: the caller shows the number kept (BaseNumber). A
    // negative number is refused with a notification, so that the views
    // show the number kept. Adults that then weigh nothing by any default
    // get the default weight of the mob's class at the run's start, and
    // sheep a twentieth of it in wool.
    void SetBaseNumber(std::int32_t Value);
    const TChangeNumberEvent& OnChangeNumber() const { return FOnChangeNumber; }
    void SetOnChangeNumber(TChangeNumberEvent Handler) { FOnChangeNumber = std::move(Handler); }
    // The number of adults times Factor, rounded.
    void Scale(double Factor);
    std::int32_t LargestCount() const { return FAdult.Number(); }

    // The adults' price per head by the plan's schedule: the store class of
    // the mob at the event, bought at the adults' live weight; 0 without
    // adults or a price class.
    virtual float BasePricePerHead();
    float PriceTotal() { return FAdult.PriceTotal() + FOffspring.PriceTotal(); }
    // The adults' carcass weight per head by the farm's dressing-out table
    // for the mob's sex and age, at weaning for a wean-in or just after one;
    // 0 outside a mob or farm.
    float CarcWt();
    float TotCarcWt() { return static_cast<float>(FAdult.Number()) * CarcWt(); }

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
