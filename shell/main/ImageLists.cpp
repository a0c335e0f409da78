/*
 * Draws the pictures of the farm tree and the view list in code. Enterprise, Mob, Farm, Plan and
 * Block return closures that Picture runs on a fresh pixmap; an empty closure leaves the pixmap
 * blank. TreeImages numbers its pictures by their order in an array, while MenuPanelImages starts
 * from blanks and replaces chosen slots. In both lists the position is the index the callers use,
 * so a picture cannot be moved without changing them too.
 */
#include "shell/main/ImageLists.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace {

using TPaint = std::function<void(QPainter&)>;

QPixmap Picture(const TPaint& Paint)
{
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels, and a blank picture consists of this fill alone.
    picture.fill(Qt::transparent);
    if (Paint) {
        // Lives only inside this block, so that painting has ended before the pixmap is returned.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        Paint(painter);
    }
    return picture;
}

// Sized in pixels rather than points, so that the text fits its box at any screen resolution. The
// font and the pen set here stay on the painter for what is drawn next.
void Letters(QPainter& Painter, const QRectF& Box, const QString& Text, const QColor& Color, int PixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(PixelSize);
    font.setBold(true);
    Painter.setFont(font);
    Painter.setPen(Color);
    Painter.drawText(Box, Qt::AlignCenter, Text);
}

// The colours of the three species: sheep, beef, deer.
constexpr std::array<QRgb, 3> SpeciesFill = {qRgb(242, 236, 214), qRgb(139, 84, 48), qRgb(201, 145, 72)};
// Indexed like SpeciesFill: dark letters on the pale first fill, white on the two darker ones.
constexpr std::array<QRgb, 3> SpeciesInk = {qRgb(90, 80, 60), qRgb(255, 255, 255), qRgb(255, 255, 255)};
constexpr const char* SpeciesLetter[] = {"S", "B", "D"};

// Species indexes the three tables above and must be 0 to 2. It is captured by value because the
// closure runs after this function has returned.
TPaint Enterprise(int Species)
{
    return [Species](QPainter& Painter) {
        Painter.setPen(QColor(70, 60, 50));
        Painter.setBrush(QColor::fromRgb(SpeciesFill.at(Species)));
        // Edges on half pixels let a one-pixel outline fill whole pixels; on whole coordinates
        // antialiasing would spread it over two.
        Painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        Letters(Painter, QRectF(1, 1, 14, 14), QLatin1String(SpeciesLetter[Species]),
                QColor::fromRgb(SpeciesInk.at(Species)), 10);
    };
}

// An animal: body, head and legs in the species' colour; a grazing mark
// (0 none, 1 grazed here, 2 grazed elsewhere) at the lower right.
TPaint Mob(int Species, int Grazing)
{
    return [Species, Grazing](QPainter& Painter) {
        const QColor fill = QColor::fromRgb(SpeciesFill.at(Species));
        const QColor outline(60, 50, 40);
        Painter.setPen(QPen(outline, 1.2));
        // The legs go first, so that the filled body hides their tops: they start at y = 10, and
        // the body reaches down to 11.5. The head comes last and overlaps the body's right end.
        Painter.drawLine(QPointF(4, 10), QPointF(4, 14));
        Painter.drawLine(QPointF(10, 10), QPointF(10, 14));
        Painter.setBrush(fill);
        Painter.drawEllipse(QRectF(1.5, 4.5, 11, 7));
        Painter.drawEllipse(QRectF(10.5, 2.5, 5, 5));
        if (Grazing == 0)
            return;
        // Any value other than 0 and 1 is drawn as 2.
        const QColor mark = Grazing == 1 ? QColor(30, 140, 40) : QColor(230, 120, 0);
        Painter.setPen(QPen(mark, 2));
        // Grazed here points in, grazed elsewhere points out.
        const qreal tip = Grazing == 1 ? 9 : 15;
        const qreal back = Grazing == 1 ? 15 : 9;
        Painter.drawLine(QPointF(back, 13), QPointF(tip, 13));
        // The barbs trail behind the tip, on the side the line comes from: for 1 the tip is at x =
        // 9 and they end at 11.5; for 2 it is at 15 and they end at 12.5.
        const qreal barb = Grazing == 1 ? tip + 2.5 : tip - 2.5;
        Painter.drawLine(QPointF(tip, 13), QPointF(barb, 10.5));
        Painter.drawLine(QPointF(tip, 13), QPointF(barb, 15.5));
    };
}

// Scales one shape to a square of side Size at X, Y, so that it serves both the single farm and
// the overlapping pair. At 1, 1 with Size 14 the ridge is at y = 1.7, the eaves at 8 and the foot
// of the wall at 14.3.
void House(QPainter& Painter, qreal X, qreal Y, qreal Size, bool Grey)
{
    const QColor roof = Grey ? QColor(150, 150, 150) : QColor(190, 40, 40);
    const QColor wall = Grey ? QColor(225, 225, 225) : QColor(255, 255, 255);
    Painter.setPen(QPen(QColor(70, 70, 70), 1));
    Painter.setBrush(wall);
    // The wall starts at 0.45 of the height, above the eaves at 0.5, so that the roof drawn over
    // it leaves no gap.
    Painter.drawRect(QRectF(X + Size * 0.15, Y + Size * 0.45, Size * 0.7, Size * 0.5));
    Painter.setBrush(roof);
    Painter.drawPolygon(QPolygonF{QPointF(X, Y + Size * 0.5), QPointF(X + Size / 2, Y + Size * 0.05),
                                  QPointF(X + Size, Y + Size * 0.5)});
}

TPaint Farm(bool Grey)
{
    return [Grey](QPainter& Painter) { House(Painter, 1, 1, 14, Grey); };
}

// Has the signature of a TPaint, so it is a picture by itself as well as the ground that Plan
// draws its padlock on.
void Sheet(QPainter& Painter)
{
    Painter.setPen(QColor(80, 80, 80));
    Painter.setBrush(Qt::white);
    Painter.drawRect(QRectF(2.5, 1.5, 10, 13));
    Painter.setPen(QColor(120, 140, 190));
    for (int y = 5; y <= 11; y += 3)
        Painter.drawLine(QPointF(4.5, y), QPointF(10.5, y));
}

TPaint Plan(bool Locked)
{
    return [Locked](QPainter& Painter) {
        Sheet(Painter);
        if (!Locked)
            return;
        Painter.setPen(QPen(QColor(60, 60, 60), 1.2));
        Painter.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock, so this
        // is the upper half of the ellipse. It ends at y = 9, where the lock's body drawn next
        // begins.
        Painter.drawArc(QRectF(9, 6, 5, 6), 0, 180 * 16);
        Painter.setBrush(QColor(210, 170, 40));
        Painter.drawRect(QRectF(8.5, 9.5, 7, 5.5));
    };
}

TPaint Block(bool Locked)
{
    return [Locked](QPainter& Painter) {
        Painter.setPen(QColor(60, 80, 40));
        Painter.setBrush(Locked ? QColor(170, 175, 165) : QColor(110, 175, 70));
        Painter.drawRect(QRectF(1.5, 3.5, 13, 10));
        Painter.setPen(QPen(Locked ? QColor(120, 125, 115) : QColor(50, 120, 40), 1.2));
        // x takes 4, 7, 10 and 13; the last stroke ends at 14, just inside the right edge at 14.5.
        for (qreal x = 4; x < 14; x += 3)
            Painter.drawLine(QPointF(x, 11.5), QPointF(x + 1, 7.5));
    };
}

} // namespace

QList<QPixmap> TreeImages()
{
    // The two {} entries hold places 14 and 17; without them the pictures after them would slide
    // to lower indexes.
    const TPaint paints[] = {Block(false),
                             Block(true),
                             Enterprise(0),
                             Enterprise(1),
                             Enterprise(2),
                             Mob(0, 0),
                             Mob(1, 0),
                             Mob(2, 0),
                             Mob(0, 2),
                             Mob(1, 2),
                             Mob(2, 2),
                             [](QPainter& Painter) {
                                 // The grey house goes first, so that the coloured one stands in
                                 // front where they overlap.
                                 House(Painter, 5, 0, 11, true);
                                 House(Painter, 0, 5, 11, false);
                             },
                             Farm(false),
                             Farm(true),
                             {},
                             Plan(false),
                             Plan(true),
                             {},
                             Mob(0, 1),
                             Mob(1, 1),
                             Mob(2, 1)};
    QList<QPixmap> images;
    for (const TPaint& paint : paints)
        images << Picture(paint);
    return images;
}

QList<QPixmap> MenuPanelImages()
{
    QList<QPixmap> images;
    // Creates all the slots up to 26 before any is replaced; those without a set call below stay
    // transparent.
    for (int i = 0; i < 27; ++i)
        images << Picture({});
    // Replaces an existing slot and does not grow the list, so Index must be below 27.
    const auto set = [&images](int Index, const TPaint& Paint) { images[Index] = Picture(Paint); };
    set(0, [](QPainter& Painter) {
        Letters(Painter, QRectF(0, 0, 16, 16), QStringLiteral("#"), QColor(40, 60, 140), 13);
    });
    set(1, [](QPainter& Painter) {
        Painter.setPen(QColor(80, 80, 80));
        Painter.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 14.5));
        Painter.drawLine(QPointF(2.5, 14.5), QPointF(15, 14.5));
        Painter.setPen(QPen(QColor(30, 110, 200), 1.6));
        // y grows downwards, so the line climbs as it goes from y = 12 to y = 3.
        Painter.drawPolyline(QPolygonF{QPointF(3, 12), QPointF(6, 8), QPointF(9, 10), QPointF(14, 3)});
    });
    set(2, [](QPainter& Painter) {
        Painter.setPen(QColor(90, 90, 90));
        Painter.setBrush(Qt::white);
        Painter.drawRect(QRectF(1.5, 2.5, 13, 11));
        Painter.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
        Painter.drawLine(QPointF(1.5, 10), QPointF(14.5, 10));
        Painter.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 13.5));
    });
    set(3, Sheet);
    set(8, [](QPainter& Painter) {
        Painter.setPen(QColor(100, 70, 30));
        Painter.setBrush(QColor(210, 175, 110));
        // The neck is the straight top from x = 5 to 11. The two curves bulge below it, meet at 8,
        // 15, and end at the starting point, which closes the outline for the fill.
        QPainterPath sack;
        sack.moveTo(5, 3);
        sack.lineTo(11, 3);
        sack.cubicTo(16, 8, 15, 15, 8, 15);
        sack.cubicTo(1, 15, 0, 8, 5, 3);
        Painter.drawPath(sack);
        Painter.drawLine(QPointF(5, 4), QPointF(11, 4));
    });
    set(9, [](QPainter& Painter) {
        Painter.setPen(QPen(QColor(40, 140, 40), 1.6));
        Painter.drawLine(QPointF(3, 15), QPointF(2, 5));
        Painter.drawLine(QPointF(7, 15), QPointF(7, 2));
        Painter.drawLine(QPointF(11, 15), QPointF(13, 4));
    });
    set(10, [](QPainter& Painter) {
        Letters(Painter, QRectF(0, 0, 16, 16), QStringLiteral("%"), QColor(150, 40, 40), 12);
    });
    set(11, [](QPainter& Painter) {
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(80, 160, 60));
        // A bar is placed by its top, so y and height must add up to the common base of 15: 10 +
        // 5, 7 + 8 and 4 + 11.
        Painter.drawRect(QRectF(2, 10, 3, 5));
        Painter.drawRect(QRectF(6.5, 7, 3, 8));
        Painter.drawRect(QRectF(11, 4, 3, 11));
        Painter.setPen(QPen(QColor(30, 100, 30), 1.4));
        Painter.drawLine(QPointF(2, 7), QPointF(12, 1.5));
    });
    set(13, [](QPainter& Painter) {
        Painter.setPen(QPen(QColor(170, 130, 30), 1.3));
        Painter.drawLine(QPointF(8, 15), QPointF(8, 2));
        Painter.setBrush(QColor(225, 185, 60));
        // Three pairs at y = 3, 6 and 9; being 2.5 high, they stay half a pixel apart, and they
        // stand clear of the stem at x = 8.
        for (int y = 3; y <= 9; y += 3) {
            Painter.drawEllipse(QRectF(3.5, y, 4, 2.5));
            Painter.drawEllipse(QRectF(8.5, y, 4, 2.5));
        }
    });
    set(14, [](QPainter& Painter) {
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(40, 90, 190));
        Painter.drawEllipse(QRectF(1, 1, 14, 14));
        Letters(Painter, QRectF(1, 1, 14, 14), QStringLiteral("N"), Qt::white, 10);
    });
    set(15, [](QPainter& Painter) {
        Letters(Painter, QRectF(0, 0, 16, 16), QStringLiteral("$"), QColor(20, 120, 40), 13);
    });
    set(19, [](QPainter& Painter) {
        Painter.setPen(QPen(QColor(200, 30, 30), 1.4));
        // The brush comes on only for the dot; set earlier, it would turn the rings into solid
        // discs. All three shapes are centred on 8, 8.
        Painter.setBrush(Qt::NoBrush);
        Painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        Painter.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        Painter.setBrush(QColor(200, 30, 30));
        Painter.drawEllipse(QRectF(7, 7, 2, 2));
    });
    set(20, [](QPainter& Painter) {
        Painter.setPen(QPen(QColor(70, 70, 70), 1.3));
        Painter.drawLine(QPointF(4, 3), QPointF(11, 11));
        Painter.drawLine(QPointF(12, 3), QPointF(5, 11));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawEllipse(QRectF(1.5, 10.5, 4, 4));
        Painter.drawEllipse(QRectF(10.5, 10.5, 4, 4));
    });
    set(21, [](QPainter& Painter) {
        Painter.setPen(QColor(70, 70, 70));
        Painter.setBrush(QColor(200, 200, 210));
        Painter.drawPolygon(QPolygonF{QPointF(3, 15), QPointF(13, 15), QPointF(11, 6), QPointF(5, 6)});
        Letters(Painter, QRectF(2, 7, 12, 8), QStringLiteral("kg"), QColor(40, 40, 40), 6);
        // The pen is still the one Letters set, so the ring takes the lettering's colour.
        Painter.setBrush(Qt::NoBrush);
        Painter.drawEllipse(QRectF(6, 2, 4, 4));
    });
    set(22, [](QPainter& Painter) {
        QPainterPath heart;
        // The curves mirror each other about x = 8. Their control points at -2, 18 and -1 lie
        // outside the picture but only pull the line, which itself stays within it.
        heart.moveTo(8, 14);
        heart.cubicTo(-2, 7, 3, -1, 8, 4.5);
        heart.cubicTo(13, -1, 18, 7, 8, 14);
        Painter.setPen(Qt::NoPen);
        Painter.fillPath(heart, QColor(210, 40, 70));
    });
    set(23, [](QPainter& Painter) {
        Painter.setPen(QColor(80, 80, 80));
        Painter.setBrush(Qt::white);
        Painter.drawRect(QRectF(1.5, 2.5, 13, 12));
        // Kept inside the outline drawn before it; fillRect uses neither the pen nor the white
        // brush.
        Painter.fillRect(QRectF(2, 3, 12, 3), QColor(200, 40, 40));
        Painter.setPen(QColor(120, 120, 120));
        // x takes 4, 8 and 12, y takes 8 and 11: six dots.
        for (int x = 4; x <= 12; x += 4)
            for (int y = 8; y <= 12; y += 3)
                Painter.drawPoint(x, y);
    });
    set(26, [](QPainter& Painter) {
        Painter.setPen(QPen(QColor(130, 80, 40), 1.5));
        Painter.drawLine(QPointF(8, 15), QPointF(8, 9));
        Painter.drawLine(QPointF(8, 9), QPointF(3, 2));
        Painter.drawLine(QPointF(8, 9), QPointF(13, 2));
        // The side tines start about halfway up the two branches, and the right half mirrors the
        // left about x = 8.
        Painter.drawLine(QPointF(5, 5), QPointF(2, 6));
        Painter.drawLine(QPointF(11, 5), QPointF(14, 6));
    });
    return images;
}
