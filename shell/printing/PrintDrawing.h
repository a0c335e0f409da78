#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class TPrintBlock;
class TPrintItem;

// Where an item's headings go: the centre of its header's caption place, the
// heights 5, 25 and 60 percent down it, and its height.
struct THeadingPlace
{
    int XCentre = 0;
    int Y5 = 0;
    int Y25 = 0;
    int Y60 = 0;
    int DY = 0;
};

// Stretches the block's picture into Dest, painting nothing outside Clip;
// a block without a readable picture paints nothing.
void DrawBlockPicture(QPainter& Canvas, const TPrintBlock& Block, const QRectF& Dest, const QRectF& Clip);

// Draws the item's heading (bold) and subheading (italic) centred in the
// caption place, in Arial sized to the place at Resolution pixels per inch.
void DrawHeadings(QPainter& Canvas, const TPrintItem& Item, const THeadingPlace& Place, int Resolution);

// The page's footer line: who printed it and when at the left, the farm
// files in the middle (shortened when they do not fit), "Page n of m" at the
// right.
void DrawFooter(QPainter& Canvas, int PageWidth, int PageHeight, int Resolution, const QString& Printed,
                QString Files, int Page, int PageCount);

// Adds a farm file's name to a page's list of them, once.
void AddFileName(QString& Files, const QString& Name);
