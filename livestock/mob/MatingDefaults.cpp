#include "livestock/mob/MatingDefaults.h"

#include "core/calendar/Calendar.h"
#include "events/mating/Mating.h"

void SetMatingDefaults(TMating& Mating, TBreedType Sire, int LactDays, int Month, int Day)
{
    TSuppressScope quiet(Mating);
    Mating.Mate().SireBreed().SetBreed(Sire);
    // A breeding efficiency means nothing to cattle and deer: their user
    // figure is the percentage pregnant, as a read makes it.
    if (Mating.Species() != spSheep)
        Mating.Mate().SetPregPctUser(-1);
    Mating.SetLactDays(LactDays);
    if (const TCalendar* cal = Mating.Cal()) {
        const int year = cal->Run().Start1Year() + (cal->Run().Start1Month() > Month ? 1 : 0);
        Mating.SetMateDate(EncodeDate(year, Month, Day));
    }
}
