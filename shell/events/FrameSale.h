#pragma once

#include "shell/events/FrameDispose.h"

class TFairReport;
class TReportCell;
class TSale;

// The editor of a sale: the disposal's fields and where the animals go
// (store or works), the model's sale weight per head, a note when the sale
// falls in a withholding period, and why the rule cannot be edited for a
// sale of a past or current month of a short-term farm.
//
// The price fields and the carcass grades are kept on the form but not
// offered: the sale editor shows no prices, and the Grades button that
// shows the grades grid stays hidden.
class TFrameSale : public TFrameDispose
{
public:
    explicit TFrameSale(QWidget* Parent = nullptr);
    ~TFrameSale() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSale>(); }

    void Refresh() override;
    void TidyUp() override;
    void RefreshMeans() override;
    // Fills the sale's own fields.
    void LoadSale();

    void edtDestValidate();
    void edtActualSellWtValidate();
    void edtActualPricePerKgValidate();
    void edtActualPricePerHeadValidate();
    void edtActualPriceTotalValidate();
    // Shows the grades grid while the button is down, the columns while up.
    void btnGradesClick();
    // The grades grid's cells.
    void FairReportGradesGetCell(TReportCell& ACell);

    // The sale shown; nullptr without one.
    TSale* Sale() const;
    TListPanel* edtDest() const { return FedtDest; }
    TNumPanel* edtSellWt() const { return FedtSellWt; }
    QLabel* lblCarcass() const { return FlblCarcass; }
    QLabel* lblPast1() const { return FlblPast1; }
    QLabel* lblWithholding() const { return FlblWithholding; }
    QLabel* lblOverride() const { return FlblOverride; }
    TNumPanel* edtActualSellWt() const { return FedtActualSellWt; }
    TNumPanel* edtSellPricePerKg() const { return FedtSellPricePerKg; }
    TNumPanel* edtSellPricePerHead() const { return FedtSellPricePerHead; }
    TNumPanel* edtSellTotPrice() const { return FedtSellTotPrice; }
    TNumPanel* edtActualPricePerKg() const { return FedtActualPricePerKg; }
    TNumPanel* edtActualPricePerHead() const { return FedtActualPricePerHead; }
    TNumPanel* edtActualPriceTotal() const { return FedtActualPriceTotal; }
    TPanelButton* btnGrades() const { return FbtnGrades; }
    TFairReport* FairReportGrades() const { return FFairReportGrades; }

private:
    // The part the view shows.
    bool ViewMatchesSale() const;

    TListPanel* FedtDest;
    QWidget* FrowWeight;
    TNumPanel* FedtSellWt;
    QLabel* FlblCarcass;
    QWidget* FpnlPrices;
    QLabel* FlblModel;
    QLabel* FlblOverride;
    QLabel* FLabel2;
    TNumPanel* FedtActualSellWt;
    TNumPanel* FedtSellPricePerKg;
    TNumPanel* FedtSellPricePerHead;
    TNumPanel* FedtSellTotPrice;
    TNumPanel* FedtActualPricePerKg;
    TNumPanel* FedtActualPricePerHead;
    TNumPanel* FedtActualPriceTotal;
    QLabel* FlblPast1;
    QLabel* FlblWithholding;
    TPanelButton* FbtnGrades;
    TFairReport* FFairReportGrades;
};
