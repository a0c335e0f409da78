#pragma once

#include "core/undo/FarmObject.h"
#include "livestock/Enterprise.h"
#include "livestock/Species.h"

#include <cstdint>
#include <vector>

class TFarm;
class TMob;
class TMobEvent;

// A plan's enterprises. Files up to 5530 hold the mobs directly, and each is
// put into the enterprise of its species.
class TEnterpriseList : public TFarmList
{
public:
    explicit TEnterpriseList(TUndoObject* AParent = nullptr);

    TEnterprise* Enterprises(int Index) const;

    // A new enterprise named "Enterprise", else "Enterprise 2" and on;
    // notified.
    TEnterprise* AddItem() override;
    // The enterprise's mobs go first, one by one through its mob list.
    void DeleteItem(int Index) override;

    // The first enterprise of the species; else a new one named after it.
    TEnterprise* FindOrCreateEnterprise(TSpecies ASpecies);
    // The first of the species with exactly that name; else a new one.
    TEnterprise* FindOrCreateEnterprise1(const QString& AName, TSpecies ASpecies);
    TEnterprise* FindByName(const QString& AName) const;
    int CountBySpecies(TSpecies ASpecies) const;
    // The J-th (from 0) enterprise of the species; nullptr when none.
    TEnterprise* EnterpriseBySpecies(TSpecies ASpecies, int J) const;
    // The enterprise that a mob copied into this plan for next year belongs
    // in: the one holding a copy of a mob of the same list, else the one of
    // the same name and species, else the first of the species, else a new
    // one like the mob's.
    TEnterprise* FindEnterpriseFor(TMob* AMob);

    // The mobs of all enterprises, enterprise by enterprise.
    int MobCount() const;
    // nullptr beyond the last.
    TMob* Mob(int Index) const;
    // -1 for a mob of no enterprise here.
    int MobIndexOf(const TMob* AMob) const;

    // First matches in enterprise order; nullptr when none.
    TMob* FindMobByUniqueID(std::int32_t AID) const;
    TMob* FindMobByLongName(const QString& AName) const;
    TMob* FindMobByCorpCode(const QString& ACode) const;
    TMob* FindMobByCRSCodes(const QString& AEnterprise, const QString& AStockClass) const;
    TMobEvent* FindEventByCRSID(const QString& AID) const;
    // Among the mobs listed for the display range (TMob::Visible), by the
    // name each bears at the first display month; failing that, by the
    // enterprise's name, ": " and that name.
    TMob* FindMobByName(const QString& AName);

    // The wool shorn and the velvet cut by every enterprise's mobs over the
    // display range.
    float TotalWool() const;
    float TotalVelvet() const;

    // Every enterprise's result lists and every mob's event sets.
    void RefreshSets();
    // Every result list of every enterprise and mob out of date.
    void TouchAll();
    void TouchAllFinancial();
    // With supplements on the plan every mob's stock periods take their
    // share of the demand of all its mobs: a change of any mob's demand
    // marks every mob's stock and money periods out of date, with the
    // enterprises that gather them. Without supplements there is no share
    // and nothing is marked.
    void TouchDemandShares();
    // A change below reaches only the enterprises whose inputs it changed.
    void NotifyChange() override;
    // Every mob's dated data by whole years.
    void MoveYear(int Years);

    void ReadStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;
};

// Every mob of every enterprise of every scenario of the farm; none for no
// farm.
std::vector<TMob*> MobsOfFarm(TFarm* Farm);
