#pragma once

#include "core/undo/UndoHist.h"

#include <cstdint>

// The fixed purchase of one half-month in files before 5560, and the
// opening numbers of files before 5561: a live-weight histogram of the
// animals bought. It is read to become a purchase event.
class TOldPurchase : public TUndoObject
{
public:
    explicit TOldPurchase(TUndoObject* AParent = nullptr);

    // The mean that a number typed without one gets, kg.
    float DefaultLwt() const { return FDefaultLwt; }
    void SetDefaultLwt(float Value) { FDefaultLwt = Value; }
    TUndoHist& Hist() { return FHist; }
    const TUndoHist& Hist() const { return FHist; }
    // The decimals of the mean in the text form.
    int LwtDecimals() const { return FLwtDecimals; }
    void SetLwtDecimals(int Value) { FLwtDecimals = Value; }
    bool Transfer() const { return FTransfer.Value(); }
    void SetTransfer(bool Value) { FTransfer.SetValue(Value); }

    // The histogram's count, rounded.
    std::int32_t Number() const;
    bool Any() const { return Number() != 0; }
    float MeanLwt() const { return FHist.Mean(); }
    float UnitsPerBin() const { return FHist.UnitsPerBin(); }
    void SetUnitsPerBin(float Value) { FHist.SetUnitsPerBin(Value); }
    void SetNormal(float Number, float StDev, float Mean) { FHist.SetNormal(Number, StDev, Mean); }

    // "100 @ 40 kg"; empty for no animals.
    QString AsString() const;
    // "100 @ 45" read back: a normal distribution of that number around the
    // mean (DefaultLwt when none is given, never above the mob's mature
    // weight) with a spread of 15% of it. A number that is not one raises
    // EConvertError quoting it, and nothing changes.
    void SetAsString(const QString& Text);

    // The histogram, then (files after 5170) the transfer flag.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    float FDefaultLwt = 0;
    TUndoHist FHist;
    int FLwtDecimals = 0;
    TUndoBoolean FTransfer;
};
