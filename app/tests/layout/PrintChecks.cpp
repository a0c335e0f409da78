/*
 * Judges printed output from what was drawn: the texts and fills recorded while a picture plays,
 * the texts of printed grids, and images. The checks hand each fault to the sink they are given
 * and carry on, so one call can report several; the comparison of two images returns its finding
 * instead. Font sizes are brought to points before they are compared, while distances stay in
 * printed dots. No state is kept between calls.
 */
#include "app/tests/layout/PrintChecks.h"

#include "controls/FairReport.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// Rounds to one decimal for the messages: 12.34 becomes 123 tenths and reads 12.3.
QString PrintedPx(double Value)
{
    return QString::number(std::round(Value * 10) / 10);
}

// How far apart two boxes lie: across or down, whichever parts them; below
// 0 where they overlap.
double GapBetween(const QRectF& A, const QRectF& B)
{
    // In each direction one difference is the gap and the other is negative. A box from 0 to 10
    // and one from 14 to 20 give max(-20, 4) = 4. Boxes parted both ways get the larger gap, not
    // the diagonal.
    const double across = std::max(A.left() - B.right(), B.left() - A.right());
    const double down = std::max(A.top() - B.bottom(), B.top() - A.bottom());
    return std::max(across, down);
}

// Tick labels stand in a row along a bottom or top axis, sharing their
// tops, or in a column beside a left or right one, sharing a side.
bool LinesUp(const TDrawnText& Text, const std::vector<TDrawnText>& Chart)
{
    constexpr double Near = 1.5;
    return std::any_of(Chart.begin(), Chart.end(), [&Text](const TDrawnText& Other) {
        // A text is told from the others by its address, so Text must be an element of Chart
        // itself; a copy would line up with its own original.
        if (&Other == &Text || Other.Turned)
            return false;
        return std::abs(Other.Box.top() - Text.Box.top()) < Near ||
               std::abs(Other.Box.right() - Text.Box.right()) < Near ||
               std::abs(Other.Box.left() - Text.Box.left()) < Near;
    });
}

bool IsChartCaption(const TDrawnText& Text, const std::vector<TDrawnText>& Chart)
{
    if (Text.Turned)
        return true;
    const bool letters =
        std::any_of(Text.Text.begin(), Text.Text.end(), [](QChar C) { return C.isLetter(); });
    // Tick labels can hold letters too, so letters make a caption only where no other upright text
    // shares an edge. A text without letters counts as a tick label even when it stands alone.
    return letters && !LinesUp(Text, Chart);
}

} // namespace

QImage PrintedPage()
{
    // One pixel is enough, as the image only lends its resolution to font metrics. Qt keeps that
    // in dots per metre: 600 dots per inch come to 23622.
    QImage page(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(PrintedDpi / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    return page;
}

TPrintedDrawing PrintedDrawing(const QPicture& Picture)
{
    // A picture read from its file plays at the recorder's resolution unscaled, and
    // writes its texts in the fonts it was drawn in, measured at 600 dots per inch.
    TTextRecorder recorder;
    PlayOn(recorder, Picture);
    return {std::move(recorder.Texts), std::move(recorder.Fills)};
}

double PrintedPoints(const QFont& Font)
{
    // A font set in pixels has a point size of -1 and is converted: 100 pixels at 600 dots per
    // inch are 12 pt.
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    return Font.pixelSize() * 72.0 / PrintedDpi;
}

void CheckPrintedChart(const std::vector<TDrawnText>& Chart, double TableSize, const TCheckSink& Out)
{
    const QImage page = PrintedPage();
    const QString place = QStringLiteral("printed chart");
    for (const TDrawnText& caption : Chart) {
        if (caption.Text.trimmed().isEmpty() || !IsChartCaption(caption, Chart))
            continue;
        // The room asked for is a quarter of a zero's width in the caption's own font, measured at
        // the printed resolution: a zero 40 dots wide asks for 10.
        const double clear = QFontMetricsF(caption.Font, &page).horizontalAdvance(QLatin1Char('0')) / 4;
        QStringList near;
        // Only gaps below the limit lower this, so a reported distance is under it, and negative
        // where the boxes overlap.
        double nearest = clear;
        for (const TDrawnText& label : Chart) {
            if (&label == &caption || label.Text.trimmed().isEmpty() || IsChartCaption(label, Chart))
                continue;
            const double gap = GapBetween(caption.Box, label.Box);
            if (gap >= clear)
                continue;
            near << QLatin1Char('"') + label.Text + QLatin1Char('"');
            nearest = std::min(nearest, gap);
        }
        if (!near.isEmpty())
            Out.Add(lkNoRoom, place, caption.Text,
                    QStringLiteral("%1 dots from the tick labels %2; a caption keeps %3 clear")
                        .arg(PrintedPx(nearest), near.join(QStringLiteral(", ")), PrintedPx(clear)));
    }
    // One fault a size: every label of a chart is drawn alike.
    std::vector<double> told;
    for (const TDrawnText& text : Chart) {
        const double points = PrintedPoints(text.Font);
        // A table size of 0 or less switches this check off and keeps the division valid. A table
        // at 8 pt accepts labels from 6 to 10 pt.
        if (text.Text.trimmed().isEmpty() || TableSize <= 0 || std::abs(points / TableSize - 1) <= 0.25)
            continue;
        if (std::find(told.begin(), told.end(), points) != told.end())
            continue;
        told.push_back(points);
        Out.Add(lkUnevenSizes, place, text.Text,
                QStringLiteral("drawn at %1 pt beside a table printed at %2 pt")
                    .arg(PrintedPx(points), PrintedPx(TableSize)));
    }
}

void CheckPrintedTableSizes(const std::vector<TGridTextWatch::TGridText>& Texts, const TCheckSink& Out)
{
    using TTable = std::pair<const TFairReport*, int>;
    // A group's header holds its title, a heading above the table.
    const auto inTable = [](const TDrawnCellText& Cell) {
        return Cell.BandType != btGroupHeader && !Cell.Shown.trimmed().isEmpty();
    };
    // Counts the texts at each size, separately for each group of each grid, as each is a table of
    // its own.
    std::map<TTable, std::map<double, int>> sizes;
    for (const TGridTextWatch::TGridText& text : Texts)
        if (inTable(text.Text))
            ++sizes[{text.Grid, text.Text.Group}][PrintedPoints(text.Text.Font)];
    std::map<TTable, double> tableSizes;
    // The commonest size stands for the table. On a tie the first, smaller one wins, as the map
    // runs upwards: five texts at 8 pt and five at 9 pt give 8.
    for (const auto& [table, counts] : sizes)
        tableSizes[table] = std::max_element(counts.begin(), counts.end(), [](const auto& A, const auto& B) {
                                return A.second < B.second;
                            })->first;
    std::set<QString> told;
    for (const TGridTextWatch::TGridText& text : Texts) {
        const TDrawnCellText& cell = text.Text;
        if (!inTable(cell))
            continue;
        const double points = PrintedPoints(cell.Font);
        // The entry exists, because the same filter chose the texts that were counted.
        const double tableSize = tableSizes[{text.Grid, cell.Group}];
        if (points == tableSize)
            continue;
        const QString place = CellPlace(*text.Grid, cell);
        // The same text at the same place is reported once, however often it was recorded.
        if (!told.insert(place + QLatin1Char('\n') + cell.Shown).second)
            continue;
        Out.Add(lkUnevenSizes, place, cell.Shown,
                QStringLiteral("printed at %1 pt in a table printed at %2 pt")
                    .arg(PrintedPx(points), PrintedPx(tableSize)));
    }
}

void CheckPrintedHeaderPictures(const std::vector<TDrawnFill>& Fills, const std::vector<QRectF>& Headers,
                                const TCheckSink& Out)
{
    QRectF header;
    // The headers join into one box, so the space between two of them counts as header too.
    for (const QRectF& room : Headers)
        header = header.united(room);
    if (header.isEmpty())
        return;
    for (const TDrawnFill& fill : Fills) {
        if (!fill.Picture || !fill.Box.intersects(header))
            continue;
        Out.Add(lkMisplaced, QStringLiteral("printed header"), QString(),
                QStringLiteral("a picture of %1x%2 dots at (%3, %4) on the header of a printed table")
                    .arg(PrintedPx(fill.Box.width()), PrintedPx(fill.Box.height()), PrintedPx(fill.Box.x()),
                         PrintedPx(fill.Box.y())));
    }
}

std::optional<QString> PixelDifference(const QImage& Before, const QImage& After)
{
    // Sizes are settled first, since the loops below read both images by the bounds of the first.
    if (Before.size() != After.size())
        return QStringLiteral("%1x%2 px before, %3x%4 px after")
            .arg(Before.width())
            .arg(Before.height())
            .arg(After.width())
            .arg(After.height());
    // One 32-bit value a pixel lets the lines be read as QRgb, with the alpha alike in both
    // images.
    const QImage a = Before.convertToFormat(QImage::Format_RGB32);
    const QImage b = After.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] == lineB[x])
                continue;
            ++count;
            where = where.united(QRect(x, y, 1, 1));
        }
    }
    if (count == 0)
        return std::nullopt;
    // The box spans all differing pixels: (2, 3) and (5, 4) alone give 2 px within 4x2 at (2, 3).
    return QStringLiteral("%1 px differ within %2x%3 px at (%4, %5)")
        .arg(count)
        .arg(where.width())
        .arg(where.height())
        .arg(where.x())
        .arg(where.y());
}
