/*
 * Lays out and paints one axis of a plot, on any of its four sides: ticks, labels, grid lines,
 * frame line and captions. Automatic spacings are worked out from the value range whenever they
 * are read, and widened where labels need more room. Walk turns a spacing into marked values and
 * Position turns a value into a pixel; Marks and the painting share that walk, so they agree. The
 * owner gives the canvas, the pixel ends and the location before Paint, and draws the grid lines
 * through a handler.
 */
#include "controls/plot/PlotAxis.h"

#include "controls/plot/DeviceScale.h"
#include "core/app/NumberText.h"
#include "core/calendar/DateText.h"

#include <QDate>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

TControlFont DefaultFont()
{
    return TControlFont{ArialFont(8), clBlack};
}

QString FixedText(double Value, int Decimals)
{
    // Builds a mask with a fixed number of decimals: "0" for none, "0.00" for two.
    QString format = QStringLiteral("0");
    if (Decimals > 0)
        format += QLatin1Char('.') + QString(Decimals, QLatin1Char('0'));
    return FormatFloat(format, Value);
}

// The month slot 0..11 of a value or index, counting on past December.
int Wrapped12(double Index)
{
    // Converting NaN or an infinity to int is undefined, so these take slot 0.
    if (!std::isfinite(Index))
        return 0;
    // fmod keeps the sign of its first argument, so a negative slot is moved up by a year: -1
    // gives 11, 12 gives 0 and 14.7 gives 2.
    double slot = std::fmod(std::trunc(Index), 12.0);
    if (slot < 0)
        slot += 12;
    return static_cast<int>(slot);
}

} // namespace

TPlotAxis::TPlotAxis() : FLabelFont(DefaultFont()), FCaption1Font(DefaultFont()), FCaption2Font(DefaultFont())
{}

TPlotAxis::~TPlotAxis() = default;

// The automatic flags go first, because the setters for spacings and decimals ignore a value while
// their flag is on. Orientation, colours, month settings, value labels and pixel positions stay as
// this axis has them. Each setter that finds a difference raises its own change.
void TPlotAxis::Assign(const TPlotAxis& Source)
{
    SetAutoMajorTick(Source.AutoMajorTick());
    SetAutoMinorTick(Source.AutoMinorTick());
    SetAutoGrid(Source.AutoGrid());
    SetAutoLabel(Source.AutoLabel());
    SetAutoDecimal(Source.AutoDecimal());
    SetCaption1(Source.Caption1());
    SetCaption2(Source.Caption2());
    SetCaption1Font(Source.Caption1Font());
    SetCaption2Font(Source.Caption2Font());
    SetGapSize(Source.GapSize());
    SetGridSpace(Source.GridSpace());
    SetLabelDecimals(Source.LabelDecimals());
    SetLabelFont(Source.LabelFont());
    SetLabelSpace(Source.LabelSpace());
    SetMajorTickSize(Source.MajorTickSize());
    SetMajorTickSpace(Source.MajorTickSpace());
    SetMaxValue(Source.MaxValue());
    SetMinorTickSize(Source.MinorTickSize());
    SetMinorTickSpace(Source.MinorTickSpace());
    SetMinValue(Source.MinValue());
    SetOffsetLabels(Source.OffsetLabels());
    SetRotateCaptions(Source.RotateCaptions());
    SetShowCaptions(Source.ShowCaptions());
    SetShowFrame(Source.ShowFrame());
    SetShowGrid(Source.ShowGrid());
    SetShowLabels(Source.ShowLabels());
    SetShowTickMarks(Source.ShowTickMarks());
}

void TPlotAxis::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TPlotAxis::SetFlag(bool& Field, bool Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TPlotAxis::SetFont(TControlFont& Field, const TControlFont& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TPlotAxis::SetMinValue(float Value)
{
    if (FMinValue == Value)
        return;
    FMinValue = Value;
    Changed();
}

void TPlotAxis::SetMaxValue(float Value)
{
    if (FMaxValue == Value)
        return;
    FMaxValue = Value;
    Changed();
}

void TPlotAxis::SetAxisOrientation(TAxisOrient Value)
{
    if (FAxisOrient == Value)
        return;
    FAxisOrient = Value;
    Changed();
}

void TPlotAxis::SetLabelFont(const TControlFont& Value)
{
    SetFont(FLabelFont, Value);
}

void TPlotAxis::SetCaption1Font(const TControlFont& Value)
{
    SetFont(FCaption1Font, Value);
}

void TPlotAxis::SetCaption2Font(const TControlFont& Value)
{
    SetFont(FCaption2Font, Value);
}

void TPlotAxis::SetAxisColor(TColor Value)
{
    if (FAxisCol == Value)
        return;
    FAxisCol = Value;
    Changed();
}

void TPlotAxis::SetBackgroundColor(TColor Value)
{
    if (FBackCol == Value)
        return;
    FBackCol = Value;
    Changed();
}

// The list is held by pointer, not copied: it must live as long as it is set here, and setting the
// same list again after editing it raises no change.
void TPlotAxis::SetValueLabels(const QStringList* Value)
{
    if (FValueLabels == Value)
        return;
    FValueLabels = Value;
    Changed();
}

void TPlotAxis::SetCaption1(const QString& Value)
{
    if (FCaption1 == Value)
        return;
    FCaption1 = Value;
    Changed();
}

void TPlotAxis::SetCaption2(const QString& Value)
{
    if (FCaption2 == Value)
        return;
    FCaption2 = Value;
    Changed();
}

void TPlotAxis::SetAutoMajorTick(bool Value)
{
    SetFlag(FAutoMajor, Value);
}

void TPlotAxis::SetAutoMinorTick(bool Value)
{
    SetFlag(FAutoMinor, Value);
}

void TPlotAxis::SetAutoGrid(bool Value)
{
    SetFlag(FAutoGrid, Value);
}

void TPlotAxis::SetAutoLabel(bool Value)
{
    SetFlag(FAutoLabel, Value);
}

void TPlotAxis::SetAutoDecimal(bool Value)
{
    SetFlag(FAutoDecimal, Value);
}

void TPlotAxis::SetFrameTop(bool Value)
{
    SetFlag(FFrameTop, Value);
}

void TPlotAxis::SetRotateCaptions(bool Value)
{
    if (FRotateCaptions == Value)
        return;
    FRotateCaptions = Value;
    // The fields are written directly rather than through SetFont, so that the whole switch raises
    // one change.
    if (Value) {
        // Only an outline font turns.
        FCaption1Font.Font.setFamily(QStringLiteral("Arial"));
        FCaption2Font.Font.setFamily(QStringLiteral("Arial"));
    }
    Changed();
}

void TPlotAxis::SetShowCaptions(bool Value)
{
    SetFlag(FShowCaptions, Value);
}

void TPlotAxis::SetShowFrame(bool Value)
{
    SetFlag(FShowFrame, Value);
}

void TPlotAxis::SetShowGrid(bool Value)
{
    SetFlag(FShowGrid, Value);
}

void TPlotAxis::SetShowLabels(bool Value)
{
    SetFlag(FShowLabels, Value);
}

void TPlotAxis::SetShowTickMarks(bool Value)
{
    SetFlag(FShowTickMarks, Value);
}

float TPlotAxis::AutoSpacing() const
{
    const float step = RangeSpacing();
    // Written as a negation so that NaN is caught along with the 0 that RangeSpacing gives for an
    // endless range.
    if (!FSpreadLabels || !(step > 0))
        return step;
    return RoomySpacing(step);
}

namespace {

// The decimals a label spacing is written with: as many as reach its first
// digit.
int DecimalsOfSpacing(double Space)
{
    int decimals = 0;
    // A single's 0.01 lies a little below the double's: a spacing counts
    // as reaching a power of ten within a millionth of it.
    constexpr int MaxDecimals = 9;
    // For 0.05 the loop passes 1 and 0.1 and stops at 0.01, giving two decimals; 20 needs none.
    // Zero, negative and infinite spacings also give none.
    if (Space > 0 && std::isfinite(Space)) {
        while (decimals < MaxDecimals && Space < std::pow(10.0, -decimals) * (1 - 1e-6))
            ++decimals;
    }
    return decimals;
}

// The next step of the 1, 2, 5 times a power of ten series.
double NextRoundStep(double Step)
{
    // The small addition keeps a logarithm that comes out a hair below a whole number from taking
    // the next lower power.
    const double power = std::pow(10.0, std::floor(std::log10(Step) + 1e-9));
    const double first = Step / power;
    // The limits lie between 1, 2 and 5, so rounding in the step cannot pick the wrong case: 0.2
    // leads to 0.5, and 0.5 to 1.
    if (first < 1.5)
        return 2 * power;
    if (first < 3.5)
        return 5 * power;
    return 10 * power;
}

} // namespace

// The pixels one label needs along the axis, at a spacing that must be above zero. Labels of a
// vertical axis stand above each other, so only their height counts; on a horizontal one the
// widest text decides. For 0 to 95 in steps of 20 that includes "100", although it lies past the
// end.
int TPlotAxis::LabelRoom(double Space) const
{
    const QFont& font = FLabelFont.Font;
    const int gap = TextWidthOn(FCanvas, font, QStringLiteral(" "));
    if (!Horizontal())
        return TextHeightOn(FCanvas, font) + gap + 1;
    // The widest labels lie at the multiples of the spacing beyond each end.
    const int decimals = DecimalsOfSpacing(Space);
    int widest = 0;
    for (const double end : {static_cast<double>(FMinValue), static_cast<double>(FMaxValue)})
        for (const double v : {std::floor(end / Space) * Space, std::ceil(end / Space) * Space})
            widest = std::max(widest, TextWidthOn(FCanvas, font, FixedText(v, decimals)));
    // And a pixel that rounding the positions may take.
    return widest + gap + 1;
}

// Widens a step until its labels fit. For 0 to 100 across 100 pixels a step of 20 leaves 20 pixels
// a label; if a label needs 25, the step becomes 50. Month, day and list labels keep the step, as
// LabelRoom measures numbers only.
float TPlotAxis::RoomySpacing(float Step) const
{
    const double perUnit = std::fabs(PixelsPerUnit());
    // Without a canvas the labels are measured on the screen: the spacing
    // read between paints is the one the last paint on the screen took.
    if (!FShowLabels || !(perUnit > 0) || FStartMonth > 0 || FDayNumbers || FValueLabels)
        return Step;
    double space = Step;
    // Each step at least doubles the room; a spacing past the range shows
    // no label at all, which is as far as it goes.
    for (int i = 0; i < 30 && space * perUnit < LabelRoom(space) && space < Range(); ++i)
        space = NextRoundStep(space);
    return static_cast<float>(space);
}

void TPlotAxis::SetSpreadLabels(bool Value)
{
    SetFlag(FSpreadLabels, Value);
}

float TPlotAxis::RangeSpacing() const
{
    double r = Range();
    // An infinite range would never leave the first loop below, as dividing it by ten changes
    // nothing.
    if (!std::isfinite(r))
        return 0;
    // An axis whose ends are equal is spaced as if one unit long, which gives 0.2.
    if (r == 0)
        r = 1;
    double p = 1;
    while (r >= 10) {
        r /= 10;
        p *= 10;
    }
    while (r < 1) {
        r *= 10;
        p /= 10;
    }
    // The range is now r times p, with r from 1 up to 10, and d holds r in tenths. A range of 150
    // gives d = 15 and a spacing of 20, 340 gives 34 and 50, and 800 gives 80 and 100.
    const int d = static_cast<int>(r * 10);
    if (d <= 20)
        return static_cast<float>(p / 5);
    if (d <= 50)
        return static_cast<float>(p / 2);
    return static_cast<float>(p);
}

// While automatic, each read stores the fresh spacing in the field, so switching automatic off
// leaves the spacing last read. The other spacings and the decimals work the same way.
float TPlotAxis::MajorTickSpace() const
{
    if (FAutoMajor)
        FMajorSpace = AutoSpacing();
    return FMajorSpace;
}

void TPlotAxis::SetMajorTickSpace(float Value)
{
    // A value given while the spacing is automatic is dropped, not kept for later.
    if (FAutoMajor || FMajorSpace == Value)
        return;
    FMajorSpace = Value;
    Changed();
}

float TPlotAxis::MinorTickSpace() const
{
    if (FAutoMinor)
        FMinorSpace = AutoSpacing() / 2;
    return FMinorSpace;
}

void TPlotAxis::SetMinorTickSpace(float Value)
{
    if (FAutoMinor || FMinorSpace == Value)
        return;
    FMinorSpace = Value;
    Changed();
}

float TPlotAxis::GridSpace() const
{
    if (FAutoGrid)
        FGridSpace = AutoSpacing();
    return FGridSpace;
}

void TPlotAxis::SetGridSpace(float Value)
{
    if (FAutoGrid || FGridSpace == Value)
        return;
    FGridSpace = Value;
    Changed();
}

float TPlotAxis::LabelSpace() const
{
    if (FAutoLabel)
        FLabelSpace = AutoSpacing();
    return FLabelSpace;
}

void TPlotAxis::SetLabelSpace(float Value)
{
    if (FAutoLabel || FLabelSpace == Value)
        return;
    FLabelSpace = Value;
    Changed();
}

int TPlotAxis::LabelDecimals() const
{
    // The decimals follow LabelSpace() whether that is automatic or set by hand, so a hand-set
    // 0.05 also gives two.
    if (FAutoDecimal)
        FLabelDecimals = DecimalsOfSpacing(LabelSpace());
    return FLabelDecimals;
}

void TPlotAxis::SetLabelDecimals(int Value)
{
    if (FAutoDecimal || FLabelDecimals == Value)
        return;
    FLabelDecimals = Value;
    Changed();
}

void TPlotAxis::SetMajorTickSize(int Value)
{
    if (FMajorSize == Value)
        return;
    FMajorSize = Value;
    Changed();
}

void TPlotAxis::SetMinorTickSize(int Value)
{
    if (FMinorSize == Value)
        return;
    FMinorSize = Value;
    Changed();
}

void TPlotAxis::SetGapSize(int Value)
{
    if (FGapSize == Value)
        return;
    FGapSize = Value;
    Changed();
}

void TPlotAxis::SetOffsetLabels(bool Value)
{
    SetFlag(FOffsetLabels, Value);
}

void TPlotAxis::SetOverlapLabels(bool Value)
{
    SetFlag(FOverlapLabels, Value);
}

void TPlotAxis::SetStartMonth(int Value)
{
    if (FStartMonth == Value)
        return;
    FStartMonth = Value;
    MonthSetup();
    Changed();
}

void TPlotAxis::SetStartYear(int Value)
{
    if (FStartYear == Value)
        return;
    FStartYear = Value;
    MonthSetup();
    Changed();
}

void TPlotAxis::SetTrueMonths(bool Value)
{
    if (FTrueMonths == Value)
        return;
    FTrueMonths = Value;
    MonthSetup();
    Changed();
}

void TPlotAxis::SetDayNumbers(bool Value)
{
    SetFlag(FDayNumbers, Value);
}

// Makes the axis a year of months: twelve equal slots, or the days of a year with true months. It
// writes the fields directly and leaves the one change to the calling setter. With a start month
// of zero or less it does nothing, and what an earlier call wrote stays.
void TPlotAxis::MonthSetup()
{
    if (FStartMonth <= 0)
        return;
    FOffsetLabels = true;
    if (!FTrueMonths)
        FMaxValue = 12;
    else
        FMaxValue = FStartYear > 0 && QDate::isLeapYear(FStartYear) ? 366 : 365;
    FAutoMajor = false;
    FAutoMinor = false;
    FAutoGrid = false;
    FAutoLabel = false;
    FMajorSpace = 1;
    FMinorSpace = 0.5;
    FGridSpace = 1;
    FLabelSpace = 1;
    FMonthLabels.clear();
    for (int i = 1; i <= 12; ++i) {
        // Moves the month to a zero-based slot, wraps it and moves it back: from July, i = 1 gives
        // 7, i = 6 gives 12 and i = 7 gives 1. The year in the date does not matter, as only the
        // month's name is taken.
        const int month = Wrapped12(FStartMonth + i - 2) + 1;
        FMonthLabels << FormatDateTime(QStringLiteral("mmm"), EncodeDate(2001, month, 1));
    }
}

float TPlotAxis::Range() const
{
    return std::fabs(FMaxValue - FMinValue);
}

// Signed, and 0 when the ends are equal, which RoomySpacing takes as no room to measure.
double TPlotAxis::PixelsPerUnit() const
{
    if (FMaxValue == FMinValue)
        return 0;
    return static_cast<double>(FMaxPos - FMinPos) / (static_cast<double>(FMaxValue) - FMinValue);
}

// Pixel rows grow downwards, so a vertical axis counts back from FMaxPos, its bottom. With values
// 0 to 100 on rows 10 to 210, 25 gives an offset of 50 and row 160. A NaN lands at the end where
// the lowest value stands.
int TPlotAxis::Position(double Value) const
{
    if (FMaxValue == FMinValue)
        return FMinPos;
    const double f = (Value - FMinValue) / Range();
    const double offset = std::nearbyint(f * (static_cast<double>(FMaxPos) - FMinPos));
    if (std::isnan(offset))
        return Horizontal() ? FMinPos : FMaxPos;
    return Horizontal() ? PixelOf(FMinPos + offset) : PixelOf(FMaxPos - offset);
}

// The inverse of Position: row 160 in that example gives f = 0.75 and 100 - 75 = 25. Ends at the
// same pixel would divide by zero, so they give the lowest value.
float TPlotAxis::Value(int Position) const
{
    if (FMinPos == FMaxPos)
        return FMinValue;
    const double f = (static_cast<double>(Position) - FMinPos) / (static_cast<double>(FMaxPos) - FMinPos);
    const double span = static_cast<double>(FMaxValue) - FMinValue;
    return static_cast<float>(Horizontal() ? FMinValue + f * span : FMaxValue - f * span);
}

int TPlotAxis::FontHeight(const TControlFont& Font) const
{
    return FShowCaptions ? TextHeightOn(FCanvas, Font.Font) : 0;
}

int TPlotAxis::LabelHeight() const
{
    return LabelSpace() > 0 && FShowLabels ? FontHeight(FLabelFont) : 0;
}

int TPlotAxis::Caption1Height() const
{
    return !FCaption1.isEmpty() && FShowCaptions ? FontHeight(FCaption1Font) : 0;
}

int TPlotAxis::Caption2Height() const
{
    return !FCaption2.isEmpty() && FShowCaptions ? FontHeight(FCaption2Font) : 0;
}

int TPlotAxis::CaptionWidth() const
{
    if (!FShowCaptions || (FCaption1.isEmpty() && FCaption2.isEmpty()))
        return 0;
    // Captions that are not turned stand one under the other, so the wider one decides.
    return std::max(TextWidthOn(FCanvas, FCaption1Font.Font, FCaption1),
                    TextWidthOn(FCanvas, FCaption2Font.Font, FCaption2));
}

int TPlotAxis::LabelWidth() const
{
    const double space = LabelSpace();
    if (space == 0 || !FCanvas || !FShowLabels)
        return 0;
    // A sample in the form LabelText writes days in, so the width does not depend on the dates
    // shown.
    if (FDayNumbers)
        return TextWidthOn(FCanvas, FLabelFont.Font, QStringLiteral("00 Jan 00"));
    if (!std::isfinite(space) || space < 0)
        return 0;
    // The widest labels lie at the multiples of the spacing beyond each end.
    const double high = FMaxValue > 0 ? std::ceil(FMaxValue / space) * space : 0;
    const double low = FMinValue < 0 ? std::floor(FMinValue / space) * space : 0;
    const int decimals = LabelDecimals();
    return std::max(TextWidthOn(FCanvas, FLabelFont.Font, FixedText(high, decimals)),
                    TextWidthOn(FCanvas, FLabelFont.Font, FixedText(low, decimals)));
}

// Tick and gap sizes are kept in screen pixels; this converts them for the device being painted
// on, so that they suit a printer too.
int TPlotAxis::OnDevice(int ScreenPixels) const
{
    return DevicePixels(FCanvas ? FCanvas->device() : nullptr, ScreenPixels);
}

int TPlotAxis::TickSize() const
{
    return FShowTickMarks ? OnDevice(std::max(FMajorSize, FMinorSize)) : 0;
}

// The depth of the axis strip, which PaintCaptions also uses to place captions from the outer
// edge. Labels 12, ticks 5, captions 12 and a gap of 3 make 35: one gap follows the ticks and one
// parts labels from captions. Ticks alone take no gap.
int TPlotAxis::AxisSpace() const
{
    int labels = 0;
    int captions = 0;
    if (Horizontal()) {
        labels = LabelHeight();
        captions = Caption1Height() + Caption2Height();
    } else {
        labels = LabelWidth();
        captions = FRotateCaptions ? Caption1Height() + Caption2Height() : CaptionWidth();
    }
    const int gap = OnDevice(FGapSize);
    int space = labels + TickSize() + captions;
    if (labels > 0 || captions > 0)
        space += gap;
    if (labels > 0 && captions > 0)
        space += gap;
    return space;
}

float TPlotAxis::Spacing(TAxisMarkKind Kind) const
{
    switch (Kind) {
    case amMajorTick:
        return MajorTickSpace();
    case amMinorTick:
        return MinorTickSpace();
    case amLabel:
        return LabelSpace();
    case amGrid:
        return GridSpace();
    }
    return 0;
}

// Marks values upwards from UpStart and then downwards from DownStart. For -30 to 100 in steps of
// 20 from 0 it gives 0, 20, 40, 60, 80 and then 0, -20; a start inside the range comes from both
// walks. Values are multiplied out from k, so rounding errors do not add up.
template<class F> void TPlotAxis::ValueWalk(double Space, double UpStart, double DownStart, F&& Mark) const
{
    const double low = FMinValue;
    const double high = FMaxValue;
    // A step that is not above zero would never reach the end of the range, and NaN fails this
    // test too.
    if (!(Space > 0) || !std::isfinite(Space) || !std::isfinite(low) || !std::isfinite(high))
        return;
    // A spacing far too fine for the range gives no marks at all rather than a near endless loop.
    if ((high - low) / Space > MaxMarks)
        return;
    // No mark within a tenth of a spacing of either end, where the frame
    // lines lie. Each walk starts at its first step near the range rather
    // than stepping there one by one.
    const double tolerance = Space / 10;
    for (double k = std::max(0.0, std::floor((low - UpStart) / Space));; ++k) {
        const double v = UpStart + k * Space;
        if (!(v + tolerance < high))
            break;
        // Rounding k down can give a first value at or below the low end: from 0 in steps of 20
        // with a low end of 1000, k = 50 gives 1000 itself, which is passed over.
        if (v > low)
            Mark(v, true);
    }
    for (double k = std::max(0.0, std::floor((DownStart - high) / Space));; ++k) {
        const double v = DownStart - k * Space;
        if (!(v - tolerance > low))
            break;
        if (v < high)
            Mark(v, false);
    }
}

// Marks the ends of calendar months in days from the start: 31 and 59 for January and February of
// a common year. With HalfMonths the count starts 15 days back, so the marks fall near mid-month,
// at 16 and 44. Index counts months from the start month, which LabelText needs to find the name.
template<class F> void TPlotAxis::MonthWalk(bool HalfMonths, F&& Mark) const
{
    const double high = FMaxValue;
    double x = HalfMonths ? -15 : 0;
    // No month is shorter than 28 days, so this bounds the number of marks from above.
    if (!std::isfinite(high) || (high - x) / 28 > MaxMarks)
        return;
    int year = FStartYear == 0 ? 2001 : FStartYear;
    int month = Wrapped12(FStartMonth - 1) + 1;
    for (int index = 0;; ++index) {
        const int days = DaysInMonth(year, month);
        // A month without a length would leave x where it is and the loop without an end.
        if (days <= 0)
            break;
        x += days;
        if (x < high)
            Mark(x, index);
        if (x > high)
            break;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

template<class F> void TPlotAxis::Walk(TAxisMarkKind Kind, F&& Mark) const
{
    if (FTrueMonths && FStartMonth > 0) {
        // Labels stand in the middle of their month and minor ticks halve it, while major ticks
        // and grid lines part the months.
        const bool half = Kind == amMinorTick || Kind == amLabel;
        MonthWalk(half, [&](double Value, int Index) { Mark(TAxisMark{Value, Index, true}); });
        return;
    }
    const double space = Spacing(Kind);
    const auto mark = [&](double Value, bool Upwards) { Mark(TAxisMark{Value, 0, Upwards}); };
    if (Kind == amLabel && FOffsetLabels) {
        // Labels between the ticks, in the middle of each slot.
        ValueWalk(space, space / 2, -space / 2, mark);
        return;
    }
    // A month axis counts from its first January slot.
    const double anchor = FStartMonth > 0 ? 13 - FStartMonth : 0;
    ValueWalk(space, anchor, anchor, mark);
}

std::vector<TAxisMark> TPlotAxis::Marks(TAxisMarkKind Kind) const
{
    std::vector<TAxisMark> marks;
    Walk(Kind, [&](const TAxisMark& Mark) { marks.push_back(Mark); });
    return marks;
}

// Later rules replace earlier ones: a number, then a month name, then a date, then an entry of the
// value list.
QString TPlotAxis::LabelText(double Value, int Index) const
{
    QString text = FixedText(Value, LabelDecimals());
    const double range = static_cast<double>(FMaxValue) - FMinValue;
    if (FStartMonth > 0 && FMonthLabels.size() == 12) {
        if (!FTrueMonths) {
            text = FMonthLabels.at(Wrapped12(Value));
            // Past three months in view only the first letter of a name is shown, to save room;
            // with true months the same holds past 90 days.
            if (range > 3)
                text = text.left(1);
        } else {
            // The value is a day here, and months differ in length, so the name is found by the
            // month's index.
            text = FMonthLabels.at(Wrapped12(Index));
            if (range > 90)
                text = text.left(1);
        }
    }
    if (FDayNumbers)
        text = FormatDateTime(QStringLiteral("dd mmm yy"), Value);
    if (FValueLabels) {
        const double slot = std::trunc(Value);
        // The slot is compared as a double before the cast, so huge values and NaN give an empty
        // label instead of a bad index.
        text = slot >= 0 && slot < FValueLabels->size() ? FValueLabels->at(static_cast<qsizetype>(slot))
                                                        : QString();
    }
    return text;
}

void TPlotAxis::Paint()
{
    // Cleared before the canvas test, so that a paint without a canvas leaves no labels from the
    // last one.
    FPaintedLabels.clear();
    if (!FCanvas)
        return;
    FCanvas->save();
    if (FShowTickMarks) {
        PaintMarks(amMajorTick);
        PaintMarks(amMinorTick);
    }
    if (FShowLabels)
        PaintMarks(amLabel);
    if (FShowGrid)
        PaintMarks(amGrid);
    FCanvas->restore();
    // Drawn after the marks, so that the axis line lies over the ends of ticks and grid lines.
    RedrawFrame();
    if (FShowCaptions)
        PaintCaptions();
}

void TPlotAxis::PaintMarks(TAxisMarkKind Kind)
{
    std::optional<bool> direction;
    if (Kind == amLabel)
        FCanvas->setFont(FLabelFont.Font);
    Walk(Kind, [&](const TAxisMark& Mark) {
        switch (Kind) {
        case amMajorTick:
            PaintTick(Position(Mark.Value), OnDevice(FMajorSize));
            break;
        case amMinorTick:
            PaintTick(Position(Mark.Value), OnDevice(FMinorSize));
            break;
        case amGrid:
            DrawGridLine(Position(Mark.Value));
            break;
        case amLabel:
            // An empty optional differs from both true and false, so the first label also sets the
            // limit.
            if (direction != Mark.Upwards) {
                // Each walk starts at its own end of the axis.
                direction = Mark.Upwards;
                FLastLabelUpwards = Mark.Upwards;
                FLastLabelPos = Mark.Upwards == Horizontal() ? FMinPos : FMaxPos;
            }
            PaintLabel(Mark);
            break;
        }
    });
}

// A tick starts on the axis line itself, and DrawSegment leaves out its end point, hence the extra
// pixel: size 4 at column 50 on a left axis covers columns 50 to 46.
void TPlotAxis::PaintTick(int Pos, int Size)
{
    QPainter& canvas = *FCanvas;
    SetLinePen(canvas, FAxisCol);
    switch (FAxisOrient) {
    case aoLeft:
        DrawSegment(canvas, FLocation, Pos, FLocation - Size - 1, Pos);
        break;
    case aoBottom:
        DrawSegment(canvas, Pos, FLocation, Pos, FLocation + Size + 1);
        break;
    case aoRight:
        DrawSegment(canvas, FLocation, Pos, FLocation + Size + 1, Pos);
        break;
    case aoTop:
        DrawSegment(canvas, Pos, FLocation, Pos, FLocation - Size - 1);
        break;
    }
}

void TPlotAxis::PaintLabel(const TAxisMark& Mark)
{
    QPainter& canvas = *FCanvas;
    const int p = Position(Mark.Value);
    const QString text = LabelText(Mark.Value, Mark.Index);
    const int o = TickSize() + OnDevice(FGapSize);
    const int width = TextWidthOn(FCanvas, FLabelFont.Font, text);
    const int height = LabelHeight();
    // Half the label's extent along the axis, which centres it on its mark.
    const int h = Horizontal() ? width / 2 : height / 2;
    if (!FOverlapLabels) {
        // The limit moves along with the walk: towards larger pixels for a
        // horizontal axis walking up or a vertical one walking down. Labels
        // side by side keep a space apart, or "9.0" and "9.5" read "9.09.5".
        const bool growing = Horizontal() == FLastLabelUpwards;
        const int extent = Horizontal() ? width : height;
        const int apart = Horizontal() ? TextWidthOn(FCanvas, FLabelFont.Font, QStringLiteral(" ")) : 1;
        // Walking towards larger pixels, a label 20 wide at 100 starts at 90, and with a space of
        // 3 the next may start at 113. A label that does not fit is skipped and leaves the limit
        // alone, so a later one can still be drawn. The first of a walk is skipped too if it would
        // reach past the axis end.
        if (growing) {
            if (p - h < FLastLabelPos)
                return;
            FLastLabelPos = p - h + extent + apart;
        } else {
            // Walking towards smaller pixels, the far edge must stay within the limit, which then
            // moves to just before this label.
            if (p - h + extent > FLastLabelPos)
                return;
            FLastLabelPos = p - h - apart;
        }
    }
    int x = 0;
    int y = 0;
    switch (FAxisOrient) {
    case aoLeft:
        x = FLocation - o - width;
        y = p - h;
        break;
    case aoBottom:
        x = p - h;
        y = FLocation + o;
        break;
    case aoRight:
        x = FLocation + o;
        y = p - h;
        break;
    case aoTop:
        x = p - h;
        y = FLocation - o - height;
        break;
    }
    TextOutAt(canvas, x, y, text, FLabelFont.Color, FBackCol);
    // Only labels really drawn get here, so this list can be shorter than what Marks gives.
    FPaintedLabels.push_back(TAxisLabel{Mark.Value, p, text});
}

void TPlotAxis::RedrawFrame()
{
    if (!FCanvas || !FShowFrame)
        return;
    QPainter& canvas = *FCanvas;
    canvas.save();
    SetLinePen(canvas, FAxisCol);
    if (Horizontal()) {
        DrawSegment(canvas, FMaxPos, FLocation, FMinPos, FLocation);
    } else {
        DrawSegment(canvas, FLocation, FMaxPos, FLocation, FMinPos);
        // Draws a line across the top of the strip left of the axis, as wide as ticks, labels and
        // captions take.
        if (FAxisOrient == aoLeft && FFrameTop)
            DrawSegment(canvas, FLocation, FMinPos, FLocation - AxisSpace(), FMinPos);
    }
    canvas.restore();
}

// For an owner that has painted over the grid, as a histogram's bars do; the marks are the same as
// in Paint.
void TPlotAxis::RedrawGrid()
{
    if (!FCanvas || !FShowGrid)
        return;
    FCanvas->save();
    PaintMarks(amGrid);
    FCanvas->restore();
}

void TPlotAxis::DrawGridLine(int Pos)
{
    // The axis knows only its own pixel, not how far the plot reaches the other way, so the
    // handler draws the line; without one there is no grid.
    if (FOnDrawGrid)
        FOnDrawGrid(this, Horizontal(), Pos);
}

void TPlotAxis::PaintCaptions()
{
    if (!FCanvas || (FCaption1.isEmpty() && FCaption2.isEmpty()))
        return;
    QPainter& canvas = *FCanvas;
    canvas.save();
    const int mid = (FMinPos + FMaxPos) / 2;
    const int w1 = TextWidthOn(FCanvas, FCaption1Font.Font, FCaption1) / 2;
    const int w2 = TextWidthOn(FCanvas, FCaption2Font.Font, FCaption2) / 2;
    const int h1 = Caption1Height();
    const int h2 = Caption2Height();
    const int space = AxisSpace();
    const auto write = [&](const TControlFont& Font, const QString& Text, int X, int Y, bool Up) {
        if (Text.isEmpty())
            return;
        canvas.setFont(Font.Font);
        if (Up)
            TextOutUp(canvas, X, Y, Text, Font.Color, FBackCol);
        else
            TextOutAt(canvas, X, Y, Text, Font.Color, FBackCol);
    };
    // A caption across the axis, centred on it where the chart has room on
    // both sides, else moved in from the chart's edge, and shortened where
    // it is wider than the chart: cut at the edge it would read as another
    // word, and nothing scrolls a chart to the rest of it.
    const auto across = [&](const TControlFont& Font, const QString& Text, int X, int Y) {
        // Without a room set for captions the text is neither shortened nor moved.
        if (Text.isEmpty() || FCaptionRoomMax <= FCaptionRoomMin) {
            write(Font, Text, X, Y, false);
            return;
        }
        const int room = FCaptionRoomMax - FCaptionRoomMin;
        const QString shown = MetricsOn(FCanvas, Font.Font).elidedText(Text, Qt::ElideRight, room);
        const int width = TextWidthOn(FCanvas, Font.Font, shown);
        // A shortened caption starts at the room's edge. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow, when even the shortened
        // text is wider than the room.
        const int left = std::clamp(shown == Text ? X : FCaptionRoomMin, FCaptionRoomMin,
                                    std::max(FCaptionRoomMin, FCaptionRoomMax - width));
        write(Font, shown, left, Y, false);
    };
    switch (FAxisOrient) {
    case aoBottom:
        // Captions are placed from the outer edge inwards: with the axis at 200, a space of 35 and
        // heights of 12, the second caption starts at 223 and the first above it at 211.
        across(FCaption2Font, FCaption2, mid - w2, FLocation + space - h2);
        across(FCaption1Font, FCaption1, mid - w1, FLocation + space - h2 - h1);
        break;
    case aoTop:
        across(FCaption1Font, FCaption1, mid - w1, FLocation - space);
        across(FCaption2Font, FCaption2, mid - w2, FLocation - space + h1);
        break;
    case aoLeft:
    case aoRight:
        if (FRotateCaptions) {
            const int x = FAxisOrient == aoLeft ? FLocation - space : FLocation + space - h1 - h2;
            // Turned text runs upwards from its start, so it starts half its length below the
            // middle.
            write(FCaption1Font, FCaption1, x, mid + w1, true);
            write(FCaption2Font, FCaption2, x + h1, mid + w2, true);
        } else {
            const int width = CaptionWidth();
            // The middle of the captions' column, which lies at the outer edge of the strip.
            const int c =
                FAxisOrient == aoLeft ? FLocation - space + width / 2 : FLocation + space - width / 2;
            // A lone first caption is centred on the axis; with a second one, the first ends at
            // the middle and the second starts there.
            const int e = FCaption2.isEmpty() ? h1 / 2 : h1;
            write(FCaption1Font, FCaption1, c - w1, mid - e, false);
            write(FCaption2Font, FCaption2, c - w2, mid, false);
        }
        break;
    }
    canvas.restore();
}

void TPlotAxis::InitFonts()
{
    TControlFont label = FLabelFont;
    TControlFont caption1 = FCaption1Font;
    TControlFont caption2 = FCaption2Font;
    // Only the font is replaced, so each text keeps its colour. The copies are compared first, so
    // that at most one change is raised.
    label.Font = ArialFont(8);
    caption1.Font = ArialFont(8);
    caption2.Font = ArialFont(8);
    if (label == FLabelFont && caption1 == FCaption1Font && caption2 == FCaption2Font)
        return;
    FLabelFont = label;
    FCaption1Font = caption1;
    FCaption2Font = caption2;
    Changed();
}

void TPlotAxis::ScaleFonts(int Delta)
{
    if (Delta == 0)
        return;
    // A point size must be above zero. Because of this floor, scaling down and up again need not
    // restore a size: 3 less 5 gives 1, and 5 more gives 6.
    for (TControlFont* font : {&FCaption1Font, &FCaption2Font, &FLabelFont})
        font->Font.setPointSize(std::max(1, font->Font.pointSize() + Delta));
    Changed();
}
