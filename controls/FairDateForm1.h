#pragma once

#include "controls/fields/PopupPanel.h"
#include "core/calendar/DateTime.h"

#include <QRect>

#include <array>

// The grid's compact calendar for csDate1 cells: one month drawn in a
// 7 x 8 grid, with arrows to the months before and after and, when Caption
// is set, a check box that switches the date off. A press on a day chooses
// it; with the box unticked only the box shows and a press anywhere in the
// picker chooses "no date". Leaving the picker (a press outside it) chooses
// what it shows. Days outside MinDate..MaxDate are grey and cannot be
// picked.
class TFairDateForm1 : public TcePopupPanel
{
public:
    TFairDateForm1();

    // The check box's caption; empty means the date cannot be switched off.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    TDateTime Date() const { return FDate; }
    // Kept within the limits that are set.
    void SetDate(TDateTime Value);
    // 0 means no limit.
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    void SetOnSelect(TNotifyEvent Handler) { FOnSelect = std::move(Handler); }

    void Show() override;
    void Choose();

    // Where things lie for the picker's present size, month and limits;
    // empty where nothing can be pressed.
    QRect DayRect(int Day) const;
    QRect LeftRect() const { return FLeftRect; }
    QRect RightRect() const { return FRightRect; }
    QRect CheckRect() const { return FCheckRect; }
    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }

protected:
    void Leave() override { Choose(); }
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The grid lines: columns 0..7, rows 0..8.
    int X(int Column) const;
    int Y(int Row) const;
    QRect Cell(int Column, int Row) const;
    bool ShowsMonth() const { return FCaption.isEmpty() || FChecked; }
    // The first of the shown month.
    TDateTime FirstOfMonth() const;
    bool DayAllowed(int Day) const;
    void Layout();

    QString FCaption;
    bool FChecked = true;
    QRect FCheckRect;
    TDateTime FDate = 0;
    int FYear = 1899;
    int FMonth = 12;
    int FDay = 30;
    std::array<QRect, 31> FDayRect{};
    QRect FLeftRect;
    QRect FRightRect;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    TNotifyEvent FOnSelect;
};
