#pragma once

#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/DateTime.h"

#include <QWidget>

#include <functional>

class QPainter;

// A month grid: a header row of weekday names over the weeks of one month,
// Sunday first, the chosen day highlighted. A press picks a day; the arrow
// keys move a day or a week within the month. Whoever shows it may draw the
// days (OnDrawCell) and listen to the mouse after the grid has acted.
class TMouseCalendar : public QWidget
{
public:
    static constexpr int Columns = 7;
    // The header and up to six weeks.
    static constexpr int Rows = 7;

    explicit TMouseCalendar(QWidget* Parent = nullptr);

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }
    TDateTime CalendarDate() const;
    // Raises OnChange when the date changes.
    void SetCalendarDate(TDateTime Value);
    void SetDate(int AYear, int AMonth, int ADay);
    // The background of the cells.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // The cell of a column and row (row 0 is the header) and the day in
    // it, 0 for the header and the cells outside the month.
    QRect CellRect(int Column, int Row) const;
    int DayAt(int Column, int Row) const;
    // The cell a point lies in; false outside the grid.
    bool CellAt(QPoint At, int& Column, int& Row) const;
    // The cell holding a day of the shown month.
    QRect DayRect(int ADay) const;

    // After the grid has filled a day cell (the chosen one highlighted, in
    // the brush), the handler writes the day. Without a handler the grid
    // writes it.
    std::function<void(QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected)> OnDrawCell;
    std::function<void(QObject* Sender)> OnChange;
    // A key before the grid acts on it: the handler may change Key (0
    // swallows it).
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // Each after the grid's own handling.
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint At)> OnMouseDown;
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint At)> OnMouseMove;
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint At)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Column of the month's first day (Sunday 0).
    int FirstColumn() const;

    int FYear = 2000;
    int FMonth = 1;
    int FDay = 1;
    TColor FColor = clBtnFace;
};
