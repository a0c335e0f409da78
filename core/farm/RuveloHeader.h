#pragma once

#include "core/undo/StoreList.h"
#include "core/undo/StoreObject.h"
#include "core/undo/UndoList.h"

#include <array>

// One entry of an older file's audit trail.
class TAuditItem : public TStoreObject
{
public:
    explicit TAuditItem(TUndoObject* AParent = nullptr);

    QString ItemApp() const { return FItemApp.Value(); }
    void SetItemApp(const QString& Value) { FItemApp.SetValue(Value); }
    QString Action() const { return FAction.Value(); }
    void SetAction(const QString& Value) { FAction.SetValue(Value); }
    TDateTime ItemDate() const { return FItemDate.Value(); }
    void SetItemDate(TDateTime Value) { FItemDate.SetValue(Value); }
    std::int32_t ItemVersion() const { return FItemVersion.Value(); }
    void SetItemVersion(std::int32_t Value) { FItemVersion.SetValue(Value); }

    // The name, the application, the action, the date, the version.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoString FItemApp;
    TUndoString FAction;
    TUndoDouble FItemDate;
    TUndoInteger FItemVersion;
};

class TAuditList : public TTypedList<TAuditItem, TStoreList>
{
public:
    explicit TAuditList(TUndoObject* AParent = nullptr);

protected:
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 8 + 4; }
};

// The header of farm files of versions 5575 to 6135: an audit trail, the
// advisory bureau, a lock, the farmer's identifier and a description. It is
// read so that such files load, and never written into a farm file: saving
// a farm drops it.
class TRuveloHeader : public TStoreObject
{
public:
    explicit TRuveloHeader(TUndoObject* AParent = nullptr);

    TAuditList& AuditList() { return FAuditList; }
    QString BureauEmail() const { return FBureauEmail.Value(); }
    void SetBureauEmail(const QString& Value) { FBureauEmail.SetValue(Value); }
    QString BureauName() const { return FBureauName.Value(); }
    void SetBureauName(const QString& Value) { FBureauName.SetValue(Value); }
    double LockedUntil() const { return FLockedUntil.Value(); }
    void SetLockedUntil(double Value) { FLockedUntil.SetValue(Value); }
    std::uint8_t LockedBy() const { return FLockedBy.Value(); }
    void SetLockedBy(std::uint8_t Value) { FLockedBy.SetValue(Value); }
    QString FarmerID() const { return FFarmerID.Value(); }
    void SetFarmerID(const QString& Value) { FFarmerID.SetValue(Value); }
    QString Description() const { return FDescription.Value(); }
    void SetDescription(const QString& Value) { FDescription.SetValue(Value); }
    // Never read from or written to a file.
    bool IsArchive() const { return FIsArchive.Value(); }
    void SetIsArchive(bool Value) { FIsArchive.SetValue(Value); }
    bool IsRuvelo() const { return FIsRuvelo.Value(); }
    void SetIsRuvelo(bool Value) { FIsRuvelo.SetValue(Value); }
    bool Locked() const { return FLocked.Value(); }
    void SetLocked(bool Value) { FLocked.SetValue(Value); }

    // Nothing for files up to 5574; later files hold the name, the audit
    // trail (after 5575), the bureau (after 5601), two person records (5601
    // to 5605), nine bytes of no use (before 5607), the lock, the farmer's
    // identifier and the description, the locked flag (from 5578) and the
    // header flag.
    void ReadStream(TStream& Stream) override;
    // The layout of version 5607 and later.
    void WriteStream(TStream& Stream) override;

private:
    // The values after the audit trail, in declared order.

    TAuditList FAuditList;
    TUndoString FBureauEmail;
    TUndoString FBureauName;
    TUndoDouble FLockedUntil;
    TUndoByte FLockedBy;
    TUndoString FFarmerID;
    TUndoString FDescription;
    TUndoBoolean FIsArchive;
    TUndoBoolean FIsRuvelo;
    TUndoBoolean FLocked;
};
