/*
 * Owns the items of one group and lays their rows end to end, so that a row counted from the
 * group's top can be traced to an item and a row within it. The reads and writes by row share
 * ItemOfRow for this. Changes to the items, the selection or the suppression are reported to the
 * owning TLiteData, whose table of shown rows would otherwise keep pointing at old rows or freed
 * items.
 */
#include "lite/LiteGroup.h"

#include "lite/LiteCell.h"
#include "lite/LiteData.h"

TLiteGroup::TLiteGroup(TLiteData* AData) : FData(AData) {}

TLiteGroup::~TLiteGroup() = default;

void TLiteGroup::Add(std::unique_ptr<TLiteItem> AItem)
{
    FList.push_back(std::move(AItem));
    FData->RowsChanged();
}

void TLiteGroup::Clear()
{
    FList.clear();
    FData->RowsChanged();
}

void TLiteGroup::SetSuppress(bool Value)
{
    // Returning early on an unchanged value spares the owner gathering its table again.
    if (FSuppress == Value)
        return;
    FSuppress = Value;
    FData->RowsChanged();
}

void TLiteGroup::SetSelected(bool Value)
{
    if (FSelected == Value)
        return;
    FSelected = Value;
    FData->RowsChanged();
}

int TLiteGroup::TotRowCount() const
{
    int rows = 0;
    for (const auto& item : FList)
        rows += item->RowCount();
    return rows;
}

bool TLiteGroup::ContainsThisObject(const TUndoObject* AObject) const
{
    for (const auto& item : FList)
        if (item->GetObject() == AObject)
            return true;
    return false;
}

TLiteItem* TLiteGroup::ItemOfRow(int Row, int& ItemRow) const
{
    if (Row < 0)
        return nullptr;
    // Takes each item's rows off Row until it falls inside one: with two items of 4 rows, row 5
    // becomes row 1 of the second. ItemRow is left as it was when no item is found.
    for (const auto& item : FList) {
        const int rows = item->RowCount();
        if (Row < rows) {
            ItemRow = Row;
            return item.get();
        }
        Row -= rows;
    }
    return nullptr;
}

void TLiteGroup::GetCell(int Col, int Row, TLiteCell& ACell) const
{
    ACell.Clear();
    if (Col == 0 && Row == 0) {
        ACell.SetText(FCaption);
        // RowCount is 0 while the group is not selected, so the span is then 0 too.
        ACell.SetRowSpan(RowCount());
        ACell.SetColor(FColor);
        ACell.SetGroupFirst(true);
        return;
    }
    int itemRow = 0;
    if (TLiteItem* item = ItemOfRow(Row, itemRow))
        item->GetCell(Col, itemRow, ACell);
}

TStoreObject* TLiteGroup::GetObject(int Row) const
{
    int itemRow = 0;
    TLiteItem* item = ItemOfRow(Row, itemRow);
    return item ? item->GetObject() : nullptr;
}

TLiteRowType TLiteGroup::GetRowType(int Row) const
{
    int itemRow = 0;
    TLiteItem* item = ItemOfRow(Row, itemRow);
    return item ? item->GetRowType(itemRow) : lrNone;
}

QString TLiteGroup::SetValue(int Col, int Row, const QString& AText) const
{
    int itemRow = 0;
    TLiteItem* item = ItemOfRow(Row, itemRow);
    return item ? item->SetValue(Col, itemRow, AText) : QString();
}
