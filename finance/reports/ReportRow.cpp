/*
 * Builds statements row by row, merges and compares them, and works out how their caption cells
 * merge for display. A statement owns its rows and a comparison owns its statements, both through
 * unique_ptr, so a pointer handed out stays good while the lists grow but not after a delete or
 * clear. Statements are matched purely by row index, so those compared or added must hold the same
 * lines in the same order.
 */
#include "finance/reports/ReportRow.h"

#include <algorithm>

// With only caption 1 filled, level 1 takes all 3 columns; with captions 1 and 3 filled it takes 2
// and level 3 keeps its own.
int TReportRow::ColSpan(int Level) const
{
    switch (Level) {
    case 1:
        if (!Caption(2).isEmpty())
            return 1;
        return Caption(3).isEmpty() ? 3 : 2;
    case 2:
        return Caption(3).isEmpty() ? 2 : 1;
    default:
        return 1;
    }
}

// Counts downward only, so a row in the middle of a merged cell gets just the rows left in it, and
// a caller drawing cells should ask at the cell's first row.
int TReportRow::RowSpan(int Level) const
{
    int span = 1;
    if (!FParent)
        return span;
    const TReportFarm& rows = *FParent;
    int index = 0;
    // A row does not know its own index, so it is found by address; a row not in its parent's list
    // ends at Count and spans 1.
    while (index < rows.Count() && rows.Rows(index) != this)
        ++index;
    for (int i = index + 1; i < rows.Count() && rows.Rows(i)->Caption(Level) == Caption(Level); ++i)
        ++span;
    // With level 1 captions A, A, B and level 2 captions x, x, x, the run at level 2 is 3 from the
    // first row, but its group spans 2, so the cell spans 2.
    if (span > 1 && Level > 1)
        span = std::min(span, RowSpan(Level - 1));
    return span;
}

TReportRow* TReportFarm::AddRow(int Category, const QString& Caption, float Value, int Decimals, bool NA)
{
    auto row = std::make_unique<TReportRow>(this);
    row->SetCategory(Category);
    row->SetCaption(1, Caption);
    row->SetValue(Value);
    row->SetDecimals(Decimals);
    row->SetNA(NA);
    FList.push_back(std::move(row));
    return FList.back().get();
}

TReportRow* TReportFarm::AddRow2(int Category, const QString& Caption1, const QString& Caption2,
                                 const QString& Caption3, float Value, int Decimals, bool NA)
{
    TReportRow* row = AddRow(Category, Caption1, Value, Decimals, NA);
    row->SetCaption(2, Caption2);
    row->SetCaption(3, Caption3);
    return row;
}

TReportRow* TReportFarm::IncOrCreateRow(int Category, const QString& Caption, float Value, int Decimals,
                                        bool NA)
{
    // Searching from the end finds the latest row of the caption. Category is not compared, and a
    // row that is found keeps its own category, decimals and NA.
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        if ((*it)->Caption(1) == Caption) {
            (*it)->Inc(Value);
            return it->get();
        }
    return AddRow(Category, Caption, Value, Decimals, NA);
}

void TReportFarm::AddFrom(const TReportFarm& Other)
{
    // Count grows with each row added, so it doubles as the index of the next row to copy: with 2
    // rows here and 3 in Other, row 2 is made at 0 and gets its amount below.
    while (Count() < Other.Count()) {
        const TReportRow& source = *Other.Rows(Count());
        AddRow2(source.Category(), source.Caption(1), source.Caption(2), source.Caption(3), 0,
                source.Decimals(), source.NA());
    }
    for (int i = 0; i < Other.Count(); ++i)
        Rows(i)->Inc(Other.Rows(i)->Value());
}

void TReportFarm::Delete(int Index)
{
    Rows(Index); // std::out_of_range outside the rows
    // The vector's erase checks nothing itself, which is why the row is looked up first.
    FList.erase(FList.begin() + Index);
}

int TReportFarm::CategoryCount(int Category) const
{
    return static_cast<int>(std::count_if(
        FList.begin(), FList.end(), [Category](const auto& Row) { return Row->Category() == Category; }));
}

void TReportFarm::RemoveEmptyRows()
{
    std::erase_if(FList, [](const auto& Row) { return Row->Empty(); });
}

TReportFarm* TReportCompare::Add(std::unique_ptr<TReportFarm> Farm)
{
    FList.push_back(std::move(Farm));
    return FList.back().get();
}

const TReportFarm* TReportCompare::Governing() const
{
    const TReportFarm* governing = nullptr;
    // The strict comparison keeps the earliest statement when several have equally many rows.
    for (const auto& farm : FList)
        if (!governing || farm->Count() > governing->Count())
            governing = farm.get();
    return governing;
}

void TReportCompare::Delete(int Index)
{
    ReportFarms(Index); // std::out_of_range outside the statements
    FList.erase(FList.begin() + Index);
}

void TReportCompare::RemoveEmptyRows()
{
    int i = 0;
    // RowCount is read again on every turn because deletions shorten the statements. Row i exists
    // in the governing one, so each deletion brings the end nearer.
    while (i < RowCount()) {
        const bool emptyInAll = std::all_of(FList.begin(), FList.end(), [i](const auto& Farm) {
            // A statement too short to have row i has no say in keeping it.
            return i >= Farm->Count() || Farm->Rows(i)->Empty();
        });
        if (!emptyInAll) {
            ++i;
            continue;
        }
        // After the deletion the next row has moved to index i, so i stays; deleting from all
        // statements together keeps their rows matched.
        for (const auto& farm : FList)
            if (i < farm->Count())
                farm->Delete(i);
    }
}

void TReportCompare::FillDifference(TReportFarm& Farm) const
{
    Farm.SetName(QStringLiteral("Difference"));
    const TReportFarm& first = *ReportFarms(0);
    const TReportFarm& second = *ReportFarms(1);
    // A statement of a farm whose run misses the months shown may hold
    // fewer rows, or none: its missing rows count as 0.
    for (int i = 0; i < std::max(first.Count(), second.Count()); ++i) {
        const TReportRow* a = i < first.Count() ? first.Rows(i) : nullptr;
        const TReportRow* b = i < second.Count() ? second.Rows(i) : nullptr;
        // The loop's bound means at least one of a and b is there. An amount of 100 in the first
        // and 130 in the second gives 30.
        const TReportRow& line = a ? *a : *b;
        Farm.AddRow(line.Category(), line.Caption(1), (b ? b->Value() : 0) - (a ? a->Value() : 0),
                    line.Decimals(), (a && a->NA()) || (b && b->NA()));
    }
}
