#pragma once

#include "core/undo/UndoValues.h"
#include "livestock/BreedObject.h"
#include "livestock/SexObject.h"

#include <cstdint>

// The corporate client's stock category of a mob, stored as one byte.
enum TTarnwickCategory : std::uint8_t
{
    tcFlock,
    tcExotic,
    tcBeef,
    tcDairy,
    tcRed,
    tcWapiti,
    tcOther
};

inline constexpr int TarnwickCategoryCount = 7;

// What a mob class asks of the mob that owns it: the mob caches mature live
// weights derived from its class and must forget them when the class changes.
class IMobClassOwner
{
public:
    virtual void TouchMatureLwts() = 0;

protected:
    ~IMobClassOwner() = default;
};

// What a mob is: dam and sire breed, sex, corporate category and breeding
// flag, with the weights and scalers the animal model derives from them.
class TMobClass : public TUndoObject
{
public:
    explicit TMobClass(TUndoObject* AParent = nullptr);

    // The holders; the values are changed through them.
    TBreedObject* DamBreed() { return &FDamBreed; }
    TBreedObject* SireBreed() { return &FSireBreed; }
    TSexObject* Sex() { return &FSex; }
    const TBreedObject& DamBreed() const { return FDamBreed; }
    const TBreedObject& SireBreed() const { return FSireBreed; }
    const TSexObject& Sex() const { return FSex; }

    TTarnwickCategory Category() const { return static_cast<TTarnwickCategory>(FCategory.Value()); }
    void SetCategory(TTarnwickCategory Value) { FCategory.SetValue(Value); }
    bool IsBreeding() const { return FIsBreeding.Value(); }
    void SetIsBreeding(bool Value) { FIsBreeding.SetValue(Value); }

    // The sire's name for a pure breed, else "sire x dam" in short names
    // (Suff x Rom).
    QString BreedAsString() const;
    float FleeceScaler() const;
    float LambPctScaler() const;
    // Whether either parent is of the dairy-cross breed.
    bool IsDairy() const;
    // The mature weight of the class's animals, with hybrid vigour for
    // crossbred sheep.
    float MatureWtUnadjusted() const;
    // The mature weight of the class's females, with the same hybrid vigour.
    float MatureWtFemaleUnadjusted() const;

    // Whether a mob of Other may stand for a mob of this class: a female one
    // takes female or mixed mobs, a male or neuter one any but female mobs, a
    // mixed one any mob. Species are not compared.
    bool IsLike(const TMobClass& Other) const;

    // The category by the sex's species (deer: wapiti when either parent is
    // wapiti, else red; dairy keeps its category), then not breeding.
    void SetDefaultCategory();

    // After the usual notification, asks the owning mob to forget its cached
    // mature weights. std::bad_cast when the owner is not a mob.
    void NotifyChange() override;

    // Files of version 6131 or earlier end after the sex and get the default
    // category. An ordinal outside its table is refused as a damaged file.
    void ReadStream(TStream& Stream) override;
    // The part after the sex: the category and the breeding flag, or the
    // default category for files of version 6131 or earlier. A mob reads its
    // class in parts, with its own fields between them.
    void ReadCategory(TStream& Stream);
    void WriteStream(TStream& Stream) override;

private:
    // 1.05 for crossbred sheep, else 1.
    float HybridVigour() const;

    TBreedObject FDamBreed;
    TBreedObject FSireBreed;
    TSexObject FSex;
    TUndoByte FCategory;
    TUndoBoolean FIsBreeding;
};
