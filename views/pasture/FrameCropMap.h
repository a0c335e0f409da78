#pragma once

#include "views/pasture/FrameBlockMap.h"

#include <vector>

class QMenu;
class TCrop;
class TFeed;
class TFrameCropProperties2;

// The crops of a block on the block's map, each in its feed's colour, with
// the list of the block's crops below it and the crop editor beside the
// list. A right-click on a crop or on the list opens the crop menu.
class TFrameCropMap : public TFrameBlockMap
{
public:
    explicit TFrameCropMap(QWidget* Parent = nullptr);
    ~TFrameCropMap() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCropMap>(); }

    void Refresh() override;

    TCrop* SelCrop() const;
    void SetSelCrop(TCrop* Value);
    // The visible crops by sowing date, map position and harvest date.
    std::vector<TCrop*> SortedCrops() const;

    // A crop of the feed in the middle quarter of the block, at the feed's
    // usual time of year; it is selected.
    void NewCrop(TFeed* Feed);
    void DeleteCrop() { DeleteEvent(); }
    void DuplicateCrop() { DuplicateEvent(); }
    // The feeds a new crop may grow, by name: all but those only bought.
    std::vector<TFeed*> CropFeeds() const;
    // Fills a menu with one item per crop feed, each making a crop of it.
    void FillNewCropMenu(QMenu& Menu);

    QMenu* CropMenu() const { return FmnuCrop; }
    // The editor of the selected crop; nullptr without one.
    TFrameCropProperties2* Editor() const;
    // The crop's rectangle on the screen's map.
    TRect CropRect(const TCrop& Crop) const;
    // The crop under the pointer, while no drag runs.
    TCrop* CropOption() const;

protected:
    TLandEventList* Events() const override;
    std::vector<TLandEvent*> VisibleEvents() const override;
    bool ListsBefore(const TLandEvent& A, const TLandEvent& B) const override;
    QString ListCaption(const TLandEvent& Event) const override;
    bool ListedGrey(const TLandEvent& Event) const override;
    TFrameProperties* MakeEditor(QWidget* Parent) override;
    void Apply(TLandEvent& Event, const TMapItem& Item) override;
    int SnapPixels() const override;
    void DrawEvents(TPlotFrame& Plot, QPainter& Canvas, bool Printing) override;
    void RightClick(QPoint Global) override;
    void ListMenu(QPoint Global) override;
    void DeleteKey() override { DeleteCrop(); }
    void PrepareRefresh() override;
    void PlaceCopy(TLandEvent& Copy) override;

private:
    void FillCropMenu();

    QMenu* FmnuCrop;
    QMenu* FmnuNewCrop;
};
