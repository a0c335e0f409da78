/*
 * Turns what a view wrote into a report cell into text, numbers and pixels. The setters store a
 * value as text in FText, and both the typed readings and the drawing start again from that text.
 * Draw fills the background, lets button, sort marker, prefix and suffix take their room from the
 * sides, hands the remaining span to DrawTextIn and puts the frame on last. The measuring methods
 * share the font cache and the size rules with the painting, so a column sized by them fits what
 * is drawn. One object serves many cells, so Reset comes before the next cell's looks and value.
 */
#include "controls/ReportCell.h"

#include "controls/FairReport.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/calendar/DateText.h"
#include "core/stream/Errors.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

const QString& CellFontName()
{
    static const QString name = QStringLiteral("Arial");
    return name;
}

// The resolution a font is measured at without a device.
int ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

const QString& DefaultDateFormat()
{
    static const QString format = QStringLiteral("dd mmm yyyy");
    return format;
}

// A rectangle given by its edge coordinates, right and bottom included.
QRect Edges(int Left, int Top, int Right, int Bottom)
{
    // The two-point QRect includes both corners: Edges(0, 0, 10, 5) is 11 pixels wide and 6 high,
    // and its right() gives back 10. The drawing code relies on reading the same coordinates back.
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Fills the pixels of the half-open span Left..Right, Top..Bottom.
void FillSpan(QPainter& Canvas, int Left, int Top, int Right, int Bottom, const QColor& Color)
{
    // An empty or reversed span paints nothing, so callers may clip an end without checking it
    // against the start.
    if (Right > Left && Bottom > Top)
        Canvas.fillRect(QRect(Left, Top, Right - Left, Bottom - Top), Color);
}

// An axis-parallel line from (X1, Y1) towards (X2, Y2) that stops one pixel
// short of its end point, Width pixels thick.
void Line(QPainter& Canvas, int X1, int Y1, int X2, int Y2, TColor Color, int Width = 1)
{
    const QColor color = ColorToQColor(Color);
    const int thick = std::max(Width, 1);
    // An even thickness has its extra pixel below or to the right: Width 2 at y 10 covers rows 10
    // and 11, Width 3 covers 9 to 11.
    const int before = (thick - 1) / 2;
    if (Y1 == Y2) {
        if (X1 == X2)
            return;
        // The end point is left out in either direction: from 10 to 5 covers 6 to 10, from 5 to 10
        // covers 5 to 9. The order of the end points therefore decides which corner a line leaves
        // to its neighbour.
        const int last = X2 > X1 ? X2 - 1 : X2 + 1;
        const int from = std::min(X1, last);
        const int to = std::max(X1, last);
        Canvas.fillRect(QRect(from, Y1 - before, to - from + 1, thick), color);
    } else if (X1 == X2) {
        const int last = Y2 > Y1 ? Y2 - 1 : Y2 + 1;
        const int from = std::min(Y1, last);
        const int to = std::max(Y1, last);
        Canvas.fillRect(QRect(X1 - before, from, thick, to - from + 1), color);
    }
}

} // namespace

// Halves follow the floating-point rounding mode, which by default gives Near(2.5) = 2 and
// Near(3.5) = 4. Value has to fit an int, as the cast does not check it.
int Near(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

void GradientFill(QPainter& Canvas, const QRect& Rect, TColor From, TColor To, bool Vertical)
{
    constexpr int strips = 64;
    const std::uint32_t a = ColorToRGB(From);
    const std::uint32_t b = ColorToRGB(To);
    const auto channel = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    const int left = Rect.left();
    const int top = Rect.top();
    // QRect::right() is the last pixel inside, so the exclusive end is built from left and width;
    // bottom likewise.
    const int right = Rect.left() + Rect.width();
    const int bottom = Rect.top() + Rect.height();
    const double step = (Vertical ? bottom - top : right - left) / static_cast<double>(strips);
    for (int k = 0; k < strips; ++k) {
        // The last strip is 63/64 of the way, so To itself is not quite reached: a channel going
        // from 255 to 0 ends at 255 - 251 = 4.
        const auto mix = [&](int shift) {
            const int from = channel(a, shift);
            return from + Near((channel(b, shift) - from) * k / static_cast<double>(strips));
        };
        const QColor color(mix(16), mix(8), mix(0));
        const int start = (Vertical ? top : left) + Near(step * k);
        // One pixel more than the rounded step closes the gaps that rounding the starts would
        // leave. With 100 pixels a step is 1.5625, strips start at 0, 2, 3, 5 and are 3 long; each
        // next strip paints over the overlap, and the last is clipped to the rectangle.
        const int size = Near(step) + 1;
        if (Vertical)
            FillSpan(Canvas, left, start, right, std::min(start + size, bottom), color);
        else
            FillSpan(Canvas, start, top, std::min(start + size, right), bottom, color);
    }
}

TPainterStateScope::TPainterStateScope(QPainter& Painter) : FPainter(Painter)
{
    FPainter.save();
}

TPainterStateScope::~TPainterStateScope()
{
    FPainter.restore();
}

// ---------------------------------------------------------------------------
// TReportCellEdit

QString TReportCellEdit::Text() const
{
    if (!FIsDate)
        return FText;
    // A date with a caption is optional: it shows only while checked, whatever FText holds.
    // Without a caption FDateChecked is not looked at.
    if (!FDateCaption.isEmpty() && !FDateChecked)
        return QString();
    // A date text that does not convert is shown as it stands.
    if (const auto value = Converted())
        return FormatDateTime(FFormat.isEmpty() ? DefaultDateFormat() : FFormat, *value);
    return FText;
}

// Clears the date flag, so a view that stores a date as text has to call SetIsDate(true) after
// this, not before.
void TReportCellEdit::SetText(const QString& Value)
{
    FText = Value;
    FIsDate = false;
}

QString TReportCellEdit::NumberText() const
{
    // The reading takes out the group separators where they group by
    // threes, as in every number field: "1,5" in a point locale is no number.
    return FText.trimmed();
}

std::optional<double> TReportCellEdit::Converted() const
{
    const QString text = NumberText();
    if (text.isEmpty())
        return 0.0;
    return TextToFloat(text);
}

// Shared by the typed readings: Reader does the conversion and its limits check, and the return
// type follows it, so AsFloat gets a double and AsInteger an int. Only EConvertError is handled
// here; other exceptions pass through.
template<class TRead> auto TReportCellEdit::Read(TRead Reader) const -> decltype(Reader(QString()))
{
    // An empty text is 0, which the field's limits may refuse too.
    const QString text = NumberText();
    try {
        return Reader(text.isEmpty() ? QStringLiteral("0") : text);
    } catch (const EConvertError& error) {
        // A date cell's text is no typed number: its message is the date's.
        const QString message = FIsDate ? InvalidDateMessage(FText) : error.Message();
        if (FRaisesConvertErrors)
            throw EConvertError(message);
        // The report shows a message once for each text, which keeps repeated painting of one bad
        // cell from repeating its message. A cell without a report goes straight to the user
        // interface.
        if (FReport)
            FReport->ShowMessageOnce(message);
        else
            UserInterface().ShowMessage(message);
        return 0;
    }
}

TNumberLimits TReportCellEdit::KindLimits() const
{
    // The leading :: picks the free function; the plain name would find this member, which takes
    // no arguments. The factor turns the kind's limits into the unit the cell shows.
    return FKind ? ::KindLimits(*FKind, FKindFactor) : FloatLimits();
}

TNumberLimits TReportCellEdit::KindWithin(const TNumberLimits& Limits) const
{
    return Within(KindLimits(), Limits);
}

double TReportCellEdit::AsFloat(const TNumberLimits& Limits) const
{
    const TNumberLimits limits = KindWithin(Limits);
    return Read([&](const QString& Text) { return ReadTypedNumber(Text, limits, &FText, FShownDecimals); });
}

int TReportCellEdit::AsInteger(const TNumberLimits& Limits) const
{
    const TNumberLimits limits = KindWithin(Limits);
    return Read([&](const QString& Text) { return ReadTypedInteger(Text, wrNearest, limits, &FText); });
}

// Neither the cell's kind nor MinDate and MaxDate take part in this reading; the two bounds are
// applied by SetAsDate, when a date is stored.
TDateTime TReportCellEdit::AsDate() const
{
    return Read([&](const QString& Text) { return ReadTypedNumber(Text, FloatLimits(), &FText); });
}

// The upper bound is applied last and wins if the two cross: with MinDate 100 and MaxDate 50, a
// value of 70 becomes 100 and then 50. The date is kept as a number with four decimals, so finer
// parts are rounded off, and the flag makes Text show it as a date.
void TReportCellEdit::SetAsDate(TDateTime Value)
{
    if (FMinDate > 0 && Value < FMinDate)
        Value = FMinDate;
    if (FMaxDate > 0 && Value > FMaxDate)
        Value = FMaxDate;
    FText = FormatFloat(QStringLiteral("0.0000"), Value);
    FIsDate = true;
}

// Whatever is not on the short list of false texts is true, so "no" and "0.0" read as true. Blanks
// around the text do not count.
bool TReportCellEdit::AsBoolean() const
{
    const QString text = FText.trimmed();
    return !(text.isEmpty() || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
             text.compare(QLatin1String("f"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"));
}

void TReportCellEdit::SetAsBoolean(bool Value)
{
    FIsDate = false;
    // False is stored as an empty text, which AsBoolean reads back as false.
    FText = Value ? QStringLiteral("TRUE") : QString();
}

// Leaves FRaisesConvertErrors alone, so an object set to show its messages keeps doing so from
// cell to cell. FItemIndex and the date bounds stay as well.
void TReportCellEdit::ResetValue()
{
    FKind.reset();
    FKindFactor = 1;
    FTextEntry = false;
    FShownDecimals = -1;
    FFormat.clear();
    FText.clear();
    FIsDate = false;
    FDateCaption.clear();
    FDateChecked = false;
    FRangeErr = false;
}

// ---------------------------------------------------------------------------
// TCellFrame

void TCellFrame::Reset()
{
    FColor = clSilver;
    FVisible = true;
    FWidth = 1;
}

// A hidden edge loses its bevel too. The bevel is a light or dark line one pixel inside Inner,
// drawn before the edge itself, so a thick edge may cover it.
void TCellFrame::Draw(QPainter& Canvas, const QRect& Outer, const QRect& Inner, bool Bevel) const
{
    if (!FVisible)
        return;
    if (Bevel) {
        const int l = Inner.left(), t = Inner.top(), r = Inner.right(), b = Inner.bottom();
        switch (FCode) {
        case 'B':
            Line(Canvas, r, b - 1, l - 1, b - 1, clBtnShadow);
            break;
        case 'L':
            Line(Canvas, l + 1, b, l + 1, t - 1, clBtnHighlight);
            break;
        case 'R':
            Line(Canvas, r - 1, t, r - 1, b + 1, clBtnShadow);
            break;
        case 'T':
            Line(Canvas, l, t + 1, r + 1, t + 1, clBtnHighlight);
            break;
        default:
            break;
        }
    }
    const int l = Outer.left(), t = Outer.top(), r = Outer.right(), b = Outer.bottom();
    // The directions share out the corners: as each line stops short of its end, the bottom edge
    // paints bottom right, the left edge bottom left, the right edge top right and the top edge
    // top left. Turning one line round would leave a corner open when lines are one pixel wide.
    switch (FCode) {
    case 'B':
        Line(Canvas, r, b, l, b, FColor, FWidth);
        break;
    case 'L':
        Line(Canvas, l, b, l, t, FColor, FWidth);
        break;
    case 'R':
        Line(Canvas, r, t, r, b, FColor, FWidth);
        break;
    case 'T':
        Line(Canvas, l, t, r, t, FColor, FWidth);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// TReportCell

TReportCell::TReportCell(TFairReport* AReport) : TReportCellEdit(AReport) {}

// A look added to the class needs its default here as well as at its declaration; otherwise one
// cell's setting carries over to the next cell the object is used for.
void TReportCell::Reset()
{
    ResetValue();
    FAlignment = caCenter;
    FBevel = false;
    FBlankZero = false;
    FBold = false;
    FButtonEnabled = true;
    FColor = clWhite;
    FColSpan = 1;
    FColWidth = 1.0;
    FDecimals = 0;
    FDropDown = false;
    FEllipsis = false;
    FFirstRow = false;
    for (TCellFrame& frame : FFrames)
        frame.Reset();
    FGradientFill = false;
    FHideControl = false;
    FHighlight = true;
    FHTMLID.clear();
    FItalic = false;
    FLastRow = false;
    FNeedsList = false;
    FOpaque = true;
    FOwnerDraw = false;
    FPrefix.clear();
    FPreview = true;
    FRangeColor = clRed;
    FRangeMax = 1e38;
    FRangeMin = -1e38;
    FRotateText = false;
    FRowSpan = 1;
    FSelected = false;
    FShaded = false;
    FShrinkText = true;
    FMinShrinkSize = LeastCellTextSize;
    FSize = 8;
    FSortMarker = 0;
    FMinWidth = 0;
    // Written directly rather than through SetState, which would disable the button: after a Reset
    // a display cell still has FButtonEnabled true.
    FState = csDisplay;
    FStyle = csText;
    FSuffix.clear();
    FTextColor = clBlack;
    FUnderline = false;
    FWideStr = QStringLiteral("123456");
}

// Overwrites FButtonEnabled, so a view that wants another setting calls SetButtonEnabled after
// this.
void TReportCell::SetState(TCellState Value)
{
    FState = Value;
    FButtonEnabled = Value == csEditable;
}

void TReportCell::SetFrameVisible(bool Value)
{
    for (TCellFrame& frame : FFrames)
        frame.SetVisible(Value);
}

void TReportCell::SetFrameColor(TColor Value)
{
    for (TCellFrame& frame : FFrames)
        frame.SetColor(Value);
}

void TReportCell::SetFrameWidth(int Value)
{
    for (TCellFrame& frame : FFrames)
        frame.SetWidth(Value);
}

// FButtonEnabled plays no part: a disabled button still takes its room and is drawn with a grey
// glyph.
bool TReportCell::HasButton() const
{
    const bool picker = FStyle == csList || FStyle == csCombo || FStyle == csDate || FStyle == csDate1;
    return (FEllipsis || FDropDown || picker) && FPreview && (FSelected || !FHideControl);
}

QString TReportCell::HTMLColor() const
{
    // Padding to six digits keeps dark leading channels: pure blue is 0xFF and gives "#0000FF",
    // not "#FF".
    return QStringLiteral("#%1").arg(ColorToRGB(FColor), 6, 16, QLatin1Char('0')).toUpper();
}

// BlankZero and the range are read at this moment, so a view sets them before it gives the number;
// later changes do not touch the stored text or the range flag. The bounds themselves are in
// range. Blanking looks at the number, not at its text: 0.004 shown with one decimal is not
// blanked.
void TReportCell::SetNumberText(const QString& Value, double Number)
{
    FIsDate = false;
    FText = (Number == 0 && FBlankZero) ? QString() : Value;
    FRangeErr = Number < FRangeMin || Number > FRangeMax;
}

void TReportCell::NumericValue(double Value)
{
    // Works on a copy, as FFormat also serves as the date format. A format the view set wins over
    // FDecimals; without one, 2 decimals give "0.00". Both have to be set before the number.
    QString format = FFormat;
    if (format.isEmpty() && FDecimals > 0)
        format = QStringLiteral("0.") + QString(FDecimals, QLatin1Char('0'));
    SetNumberText(FormatFloat(format, Value), Value);
    FShownDecimals = FormatDecimals(format);
}

// FFormat and FDecimals are not used here: a whole number is written with its plain digits.
void TReportCell::IntegerValue(int Value)
{
    SetNumberText(QString::number(Value), Value);
    FShownDecimals = 0;
}

// ---------------------------------------------------------------------------
// TReportCellDraw

void TReportCellDraw::Reset()
{
    TReportCell::Reset();
    // The rectangle, the canvas, the size limit and the kept fonts stay as they are.
    if (FCanvas) {
        FCanvas->setBrush(Qt::white);
        FCanvas->setPen(QPen(Qt::black, 1));
    }
}

// Marks the fonts instead of erasing them. CachedFont then compares the resolution once at the
// next use and, where it still agrees, keeps the widths already measured.
void TReportCellDraw::ForgetFonts()
{
    for (auto& [key, cache] : FFonts)
        cache.Verify = true;
}

void TReportCellDraw::SetRect(int ALeft, int ATop, int ARight, int ABottom)
{
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
}

QFont ReportCellFont(int PointSize, bool Bold)
{
    QFont font(CellFontName());
    // Qt accepts only sizes above 0. LeastCellTextSize is not applied here, so 5 gives a 5 point
    // font although a cell would draw its text at 6.
    font.setPointSize(std::max(PointSize, 1));
    font.setBold(Bold);
    return font;
}

// Returns the kept font for a size and style, rebuilding it when it was measured for another
// device or resolution. Entries of a std::map stay in place when others are added, so a caller may
// hold one while asking for further sizes.
const TReportCellDraw::TFontCache& TReportCellDraw::CachedFont(int PointSize, bool Styled) const
{
    const int size = std::max(PointSize, 1);
    const bool bold = Styled && Bold();
    const bool italic = Styled && Italic();
    const bool underline = Styled && Underline();
    // The low three bits hold the style and the size lies above them, so no two combinations meet:
    // 8 points bold is 64 + 4 = 68.
    const int key = size << 3 | (bold ? 4 : 0) | (italic ? 2 : 0) | (underline ? 1 : 0);
    const QPaintDevice* device = FCanvas ? FCanvas->device() : nullptr;
    auto [entry, added] = FFonts.try_emplace(key);
    TFontCache& cache = entry->second;
    // The device address alone is no proof after ForgetFonts, since a new device may have the old
    // address; the resolution then decides, once.
    bool same = !added && cache.Device == device;
    if (same && cache.Verify) {
        same = !device || device->logicalDpiY() == cache.Dpi;
        cache.Verify = false;
    }
    // Measuring without a canvas (the grid gathering what its columns need)
    // and painting on the screen share the fonts of one resolution.
    if (!same && !added && (!device || !cache.Device))
        same = cache.Dpi == (device ? device->logicalDpiY() : ScreenDpi());
    if (same)
        return cache;
    QFont font(CellFontName());
    font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    cache.Device = device;
    cache.Dpi = device ? device->logicalDpiY() : ScreenDpi();
    cache.Verify = false;
    cache.Font = font;
    cache.Metrics = device ? QFontMetrics(font, FCanvas->device()) : QFontMetrics(font);
    cache.ZeroWidth = cache.Metrics.horizontalAdvance(QLatin1Char('0'));
    // Measured widths belong to the old metrics and have to go with them. An empty Wide with width
    // 0 is already a matching pair, so an empty WideStr needs no measuring.
    cache.Wide.clear();
    cache.WideWidth = 0;
    cache.Widths.clear();
    return cache;
}

int TReportCellDraw::TFontCache::Width(const QString& Text) const
{
    constexpr qsizetype kept = 8192;
    auto found = Widths.constFind(Text);
    if (found != Widths.constEnd())
        return *found;
    // Keeps memory bounded in a long session: at 8192 texts the whole table is emptied and fills
    // again from what is drawn next.
    if (Widths.size() >= kept)
        Widths.clear();
    const int width = Metrics.horizontalAdvance(Text);
    Widths.insert(Text, width);
    return width;
}

int TReportCellDraw::TextWidth(const QString& Value, int PointSize, bool Styled) const
{
    return CachedFont(PointSize, Styled).Width(Value);
}

int TReportCellDraw::BoxPad() const
{
    // As a cell's text keeps from its cell's sides.
    return CachedFont(DrawnSize(), false).ZeroWidth / 2;
}

// Measured in the unstyled font at the unshrunk size, just as DrawBox paints it; the two have to
// stay alike. A 20 pixel text with a "0" of 7 gets a pad of 3 on each side and one pixel for the
// edge: 27.
int TReportCellDraw::PrefixWidth() const
{
    return Prefix().isEmpty() ? 0 : TextWidth(Prefix(), DrawnSize()) + 2 * BoxPad() + 1;
}

int TReportCellDraw::SuffixWidth() const
{
    return Suffix().isEmpty() ? 0 : TextWidth(Suffix(), DrawnSize()) + 2 * BoxPad() + 1;
}

// The limit can lower the size, but the floor is applied after it: size 8 with limit 7 gives 7,
// with limit 4 it gives 6.
int TReportCellDraw::DrawnSize() const
{
    const int size = FSizeLimit > 0 ? std::min(Size(), FSizeLimit) : Size();
    return std::max(size, LeastCellTextSize);
}

int TReportCellDraw::LeastSize() const
{
    if (!ShrinkText())
        return DrawnSize();
    // Never above the starting size: with MinShrinkSize 10 and a drawn size of 8 the least is 8,
    // and no shrinking takes place.
    return std::min(DrawnSize(), std::max(MinShrinkSize(), LeastCellTextSize));
}

// Has to add up to what Draw takes from the sides before it calls DrawTextIn, or a column would be
// sized for another room than its text gets. Button, marker and both bevel edges come to 15 + 15 +
// 2 = 32.
int TReportCellDraw::Furniture() const
{
    int width = PrefixWidth() + SuffixWidth();
    if (HasButton())
        width += 15;
    if (SortMarker() != 0)
        width += 15;
    if (Preview() && Bevel())
        width += (FrameLeft().Visible() ? 1 : 0) + (FrameRight().Visible() ? 1 : 0);
    return width;
}

int TReportCellDraw::LeastWidth() const
{
    const QString text = Text();
    if (text.isEmpty() || !ShrinkText() || RotateText() || Style() == csCheckBox)
        return MinWidth();
    const TFontCache& font = CachedFont(DrawnSize(), true);
    // Uses the same sum as the shrinking test, so a cell of exactly this width keeps its size. A
    // text of 40, a "0" of 7 and a button of 15 need 62; the room is then 47, and 47 is not too
    // wide for 47.
    return std::max(font.Width(text) + font.ZeroWidth + Furniture(), MinWidth());
}

int TReportCellDraw::FittingSize(int Width) const
{
    const QString text = Text();
    int size = DrawnSize();
    if (text.isEmpty() || !ShrinkText() || RotateText())
        return size;
    const int available = Width - Furniture();
    const int least = LeastSize();
    const TFontCache* font = &CachedFont(size, true);
    // For upright text this is the loop DrawTextIn runs, one point at a time; a change to the test
    // belongs in both places.
    while (font->Width(text) + font->ZeroWidth > available && size > least) {
        --size;
        font = &CachedFont(size, true);
    }
    return size;
}

// Reports the text as it was painted, with the cell's address. Whole is the text before cutting
// and Shown what stands in the cell, dots included; Room is the span it was given and Drawn the
// box it fills.
void TReportCellDraw::TellDrawn(const QString& Whole, const QString& Shown, const QFont& Font,
                                const QRect& Room, const QRect& Drawn) const
{
    if (!FReport || !FReport->OnTextDrawn())
        return;
    TDrawnCellText text;
    text.BandType = BandType();
    text.Group = Group();
    text.Row = Row();
    text.Col = Col();
    text.Whole = Whole;
    text.Shown = Shown;
    text.Font = Font;
    text.Room = Room;
    text.Drawn = Drawn;
    FReport->OnTextDrawn()(FReport, text);
}

bool TReportCellDraw::DrawsHighlighted() const
{
    // HideSelection affects only a cell without focus; a cell without a report keeps its
    // highlight.
    const bool hidden = !Focused() && FReport && FReport->HideSelection();
    return Preview() && Selected() && Highlight() && !hidden;
}

// The highlight comes before shading, and shading before the cell's own colour, so SetColor shows
// nothing in a shaded cell.
TColor TReportCellDraw::BrushColor() const
{
    if (DrawsHighlighted())
        return Focused() ? clHighlight : clSkyBlue;
    if (Shaded())
        return Preview() ? clBtnFace : clSilver;
    return Color();
}

void TReportCellDraw::DrawButton(const QRect& Button)
{
    QPainter& canvas = *FCanvas;
    const int l = Button.left(), t = Button.top(), r = Button.right(), b = Button.bottom();
    canvas.fillRect(Button, ColorToQColor(clBtnFace));
    // Raised edge: light along top and left, shadows along bottom and right.
    Line(canvas, l, b, l, t, clBtnHighlight);
    Line(canvas, l, t, r, t, clBtnHighlight);
    // Lines drawn later cover earlier ones where they meet: the dark bottom line takes the bottom
    // left corner from the light left edge.
    Line(canvas, r, t, r, b + 1, 0x696969);
    Line(canvas, r, b, l - 1, b, 0x696969);
    Line(canvas, r - 1, t + 1, r - 1, b, clBtnShadow);
    Line(canvas, r - 1, b - 1, l, b - 1, clBtnShadow);
    const int cx = (l + 1 + r - 2) / 2;
    const int cy = (t + 1 + b - 2) / 2;
    const QColor glyph = ColorToQColor(ButtonEnabled() ? clBlack : clGrayText);
    // An ellipsis wins where the cell also has a drop-down or a picker; other buttons get the
    // small downward arrow of rows 5, 3 and 1 pixels wide.
    if (Ellipsis()) {
        for (const int x : {cx - 4, cx - 1, cx + 2})
            canvas.fillRect(QRect(x, cy, 2, 2), glyph);
    } else {
        canvas.fillRect(QRect(cx - 2, cy - 1, 5, 1), glyph);
        canvas.fillRect(QRect(cx - 1, cy, 3, 1), glyph);
        canvas.fillRect(QRect(cx, cy + 1, 1, 1), glyph);
    }
}

// Right is the text's right edge after 15 pixels were taken off, and the marker stands in those
// pixels. Rows of 1, 3, 5 and 7 pixels form a triangle: with Right 100 the widest covers 103 to
// 109. A positive SortMarker puts the widest row on top, so it points down; a negative one points
// up.
void TReportCellDraw::DrawSortMarker(int Right)
{
    const int cx = Right + 8;
    const int cy = CenterY();
    const QColor color = ColorToQColor(clBtnShadow);
    for (int i = 0; i < 4; ++i) {
        const int width = 2 * i + 1;
        const int row = SortMarker() > 0 ? cy + 1 - i : cy - 2 + i;
        FCanvas->fillRect(QRect(cx - 2 - i, row, width, 1), color);
    }
}

void TReportCellDraw::DrawBox(int BoxLeft, int BoxWidth, const QString& Value)
{
    QPainter& canvas = *FCanvas;
    canvas.fillRect(QRect(BoxLeft, FTop + 1, BoxWidth, FBottom - FTop),
                    ColorToQColor(Preview() ? clBtnFace : clSilver));
    const TFontCache& font = CachedFont(DrawnSize(), false);
    canvas.setFont(font.Font);
    const QFontMetrics& metrics = font.Metrics;
    canvas.setPen(ColorToQColor(clBlack));
    const int y = (FTop + FBottom - metrics.height()) / 2;
    const int x = BoxLeft + BoxPad() + 1;
    // QPainter::drawText takes the baseline, so the ascent is added to the top of the text.
    canvas.drawText(x, y + metrics.ascent(), Value);
    TellDrawn(Value, Value, font.Font, QRect(BoxLeft, FTop, BoxWidth, FBottom - FTop),
              QRect(x, y, font.Width(Value), metrics.height()));
}

void TReportCellDraw::DrawCheckBox(int ALeft, int ARight)
{
    QPainter& canvas = *FCanvas;
    // The side is cut down to whole pixels: a height of 18 gives 12. Below 3 pixels there is no
    // room for an outline, and nothing is drawn.
    const int side = static_cast<int>(0.7 * Height());
    const int width = ARight - ALeft;
    const int x = ALeft + static_cast<int>(width / 2.0 - side / 2.0);
    const int y = FTop + static_cast<int>(Height() / 2.0 - side / 2.0);
    if (side < 3)
        return;
    const bool active = State() == csEditable;
    canvas.fillRect(QRect(x, y, side, side), active ? QColor(Qt::white) : ColorToQColor(clBtnFace));
    const QColor ink = ColorToQColor(active ? clBlack : clGrayText);
    canvas.setPen(QPen(ink, 1));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size, so side - 1 keeps it on the
    // filled square.
    canvas.drawRect(QRect(x, y, side - 1, side - 1));
    if (AsBoolean()) {
        const double s = side;
        QPen tick(ink, std::max(1.0, s / 8.0));
        canvas.setPen(tick);
        const QPointF a(x + s * 0.22, y + s * 0.52);
        const QPointF b(x + s * 0.42, y + s * 0.72);
        const QPointF c(x + s * 0.78, y + s * 0.28);
        canvas.drawLine(a, b);
        canvas.drawLine(b, c);
    }
}

// Draws the text between ALeft and ARight: it first shrinks it if allowed, then cuts it with dots
// if it is still too wide, then aligns it. A number out of range keeps its warning colour even
// when the cell is highlighted.
void TReportCellDraw::DrawTextIn(int ALeft, int ARight)
{
    QPainter& canvas = *FCanvas;
    TColor color = TextColor();
    if (RangeErr())
        color = RangeColor();
    else if (DrawsHighlighted())
        color = Focused() ? clHighlightText : clBtnText;
    const QString whole = Text();
    if (whole.isEmpty())
        return;
    QString text = whole;
    int size = DrawnSize();
    TCellAlignment alignment = Alignment();
    // Turned text runs along the cell's height, so that is the length it has to fit.
    const int available = RotateText() ? FBottom - FTop : ARight - ALeft;
    // Text is shaped once to measure and once to draw: the width of the
    // text plus "0" is taken as the two widths added, digits not kerning.
    const TFontCache* font = &CachedFont(size, true);
    int textWidth = font->Width(text);
    if (ShrinkText()) {
        const int least = LeastSize();
        while (textWidth + font->ZeroWidth > available && size > least) {
            --size;
            // A text that had to shrink nearly fills its room, so it is centred whatever alignment
            // was asked for.
            alignment = caCenter;
            font = &CachedFont(size, true);
            textWidth = font->Width(text);
        }
    }
    if (textWidth + font->ZeroWidth > available) {
        const QString dots = QStringLiteral("...");
        const int dotsWidth = font->Metrics.horizontalAdvance(dots);
        // Takes characters off the end until text, dots and a "0" fit. With 50 available, a "0" of
        // 7 and dots of 9, the text has to come down to 34. In a very narrow cell nothing but the
        // dots is left.
        while (!text.isEmpty() && textWidth + font->ZeroWidth + dotsWidth > available) {
            text.chop(1);
            textWidth = font->Width(text);
        }
        text += dots;
        textWidth = font->Width(text);
    }
    canvas.setFont(font->Font);
    canvas.setPen(ColorToQColor(color));
    const QFontMetrics& metrics = font->Metrics;
    const int height = metrics.height();
    if (RotateText()) {
        const int x = (ALeft + ARight - height) / 2;
        // The origin is the lower end of the text, which runs upwards after the turn: in a cell
        // from 0 to 100 a text 40 long starts at 70 and ends at 30. The alignment has no effect on
        // turned text.
        const int y = (textWidth + FTop + FBottom) / 2;
        const TPainterStateScope state(canvas);
        canvas.translate(x, y);
        canvas.rotate(-90);
        canvas.drawText(0, metrics.ascent(), text);
        TellDrawn(whole, text, font->Font, QRect(ALeft, FTop, ARight - ALeft, FBottom - FTop),
                  QRect(x, y - textWidth, height, textWidth));
        return;
    }
    // WideStr is measured again only when it differs from the one last used with this font, as
    // neighbouring cells often share it.
    if (font->Wide != WideStr()) {
        font->Wide = WideStr();
        font->WideWidth = font->Width(WideStr());
    }
    const int wide = font->WideWidth;
    // The block of WideStr's width no longer fits, and centring it would push its ends outside the
    // cell; the text goes to the matching side instead.
    if (ARight - ALeft < wide) {
        if (alignment == caCenterLeft)
            alignment = caLeft;
        else if (alignment == caCenterRight)
            alignment = caRight;
    }
    int x = ALeft;
    switch (alignment) {
    case caLeft:
        x = ALeft + font->ZeroWidth;
        break;
    case caCenterLeft:
        x = (ALeft + ARight - wide) / 2;
        break;
    case caCenter:
        x = (ALeft + ARight - textWidth) / 2;
        break;
    case caCenterRight:
        // The text ends where a centred block of WideStr's width ends, so figures line up on the
        // right down a column. Between 0 and 100, with a block of 42 and a text of 20, x is 71 -
        // 20 = 51; caCenterLeft starts at 29.
        x = (ALeft + ARight + wide) / 2 - textWidth;
        break;
    case caRight:
        x = ARight - textWidth - font->ZeroWidth;
        break;
    }
    // A text keeps half a "0" from each side of its room, wherever its
    // alignment would put it: the figures of two cells never run together
    // across the line between them. A text that fits leaves a whole "0"
    // to share out.
    const int pad = font->ZeroWidth / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A text wider than its room then starts at the left pad and runs over on the
    // right.
    x = std::clamp(x, ALeft + pad, std::max(ALeft + pad, ARight - pad - textWidth));
    const int y = (FTop + FBottom - height) / 2;
    canvas.drawText(x, y + metrics.ascent(), text);
    TellDrawn(whole, text, font->Font, QRect(ALeft, FTop, ARight - ALeft, FBottom - FTop),
              QRect(x, y, textWidth, height));
}

// The order matters: each part takes its room from left or right before the next is placed. With
// FRight 100, a button covers 85 to 100, the marker stands between 70 and 85, and a suffix of 20
// begins at 50.
void TReportCellDraw::Draw()
{
    if (!FCanvas)
        return;
    QPainter& canvas = *FCanvas;
    // Restored before the frame, or by the scope should drawing fail.
    std::optional<TPainterStateScope> state(std::in_place, canvas);
    const TColor brush = BrushColor();
    if (Opaque()) {
        // A selected cell is filled plainly, so its highlight is not faded. The fill starts one
        // pixel right of FLeft, since that column is the edge shared with the left neighbour. The
        // :: reaches the free function past the member of the same name.
        if (GradientFill() && !Selected())
            ::GradientFill(canvas, QRect(FLeft + 1, FTop, FRight - FLeft, FBottom - FTop), clWhite, brush,
                           true);
        else
            FillSpan(canvas, FLeft + 1, FTop, FRight + 1, FBottom, ColorToQColor(brush));
    }
    int left = FLeft;
    int right = FRight;
    if (HasButton()) {
        right -= 15;
        DrawButton(Edges(FRight - 15, FTop + 1, FRight, FBottom));
    }
    if (SortMarker() != 0) {
        right -= 15;
        DrawSortMarker(right);
    }
    if (const int width = PrefixWidth(); width > 0) {
        DrawBox(left, width, Prefix());
        left += width;
    }
    if (const int width = SuffixWidth(); width > 0) {
        right -= width;
        DrawBox(right, width, Suffix());
    }
    if (Style() == csCheckBox) {
        DrawCheckBox(left, right);
    } else {
        if (Preview() && Bevel()) {
            if (FrameLeft().Visible())
                ++left;
            if (FrameRight().Visible())
                --right;
        }
        DrawTextIn(left, right);
    }
    state.reset();
    DrawFrame();
}

// Paints over whatever is there, without a background. It keeps clear of the button and marker
// although it draws neither.
void TReportCellDraw::DrawText()
{
    if (!FCanvas)
        return;
    int right = FRight;
    if (HasButton())
        right -= 15;
    if (SortMarker() != 0)
        right -= 15;
    const TPainterStateScope state(*FCanvas);
    DrawTextIn(FLeft + PrefixWidth(), right);
}

// Draws the button where Draw would put it, without asking HasButton.
void TReportCellDraw::DrawEllipsis()
{
    if (!FCanvas)
        return;
    const TPainterStateScope state(*FCanvas);
    DrawButton(Edges(FRight - 15, FTop + 1, FRight, FBottom));
}

void TReportCellDraw::DrawFrame()
{
    if (!FCanvas)
        return;
    QPainter& canvas = *FCanvas;
    const QRect outer = Edges(FLeft, FTop, FRight, FBottom);
    // With a button the bevel's right side and the focus rectangle end where the button begins,
    // while the edges still go round the whole cell.
    const QRect inner = Edges(FLeft, FTop, HasButton() ? FRight - 15 : FRight, FBottom);
    const TPainterStateScope state(canvas);
    if (Preview() && Selected() && State() == csEditable && Focused()) {
        // Inside the edges, which lie on the right and bottom coordinates:
        // from one pixel in at left and top to one pixel short of the right
        // and bottom edges. A stroked rectangle reaches one pixel past its
        // right and bottom.
        canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(
            QRect(QPoint(inner.left() + 1, inner.top() + 1), QPoint(inner.right() - 2, inner.bottom() - 2)));
    }
    const bool bevel = Preview() && Bevel();
    // Black edges are drawn in a second pass, so they stay whole where they meet edges of another
    // colour. They get the outer rectangle for their bevel too, which then ignores the button.
    const TCellFrame* order[] = {&FrameLeft(), &FrameTop(), &FrameRight(), &FrameBottom()};
    for (const TCellFrame* frame : order) {
        if (frame->Color() != clBlack)
            frame->Draw(canvas, outer, inner, bevel);
    }
    for (const TCellFrame* frame : order) {
        if (frame->Color() == clBlack)
            frame->Draw(canvas, outer, outer, bevel);
    }
}

// Draws the empty cell first, then the text moved to the right, then the swatch. Text, date flag
// and left edge are put back; the alignment, the hidden frame and the cleared Opaque stay until
// they are set again.
void TReportCellDraw::DrawLegendItem(TColor AColor)
{
    if (!FCanvas)
        return;
    const QString text = FText;
    const bool wasDate = FIsDate;
    FText.clear();
    // An empty text converts to 0, so with the flag left on, Draw would print the date of 0 behind
    // the legend.
    FIsDate = false;
    SetOpaque(true);
    Draw();
    FText = text;
    FIsDate = wasDate;
    const int height = Height();
    // With a height of 20 the side is 12 and the inset 4: the swatch runs from FLeft + 4 to FLeft
    // + 16, and the text's room begins at FLeft + 16.
    const int side = Near(0.6 * height);
    const int inset = (height - side) / 2;
    const int savedLeft = FLeft;
    const QRect swatch = Edges(FLeft + inset, FTop + inset, FLeft + inset + side, FBottom - inset);
    FLeft = FLeft + height - inset;
    SetAlignment(caLeft);
    SetFrameVisible(false);
    SetOpaque(false);
    DrawText();
    FLeft = savedLeft;
    const TPainterStateScope state(*FCanvas);
    FCanvas->fillRect(swatch, ColorToQColor(AColor));
    FCanvas->setPen(QPen(Qt::black, 1));
    FCanvas->setBrush(Qt::NoBrush);
    FCanvas->drawRect(swatch.adjusted(0, 0, -1, -1));
}
