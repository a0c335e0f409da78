/*
 * Checks the names the wizard would give mobs against those already taken, and finds a free one.
 * Both refusal checks answer with a message for the user, or an empty string when the name may
 * stand, and look at the template's own groups as well as the enterprise's mobs.
 * UniqueYoungMobName repeats WhyYoungMobNameRefused for each candidate, so a name it returns has
 * passed that same check.
 */
#include "lite/WizardMobNames.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "lite/MobTemplate.h"
#include "lite/Offspring.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobNameClash.h"
#include "livestock/mob/MobList.h"

namespace {

// Gives 0 for a plan without a calendar, which WhyWizardMobNameRefused takes as nothing to check.
int PlanFirstMonth(TPlan& Plan)
{
    const TCalendar* calendar = Plan.Cal();
    return calendar ? calendar->Run().Start1Code() : 0;
}

// A group of the template other than Except that makes a new mob of the
// name.
bool AnotherNewMobNamed(const TMobTemplate& Template, const TOffspring* Except, const QString& Name)
{
    // Groups that are not new are passed over. A null Except leaves no group out.
    for (const TOffspringList* side : {&Template.FemaleMobs(), &Template.MaleMobs()})
        for (int i = 0; i < side->Count(); ++i)
            if (const TOffspring* group = side->Offspring(i);
                group != Except && group->IsNew() && group->Name() == Name)
                return true;
    return false;
}

QString NewMobOfYoungNamed(const QString& Name)
{
    return QStringLiteral("A new mob for the young is named \"") + Name + QStringLiteral("\".") +
           TMobNameClash::Refusal();
}

} // namespace

QString WhyWizardMobNameRefused(const TMobTemplate& Template, TPlan& Plan, const TMob* Edited)
{
    const int first = PlanFirstMonth(Plan);
    const QString& name = Template.Name;
    if (name.isEmpty() || first == 0)
        return {};
    // A name the edited mob already bears in the first month is not tested against the enterprise,
    // yet it still goes on to the check against the young's new mobs below.
    if (Edited) {
        if (Edited->Names().ByCode(first) != name)
            if (const TMobNameClash clash = TMobNameClash::OfRename(*Edited, first, name))
                return clash.Message();
    } else if (Template.Enterprise) {
        if (const TMobNameClash clash = TMobNameClash::OfName(Template.Enterprise->Mobs(), name, first))
            return clash.Message();
    }
    if (AnotherNewMobNamed(Template, nullptr, name))
        return NewMobOfYoungNamed(name);
    return {};
}

QString WhyYoungMobNameRefused(const TMobTemplate& Template, const TOffspring& Group, const QString& Name,
                               TPlan& Plan)
{
    if (Name.isEmpty())
        return {};
    if (Name == Template.Name)
        return QStringLiteral("The mob whose young these are is named \"") + Name + QStringLiteral("\".") +
               TMobNameClash::Refusal();
    if (AnotherNewMobNamed(Template, &Group, Name))
        return NewMobOfYoungNamed(Name);
    if (Template.Enterprise)
        if (const TMobNameClash clash =
                TMobNameClash::OfName(Template.Enterprise->Mobs(), Name, PlanFirstMonth(Plan)))
            return clash.Message();
    return {};
}

QString UniqueYoungMobName(const TMobTemplate& Template, const TOffspring& Group, const QString& Name,
                           TPlan& Plan)
{
    if (WhyYoungMobNameRefused(Template, Group, Name, Plan).isEmpty())
        return Name;
    // Trailing digits and spaces go first, so a refused "Lambs 2" is numbered on as "Lambs 3" and
    // not "Lambs 2 2".
    QString stem = Name;
    while (!stem.isEmpty() && (stem.back() == QLatin1Char(' ') ||
                               (stem.back() >= QLatin1Char('0') && stem.back() <= QLatin1Char('9'))))
        stem.chop(1);
    // Counting starts at 2 whatever number was cut off, so "Lambs 7" may become "Lambs 2". Only an
    // accepted name ends the loop.
    for (int number = 2;; ++number)
        if (const QString candidate = stem + QLatin1Char(' ') + QString::number(number);
            WhyYoungMobNameRefused(Template, Group, candidate, Plan).isEmpty())
            return candidate;
}
