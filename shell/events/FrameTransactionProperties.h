#pragma once

#include "events/StockAge.h"
#include "livestock/Hist.h"
#include "shell/events/FrameEventProperties.h"

#include <array>

class QPlainTextEdit;
class TMobEvent;
class QGridLayout;
class THistPanel;
class TNumPanel;

// Which animals a transaction editor shows: the mob's own (adults) or their
// offspring.
enum TTransactionView
{
    tvEwes,
    tvLambs
};

// The base editor of the events that bring animals in, take them out or
// change them. Its left column (Panel3) holds the event's own fields, which
// the descendants add; its right column switches between the adults and
// their offspring and shows their live-weight histograms before and after
// the event, with the means and counts; the comment lies below.
//
// The histograms shown are copies taken at each refresh: the plots change
// only when the editor refreshes, and hold nothing of an event that may be
// gone. The adult or offspring choice outlives the editor: the next
// transaction editor starts from it.
class TFrameTransactionProperties : public TFrameEventProperties
{
public:
    explicit TFrameTransactionProperties(QWidget* Parent = nullptr);
    ~TFrameTransactionProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTransactionProperties>(); }

    void Refresh() override;
    void RefreshScale() override;
    // Commits the comment.
    void TidyUp() override;
    void ForgetEvent() override;
    // The comment typed since the last commit goes into the event.
    virtual void edtCommentExit();
    // The means and counts of the view shown.
    virtual void RefreshMeans();
    void edtCommentChange();
    void pnlShowEwesClick();
    void pnlShowLambsClick();

    // Setting a view that is not available, or the present one, does
    // nothing.
    TTransactionView ViewOption() const { return FViewOption; }
    void SetViewOption(TTransactionView Value);
    bool CanShowEwes() const { return FCanShowEwes; }
    void SetCanShowEwes(bool Value);
    bool CanShowLambs() const { return FCanShowLambs; }
    void SetCanShowLambs(bool Value);
    // The part of the event the view shows: saMain for the adults.
    TStockAge ViewAge() const { return FViewOption == tvEwes ? saMain : saMinor; }
    int ViewOptionCount() const { return (FCanShowEwes ? 1 : 0) + (FCanShowLambs ? 1 : 0); }
    // Hides the after-mean, the after-count and the Before/After labels.
    bool HideMeans() const { return FHideMeans; }
    void SetHideMeans(bool Value) { FHideMeans = Value; }
    // The compact layout of an editor embedded in a property page.
    bool HalfHeight() const { return FHalfHeight; }
    // It sets its card's size itself, which then holds.
    void SetHalfHeight(bool Value)
    {
        FHalfHeight = Value;
        SetFitsCard(!Value);
    }
    // Events that bring animals in show the after histogram first.
    bool Incoming() const { return FIncoming; }
    bool CommentChanged() const { return FCommentChanged; }

    // The view the next transaction editor starts from.
    static TTransactionView SavedViewOption() { return SharedViewOption; }
    static void SetSavedViewOption(TTransactionView Value) { SharedViewOption = Value; }

    QWidget* Panel1() const { return FPanel1; }
    QWidget* Panel3() const { return FPanel3; }
    QWidget* pnlRight() const { return FpnlRight; }
    QWidget* pnlShow() const { return FpnlShow; }
    TPanelButton* pnlShowEwes() const { return FpnlShowEwes; }
    TPanelButton* pnlShowLambs() const { return FpnlShowLambs; }
    THistPanel* pnlPlotEwes() const { return FpnlPlotEwes; }
    THistPanel* pnlPlotLambs() const { return FpnlPlotLambs; }
    QWidget* pnlBottomRight() const { return FpnlBottomRight; }
    QLabel* lblBefore1() const { return FlblBefore1; }
    QLabel* lblAfter1() const { return FlblAfter1; }
    TNumPanel* edtPreMean() const { return FedtPreMean; }
    TNumPanel* edtPostMean() const { return FedtPostMean; }
    TNumPanel* edtPreCount() const { return FedtPreCount; }
    TNumPanel* edtPostCount() const { return FedtPostCount; }
    TNumPanel* edtSold() const { return FedtSold; }
    QWidget* pnlComment() const { return FpnlComment; }
    // The comment's height at the starting text size: the card is sized
    // at that size, and grows or shrinks with the text from it.
    static constexpr int CommentHeight = 44;
    QPlainTextEdit* edtComment() const { return FedtComment; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void SetIncoming(bool Value) { FIncoming = Value; }
    // The event's own fields, from the top of the left column.
    QVBoxLayout* LeftLayout() const { return FLeftLayout; }
    QGridLayout* MeansLayout() const { return FMeansLayout; }

private:
    void FitHalfHeight();
    // Tab goes through the fields as they are laid out: the comment, below
    // them all, is made before the fields each kind of event adds to the
    // left column, and so comes after them only when put there.
    void PutCommentLastInTabOrder();
    void UpdateViewSwitch();
    void StyleViewButton(TPanelButton* Button, bool Selected, bool Enabled);
    // The histograms of the event copied into the plots.
    void ShowHistograms();
    void ReleaseHistograms();

    static TTransactionView SharedViewOption;

    QWidget* FPanel1;
    QWidget* FPanel3;
    QVBoxLayout* FLeftLayout;
    QWidget* FpnlRight;
    QWidget* FpnlShow;
    TPanelButton* FpnlShowEwes;
    TPanelButton* FpnlShowLambs;
    THistPanel* FpnlPlotEwes;
    THistPanel* FpnlPlotLambs;
    QWidget* FpnlBottomRight;
    QGridLayout* FMeansLayout;
    QLabel* FlblBefore1;
    QLabel* FlblAfter1;
    TNumPanel* FedtPreMean;
    TNumPanel* FedtPostMean;
    TNumPanel* FedtPreCount;
    TNumPanel* FedtPostCount;
    TNumPanel* FedtSold;
    QWidget* FpnlComment;
    QLabel* FlblComment;
    QPlainTextEdit* FedtComment;

    bool FHideMeans = false;
    bool FHalfHeight = false;
    bool FIncoming = true;
    bool FCommentChanged = false;
    bool FCanShowEwes = true;
    bool FCanShowLambs = false;
    TTransactionView FViewOption;
    // The comment is being filled from the event: not typed.
    bool FShowingComment = false;
    // The event whose comment the memo holds (compared, never read).
    const TMobEvent* FCommentEvent = nullptr;
    // Adults first and second, offspring first and second.
    std::array<THist, 4> FHists;
};
