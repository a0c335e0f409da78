/*
 * Stores dated notes, wraps their text for drawing and edits them through a separate buffer.
 * LoadEditBuffer fills the buffer from the chosen note, and SaveEditBuffer copies it back, adding
 * a note first if none was chosen. Writing the list while editing is on saves the buffer first, so
 * the file includes the text in progress.
 */
#include "core/farm/Note.h"

#include "core/calendar/DateText.h"
#include "core/undo/Clock.h"

TNote::TNote(TUndoObject* AParent) : TStoreObject(AParent), FAuthor(this), FContent(this), FNoteDate(this)
{
    TSuppressScope quiet(*this);
    FNoteDate.SetValue(Now());
}

void TNote::Clear()
{
    SetContent(QString());
    SetAuthor(QString());
}

QString TNote::DateAsString() const
{
    return FormatDateTime(QStringLiteral("dd mmm yy  hh:nnam/pm"), NoteDate());
}

bool TNote::IsEmpty() const
{
    return TrimControls(Content()).isEmpty();
}

void TNote::BuildLines(const TTextFont& Font, int Width)
{
    FLines.clear();
    const QString text = TrimControls(Content());
    if (text.isEmpty())
        return;
    // A line feed after the carriage return lands at the start of the next paragraph and is
    // trimmed there: "a\r\nb" gives "a" and "b".
    for (const QString& paragraph : text.split(QLatin1Char('\r')))
        WrapParagraph(paragraph, Font, Width);
}

void TNote::WrapParagraph(const QString& Paragraph, const TTextFont& Font, int Width)
{
    const QString text = TrimControls(Paragraph);
    if (text.isEmpty()) {
        FLines << QString();
        return;
    }
    QString line;
    // Runs of blanks shrink to one, because empty parts are skipped and a single blank is put back
    // before each word that follows another. With room for one word a line, "aa bb cc" gives "aa",
    // " bb" and "cc"; only the last line is trimmed.
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty())
            word.prepend(QLatin1Char(' '));
        if (UserInterface().TextWidth(line + word, Font) < Width) {
            line += word;
        } else {
            FLines << line;
            line = word;
        }
    }
    line = TrimControls(line);
    if (!line.isEmpty())
        FLines << line;
}

void TNote::ReadStream(TStream& Stream)
{
    TStoreObject::ReadStream(Stream);
    FAuthor.ReadStream(Stream);
    FContent.ReadStream(Stream);
    FNoteDate.ReadStream(Stream);
}

void TNote::WriteStream(TStream& Stream)
{
    TStoreObject::WriteStream(Stream);
    FAuthor.WriteStream(Stream);
    FContent.WriteStream(Stream);
    FNoteDate.WriteStream(Stream);
}

TNoteList::TNoteList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TNote>()), FEditBuffer(this) {}

TNote* TNoteList::AddItem()
{
    TNote* note = TTypedList::AddItem();
    NotifyChange();
    return note;
}

void TNoteList::LoadEditBuffer()
{
    if (FBeingEdited) {
        FEditBuffer.SetContent(FBeingEdited->Content());
        FEditBuffer.SetAuthor(FBeingEdited->Author());
        FEditBuffer.SetNoteDate(FBeingEdited->NoteDate());
    } else {
        FEditBuffer.Clear();
        // Clear leaves the date alone, so it is set separately.
        FEditBuffer.SetNoteDate(Now());
    }
}

void TNoteList::SaveEditBuffer()
{
    // The added note is remembered, so saving again updates it instead of adding a second one.
    if (!FBeingEdited)
        FBeingEdited = AddItem();
    FBeingEdited->SetContent(FEditBuffer.Content());
    FBeingEdited->SetAuthor(FEditBuffer.Author());
}

void TNoteList::WriteStream(TStream& Stream)
{
    if (FEditing)
        SaveEditBuffer();
    TTypedList::WriteStream(Stream);
}

QString TrimControls(const QString& Text)
{
    qsizetype first = 0;
    qsizetype last = Text.size();
    // The bound stops the scan on text that is all blanks, where first meets last and the result
    // is empty.
    while (first < last && Text[first].unicode() <= ' ')
        ++first;
    while (last > first && Text[last - 1].unicode() <= ' ')
        --last;
    return Text.mid(first, last - first);
}
