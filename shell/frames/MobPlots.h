#pragma once

#include <vector>

class QPainter;
class TCalendar;
class TMob;
class TMonthRange;
class TPlotFrame;
class TXORLine;

// What the mob charts share: the lines where the mob changes its name, and
// the feedback line of a drag.

// The mob's name changes within the range: a month after the first holds a
// name other than the one in force at the start.
bool NameChangesWithin(const TMob& Mob, const TMonthRange& Range);

// A dashed black line across the plot at the start of every month after the
// first whose name in force differs from the month before's; the pen is
// solid again afterwards.
void DrawNameChanges(TPlotFrame& Plot, QPainter& Canvas, const TMob& Mob, const TMonthRange& Range);

// The mob's weights over the calendar's display range: the left axis from 0
// to 1.1 times its mature weight in kg, and for each period with animals
// the conceptus (red) between body and pregnant body weight, the fleece
// (white) up to live weight, the three lines joined to the next period's
// start, and a bullseye at each weighing.
void DrawMobWeights(TPlotFrame& Plot, QPainter& Canvas, TMob& Mob, const TCalendar& Calendar);

// One step of a drag's feedback line: a period's days from the range start
// and its values at both ends.
struct TFeedbackStep
{
    float X1 = 0;
    float X2 = 0;
    float Y1 = 0;
    float Y2 = 0;
    bool Any = false;
};

// The live weights of the mob's displayed periods as feedback steps, their
// days counted from the display's start.
std::vector<TFeedbackStep> MobWeightSteps(TMob& Mob, const TCalendar& Calendar);

// Replaces the line's segments by the steps in the plot's pixels, each
// joined to the one before when both hold animals.
void FillFeedback(TXORLine& Line, const TPlotFrame& Plot, const std::vector<TFeedbackStep>& Steps);
