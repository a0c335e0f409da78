#pragma once

#include "core/calendar/PeriodList.h"
#include "core/undo/FarmObject.h"
#include "livestock/Mob.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// "This Version of Ruvelo does not support Dairy mobs."
QString DairyMobsMessage();

// An enterprise's mobs, each of its species' class. Deleting a mob takes
// the links of the other mobs to it along; reading finishes the links
// between the mobs once all are read.
class TMobList : public TFarmList
{
public:
    explicit TMobList(TUndoObject* AParent = nullptr);

    TMob* Mobs(int Index) const { return static_cast<TMob*>(Items(Index)); }
    TMob* GetMob(int Index) const { return Mobs(Index); }

    // A new mob of the species' class, added undoably and notified. A dairy
    // mob is refused (std::invalid_argument with DairyMobsMessage), and
    // nothing is added.
    TMob* AddSpeciesItem(TSpecies ASpecies);
    // Mobs are made by species: std::logic_error.
    TUndoObject* AddItem() override;
    TUndoObject* InsertItem(int Index) override;
    // The mob goes with every reference to it: the plan's feeding
    // constraints of it (those of later mobs move down a place), the other
    // ends of its transfers, the ageing links and calving destinations of
    // the other mobs.
    void DeleteItem(int Index) override;

    // The mobs listed for the display range (TMob::Visible), in list order;
    // GetVisibleMob is nullptr past the last.
    int VisibleCount() const;
    TMob* GetVisibleMob(int Index) const;
    // All of them at once, for a caller that walks them.
    std::vector<TMob*> VisibleMobs() const;

    // The enterprise's totals over the display range: the sheep mobs'
    // shearing cost and wool income, the deer mobs' velvet income and
    // velveting cost, every mob's store-sale income, purchase cost and
    // works-sale income, the head sold to works and their mean carcass
    // weight (0 when none is), the wool shorn and velvet cut.
    float ShearCost() const;
    float WoolIncome() const;
    float VelvetIncome() const;
    float VelvetingCost() const;
    float StoreIncome() const;
    float PurchaseCost() const;
    float WorksIncome() const;
    std::int32_t WorksNumber() const;
    float WorksMeanCwt() const;
    float TotalWool() const;
    float TotalVelvet() const;
    // The mobs' capital value at the start or end of the display range.
    float CapitalValue(TPeriodPos When) const;

    // Deletes, in list order, every mob that CanBeDeleted.
    void DeleteEmptyMobs();
    // Every mob's dated data by whole years.
    void MoveYear(int Years);
    // Every arrival by transfer takes its price from its source again.
    void UpdateTransferPrices();
    // Every mob's money by month out of date.
    void TouchAllFinancial();

    // The first mob whose name in force at ACode is AName; nullptr when none.
    TMob* FindByName(const QString& AName, int ACode) const;
    // The first mob whose names over the run, joined, are AName.
    TMob* FindByExtendedName(const QString& AName) const;
    // The first mob whose name over the display range is AName.
    TMob* MobByName(const QString& AName) const;
    TMob* FindByCorpCode(const QString& AMobCode) const;
    TMob* FindByUniqueID(std::int32_t AID) const;
    // The mob grazed on or off for the farm with the TM1 code at the month;
    // a new one named by the code and the farm when none is.
    TMob* FindOrCreateGrazingMobByFarm(const QString& AFarmName, int AMonthCode, int ATM1Code,
                                       TOwnership AOwnership, bool AExternal);
    // Clears the list, then adds the name of every mob of a single age.
    void FindAgeingMobs(QStringList& Names) const;
    // Adds (the list is not cleared) the qualified name of every other mob
    // named at MCode that fits AMob: with Offspring, one that can be weaned
    // at the end of month MCode; without, one whose class is like AMob's.
    // A mob whose name at MCode an earlier mob of the list bears is left
    // out: a transfer naming it would find that one.
    void FindLikeMobs(TMob* AMob, QStringList& Names, bool InclFarm, bool InclEnt, int MCode,
                      bool Offspring) const;

    // A count of the mobs, then each as its species byte and its record; a
    // dairy mob is refused. After reading, the links to the mobs aged from
    // are resolved, those of the old born-to form turned into weaning
    // destinations, and links that lead round in a circle broken.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;

private:
    // An older file's link from offspring to their dams' mob becomes the
    // weaning destination of the dams' matings weaned this year.
    void ConvertBornLink(TMob& Mob);
    void BreakAgeingCircles();
};
