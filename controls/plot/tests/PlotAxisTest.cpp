/*
 * Checks a single TPlotAxis without a frame around it: the steps it picks, the places it marks,
 * the labels it writes and the pixels it maps values to. A test sets a range through the setters
 * and reads the outcome back from Marks, LabelText or Position. Pixels depend on Place, which
 * gives the axis the positions a frame would. Measuring and painting also need a canvas, here a
 * QPainter on a QImage, and PaintedLabels tells after Paint which labels were written.
 */
#include "controls/plot/PlotAxis.h"

#include "controls/plot/tests/PlotTestTools.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The places marked, in order; the walks up and down both mark their start.
std::vector<double> Values(const std::vector<TAxisMark>& Marks)
{
    std::vector<double> values;
    for (const TAxisMark& mark : Marks)
        values.push_back(mark.Value);
    // std::unique drops only equal neighbours, so the sort has to come first: 0, 20, 0, -20
    // becomes -20, 0, 0, 20 and then -20, 0, 20.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A bottom axis laid along a row of an image, as a frame places it.
void Place(TPlotAxis& Axis, int MinPos, int MaxPos, int Location)
{
    // A left axis takes the same numbers turned round: MinPos is its upper row, where MaxValue
    // lies, MaxPos its lower row, and Location a column.
    Axis.SetMinPosition(MinPos);
    Axis.SetMaxPosition(MaxPos);
    Axis.SetLocation(Location);
}

} // namespace

TEST(PlotAxis, AutomaticStepsFollowTheFirstDigitsOfTheRange)
{
    // The minor step is half the major one in each row. The decimals are those the label step
    // needs, not the minor one: 0..35 is labelled by 5 without decimals although its minor ticks
    // stand 2.5 apart.
    const struct
    {
        float Min, Max;
        float Major, Minor;
        int Decimals;
    } cases[] = {
        {0, 1, 0.2f, 0.1f, 1}, {0, 100, 20, 10, 0},          {0, 35, 5, 2.5f, 0},
        {0, 60, 10, 5, 0},     {0, 0.3f, 0.05f, 0.025f, 2},  {0, 3500, 500, 250, 0},
        {-20, 40, 10, 5, 0},   {0, 0.06f, 0.01f, 0.005f, 2}, // a single's 0.01 lies just below the double's
        {7, 7, 0.2f, 0.1f, 1},                               // no range counts as a range of 1
    };
    for (const auto& c : cases) {
        TPlotAxis axis;
        axis.SetMinValue(c.Min);
        axis.SetMaxValue(c.Max);
        EXPECT_FLOAT_EQ(axis.MajorTickSpace(), c.Major) << c.Min << ".." << c.Max;
        EXPECT_FLOAT_EQ(axis.GridSpace(), c.Major) << c.Min << ".." << c.Max;
        EXPECT_FLOAT_EQ(axis.LabelSpace(), c.Major) << c.Min << ".." << c.Max;
        EXPECT_FLOAT_EQ(axis.MinorTickSpace(), c.Minor) << c.Min << ".." << c.Max;
        EXPECT_EQ(axis.LabelDecimals(), c.Decimals) << c.Min << ".." << c.Max;
    }
}

TEST(PlotAxis, AFixedSpacingTakesEffectOnlyWithItsAutoFlagOff)
{
    TPlotAxis axis;
    axis.SetMaxValue(100);
    // While the automatic flag is on, the setter has no effect: 0..100 keeps its step of 20. The 7
    // is not remembered either, so it must be set again once the flag is off.
    axis.SetLabelSpace(7);
    EXPECT_FLOAT_EQ(axis.LabelSpace(), 20);
    axis.SetAutoLabel(false);
    EXPECT_FLOAT_EQ(axis.LabelSpace(), 20) << "the last automatic value stays";
    axis.SetLabelSpace(7);
    EXPECT_FLOAT_EQ(axis.LabelSpace(), 7);
    // The low end 0 gets no label, and 98 is the last multiple of 7 within 100.
    EXPECT_EQ(Values(axis.Marks(amLabel)),
              (std::vector<double>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98}));
}

TEST(PlotAxis, AJulyYearOfMonthSlotsLabelsEachSlotByItsInitial)
{
    TPlotAxis axis;
    axis.SetAxisOrientation(aoBottom);
    // Choosing a start month alone gives the axis its twelve slots; no maximum is set here.
    axis.SetStartMonth(7);
    EXPECT_FLOAT_EQ(axis.MaxValue(), 12);
    EXPECT_TRUE(axis.OffsetLabels());

    QStringList texts;
    std::vector<double> at;
    // The marks are taken in the order the axis returns them, not through Values, so the
    // comparison below also fails on a repeated or misplaced label. Slot 0 runs from 0 to 1 and
    // has its label in the middle, at 0.5.
    for (const TAxisMark& mark : axis.Marks(amLabel)) {
        at.push_back(mark.Value);
        texts << axis.LabelText(mark.Value, mark.Index);
    }
    EXPECT_EQ(at, (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5}));
    EXPECT_EQ(texts.join(QString()), QStringLiteral("JASONDJFMAMJ"));
    const std::vector<double> inner{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(Values(axis.Marks(amMajorTick)), inner) << "not on the ends, where the frame lines are";
    EXPECT_EQ(Values(axis.Marks(amGrid)), inner);

    axis.SetMaxValue(3);
    EXPECT_EQ(axis.LabelText(0.5, 0), QStringLiteral("Jul")) << "a short range names the months in full";
}

TEST(PlotAxis, TrueMonthsTickTheMonthEndsOfTheYear)
{
    TPlotAxis axis;
    axis.SetAxisOrientation(aoBottom);
    axis.SetStartYear(2004);
    axis.SetStartMonth(1);
    axis.SetTrueMonths(true);
    EXPECT_FLOAT_EQ(axis.MaxValue(), 366) << "a leap year";

    const std::vector<TAxisMark> ticks = axis.Marks(amMajorTick);
    // The size is asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(ticks.size(), 11u) << "the last month's end is the axis' end";
    // Ticks count days from the start of the year: 31 for January, 31 + 29 = 60 with the leap
    // February, 60 + 31 = 91 with March.
    EXPECT_EQ(ticks[0].Value, 31);
    EXPECT_EQ(ticks[1].Value, 60);
    EXPECT_EQ(ticks[2].Value, 91);
    EXPECT_EQ(Values(axis.Marks(amGrid)), Values(ticks));

    const std::vector<TAxisMark> labels = axis.Marks(amLabel);
    ASSERT_EQ(labels.size(), 12u);
    // Labels stand on a whole day near the middle of their month: January covers 0 to 31, February
    // 31 to 60.
    EXPECT_EQ(labels[0].Value, 16);
    EXPECT_EQ(labels[1].Value, 45);
    EXPECT_EQ(axis.LabelText(labels[0].Value, labels[0].Index), QStringLiteral("J"));
    EXPECT_EQ(axis.LabelText(labels[1].Value, labels[1].Index), QStringLiteral("F"));
    EXPECT_EQ(axis.LabelText(labels[11].Value, labels[11].Index), QStringLiteral("D"));

    axis.SetStartYear(2005);
    EXPECT_FLOAT_EQ(axis.MaxValue(), 365);
}

TEST(PlotAxis, PositionAndValueAreInverseWithMinValueOnTheBottomEdge)
{
    TPlotAxis left;
    left.SetMinValue(-50);
    left.SetMaxValue(150);
    Place(left, 10, 210, 0);
    // Rows grow downwards, so the lowest value has the largest row. 200 units on 200 pixels make
    // one pixel per unit, which puts 0 at 210 - 50 = 160.
    EXPECT_EQ(left.Position(-50), 210);
    EXPECT_EQ(left.Position(150), 10);
    EXPECT_EQ(left.Position(0), 160);
    EXPECT_DOUBLE_EQ(left.PixelsPerUnit(), 1);

    TPlotAxis bottom;
    bottom.SetAxisOrientation(aoBottom);
    bottom.SetMinValue(0);
    bottom.SetMaxValue(12);
    Place(bottom, 40, 640, 0);
    EXPECT_EQ(bottom.Position(0), 40);
    EXPECT_EQ(bottom.Position(12), 640);
    // 12 units on 600 pixels make 50 pixels per unit, so 13 lies at 40 + 13 * 50, past the end of
    // the axis.
    EXPECT_EQ(bottom.Position(13), 690) << "no clamping";

    // The trip starts from a pixel because pixels are whole numbers: on the left axis row 57 is
    // the value 103, which maps back to 57.
    for (const int pixel : {10, 57, 160, 209}) {
        EXPECT_EQ(left.Position(left.Value(pixel)), pixel);
        EXPECT_EQ(bottom.Position(bottom.Value(pixel + 40)), pixel + 40);
    }
}

TEST(PlotAxis, AZeroRangeMapsEverythingToItsStart)
{
    TPlotAxis axis;
    axis.SetMinValue(5);
    axis.SetMaxValue(5);
    Place(axis, 10, 110, 0);
    // With no range there is no scale to divide by, so any value lands on MinPosition, here 10.
    EXPECT_EQ(axis.Position(5), 10);
    EXPECT_EQ(axis.Position(99), 10);
    EXPECT_EQ(axis.PixelsPerUnit(), 0);
    axis.SetMaxValue(9);
    // Now the range is fine but the axis has no length, and each pixel reads as MinValue.
    Place(axis, 30, 30, 0);
    EXPECT_FLOAT_EQ(axis.Value(12), 5);
}

TEST(PlotAxis, LabelsThatWouldCollideAreSkippedBeginningFromEachEndOfTheWalk)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPlotAxis axis;
    axis.SetAxisOrientation(aoBottom);
    axis.SetMinValue(-1000);
    axis.SetMaxValue(1000);
    axis.SetCanvas(&painter);
    Place(axis, 20, 120, 10);
    axis.Paint();

    const std::vector<TAxisLabel>& painted = axis.PaintedLabels();
    ASSERT_FALSE(painted.empty());
    const std::size_t walked = axis.Marks(amLabel).size();
    EXPECT_LT(painted.size(), walked) << "a crowded axis skips some";
    // Each walk keeps its first label; those kept do not overlap.
    EXPECT_EQ(painted.front().Text, QStringLiteral("0"));
    const QFontMetrics metrics(axis.LabelFont().Font, &image);
    for (std::size_t i = 1; i < painted.size(); ++i) {
        const TAxisLabel& a = painted[i - 1];
        const TAxisLabel& b = painted[i];
        // The list holds the walk up from 0 and then the walk down from 0. The step from the last
        // positive label back to 0 joins two walks, and labels of different walks may overlap, so
        // that pair is left out.
        const bool sameWalk = b.Value > a.Value || (a.Value <= 0 && b.Value < a.Value);
        if (!sameWalk)
            continue;
        // Texts are centred on their position, so two neighbours need half of each width between
        // them, plus one pixel.
        const int room = metrics.horizontalAdvance(a.Text) / 2 + metrics.horizontalAdvance(b.Text) / 2 + 1;
        EXPECT_GE(std::abs(a.Pos - b.Pos), room) << a.Text.toStdString() << " " << b.Text.toStdString();
    }
    const auto downward =
        std::find_if(painted.begin(), painted.end(), [](const TAxisLabel& L) { return L.Value < 0; });
    ASSERT_NE(downward, painted.end());
    // The label before the first negative one is the second 0, so 0 is painted twice, once for
    // each walk.
    EXPECT_EQ(std::prev(downward)->Value, 0) << "the downward walk starts again with its own first label";

    axis.SetOverlapLabels(true);
    axis.Paint();
    EXPECT_EQ(axis.PaintedLabels().size(), walked);
}

TEST(PlotAxis, WithoutCaptionsAHorizontalAxisReservesOnlyItsTicks)
{
    QImage shown(300, 80, QImage::Format_RGB32);
    QPainter painter(&shown);
    TPlotAxis axis;
    axis.SetAxisOrientation(aoBottom);
    axis.SetMaxValue(100);
    axis.SetCaption1(QStringLiteral("Live weight"));
    axis.SetCaption2(QStringLiteral("(kg)"));
    axis.SetCanvas(&painter);
    const int labelHeight = QFontMetrics(axis.LabelFont().Font, &shown).height();
    // One caption height serves for both captions, since both fonts start out as Arial 8. The sum
    // below is the label height, 4 pixels of ticks, and a 3 pixel gap for each caption.
    const int captionHeight = QFontMetrics(axis.Caption1Font().Font, &shown).height();
    EXPECT_EQ(axis.AxisSpace(), labelHeight + 4 + 2 * captionHeight + 2 * 3);

    axis.SetShowCaptions(false);
    EXPECT_EQ(axis.AxisSpace(), 4) << "no room for labels or captions";

    // And no caption is painted: the picture is the one without captions.
    const auto paint = [&](QImage& Image, const QString& Caption) {
        Image = QImage(300, 80, QImage::Format_RGB32);
        Image.fill(Qt::white);
        QPainter canvas(&Image);
        axis.SetCanvas(&canvas);
        axis.SetCaption1(Caption);
        Place(axis, 20, 280, 10);
        axis.Paint();
        // The painter is local to this lambda, so the axis must let go of it before it is
        // destroyed.
        axis.SetCanvas(nullptr);
    };
    QImage with;
    QImage without;
    paint(with, QStringLiteral("Live weight"));
    paint(without, QString());
    EXPECT_EQ(with, without);
}

TEST(PlotAxis, ARotatedLeftCaptionStandsOnTheMiddleOfTheAxis)
{
    QImage image(120, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPlotAxis axis;
    // Labels, ticks and frame line are switched off so that the caption is the only ink left of
    // column 100, and its bounds can be measured.
    axis.SetShowLabels(false);
    axis.SetShowTickMarks(false);
    axis.SetShowFrame(false);
    axis.SetRotateCaptions(true);
    axis.SetCaption1(QStringLiteral("Live weight"));
    axis.SetCanvas(&painter);
    Place(axis, 20, 280, 100);
    axis.Paint();
    painter.end();

    const QRect ink = InkBounds(image, QRect(0, 0, 100, 300));
    ASSERT_TRUE(ink.isValid());
    EXPECT_GT(ink.height(), 2 * ink.width()) << "the text runs up the axis";
    EXPECT_NEAR(ink.center().y(), 150, 3);
    EXPECT_GE(ink.left(), 100 - axis.AxisSpace());
}

TEST(PlotAxis, AssignCopiesTheLookButNotTheSideTheMonthsOrTheColours)
{
    TPlotAxis source;
    source.SetAxisOrientation(aoTop);
    source.SetStartMonth(7);
    source.SetAxisColor(clRed);
    source.SetBackgroundColor(clGray);
    source.SetAutoMajorTick(false);
    // This has to follow SetAutoMajorTick(false), or the 3 would be ignored. In the same way the
    // range is set after the start month, which brings a range of its own.
    source.SetMajorTickSpace(3);
    source.SetCaption1(QStringLiteral("Cover"));
    source.SetCaption2(QStringLiteral("kg DM/ha"));
    source.SetGapSize(6);
    source.SetMinValue(-4);
    source.SetMaxValue(40);
    source.SetRotateCaptions(true);
    source.SetShowGrid(false);
    TControlFont font{ArialFont(14, true), clRed};
    source.SetLabelFont(font);
    Place(source, 1, 2, 3);

    TPlotAxis target;
    int changes = 0;
    target.SetOnChange([&](TPlotAxis*) { ++changes; });
    target.Assign(source);
    EXPECT_GT(changes, 0) << "through the setters";
    EXPECT_FALSE(target.AutoMajorTick());
    EXPECT_FLOAT_EQ(target.MajorTickSpace(), 3);
    EXPECT_EQ(target.Caption1(), QStringLiteral("Cover"));
    EXPECT_EQ(target.Caption2(), QStringLiteral("kg DM/ha"));
    EXPECT_EQ(target.GapSize(), 6);
    EXPECT_FLOAT_EQ(target.MinValue(), -4);
    EXPECT_FLOAT_EQ(target.MaxValue(), 40);
    EXPECT_TRUE(target.RotateCaptions());
    EXPECT_FALSE(target.ShowGrid());
    EXPECT_EQ(target.LabelFont(), font);
    EXPECT_TRUE(target.OffsetLabels());

    // From here on the target must still hold the values of a new axis, although the source was
    // given different ones.
    EXPECT_EQ(target.AxisOrientation(), aoLeft);
    EXPECT_EQ(target.StartMonth(), 0);
    EXPECT_TRUE(target.MonthLabels().isEmpty());
    EXPECT_EQ(target.AxisColor(), clBlack);
    EXPECT_EQ(target.BackgroundColor(), clWhite);
    EXPECT_EQ(target.MinPosition(), 0);
    EXPECT_EQ(target.Location(), 0);
}

// A range or spacing that no walk can step through draws no marks, at once;
// a pixel beyond the integers is held at their end.
TEST(PlotAxis, ImpossibleRangesAndSpacingsDrawNoMarks)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float Min, Max, Space;
    } cases[] = {{0, inf, 0}, {-inf, 0, 0}, {nan, 1, 0}, {0, 10, 1e-4f}, {0, 10, nan}, {0, 10, -1}};
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const auto& c : cases) {
        TPlotAxis axis;
        axis.SetMinValue(c.Min);
        axis.SetMaxValue(c.Max);
        // A Space of 0 in the table means that the automatic step stays. NaN compares unequal to
        // 0, so its row does get the fixed spacing. The step of 1e-4 would ask for 100,000 marks
        // on 0..10.
        if (c.Space != 0) {
            axis.SetAutoMajorTick(false);
            axis.SetAutoLabel(false);
            axis.SetMajorTickSpace(c.Space);
            axis.SetLabelSpace(c.Space);
        }
        EXPECT_TRUE(axis.Marks(amMajorTick).empty()) << c.Min << ".." << c.Max << " by " << c.Space;
        EXPECT_TRUE(axis.Marks(amLabel).empty()) << c.Min << ".." << c.Max << " by " << c.Space;
        axis.SetCanvas(&painter);
        Place(axis, 10, 190, 20);
        // Paint and AxisSpace have no result to compare; they only have to come back for such an
        // axis.
        axis.Paint();
        (void)axis.AxisSpace();
    }

    TPlotAxis months;
    months.SetStartMonth(1);
    months.SetTrueMonths(true);
    months.SetMaxValue(1e30f);
    EXPECT_TRUE(months.Marks(amMajorTick).empty());

    TPlotAxis far;
    far.SetAxisOrientation(aoBottom);
    Place(far, 0, 1000, 0);
    EXPECT_EQ(far.Position(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(far.Position(-1e30), std::numeric_limits<int>::min());
    EXPECT_EQ(far.Position(std::nan("")), 0);
    TPlotAxis up;
    Place(up, 0, 1000, 0);
    // On a left axis larger values lie at smaller rows, so the same huge value ends at the other
    // limit.
    EXPECT_EQ(up.Position(1e30), std::numeric_limits<int>::min());
}

TEST(PlotAxis, FontsStartAsArial8AndGrowByTheTextSize)
{
    TPlotAxis axis;
    int changes = 0;
    axis.SetOnChange([&](TPlotAxis*) { ++changes; });
    axis.InitFonts();
    axis.ScaleFonts(2);
    // The handler was in place before InitFonts, so the single call counted comes from ScaleFonts,
    // which reports once for all three fonts and adds its argument to the size: 8 + 2 = 10.
    EXPECT_EQ(changes, 1) << "the fonts already were Arial 8";
    for (const TControlFont* font : {&axis.LabelFont(), &axis.Caption1Font(), &axis.Caption2Font()}) {
        EXPECT_EQ(font->Font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(font->Font.pointSize(), 10);
    }
}
