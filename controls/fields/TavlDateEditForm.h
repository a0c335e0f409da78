#pragma once

#include "controls/fields/PopupPanel.h"
#include "core/calendar/DateTime.h"

class QCheckBox;
class QLabel;
class QScrollBar;
class TMouseCalendar;

// Lets the owner of a date field colour single days of its calendar.
using TDateFontEvent = std::function<void(QObject* Sender, TDateTime ADate, TControlFont& AFont)>;

// The calendar a date field drops: the month's name and year, the month's
// days, a scroll bar that pages through the months between Min and Max and,
// with a Caption, a check box that switches the date on or off. A day
// clicked within Min..Max, or Enter, chooses; Escape, a press outside or
// leaving the program closes it without a choice.
class TTavlDateEditForm : public TcePopupPanel
{
public:
    explicit TTavlDateEditForm(QWidget* Parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    bool Checked() const;
    void SetChecked(bool Value);
    // The date chosen, or the one the calendar opened on.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value) { FDate = Value; }
    TDateTime Min() const { return FMin; }
    void SetMin(TDateTime Value) { FMin = Value; }
    TDateTime Max() const { return FMax; }
    void SetMax(TDateTime Value) { FMax = Value; }
    // The scroll bar's page is a year, else a month.
    bool YearPaging() const { return FYearPaging; }
    void SetYearPaging(bool Value) { FYearPaging = Value; }
    void SetOnGetDateFont(TDateFontEvent Handler) { FOnGetDateFont = std::move(Handler); }
    // The user chose a date (a day in range, or Enter) before it closed.
    bool Chosen() const { return FChosen; }

    TMouseCalendar* PopupCalendar() const { return FCalendar; }
    QLabel* DateLabel() const { return FLabel; }
    QScrollBar* DateScrollBar() const { return FScrollBar; }
    QCheckBox* CheckBox() const { return FCheckBox; }

    // Lays the window out for its caption, sets the scroll bar to the
    // months from Min to Max and shows the calendar on Date.
    void Show() override;
    // Closes the window, with the calendar's date as Date when Choose.
    void Close(bool Choose);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The first and last month the scroll bar reaches.
    QDate FirstMonth() const;
    QDate LastMonth() const;
    // The keys of the calendar before it acts on them.
    void CalendarKey(int& Key);
    void CalendarChanged();
    void ScrollTo(int Position);
    void CalendarMouseUp(QPoint At);
    void DrawDay(QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected);
    bool InRange(TDateTime Value) const;

    QLabel* FLabel;
    TMouseCalendar* FCalendar;
    QScrollBar* FScrollBar;
    QCheckBox* FCheckBox;
    QString FCaption;
    TDateTime FDate = 0;
    TDateTime FMin = 0;
    TDateTime FMax = 0;
    bool FYearPaging = true;
    bool FChosen = false;
    bool FSyncing = false;
    TDateFontEvent FOnGetDateFont;
};
