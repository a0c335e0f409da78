#pragma once

#include "shell/frames/FrameDisplay.h"

class QTabWidget;
class TFrameLiteEvents;
class TFrameNumbers1;
class TMob;

// A mob's numbers as the Lite home grid opens them: its transactions in the
// Lite event list, and the numbers plot with drag editing on a second tab.
class TFrameNumbers2 : public TFrameDisplay
{
public:
    explicit TFrameNumbers2(QWidget* Parent = nullptr);
    ~TFrameNumbers2() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNumbers2>(); }

    void Refresh() override;
    void TidyUp() override;

    QTabWidget* PageControl1() const { return FPageControl1; }
    TFrameNumbers1* FrameNumbers() const { return FFrameNumbers; }
    TFrameLiteEvents* FrameEvents() const { return FFrameEvents; }

private:
    QTabWidget* FPageControl1;
    TFrameNumbers1* FFrameNumbers;
    TFrameLiteEvents* FFrameEvents;
};
