#pragma once

#include "core/app/QuantityKind.h"
#include "shell/frames/FrameProperties.h"

#include <array>

class QLabel;
class QToolButton;
class QWidget;
class TListPanel;
class TNumPanel;
class TPlan;
class TStringPanel;

// The property page of a scenario: its area, its price schedule, how its
// stock's capital value is priced, and the pasture at the start of a
// short-term run. A farm shows its Actual scenario, else its Plan. Every
// accepted entry is written to the plan or its blocks at once, in the
// window's step. Its export is the plan's model summary.
class TFramePlanProperties : public TFrameProperties
{
public:
    explicit TFramePlanProperties(QWidget* Parent = nullptr);
    ~TFramePlanProperties() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePlanProperties>(); }

    void Refresh() override;
    // Commits the field being typed in.
    void TidyUp() override;
    // The model summary of the plan shown at the last refresh.
    void GetCSV1(QStringList& ACSV) override;

    void edtAreaValidate();
    void edtPricesValidate();
    void edtCapValValidate();
    void btnMonthNextClick();
    void btnMonthPrevClick();
    void edtStartCoverValidate();
    void edtStartGreenValidate();
    void edtStartDeadValidate();
    void edtStartControlValidate();

    TPlan* Plan() const { return FPlan; }
    const QString& LocalCopy() const { return FLocalCopy; }
    TNumPanel* edtArea() const { return FedtArea; }
    TListPanel* edtPrices() const { return FedtPrices; }
    TListPanel* edtCapVal() const { return FedtCapVal; }
    TStringPanel* edtCapValMonth() const { return FedtCapValMonth; }
    QToolButton* btnMonthPrev() const { return FbtnMonthPrev; }
    QToolButton* btnMonthNext() const { return FbtnMonthNext; }
    QWidget* pnlPasture() const { return FpnlPasture; }
    TNumPanel* edtStartCover() const { return FedtStartCover; }
    TNumPanel* edtStartGreen() const { return FedtStartGreen; }
    TNumPanel* edtStartDead() const { return FedtStartDead; }
    TNumPanel* edtStartStem() const { return FedtStartStem; }
    TNumPanel* edtStartControl() const { return FedtStartControl; }

private:
    TNumPanel* NumberField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                           const QString& Suffix, int Decimals, void (TFramePlanProperties::*Validate)());
    TListPanel* ListField(QWidget* Parent, const char* Name, const QString& Caption,
                          void (TFramePlanProperties::*Validate)());
    void StepMonth(int Code);
    std::array<TNumPanel*, 6> NumberFields() const;
    // A selection without a scenario of its own (all farms) has nothing to
    // show here and nothing that could keep an entry: every field is empty
    // and read-only.
    void ShowNoPlan();

    TPlan* FPlan = nullptr;
    QString FLocalCopy;
    TNumPanel* FedtArea;
    TListPanel* FedtPrices;
    QWidget* FpnlCapVal;
    TListPanel* FedtCapVal;
    TStringPanel* FedtCapValMonth;
    QToolButton* FbtnMonthPrev;
    QToolButton* FbtnMonthNext;
    QWidget* FpnlPasture;
    TNumPanel* FedtStartCover;
    TNumPanel* FedtStartGreen;
    TNumPanel* FedtStartDead;
    TNumPanel* FedtStartStem;
    TNumPanel* FedtStartControl;
};
