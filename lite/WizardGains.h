#pragma once

class TMob;
class TMobTemplate;
class TMonthRange;

// Which of the wizard's gain tables a new mob takes.
enum TWizardGainTables
{
    // The mob the wizard saves: every table.
    gtMainMob,
    // The copy the weaning prediction runs: no finishing-sheep table.
    gtPrediction,
    // A mob made for weaned young: no mated-ewe table.
    gtOffspringMob
};

// The planned daily gains of a mob the Lite mob wizard makes, for every
// month of Run: the model's own defaults (worked out for ten head when the
// mob opens empty, which it still does after), then fixed gains by age for
// replacement hinds, cattle and sheep and for finishing sheep, and for a
// mated sheep mob by the months since its latest mating. A month a table
// has no value for keeps the model's gain.
void SetWizardGains(TMob& Mob, const TMobTemplate& Template, const TMonthRange& Run,
                    TWizardGainTables Tables);
