#pragma once

#include "shell/frames/FrameReport.h"
#include "views/pasture/ReportTools.h"

class TModelPeriodSet;
class TPlan;
class TReportCell;

// The pasture balance of a plan (a farm shows its Actual scenario, or its
// Plan) per grazed hectare, month by month: start cover, net growth, what
// was eaten and end cover, each as dry matter, quality and standard dry
// matter (at 10.8 MJ ME per kg), with the adjustment for the change in
// quality that closes the balance in standard dry matter. Read only.
class TFramePastureRec : public TFrameReport
{
public:
    static constexpr int ColumnCount = 14;
    // The adjustment's note, the note on the quality of net growth and the
    // note on the total row, in one row each where the table is wide enough
    // for them.
    static constexpr int FootNoteRows = 3;
    enum TColumn
    {
        colMonth,
        colStartActual,
        colStartQuality,
        colStartStd,
        colGrowthActual,
        colGrowthQuality,
        colGrowthStd,
        colEatenActual,
        colEatenQuality,
        colEatenStd,
        colAdjustment,
        colEndActual,
        colEndQuality,
        colEndStd
    };

    explicit TFramePastureRec(QWidget* Parent = nullptr);
    ~TFramePastureRec() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePastureRec>(); }

    void Refresh() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

public:
    // The value of a column for a set of model periods; the quality columns
    // answer 0 where they show a blank.
    static float Value(TModelPeriodSet& Set, int Column);
    // Whether the net growth of a set has a quality to show: there is net
    // growth, and enough of what grew to weigh.
    static bool NetGrowthWeighs(TModelPeriodSet& Set);

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    void FootNoteGetCell(TReportCell& ACell);
    void ValueCell(TReportCell& ACell, TModelPeriodSet* Set);
    // Breaks the notes on the quality of net growth and on the total row
    // into the lines the grid's width holds, a footnote row each.
    void WrapNotes();

    TPlan* FPlan = nullptr;
    QStringList FNotes;
    TModelErrorOnce FModelError;
};
