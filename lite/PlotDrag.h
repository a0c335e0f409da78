#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QString;
class QWidget;
class TUndoObject;

// The drags on a Lite graph's plot panel that edit one object of the farm.
// The panel's press (which gives it the focus), its moves (with whether the
// left button is held) and its release reach the view's handlers guarded,
// so that a failing handler becomes a message. Begin makes the undo step
// "Edit Plot for " + Name and holds the object's changes until End: a drag
// is one undo step and one change, heard at the release.
class TPlotDrag : public QObject
{
public:
    struct THandlers
    {
        std::function<void(QPoint At)> Press;
        std::function<void(QPoint At, bool Down)> Move;
        std::function<void()> Release;
    };

    // Watches Panel while it lives, the mouse's moves too; the view that owns it keeps it no
    // longer than its handlers and the panel.
    TPlotDrag(QWidget& Panel, THandlers Handlers);
    ~TPlotDrag() override;

    void Begin(TUndoObject& Object, const QString& Name);
    // Lets the object's changes out; whether a drag held it.
    bool End();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& FPanel;
    THandlers FHandlers;
    TUndoObject* FHeld = nullptr;
};
