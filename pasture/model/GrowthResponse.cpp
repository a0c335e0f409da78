/*
 * Scales a base rate by a factor of season, green mass and total mass, and divides by the same
 * factor to go back, so both directions must apply the same corrections.
 */
#include "pasture/model/GrowthResponse.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int November = 11;
constexpr float NovemberShare = 0.9f;
constexpr float Efficiency = 0.95f;

} // namespace

float PastureGrowthFactor(int Day, float Green, float Total)
{
    const float x = 0.0028f * Green;
    // The seasonal divisor, largest about the shortest days.
    const auto s = static_cast<float>(0.696 * std::cos(2 * std::numbers::pi * (Day + 10) / 365.0) + 3.182);
    float r = x / s * 100;
    if (r < 20)
        r = 20;
    const auto q = static_cast<float>(1.05 - 1.455 * std::pow(0.969, static_cast<double>(r)));
    float f = q >= 1 ? 1.0f : q;
    if (Total >= 2000) {
        // Caps the factor in dense pasture: 0.95 at 2000, 0.65 at 3000, and negative past 5167.
        const float dense = 1.55f - 0.0003f * Total;
        if (dense < f)
            f = dense;
    } else if (f < 0.5f) {
        f = 0.5f;
    }
    return f;
}

float DailyGrowthFromRate(int Day, int Month, float Green, float Total, float Rate)
{
    float growth = PastureGrowthFactor(Day, Green, Total) * Rate * Efficiency;
    if (Month == November)
        growth *= NovemberShare;
    return growth;
}

float BaseRateFromGrowth(int Day, int Month, float Green, float Total, float Growth)
{
    float g = Growth;
    if (Month == November)
        g /= NovemberShare;
    g /= Efficiency;
    const float f = PastureGrowthFactor(Day, Green, Total);
    // A factor of 0 or less cannot be divided out meaningfully; the growth then comes back
    // corrected for efficiency and November only.
    return f > 0 ? g / f : g;
}
