/*
 * Gives a feed its behaviour: guarded setters, conversions between units and dry matter, the
 * nutrient-budget category and type, and streaming. Most setters drop a value outside its quantity
 * kind, store the rest, and then mark the farm's plans or its financial results as changed, but
 * only when a plan's supplements or a block's crops use the feed. Some getters override the stored
 * value according to the feed class, so calculations here go through the getters, while streaming
 * handles the stored fields directly. Reading depends on the global file version and must follow
 * the order in which writing puts the fields.
 */
#include "pasture/Feed.h"

#include "core/app/QuantityKind.h"
#include "core/app/UserInterface.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/BlockList.h"
#include "pasture/SupplementList.h"

#include <array>
#include <utility>
#include <vector>

namespace {

struct TFeedClassInfo
{
    const char* Text;
    int SortRank;
};

// Indexed by the feed class value, so the rows must stay in the order of the enumeration. The rank
// is separate from the index: Buy-only Feed is at index 3 but sorts after Forage Crop, with ranks
// 4 and 3.
constexpr std::array<TFeedClassInfo, FeedClassCount> FeedClasses{{
    {"Conserved", 0},
    {"Cash Crop", 1},
    {"Feed Crop", 2},
    {"Buy-only Feed", 4},
    {"Forage Crop", 3},
    {"", 5},
}};

// Classes whose crops wait before they are fed.
bool HasFeedDelay(TFeedClass FeedClass)
{
    return FeedClass == fcConserved || FeedClass == fcFeed || FeedClass == fcForage;
}

constexpr std::int32_t ConstructorColor = FeedColor(255, 255, 128);

// Nutrient-budget feed types by category: the first word of the feed's name
// found decides, else the fallback.
struct TOverseerTypes
{
    int Category;
    // Tried from left to right, so the order matters when a name holds several of the words.
    std::vector<std::pair<const char*, int>> Words;
    int Otherwise;
};

const std::vector<TOverseerTypes>& OverseerTypeTable()
{
    static const std::vector<TOverseerTypes> table{
        {1, {{"lucerne", 5}}, 2},
        {2, {{"baleage", 4}, {"maize", 5}, {"cereal", 6}, {"triticale", 7}, {"lucerne", 8}}, 2},
        {3, {{"corn", 6}, {"wheat", 2}, {"oat", 3}, {"ryegrass", 4}, {"pea", 5}}, 1},
        {4, {{"wheat", 2}, {"oat", 3}, {"maize", 4}, {"pea", 5}, {"soya", 6}}, 1},
        {5, {{"annual", 1}, {"turnip", 2}, {"kale", 3}, {"rape", 4}, {"sorghum", 7}}, 9},
        {7, {{"lucerne", 5}, {"molasses", 6}, {"palm", 7}}, 1},
    };
    return table;
}

} // namespace

// The checked at() throws std::out_of_range for a value beyond the table instead of reading past
// it.
QString FeedClassText(TFeedClass FeedClass)
{
    return QString::fromLatin1(FeedClasses.at(FeedClass).Text);
}

int FeedClassSortRank(TFeedClass FeedClass)
{
    return FeedClasses.at(FeedClass).SortRank;
}

TFeed::TFeed(TUndoObject* AParent)
    : TFarmObject(AParent), FUnitName(this), FUnitSize(this), FDM(this), FMD(this), FCostUnit(this),
      FCostHa(this), FDefYield(this), FDigestibility(this), FNDF(this), FCashPrice(this), FFeedClass(this),
      FOnHandAtStart(this), FSellSurplus(this), FSystem(this), FUtilisation(this), FHasResidual(this),
      FResidual(this), FCanBuy(this), FAutoBuy(this), FFeedDelay(this), FPostHarvest(this), FColor(this)
{
    TSuppressScope quiet(*this);
    // The fields are set directly, not through the setters, so no range check, plan update or
    // message runs while the feed is being built.
    FDM.SetValue(100);
    FFeedClass.SetValue(fcConserved);
    FSellSurplus.SetValue(true);
    FUtilisation.SetValue(100);
    FPostHarvest.SetValue(1);
    FColor.SetValue(ConstructorColor);
}

// For changes that alter feed quantities, and so the plans themselves. A feed without a farm, or
// one nothing uses, leaves every plan as it was.
void TFeed::TouchPlansIfInUse()
{
    if (TFarm* farm = Farm(); farm && IsInUse())
        farm->TouchAll();
}

// The narrower counterpart for prices and costs, which marks only the financial side of the farm.
void TFeed::TouchFinancialIfInUse()
{
    if (TFarm* farm = Farm(); farm && IsInUse())
        farm->TouchFinancial();
}

// Runs Test on the supplements of each plan in turn and stops at the first that passes. Test is a
// plain function pointer, so the lambdas given to it cannot capture and receive the feed as an
// argument instead. False without a farm.
bool TFeed::AnySupplement(bool (*Test)(TSupplementList&, const TFeed*))
{
    TFarm* farm = Farm();
    if (!farm)
        return false;
    const TPlanList& plans = farm->Plans();
    for (int i = 0; i < plans.Count(); ++i)
        if (Test(plans.Plans(i)->Supps(), this))
            return true;
    return false;
}

bool TFeed::IsInUse()
{
    // The crops are counted only when no plan's supplements use the feed.
    return AnySupplement([](TSupplementList& Supps, const TFeed* Feed) { return Supps.InUse(Feed); }) ||
           InUseByCrops() > 0;
}

bool TFeed::BeingProduced()
{
    return AnySupplement([](TSupplementList& Supps, const TFeed* Feed) { return Supps.BeingProduced(Feed); });
}

bool TFeed::BeingFed()
{
    return AnySupplement([](TSupplementList& Supps, const TFeed* Feed) { return Supps.BeingFed(Feed); });
}

void TFeed::SetUnitSize(float Value)
{
    if (WithinKind(qkUnitSize, Value) && Value != UnitSize()) {
        FUnitSize.SetValue(Value);
        TouchPlansIfInUse();
    }
}

// A cash crop counts as 100% dry matter whatever is stored; the stored figure shows again once the
// class changes.
float TFeed::DM() const
{
    return FeedClass() == fcCashCrop ? 100 : FDM.Value();
}

void TFeed::SetDM(float Value)
{
    if (WithinKind(qkPercent, Value) && Value != DM()) {
        FDM.SetValue(Value);
        TouchPlansIfInUse();
    }
}

void TFeed::SetMD(float Value)
{
    if (WithinKind(qkEnergy, Value) && Value != MD()) {
        FMD.SetValue(Value);
        TouchPlansIfInUse();
    }
}

void TFeed::SetCostUnit(float Value)
{
    if (WithinKind(qkPrice, Value) && Value != CostUnit()) {
        FCostUnit.SetValue(Value);
        TouchFinancialIfInUse();
    }
}

void TFeed::SetCostHa(float Value)
{
    if (WithinKind(qkPrice, Value) && Value != CostHa()) {
        FCostHa.SetValue(Value);
        TouchFinancialIfInUse();
    }
}

void TFeed::SetDefYield(float Value)
{
    if (WithinKind(qkYield, Value))
        FDefYield.SetValue(Value);
}

void TFeed::SetDigestibility(float Value)
{
    if (WithinKind(qkPercent, Value))
        FDigestibility.SetValue(Value);
}

void TFeed::SetNDF(float Value)
{
    if (Value >= 0)
        FNDF.SetValue(Value);
}

void TFeed::SetCashPrice(float Value)
{
    if (WithinKind(qkPrice, Value) && Value != CashPrice()) {
        FCashPrice.SetValue(Value);
        TouchFinancialIfInUse();
    }
}

void TFeed::SetFeedClass(TFeedClass Value)
{
    // Setting the same class again must not go further, or it would overwrite a post-harvest
    // setting chosen since.
    if (Value == FeedClass())
        return;
    FFeedClass.SetValue(Value);
    if (Value == fcCashCrop)
        SetSellSurplus(true);
    // A change of class always resets the post-harvest setting, so a caller wanting another value
    // must set it after the class.
    SetPostHarvest(Value == fcConserved || Value == fcFeed ? 1 : 0);
}

float TFeed::Utilisation() const
{
    return FeedClass() == fcCashCrop ? 100 : FUtilisation.Value();
}

void TFeed::SetUtilisation(float Value)
{
    if (!WithinKind(qkPercent, Value))
        return;
    FUtilisation.SetValue(Value);
    TouchPlansIfInUse();
    // Tells the user how many crops are affected. With 3 crops of a feed named Barley the text
    // reads "3 existing Barley crops"; with one it is "existing Barley crop", without a number.
    if (const int crops = InUseByCrops(); crops > 0) {
        QString existing = QStringLiteral("existing ") + Name() + QStringLiteral(" crop");
        if (crops > 1)
            existing = QString::number(crops) + QLatin1Char(' ') + existing + QLatin1Char('s');
        UserInterface().ShowMessage(QStringLiteral("NB. This change will affect the utilised yield of the ") +
                                    existing + QStringLiteral(" on this farm."));
    }
}

void TFeed::SetHasResidual(bool Value)
{
    if (Value == HasResidual())
        return;
    FHasResidual.SetValue(Value);
    TouchPlansIfInUse();
}

void TFeed::SetResidual(float Value)
{
    if (Value == Residual() || !WithinKind(qkCover, Value))
        return;
    FResidual.SetValue(Value);
    // While the residual is switched off its size is only remembered; SetHasResidual updates the
    // plans when it is switched on.
    if (HasResidual())
        TouchPlansIfInUse();
}

void TFeed::SetCanBuy(bool Value)
{
    // Buying cannot be switched off while any plan holds trading of this feed. Switching it on
    // skips the search.
    if (!Value && AnySupplement([](TSupplementList& Supps, const TFeed* Feed) {
            TSupplement* supplement = Supps.FindByFeed(Feed);
            return supplement && supplement->HasTrading();
        })) {
        UserInterface().ShowMessage(
            QStringLiteral("Cannot change this until existing sales/purchases of this feed are deleted."));
        // Announced although the value is kept, so that whatever displays the refused choice can
        // read the old one back.
        NotifyChange();
        return;
    }
    FCanBuy.SetValue(Value);
}

void TFeed::SetAutoBuy(bool Value)
{
    // Compares the stored flag, not AutoBuy(), which reads false for a forage crop even when true
    // is stored; comparing the getter would leave that hidden true in place when false is set.
    if (Value == FAutoBuy.Value())
        return;
    FAutoBuy.SetValue(Value);
    TouchPlansIfInUse();
}

void TFeed::SetFeedDelay(std::int32_t Value)
{
    // The stored delay is compared for the same reason: FeedDelay() reads 0 for classes that do
    // not wait.
    if (Value == FFeedDelay.Value() || !WithinKind(qkDays, Value))
        return;
    FFeedDelay.SetValue(Value);
    TouchPlansIfInUse();
}

void TFeed::SetPostHarvest(std::uint8_t Value)
{
    if (Value == PostHarvest())
        return;
    FPostHarvest.SetValue(Value);
    TouchPlansIfInUse();
}

bool TFeed::AutoBuy() const
{
    return FeedClass() == fcForage ? false : FAutoBuy.Value();
}

std::int32_t TFeed::FeedDelay() const
{
    return HasFeedDelay(FeedClass()) ? FFeedDelay.Value() : 0;
}

// The class goes in through its setter, so this also resets the post-harvest setting when the
// class changes.
void TFeed::Set1(const QString& AName, TFeedClass AFeedClass, const QString& AUnitName, float AUnitSize)
{
    SetName(AName);
    SetFeedClass(AFeedClass);
    SetUnitName(AUnitName);
    SetUnitSize(AUnitSize);
}

void TFeed::Set2(float ADM, float AMD, float ADig, float ANDF, float AUtil)
{
    SetDM(ADM);
    SetMD(AMD);
    SetDigestibility(ADig);
    SetNDF(ANDF);
    SetUtilisation(AUtil);
}

QString TFeed::UnitNameSingular() const
{
    QString name = UnitName();
    if (name.endsWith(QLatin1Char('s')))
        name.chop(1);
    return name;
}

// Works on a copy, replacing every occurrence in any letter case: "Tonnes DM" becomes "t DM".
QString TFeed::ShortUnitName() const
{
    QString name = UnitName();
    return name.replace(QStringLiteral("tonnes"), QStringLiteral("t"), Qt::CaseInsensitive);
}

int TFeed::OverseerCategory() const
{
    // Lower case makes the word tests independent of how the name is typed. Straw is tested before
    // the class, so it gives 3 even for a conserved or bought feed.
    const QString name = Name().toLower();
    if (name.contains(QLatin1String("straw")))
        return 3;
    switch (FeedClass()) {
    case fcConserved:
        return name.contains(QLatin1String("hay")) ? 1 : 2;
    case fcCashCrop:
    case fcBuyOnly:
        return 4;
    case fcFeed:
    case fcForage:
        return 5;
    case fcCalfFeed:
        return 7;
    }
    return 1;
}

// Words match anywhere in the name, and the table's order decides, not the name's. A conserved
// "Lucerne hay" has category 1 and type 5; a cash crop "Maize and wheat" has category 4 and type
// 2, as wheat is listed before maize.
int TFeed::OverseerType() const
{
    const int category = OverseerCategory();
    const QString name = Name().toLower();
    for (const TOverseerTypes& types : OverseerTypeTable()) {
        if (types.Category != category)
            continue;
        for (const auto& [word, type] : types.Words)
            if (name.contains(QLatin1String(word)))
                return type;
        return types.Otherwise;
    }
    return 1;
}

// Units become dry matter, then the utilised part if asked for, then tonnes. With a unit size of
// 250, 80% dry matter and 90% utilisation, 10 units give 2000 dry matter, 1800 utilised, or 1.8 as
// utilised tonnes.
float TFeed::UnitsToMeasure(TFeedMeasure Measure, float X) const
{
    if (Measure == fmUnits)
        return X;
    X = X * UnitSize() * DM() / 100;
    if (Measure == fmUtilDM || Measure == fmUtilTDM)
        X = X * Utilisation() / 100;
    if (Measure == fmTDM || Measure == fmUtilTDM)
        X = X / 1000;
    return X;
}

// Undoes UnitsToMeasure: 1.8 utilised tonnes become 1800, divided by 200 per unit gives 9, and
// divided by 0.9 gives the 10 units back. Each division is skipped when its divisor is not above
// 0.
float TFeed::MeasureToUnits(TFeedMeasure Measure, float X) const
{
    if (Measure == fmUnits)
        return X;
    if (Measure == fmTDM || Measure == fmUtilTDM)
        X = X * 1000;
    const float perUnit = DM() / 100 * UnitSize();
    if (perUnit > 0)
        X = X / perUnit;
    if (Measure == fmUtilDM || Measure == fmUtilTDM) {
        const float eaten = Utilisation() / 100;
        if (eaten > 0)
            X = X / eaten;
    }
    return X;
}

float TFeed::UnitsToDM1(bool Standardised, float X) const
{
    float dm = X * UnitSize() * DM() / 100;
    if (Standardised)
        dm = dm * MD() / 10.8f;
    return dm;
}

// The inverse of UnitsToDM1 for the same Standardised flag. A feed with no unit size or dry
// matter, or with no MD when standardised, gives 0 units instead of a division by zero.
float TFeed::DMToUnits1(bool Standardised, float X) const
{
    float divisor = DM() / 100 * UnitSize();
    if (Standardised)
        divisor = divisor * MD() / 10.8f;
    return divisor > 0 ? X / divisor : 0;
}

// Compares the getters, so two cash crops match on dry matter whatever they have stored. The
// numbers must be exactly equal; prices, utilisation and the other fields are ignored.
bool TFeed::NearEnough(const TFeed& Other) const
{
    return Other.Name() == Name() && Other.DM() == DM() && Other.FeedClass() == FeedClass() &&
           Other.MD() == MD() && Other.UnitSize() == UnitSize();
}

// Fills the fields directly, so loading updates no plans and shows no messages. Each version test
// must match the point at which its fields entered the format; a wrong one shifts everything read
// after it.
void TFeed::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    if (version > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    FUnitName.ReadStream(Stream);
    FUnitSize.ReadStream(Stream);
    FDM.ReadStream(Stream);
    FMD.ReadStream(Stream);
    FCostUnit.ReadStream(Stream);
    FCostHa.ReadStream(Stream);
    FDefYield.ReadStream(Stream);
    FCashPrice.ReadStream(Stream);
    int feedClass = Stream.ReadByte();
    // Checked before the value is stored, since it later serves as an index into the class table.
    if (feedClass >= FeedClassCount)
        TStream::Damaged(QStringLiteral("it names an unknown feed class (%1)").arg(feedClass));
    FSystem.ReadStream(Stream);
    // The flag is read to keep the stream in step, then its value is discarded.
    FSystem.SetValue(false);
    // Older programs numbered the crop classes differently.
    if (version < 5570 && feedClass == 1)
        feedClass = 2;
    if (version < 6351 && feedClass == 2)
        feedClass = fcForage;
    FFeedClass.SetValue(static_cast<std::uint8_t>(feedClass));
    if (version > 5577) {
        FOnHandAtStart.ReadStream(Stream);
        FSellSurplus.ReadStream(Stream);
    }
    if (version > 6314) {
        FDigestibility.ReadStream(Stream);
        FNDF.ReadStream(Stream);
    } else {
        // Fields a file lacks get fixed values rather than keeping what the object held, so the
        // result depends on the file alone.
        FDigestibility.SetValue(85);
        FNDF.SetValue(40);
    }
    if (version > 6324)
        FUtilisation.ReadStream(Stream);
    else
        FUtilisation.SetValue(100);
    if (version > 6333) {
        FHasResidual.ReadStream(Stream);
        FResidual.ReadStream(Stream);
    } else {
        FHasResidual.SetValue(false);
        FResidual.SetValue(500);
    }
    if (version > 6338) {
        FCanBuy.ReadStream(Stream);
        FAutoBuy.ReadStream(Stream);
        FFeedDelay.ReadStream(Stream);
    } else {
        FCanBuy.SetValue(true);
        FAutoBuy.SetValue(true);
        FFeedDelay.SetValue(0);
    }
    if (version > 6341)
        FPostHarvest.ReadStream(Stream);
    else
        FPostHarvest.SetValue(FeedClass() == fcConserved || FeedClass() == fcCashCrop ? 1 : 0);
    if (version > 6362)
        FColor.ReadStream(Stream);
    else
        FColor.SetValue(ConstructorColor);
}

// Writes every field without version tests, in the order ReadStream takes them for the newest
// files. A new field needs a place in both methods and a version test when reading.
void TFeed::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FUnitName.WriteStream(Stream);
    FUnitSize.WriteStream(Stream);
    FDM.WriteStream(Stream);
    FMD.WriteStream(Stream);
    FCostUnit.WriteStream(Stream);
    FCostHa.WriteStream(Stream);
    FDefYield.WriteStream(Stream);
    FCashPrice.WriteStream(Stream);
    FFeedClass.WriteStream(Stream);
    FSystem.WriteStream(Stream);
    FOnHandAtStart.WriteStream(Stream);
    FSellSurplus.WriteStream(Stream);
    FDigestibility.WriteStream(Stream);
    FNDF.WriteStream(Stream);
    FUtilisation.WriteStream(Stream);
    FHasResidual.WriteStream(Stream);
    FResidual.WriteStream(Stream);
    FCanBuy.WriteStream(Stream);
    FAutoBuy.WriteStream(Stream);
    FFeedDelay.WriteStream(Stream);
    FPostHarvest.WriteStream(Stream);
    FColor.WriteStream(Stream);
}

// Counts crops, not blocks, so a block growing the feed twice adds 2.
int TFeed::InUseByCrops()
{
    int count = 0;
    AnyBlockOfFarm(Farm(), [this, &count](TBlock& Block) {
        const TCropList& crops = Block.Crops();
        for (int i = 0; i < crops.Count(); ++i)
            if (crops.Crops(i)->Feed() == this)
                ++count;
        // False keeps the walk going to the next block; returning true at a match would end the
        // count early.
        return false;
    });
    return count;
}
