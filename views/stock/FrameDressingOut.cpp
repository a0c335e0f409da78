#include "views/stock/FrameDressingOut.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/farm/Farm.h"
#include "finance/DressingOut.h"

namespace {

// A block of rows: its first row, its length, and the table codes of
// columns 1 to 4 (-1 for none).
struct TDressingBlock
{
    int First;
    int Rows;
    int Codes[4];
    bool Weaning;
};

// Lamb 0, Sheep 1, Bull 2, Steer 3, Heifer 4, Cow 5, Hind 6, Stag 7, Dairy
// Bull 8, Dairy Heifer 9, Dairy Cow 10.
constexpr TDressingBlock Blocks[] = {
    {0, 8, {0, 1, -1, -1}, true},
    {8, 7, {4, 5, 2, 3}, false},
    {15, 7, {6, 7, -1, -1}, false},
    {22, 7, {9, 10, 8, -1}, false},
};

const TDressingBlock* BlockOf(int Row)
{
    for (const TDressingBlock& block : Blocks)
        if (Row >= block.First && Row < block.First + block.Rows)
            return &block;
    return nullptr;
}

} // namespace

TFrameDressingOut::TFrameDressingOut(QWidget* Parent) : TFrameReport(Parent)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Dressing Out Percentages"));
    SetHelpPage(QStringLiteral("dressingout"));
    TFairReport* report = FairReport();
    report->SetGroupCount(1);
    report->SetPaging(rpTab);
    for (const TBandType type : {btGroupHeader, btColHeader, btTotal, btFootNote})
        report->Band(type).SetRowCount(0);
    report->Data().SetColCount(ColCount);
    report->Data().SetRowCount(LayoutRows);
    report->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    report->Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

TDressingOut* TFrameDressingOut::Tables() const
{
    TFarm* farm = Farm();
    return farm ? &farm->DressingOut() : nullptr;
}

TDressingOutItem* TFrameDressingOut::ItemOf(TDressingOut& Tables, int Row, int Col, int& Index)
{
    Index = CaptionIndex;
    const TDressingBlock* block = BlockOf(Row);
    if (!block || Col < 1 || Col > 4 || block->Codes[Col - 1] < 0)
        return nullptr;
    const int k = Row - block->First;
    if (k == 0)
        Index = CaptionIndex;
    else if (block->Weaning)
        Index = k == 1 ? WeaningIndex : k - 1;
    else
        Index = k;
    return &Tables.Items(block->Codes[Col - 1]);
}

void TFrameDressingOut::Refresh()
{
    TFrameReport::Refresh();
    setVisible(true);
    EnablePrintExport(true, true);
    FairReport()->Data().SetRowCount(ShownRows);
    FairReport()->Data().SetColCount(ColCount);
    FairReport()->Invalidate();
}

void TFrameDressingOut::DataGetCell(TReportCell& ACell)
{
    InitDataCell(ACell, rfEdit, meNone);
    ACell.SetState(Locked() ? csDisplay : csEditable);
    ACell.SetColor(clWhite);
    ACell.SetBevel(false);
    const int row = ACell.Row();
    const int col = ACell.Col();
    TDressingOut* tables = Tables();
    int index = CaptionIndex;
    TDressingOutItem* item = tables ? ItemOf(*tables, row, col, index) : nullptr;

    if (col == 0) {
        InitHeader2Cell(ACell, rfEdit, meNone);
        ACell.SetState(csDisplay);
        ACell.SetColWidth(2.0);
        int firstIndex = CaptionIndex;
        TDressingOutItem* first = tables ? ItemOf(*tables, row, 1, firstIndex) : nullptr;
        if (!first)
            return;
        if (firstIndex == CaptionIndex) {
            ACell.SetText(QStringLiteral("Live Weight"));
            ACell.SetBold(true);
        } else if (firstIndex == WeaningIndex) {
            ACell.SetText(QStringLiteral("Weaning"));
        } else {
            ACell.SetText(first->RangeLabel(firstIndex));
        }
        return;
    }

    if (!item) {
        ACell.SetState(csDisplay);
        ACell.SetShaded(true);
        ACell.SetFrameVisible(false);
        // The blocks stand apart by the lines kept.
        if (col == 3)
            ACell.FrameLeft().SetVisible(true);
        if (row == 7)
            ACell.FrameBottom().SetVisible(true);
        if (row == 15)
            ACell.FrameTop().SetVisible(true);
        return;
    }
    if (index == CaptionIndex) {
        InitHeader2Cell(ACell, rfEdit, meNone);
        ACell.SetState(csDisplay);
        ACell.SetText(item->Caption());
        ACell.SetBold(true);
        return;
    }
    ACell.SetDecimals(1);
    // A carcass's share of the animal's weight.
    ACell.SetKind(qkPercent);
    if (index == WeaningIndex) {
        if (col != 1) {
            ACell.SetShaded(true);
            ACell.SetState(csSelectable);
            return;
        }
        ACell.SetAsFloat(item->Weaning());
        return;
    }
    ACell.SetAsFloat(item->Pct(index));
}

void TFrameDressingOut::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    TDressingOut* tables = Tables();
    int index = CaptionIndex;
    TDressingOutItem* item = tables ? ItemOf(*tables, ACell.Row(), ACell.Col(), index) : nullptr;
    if (!item || Locked() || index == CaptionIndex || (index == WeaningIndex && ACell.Col() != 1))
        return;
    // Converted before anything is written: a text that is no number, or no
    // share of the animal's weight, stops here.
    // The weaning share takes what a range takes, whatever the cell says: a
    // carcass is never heavier than the animal.
    const auto value = static_cast<float>(ACell.AsFloat(KindLimits(qkPercent)));
    if (FarmChangeRefused()) {
        FairReport()->Invalidate();
        return;
    }
    if (index == WeaningIndex)
        item->SetWeaning(value);
    else
        item->SetPct(index, value);
    // A value the table refuses is shown again as stored.
    FairReport()->Invalidate();
}
