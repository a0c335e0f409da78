#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TTail3;

// The tailing (marking) of a mating's offspring: the model's number
// tailed beside the actual number the user enters, which the mating keeps.
// Moving the event's date moves the mating's tailing date.
class TFrameTail : public TFrameTransactionProperties
{
public:
    explicit TFrameTail(QWidget* Parent = nullptr);
    ~TFrameTail() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTail>(); }

    void Refresh() override;
    void TidyUp() override;
    void edtDateChange() override;
    void edtNumActualValidate();
    void edtBirthWtActualValidate() {}

    TTail3* Tail() const;
    QLabel* lblActual() const { return FlblActual; }
    QLabel* lblfeedback() const { return Flblfeedback; }
    TNumPanel* edtNumModel() const { return FedtNumModel; }
    TNumPanel* edtNumActual() const { return FedtNumActual; }

private:
    QLabel* FLabel1;
    QLabel* FlblActual;
    QLabel* FLabel3;
    QLabel* FlblRecorded;
    QLabel* FlblRemaining;
    QLabel* Flblfeedback;
    TNumPanel* FedtNumModel;
    TNumPanel* FedtRecorded;
    TNumPanel* FedtRemaining;
    TNumPanel* FedtNumActual;
};
