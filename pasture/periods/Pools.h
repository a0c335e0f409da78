#pragma once

// The energy of a kilogram of standard dry matter, MJ ME: the measure that
// feeds of every quality are counted in.
inline constexpr float StdMJPerKg = 10.8f;

// Pasture split into its three pools, green leaf, dead material and stem:
// masses (kg DM per ha), qualities (MJ ME per kg DM) or a composition (per
// cent or fractions), worked on pool by pool.
class TPools
{
public:
    float Green() const { return FGreen; }
    void SetGreen(float Value) { FGreen = Value; }
    float Dead() const { return FDead; }
    void SetDead(float Value) { FDead = Value; }
    float Stem() const { return FStem; }
    void SetStem(float Value) { FStem = Value; }
    float Total() const { return FGreen + FStem + FDead; }
    float NonStem() const { return FGreen + FDead; }
    // The pool's share of the total in per cent; 0 when the total is not
    // above 0.
    float PctGreen() const;
    float PctDead() const;
    float PctStem() const;

    void SetPools(float AGreen, float AStem, float ADead);
    void Clear() { SetPools(0, 0, 0); }
    void FixNegatives();
    void ScaleBy(float Ratio);
    // Scales the pools to the total; an empty triple stays empty.
    void SetTotal(float Value);
    void AssignPools(const TPools& P) { *this = P; }
    void AssignProduct(const TPools& P1, const TPools& P2);
    void MultiplyPools(const TPools& P);
    // Pools whose divisor is not above 0 are left as they are.
    void DividePools(const TPools& P);
    // Takes P away pool by pool, no pool below 0, keeping the difference of
    // the totals: what is left is scaled back to it.
    void SubtractPools(const TPools& P);
    // The mean of these values weighted by the masses; 0 when the weighted
    // sum is not above 0.
    float WeightedAverage(const TPools& Mass) const;
    // Shows the three values in an information box, with Decimals places.
    void Debug(int Decimals) const;

private:
    float FGreen = 0;
    float FDead = 0;
    float FStem = 0;
};
