#pragma once

#include "core/undo/UndoValues.h"

// The record of the client's stock recording system that an event was
// imported from. Only its identifier is kept and stored.
class TCRSEvent : public TUndoObject
{
public:
    explicit TCRSEvent(TUndoObject* AParent = nullptr);

    QString ID() const { return FID.Value(); }
    void SetID(const QString& Value) { FID.SetValue(Value); }
    // The event came from such a record.
    bool Any() const { return !FID.Value().isEmpty(); }

    // The identifier as a string.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoString FID;
};
