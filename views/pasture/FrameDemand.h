#pragma once

#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <vector>

class QLabel;
class TMob;
class TMobPeriodSet;
class TReportCell;
class TReportCellDraw;

// What the demand chart draws, per period of the mob's display set, at the
// period's start and finish: the potential demand for the gain and the
// daily DM per head of its energy parts, each band summing those below it;
// and the days (from the start of the display range) at which the mob's
// name changes.
struct TDemandSeries
{
    enum TLayer
    {
        dlPotential,
        dlTotal,
        dlBodyPregLact,
        dlBodyPreg,
        dlBody,
        dlMaintenance,
        DemandLayers
    };
    struct TBand
    {
        float X0 = 0;
        float X1 = 0;
        float Y0[DemandLayers] = {};
        float Y1[DemandLayers] = {};
    };
    std::vector<TBand> Bands;
    std::vector<float> NameChanges;
};

// The feed demand per head of a mob over the display range: a chart of the
// daily demand split into its energy parts under the potential, and a table
// of the monthly means with each part's total per head. Read only.
class TFrameDemand : public TFramePlotReport
{
public:
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;
    enum TColumn
    {
        dcName,
        dcDate,
        dcPotential,
        dcMaintenance,
        dcGrowth,
        dcPregnancy,
        dcLactation,
        dcOffspring,
        dcTotal,
        DemandCols
    };

    explicit TFrameDemand(QWidget* Parent = nullptr);
    ~TFrameDemand() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameDemand>(); }

    void Refresh() override;
    void AddToPrintQueue(bool ANewItem) override;

    QLabel* lblGrazingOff() const { return FlblGrazingOff; }
    // The chart's left axis top for the mob's species.
    float YMax() const;
    // What the chart draws, taken at the last refresh.
    const TDemandSeries& PlotSeries() const { return FSeries; }

private:
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    // Columns 2 to 8 of a set: its means, times Days for a total.
    void ValueCell(TReportCell& ACell, TMobPeriodSet& Set, float Days);
    QString NameAt(int Row) const;
    QString OffspringCaption() const;
    void ReadSeries();

    QLabel* FlblGrazingOff;
    TMob* FMob = nullptr;
    bool FNameColumn = false;
    bool FFemale = false;
    bool FConceptus = false;
    bool FLactation = false;
    bool FOffspring = false;
    TDemandSeries FSeries;
    TModelErrorOnce FModelError;
    TReportLegend* FLegend;
};
