#pragma once

#include "shell/events/FrameTransactionProperties.h"

class IStockFigures;
class QCheckBox;
class QLabel;
class TAcquire;
class TAcquireAge;
class TMonthEvent;
class TNumPanel;

// The base editor of the events that bring animals into a mob or state its
// numbers at a point: the number of animals, their live weight, fleece
// weight and live-weight spread, and the pregnant and lactating shares of
// incoming dams. Every number goes to the part of the event the view
// shows: the adults or their offspring.
//
// The editor shows its event through IStockFigures, which acquisitions and
// a month's openings and closes alike answer; a handler that writes asks
// it for the acquisition the figures go to, which the run's months have
// not. A month's opening event that can be edited stands for the mob's
// opening numbers: the editor then works on the event list's initial
// purchase.
class TFrameAcquire : public TFrameTransactionProperties
{
public:
    explicit TFrameAcquire(QWidget* Parent = nullptr);
    ~TFrameAcquire() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameAcquire>(); }

    void Refresh() override;
    // Drops the shares' show requests, then stores the focused number.
    void TidyUp() override;
    void ForgetEvent() override;
    void RefreshMeans() override;
    // Fills the fields from the event.
    void LoadDetails();

    virtual void edtNumberValidate();
    virtual void edtLiveWtValidate();
    virtual void edtWoolWtValidate();
    virtual void edtLiveCVValidate();
    void edtPregPctValidate();
    void edtLactPctValidate();
    void cbxPregClick();
    void cbxLactClick();
    // Shows or hides the live-weight spread.
    void pnlCVClick();
    // The pregnancy or lactation numbers in a small dialog beside the field.
    void edtReproEllipsisClick(TNumPanel* Sender);

    // What the editor shows: the event, or the initial purchase for an
    // opening that can be edited; nullptr without one.
    IStockFigures* Shown() const { return FShown; }
    // The acquisition edited: the event shown, or the initial purchase for
    // an opening; nullptr without one, and for a month's edge.
    TAcquire* Acquire() const;
    // The month's edge shown, which the run writes; nullptr for another event.
    TMonthEvent* MonthEvent() const;
    bool ShowCV() const { return FShowCV; }

    TNumPanel* edtNumber() const { return FedtNumber; }
    TNumPanel* edtLiveWt() const { return FedtLiveWt; }
    TNumPanel* edtWoolWt() const { return FedtWoolWt; }
    TNumPanel* edtLiveCV() const { return FedtLiveCV; }
    TPanelButton* pnlCV() const { return FpnlCV; }
    TNumPanel* edtPregPct() const { return FedtPregPct; }
    TNumPanel* edtLactPct() const { return FedtLactPct; }
    QCheckBox* cbxPreg() const { return FcbxPreg; }
    QCheckBox* cbxLact() const { return FcbxLact; }
    QLabel* lblPreg() const { return FlblPreg; }
    QLabel* lblLact() const { return FlblLact; }
    QLabel* lblLambs() const { return FlblLambs; }
    QWidget* pnlBottomLeft() const { return FpnlBottomLeft; }

protected:
    // The part of the edited acquisition the view shows: where the number
    // fields write; none for the run's figures of a month.
    TAcquireAge* Part() const;
    // Where descendants put their fields, below the acquisition's.
    QVBoxLayout* BottomLeftLayout() const { return FBottomLeftLayout; }

private:
    void ReproValidate(bool Pregnant);
    void ReproClick(bool Pregnant);

    IStockFigures* FShown = nullptr;
    bool FShowCV = false;
    bool FCommentShrunk = false;

    QWidget* FpnlTopLeft;
    TNumPanel* FedtNumber;
    QLabel* FlblLambs;
    TNumPanel* FedtLiveWt;
    TPanelButton* FpnlCV;
    TNumPanel* FedtLiveCV;
    TNumPanel* FedtWoolWt;
    QCheckBox* FcbxPreg;
    QLabel* FlblPreg;
    TNumPanel* FedtPregPct;
    QCheckBox* FcbxLact;
    QLabel* FlblLact;
    TNumPanel* FedtLactPct;
    QWidget* FpnlBottomLeft;
    QVBoxLayout* FBottomLeftLayout;
};
