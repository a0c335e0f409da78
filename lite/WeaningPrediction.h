#pragma once

#include "core/calendar/DateTime.h"

class TMating;
class TMobTemplate;
class TPlan;

// How many young the mob a template describes weans, how heavy and when
// they are born, from the model itself: a copy of the mob with its matings
// runs in a farm of its own under a farm data root of its own, which joins
// neither the open farms, the undo log nor the change notification, and is
// freed before the call returns, also when it fails. The real farm (Plan's)
// lends only its run's months. Fills the template's target number and
// weights and the matings' birth dates; the targets stay as they were when
// no ticked mating weans within the run. Editing: the copy keeps the model's
// gains, as the mob being edited keeps its own. Whether a ticked mating
// weans within the run.
bool PredictWeaning(TMobTemplate& Template, TPlan& Plan, bool Editing);

// The day the young of a mating of the template's species on MateDate are
// born, as the model dates them (the species' spread of births and
// gestation): the first day they can be weaned. Asked of a mating of a
// throw-away mob, as the prediction is.
TDateTime PredictBirthDate(const TMobTemplate& Template, TDateTime MateDate);
// The last day they can be weaned: the model's lactation is shorter than a
// year.
TDateTime LastWeanDate(TDateTime BirthDate);

// The prediction, the target of each side (half the young female, rounded
// down), and groups added for the young no group takes yet; with Merge, the
// groups of one destination are joined. The groups of a side that follows
// the weaning as read take their share of its target instead (and stay as
// read when no ticked mating weans within the run); a side read
// whose groups the user numbered keeps the young read, as the prediction
// scales them.
void UpdateOffspringTargets(TMobTemplate& Template, TPlan& Plan, bool Editing, bool Merge);

// The groups of an edited mob as read, made to follow the year's weaning
// read with them: each side keeps the target the prediction gives the
// template as read, against which a later prediction scales its groups.
void FollowReadWeaning(TMobTemplate& Template, TPlan& Plan);

// Brings both sides to their targets: the groups whose numbers the user did
// not type take up or give back the difference, and young still left over
// make a group weaned off the farm (females kept as replacements, males
// finishing); then gives every group the dates of the mating that weans it
// within the display range.
void AddOffspringRemainders(TMobTemplate& Template);

// The weaning percent Pct reproduced by the model: the pregnancy and tailing
// percents are raised by the losses to tailing and to weaning the model
// expects.
void SetWeaningPercents(TMating& Mating, int Pct);
