#pragma once

#include <vector>

class TFrameDisplay;
class TPlan;
class TSupplement;
class TUndoObject;

// The supplements the pages of a scenario list: those with a feed that are
// not empty over the display range (a marked one counts as not empty), in
// list order, and of them those that can be fed (no cash crops).
struct TShownSupps
{
    TPlan* Plan = nullptr;
    std::vector<TSupplement*> Display;
    std::vector<TSupplement*> Feeding;
};

// The plan Object shows (a plan, or a farm's Actual else Plan), its
// supplement list brought up to date first.
TShownSupps ReadShownSupps(TUndoObject* Object);

// The plan is still one of an open farm's: a view that outlives an undo
// or a closed farm lets go of it unseen.
bool PlanStillOpen(const TPlan* Plan);

// Gives a page its object, refreshing it also when the object is the one
// it shows.
void ShowSuppPage(TFrameDisplay& Page, TUndoObject* Object);
