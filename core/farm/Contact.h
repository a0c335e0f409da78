/*
 * Declares a contact made of twelve undo texts, and the typed list that holds contacts. The
 * getters and setters pass straight through to the fields, while clearing and streaming go through
 * the private Texts(), which names the fields in stream order.
 */
#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"

#include <array>

// A person connected with the farm. Its name as a store object is not kept.
class TContact : public TFarmObject
{
public:
    explicit TContact(TUndoObject* AParent = nullptr);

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
    QString Phone() const { return FPhone.Value(); }
    void SetPhone(const QString& Value) { FPhone.SetValue(Value); }
    QString Fax() const { return FFax.Value(); }
    void SetFax(const QString& Value) { FFax.SetValue(Value); }
    QString Mobile() const { return FMobile.Value(); }
    void SetMobile(const QString& Value) { FMobile.SetValue(Value); }
    QString FirstName() const { return FFirstName.Value(); }
    // The name is stored as given; unlike in TBureauPerson, no first letter is raised.
    void SetFirstName(const QString& Value) { FFirstName.SetValue(Value); }
    QString LastName() const { return FLastName.Value(); }
    void SetLastName(const QString& Value) { FLastName.SetValue(Value); }
    QString Comment() const { return FComment.Value(); }
    void SetComment(const QString& Value) { FComment.SetValue(Value); }
    QString Position() const { return FPosition.Value(); }
    void SetPosition(const QString& Value) { FPosition.SetValue(Value); }

    // Empties all twelve texts.
    void Clear();

    // The twelve texts in declared order, without the name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // Gives pointers to this contact's own fields, so they are valid only while the contact lives.
    // The size must match the entries listed: with fewer entries the array would end in null
    // pointers, which the loops would call through.
    std::array<TUndoString*, 12> Texts();

    // The fields stand in the order that Texts() uses. A further text needs an entry there, a
    // larger array and a larger count in MinItemBytes, and it changes the stream's layout.
    TUndoString FAddress1;
    TUndoString FAddress2;
    TUndoString FAddress3;
    TUndoString FAddress4;
    TUndoString FEmail;
    TUndoString FPhone;
    TUndoString FFax;
    TUndoString FMobile;
    TUndoString FFirstName;
    TUndoString FLastName;
    TUndoString FComment;
    TUndoString FPosition;
};

class TContactList : public TTypedList<TContact, TFarmList>
{
public:
    explicit TContactList(TUndoObject* AParent = nullptr);
    TContact* Contacts(int Index) const { return Items(Index); }

protected:
    // Twelve texts at four bytes each make 48 bytes, the least a contact is taken to fill in a
    // stream.
    qint64 MinItemBytes() const override { return 12 * 4; }
};
