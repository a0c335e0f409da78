/*
 * Paints the icons of the print preview in code. Glyph supplies a transparent 16 x 16 pixmap and a
 * painter, runs a paint function on it and wraps the result in an icon. The paint functions can be
 * stacked on one painter, so the queue's combined icons are a table or chart with a page or column
 * mark on top. Nothing is cached: each call of a public function paints anew.
 */
#include "shell/printing/PreviewPictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

template<class F> QIcon Glyph(F Paint)
{
    QPixmap picture(16, 16);
    // A new pixmap has undefined content until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    Paint(painter);
    return QIcon(picture);
}

// A small table: a header row over three rows of two columns.
void PaintTable(QPainter& Painter)
{
    Painter.setPen(QColor(80, 80, 80));
    Painter.setBrush(Qt::white);
    // With a pen one pixel wide the outline runs from 1 to 13 across and from 2 to 13 down.
    Painter.drawRect(1, 2, 12, 11);
    // The fill covers x 2 to 12 and y 3 to 5, just inside the outline, and the line at y 6 closes
    // it below.
    Painter.fillRect(2, 3, 11, 3, QColor(254, 244, 197));
    for (int y : {6, 9})
        Painter.drawLine(1, y, 13, y);
    Painter.drawLine(6, 2, 6, 13);
}

// A small chart: axes and a rising line.
void PaintChart(QPainter& Painter)
{
    Painter.setPen(QColor(80, 80, 80));
    Painter.setBrush(Qt::white);
    Painter.drawRect(1, 2, 12, 11);
    // Smoothing is switched on after the frame is drawn, so the frame stays sharp and only the
    // sloping line is smoothed. It remains on for whatever is painted next.
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(0, 110, 0), 1.5));
    Painter.drawPolyline(QPolygonF{{3, 11}, {6, 8}, {8, 9}, {12, 4}});
}

// The corner of a new page, at the bottom right.
void PaintNewPage(QPainter& Painter)
{
    // PaintChart leaves smoothing on, so it is switched off here to keep the mark's edges sharp.
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QColor(0, 0, 160));
    Painter.setBrush(QColor(200, 215, 255));
    Painter.drawPolygon(QPolygon{{9, 8}, {13, 8}, {15, 10}, {15, 15}, {9, 15}});
}

// A column bar, at the right.
void PaintNewColumn(QPainter& Painter)
{
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.fillRect(12, 1, 4, 15, QColor(0, 0, 160));
    // The light bar lies one pixel inside the dark one on each side, which leaves a dark border.
    Painter.fillRect(13, 2, 2, 13, QColor(200, 215, 255));
}

void PaintArrow(QPainter& Painter, bool Left)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(40, 40, 40));
    // The two arrows mirror each other about x 8: the base moves from 11 to 5 and the tip from 4
    // to 12.
    if (Left)
        Painter.drawPolygon(QPolygon{{11, 3}, {11, 13}, {4, 8}});
    else
        Painter.drawPolygon(QPolygon{{5, 3}, {5, 13}, {12, 8}});
}

// A magnifier with a sign in its glass.
void PaintMagnifier(QPainter& Painter, bool Larger)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    Painter.setBrush(Qt::white);
    Painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    Painter.setPen(QPen(QColor(40, 40, 40), 2.5));
    Painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    Painter.setPen(QPen(Qt::black, 1.2));
    // The glass is centred on (6, 6). This bar alone reads as a minus, and the upright through the
    // same centre makes it a plus.
    Painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (Larger)
        Painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

} // namespace

// The position in the list is the image index, so the order must not change and new pictures
// belong at the end.
QList<QIcon> PrintItemImages()
{
    return {
        Glyph([](QPainter&) {}),
        Glyph(PaintTable),
        Glyph(PaintChart),
        Glyph([](QPainter& Painter) {
            // The mark is painted second because it has to cover the corner of the table.
            PaintTable(Painter);
            PaintNewPage(Painter);
        }),
        Glyph([](QPainter& Painter) {
            PaintChart(Painter);
            PaintNewPage(Painter);
        }),
        Glyph([](QPainter& Painter) {
            PaintTable(Painter);
            PaintNewColumn(Painter);
        }),
        Glyph([](QPainter& Painter) {
            PaintChart(Painter);
            PaintNewColumn(Painter);
        }),
    };
}

QIcon PropertiesGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(QColor(80, 80, 80));
        Painter.setBrush(Qt::white);
        Painter.drawRect(2, 1, 11, 14);
        Painter.setPen(QColor(0, 0, 160));
        for (int y : {4, 7, 10})
            Painter.drawLine(4, y, 11, y);
    });
}

QIcon DeleteGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        Painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        Painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

QIcon PreviousPageGlyph()
{
    return Glyph([](QPainter& Painter) { PaintArrow(Painter, true); });
}

QIcon NextPageGlyph()
{
    return Glyph([](QPainter& Painter) { PaintArrow(Painter, false); });
}

QIcon SmallerGlyph()
{
    return Glyph([](QPainter& Painter) { PaintMagnifier(Painter, false); });
}

QIcon LargerGlyph()
{
    return Glyph([](QPainter& Painter) { PaintMagnifier(Painter, true); });
}

QIcon PositionGlyph()
{
    // The same drawing as entry 3 of PrintItemImages.
    return Glyph([](QPainter& Painter) {
        PaintTable(Painter);
        PaintNewPage(Painter);
    });
}

QIcon DragHintGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(0, 90, 200));
        // The two triangles mirror each other about y 8, and the bar reaches into both so that no
        // gap shows.
        Painter.drawPolygon(QPolygon{{8, 1}, {12, 6}, {4, 6}});
        Painter.drawPolygon(QPolygon{{8, 15}, {12, 10}, {4, 10}});
        Painter.fillRect(7, 5, 2, 6, QColor(0, 90, 200));
    });
}
