#pragma once

#include "controls/plot/PlotTypes.h"

#include <QStringList>

#include <functional>
#include <vector>

class QPainter;

enum TAxisOrient
{
    aoLeft,
    aoBottom,
    aoRight,
    aoTop
};

// The kinds of marks an axis places along itself.
enum TAxisMarkKind
{
    amMajorTick,
    amMinorTick,
    amLabel,
    amGrid
};

// One place of a mark: its value, its index in a month walk (0 elsewhere)
// and the direction of the walk that placed it.
struct TAxisMark
{
    double Value = 0;
    int Index = 0;
    bool Upwards = true;

    bool operator==(const TAxisMark&) const = default;
};

// A label as the last paint wrote it.
struct TAxisLabel
{
    double Value = 0;
    int Pos = 0;
    QString Text;
};

// One side of a chart: the range of values along it, the mapping of values
// to pixels and back, the spacing of its ticks, grid lines and labels, and
// the painting of its frame line, ticks, labels and captions. Grid lines are
// drawn by the owner, which the axis asks through OnDrawGrid.
//
// In value mode the range is MinValue..MaxValue; in month mode (StartMonth
// above 0) it is a year of twelve month slots starting at that month, or,
// with TrueMonths, the days of that year with ticks at the month ends.
//
// The bottom and top axes grow to the right, the left and right axes
// upwards: MinValue lies on the bottom edge (MaxPos) of a vertical axis.
class TPlotAxis
{
public:
    using TChangeEvent = std::function<void(TPlotAxis* Sender)>;
    // Vertical is true for the grid lines of the bottom and top axes.
    using TDrawGridEvent = std::function<void(TPlotAxis* Sender, bool Vertical, int Pos)>;

    // No walk places more marks than this: a spacing that would need more
    // draws none.
    static constexpr double MaxMarks = 10000;

    TPlotAxis();
    ~TPlotAxis();
    TPlotAxis(const TPlotAxis&) = delete;
    TPlotAxis& operator=(const TPlotAxis&) = delete;

    // Copies, through this axis' setters: the Auto flags, the captions and
    // their fonts, the gap, the spacings, the decimals, the label font, the
    // tick sizes, the range, OffsetLabels, RotateCaptions and the Show
    // flags. Orientation, month mode, colours, positions and events stay.
    void Assign(const TPlotAxis& Source);

    float MinValue() const { return FMinValue; }
    void SetMinValue(float Value);
    float MaxValue() const { return FMaxValue; }
    void SetMaxValue(float Value);
    TAxisOrient AxisOrientation() const { return FAxisOrient; }
    void SetAxisOrientation(TAxisOrient Value);
    bool Horizontal() const { return FAxisOrient == aoBottom || FAxisOrient == aoTop; }

    // The painter to measure and paint on; the frame sets it before each
    // paint. Setting it raises no change.
    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* Value) { FCanvas = Value; }

    const TControlFont& LabelFont() const { return FLabelFont; }
    void SetLabelFont(const TControlFont& Value);
    const TControlFont& Caption1Font() const { return FCaption1Font; }
    void SetCaption1Font(const TControlFont& Value);
    const TControlFont& Caption2Font() const { return FCaption2Font; }
    void SetCaption2Font(const TControlFont& Value);

    // The pixels of the axis' ends and of its line; the frame sets them
    // before each paint, without a change.
    int MinPosition() const { return FMinPos; }
    void SetMinPosition(int Value) { FMinPos = Value; }
    int MaxPosition() const { return FMaxPos; }
    void SetMaxPosition(int Value) { FMaxPos = Value; }
    int MinPos() const { return FMinPos; }
    int MaxPos() const { return FMaxPos; }
    int Location() const { return FLocation; }
    void SetLocation(int Value) { FLocation = Value; }
    // The pixels the captions of a horizontal axis may take across: the
    // chart's paint rectangle. A caption centred on the axis that would
    // reach past an end of it is moved in, and one wider than it is
    // shortened with "...". Nothing set (Min not below Max) leaves the
    // captions centred, however wide.
    void SetCaptionRoom(int Min, int Max)
    {
        FCaptionRoomMin = Min;
        FCaptionRoomMax = Max;
    }

    TColor AxisColor() const { return FAxisCol; }
    void SetAxisColor(TColor Value);
    TColor BackgroundColor() const { return FBackCol; }
    void SetBackgroundColor(TColor Value);
    // Labels by the truncated value (not owned; null for none).
    const QStringList* ValueLabels() const { return FValueLabels; }
    void SetValueLabels(const QStringList* Value);
    const QString& Caption1() const { return FCaption1; }
    void SetCaption1(const QString& Value);
    const QString& Caption2() const { return FCaption2; }
    void SetCaption2(const QString& Value);
    // The twelve short month names from StartMonth on.
    const QStringList& MonthLabels() const { return FMonthLabels; }

    bool AutoMajorTick() const { return FAutoMajor; }
    void SetAutoMajorTick(bool Value);
    bool AutoMinorTick() const { return FAutoMinor; }
    void SetAutoMinorTick(bool Value);
    bool AutoGrid() const { return FAutoGrid; }
    void SetAutoGrid(bool Value);
    bool AutoLabel() const { return FAutoLabel; }
    void SetAutoLabel(bool Value);
    bool AutoDecimal() const { return FAutoDecimal; }
    void SetAutoDecimal(bool Value);
    bool FrameTop() const { return FFrameTop; }
    void SetFrameTop(bool Value);
    // Turning it on also makes both caption fonts Arial.
    bool RotateCaptions() const { return FRotateCaptions; }
    void SetRotateCaptions(bool Value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    bool ShowFrame() const { return FShowFrame; }
    void SetShowFrame(bool Value);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value);
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value);
    bool ShowTickMarks() const { return FShowTickMarks; }
    void SetShowTickMarks(bool Value);

    // The spacings read their automatic value while their Auto flag is on
    // (and keep it); a setter acts only while the flag is off.
    float MajorTickSpace() const;
    void SetMajorTickSpace(float Value);
    float MinorTickSpace() const;
    void SetMinorTickSpace(float Value);
    float GridSpace() const;
    void SetGridSpace(float Value);
    float LabelSpace() const;
    void SetLabelSpace(float Value);
    int LabelDecimals() const;
    void SetLabelDecimals(int Value);

    int MajorTickSize() const { return FMajorSize; }
    void SetMajorTickSize(int Value);
    int MinorTickSize() const { return FMinorSize; }
    void SetMinorTickSize(int Value);
    int GapSize() const { return FGapSize; }
    void SetGapSize(int Value);
    bool OffsetLabels() const { return FOffsetLabels; }
    void SetOffsetLabels(bool Value);
    bool OverlapLabels() const { return FOverlapLabels; }
    void SetOverlapLabels(bool Value);
    // Setting any of these three sets the month mode up again.
    int StartMonth() const { return FStartMonth; }
    void SetStartMonth(int Value);
    int StartYear() const { return FStartYear; }
    void SetStartYear(int Value);
    bool TrueMonths() const { return FTrueMonths; }
    void SetTrueMonths(bool Value);
    // The automatic spacing steps up (1, 2, 5 times a power of ten) until
    // each value label has its room beside the next, with a space between:
    // fewer ticks, grid lines and labels where the axis is short, and no
    // label skipped. Measured on the canvas (the screen without one) at the
    // axis' last positions.
    bool SpreadLabels() const { return FSpreadLabels; }
    void SetSpreadLabels(bool Value);
    // The values are dates; the labels read "dd mmm yy".
    bool DayNumbers() const { return FDayNumbers; }
    void SetDayNumbers(bool Value);

    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }
    void SetOnDrawGrid(TDrawGridEvent Handler) { FOnDrawGrid = std::move(Handler); }

    // |MaxValue - MinValue|.
    float Range() const;
    // 0 for an empty range.
    double PixelsPerUnit() const;
    // The pixels the axis takes beside the plot rectangle, measured on the
    // canvas.
    int AxisSpace() const;

    // The pixel of a value and the value at a pixel; no clamping.
    int Position(double Value) const;
    float Value(int Position) const;

    // Ticks, labels, grid lines, frame line and captions on the canvas.
    void Paint();
    void RedrawFrame();
    void RedrawGrid();
    // Asks the owner to draw the grid line at a pixel.
    void DrawGridLine(int Pos);
    // The three fonts Arial 8.
    void InitFonts();
    // Adds Delta points to the three fonts.
    void ScaleFonts(int Delta);

    // Where the walks place a kind of mark, in walk order.
    std::vector<TAxisMark> Marks(TAxisMarkKind Kind) const;
    // The text of a label at a value (Index counts the months of a month
    // walk).
    QString LabelText(double Value, int Index) const;
    // The labels the last paint wrote, in the order written.
    const std::vector<TAxisLabel>& PaintedLabels() const { return FPaintedLabels; }

private:
    void Changed();
    void MonthSetup();
    // The automatic step: the range's, spread where labels need it.
    float AutoSpacing() const;
    float RangeSpacing() const;
    float RoomySpacing(float Step) const;
    // The pixels a label at a spacing needs along the axis.
    int LabelRoom(double Space) const;
    float Spacing(TAxisMarkKind Kind) const;
    template<class F> void Walk(TAxisMarkKind Kind, F&& Mark) const;
    template<class F> void ValueWalk(double Space, double UpStart, double DownStart, F&& Mark) const;
    template<class F> void MonthWalk(bool HalfMonths, F&& Mark) const;
    void PaintMarks(TAxisMarkKind Kind);
    void PaintTick(int Pos, int Size);
    void PaintLabel(const TAxisMark& Mark);
    void PaintCaptions();
    int FontHeight(const TControlFont& Font) const;
    int LabelHeight() const;
    int Caption1Height() const;
    int Caption2Height() const;
    int CaptionWidth() const;
    int LabelWidth() const;
    // Tick sizes and gaps are screen pixels: on a printer's finer dots they
    // grow with its resolution, as the texts do.
    int OnDevice(int ScreenPixels) const;
    int TickSize() const;
    void SetFlag(bool& Field, bool Value);
    void SetFont(TControlFont& Field, const TControlFont& Value);

    float FMinValue = 0;
    float FMaxValue = 1;
    TAxisOrient FAxisOrient = aoLeft;
    QPainter* FCanvas = nullptr;
    TControlFont FLabelFont;
    TControlFont FCaption1Font;
    TControlFont FCaption2Font;
    int FMinPos = 0;
    int FMaxPos = 0;
    int FLocation = 0;
    int FCaptionRoomMin = 0;
    int FCaptionRoomMax = 0;
    TColor FAxisCol = clBlack;
    TColor FBackCol = clWhite;
    const QStringList* FValueLabels = nullptr;
    QString FCaption1;
    QString FCaption2;
    int FLastLabelPos = 0;
    bool FLastLabelUpwards = true;
    QStringList FMonthLabels;
    bool FAutoMajor = true;
    bool FAutoMinor = true;
    bool FAutoGrid = true;
    bool FAutoLabel = true;
    bool FAutoDecimal = true;
    bool FFrameTop = false;
    bool FRotateCaptions = false;
    bool FShowCaptions = true;
    bool FShowFrame = true;
    bool FShowGrid = true;
    bool FShowLabels = true;
    bool FShowTickMarks = true;
    mutable float FMajorSpace = 0;
    mutable float FMinorSpace = 0;
    mutable float FGridSpace = 0;
    mutable float FLabelSpace = 0;
    mutable int FLabelDecimals = 0;
    int FMajorSize = 4;
    int FMinorSize = 2;
    int FGapSize = 3;
    bool FOffsetLabels = false;
    bool FOverlapLabels = false;
    int FStartMonth = 0;
    int FStartYear = 2001;
    bool FTrueMonths = false;
    bool FDayNumbers = false;
    bool FSpreadLabels = false;
    TChangeEvent FOnChange;
    TDrawGridEvent FOnDrawGrid;
    std::vector<TAxisLabel> FPaintedLabels;
};
