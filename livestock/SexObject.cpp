/*
 * Maps a sex ordinal to its name, species and kind through one table, and holds such an ordinal as
 * an undoable, streamable value. The free functions check the ordinal before they index, and the
 * methods of the holder go through them.
 */
#include "livestock/SexObject.h"

#include "core/stream/Stream.h"

#include <array>

namespace {

struct TSexRow
{
    const char* Name;
    TSpecies Species;
    TSexKind Kind;
};

// Indexed by TSexType, so the rows must keep the order of the enumerators.
const std::array<TSexRow, SexCount> SexTable = {{
    {"Ewe", spSheep, skFemale},
    {"Ram", spSheep, skMale},
    {"Wether", spSheep, skNeuter},
    {"Cow/Heifer", spBeef, skFemale},
    {"Bull", spBeef, skMale},
    {"Steer", spBeef, skNeuter},
    {"Hind", spDeer, skFemale},
    {"Stag", spDeer, skMale},
    {"Mixed", spSheep, skMixed},
    {"Mixed", spBeef, skMixed},
    {"Mixed", spDeer, skMixed},
    {"Cow/Heifer", spDairy, skFemale},
    {"Bull", spDairy, skMale},
    {"Mixed", spDairy, skMixed},
}};

bool InTable(int Sex)
{
    return Sex >= 0 && Sex < SexCount;
}

} // namespace

QString SexName(int Sex)
{
    return InTable(Sex) ? QString::fromLatin1(SexTable[static_cast<std::size_t>(Sex)].Name) : QString();
}

TSpecies SexSpecies(int Sex)
{
    return InTable(Sex) ? SexTable[static_cast<std::size_t>(Sex)].Species : spSheep;
}

bool SexIsKind(int Sex, TSexKind Kind)
{
    return InTable(Sex) && SexTable[static_cast<std::size_t>(Sex)].Kind == Kind;
}

TSexObject::TSexObject(TUndoObject* AParent) : TUndoObject(AParent), FSex(this) {}

bool TSexObject::IsLike(TSexType Other) const
{
    if (Other == Sex() || IsMixed() || SexIsKind(Other, skMixed))
        return true;
    // Male against neuter is tested from both sides, so the answer is the same with the two sexes
    // exchanged; a steer is like a ram.
    if (IsMale() && (Other == sxWether || Other == sxSteer))
        return true;
    return IsNeuter() && (Other == sxRam || Other == sxBull || Other == sxStag || Other == sxDairyBull);
}

void TSexObject::ReadStream(TStream& Stream)
{
    // Read as a plain byte so that the ordinal can be checked before FSex takes it.
    const std::uint8_t ordinal = Stream.ReadByte();
    if (ordinal >= SexCount)
        TStream::Damaged(QStringLiteral("it names an unknown sex (%1)").arg(ordinal));
    FSex.SetValue(ordinal);
}

void TSexObject::WriteStream(TStream& Stream)
{
    FSex.WriteStream(Stream);
}
