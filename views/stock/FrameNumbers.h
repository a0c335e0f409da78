#pragma once

#include "events/StockAge.h"
#include "shell/frames/FrameReport.h"

#include <vector>

class QResizeEvent;
class QSplitter;
class TButtonBar;
class TEventSet;
class TFrameAllEventsDisplay;
class TMob;
class TMobPeriodSet;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;
class TReportCellID;

// Which animals the numbers table shows: adults and offspring side by side,
// the dams alone, or the offspring alone.
enum TNumbersViewState
{
    vsAll,
    vsDam,
    vsOffspring
};

// The rows of the numbers table: one per display month, with the part of
// the mob its numbers count.
class TNumberData
{
public:
    struct TRow
    {
        int Code = 0;
        TStockAge RowType = saMain;
    };

    // One row per display month of the mob's calendar; the mob runs first
    // when its periods are out of date.
    void Build(TMob& Mob, TNumbersViewState ViewState);
    void Clear() { FRows.clear(); }
    int Count() const { return static_cast<int>(FRows.size()); }
    const TRow& Rows(int Index) const { return FRows.at(static_cast<std::size_t>(Index)); }

private:
    std::vector<TRow> FRows;
};

// A mob's numbers month by month: the opening number, births, weanings,
// deaths, purchases, sales, transfers and the closing number. Deaths,
// purchases, sales and transfers are typed here and reach the model through
// the month's event set, which makes or resizes the events behind them; the
// panel below lists the events behind the selected cell.
class TFrameNumbers : public TFrameReport
{
public:
    enum TColumn
    {
        colName,
        colDate,
        colAge,
        colOpen,
        colBorn,
        colWean,
        colDie,
        colBuy,
        colSell,
        colIn,
        colOut,
        colClose,
        ColumnCount
    };

    // The colour of offspring numbers.
    static constexpr TColor OffspringColor = 15094532;

    explicit TFrameNumbers(QWidget* Parent = nullptr);
    ~TFrameNumbers() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNumbers>(); }

    void Refresh() override;
    void TidyUp() override;

    TNumbersViewState ViewState() const { return FViewState; }
    TButtonBar* barViewState() const { return FbarViewState; }
    TFrameAllEventsDisplay* EventsPanel() const { return FFrame; }
    QWidget* pnlEvents() const { return FpnlEvents; }
    const TNumberData& Data() const { return FData; }

    // Stores the events panel's height under "Numbers".
    void Splitter1Moved();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    TMob* Mob() const { return FMob; }
    // The month set of a data row; nullptr outside the mob's periods.
    TMobPeriodSet* PeriodSet(int Row) const;
    TEventSet* EventSet(int Row) const;
    // The mob's name changes within the display range.
    bool NameChanges() const;
    // The mob exists in the month: mixed-age, or aged 0 months or more.
    bool Exists(int Code) const;
    // The adult (Part saMain) or offspring number of a column of a month,
    // or of the display range when Periods and Events are the display sets.
    int Number(int Col, TStockAge Part, TMobPeriodSet* Periods, TEventSet* Events, bool ItalicTail) const;

    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    // Adults on the left and offspring on the right of one cell.
    void DrawPair(TReportCellDraw& ACell, bool Total);
    void DataAfterEdit(TReportCellEdit& ACell);
    void DataEnterCell(const TReportCellID& ACell);
    // Points the events panel at the cell's month and kinds; a cell outside
    // the data band empties and hides it.
    void ShowEventsFor(int Col, int Row, bool AtRefresh);
    void FrameResize();

    TMob* FMob = nullptr;
    TNumberData FData;
    TNumbersViewState FViewState = vsAll;
    int FBirthW = 0;
    int FWeanW = 0;
    TButtonBar* FbarViewState;
    QSplitter* FSplitter1;
    QWidget* FpnlEvents;
    TFrameAllEventsDisplay* FFrame;
};
