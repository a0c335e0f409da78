#pragma once

#include "controls/widgets/WidgetTypes.h"
#include "shell/frames/FramePlotReport.h"
#include "views/pasture/MapGeometry.h"

#include <functional>
#include <vector>

class QMenu;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TBlock;
class TCrop;
class TFeed;
class TFrameCropProperties2;
class TMapPanel;
class TReportCellDraw;

// The crops of a block on a map of hectares against the days of the
// display range, with the list of the block's crops below it. A crop is
// moved by dragging its inside, and its sowing date, harvest date or strip
// edges by dragging its sides; a moved crop snaps to its neighbours' dates
// and edges. The crop's notifications are held for the whole drag, so the
// model runs once, at the release.
//
// The map changes crops through their setters only; painting changes
// nothing. A locked plan's map takes no drags and no commands.
class TFrameCropMap : public TFramePlotReport
{
public:
    explicit TFrameCropMap(QWidget* Parent = nullptr);
    ~TFrameCropMap() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCropMap>(); }

    void Refresh() override;
    void TidyUp() override;

    TCrop* SelCrop() const { return FSelCrop; }
    void SetSelCrop(TCrop* Value);
    // The visible crops by sowing date, map position and harvest date.
    const std::vector<TCrop*>& SortedCrops() const { return FSortedCrops; }
    // Raised whenever the selection may have changed.
    void SetOnSelChange(std::function<void()> Handler) { FOnSelChange = std::move(Handler); }

    // A crop of the feed in the middle quarter of the block, at the feed's
    // usual time of year; it is selected.
    void NewCrop(TFeed* Feed);
    void DeleteCrop();
    void DuplicateCrop();
    // The feeds a new crop may grow, by name: all but those only bought.
    std::vector<TFeed*> CropFeeds() const;
    // Fills a menu with one item per crop feed, each making a crop of it.
    void FillNewCropMenu(QMenu& Menu);

    // The map drawn into a report cell, for printing.
    void DrawMapData(TReportCellDraw& ACell);

    TMapPanel* PlotPanel1() const { return FPlotPanel1; }
    QTreeWidget* TreeView1() const { return FTreeView1; }
    QMenu* CropMenu() const { return FmnuCrop; }
    QWidget* EditorPanel() const { return FpnlPlot; }
    // The editor of the selected crop; nullptr without one.
    TFrameCropProperties2* Editor() const { return FFrame; }
    // The crop's rectangle on the screen's map.
    TRect CropRect(const TCrop& Crop) const;
    TCropDragging Dragging() const { return FDragging; }
    // The crop under the pointer and the part of it, while no drag runs.
    TCrop* CropOption() const { return FCropOption; }
    TCropDragging DragOption() const { return FDragOption; }

private:
    TBlock* Block() const;
    TMapScale ScreenScale() const;
    TMapScale ScaleOf(const TPlotFrame& Plot) const;
    void SetAxes(TPlotFrame& Plot) const;
    TMapLimits Limits() const;
    static TMapItem ItemOf(const TCrop& Crop);

    void MouseDown(Qt::MouseButton Button, int X, int Y);
    void MouseMove(const TShiftState& Shift, int X, int Y);
    void MouseUp();
    void KeyDown(int& Key);
    void Hover(QPoint Point);
    void BeginDrag(TCrop* Crop, int X, int Y);
    void DragTo(int X, int Y);
    // Ends the drag and the crop's held notifications, once.
    void EndDrag();
    void PrepareSnaps(const TCrop& Crop);
    void SelChanged();

    void SortCrops();
    void FillCropTree();
    void ShowCropEditor();
    void TreeClick();
    void FillCropMenu();
    void PaintMap(QPainter& Canvas);
    void DrawCrops(TPlotFrame& Plot, QPainter& Canvas, bool Printing);
    void DrawCrop(TPlotFrame& Plot, QPainter& Canvas, const TCrop& Crop, bool Printing);
    void Splitter1Moved();

    TMapPanel* FPlotPanel1;
    QSplitter* FSplitter1;
    QSplitter* FSplitter2;
    QTreeWidget* FTreeView1;
    QWidget* FpnlPlot;
    QMenu* FmnuCrop;
    QMenu* FmnuNewCrop;

    TBlock* FBlock = nullptr;
    TCrop* FSelCrop = nullptr;
    TCrop* FCropOption = nullptr;
    TCropDragging FDragOption = cdNone;
    TCropDragging FDragging = cdNone;
    // The crop whose notifications the drag holds.
    TCrop* FHeld = nullptr;
    int FStartDragX = 0;
    int FStartDragY = 0;
    TMapItem FStart;
    TRect FStartRect;
    TMapSnaps FSnaps;
    std::vector<TCrop*> FSortedCrops;
    std::function<void()> FOnSelChange;
    // Owned through the editor panel.
    TFrameCropProperties2* FFrame = nullptr;
};
