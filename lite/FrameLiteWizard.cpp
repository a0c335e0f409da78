#include "lite/FrameLiteWizard.h"

#include "controls/ReportTypes.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "shell/main/Guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int BottomHeight = 48;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 12;
constexpr const char* HintProperty = "hint";

QPushButton* NewWizardButton(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

TFrameLiteWizard::TFrameLiteWizard(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlPages(new QWidget(this)), FPageLayout(new QVBoxLayout(FpnlPages)),
      FpnlBottom(new QWidget(this)),
      FbtnCancel1(NewWizardButton(FpnlBottom, "btnCancel1", QStringLiteral("Cancel"))),
      FbtnPrev1(NewWizardButton(FpnlBottom, "btnPrev1", QStringLiteral("<< Prev"))),
      FbtnNext1(NewWizardButton(FpnlBottom, "btnNext1", QStringLiteral("Next >>")))
{
    setObjectName(QStringLiteral("FrameLiteWizard"));
    SetShowCloseBox(false);
    SetShowPopout(false);
    SetShowDock(false);
    SetRefreshByMonth(false);
    SetPageName(QString());
    SetPageTitle(QString());
    SetTag1(0);
    SetFixedWidth(WizardSize);
    SetFixedHeight(WizardSize);
    resize(WizardSize, WizardSize);
    // It stands over the hidden home grid: nothing of that shows through.
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    // A disabled caption reads grey, as the desktop shows it: the style's
    // own disabled text is nearly the page's face and vanishes.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        face.setColor(QPalette::Disabled, role, ColorToQColor(clGrayText));
    setPalette(face);

    FpnlPages->setObjectName(QStringLiteral("pnlPages"));
    FPageLayout->setContentsMargins(0, 0, 0, 0);
    FPageLayout->setSpacing(0);
    FrameLayout()->addWidget(FpnlPages, 1);
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setFixedHeight(BottomHeight);
    FrameLayout()->addWidget(FpnlBottom);

    QFont bold = ArialFont(9, true);
    bold.setPixelSize(12);
    FbtnNext1->setFont(bold);
    FbtnNext1->setDefault(true);
    connect(FbtnCancel1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCloseClick(); }); });
    connect(FbtnPrev1, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrevPage1(); }); });
    connect(FbtnNext1, &QPushButton::clicked, this, [this] { RunGuarded([this] { NextPage1(); }); });
    FrameResize();
}

TFrameLiteWizard::~TFrameLiteWizard()
{
    // The buttons go with the frame; no click may reach a half-destroyed
    // wizard.
    for (QPushButton* button : {FbtnCancel1, FbtnPrev1, FbtnNext1})
        button->disconnect(this);
}

void TFrameLiteWizard::Refresh() {}

void TFrameLiteWizard::TidyUp() {}

void TFrameLiteWizard::PrevPage1() {}

void TFrameLiteWizard::NextPage1() {}

TPlan* TFrameLiteWizard::Plan() const
{
    const TFarm* farm = Farm();
    if (!farm || farm->Plans().Count() == 0)
        return nullptr;
    const TPlanList& plans = farm->Plans();
    if (plans.Count() > 1 && plans.Actual())
        return plans.Actual();
    return plans.Plans(0);
}

void TFrameLiteWizard::btnCloseClick()
{
    CloseBoxClick();
}

void TFrameLiteWizard::lblHelpClick(QWidget* Sender)
{
    if (OnHelp())
        OnHelp()(Sender, HelpHint(Sender));
}

QLabel* TFrameLiteWizard::NewHelpLabel(QWidget* Parent, const QString& Text, const QString& Hint)
{
    auto* label = new QLabel(Parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    SetHelpLabel(label, Text, Hint);
    label->installEventFilter(this);
    return label;
}

void TFrameLiteWizard::SetHelpLabel(QLabel* Label, const QString& Text, const QString& Hint)
{
    Label->setText(Text);
    Label->setProperty(HintProperty, Hint);
    Label->adjustSize();
}

QString TFrameLiteWizard::HelpHint(const QWidget* Label)
{
    return Label ? Label->property(HintProperty).toString() : QString();
}

bool TFrameLiteWizard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease && Watched->property(HintProperty).isValid()) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        auto* label = static_cast<QWidget*>(Watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
            RunGuarded([this, label] { lblHelpClick(label); });
        return true;
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

void TFrameLiteWizard::keyPressEvent(QKeyEvent* Event)
{
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (enter && FbtnNext1->isDefault() && FbtnNext1->isEnabled() && FbtnNext1->isVisibleTo(this)) {
        FbtnNext1->click();
        return;
    }
    TFrameDisplay::keyPressEvent(Event);
}

void TFrameLiteWizard::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FrameResize();
}

void TFrameLiteWizard::FrameResize()
{
    FbtnCancel1->move(110 - FbtnCancel1->width(), ButtonTop);
    FbtnPrev1->move(width() - 220, ButtonTop);
    FbtnNext1->move(width() - 110, ButtonTop);
}
