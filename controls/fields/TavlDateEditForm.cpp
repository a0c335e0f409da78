#include "controls/fields/TavlDateEditForm.h"

#include "controls/fields/MouseCalendar.h"
#include "core/calendar/DateText.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The month steps of the keys count a common year: February has 28 days.
int CommonMonthLength(int Month)
{
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[static_cast<std::size_t>(Month - 1)];
}

// The window's own layout, 20 pixels lower with a caption.
constexpr int Width = 212;
constexpr int Height = 140;
constexpr int CaptionHeight = 20;

} // namespace

TTavlDateEditForm::TTavlDateEditForm(QWidget* Parent) : TcePopupPanel(Parent)
{
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    setPalette(colours);
    setFont(ArialFont(8));
    resize(Width, Height);

    FCheckBox = new QCheckBox(this);
    FCheckBox->setFont(ArialFont(8, true));
    FCheckBox->setGeometry(1, 1, 190, 18);
    FCheckBox->setFocusPolicy(Qt::NoFocus);
    FLabel = new QLabel(this);
    FLabel->setFont(ArialFont(8, true));
    FLabel->setAlignment(Qt::AlignCenter);
    FCalendar = new TMouseCalendar(this);
    FCalendar->SetColor(clBtnFace);
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(FCalendar);

    FCalendar->OnKeyDown = [this](int& Key, Qt::KeyboardModifiers) { CalendarKey(Key); };
    FCalendar->OnChange = [this](QObject*) { CalendarChanged(); };
    FCalendar->OnMouseUp = [this](Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint At) {
        if (Button == Qt::LeftButton)
            CalendarMouseUp(At);
    };
    FCalendar->OnDrawCell = [this](QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected) {
        DrawDay(Canvas, Column, Row, Rect, Selected);
    };
    QObject::connect(FScrollBar, &QScrollBar::valueChanged, this,
                     [this](int Position) { ScrollTo(Position); });
    QObject::connect(FCheckBox, &QCheckBox::toggled, this, [this](bool On) {
        FLabel->setVisible(On);
        FCalendar->setVisible(On);
        FScrollBar->setVisible(On);
        if (On)
            FCalendar->setFocus(Qt::PopupFocusReason);
        else
            Close(false);
    });
}

bool TTavlDateEditForm::Checked() const
{
    return FCheckBox->isChecked();
}

void TTavlDateEditForm::SetChecked(bool Value)
{
    const QSignalBlocker blocker(FCheckBox);
    FCheckBox->setChecked(Value);
}

QDate TTavlDateEditForm::FirstMonth() const
{
    return FMin != 0 ? DateOf(FMin) : QDate(1, 1, 1);
}

QDate TTavlDateEditForm::LastMonth() const
{
    return FMax != 0 ? DateOf(FMax) : QDate(9999, 12, 31);
}

bool TTavlDateEditForm::InRange(TDateTime Value) const
{
    return !(FMin != 0 && Value < std::floor(FMin)) && !(FMax != 0 && Value > FMax);
}

void TTavlDateEditForm::Show()
{
    const bool captioned = !FCaption.isEmpty();
    const int shift = captioned ? CaptionHeight : 0;
    resize(Width, Height + shift);
    FLabel->setGeometry(1, 1 + shift, 191, 14);
    FScrollBar->setGeometry(194, 2 + shift, 14, 121);
    FCalendar->setGeometry(1, 16 + shift, 189, 105);
    FCheckBox->setText(FCaption);
    FCheckBox->setVisible(captioned);
    const bool month = !captioned || Checked();
    FLabel->setVisible(month);
    FCalendar->setVisible(month);
    FScrollBar->setVisible(month);

    const QDate first = FirstMonth();
    const QDate last = LastMonth();
    FSyncing = true;
    FScrollBar->setRange(first.month(), (last.year() - first.year()) * 12 + last.month());
    FScrollBar->setSingleStep(1);
    FScrollBar->setPageStep(FYearPaging ? 12 : 1);
    FSyncing = false;
    FCalendar->SetCalendarDate(FDate);
    CalendarChanged();
    FChosen = false;

    TcePopupPanel::Show();
    if (month)
        FCalendar->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void TTavlDateEditForm::Close(bool Choose)
{
    if (Choose) {
        FDate = FCalendar->CalendarDate();
        FChosen = true;
    }
    Hide();
}

void TTavlDateEditForm::CalendarChanged()
{
    const QDate first = FirstMonth();
    FSyncing = true;
    FScrollBar->setValue((FCalendar->Year() - first.year()) * 12 + FCalendar->Month());
    FSyncing = false;
    FLabel->setText(FormatDateTime(QStringLiteral("mmmm yyyy"), FCalendar->CalendarDate()));
}

void TTavlDateEditForm::ScrollTo(int Position)
{
    if (FSyncing)
        return;
    // Position p is month p of the years counted from Min's; month 0 is
    // December of the year before.
    int year = FirstMonth().year() + Position / 12;
    int month = Position % 12;
    if (month == 0) {
        month = 12;
        --year;
    }
    FCalendar->SetDate(year, month, std::min(FCalendar->Day(), DaysInMonth(year, month)));
}

void TTavlDateEditForm::CalendarKey(int& Key)
{
    const int year = FCalendar->Year();
    const int month = FCalendar->Month();
    const int day = FCalendar->Day();
    const auto go = [this](int AYear, int AMonth, int ADay) {
        if (AMonth < 1) {
            AMonth = 12;
            --AYear;
        } else if (AMonth > 12) {
            AMonth = 1;
            ++AYear;
        }
        FCalendar->SetDate(AYear, AMonth, std::min(ADay, DaysInMonth(AYear, AMonth)));
    };
    switch (Key) {
    case Qt::Key_Escape:
        Key = 0;
        Close(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Key = 0;
        Close(true);
        return;
    case Qt::Key_PageUp:
        Key = 0;
        go(year, month - 1, day);
        return;
    case Qt::Key_PageDown:
        Key = 0;
        go(year, month + 1, day);
        return;
    case Qt::Key_Up:
        // The same weekday of the month before.
        if (day <= 7) {
            Key = 0;
            const int previous = month == 1 ? 12 : month - 1;
            go(year, month - 1, CommonMonthLength(previous) + day - 7);
        }
        return;
    case Qt::Key_Down:
        if (day > CommonMonthLength(month) - 7) {
            Key = 0;
            go(year, month + 1, day - CommonMonthLength(month) + 7);
        }
        return;
    default:
        return;
    }
}

void TTavlDateEditForm::CalendarMouseUp(QPoint At)
{
    int column = 0;
    int row = 0;
    if (!FCalendar->CellAt(At, column, row))
        return;
    const int day = FCalendar->DayAt(column, row);
    if (day == 0)
        return;
    const TDateTime date = EncodeDate(FCalendar->Year(), FCalendar->Month(), day);
    // A faint day outside the limits keeps the calendar open.
    if (!InRange(date))
        return;
    FDate = date;
    FChosen = true;
    Hide();
}

void TTavlDateEditForm::DrawDay(QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected)
{
    const int day = FCalendar->DayAt(Column, Row);
    if (day == 0)
        return;
    const TDateTime date = EncodeDate(FCalendar->Year(), FCalendar->Month(), day);
    TControlFont font{ArialFont(8), Selected ? clHighlightText : clWindowText};
    if (!InRange(date))
        font.Color = clBtnHighlight;
    if (FOnGetDateFont)
        FOnGetDateFont(this, date, font);
    Canvas.fillRect(Rect, Canvas.brush());
    Canvas.setFont(font.Font);
    Canvas.setPen(ColorToQColor(font.Color));
    Canvas.drawText(Rect, Qt::AlignCenter, QString::number(day));
}

void TTavlDateEditForm::mousePressEvent(QMouseEvent* Event)
{
    // On the label or the background: closed without a choice; outside,
    // the pop-up closes itself.
    if (rect().contains(Event->position().toPoint()))
        Close(false);
    else
        TcePopupPanel::mousePressEvent(Event);
}

void TTavlDateEditForm::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    CalendarKey(key);
    if (key == 0)
        Event->accept();
    else
        TcePopupPanel::keyPressEvent(Event);
}
