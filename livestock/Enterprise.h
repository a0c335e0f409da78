#pragma once

#include "core/undo/FarmObject.h"
#include "livestock/Species.h"

#include <memory>

class TEntExclusions;
class TMobList;

// The livestock business of one species in a scenario: it owns the mobs of
// that species. A plan normally has one enterprise per species, named after
// it, but may hold several of one species.
class TEnterprise : public TFarmObject
{
public:
    explicit TEnterprise(TUndoObject* AParent = nullptr);
    ~TEnterprise() override;

    // "[", the plan's caption, "] " and the name.
    QString Caption() override;
    bool CanScale() override { return true; }
    QChar Code() const override { return QLatin1Char('E'); }

    TMobList& Mobs() const { return *FMobs; }
    TEntExclusions& Exclusions() const { return *FExclusions; }

    // Not stored: read back from the first mob.
    TSpecies Species() const { return FSpecies; }
    void SetSpecies(TSpecies Value) { FSpecies = Value; }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    bool Importing() const { return FImporting; }
    void SetImporting(bool Value) { FImporting = Value; }
    // 0 unassigned, 1 breeding, 2 finishing, 3 breeding and finishing,
    // 4 grazers or contract, 5 stud, 6 finishing bulls.
    int Category() const { return FCategory.Value(); }
    void SetCategory(int Value) { FCategory.SetValue(Value); }
    // Undone with the enterprise, but a change notifies nobody.
    bool VantoroShow() const { return FVantoroShow.Value(); }
    void SetVantoroShow(bool Value) { FVantoroShow.SetValue(Value); }

    // The identifier (files after 6302), the name, the mobs, the show flag
    // (after 6131), the category, exclusions and two reserved integers
    // (after 6305). The reserved areas of 6326 to 6404 are skipped and
    // written only for 6.3.71. The species is the first mob's.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

private:
    std::unique_ptr<TMobList> FMobs;
    TUndoBoolean FVantoroShow;
    TUndoInteger FCategory;
    std::unique_ptr<TEntExclusions> FExclusions;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
    TSpecies FSpecies = spSheep;
    bool FExpanded = false;
    bool FImporting = false;
};
