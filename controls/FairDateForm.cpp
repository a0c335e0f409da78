/*
 * Shows Qt's month calendar in a popup panel and reports the day picked. A click or activation
 * goes to Choose, which hides the panel and then calls the select handler; the handler can read
 * the day through Date(). Dates and limits are turned from TDateTime to QDate on the way in, and
 * the selected day back on the way out.
 */
#include "controls/FairDateForm.h"

#include <QCalendarWidget>

namespace {

// The platform's calendar holds any date of the years a farm can hold.
const QDate FirstDay(1, 1, 1);
const QDate LastDay(9999, 12, 31);

} // namespace

TFairDateForm::TFairDateForm()
{
    setFrameStyle(QFrame::NoFrame);
    setFont(ArialFont(8));
    FCalendar = new QCalendarWidget(this);
    FCalendar->setFirstDayOfWeek(Qt::Sunday);
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    FCalendar->setGridVisible(false);
    FCalendar->setDateRange(FirstDay, LastDay);
    const QSize size = FCalendar->sizeHint().expandedTo(QSize(180, 155));
    FCalendar->setGeometry(0, 0, size.width(), size.height());
    resize(size);
    setFocusProxy(FCalendar);
    QObject::connect(FCalendar, &QCalendarWidget::clicked, this, [this] { Choose(); });
    QObject::connect(FCalendar, &QCalendarWidget::activated, this, [this] { Choose(); });
}

TDateTime TFairDateForm::Date() const
{
    return DateTimeFromDate(FCalendar->selectedDate());
}

void TFairDateForm::SetDate(TDateTime Value)
{
    FCalendar->setSelectedDate(DateOf(Value));
}

void TFairDateForm::SetMinDate(TDateTime Value)
{
    FMinDate = Value;
    // Zero or less lifts the limit by putting the earliest day back to 1 January of year 1.
    FCalendar->setMinimumDate(Value > 0 ? DateOf(Value) : FirstDay);
}

void TFairDateForm::SetMaxDate(TDateTime Value)
{
    FMaxDate = Value;
    FCalendar->setMaximumDate(Value > 0 ? DateOf(Value) : LastDay);
}

void TFairDateForm::Show()
{
    KeepOnScreen();
    TcePopupPanel::Show();
    FCalendar->setFocus(Qt::PopupFocusReason);
}

void TFairDateForm::Choose()
{
    // A double click chooses once.
    if (!isVisible())
        return;
    // Hiding comes before the handler, so a second signal from the same double click stops at the
    // check above.
    Hide();
    if (FOnSelect)
        FOnSelect(this);
}
