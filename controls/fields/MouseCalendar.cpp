/*
 * Shows one month as a grid with the weekday names in row 0 and the days below, and moves the
 * chosen day by mouse click or arrow key. Both ways end in SetDate, which checks the date, stores
 * it, repaints and calls OnChange. DayAt turns a cell into a day and DayRect a day into its cell;
 * both count from FirstColumn and have to change together.
 */
#include "controls/fields/MouseCalendar.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TMouseCalendar::TMouseCalendar(QWidget* Parent) : QWidget(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(ArialFont(8));
    setMouseTracking(true);
}

TDateTime TMouseCalendar::CalendarDate() const
{
    return EncodeDate(FYear, FMonth, FDay);
}

void TMouseCalendar::SetCalendarDate(TDateTime Value)
{
    const QDate date = DateOf(Value);
    SetDate(date.year(), date.month(), date.day());
}

void TMouseCalendar::SetDate(int AYear, int AMonth, int ADay)
{
    const int days = DaysInMonth(AYear, AMonth);
    // Checked before the clamp, which is undefined when its upper bound of 0 days lies below 1.
    if (days == 0 || AYear < 1 || AYear > 9999)
        return;
    // A day past the month's end becomes its last: 31 in a month of 30 days gives 30.
    ADay = std::clamp(ADay, 1, days);
    if (AYear == FYear && AMonth == FMonth && ADay == FDay)
        return;
    FYear = AYear;
    FMonth = AMonth;
    FDay = ADay;
    update();
    // Called once the new date is stored, so a handler that reads CalendarDate gets it. Setting
    // the same date again calls nothing.
    if (OnChange)
        OnChange(this);
}

void TMouseCalendar::SetColor(TColor Value)
{
    FColor = Value;
    update();
}

int TMouseCalendar::FirstColumn() const
{
    // Qt counts Monday as 1 and Sunday as 7, so over seven columns the remainder puts Sunday in
    // column 0.
    return QDate(FYear, FMonth, 1).dayOfWeek() % Columns;
}

QRect TMouseCalendar::CellRect(int Column, int Row) const
{
    // Both edges are worked out from the full width, so neighbours meet without gaps and the spare
    // pixels are spread: at width 100, column 0 is 0 to 14 and column 6 is 85 to 100.
    const int left = Column * width() / Columns;
    const int right = (Column + 1) * width() / Columns;
    const int top = Row * height() / Rows;
    const int bottom = (Row + 1) * height() / Rows;
    return QRect(left, top, right - left, bottom - top);
}

int TMouseCalendar::DayAt(int Column, int Row) const
{
    if (Row < 1 || Row >= Rows || Column < 0 || Column >= Columns)
        return 0;
    // In a month that starts on a Wednesday (FirstColumn 3), row 1 column 3 gives 1, and column 2
    // gives 0, a blank cell.
    const int day = (Row - 1) * Columns + Column - FirstColumn() + 1;
    return day >= 1 && day <= DaysInMonth(FYear, FMonth) ? day : 0;
}

bool TMouseCalendar::CellAt(QPoint At, int& Column, int& Row) const
{
    if (!rect().contains(At))
        return false;
    Column = std::clamp(At.x() * Columns / std::max(width(), 1), 0, Columns - 1);
    Row = std::clamp(At.y() * Rows / std::max(height(), 1), 0, Rows - 1);
    return true;
}

QRect TMouseCalendar::DayRect(int ADay) const
{
    if (ADay < 1 || ADay > DaysInMonth(FYear, FMonth))
        return QRect();
    // In that same month day 10 has index 12, which is column 5 of row 2.
    const int index = FirstColumn() + ADay - 1;
    return CellRect(index % Columns, 1 + index / Columns);
}

void TMouseCalendar::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), ColorToQColor(FColor));
    const QLocale locale;
    canvas.setPen(ColorToQColor(clBtnText));
    for (int column = 0; column < Columns; ++column) {
        // Sunday is day 7 of Qt's week.
        const int weekday = column == 0 ? 7 : column;
        canvas.drawText(CellRect(column, 0), Qt::AlignCenter, locale.dayName(weekday, QLocale::ShortFormat));
    }
    const int days = DaysInMonth(FYear, FMonth);
    for (int day = 1; day <= days; ++day) {
        const QRect cell = DayRect(day);
        const int index = FirstColumn() + day - 1;
        const bool selected = day == FDay;
        const QColor fill = ColorToQColor(selected ? clHighlight : FColor);
        // Whatever OnDrawCell does to the painter is undone before the next day. It finds the cell
        // filled already and draws the day's number itself.
        canvas.save();
        canvas.setBrush(fill);
        canvas.fillRect(cell, fill);
        if (OnDrawCell) {
            OnDrawCell(canvas, index % Columns, 1 + index / Columns, cell, selected);
        } else {
            canvas.setPen(ColorToQColor(selected ? clHighlightText : clWindowText));
            canvas.drawText(cell, Qt::AlignCenter, QString::number(day));
        }
        canvas.restore();
    }
}

void TMouseCalendar::mousePressEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    int column = 0;
    int row = 0;
    if (Event->button() == Qt::LeftButton && CellAt(at, column, row)) {
        if (const int day = DayAt(column, row))
            SetDate(FYear, FMonth, day);
    }
    // Runs for any button and after the date has moved, so the handler sees the day just clicked.
    if (OnMouseDown)
        OnMouseDown(Event->button(), Event->modifiers(), at);
}

void TMouseCalendar::mouseMoveEvent(QMouseEvent* Event)
{
    // Mouse tracking is on, so this runs with no button held as well.
    if (OnMouseMove)
        OnMouseMove(Qt::NoButton, Event->modifiers(), Event->position().toPoint());
}

void TMouseCalendar::mouseReleaseEvent(QMouseEvent* Event)
{
    if (OnMouseUp)
        OnMouseUp(Event->button(), Event->modifiers(), Event->position().toPoint());
}

void TMouseCalendar::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (OnKeyDown) {
        OnKeyDown(key, Event->modifiers());
        if (key == 0) {
            Event->accept();
            return;
        }
    }
    int step = 0;
    // The code the handler left in key is the one acted on, so a handler can turn another key into
    // an arrow.
    switch (key) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -Columns;
        break;
    case Qt::Key_Down:
        step = Columns;
        break;
    default:
        QWidget::keyPressEvent(Event);
        return;
    }
    // The cursor stays within the month.
    const int day = FDay + step;
    // Down from 28 in a month of 30 days would be 35, so the day stays; the key is accepted all
    // the same and does not go on to the parent.
    if (day >= 1 && day <= DaysInMonth(FYear, FMonth))
        SetDate(FYear, FMonth, day);
    Event->accept();
}
