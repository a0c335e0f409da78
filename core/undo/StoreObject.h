#pragma once

#include "core/undo/UndoValues.h"

// A named undoable object: what the farm tree shows. It answers its caption,
// its one-character class code (by which the user interface tells the kind of
// the selected object) and the questions asked before a command is offered.
class TStoreObject : public TUndoObject
{
public:
    explicit TStoreObject(TUndoObject* AParent = nullptr);

    // Descendants read and write their own fields after the name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

    // The nearest store ancestor's caption, a blank and the name: captions
    // read like a path of names.
    virtual QString Caption();
    virtual bool CanDelete() { return true; }
    virtual bool CanDuplicate() { return true; }
    virtual bool CanRename() { return CanDuplicate(); }
    virtual bool CanScale() { return false; }
    // The class code; a null character for classes that answer none.
    virtual QChar Code() const { return QChar(); }
    virtual bool IsInUse() { return false; }
    virtual QString Name() const { return FName.Value(); }
    virtual void SetName(const QString& Value) { FName.SetValue(Value); }

    // The non-blank names of the store ancestors, outermost first, joined by ":".
    QString Ancestry() const;

protected:
    TUndoString FName;
};

// The text up to its first "."; the whole text when it has none.
QString StripExtension(const QString& FileName);
