#pragma once

#include "controls/fields/PopupPanel.h"
#include "core/calendar/DateTime.h"

class QCalendarWidget;

// The grid's month calendar for csDate cells: a click on a day, Enter, or
// leaving the calendar (a press outside it) chooses the day it shows;
// Escape closes it without a choice.
class TFairDateForm : public TcePopupPanel
{
public:
    TFairDateForm();

    QCalendarWidget* MonthCalendar() const { return FCalendar; }
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    // 0 means no limit.
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    void SetOnSelect(TNotifyEvent Handler) { FOnSelect = std::move(Handler); }

    // Keeps the calendar on the screen and shows it.
    void Show() override;
    void Choose();

protected:
    void Leave() override { Choose(); }

private:
    QCalendarWidget* FCalendar;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    TNotifyEvent FOnSelect;
};
