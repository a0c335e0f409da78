#pragma once

#include "core/undo/FarmObject.h"

// A sheep cost or price by age: one value for lambs, hoggets and adults.
class TPriceByAge : public TFarmObject
{
public:
    explicit TPriceByAge(TUndoObject* AParent = nullptr);

    float Lamb() const { return FLamb.Value(); }
    void SetLamb(float Value) { FLamb.SetValue(Value); }
    float Hogget() const { return FHogget.Value(); }
    void SetHogget(float Value) { FHogget.SetValue(Value); }
    float Adult() const { return FAdult.Value(); }
    void SetAdult(float Value) { FAdult.SetValue(Value); }

    // The lamb, hogget or adult value of a sheep stock class (the mixed
    // sheep classes included); 0 for every other class.
    float ByStockClass(int StockClass) const;

    void Clear();
    void CopyFrom(const TPriceByAge& Source);
    void Scale(float Proportion);

    // Lamb, hogget and adult, three singles.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FLamb;
    TUndoSingle FHogget;
    TUndoSingle FAdult;
};

// The age of a sheep stock class as the prices by age see it: 1 lamb, 2
// hogget, 3 adult; 0 for a class that is not a sheep class.
int SheepAgeOfStockClass(int StockClass);
