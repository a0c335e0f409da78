#pragma once

#include "shell/frames/FrameReport.h"

#include <QString>

#include <vector>

class TFeedList;
class TPlan;
class TReportCell;
class TSupplement;
class TSupplementList;

// The supplements fed out month by month over the display range: the
// amounts in each feed's units, and the utilised dry matter as a share of
// all the stock's demand. A supplement has a column only when some of it
// is fed in the range. Read only.
class TFrameSuppReport : public TFrameReport
{
public:
    static constexpr int AmountsGroup = 0;
    static constexpr int PercentGroup = 1;
    // The heading over the share of demand, which spans the supplements.
    static inline const QString ShareHeading = QStringLiteral("% of total demand in each month");

    explicit TFrameSuppReport(QWidget* Parent = nullptr);
    ~TFrameSuppReport() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSuppReport>(); }

    void Refresh() override;
    // The farm lies in no scenario: the screen is locked with the scenario
    // it shows, whose cells then read as those of a locked view.
    bool Locked() const override;
    TPlan* Plan() const { return FPlan; }
    const std::vector<TSupplement*>& FeedingSupps() const { return FFeedingSupps; }
    // nullptr for column 0 and past the supplements.
    TSupplement* GetColumnSupp(int Col) const;

private:
    void AmountsColHeaderGetCell(TReportCell& ACell);
    void AmountsDataGetCell(TReportCell& ACell);
    void AmountsTotalGetCell(TReportCell& ACell);
    void PercentColHeaderGetCell(TReportCell& ACell);
    void PercentDataGetCell(TReportCell& ACell);
    // The looks every cell starts from, and those of a number cell.
    void StartCell(TReportCell& ACell) const;
    void HeaderCell(TReportCell& ACell) const;
    void NumberCell(TReportCell& ACell, const TSupplement* Supp) const;
    // The month of a data row; nullptr past the display range.
    const class TMonth* RowMonth(int Row) const;
    // The weight of each supplement column of the share of demand, so that
    // together they hold the heading that spans them.
    double ShareColWidth() const;
    // Room the grid leaves around a heading's text.
    static constexpr int HeadingMargin = 8;

    TPlan* FPlan = nullptr;
    TSupplementList* FSupps = nullptr;
    TFeedList* FFeeds = nullptr;
    std::vector<TSupplement*> FFeedingSupps;
    double FShareColWidth = 1.0;
};
