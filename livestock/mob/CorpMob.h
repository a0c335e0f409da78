#pragma once

#include "core/undo/FarmObject.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"

// The fields of a corporate stock-recording system's mob record.
struct TCorpMobFields
{
    std::int32_t MobId = 0;
    QString MobCode;
    bool MobOnAgistment = false;
    QString MobAgistedFrom;
    // "F", "M", "N" or "X".
    QString MobSex;
    // The year of birth; "X" for mixed ages.
    QString MobYearBorn;
    QString MobDescription;
    // "Beef Cattle", "Dairy Cattle", "Deer"; any other text is sheep.
    QString MobType;
    QString MobCategory;
    QString MobSubCategory;
    QString MobItemCode;
    std::int32_t MobTally = 0;
    TDateTime MobEventDate = 0;
};

// A copy of a corporate stock-recording system's mob that was merged into a
// model mob: later imports find the model mob by its code.
class TCorpMob : public TFarmObject
{
public:
    explicit TCorpMob(TUndoObject* AParent = nullptr);

    // Sets every field, undoably.
    void SetMob(const TCorpMobFields& Fields);

    std::int32_t MobId() const { return FMobId.Value(); }
    QString MobCode() const { return FMobCode.Value(); }
    bool MobOnAgistment() const { return FMobOnAgistment.Value(); }
    QString MobAgistedFrom() const { return FMobAgistedFrom.Value(); }
    QString MobSex() const { return FMobSex.Value(); }
    QString MobYearBorn() const { return FMobYearBorn.Value(); }
    QString MobDescription() const { return FMobDescription.Value(); }
    std::int32_t MobTally() const { return FMobTally.Value(); }
    QString MobType() const { return FMobType.Value(); }
    QString MobCategory() const { return FMobCategory.Value(); }
    QString MobSubCategory() const { return FMobSubCategory.Value(); }
    QString MobItemCode() const { return FMobItemCode.Value(); }
    TDateTime MobEventDate() const { return FMobEventDate.Value(); }

    // By the type, compared exactly.
    TSpecies Species() const;
    // By the sex code and the species. A neuter dairy record is a (beef)
    // steer; a neuter deer record, and any other code, read as a ewe.
    TSexType Sex() const;
    bool MixedAge() const { return MobYearBorn() == QStringLiteral("X"); }
    // ASex is the record's sex or the mixed sex of its species.
    bool IsCompatibleWithSex(TSexType ASex) const;

    // The name, the identifier, the code, the agistment flag, the texts up
    // to the item code, then the tally and the date.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FMobId;
    TUndoString FMobCode;
    TUndoBoolean FMobOnAgistment;
    TUndoString FMobAgistedFrom;
    TUndoString FMobSex;
    TUndoString FMobYearBorn;
    TUndoString FMobDescription;
    TUndoInteger FMobTally;
    TUndoString FMobType;
    TUndoString FMobCategory;
    TUndoString FMobSubCategory;
    TUndoString FMobItemCode;
    TUndoDate FMobEventDate;
};

// The corporate mob records of a mob.
class TCorpMobList : public TFarmList
{
public:
    explicit TCorpMobList(TUndoObject* AParent = nullptr);

    // A new record, added undoably.
    TCorpMob* Add();
    TCorpMob* Mobs(int Index) const { return static_cast<TCorpMob*>(Items(Index)); }
    // Some record's code is exactly AMobCode (case counts).
    bool ContainsCode(const QString& AMobCode) const;

protected:
    qint64 MinItemBytes() const override;
};
