#pragma once

#include <QStringList>

class TMob;
class TPlan;

// The model summary of a plan over its farm's displayed months: the farm
// and its calendar, then the pasture and supplements eaten, the stock units
// by species, the beef males' share, the wool, velvet and meat produced,
// the counts of blocks, enterprises and mobs, the block areas, the
// supplements bought and sold, the head counts of 1 July and 1 December, and
// the nitrogen applied per hectare.
class TModelSummary
{
public:
    explicit TModelSummary(TPlan& APlan) : FPlan(APlan) {}

    // Appends the summary's lines, fields written as comma-separated text.
    void GetCSV1(QStringList& Lines);

private:
    // The mean daily head count over the displayed months.
    float MeanHead(TMob& Mob);

    TPlan& FPlan;
};
