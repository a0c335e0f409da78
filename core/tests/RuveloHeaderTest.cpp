/*
 * Checks that the header of a farm file and the person records in it are read correctly across
 * file versions, and that writing gives back the same bytes. HeaderImage and WritePerson build the
 * expected bytes item by item for a given version. A version scope tells the reader which layout
 * to expect, so it must be open before ReadStream is called. The remaining tests cover a damaged
 * count, undo, and how a person's names, address and status are put together.
 */
#include "core/farm/RuveloHeader.h"

#include "PrintTo.h"
#include "TestObjects.h"
#include "core/farm/BureauPerson.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"

#include <gtest/gtest.h>

namespace {

// A person record as a file of Version holds it.
void WritePerson(TStream& S, int Version, const QString& Surname)
{
    // The texts are numbered so that a shifted field shows: the tests expect t0 as the first
    // address line and t8 as the phone.
    for (int i = 0; i < 9; ++i)
        S.WriteString(QStringLiteral("t%1").arg(i));
    S.WriteString(Surname);
    if (Version > 5604) {
        S.WriteBoolean(true);
        S.WriteBoolean(false);
    }
}

// The header of a file of Version, built from the table of its items, then
// a marker that must be left unread.
TStream HeaderImage(int Version)
{
    TStream s;
    s.WriteString(QStringLiteral("Hill"));
    if (Version > 5575) {
        s.WriteInt32(1);
        s.WriteString(QStringLiteral("Saved"));
        s.WriteString(QStringLiteral("App"));
        s.WriteString(QStringLiteral("Save"));
        s.WriteDouble(40000.5);
        s.WriteInt32(5575);
    }
    if (Version > 5601) {
        s.WriteString(QStringLiteral("bureau@example.com"));
        s.WriteString(QStringLiteral("Bureau"));
    }
    // Persons lie in the header for versions 5601 to 5605 only. Of these, 5601 has no bureau texts
    // before them, and 5605 alone has the two flags in each person.
    if (Version >= 5601 && Version <= 5605) {
        WritePerson(s, Version, QStringLiteral("One"));
        WritePerson(s, Version, QStringLiteral("Two"));
    }
    // Older files hold an extra byte and double here. Their values differ from the pair that
    // follows, so a reader that took them for the lock would fail on LockedBy, which must be 3.
    if (Version < 5607) {
        s.WriteByte(0xAA);
        s.WriteDouble(-1);
    }
    s.WriteByte(3);
    s.WriteDouble(40100.25);
    s.WriteString(QStringLiteral("F-12"));
    s.WriteString(QStringLiteral("Hill country"));
    s.WriteBoolean(Version >= 5578); // locked, or a byte of no use
    s.WriteBoolean(true);
    s.WriteInt32(0x7E7E7E7E);
    return s;
}

TEST(RuveloHeader, OldestFilesHoldNoHeader)
{
    TReadingVersionScope version(5574);
    TStream stream = StreamOf({1, 2, 3});
    TRuveloHeader header;
    header.ReadStream(stream);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(header.Name(), "");
    EXPECT_EQ(header.AuditList().Count(), 0);
}

TEST(RuveloHeader, EveryLayoutReadsUpToWhatFollows)
{
    // The versions lie on both sides of each change of layout, such as 5575 and 5576 for the audit
    // trail or 5606 and 5607 for the extra pair.
    for (const int version : {5575, 5576, 5577, 5578, 5601, 5602, 5603, 5604, 5605, 5606, 5607, 6000, 6135}) {
        TStream stream = HeaderImage(version);
        TReadingVersionScope scope(static_cast<std::int16_t>(version));
        TRuveloHeader header;
        header.ReadStream(stream);
        // The marker comes out whole only if the header took exactly its own bytes; one too many
        // or too few would garble it.
        EXPECT_EQ(stream.ReadInt32(), 0x7E7E7E7E) << version;
        EXPECT_EQ(header.Name(), "Hill");
        EXPECT_EQ(header.AuditList().Count(), version > 5575 ? 1 : 0) << version;
        EXPECT_EQ(header.BureauName(), version > 5601 ? "Bureau" : "") << version;
        EXPECT_EQ(header.LockedBy(), 3);
        EXPECT_EQ(header.LockedUntil(), 40100.25);
        EXPECT_EQ(header.FarmerID(), "F-12");
        EXPECT_EQ(header.Description(), "Hill country");
        EXPECT_EQ(header.Locked(), version >= 5578) << version;
        EXPECT_TRUE(header.IsRuvelo());
    }

    TStream stream = HeaderImage(6000);
    TReadingVersionScope scope(6000);
    TRuveloHeader header;
    header.ReadStream(stream);
    const TAuditItem& item = *header.AuditList().Items(0);
    EXPECT_EQ(item.Name(), "Saved");
    EXPECT_EQ(item.ItemApp(), "App");
    EXPECT_EQ(item.Action(), "Save");
    EXPECT_EQ(item.ItemDate(), 40000.5);
    EXPECT_EQ(item.ItemVersion(), 5575);
    EXPECT_EQ(header.BureauEmail(), "bureau@example.com");
}

TEST(RuveloHeader, WriterGivesTheLayoutOfVersion5607)
{
    TStream source = HeaderImage(5607);
    TReadingVersionScope scope(5607);
    TRuveloHeader header;
    header.ReadStream(source);
    // The written bytes must still equal the image, so the archive flag is not part of the record.
    header.SetIsArchive(true);
    TStream written;
    header.WriteStream(written);
    // The image ends with the marker, which the header does not write, so it is added before
    // comparing.
    written.WriteInt32(0x7E7E7E7E);
    EXPECT_EQ(written.Data(), HeaderImage(5607).Data());
}

TEST(RuveloHeader, DamagedAuditTrailIsRefused)
{
    TStream stream;
    stream.WriteString(QStringLiteral("Hill"));
    // The count alone shows the damage: 3 times 24 is 72 bytes, far more than are left.
    stream.WriteInt32(3); // three entries of at least 24 bytes in 10
    stream.WriteBytes(QByteArray(10, '\0'));
    TReadingVersionScope scope(6000);
    TRuveloHeader header;
    EXPECT_THROW(header.ReadStream(stream), EFileFormatError);
}

TEST(RuveloHeader, UndoRestoresEveryValue)
{
    TManualClock clock;
    TRuveloHeader header;
    header.SetDescription("Before");
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    // The snapshot holds the description set a second earlier; everything after it is changed a
    // second later and must go.
    header.SaveSnapshot();
    clock.AdvanceSeconds(1);
    header.SetName("Changed");
    header.SetDescription("After");
    header.SetLocked(true);
    header.SetLockedUntil(5);
    // The audit trail is undone with its header: no snapshot of the list itself is asked for here.
    header.AuditList().AddItem()->SetAction("Saved");
    header.Undo(moment);
    EXPECT_EQ(header.Name(), "");
    EXPECT_EQ(header.Description(), "Before");
    EXPECT_FALSE(header.Locked());
    EXPECT_EQ(header.LockedUntil(), 0);
    EXPECT_EQ(header.AuditList().Count(), 0);
}

TEST(BureauPerson, NamesTypedIntoEmptyFieldsAreCapitalised)
{
    TBureauPerson person;
    EXPECT_EQ(person.ID(), "<new>");
    EXPECT_EQ(person.Code(), QLatin1Char(' '));
    person.SetSurname("smith");
    EXPECT_EQ(person.ID(), "Smith");
    EXPECT_EQ(person.FullName(), "Smith");
    person.SetFirstName("jo");
    EXPECT_EQ(person.ID(), "Smith, Jo");
    EXPECT_EQ(person.FullName(), "Jo Smith");
    // The field already holds "Jo", so the new name is kept as typed, in lower case.
    person.SetFirstName("ann");
    EXPECT_EQ(person.FirstName(), "ann") << "only a name typed into an empty field";

    TBureauPerson other;
    other.SetFirstName("1st");
    EXPECT_EQ(other.FirstName(), "1st");
    other.SetSurname("\xe9mile"); // not a letter a to z
    EXPECT_EQ(other.Surname(), "\xe9mile");
}

TEST(BureauPerson, AddressAndStatus)
{
    TBureauPerson person;
    person.SetAddress2("Main Road");
    EXPECT_EQ(person.FullAddress(), "") << "no first line";
    person.SetAddress1("RD 1");
    person.SetAddress4("Otago");
    // The empty third line is left out and leaves no doubled comma.
    EXPECT_EQ(person.FullAddress(), "RD 1, Main Road, Otago");
    EXPECT_EQ(person.StatusCode(), "");
    person.SetIsFarmer(true);
    EXPECT_EQ(person.StatusCode(), "F");
    person.SetIsConsultant(true);
    // C comes before F whatever the order in which the flags were set.
    EXPECT_EQ(person.StatusCode(), "CF");
    person.Clear();
    EXPECT_EQ(person.FullAddress(), "");
    EXPECT_EQ(person.StatusCode(), "");
}

TEST(BureauPerson, RecordWithTheFlagsFrom5605)
{
    for (const int version : {5603, 5605}) {
        TStream stream;
        WritePerson(stream, version, QStringLiteral("Smith"));
        TReadingVersionScope scope(static_cast<std::int16_t>(version));
        TBureauPerson person;
        person.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd()) << version;
        EXPECT_EQ(person.Surname(), "Smith");
        EXPECT_EQ(person.Address1(), "t0");
        EXPECT_EQ(person.Phone(), "t8");
        // The first flag written is true and stands for the consultant. A 5603 record has no
        // flags, so the value stays false.
        EXPECT_EQ(person.IsConsultant(), version == 5605);
    }
    // No version scope is open here, so the person is read in the reader's default layout, which
    // must match the current version for the bytes to come back unchanged.
    TBureauPerson person;
    TStream source;
    WritePerson(source, CurrentFileVersion, QStringLiteral("Smith"));
    person.ReadStream(source);
    TStream written;
    person.WriteStream(written);
    EXPECT_EQ(written.Data(), source.Data());
}

} // namespace
