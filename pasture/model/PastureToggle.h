#pragma once

// The spring covers, kg DM per ha, at which pasture starts to go out of
// control and at which it is wholly out of control. Program-wide, edited in
// the settings dialog and never saved: every start of the program begins
// with 2400 and 3000.
float PToggleMin();
void SetPToggleMin(float Value);
float PToggleMax();
void SetPToggleMax(float Value);
