#pragma once

#include "finance/dump/StockRecRow.h"
#include "shell/frames/FramePlotReport.h"

class QCheckBox;
class TFarmPeriodList;
class TReportCell;

// How each stock class of an enterprise or a plan went from its opening
// count to its closing count over the displayed months ("Reconciliation"),
// with a total per species, and each class's closing count month by month
// ("Numbers by Month"). Nothing in it is editable. The tab and the two
// check boxes are kept for the next view of the run.
class TFrameStockRec : public TFramePlotReport
{
public:
    explicit TFrameStockRec(QWidget* Parent = nullptr);
    ~TFrameStockRec() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameStockRec>(); }

    // Rebuilds every row from the shown object's period list. A count that
    // does not fit 32 bits leaves the view empty and passes the error on.
    void Refresh() override;

    const TStockRecRowList& Rows() const { return FRows; }
    QCheckBox* cbxInitialAgeing() const { return FcbxInitialAgeing; }
    QCheckBox* cbxOffFarm() const { return FcbxOffFarm; }
    void cbxInitialAgeingClick();
    void cbxOffFarmClick();

    // The values a new view starts from; the program's start gives the first
    // tab, no initial ageing and off-farm mobs included.
    static void ResetSavedOptions();

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void MonthHeaderGetCell(TReportCell& ACell) const;
    void MonthDataGetCell(TReportCell& ACell) const;
    // The looks every data cell shares; the row, or nullptr past the rows.
    const TStockRecRow* RowCell(TReportCell& ACell) const;
    void LayOut(int Rows);

    QCheckBox* FcbxInitialAgeing;
    QCheckBox* FcbxOffFarm;
    TFarmPeriodList* FPeriods = nullptr;
    TStockRecRowList FRows;
    TStockRecRowList FRowsSheep;
    TStockRecRowList FRowsBeef;
    TStockRecRowList FRowsDeer;
    TStockRecRowList FRowsDairy;
    bool FInitialAgeing = false;
    bool FIncludeOffFarm = true;
};
