#include "livestock/EndWeightHeld.h"

#include "core/app/NumberText.h"
#include "core/calendar/MonthCode.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

#include <cmath>

namespace {

// A gain the run keeps differs from the one asked by more than a float's
// rounding only where it was held (kg a day).
constexpr float HeldGainTolerance = 1e-4f;

} // namespace

QString EndWeightNotHeldMessage(TMob& Mob, int Code, double Asked, const QString& Picture)
{
    const float gain = Mob.Bwg(Code);
    const float reached = Mob.MonthlyEndWeight(Code);
    const bool held = std::fabs(Mob.ModelBwg(Code) - gain) > HeldGainTolerance;
    const QString asked = FormatFloat(Picture, Asked);
    const QString shown = FormatFloat(Picture, reached);
    if (!Mob.MobPeriods().Intact() || !held || shown == asked)
        return QString();
    const QString why = reached < Asked
                            ? QStringLiteral("what they can eat in the month takes them no heavier")
                            : QStringLiteral("what they eat in the month keeps them heavier");
    return QStringLiteral("%1 cannot weigh %2 kg at the end of %3: %4. %1 end %3 at %5 kg.")
        .arg(Mob.Name(), asked, MonthCodeToStr(Code), why, shown);
}
