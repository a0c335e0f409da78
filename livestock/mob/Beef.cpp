#include "livestock/mob/Beef.h"

TBeef::TBeef(TUndoObject* AParent) : TMob(AParent)
{
    TSuppressScope quiet(*this);
    MobClass().SireBreed()->SetBreed(brBeefType);
    MobClass().DamBreed()->SetBreed(brBeefType);
    MobClass().Sex()->SetSex(sxHeifer);
    MobClass().SetCategory(tcBeef);
}
