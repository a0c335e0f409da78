#pragma once

#include "controls/plot/PlotTypes.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QImage;

// A mouse button pressed or released at a point of a panel.
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;

// What the chart panels share: their colour and bevels, the mouse and key
// events a view hooks, and the guard that keeps a failing handler's
// exception inside the panel (its message is shown once the event is
// over).
class TChartPanel : public QWidget
{
public:
    explicit TChartPanel(int DefaultHeight, QWidget* Parent = nullptr);
    ~TChartPanel() override;

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);

    void SetOnClick(TNotifyEvent Handler) { FOnClick = std::move(Handler); }
    void SetOnDblClick(TNotifyEvent Handler) { FOnDblClick = std::move(Handler); }
    void SetOnEnter(TNotifyEvent Handler) { FOnEnter = std::move(Handler); }
    void SetOnExit(TNotifyEvent Handler) { FOnExit = std::move(Handler); }
    void SetOnKeyDown(TKeyEvent Handler) { FOnKeyDown = std::move(Handler); }
    void SetOnKeyUp(TKeyEvent Handler) { FOnKeyUp = std::move(Handler); }
    void SetOnKeyPress(TKeyPressEvent Handler) { FOnKeyPress = std::move(Handler); }
    void SetOnMouseDown(TMouseEvent Handler) { FOnMouseDown = std::move(Handler); }
    void SetOnMouseMove(TMouseMoveEvent Handler) { FOnMouseMove = std::move(Handler); }
    void SetOnMouseUp(TMouseEvent Handler) { FOnMouseUp = std::move(Handler); }

    QSize sizeHint() const override;

    // A JPEG of the image at quality 80.
    static QByteArray EncodeJPEG(const QImage& Image);

protected:
    // The panel's colour over the rectangle, then its bevels.
    void PaintBackground(QPainter& Canvas, const QRect& Rect) const;
    // Runs a handler; a failure is reported rather than passed on to Qt.
    template<class F> void Guarded(F&& Handler)
    {
        try {
            Handler();
            FErrors.Clear();
        } catch (...) {
            FErrors.Report(this, std::current_exception());
        }
    }

    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    int FDefaultHeight;
    TColor FColor = clBtnFace;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    bool FPressed = false;
    THandlerErrors FErrors;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
};
