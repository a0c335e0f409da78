#pragma once

#include "controls/ReportTypes.h"
#include "core/calendar/Month.h"
#include "shell/frames/FrameDisplay.h"

class TFairReport;
class TReportCell;
class TReportCellDraw;
class TReportCellID;

// The looks of report cells: the classic bevelled headers, the parchment of
// the statements, and the edit screens.
enum TReportFormat
{
    rfClassic,
    rfParchment,
    rfEdit
};

// A view that shows one report grid. It gives printed reports their title
// (logo and caption), page header and page footer, gives every view's cells
// the same looks by report format and month era, offers the month or
// ten-day toggle of a column header, exports through the grid and turns
// each printable group into a picture of the print queue.
class TFrameReport : public TFrameDisplay
{
public:
    explicit TFrameReport(QWidget* Parent = nullptr);
    ~TFrameReport() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameReport>(); }

    TFairReport* FairReport() const { return FFairReport; }
    QWidget* PanelFrame() const { return FPanelFrame; }
    // The width of the report's table beside a chart in a view Width
    // wide: Share, widened to show the table's texts whole while the chart
    // keeps ChartLeast pixels; narrower, the table scrolls sideways.
    int TableWidthBeside(int Width, int Share, int ChartLeast);
    bool HideTabs() const { return FHideTabs; }
    void SetHideTabs(bool Value) { FHideTabs = Value; }
    // Stretches or shrinks the printed height of plot groups.
    float PrintPlotScaler() const { return FPrintPlotScaler; }
    void SetPrintPlotScaler(float Value) { FPrintPlotScaler = Value; }
    // The column of the column header cell that carries the month toggle.
    int MonthHeaderCol() const { return FMonthHeaderCol; }
    void SetMonthHeaderCol(int Value) { FMonthHeaderCol = Value; }

    // The handlers of the title, page header and page footer bands; a view
    // that overrides one changes that band.
    virtual void TitleGetCell(TFairReport* Sender, TReportCell& ACell);
    virtual void TitleDrawCell(TFairReport* Sender, TReportCellDraw& ACell);
    virtual void PageHeaderGetCell(TFairReport* Sender, TReportCell& ACell);
    virtual void PageHeaderDrawCell(TFairReport* Sender, TReportCellDraw& ACell);
    virtual void PageFooterGetCell(TFairReport* Sender, TReportCell& ACell);
    virtual void PageFooterDrawCell(TFairReport* Sender, TReportCellDraw& ACell);

    void Refresh() override;
    void TidyUp() override {}
    void RefreshScale() override;
    // The groups marked for printing, and their captions ("Default" for a
    // group still called "Group 0").
    int GroupCount() override;
    QString GroupCaption(int Index) override;
    QString CSV() override;
    void GetCSV1(QStringList& ACSV) override;
    void CopyToClipboard() override;
    void ExportToFile(QTextStream& F) override;
    void Print() override;
    // Each group marked for printing becomes one block of the print queue:
    // a picture at 600 dots per inch in the print folder, with the frame's
    // heading. The screen's row heights, gaps and page bands come back
    // afterwards as they were.
    void AddToPrintQueue(bool ANewItem) override;

    // While a view is queued for printing its charts lay themselves out at
    // the print text size, as its table's texts are; AddToPrintQueue sets
    // it and resets it however printing ends.
    virtual void SetPrinting(bool Value) { FPrinting = Value; }
    bool Printing() const { return FPrinting; }

    void GoToTab(int Index);
    // The basic look, then the format's colours and frames for the era.
    void InitBasicCell(TReportCell& ACell) const { InitBasicCellStyle(ACell); }
    void InitHeader1Cell(TReportCell& ACell, TReportFormat AFormat, TMonthEra AEra) const;
    void InitHeader2Cell(TReportCell& ACell, TReportFormat AFormat, TMonthEra AEra) const;
    void InitDataCell(TReportCell& ACell, TReportFormat AFormat, TMonthEra AEra) const;
    // The footnote of a report whose farms do not all cover its range.
    void CoverageWarningGetCell(TFairReport* Sender, TReportCell& ACell) const;
    static QString CoverageWarning();
    // A note under the table broken between words into the lines the
    // grid's width in sight holds, in the cells' font at the screen's text
    // size (bold or italic as the note is drawn): its foot shows a line a
    // row, so that the note reads whole at any width and text size.
    QStringList NoteLines(const QString& Note, bool Bold, bool Italic) const;
    // The month or ten-day toggle of column MonthHeaderCol: its picture, and
    // a click that switches TenDaily and refreshes.
    void MonthHeaderDrawCell(TFairReport* Sender, TReportCellDraw& ACell);
    void MonthHeaderClick(TFairReport* Sender, TReportCellID& ACell);

    // The heading and subheading of a printed group from the frame's
    // caption: a bracketed part becomes the subheading, followed by the
    // range; in a grid of several groups the group's print caption (or the
    // text before " for " and the group's caption) heads the text from
    // " for " on.
    static void MakePrintHeadings(const QString& ACaption, const QString& ASubCaption, bool SeveralGroups,
                                  const QString& AGroupCaption, const QString& AGroupPrintCaption,
                                  QString& Heading, QString& SubHeading);

    // The print settings for a printed group: units per inch and per point.
    static constexpr int PrintDpi = 600;
    static constexpr int PrintWidth = 3500;

protected:
    // Gives the grid its settings and the three bands their handlers.
    void Loaded();
    // The row height of the groups' headers for the settings' row height,
    // while printing or on the screen; views whose headers hold charts keep
    // heights of their own.
    virtual int GroupHeaderRowHeight(int RowHeight, bool Printing) const;

private:
    // The farm file names a printed block shows; a farm not saved yet is
    // named and said to be not saved.
    QString RuveloFileOfSelection() const;

    QWidget* FPanelFrame;
    TFairReport* FFairReport;
    bool FHideTabs = false;
    float FPrintPlotScaler = 1.0f;
    int FMonthHeaderCol = 0;
    bool FPrinting = false;
};
