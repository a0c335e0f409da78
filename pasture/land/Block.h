#pragma once

#include "core/calendar/MonthArray.h"
#include "core/calendar/UndoDaily.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoObjectPointer.h"
#include "livestock/Constraint.h"
#include "pasture/OverseerBlockFields.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Fertiliser.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/land/Paddock.h"

#include <functional>
#include <memory>

class TFarmPeriodList;
class TPasture;
class TPeriodList;
class TUtilisation;

// A named area of land in a plan. Its paddocks give it its area and starting
// cover; it has a pasture type, a utilisation schedule, a base pasture growth
// rate for every day, crops, nitrogen and fertiliser applications, feeding
// constraints and the inputs of an outside nutrient-budget model. Its periods
// gather, third by third and split at crop and nitrogen dates, its areas,
// growth and nitrogen for the plan.
class TBlock : public TFarmObject
{
public:
    // 15 paddocks of 100 ha in all; the farm's second pasture type (its only
    // one when it has one) and its schedule "100%"; under control, its share
    // of green not set yet.
    explicit TBlock(TUndoObject* AParent = nullptr);
    ~TBlock() override;

    QChar Code() const override { return QLatin1Char('B'); }
    // "[" the plan's caption "] " and the name.
    QString Caption() override;
    bool CanScale() override { return true; }
    // Any change makes the block's periods out of date first.
    void NotifyChange() override;

    TCropList& Crops() { return FCrops; }
    const TCropList& Crops() const { return FCrops; }
    TFertiliserList& Fertilisers() { return FFertilisers; }
    const TFertiliserList& Fertilisers() const { return FFertilisers; }
    TNitrogenList& Nitrogen() { return FNitrogen; }
    const TNitrogenList& Nitrogen() const { return FNitrogen; }
    TPaddockList& Paddocks() { return FPaddocks; }
    const TPaddockList& Paddocks() const { return FPaddocks; }
    TConstraintList& Constraints() { return FConstraints; }
    TOverseerBlockFields& Overseer() { return FOverseer; }
    // Its land figures, rebuilt by RunBlock1 when read out of date.
    TFarmPeriodList& Periods() const { return *FPeriods; }

    // The sum of the paddocks' areas, ha.
    float Area() const { return FPaddocks.Area(); }
    // "0 ha" from 10 ha, else "0.0 ha".
    QString AreaAsString() const;
    // The paddocks' area-weighted cover, kg DM per ha.
    float InitialCover() const { return FPaddocks.InitialCover(); }
    // A fraction 0 to 1. A change below 0.0005 is ignored; a value outside
    // 0 to 1 only notifies.
    float InitialControl() const { return FInitialControl.Value(); }
    void SetInitialControl(float Value);
    // Per cent; negative green means not set yet. A change below 0.05 or a
    // value outside 0 to 100 is ignored; a stem share below 0 afterwards
    // comes off the other of the two.
    float InitialPctGreen() const { return FInitialPctGreen.Value(); }
    void SetInitialPctGreen(float Value);
    float InitialPctDead() const { return FInitialPctDead.Value(); }
    void SetInitialPctDead(float Value);
    float InitialPctStem() const { return 100 - InitialPctGreen() - InitialPctDead(); }

    // The pasture type; std::runtime_error "Block ... has no Pasture Type."
    // for a block without one.
    TPasture& Pasture() const;
    // nullptr for a block without one.
    TPasture* PastureOrNull() const;
    void SetPasture(TPasture* Value);
    TUtilisation* Utilisation() const;
    void SetUtilisation(TUtilisation* Value);
    // Point the stored indexes at the farm's lists; an index that names no
    // item is refused as damaged.
    void ResolvePasture();
    void ResolveUtilisation();

    bool ControlPriority() const { return FCtrlPriority.Value(); }
    void SetControlPriority(bool Value) { FCtrlPriority.SetValue(Value); }
    QString PGRComment() const { return FPGRComment.Value(); }
    void SetPGRComment(const QString& Value) { FPGRComment.SetValue(Value); }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    // Set while the block is copied from another farm: its crops then keep
    // their feed indexes for the farm to resolve.
    bool Importing() const { return FImporting; }
    void SetImporting(bool Value) { FImporting = Value; }
    TBlock* ExtendTemplate() const { return FExtendTemplate; }
    void SetExtendTemplate(TBlock* Value) { FExtendTemplate = Value; }

    // The base growth rate, kg DM per ha a day: the mean over the days of the
    // month (SubCode 0) or third. Writing sets every day of it, the days
    // after keeping theirs; values within the growth rate's limits are
    // stored, any other only notifies.
    float GetPGRBase(int Code, int SubCode) const { return FPGRDaily.DailyByMonth(Code, SubCode); }
    void SetPGRBase(int Code, int SubCode, float Value);
    // The base rate scaled by the plan's modified over its adjusted rate, or
    // the plan's modified rate where it has no adjusted rate.
    float GetPGRModified(int Code, int SubCode);
    static float ModifiedRate(float Base, float PlanModified, float PlanAdjusted);
    // kg DM per ha over the display months; writing scales every display
    // month's rate in proportion (nothing while the total is 0).
    float AnnualPastureBase() const;
    void SetAnnualPastureBase(float Value);
    // The most the total may be written: past it a display month's rate
    // would pass the growth rate's limit (0 while the total is 0, which
    // does not scale).
    float LargestAnnualPastureBase() const;
    // The same with the modified rate.
    float AnnualPastureModified();
    // The top of the block's growth plot: the next ten above its largest
    // whole-month modified rate over the display months, at least 80.
    int PGRAxisRange();
    TDailySingle& PGRDaily() { return FPGRDaily; }

    // The hook of the period list: thirds of every run month, split where a
    // crop or an application starts and after it ends, each with the block's
    // areas, growth and nitrogen.
    void RunBlock1(TPeriodList* Sender);

    // Keeps the modified rates of every run month for an extension: the
    // three thirds where they differ, else one value for the month.
    void BeforeExtend();
    using TRateOf = std::function<float(int Code, int SubCode)>;
    // BeforeExtend with the rates of Rate.
    void KeepExtendPGR(const TRateOf& Rate);
    // After the run grew by Months months, a block with a template takes for
    // each new month the rates the template kept for the second-last such
    // month of its run, and copies of its crops and nitrogen.
    void Extend(int Months);
    // The rates, crops and nitrogen after (before) month Code go.
    void DropAfter(int Code);
    void DropBefore(int Code);
    void MoveYear(int Years);
    void CopyArraysByMonth(TBlock& /*Other*/) {}
    // Every paddock's area, every crop's area and map position and every
    // nitrogen application's area times Factor; the setters refuse what
    // they do not store (a negative area).
    void Scale(float Factor);

    // Identifier, name, growth rates (by third), pasture type, utilisation
    // schedule, control priority, crops, nitrogen, feeding constraints,
    // paddocks, initial control, green and dead, fertiliser, two reserved
    // integers, nutrient-budget inputs, growth-rate comment. Older layouts
    // are converted; the writer writes the current one in every save mode.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The rates of the run's first year of older files, by calendar month.
    void ReadOlderRates(TStream& Stream, int Values);
    // The plan's modified and adjusted rates of a month part.
    float PlanModified(int Code, int SubCode);
    float PlanAdjusted(int Code, int SubCode);
    // Fills the periods' land figures.
    void FillLandData(TFarmPeriodList& List);

    // Before every undoable part, so that a change made while the others
    // are being built finds it.
    std::unique_ptr<TFarmPeriodList> FPeriods;
    bool FExpanded = false;
    TCropList FCrops;
    TFertiliserList FFertilisers;
    TNitrogenList FNitrogen;
    TUndoSingle FInitialControl;
    TPaddockList FPaddocks;
    // Without a parent: the file's form of the rates, rebuilt for each write.
    TMonthSingleArray FPGROld;
    TDailySingle FPGRDaily;
    TUndoObjectPointer FPasture;
    TUndoObjectPointer FUtilisation;
    TUndoBoolean FCtrlPriority;
    TConstraintList FConstraints;
    TUndoSingle FInitialPctGreen;
    TUndoSingle FInitialPctDead;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
    TOverseerBlockFields FOverseer;
    TUndoString FPGRComment;
    bool FImporting = false;
    TBlock* FExtendTemplate = nullptr;
    // Made on first use, without a parent: kept for the next extension, no
    // change of the block.
    std::unique_ptr<TMonthSingleArray> FExtendPGR;
};
