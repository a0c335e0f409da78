#pragma once

#include <QDialog>
#include <QRect>

class TAcquireRepro;
class TFairReport;
class TReportCell;

// The pregnancy or lactation share of an acquisition, in a small grid of
// dams and offspring by litter size with the percentage as its total.
class TfrmReproNum : public QDialog
{
public:
    explicit TfrmReproNum(QWidget* Owner = nullptr);
    ~TfrmReproNum() override;

    // The share shown (not owned).
    TAcquireRepro* Repro() const { return FRepro; }
    void SetRepro(TAcquireRepro* Value);

    TFairReport* FairReport1() const { return FFairReport1; }
    void FairReport1GetCell(TReportCell& ACell);

private:
    TFairReport* FFairReport1;
    TAcquireRepro* FRepro = nullptr;
};

// Where a window of Size whose top-left corner is wanted at Corner lies so
// that it is wholly within Screen: moved left or up as far as needed.
QPoint KeepOnScreen(QPoint Corner, QSize Size, const QRect& Screen);
