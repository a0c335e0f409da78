#include "livestock/mob/Deer.h"

#include "core/stream/FileVersion.h"
#include "events/EventList.h"
#include "events/husbandry/Velvet.h"

TDeer::TDeer(TUndoObject* AParent) : TMob(AParent)
{
    TSuppressScope quiet(*this);
    MobClass().SireBreed()->SetBreed(brRedDeer);
    MobClass().DamBreed()->SetBreed(brRedDeer);
    MobClass().Sex()->SetSex(sxHind);
    MobClass().SetCategory(tcRed);
    MobClass().SetIsBreeding(false);
}

int TDeer::GetAgeClass(int Code)
{
    if (MixedAge())
        return 3;
    const int a = AgeSinceOctober(Code);
    const int m = MonthsFromOctober(Code);
    if (a == 0)
        return 1;
    if (a <= 12)
        return m < 6 ? 1 : 2;
    if (a <= 24)
        return m < 6 ? 2 : 3;
    return 3;
}

void TDeer::ReadStream(TStream& Stream)
{
    TMob::ReadStream(Stream);
    ReadDeerFields(Stream);
}

void TDeer::ReadDeerFields(TStream& Stream)
{
    const int v = ReadingFileVersion;
    if (v < 5547 || v > 6201)
        return;
    TOldVelvet old;
    old.ReadStream(Stream);
    old.AddVelvetTo(Events());
}
