/*
 * Builds small framed panels that float over a parent widget, one taking a choice of sale rule and
 * one taking a weight. The base class owns the close button, the hide timer, the placement and the
 * handler; the derived classes add their inputs to its white inner panel. User input is stored
 * first and then reported through RaiseClick, while the public setters change the shown value
 * without reporting it. A click on a rule also starts the hide timer, whereas the weight panel
 * starts it on Enter only and reads its text on a second timer.
 */
#include "shell/numbers/FramePopups.h"

#include "controls/fields/FieldKind.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"
#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The given size is kept in FOwnSize as the smallest size, which SetPosition later grows from.
TNumbersPopup::TNumbersPopup(int Width, int Height, QWidget* Parent)
    : QFrame(Parent), FOwnSize(Width, Height), FpnlWhite(new QWidget(this)), FLabel1(new QLabel(FpnlWhite)),
      FImage1(new QToolButton(FpnlWhite)), FTimer(new QTimer(this))
{
    setFixedSize(Width, Height);
    setObjectName(QStringLiteral("pnlBlack"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setStyleSheet(QStringLiteral("QFrame#pnlBlack { background: white; border: 1px solid black; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(FpnlWhite);
    FpnlWhite->setObjectName(QStringLiteral("pnlWhite"));
    FpnlWhite->setAutoFillBackground(true);
    QPalette palette = FpnlWhite->palette();
    palette.setColor(QPalette::Window, Qt::white);
    FpnlWhite->setPalette(palette);
    // Derived constructors cast this layout back to QVBoxLayout to append their rows, so its type
    // must stay the same.
    auto* layout = new QVBoxLayout(FpnlWhite);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(1);
    auto* top = new QHBoxLayout;
    FLabel1->setObjectName(QStringLiteral("Label1"));
    top->addWidget(FLabel1, 1);
    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setText(QStringLiteral("\u00d7"));
    FImage1->setAutoRaise(true);
    FImage1->setFixedSize(16, 16);
    FImage1->setToolTip(QStringLiteral("Close"));
    top->addWidget(FImage1);
    layout->addLayout(top);
    connect(FImage1, &QToolButton::clicked, this, [this] { HideFrame(); });
    FTimer->setObjectName(QStringLiteral("FTimer"));
    // The timer is only prepared here. ShowFrame does not start it either, so a panel stays open
    // until a derived class starts the countdown.
    FTimer->setInterval(3000);
    connect(FTimer, &QTimer::timeout, this, [this] { HideFrame(); });
    hide();
}

// Showing a panel again cancels a hide still pending from an earlier choice. Interval is only
// stored, and the derived classes replace it with 500 when they start the timer.
void TNumbersPopup::ShowFrame(int Interval)
{
    show();
    raise();
    FTimer->stop();
    FTimer->setInterval(Interval);
}

// The timer repeats by default, so it is stopped here. A weight reading pending on FTimer1 is not
// cancelled and still takes place after the panel is hidden.
void TNumbersPopup::HideFrame()
{
    FTimer->stop();
    hide();
}

void TNumbersPopup::SetPosition(int X, int Y)
{
    // The day and its question read whole at a larger text size. The
    // layouts learn of a new text only at their next layout: they are laid
    // out afresh first.
    FpnlWhite->layout()->invalidate();
    FpnlWhite->layout()->activate();
    // The outer layout drops its cached size too, otherwise sizeHint below could still answer for
    // the previous text.
    layout()->invalidate();
    // Growth starts from FOwnSize and not from the current size, so a panel enlarged for a long
    // text shrinks again for a short one.
    setFixedSize(FOwnSize.expandedTo(sizeHint()));
    // With X 100, a width of 163 and a parent 250 wide, the right side would end at 273, the left
    // side would start at -73, and the panel ends up at 87.
    int left = X + 10;
    if (parentWidget() && left + width() > parentWidget()->width()) {
        left = X - width() - 10;
        // Where neither side has room, over the point, within the parent.
        if (left < 0)
            left = std::max(0, parentWidget()->width() - width());
    }
    // With Y 50 and a height of 87 the sum gives -47, so the top becomes 10.
    const int top = std::max(Y - height() - 10, 10);
    move(left, top);
}

void TNumbersPopup::RaiseClick()
{
    if (FOnClick)
        FOnClick(this);
}

TFrameSellFrom::TFrameSellFrom(QWidget* Parent)
    : TNumbersPopup(163, 87, Parent),
      FbtnTop(new QRadioButton(QStringLiteral("the heaviest animals"), White())),
      FbtnBottom(new QRadioButton(QStringLiteral("the lightest animals"), White())),
      FbtnRandom(new QRadioButton(QStringLiteral("at random"), White()))
{
    setObjectName(QStringLiteral("FrameSellFrom"));
    Label1()->setText(QStringLiteral("Selling:"));
    // The cast relies on the base constructor having given the white panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(White()->layout());
    const std::pair<QRadioButton*, TSaleRuleType> buttons[] = {
        {FbtnTop, rtAboveWt}, {FbtnBottom, rtBelowWt}, {FbtnRandom, rtRandom}};
    for (const auto& [button, rule] : buttons) {
        button->setObjectName(button == FbtnTop      ? QStringLiteral("btnTop")
                              : button == FbtnBottom ? QStringLiteral("btnBottom")
                                                     : QStringLiteral("btnRandom"));
        layout->addWidget(button);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const TSaleRuleType choice = rule;
        // Qt emits clicked for the user's action but not for setChecked, so SelectButtons does not
        // lead back into ButtonClick.
        connect(button, &QRadioButton::clicked, this,
                [this, choice] { RunGuarded([&] { ButtonClick(choice); }); });
    }
    SelectButtons();
}

void TFrameSellFrom::SetRuleType(TSaleRuleType Value)
{
    if (Value == FRuleType)
        return;
    FRuleType = Value;
    SelectButtons();
}

void TFrameSellFrom::SelectButtons()
{
    for (QRadioButton* button : {FbtnTop, FbtnBottom, FbtnRandom}) {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    // Any rule other than rtAboveWt and rtBelowWt shows as random.
    QRadioButton* chosen = FRuleType == rtAboveWt   ? FbtnTop
                           : FRuleType == rtBelowWt ? FbtnBottom
                                                    : FbtnRandom;
    const QSignalBlocker blocker(chosen);
    chosen->setChecked(true);
}

// The countdown and the new rule are in place before the handler runs, so it reads the new
// RuleType. Clicking the rule already chosen reports it again.
void TFrameSellFrom::ButtonClick(TSaleRuleType Rule)
{
    Timer()->setInterval(500);
    Timer()->start();
    FRuleType = Rule;
    SelectButtons();
    RaiseClick();
}

TFramePurchaseWt::TFramePurchaseWt(QWidget* Parent)
    : TNumbersPopup(163, 53, Parent), FedtWt(new QLineEdit(White())), FTimer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FramePurchaseWt"));
    Label1()->setText(QStringLiteral("Purchase Weight:"));
    auto* row = new QHBoxLayout;
    FedtWt->setObjectName(QStringLiteral("edtWt"));
    SetFieldKind(*FedtWt, qkLiveWeight);
    FedtWt->setFixedWidth(60);
    row->addWidget(FedtWt);
    auto* kg = new QLabel(QStringLiteral("kg"), White());
    kg->setObjectName(QStringLiteral("Label2"));
    row->addWidget(kg);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(White()->layout())->addLayout(row);
    FTimer1->setObjectName(QStringLiteral("FTimer1"));
    FTimer1->setInterval(500);
    connect(FTimer1, &QTimer::timeout, this, [this] { RunGuarded([this] { ReadWeight(); }); });
    // textChanged also fires for setText from code, which is why EditChanged looks at
    // FSettingText.
    connect(FedtWt, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    // Enter only schedules the hiding. The number itself is read by FTimer1, which the typing has
    // started.
    connect(FedtWt, &QLineEdit::returnPressed, this, [this] {
        Timer()->setInterval(500);
        Timer()->start();
    });
}

void TFramePurchaseWt::SetWeight(float Value)
{
    if (Value == FPurchaseWt)
        return;
    FPurchaseWt = Value;
    // setText emits textChanged before it returns, so the flag has to be raised around the call.
    FSettingText = true;
    // Only the text is rounded: 312.6 shows as 313 while Weight still returns 312.6.
    FedtWt->setText(Value == 0 ? QString() : QString::number(std::lround(Value)));
    FSettingText = false;
}

// With changes at 0 and 300 ms the text is read once, at about 500 ms, and holds both.
void TFramePurchaseWt::EditChanged()
{
    // A timer already running keeps its countdown: the text is read half a
    // second after the first change of a burst.
    if (!FSettingText && !FTimer1->isActive())
        FTimer1->start();
}

void TFramePurchaseWt::ReadWeight()
{
    // The timer repeats, so it is stopped before any of the early returns below.
    FTimer1->stop();
    const QString text = FedtWt->text().trimmed();
    // An emptied edit keeps this 0, falls under the limit of 10 and leaves the stored weight
    // alone.
    double value = 0;
    if (!text.isEmpty()) {
        try {
            value = ReadTypedNumber(text, KindLimits(qkLiveWeight));
        } catch (const EConvertError& error) {
            // The weight the purchases have stands, and so does its text.
            FSettingText = true;
            FedtWt->setText(FPurchaseWt == 0 ? QString() : QString::number(std::lround(FPurchaseWt)));
            FSettingText = false;
            UserInterface().ShowMessage(error.Message());
            return;
        }
    }
    // A weight below 10 kg is one still being typed.
    if (value < 10)
        return;
    // A pause after the 4 of 450 gives 4 and goes no further than the test above. The weight is
    // stored before the handler is called, and the handler is called even when the weight has not
    // changed.
    SetWeight(static_cast<float>(value));
    RaiseClick();
}
