// The checks of a printed chart and of a screen changed by printing, on
// texts and pictures made for them.

#include "app/tests/layout/PrintChecks.h"

#include "controls/widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A text of a printed chart in Arial of a size, its box at a place.
TDrawnText ChartText(const QString& Text, int Points, const QRectF& Box, bool Turned = false)
{
    TDrawnText drawn;
    drawn.Text = Text;
    drawn.Font = ArialFont(Points);
    drawn.Box = Box;
    drawn.Turned = Turned;
    return drawn;
}

// A chart's left axis: its turned caption Gap dots left of a column of two
// tick labels, in Points, as a 600 dots per inch picture holds it.
std::vector<TDrawnText> LeftAxis(double Gap, int Points)
{
    const double height = Points * PrintedDpi / 72.0;
    const double labels = 200;
    return {ChartText(QStringLiteral("kg"), Points, QRectF(labels - Gap - height, 80, height, 320), true),
            ChartText(QStringLiteral("66"), Points, QRectF(labels, 100, 100, height)),
            ChartText(QStringLiteral("64"), Points, QRectF(labels, 300, 100, height))};
}

std::vector<TLayoutFault> ChartFaults(const std::vector<TDrawnText>& Chart, double TableSize)
{
    std::vector<TLayoutFault> faults;
    const TLayoutFault where;
    CheckPrintedChart(Chart, TableSize, TCheckSink{faults, where});
    return faults;
}

} // namespace

TEST(PrintChecks, AChartsCaptionKeepsClearOfItsTickLabels)
{
    struct TCase
    {
        double Gap;
        std::size_t Faults;
    };
    // A quarter of a "0" of Arial 6 on 600 dots per inch is about 7 dots.
    const TCase cases[] = {{-5, 1}, {3, 1}, {19, 0}};
    for (const TCase& c : cases) {
        const std::vector<TLayoutFault> faults = ChartFaults(LeftAxis(c.Gap, 6), 6);
        EXPECT_EQ(faults.size(), c.Faults) << "a gap of " << c.Gap;
        for (const TLayoutFault& fault : faults)
            EXPECT_EQ(fault.Check, lkNoRoom);
    }
}

TEST(PrintChecks, AChartsTextsAreTheSizeOfItsTables)
{
    struct TCase
    {
        int Chart;
        double Table;
        std::size_t Faults;
    };
    const TCase cases[] = {{6, 6, 0}, {7, 6, 0}, {12, 6, 1}, {8, 6, 1}, {6, 10, 1}};
    for (const TCase& c : cases) {
        const std::vector<TLayoutFault> faults = ChartFaults(LeftAxis(50, c.Chart), c.Table);
        EXPECT_EQ(faults.size(), c.Faults) << c.Chart << " pt beside " << c.Table << " pt";
        for (const TLayoutFault& fault : faults)
            EXPECT_EQ(fault.Check, lkUnevenSizes);
    }
}

TEST(PrintChecks, APictureDiffersByOnePixel)
{
    QImage before(40, 30, QImage::Format_RGB32);
    before.fill(Qt::white);
    QImage after = before;
    EXPECT_EQ(PixelDifference(before, after), std::nullopt);
    after.setPixel(12, 7, qRgb(0, 0, 0));
    EXPECT_EQ(PixelDifference(before, after), QStringLiteral("1 px differ within 1x1 px at (12, 7)"));
    EXPECT_NE(PixelDifference(before, before.scaled(40, 28)), std::nullopt);
}
