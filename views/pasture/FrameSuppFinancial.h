#pragma once

#include "shell/frames/FrameReport.h"

#include <vector>

class TReportCell;
class TSupplement;

// Each listed supplement's capital value at the start and end of the
// display range, its costs and its sales income over it, with their sums.
// Read only.
class TFrameSuppFinancial : public TFrameReport
{
public:
    enum TColumn
    {
        fcFeedName,
        fcOpenValue,
        fcCloseValue,
        fcPurchase,
        fcProduction,
        fcRegrassing,
        fcCostTotal,
        fcIncome,
        FinancialCols
    };

    explicit TFrameSuppFinancial(QWidget* Parent = nullptr);
    ~TFrameSuppFinancial() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSuppFinancial>(); }

    void Refresh() override;

    // A column's figure of a supplement over the display range.
    static float Value(TSupplement& Supp, int Col);

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);

    std::vector<TSupplement*> FDisplaySupps;
};
