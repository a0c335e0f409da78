#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One cell of a report table as its handler fills it: a text, or a number
// written with Decimals places (no thousands separator, the locale's decimal
// separator). Every cell starts empty, with 0 decimals and zeros shown.
class TTableCell
{
public:
    const QString& Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value) { FDecimals = Value; }
    // A 0 is left empty.
    bool BlankZero() const { return FBlankZero; }
    void SetBlankZero(bool Value) { FBlankZero = Value; }
    // The number by the pattern "0", or "0." and Decimals zeros; halves
    // round away from zero.
    void SetAsFloat(double Value);
    // The number last written by SetAsFloat; 0 for a text.
    double Value() const { return FValue; }

private:
    QString FText;
    double FValue = 0;
    int FDecimals = 0;
    bool FBlankZero = false;
};

// The bands of a report table, in the order they are read out.
enum TTableBand
{
    tbColHeader,
    tbData,
    tbTotal
};

// A table of a report that the model fills cell by cell: a column header,
// data rows and total rows of one column count. Views show it in a report
// grid; the data dump takes its lines.
class TReportTable
{
public:
    TReportTable() = default;
    virtual ~TReportTable() = default;
    TReportTable(const TReportTable&) = delete;
    TReportTable& operator=(const TReportTable&) = delete;

    // Sizes the bands from the model.
    virtual void Refresh() = 0;

    int ColCount() const { return FColCount; }
    int RowCount(TTableBand Band) const { return FRowCount.at(Band); }
    // The text of a cell as its handler fills it.
    QString CellText(TTableBand Band, int Col, int Row);
    // The cell as its handler fills it.
    TTableCell Cell(TTableBand Band, int Col, int Row);
    // Refresh, then one line per row of the column header, data and total
    // bands, the cells' texts written as fields of comma-separated text.
    void GetCSV(QStringList& Lines);

protected:
    void SetColCount(int Value) { FColCount = Value; }
    void SetRowCount(TTableBand Band, int Value) { FRowCount.at(Band) = Value; }
    // Fills a fresh cell.
    virtual void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) = 0;

private:
    int FColCount = 0;
    std::array<int, 3> FRowCount{};
};
