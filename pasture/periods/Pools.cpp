/*
 * Does pool-by-pool arithmetic on a green, dead and stem triple held as plain floats. Larger
 * operations are built from the smaller ones: subtraction clips negatives and then rescales, and
 * the weighted average sums a product triple.
 */
#include "pasture/periods/Pools.h"

#include "core/app/UserInterface.h"

#include <algorithm>

namespace {

float PoolPct(float Pool, float Total)
{
    return Total > 0 ? Pool * 100 / Total : 0;
}

} // namespace

float TPools::PctGreen() const
{
    return PoolPct(FGreen, Total());
}

float TPools::PctDead() const
{
    return PoolPct(FDead, Total());
}

float TPools::PctStem() const
{
    return PoolPct(FStem, Total());
}

// The parameters run green, stem, dead, unlike the order of the members; all are floats, so the
// compiler will not catch a swap.
void TPools::SetPools(float AGreen, float AStem, float ADead)
{
    FGreen = AGreen;
    FStem = AStem;
    FDead = ADead;
}

void TPools::FixNegatives()
{
    FGreen = std::max(FGreen, 0.0f);
    FDead = std::max(FDead, 0.0f);
    FStem = std::max(FStem, 0.0f);
}

void TPools::ScaleBy(float Ratio)
{
    FGreen *= Ratio;
    FDead *= Ratio;
    FStem *= Ratio;
}

void TPools::SetTotal(float Value)
{
    const float total = Total();
    if (total > 0)
        ScaleBy(Value / total);
}

void TPools::AssignProduct(const TPools& P1, const TPools& P2)
{
    FGreen = P1.FGreen * P2.FGreen;
    FDead = P1.FDead * P2.FDead;
    FStem = P1.FStem * P2.FStem;
}

void TPools::MultiplyPools(const TPools& P)
{
    // Passing this object as both operand and target works because each pool is computed from its
    // own old value alone.
    AssignProduct(*this, P);
}

void TPools::DividePools(const TPools& P)
{
    if (P.FGreen > 0)
        FGreen /= P.FGreen;
    if (P.FDead > 0)
        FDead /= P.FDead;
    if (P.FStem > 0)
        FStem /= P.FStem;
}

void TPools::SubtractPools(const TPools& P)
{
    // Must be taken before the pools change. Taking 30, 60 and 10 from green 100, dead 50 and stem
    // 20 leaves a difference of 70; clipping dead at 0 gives 70, 0 and 10, which sum to 80, so
    // scaling by 0.875 yields 61.25, 0 and 8.75.
    const float difference = Total() - P.Total();
    FGreen -= P.FGreen;
    FDead -= P.FDead;
    FStem -= P.FStem;
    FixNegatives();
    SetTotal(difference);
}

float TPools::WeightedAverage(const TPools& Mass) const
{
    TPools product;
    product.AssignProduct(*this, Mass);
    // With masses of 0 the product is 0 too, so testing it also avoids dividing by an empty mass.
    return product.Total() > 0 ? product.Total() / Mass.Total() : 0;
}

void TPools::Debug(int Decimals) const
{
    const auto fixed = [Decimals](float Value) { return QString::number(Value, 'f', Decimals); };
    UserInterface().ShowMessageBox(QStringLiteral(" Green ") + fixed(FGreen) + QStringLiteral(" Stem ") +
                                       fixed(FStem) + QStringLiteral(" Dead  ") + fixed(FDead),
                                   mkInformation);
}
