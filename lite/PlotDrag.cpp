/*
 * Filters the plot panel's mouse events into the view's three handlers and swallows the ones it
 * handles, so the panel's own mouse code does not run for them. Between Begin and End the edited
 * object stays suspended and FHeld points to it without owning it, so the object must outlive the
 * drag.
 */
#include "lite/PlotDrag.h"

#include "core/undo/UndoLog.h"
#include "core/undo/UndoObject.h"
#include "shell/main/Guard.h"

#include <QMouseEvent>
#include <QWidget>

TPlotDrag::TPlotDrag(QWidget& Panel, THandlers Handlers) : FPanel(Panel), FHandlers(std::move(Handlers))
{
    // The hover shows where a drag would take hold; a click takes the keys.
    FPanel.setMouseTracking(true);
    FPanel.setFocusPolicy(Qt::ClickFocus);
    FPanel.installEventFilter(this);
}

TPlotDrag::~TPlotDrag()
{
    FPanel.removeEventFilter(this);
    // A view closed in mid-drag must not leave the object suspended.
    End();
}

void TPlotDrag::Begin(TUndoObject& Object, const QString& Name)
{
    Object.SaveSnapshot();
    UndoLog.Add(QStringLiteral("Edit Plot for ") + Name);
    Object.SaveSnapshot();
    Object.SetSuspended(true);
    FHeld = &Object;
}

bool TPlotDrag::End()
{
    // FHeld is cleared before the changes go out, so an End reached again from there finds nothing
    // held and returns false.
    TUndoObject* held = FHeld;
    FHeld = nullptr;
    if (held)
        held->SetSuspended(false);
    return held != nullptr;
}

bool TPlotDrag::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &FPanel)
        return QObject::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
        FPanel.setFocus();
        RunGuarded([this, at] { FHandlers.Press(at); });
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        const QPoint at = mouse->position().toPoint();
        // In a move event button() is always NoButton; buttons() tells what is held.
        const bool down = mouse->buttons() & Qt::LeftButton;
        RunGuarded([this, at, down] { FHandlers.Move(at, down); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        RunGuarded([this] { FHandlers.Release(); });
        return true;
    default:
        return QObject::eventFilter(Watched, Event);
    }
}
