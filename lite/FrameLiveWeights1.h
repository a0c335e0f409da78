#pragma once

#include "controls/plot/XORLines.h"
#include "shell/frames/FrameDisplay.h"

class QPainter;
class TDragPanel;
class TFarm;
class TLegendPanel;
class TMob;
class TPlotFrame;

// The Lite screens' live-weight graph of one mob: its weight over the
// display year in body, conceptus and fleece, its weighings, and a handle
// at the start of every month with animals. Dragging a handle sets the
// month's start weight by the gains from the last anchored month before
// it, and anchors the month; a click anchors or frees it. A drag is one
// undo step, "Edit Weight Plot for " + the mob, and reaches the farm as
// one change at its end: the farm is suspended meanwhile, and each move
// runs the dragged mob alone.
class TFrameLiveWeights1 : public TFrameDisplay
{
public:
    explicit TFrameLiveWeights1(QWidget* Parent = nullptr);
    ~TFrameLiveWeights1() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiveWeights1>(); }

    // Shows the mob. A mob newly shown starts with none of its months
    // anchored; the mob whose anchors the graph keeps (AnchorsOf) keeps
    // them, so that a refresh showing it again moves no weight dragged.
    void SetSelObject(TUndoObject* Value) override;
    // The mob whose anchors are the user's: the last mob the graph showed,
    // or, in a graph made anew in place of another, the mob that one
    // showed. Compared only, never reached: it may have gone.
    const TUndoObject* AnchorsOf() const { return FAnchorsOf; }
    void SetAnchorsOf(const TUndoObject* Mob) { FAnchorsOf = Mob; }
    void Refresh() override;
    void TidyUp() override;

    TMob* Mob() const { return FMob; }
    TDragPanel* pltLwt() const { return FpltLwt; }
    TLegendPanel* LegendPanelLwt() const { return FLegendPanelLwt; }
    bool Dragging() const { return FDragCode != 0; }

    // The chart with its handles, as the panel paints it.
    void DrawLiveWeights(TPlotFrame& Plot, QPainter& Canvas, bool WithHandles);

private:
    void SetupPlot();
    void DragStart();
    void DragMove();
    void DragEnd();
    void DragClick();
    // The drag is over however it ended: the farm hears of it once.
    void ResumeFarm();

    TMob* FMob = nullptr;
    const TUndoObject* FAnchorsOf = nullptr;
    TXORLines FXORLines;
    int FDragCode = 0;
    TFarm* FSuspendedFarm = nullptr;
    QWidget* FpnlRight;
    TDragPanel* FpltLwt;
    TLegendPanel* FLegendPanelLwt;
};
