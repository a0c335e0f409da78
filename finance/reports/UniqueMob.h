#pragma once

#include <QString>

#include <memory>
#include <vector>

class TMob;
class TPlan;

// A mob matched across a farm's two scenarios by its enterprise's name and
// its own name: the Actual's mob and the Plan's, either of which may be
// missing. It owns neither.
class TUniqueMob
{
public:
    TUniqueMob(const QString& AEntName, const QString& AMobName) : FEntName(AEntName), FMobName(AMobName) {}

    TMob* ActualMob() const { return FActualMob; }
    void SetActualMob(TMob* Value) { FActualMob = Value; }
    TMob* TargetMob() const { return FTargetMob; }
    void SetTargetMob(TMob* Value) { FTargetMob = Value; }
    const QString& EntName() const { return FEntName; }
    const QString& MobName() const { return FMobName; }
    // The enterprise's name, ": " and the mob's.
    QString Name() const { return FEntName + QStringLiteral(": ") + FMobName; }

private:
    TMob* FActualMob = nullptr;
    TMob* FTargetMob = nullptr;
    QString FEntName;
    QString FMobName;
};

// The unique mobs of a farm, in the order first met.
class TUniqueMobList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TUniqueMob* UniqueMob(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    void Clear() { FList.clear(); }

    // The first of these two names exactly (letter case counts), else a new
    // one at the end.
    TUniqueMob* FindOrCreateByName(const QString& EntName, const QString& MobName);
    // Every mob of every enterprise of the scenario, in order, as its
    // Actual mob or its Plan mob by the scenario's kind; a later mob of the
    // same names replaces an earlier one. Nothing for no scenario.
    void FillFromFarm(TPlan* AFarm);

private:
    std::vector<std::unique_ptr<TUniqueMob>> FList;
};
