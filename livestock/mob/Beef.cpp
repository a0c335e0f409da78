/*
 * Starts a beef mob as beef-type heifers and maps its sex and age band to a class number.
 */
#include "livestock/mob/Beef.h"

#include "events/mating/MatingList.h"
#include "livestock/mob/BeefMating.h"

#include <array>

TBeef::TBeef(TUndoObject* AParent) : TMob(AParent)
{
    TSuppressScope quiet(*this);
    Matings().SetMatingClass(ClassOf<TBeefMating>());
    MobClass().SireBreed()->SetBreed(brBeefType);
    MobClass().DamBreed()->SetBreed(brBeefType);
    MobClass().Sex()->SetSex(sxHeifer);
    MobClass().SetCategory(tcBeef);
}

int TBeef::OverseerClass()
{
    using TRow = std::array<int, 5>;
    TRow row{};
    switch (Sex()) {
    case sxHeifer:
        // Having matings changes only the three oldest bands.
        row = Matings().Count() > 0 ? TRow{4, 5, 2, 1, 0} : TRow{4, 5, 7, 3, 3};
        break;
    case sxBull:
    case sxMixedBeef:
        row = {4, 6, 9, 9, 9};
        break;
    case sxSteer:
        row = {4, 6, 8, 8, 8};
        break;
    default:
        return 0;
    }
    // The band must be 0 to 4; at() throws for a larger one.
    return row.at(static_cast<std::size_t>(OverseerAgeBand()));
}

void TBeef::ReadStream(TStream& Stream)
{
    TMob::ReadStream(Stream);
    ConvertByRun();
}
