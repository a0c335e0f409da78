#pragma once

#include "livestock/Species.h"
#include "shell/frames/FrameReport.h"
#include "views/stock/SaleData.h"

#include <QStringList>

#include <array>

class TEventSet;
class TMob;
class TReportCell;

// The sales (sales and transfers out) of a mob, an enterprise or a plan over
// the displayed months: every trade grouped by mob and kind with summary
// rows, and for a mob its sales month by month ("By Month") and, on the
// Actual of a farm with a Plan, those with actual figures ("To Date").
// Nothing in it is editable. The tab is kept for the next view of the run.
class TFrameTransactions : public TFrameReport
{
public:
    explicit TFrameTransactions(QWidget* Parent = nullptr);
    ~TFrameTransactions() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTransactions>(); }

    // Rebuilds the list and its aggregates once. An error (a number beyond
    // 32 bits) leaves the view empty and passes on.
    void Refresh() override;

    bool Purchases() const { return FPurchases; }
    const TSaleData& Data() const { return FData; }
    const QString& EweName() const { return FEweName; }
    const QString& LambName() const { return FLambName; }

    static void ResetSavedTab();

protected:
    // The purchases view's constructor.
    TFrameTransactions(QWidget* Parent, bool APurchases);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ListHeaderGetCell(TReportCell& ACell) const;
    void ListDataGetCell(TReportCell& ACell) const;
    void SalesMonthHeaderGetCell(TReportCell& ACell) const;
    void SalesMonthDataGetCell(TReportCell& ACell) const;
    void PurchasesMonthHeaderGetCell(TReportCell& ACell) const;
    void PurchasesMonthDataGetCell(TReportCell& ACell) const;
    void FootNoteGetCell(TReportCell& ACell) const;
    // Lays out a cell of a month tab, captioning the first column; for a
    // value cell, the events of its month, or of the whole display on the
    // total row (to date if asked); null where there is nothing to show.
    TEventSet* MonthCellSet(TReportCell& ACell, bool ToDate) const;
    // The month tabs' value cells from one event set.
    void SalesMonthValue(TReportCell& ACell, TEventSet& Set, bool ToDate) const;
    void PurchasesMonthValue(TReportCell& ACell, TEventSet& Set) const;
    void WeightCell(TReportCell& ACell, TSaleType RowType, float Weight) const;
    void LayOut();
    void Empty();
    // Sets the mob column's weight: wide enough for the longest name it
    // shows at the grid's width, so that no two names are cut alike; 0 for
    // a mob. Again at each refresh and each new width of the grid.
    void FitMobColumn();
    // The mob column's text of a group: the mob, after its enterprise in a
    // plan's list.
    QString MobCaption(const TSaleGroup& Group) const;

    bool FPurchases;
    TSaleData FData;
    TMob* FMob = nullptr;
    // The shown object is a plan: the mob column names the enterprise too.
    bool FPlanShown = false;
    // The names the mob column shows, taken at each refresh.
    QStringList FMobNames;
    double FMobColWeight = 2;
    // The pixels the longest mob caption takes in bold, which the column
    // keeps also where the table scrolls sideways.
    int FMobColPixels = 0;
    TSpecies FSpecies = spSheep;
    QString FEweName = QStringLiteral("Ewes");
    QString FLambName = QStringLiteral("Lambs");
    bool FAnyCwt = false;
    bool FAnyLwt = false;
    bool FAnyLambs = false;
    // The weight decimals of the summary rows: the last event row's.
    int FSummaryDecimals = 0;
    // The summary rows' aggregates, by row type and age part, and mean
    // dates by row type, taken once at each refresh.
    std::array<std::array<TSaleTotals, 2>, 4> FTotals{};
    std::array<QString, 4> FMeanDates;
    QString FOverrideLabel;
    bool FFailed = false;
};
