#pragma once

#include <QString>

#include <array>

class TEnterprise;
class TFarm;
class TMob;

// Builds the standard farm and the fifteen standard livestock enterprises
// from built-in data, so that a realistic model stands with no user input.
// It changes only the farm it is given and keeps nothing between calls but
// the month its last enterprise's mobs were named from.
class TFarmGenerator
{
public:
    static constexpr int StandardEnterpriseCount = 15;

    // Replaces the farm's content with the standard farm: July 2012 on,
    // long-term, named "Farm" by default, the farm defaults, two monthly
    // grazing contracts for dairy heifers, and in the Plan the first price
    // schedule and one 100 ha block. It holds no enterprises. The farm
    // announces one change, at the end.
    void FillStandardFarm(TFarm& Farm);
    // Adds standard enterprise Index (0 to 14) to the farm's Actual, else
    // Plan, scaled from its base size to Count head. An index outside 0 to
    // 14 adds an empty, unnamed enterprise.
    TEnterprise* AddStandardEnterprise(TFarm& Farm, int Index, int Count);
    // Scales every mob's opening, acquisitions, number rules and matings by
    // Factor; each kind of death keeps its year's total times Factor,
    // rounded half to even.
    static void ScaleEnterprise(TEnterprise& Enterprise, float Factor);

    // The enterprise's name as built, its base size in head; empty and 0
    // outside 0 to 14.
    static QString StandardEnterpriseName(int Index);
    static int StandardBaseCount(int Index);

    // The twelve whole-month base growth rates of the standard block, kg DM
    // per ha a day, from July.
    static const std::array<float, 12>& StandardGrowthRates();

private:
    void Build(TEnterprise& Enterprise, int Index);
    static void TakeOtherMobsKind(TMob& Mob);

    int FStartCode = 0;
};
