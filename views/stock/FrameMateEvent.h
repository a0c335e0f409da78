#pragma once

#include "shell/events/FrameEventProperties.h"

class TFrameBirth;
class TFrameMate;
class TFrameMatingEvent;
class TFrameWeanOut;
class TMatingEvent;

// The editors of the events a mating shows in its mob's event list
// (mating, scanning, birth or marking, weaning): each shows its stage's
// panel in simple mode, with the predicted figure (the override where
// there is one, else the model's) beside the actual.
class TFrameMatingStageEditor : public TFrameEventProperties
{
public:
    // The panel is the editor's own.
    TFrameMatingStageEditor(QWidget* Parent, TFrameMatingEvent* Frame);
    ~TFrameMatingStageEditor() override;

    void Refresh() override;
    void TidyUp() override;

    TMatingEvent* MatingEvent() const;
    TFrameMatingEvent* Frame() const { return FFrame; }
    QLabel* LabelForecast() const { return FLabelForecast; }
    QLabel* LabelActual() const { return FLabelActual; }

private:
    TFrameMatingEvent* FFrame;
    QLabel* FLabelForecast;
    QLabel* FLabelActual;
};

// The mating's editor (a TMate).
class TFrameMateEvent : public TFrameMatingStageEditor
{
public:
    explicit TFrameMateEvent(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMateEvent>(); }
    TFrameMate* Panel() const;
};

// Scanning or pregnancy testing (a TScan), on the mating's panel.
class TFrameScanEvent : public TFrameMatingStageEditor
{
public:
    explicit TFrameScanEvent(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameScanEvent>(); }
    TFrameMate* Panel() const;
};

// Birth and tailing or marking (a TBirth).
class TFrameBirthEvent : public TFrameMatingStageEditor
{
public:
    explicit TFrameBirthEvent(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameBirthEvent>(); }
    TFrameBirth* Panel() const;
};

// Weaning (a TWeanOut).
class TFrameWeanOutEvent : public TFrameMatingStageEditor
{
public:
    explicit TFrameWeanOutEvent(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameWeanOutEvent>(); }
    TFrameWeanOut* Panel() const;
};
