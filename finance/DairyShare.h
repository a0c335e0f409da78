#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

#include <array>
#include <memory>

// One line's split between the sharemilker and the farm owner.
class TShareItem : public TUndoObject
{
public:
    explicit TShareItem(TUndoObject* AParent = nullptr);

    // The sharemilker's share, % from 0 to 100.
    float Milker() const { return FMilker.Value(); }
    // Below 0, or not a number, becomes 0; above 100 becomes 100.
    void SetMilker(float Value);
    // The owner's share: the rest.
    float Farmer() const { return 100 - Milker(); }
    void SetFarmer(float Value) { SetMilker(100 - Value); }
    void Clear() { SetMilker(0); }

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FMilker;
};

// A sharing scheme: how a dairy farm's income, costs and capital are split
// between the owner and a sharemilker, line by line. Lines are stored in
// one order (ByIndex) and shown in another (ByDisplayIndex); the three
// reserve lines are never shown.
class TDairyShare : public TFarmObject
{
public:
    static constexpr int LineCount = 43;
    static constexpr int DisplayCount = 40;

    explicit TDairyShare(TUndoObject* AParent = nullptr);
    ~TDairyShare() override;

    QChar Code() const override { return QLatin1Char('^'); }
    // Some plan of the farm shares by this scheme.
    bool IsInUse() override;
    // Every plan of the farm drops its financial results after the change
    // is passed on.
    void NotifyChange() override;

    int Count() const { return LineCount; }
    // The line at a storage (display) position; Default outside 0 to 42 (0
    // to 39).
    TShareItem* ByIndex(int Index, TShareItem* Default = nullptr) const;
    TShareItem* ByDisplayIndex(int Index, TShareItem* Default = nullptr) const;
    // Some line gives the sharemilker a share.
    bool Any() const;
    void Clear();

    bool IsCurrent() const { return FIsCurrent.Value(); }
    void SetIsCurrent(bool Value) { FIsCurrent.SetValue(Value); }

    TShareItem& MilkIncome() const { return Line(0); }
    TShareItem& CalfIncome() const { return Line(1); }
    TShareItem& FeedIncome() const { return Line(2); }
    TShareItem& CropIncome() const { return Line(3); }
    TShareItem& GrazeIncome() const { return Line(4); }
    TShareItem& SellStockIncome() const { return Line(5); }
    TShareItem& HealthCost() const { return Line(6); }
    TShareItem& AICost() const { return Line(7); }
    TShareItem& ShedCost() const { return Line(8); }
    TShareItem& InterestStock() const { return Line(9); }
    TShareItem& InterestFeed() const { return Line(10); }
    TShareItem& NitrogenCost() const { return Line(11); }
    TShareItem& ForageCost() const { return Line(12); }
    TShareItem& ConsCost() const { return Line(13); }
    TShareItem& CashCropCost() const { return Line(14); }
    TShareItem& RegrassCost() const { return Line(15); }
    TShareItem& GrazeCost() const { return Line(16); }
    TShareItem& BoughtFeed() const { return Line(17); }
    TShareItem& BuyStock() const { return Line(18); }
    TShareItem& CapValStock() const { return Line(19); }
    TShareItem& CapValCrop() const { return Line(20); }
    TShareItem& Wages() const { return Line(21); }
    TShareItem& MgtWage() const { return Line(22); }
    TShareItem& Electricity() const { return Line(23); }
    TShareItem& CalfFeed() const { return Line(24); }
    TShareItem& RunOffLease() const { return Line(25); }
    TShareItem& RunOffAdj() const { return Line(26); }
    TShareItem& Fertiliser() const { return Line(27); }
    TShareItem& Irrigation() const { return Line(28); }
    TShareItem& WeedAndPest() const { return Line(29); }
    TShareItem& Vehicles() const { return Line(30); }
    TShareItem& Fuel() const { return Line(31); }
    TShareItem& RMBuildings() const { return Line(32); }
    TShareItem& RMPlant() const { return Line(33); }
    TShareItem& Freight() const { return Line(34); }
    TShareItem& Admin() const { return Line(35); }
    TShareItem& Insurance() const { return Line(36); }
    TShareItem& ACC() const { return Line(37); }
    TShareItem& Rates() const { return Line(38); }
    TShareItem& Depreciation() const { return Line(39); }

    // The name, the sharemilker's share of lines 0 to 20, of lines 21 to 42
    // (files after 6336), then IsCurrent.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TShareItem& Line(int Index) const { return *FLines[static_cast<std::size_t>(Index)]; }

    std::array<std::unique_ptr<TShareItem>, LineCount> FLines;
    TUndoBoolean FIsCurrent;
};

// A farm's sharing schemes; a farm always holds at least "No Sharing".
class TDairyShareList : public TTypedList<TDairyShare, TFarmList>
{
public:
    explicit TDairyShareList(TUndoObject* AParent = nullptr);

    // A scheme named "Sharing Scheme", "Sharing Scheme 2", ...
    TDairyShare* AddItem() override;
    // A scheme named "No Sharing".
    TDairyShare* AddDefaultScheme();
    // The scheme at Index, after adding the default scheme to an empty list.
    TDairyShare* Shares(int Index);

protected:
    qint64 MinItemBytes() const override;
};
