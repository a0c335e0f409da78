/*
 * Keeps the arithmetic of a green, dead and stem triple in two shared helpers, one for percentage
 * shares and one for rescaling to a new sum. Both triple classes use them; they differ only in
 * whether a pool is an object or a plain float.
 */
#include "pasture/periods/PastureGSD.h"

namespace {

float Pct(float Pool, float Total)
{
    return Total > 0 ? Pool * 100 / Total : 0;
}

// Scales the three to sum to Value, or gives each a third when they sum to
// 0.
void ScaleTo(float& Green, float& Dead, float& Stem, float Value)
{
    const float total = Green + Stem + Dead;
    // An empty triple has no proportions to keep, so 300 becomes 100 in each pool. Otherwise 50,
    // 30 and 20 scaled to 200 become 100, 60 and 40.
    if (total == 0) {
        Green = Dead = Stem = Value / 3;
        return;
    }
    const float ratio = Value / total;
    Green *= ratio;
    Dead *= ratio;
    Stem *= ratio;
}

} // namespace

void TPastureGSD1::SetTotalTotal(float Value)
{
    // The pool objects give out their totals by value, so the scaling works on local copies that
    // must be written back afterwards.
    float green = FGreen.Total();
    float dead = FDead.Total();
    float stem = FStem.Total();
    ScaleTo(green, dead, stem, Value);
    FGreen.SetTotal(green);
    FDead.SetTotal(dead);
    FStem.SetTotal(stem);
}

float TPastureGSD1::PctGreen() const
{
    return Pct(FGreen.Total(), TotalTotal());
}

float TPastureGSD1::PctDead() const
{
    return Pct(FDead.Total(), TotalTotal());
}

float TPastureGSD1::PctStem() const
{
    return Pct(FStem.Total(), TotalTotal());
}

void TPastureGSD1::Clear()
{
    FGreen.SetTotal(0);
    FDead.SetTotal(0);
    FStem.SetTotal(0);
}

void TPastureGSD::SetTotal(float Value)
{
    ScaleTo(FGreen, FDead, FStem, Value);
}

float TPastureGSD::PctGreen() const
{
    return Pct(FGreen, Total());
}

float TPastureGSD::PctDead() const
{
    return Pct(FDead, Total());
}

float TPastureGSD::PctStem() const
{
    return Pct(FStem, Total());
}

void TPastureGSD::Clear()
{
    FGreen = FDead = FStem = 0;
}
