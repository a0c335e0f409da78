/*
 * Checks notes and contacts: their text and dates, word wrap, the edit buffer of a note list, the
 * bytes they are stored as, and undo. A manual clock supplies the present moment, so dates can be
 * compared exactly, and a recording screen supplies the text widths that wrapping depends on. The
 * stream tests hold the stored layout to a fixed expectation in three save modes, then read it
 * back into a second list and feed that list a count larger than its data.
 */
#include "core/farm/Note.h"

#include "LocaleScope.h"
#include "PrintTo.h"
#include "RecordingUserInterface.h"
#include "TestObjects.h"
#include "core/farm/Contact.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"

#include <gtest/gtest.h>

namespace {

class Note : public ::testing::Test
{
protected:
    // Set to 14:07 on 5 March 2013. New notes take their date from this clock though it is never
    // handed to them, so it has to exist before a note is made.
    TManualClock Clock{EncodeDate(2013, 3, 5) + 14.0 / 24 + 7.0 / 1440};
    TNotifyCounter Owner;
    // The list keeps a pointer to Owner, which is declared first and therefore outlives it.
    TNoteList List{&Owner};
    TRecordingUserInterface Screen;

    QStringList Wrapped(const QString& Text, int Width = 100)
    {
        // With ten units a character, the default width of 100 is reached by ten characters.
        Screen.CharWidth = 10;
        TNote note;
        note.SetContent(Text);
        note.BuildLines(TTextFont(), Width);
        return note.Lines();
    }
};

TEST_F(Note, NewNoteIsDatedNow)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    TNote note;
    EXPECT_EQ(note.NoteDate(), Clock.Value());
    EXPECT_EQ(note.DateAsString(), "05 Mar 13  02:07pm");
    EXPECT_EQ(note.Code(), QLatin1Char('T'));
    EXPECT_FALSE(note.CanDelete());
    EXPECT_TRUE(note.IsEmpty());
    note.SetContent(" \r\n\t ");
    EXPECT_TRUE(note.IsEmpty());
    note.SetContent(" x ");
    note.SetAuthor("Jo");
    EXPECT_FALSE(note.IsEmpty());
    note.Clear();
    EXPECT_EQ(note.Content(), "");
    EXPECT_EQ(note.Author(), "");
}

TEST_F(Note, WordWrapByTheWidthOfTheText)
{
    // " brown fox" would measure exactly 100 and is still broken, so a line must stay below the
    // width. A line broken off in the middle keeps the blank before its word, while the last word
    // stands without one.
    EXPECT_EQ(Wrapped("The quick brown fox jumps"), (QStringList{"The quick", " brown", " fox", "jumps"}));
    EXPECT_EQ(Wrapped("The   quick"), (QStringList{"The quick"})) << "runs of blanks are one break";
    EXPECT_EQ(Wrapped("A\r\n\r\nB"), (QStringList{"A", "", "B"})) << "an empty paragraph is an empty line";
    EXPECT_EQ(Wrapped("Extraordinarily long"), (QStringList{"", "Extraordinarily", "long"}))
        << "a first word wider than the width";
    EXPECT_EQ(Wrapped(" \r\n \r\n "), QStringList{});
    EXPECT_EQ(Wrapped("Fits"), QStringList{"Fits"});
}

TEST_F(Note, EditBuffer)
{
    List.SetEditing(true);
    List.LoadEditBuffer();
    EXPECT_EQ(List.EditBuffer().NoteDate(), Clock.Value());
    List.EditBuffer().SetContent("New text");
    List.EditBuffer().SetAuthor("Jo");
    Clock.AdvanceSeconds(60);

    const int before = Owner.Notifications;
    TStream stream;
    // Writing has a side effect here: with an edit open, the buffer is first saved as a real note,
    // and the owner is told of it.
    List.WriteStream(stream);
    ASSERT_EQ(List.Count(), 1) << "the note being edited is saved first";
    EXPECT_GT(Owner.Notifications, before);
    TNote* note = List.Notes(0);
    EXPECT_EQ(note->Content(), "New text");
    EXPECT_EQ(note->Author(), "Jo");
    EXPECT_EQ(List.BeingEdited(), note);
    // The clock has moved 60 seconds since the buffer was loaded, so the note is dated by its
    // creation in the save and not by the buffer.
    EXPECT_EQ(note->NoteDate(), Clock.Value()) << "a new note keeps the time of its making";

    note->SetNoteDate(100);
    List.LoadEditBuffer();
    EXPECT_EQ(List.EditBuffer().NoteDate(), 100);
    List.EditBuffer().SetContent("Edited");
    // The date set in the buffer is dropped on saving: the note stays at 100 while its content
    // changes.
    List.EditBuffer().SetNoteDate(200);
    List.SaveEditBuffer();
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(note->Content(), "Edited");
    EXPECT_EQ(note->NoteDate(), 100) << "an edited note keeps its date";
}

TEST_F(Note, RecordsOfNotesInEverySaveMode)
{
    TNote* note = List.AddItem();
    note->SetName("N");
    note->SetAuthor("Jo");
    note->SetContent("Hi");
    note->SetNoteDate(2);
    // After the count come name, author and content, each a four-byte length followed by its
    // characters, and then the date as an eight-byte double, low byte first; 2.0 ends in 0x40. The
    // layout is the same in all three modes.
    const std::vector<int> expected{1, 0, 0, 0,                                                    // count
                                    1, 0, 0, 0, 'N', 2, 0, 0,   0, 'J', 'o', 2, 0, 0, 0, 'H', 'i', //
                                    0, 0, 0, 0, 0,   0, 0, 0x40};
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        List.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << mode;
    }
    TStream stream;
    List.WriteStream(stream);
    TNoteList copy;
    copy.ReadStream(stream);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Notes(0)->Content(), "Hi");
    EXPECT_EQ(copy.Notes(0)->NoteDate(), 2);

    // The count promises two notes, but what follows the first is too short for a second, so
    // reading has to fail rather than invent one.
    TStream tooMany =
        StreamOf({2, 0, 0, 0, 1, 0, 0, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(copy.ReadStream(tooMany), EFileFormatError);
}

TEST_F(Note, UndoRestoresEveryValue)
{
    TNote* note = List.AddItem();
    note->SetContent("Before");
    const TDateTime created = note->NoteDate();
    Clock.AdvanceSeconds(1);
    // The clock stands still between this line and the snapshot, so the moment names the snapshot
    // exactly; the second that follows sets the changes apart from it.
    const TDateTime moment = Clock.Value();
    List.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    note->SetName("Changed");
    note->SetContent("After");
    note->SetAuthor("Me");
    note->SetNoteDate(5);
    List.AddItem();
    List.Undo(moment);
    EXPECT_EQ(List.Count(), 1);
    // Undo restores the note in place: the pointer taken before the snapshot still leads to it,
    // and the item added later is gone.
    EXPECT_EQ(note->Name(), "");
    EXPECT_EQ(note->Content(), "Before");
    EXPECT_EQ(note->Author(), "");
    EXPECT_EQ(note->NoteDate(), created);
}

TEST(Contact, TwelveTextsWithoutTheName)
{
    TContactList list;
    TContact* contact = list.AddItem();
    contact->SetName("Not kept");
    contact->SetAddress1("a1");
    contact->SetAddress4("a4");
    contact->SetEmail("e");
    contact->SetPhone("p");
    contact->SetFax("f");
    contact->SetMobile("m");
    contact->SetFirstName("Jo");
    contact->SetLastName("Smith");
    contact->SetComment("c");
    contact->SetPosition("Manager");

    TStream expected;
    expected.WriteInt32(1);
    // The order of the stored texts is fixed, and unset ones are written as empty strings to hold
    // their place. The name is left out, which is why the copy below reads back an empty one.
    for (const char* text : {"a1", "", "", "a4", "e", "p", "f", "m", "Jo", "Smith", "c", "Manager"})
        expected.WriteString(QString::fromLatin1(text));
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        list.WriteStream(stream);
        EXPECT_EQ(stream.Data(), expected.Data()) << mode;
    }

    TContactList copy;
    copy.ReadStream(expected);
    const TContact& read = *copy.Contacts(0);
    EXPECT_EQ(read.Name(), "");
    EXPECT_EQ(read.LastName(), "Smith");
    EXPECT_EQ(read.Position(), "Manager");
    EXPECT_EQ(read.Address4(), "a4");

    contact->Clear();
    EXPECT_EQ(contact->FirstName(), "");
    EXPECT_EQ(contact->Comment(), "");

    // Even a contact of twelve empty texts takes 48 bytes of lengths, more than follow this count.
    TStream tooMany = StreamOf({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(copy.ReadStream(tooMany), EFileFormatError);
}

TEST(Contact, UndoRestoresEveryText)
{
    TManualClock clock;
    TContact contact;
    contact.SetPhone("1");
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    contact.SaveSnapshot();
    clock.AdvanceSeconds(1);
    contact.SetPhone("2");
    contact.SetAddress2("x");
    contact.SetComment("y");
    contact.Undo(moment);
    EXPECT_EQ(contact.Phone(), "1");
    EXPECT_EQ(contact.Address2(), "");
    EXPECT_EQ(contact.Comment(), "");
}

} // namespace
