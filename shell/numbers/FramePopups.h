#pragma once

#include "events/dispose/SaleRule.h"

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;

// The small white panels the numbers plot shows beside a handle after a
// drag or click. Each stays until the user acts (or closes it) and hides
// itself half a second after a choice.
class TNumbersPopup : public QFrame
{
public:
    using TNotify = std::function<void(QObject* Sender)>;

    TNumbersPopup(int Width, int Height, QWidget* Parent);

    // Visible, the hide timer stopped and given Interval ms for next time.
    void ShowFrame(int Interval);
    void HideFrame();
    // Right of the point with a gap of 10, or left of it where it would
    // pass the parent's right edge, or within the parent where neither side
    // has room; above it, but at least 10 from the top.
    // The box first grows past its own size where what it reads needs it.
    void SetPosition(int X, int Y);
    void SetOnClick(TNotify Handler) { FOnClick = std::move(Handler); }

    QLabel* Label1() const { return FLabel1; }
    QToolButton* Image1() const { return FImage1; }
    QTimer* Timer() const { return FTimer; }

protected:
    void RaiseClick();
    QWidget* White() const { return FpnlWhite; }

private:
    const QSize FOwnSize;
    QWidget* FpnlWhite;
    QLabel* FLabel1;
    QToolButton* FImage1;
    QTimer* FTimer;
    TNotify FOnClick;
};

// Asks which animals the sales of a day take: the heaviest, the lightest or
// any.
class TFrameSellFrom : public TNumbersPopup
{
public:
    explicit TFrameSellFrom(QWidget* Parent = nullptr);

    TSaleRuleType RuleType() const { return FRuleType; }
    // A different rule selects its button without raising OnClick.
    void SetRuleType(TSaleRuleType Value);

    QRadioButton* btnTop() const { return FbtnTop; }
    QRadioButton* btnBottom() const { return FbtnBottom; }
    QRadioButton* btnRandom() const { return FbtnRandom; }

    // A radio button chosen: the rule follows it, OnClick is raised, and
    // the panel hides half a second later.
    void ButtonClick(TSaleRuleType Rule);

private:
    void SelectButtons();

    TSaleRuleType FRuleType = rtRandom;
    QRadioButton* FbtnTop;
    QRadioButton* FbtnBottom;
    QRadioButton* FbtnRandom;
};

// Takes the live weight of the purchases of a day. The typed text is read
// half a second after the first change of a burst of typing.
class TFramePurchaseWt : public TNumbersPopup
{
public:
    explicit TFramePurchaseWt(QWidget* Parent = nullptr);

    float Weight() const { return FPurchaseWt; }
    // A different weight is shown in the edit ("0" format, empty for 0)
    // without counting as typing.
    void SetWeight(float Value);

    QLineEdit* edtWt() const { return FedtWt; }
    QTimer* ReadTimer() const { return FTimer1; }

    // The read timer's slot: a weight of at least 10 kg becomes Weight and
    // raises OnClick; less is ignored. Text that is no number is refused
    // with the message that quotes it.
    void ReadWeight();

private:
    void EditChanged();

    float FPurchaseWt = 0;
    bool FSettingText = false;
    QLineEdit* FedtWt;
    QTimer* FTimer1;
};
