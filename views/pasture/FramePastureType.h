#pragma once

#include "views/pasture/FrameNamedReport.h"

class TPasture;
class TReportCell;
class TReportCellEdit;

// The page of one pasture type: by calendar month, the green and stem
// shares of controlled and of uncontrolled pasture (dead is the rest, shown
// only) and the energy of green, stem and dead pasture. The model keeps the
// three shares consistent; the grid shows what it stored.
class TFramePastureType : public TFrameNamedReport
{
public:
    enum TColumn
    {
        colMonth,
        colControlledGreen,
        colControlledStem,
        colControlledDead,
        colUncontrolledGreen,
        colUncontrolledStem,
        colUncontrolledDead,
        colQualGreen,
        colQualStem,
        colQualDead,
        ColumnCount
    };

    explicit TFramePastureType(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePastureType>(); }

    void Refresh() override;

    TPasture* Pasture() const { return FPasture; }

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void DataAfterEdit(TReportCellEdit& ACell);

    TPasture* FPasture = nullptr;
};
