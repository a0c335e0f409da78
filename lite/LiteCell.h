#pragma once

#include "controls/ReportTypes.h"
#include "core/app/QuantityKind.h"

#include <QString>

#include <optional>

// What one cell of the home grid shows and how it looks: the grid model
// fills it, the view copies it into the report grid's cell.
class TLiteCell
{
public:
    // Empty, read-only, one row by one column, white, both edges drawn.
    void Clear() { *this = TLiteCell(); }
    // Blank below 1 when BlankZero, else the digits.
    void SetAsInteger(int Value, bool BlankZero);
    // Blank for exactly 0 when BlankZero, else "0", "0.0" or "0.00".
    void SetAsFloat(int Decimals, bool BlankZero, double Value);

    const QString& Text() const { return FText; }
    void SetText(const QString& Value)
    {
        FText = Value;
        FDecimals = -1;
    }
    // The places a number set here is shown with; -1 for a text.
    int Decimals() const { return FDecimals; }
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool Value) { FCanEdit = Value; }
    int RowSpan() const { return FRowSpan; }
    void SetRowSpan(int Value) { FRowSpan = Value; }
    int ColSpan() const { return FColSpan; }
    void SetColSpan(int Value) { FColSpan = Value; }
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }
    bool FrameTop() const { return FFrameTop; }
    void SetFrameTop(bool Value) { FFrameTop = Value; }
    bool FrameBottom() const { return FFrameBottom; }
    void SetFrameBottom(bool Value) { FFrameBottom = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool Value) { FEllipsis = Value; }
    bool GroupFirst() const { return FGroupFirst; }
    void SetGroupFirst(bool Value) { FGroupFirst = Value; }
    bool GroupLast() const { return FGroupLast; }
    void SetGroupLast(bool Value) { FGroupLast = Value; }
    bool Bold() const { return FBold; }
    void SetBold(bool Value) { FBold = Value; }
    // What a number typed into the cell is, in the cell's unit: Factor of
    // them to one of the model's.
    std::optional<TQuantityKind> Kind() const { return FKind; }
    double KindFactor() const { return FKindFactor; }
    void SetKind(TQuantityKind Value, double Factor = 1)
    {
        FKind = Value;
        FKindFactor = Factor;
    }

private:
    QString FText;
    int FDecimals = -1;
    bool FCanEdit = false;
    int FRowSpan = 1;
    int FColSpan = 1;
    bool FOwnerDraw = false;
    bool FFrameTop = true;
    bool FFrameBottom = true;
    TColor FColor = clWhite;
    bool FEllipsis = false;
    bool FGroupFirst = false;
    bool FGroupLast = false;
    bool FBold = false;
    std::optional<TQuantityKind> FKind;
    double FKindFactor = 1;
};
