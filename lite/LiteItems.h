#pragma once

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"

#include <QString>

#include <array>
#include <optional>

class TCrop;
class TLiteCell;
class TLiteData;
class TLiteGroup;
class TMob;
class TPlan;
class TStoreObject;
class TSupplement;

// The kinds of row of the home grid.
enum TLiteRowType
{
    lrNone,
    lrArea,
    lrPGR,
    lrNetGrowth,
    lrNArea,
    lrNRate,
    lrNResp,
    lrCover,
    lrNumber,
    lrWeight,
    lrGain,
    lrCrop,
    lrSupp,
    lrIntake
};

// One source of consecutive rows of a group: the rows of one model object.
// Columns: 0 the group's caption, 1 the item's, 2 the row's label, 3 to 14
// the display range's twelve months. Rows count from the item's first.
class TLiteItem
{
public:
    TLiteItem(TLiteGroup* AGroup, const QString& ACaption);
    virtual ~TLiteItem();
    TLiteItem(const TLiteItem&) = delete;
    TLiteItem& operator=(const TLiteItem&) = delete;

    TLiteGroup* Group() const { return FGroup; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }

    virtual int RowCount() const = 0;
    // Clears the cell and marks the group's first and last row; each kind
    // fills the rest.
    virtual void GetCell(int Col, int Row, TLiteCell& ACell);
    virtual TStoreObject* GetObject() const = 0;
    virtual TLiteRowType GetRowType(int Row) const = 0;
    // What a row's month cells hold, when they take a number, and in which
    // unit: Factor of them to one of the model's.
    virtual std::optional<TQuantityKind> RowKind(int Row) const;
    virtual double RowKindFactor(int) const { return 1; }
    // What a month cell takes: its kind's limits, within the rules of what
    // it is written to.
    virtual TNumberLimits CellLimits(int Col, int Row) const;
    // Writes a typed text into the model. An empty text is 0; a text that
    // is no number, or a number beyond the cell's limits, raises
    // EConvertError quoting it and writes nothing.
    QString SetValue(int Col, int Row, const QString& AText);
    // Writes a number the grid has read into the model. Answers, for the
    // user, what the model holds in place of a number it cannot hold as
    // typed, and why; empty when it holds the number.
    virtual QString SetNumber(int Col, int Row, double Value) = 0;

protected:
    TLiteData& Data() const;
    // The month code of a month column; 0 for the other columns and without
    // a calendar.
    int MonthCode(int Col) const;

private:
    TLiteGroup* FGroup;
    QString FCaption;
};

// The plan's pasture: area, growth (potential and net), nitrogen (area,
// rate, response) and the end-of-month cover, as the show flags choose.
class TLiteLand : public TLiteItem
{
public:
    TLiteLand(TLiteGroup* AGroup, TPlan* APlan);
    TPlan* Plan() const { return FPlan; }

    int RowCount() const override;
    void GetCell(int Col, int Row, TLiteCell& ACell) override;
    TStoreObject* GetObject() const override;
    TLiteRowType GetRowType(int Row) const override;
    TNumberLimits CellLimits(int Col, int Row) const override;
    QString SetNumber(int Col, int Row, double Value) override;

private:
    // The row types shown, in order; Count of them.
    struct TRows
    {
        std::array<TLiteRowType, 7> Types{};
        int Count = 0;
    };
    TRows ShownRows() const;

    TPlan* FPlan;
};

// A mob's numbers, weights, gains and intake, as the show flags choose.
class TLiteMob : public TLiteItem
{
public:
    TLiteMob(TLiteGroup* AGroup, TMob* AMob);
    TMob* Mob() const { return FMob; }

    int RowCount() const override;
    void GetCell(int Col, int Row, TLiteCell& ACell) override;
    TStoreObject* GetObject() const override;
    TLiteRowType GetRowType(int Row) const override;
    double RowKindFactor(int Row) const override;
    QString SetNumber(int Col, int Row, double Value) override;
    // Sheep and deer gains read in grams a day, cattle's in kilograms.
    bool GainInGrams() const;

private:
    TMob* FMob;
};

// A crop: one row whose month cells the view draws as a bar over the
// crop's time out of pasture.
class TLiteCrop : public TLiteItem
{
public:
    TLiteCrop(TLiteGroup* AGroup, TCrop* ACrop);
    TCrop* Crop() const { return FCrop; }

    int RowCount() const override { return 1; }
    void GetCell(int Col, int Row, TLiteCell& ACell) override;
    TStoreObject* GetObject() const override;
    TLiteRowType GetRowType(int) const override { return lrCrop; }
    QString SetNumber(int, int, double) override { return QString(); }

private:
    TCrop* FCrop;
};

// A supplement: the amount fed out each month, in the feed's units.
class TLiteSupp : public TLiteItem
{
public:
    TLiteSupp(TLiteGroup* AGroup, TSupplement* ASupp);
    TSupplement* Supp() const { return FSupp; }

    int RowCount() const override { return 1; }
    void GetCell(int Col, int Row, TLiteCell& ACell) override;
    TStoreObject* GetObject() const override;
    TLiteRowType GetRowType(int) const override { return lrSupp; }
    QString SetNumber(int Col, int Row, double Value) override;

private:
    TSupplement* FSupp;
};

// The kind of quantity a row type's month cells hold; nothing for a row
// no number is typed into.
std::optional<TQuantityKind> LiteRowKind(TLiteRowType Type);
// The number a typed text stands for: 0 for an empty text (blanks
// ignored); EConvertError quoting a text that is no number or a number
// beyond Limits (ReadTypedNumber).
double LiteTextValue(const QString& AText, const TNumberLimits& Limits = FloatLimits());
