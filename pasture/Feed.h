#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoValues.h"

#include <array>
#include <cstdint>

class TSupplementList;

// What a feed is used as; the class changes how some of its values read.
// Stored as one byte.
enum TFeedClass : std::uint8_t
{
    fcConserved,
    fcCashCrop,
    fcFeed,
    fcBuyOnly,
    fcForage,
    fcCalfFeed
};

inline constexpr int FeedClassCount = 6;

// The measures an amount of feed can be shown in.
enum TFeedMeasure
{
    fmUnits,  // the feed's own units
    fmDM,     // kg DM
    fmUtilDM, // kg DM utilised
    fmTDM,    // tonnes DM
    fmUtilTDM // tonnes DM utilised
};

// The text of a feed class ("Cash Crop"); empty for calf feed.
QString FeedClassText(TFeedClass FeedClass);
// The rank by which feeds of a class are listed.
int FeedClassSortRank(TFeedClass FeedClass);

// A kind of supplementary feed a farm knows, shared by all its plans: how
// its amounts are counted, how much dry matter and energy a unit holds, what
// it costs and fetches, and how a crop of it is used.
//
// Some values read by the rules of the class, whatever is stored: a cash
// crop is all dry matter and all eaten, only crops that are fed out have a
// feed delay, and forage is never bought automatically. The stored values
// come back when the class changes again.
//
// While the feed is in use, a change of a value the runs read marks every
// plan of the farm out of date, and a change of its price or costs their
// financial results.
class TFeed : public TFarmObject
{
public:
    explicit TFeed(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('X'); }
    bool CanDelete() override { return !IsInUse() && !System(); }
    // Some plan of the farm has a supplement of it that is not empty, or
    // some crop grows it.
    bool IsInUse() override;
    // The crops of every block of every plan of the farm that grow it.
    int InUseByCrops();
    // Some plan's supplement of it produces (feeds out) some over the
    // display range.
    bool BeingProduced();
    bool BeingFed();

    QString UnitName() const { return FUnitName.Value(); }
    void SetUnitName(const QString& Value) { FUnitName.SetValue(Value); }
    // The figures below ignore a value beyond the limits of their kind of
    // quantity (core/app/QuantityKind.h).
    // kg of feed as fed in one unit.
    float UnitSize() const { return FUnitSize.Value(); }
    void SetUnitSize(float Value);
    // Dry matter, % of the feed's weight.
    float DM() const;
    void SetDM(float Value);
    // MJ ME per kg DM.
    float MD() const { return FMD.Value(); }
    void SetMD(float Value);
    // $ per unit made.
    float CostUnit() const { return FCostUnit.Value(); }
    void SetCostUnit(float Value);
    // $ per ha of a crop of the feed.
    float CostHa() const { return FCostHa.Value(); }
    void SetCostHa(float Value);
    // Units per ha that a new crop of the feed yields.
    float DefYield() const { return FDefYield.Value(); }
    void SetDefYield(float Value);
    float Digestibility() const { return FDigestibility.Value(); }
    void SetDigestibility(float Value);
    float NDF() const { return FNDF.Value(); }
    void SetNDF(float Value);
    // $ per unit bought or sold, and the value of a unit in stock.
    float CashPrice() const { return FCashPrice.Value(); }
    void SetCashPrice(float Value);
    TFeedClass FeedClass() const { return static_cast<TFeedClass>(FFeedClass.Value()); }
    // A cash crop also sells its surplus; conserved feed and feed crops are
    // fed from the crop's end, the others from its start.
    void SetFeedClass(TFeedClass Value);
    float OnHandAtStart() const { return FOnHandAtStart.Value(); }
    void SetOnHandAtStart(float Value) { FOnHandAtStart.SetValue(Value); }
    bool SellSurplus() const { return FSellSurplus.Value(); }
    void SetSellSurplus(bool Value) { FSellSurplus.SetValue(Value); }
    // A built-in feed that may not be deleted; never survives loading.
    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }
    // % of the feed fed out that animals eat. Setting it tells the user
    // when crops grow the feed, as their utilised yield changes.
    float Utilisation() const;
    void SetUtilisation(float Value);
    bool HasResidual() const { return FHasResidual.Value(); }
    void SetHasResidual(bool Value);
    // The cover a crop of the feed leaves when it ends, kg DM per ha.
    float Residual() const { return FResidual.Value(); }
    void SetResidual(float Value);
    // Clearing it is refused, with a message, while some plan buys or sells
    // the feed.
    bool CanBuy() const { return FCanBuy.Value(); }
    void SetCanBuy(bool Value);
    bool AutoBuy() const;
    void SetAutoBuy(bool Value);
    // Days from the crop's start (or end, with PostHarvest) until feeding.
    std::int32_t FeedDelay() const;
    void SetFeedDelay(std::int32_t Value);
    // 1: a crop of the feed is harvested and fed from its end; 0: fed in
    // place from its start.
    std::uint8_t PostHarvest() const { return FPostHarvest.Value(); }
    void SetPostHarvest(std::uint8_t Value);
    // Red in the low byte, then green, then blue.
    std::int32_t Color() const { return FColor.Value(); }
    void SetColor(std::int32_t Value) { FColor.SetValue(Value); }

    bool IsMilk() const { return FIsMilk; }
    void SetIsMilk(bool Value) { FIsMilk = Value; }
    // Scratch index for look-ups while copying.
    std::int32_t TmpIndex() const { return FTmpIndex; }
    void SetTmpIndex(std::int32_t Value) { FTmpIndex = Value; }

    // Name, class, unit name and unit size through the setters.
    void Set1(const QString& AName, TFeedClass AFeedClass, const QString& AUnitName, float AUnitSize);
    // DM, MD, digestibility, NDF and utilisation through the setters.
    void Set2(float ADM, float AMD, float ADig, float ANDF, float AUtil);

    // The unit name less one final "s" ("bales" gives "bale").
    QString UnitNameSingular() const;
    // The unit name with every "tonnes", in any letter case, as "t".
    QString ShortUnitName() const;
    QString FeedClassAsString() const { return FeedClassText(FeedClass()); }
    int FeedClassSortInt() const { return FeedClassSortRank(FeedClass()); }
    // Codes of the feed for an outside nutrient-budget model.
    int OverseerCategory() const;
    int OverseerType() const;

    float UnitsToMeasure(TFeedMeasure Measure, float X) const;
    // The inverse; a divisor that is not above 0 is skipped.
    float MeasureToUnits(TFeedMeasure Measure, float X) const;
    // kg DM in X units, as standard DM (10.8 MJ ME per kg) when Standardised.
    float UnitsToDM1(bool Standardised, float X) const;
    // Units in X kg DM (standard DM when Standardised); 0 when a unit holds
    // no dry matter.
    float DMToUnits1(bool Standardised, float X) const;

    // The same name (letter case counts), DM as read, class, MD and unit size.
    bool NearEnough(const TFeed& Other) const;

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void TouchPlansIfInUse();
    void TouchFinancialIfInUse();
    // Some plan of the farm has a supplement of the feed that answers yes.
    bool AnySupplement(bool (*Test)(TSupplementList&, const TFeed*));

    // The stored values in declared order.

    TUndoString FUnitName;
    TUndoSingle FUnitSize;
    TUndoSingle FDM;
    TUndoSingle FMD;
    TUndoSingle FCostUnit;
    TUndoSingle FCostHa;
    TUndoSingle FDefYield;
    TUndoSingle FDigestibility;
    TUndoSingle FNDF;
    TUndoSingle FCashPrice;
    TUndoByte FFeedClass;
    TUndoSingle FOnHandAtStart;
    TUndoBoolean FSellSurplus;
    TUndoBoolean FSystem;
    TUndoSingle FUtilisation;
    TUndoBoolean FHasResidual;
    TUndoSingle FResidual;
    TUndoBoolean FCanBuy;
    TUndoBoolean FAutoBuy;
    TUndoInteger FFeedDelay;
    TUndoByte FPostHarvest;
    TUndoInteger FColor;
    bool FIsMilk = false;
    std::int32_t FTmpIndex = -1;
};

// A colour as the feed stores it: red in the low byte, then green, then blue.
constexpr std::int32_t FeedColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}
