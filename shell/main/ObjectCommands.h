#pragma once

#include "livestock/Species.h"

#include <QString>

class TEnterprise;
class TMob;
class TPlan;
class TStoreObject;

// What the main window's object commands do to the model: making a mob of a
// stock class, an enterprise of a species, and a copy of a tree object. The
// window opens the undo step and selects the result; these only change the
// model.

// The New Mob menus offer the stock classes 0 to 33; the later ones are not
// offered.
inline constexpr int NewMobClassCount = 34;

// A new mob of the enterprise's species and of StockClass (an index into
// StockClassList): named after the class's plural, made unique among its
// mobs; mixed-age for a class that does not age, else the class's age at
// the run's start; opening the run at the class's default weight with no
// animals, its gains worked out for ten head. It takes Template's breeds
// when there is one. A dairy enterprise is refused by the mob list
// (std::invalid_argument with its message) before anything is added.
TMob* AddNewMob(TEnterprise& Enterprise, const TMob* Template, int StockClass);

// The caption of a species as the New Enterprise menus show it: "Sheep",
// "Beef", "Deer", "Dairy".
QString SpeciesCaption(TSpecies Species);

// A new enterprise of the species at the end of the plan's list, named
// after the species: the bare name when it is free, else with " 1", " 2" ...
TEnterprise* AddNewEnterprise(TPlan& Plan, TSpecies Species);

// A copy of Object added to the end of the list that holds it, with every
// value of it, then made distinct: an enterprise's results out of date, a
// mob touched and opening the year on its own, a price schedule no longer
// the automatic one, a copy of a scenario named "Plan", and a name no other
// item of the list bears; a copied feed, pasture type or schedule is no
// built-in item. nullptr for a farm, the farm data root or an object
// outside a list. A dairy mob is refused by its list (std::invalid_argument).
TStoreObject* DuplicateObject(TStoreObject& Object);
