#pragma once

#include "shell/frames/FramePlotReport.h"

#include <vector>

class QSplitter;
class TFrameAllEventsDisplay;
class TMob;
class TReportCell;
class TReportCellEdit;
class TReportCellID;

// The "Numbers" view of an enterprise: how every mob's head count went from
// its opening to its close over the displayed months, with totals typed
// beside the events they stand for ("Reconciliation"), and each mob's count
// at the end of every month ("Numbers by Month"). Below, the events behind
// the selected cell. A typed total makes the mob's events match it.
class TFrameMobRec : public TFramePlotReport
{
public:
    explicit TFrameMobRec(QWidget* Parent = nullptr);
    ~TFrameMobRec() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMobRec>(); }

    void Refresh() override;
    // The grid's edit, then the event list's.
    void TidyUp() override;

    TFrameAllEventsDisplay* EventsFrame() const { return FFrame; }
    QWidget* pnlEvents() const { return FpnlEvents; }
    const std::vector<TMob*>& Mobs() const { return FMobs; }

    // The grid's handlers, public for the tests.
    void DataAfterEdit(TReportCellEdit& ACell);
    void DataEnterCell(int Col, int Row);
    void MonthDataEnterCell(int Col, int Row);
    // Shows the events of a cell of a group; nothing outside the data.
    void SyncEvents(int Group, int Col, int Row);

    static void ResetSavedTab();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Keeps at least 120 pixels for the grid and 20 for the events.
    void FrameResize();
    void FillMobs();
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void TotalGetCell(TReportCell& ACell) const;
    void MonthHeaderGetCell(TReportCell& ACell) const;
    void MonthDataGetCell(TReportCell& ACell) const;
    // The Aged From column is shown in a long-term farm only.
    double AgedFromWidth() const;
    bool RunStartShown() const;
    TMob* MobOfRow(int Row) const;
    void Splitter1Moved();

    QSplitter* FSplitter1;
    QWidget* FpnlEvents;
    TFrameAllEventsDisplay* FFrame;
    std::vector<TMob*> FMobs;
};
