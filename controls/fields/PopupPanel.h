#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <QFrame>

// A panel that floats above its window as a pop-up (a list or a calendar
// dropped from a field) and closes by itself when the user presses a mouse
// button anywhere outside it, switches to another program, or moves the
// focus elsewhere. The press that closes it reaches nothing: it neither
// clicks the control under it nor moves a grid's selection. A press outside
// and the focus moving away are the user leaving the panel (Leave), which a
// picker may take as its choice; switching programs only closes it.
//
// Only one pop-up is open at a time; showing one closes the one before.
// While open, the panel watches the application's mouse presses (its
// "hook"); Hide stops watching and raises OnHide, once per closing, so
// coming back to the program after switching away does not reopen it.
class TcePopupPanel : public QFrame
{
public:
    explicit TcePopupPanel(QWidget* Parent = nullptr);
    ~TcePopupPanel() override;

    // Screen position used by Show.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    void SetLeft(int Value) { FLeft = Value; }
    void SetTop(int Value) { FTop = Value; }

    // Shows the panel at Left, Top and starts watching the mouse.
    virtual void Show();
    // Hides the panel; when it was watching, stops and raises OnHide.
    virtual void Hide();
    // Shows the panel at a point in the client coordinates of Control.
    void PopupAt(const QWidget* Control, int X, int Y);
    // The panel is open and watching.
    bool Hooked() const { return FHooked; }

    void SetOnHide(TNotifyEvent Handler) { FOnHide = std::move(Handler); }

    // The pop-up open now, if any.
    static TcePopupPanel* Current();

protected:
    // The user left the panel: by default it closes, choosing nothing.
    virtual void Leave();
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // A press outside the panel, which the platform hands to an open pop-up,
    // leaves it.
    void mousePressEvent(QMouseEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    // Moves the panel back inside the available screen area: left by its own
    // width past the right edge, up by its own height past the bottom.
    void KeepOnScreen();

private:
    void Unhook(bool Notify);
    bool IsMine(QObject* Object) const;

    int FLeft = 0;
    int FTop = 0;
    bool FHooked = false;
    TNotifyEvent FOnHide;
};
