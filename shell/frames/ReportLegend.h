#pragma once

#include "controls/ReportTypes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class TFairReport;
class TReportCell;
class TReportCellDraw;
class QWidget;

// One entry of a chart's legend: a swatch of its colour and its caption.
// An empty caption keeps its column empty.
struct TLegendEntry
{
    QString Caption;
    TColor Color = 0;
};

// The pixels a legend entry of a report cell needs for its swatch and whole
// caption, in a row RowPoints high with text of PointSize, measured on
// Device.
int LegendEntryNeed(const QWidget* Device, int PointSize, int RowPoints, const QString& Caption);

// A chart's legend in the total band of the report's plot groups, an entry
// a cell. While every caption fits whole across the grid, the entries stand
// in one row in their own columns, each as wide as its swatch and caption
// need; narrower, the entries with a caption go on in more rows, each column
// as wide as its widest entry (ArrangeLegendRows), so that no caption is cut
// or shrunk. The legend arranges itself at each resize of the grid; the view
// calls Arrange after a refresh that may change the entries.
class TReportLegend : public QObject
{
public:
    using TEntries = std::function<std::vector<TLegendEntry>()>;

    TReportLegend(TFairReport& Report, std::vector<int> PlotGroups, TEntries Entries);

    // Sets the bands' rows and columns for the grid's width.
    void Arrange();
    // The entries set in each row: 0 while they stand in one row in their
    // own columns.
    int PerRow() const { return FPerRow; }
    // The entry of a legend cell, with the weight of its column.
    TLegendEntry EntryAt(int Row, int Col, double& Weight) const;
    // A legend cell's caption and column weight; its look is the view's.
    void FillCell(TReportCell& ACell) const;
    // The entry's swatch and caption, or a blank cell.
    void DrawCell(TReportCellDraw& ACell) const;
    // The pixels an entry needs for its swatch and whole caption.
    int Need(const QString& Caption) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TFairReport& FReport;
    std::vector<int> FPlotGroups;
    TEntries FEntries;
    int FPerRow = 0;
};
