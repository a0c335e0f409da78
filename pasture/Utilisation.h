#pragma once

#include "core/calendar/UndoSingleArray.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

class TFarm;

// A utilisation schedule: the % of the pasture grown that stock can use,
// by calendar month. Each block points to one.
class TUtilisation : public TFarmObject
{
public:
    // 0 in every month, not built in.
    explicit TUtilisation(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('@'); }
    bool CanDelete() override { return !System() && !IsInUse(); }
    // Some block of some plan of the farm follows it.
    bool IsInUse() override;

    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }
    float ByMonth(int Month) const { return FByMonth.Value(Month); }
    // Values from 0 to 100 are stored, and mark every result of the farm out
    // of date when a block follows the schedule; any other only notifies.
    void SetByMonth(int Month, float Value);

    TUndoSingleArray12& XmlByMonth() { return FByMonth; }

    // The name, twelve percentages from January, System.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FSystem;
    TUndoSingleArray12 FByMonth;
};

// The farm's utilisation schedules.
class TUtilisationList : public TTypedList<TUtilisation, TFarmList>
{
public:
    explicit TUtilisationList(TUndoObject* AParent = nullptr);

    TUtilisation* Utilisation(int Index) const { return Items(Index); }
    // A schedule named "Utilisation", "Utilisation 2", ...
    TUtilisation* AddItem() override;

protected:
    qint64 MinItemBytes() const override;
};

// Only the two built-in schedules, "100%" and "Dairy Default".
void LoadDefaultUtilisations(TUtilisationList& List);

// What a new farm starts with, loaded in this order: the default feeds, the
// default pasture types, the one price schedule "Schedule 1", the default
// utilisation schedules. The schedule, a class above this library, comes
// through the farm's services.
void LoadFarmDefaults(TFarm& Farm);
