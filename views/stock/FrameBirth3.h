#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TBirth3;

// The mid-point of a mating's births, a system event: it only says where
// its numbers come from and which tailing event changes them.
class TFrameBirth3 : public TFrameTransactionProperties
{
public:
    explicit TFrameBirth3(QWidget* Parent = nullptr);
    ~TFrameBirth3() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameBirth3>(); }

    void Refresh() override;
    // The numbers and weights are the mating's: nothing is entered here.
    void edtBirthWtActualValidate() {}
    void edtNumActualValidate() {}

    TBirth3* Birth() const;
    QLabel* lblHelp1() const { return FlblHelp1; }

private:
    QLabel* FlblHelp1;
};
