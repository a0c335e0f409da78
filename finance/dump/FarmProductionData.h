#pragma once

#include <QString>

#include <memory>
#include <vector>

class TMob;
class TPlan;

// One line of a plan's production: kg of a product (or a species' or the
// farm's total) on hand at the start of the displayed months, what left and
// came through weaning, purchases, sales and transfers, and what was on hand
// at their end.
class TFarmProductionRow
{
public:
    bool IsHeading() const { return FIsHeading; }
    void SetIsHeading(bool Value) { FIsHeading = Value; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    bool DeleteMe() const { return FDeleteMe; }
    void SetDeleteMe(bool Value) { FDeleteMe = Value; }
    // 1 sheep, 2 beef, 3 deer, 4 dairy.
    int Group() const { return FGroup; }
    void SetGroup(int Value) { FGroup = Value; }

    float Open = 0;
    float WeanOut = 0;
    float WeanIn = 0;
    float Buy = 0;
    float Sell = 0;
    float TrOut = 0;
    float TrIn = 0;
    float Close = 0;

    // What the mobs added: what closed or left less what opened or came in.
    float Net() const { return Close + Sell + WeanOut + TrOut - Open - Buy - WeanIn - TrIn; }
    // All eight amounts 0.
    bool Empty() const;

private:
    bool FIsHeading = false;
    QString FCaption;
    bool FDeleteMe = false;
    int FGroup = 0;
};

// What a plan's livestock produced over the displayed months, by species and
// product (carcass, wool, velvet), in kg, with the net totals the model
// summary reports. Mobs grazed off the farm do not count.
class TFarmProductionData
{
public:
    // Rebuilds the rows and totals; rows without amounts are pruned.
    void Build(TPlan& APlan);

    int RowCount() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to RowCount - 1.
    const TFarmProductionRow& Rows(int Index) const { return *FList.at(static_cast<std::size_t>(Index)); }
    // The last row; nullptr without rows.
    const TFarmProductionRow* GrandTotal() const { return FList.empty() ? nullptr : FList.back().get(); }

    float TotWool() const { return FTotWool; }
    float TotVelvet() const { return FTotVelvet; }
    float TotMeat() const { return FTotMeat; }
    float TotMilk() const { return FTotMilk; }
    float TotSheepMeat() const { return FTotSheepMeat; }
    float TotBeefMeat() const { return FTotBeefMeat; }
    float TotDeerMeat() const { return FTotDeerMeat; }

private:
    void Clear();
    TFarmProductionRow& AddRow(const QString& Caption, int Group, bool IsHeading);
    void AddMob(TMob& Mob);
    void PruneRows();

    std::vector<std::unique_ptr<TFarmProductionRow>> FList;
    float FTotWool = 0;
    float FTotVelvet = 0;
    float FTotMeat = 0;
    float FTotMilk = 0;
    float FTotSheepMeat = 0;
    float FTotBeefMeat = 0;
    float FTotDeerMeat = 0;
};
