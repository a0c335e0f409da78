#pragma once

#include "shell/frames/FrameDisplay.h"

class QLabel;
class QVBoxLayout;
class TMob;
class TMobEvent;
class TPanelButton;
class TTavlDateEdit;

// The base editor of one mob event: a card with a top strip holding the
// event's date, its permanent mark ("P") and the marker of an imported stock
// record. The event list puts the editor of the selected event beside the
// list and gives it the event as its SelObject; the editor never owns the
// event and writes every edit straight into the event's undoable values, in
// the undo step of the view it sits in.
//
// An editor may outlive its event (an undo frees an event it added): the
// list then calls ForgetEvent, and nothing touches the event again.
class TFrameEventProperties : public TFrameDisplay
{
public:
    explicit TFrameEventProperties(QWidget* Parent = nullptr);
    ~TFrameEventProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEventProperties>(); }

    // A floating editor's window: the card, the toolbar dock and a caption
    // button's height, and two pixels; it cannot be resized.
    int DefaultHeight() const override;
    int DefaultWidth() const override;
    bool Sizeable() const override { return false; }
    void Refresh() override;
    void RefreshScale() override;

    // The event shown and the mob whose list holds it; nullptr without.
    TMobEvent* Event() const { return FEvent; }
    TMob* Mob() const { return FMob; }
    // Mating-stage events may be dated up to 36 months before the run.
    bool MatingEvent() const { return FMatingEvent; }
    void SetMatingEvent(bool Value) { FMatingEvent = Value; }
    // Raised after every change of the date field.
    void SetOnEditDate(TNotify Handler) { FOnEditDate = std::move(Handler); }

    // Lets go of the event without committing anything typed: the event
    // may be gone. The editor shows nothing until it is given an object.
    virtual void ForgetEvent();
    // Reads a date being typed into the event shown.
    void TidyUp() override;

    // The date field changed: a new date is written into the event and its
    // list's sets are rebuilt.
    virtual void edtDateChange();
    // The "P" mark: a permanent event is no longer permanent.
    void lblPermanentClick();
    // The event one place back or forward among the events of its day.
    void btnSortBackClick();
    void btnSortFwdClick();
    // Centres the card below the header.
    void FrameResize();

    QWidget* PanelBack() const { return FPanelBack; }
    QWidget* PanelFront() const { return FPanelFront; }
    QWidget* pnlTopMargin() const { return FpnlTopMargin; }
    TTavlDateEdit* edtDate() const { return FedtDate; }
    QLabel* lblPermanent() const { return FlblPermanent; }
    QWidget* pnlCRS() const { return FpnlCRS; }
    TPanelButton* btnSortBack() const { return FbtnSortBack; }
    TPanelButton* btnSortFwd() const { return FbtnSortFwd; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The fields are read-only: the view is locked.
    virtual bool FrameLocked() const { return Locked(); }
    // The card's size; descendants make it room for their fields. The card
    // grows beyond it where its fields need more, at a larger text.
    void SetCardSize(int Width, int Height);
    QSize CardSize() const { return FCardSize; }
    // Whether the card grows to hold its fields: off where the host sets
    // the card's size itself.
    void SetFitsCard(bool Value);
    // Where descendants put their fields, below the top strip.
    QVBoxLayout* BodyLayout() const { return FBodyLayout; }
    // The field last edited, as the edit handlers record it.
    void SetLastUsedControl(QWidget* Control) { FLastUsedControl = Control; }

private:
    void ShowDate();
    void FitCard();

    QWidget* FPanelBack;
    QWidget* FPanelFront;
    QWidget* FpnlTopMargin;
    QLabel* FlblDate;
    TTavlDateEdit* FedtDate;
    QLabel* FlblUID;
    QLabel* FimgQOR;
    QLabel* FlblPermanent;
    TPanelButton* FbtnSortBack;
    TPanelButton* FbtnSortFwd;
    QWidget* FpnlCRS;
    QLabel* FimgCRS;
    QVBoxLayout* FBodyLayout;
    QSize FCardSize;
    bool FFitsCard = true;

    TNotify FOnEditDate;
    TMobEvent* FEvent = nullptr;
    TMob* FMob = nullptr;
    QWidget* FLastUsedControl = nullptr;
    bool FMatingEvent = false;
    // The date field is being filled from the event: its change is not an
    // edit.
    bool FShowingDate = false;
};
