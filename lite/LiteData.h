#pragma once

#include "core/app/NumberText.h"
#include "lite/LiteCell.h"
#include "lite/LiteGroup.h"

#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class TCalendar;
class TPlan;

// The home grid's model: the plan's pasture, enterprises, crops and
// supplements as groups of rows over the display range's twelve months. It
// answers what each cell shows, maps each row to its model object and
// writes a typed text straight into the model; it holds no farm data and is
// rebuilt from the plan at each refresh of the view.
//
// The rows shown are gathered once into a table after each change of the
// groups, their selection or the show flags, so a cell is found in
// constant time however many groups there are.
class TLiteData
{
public:
    // The colours of the enterprises' groups, by position modulo 8.
    static TColor StockColor(int Index);
    static constexpr TColor PastureColor = 0xC0DCC0;
    static constexpr TColor CropColor = 0xF0FBFF;
    static constexpr TColor SuppColor = 0x98BCF8;

    TLiteData();
    ~TLiteData();
    TLiteData(const TLiteData&) = delete;
    TLiteData& operator=(const TLiteData&) = delete;

    TPlan* Plan() const { return FPlan; }
    void SetPlan(TPlan* Value);
    // The one cell the view has filled.
    TLiteCell& Cell() { return FCell; }
    // The view's redraw; the model never raises it.
    void SetOnRefresh(std::function<void()> Handler) { FOnRefresh = std::move(Handler); }
    const std::function<void()>& OnRefresh() const { return FOnRefresh; }

    // Frees every group.
    void Clear();
    // 0 while the groups are being freed.
    int Count() const { return FClearing ? 0 : static_cast<int>(FList.size()); }
    TLiteGroup* Groups(int Index) const { return FList[static_cast<std::size_t>(Index)].get(); }
    int NonEmptyCount() const;
    int SelCount() const;
    // The rows the grid shows: the selected groups' that are not suppressed.
    int RowCount() const;
    int TotRowCount() const;
    bool AnyContent() const;
    // Some stock group is selected.
    bool AnyStock() const;

    // Row counts the shown rows; a row past them leaves the cell cleared,
    // has no object, is lrNone and writes nothing.
    void GetCell(int Col, int Row, TLiteCell& ACell) const;
    TStoreObject* GetObject(int Row) const;
    TLiteRowType GetRowType(int Row) const;
    // What a cell takes (TLiteItem::CellLimits); the float's range past the
    // rows.
    TNumberLimits CellLimits(int Col, int Row) const;
    // Each answers what the model holds in place of a number it cannot
    // hold as typed, for the user (TLiteItem::SetNumber).
    QString SetValue(int Col, int Row, const QString& AText) const;
    QString SetNumber(int Col, int Row, double Value) const;

    // Makes the groups afresh from the plan; the groups selected or
    // suppressed before stay so by caption, also when the same plan is
    // shown again after none.
    void Rebuild();
    void HideAll();

    // The first (last) shown row of the object; -1 when none.
    int GetFirstRowForThisObject(const TStoreObject* AObject) const;
    int GetLastRowForThisObject(const TStoreObject* AObject) const;
    // The group of an object: the pasture group for a block, else the first
    // group holding it; nullptr when none (and for nullptr).
    TLiteGroup* GetGroupForThisObject(const TStoreObject* AObject);

    // The month code of month column Col (3 to 14); 0 for other columns and
    // without a calendar.
    int MonthCode(int Col) const;
    TCalendar* Calendar() const;

    bool ShowArea() const { return FShowArea; }
    void SetShowArea(bool Value) { SetFlag(FShowArea, Value); }
    bool ShowGrowth() const { return FShowGrowth; }
    void SetShowGrowth(bool Value) { SetFlag(FShowGrowth, Value); }
    bool ShowNitrogen() const { return FShowNitrogen; }
    void SetShowNitrogen(bool Value) { SetFlag(FShowNitrogen, Value); }
    bool ShowCover() const { return FShowCover; }
    void SetShowCover(bool Value) { SetFlag(FShowCover, Value); }
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool Value) { SetFlag(FShowNumbers, Value); }
    bool ShowWeights() const { return FShowWeights; }
    void SetShowWeights(bool Value) { SetFlag(FShowWeights, Value); }
    bool ShowGains() const { return FShowGains; }
    void SetShowGains(bool Value) { SetFlag(FShowGains, Value); }
    bool ShowIntake() const { return FShowIntake; }
    void SetShowIntake(bool Value) { SetFlag(FShowIntake, Value); }

    // The groups' rows, selection or the show flags changed: the table of
    // shown rows is gathered again when next read.
    void RowsChanged() { FRowsValid = false; }

private:
    // A shown row: its group, item, and the row within each.
    struct TShownRow
    {
        TLiteGroup* Group = nullptr;
        TLiteItem* Item = nullptr;
        int GroupRow = 0;
        int ItemRow = 0;
    };
    const std::vector<TShownRow>& ShownRows() const;
    const TShownRow* ShownRow(int Row) const;
    void SetFlag(bool& Flag, bool Value);
    TLiteGroup* AddGroup(const QString& ACaption, TColor AColor);

    std::vector<std::unique_ptr<TLiteGroup>> FList;
    TPlan* FPlan = nullptr;
    // The plan the groups were made from. While no plan is shown, the
    // captions selected and suppressed when FKeptFor was last shown: the
    // window lets go of the farm while it opens another, and an open that
    // is cancelled or refused shows the same plan again.
    TPlan* FBuiltFor = nullptr;
    TPlan* FKeptFor = nullptr;
    QSet<QString> FKeptSelected;
    QSet<QString> FKeptSuppressed;
    TLiteCell FCell;
    bool FClearing = false;
    std::function<void()> FOnRefresh;
    bool FShowArea = true;
    bool FShowGrowth = true;
    bool FShowNitrogen = true;
    bool FShowCover = true;
    bool FShowNumbers = true;
    bool FShowWeights = true;
    bool FShowGains = false;
    bool FShowIntake = false;
    mutable std::vector<TShownRow> FRows;
    mutable bool FRowsValid = false;
};
