#pragma once

#include "views/pasture/FrameNamedReport.h"

class TReportCell;
class TReportCellEdit;
class TUtilisation;

// The page of one utilisation pattern: the % of the pasture grown that
// stock can use, by calendar month.
class TFrameUtilisation : public TFrameNamedReport
{
public:
    explicit TFrameUtilisation(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameUtilisation>(); }

    void Refresh() override;

    TUtilisation* Util() const { return FUtil; }

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void DataAfterEdit(TReportCellEdit& ACell);

    TUtilisation* FUtil = nullptr;
};
