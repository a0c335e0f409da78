#pragma once

#include "controls/fields/EditPanel.h"

#include <QLineEdit>

#include <functional>

class QKeyEvent;

// The borderless single-line edit inside the number and text fields. It
// hands its keys, focus changes and clicks to the field that owns it before
// (keys) or after (the rest) its own handling.
class TFieldEdit : public QLineEdit
{
public:
    explicit TFieldEdit(QWidget* Parent);

    // Takes the field's colours and font and the value's rectangle moved in
    // by two more on the left and top; shown only while the field is
    // editable.
    void PlaceIn(const TEditPanel& Panel);

    // A key pressed: the handler may change the key code (0 swallows it).
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // A character typed: the handler may replace it (a null one swallows
    // it). Control characters other than backspace and Enter are not
    // offered, so that the edit's own shortcuts keep working.
    std::function<void(QChar& Key, Qt::KeyboardModifiers Shift)> OnKeyPress;
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    std::function<void()> OnEnter;
    // Focus moving to another control of the window, not the window losing
    // the activation or a pop-up opening.
    std::function<void()> OnExit;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};
