#pragma once

#include "app/tests/layout/LayoutCheck.h"
#include "shell/tests/PrintTestTools.h"

#include <QImage>

#include <optional>
#include <vector>

// The dots per inch the print queue's pictures are measured at.
inline constexpr int PrintedDpi = 600;

// A device of the print pictures' resolution, for measuring the texts
// printed on them.
QImage PrintedPage();

// The texts a printed picture draws, each with its box in the picture's
// dots.
std::vector<TDrawnText> PrintedTexts(const QPicture& Picture);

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

// Where two pictures of one widget differ; none where they are alike pixel
// for pixel.
std::optional<QString> PixelDifference(const QImage& Before, const QImage& After);
