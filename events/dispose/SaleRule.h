#pragma once

#include "core/undo/UndoValues.h"

#include <cstdint>

// How many animals a disposal's rule takes. svDownToNotUsed occurs only in
// older files, which are converted as they are read.
enum TSaleVerb : std::uint8_t
{
    svNone,
    svNumber,
    svPercent,
    svCutOff,
    svAll,
    svDownToNotUsed
};

inline constexpr int SaleVerbCount = 6;

// Which end of the live-weight distribution (or which calvings) a disposal
// takes from. The two condition-score types are never set.
enum TSaleRuleType : std::uint8_t
{
    rtAboveWt,
    rtBelowWt,
    rtRandom,
    rtAboveCSNotUsed,
    rtBelowCSNotUsed,
    rtEarly,
    rtLate,
    rtEmpty
};

inline constexpr int SaleRuleTypeCount = 8;

// Which animals a disposal takes. dpsAdult is set only by the readers of
// older files and takes nothing.
enum TSaleSource : std::uint8_t
{
    dpsAll,
    dpsDry,
    dpsLact,
    dpsAdult,
    dpsOffspringAll,
    dpsPreg,
    dpsEmpty,
    dpsOffspringFemale,
    dpsOffspringMale
};

inline constexpr int SaleSourceCount = 9;

class TDisposeEvent;

// A disposal's sell or keep rule: a number, a percentage, a live-weight
// cut-off (or, for the calving rule types, a date), or all. Values outside
// their ranges are refused: the rule keeps its value and the change is
// notified, so the views show it again.
class TSaleRule : public TUndoObject
{
public:
    explicit TSaleRule(TUndoObject* AParent = nullptr);

    bool Active() const { return FActive.Value(); }
    void SetActive(bool Value) { FActive.SetValue(Value); }
    // -1000 to 1000.
    float CutOff() const { return FCutOff.Value(); }
    void SetCutOff(float Value);
    // At least 0.
    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value);
    // 0 to 100.
    float Percent() const { return FPercent.Value(); }
    void SetPercent(float Value);
    TSaleVerb Verb() const { return static_cast<TSaleVerb>(FVerb.Value()); }
    void SetVerb(TSaleVerb Value) { FVerb.SetValue(Value); }

    // The number, percentage or cut-off that the verb uses; 0 for the
    // others. A number written is rounded, and refused past a head count.
    float Amount() const;
    void SetAmount(float Value);
    // Active, with a verb that takes animals.
    bool Any() const;
    // "%" for a percentage, "kg" for a weight cut-off.
    QString Suffix() const;
    // "top Wt5", "bottom Wt10%", "above 300kg", "calving before 15/03",
    // "all", "none": worded by the owning disposal's rule type.
    QString AsString() const;

    // Active (files after 6384 only), cut-off, number, percent, verb; a verb
    // outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    // The record without its active byte, as older layouts hold it.
    void ReadWithoutActive(TStream& Stream);
    void WriteWithoutActive(TStream& Stream);

private:
    const TDisposeEvent* Owner() const;
    // Refuses with a notification when Ok is false.
    template<class TField, class TValue> void SetChecked(TField& Field, TValue Value, bool Ok);

    TUndoBoolean FActive;
    TUndoSingle FCutOff;
    TUndoInteger FNumber;
    TUndoSingle FPercent;
    TUndoByte FVerb;
};
