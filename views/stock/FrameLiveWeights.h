#pragma once

#include "controls/plot/XORLines.h"
#include "shell/frames/FramePlotReport.h"

class QPainter;
class QResizeEvent;
class QSplitter;
class TDragPanel;
class TFarm;
class TFrameAllEventsDisplay;
class TLegendPanel;
class TMob;
class TPlotPanel;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;

// A mob's live weight through the display months: a chart of its body
// weight, body plus conceptus and full live weight with the weighings as
// markers and a handle at each month's start weight, a month table of start
// weights, gains and end weights, and the mob's shearings and weighings
// below.
//
// Dragging a handle retargets the gains so that the month starts at the
// weight dropped, and pins that month; a click pins or unpins it. During a
// drag only the mob runs again: the farm's notification waits for the
// drag's end.
class TFrameLiveWeights : public TFramePlotReport
{
public:
    enum TColumn
    {
        colName,
        colDate,
        colStart,
        colGain,
        colEnd,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameLiveWeights(QWidget* Parent = nullptr);
    ~TFrameLiveWeights() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiveWeights>(); }

    void Refresh() override;
    void TidyUp() override;

    TDragPanel* pltLwt() const { return FpltLwt; }
    TLegendPanel* LegendPanelLwt() const { return FLegendPanelLwt; }
    TPlotPanel* pltLwtold() const { return FpltLwtold; }
    TFrameAllEventsDisplay* EventsPanel() const { return FFrame; }
    QWidget* pnlEvents() const { return FpnlEvents; }
    // The first month's start weight can be dragged.
    bool CanEditInitial() const { return FCanEditInitial; }
    // The farm's notification is held by a drag under way.
    bool Dragging() const { return FSuspendedFarm != nullptr; }

    // Stores the events panel's height under "LiveWeights".
    void Splitter1Moved();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The table takes a third of the width, or what shows its texts whole
    // while the chart keeps its least width.
    void FitTable();
    // The mob shown, while it is the frame's object.
    TMob* Mob() const;
    bool NameChanges() const;
    // Draws the weights on a chart whose frame is painted; with handles
    // on the drag panel's chart.
    void DrawWeights(TPlotFrame& Plot, QPainter& Canvas, bool WithHandles);
    void SetAxes(TPlotFrame& Plot);
    void FillLegend();

    void DragStart();
    void DragMove();
    void DragEnd();
    void DragClick();
    // The rubber band of the mob's current live weights.
    void DrawFeedback();
    // Gives the farm its notification back when a drag held it.
    void ResumeFarm();

    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    void PlotGetCell(TReportCell& ACell);
    void PlotDrawCell(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void LegendDrawCell(TReportCellDraw& ACell);

    TMob* FMob = nullptr;
    TXORLines FXORLines;
    bool FCanEditInitial = false;
    // The month code of the handle dragged; 0 between drags.
    int FDragCode = 0;
    TFarm* FSuspendedFarm = nullptr;
    QSplitter* FSplitter1;
    QWidget* FpnlTop;
    QWidget* FpnlRight;
    TLegendPanel* FLegendPanelLwt;
    TDragPanel* FpltLwt;
    TPlotPanel* FpltLwtold;
    QWidget* FpnlEvents;
    TFrameAllEventsDisplay* FFrame;
};
