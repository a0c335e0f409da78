#pragma once

// How pasture responds to its mass: a base growth rate (kg DM per ha a day)
// scaled by the season, the green mass and the total mass (kg DM per ha)
// into one day's growth, and back. Day is the day of the year (1 for
// 1 January), Month the calendar month.

// The multiplier of the base rate. Little green leaf grows slowly, but a
// pasture under 2000 never below half speed; dense pasture grows less and
// less, and above 5167 it shrinks.
float PastureGrowthFactor(int Day, float Green, float Total);
// The day's growth from a base rate; November grows a tenth less.
float DailyGrowthFromRate(int Day, int Month, float Green, float Total, float Rate);
// The base rate that gives Growth: the inverse of DailyGrowthFromRate while
// the factor is above 0; with no factor, the growth itself.
float BaseRateFromGrowth(int Day, int Month, float Green, float Total, float Growth);
