#pragma once

#include "finance/reports/WholeFarmSources.h"

#include <array>
#include <vector>

// The four figures of a stock report's table, each on a pair of rows.
enum TStockFigure
{
    sfNumber,
    sfWeight,
    sfGain,
    sfIntake,
    StockFigureCount
};

// One page of a stock report: a stock class, or a mob matched across the
// two scenarios. Its table holds each month's figures for the Actual and
// the Plan, blank where there were no animals at the month's end; its plots
// the live weight and the intake per head.
struct TStockReportGroup
{
    // The page's tab and its title.
    QString Caption;
    QString Title;
    // The gains are beef gains, kg a day with one decimal; others are grams
    // a day, whole. By scenario (0 Actual, 1 Plan) for the figures; Beef for
    // the unit.
    std::array<bool, 2> BeefRow{};
    bool Beef = false;
    // By scenario (0 Actual, 1 Plan), figure and display month. Gains are
    // in the unit the row shows.
    std::array<std::array<std::vector<TReportValue>, StockFigureCount>, 2> Values;
    TReportLines LiveWeight;
    TReportLines Intake;
};

// The whole-farm stock report by stock class: one page per class that the
// Plan's or the Actual's displayed periods hold, the Plan's in their order
// first. Each farm list is read once.
class TFarmStockReport
{
public:
    void Fill(const TWholeFarmSources& Sources);
    const std::vector<TStockReportGroup>& Groups() const { return FGroups; }

private:
    std::vector<TStockReportGroup> FGroups;
};
