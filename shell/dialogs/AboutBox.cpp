/*
 * Builds the About window in code and fills it in two stages. The constructor lays out the logo,
 * the fixed notices and empty labels for name and version; showEvent then calls FormShow to fill
 * those from the running edition. The logo is watched through an event filter, which turns a
 * double click into Image1DblClick.
 */
#include "shell/dialogs/AboutBox.h"

#include "core/app/ProductInfo.h"
#include "core/app/ProgramVersion.h"
#include "shell/main/Guard.h"
#include "shell/main/Pictures.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Appends a centred, wrapping label to the panel's layout. The panel must already have a layout,
// as it is used without a check. The panel owns the label, so callers only keep the pointer.
QLabel* AddLine(QFrame* Panel, const char* Name, const QString& Text, int PixelSize)
{
    auto* label = new QLabel(Text, Panel);
    label->setObjectName(QLatin1String(Name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(PixelSize);
    label->setFont(font);
    Panel->layout()->addWidget(label);
    return label;
}

void SetTextColor(QLabel* Label, const QColor& Color)
{
    // palette() gives a copy, so the changed colour takes effect only when the palette is set
    // back.
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, Color);
    Label->setPalette(palette);
}

} // namespace

TfrmAboutBox::TfrmAboutBox(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial")));
    setFixedSize(334, 223);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    // A child widget doesn't fill its own background by default; without this the white set below
    // wouldn't show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    // Must come before the first AddLine call, which adds to this layout.
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(4, 4, 4, 4);
    lines->setSpacing(1);
    FImage1 = new QLabel(panel);
    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setFixedSize(314, 48);
    FImage1->setAlignment(Qt::AlignCenter);
    FImage1->setPixmap(QPixmap::fromImage(
        RuveloLogo().scaled(FImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // QLabel has no double-click signal, so the dialog watches the label's events itself.
    FImage1->installEventFilter(this);
    lines->addWidget(FImage1, 0, Qt::AlignHCenter);

    // Left empty here; FormShow sets the text on showing.
    FlblProductName = AddLine(panel, "lblProductName", QString(), 19);
    // Starts from the label's own font, so bold and italic are added without losing the 19 pixel
    // size.
    QFont name = FlblProductName->font();
    name.setBold(true);
    name.setItalic(true);
    FlblProductName->setFont(name);
    SetTextColor(FlblProductName, Qt::gray);
    FlblVersion = AddLine(panel, "lblVersion", QString(), 11);
    SetTextColor(FlblVersion, Qt::gray);
    FlblPastureModel =
        AddLine(panel, "lblPastureModel", QStringLiteral("Pasture model: Ruvelo pasture growth model"), 11);
    FlblDairyModel = AddLine(panel, "lblDairyModel",
                             QStringLiteral("Animal models: Ruvelo sheep, beef, deer and dairy models"), 11);
    FlblApplication =
        AddLine(panel, "lblApplication", QStringLiteral("Application: Ruvelo farm planning program"), 11);
    FlblComments =
        AddLine(panel, "lblComments", QStringLiteral("Copyright (c) Ruvelo. All rights reserved."), 11);
    FlblScience = AddLine(panel, "lblScience", QStringLiteral("For research use"), 11);
    QFont science = FlblScience->font();
    science.setBold(true);
    FlblScience->setFont(science);
    SetTextColor(FlblScience, Qt::darkBlue);
    FlblScience->hide();
    lines->addStretch(1);
    layout->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FOKButton = new QPushButton(QStringLiteral("OK"), this);
    FOKButton->setObjectName(QStringLiteral("OKButton"));
    // As the default button it also answers the Enter key.
    FOKButton->setDefault(true);
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(FOKButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void TfrmAboutBox::showEvent(QShowEvent* Event)
{
    // Runs at each show event, so a dialog shown again reads the product name and version afresh.
    QDialog::showEvent(Event);
    RunGuarded([this] { FormShow(); });
}

void TfrmAboutBox::FormShow()
{
    FlblScience->hide();
    const QString product = ProductInfo().Name();
    setWindowTitle(QStringLiteral("About ") + product);
    FlblProductName->setText(product);
    FlblVersion->setText(ProgramVersionText());
}

void TfrmAboutBox::Image1DblClick()
{
    // The folders go into the two model labels and the other two notices are emptied. FormShow
    // doesn't touch these four labels, so the folders stay when the same dialog is shown again.
    FlblPastureModel->setText(ProductInfo().AppDir());
    FlblDairyModel->setText(ProductInfo().ExeDir());
    FlblApplication->clear();
    FlblComments->clear();
}

bool TfrmAboutBox::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FImage1 && Event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([this] { Image1DblClick(); });
        // True ends the handling of the double click here. Other events, and those of other
        // objects, go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
