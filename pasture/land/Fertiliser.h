#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

class TBlock;

// A fertiliser other than nitrogen spread on a block: a record of the farm's
// fertiliser use that no calculation reads.
class TFertiliser : public TFarmObject
{
public:
    // Dated on the first day of the calendar's display range, with no area,
    // cost, rate or product.
    explicit TFertiliser(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('Q'); }

    // Hectares treated; a negative area counts as 0.
    float Area() const { return FArea.Value(); }
    void SetArea(float Value);
    // Dollars.
    float Cost() const { return FCost.Value(); }
    void SetCost(float Value) { FCost.SetValue(Value); }
    TDateTime Date() const { return FDate.Value(); }
    void SetDate(TDateTime Value) { FDate.SetValue(Value); }
    QString Product() const { return FProduct.Value(); }
    void SetProduct(const QString& Value) { FProduct.SetValue(Value); }
    float Rate() const { return FRate.Value(); }
    void SetRate(float Value) { FRate.SetValue(Value); }

    // Unique identifier, name, area, cost, date, product, rate.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FArea;
    TUndoSingle FCost;
    TUndoDate FDate;
    TUndoString FProduct;
    TUndoSingle FRate;
};

// A block's fertiliser applications.
class TFertiliserList : public TTypedList<TFertiliser, TFarmList>
{
public:
    explicit TFertiliserList(TUndoObject* AParent = nullptr);

    TFertiliser* Fertiliser(int Index) const { return Items(Index); }
    // The block the list belongs to; nullptr outside one.
    TBlock* Block();
    // An application named "Fertiliser", "Fertiliser 2", ...
    TFertiliser* AddItem() override;

protected:
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 4 + 8 + 4 + 4; }
};
