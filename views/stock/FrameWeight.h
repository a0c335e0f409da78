#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TWeight;

// The editor of a weighing: the mean live weight found, and how far it
// lies from the model's.
class TFrameWeight : public TFrameTransactionProperties
{
public:
    explicit TFrameWeight(QWidget* Parent = nullptr);
    ~TFrameWeight() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameWeight>(); }

    void Refresh() override;
    void TidyUp() override;
    void edtLiveWtValidate();

    TWeight* Weight() const;
    TNumPanel* edtLiveWt() const { return FedtLiveWt; }
    TNumPanel* edtDelta() const { return FedtDelta; }
    QLabel* Label2() const { return FLabel2; }

private:
    TNumPanel* FedtLiveWt;
    TNumPanel* FedtDelta;
    QLabel* FLabel2;
};
