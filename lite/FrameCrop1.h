#pragma once

#include "shell/frames/FrameDisplay.h"
#include "views/pasture/MapGeometry.h"

#include <QRect>

#include <memory>

class QAction;
class QLabel;
class TCrop;
class TPlotDrag;
class TPlotPanel;

// The action offered at a point for a crop drawn in Rect (right and bottom
// one pixel beyond it): its edges are bands 3 pixels wide, its inside
// moves it.
TCropDragging CropDragAt(const QRect& Rect, QPoint At);

// The Lite screens' graph of one crop: a rectangle of its days out of
// pasture against its area, on a chart as high as the crop needs. Its
// edges stretch (dates, area) and its inside moves it, each drag one undo
// step, "Edit Plot for " + the crop, and one change at the release.
class TFrameCrop1 : public TFrameDisplay
{
public:
    explicit TFrameCrop1(QWidget* Parent = nullptr);
    ~TFrameCrop1() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCrop1>(); }

    void SetSelObject(TUndoObject* Value) override;
    void Refresh() override;
    void TidyUp() override;

    TCrop* Crop() const { return FCrop; }
    TPlotPanel* PlotPanel1() const { return FPlotPanel1; }
    // The chart's height in ha and the crop's place on it fitted to the
    // crop: the block's area, a third of it while the crop takes less than
    // a tenth, and so on; the crop centred. Refit only when Always, or
    // when the crop no longer takes 10 to 80 % of the height.
    void FitScale(bool Always);
    // The crop's rectangle in the panel's pixels.
    QRect CropRect();
    bool Dragging() const { return FDragging != cdNone; }
    bool WarningShown() const;

private:
    void DrawCrop(QPainter& Canvas);
    // Where the crop's name and area go beside a crop too small to hold
    // them: a place whole inside the plot; none where there is no such
    // place.
    QRect CropLabelBeside(const QRect& Crop, const QSize& Lines) const;
    void MouseDown(QPoint At);
    void MouseMove(QPoint At, bool Down);
    void MouseUp();
    float BoughtOfFeed() const;

    TCrop* FCrop = nullptr;
    TCropDragging FDragOption = cdNone;
    TCropDragging FDragging = cdNone;
    QPoint FStartDrag;
    float FStartMapPos = 0;
    double FStartDate1 = 0;
    int FStartDays = 0;
    float FTotalBought = 0;
    QWidget* FpnlBack;
    TPlotPanel* FPlotPanel1;
    QAction* FWarning = nullptr;
    QAction* FWarningSeparator = nullptr;
    std::unique_ptr<TPlotDrag> FDrag;
};
