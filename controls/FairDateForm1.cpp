/*
 * Draws a one-month date picker by hand and turns presses on it into a date. The setters store
 * their value and call Layout, which works out the rectangles that can be pressed; mousePressEvent
 * tests those same rectangles, and paintEvent draws the month to match. Moving by a month or
 * picking a day goes through SetDate, which applies the limits, and a choice ends in Choose, which
 * hides the picker before it calls the handler.
 */
#include "controls/FairDateForm1.h"

#include "core/calendar/DateText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

constexpr int Columns = 7;
constexpr int Rows = 8;
// Row 0 holds the check box, row 1 the month and its arrows, row 2 the
// day letters, rows 3 to 7 the days.
constexpr int FirstDayRow = 3;

// Right and Bottom are the grid lines past the cell, while QRect's corner is its last pixel, hence
// the -1. Neighbouring cells so share no pixel.
QRect DateCellEdges(int Left, int Top, int Right, int Bottom)
{
    return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}

} // namespace

TFairDateForm1::TFairDateForm1()
{
    setFrameStyle(QFrame::NoFrame);
    setFont(ArialFont(8));
    resize(160, 130);
}

int TFairDateForm1::X(int Column) const
{
    // Multiplying before dividing puts the last line on the edge itself: at width 160, column 7
    // gives 7 * 160 / 7 = 160, with no rounding error carried from column to column.
    return Nearest(Column * width() / static_cast<double>(Columns));
}

int TFairDateForm1::Y(int Row) const
{
    return Nearest(Row * height() / static_cast<double>(Rows));
}

QRect TFairDateForm1::Cell(int Column, int Row) const
{
    return DateCellEdges(X(Column), Y(Row), X(Column + 1), Y(Row + 1));
}

void TFairDateForm1::SetCaption(const QString& Value)
{
    FCaption = Value;
    Layout();
}

void TFairDateForm1::SetChecked(bool Value)
{
    FChecked = Value;
    Layout();
}

void TFairDateForm1::SetMinDate(TDateTime Value)
{
    FMinDate = Value;
    Layout();
}

void TFairDateForm1::SetMaxDate(TDateTime Value)
{
    FMaxDate = Value;
    Layout();
}

// The limits are applied here alone: SetMinDate and SetMaxDate lay the picker out again but leave
// the date held as it is. The upper limit is tested last, so it wins if the two cross.
void TFairDateForm1::SetDate(TDateTime Value)
{
    if (FMinDate > 0 && Value < FMinDate)
        Value = FMinDate;
    if (FMaxDate > 0 && Value > FMaxDate)
        Value = FMaxDate;
    FDate = Value;
    const QDate date = DateOf(Value);
    FYear = date.year();
    FMonth = date.month();
    FDay = date.day();
    Layout();
}

TDateTime TFairDateForm1::FirstOfMonth() const
{
    return EncodeDate(FYear, FMonth, 1);
}

bool TFairDateForm1::DayAllowed(int Day) const
{
    const TDateTime date = EncodeDate(FYear, FMonth, Day);
    // Days are encoded at midnight, so a lower limit with a time of day is floored to let its own
    // day in: with a limit of 100.5, day 100 is allowed. The upper limit needs no rounding: with
    // 200.5, day 200 passes and 201 does not.
    return !(FMinDate > 0 && date < std::floor(FMinDate)) && !(FMaxDate > 0 && date > FMaxDate);
}

QRect TFairDateForm1::DayRect(int Day) const
{
    if (Day < 1 || Day > static_cast<int>(FDayRect.size()))
        return QRect();
    return FDayRect[static_cast<std::size_t>(Day - 1)];
}

// Must run after a change of caption, tick, date, limits or size, since presses are tested against
// what it leaves. The rectangles are emptied first, so a hidden month, a day outside the limits or
// an arrow with nowhere to go cannot be pressed.
void TFairDateForm1::Layout()
{
    FCheckRect = FCaption.isEmpty() ? QRect() : Cell(0, 0);
    FDayRect.fill(QRect());
    FLeftRect = QRect();
    FRightRect = QRect();
    if (ShowsMonth()) {
        const TDateTime first = FirstOfMonth();
        // No arrow back once the month starts on or before the lower limit. With a limit of 15
        // March, April has the arrow and March has none.
        if (!(FMinDate > 0 && first <= FMinDate))
            FLeftRect = Cell(0, 1);
        // The upper limit less a month is compared with the first of this month. With a limit of
        // 15 May, April has the arrow (15 April is not before 1 April) and May has none (15 April
        // is before 1 May).
        if (!(FMaxDate > 0 && IncMonth(FMaxDate, -1) < first))
            FRightRect = Cell(Columns - 1, 1);
        // Qt numbers Monday 1 to Sunday 7; the remainder makes Sunday 0, the leftmost column.
        const int start = DateOf(first).dayOfWeek() % Columns;
        const int days = DaysInMonth(FYear, FMonth);
        for (int day = 1; day <= days; ++day) {
            if (!DayAllowed(day))
                continue;
            // In a 31-day month that starts on a Saturday, start is 6 and day 30 has index 35, so
            // row 3 + 5 = 8, which is past the grid. It goes to row 3, column 0, which is free
            // because day 1 sits in column 6.
            const int index = start + day - 1;
            int row = FirstDayRow + index / Columns;
            // The sixth week of a long month shares the first row.
            if (row == Rows)
                row = FirstDayRow;
            const QRect cell = Cell(index % Columns, row);
            FDayRect[static_cast<std::size_t>(day - 1)] = cell.adjusted(1, 1, -1, -1);
        }
    }
    update();
}

void TFairDateForm1::resizeEvent(QResizeEvent* Event)
{
    TcePopupPanel::resizeEvent(Event);
    Layout();
}

void TFairDateForm1::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    FillArea(canvas, 0, 0, width(), height(), clBtnFace);
    DrawEdge(canvas, rect(), clBtnHighlight, clBtnShadow);
    const QFont regular = ArialFont(8);
    const QFont bold = ArialFont(8, true);

    if (!FCaption.isEmpty()) {
        const QRect box(FCheckRect.left() + 2, FCheckRect.top() + 2, 12, 12);
        FillArea(canvas, box.left(), box.top(), box.right() + 1, box.bottom() + 1, clBtnFace);
        DrawEdge(canvas, box, clBtnShadow, clBtnHighlight);
        const QRect inside = box.adjusted(2, 2, -2, -2);
        FillArea(canvas, inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1, clWindow);
        if (FChecked) {
            canvas.save();
            canvas.setPen(QPen(Qt::black, 2));
            canvas.drawPolyline(QPolygon({QPoint(inside.left() + 1, inside.top() + 4),
                                          QPoint(inside.left() + 3, inside.top() + 6),
                                          QPoint(inside.right() - 1, inside.top() + 1)}));
            canvas.restore();
        }
        canvas.setFont(regular);
        canvas.setPen(ColorToQColor(clBtnText));
        canvas.drawText(QRect(FCheckRect.left() + 20, FCheckRect.top(), width() - FCheckRect.left() - 22,
                              FCheckRect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
    }
    if (!ShowsMonth())
        return;

    // The title takes columns 1 to 5, between the two arrows.
    const QRect title = DateCellEdges(X(1), Y(1), X(Columns - 1), Y(2));
    canvas.setFont(bold);
    canvas.setPen(ColorToQColor(clBtnText));
    canvas.drawText(title, Qt::AlignCenter, FormatDateTime(QStringLiteral("mmm yyyy"), FirstOfMonth()));

    // In a cell 23 wide and 16 high, a is 8 and b is 2: the left arrow's tip lies 8 in from the
    // left and its base 15 in, and the base starts 2 below the top. The right arrow is its mirror
    // image.
    const auto arrow = [&canvas](const QRect& ACell, bool Left, bool Active) {
        const int a = ACell.height() / 2;
        const int b = a / 3;
        const int cy = ACell.center().y();
        const int tip = Left ? ACell.left() + a : ACell.right() + 1 - a;
        const int base = Left ? ACell.right() + 1 - a : ACell.left() + a;
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(ColorToQColor(Active ? clBtnText : clGrayText));
        canvas.drawPolygon(
            QPolygon({QPoint(tip, cy), QPoint(base, ACell.top() + b), QPoint(base, ACell.bottom() + 1 - b)}));
        canvas.restore();
    };
    // An arrow is grey exactly when Layout left its rectangle empty, so its colour tells whether
    // it can be pressed.
    arrow(Cell(0, 1), true, !FLeftRect.isEmpty());
    arrow(Cell(Columns - 1, 1), false, !FRightRect.isEmpty());

    static const QString letters = QStringLiteral("SMTWTFS");
    for (int column = 0; column < Columns; ++column)
        canvas.drawText(Cell(column, 2), Qt::AlignCenter, letters.at(column));

    canvas.setFont(regular);
    // The same placing as in Layout, and the two must change together, or days would be drawn away
    // from where they are pressed. Days outside the limits are drawn too, though Layout gives them
    // no rectangle.
    const int start = DateOf(FirstOfMonth()).dayOfWeek() % Columns;
    const int days = DaysInMonth(FYear, FMonth);
    for (int day = 1; day <= days; ++day) {
        const int index = start + day - 1;
        int row = FirstDayRow + index / Columns;
        if (row == Rows)
            row = FirstDayRow;
        const QRect place = Cell(index % Columns, row).adjusted(1, 1, -1, -1);
        TColor text = clBtnText;
        // Tested before the chosen day, so a held date outside the limits is greyed and not
        // highlighted.
        if (!DayAllowed(day)) {
            text = clGrayText;
        } else if (day == FDay) {
            FillArea(canvas, place.left(), place.top(), place.right() + 1, place.bottom() + 1, clHighlight);
            text = clHighlightText;
        }
        canvas.setPen(ColorToQColor(text));
        canvas.drawText(place, Qt::AlignCenter, QString::number(day));
    }
}

void TFairDateForm1::mousePressEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    if (!rect().contains(at)) {
        // A press outside leaves the picker, which chooses what it shows.
        TcePopupPanel::mousePressEvent(Event);
        return;
    }
    if (!FCheckRect.isEmpty() && FCheckRect.contains(at)) {
        FChecked = !FChecked;
        Layout();
        // Unticking is itself the choice of no date and closes the picker; ticking brings the
        // month back and waits for a day.
        if (!FChecked)
            Choose();
        return;
    }
    if (!ShowsMonth()) {
        Choose();
        return;
    }
    if (!FLeftRect.isEmpty() && FLeftRect.contains(at)) {
        // SetDate pulls the result inside the limits: from 10 April with a lower limit of 15
        // March, the arrow gives 10 March, which becomes 15 March.
        SetDate(IncMonth(FDate, -1));
        return;
    }
    if (!FRightRect.isEmpty() && FRightRect.contains(at)) {
        SetDate(IncMonth(FDate, 1));
        return;
    }
    for (int day = 1; day <= static_cast<int>(FDayRect.size()); ++day) {
        if (!DayRect(day).isEmpty() && DayRect(day).contains(at)) {
            SetDate(EncodeDate(FYear, FMonth, day));
            Choose();
            return;
        }
    }
}

void TFairDateForm1::Show()
{
    Layout();
    KeepOnScreen();
    TcePopupPanel::Show();
    setFocus(Qt::PopupFocusReason);
}

void TFairDateForm1::Choose()
{
    if (!isVisible())
        return;
    // Hidden before the handler runs, so a further call, such as one from Leave, returns at the
    // check above.
    Hide();
    if (FOnSelect)
        FOnSelect(this);
}
