#pragma once

#include "controls/ReportTypes.h"
#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/DateTime.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

class QPaintDevice;
class QPainter;
class TFairReport;

// Saves a painter's state and restores it when the scope ends, also when a
// view's handler fails inside it, so that saves and restores always pair.
class TPainterStateScope
{
public:
    explicit TPainterStateScope(QPainter& Painter);
    ~TPainterStateScope();
    TPainterStateScope(const TPainterStateScope&) = delete;
    TPainterStateScope& operator=(const TPainterStateScope&) = delete;

private:
    QPainter& FPainter;
};

// No text of the grid is drawn smaller than this many points, however
// narrow its cell: below it a text cannot be read. A text too wide at it is
// cut with "..." rather than shrunk further, and a size set smaller is
// drawn at it.
inline constexpr int LeastCellTextSize = 6;

// The report grid keeps no cell data: whenever it needs a cell it fills one
// of these objects with the cell's address, lets the view's OnGetCell handler
// write the rest, and uses what the handler wrote. TReportCellDraw is the one
// object every handler receives; the bases split address, value and looks.

// The address of a cell.
class TReportCellID
{
public:
    explicit TReportCellID(TFairReport* AReport) : FReport(AReport) {}
    virtual ~TReportCellID() = default;
    TReportCellID(const TReportCellID&) = delete;
    TReportCellID& operator=(const TReportCellID&) = delete;

    TBandType BandType() const { return FBandType; }
    int Col() const { return FCol; }
    int Group() const { return FGroup; }
    int Row() const { return FRow; }
    TFairReport* Report() const { return FReport; }

    // The grid sets the address before each question.
    void SetBandType(TBandType Value) { FBandType = Value; }
    void SetCol(int Value) { FCol = Value; }
    void SetGroup(int Value) { FGroup = Value; }
    void SetRow(int Value) { FRow = Value; }

protected:
    TBandType FBandType = btData;
    int FCol = 0;
    int FGroup = 0;
    int FRow = 0;
    TFairReport* FReport;
};

// The value of a cell and its conversions. A text that does not convert
// raises EConvertError with the message that quotes it, so that a view's
// write-back stops before it stores anything; the grid catches it at the
// event and shows the message. The cells the grid asks to paint, print and
// export instead show the message and read 0 (RaisesConvertErrors false),
// so that one bad cell never stops the rest.
class TReportCellEdit : public TReportCellID
{
public:
    using TReportCellID::TReportCellID;

    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& Value) { FFormat = Value; }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value) { FItemIndex = Value; }
    bool IsDate() const { return FIsDate; }
    void SetIsDate(bool Value) { FIsDate = Value; }
    const QString& DateCaption() const { return FDateCaption; }
    void SetDateCaption(const QString& Value) { FDateCaption = Value; }
    bool DateChecked() const { return FDateChecked; }
    void SetDateChecked(bool Value) { FDateChecked = Value; }
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value) { FMaxDate = Value; }
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value) { FMinDate = Value; }
    bool RangeErr() const { return FRangeErr; }

    // The stored text; a date cell shows its date ("dd mmm yyyy" unless
    // Format says otherwise), or nothing while its optional date is off.
    QString Text() const;
    // Stores the text and makes the cell a plain text cell.
    void SetText(const QString& Value);
    // What an editable typed cell holds, which its view says in OnGetCell
    // and the edit keeps: a quantity of a kind, whose limits AsFloat and
    // AsInteger hold the text to, or a text of its own (a name, a comment).
    // A cell may show its kind in another unit: Factor of them to one of
    // the model's (grams a day for a gain kept in kilograms: 1000).
    std::optional<TQuantityKind> Kind() const { return FKind; }
    void SetKind(TQuantityKind Value, double Factor = 1)
    {
        FKind = Value;
        FKindFactor = Factor;
    }
    // The kind's limits in the cell's unit; the float's range without one.
    TNumberLimits KindLimits() const;
    bool TextEntry() const { return FTextEntry; }
    void SetTextEntry(bool Value) { FTextEntry = Value; }
    // The places the cell shows its number with, which a limit its number
    // passes is named in (853.1, not 853.1755, in a cell of one decimal):
    // set as the cell is given its number, or by a view that writes the
    // number's text itself; unknown (-1) otherwise.
    int ShownDecimals() const { return FShownDecimals; }
    void SetShownDecimals(int Value) { FShownDecimals = Value; }
    // The text as a number in the user's locale (ReadTypedNumber); the
    // locale's group separators are ignored and an empty text is 0. A text
    // that is no number, or a number beyond the float's range, beyond the
    // cell's kind or beyond Limits, the field's own limits within its kind,
    // does not convert.
    double AsFloat(const TNumberLimits& Limits = FloatLimits()) const;
    // A text that does not convert raises EConvertError (true, the default)
    // or has the grid show its message, once for each text, and reads 0.
    bool RaisesConvertErrors() const { return FRaisesConvertErrors; }
    void SetRaisesConvertErrors(bool Value) { FRaisesConvertErrors = Value; }
    void SetAsFloat(double Value) { NumericValue(Value); }
    // The number to the nearest integer, halves away from zero; beyond 32
    // bits, its kind or Limits it does not convert, as AsFloat.
    int AsInteger(const TNumberLimits& Limits = IntegerLimits()) const;
    void SetAsInteger(int Value) { IntegerValue(Value); }
    TDateTime AsDate() const;
    // Clamps to MinDate and MaxDate where they are set (above 0).
    void SetAsDate(TDateTime Value);
    // False for an empty text, "f", "false" (any case) and "0".
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);

protected:
    virtual void NumericValue(double Value) = 0;
    virtual void IntegerValue(int Value) = 0;
    void ResetValue();
    // The text as a number; nothing when it does not convert.
    std::optional<double> Converted() const;
    // The text without blanks and the locale's group separators.
    QString NumberText() const;
    // Limits within the cell's kind, when it has one.
    TNumberLimits KindWithin(const TNumberLimits& Limits) const;
    // The value, or the message when it does not convert: raised, or shown
    // with 0 read (RaisesConvertErrors).
    template<class TRead> auto Read(TRead Reader) const -> decltype(Reader(QString()));

    QString FFormat;
    int FItemIndex = -1;
    QString FText;
    bool FIsDate = false;
    QString FDateCaption;
    bool FDateChecked = false;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    bool FRangeErr = false;
    bool FRaisesConvertErrors = true;
    std::optional<TQuantityKind> FKind;
    double FKindFactor = 1;
    bool FTextEntry = false;
    int FShownDecimals = -1;
};

// One edge of a cell's frame.
class TCellFrame
{
public:
    explicit TCellFrame(char Code) : FCode(Code) {}

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    // 'B' bottom, 'L' left, 'R' right, 'T' top.
    char Code() const { return FCode; }

    void Reset();
    // Outer is the full cell; Inner is where a bevel goes. Edges lie on the
    // rectangle's right and bottom coordinates, shared with the neighbours.
    void Draw(QPainter& Canvas, const QRect& Outer, const QRect& Inner, bool Bevel) const;

private:
    TColor FColor = clSilver;
    bool FVisible = true;
    char FCode;
    int FWidth = 1;
};

// Everything a view can say about one cell.
class TReportCell : public TReportCellEdit
{
public:
    explicit TReportCell(TFairReport* AReport);

    // Puts every look back to its default; keeps ItemIndex, MinDate,
    // MaxDate, Items, Tag, Focused, EditorVisible, PageNum and PageTot.
    virtual void Reset();

    TCellAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TCellAlignment Value) { FAlignment = Value; }
    bool Bevel() const { return FBevel; }
    void SetBevel(bool Value) { FBevel = Value; }
    bool BlankZero() const { return FBlankZero; }
    void SetBlankZero(bool Value) { FBlankZero = Value; }
    bool Bold() const { return FBold; }
    void SetBold(bool Value) { FBold = Value; }
    bool ButtonEnabled() const { return FButtonEnabled; }
    void SetButtonEnabled(bool Value) { FButtonEnabled = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    int ColSpan() const { return FColSpan; }
    void SetColSpan(int Value) { FColSpan = Value; }
    double ColWidth() const { return FColWidth; }
    void SetColWidth(double Value) { FColWidth = Value; }
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value) { FDecimals = Value; }
    bool DropDown() const { return FDropDown; }
    void SetDropDown(bool Value) { FDropDown = Value; }
    bool EditorVisible() const { return FEditorVisible; }
    void SetEditorVisible(bool Value) { FEditorVisible = Value; }
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool Value) { FEllipsis = Value; }
    bool FirstRow() const { return FFirstRow; }
    void SetFirstRow(bool Value) { FFirstRow = Value; }
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value) { FFocused = Value; }
    TCellFrame& FrameBottom() { return FFrames[0]; }
    TCellFrame& FrameLeft() { return FFrames[1]; }
    TCellFrame& FrameRight() { return FFrames[2]; }
    TCellFrame& FrameTop() { return FFrames[3]; }
    const TCellFrame& FrameBottom() const { return FFrames[0]; }
    const TCellFrame& FrameLeft() const { return FFrames[1]; }
    const TCellFrame& FrameRight() const { return FFrames[2]; }
    const TCellFrame& FrameTop() const { return FFrames[3]; }
    bool GradientFill() const { return FGradientFill; }
    void SetGradientFill(bool Value) { FGradientFill = Value; }
    bool HideControl() const { return FHideControl; }
    void SetHideControl(bool Value) { FHideControl = Value; }
    bool Highlight() const { return FHighlight; }
    void SetHighlight(bool Value) { FHighlight = Value; }
    const QString& HTMLID() const { return FHTMLID; }
    void SetHTMLID(const QString& Value) { FHTMLID = Value; }
    bool Italic() const { return FItalic; }
    void SetItalic(bool Value) { FItalic = Value; }
    QStringList& Items() { return FItems; }
    const QStringList& Items() const { return FItems; }
    bool LastRow() const { return FLastRow; }
    void SetLastRow(bool Value) { FLastRow = Value; }
    bool NeedsList() const { return FNeedsList; }
    void SetNeedsList(bool Value) { FNeedsList = Value; }
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool Value) { FOpaque = Value; }
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }
    int PageNum() const { return FPageNum; }
    void SetPageNum(int Value) { FPageNum = Value; }
    int PageTot() const { return FPageTot; }
    void SetPageTot(int Value) { FPageTot = Value; }
    const QString& Prefix() const { return FPrefix; }
    void SetPrefix(const QString& Value) { FPrefix = Value; }
    bool Preview() const { return FPreview; }
    void SetPreview(bool Value) { FPreview = Value; }
    TColor RangeColor() const { return FRangeColor; }
    void SetRangeColor(TColor Value) { FRangeColor = Value; }
    double RangeMax() const { return FRangeMax; }
    void SetRangeMax(double Value) { FRangeMax = Value; }
    double RangeMin() const { return FRangeMin; }
    void SetRangeMin(double Value) { FRangeMin = Value; }
    bool RotateText() const { return FRotateText; }
    void SetRotateText(bool Value) { FRotateText = Value; }
    int RowSpan() const { return FRowSpan; }
    void SetRowSpan(int Value) { FRowSpan = Value; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value) { FSelected = Value; }
    bool Shaded() const { return FShaded; }
    void SetShaded(bool Value) { FShaded = Value; }
    bool ShrinkText() const { return FShrinkText; }
    void SetShrinkText(bool Value) { FShrinkText = Value; }
    // The smallest size shrinking goes to, never below LeastCellTextSize;
    // text still too wide at it is cut short with dots.
    int MinShrinkSize() const { return FMinShrinkSize; }
    void SetMinShrinkSize(int Value) { FMinShrinkSize = Value; }
    // The size asked for; the text is drawn at LeastCellTextSize at least.
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    // The least pixels the cell's column takes on the screen, whatever its
    // text needs: for a column sized to texts other than the one shown.
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value) { FMinWidth = Value; }
    int SortMarker() const { return FSortMarker; }
    void SetSortMarker(int Value) { FSortMarker = Value; }
    TCellState State() const { return FState; }
    // Also enables the button of editable cells only.
    void SetState(TCellState Value);
    TCellStyle Style() const { return FStyle; }
    void SetStyle(TCellStyle Value) { FStyle = Value; }
    const QString& Suffix() const { return FSuffix; }
    void SetSuffix(const QString& Value) { FSuffix = Value; }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value) { FTextColor = Value; }
    bool Underline() const { return FUnderline; }
    void SetUnderline(bool Value) { FUnderline = Value; }
    const QString& WideStr() const { return FWideStr; }
    void SetWideStr(const QString& Value) { FWideStr = Value; }

    // Set one attribute on all four edges.
    void SetFrameVisible(bool Value);
    void SetFrame(bool Value) { SetFrameVisible(Value); }
    void SetFrameColor(TColor Value);
    void SetFrameWidth(int Value);

    // The cell shows a button: an ellipsis, a drop-down or a picker, on
    // screen, while selected unless the button always shows.
    bool HasButton() const;
    // "#RRGGBB" of the background colour.
    QString HTMLColor() const;

protected:
    void NumericValue(double Value) override;
    void IntegerValue(int Value) override;

private:
    void SetNumberText(const QString& Value, double Number);

    TCellAlignment FAlignment = caCenter;
    bool FBevel = false;
    bool FBlankZero = false;
    bool FBold = false;
    bool FButtonEnabled = true;
    TColor FColor = clWhite;
    int FColSpan = 1;
    double FColWidth = 1.0;
    int FDecimals = 0;
    bool FDropDown = false;
    bool FEditorVisible = false;
    bool FEllipsis = false;
    bool FFirstRow = false;
    bool FFocused = false;
    std::array<TCellFrame, 4> FFrames{TCellFrame('B'), TCellFrame('L'), TCellFrame('R'), TCellFrame('T')};
    bool FGradientFill = false;
    bool FHideControl = false;
    bool FHighlight = true;
    QString FHTMLID;
    bool FItalic = false;
    QStringList FItems;
    bool FLastRow = false;
    bool FNeedsList = false;
    bool FOpaque = true;
    bool FOwnerDraw = false;
    int FPageNum = 0;
    int FPageTot = 0;
    QString FPrefix;
    bool FPreview = true;
    TColor FRangeColor = clRed;
    double FRangeMax = 1e38;
    double FRangeMin = -1e38;
    bool FRotateText = false;
    int FRowSpan = 1;
    bool FSelected = false;
    bool FShaded = false;
    bool FShrinkText = true;
    int FMinShrinkSize = LeastCellTextSize;
    int FSize = 8;
    int FMinWidth = 0;
    int FSortMarker = 0;
    TCellState FState = csDisplay;
    TCellStyle FStyle = csText;
    QString FSuffix;
    int FTag = 0;
    TColor FTextColor = clBlack;
    bool FUnderline = false;
    QString FWideStr = QStringLiteral("123456");
};

// A cell with a place to draw: the object every OnGetCell handler fills.
// Canvas may be missing (exports, dry runs): handlers compute text and looks
// and never draw, except OnDrawCell handlers of owner-drawn cells.
class TReportCellDraw : public TReportCell
{
public:
    using TReportCell::TReportCell;

    // Also puts a set canvas back to a white brush and a black pen and font.
    void Reset() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int Value) { FLeft = Value; }
    void SetTop(int Value) { FTop = Value; }
    void SetRight(int Value) { FRight = Value; }
    void SetBottom(int Value) { FBottom = Value; }
    // The rectangle with exclusive right and bottom, as the layout keeps it.
    void SetRect(int ALeft, int ATop, int ARight, int ABottom);
    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* Value) { FCanvas = Value; }
    int CenterX() const { return (FLeft + FRight) / 2; }
    int CenterY() const { return (FTop + FBottom) / 2; }
    int Width() const { return FRight - FLeft; }
    int Height() const { return FBottom - FTop; }
    // Widths of the grey prefix and suffix boxes, 0 without text: the text
    // with half a "0" each side and the box's edge.
    int PrefixWidth() const;
    int SuffixWidth() const;

    // Paints the whole cell: background, button, boxes, text and frame.
    void Draw();
    // The text alone on the cell's text area.
    void DrawText();
    void DrawFrame();
    // The button alone.
    void DrawEllipsis();
    // A legend entry: a swatch of AColor followed by the text.
    void DrawLegendItem(TColor AColor);
    // Drops the kept fonts; the grid calls it before each drawing, as a new
    // device may lie where an old one was.
    void ForgetFonts();

    // The least width of a cell that shows this cell's text whole at its
    // size, with its button, marker and boxes, and at least its MinWidth;
    // the text counts nothing where it is cut rather than shrunk
    // (ShrinkText off), turned or empty.
    int LeastWidth() const;
    // The size the text is drawn at in a cell Width pixels wide.
    int FittingSize(int Width) const;
    // The largest size the grid draws this cell's text at, whatever the
    // view asks (0: no limit), so that the cells of a header row read in
    // one size. Kept until changed: Reset leaves it.
    int SizeLimit() const { return FSizeLimit; }
    void SetSizeLimit(int Value) { FSizeLimit = Value; }

private:
    // The font and its metrics on the canvas: regular (boxes) or in the
    // cell's style (its text). Kept while size, style and device stay, as
    // most cells of a row share them.
    struct TFontCache
    {
        const QPaintDevice* Device = nullptr;
        int Dpi = 0;
        // The device is checked again before it is trusted.
        bool Verify = false;
        QFont Font;
        QFontMetrics Metrics{QFont()};
        int ZeroWidth = 0;
        mutable QString Wide;
        mutable int WideWidth = 0;
        // Widths of texts drawn before: a scrolled grid shows them again.
        mutable QHash<QString, int> Widths;

        int Width(const QString& Text) const;
    };
    const TFontCache& CachedFont(int PointSize, bool Styled) const;
    int TextWidth(const QString& Value, int PointSize, bool Styled = false) const;
    // The size the text is drawn at before any shrinking.
    int DrawnSize() const;
    // The smallest size the text shrinks to.
    int LeastSize() const;
    // The pixels the button, marker, boxes and bevel take from the text.
    int Furniture() const;
    // Tells the grid's OnTextDrawn of a text drawn.
    void TellDrawn(const QString& Whole, const QString& Shown, const QFont& Font, const QRect& Room,
                   const QRect& Drawn) const;
    TColor BrushColor() const;
    bool DrawsHighlighted() const;
    void DrawButton(const QRect& Button);
    void DrawSortMarker(int Right);
    void DrawBox(int BoxLeft, int BoxWidth, const QString& Value);
    // What a box's text keeps from each of its sides.
    int BoxPad() const;
    void DrawCheckBox(int ALeft, int ARight);
    void DrawTextIn(int ALeft, int ARight);

    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
    QPainter* FCanvas = nullptr;
    int FSizeLimit = 0;
    // By size and style: a shrinking text tries several sizes.
    mutable std::map<int, TFontCache> FFonts;
};

// Fills Rect from Top to bottom (Vertical) or left to right in 64 strips.
void GradientFill(QPainter& Canvas, const QRect& Rect, TColor From, TColor To, bool Vertical);
// Nearest integer, halves to the even neighbour: the rounding of layout,
// painting and printing.
int Near(double Value);

// The font a cell's text is drawn in at PointSize: for a view that sizes a
// column to a text it shows.
QFont ReportCellFont(int PointSize, bool Bold = false);
