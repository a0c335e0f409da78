/*
 * Takes the model's place behind a farm document: it makes simple parts for farms and plans,
 * answers questions from values the test sets, and logs many of the calls by name. Constructing
 * the object installs it as the current farm services, so it has to exist before a farm that needs
 * its parts and outlive that farm.
 */
#pragma once

#include "core/farm/Farm.h"
#include "core/farm/FarmServices.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "core/tests/TestObjects.h"

#include <map>
#include <vector>

// A record of one number: stands for the farm's fixed-layout parts
// (dressing out, exclusions) in tests below the model that owns them.
class TTestRecord : public TFarmObject
{
public:
    using TFarmObject::TFarmObject;
    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value) { FNumber.SetValue(Value); }
    // Reads the number alone, without the base class's fields; WriteStream has to mirror this.
    void ReadStream(TStream& Stream) override { FNumber.ReadStream(Stream); }
    void WriteStream(TStream& Stream) override { FNumber.WriteStream(Stream); }

private:
    TUndoInteger FNumber{this};
};

// Services for tests of the farm document below the model libraries: every
// list part is a list of named numbers, every fixed part one number, and the
// services record the steps the farm asks of them.
class TTestFarmServices : public IFarmServices
{
public:
    // SetFarmServices hands back the services it replaces and the destructor reinstalls them, so
    // nested instances have to go in reverse order of their making.
    TTestFarmServices() : FPrevious(SetFarmServices(this)) {}
    ~TTestFarmServices() override { SetFarmServices(FPrevious); }
    // The installed pointer is this object's address; a copy would not be installed, yet its
    // destructor would still switch the services.
    TTestFarmServices(const TTestFarmServices&) = delete;
    TTestFarmServices& operator=(const TTestFarmServices&) = delete;

    std::vector<QString> Steps;
    bool Crops = false;
    std::pair<float, float> Covers{0, 0};
    std::map<int, float> GrowthRates;

    std::unique_ptr<TUndoObject> CreatePart(TFarmPart Part, TFarm& Farm) override
    {
        if (Part == fpDressingOut || Part == fpExclusions)
            return std::make_unique<TTestRecord>(&Farm);
        return MakeItemList(&Farm);
    }
    std::unique_ptr<TUndoObject> CreatePart(TPlanPart Part, TPlan& Plan) override
    {
        if (Part == ppCover || Part == ppOverseer)
            return std::make_unique<TTestRecord>(&Plan);
        return MakeItemList(&Plan);
    }
    void ClearFarm(TFarm&) override { Steps.push_back("ClearFarm"); }
    void SetDefault(TFarm& Farm, TFarmPart Part) override
    {
        Steps.push_back(QStringLiteral("SetDefault %1").arg(Part));
        // List parts get an item as their default. A fixed part is a TTestRecord, so the cast
        // gives null and just the step is logged.
        if (auto* list = dynamic_cast<TTestItemList*>(&Farm.Part(Part)))
            list->AddItem()->SetName(QStringLiteral("Default"));
    }
    void ReadOldMilkPriceYears(TFarm&, TStream& Stream) override
    {
        Steps.push_back("ReadOldMilkPriceYears");
        // The value is dropped, but reading it moves the stream four bytes on.
        Stream.ReadInt32();
    }
    void ConvertTarget(TFarm&) override { Steps.push_back("ConvertTarget"); }
    void EnsureAutoPrice(TFarm&) override { Steps.push_back("EnsureAutoPrice"); }
    void MoveScheduleLocalPrices(TFarm&) override { Steps.push_back("MoveScheduleLocalPrices"); }
    void AfterRead(TFarm&) override { Steps.push_back("AfterRead"); }
    bool AnyCrops(TFarm&) override { return Crops; }
    void ConvertOldPlans(TFarm&) override { Steps.push_back("ConvertOldPlans"); }
    // The unchecked cast relies on CreatePart making ppBlocks an item list.
    bool PlanHasContent(TPlan& Plan) override { return static_cast<TUndoList&>(Plan.Part(ppBlocks)).Any(); }
    void ClearPlan(TPlan&) override { Steps.push_back("ClearPlan"); }
    void AfterReadPlan(TPlan&) override { Steps.push_back("AfterReadPlan"); }
    // Counted apart, so touches do not appear among the logged steps.
    void TouchPlan(TPlan&) override { ++Touches; }
    void RefreshPlanSets(TPlan&) override { Steps.push_back("RefreshPlanSets"); }
    std::pair<float, float> ModelStartFinishCover(TPlan&) override { return Covers; }
    float MaxAdjustedGrowthRate(TPlan&, int MonthCode) override
    {
        // Using find leaves the map as it was: with just 201309 set to 45, asking for 201310 gives
        // 0 and adds no entry.
        const auto found = GrowthRates.find(MonthCode);
        return found == GrowthRates.end() ? 0 : found->second;
    }

    int Touches = 0;

private:
    IFarmServices* FPrevious;
};
