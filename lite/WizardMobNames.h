#pragma once

#include <QString>

class TMob;
class TMobTemplate;
class TOffspring;
class TPlan;

// The names the Lite mob wizard gives mobs: the mob it adds or edits, and
// the new mobs its groups of young make. No two mobs of an enterprise may
// bear one name in the same month (`TMobNameClash`): a transfer or weaning
// that names either finds the first of the two, and young weaned into a
// mob of their dams' name would be weaned into the dams themselves.

// Why the template's mob may not take the template's name from the first
// month of the plan's run, said for the user; empty when it may. Edited is
// the mob the template was read from, nullptr when adding.
QString WhyWizardMobNameRefused(const TMobTemplate& Template, TPlan& Plan, const TMob* Edited);

// Why the new mob that Group makes may not be named Name; empty when it
// may: the template's own mob, another group's new mob or a mob of the
// enterprise bears the name.
QString WhyYoungMobNameRefused(const TMobTemplate& Template, const TOffspring& Group, const QString& Name,
                               TPlan& Plan);

// Name, or when it is refused for Group's new mob, the name numbered on
// (" 2", " 3", ...) to the first that is not.
QString UniqueYoungMobName(const TMobTemplate& Template, const TOffspring& Group, const QString& Name,
                           TPlan& Plan);
