// The checks of a printed chart and of a screen changed by printing, on
// texts and pictures made for them.

#include "app/tests/layout/PrintChecks.h"

#include "controls/FairReport.h"
#include "controls/widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A text of a printed chart in Arial of a size, its box at a place.
TDrawnText ChartText(const QString& Text, int Points, const QRectF& Box, bool Turned = false)
{
    // The box is set by hand and not measured from the text, so a case controls the gaps exactly.
    // The font still matters, since the clearance is a share of its "0".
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
    // Points become dots at 72 points to the inch: 6 pt gives 6 * 600 / 72 = 50 dots, 12 pt gives
    // 100.
    const double height = Points * PrintedDpi / 72.0;
    const double labels = 200;
    // The caption's right edge lies at 200 - Gap: a gap of 19 at 6 pt puts its box from 131 to
    // 181, and a negative gap runs it into the labels. It spans 80 to 400 in height, so it passes
    // beside both tick labels.
    return {ChartText(QStringLiteral("kg"), Points, QRectF(labels - Gap - height, 80, height, 320), true),
            ChartText(QStringLiteral("66"), Points, QRectF(labels, 100, 100, height)),
            ChartText(QStringLiteral("64"), Points, QRectF(labels, 300, 100, height))};
}

// Runs the chart check into a fresh list, so one case's faults cannot leak into the next.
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
    // A quarter of a 6 pt table is 1.5 pt: 7 passes, 8 is 2 pt over and fails. The last case fails
    // downwards, 4 pt under a table of 10 with 2.5 allowed. The chart's three texts share the
    // wrong size, and one fault is expected for them together.
    const TCase cases[] = {{6, 6, 0}, {7, 6, 0}, {12, 6, 1}, {8, 6, 1}, {6, 10, 1}};
    for (const TCase& c : cases) {
        // A gap of 50 dots is wide enough even at 12 pt, where a quarter of a "0" is about 14
        // dots, so only sizes can fail here.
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
    // QImage shares its pixels until one copy is written to; setPixel below detaches this one and
    // leaves the first white.
    QImage after = before;
    EXPECT_EQ(PixelDifference(before, after), std::nullopt);
    after.setPixel(12, 7, qRgb(0, 0, 0));
    EXPECT_EQ(PixelDifference(before, after), QStringLiteral("1 px differ within 1x1 px at (12, 7)"));
    // Both pictures are plain white here, so only their sizes, 40x30 and 40x28, can tell them
    // apart.
    EXPECT_NE(PixelDifference(before, before.scaled(40, 28)), std::nullopt);
}

namespace {

// A text a grid printed: its band, group and size.
TGridTextWatch::TGridText TableText(const TFairReport& Grid, const QString& Text, int Points, int Group = 0,
                                    TBandType Band = btData)
{
    TGridTextWatch::TGridText drawn;
    // The text keeps only the grid's address, so the grid must outlive it.
    drawn.Grid = &Grid;
    drawn.Text.BandType = Band;
    drawn.Text.Group = Group;
    drawn.Text.Whole = Text;
    drawn.Text.Shown = Text;
    drawn.Text.Font = ArialFont(Points);
    return drawn;
}

} // namespace

TEST(PrintChecks, APrintedTableReadsAtOneSize)
{
    const TFairReport grid;
    // Sizes are compared more strictly than in a chart: 6 pt among 7 pt fails, though it is within
    // a quarter. In the last case two texts at 6 pt and two at 8 pt pass only because their groups
    // are judged apart.
    const struct
    {
        const char* What;
        std::vector<TGridTextWatch::TGridText> Texts;
        std::vector<QString> Faults;
    } cases[] = {
        {"a table at one size",
         {TableText(grid, "$ / ha", 6, 0, btColHeader), TableText(grid, "Wool", 6),
          TableText(grid, "1200", 6)},
         {}},
        {"a count under its heading larger than the table",
         {TableText(grid, "$ / ha", 6, 0, btColHeader), TableText(grid, "(2000)", 8, 0, btColHeader),
          TableText(grid, "Wool", 6), TableText(grid, "1200", 6)},
         {"(2000)"}},
        {"a text smaller than its table",
         {TableText(grid, "Wool", 7), TableText(grid, "Beef", 7), TableText(grid, "note", 6)},
         {"note"}},
        {"a group's title above its table",
         {TableText(grid, "Ewe Lamb", 10, 0, btGroupHeader), TableText(grid, "Wool", 6),
          TableText(grid, "1200", 6)},
         {}},
        {"two tables, each at one size of its own",
         {TableText(grid, "Wool", 6, 0), TableText(grid, "1200", 6, 0), TableText(grid, "Beef", 8, 1),
          TableText(grid, "900", 8, 1)},
         {}},
    };
    for (const auto& c : cases) {
        std::vector<TLayoutFault> faults;
        const TLayoutFault where;
        CheckPrintedTableSizes(c.Texts, TCheckSink{faults, where});
        std::vector<QString> texts;
        for (const TLayoutFault& fault : faults) {
            EXPECT_EQ(fault.Check, lkUnevenSizes) << c.What;
            texts.push_back(fault.Text);
        }
        // Comparing the lists checks which texts were named and in what order, not just how many.
        EXPECT_EQ(texts, c.Faults) << c.What;
    }
}

TEST(PrintChecks, APrintedHeaderShowsNoPictureOfTheScreens)
{
    // The header of a table: "Date" and "Growth" side by side, the
    // caption's logo above it.
    const std::vector<QRectF> header{QRectF(100, 400, 300, 120), QRectF(500, 400, 300, 120)};
    const auto picture = [](const QRectF& Box) {
        TDrawnFill fill;
        fill.Box = Box;
        fill.Picture = true;
        return fill;
    };
    // The shade covers the whole header but is not marked as a picture, so it must raise no fault.
    TDrawnFill shade;
    shade.Box = QRectF(100, 400, 700, 120);
    shade.Color = QColor(221, 218, 210);
    // The toggle, from 410 to 490 across, lies between the two rooms (100 to 400 and 500 to 800)
    // and touches neither; it is caught only if the rooms are joined into one header. The logo
    // ends at 140, well above the header's top at 400.
    const struct
    {
        const char* What;
        std::vector<TDrawnFill> Fills;
        std::size_t Faults;
    } cases[] = {
        {"the header shaded, the logo above it", {shade, picture(QRectF(20, 20, 400, 120))}, 0},
        {"a toggle beside a header's caption", {shade, picture(QRectF(410, 440, 80, 80))}, 1},
        {"a glyph on a header's caption", {picture(QRectF(150, 420, 60, 60))}, 1},
    };
    for (const auto& c : cases) {
        std::vector<TLayoutFault> faults;
        const TLayoutFault where;
        CheckPrintedHeaderPictures(c.Fills, header, TCheckSink{faults, where});
        EXPECT_EQ(faults.size(), c.Faults) << c.What;
        for (const TLayoutFault& fault : faults)
            EXPECT_EQ(fault.Check, lkMisplaced) << c.What;
    }
}
