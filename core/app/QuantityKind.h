#pragma once

#include "core/app/NumberText.h"

#include <QString>

// What a farm can be
// ==================
//
// Every number a user types or drags into the model is a quantity of one
// kind, and a kind has one pair of limits: the least and the most a farm of
// any size can hold of it, with room to spare. The grid's cells, the number
// fields, the Lite wizards and the drags take their limits from here (a
// field whose own rules are tighter keeps those too), and the model's
// setters hold to the same limits, so that a farm at its limits still runs:
// every count the run makes stays within 32 bits and every figure of the
// data dump is finite. QuantityKindTest sets a farm to every limit and runs
// it.
enum TQuantityKind
{
    qkHeadCount,
    qkHeadChange,
    qkLiveWeight,
    qkWeightChange,
    qkDailyGain,
    qkProductWeight,
    qkWeightTotal,
    qkCover,
    qkGrowthRate,
    qkGrowthTotal,
    qkArea,
    qkFeedAmount,
    qkUnitSize,
    qkYield,
    qkPercent,
    qkYoungPercent,
    qkScanIndex,
    qkFactorPercent,
    qkScalePercent,
    qkPrice,
    qkMoney,
    qkEnergy,
    qkNitrogenRate,
    qkNitrogenResponse,
    qkDoseRate,
    qkDays,
    qkAgeMonths,
    qkYear,
    qkOrder,
    qkDisplaySize
};

inline constexpr int QuantityKindCount = qkDisplaySize + 1;

// The limits of a kind, in the unit the model keeps it in.
TNumberLimits KindLimits(TQuantityKind Kind);
// The kind's name as a farmer says it ("head count"), for messages and for
// the tests' reports.
QString KindName(TQuantityKind Kind);
// The kind's limits in another unit: both limits times Factor (a gain typed
// in grams a day is the kind's kilograms times 1000).
TNumberLimits KindLimits(TQuantityKind Kind, double Factor);
// What both limits allow: a field's own rules within its kind's.
TNumberLimits Within(const TNumberLimits& Outer, const TNumberLimits& Inner);
// Whether Value lies within the kind's limits, as a float holds them.
bool WithinKind(TQuantityKind Kind, double Value);
// Value held within the kind's limits: where a drag past a chart's edge
// ends (a value that is no number is the kind's least).
double HeldToKind(TQuantityKind Kind, double Value);
// The most a whole may be scaled to while its parts, the largest of which
// is LargestPart, keep within the kind's most: parts in proportion to the
// whole reach the limit together. Without a part above 0 the whole keeps
// to the kind's most itself.
double LargestScaled(TQuantityKind Kind, double Whole, double LargestPart);
// Refuses a number typed in another unit than the model's: Typed, read
// from Text, becomes Converted in the model's unit, in proportion to it. A
// Converted beyond the kind's limits raises EConvertError with the message
// that quotes Text and names the limit in the typed unit.
void CheckConverted(TQuantityKind Kind, const QString& Text, double Typed, double Converted);
