#pragma once

#include "events/MobEvent.h"

// An animal-health treatment: product, dose, batch, animals treated and the
// days their meat is withheld. It changes no number or weight of the model.
class TMgteEvent : public TMobEvent
{
public:
    explicit TMgteEvent(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // The treatment (or "Management"), then the number treated when any.
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Management"); }
    TMobEventType EventType() const override { return etMgte; }
    int SortOrder() const override { return 51; }

    std::int32_t NumberTreated() const { return FNumberTreated.Value(); }
    void SetNumberTreated(std::int32_t Value) { FNumberTreated.SetValue(Value); }
    QString Treatment() const { return FTreatment.Value(); }
    void SetTreatment(const QString& Value) { FTreatment.SetValue(Value); }
    QString Product() const { return FProduct.Value(); }
    void SetProduct(const QString& Value) { FProduct.SetValue(Value); }
    // The dose rate.
    float Rate() const { return FRate.Value(); }
    void SetRate(float Value) { FRate.SetValue(Value); }
    std::int32_t WithholdingDays() const { return FWithholdingDays.Value(); }
    void SetWithholdingDays(std::int32_t Value) { FWithholdingDays.SetValue(Value); }
    float Cost() const { return FCost.Value(); }
    void SetCost(float Value) { FCost.SetValue(Value); }
    float Income() const { return FIncome.Value(); }
    void SetIncome(float Value) { FIncome.SetValue(Value); }
    QString Batch() const { return FBatch.Value(); }
    void SetBatch(const QString& Value) { FBatch.SetValue(Value); }

    // The first day after the withholding period; "dd mmm yy", empty
    // without withholding days.
    TDateTime SafeDate() const { return EventDate() + WithholdingDays() + 1; }
    QString SafeDateAsString() const;

    // After the base record: number treated, treatment, product, rate, cost,
    // income, withholding days; the batch (files after 6311).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FNumberTreated;
    TUndoString FTreatment;
    TUndoString FProduct;
    TUndoSingle FRate;
    TUndoInteger FWithholdingDays;
    TUndoSingle FCost;
    TUndoSingle FIncome;
    TUndoString FBatch;
};
