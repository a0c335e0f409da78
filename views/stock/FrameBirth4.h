#pragma once

#include "shell/events/FrameEventProperties.h"

class QLabel;
class TBirth4;
class TNumPanel;

// Births recorded in the stock recording system. They change nothing in
// the model but count toward the recorded births of the dam mob's nearest
// birth; the note says which, or that no mob weans into this one.
class TFrameBirth4 : public TFrameEventProperties
{
public:
    explicit TFrameBirth4(QWidget* Parent = nullptr);
    ~TFrameBirth4() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameBirth4>(); }

    void Refresh() override;
    // The field is read-only: the number is the record's.
    void edtNumberValidate();

    TBirth4* Birth() const;
    QLabel* lblHelp() const { return FlblHelp; }
    TNumPanel* edtNumber() const { return FedtNumber; }

private:
    QWidget* FPanel1;
    QLabel* FlblHelp;
    TNumPanel* FedtNumber;
};
