#pragma once

#include "shell/frames/FrameReport.h"

#include <vector>

class TEnterprise;
class TMob;
class TPlan;
class TReportCell;

// Head counts month by month: of an enterprise, a row for each mob listed
// for the display range; of a plan, a row for each enterprise. The first
// column holds the opening count of the first display month, the others
// each month's closing count. Read only.
class TFrameNumbersByMonth : public TFrameReport
{
public:
    explicit TFrameNumbersByMonth(QWidget* Parent = nullptr);
    ~TFrameNumbersByMonth() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNumbersByMonth>(); }

    void Refresh() override;
    // The mobs of the rows, refreshed at each refresh.
    const std::vector<TMob*>& Mobs() const { return FMobs; }

private:
    TEnterprise* Enterprise() const;
    TPlan* ShownPlan() const;
    void ListMobs();
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    // The count at the start (or end) of the month for row Row; 0 when
    // the row has no periods that month.
    float RowNumber(int Row, int Code, bool Opening);

    std::vector<TMob*> FMobs;
};
