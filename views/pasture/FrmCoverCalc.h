#pragma once

#include <QDialog>
#include <QSize>

#include <functional>

class QStatusBar;
class TCoverData;
class TFrameCoverCalc;

// The modal window that hosts the cover calculator: the calculator fills
// it, over a status bar when asked for one, and is told when the window
// shows. The caller sets the calculator up before it shows the window.
class TfrmCoverCalc : public QDialog
{
public:
    explicit TfrmCoverCalc(const QString& Caption, bool WithStatusBar, QWidget* Parent = nullptr);
    ~TfrmCoverCalc() override;

    TFrameCoverCalc* Calc() const { return FCalc; }
    QStatusBar* StatusBar() const { return FStatusBar; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TFrameCoverCalc* FCalc;
    QStatusBar* FStatusBar = nullptr;
};

// How a caller shows the calculator: its window's caption, the layout key
// its placement is kept under (none: Size, centred), whether it has a
// status bar, and the month and target day it opens on (a target of 0
// opens on the month's first day).
struct TCoverCalcRequest
{
    QString Caption;
    QString PlacementKey;
    QSize Size{380, 600};
    bool StatusBar = false;
    int Year = 0;
    int Month = 0;
    int TargetDate = 0;
};

// Shows the calculator modally on the plan's cover data as one undo step,
// "Calculate Cover": the cover data is snapshotted and its notifications
// are held until the window is gone, so that the farm hears of the
// calculator's edits once (and not at all when nothing changed); the
// calculator purges the empty measurements as it goes. Restores the
// notifications also when the window fails.
void ShowCoverCalculator(TCoverData& Cover, const TCoverCalcRequest& Request, QWidget* Parent);

// Tests see the window once it is set up, before it shows modally.
void SetCoverCalcWindowHook(std::function<void(TfrmCoverCalc&)> Hook);
