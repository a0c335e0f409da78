#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TMgteEvent;
class TStringPanel;

// The editor of an animal-health treatment: what was given, how much, to
// how many, the batch, and the days the meat is withheld with the first
// safe day after them.
class TFrameMgteEvent : public TFrameTransactionProperties
{
public:
    explicit TFrameMgteEvent(QWidget* Parent = nullptr);
    ~TFrameMgteEvent() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMgteEvent>(); }

    void Refresh() override;
    void TidyUp() override;
    void edtTreatmentValidate();
    void edtProductValidate();
    void edtNumberTreatedValidate();
    void edtRateValidate();
    void edtWithholdingDaysValidate();
    void edtBatchValidate();

    TMgteEvent* Mgte() const;
    TNumPanel* edtNumberTreated() const { return FedtNumberTreated; }
    TStringPanel* edtTreatment() const { return FedtTreatment; }
    TStringPanel* edtProduct() const { return FedtProduct; }
    TNumPanel* edtRate() const { return FedtRate; }
    TNumPanel* edtWithholdingDays() const { return FedtWithholdingDays; }
    TStringPanel* edtBatch() const { return FedtBatch; }
    TStringPanel* edtSafeDate() const { return FedtSafeDate; }

private:
    TNumPanel* FedtNumberTreated;
    TStringPanel* FedtTreatment;
    TStringPanel* FedtProduct;
    TNumPanel* FedtRate;
    TNumPanel* FedtWithholdingDays;
    TStringPanel* FedtBatch;
    TStringPanel* FedtSafeDate;
};

// A treatment or product as stored: a first letter a to z in upper case.
QString CapitaliseFirst(const QString& Text);
