/*
 * Paints small pixmaps, toolbar icons and a logo at fixed pixel coordinates. Pictures start from a
 * cleared canvas, and later strokes cover earlier ones, so the order of drawing calls matters.
 * Most toolbar icons share one helper that prepares the painter and runs a drawing function on it.
 * A separate icon engine wraps a finished icon to give it a name. QPixmap needs the GUI
 * application to exist before any of the pixmap or icon functions is called.
 */
#include "shell/main/Pictures.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Transparent(int Width, int Height)
{
    QPixmap picture(Width, Height);
    // A new pixmap's contents are uninitialised, so whatever is left unpainted would otherwise
    // show garbage.
    picture.fill(Qt::transparent);
    return picture;
}

// Takes a plain function pointer, so a lambda passed here can capture nothing.
QIcon Glyph(void (*Paint)(QPainter&))
{
    QPixmap picture = Transparent(16, 16);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter);
    return QIcon(picture);
}

// Draws as the icon it holds and answers the name it was given.
class TNamedIconEngine : public QIconEngine
{
public:
    TNamedIconEngine(QIcon Icon, QString Name) : FIcon(std::move(Icon)), FName(std::move(Name)) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        FIcon.paint(Painter, Rect, Qt::AlignCenter, Mode, State);
    }
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return FIcon.pixmap(Size, Mode, State);
    }
    QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return FIcon.actualSize(Size, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        return FIcon.availableSizes(Mode, State);
    }
    // QIcon clones its engine when a shared icon is about to change; the copy must keep the name
    // too.
    QIconEngine* clone() const override { return new TNamedIconEngine(FIcon, FName); }
    QString key() const override { return QStringLiteral("TNamedIconEngine"); }
    QString iconName() override { return FName; }

private:
    QIcon FIcon;
    QString FName;
};

} // namespace

QPixmap CloseBoxPicture()
{
    QPixmap picture = Transparent(17, 17);
    QPainter painter(&picture);
    painter.fillRect(2, 2, 13, 13, QColor(240, 240, 240));
    painter.setPen(QColor(96, 96, 96));
    // An outline drawn with a one-pixel pen reaches one pixel beyond its width: 12 from 2 ends on
    // pixel 14, the last one that the 13-wide fill covers.
    painter.drawRect(2, 2, 12, 12);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(5, 5, 11, 11);
    painter.drawLine(11, 5, 5, 11);
    return picture;
}

QPixmap PopoutPicture()
{
    QPixmap picture = Transparent(17, 17);
    QPainter painter(&picture);
    painter.fillRect(2, 5, 10, 10, QColor(240, 240, 240));
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(2, 5, 9, 9);
    painter.setPen(QPen(Qt::black, 2));
    // The shaft starts inside the box and ends beyond its top right corner; the next two strokes
    // meet at that end as the arrow's head.
    painter.drawLine(7, 10, 14, 3);
    painter.drawLine(9, 3, 14, 3);
    painter.drawLine(14, 3, 14, 8);
    return picture;
}

QPixmap ExpandPicture(bool Expanded)
{
    QPixmap picture = Transparent(16, 16);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    // Drawn before the brush is set, so the frame stays hollow; with the black brush it would hide
    // the triangles.
    painter.drawRect(1, 1, 13, 13);
    painter.setBrush(Qt::black);
    // Corners pointing out to expand, pointing in to collapse.
    if (Expanded) {
        painter.drawPolygon(QPolygon{{7, 7}, {3, 7}, {7, 3}});
        // The first triangle mirrored through the centre: each coordinate c becomes 15 - c, so 7
        // turns into 8 and 3 into 12.
        painter.drawPolygon(QPolygon{{8, 8}, {12, 8}, {8, 12}});
    } else {
        painter.drawPolygon(QPolygon{{3, 3}, {7, 3}, {3, 7}});
        painter.drawPolygon(QPolygon{{12, 12}, {8, 12}, {12, 8}});
    }
    return picture;
}

QPixmap MonthTogglePicture(bool TenDaily)
{
    QPixmap picture = Transparent(16, 16);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(200, 0, 0));
    // Three columns offer thirds of a month; one offers whole months.
    if (TenDaily) {
        // The lines at 5 and 10 split the inside, pixels 2 to 13, into columns 3, 4 and 3 wide.
        painter.drawLine(5, 7, 5, 13);
        painter.drawLine(10, 7, 10, 13);
    }
    return picture;
}

QIcon PrintGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(Qt::black);
        Painter.setBrush(Qt::white);
        Painter.drawRect(4, 1, 8, 5);
        Painter.setBrush(QColor(160, 160, 160));
        // Painted from back to front: the body covers the upper sheet's lower edge, and the lower
        // sheet then covers part of the body.
        Painter.drawRect(1, 6, 14, 6);
        Painter.setBrush(Qt::white);
        Painter.drawRect(4, 10, 8, 5);
    });
}

QIcon ExportGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(Qt::black);
        Painter.setBrush(Qt::white);
        Painter.drawRect(1, 1, 9, 13);
        Painter.setPen(QPen(QColor(0, 128, 0), 2));
        Painter.drawLine(6, 8, 14, 8);
        Painter.drawLine(11, 5, 14, 8);
        Painter.drawLine(11, 11, 14, 8);
    });
}

QIcon HelpGlyph()
{
    return Glyph([](QPainter& Painter) {
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(0, 90, 200));
        Painter.drawEllipse(1, 1, 14, 14);
        // Text is drawn with the pen, which was switched off to leave the disc without an outline.
        Painter.setPen(Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        font.setBold(true);
        Painter.setFont(font);
        Painter.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    });
}

// Paints for itself instead of through Glyph, whose function pointer could not carry Text.
QIcon TextGlyph(const QString& Text)
{
    QPixmap picture = Transparent(16, 16);
    QPainter painter(&picture);
    QFont font(QStringLiteral("Arial"));
    // One or two characters get 10 pixels, three or more get 8, to fit the 16-pixel square. Sizes
    // in pixels do not vary with the screen's resolution, as points would.
    font.setPixelSize(Text.size() > 2 ? 8 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Text);
    return QIcon(picture);
}

QIcon NamedIcon(const QIcon& Icon, const QString& Name)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new TNamedIconEngine(Icon, Name));
}

QImage RuveloLogo()
{
    QImage logo(537, 201, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // A leaf on a green hill, then the name.
    QPainterPath hill;
    hill.moveTo(10, 180);
    hill.cubicTo(60, 110, 140, 110, 190, 180);
    hill.closeSubpath();
    painter.fillPath(hill, QColor(70, 140, 60));
    QPainterPath leaf;
    // The hill's curve peaks at x 100, y 127.5 ((180 + 3 * 110 + 3 * 110 + 180) / 8), so the
    // leaf's foot at y 130 sits just inside it.
    leaf.moveTo(100, 130);
    leaf.cubicTo(40, 90, 70, 30, 150, 20);
    leaf.cubicTo(150, 90, 130, 120, 100, 130);
    painter.fillPath(leaf, QColor(120, 180, 70));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 90, 40));
    // The text area starts right of the hill, which ends at 190, and takes the remaining 537 - 200
    // = 337 pixels.
    painter.drawText(QRect(200, 0, 337, 201), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ruvelo"));
    return logo;
}
