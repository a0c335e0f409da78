#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class TFarm;
class TListPanel;
class TNumPanel;
class TPlotPanel;
class TfrmRuveloMain;

// What the show-day plots draw, read from the farm after a run: the plan's
// growth by month, the stacked demand of its enterprises per hectare (one
// line per enterprise, each the sum of those up to it), and the cover at
// each month's start and end.
struct TShowdaySeries
{
    std::vector<float> Growth;
    std::vector<std::vector<float>> Demand;
    std::vector<float> StartCover;
    std::vector<float> FinishCover;
};

// The show-day demonstration: up to five standard enterprises with their
// numbers, a region and an area build a standard farm into the current
// farm; the plots show its growth against the stock's demand and its cover,
// and the change in gross margin. Each number has a track bar of 0 to twice
// the number, and the model runs again half a second after the last
// movement once a region is chosen.
class TfrmShowday1 : public QDialog
{
public:
    static constexpr int Rows = 5;

    explicit TfrmShowday1(QWidget* Parent = nullptr);
    ~TfrmShowday1() override;

    // The unit of an enterprise's number ("Ewes", "Cows" ...); empty for
    // none.
    static QString UnitWord(int Index);

    void EntValidate(int Row);
    void NumValidate(int Row);
    void TrackBarChange(int Row);
    void RegionValidate();
    void GoClick();
    void TimerTimer();

    TListPanel* Ent(int Row) const { return FRows[static_cast<std::size_t>(Row)].Ent; }
    TNumPanel* Num(int Row) const { return FRows[static_cast<std::size_t>(Row)].Num; }
    QSlider* TrackBar(int Row) const { return FRows[static_cast<std::size_t>(Row)].Bar; }
    QLabel* MinLabel(int Row) const { return FRows[static_cast<std::size_t>(Row)].Min; }
    QLabel* MaxLabel(int Row) const { return FRows[static_cast<std::size_t>(Row)].Max; }
    QLabel* ValLabel(int Row) const { return FRows[static_cast<std::size_t>(Row)].Val; }
    TNumPanel* Area() const { return FedtArea; }
    TListPanel* Region() const { return FedtRegion; }
    QPushButton* GoButton() const { return FbtnGo1; }
    QTimer* Timer() const { return FTimer1; }
    TPlotPanel* GrowthPlot() const { return FpnlGrowth; }
    TPlotPanel* CoverPlot() const { return FpnlCover; }
    QLabel* Dollars() const { return FpnlDollars; }
    const TShowdaySeries& Series() const { return FSeries; }
    // The model runs Go has made.
    int Runs() const { return FRuns; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TRow
    {
        TListPanel* Ent = nullptr;
        TNumPanel* Num = nullptr;
        QLabel* Min = nullptr;
        QSlider* Bar = nullptr;
        QLabel* Max = nullptr;
        QLabel* Val = nullptr;
    };

    void ReadSeries(TFarm& Farm);
    // Each axis holds its lines: the growth plot's two, one scale for the
    // growth and the demand, at least 100; the cover's at least 3500.
    void ScaleAxes();
    void DrawGrowth(QPainter& Canvas);
    void DrawCover(QPainter& Canvas);

    std::array<TRow, Rows> FRows;
    TNumPanel* FedtArea;
    TListPanel* FedtRegion;
    QPushButton* FbtnGo1;
    QTimer* FTimer1;
    QWidget* FpnlRight;
    TPlotPanel* FpnlGrowth;
    TPlotPanel* FpnlCover;
    QLabel* FpnlDollars;
    TShowdaySeries FSeries;
    int FRuns = 0;
};

// The main window's "Showday..." command shows the window.
void InstallShowday(TfrmRuveloMain& Window);
