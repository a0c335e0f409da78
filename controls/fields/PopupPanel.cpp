#include "controls/fields/PopupPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// The one pop-up open; a new one closes it.
QPointer<TcePopupPanel>& CurrentPopup()
{
    static QPointer<TcePopupPanel> current;
    return current;
}

// The presses that close a pop-up when they land outside it: any button
// going down or double-clicking, and anything on a window's frame. Releases
// and moves inside windows pass, so that a drag started before the pop-up
// opened can end.
bool IsPress(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

TcePopupPanel::TcePopupPanel(QWidget* Parent) : QFrame(Parent, Qt::Popup | Qt::FramelessWindowHint)
{
    // The press that closes the pop-up is not passed on to the widget under
    // the mouse.
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    resize(160, 160);
}

TcePopupPanel::~TcePopupPanel()
{
    // Closing with the control is no choice and tells nobody.
    FOnHide = nullptr;
    Unhook(false);
}

TcePopupPanel* TcePopupPanel::Current()
{
    return CurrentPopup().data();
}

void TcePopupPanel::Show()
{
    if (TcePopupPanel* open = Current(); open && open != this)
        open->Hide();
    move(FLeft, FTop);
    show();
    raise();
    if (!FHooked) {
        FHooked = true;
        qApp->installEventFilter(this);
        // Looked at once the event that moved the focus is done: a press
        // outside moves the focus before it reaches the watch, which must
        // still swallow it.
        connect(
            qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* Now) {
                QWidget* focus = QApplication::focusWidget();
                if (FHooked && Now && focus && !IsMine(focus))
                    Leave();
            },
            Qt::QueuedConnection);
    }
    CurrentPopup() = this;
}

void TcePopupPanel::Hide()
{
    if (isVisible())
        hide();
    Unhook(true);
}

void TcePopupPanel::PopupAt(const QWidget* Control, int X, int Y)
{
    const QPoint at = Control ? Control->mapToGlobal(QPoint(X, Y)) : QPoint(X, Y);
    FLeft = at.x();
    FTop = at.y();
    Show();
}

void TcePopupPanel::Unhook(bool Notify)
{
    if (!FHooked)
        return;
    FHooked = false;
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (CurrentPopup() == this)
        CurrentPopup() = nullptr;
    if (Notify && FOnHide)
        FOnHide(this);
}

bool TcePopupPanel::IsMine(QObject* Object) const
{
    // Across windows too: a menu that a child of the panel drops is part of
    // the panel.
    if (auto* widget = qobject_cast<QWidget*>(Object)) {
        for (; widget; widget = widget->parentWidget()) {
            if (widget == this)
                return true;
        }
        return false;
    }
    if (auto* window = qobject_cast<QWindow*>(Object)) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window)
                return IsMine(widget);
        }
        return false;
    }
    return true;
}

bool TcePopupPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!FHooked)
        return false;
    if (IsPress(Event->type()) && !IsMine(Watched)) {
        Leave();
        return true;
    }
    if (Watched == qApp) {
        if (Event->type() == QEvent::ApplicationDeactivate)
            Hide();
        else if (Event->type() == QEvent::ApplicationStateChange &&
                 static_cast<QApplicationStateChangeEvent*>(Event)->applicationState() !=
                     Qt::ApplicationActive)
            Hide();
    }
    return false;
}

void TcePopupPanel::Leave()
{
    Hide();
}

void TcePopupPanel::mousePressEvent(QMouseEvent* Event)
{
    if (rect().contains(Event->position().toPoint())) {
        QFrame::mousePressEvent(Event);
        return;
    }
    Event->accept();
    if (FHooked)
        Leave();
    else
        Hide();
}

void TcePopupPanel::hideEvent(QHideEvent* Event)
{
    QFrame::hideEvent(Event);
    Unhook(true);
}

void TcePopupPanel::KeepOnScreen()
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(FLeft, FTop));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableVirtualGeometry();
    if (FLeft + width() - 1 > area.right())
        FLeft -= width();
    if (FTop + height() - 1 > area.bottom())
        FTop -= height();
    move(FLeft, FTop);
}
