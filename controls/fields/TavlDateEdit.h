#pragma once

#include "controls/fields/TavlDateEditForm.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

class QTimer;
class TTavlDateEdit;

// The button at the right end of a date field: its click drops the
// calendar.
class TDateButton : public QToolButton
{
public:
    explicit TDateButton(TTavlDateEdit* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// The field every date is entered in: it shows Date in Format, reads a date
// typed as free text ("1st Jan 2014", "5/13", "010513") when the user leaves
// it, and drops a calendar from its button or the Down key.
//
// Views listen to OnChange and read Date there: it comes at every change of
// the text (each keystroke too, while Date still holds the old date) and
// whenever Date changes, so a typed date reaches the view when it is
// committed (on Enter, on leaving the field or opening the calendar). Text
// that is not a date ("31 Feb 2025"), or a day outside Min..Max, is
// refused with the message that quotes it:
// the date stays, its text comes back, and the user is back in the field
// with that text selected (ReturnToRefusedField). Only a day picked in the
// calendar, or Enter there, changes the date; closing it otherwise leaves
// date and text as they were.
class TTavlDateEdit : public QLineEdit
{
public:
    explicit TTavlDateEdit(QWidget* Parent = nullptr);
    ~TTavlDateEdit() override;

    // 0 means no date (an empty text). A date outside Min..Max is replaced by the nearer
    // limit. A field being typed into keeps its text, to be read on leaving (UnreadTyping.h).
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);
    // The check box caption of the calendar; empty means the date cannot be
    // switched off.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    // The date is switched on (with a Caption).
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    // A date picture ("dd mmm yy"); the program's short date format by
    // default.
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& Value) { FFormat = Value; }
    // Limits; 0 means none. 1 January 1950 to 31 December 2049 by default.
    TDateTime Min() const { return FMin; }
    void SetMin(TDateTime Value) { FMin = Value; }
    TDateTime Max() const { return FMax; }
    void SetMax(TDateTime Value) { FMax = Value; }
    // Why the limits are what they are, said after the message of a day
    // refused for them ("lambs are weaned ..."); empty for nothing more.
    void SetLimitsReason(const QString& Value) { FLimitsReason = Value; }
    bool YearPaging() const { return FYearPaging; }
    void SetYearPaging(bool Value) { FYearPaging = Value; }
    // Nothing can be typed or picked.
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    // Nothing can be typed; the calendar can be used.
    bool SelectOnly() const { return FSelectOnly; }
    void SetSelectOnly(bool Value);

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    void SetOnExit(TNotifyEvent Handler) { FOnExit = std::move(Handler); }
    void SetOnDropDown(TNotifyEvent Handler) { FOnDropDown = std::move(Handler); }
    void SetOnGetDateFont(TDateFontEvent Handler) { FOnGetDateFont = std::move(Handler); }

    // Reads the text typed since the date was shown, as leaving the field
    // does: false when it is refused, or was refused just now and the user
    // is not back in it yet (ReturningToRefusedField). A wizard reads its
    // dates so before it moves on.
    bool Commit();

    // Opens the calendar below the field (above it near the screen's
    // bottom); does nothing for 250 ms after the last one closed, so that
    // the press on the button that closed it does not open it again.
    void DropDown();
    TDateButton* Button() const { return FButton; }
    // The calendar while it is open.
    TTavlDateEditForm* Popup() const { return FPopup.data(); }
    bool Closing() const { return FClosing; }
    // The end of the 250 ms after the calendar closed: the date it gave is
    // set.
    void ClosingTimeout();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    // Sets the date typed; a text that is no date is refused. False when
    // refused.
    bool ReadTypedDate();
    void PlaceButton();
    void UpdateButton();
    void PopupClosed();
    QString ShownText() const;
    void RaiseChange();

    TDateButton* FButton;
    QString FCaption;
    bool FChecked = false;
    QString FFormat;
    TDateTime FDate = 0;
    TDateTime FNewDate = 0;
    TDateTime FMax;
    TDateTime FMin;
    QString FLimitsReason;
    bool FSelectOnly = false;
    QPointer<TTavlDateEditForm> FPopup;
    bool FClosing = false;
    bool FYearPaging = true;
    QTimer* FTimer;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnExit;
    TNotifyEvent FOnDropDown;
    TDateFontEvent FOnGetDateFont;
};
