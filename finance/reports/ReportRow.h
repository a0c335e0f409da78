#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TCalendar;
class TReportFarm;

// One line of a statement: up to three caption levels (1 the group or the
// line, 2 the line in the group, 3 a sub-line) and an amount in dollars.
class TReportRow
{
public:
    explicit TReportRow(TReportFarm* AParent) : FParent(AParent) {}

    // Level 1, 2 or 3; std::out_of_range for another.
    const QString& Caption(int Level) const { return FCaption.at(static_cast<std::size_t>(Level - 1)); }
    void SetCaption(int Level, const QString& Value)
    {
        FCaption.at(static_cast<std::size_t>(Level - 1)) = Value;
    }
    float Value() const { return FValue; }
    void SetValue(float Value) { FValue = Value; }
    bool IsHeader() const { return FIsHeader; }
    void SetIsHeader(bool Value) { FIsHeader = Value; }
    bool IsTotal() const { return FIsTotal; }
    void SetIsTotal(bool Value) { FIsTotal = Value; }
    // The row may go when its value is 0.
    bool CanDelete() const { return FCanDelete; }
    void SetCanDelete(bool Value) { FCanDelete = Value; }
    int Category() const { return FCategory; }
    void SetCategory(int Value) { FCategory = Value; }
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value) { FDecimals = Value; }
    // Not applicable.
    bool NA() const { return FNA; }
    void SetNA(bool Value) { FNA = Value; }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    TReportFarm* Parent() const { return FParent; }

    void Inc(float Amount) { FValue += Amount; }
    // 0 and removable.
    bool Empty() const { return FValue == 0 && FCanDelete; }

    // The columns a caption cell covers: a level's caption takes the columns
    // of the empty levels after it.
    int ColSpan(int Level) const;
    // The rows a caption cell covers from this row: the following rows with
    // the same caption at the level, never beyond the merged cell of the
    // level to its left.
    int RowSpan(int Level) const;

private:
    std::array<QString, 3> FCaption;
    float FValue = 0;
    bool FIsHeader = false;
    bool FIsTotal = false;
    bool FCanDelete = false;
    int FCategory = 0;
    int FDecimals = 0;
    bool FNA = false;
    int FTag = 0;
    TReportFarm* FParent;
};

// The rows of one statement, for one plan or farm. The caller sets the
// calendar whose display range the statement covers before filling it.
class TReportFarm
{
public:
    TReportFarm() = default;
    virtual ~TReportFarm() = default;
    TReportFarm(const TReportFarm&) = delete;
    TReportFarm& operator=(const TReportFarm&) = delete;

    // The column title when statements are compared.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TCalendar* Cal() const { return FCal; }
    void SetCal(TCalendar* Value) { FCal = Value; }

    // A plain line: caption 1, not a header, total or removable.
    TReportRow* AddRow(int Category, const QString& Caption, float Value, int Decimals = 0, bool NA = false);
    TReportRow* AddRow2(int Category, const QString& Caption1, const QString& Caption2,
                        const QString& Caption3, float Value, int Decimals = 0, bool NA = false);
    // Adds to the last row of caption 1 Caption (exact case), else appends
    // one with AddRow.
    TReportRow* IncOrCreateRow(int Category, const QString& Caption, float Value, int Decimals = 0,
                               bool NA = false);
    // Copies Other's rows past this one's count (values 0), then adds each
    // of Other's values to the row of the same index.
    void AddFrom(const TReportFarm& Other);

    void Clear() { FList.clear(); }
    // std::out_of_range outside the rows.
    void Delete(int Index);
    int Count() const { return static_cast<int>(FList.size()); }
    TReportRow* Rows(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int CategoryCount(int Category) const;
    void RemoveEmptyRows();

private:
    std::vector<std::unique_ptr<TReportRow>> FList;
    QString FName;
    TCalendar* FCal = nullptr;
};

// Statements side by side, each filled by the same procedure so that row i
// is the same line in all. A statement may hold no rows (a plan whose run
// misses the months shown); the rows, their captions and categories come
// from one that has them.
class TReportCompare
{
public:
    TReportCompare() = default;
    virtual ~TReportCompare() = default;
    TReportCompare(const TReportCompare&) = delete;
    TReportCompare& operator=(const TReportCompare&) = delete;

    TReportFarm* Add(std::unique_ptr<TReportFarm> Farm);
    int Count() const { return static_cast<int>(FList.size()); }
    TReportFarm* ReportFarms(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The statement whose rows the comparison shows: the first of those
    // with the most rows; nullptr without statements.
    const TReportFarm* Governing() const;
    int RowCount() const { return Governing() ? Governing()->Count() : 0; }
    int CategoryCount(int Category) const { return Governing() ? Governing()->CategoryCount(Category) : 0; }
    void Clear() { FList.clear(); }
    void Delete(int Index);

    // Removes row i from every statement when it is empty in all of them.
    void RemoveEmptyRows();
    // Fills Farm as "Difference": per row of the first two statements, the
    // second statement's value less the first's, a row one of them lacks
    // counting as 0. Needs two statements (std::out_of_range otherwise).
    void FillDifference(TReportFarm& Farm) const;

private:
    std::vector<std::unique_ptr<TReportFarm>> FList;
};
