#pragma once

#include "shell/frames/FrameReport.h"

#include <vector>

class QMenu;
class QTabWidget;
class QToolButton;
class TBlock;
class TFeed;
class TFrameCropMap;
class TReportCell;

// The crops of a block: the crop map with its list on the first page, a
// table of the crops' dates, yields and costs on the second, and the New
// Crop, Delete and Duplicate commands. The toolbar warns when the crops
// take more than the block in some period.
class TFrameCrops : public TFrameReport
{
public:
    enum TColumn
    {
        colName,
        colArea,
        colFrom,
        colTo,
        colDays,
        colType,
        colDM,
        colPerHa,
        colTotal,
        colUnits,
        colCost,
        colNotes,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameCrops(QWidget* Parent = nullptr);
    ~TFrameCrops() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCrops>(); }

    void Refresh() override;
    // The map printed with the table is its map frame's chart: it takes the
    // print text size with the view.
    void SetPrinting(bool Value) override;
    void TidyUp() override;

    // A crop of the feed in the middle quarter of the block at the feed's
    // time of year, moved off any crop it would lie on; it is selected.
    void NewCrop(TFeed* Feed);
    void DeleteCrop();
    void DuplicateCrop();
    // The feeds of the New Crop menu, by name: all but bought feeds and calf
    // feeds.
    std::vector<TFeed*> NewCropFeeds() const;

    TFrameCropMap* FrameCropMap() const { return FFrameCropMap; }
    QTabWidget* PageControl1() const { return FPageControl1; }
    QMenu* NewCropMenu() const { return FmnuNewCrop; }
    QToolButton* NewButton() const { return FbtnNew; }
    QToolButton* DeleteButton() const { return FbtnDelete; }
    QToolButton* DuplicateButton() const { return FbtnDuplicate; }

private:
    TBlock* Block() const;
    void FillNewCropMenu();
    void SelChanged();
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
    void TotalGetCell(TReportCell& ACell) const;
    void FootNoteGetCell(TReportCell& ACell) const;

    QToolButton* FbtnNew;
    QToolButton* FbtnDelete;
    QToolButton* FbtnDuplicate;
    QMenu* FmnuNewCrop;
    QTabWidget* FPageControl1;
    QWidget* FTabSheetMap;
    QWidget* FTabSheetTable;
    TFrameCropMap* FFrameCropMap;
    TBlock* FBlock = nullptr;
};
