#pragma once

#include "views/farm/FrameStockPages.h"

#include <QStringList>

// The whole-farm stock report by stock class ("Stock", "Stock by Class"):
// one page per class that the Plan or the Actual holds over the display
// range, for a farm or for all open farms.
class TFrameFarmStock : public TFrameStockPages
{
public:
    explicit TFrameFarmStock(QWidget* Parent = nullptr) : TFrameStockPages(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmStock>(); }

    // The classes shown, one page each.
    QStringList SCList() const;
    const TFarmStockReport& Report() const { return FReport; }

protected:
    void FillGroups(const TWholeFarmSources& Sources) override { FReport.Fill(Sources); }
    const std::vector<TStockReportGroup>& Groups() const override { return FReport.Groups(); }

private:
    TFarmStockReport FReport;
};
