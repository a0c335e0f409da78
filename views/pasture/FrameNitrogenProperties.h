#pragma once

#include "core/app/QuantityKind.h"
#include "shell/frames/FrameProperties.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TNitrogen;
class TNumPanel;
class TStringPanel;
class TTavlDateEdit;

// The editor of one nitrogen application: name, date, duration, rate,
// response, area and actual cost, with its amount, the block's area and
// the modelled cost. Each accepted entry goes to the application's setter,
// which ignores what it does not accept, and the fields are filled again
// from what it kept. In a locked plan nothing is open.
class TFrameNitrogenProperties : public TFrameProperties
{
public:
    explicit TFrameNitrogenProperties(QWidget* Parent = nullptr);
    ~TFrameNitrogenProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNitrogenProperties>(); }

    void Refresh() override;
    // Stores a comment typed just before the application goes.
    void TidyUp() override;

    void edtNameValidate();
    void edtDateValidate();
    void edtRateValidate();
    void edtResponseValidate();
    void edtDurationValidate();
    void edtAreaValidate();
    void edtActualCostValidate();
    void edtCommentExit();

    TNitrogen* Nitrogen() const;
    TStringPanel* edtName() const { return FedtName; }
    TNumPanel* edtArea() const { return FedtArea; }
    TTavlDateEdit* edtDate() const { return FedtDate; }
    TNumPanel* edtMaxArea() const { return FedtMaxArea; }
    TNumPanel* edtRate() const { return FedtRate; }
    TNumPanel* edtAmount() const { return FedtAmount; }
    TNumPanel* edtResponse() const { return FedtResponse; }
    QCheckBox* edtCostApplies() const { return FedtCostApplies; }
    TNumPanel* edtDuration() const { return FedtDuration; }
    TNumPanel* edtModelCost() const { return FedtModelCost; }
    TNumPanel* edtActualCost() const { return FedtActualCost; }
    QPlainTextEdit* edtComment() const { return FedtComment; }

protected:
    // Leaving the comment stores it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TNumPanel* NumberField(const char* Name, const QString& Caption, TQuantityKind Kind,
                           const QString& Suffix, int Decimals, int X, int Y,
                           void (TFrameNitrogenProperties::*Validate)());
    void LoadFields();

    TStringPanel* FedtName;
    TNumPanel* FedtArea;
    TTavlDateEdit* FedtDate;
    TNumPanel* FedtMaxArea;
    TNumPanel* FedtRate;
    TNumPanel* FedtAmount;
    TNumPanel* FedtResponse;
    QCheckBox* FedtCostApplies;
    TNumPanel* FedtDuration;
    TNumPanel* FedtModelCost;
    TNumPanel* FedtActualCost;
    QPlainTextEdit* FedtComment;
    bool FCommentChanged = false;
    bool FFilling = false;
};
