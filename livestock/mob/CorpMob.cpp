/*
 * Keeps a mob record of text codes, a tally and a date in undo fields, filled by SetMob or from a
 * stream, and translates its texts into the program's species and sex. Sex relies on Species,
 * because one code letter stands for a different sex type in each species. The list holds such
 * records and finds them by mob code.
 */
#include "livestock/mob/CorpMob.h"

#include "core/stream/Stream.h"

#include <array>

namespace {

// The sexes of the codes "F", "M", "N", "X" by species.
constexpr std::array<std::array<TSexType, 4>, SpeciesCount> SexByCode = {{
    {sxEwe, sxRam, sxWether, sxMixedSheep},
    {sxHeifer, sxBull, sxSteer, sxMixedBeef},
    {sxHind, sxStag, sxEwe, sxMixedDeer},
    {sxDairyHeifer, sxDairyBull, sxSteer, sxMixedDairy},
}};

// Indexed by the species' value, like the rows of SexByCode, so both must follow the order of
// TSpecies.
constexpr std::array<TSexType, SpeciesCount> MixedSex = {sxMixedSheep, sxMixedBeef, sxMixedDeer,
                                                         sxMixedDairy};

// The record's name count, identifier, agistment flag, nine text counts,
// tally and date.
constexpr qint64 MinCorpMobBytes = 4 + 4 + 1 + 9 * 4 + 4 + 4 + 8;

} // namespace

TCorpMob::TCorpMob(TUndoObject* AParent)
    : TFarmObject(AParent), FMobId(this), FMobCode(this), FMobOnAgistment(this), FMobAgistedFrom(this),
      FMobSex(this), FMobYearBorn(this), FMobDescription(this), FMobTally(this), FMobType(this),
      FMobCategory(this), FMobSubCategory(this), FMobItemCode(this), FMobEventDate(this)
{}

// Replaces every field, so anything left at its default in Fields overwrites the value held
// before.
void TCorpMob::SetMob(const TCorpMobFields& Fields)
{
    FMobId.SetValue(Fields.MobId);
    FMobCode.SetValue(Fields.MobCode);
    FMobOnAgistment.SetValue(Fields.MobOnAgistment);
    FMobAgistedFrom.SetValue(Fields.MobAgistedFrom);
    FMobSex.SetValue(Fields.MobSex);
    FMobYearBorn.SetValue(Fields.MobYearBorn);
    FMobDescription.SetValue(Fields.MobDescription);
    FMobTally.SetValue(Fields.MobTally);
    FMobType.SetValue(Fields.MobType);
    FMobCategory.SetValue(Fields.MobCategory);
    FMobSubCategory.SetValue(Fields.MobSubCategory);
    FMobItemCode.SetValue(Fields.MobItemCode);
    FMobEventDate.SetValue(Fields.MobEventDate);
}

TSpecies TCorpMob::Species() const
{
    // The match is exact, including case; an empty or unlisted type counts as sheep.
    const QString type = MobType();
    if (type == QStringLiteral("Beef Cattle"))
        return spBeef;
    if (type == QStringLiteral("Dairy Cattle"))
        return spDairy;
    if (type == QStringLiteral("Deer"))
        return spDeer;
    return spSheep;
}

TSexType TCorpMob::Sex() const
{
    static const std::array<QString, 4> codes = {QStringLiteral("F"), QStringLiteral("M"),
                                                 QStringLiteral("N"), QStringLiteral("X")};
    // The position of the letter in codes is the column of SexByCode: "N" with type "Beef Cattle"
    // takes the beef row's third entry, sxSteer.
    const QString code = MobSex();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i])
            return SexByCode[Species()][i];
    return sxEwe;
}

bool TCorpMob::IsCompatibleWithSex(TSexType ASex) const
{
    // A ram record fits sxRam and sxMixedSheep, while a record coded "X" fits only the mixed sex
    // of its species.
    return ASex == Sex() || ASex == MixedSex[Species()];
}

void TCorpMob::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    FMobId.ReadStream(Stream);
    FMobCode.ReadStream(Stream);
    FMobOnAgistment.ReadStream(Stream);
    // The stored order differs from SetMob's: all the texts come before the tally. WriteStream
    // must list the same fields in the same order, or records would be read back into the wrong
    // fields.
    for (TUndoString* text : {&FMobAgistedFrom, &FMobSex, &FMobYearBorn, &FMobDescription, &FMobType,
                              &FMobCategory, &FMobSubCategory, &FMobItemCode})
        text->ReadStream(Stream);
    FMobTally.ReadStream(Stream);
    FMobEventDate.ReadStream(Stream);
}

void TCorpMob::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FMobId.WriteStream(Stream);
    FMobCode.WriteStream(Stream);
    FMobOnAgistment.WriteStream(Stream);
    for (TUndoString* text : {&FMobAgistedFrom, &FMobSex, &FMobYearBorn, &FMobDescription, &FMobType,
                              &FMobCategory, &FMobSubCategory, &FMobItemCode})
        text->WriteStream(Stream);
    FMobTally.WriteStream(Stream);
    FMobEventDate.WriteStream(Stream);
}

TCorpMobList::TCorpMobList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TCorpMob>()) {}

TCorpMob* TCorpMobList::Add()
{
    // The cast holds because the constructor gives TCorpMob as the list's item class.
    return static_cast<TCorpMob*>(AddItem());
}

bool TCorpMobList::ContainsCode(const QString& AMobCode) const
{
    // A linear search that compares codes exactly; an empty list gives false.
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->MobCode() == AMobCode)
            return true;
    return false;
}

qint64 TCorpMobList::MinItemBytes() const
{
    return MinCorpMobBytes;
}
