/*
 * Builds the splash from two labels: a picture painted in code and, above it, the version text.
 * Positions are fixed pixels for a 500 by 255 window, so a change of size or title place means
 * moving the version label too.
 */
#include "lite/RuveloLiteSplash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TfrmRuveloLiteSplash::TfrmRuveloLiteSplash(QWidget* Parent)
    : TSplashWindow(Parent, "frmRuveloLiteSplash"), FImage1(new QLabel(this)), FlblVersion(new QLabel(this))
{
    setFixedSize(SplashWidth, SplashHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(palette);
    FImage1->setObjectName(QStringLiteral("Image1"));
    // One pixel stays free on each side, where the navy window background shows as the frame.
    FImage1->setGeometry(1, 1, SplashWidth - 2, SplashHeight - 2);
    FImage1->setScaledContents(true);
    FImage1->setPixmap(LiteSplashPicture());
    FlblVersion->setObjectName(QStringLiteral("lblVersion"));
    FlblVersion->move(162, 58);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    FlblVersion->setFont(font);
    QPalette text = FlblVersion->palette();
    text.setColor(QPalette::WindowText, QColor(39, 77, 88));
    FlblVersion->setPalette(text);
    FlblVersion->setAttribute(Qt::WA_TranslucentBackground);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmRuveloLiteSplash::ShowVersion()
{
    FlblVersion->setText(QStringLiteral("version ") + Version());
    // No layout manages the label, so without this a longer text would be cut off at the old size.
    FlblVersion->adjustSize();
}

QPixmap LiteSplashPicture()
{
    const int w = TfrmRuveloLiteSplash::SplashWidth - 2;
    const int h = TfrmRuveloLiteSplash::SplashHeight - 2;
    QPixmap picture(w, h);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(236, 244, 250));
    sky.setColorAt(1, QColor(190, 218, 236));
    painter.fillRect(0, 0, w, h, sky);
    const auto hill = [&painter, w, h](int Top, int Swing, const QColor& Color) {
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, Top);
        // With Top 150 and Swing 40 the ridge starts at 150 on the left, is pulled towards 110,
        // then 190, and ends at 130 on the right.
        path.cubicTo(w * 0.3, Top - Swing, w * 0.6, Top + Swing, w, Top - Swing / 2.0);
        path.lineTo(w, h);
        path.closeSubpath();
        painter.fillPath(path, Color);
    };
    // Painted from back to front: each later hill starts lower and covers the foot of the one
    // before.
    hill(150, 40, QColor(120, 170, 80));
    hill(185, 30, QColor(84, 140, 60));
    hill(220, 20, QColor(60, 110, 45));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0, 0, 128));
    // The box ends at 14 + 42 = 56, just above the version label at 58.
    painter.drawText(QRect(160, 14, w - 170, 42), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Ruvelo Lite"));
    return picture;
}
