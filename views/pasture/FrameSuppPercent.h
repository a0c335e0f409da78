#pragma once

#include "shell/frames/FrameReport.h"

#include <vector>

class TPlan;
class TReportCell;
class TReportCellEdit;
class TSupplement;

// Each supplement's share of the stock's whole feed demand, month by month,
// for the supplements that can be fed. A typed share sets the amount fed
// out that meets it, in the window's step.
class TFrameSuppPercent : public TFrameReport
{
public:
    explicit TFrameSuppPercent(QWidget* Parent = nullptr);
    ~TFrameSuppPercent() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSuppPercent>(); }

    void Refresh() override;
    void TidyUp() override;

    const std::vector<TSupplement*>& FeedingSupps() const { return FFeedingSupps; }

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    TSupplement* ColumnSupp(int Col) const;
    // The width of each supplement's column, in column units.
    double SuppColWidth() const;

    TPlan* FPlan = nullptr;
    std::vector<TSupplement*> FFeedingSupps;
};
