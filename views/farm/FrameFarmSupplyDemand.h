#pragma once

#include "finance/reports/FarmSupplyDemandReport.h"
#include "views/farm/FrameFarmReport.h"

class QToolButton;

// The whole-farm supply and demand report ("Supply/Demand "): the feed
// grown and fed against the demand of each enterprise (or each farm of all
// open farms), per grazed or per total ha, with the Plan's and the Actual's
// supply and demand plotted side by side. The denominator chosen when such
// a report closed opens the next one.
class TFrameFarmSupplyDemand : public TFrameFarmReport
{
public:
    explicit TFrameFarmSupplyDemand(QWidget* Parent = nullptr);
    ~TFrameFarmSupplyDemand() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFarmSupplyDemand>(); }

    void Refresh() override;
    // Either button: the denominator follows "/Total ha", then a refresh.
    void btnAreaClick();

    TAreaDenom Denom() const { return FDenom; }
    const QStringList& ObjectNames() const { return FReport.ObjectNames(); }
    const TFarmSupplyDemandReport& Report() const { return FReport; }
    QToolButton* GrazeAreaButton() const { return FbtnGrazeArea; }
    QToolButton* TotalAreaButton() const { return FbtnTotalArea; }

protected:
    TPlotSpec PlotSpec(int Group, int Index) const override;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;

    QToolButton* FbtnGrazeArea;
    QToolButton* FbtnTotalArea;
    TAreaDenom FDenom = adGraze;
    TFarmSupplyDemandReport FReport;
    // The plots' two lines: supply and demand.
    TReportLines FPlanLines;
    TReportLines FActualLines;
};
