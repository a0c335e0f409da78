/*
 * Builds a small fixed-size splash window from nested coloured frames, where each layout margin
 * lets the colour behind it show as a border. The constructor creates every label and sets the
 * logo and tagline at once. The product and version labels stay empty until ShowVersion copies
 * their texts from Product() and Version().
 */
#include "shell/dialogs/RuveloSplash.h"

#include "shell/main/Pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

void FillSplash(QWidget* Widget, const QColor& Color)
{
    // A child widget paints no background of its own by default, so without this the palette
    // colour set below would not show on the inner frames.
    Widget->setAutoFillBackground(true);
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, Color);
    Widget->setPalette(palette);
}

QLabel* SmallGrey(QWidget* Parent, const char* Name)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QLatin1String(Name));
    QFont font(QStringLiteral("Arial"));
    // Pixel sizes keep the text in step with the layout, which is fixed in pixels too.
    font.setPixelSize(9);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(palette);
    return label;
}

} // namespace

TfrmRuveloSplash::TfrmRuveloSplash(QWidget* Parent) : TSplashWindow(Parent, "frmRuveloSplash")
{
    // Closing only hides the window, so its owner must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The margins leave 355 - 2 - 10 = 343 pixels across, exactly the logo's width, and 152 - 2 -
    // 10 = 140 down. The logo takes 104 of these and the tagline 17, which leaves 19 for the
    // bottom row.
    setFixedSize(355, 152);
    FillSplash(this, Qt::black);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("Panel1"));
    FillSplash(border, QColor(194, 211, 194));
    auto* inner = new QVBoxLayout(border);
    inner->setContentsMargins(5, 5, 5, 5);
    auto* white = new QFrame(border);
    white->setObjectName(QStringLiteral("Panel2"));
    FillSplash(white, Qt::white);
    auto* grid = new QGridLayout(white);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    FImage1 = new QLabel(white);
    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setFixedSize(343, 104);
    // The label's size must be fixed before this, because the logo is stretched to it without
    // keeping its proportions.
    FImage1->setPixmap(QPixmap::fromImage(
        RuveloLogo().scaled(FImage1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    grid->addWidget(FImage1, 0, 0, 1, 2);
    FLabel1 = new QLabel(QStringLiteral("Grass, stock and money, month by month"), white);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FLabel1->setAlignment(Qt::AlignCenter);
    QFont tagline(QStringLiteral("Arial"));
    tagline.setPixelSize(13);
    tagline.setBold(true);
    tagline.setItalic(true);
    FLabel1->setFont(tagline);
    FLabel1->setFixedHeight(17);
    grid->addWidget(FLabel1, 1, 0, 1, 2);
    FlblProduct = SmallGrey(white, "lblProduct");
    grid->addWidget(FlblProduct, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    FlblVersion = SmallGrey(white, "lblVersion");
    grid->addWidget(FlblVersion, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    inner->addWidget(white);
    outer->addWidget(border);
}

void TfrmRuveloSplash::ShowVersion()
{
    FlblProduct->setText(Product());
    // Drops the first character, so "abc" shows as "bc"; a text of one character or none shows
    // nothing.
    FlblVersion->setText(Version().mid(1, 99));
}
