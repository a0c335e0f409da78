/*
 * Draws the small pictures of the event lists and picks one for an event. EventImages returns a
 * list of pixmaps, and EventImageIndex returns a position in it, so the numbers in the two
 * functions have to be changed together. Pixmaps need a running GUI application, so the list
 * cannot be made before that exists.
 */
#include "views/stock/EventImages.h"

#include "events/MobEvent.h"
#include "events/dispose/Death.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

// One more than the highest index in use, 24; a picture at a higher index needs this raised first.
constexpr int ImageCount = 25;

// A rounded tile of a colour with a short mark on it.
QPixmap Tile(const QColor& Fill, const QString& Mark, const QColor& Ink = Qt::white)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Fill.darker(140), 1));
    painter.setBrush(Fill);
    // The half-pixel inset puts the middle of the one-pixel outline at 0.5 and 15.5, so it covers
    // whole pixels and stays sharp under antialiasing.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font(QStringLiteral("Arial"));
    // A mark of two letters such as "kg" needs the smaller size to fit in 16 pixels; a single one
    // takes 11.
    font.setPixelSize(Mark.size() > 1 ? 8 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Ink);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Mark);
    return picture;
}

// An arrow across a tile: into the mob from the left, or out to the right.
QPixmap Arrow(const QColor& Fill, bool Out)
{
    // An empty mark gives the bare tile, on which the arrow is then painted.
    QPixmap picture = Tile(Fill, QString());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPainterPath path;
    // Both arrows point right and are 9 wide: inward runs from 3 to 12, outward from 4 to 13. The
    // height, 3.5 to 12.5, is centred on 8.
    const qreal x = Out ? 4 : 3;
    path.moveTo(x, 6.5);
    path.lineTo(x + 5, 6.5);
    path.lineTo(x + 5, 3.5);
    path.lineTo(x + 9, 8);
    path.lineTo(x + 5, 12.5);
    path.lineTo(x + 5, 9.5);
    path.lineTo(x, 9.5);
    path.closeSubpath();
    painter.drawPath(path);
    return picture;
}

} // namespace

QList<QPixmap> EventImages()
{
    QList<QPixmap> images;
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    // The list is filled to its full length first, since assigning by index needs the entry to
    // exist. Indexes not assigned below stay transparent.
    for (int i = 0; i < ImageCount; ++i)
        images << blank;
    images[1] = Tile(QColor(46, 139, 87), QStringLiteral("$"));
    images[2] = Tile(QColor(65, 105, 225), QStringLiteral("+"));
    images[3] = Tile(QColor(150, 150, 150), QStringLiteral("="));
    images[4] = Tile(QColor(70, 70, 70), QStringLiteral("\u2020"));
    images[5] = Tile(QColor(128, 90, 170), QStringLiteral("S"));
    images[6] = Tile(QColor(235, 230, 210), QStringLiteral("W"), QColor(90, 80, 60));
    images[7] = Tile(QColor(230, 140, 40), QStringLiteral("w"));
    images[8] = Tile(QColor(200, 50, 70), QStringLiteral("\u2665"));
    images[9] = Tile(QColor(230, 120, 170), QStringLiteral("B"));
    images[10] = Arrow(QColor(40, 140, 160), false);
    images[11] = Arrow(QColor(180, 100, 40), true);
    images[16] = Tile(QColor(110, 110, 160), QStringLiteral("kg"));
    images[17] = Tile(QColor(150, 100, 60), QStringLiteral("V"));
    images[18] = Tile(QColor(40, 150, 150), QStringLiteral("M"));
    images[23] = Tile(QColor(240, 200, 40), QStringLiteral("?"), QColor(60, 50, 0));
    images[24] = Tile(QColor(160, 160, 160), QStringLiteral("?"));
    return images;
}

int EventImageIndex(TMobEvent& Event)
{
    switch (Event.EventType()) {
    case etMonthInitial:
    case etMonthFinal:
    case etAdjust:
        return 3;
    case etSale:
        return 1;
    case etPurchase:
        return 2;
    case etDeath: {
        const auto* death = dynamic_cast<const TDeath*>(&Event);
        // A death with 2 offspring found takes 23, one with none takes 4. An event that fails the
        // cast also falls back to 4.
        return death && death->ReproFound() > 0 ? 23 : 4;
    }
    case etScan:
    case etOldScan:
        return 5;
    case etShear:
        return 6;
    case etWeanIn:
    case etWeanOut:
        return 7;
    case etMate:
        return 8;
    case etBirth:
    case etBirth3:
    case etBirth4:
    case etTail3:
        return 9;
    case etTransferIn:
        return 10;
    case etTransferOut:
        return 11;
    case etWeight:
        return 16;
    case etVelvet:
        return 17;
    case etMgte:
        return 18;
    case etLost:
        return 24;
    case etFound:
        return 23;
    default:
        // Index 0 is a blank picture, so the result can be used in the list without a test.
        return 0;
    }
}
