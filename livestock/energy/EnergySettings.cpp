#include "livestock/energy/EnergySettings.h"

#include "core/app/RuveloPersist.h"

#include <cstdint>
#include <optional>

namespace {

// The equations divide by these: a value that is not positive gives the
// default.
float Positive(float Value, float Default)
{
    return Value > 0 ? Value : Default;
}

} // namespace

const TEnergySettings& EnergySettings()
{
    static TEnergySettings settings;
    static std::optional<std::uint64_t> copied;
    if (copied == RuveloPersistGeneration())
        return settings;
    const TRuveloPersist& store = RuveloPersist();
    settings.AusModel = store.AsBool(QStringLiteral("AusModel"));
    const TEnergySettings defaults;
    settings.Km = Positive(store.AsFloat(QStringLiteral("Km")), defaults.Km);
    settings.Kl = Positive(store.AsFloat(QStringLiteral("Kl")), defaults.Kl);
    settings.MatWt = Positive(store.AsFloat(QStringLiteral("MatWt")), defaults.MatWt);
    settings.MilkProd = store.AsInt(QStringLiteral("MilkProd"));
    settings.Steepness = store.AsInt(QStringLiteral("Steepness"));
    // Making the store on first use changes the number; it is taken after.
    copied = RuveloPersistGeneration();
    return settings;
}
