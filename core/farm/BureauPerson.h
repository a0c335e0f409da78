#pragma once

#include "core/undo/StoreObject.h"

#include <array>

// A person of the advisory bureau, as files of versions 5601 to 5605 held
// two of them inside their header. Only read to get past those records.
class TBureauPerson : public TStoreObject
{
public:
    // Every text empty, both flags false.
    explicit TBureauPerson(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char(' '); }

    void Clear();

    QString Address1() const { return FAddress1.Value(); }
    void SetAddress1(const QString& Value) { FAddress1.SetValue(Value); }
    QString Address2() const { return FAddress2.Value(); }
    void SetAddress2(const QString& Value) { FAddress2.SetValue(Value); }
    QString Address3() const { return FAddress3.Value(); }
    void SetAddress3(const QString& Value) { FAddress3.SetValue(Value); }
    QString Address4() const { return FAddress4.Value(); }
    void SetAddress4(const QString& Value) { FAddress4.SetValue(Value); }
    QString Email() const { return FEmail.Value(); }
    void SetEmail(const QString& Value) { FEmail.SetValue(Value); }
    QString Fax() const { return FFax.Value(); }
    void SetFax(const QString& Value) { FFax.SetValue(Value); }
    QString FirstName() const { return FFirstName.Value(); }
    // The first name typed into an empty field gets a capital first letter.
    void SetFirstName(const QString& Value);
    bool IsConsultant() const { return FIsConsultant.Value(); }
    void SetIsConsultant(bool Value) { FIsConsultant.SetValue(Value); }
    bool IsFarmer() const { return FIsFarmer.Value(); }
    void SetIsFarmer(bool Value) { FIsFarmer.SetValue(Value); }
    QString Mobile() const { return FMobile.Value(); }
    void SetMobile(const QString& Value) { FMobile.SetValue(Value); }
    QString Phone() const { return FPhone.Value(); }
    void SetPhone(const QString& Value) { FPhone.SetValue(Value); }
    QString Surname() const { return FSurname.Value(); }
    // As SetFirstName.
    void SetSurname(const QString& Value);

    // "First Surname", or whichever is present.
    QString FullName() const;
    // "Surname, First", or whichever is present; "<new>" when neither is.
    QString ID() const;
    // The first address line, then ", " and each later line that is not
    // empty; empty without a first line.
    QString FullAddress() const;
    // "C" for a consultant, then "F" for a farmer.
    QString StatusCode() const;

    // Ten texts (no name), then the two flags in files after 5604.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    std::array<TUndoString*, 10> Texts();

    TUndoString FAddress1;
    TUndoString FAddress2;
    TUndoString FAddress3;
    TUndoString FAddress4;
    TUndoString FEmail;
    TUndoString FFax;
    TUndoString FFirstName;
    TUndoBoolean FIsConsultant;
    TUndoBoolean FIsFarmer;
    TUndoString FMobile;
    TUndoString FPhone;
    TUndoString FSurname;
};
