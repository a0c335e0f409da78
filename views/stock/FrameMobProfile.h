#pragma once

#include "shell/frames/FramePlotReport.h"

class TMob;
class TMobPeriodSet;
class TReportCell;
class TReportCellDraw;

// A mob month by month: its number at the start of each displayed month,
// their live weight split into body, conceptus and fleece, their age,
// stock and price classes and capital value, with a final row for the end
// of the range and an average row; a plot tab draws the weight components.
// The view only reads.
class TFrameMobProfile : public TFramePlotReport
{
public:
    enum TColumn
    {
        colName,
        colDate,
        colNumber,
        colBody,
        colConceptus,
        colFleece,
        colTotal,
        colAge,
        colNewClass,
        colClassicClass,
        colCorpCode,
        colCorpClass,
        colPriceClass,
        colValue,
        colValuePerHead,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameMobProfile(QWidget* Parent = nullptr);
    ~TFrameMobProfile() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMobProfile>(); }

    void Refresh() override;

    void TableHeaderGetCell(TReportCell& ACell);
    void TableDataGetCell(TReportCell& ACell);
    void TableTotalGetCell(TReportCell& ACell);
    void OwnerDrawGetCell(TReportCell& ACell);
    void PlotDrawCell(TReportCellDraw& ACell);
    void LegendDrawCell(TReportCellDraw& ACell);

private:
    TMob* Mob() const;
    bool NameChanges() const;
    bool ShowsConceptus() const;
    bool ShowsFleece() const;
    // The width of a column in every band: hidden columns are 0.
    double ColumnWidth(int Col) const;
    // The age text: "MA" above 90 months.
    QString AgeText(int Code) const;

    TMob* FMob = nullptr;
};
