#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class IFileDialogs;
class IPrintDevice;
class IPrintDialogs;
class QLabel;
class QPushButton;
class QTabWidget;
class TCoverData;
class TCoverEvent;
class TFairReport;
class TListPanel;
class TMasterPaddock;
class TMouseCalendar;
class TNumPanel;
class TPlotPanel;
class TRecordingList;
class TReportCell;
class TReportCellEdit;
class TReportCellID;

// The pasture cover calculator: the plan's named paddocks (area and walk
// order) and, for any day, one cover measurement, either a farm average or
// a cover per paddock whose area-weighted mean is the day's cover. A month
// calendar marks the measured days and a chart shows the day's paddock
// covers. It writes straight into the plan's cover data: its host opens
// the undo step and holds the plan's notifications while it is shown.
class TFrameCoverCalc : public QWidget
{
public:
    static constexpr int MethodAverage = 0;
    static constexpr int MethodByPaddock = 1;

    explicit TFrameCoverCalc(QWidget* Parent = nullptr);
    // Empty measurements are purged, so that a day left with covers by
    // paddock but none entered leaves no event behind.
    ~TFrameCoverCalc() override;

    TCoverData* Cover() const { return FCover; }
    void SetCover(TCoverData* Value) { FCover = Value; }
    int Month() const { return FMonth; }
    void SetMonth(int Value);
    int Year() const { return FYear; }
    void SetYear(int Value);
    int Day() const { return FDay; }
    void SetDay(int Value);
    int TargetDate() const { return FTargetDate; }
    // The day becomes the latest measured day of the target's month up to
    // the target, else the target itself.
    void SetTargetDate(int Value);
    // The day shown as a whole day number; 0 while month, year or day is
    // unset.
    int Date() const;
    // The measurement of the day; nullptr when none.
    TCoverEvent* Event() const;
    // The calendar marks the day of the shown month: it has a measurement.
    bool DayMarked(int ADay) const;

    // The host window's showing: the "Cover" tab, paddocks in walk order.
    void FormShow();
    void Refresh();

    // Dialogs the tests script; by default Qt's.
    void SetPrintDialogs(IPrintDialogs* Value) { FPrintDialogs = Value; }
    void SetFileDialogs(IFileDialogs* Value) { FFileDialogs = Value; }
    // The printer the recording list will print on (by default the
    // system's).
    void SetPrintDevice(std::unique_ptr<IPrintDevice> Device);
    TRecordingList* RecordingList() const { return FRecordingList.get(); }

    // The proposed name of the export: "Home.rvl" gives "Home Covers.csv".
    static QString ExportFileName(const QString& FarmFileName);

    // The buttons' and fields' handlers, as the controls call them.
    void NewPaddockClick();
    void DeletePaddockClick();
    void PrintListClick();
    void ExportClick();
    void MethodValidate();
    void CoverValidate();
    void PreviousMonthClick();
    void NextMonthClick();

    QTabWidget* PageControl() const { return FPageControl; }
    TFairReport* PaddockGrid() const { return FPaddockGrid; }
    TFairReport* CoverGrid() const { return FCoverGrid; }
    TMouseCalendar* Calendar() const { return FCalendar; }
    TPlotPanel* Chart() const { return FChart; }
    TListPanel* MethodField() const { return FedtMethod; }
    TNumPanel* CoverField() const { return FedtCover; }
    QPushButton* ExportButton() const { return FbtnExport; }
    QPushButton* NewPaddockButton() const { return FbtnNew; }
    QPushButton* DeletePaddockButton() const { return FbtnDelete; }
    QPushButton* PrintListButton() const { return FbtnPrint; }
    QPushButton* PreviousButton() const { return FbtnPrev; }
    QPushButton* NextButton() const { return FbtnNext; }
    QLabel* MonthCaption() const { return FlblMonth; }
    QLabel* DayCaption() const { return FlblDay; }
    QLabel* Hint() const { return FlblHint; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void MoveCalendar();
    void CalendarChange();
    void DrawCalendarCell(QPainter& Canvas, int Column, int Row, const QRect& Rect, bool Selected);
    void UpdateChartAxes();
    void DrawChart(QPainter& Canvas);
    void UpdateDeleteButton();
    void InitCell(TReportCell& ACell) const;
    void SortMarker(TReportCell& ACell, int Key) const;
    void HeaderClick(TFairReport* Sender, TReportCellID& ACell);
    // The two grids' common columns: the paddock's name (under NameCaption),
    // area and walk order, then the cover grid's cover; row 0 shows the
    // sort key.
    void PaddockColumnHeader(TReportCell& ACell, const QString& NameCaption);
    void PaddockColumnValue(TReportCell& ACell, const TMasterPaddock& Paddock) const;
    void PaddockHeaderGetCell(TReportCell& ACell);
    void PaddockDataGetCell(TReportCell& ACell);
    void PaddockTotalGetCell(TReportCell& ACell);
    void PaddockAfterEdit(TReportCellEdit& ACell);
    void CoverHeaderGetCell(TReportCell& ACell);
    void CoverDataGetCell(TReportCell& ACell);
    void CoverAfterEdit(TReportCellEdit& ACell);
    void ChangeMonth(int Delta);

    TCoverData* FCover = nullptr;
    int FMonth = 0;
    int FYear = 0;
    int FDay = 1;
    int FTargetDate = 0;
    QString FLongestName;
    std::unique_ptr<TRecordingList> FRecordingList;
    std::unique_ptr<IPrintDevice> FPendingDevice;
    std::unique_ptr<IPrintDialogs> FQtPrintDialogs;
    std::unique_ptr<IFileDialogs> FPlatformFileDialogs;
    IPrintDialogs* FPrintDialogs;
    IFileDialogs* FFileDialogs;
    bool FMovingCalendar = false;

    QTabWidget* FPageControl;
    QWidget* FpnlCalendar;
    QPushButton* FbtnPrev;
    QPushButton* FbtnNext;
    QLabel* FlblMonth;
    TMouseCalendar* FCalendar;
    TPlotPanel* FChart;
    QLabel* FlblDay;
    QLabel* FlblHint;
    TListPanel* FedtMethod;
    TNumPanel* FedtCover;
    QPushButton* FbtnExport;
    TFairReport* FCoverGrid;
    QWidget* FpnlFill;
    QPushButton* FbtnNew;
    QPushButton* FbtnDelete;
    QPushButton* FbtnPrint;
    TFairReport* FPaddockGrid;
};
