#pragma once

class TEnterprise;
class TPlan;

// What the show-day model reads of a plan's run results. Each reading runs
// the part of the model it needs when that is out of date.

// The gross margin of the plan's whole run, dollars.
float PlanGrossMargin(TPlan& Plan);
// The mean daily DM demand (kg) of the enterprise's stock on the farm in
// the month.
float EnterpriseDailyDemand(TEnterprise& Enterprise, int MonthCode);
