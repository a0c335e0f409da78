#pragma once

#include "views/stock/FrameAcquire.h"

// A mob's opening stock: the acquisition editor over the event list's
// initial purchase, or over the opening of a later month, which it shows
// without editing. It edits only the opening of a mob that ages from no
// other mob, in a view that is not locked; the pregnant and lactating
// shares are shown only, and a property page hides them altogether.
class TFrameInitial : public TFrameAcquire
{
public:
    explicit TFrameInitial(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameInitial>(); }

    void Refresh() override;
    void RefreshMeans() override;

    // The reproduction shares, their labels and the lower-left panel are
    // hidden; the upper panel fills the editor.
    bool HideRepro() const { return FHideRepro; }
    void SetHideRepro(bool Value) { FHideRepro = Value; }
    // The after-means, after-count and their labels stay hidden, whatever
    // the event.
    bool HideAllMeans() const { return FHideAllMeans; }
    void SetHideAllMeans(bool Value) { FHideAllMeans = Value; }
    // The numbers can be typed: the event can be edited, the view is not
    // locked and the mob opens on its own.
    bool CanEditOpening() const;

protected:
    bool FrameLocked() const override;

private:
    bool FHideRepro = false;
    bool FHideAllMeans = false;
};
