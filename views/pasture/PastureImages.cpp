/*
 * Draws small icons in code. Each paint function only issues drawing calls in 16 x 16 coordinates;
 * Picture supplies the pixmap and painter around it, and Glyph wraps the result in a QIcon.
 * PastureViewImages collects the type and feed pictures in a list indexed by TPastureImage, and
 * FeedClassImage gives the index to look up there. Nothing is cached, so every call paints its
 * pictures again.
 */
#include "views/pasture/PastureImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using TPaint = std::function<void(QPainter&)>;

// Each picture gets a fresh painter, so a pen or brush set for one never carries over into the
// next.
QPixmap Picture(const TPaint& Paint)
{
    QPixmap picture(16, 16);
    // A new pixmap's pixels are undefined until filled; without this the background could show
    // garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter);
    return picture;
}

// Blades of grass rising from the bottom edge.
void Blades(QPainter& Painter, const QColor& Color)
{
    Painter.setPen(QPen(Color, 1.6, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(3, 15), QPointF(1.5, 6));
    Painter.drawLine(QPointF(6, 15), QPointF(5.5, 3));
    Painter.drawLine(QPointF(9, 15), QPointF(10, 1.5));
    Painter.drawLine(QPointF(12, 15), QPointF(14.5, 5));
}

void PastureType(QPainter& Painter)
{
    Blades(Painter, QColor(40, 150, 50));
}

// A bale of hay, bound twice.
void Conservation(QPainter& Painter)
{
    Painter.setPen(QColor(120, 90, 20));
    Painter.setBrush(QColor(236, 204, 96));
    // Half-pixel coordinates centre a one-pixel line on whole pixels, which keeps it sharp under
    // antialiasing.
    Painter.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
    Painter.setPen(QPen(QColor(150, 60, 30), 1.2));
    Painter.drawLine(QPointF(5.5, 4.5), QPointF(5.5, 13.5));
    Painter.drawLine(QPointF(10.5, 4.5), QPointF(10.5, 13.5));
}

// A head of grain on its stalk.
void CashCrop(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(150, 120, 40), 1.2));
    Painter.drawLine(QPointF(8, 15), QPointF(8, 6));
    Painter.setPen(QColor(150, 110, 20));
    Painter.setBrush(QColor(230, 180, 50));
    for (int i = 0; i < 3; ++i) {
        // The rows of grain start at y 1.5, 5 and 8.5, each 3 high with a gap of 0.5. The left and
        // right grains overlap from x 7.5 to 8.5, around the stalk at x 8.
        Painter.drawEllipse(QRectF(4.5, 1.5 + 3.5 * i, 4, 3));
        Painter.drawEllipse(QRectF(7.5, 1.5 + 3.5 * i, 4, 3));
    }
}

// A root crop with its leaves.
void FeedCrop(QPainter& Painter)
{
    Painter.setPen(QColor(90, 40, 110));
    Painter.setBrush(QColor(200, 150, 220));
    Painter.drawEllipse(QRectF(3.5, 6.5, 9, 8));
    Painter.setPen(QPen(QColor(40, 140, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(8, 7), QPointF(5, 1.5));
    Painter.drawLine(QPointF(8, 7), QPointF(8, 1));
    Painter.drawLine(QPointF(8, 7), QPointF(11, 1.5));
}

// A sack tied at its neck.
void BoughtFeed(QPainter& Painter)
{
    QPainterPath sack;
    sack.moveTo(5, 4);
    sack.lineTo(11, 4);
    sack.quadTo(15, 9, 13, 14.5);
    sack.lineTo(3, 14.5);
    // This curve ends on the path's starting point, so the outline is closed without a further
    // call.
    sack.quadTo(1, 9, 5, 4);
    Painter.setPen(QColor(110, 80, 40));
    Painter.setBrush(QColor(210, 170, 110));
    Painter.drawPath(sack);
    Painter.drawLine(QPointF(5, 2), QPointF(11, 2));
}

// A standing crop grazed in place.
void ForageCrop(QPainter& Painter)
{
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(200, 230, 170));
    // The ground goes first so that the blades stand over it; Blades sets its own pen, so NoPen
    // affects the ground alone.
    Painter.drawRect(QRectF(0.5, 10, 15, 5.5));
    Blades(Painter, QColor(20, 110, 40));
}

// A bottle of milk.
void CalfFeed(QPainter& Painter)
{
    Painter.setPen(QColor(60, 90, 150));
    Painter.setBrush(Qt::white);
    Painter.drawRoundedRect(QRectF(4.5, 4.5, 7, 11), 2, 2);
    Painter.setBrush(QColor(60, 110, 200));
    Painter.drawRect(QRectF(6.5, 1.5, 3, 3));
}

QIcon Glyph(const TPaint& Paint)
{
    return QIcon(Picture(Paint));
}

} // namespace

QList<QPixmap> PastureViewImages()
{
    // The order must match TPastureImage, whose values index this list: piCashCrop is 2 and finds
    // the third picture. A new picture needs its place in both.
    return {Picture(PastureType), Picture(Conservation), Picture(CashCrop), Picture(FeedCrop),
            Picture(BoughtFeed),  Picture(ForageCrop),   Picture(CalfFeed)};
}

TPastureImage FeedClassImage(TFeedClass FeedClass)
{
    switch (FeedClass) {
    case fcConserved:
        return piConservation;
    case fcCashCrop:
        return piCashCrop;
    case fcFeed:
        return piFeedCrop;
    case fcBuyOnly:
        return piBoughtFeed;
    case fcForage:
        return piForageCrop;
    case fcCalfFeed:
        return piCalfFeed;
    }
    // Reached only by a value outside the cases above; without a default label the compiler can
    // still warn of an enumerator left out.
    return piConservation;
}

QIcon NewItemGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(QColor(80, 80, 80));
        Painter.setBrush(Qt::white);
        Painter.drawRect(QRectF(2.5, 1.5, 9, 12));
        Painter.setPen(QPen(QColor(0, 140, 0), 2));
        Painter.drawLine(QPointF(12, 8), QPointF(12, 15));
        Painter.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
    });
}

QIcon DeleteItemGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(QPen(QColor(200, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        Painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        Painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QIcon DuplicateItemGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(QColor(80, 80, 80));
        Painter.setBrush(QColor(230, 230, 230));
        Painter.drawRect(QRectF(1.5, 1.5, 9, 10));
        // The front sheet is filled, so it hides the part of the back sheet it overlaps, 4 to its
        // left and 3 above.
        Painter.setBrush(Qt::white);
        Painter.drawRect(QRectF(5.5, 4.5, 9, 10));
    });
}

QIcon LibraryGlyph()
{
    return Glyph([](QPainter& Painter) {
        const QColor spines[] = {QColor(180, 60, 50), QColor(60, 110, 170), QColor(70, 140, 70)};
        Painter.setPen(QColor(60, 60, 60));
        for (int i = 0; i < 3; ++i) {
            Painter.setBrush(spines[i]);
            // The spines start at x 1.5, 6 and 10.5, leaving a gap of 1 between them.
            Painter.drawRect(QRectF(1.5 + 4.5 * i, 2.5, 3.5, 12));
        }
    });
}
