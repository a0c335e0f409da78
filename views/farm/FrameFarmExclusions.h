#pragma once

#include "shell/frames/FrameProperties.h"

#include <vector>

class TFairReport;
class TFarm;
class TReportCell;
class TReportCellEdit;

// The farm's excluded seasons ("Exclusions" of a farm): a grid of check
// boxes, one column per July-to-June season of the display range, whose
// rows are the farm's exclusion flags in their index order: supply, demand
// and financial, then each species' three reproduction flags (shown shaded,
// not edited here) and its financial flag.
class TFrameFarmExclusions : public TFrameProperties
{
public:
    static constexpr int RowCount = 15;

    explicit TFrameFarmExclusions(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmExclusions>(); }

    void Refresh() override;
    void RefreshScale() override;

    TFairReport* Grid() const { return FrptExclusions; }
    // The season years of the columns, each the year in which its season
    // ends.
    const std::vector<int>& Years() const { return FYears; }
    // A row whose cells are check boxes.
    static bool IsEditableRow(int Row);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void DataAfterEdit(TReportCellEdit& ACell);
    // The season year of a grid column; 0 for the label columns.
    int YearOfCol(int Col) const;
    // The grid across the card's width.
    void PlaceGrid();

    TFarm* FFarm = nullptr;
    std::vector<int> FYears;
    TFairReport* FrptExclusions;
};
