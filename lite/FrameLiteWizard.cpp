#include "lite/FrameLiteWizard.h"

#include "controls/ReportTypes.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/StoreObject.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int BottomHeight = 48;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 12;
// Beside the buttons and between Prev and Next, at the usual text size.
constexpr int ButtonMargin = 20;
// The least room beside a button where the wizard is narrow.
constexpr int LeastButtonMargin = 4;
constexpr const char* HintProperty = "hint";

// Calls Input after each key released and button let go anywhere in the
// program, once the event has been handled.
class TWizardInputWatch : public QObject
{
public:
    explicit TWizardInputWatch(std::function<void()> Input) : FInput(std::move(Input))
    {
        qApp->installEventFilter(this);
    }
    ~TWizardInputWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyRelease || Event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, FInput, Qt::QueuedConnection);
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FInput;
};

QPushButton* NewWizardButton(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

TFrameLiteWizard::TFrameLiteWizard(QWidget* Parent)
    : TFrameDisplay(Parent), FPagesScroll(new QScrollArea(this)), FpnlPages(new QWidget(FPagesScroll)),
      FPageLayout(new QVBoxLayout(FpnlPages)), FpnlBottom(new QWidget(this)),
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
    // A disabled caption reads grey, as the desktop shows it: the style's
    // own disabled text is nearly the page's face and vanishes.
    SetFace(*this, ColorToQColor(clBtnFace));

    FpnlPages->setObjectName(QStringLiteral("pnlPages"));
    FPageLayout->setContentsMargins(0, 0, 0, 0);
    FPageLayout->setSpacing(0);
    // A page is never squeezed below what its rows need: where the wizard
    // has less room, in a larger text or a smaller window, it scrolls.
    FPagesScroll->setObjectName(QStringLiteral("PagesScroll"));
    FPagesScroll->setFrameShape(QFrame::NoFrame);
    FPagesScroll->setWidgetResizable(true);
    // The cursor goes to the page's fields, never to the frame around them.
    FPagesScroll->setFocusPolicy(Qt::NoFocus);
    FPagesScroll->setWidget(FpnlPages);
    FPagesScroll->viewport()->setAutoFillBackground(false);
    FpnlPages->setAutoFillBackground(false);
    FrameLayout()->addWidget(FPagesScroll, 1);
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setFixedHeight(BottomHeight);
    // A caption given to a button asks its parent to place it again.
    FpnlBottom->installEventFilter(this);
    FrameLayout()->addWidget(FpnlBottom);

    // Bold Arial 12 pixels high on the usual screen, in points so that it
    // grows with the text as the other captions do.
    FbtnNext1->setFont(ArialFont(9, true));
    FbtnNext1->setDefault(true);
    connect(FbtnCancel1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCloseClick(); }); });
    connect(FbtnPrev1, &QPushButton::clicked, this, [this] { RunGuarded([this] { TurnPage(false); }); });
    connect(FbtnNext1, &QPushButton::clicked, this, [this] { RunGuarded([this] { TurnPage(true); }); });
    FrameResize();
}

TFrameLiteWizard::~TFrameLiteWizard()
{
    FInputWatch.reset();
    // The buttons go with the frame; no click may reach a half-destroyed
    // wizard.
    for (QPushButton* button : {FbtnCancel1, FbtnPrev1, FbtnNext1})
        button->disconnect(this);
}

void TFrameLiteWizard::Refresh()
{
    RefreshScale();
}

void TFrameLiteWizard::TidyUp() {}

void TFrameLiteWizard::PrevPage1() {}

void TFrameLiteWizard::NextPage1() {}

std::vector<const TUndoObject*> TFrameLiteWizard::HeldObjects() const
{
    return {SubObject()};
}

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

bool TFrameLiteWizard::Locked() const
{
    // The farm lies in no scenario: what the wizard writes is its working
    // one's (and, for a feed or the farm's run, every scenario's).
    return TFrameDisplay::Locked() || LockedScenarioOf(Plan());
}

void TFrameLiteWizard::FocusFirstField()
{
    // The fields in the order Tab visits them.
    for (QWidget* field = FpnlPages->nextInFocusChain(); field != FpnlPages;
         field = field->nextInFocusChain())
        if (FpnlPages->isAncestorOf(field) && (field->focusPolicy() & Qt::TabFocus) &&
            field->isVisibleTo(FpnlPages) && field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void TFrameLiteWizard::TurnPage(bool Next)
{
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> field(focus && FpnlPages->isAncestorOf(focus) ? focus : nullptr);
    // The last page's button may close the wizard.
    const QPointer<TFrameLiteWizard> self(this);
    if (Next)
        NextPage1();
    else
        PrevPage1();
    // The field the user was in went with its page: without this the focus
    // showed nowhere, and the keys went to the lists behind the wizard. A
    // page that stays (a value refused) keeps the user where they were.
    if (self && field && !field->isVisible() && isVisible())
        FocusFirstField();
}

void TFrameLiteWizard::SetOnChange(std::function<void()> Handler)
{
    FOnChange = std::move(Handler);
    FToldChange = HoldsChange();
    FInputWatch.reset();
    if (FOnChange)
        FInputWatch = std::make_unique<TWizardInputWatch>([this] { RunGuarded([this] { NoteInput(); }); });
}

void TFrameLiteWizard::NoteInput()
{
    const bool holds = HoldsChange();
    if (holds == FToldChange)
        return;
    FToldChange = holds;
    if (FOnChange)
        FOnChange();
}

bool TFrameLiteWizard::focusNextPrevChild(bool Next)
{
    // The page's controls in the order the page made them, then the
    // buttons from the left, each one that takes Tab now.
    const auto takesTab = [this](QWidget* Widget) {
        return (Widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !Widget->focusProxy() &&
               Widget->isVisibleTo(this) && Widget->isEnabled();
    };
    std::vector<QWidget*> stops;
    for (QWidget* field = FpnlPages->nextInFocusChain(); field != FpnlPages;
         field = field->nextInFocusChain())
        if (FpnlPages->isAncestorOf(field) && takesTab(field))
            stops.push_back(field);
    for (QWidget* button : {FbtnCancel1, FbtnPrev1, FbtnNext1})
        if (takesTab(button))
            stops.push_back(button);
    QWidget* focus = QApplication::focusWidget();
    const auto at = std::find_if(stops.begin(), stops.end(), [focus](QWidget* Stop) {
        return Stop == focus || (focus && Stop->isAncestorOf(focus));
    });
    if (at == stops.end()) {
        // A control of the wizard that takes no Tab, or one whose page is
        // going: the focus stays in the wizard, at its first control (its
        // last going back).
        if (focus && isAncestorOf(focus) && !stops.empty()) {
            (Next ? stops.front() : stops.back())
                ->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return TFrameDisplay::focusNextPrevChild(Next);
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t index = ((at - stops.begin()) + (Next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(index)]->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
    // The wizard's text underlined, its size given so that it grows once
    // with the text size, not with the page as well.
    QFont font = ArialFont(this->font().pointSize());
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
    if (Watched == FpnlBottom && Event->type() == QEvent::LayoutRequest) {
        FrameResize();
        return false;
    }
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
    // A button Tab went to takes Enter as a click, as in a dialog.
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        enter && button && FpnlBottom->isAncestorOf(button) && button->isEnabled()) {
        button->click();
        return;
    }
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

void TFrameLiteWizard::RefreshScale()
{
    TFrameDisplay::RefreshScale();
    const double scale = LastScale() / 8.0;
    SetFixedWidth(Nearest(WizardSize * scale));
    SetFixedHeight(Nearest(WizardSize * scale));
    FpnlBottom->setFixedHeight(Nearest(BottomHeight * scale));
    FrameResize();
}

void TFrameLiteWizard::ShowPageTop()
{
    FPagesScroll->verticalScrollBar()->setValue(0);
    FPagesScroll->horizontalScrollBar()->setValue(0);
}

void TFrameLiteWizard::FrameResize()
{
    const double scale = LastScale() / 8.0;
    const int height = Nearest(ButtonHeight * scale);
    const int top = Nearest(ButtonTop * scale);
    // Each button as wide as the design has it in this text, or as its
    // caption needs; in a wizard too narrow for that, as its caption needs.
    QPushButton* const all[] = {FbtnCancel1, FbtnPrev1, FbtnNext1};
    int widths[3];
    int least = 4 * LeastButtonMargin;
    int buttons = 0;
    for (int i = 0; i < 3; ++i) {
        least += all[i]->sizeHint().width();
        widths[i] = std::max(Nearest(ButtonWidth * scale), all[i]->sizeHint().width());
        buttons += widths[i];
    }
    FpnlBottom->setMinimumWidth(least);
    if (buttons + 4 * LeastButtonMargin > width()) {
        buttons = 0;
        for (int i = 0; i < 3; ++i) {
            widths[i] = all[i]->sizeHint().width();
            buttons += widths[i];
        }
    }
    const int cancel = widths[0];
    const int prev = widths[1];
    const int next = widths[2];
    const int margin = std::clamp((width() - buttons) / 4, LeastButtonMargin, Nearest(ButtonMargin * scale));
    FbtnCancel1->setGeometry(margin, top, cancel, height);
    FbtnNext1->setGeometry(width() - margin - next, top, next, height);
    FbtnPrev1->setGeometry(width() - 2 * margin - next - prev, top, prev, height);
}
