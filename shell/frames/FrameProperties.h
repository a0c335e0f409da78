#pragma once

#include "shell/frames/FrameDisplay.h"

// The base of the property pages: a card of fields with a one-pixel black
// outline, centred in the view, without the toolbar.
class TFrameProperties : public TFrameDisplay
{
public:
    static constexpr int CardWidth = 320;
    static constexpr int CardHeight = 233;

    explicit TFrameProperties(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameProperties>(); }

    // A floating page's window is the card, the toolbar dock and a caption
    // button's height, and two pixels.
    int DefaultHeight() const override;
    int DefaultWidth() const override;
    bool Sizeable() const override { return false; }
    void Refresh() override;
    void RefreshScale() override;

    // The least size that shows the whole card: a scroll area holding the
    // page scrolls to it.
    QSize CardExtent() const;
    // The outline; the page's fields go on PanelFront.
    QWidget* PanelBack() const { return FPanelBack; }
    QWidget* PanelFront() const { return FPanelFront; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    // Centres the card across the view, below the header; a card wider
    // than the view keeps to its left edge.
    void FrameResize();
    // A page whose toolbar shows a warning only at times keeps the
    // toolbar's room above the card while the toolbar is hidden: the card
    // stays where it is as the warning comes and goes, so a click aimed at
    // a field lands on it.
    void SetKeepsToolbarRoom(bool Value) { FKeepsToolbarRoom = Value; }

private:
    QWidget* FPanelBack;
    QWidget* FPanelFront;
    bool FKeepsToolbarRoom = false;
};
