#pragma once

#include "core/app/UserInterface.h"
#include "core/undo/StoreList.h"
#include "core/undo/StoreObject.h"
#include "core/undo/UndoList.h"

#include <QStringList>

// A dated note of a farm, with its author.
class TNote : public TStoreObject
{
public:
    // Empty author and text, dated now.
    explicit TNote(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('T'); }
    bool CanDelete() override { return false; }

    QString Author() const { return FAuthor.Value(); }
    void SetAuthor(const QString& Value) { FAuthor.SetValue(Value); }
    QString Content() const { return FContent.Value(); }
    void SetContent(const QString& Value) { FContent.SetValue(Value); }
    TDateTime NoteDate() const { return FNoteDate.Value(); }
    void SetNoteDate(TDateTime Value) { FNoteDate.SetValue(Value); }
    // Empty text and author.
    void Clear();

    // "dd mmm yy  hh:nn" with am or pm, in the user's locale.
    QString DateAsString() const;
    // Nothing but blanks and control characters.
    bool IsEmpty() const;

    // The text word-wrapped for drawing in Font within Width pixels, as
    // measured by the user interface: one line per paragraph (paragraphs end
    // at carriage returns), broken between words; a line that is broken
    // keeps the blank before its first word.
    void BuildLines(const TTextFont& Font, int Width);
    const QStringList& Lines() const { return FLines; }

    // The name, the author, the text, the date.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void WrapParagraph(const QString& Paragraph, const TTextFont& Font, int Width);

    TUndoString FAuthor;
    TUndoString FContent;
    QStringList FLines;
    TUndoDate FNoteDate;
};

// A farm's notes, with a buffer in which one note (or a new one) is edited.
class TNoteList : public TTypedList<TNote, TStoreList>
{
public:
    explicit TNoteList(TUndoObject* AParent = nullptr);

    TNote* Notes(int Index) const { return Items(Index); }
    TNote* AddItem() override;

    TNote& EditBuffer() { return FEditBuffer; }
    bool Editing() const { return FEditing; }
    void SetEditing(bool Value) { FEditing = Value; }
    // The note the buffer belongs to; nullptr for a new note.
    TNote* BeingEdited() const { return FBeingEdited; }
    void SetBeingEdited(TNote* Value) { FBeingEdited = Value; }

    // The buffer takes the text, author and date of the note being edited,
    // or empty text and author and the date now for a new note.
    void LoadEditBuffer();
    // A new note is added first; the note takes the buffer's text and author
    // but keeps its own date.
    void SaveEditBuffer();

    // A note still being edited is saved first.
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 8; }

private:
    TNote FEditBuffer;
    bool FEditing = false;
    TNote* FBeingEdited = nullptr;
};

// The text with blanks and control characters removed from both ends.
QString TrimControls(const QString& Text);
