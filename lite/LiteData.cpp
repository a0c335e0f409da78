/*
 * Holds the home grid's groups for one plan and answers each request for a cell by turning the
 * shown row into a group, an item and a row within that item. Rebuild makes the groups; the reads
 * and writes by row go through ShownRow to the item, which works on the model. The table behind
 * ShownRow is gathered lazily: whatever changes the rows calls RowsChanged, and the next read
 * walks the groups again. SetPlan only stores the pointer, so a change of plan needs a Rebuild
 * before the grid is read, as the items still point into the former plan.
 */
#include "lite/LiteData.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/SupplementList.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr TColor LiteStockColors[8] = {0x84D8F5, 0xC8C188, 0x7394E1, 0x40F5E3,
                                       0x87B8D2, 0xA8FFB9, 0xCB9696, 0x97CB06};
constexpr int LiteFirstMonthCol = 3;

} // namespace

TColor TLiteData::StockColor(int Index)
{
    // The second modulo keeps a negative index within the table: -1 % 8 is -1, which becomes 7,
    // while 9 becomes 1.
    return LiteStockColors[((Index % 8) + 8) % 8];
}

TLiteData::TLiteData() = default;

TLiteData::~TLiteData()
{
    Clear();
}

void TLiteData::SetPlan(TPlan* Value)
{
    FPlan = Value;
}

void TLiteData::Clear()
{
    // While this is set Count answers 0, and a table gathered meanwhile comes out empty instead of
    // walking a list that is being freed.
    FClearing = true;
    FList.clear();
    FClearing = false;
    // Has to follow the freeing: the table holds raw pointers to the freed groups and items, and
    // one gathered during the freeing would be empty yet marked valid.
    RowsChanged();
}

int TLiteData::NonEmptyCount() const
{
    // Content means rows under the present show flags, so an enterprise counts as empty when the
    // flags leave its mobs no row.
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const auto& group) { return group->AnyContent(); }));
}

int TLiteData::SelCount() const
{
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const auto& group) { return group->Selected(); }));
}

int TLiteData::RowCount() const
{
    return static_cast<int>(ShownRows().size());
}

int TLiteData::TotRowCount() const
{
    int rows = 0;
    for (const auto& group : FList)
        rows += group->TotRowCount();
    return rows;
}

bool TLiteData::AnyContent() const
{
    return std::any_of(FList.begin(), FList.end(), [](const auto& group) { return group->AnyContent(); });
}

bool TLiteData::AnyStock() const
{
    return std::any_of(FList.begin(), FList.end(),
                       [](const auto& group) { return group->IsStock() && group->Selected(); });
}

const std::vector<TLiteData::TShownRow>& TLiteData::ShownRows() const
{
    if (FRowsValid)
        return FRows;
    FRows.clear();
    if (!FClearing)
        for (const auto& group : FList) {
            if (group->Suppress() || !group->Selected())
                continue;
            // Runs on over the group's items while r starts again for each: two items of 2 rows
            // and 1 row give the pairs (0, 0), (1, 1) and (2, 0).
            int groupRow = 0;
            for (int i = 0; i < group->Count(); ++i) {
                TLiteItem* item = group->Items(i);
                const int rows = item->RowCount();
                for (int r = 0; r < rows; ++r)
                    FRows.push_back({group.get(), item, groupRow++, r});
            }
        }
    FRowsValid = true;
    return FRows;
}

const TLiteData::TShownRow* TLiteData::ShownRow(int Row) const
{
    const std::vector<TShownRow>& rows = ShownRows();
    if (Row < 0 || Row >= static_cast<int>(rows.size()))
        return nullptr;
    // Points into the table, so it holds only until the table is gathered again; callers use it at
    // once and don't keep it.
    return &rows[static_cast<std::size_t>(Row)];
}

void TLiteData::GetCell(int Col, int Row, TLiteCell& ACell) const
{
    ACell.Clear();
    const TShownRow* row = ShownRow(Row);
    if (!row)
        return;
    // The caption belongs to the group's first shown row and spans the rest. Column 0 of the later
    // rows goes to the item like any other cell.
    if (Col == 0 && row->GroupRow == 0) {
        ACell.SetText(row->Group->Caption());
        ACell.SetRowSpan(row->Group->RowCount());
        ACell.SetColor(row->Group->Color());
        ACell.SetGroupFirst(true);
        return;
    }
    row->Item->GetCell(Col, row->ItemRow, ACell);
}

TStoreObject* TLiteData::GetObject(int Row) const
{
    const TShownRow* row = ShownRow(Row);
    return row ? row->Item->GetObject() : nullptr;
}

TLiteRowType TLiteData::GetRowType(int Row) const
{
    const TShownRow* row = ShownRow(Row);
    return row ? row->Item->GetRowType(row->ItemRow) : lrNone;
}

TNumberLimits TLiteData::CellLimits(int Col, int Row) const
{
    const TShownRow* row = ShownRow(Row);
    return row ? row->Item->CellLimits(Col, row->ItemRow) : FloatLimits();
}

QString TLiteData::SetValue(int Col, int Row, const QString& AText) const
{
    const TShownRow* row = ShownRow(Row);
    return row ? row->Item->SetValue(Col, row->ItemRow, AText) : QString();
}

QString TLiteData::SetNumber(int Col, int Row, double Value) const
{
    const TShownRow* row = ShownRow(Row);
    return row ? row->Item->SetNumber(Col, row->ItemRow, Value) : QString();
}

TLiteGroup* TLiteData::AddGroup(const QString& ACaption, TColor AColor)
{
    auto group = std::make_unique<TLiteGroup>(this);
    group->SetCaption(ACaption);
    group->SetColor(AColor);
    FList.push_back(std::move(group));
    RowsChanged();
    // The pointer stays good as the list grows, because the vector moves the owning pointers and
    // not the groups.
    return FList.back().get();
}

void TLiteData::Rebuild()
{
    QSet<QString> selected;
    QSet<QString> suppressed;
    for (const auto& group : FList) {
        if (group->Selected())
            selected.insert(group->Caption());
        if (group->Suppress())
            suppressed.insert(group->Caption());
    }
    // After a Rebuild without a plan the list is empty, so the loop above found no captions. If
    // the plan that was let go is back, its kept captions take their place. FKeptFor is only
    // compared here, not read through.
    if (!FBuiltFor && FPlan && FPlan == FKeptFor) {
        selected = FKeptSelected;
        suppressed = FKeptSuppressed;
    }
    // Read before it is overwritten below, to tell whether the groups just freed came from a plan.
    TPlan* const builtFor = FBuiltFor;
    Clear();
    FBuiltFor = FPlan;
    if (!FPlan) {
        // Repeated rebuilds without a plan must not replace the kept captions with the empty sets
        // of an empty list.
        if (builtFor) {
            FKeptFor = builtFor;
            FKeptSelected = selected;
            FKeptSuppressed = suppressed;
        }
        return;
    }
    // A plan is shown again, so the kept captions have either been taken above or belong to
    // another plan.
    FKeptFor = nullptr;
    FKeptSelected.clear();
    FKeptSuppressed.clear();
    TBlockList& blocks = FPlan->Blocks();
    if (blocks.Count() > 0) {
        TLiteGroup* pasture = AddGroup(QStringLiteral("Pasture"), PastureColor);
        pasture->Add(std::make_unique<TLiteLand>(pasture, FPlan));
    }
    TEnterpriseList& enterprises = FPlan->Enterprises();
    for (int i = 0; i < enterprises.Count(); ++i) {
        TEnterprise* enterprise = enterprises.Enterprises(i);
        TLiteGroup* group = AddGroup(enterprise->Name(), StockColor(i));
        group->SetIsStock(true);
        TMobList& mobs = enterprise->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            group->Add(std::make_unique<TLiteMob>(group, mobs.Mobs(m)));
    }
    if (blocks.AnyCrops()) {
        TLiteGroup* crops = AddGroup(QStringLiteral("Crops"), CropColor);
        for (int i = 0; i < blocks.CropCount(); ++i)
            crops->Add(std::make_unique<TLiteCrop>(crops, blocks.Crops(i)));
    }
    TSupplementList& supps = FPlan->Supps();
    if (supps.Count() > 0) {
        TLiteGroup* group = AddGroup(QStringLiteral("Supplements"), SuppColor);
        for (int i = 0; i < supps.Count(); ++i)
            group->Add(std::make_unique<TLiteSupp>(group, supps.Supps(i)));
    }
    // A group starts unselected, so one whose caption was not there before stays hidden. As
    // captions are the key, a renamed enterprise comes back unselected, and groups of one caption
    // share their state.
    for (const auto& group : FList) {
        group->SetSelected(selected.contains(group->Caption()));
        group->SetSuppress(suppressed.contains(group->Caption()));
    }
}

void TLiteData::HideAll()
{
    for (const auto& group : FList)
        group->SetSelected(false);
}

int TLiteData::GetFirstRowForThisObject(const TStoreObject* AObject) const
{
    // Searches the shown rows only, so an object in an unselected or suppressed group gives -1.
    const std::vector<TShownRow>& rows = ShownRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Item->GetObject() == AObject)
            return static_cast<int>(r);
    return -1;
}

int TLiteData::GetLastRowForThisObject(const TStoreObject* AObject) const
{
    const std::vector<TShownRow>& rows = ShownRows();
    for (auto r = static_cast<int>(rows.size()) - 1; r >= 0; --r)
        if (rows[static_cast<std::size_t>(r)].Item->GetObject() == AObject)
            return r;
    return -1;
}

TLiteGroup* TLiteData::GetGroupForThisObject(const TStoreObject* AObject)
{
    if (!AObject)
        return nullptr;
    // Lets a caller ask before the first refresh has made the groups.
    if (FList.empty())
        Rebuild();
    // Blocks are not items: the pasture's one item answers with the plan as its object, so the
    // search below would miss a block. Rebuild adds the pasture group first when the plan has
    // blocks.
    if (AObject->Code() == QLatin1Char('B'))
        return FList.empty() ? nullptr : FList.front().get();
    for (const auto& group : FList)
        if (group->ContainsThisObject(AObject))
            return group.get();
    return nullptr;
}

TCalendar* TLiteData::Calendar() const
{
    return FPlan ? FPlan->Cal() : nullptr;
}

int TLiteData::MonthCode(int Col) const
{
    const TCalendar* calendar = Calendar();
    if (!calendar || Col < LiteFirstMonthCol)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    // Column 3 is the display's first month, index 0, and column 14 is index 11.
    const int index = Col - LiteFirstMonthCol;
    return index < months.Count() ? months.Months(index)->Code() : 0;
}

void TLiteData::SetFlag(bool& Flag, bool Value)
{
    // An unchanged flag leaves the gathered table in use.
    if (Flag == Value)
        return;
    Flag = Value;
    RowsChanged();
}
