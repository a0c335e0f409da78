#pragma once

#include "pasture/periods/PeriodField.h"
#include "shell/frames/FramePlotReport.h"

class QLabel;
class TButtonBar;
class TFarmPeriodList;
class TModelPeriodList;
class TMob;
class TReportCell;
class TReportCellDraw;
class TStockData;
class TStockPeriodList;

// How the feed demand of a mob, an enterprise, a plan or a farm was met
// month by month: eaten as pasture, made up with supplement, or left as a
// deficit, per hectare (grazed or total) or per day. A plot tab of three
// stacked areas and a table tab. It reads the deficits and the areas the
// pasture model's run left in the stock periods, running the model first
// when it is out of date, and writes nothing. Nothing in it is editable; the tab and the denominator are kept
// for the next view of the run.
class TFrameIntake : public TFramePlotReport
{
public:
    explicit TFrameIntake(QWidget* Parent = nullptr);
    ~TFrameIntake() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameIntake>(); }

    void Refresh() override;

    TButtonBar* barDenom() const { return FbarDenom; }
    QLabel* lblGrazingOff() const { return FlblGrazingOff; }
    // The denominator in force: per grazed hectare, per hectare, or none.
    TAreaDenom Denom() const { return static_cast<TAreaDenom>(FTag2); }
    bool DynamicMobName() const { return FDynamicMobName; }
    // The name changes drawn as dashed lines, as days into the range.
    const std::vector<float>& NameChangeDays() const { return FNameChangeDays; }
    void DenomClick();

    static void ResetSavedOptions();

private:
    // The month's stock data (nullptr for none), or the display's for -1.
    const TStockData* StockOf(int Month) const;
    bool NoEnterprises() const;
    void TableHeaderGetCell(TReportCell& ACell) const;
    void TableDataGetCell(TReportCell& ACell) const;
    void TableTotalGetCell(TReportCell& ACell) const;
    void PlotDrawCell(TReportCellDraw& ACell);
    void LegendDrawCell(TReportCellDraw& ACell) const;
    void PaintPlot(QPainter& Canvas);
    QString MonthName(int Month) const;

    QLabel* FlblGrazingOff;
    TButtonBar* FbarDenom;
    TFarmPeriodList* FFarmPeriods = nullptr;
    TStockPeriodList* FStockPeriods = nullptr;
    TModelPeriodList* FModelPeriods = nullptr;
    TMob* FMob = nullptr;
    TUndoObject* FScenario = nullptr;
    bool FDynamicMobName = false;
    int FTag2 = adGraze;
    std::vector<float> FNameChangeDays;
};
