#pragma once

#include "shell/frames/FrameDisplay.h"

#include <vector>

class TPlan;
class TPlotPanel;

// One month's point of the growth plot, in the plot's pixels.
struct TPGRPoint
{
    int x = 0;
    int y = 0;
    int Code = 0;
    // The rate the model used, kg DM per ha a day.
    float Value = 0;
    // A month closed by a measured cover cannot be dragged.
    bool canedit = false;

    // Within 5 pixels each way.
    bool NearEnough(int AX, int AY) const;
};

// The Lite screens' graph of the growth rate the pasture model used each
// display month, for a plan's land rows (a block's rows show its plan).
// Dragging a month's point sets that month's planned rate of all the
// plan's blocks, at the release only, as one undo step "Edit Pasture
// Growth Plot" and one change.
class TFramePastureGrowth1 : public TFrameDisplay
{
public:
    explicit TFramePastureGrowth1(QWidget* Parent = nullptr);
    ~TFramePastureGrowth1() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePastureGrowth1>(); }

    void Refresh() override;

    TPlan* Plan() const { return FPlan; }
    TPlotPanel* pltPGR() const { return FpltPGR; }
    // The points as last painted.
    const std::vector<TPGRPoint>& Points() const { return FPoints; }
    bool Dragging() const { return FDragging; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void DrawPlot(QPainter& Canvas);
    void MouseDown(QPoint At);
    void MouseMove(QPoint At, bool Down);
    void MouseUp(QPoint At);

    TPlan* FPlan = nullptr;
    std::vector<TPGRPoint> FPoints;
    int FDragCode = 0;
    int FDragIndex = -1;
    bool FDragging = false;
    QWidget* FpnlBlack;
    TPlotPanel* FpltPGR;
};
