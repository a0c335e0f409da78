#pragma once

class TMob;
class TMobTemplate;
class TOffspring;
class TPlan;

// Builds in Plan the mob that Template describes, the one step at which the
// Lite mob wizard changes the model, every write undoable so that the step
// the Lite view opened before the wizard covers it all: the enterprise when
// a new one is asked for, the new mob, its opening or weaning in,
// shearings, default gains, matings, and a weaning transfer of young for
// each group of the template into its mob. Every new mob of the groups is
// made before any transfer, so that a group weaned into the mob of another
// group finds it; without a ticked mating that weans within the run no
// young are transferred.
//
// Edited, the mob Old was read from, takes only what Template changed of
// Old: each field of its opening or weaning, each shearing and each mating
// shown, written as the mob sees it, and the young where their groups or
// their day changed; its breeds, wool growth, gains, its other events and
// matings stay; a mob made for its young is new, with a new mob's gains.
// An edited mob whose template is the same as Old is not written at all.
// Returns the mob.
TMob* SaveMob(TMobTemplate& Template, const TMobTemplate& Old, TPlan& Plan, TMob* Edited);

// The mature live weight of the mob SaveMob makes of Template (or of Edited
// when it is given): the most its start and weaning weights keep.
float WizardMatureLwt(const TMobTemplate& Template, TMob* Edited);

// The mob that takes the group's young: a new mob of the group's kind (or
// of the default sex for an existing mob that was not found), aged from the
// group's birth date, opening empty; nullptr for young weaned off the farm.
// Makes the template's enterprise first when it has none. The mob is new
// also when the dams are edited, and takes a new mob's default gains.
TMob* CreateOffspringMob(TMobTemplate& Template, TPlan& Plan, const TOffspring& Group);
