#pragma once

#include "events/mating/Mating.h"

// The mating of a sheep mob: Romney rams put out on 16 April, lambs weaned
// at 90 days. It gives the lambs' birth and wean weights and fleeces, and
// the ewe's energy for pregnancy and lactation. The farm's feeding-standard
// switch, else the setting "AusModel", chooses the energy equations; with
// the setting on it also works out the energy the lambs need beyond their
// mother's milk, lowering their early gain until the milk covers them.
class TSheepMating : public TMating
{
public:
    explicit TSheepMating(TUndoObject* AParent = nullptr);

    // 84 x 10^(-0.0085 d) days for a mating on day d of its year (held
    // between 50 and 110), to the nearest day.
    int BirthSpreadDays() override;
    // The mean of single and twin lambs' weights by the share of twins the
    // pregnancy percentage means and the ewes' weight at mating.
    float BirthWt() override;
    float GetConceptusWt(TDateTime Date) override;
    int GestationDays() const override { return 147; }
    // The percentages passed are not used: the mating's own stages are.
    float GetMEPreg(TDateTime Date, float PregPct) override;
    float GetMELact(TDateTime Date, float MEBody, float LactPct) override;
    float GetMEBaby(TDateTime Date) override;
    TSpecies Species() const override { return spSheep; }
    float TailToWeanSurvivalPct() const override { return 97; }
    float WeanWtSexFactor() const override { return 1.068f; }
    // Kg of fleece a weaned lamb carries.
    float WeanFleeceFemale() override;
    float WeanFleeceMale() override;
    float WeanWtModel() override;

    // Kg of milk a ewe gives a day.
    float MilkYield(TDateTime Date);

private:
    float WeanFleece(float WeanWt);
    // Every date of the mating asks for the spread, which depends on the
    // mating date alone: it is kept with the date it was worked out for.
    TDateTime FSpreadMateDate = -1;
    int FSpread = 0;
    // The ME the lambs of a ewe need a day beyond the milk's, at a gain.
    float LambNeed(int DaysSinceBirth, float LambWt, float Gain, float MilkEnergy);
};
