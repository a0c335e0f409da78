#pragma once

#include "core/undo/FarmObject.h"
#include "livestock/SexObject.h"

#include <cstddef>

class TScheduleIncrementList;

// One carcass-weight band of a works price: from its minimum carcass weight
// up to the next band's minimum (the last band is open upwards), adding an
// increment in dollars per kg to the class's price.
class TScheduleIncrement : public TFarmObject
{
public:
    explicit TScheduleIncrement(TUndoObject* AParent = nullptr);

    float Increment() const { return FIncrement.Value(); }
    void SetIncrement(float Value) { FIncrement.SetValue(Value); }
    float MinCwt() const { return FMinCwt.Value(); }
    // Ignored below 0; otherwise stored, and the bands of the list kept in
    // order (see TScheduleIncrementList::EnsureMinWtsAreInOrder).
    void SetMinCwt(float Value);
    // The next band's minimum; 0 for the last band.
    float MaxCwt() const;
    // "11.5 - 13.2"; the minimum left out when 0, the maximum of the last
    // band likewise.
    QString RangeLabel() const;
    // "<" for the first band, ">" for the last; otherwise the weight.
    QString MinCwtAsString() const;
    QString MaxCwtAsString() const;

    // The band's bounds as live weights of an animal of a sex and an age in
    // months, through the farm's dressing-out tables; 0 outside a farm.
    float GetMinLwt(TSexType Sex, bool AtWeaning, float AgeMonths);
    float GetMaxLwt(TSexType Sex, bool AtWeaning, float AgeMonths);

    void Scale(float Proportion) { SetIncrement(Increment() * Proportion); }

    // Increment, then minimum carcass weight: two singles.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TScheduleIncrementList;

    TScheduleIncrementList* List() const;
    int Index() const;

    TUndoSingle FIncrement;
    TUndoSingle FMinCwt;
};

// The carcass-weight bands of a works class in ascending order, the first
// from 0. A new list holds one band from 0 with no increment.
class TScheduleIncrementList : public TFarmList
{
public:
    explicit TScheduleIncrementList(TUndoObject* AParent = nullptr);

    // The number format of weights in band labels: "0", or "0.0" for sheep.
    const QString& LwtFormat() const { return FLwtFormat; }
    void SetLwtFormat(const QString& Value) { FLwtFormat = Value; }

    TScheduleIncrement* Increments(int Index) const { return static_cast<TScheduleIncrement*>(Items(Index)); }
    // A band at the end from 0 with no increment.
    TScheduleIncrement* AddIncrement();
    // With two bands or more: the first starts at 0, and each later band
    // starts at least 1 kg above the one before it.
    void EnsureMinWtsAreInOrder();
    // The last band whose minimum is not above the weight; nullptr when
    // every band starts above it.
    TScheduleIncrement* FindByCwt(float Cwt) const;

    // Sets band Index's increment when the band exists.
    void SetIncrement(int Index, float Value);
    // Deletes band Index for a weight not above 0; appends a band for
    // Index = Count; else sets band Index's minimum.
    void SetMinCwt(int Index, float Value);
    void Scale(float Proportion);

    void InitialiseForBull();
    void InitialiseForSteer();
    void InitialiseForHeifer();
    void InitialiseForCow();
    void InitialiseForStag();
    void InitialiseForHind();
    void InitialiseForLamb();
    void InitialiseForSheep();

protected:
    qint64 MinItemBytes() const override { return 8; }

private:
    // Clears the list, then adds the bands: minimum carcass weight and
    // increment of each.
    template<std::size_t N> void Initialise(const float (&Bands)[N][2]);

    QString FLwtFormat = QStringLiteral("0");
};
