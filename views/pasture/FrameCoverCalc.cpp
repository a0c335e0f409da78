/*
 * Builds a two-tab pane: one tab edits the master paddocks, the other the pasture cover measured
 * on the day picked in a calendar. FYear, FMonth and FDay hold that day; Date() turns them into a
 * day number and Event() looks up its measurement in FCover. Edits are written straight into
 * FCover, and nearly all of them end in Refresh, which reads everything back into labels, fields,
 * grids and chart. Moving the calendar from code does not refresh, so the caller must. Both grids
 * show the same master list, so sorting one reorders the other.
 */
#include "views/pasture/FrameCoverCalc.h"

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/PrintDevice.h"
#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/MouseCalendar.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/PlotPanel.h"
#include "controls/plot/PlotTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "pasture/CoverData.h"
#include "shell/files/FileDialogs.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/Guard.h"
#include "shell/printing/PrintDialogs.h"
#include "views/pasture/RecordingList.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor CoverCalcBarColor = 12639424;
constexpr TColor CoverCalcMarkColor = 6316242;
constexpr TColor CoverCalcCream = 0xF0FBFF;

// Both grids use these column numbers. The paddock grid stops after ccWalk with three columns,
// while the cover grid has all four, which lets the same header and value helpers serve both.
enum TCoverCalcColumn
{
    ccName,
    ccArea,
    ccWalk,
    ccCover
};

// A column outside the enum gives psNone, which HeaderClick takes as "do nothing" and SortMarker
// as "no arrow".
TPaddockSort CoverCalcSortKey(int Column)
{
    switch (Column) {
    case ccName:
        return psName;
    case ccArea:
        return psArea;
    case ccWalk:
        return psWalk;
    case ccCover:
        return psCover;
    default:
        return psNone;
    }
}

// The two-row header captions of the grids: a caption over its unit.
void CoverCalcHeaderText(TReportCell& ACell, const char* Top, const char* Bottom)
{
    // The edge between the two rows is hidden from both sides, so that caption and unit read as a
    // single header cell.
    if (ACell.Row() == 0) {
        ACell.SetText(QString::fromLatin1(Top));
        ACell.FrameBottom().SetVisible(false);
    } else {
        ACell.SetText(QString::fromLatin1(Bottom));
        ACell.FrameTop().SetVisible(false);
    }
}

} // namespace

// The raw dialog pointers start out pointing at the default dialogs owned by the two unique_ptrs.
// Members are initialised in the order the class declares them, so the owners must be declared
// before the pointers taken from them. Child widgets belong to Qt through their parents and are
// not deleted here.
TFrameCoverCalc::TFrameCoverCalc(QWidget* Parent)
    : QWidget(Parent), FQtPrintDialogs(std::make_unique<TQtPrintDialogs>()),
      FPlatformFileDialogs(std::make_unique<TPlatformFileDialogs>()), FPrintDialogs(FQtPrintDialogs.get()),
      FFileDialogs(FPlatformFileDialogs.get()), FPageControl(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FrameCoverCalc"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPageControl);
    FPageControl->setObjectName(QStringLiteral("PageControl1"));

    // "Paddocks": the master paddocks and their buttons.
    auto* paddocks = new QWidget;
    auto* paddockLayout = new QVBoxLayout(paddocks);
    paddockLayout->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    FbtnNew = new QPushButton(QStringLiteral("New Paddock"), paddocks);
    FbtnDelete = new QPushButton(QStringLiteral("Delete Paddock"), paddocks);
    FbtnPrint = new QPushButton(QStringLiteral("Print Recording List"), paddocks);
    FbtnNew->setObjectName(QStringLiteral("btnNewPaddock"));
    FbtnDelete->setObjectName(QStringLiteral("btnDeletePaddock"));
    FbtnPrint->setObjectName(QStringLiteral("btnPrintList"));
    for (QPushButton* button : {FbtnNew, FbtnDelete, FbtnPrint})
        buttons->addWidget(button);
    buttons->addStretch(1);
    paddockLayout->addLayout(buttons);
    FPaddockGrid = new TFairReport(paddocks);
    FPaddockGrid->setObjectName(QStringLiteral("FairReportPaddocks"));
    paddockLayout->addWidget(FPaddockGrid, 1);

    // "Cover": the calendar and the chart over the day's measurement.
    auto* cover = new QWidget;
    auto* coverLayout = new QVBoxLayout(cover);
    coverLayout->setContentsMargins(2, 2, 2, 2);
    auto* splitter = new QSplitter(Qt::Vertical, cover);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    coverLayout->addWidget(splitter);
    auto* top = new QWidget(splitter);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    FpnlCalendar = new QWidget(top);
    FpnlCalendar->setObjectName(QStringLiteral("pnlCalendar"));
    auto* calendarLayout = new QVBoxLayout(FpnlCalendar);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    auto* monthBar = new QHBoxLayout;
    FbtnPrev = new QPushButton(QStringLiteral("<"), FpnlCalendar);
    FbtnNext = new QPushButton(QStringLiteral(">"), FpnlCalendar);
    FbtnPrev->setObjectName(QStringLiteral("btnLeft"));
    FbtnNext->setObjectName(QStringLiteral("btnRight"));
    FbtnPrev->setFixedWidth(24);
    FbtnNext->setFixedWidth(24);
    FlblMonth = new QLabel(FpnlCalendar);
    FlblMonth->setObjectName(QStringLiteral("pnlMonth"));
    FlblMonth->setAlignment(Qt::AlignCenter);
    monthBar->addWidget(FbtnPrev);
    monthBar->addWidget(FlblMonth, 1);
    monthBar->addWidget(FbtnNext);
    calendarLayout->addLayout(monthBar);
    FCalendar = new TMouseCalendar(FpnlCalendar);
    FCalendar->setObjectName(QStringLiteral("MouseCalendar1"));
    FCalendar->setMinimumHeight(110);
    calendarLayout->addWidget(FCalendar, 1);
    topLayout->addWidget(FpnlCalendar);
    FChart = new TPlotPanel(top);
    FChart->setObjectName(QStringLiteral("PlotPanel1"));
    topLayout->addWidget(FChart, 1);

    auto* bottom = new QWidget(splitter);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    FlblDay = new QLabel(bottom);
    FlblDay->setObjectName(QStringLiteral("pnlDay"));
    FlblDay->setAlignment(Qt::AlignCenter);
    QFont bold = FlblDay->font();
    bold.setBold(true);
    FlblDay->setFont(bold);
    FlblDay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottomLayout->addWidget(FlblDay);
    FedtMethod = new TListPanel(bottom);
    FedtMethod->setObjectName(QStringLiteral("edtMethod"));
    FedtMethod->SetItems({QStringLiteral("Farm Average only"), QStringLiteral("Covers by Paddock")});
    FedtMethod->setFixedHeight(22);
    FedtMethod->SetFieldWidth(170);
    bottomLayout->addWidget(FedtMethod);
    auto* coverRow = new QHBoxLayout;
    FedtCover = new TNumPanel(bottom);
    FedtCover->setObjectName(QStringLiteral("edtCover"));
    FedtCover->SetCaption(QStringLiteral("Average Cover"));
    FedtCover->SetKind(qkCover);
    FedtCover->SetSuffix(QStringLiteral("kgDM/ha"));
    FedtCover->SetDecimals(0);
    FedtCover->SetDisplayZero(false);
    FedtCover->setFixedHeight(22);
    FedtCover->SetFieldWidth(130);
    coverRow->addWidget(FedtCover, 1);
    FbtnExport = new QPushButton(QStringLiteral("Export..."), bottom);
    FbtnExport->setObjectName(QStringLiteral("btnExport"));
    coverRow->addWidget(FbtnExport);
    bottomLayout->addLayout(coverRow);
    FlblHint = new QLabel(bottom);
    FlblHint->setObjectName(QStringLiteral("pnlHint"));
    FlblHint->setAlignment(Qt::AlignCenter);
    FlblHint->setWordWrap(true);
    FlblHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottomLayout->addWidget(FlblHint);
    FCoverGrid = new TFairReport(bottom);
    FCoverGrid->setObjectName(QStringLiteral("FairReportCover"));
    bottomLayout->addWidget(FCoverGrid, 1);
    // Takes the grid's room while the grid is hidden.
    FpnlFill = new QWidget(bottom);
    bottomLayout->addWidget(FpnlFill, 1);
    // Both panes became children of the splitter when they were created. Adding them again in turn
    // settles the order as top, then bottom, so index 1 in the stretch call below is the lower
    // pane, which takes the spare height.
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(1, 1);

    FPageControl->addTab(paddocks, QStringLiteral("Paddocks"));
    FPageControl->addTab(cover, QStringLiteral("Cover"));
    FPageControl->setCurrentIndex(1);

    // Only the fixed look of the chart is set here. The axis ranges depend on the day's
    // measurement and are set by UpdateChartAxes at each refresh.
    TPlotFrame& plot = FChart->Plot();
    plot.SetMargin(5);
    plot.SetColorPlot(CoverCalcCream);
    plot.AxisBottom().SetCaption1(QStringLiteral("ha"));
    plot.AxisBottom().SetLabelDecimals(1);
    plot.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha"));
    plot.AxisLeft().SetRotateCaptions(true);
    plot.AxisLeft().SetGridSpace(500);
    FChart->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawChart(Canvas); });

    // Settings common to both grids. The data bands start with no rows and get their real count in
    // Refresh. One click handler serves both headers and tells the grids apart by Sender.
    for (TFairReport* grid : {FPaddockGrid, FCoverGrid}) {
        grid->SetPaging(rpNone);
        grid->SetGroupCount(1);
        grid->ColHeader().SetRowCount(2);
        grid->ColHeader().SetOnClick(
            [this](TFairReport* Sender, TReportCellID& ACell) { HeaderClick(Sender, ACell); });
        grid->Data().SetRowCount(0);
    }
    FPaddockGrid->ColHeader().SetColCount(3);
    FPaddockGrid->Data().SetColCount(3);
    FPaddockGrid->Total().SetRowCount(1);
    FPaddockGrid->Total().SetColCount(3);
    FPaddockGrid->ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { PaddockHeaderGetCell(ACell); });
    FPaddockGrid->Data().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { PaddockDataGetCell(ACell); });
    FPaddockGrid->Total().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { PaddockTotalGetCell(ACell); });
    FPaddockGrid->Data().SetOnAfterEdit(
        [this](TFairReport*, TReportCellEdit& ACell) { PaddockAfterEdit(ACell); });
    FPaddockGrid->Data().SetOnEnterCell([this](TFairReport*, TReportCellID&) { UpdateDeleteButton(); });
    FCoverGrid->ColHeader().SetColCount(4);
    FCoverGrid->Data().SetColCount(4);
    FCoverGrid->Total().SetRowCount(0);
    FCoverGrid->ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { CoverHeaderGetCell(ACell); });
    FCoverGrid->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { CoverDataGetCell(ACell); });
    FCoverGrid->Data().SetOnAfterEdit(
        [this](TFairReport*, TReportCellEdit& ACell) { CoverAfterEdit(ACell); });

    // Wraps a handler so that it runs inside RunGuarded. Work is captured by value because the
    // returned lambda is kept by the connection and outlives this constructor.
    const auto guarded = [](auto Work) { return [Work] { RunGuarded(Work); }; };
    connect(FbtnNew, &QPushButton::clicked, this, guarded([this] { NewPaddockClick(); }));
    connect(FbtnDelete, &QPushButton::clicked, this, guarded([this] { DeletePaddockClick(); }));
    connect(FbtnPrint, &QPushButton::clicked, this, guarded([this] { PrintListClick(); }));
    connect(FbtnExport, &QPushButton::clicked, this, guarded([this] { ExportClick(); }));
    connect(FbtnPrev, &QPushButton::clicked, this, guarded([this] { PreviousMonthClick(); }));
    connect(FbtnNext, &QPushButton::clicked, this, guarded([this] { NextMonthClick(); }));
    FedtMethod->SetOnValidate([this](QObject*) { RunGuarded([this] { MethodValidate(); }); });
    FedtCover->SetOnValidate([this](QObject*) { RunGuarded([this] { CoverValidate(); }); });
    FCalendar->OnChange = [this](QObject*) { RunGuarded([this] { CalendarChange(); }); };
    FCalendar->OnDrawCell = [this](QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected) {
        DrawCalendarCell(Canvas, Column, Row, Rect, Selected);
    };
}

// The child widgets are destroyed by the QWidget base, after this class's own members are gone, so
// a late callback that captured this would reach a dead frame. FCover is still used below: it must
// outlive the frame or have been set to null before.
TFrameCoverCalc::~TFrameCoverCalc()
{
    // The fields must not write through a frame that is going.
    FedtMethod->SetOnValidate({});
    FedtCover->SetOnValidate({});
    FCalendar->OnChange = nullptr;
    FCalendar->OnDrawCell = nullptr;
    FChart->SetOnPaint({});
    for (TFairReport* grid : {FPaddockGrid, FCoverGrid}) {
        grid->ColHeader().SetOnClick({});
        grid->Data().SetOnAfterEdit({});
        grid->Data().SetOnEnterCell({});
    }
    // The list was given FCover in PrintListClick, so it goes before the events are purged.
    FRecordingList.reset();
    if (FCover)
        FCover->Events().PurgeEmpties();
}

// A real change puts the day back to 1, so set year and month before the day. Setting the same
// month again keeps the day. The screen is not refreshed here.
void TFrameCoverCalc::SetMonth(int Value)
{
    if (Value == FMonth)
        return;
    FMonth = Value;
    FDay = 1;
    MoveCalendar();
}

void TFrameCoverCalc::SetYear(int Value)
{
    if (Value == FYear)
        return;
    FYear = Value;
    FDay = 1;
    MoveCalendar();
}

void TFrameCoverCalc::SetDay(int Value)
{
    FDay = Value;
    MoveCalendar();
}

// Selects the latest measured day on or before the target within the target's month, or the target
// day itself if there is none. With a target of the 31st and measurements on the 12th and 20th,
// the loop runs down from 31 and stops at 20. Only the day is stored, so FYear and FMonth must
// already match the target. A repeated target returns early and leaves the day alone.
void TFrameCoverCalc::SetTargetDate(int Value)
{
    if (Value == FTargetDate)
        return;
    FTargetDate = Value;
    const QDate target = DateOf(Value);
    const int year = target.year();
    const int month = target.month();
    const int day = target.day();
    int chosen = day;
    if (FCover) {
        for (int d = day; d >= 1; --d)
            if (FCover->Events().EventOn(DayNumber(EncodeDate(year, month, d)))) {
                chosen = d;
                break;
            }
    }
    SetDay(chosen);
}

// Gives 0 while year, month or day is unset, which callers test as "no date". A day past the
// month's end is pulled back: day 31 in a month of 30 days counts as the 30th.
int TFrameCoverCalc::Date() const
{
    if (FYear <= 0 || FMonth <= 0 || FDay <= 0)
        return 0;
    return DayNumber(EncodeDate(FYear, FMonth, std::min(FDay, DaysInMonth(FYear, FMonth))));
}

// Looks the event up afresh on each call and never creates one, so callers must handle null for a
// day without a measurement.
TCoverEvent* TFrameCoverCalc::Event() const
{
    const int date = Date();
    return FCover && date > 0 ? FCover->Events().FindOn(date) : nullptr;
}

// The range test comes before EncodeDate, so a day the month does not have is answered with false
// and never encoded.
bool TFrameCoverCalc::DayMarked(int ADay) const
{
    return FCover && FYear > 0 && FMonth > 0 && ADay >= 1 && ADay <= DaysInMonth(FYear, FMonth) &&
           FCover->Events().EventOn(DayNumber(EncodeDate(FYear, FMonth, ADay)));
}

// Shows the stored date in the calendar, with the day held between 1 and the month's length.
// FMovingCalendar is raised around the call so that CalendarChange ignores a change made from here
// and does not run Refresh halfway through a date change.
void TFrameCoverCalc::MoveCalendar()
{
    if (FYear <= 0 || FMonth <= 0)
        return;
    FMovingCalendar = true;
    FCalendar->SetDate(FYear, FMonth, std::min(std::max(FDay, 1), DaysInMonth(FYear, FMonth)));
    FMovingCalendar = false;
}

void TFrameCoverCalc::CalendarChange()
{
    if (FMovingCalendar)
        return;
    // Only the day is taken from the calendar. Month and year change through the setters and the
    // arrow buttons.
    FDay = FCalendar->Day();
    Refresh();
}

void TFrameCoverCalc::FormShow()
{
    FPageControl->setCurrentIndex(1);
    if (FCover) {
        // Always first to last: a key sorted twice before, here or in an
        // earlier showing, would otherwise turn the walk round.
        TMasterPaddockList& list = FCover->Paddocks();
        list.SetSorted(psNone);
        TMasterPaddockList::ReverseSort = false;
        list.SortByWalkOrder();
    }
    Refresh();
}

void TFrameCoverCalc::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The calendar takes half the frame but never less than 120 pixels: a width of 600 gives 300,
    // a width of 200 gives 120.
    FpnlCalendar->setFixedWidth(std::max(120, width() / 2));
}

// Rebuilds the whole display from FCover and the current date. It starts from an empty state, with
// labels blank, cover 0 and the grid hidden, and then fills in what the date and its measurement
// provide. Without a cover the grids drop to zero rows.
void TFrameCoverCalc::Refresh()
{
    FlblMonth->clear();
    FlblDay->clear();
    FedtCover->SetValue(0);
    FCoverGrid->setVisible(false);
    const int date = Date();
    const int paddocks = FCover ? FCover->Paddocks().Count() : 0;
    if (date > 0 && FCover) {
        FCover->Events().SetCurrentDate(date);
        FlblMonth->setText(FormatDateTime(QStringLiteral("mmmm yy"), date));
        FlblDay->setText(FormatDateTime(QStringLiteral("dd mmm yy"), date));
        FlblHint->setText(QStringLiteral("(no cover measurement)"));
        FedtCover->SetReadOnly(false);
        const TDateTime monthStart = EncodeDate(FYear, FMonth, 1);
        if (TFarm* farm = FCover->Ancestor<TFarm>(); farm && farm->Cal()) {
            const TMonthRange& run = farm->Cal()->Run();
            // The arrows stay within the farm calendar's run. Back needs the run to start before
            // the first of the shown month; forward needs the shown month to start before the
            // run's last month, so it goes off on that last month.
            FbtnPrev->setEnabled(run.StartDate() < monthStart);
            const TMonth* last = run.Months().Last();
            FbtnNext->setEnabled(last && monthStart < last->StartDate());
        }
        if (TCoverEvent* event = Event()) {
            FedtCover->SetValue(event->BestCover());
            // The average can be typed only when the measurement is a farm average. With covers by
            // paddock the field just displays the figure, and the entries are made in the grid.
            FedtCover->SetReadOnly(!event->AverageOnly());
            if (event->AverageOnly()) {
                FedtMethod->SetItemIndex(MethodAverage);
                FbtnExport->setVisible(false);
                if (event->BestCover() > 0)
                    FlblHint->clear();
            } else {
                FedtMethod->SetItemIndex(MethodByPaddock);
                FCoverGrid->setVisible(paddocks > 0);
                FlblHint->setText(QStringLiteral("Click on the \"Paddocks\" tab above to define paddocks."));
                // The grid and this hint exclude each other: with at least one paddock the grid
                // shows, with none the hint tells the user where to define them.
                FlblHint->setVisible(paddocks == 0);
                FCoverGrid->Data().SetRowCount(paddocks);
                FbtnExport->setVisible(true);
            }
        } else {
            FedtMethod->SetItemIndex(MethodAverage);
            FedtCover->SetValue(0);
            FbtnExport->setVisible(false);
        }
        // An earlier refresh by paddock may have hidden the hint, so it is shown again here. It
        // then reads "(no cover measurement)", or is blank if the day has an average above 0.
        if (const TCoverEvent* event = Event(); !event || event->AverageOnly())
            FlblHint->setVisible(true);
    }
    FpnlFill->setVisible(!FCoverGrid->isVisibleTo(this));
    // The paddock list does not depend on the date, so its rows are set even when no day is
    // chosen.
    FPaddockGrid->Data().SetRowCount(paddocks);
    for (TFairReport* grid : {FPaddockGrid, FCoverGrid}) {
        for (const TBandType type : {btColHeader, btData, btTotal})
            grid->Band(type).ResetSpanInfo();
        grid->Invalidate();
    }
    FCalendar->update();
    FLongestName = FCover ? FCover->Paddocks().LongestName() : QString();
    UpdateChartAxes();
    UpdateDeleteButton();
}

// Runs on each refresh and whenever another cell is entered. The row is checked against the list
// as well, since the selection can be -1 or lie past the end after a deletion.
void TFrameCoverCalc::UpdateDeleteButton()
{
    const int row = FPaddockGrid->SelRow();
    FbtnDelete->setEnabled(FCover && row >= 0 && row < FCover->Paddocks().Count());
}

// Fits the axes to the day's measurement. An average gets 40% headroom, so 2000 gives a top of
// 2800, and no width, as there are no bars. Covers by paddock get 10% above the highest, so 3000
// gives 3300, and a width equal to the total area. Without a measurement both maxima are 0.
void TFrameCoverCalc::UpdateChartAxes()
{
    TPlotFrame& plot = FChart->Plot();
    float left = 0;
    float bottom = 0;
    if (TCoverEvent* event = Event()) {
        if (event->AverageOnly()) {
            if (event->BestCover() > 0)
                left = event->BestCover() * 1.4f;
        } else {
            event->Paddocks().SortByCover();
            bottom = event->TotArea();
            left = event->MaxCover() * 1.1f;
        }
    }
    plot.AxisLeft().SetMinValue(0);
    plot.AxisLeft().SetMaxValue(left);
    plot.AxisBottom().SetMinValue(0);
    plot.AxisBottom().SetMaxValue(bottom);
    FChart->update();
}

// Draws a bar for each paddock with both area and cover, as wide as its area and as high as its
// cover, then a red line at the event's BestCover. Without a measurement nothing is drawn.
void TFrameCoverCalc::DrawChart(QPainter& Canvas)
{
    TCoverEvent* event = Event();
    if (!event)
        return;
    TPlotFrame& plot = FChart->Plot();
    // Lowest cover first, so that the bars climb from left to right.
    event->Paddocks().SortByCover();
    float x = 0;
    int previous = 0;
    bool first = true;
    const TCoverPaddockList& covers = event->Paddocks();
    // Finds the last paddock that will really get a bar, because DrawBar is told which bar ends
    // the row and entries without area or cover may follow it. If there is none, last stays -1 and
    // the drawing loop does not run.
    int last = -1;
    for (int i = 0; i < covers.Count(); ++i)
        if (covers.Paddocks(i)->Area() > 0 && covers.Paddocks(i)->Cover() > 0)
            last = i;
    for (int i = 0; i <= last; ++i) {
        const TCoverPaddock& paddock = *covers.Paddocks(i);
        if (paddock.Area() <= 0 || paddock.Cover() <= 0)
            continue;
        // The bars stand side by side because x grows by each area drawn. Areas of 4 and 6 ha give
        // bars from 0 to 4 and from 4 to 10. Skipped paddocks do not move x, so they leave no gap.
        plot.DrawBar(x, x + paddock.Area(), paddock.Cover(), CoverCalcBarColor, bsClear, first, i == last,
                     previous);
        first = false;
        x += paddock.Area();
    }
    // The grid is redrawn after the bars so that they do not cover it, and the red line comes
    // last, on top of both.
    plot.RedrawGrid();
    const int y = plot.AxisLeft().Position(event->BestCover());
    Canvas.save();
    // The line needs ordinary painting whatever mode the plot left on the painter; save and
    // restore keep the change from spreading.
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.setPen(QPen(ColorToQColor(clRed), 1));
    Canvas.drawLine(plot.PlotRect().Left, y, plot.PlotRect().Right, y);
    Canvas.restore();
}

void TFrameCoverCalc::DrawCalendarCell(QPainter& Canvas, int, int Row, const QRect& Rect, bool Selected)
{
    // Row 0 is not a row of days, so nothing is painted for it here.
    if (Row <= 0)
        return;
    Canvas.fillRect(Rect, ColorToQColor(Selected ? clHighlight : clBtnFace));
    const QRect inner = Rect.adjusted(2, 2, -2, -2);
    int column = 0;
    int row = 0;
    int day = 0;
    // The day is found from the middle of the cell's rectangle, not from the column and row passed
    // in. Cells that belong to no day keep day 0 and get only the background.
    if (FCalendar->CellAt(Rect.center(), column, row))
        day = FCalendar->DayAt(column, row);
    if (day <= 0)
        return;
    const bool measured = DayMarked(day);
    QFont font = Canvas.font();
    // Bold is set both on and off, because the font stays on the painter and would otherwise carry
    // over into the next cell.
    font.setBold(measured);
    Canvas.setFont(font);
    // A measured day stays yellow even when selected. The selection then shows only as the 2-pixel
    // rim left by the first fill.
    if (measured) {
        Canvas.fillRect(inner, ColorToQColor(clYellow));
        Canvas.setPen(ColorToQColor(CoverCalcMarkColor));
    } else {
        Canvas.fillRect(inner, ColorToQColor(Selected ? clHighlight : clBtnFace));
        Canvas.setPen(ColorToQColor(Selected ? clHighlightText : clBlack));
    }
    Canvas.drawText(inner, Qt::AlignCenter, QString::number(day));
}

void TFrameCoverCalc::InitCell(TReportCell& ACell) const
{
    InitBasicCellStyle(ACell);
}

void TFrameCoverCalc::SortMarker(TReportCell& ACell, int Key) const
{
    // The sort key is kept by the list but the direction is a static shared by all master lists,
    // so both grids show the same arrow. The psNone test stops an unsorted list from marking
    // columns that have no key.
    if (FCover && FCover->Paddocks().Sorted() == Key && Key != psNone)
        ACell.SetSortMarker(TMasterPaddockList::ReverseSort ? -1 : 1);
}

// Sorts the master list itself, not a view of it, so the new order appears in both grids after the
// refresh.
void TFrameCoverCalc::HeaderClick(TFairReport* Sender, TReportCellID& ACell)
{
    if (!FCover)
        return;
    TMasterPaddockList& list = FCover->Paddocks();
    switch (CoverCalcSortKey(ACell.Col())) {
    case psName:
        list.SortByName();
        break;
    case psArea:
        list.SortByArea();
        break;
    case psWalk:
        list.SortByWalkOrder();
        break;
    case psCover:
        // Only the cover grid has a cover column to sort by; a click from any other grid leaves
        // the order as it is.
        if (Sender != FCoverGrid)
            return;
        list.SortByCover();
        break;
    default:
        return;
    }
    Refresh();
}

void TFrameCoverCalc::PaddockColumnHeader(TReportCell& ACell, const QString& NameCaption)
{
    InitCell(ACell);
    ACell.SetShaded(true);
    switch (ACell.Col()) {
    case ccName:
        ACell.SetColWidth(2.0);
        // The name caption spans both header rows, so only the upper cell is given text.
        if (ACell.Row() == 0) {
            ACell.SetText(NameCaption);
            ACell.SetRowSpan(2);
        }
        break;
    case ccArea:
        CoverCalcHeaderText(ACell, "Area", "ha");
        break;
    case ccWalk:
        CoverCalcHeaderText(ACell, "Walk", "Order");
        break;
    default:
        CoverCalcHeaderText(ACell, "Cover", "kgDM/ha");
        break;
    }
    if (ACell.Row() == 0)
        SortMarker(ACell, CoverCalcSortKey(ACell.Col()));
}

// Fills the columns the two grids share. Whether a cell can be edited is left to the caller: the
// paddock grid makes them editable, the cover grid shades them.
void TFrameCoverCalc::PaddockColumnValue(TReportCell& ACell, const TMasterPaddock& Paddock) const
{
    switch (ACell.Col()) {
    case ccName:
        ACell.SetColWidth(2.0);
        // The width is measured against the longest name, as found by the last Refresh, so the
        // column does not depend on which rows are in view.
        ACell.SetWideStr(FLongestName);
        ACell.SetAlignment(caCenterLeft);
        ACell.SetText(Paddock.Name());
        ACell.SetTextEntry(true);
        break;
    case ccArea:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(Paddock.Area());
        ACell.SetKind(qkArea);
        break;
    case ccWalk:
        ACell.SetAsInteger(Paddock.WalkOrder());
        ACell.SetKind(qkOrder);
        break;
    default:
        break;
    }
}

void TFrameCoverCalc::PaddockHeaderGetCell(TReportCell& ACell)
{
    PaddockColumnHeader(ACell, QStringLiteral("Name"));
}

void TFrameCoverCalc::PaddockDataGetCell(TReportCell& ACell)
{
    InitCell(ACell);
    // The row count is set only in Refresh, so a repaint before it can ask for a row the list no
    // longer has. Such a cell stays empty.
    if (!FCover || ACell.Row() >= FCover->Paddocks().Count())
        return;
    ACell.SetState(csEditable);
    PaddockColumnValue(ACell, *FCover->Paddocks().Paddocks(ACell.Row()));
}

void TFrameCoverCalc::PaddockTotalGetCell(TReportCell& ACell)
{
    InitCell(ACell);
    ACell.SetShaded(true);
    const int count = FCover ? FCover->Paddocks().Count() : 0;
    switch (ACell.Col()) {
    case ccName:
        ACell.SetColWidth(2.0);
        // An empty list shows plain "Total"; otherwise the count is added, as in "Total (1
        // Paddock)" or "Total (5 Paddocks)".
        if (count == 0)
            ACell.SetText(QStringLiteral("Total"));
        else
            ACell.SetText(QStringLiteral("Total (%1 Paddock%2)").arg(count).arg(count == 1 ? "" : "s"));
        break;
    case ccArea:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(FCover ? FCover->Paddocks().TotalArea() : 0);
        break;
    default:
        break;
    }
}

void TFrameCoverCalc::PaddockAfterEdit(TReportCellEdit& ACell)
{
    if (!FCover || ACell.Row() < 0 || ACell.Row() >= FCover->Paddocks().Count())
        return;
    TMasterPaddock& paddock = *FCover->Paddocks().Paddocks(ACell.Row());
    switch (ACell.Col()) {
    case ccName: {
        QString name = ACell.Text();
        // Only a plain a to z at the start is raised: "north flat" becomes "North flat", while a
        // name starting with a digit or an accented letter is stored as typed. The empty test must
        // come first, since at(0) needs a character.
        if (!name.isEmpty() && name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
            name[0] = name.at(0).toUpper();
        paddock.SetName(name);
        Refresh();
        break;
    }
    case ccArea: {
        const double area = ACell.AsFloat();
        paddock.SetArea(static_cast<float>(area));
        // The new area also changes the total row, and Refresh sets the chart's axes again.
        Refresh();
        break;
    }
    default:
        paddock.SetWalkOrder(ACell.AsInteger());
        break;
    }
}

void TFrameCoverCalc::CoverHeaderGetCell(TReportCell& ACell)
{
    PaddockColumnHeader(ACell, QStringLiteral("Paddock"));
}

void TFrameCoverCalc::CoverDataGetCell(TReportCell& ACell)
{
    InitCell(ACell);
    if (!FCover || ACell.Row() >= FCover->Paddocks().Count())
        return;
    // Only the cover column takes entries here. Name, area and walk order are shown shaded and are
    // edited in the paddock grid.
    ACell.SetShaded(ACell.Col() != ccCover);
    if (ACell.Col() != ccCover) {
        PaddockColumnValue(ACell, *FCover->Paddocks().Paddocks(ACell.Row()));
        return;
    }
    ACell.SetState(csEditable);
    ACell.SetKind(qkCover);
    ACell.SetBlankZero(true);
    const TCoverEvent* event = Event();
    // The event's covers are sorted by height for the chart, so their positions do not match the
    // grid's rows. The cover is therefore looked up by paddock, and a paddock without one leaves
    // the cell blank.
    const TCoverPaddock* cover = event ? event->Paddocks().FindByPaddock(ACell.Row()) : nullptr;
    if (cover)
        ACell.SetAsFloat(cover->Cover());
}

void TFrameCoverCalc::CoverAfterEdit(TReportCellEdit& ACell)
{
    if (!FCover || ACell.Col() != ccCover || ACell.Row() < 0 || ACell.Row() >= FCover->Paddocks().Count() ||
        Date() <= 0)
        return;
    // Converted first: a text that is no number, or no cover, writes
    // nothing.
    const double value = ACell.AsFloat();
    // Both the day's event and the paddock's entry in it are created on demand, so the first cover
    // typed for a paddock needs no earlier step.
    TCoverEvent* event = FCover->Events().FindOrCreateOn(Date());
    event->Paddocks().FindOrCreateByPaddock(ACell.Row())->SetCover(static_cast<float>(value));
    // The rows stay where they are: the order no longer follows a key.
    FCover->Paddocks().SetSorted(psNone);
    Refresh();
}

void TFrameCoverCalc::NewPaddockClick()
{
    if (!FCover)
        return;
    TMasterPaddockList& list = FCover->Paddocks();
    TMasterPaddock* paddock = list.AddItem();
    // The item is already in the list when it is counted, so the first paddock of an empty list is
    // called "Paddock 1".
    paddock->SetName(QStringLiteral("Paddock %1").arg(list.Count()));
    Refresh();
    // The scroll range depends on the row count that Refresh has just set, so scrolling to the new
    // last row has to come after it.
    FPaddockGrid->SetScrollPos(FPaddockGrid->ScrollMax());
}

void TFrameCoverCalc::DeletePaddockClick()
{
    // An open cell editor is ended while its row still exists. Once the row is deleted, the same
    // row number would mean the next paddock. The selection is read only afterwards.
    FPaddockGrid->FinishEditing();
    const int row = FPaddockGrid->SelRow();
    if (FCover && row >= 0 && row < FCover->Paddocks().Count())
        FCover->Paddocks().DeleteItem(row);
    Refresh();
}

// The recording list is created at the first print, so a device set before that is held in
// FPendingDevice until PrintListClick hands it over.
void TFrameCoverCalc::SetPrintDevice(std::unique_ptr<IPrintDevice> Device)
{
    if (FRecordingList)
        FRecordingList->Report().SetPrintDevice(std::move(Device));
    else
        FPendingDevice = std::move(Device);
}

void TFrameCoverCalc::PrintListClick()
{
    if (!FRecordingList) {
        FRecordingList = std::make_unique<TRecordingList>();
        if (FPendingDevice)
            FRecordingList->Report().SetPrintDevice(std::move(FPendingDevice));
    }
    // The list is kept between prints, so it is given the current cover each time. It prints only
    // if a printer is chosen in the dialog.
    FRecordingList->SetCover(FCover);
    if (FPrintDialogs->ChoosePrinter(FRecordingList->Report().PrintDevice(), this))
        FRecordingList->Print();
    Refresh();
}

// Suggests a CSV name beside the farm file by swapping the extension and putting " Covers" before
// the dot. "Farm.dat" becomes "Farm.csv" and then "Farm Covers.csv". "Farm" without an extension
// just gains ".csv" first, and "Farm." loses its closing dot, so both end up the same.
QString TFrameCoverCalc::ExportFileName(const QString& FarmFileName)
{
    const QFileInfo info(FarmFileName);
    QString name =
        info.completeSuffix().isEmpty() && !FarmFileName.endsWith(QLatin1Char('.'))
            ? FarmFileName + QStringLiteral(".csv")
            : FarmFileName.left(FarmFileName.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".csv");
    const int dot = static_cast<int>(name.indexOf(QLatin1Char('.')));
    if (dot >= 0)
        name.replace(dot, 1, QStringLiteral(" Covers."));
    return name;
}

void TFrameCoverCalc::ExportClick()
{
    if (!FCover)
        return;
    const TFarm* farm = FCover->Ancestor<TFarm>();
    TFileDialogRequest request;
    request.Title = QStringLiteral("Export");
    request.FileName = ExportFileName(farm ? farm->FileName() : QString());
    request.Filter = QtFileFilter(QStringLiteral("CSV files|*.csv"));
    request.DefaultExtension = QStringLiteral("csv");
    // An empty name means that no file was chosen, and then nothing is written.
    const QString file = FFileDialogs->SaveFile(request);
    if (!file.isEmpty())
        FCover->Export(file);
}

// Choosing covers by paddock creates the day's event if needed, because the grid shows only for an
// event that exists. Going back to the average only switches an existing event; a day without one
// stays without.
void TFrameCoverCalc::MethodValidate()
{
    const int date = Date();
    if (!FCover || date <= 0)
        return;
    if (FedtMethod->ItemIndex() == MethodByPaddock)
        FCover->Events().FindOrCreateOn(date)->SetAverageOnly(false);
    else if (TCoverEvent* event = Event())
        event->SetAverageOnly(true);
    Refresh();
}

// A cover above 0 creates or updates the day's event as a farm average. Zero or less removes the
// day's measurement altogether. For covers by paddock Refresh makes this field read-only, so the
// average cannot be typed over them.
void TFrameCoverCalc::CoverValidate()
{
    const int date = Date();
    if (!FCover || date <= 0)
        return;
    const float value = FedtCover->Value();
    if (value > 0) {
        TCoverEvent* event = FCover->Events().FindOrCreateOn(date);
        event->SetAverageOnly(true);
        event->SetBestCover(value);
    } else {
        FCover->Events().DeleteOn(date);
    }
    Refresh();
}

// Steps by one month and carries over the year: January with -1 gives month 0, which becomes
// December of the year before. The carry is a single year, so Delta must not go beyond one month
// past either end. The setters come first because SetTargetDate changes only the day.
void TFrameCoverCalc::ChangeMonth(int Delta)
{
    int month = FMonth + Delta;
    int year = FYear;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    SetYear(year);
    SetMonth(month);
    // Clearing the old target makes sure the next call is not taken for a repeat, which would
    // return early and leave the day at 1.
    FTargetDate = 0;
    // Aiming at the month's last day selects its latest measurement, or the last day itself if the
    // month has none.
    SetTargetDate(DayNumber(EncodeDate(year, month, DaysInMonth(year, month))));
    Refresh();
}

void TFrameCoverCalc::PreviousMonthClick()
{
    ChangeMonth(-1);
}

void TFrameCoverCalc::NextMonthClick()
{
    ChangeMonth(1);
}
