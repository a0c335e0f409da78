#pragma once

#include "views/pasture/FrameBlockMap.h"

#include <vector>

class QMenu;
class TFrameNitrogenProperties;
class TNitrogen;

// The nitrogen applications of a block on the block's map, white, under a
// hatched band of the part of the block its crops take; the list of the
// applications below, dated, and the application editor beside it. The
// list's right-click menu makes, copies and deletes applications.
class TFrameNitrogenMap : public TFrameBlockMap
{
public:
    // The longest application the model keeps, in days.
    static constexpr int MaxDays = 199;

    explicit TFrameNitrogenMap(QWidget* Parent = nullptr);
    ~TFrameNitrogenMap() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNitrogenMap>(); }

    TNitrogen* SelNitrogen() const;
    void SetSelNitrogen(TNitrogen* Value);
    // The visible applications by date, days and name.
    std::vector<TNitrogen*> SortedFerts() const;

    // An application of the model's defaults in the middle quarter of the
    // block, moved off any it would lie on; it is selected.
    void NewFert();
    void DeleteFert();
    void DuplicateFert() { DuplicateEvent(); }

    QMenu* NitrogenMenu() const { return FmnuNitrogen; }
    // The editor of the selected application; nullptr without one.
    TFrameNitrogenProperties* Editor() const;
    // The application's rectangle on the screen's map.
    TRect NitrogenRect(const TNitrogen& Nitrogen) const;

    // The crop band on the screen's map, a step per display period of the
    // block, and where its labels go.
    std::vector<TBandStep> CropBand() const;
    std::vector<QPoint> CropBandLabels() const;

protected:
    TLandEventList* Events() const override;
    std::vector<TLandEvent*> VisibleEvents() const override;
    bool ListsBefore(const TLandEvent& A, const TLandEvent& B) const override;
    QString ListCaption(const TLandEvent& Event) const override;
    bool ListedGrey(const TLandEvent& Event) const override;
    TFrameProperties* MakeEditor(QWidget* Parent) override;
    void Apply(TLandEvent& Event, const TMapItem& Item) override;
    TMapItem Stretched(const TMapItem& Item, TCropDragging Side, double Day, float Position,
                       const TMapLimits& Limits) const override;
    int SnapPixels() const override;
    void AddSnaps(TMapSnaps& Snaps) const override;
    void DrawEvents(TPlotFrame& Plot, QPainter& Canvas, bool Printing) override;
    void ListMenu(QPoint Global) override;
    void DeleteKey() override { DeleteFert(); }

private:
    std::vector<TBandStep> BandOf(const TPlotFrame& Plot) const;
    QFont LabelFont(bool Printing) const;
    void DrawCropBand(TPlotFrame& Plot, QPainter& Canvas, bool Printing) const;

    QMenu* FmnuNitrogen;
};
