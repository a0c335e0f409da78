/*
 * Supplies the small pictures for the trees, partly drawn here with QPainter and partly taken from
 * the main window's TreeImages. Each drawing function passes its strokes to LitePicture, which
 * sets up the pixmap and the painter. LiteGreyed derives a disabled picture from an enabled one,
 * so the two keep the same shape. LiteNodeImages puts them into a list whose positions are the
 * node indexes, and LiteStockPicture picks straight from the main window's pictures by species.
 */
#include "lite/LiteImages.h"

#include "shell/main/ImageLists.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int LiteImageSize = 16;
constexpr int LiteImageCount = 29;

QPixmap LitePicture(const std::function<void(QPainter&)>& Paint)
{
    QPixmap pixmap(LiteImageSize, LiteImageSize);
    // A new QPixmap holds undefined pixels, so it is filled before anything is painted; what Paint
    // leaves untouched stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Paint(painter);
    return pixmap;
}

// The picture as the disabled nodes show it: grey and faint.
QPixmap LiteGreyed(const QPixmap& Source)
{
    // Converted to plain ARGB, where colour and alpha are stored apart, so halving the alpha below
    // does not disturb the grey.
    QImage image = Source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Squeezes the brightness into the upper half of the range: black (0) becomes 128 and
            // white (255) becomes 255.
            const int grey = 128 + qGray(c.rgb()) / 2;
            // Opaque pixels drop from 255 to 127, while transparent ones stay at 0, so the
            // background is not tinted.
            image.setPixelColor(x, y, QColor(grey, grey, grey, c.alpha() / 2));
        }
    return QPixmap::fromImage(image);
}

QPixmap LiteCrop()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QPen(QColor(0, 128, 0), 2));
        // Three stalks, each with two leaves branching off at the same height.
        for (int x : {4, 8, 12}) {
            P.drawLine(x, 15, x, 5);
            P.drawLine(x, 8, x - 2, 5);
            P.drawLine(x, 8, x + 2, 5);
        }
    });
}

QPixmap LiteSupplement()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QColor(128, 96, 0));
        P.setBrush(QColor(240, 210, 90));
        P.drawRect(2, 5, 12, 8);
        P.drawLine(2, 9, 14, 9);
    });
}

QPixmap LiteAbout()
{
    return LitePicture([](QPainter& P) {
        P.setPen(Qt::NoPen);
        P.setBrush(QColor(40, 90, 200));
        P.drawEllipse(1, 1, 14, 14);
        P.setPen(Qt::white);
        QFont font = P.font();
        font.setPixelSize(11);
        // The size is given in pixels and not points, so the sign fits the circle whatever the
        // screen's resolution.
        font.setBold(true);
        P.setFont(font);
        P.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap LiteEdit()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QPen(QColor(200, 140, 0), 3));
        P.drawLine(3, 13, 12, 4);
        P.setPen(QPen(Qt::black, 1));
        P.drawLine(2, 14, 4, 12);
    });
}

QPixmap LiteDelete()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QPen(QColor(200, 0, 0), 3));
        P.drawLine(3, 3, 13, 13);
        P.drawLine(13, 3, 3, 13);
    });
}

QPixmap LiteOpen()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QColor(128, 96, 0));
        P.setBrush(QColor(250, 220, 100));
        P.drawRect(1, 4, 13, 10);
        P.drawRect(1, 2, 5, 2);
    });
}

QPixmap LiteSave()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QColor(0, 0, 100));
        P.setBrush(QColor(60, 90, 200));
        P.drawRect(1, 1, 14, 14);
        P.setBrush(Qt::white);
        P.drawRect(4, 1, 8, 5);
    });
}

QPixmap LiteScreen()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QColor(60, 60, 60));
        P.setBrush(QColor(170, 210, 250));
        P.drawRect(1, 2, 14, 10);
        P.drawLine(8, 12, 8, 14);
        P.drawLine(5, 14, 11, 14);
    });
}

QPixmap LiteClose()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QPen(Qt::black, 2));
        P.drawRect(2, 2, 12, 12);
        P.drawLine(5, 5, 11, 11);
        P.drawLine(11, 5, 5, 11);
    });
}

QPixmap LiteHome()
{
    return LitePicture([](QPainter& P) {
        P.setPen(QColor(120, 40, 0));
        P.setBrush(QColor(220, 80, 40));
        QPainterPath roof;
        roof.moveTo(1, 8);
        roof.lineTo(8, 1);
        roof.lineTo(15, 8);
        roof.closeSubpath();
        P.drawPath(roof);
        P.setBrush(QColor(250, 240, 200));
        P.drawRect(3, 8, 10, 7);
    });
}

} // namespace

QList<QPixmap> LiteNodeImages()
{
    const QList<QPixmap> tree = TreeImages();
    QList<QPixmap> images;
    // Every position is filled with a blank first, because the assignments below need an existing
    // element and the indexes left out must still give a picture.
    for (int i = 0; i < LiteImageCount; ++i)
        images << LitePicture([](QPainter&) {});
    // value() answers a null pixmap when the tree's list is shorter than expected, where indexing
    // would run past its end.
    images[1] = tree.value(12);
    images[2] = tree.value(0);
    images[4] = LiteCrop();
    images[5] = LiteSupplement();
    images[6] = LiteAbout();
    images[7] = LiteEdit();
    images[8] = LiteDelete();
    images[9] = LiteOpen();
    images[10] = LiteSave();
    // The greyed pictures copy entries of this same list, so each has to come after the line that
    // sets its source; moved above it, it would grey a blank.
    images[11] = LiteGreyed(images[10]);
    images[12] = LiteGreyed(images[7]);
    images[13] = LiteGreyed(images[8]);
    images[14] = LiteGreyed(images[2]);
    // Taken from the tree's list directly, since the sheep picture is not placed at 26 until
    // further down.
    images[15] = LiteGreyed(tree.value(5));
    images[16] = LiteGreyed(images[4]);
    images[17] = LiteGreyed(images[5]);
    images[18] = LiteScreen();
    images[19] = LiteGreyed(images[18]);
    images[21] = LiteClose();
    images[22] = LiteGreyed(images[21]);
    images[25] = LiteHome();
    images[26] = tree.value(5);
    images[27] = tree.value(6);
    images[28] = tree.value(7);
    return images;
}

QPixmap LiteStockPicture(TSpecies Species, bool Enterprise)
{
    // Dairy has no picture of its own and is turned into beef before the species is used as an
    // offset. Enterprises thus use 2 to 4 and mobs 5 to 7, beef being 3 or 6.
    const int species = Species == spDairy ? spBeef : static_cast<int>(Species);
    // The tree's enterprises from 2 on and its mobs from 5 on, in the order
    // sheep, beef, deer.
    return TreeImages().value((Enterprise ? 2 : 5) + species);
}
