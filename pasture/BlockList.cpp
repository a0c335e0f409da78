/*
 * Gives farm-wide figures for the blocks of a plan and carries edited farm figures back down to
 * the blocks. Getters add up the blocks or go through WeightedMean, with land area or grazing area
 * as the weight; the grazing areas come from calculated periods. Setters either scale the blocks'
 * present values, which keeps their proportions, or write one value to each block. Months are
 * passed as a code with a sub code, where 0 is the whole month and 1 to 3 its thirds. End covers
 * read from older files wait in FActualEndCoverTmp until ConvertCovers turns them into cover
 * events.
 */
#include "pasture/BlockList.h"

#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/CoverData.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/land/LandEvent.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>
#include <cmath>

TBlockList::TBlockList(TUndoObject* AParent)
    : TTypedList(AParent, ClassOf<TBlock>()), FActualEndCoverTmp(this)
{
    FActualEndCoverTmp.SetDataType(dtSimple);
}

TBlockList::~TBlockList() = default;

// The downcast relies on the constructor having set the list up for TBlock items.
TBlock* TBlockList::FindByName(const QString& Name) const
{
    return static_cast<TBlock*>(TStoreList::FindByName(Name));
}

// Cover and name are taken before the block joins the list, since afterwards it would count in the
// mean cover. For a first block the cover is the stored FInitialCover, which is how a cover
// entered while there were no blocks reaches it.
TBlock* TBlockList::AddItem()
{
    const float cover = InitialCover();
    const QString name = UniqueName(QStringLiteral("Block"), true);
    TBlock* block = TTypedList::AddItem();
    block->SetName(name);
    NotifyChange();
    SetInitialCover(cover);
    return block;
}

float TBlockList::TotalArea() const
{
    float area = 0;
    for (int i = 0; i < Count(); ++i)
        area += Blocks(i)->Area();
    return area;
}

// Scales the blocks in proportion: 30 and 70 set to a total of 120 become 36 and 84. If no block
// has area there are no proportions to keep, and each gets an equal share.
void TBlockList::SetTotalArea(float Value)
{
    if (!Any()) {
        NotifyChange();
        return;
    }
    // Worked out once before the loop, because the blocks' areas change while it runs.
    const float total = TotalArea();
    if (total > 0) {
        // A change under 0.05 is ignored, so writing back the present total does not disturb the
        // blocks.
        if (std::fabs(Value - total) < 0.05f)
            return;
        for (int i = 0; i < Count(); ++i)
            Blocks(i)->Paddocks().SetArea(Value / total * Blocks(i)->Area());
    } else {
        for (int i = 0; i < Count(); ++i)
            Blocks(i)->Paddocks().SetArea(Value / static_cast<float>(Count()));
    }
}

// Returns Empty when the weights add up to nothing, which covers an empty list as well as blocks
// without area. Value is called even for a block of weight 0, so it must cope with such a block.
float TBlockList::WeightedMean(const TBlockValue& Value, const TBlockValue& Weight, float Empty) const
{
    double sum = 0;
    double weights = 0;
    for (int i = 0; i < Count(); ++i) {
        const float weight = Weight(*Blocks(i));
        sum += static_cast<double>(Value(*Blocks(i))) * weight;
        weights += weight;
    }
    return weights > 0 ? static_cast<float>(sum / weights) : Empty;
}

float TBlockList::GrazeArea(TBlock& Block, int Code, int SubCode)
{
    return Block.Periods().MonthsByCode(Code, SubCode)->Data().Land().GrazeArea().Daily();
}

// Takes the first period of the month, not the month as a whole, and gives 0 when the month has
// none.
float TBlockList::FirstGrazeArea(TFarmPeriodList& Periods, int Code)
{
    const TFarmPeriod* first = Periods.MonthsByCode(Code, 0)->First();
    return first ? first->Data().Land().GrazeArea().Daily() : 0;
}

// The weight for opening figures is the grazing area in the first displayed month. Without a
// calendar each weight is 0, and the means fall back on their empty value.
float TBlockList::StartWeight(TBlock& Block)
{
    const TCalendar* calendar = Cal();
    return calendar ? GrazeArea(Block, calendar->Display().Start1Code(), 0) : 0;
}

float TBlockList::InitialCover()
{
    if (!Any())
        return FInitialCover;
    float weights = 0;
    for (int i = 0; i < Count(); ++i)
        weights += StartWeight(*Blocks(i));
    // No block has a weight yet. A single block reports 0 so that AddItem's call to
    // SetInitialCover sees a difference: with 1800 stored, 1800 against 0 passes the tolerance and
    // the new block is given 1800. With several blocks the first one speaks for all.
    if (weights <= 0)
        return Count() == 1 ? 0 : Blocks(0)->InitialCover();
    return WeightedMean([](TBlock& B) { return B.InitialCover(); },
                        [this](TBlock& B) { return StartWeight(B); }, 0);
}

// The value is stored even when there are blocks, so a list that is emptied later reports the last
// cover set here.
void TBlockList::SetInitialCover(float Value)
{
    FInitialCover = Value;
    if (!Any()) {
        NotifyChange();
        return;
    }
    // Writing gives all blocks the same cover. A value within 0.5 of the present mean is therefore
    // ignored, and blocks with differing covers keep them.
    if (std::fabs(Value - InitialCover()) < 0.5f)
        return;
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->Paddocks().SetInitialCover(Value);
}

// Falls back to 1 when there is nothing to weigh, unlike the other opening means, which fall back
// to 0.
float TBlockList::InitialControl()
{
    return WeightedMean([](TBlock& B) { return B.InitialControl(); },
                        [this](TBlock& B) { return StartWeight(B); }, 1);
}

void TBlockList::SetInitialControl(float Value)
{
    if (!Any()) {
        NotifyChange();
        return;
    }
    // Finer than the tolerance for cover, but for the same purpose: setting the present mean again
    // must not level out blocks that differ.
    if (std::fabs(Value - InitialControl()) < 0.0005f)
        return;
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->SetInitialControl(Value);
}

float TBlockList::InitialPctGreen()
{
    return WeightedMean([](TBlock& B) { return B.InitialPctGreen(); },
                        [this](TBlock& B) { return StartWeight(B); }, 0);
}

void TBlockList::SetInitialPctGreen(float Value)
{
    if (!Any()) {
        NotifyChange();
        return;
    }
    if (std::fabs(Value - InitialPctGreen()) < 0.05f)
        return;
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->SetInitialPctGreen(Value);
}

float TBlockList::InitialPctDead()
{
    return WeightedMean([](TBlock& B) { return B.InitialPctDead(); },
                        [this](TBlock& B) { return StartWeight(B); }, 0);
}

void TBlockList::SetInitialPctDead(float Value)
{
    if (!Any()) {
        NotifyChange();
        return;
    }
    if (std::fabs(Value - InitialPctDead()) < 0.05f)
        return;
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->SetInitialPctDead(Value);
}

// Weights the base rates by block area. PGRScaled and PGRAdjusted average the same base rates but
// weight them by paddock area and by the period's grazing area, so the three differ only where
// blocks differ.
float TBlockList::PGRBase(int Code, int SubCode) const
{
    return WeightedMean([=](TBlock& B) { return B.GetPGRBase(Code, SubCode); },
                        [](TBlock& B) { return B.Area(); }, 0);
}

float TBlockList::PGRScaled(int Code, int SubCode) const
{
    return WeightedMean([=](TBlock& B) { return B.GetPGRBase(Code, SubCode); },
                        [](TBlock& B) { return B.Paddocks().TotalArea(); }, 0);
}

float TBlockList::PGRAdjusted(int Code, int SubCode)
{
    return WeightedMean([=](TBlock& B) { return B.GetPGRBase(Code, SubCode); },
                        [=](TBlock& B) { return GrazeArea(B, Code, SubCode); }, 0);
}

// Multiplies each block's rate by Value / Mean: rates of 20 and 40 with a mean of 30, set to 45,
// become 30 and 60. With a mean of 0 there is no pattern to scale, and each block gets Value
// itself.
void TBlockList::ScaleRates(int Code, int SubCode, float Value, float Mean)
{
    // A NaN would otherwise be carried by the arithmetic into the rate of each block.
    if (std::isnan(Value))
        return;
    for (int i = 0; i < Count(); ++i) {
        TBlock* block = Blocks(i);
        const float rate = Mean > 0 ? Value * block->GetPGRBase(Code, SubCode) / Mean : Value;
        // A block's rate scaled to the limit can come out a float's last
        // digit past it.
        block->SetPGRBase(Code, SubCode, static_cast<float>(HeldToKind(qkGrowthRate, rate)));
    }
}

// ScaleRates applies one factor to all blocks, so the block with the highest rate meets the limit
// first, and only that rate matters here. With a mean of 30, a highest rate of 40 and a limit of
// 100, say, the mean could go to 75.
float TBlockList::LargestPGRMean(int Code, int SubCode, float Mean) const
{
    float largest = 0;
    for (int i = 0; i < Count(); ++i)
        largest = std::max(largest, Blocks(i)->GetPGRBase(Code, SubCode));
    return static_cast<float>(LargestScaled(qkGrowthRate, Mean, largest));
}

// Passes the mean that has the same weighting as its getter, as the two setters below do with
// theirs. Pairing a setter with another mean would make the getter read back something other than
// Value.
void TBlockList::SetPGRBase(int Code, int SubCode, float Value)
{
    ScaleRates(Code, SubCode, Value, PGRBase(Code, SubCode));
}

void TBlockList::SetPGRScaled(int Code, int SubCode, float Value)
{
    ScaleRates(Code, SubCode, Value, PGRScaled(Code, SubCode));
}

void TBlockList::SetPGRAdjusted(int Code, int SubCode, float Value)
{
    ScaleRates(Code, SubCode, Value, PGRAdjusted(Code, SubCode));
}

// Read from the model's periods, not from the FPGRModified values that SetPGRModified stores.
float TBlockList::PGRModified(int Code, int SubCode)
{
    TPlan* plan = GetPlanOf(this);
    if (!plan)
        return 0;
    return plan->Model()
        .Periods()
        .MonthsByCode(Code, SubCode)
        ->Data()
        .Feed()
        .RateOfGrowth()
        .DailyPerGrazeHa();
}

// The array is made at the first write, so FPGRModified stays null until then and other code has
// to check it, as ResetPGRModified does.
void TBlockList::SetPGRModified(int Code, int SubCode, float Value)
{
    if (!FPGRModified) {
        FPGRModified = std::make_unique<TMonthSingleArray>();
        FPGRModified->SetDataType(dtSimple);
    }
    FPGRModified->SetByCode1(Code, SubCode, Value);
}

// Refills the array with the adjusted base growth for each third of each month of the run. Without
// a calendar it is left cleared.
void TBlockList::ResetPGRModified()
{
    if (FPGRModified)
        FPGRModified->Clear();
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Run().Months();
    for (int i = 0; i < months.Count(); ++i)
        for (int third = 1; third <= 3; ++third) {
            const int code = months.Months(i)->Code();
            SetPGRModified(code, third, PGRAdjusted(code, third));
        }
}

// Adds up daily rate times days over the displayed months, so a rate of 30 in a month of 31 days
// counts 930. The const_cast is there to call Cal() from a const method.
float TBlockList::AnnualPastureBase() const
{
    const TCalendar* calendar = const_cast<TBlockList*>(this)->Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float total = 0;
    for (int i = 0; i < months.Count(); ++i)
        total += PGRBase(months.Months(i)->Code(), 0) * static_cast<float>(months.Months(i)->Days());
    return total;
}

// Multiplies each month by Value / total, so the months keep their shares of the year. That needs
// a total above 0; otherwise nothing is changed. The total is taken before the loop, which alters
// the rates it is made of.
void TBlockList::SetAnnualPastureBase(float Value)
{
    const float total = AnnualPastureBase();
    const TCalendar* calendar = Cal();
    if (Value < 0 || total <= 0 || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        SetPGRBase(code, 0, PGRBase(code, 0) * Value / total);
    }
}

// One factor scales all months and blocks, so the single highest monthly rate of any block sets
// the bound. The test is written as !(Total > 0) so that a NaN is turned away too.
float TBlockList::LargestAnnualPasture(float Total) const
{
    const TCalendar* calendar = const_cast<TBlockList*>(this)->Cal();
    if (!(Total > 0) || !calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float largest = 0;
    for (int i = 0; i < Count(); ++i)
        for (int m = 0; m < months.Count(); ++m)
            largest = std::max(largest, Blocks(i)->GetPGRBase(months.Months(m)->Code(), 0));
    return static_cast<float>(LargestScaled(qkGrowthRate, Total, largest));
}

float TBlockList::AnnualPastureAdjusted()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float total = 0;
    for (int i = 0; i < months.Count(); ++i)
        total += PGRAdjusted(months.Months(i)->Code(), 0) * static_cast<float>(months.Months(i)->Days());
    return total;
}

void TBlockList::SetAnnualPastureAdjusted(float Value)
{
    const float total = AnnualPastureAdjusted();
    const TCalendar* calendar = Cal();
    if (Value < 0 || total <= 0 || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        SetPGRAdjusted(code, 0, PGRAdjusted(code, 0) * Value / total);
    }
}

float TBlockList::AnnualPastureModified()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    float total = 0;
    for (int i = 0; i < months.Count(); ++i)
        total += PGRModified(months.Months(i)->Code(), 0) * static_cast<float>(months.Months(i)->Days());
    return total;
}

// Null when the list belongs to no plan; the three getters below turn that into 0.
const TLandData* TBlockList::MonthLand(int Code)
{
    TPlan* plan = GetPlanOf(this);
    return plan ? &plan->Periods().MonthsByCode(Code, 0)->Data().Land() : nullptr;
}

float TBlockList::MonthlyNArea(int Code)
{
    const TLandData* land = MonthLand(Code);
    return land ? land->NArea().Total() : 0;
}

// Amount over area gives a mean rate weighted by the area treated. A month without treated area
// gives 0 instead of a division by zero.
float TBlockList::MonthlyNRate(int Code)
{
    const TLandData* land = MonthLand(Code);
    return land && land->NArea().Total() > 0 ? land->NAmount().Total() / land->NArea().Total() : 0;
}

float TBlockList::MonthlyNResp(int Code)
{
    const TLandData* land = MonthLand(Code);
    return land && land->NAmount().Total() > 0 ? land->NResponse().Total() / land->NAmount().Total() : 0;
}

void TBlockList::SetMonthlyNArea(int Code, float Value)
{
    if (Value == MonthlyNArea(Code))
        return;
    // Rate and response are read before the month's applications are deleted, because the new ones
    // are to carry them on.
    const float rate = MonthlyNRate(Code);
    const float response = MonthlyNResp(Code);
    for (int i = 0; i < Count(); ++i) {
        TNitrogenList& nitrogen = Blocks(i)->Nitrogen();
        // Runs from the end, so a deletion does not shift the items still to be looked at.
        for (int j = nitrogen.Count() - 1; j >= 0; --j)
            if (nitrogen.Nitrogen(j)->MonthCode() == Code)
                nitrogen.DeleteItem(j);
    }
    TPlan* plan = GetPlanOf(this);
    const float grazed = plan ? FirstGrazeArea(plan->Periods(), Code) : 0;
    // The old applications are already gone at this point, so setting 0 clears the month.
    if (grazed == 0 || Value == 0)
        return;
    // Spreads the area by each block's grazing area. With 120 grazed, a value of 30 gives a share
    // of 0.25, and a block grazing 40 gets 10. A value above the grazed area is capped at a share
    // of 1.
    const float share = std::min(Value, grazed) / grazed;
    for (int i = 0; i < Count(); ++i) {
        TBlock* block = Blocks(i);
        const float area = FirstGrazeArea(block->Periods(), Code) * share;
        TNitrogen* nitrogen = block->Nitrogen().AddItem();
        nitrogen->SetArea(area);
        nitrogen->SetDate1(MonthStartDate(Code));
        // A rate or response of 0 means there was none to carry on, so the new application keeps
        // the one it was created with.
        if (rate > 0)
            nitrogen->SetRate(rate);
        if (response > 0)
            nitrogen->SetResponse(response);
    }
}

void TBlockList::SetMonthlyNRate(int Code, float Value)
{
    // A rate of 0 removes the month's applications instead of leaving them with nothing applied.
    if (Value == 0) {
        SetMonthlyNArea(Code, 0);
        return;
    }
    // Changes only applications already in the month; a block without one gets none.
    for (int i = 0; i < Count(); ++i) {
        const TNitrogenList& nitrogen = Blocks(i)->Nitrogen();
        for (int j = 0; j < nitrogen.Count(); ++j)
            if (nitrogen.Nitrogen(j)->MonthCode() == Code)
                nitrogen.Nitrogen(j)->SetRate(Value);
    }
}

void TBlockList::SetMonthlyNResp(int Code, float Value)
{
    for (int i = 0; i < Count(); ++i) {
        const TNitrogenList& nitrogen = Blocks(i)->Nitrogen();
        for (int j = 0; j < nitrogen.Count(); ++j)
            if (nitrogen.Nitrogen(j)->MonthCode() == Code)
                nitrogen.Nitrogen(j)->SetResponse(Value);
    }
}

// Utilisation is looked up by calendar month, but the grazing area that weights it by the full
// code with its year. A block without utilisation data counts as 0 and still carries its weight.
float TBlockList::AvgUtil(int Code)
{
    const int month = MonthOfCode(Code);
    return WeightedMean([=](TBlock& B) { return B.Utilisation() ? B.Utilisation()->ByMonth(month) : 0.0f; },
                        [=](TBlock& B) { return GrazeArea(B, Code, 0); }, 0);
}

float TBlockList::ControlledQuality(int Month) const
{
    return WeightedMean([=](TBlock& B) { return B.Pasture().ControlledQualM(Month); },
                        [](TBlock& B) { return B.Area(); }, 0);
}

// An empty result tells a month without a measurement from one with a measured cover of 0.
std::optional<float> TBlockList::MeasuredEndCover(int Code, int SubCode)
{
    TPlan* plan = GetPlanOf(this);
    if (!plan || !plan->Cover().Events().AnyByEndMonth(Code, SubCode))
        return std::nullopt;
    return plan->Cover().Events().CoverByEndMonth(Code, SubCode);
}

// A measured cover takes precedence over the modelled one.
float TBlockList::DisplayEndCover(int Code, int SubCode)
{
    if (const std::optional<float> measured = MeasuredEndCover(Code, SubCode))
        return *measured;
    TPlan* plan = GetPlanOf(this);
    return plan ? plan->Model().Periods().MonthsByCode(Code, SubCode)->Data().Pasture().FinishCover() : 0;
}

// Counts crops whose feed is of the conserved class and whose MonthCode2 is the given month. Crops
// with no feed set are left out.
float TBlockList::ConsDM(int Code) const
{
    float dm = 0;
    for (int i = 0; i < Count(); ++i) {
        const TCropList& crops = Blocks(i)->Crops();
        for (int j = 0; j < crops.Count(); ++j) {
            const TCrop* crop = crops.Crops(j);
            if (crop->Feed() && crop->Feed()->FeedClass() == fcConserved && crop->MonthCode2() == Code)
                dm += crop->UtilisedYieldDM();
        }
    }
    return dm;
}

float TBlockList::ConsValue() const
{
    float value = 0;
    for (int i = 0; i < Count(); ++i)
        value += Blocks(i)->Crops().ConservationValue();
    return value;
}

float TBlockList::ForageValue() const
{
    float value = 0;
    for (int i = 0; i < Count(); ++i)
        value += Blocks(i)->Crops().FeedCropValue();
    return value;
}

float TBlockList::GrainValue() const
{
    float value = 0;
    for (int i = 0; i < Count(); ++i)
        value += Blocks(i)->Crops().CashCropValue();
    return value;
}

float TBlockList::NCost() const
{
    float cost = 0;
    for (int i = 0; i < Count(); ++i)
        cost += Blocks(i)->Nitrogen().Cost();
    return cost;
}

float TBlockList::NitrogenCostByMonth(int Code) const
{
    float cost = 0;
    for (int i = 0; i < Count(); ++i)
        cost += Blocks(i)->Nitrogen().CostByMonth(Code);
    return cost;
}

int TBlockList::CropCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Blocks(i)->Crops().Count();
    return count;
}

int TBlockList::VisibleCropCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Blocks(i)->Crops().VisibleCount();
    return count;
}

// Treats the blocks' crop lists as one long list. With 3 crops in the first block and 2 in the
// second, index 4 becomes 1 in the second. A negative index or one past the end gives null.
TCrop* TBlockList::Crops(int Index) const
{
    for (int i = 0; i < Count() && Index >= 0; ++i) {
        const TCropList& crops = Blocks(i)->Crops();
        if (Index < crops.Count())
            return crops.Crops(Index);
        Index -= crops.Count();
    }
    return nullptr;
}

// Counts visible crops only, so an index here may mean a different crop from the same index in
// Crops.
TCrop* TBlockList::VisibleCrops(int Index) const
{
    for (int i = 0; i < Count() && Index >= 0; ++i) {
        TCropList& crops = Blocks(i)->Crops();
        const int visible = crops.VisibleCount();
        if (Index < visible)
            return crops.VisibleCrops(Index);
        Index -= visible;
    }
    return nullptr;
}

void TBlockList::ConvertCovers()
{
    TPlan* plan = GetPlanOf(this);
    if (!plan)
        return;
    TCoverEventList& events = plan->Cover().Events();
    for (int i = 0; i < FActualEndCoverTmp.ValidCount(); ++i) {
        const TMonthSingle* item = FActualEndCoverTmp.ValidItems(i);
        // Skips covers of 0 or less, and codes of fewer than six digits, since a code with its
        // year, such as 201210, has six.
        if (item->Value() <= 0 || item->MonthCode() <= 99999)
            continue;
        // Uses the event already on the sub-period's last day if there is one, so converting again
        // overwrites it instead of adding a second.
        TCoverEvent* event =
            events.FindOrCreateOn(static_cast<int>(SubPeriodEndDate(item->MonthCode(), item->SubCode())));
        event->SetAverageOnly(true);
        event->SetCover(item->Value());
    }
}

void TBlockList::DropAfter(int Code)
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->DropAfter(Code);
}

void TBlockList::DropBefore(int Code)
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->DropBefore(Code);
}

// Covers still waiting for conversion move with the blocks; otherwise they would become events in
// the old year.
void TBlockList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->MoveYear(Years);
    FActualEndCoverTmp.MoveYear(Years);
}

void TBlockList::DuplicateWrappedCrops()
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->Crops().DuplicateWrappedCrops();
}

void TBlockList::TouchAll()
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->Periods().Touch();
}

void TBlockList::RefreshSets()
{
    for (int i = 0; i < Count(); ++i)
        Blocks(i)->Periods().RefreshSets();
}

void TBlockList::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TTypedList::ReadStream(Stream);
    // Cleared for all versions, so covers from an earlier read do not remain when the file holds
    // none.
    FActualEndCoverTmp.Clear();
    if (v >= 6112 && v <= 6135) {
        for (int month = 1; month <= 12; ++month) {
            // The twelve values have no year, so each is placed in the first year that has that
            // month. The value is read even when no code is found, because skipping it would put
            // the rest of the stream out of step.
            const float cover = Stream.ReadSingle();
            if (const int code = FirstYearCode(Cal(), month))
                FActualEndCoverTmp.SetByCode(code, cover);
        }
    } else if (v >= 6136 && v <= 6383) {
        FActualEndCoverTmp.ReadStream(Stream);
    }
}

void TBlockList::WriteStream(TStream& Stream)
{
    TTypedList::WriteStream(Stream);
    // 6371 lies within the versions 6136 to 6383 for which ReadStream expects this array after the
    // list, so it must be written here and in this order.
    if (SaveAs6371)
        FActualEndCoverTmp.WriteStream(Stream);
}

// Looks through the blocks of all the farm's plans and stops at the first that passes, so Test may
// not be called for each block. A null farm gives false.
bool AnyBlockOfFarm(TFarm* Farm, const std::function<bool(TBlock&)>& Test)
{
    if (!Farm)
        return false;
    for (int i = 0; i < Farm->Plans().Count(); ++i) {
        const TBlockList& blocks = Farm->Plans().Plans(i)->Blocks();
        for (int j = 0; j < blocks.Count(); ++j)
            if (Test(*blocks.Blocks(j)))
                return true;
    }
    return false;
}
