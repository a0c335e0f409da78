#pragma once

#include "core/undo/UndoValues.h"
#include "livestock/Species.h"

#include <cstdint>

// The sexes of the livestock model, stored as one byte. Each species has its
// own, and a mixed sex for mobs of both.
enum TSexType : std::uint8_t
{
    sxEwe,
    sxRam,
    sxWether,
    sxHeifer,
    sxBull,
    sxSteer,
    sxHind,
    sxStag,
    sxMixedSheep,
    sxMixedBeef,
    sxMixedDeer,
    sxDairyHeifer,
    sxDairyBull,
    sxMixedDairy
};

inline constexpr int SexCount = 14;

enum TSexKind : std::uint8_t
{
    skFemale,
    skMale,
    skNeuter,
    skMixed
};

// The name, species and kind of a sex ordinal; an ordinal outside the table
// has an empty name, sheep, and no kind.
QString SexName(int Sex);
TSpecies SexSpecies(int Sex);
bool SexIsKind(int Sex, TSexKind Kind);

// An undoable holder of one sex, kept by a mob class. In a stream a sex is one
// byte, its ordinal.
class TSexObject : public TUndoObject
{
public:
    explicit TSexObject(TUndoObject* AParent = nullptr);

    TSexType Sex() const { return static_cast<TSexType>(FSex.Value()); }
    void SetSex(TSexType Value) { FSex.SetValue(Value); }

    QString Name() const { return SexName(FSex.Value()); }
    TSpecies Species() const { return SexSpecies(FSex.Value()); }
    bool IsFemale() const { return SexIsKind(FSex.Value(), skFemale); }
    bool IsMale() const { return SexIsKind(FSex.Value(), skMale); }
    bool IsNeuter() const { return SexIsKind(FSex.Value(), skNeuter); }
    bool IsMixed() const { return SexIsKind(FSex.Value(), skMixed); }

    // Whether animals of this sex and of Other may stand for each other:
    // equal sexes, a mixed sex on either side, or males and neuters. Species
    // are not compared.
    bool IsLike(TSexType Other) const;

    // Refuses a sex ordinal outside the table as a damaged file.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoByte FSex;
};
