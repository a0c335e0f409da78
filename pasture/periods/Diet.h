#pragma once

#include "pasture/periods/Pools.h"

// What is eaten or demanded from each pool: its energy (MJ ME) and its dry
// matter (kg), and from them the diet's quality.
class TDiet
{
public:
    TPools& ME() { return FME; }
    const TPools& ME() const { return FME; }
    TPools& DM() { return FDM; }
    const TPools& DM() const { return FDM; }

    // MJ ME per kg DM of a pool, or of the whole diet; standard dry matter's
    // 10.8 when no dry matter is taken.
    float QualGreen() const { return Quality(FME.Green(), FDM.Green()); }
    float QualDead() const { return Quality(FME.Dead(), FDM.Dead()); }
    float QualStem() const { return Quality(FME.Stem(), FDM.Stem()); }
    float QualTotal() const { return Quality(FME.Total(), FDM.Total()); }

private:
    static float Quality(float ME, float DM) { return DM > 0 ? ME / DM : 10.8f; }

    TPools FME;
    TPools FDM;
};
