#pragma once

#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <QStringList>

#include <optional>
#include <vector>

class QAction;
class TPlan;
class TReportCell;
class TReportCellDraw;

// The farm's feed budget on one screen: a chart of pasture cover against
// minimum cover and one of feed supply against demand, above a table of
// the daily supply and demand per hectare by month, the balance and the
// pasture cover. Every value is per grazed hectare, or per hectare of the
// farm in the total mode. Read only.
class TFrameLiteFarmSummary : public TFramePlotReport
{
public:
    struct TSegment
    {
        float X1 = 0;
        float Y1 = 0;
        float X2 = 0;
        float Y2 = 0;
        TColor Color = clBlack;
    };
    // What the two charts draw, x in days from the display range's start.
    struct TChartSeries
    {
        std::vector<TSegment> MinCover;
        std::vector<TSegment> Cover;
        std::vector<TSegment> Supply;
        std::vector<TSegment> Demand;
        float CoverTop = 4000;
        float SupplyTop = 20;
    };

    explicit TFrameLiteFarmSummary(QWidget* Parent = nullptr);
    ~TFrameLiteFarmSummary() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteFarmSummary>(); }

    void Refresh() override;
    TPlan* Plan() const { return FPlan; }
    const QStringList& Enterprises() const { return FEnterprises; }
    TChartSeries ChartSeries() const;

    // The value of a table cell; none where it stays empty.
    std::optional<float> TableValue(int Row, int Col) const;
    // The area choice: per grazed hectare (the default) or per hectare of
    // the farm. Both buttons are hidden.
    QAction* btnGrazingHa() const { return FbtnGrazingHa; }
    QAction* btnTotalHa() const { return FbtnTotalHa; }

protected:
    int GroupHeaderRowHeight(int RowHeight, bool Printing) const override;

private:
    void ChartGetCell(TReportCell& ACell);
    void ChartDrawCell(TReportCellDraw& ACell);
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    int MonthCount() const;
    bool PerTotalHa() const;
    // The month of a table column; nullptr for the label and Total columns.
    const class TMonth* ColMonth(int Col) const;
    float CoverChartTop() const;

    TPlan* FPlan = nullptr;
    QStringList FEnterprises;
    QAction* FbtnGrazingHa;
    QAction* FbtnTotalHa;
    TModelErrorOnce FModelError;
};
