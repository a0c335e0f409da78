#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "pasture/land/Block.h"

#include <functional>
#include <memory>
#include <optional>

class TFarm;
class TLandData;

// A plan's blocks of land, and the plan-wide figures made of them: total
// area, starting pasture state, growth rates and nitrogen by month. The
// growth rate comes in four forms: the base rate each block is given; the
// mean of the base rates weighted by area (base, and scaled, the same
// figure); the mean weighted by the area left for grazing beside the crops
// (adjusted); and the rate the pasture model realised (modified).
class TBlockList : public TTypedList<TBlock, TFarmList>
{
public:
    explicit TBlockList(TUndoObject* AParent = nullptr);
    ~TBlockList() override;

    TBlock* Blocks(int Index) const { return Items(Index); }
    // The first block of exactly this name; nullptr when none.
    TBlock* FindByName(const QString& Name) const;
    // A block named "Block", "Block 2", ..., given the plan's initial cover.
    TBlock* AddItem() override;

    // The blocks' hectares. Writing rescales every block's paddocks in
    // proportion, or shares the area equally among blocks of no area; a
    // change below 0.05 ha does nothing.
    float TotalArea() const;
    void SetTotalArea(float Value);

    // The starting state, weighted by each block's grazing area in the first
    // display month. Without blocks the initial cover is the one last set;
    // without grazing area it is 0 for one block and the first block's for
    // more. Writing gives every block the value unless it differs from the
    // mean by less than 0.5 (cover), 0.0005 (control) or 0.05 (per cent);
    // without blocks it only notifies.
    float InitialCover();
    void SetInitialCover(float Value);
    // 1 without grazing area.
    float InitialControl();
    void SetInitialControl(float Value);
    // 0 without grazing area.
    float InitialPctGreen();
    void SetInitialPctGreen(float Value);
    float InitialPctDead();
    void SetInitialPctDead(float Value);
    float InitialPctStem() { return 100 - InitialPctGreen() - InitialPctDead(); }

    // The blocks' base rates of a month part weighted by area (base,
    // scaled) or by grazing area (adjusted); 0 without weight. Writing v
    // scales every block's rate by v over the mean, or sets every block to v
    // while the mean is 0.
    float PGRBase(int Code, int SubCode) const;
    void SetPGRBase(int Code, int SubCode, float Value);
    float PGRScaled(int Code, int SubCode) const;
    void SetPGRScaled(int Code, int SubCode, float Value);
    float PGRAdjusted(int Code, int SubCode);
    void SetPGRAdjusted(int Code, int SubCode, float Value);
    // The most a mean of Mean (one of the three above) may be written: past
    // it a block's rate would pass the growth rate's limit.
    float LargestPGRMean(int Code, int SubCode, float Mean) const;
    // The rate the pasture model realised per grazed hectare a day, read
    // from the model's periods of the month part (which runs the model when
    // they are out of date); 0 outside a plan.
    float PGRModified(int Code, int SubCode);
    // What the model run hands over, and its start: the adjusted rate of
    // every third of every run month.
    void SetPGRModified(int Code, int SubCode, float Value);
    void ResetPGRModified();
    // The rates handed over; nullptr before the first.
    const TMonthSingleArray* PGRModifiedHandedOver() const { return FPGRModified.get(); }
    // kg DM per ha over the display months; writing scales every display
    // month's mean in proportion (nothing while the total is 0).
    float AnnualPastureBase() const;
    void SetAnnualPastureBase(float Value);
    float AnnualPastureAdjusted();
    void SetAnnualPastureAdjusted(float Value);
    // The most a total of Total (either of the two above) may be written:
    // past it a block's rate in a display month would pass the growth
    // rate's limit (0 while the total is 0, which does not scale).
    float LargestAnnualPasture(float Total) const;
    float AnnualPastureModified();

    // The plan's nitrogen of a month: hectares applied, kg N per ha and kg
    // DM per kg N. Writing the area replaces the month's applications by one
    // on the first of the month on each block's grazing area, in proportion
    // up to all of it, at the month's rate and response (0 removes them).
    // Writing the rate (response) sets every application of the month; a
    // rate of 0 removes them.
    float MonthlyNArea(int Code);
    void SetMonthlyNArea(int Code, float Value);
    float MonthlyNRate(int Code);
    void SetMonthlyNRate(int Code, float Value);
    float MonthlyNResp(int Code);
    void SetMonthlyNResp(int Code, float Value);

    // The blocks' utilisation % of the calendar month, weighted by grazing
    // area; 0 without grazing area.
    float AvgUtil(int Code);
    // MJ ME per kg DM of the blocks' controlled pasture in calendar month
    // Month, weighted by area; 0 without area.
    float ControlledQuality(int Month) const;
    // The cover measured on the last day of the month part, when there is
    // an assessment that day.
    std::optional<float> MeasuredEndCover(int Code, int SubCode);
    // The cover at the end of the month part, kg DM per ha: measured when
    // assessed that day, else the pasture model's finishing cover.
    float DisplayEndCover(int Code, int SubCode);
    // kg DM utilised of the conservation crops harvested in the month.
    float ConsDM(int Code) const;
    // Dollars: the cash value of conservation, feed and cash crops, and the
    // cost of nitrogen, over all blocks.
    float ConsValue() const;
    float ForageValue() const;
    float GrainValue() const;
    float NCost() const;
    // The nitrogen cost of the applications made in the month.
    float NitrogenCostByMonth(int Code) const;

    bool AnyCrops() const { return CropCount() > 0; }
    int CropCount() const;
    int VisibleCropCount() const;
    // The Index-th crop (visible crop) counting through the blocks in order;
    // nullptr past the last.
    TCrop* Crops(int Index) const;
    TCrop* VisibleCrops(int Index) const;

    // The end-of-month covers read from files of 6112 to 6383.
    TMonthSingleArray& ActualEndCoverTmp() { return FActualEndCoverTmp; }
    // Each kept cover above 0 of a real month becomes the plan's cover event
    // on the end day of its month part, an average-only cover of that value.
    void ConvertCovers();

    void DropAfter(int Code);
    void DropBefore(int Code);
    // Also moves the kept end covers.
    void MoveYear(int Years);
    // Every block's crops over the year end, doubled.
    void DuplicateWrappedCrops();
    void TouchAll();
    void RefreshSets();

    // The blocks; then, for files of 6112 to 6135, twelve end covers by
    // calendar month, for 6136 to 6383 the end covers as a month array,
    // which only the 6.3.71 layout writes.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    // Name, rates, pasture, control priority, crops and constraints.
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 1 + 4 + 4; }

private:
    using TBlockValue = std::function<float(TBlock&)>;
    // Sum of Value times Weight over Sum of Weight; Empty when the weights
    // are not positive.
    float WeightedMean(const TBlockValue& Value, const TBlockValue& Weight, float Empty) const;
    // Every block's rate of the month part scaled by Value over Mean, or
    // set to Value while Mean is not positive.
    void ScaleRates(int Code, int SubCode, float Value, float Mean);
    // The block's mean daily grazing area over the month part, and in the
    // first period of the month.
    static float GrazeArea(TBlock& Block, int Code, int SubCode);
    static float FirstGrazeArea(TFarmPeriodList& Periods, int Code);
    // The weight of the starting state: grazing area in the first display
    // month.
    float StartWeight(TBlock& Block);
    // The plan's land figures of the month.
    const TLandData* MonthLand(int Code);

    TMonthSingleArray FActualEndCoverTmp;
    float FInitialCover = 0;
    // Made on the first hand-over, without a parent: model results, no
    // change of the plan.
    std::unique_ptr<TMonthSingleArray> FPGRModified;
};

// Whether some block of some plan of the farm passes Test; false outside a
// farm.
bool AnyBlockOfFarm(TFarm* Farm, const std::function<bool(TBlock&)>& Test);
