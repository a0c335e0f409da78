// The charts drawn from the sample farm's breeding ewes: their monthly live
// weights through the farm year, and how their weights spread at the start
// and at the end of it. The picture is kept as docs/charts.png.

#include "controls/plot/HistPlot.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotData.h"
#include "controls/plot/PlotPanel.h"
#include "controls/plot/tests/PlotTestTools.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/MobEvent.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Hist.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A change timer that never fires: Start drops the callback it is given, so nothing the farm data
// puts off through it can run while the test reads the farm.
class TChartsIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// Red goes to the lowest byte and blue to the third, the reverse of a QRgb: (190, 210, 235)
// becomes 0xEBD2BE. Each channel has to lie in 0 to 255, as nothing masks it and a larger one
// would spill into the next.
constexpr TColor RGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

// The look the report views give their charts.
void ReportLook(TPlotFrame& Plot)
{
    Plot.SetColorBackground(RGBColor(232, 232, 232));
    Plot.SetColorPlot(clWhite);
    Plot.SetColorGrid(RGBColor(128, 128, 128));
    for (TPlotAxis* axis : {&Plot.AxisLeft(), &Plot.AxisRight(), &Plot.AxisTop(), &Plot.AxisBottom()})
        axis->InitFonts();
    Plot.AxisLeft().SetRotateCaptions(true);
    Plot.AxisLeft().SetShowGrid(true);
    Plot.AxisBottom().SetShowGrid(true);
}

// The live weight at the two ends of one month, in kg a head. The list built from these runs in
// the order of the farm year, so an entry's index is also where its month starts on the x axis.
struct TMonthWeights
{
    float Start = 0;
    float End = 0;
};

} // namespace

TEST(ChartsPicture, TheBreedingEwesWeightsThroughTheYear)
{
    // Declared before the farm data so that it outlives it: locals are destroyed in reverse order.
    TTempSettings settings;
    TFarmData data(std::make_unique<TChartsIdleTimer>());
    TFarm* farm = data.OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM));
    ASSERT_NE(farm, nullptr);
    TPlan& plan = *farm->Plans().ActualOrPlan();
    TMob& ewes = *plan.Enterprises().Enterprises(0)->Mobs().Mobs(0);
    const TMonthList& months = farm->Cal()->Display().Months();
    ASSERT_EQ(months.Count(), 12);
    // The plot relies on this order: index 0 is July, which SetStartMonth(7) tells the axis, and
    // index 11 is June.
    ASSERT_EQ(months.First()->Month(), 7) << "a farm year from July";

    std::vector<TMonthWeights> weights;
    // Both extremes start beyond any real weight, so the first month replaces them.
    float heaviest = 0;
    float lightest = 1e9f;
    for (int i = 0; i < months.Count(); ++i) {
        TMobPeriodSet* month = ewes.MobPeriods().GetMonthByCode(months.Months(i)->Code(), 0);
        ASSERT_NE(month, nullptr);
        weights.push_back({month->StartLiveWt(), month->EndLiveWt()});
        heaviest = std::max({heaviest, month->StartLiveWt(), month->EndLiveWt()});
        lightest = std::min({lightest, month->StartLiveWt(), month->EndLiveWt()});
    }
    // The two histograms are locals declared before the window, because the plot is given their
    // addresses and still holds them when the window takes the panels down.
    THist opening = ewes.Events().Initial().Main().HistPost();
    TMobEvent* close = ewes.Events().MonthsByCode(months.Last()->Code()).FindByType(etMonthFinal);
    ASSERT_NE(close, nullptr);
    THist closing = close->Main().HistPost();
    ASSERT_GT(opening.Count(), 0);
    ASSERT_GT(closing.Count(), 0);

    QWidget window;
    window.resize(720, 760);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const TColor barColour = RGBColor(190, 210, 235);
    const TColor lineColour = RGBColor(160, 0, 0);
    // The panels are created with the window as parent, which deletes them, so nothing here frees
    // them.
    auto* weightsPanel = new TPlotPanel(&window);
    weightsPanel->setMinimumHeight(360);
    weightsPanel->SetColor(RGBColor(232, 232, 232));
    TPlotFrame& plot = weightsPanel->Plot();
    ReportLook(plot);
    plot.AxisBottom().SetStartMonth(7);
    plot.AxisBottom().SetCaption1(QStringLiteral("Month"));
    plot.AxisLeft().SetCaption1(QStringLiteral("Live weight"));
    plot.AxisLeft().SetCaption2(QStringLiteral("(kg/head)"));
    // The axis leaves room below and above, rounded outwards to whole tens: weights from 47 to 68
    // would give 37.6 and 74.8, and so an axis from 30 to 80.
    plot.AxisLeft().SetMinValue(std::floor(lightest * 0.8f / 10) * 10);
    plot.AxisLeft().SetMaxValue(std::ceil(heaviest * 1.1f / 10) * 10);
    plot.AxisTop().SetCaption1(ewes.Name());
    TPlotData line;
    // One segment a month, from its start weight at i to its end weight at i + 1. Where a month
    // ends at another weight than the next one starts, the line shows a step.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        TPlotDataItem* item = line.Add();
        item->SetX1(static_cast<float>(i));
        item->SetY1(weights[i].Start);
        item->SetX2(static_cast<float>(i + 1));
        item->SetY2(weights[i].End);
    }
    // The handler holds locals by reference, so the panel may paint only while this function runs.
    weightsPanel->SetOnPaint([&](QObject*, QPainter& Canvas, TRect) {
        int yPrev = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // The bar is the midpoint of the month's two ends, not a mean over its days: 60 and 64
            // give 62.
            const float mean = (weights[i].Start + weights[i].End) / 2;
            plot.DrawBar(static_cast<float>(i), static_cast<float>(i + 1), mean, barColour, bsClear, i == 0,
                         i + 1 == weights.size(), yPrev);
        }
        QPen pen = Canvas.pen();
        // Half a millimetre at the plot's resolution, but at least 1, since Qt takes a width of 0
        // as a cosmetic pen that no longer scales.
        pen.setWidth(std::max(1, Nearest(0.5 * plot.PixelsPerMm())));
        Canvas.setPen(pen);
        line.DrawLine(plot, lineColour);
    });
    layout->addWidget(weightsPanel, 1);

    auto* legend = new TLegendPanel(&window);
    legend->SetColor(RGBColor(232, 232, 232));
    legend->SetBevelOuter(bvNone);
    legend->Legend().ColorList().Add(QStringLiteral("Mean of the month"), barColour);
    legend->Legend().ColorList().Add(QStringLiteral("Start to end of the month"), lineColour);
    layout->addWidget(legend);

    auto* histPanel = new THistPanel(&window);
    histPanel->setMinimumHeight(340);
    histPanel->SetColor(RGBColor(232, 232, 232));
    THistPlot& hist = histPanel->Plot();
    ReportLook(hist);
    hist.SetAspectRatio(1.618f);
    hist.SetColor1(12639424);
    hist.SetColor2(15780518);
    hist.SetPattern2(bsBDiagonal);
    hist.SetMeanArrow1(true);
    hist.SetMeanArrow2(true);
    // Set before the histograms, so that the ranges worked out when they arrive already take it
    // into account.
    hist.SetGenerousRange(true);
    hist.SetHist1(&opening);
    hist.SetHist2(&closing);
    hist.AxisBottom().SetCaption1(QStringLiteral("Live weight (kg)"));
    hist.AxisLeft().SetCaption1(QStringLiteral("Head"));
    hist.AxisTop().SetCaption1(QStringLiteral("Opening (solid) and closing (hatched) live weights"));
    layout->addWidget(histPanel, 1);

    ASSERT_TRUE(ShowActive(window));
    const QImage picture = Grab(window);
    Keep(picture, QStringLiteral("charts"));

    // The line was built from the same starts and ends as heaviest, so the two maxima have to
    // agree.
    EXPECT_FLOAT_EQ(line.HighestValue(), heaviest);
    const TPlotAxis& x = hist.AxisBottom();
    // The shared x axis has to hold both histograms whole, and both means have to fall strictly
    // inside the plot, where their arrows point.
    for (const THist* h : {&opening, &closing}) {
        EXPECT_LE(x.MinValue(), h->Minimum());
        EXPECT_GE(x.MaxValue(), h->Maximum());
        EXPECT_GT(x.Position(h->Mean()), hist.PlotRect().Left);
        EXPECT_LT(x.Position(h->Mean()), hist.PlotRect().Right);
    }
    EXPECT_EQ(plot.AxisBottom().PaintedLabels().size(), 12u) << "every month named";
}
