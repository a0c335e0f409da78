#pragma once

#include "finance/reports/FarmStockReport.h"
#include "views/farm/FrameFarmReport.h"

// The look of the two whole-farm stock reports: one page (tab) per stock
// class or mob, titled, with the live weight and intake plots and a table
// of number, weight, gain and intake at each month's end, Actual above
// Plan.
class TFrameStockPages : public TFrameFarmReport
{
public:
    explicit TFrameStockPages(QWidget* Parent = nullptr);

    void Refresh() override;
    // One page prints without asking; of several, the pages ticked in
    // "Select Mobs to Print", and only when the user presses OK.
    bool ChooseGroupsToPrint() override;

protected:
    // Fills the report's pages from the sources.
    virtual void FillGroups(const TWholeFarmSources& Sources) = 0;
    virtual const std::vector<TStockReportGroup>& Groups() const = 0;
    // Selects a page once the pages are made.
    virtual void SelectPage() {}
    // The report of all farms shades the whole range of its plots.
    virtual bool ShadesAllFarms() const { return true; }

    TPlotSpec PlotSpec(int Group, int Index) const override;

private:
    void GroupHeaderGetCell(TReportCell& ACell) const;
    void GroupHeaderDrawCell(TReportCellDraw& ACell);
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    const TStockReportGroup* Group(int Index) const;
};
