#pragma once

#include "core/undo/MissingValue.h"
#include "events/PriceUserField.h"

#include <cstdint>

class TDisposeEvent;

// The adults or the offspring that a disposal took: what the mob run found
// (the model's number, weights and spread) and what the user entered in its
// place (actual number, weights and price).
class TDisposeAge : public TUndoObject
{
public:
    TDisposeAge(TUndoObject* AParent, bool IsAdult);

    bool IsAdult() const { return FIsAdult; }
    TDisposeEvent* Event() const;

    // Per head; 0 when none was entered.
    float ActualCarcWt() const { return FActualCarcWt.Value(); }
    void SetActualCarcWt(float Value) { FActualCarcWt.SetValue(Value); }
    float ActualLiveWt() const { return FActualLiveWt.Value(); }
    void SetActualLiveWt(float Value) { FActualLiveWt.SetValue(Value); }
    TMissingInteger& ActualNum() { return FActualNum; }
    const TMissingInteger& ActualNum() const { return FActualNum; }
    bool HasActualNum() const { return FActualNum.Exists(); }
    void SetHasActualNum(bool Value) { FActualNum.SetExists(Value); }
    // The price as entered, in the form UserField names.
    TMissingSingle& ActualPrice() { return FActualPrice; }
    const TMissingSingle& ActualPrice() const { return FActualPrice; }
    bool HasActualPrice() const { return FActualPrice.Exists(); }
    void SetHasActualPrice(bool Value) { FActualPrice.SetExists(Value); }
    TPriceUserField UserField() const { return static_cast<TPriceUserField>(FUserField.Value()); }
    void SetUserField(TPriceUserField Value) { FUserField.SetValue(Value); }

    // What the mob run found, per head; not stored.
    float FleeceWt() const { return FFleeceWt; }
    void SetFleeceWt(float Value) { FFleeceWt = Value; }
    float ModelCarcWt() const { return FModelCarcWt; }
    void SetModelCarcWt(float Value) { FModelCarcWt = Value; }
    float ModelLiveWt() const { return FModelLiveWt; }
    void SetModelLiveWt(float Value) { FModelLiveWt = Value; }
    float WeightCV() const { return FWeightCV; }
    void SetWeightCV(float Value) { FWeightCV = Value; }
    // The number that left in the mob run. A number other than the last pass
    // of the cluster run found tells it that another pass is needed.
    std::int32_t ModelNum() const { return FModelNum.Value(); }
    void SetModelNum(std::int32_t Value);
    // A cluster run starts without a last pass: what another run found
    // decides nothing.
    void ForgetPassNum() { FPassNum = -1; }

    // The actual number when entered, else the model's.
    std::int32_t Number() const;
    bool Any() const { return Number() > 0; }
    bool None() const { return Number() == 0; }
    QString NumberAsString() const { return QString::number(Number()); }

    // Sold to the works by carcass weight: the adults of a works sale, and
    // its offspring when it sells offspring.
    bool IsWorks() const;
    // The actual weight when entered, else the model's.
    float LiveWt() const;
    float CarcWt() const;
    // The carcass weight of works animals, else the live weight.
    float Weight() const;
    // The model's weight of that kind; 0 for no animals.
    float ModelWt() const;
    float ActualWt() const;
    void SetActualWt(float Value);
    float TotalLiveWt() const { return static_cast<float>(Number()) * LiveWt(); }
    float TotalCarcWt() const { return static_cast<float>(Number()) * CarcWt(); }
    float TotalFleeceWt() const { return static_cast<float>(Number()) * FleeceWt(); }
    float TotalWeight() const { return static_cast<float>(Number()) * Weight(); }

    // The disposal's price for the adults, and for the offspring when it
    // takes offspring; 0 for offspring at foot.
    float ModelPricePerHead();
    float ModelPricePerKg();
    float ModelPriceTotal();
    // The entered price in each form; writing one enters it in that form.
    float ActualPricePerKg() const;
    float ActualPricePerHead() const;
    float ActualPriceTotal() const;
    void SetActualPricePerKg(float Value) { EnterPrice(pufPricePerKg, Value); }
    void SetActualPricePerHead(float Value) { EnterPrice(pufPricePerHead, Value); }
    void SetActualPriceTotal(float Value) { EnterPrice(pufPriceTotal, Value); }
    // The entered price when there is one, else the model's.
    float PricePerHead();
    float PricePerKg();
    float PriceTotal();

    // The model's figures cleared (without a word to the cluster run); the
    // actual ones stay.
    void Clear();
    // No actual weights, number or price.
    void ClearActuals();

    // Actual carcass and live weight, actual number (read from files after
    // 6393 only), actual price, model number and the price's form, refused
    // as damaged outside its table.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TDisposeEvent;

    void EnterPrice(TPriceUserField Field, float Value);
    TPriceForms ActualForms() const;

    TUndoSingle FActualCarcWt;
    TUndoSingle FActualLiveWt;
    TMissingInteger FActualNum;
    TMissingSingle FActualPrice;
    float FFleeceWt = 0;
    bool FIsAdult;
    float FModelCarcWt = 0;
    float FModelLiveWt = 0;
    TUndoInteger FModelNum;
    std::int32_t FPassNum = -1;
    float FWeightCV = 0;
    TUndoByte FUserField;
};
