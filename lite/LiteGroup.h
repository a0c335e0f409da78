#pragma once

#include "controls/ReportTypes.h"
#include "lite/LiteItems.h"

#include <QString>

#include <memory>
#include <vector>

// One group of the home grid (the pasture, an enterprise, the crops or the
// supplements): its items' rows under a coloured caption. A group is shown
// while it is selected (its button is down) and not suppressed.
class TLiteGroup
{
public:
    explicit TLiteGroup(TLiteData* AData);
    ~TLiteGroup();
    TLiteGroup(const TLiteGroup&) = delete;
    TLiteGroup& operator=(const TLiteGroup&) = delete;

    TLiteData* Data() const { return FData; }
    // Takes the item.
    void Add(std::unique_ptr<TLiteItem> AItem);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TLiteItem* Items(int Index) const { return FList[static_cast<std::size_t>(Index)].get(); }
    TLiteItem* First() const { return FList.empty() ? nullptr : FList.front().get(); }
    TLiteItem* Last() const { return FList.empty() ? nullptr : FList.back().get(); }

    bool IsStock() const { return FIsStock; }
    void SetIsStock(bool Value) { FIsStock = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Suppress() const { return FSuppress; }
    void SetSuppress(bool Value);
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }

    // The rows shown: 0 while not selected.
    int RowCount() const { return FSelected ? TotRowCount() : 0; }
    // The rows whether selected or not.
    int TotRowCount() const;
    bool AnyContent() const { return TotRowCount() > 0; }
    // Compares the pointer only: the object may be one an undo freed.
    bool ContainsThisObject(const TUndoObject* AObject) const;

    // Rows count from the group's first; cell (0, 0) is the caption, which
    // spans the group.
    void GetCell(int Col, int Row, TLiteCell& ACell) const;
    TStoreObject* GetObject(int Row) const;
    TLiteRowType GetRowType(int Row) const;
    // What the model holds in place of a number it cannot hold as typed
    // (TLiteItem::SetNumber).
    QString SetValue(int Col, int Row, const QString& AText) const;

private:
    // The item of a group row and the row within it; nullptr past the end.
    TLiteItem* ItemOfRow(int Row, int& ItemRow) const;

    std::vector<std::unique_ptr<TLiteItem>> FList;
    TLiteData* FData;
    bool FIsStock = false;
    TColor FColor = clWhite;
    bool FSuppress = false;
    bool FSelected = false;
    QString FCaption;
};
