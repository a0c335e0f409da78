/*
 * Lays out and paints a chart's legend, a coloured box and a caption for each entry, as one column
 * or as rows that wrap to the width. Measures turns the rectangles, the font and the captions into
 * pixel sizes; Layout places the entries from these, and Paint draws at those places. RowCount and
 * HeightFor use the same measuring, so a height asked for beforehand agrees with the row
 * arrangement at that width.
 */
#include "controls/plot/PlotLegend.h"

#include "controls/plot/LegendRows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

// Captions and colours are two lists paired by index, so both grow before the change is raised; a
// handler that paints at once finds them in step.
void TLegendColorList::Add(const QString& Caption, TColor Color)
{
    FCaptions.push_back(Caption);
    FColors.push_back(Color);
    FParent->Changed();
}

void TLegendColorList::Clear()
{
    if (FCaptions.empty())
        return;
    FCaptions.clear();
    FColors.clear();
    FParent->Changed();
}

TPlotLegend::TPlotLegend() = default;

TPlotLegend::~TPlotLegend() = default;

void TPlotLegend::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TPlotLegend::SetMargin(int Value)
{
    if (FMargin == Value)
        return;
    FMargin = Value;
    Changed();
}

void TPlotLegend::SetColorFrame(TColor Value)
{
    if (FFrameCol == Value)
        return;
    FFrameCol = Value;
    Changed();
}

void TPlotLegend::SetColorBackground(TColor Value)
{
    if (FBackCol == Value)
        return;
    FBackCol = Value;
    Changed();
}

void TPlotLegend::SetVertical(bool Value)
{
    if (FVertical == Value)
        return;
    FVertical = Value;
    Changed();
}

void TPlotLegend::SetFontSize(int Value)
{
    if (FFontSize == Value)
        return;
    FFontSize = Value;
    Changed();
}

QFont TPlotLegend::Font() const
{
    // A size below 1 stays in FFontSize and is raised to 1 just for the font.
    return ArialFont(std::max(FFontSize, 1));
}

TPlotLegend::TMeasures TPlotLegend::Measures(const TRect& Paint, const TRect& Source) const
{
    TMeasures m;
    if (Source.Left != 0 || Source.Right != 0) {
        if (Source.Width() > 0)
            m.XScale = static_cast<double>(Paint.Width()) / Source.Width();
        if (Source.Height() > 0)
            m.YScale = static_cast<double>(Paint.Height()) / Source.Height();
    }
    const QFont font = Font();
    m.Left = Paint.Left + 1 + PixelOf(FMargin * m.XScale);
    m.Top = Paint.Top + 1 + PixelOf(FMargin * m.YScale);
    m.Right = Paint.Right - PixelOf(FMargin * m.XScale) - 1;
    m.Bottom = Paint.Bottom - PixelOf(FMargin * m.YScale) - 1;
    // This is half a box's side: at scale 1 it is 5 and the boxes are 10 by 10. Layout also uses
    // it as its unit of spacing.
    m.Box = PixelOf(5 * m.YScale);
    m.TextHeight = TextHeightOn(FCanvas, font);
    for (int i = 0; i < FColorList.Count(); ++i)
        m.Widths.push_back(TextWidthOn(FCanvas, font, FColorList.Captions(i)));
    // Each entry is its box, the box's width again and its caption; between
    // two entries at least half a box's width.
    std::vector<int> needs;
    // With Box 5 and a caption 40 wide this is 3 * 5 + 40 + 5 = 60; the caption starts 15 pixels
    // from the box's left edge.
    for (const int width : m.Widths)
        needs.push_back(3 * m.Box + width + m.Box);
    m.Rows = ArrangeLegendRows(needs, m.Right - m.Left - m.Box);
    return m;
}

int TPlotLegend::RowCount() const
{
    if (FColorList.Count() == 0)
        return 0;
    return FVertical ? 1 : Measures(FPaintRect, FSourceRect).Rows.Rows;
}

int TPlotLegend::HeightFor(int Width, int OneRowHeight) const
{
    if (FVertical || FColorList.Count() == 0)
        return OneRowHeight;
    const TRect paint{0, 0, Width, OneRowHeight};
    const TMeasures m = Measures(paint, paint);
    // Each row more adds its line and the space above it.
    const int line = std::max(m.TextHeight, 2 * m.Box);
    // With a text height of 14 and Box 5, three rows add 2 * (14 + 5) = 38 to the height of one
    // row.
    return OneRowHeight + (std::max(m.Rows.Rows, 1) - 1) * (line + m.Box);
}

std::vector<TLegendPlace> TPlotLegend::Layout() const
{
    std::vector<TLegendPlace> places;
    const int n = FColorList.Count();
    if (n == 0)
        return places;
    const TMeasures m = Measures(FPaintRect, FSourceRect);
    const int left = m.Left;
    const int top = m.Top;
    const int right = m.Right;
    const int bottom = m.Bottom;
    const int s = m.Box;
    const std::vector<int>& widths = m.Widths;

    if (FVertical) {
        const int width = 4 * s + *std::max_element(widths.begin(), widths.end());
        const int x0 = (left + right - width) / 2;
        // Three entries at s 5 take 2 * 5 * 5 = 50 pixels: three boxes of 10 and two spaces of 10,
        // hence the step of 4 * s below.
        const int height = 2 * s * (2 * n - 1);
        int y = (top + bottom - height) / 2;
        for (int i = 0; i < n; ++i) {
            places.push_back(TLegendPlace{QRect(x0, y, 2 * s, 2 * s), QPoint(x0 + 3 * s, y), widths[i]});
            y += 4 * s;
        }
        return places;
    }
    if (m.Rows.Rows <= 1) {
        const int captionTop = (top + bottom - m.TextHeight) / 2;
        const int boxTop = (top + bottom - 2 * s) / 2;
        const int boxBottom = (top + bottom + 2 * s) / 2;
        // Two captions of 40 and 60 at s 5 total 30 - 2 + 100 = 128; between left 11 and right 311
        // the gap is 172 / 3 = 57, so the boxes start at 68 and 180.
        int total = 3 * s * n - 2;
        for (const int width : widths)
            total += width;
        // Equal gaps before the first entry, between entries and after the last.
        const int gap = (right - (left + total)) / (n + 1);
        int x = left;
        for (int i = 0; i < n; ++i) {
            x += gap;
            places.push_back(TLegendPlace{QRect(x, boxTop, 2 * s, boxBottom - boxTop),
                                          QPoint(x + 3 * s, captionTop), widths[i]});
            x += 3 * s + widths[i];
        }
        return places;
    }
    // More rows: the entries of a column stand under one another, the
    // columns spread with equal gaps, the rows centred as one block.
    const TLegendRows& rows = m.Rows;
    const int line = std::max(m.TextHeight, 2 * s);
    const int block = rows.Rows * line + (rows.Rows - 1) * s;
    const int blockTop = (top + bottom - block) / 2;
    // The width counts s after each column, which is added back before the rest is shared out. A
    // width of 140, two columns, s 5 and 300 pixels of room leave 300 - 140 + 10 = 170, so three
    // gaps of 56. The floor of 0 keeps a shortage of room from pulling columns over one another.
    const int gap = std::max(0, (right - left - rows.Width() + s * rows.PerRow) / (rows.PerRow + 1));
    std::vector<int> columnLeft;
    int x = left;
    for (const int width : rows.ColumnWidths) {
        x += gap;
        columnLeft.push_back(x);
        // A column's width counts the least space after its entries.
        x += width - s;
    }
    for (int i = 0; i < n; ++i) {
        const int rowTop = blockTop + rows.RowOf(i) * (line + s);
        // Box and caption are each centred in the line, whichever of them is taller.
        const int boxTop = rowTop + (line - 2 * s) / 2;
        const int x0 = columnLeft[static_cast<std::size_t>(rows.ColumnOf(i))];
        places.push_back(TLegendPlace{QRect(x0, boxTop, 2 * s, 2 * s),
                                      QPoint(x0 + 3 * s, rowTop + (line - m.TextHeight) / 2), widths[i]});
    }
    return places;
}

void TPlotLegend::Paint()
{
    if (!FCanvas || FColorList.Count() == 0)
        return;
    QPainter& canvas = *FCanvas;
    canvas.save();
    // Layout gives one place for each entry in list order, so one index serves both.
    const std::vector<TLegendPlace> places = Layout();
    canvas.setFont(Font());
    for (int i = 0; i < FColorList.Count(); ++i) {
        const TLegendPlace& place = places[static_cast<std::size_t>(i)];
        const QRect& box = place.Box;
        canvas.fillRect(box, ColorToQColor(FColorList.Colors(i)));
        SetLinePen(canvas, clBlack);
        // QRect's right() is one less than left + width, so the far edges are worked out from the
        // width and height.
        FrameRectangle(canvas, box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        TextOutAt(canvas, place.CaptionAt.x(), place.CaptionAt.y(), FColorList.Captions(i), clBlack,
                  FBackCol);
    }
    canvas.restore();
}

void TPlotLegend::FillBitmap(QImage& Bmp, int AWidth, int AHeight)
{
    Bmp = QImage(std::max(AWidth, 1), std::max(AHeight, 1), QImage::Format_RGB32);
    Bmp.fill(Qt::white);
    QPainter painter(&Bmp);
    // The initialisers copy the present canvas and rectangles before they are replaced below, and
    // the destructor puts them back, also when Paint throws. As scope is declared after painter,
    // it ends first, and the legend is not left pointing at a painter that is gone.
    struct TTargetScope
    {
        TPlotLegend& Legend;
        QPainter* Canvas = Legend.FCanvas;
        TRect PaintRect = Legend.FPaintRect;
        TRect SourceRect = Legend.FSourceRect;
        ~TTargetScope()
        {
            Legend.FCanvas = Canvas;
            Legend.FPaintRect = PaintRect;
            Legend.FSourceRect = SourceRect;
        }
    } scope{*this};
    FCanvas = &painter;
    FPaintRect = FSourceRect = {0, 0, AWidth - 1, AHeight - 1};
    Paint();
}

void TPlotLegend::CopyToClipboard(int AWidth, int AHeight)
{
    QImage image;
    FillBitmap(image, AWidth, AHeight);
    QGuiApplication::clipboard()->setImage(image);
}
