#pragma once

#include "shell/frames/FrameReport.h"

class TDressingOut;
class TDressingOutItem;
class TReportCell;
class TReportCellEdit;

// The farm's dressing-out percentages ("Dressing Out"): the carcass share
// of live weight by stock class and live-weight range, a block of rows per
// species (sheep with their weaning row, beef, deer) and a column per
// class, edited in place.
class TFrameDressingOut : public TFrameReport
{
public:
    // The rows of the layout, dairy's last three blocks included; a refresh
    // shows the first ShownRows.
    static constexpr int LayoutRows = 29;
    static constexpr int ShownRows = 22;
    static constexpr int ColCount = 5;
    // The index of a row's cell: the caption row, the sheep's weaning row,
    // or a live-weight range 1 to 6.
    static constexpr int CaptionIndex = 0;
    static constexpr int WeaningIndex = -1;

    explicit TFrameDressingOut(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameDressingOut>(); }

    void Refresh() override;

    // The table of a cell of the layout and the cell's index in it; nullptr
    // for a cell outside the layout.
    static TDressingOutItem* ItemOf(TDressingOut& Tables, int Row, int Col, int& Index);

private:
    void DataGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    TDressingOut* Tables() const;
};
