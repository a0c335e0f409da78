#pragma once

#include "shell/frames/FrameDisplay.h"

#include <memory>
#include <vector>

class TPlotDrag;
class TPlotPanel;
class TSupplement;

// One display month's bar of the supplement plot, in pixels.
struct TSuppBar
{
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int Code = 0;

    int CenterX() const { return (x1 + x2) / 2; }
    // Less than 4 pixels above or below the bar's top.
    bool NearEnough(int AY) const;
};

// The Lite screens' graph of one supplement: a bar for each display month
// of the amount fed out, in the feed's units. Dragging a bar's top sets the
// month's amount, as one undo step "Edit Plot for " + the supplement and
// one change at the release.
class TFrameSupp1 : public TFrameDisplay
{
public:
    explicit TFrameSupp1(QWidget* Parent = nullptr);
    ~TFrameSupp1() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSupp1>(); }

    void Refresh() override;
    void TidyUp() override;

    TSupplement* Supp() const { return FSupp; }
    TPlotPanel* PlotPanel1() const { return FPlotPanel1; }
    // The bars as last painted.
    const std::vector<TSuppBar>& Bars() const { return FBars; }
    bool Dragging() const { return FDragging; }

    // A dragged amount: any positive amount at least 0.01, at most 100000.
    static float DraggedAmount(float Value);

private:
    void DrawBars(QPainter& Canvas);
    void MouseDown(QPoint At);
    void MouseMove(QPoint At, bool Down);
    void MouseUp();

    TSupplement* FSupp = nullptr;
    std::vector<TSuppBar> FBars;
    int FDragBar = -1;
    bool FDragging = false;
    QWidget* FpnlBlack;
    TPlotPanel* FPlotPanel1;
    std::unique_ptr<TPlotDrag> FDrag;
};
