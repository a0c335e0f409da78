#pragma once

#include <QDialog>
#include <QRect>

#include <optional>

class TFairReport;
class TReportCell;

// The pregnancy or lactation share of an event, in a small grid of dams
// and offspring by litter size with the percentage as its total.
class TfrmReproNum : public QDialog
{
public:
    explicit TfrmReproNum(QWidget* Owner = nullptr);
    ~TfrmReproNum() override;

    // The share shown, offspring per 100 dams; none until set.
    std::optional<float> Pct() const { return FPct; }
    void SetPct(float Value);

    // The dialog's top-left corner goes there when it shows, moved left or
    // up as far as its screen needs.
    void PlaceAt(QPoint Corner)
    {
        FCorner = Corner;
        FPlaced = true;
    }

    TFairReport* FairReport1() const { return FFairReport1; }
    void FairReport1GetCell(TReportCell& ACell);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TFairReport* FFairReport1;
    QPoint FCorner;
    bool FPlaced = false;
    std::optional<float> FPct;
};

// Where a window of Size whose top-left corner is wanted at Corner lies so
// that it is wholly within Screen: moved left or up as far as needed.
QPoint KeepOnScreen(QPoint Corner, QSize Size, const QRect& Screen);
