#pragma once

#include "core/calendar/UndoSingleArray.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

// The make-up of a sward by calendar month: % green leaf and % dead matter,
// the stem making up the rest. Writes keep dead at 5 or more, stem between
// 0 and 95 and the three adding up to 100.
class TPastureTarget : public TFarmObject
{
public:
    // 65 % green and 35 % dead in every month.
    explicit TPastureTarget(TUndoObject* AParent = nullptr);

    float Green(int Month) const { return FGreen.Value(Month); }
    float Dead(int Month) const { return FDead.Value(Month); }
    float Stem(int Month) const { return 100 - Green(Month) - Dead(Month); }
    // A negative value only notifies; green is capped at 95 and the stem
    // then takes what green and dead leave.
    void SetGreen(int Month, float Value);
    // Stem from 0 to 95; dead takes what green and stem leave, at least 5,
    // and green what stem and dead leave.
    void SetStem(int Month, float Value);

    // The share on a day of a calendar month, at the start of the day or at
    // its end: a month's value holds at its middle and changes linearly
    // towards the neighbouring months' middles. The month's days are those
    // of the first such month of the farm's run.
    float GreenByDay(int Month, int Day, bool AtStart);
    float StemByDay(int Month, int Day, bool AtStart);

    // The uncontrolled make-up of the built-in types whose words ("Low",
    // "Medium", "High", letter case counting) the type's name holds, a later
    // word winning; a name without any keeps what it has.
    void SetUncontrolledDefault(const QString& TypeName);

    TUndoSingleArray12& XmlGreen() { return FGreen; }
    TUndoSingleArray12& XmlDead() { return FDead; }

    // Twelve greens, then twelve deads, January first; no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    template<class TShare> float ByDay(int Month, int Day, bool AtStart, TShare Share);

    TUndoSingleArray12 FGreen;
    TUndoSingleArray12 FDead;
};

// A pasture type: the controlled and uncontrolled make-up of its sward by
// month and the energy of its green leaf, dead matter and stem.
class TPasture : public TFarmObject
{
public:
    explicit TPasture(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('Y'); }
    bool CanDelete() override { return !IsInUse(); }
    // Some block of some plan of the farm grows it.
    bool IsInUse() override;

    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }
    TPastureTarget& Controlled() { return FControlled; }
    TPastureTarget& UnControlled() { return FUnControlled; }
    const TPastureTarget& Controlled() const { return FControlled; }
    const TPastureTarget& UnControlled() const { return FUnControlled; }

    // MJ ME per kg DM by calendar month.
    float QualGreen(int Month) const { return FQualGreen.Value(Month); }
    float QualDead(int Month) const { return FQualDead.Value(Month); }
    float QualStem(int Month) const { return FQualStem.Value(Month); }
    // A negative value only notifies.
    void SetQualGreen(int Month, float Value);
    void SetQualDead(int Month, float Value);
    void SetQualStem(int Month, float Value);
    // The energy of the controlled sward: the qualities weighted by its shares.
    float ControlledQualM(int Month) const;

    TUndoSingleArray12& XmlQualGreen() { return FQualGreen; }
    TUndoSingleArray12& XmlQualDead() { return FQualDead; }
    TUndoSingleArray12& XmlQualStem() { return FQualStem; }

    // Identifier (after 6302), name, controlled make-up, uncontrolled make-up
    // (from 5538; older files take the default of their name), 96 reserved
    // bytes (before 5450), green, dead and stem qualities, System.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void SetQual(TUndoSingleArray12& Quality, int Month, float Value);

    TUndoBoolean FSystem;
    TPastureTarget FControlled;
    TPastureTarget FUnControlled;
    TUndoSingleArray12 FQualDead;
    TUndoSingleArray12 FQualGreen;
    TUndoSingleArray12 FQualStem;
};

// The farm's pasture types.
class TPastureList : public TTypedList<TPasture, TFarmList>
{
public:
    explicit TPastureList(TUndoObject* AParent = nullptr);

    TPasture* Pasture(int Index) const { return Items(Index); }
    // A type named "Pasture", "Pasture 2", ...
    TPasture* AddItem() override;
    // Only "Low Quality", "Medium Quality" and "High Quality", built in.
    void LoadDefaults();
    // Only the dairy set: "Irrigated", "North Island", "South Island" and
    // "Kikuyu", built in.
    void LoadDairyDefaults();
    // Every change of a type reaches here: the plans' pasture models read
    // the types, so they run again before the change travels on.
    void NotifyChange() override;

protected:
    qint64 MinItemBytes() const override;
};
