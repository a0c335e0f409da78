#pragma once

#include "shell/frames/FrameReport.h"

class QTabWidget;
class QToolButton;
class TBlock;
class TFrameNitrogenMap;
class TReportCell;

// The nitrogen of a block: the nitrogen map with its list on the first
// page, a table of the applications' rates, amounts and costs on the
// second, and the New Nitrogen, Delete and Duplicate commands. The toolbar
// warns when crops and nitrogen together take more than the block in some
// period.
class TFrameNitrogen : public TFrameReport
{
public:
    enum TColumn
    {
        colName,
        colDate,
        colRate,
        colResponse,
        colDuration,
        colArea,
        colAmount,
        colCost,
        colNotes,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameNitrogen(QWidget* Parent = nullptr);
    ~TFrameNitrogen() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNitrogen>(); }

    void Refresh() override;
    // The map printed with the table is its map frame's chart: it takes the
    // print text size with the view.
    void SetPrinting(bool Value) override;
    void TidyUp() override;

    void NewNitrogen();
    void DeleteNitrogen();
    void DuplicateNitrogen();

    TFrameNitrogenMap* FrameNitrogenMap() const { return FFrameNitrogenMap; }
    QTabWidget* PageControl1() const { return FPageControl1; }
    QToolButton* NewButton() const { return FbtnNew; }
    QToolButton* DeleteButton() const { return FbtnDelete; }
    QToolButton* DuplicateButton() const { return FbtnDuplicate; }

private:
    TBlock* Block() const;
    void SelChanged();
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void TotalGetCell(TReportCell& ACell) const;
    void FootNoteGetCell(TReportCell& ACell) const;

    QToolButton* FbtnNew;
    QToolButton* FbtnDelete;
    QToolButton* FbtnDuplicate;
    QTabWidget* FPageControl1;
    QWidget* FTabSheetMap;
    QWidget* FTabSheetTable;
    TFrameNitrogenMap* FFrameNitrogenMap;
    TBlock* FBlock = nullptr;
};
