#pragma once

#include "app/tests/layout/LayoutCheck.h"
#include "app/tests/layout/ReadingChecks.h"
#include "shell/tests/PrintTestTools.h"

#include <QImage>

#include <optional>
#include <vector>

// The dots per inch the print queue's pictures are measured at.
inline constexpr int PrintedDpi = 600;

// A device of the print pictures' resolution, for measuring the texts
// printed on them.
QImage PrintedPage();

// What a printed picture draws: its texts, and the areas it paints over
// (pictures among them), each with its box in the picture's dots.
struct TPrintedDrawing
{
    std::vector<TDrawnText> Texts;
    std::vector<TDrawnFill> Fills;
};
TPrintedDrawing PrintedDrawing(const QPicture& Picture);

// A font's size in points on a printed picture; one given in pixels is in
// the picture's dots.
double PrintedPoints(const QFont& Font);

// A printed chart reads as printed text does. Chart holds the texts a
// printed picture draws outside its grid's cells: its axes' tick labels
// and captions. Each caption (a text written turned, or one that lines up
// with no other) keeps a quarter of a "0" of its font clear of every tick
// label, and every text of the chart is the size of the table's
// (TableSize points), within a quarter of it.
void CheckPrintedChart(const std::vector<TDrawnText>& Chart, double TableSize, const TCheckSink& Out);

// A printed table reads at one size. Texts holds what the grids printed:
// each text of a table (its column headers, data, totals and notes) at
// another size than most of its table's (its grid's group) fails, larger
// or smaller. A group's title in its header is a heading, not the table's.
void CheckPrintedTableSizes(const std::vector<TGridTextWatch::TGridText>& Texts, const TCheckSink& Out);

// A printed header shows none of the screen's pictures (a toggle, a
// button's glyph): a picture (a pixmap or an image) among Fills, what a
// printed block paints, that lies on the header of its table fails.
// Headers holds the rooms of the texts the block printed in its group and
// column headers, which together span the header.
void CheckPrintedHeaderPictures(const std::vector<TDrawnFill>& Fills, const std::vector<QRectF>& Headers,
                                const TCheckSink& Out);

// Where two pictures of one widget differ; none where they are alike pixel
// for pixel.
std::optional<QString> PixelDifference(const QImage& Before, const QImage& After);
