/*
 * Checks the binary format that objects are saved in, from single numbers up to whole files, and
 * what happens when the data is damaged. A stream is written at its end and read from its own
 * position, so one stream serves for writing, for a look at its bytes and for reading back. Reads
 * that fail throw, and the tests then look at what is left behind: the held value, the current
 * file version or the old file must be as before. Version and save mode are global state, set by
 * scope objects that put them back.
 */
#include "core/stream/Stream.h"

#include "TestObjects.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/FileSizeLimit.h"
#include "core/undo/UndoValues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

TEST(Stream, PrimitivesAreLittleEndian)
{
    TStream stream;
    stream.WriteInt32(0x01020304);
    stream.WriteInt16(-2);
    stream.WriteByte(0xAB);
    stream.WriteBoolean(true);
    stream.WriteSingle(1.0f);
    stream.WriteDouble(-2.0);
    // In order: 4 3 2 1 for the integer, FE FF for -2, AB, 1 for true, 0 0 80 3F for 1.0f
    // (0x3F800000), and seven zeros and C0 for -2.0. That is 20 bytes with no padding or type
    // marks, so a reader must know the order and the types.
    EXPECT_EQ(BytesOf(stream), (std::vector<int>{4,    3,    2, 1, 0xFE, 0xFF, 0xAB, 1, 0, 0,
                                                 0x80, 0x3F, 0, 0, 0,    0,    0,    0, 0, 0xC0}));
    EXPECT_EQ(stream.ReadInt32(), 0x01020304);
    EXPECT_EQ(stream.ReadInt16(), -2);
    EXPECT_EQ(stream.ReadByte(), 0xAB);
    EXPECT_TRUE(stream.ReadBoolean());
    EXPECT_EQ(stream.ReadSingle(), 1.0f);
    EXPECT_EQ(stream.ReadDouble(), -2.0);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(Stream, StringsAreOneBytePerCharacterInTheAnsiCodePage)
{
    struct Case
    {
        QString Text;
        std::vector<int> Bytes;
        // Differs from Text where the code page cannot hold a character: the loss happens on
        // writing and cannot be undone by reading.
        QString ReadBack;
    };
    const Case cases[] = {
        {QString(), {0, 0, 0, 0}, QString()},
        {QStringLiteral("Ab"), {2, 0, 0, 0, 'A', 'b'}, QStringLiteral("Ab")},
        {QString(QChar(0x00E9)), {1, 0, 0, 0, 0xE9}, QString(QChar(0x00E9))},
        // The euro sign, a typographic apostrophe and an en dash are the
        // code page's 0x80, 0x92 and 0x96.
        {QString(QChar(0x20AC)) + QChar(0x2019) + QChar(0x2013),
         {3, 0, 0, 0, 0x80, 0x92, 0x96},
         QString(QChar(0x20AC)) + QChar(0x2019) + QChar(0x2013)},
        // The bytes the code page leaves undefined read as the control
        // characters of the same number and are written back as those bytes.
        {QString(QChar(0x0081)) + QChar(0x009D),
         {2, 0, 0, 0, 0x81, 0x9D},
         QString(QChar(0x0081)) + QChar(0x009D)},
        // Characters the code page lacks, one "?" each, also one outside the
        // BMP (two UTF-16 units) and the control character U+0080 whose byte
        // stands for the euro sign; a letter with a mark the code page lacks
        // ("ā") is its plain letter.
        {QString(QChar(0x0101)) + QChar(0x4E2D) + QString::fromUcs4(U"\U0001F404") + QChar(0x0080) +
             QChar(0x0092),
         {5, 0, 0, 0, 'a', '?', '?', '?', '?'},
         QStringLiteral("a????")},
        // The macrons of Maori place names, and other letters whose plain
        // letter the code page holds, keep that letter; "ł" has none.
        {QString::fromUtf8("M\u0101hia \u014Cp\u014Dtiki \u016B \u0107 \u0142"),
         {19,  0,   0,   0,   'M', 'a', 'h', 'i', 'a', ' ', 'O', 'p',
          'o', 't', 'i', 'k', 'i', ' ', 'u', ' ', 'c', ' ', '?'},
         QStringLiteral("Mahia Opotiki u c ?")},
    };
    for (const Case& c : cases) {
        TStream stream;
        stream.WriteString(c.Text);
        EXPECT_EQ(BytesOf(stream), c.Bytes) << c.Text.toStdString();
        EXPECT_EQ(stream.ReadString(), c.ReadBack);
    }
}

TEST(Stream, EveryCharacterOfTheCodePageReadsBackAsItself)
{
    // An int counter, because one of eight bits would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = CharFromAnsi(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(AnsiFromChar(c.unicode()), byte) << byte;
    }
}

TEST(Stream, NegativeStringCountReadsAsEmpty)
{
    // Four FF bytes are the count -1. Nothing beyond the count is consumed, so the 7 is still
    // there for the next read.
    TStream stream = StreamOf({0xFF, 0xFF, 0xFF, 0xFF, 7});
    EXPECT_EQ(stream.ReadString(), QString());
    EXPECT_EQ(stream.ReadByte(), 7);
}

TEST(Stream, DamagedDataIsRefusedBeforeAllocating)
{
    // The stream is passed by value, so each case starts with fresh data, and the reader is a
    // callable so that one check serves different reads.
    const auto refuses = [](TStream stream, auto read) { EXPECT_THROW(read(stream), EFileFormatError); };
    refuses(StreamOf({1, 2, 3}), [](TStream& s) { s.ReadInt32(); });
    refuses(StreamOf({1, 2, 3, 4, 5, 6, 7}), [](TStream& s) { s.ReadDouble(); });
    // A text claiming two billion characters in a handful of bytes.
    refuses(StreamOf({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), [](TStream& s) { s.ReadString(); });
    refuses(StreamOf({0xFF, 0xFF, 0xFF, 0xFF}), [](TStream& s) { s.ReadCount(); });
    // The count is 0x10000000, over 268 million, with two bytes left: it is refused for what
    // remains in the stream, not for being negative.
    refuses(StreamOf({0x00, 0x00, 0x00, 0x10, 1, 2}), [](TStream& s) { s.ReadCount(); });
    // The argument is the least number of bytes per entry. Three entries of 2 need 6 bytes and 5
    // are left, so it is refused; one byte more, as below, and it passes.
    refuses(StreamOf({3, 0, 0, 0, 1, 2, 3, 4, 5}), [](TStream& s) { s.ReadCount(2); });
    TStream fits = StreamOf({3, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(fits.ReadCount(2), 3);
}

TEST(Stream, DatesOutsideTheDatesHandledAreRefused)
{
    // The lower limit itself is accepted and the upper one is not: MinDateTime stands in the
    // accepted list below, MaxDateTime here.
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1.6e226,
                              -1.6e226,
                              MaxDateTime,
                              MinDateTime - 0.5};
    for (const double date : refused) {
        TStream stream;
        // Written as a plain double, which has the same encoding, to get values into the stream
        // that are not dates.
        stream.WriteDouble(date);
        TUndoDate value;
        value.SetValue(45000);
        EXPECT_THROW(value.ReadStream(stream), EFileFormatError) << date;
        // The check comes before the assignment, so a refused date leaves the object as it was.
        EXPECT_EQ(value.Value(), 45000);
    }
    for (const double date : {MinDateTime, -1.5, 0.0, 45000.75, MaxDateTime - 0.5}) {
        TStream stream;
        stream.WriteDate(date);
        EXPECT_EQ(stream.ReadDate(), date);
    }
    EXPECT_EQ(DateOf(MinDateTime), QDate(1, 1, 1));
    EXPECT_EQ(DateOf(MaxDateTime - 0.5), QDate(9999, 12, 31));
}

TEST(Stream, DayNumbersOfAnyMomentStayInRange)
{
    const struct
    {
        double Moment;
        int Day;
    } cases[] = {
        {45000.75, 45000},   {-1.5, -1},
        {1.6e226, 2958465},  {std::numeric_limits<double>::infinity(), 2958465},
        {-1.6e226, -693593}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumber(c.Moment), c.Day) << c.Moment;
        // A moment and its day number must name the same date, also for the values that were
        // clamped.
        EXPECT_EQ(DateOf(c.Moment), DateOf(c.Day)) << c.Moment;
    }
}

TEST(Stream, SingleNaNLeavesTheHeldValue)
{
    TStream stream;
    stream.WriteSingle(std::numeric_limits<float>::quiet_NaN());
    // Follows the NaN so that the last check proves its four bytes were consumed even though the
    // value was ignored.
    stream.WriteDouble(3.5);
    TUndoSingle single;
    single.SetValue(4.25f);
    single.ReadStream(stream);
    EXPECT_EQ(single.Value(), 4.25f);
    TUndoDate date;
    date.ReadStream(stream);
    EXPECT_EQ(date.Value(), 3.5);
}

TEST(Stream, ValuesRoundTripThroughTheirEncodings)
{
    TStream stream;
    TUndoInteger i;
    i.SetValue(-123456);
    TUndoByte b;
    b.SetValue(200);
    TUndoString s;
    s.SetValue(QStringLiteral("North block"));
    TUndoDouble d;
    d.SetValue(1.0 / 3);
    // Written and read back in the same order, since the values are stored one after another with
    // different lengths.
    for (TUndoObject* v : std::initializer_list<TUndoObject*>{&i, &b, &s, &d})
        v->WriteStream(stream);
    // Fresh objects, so that a value that matches can have come only from the stream.
    TUndoInteger i2;
    TUndoByte b2;
    TUndoString s2;
    TUndoDouble d2;
    for (TUndoObject* v : std::initializer_list<TUndoObject*>{&i2, &b2, &s2, &d2})
        v->ReadStream(stream);
    EXPECT_EQ(i2.Value(), -123456);
    EXPECT_EQ(b2.Value(), 200);
    EXPECT_EQ(s2.Value(), QStringLiteral("North block"));
    EXPECT_EQ(d2.Value(), 1.0 / 3);
}

// A reader that fails half-way, as a farm reader does on a truncated file.
class TVersionedReader : public TTestItem
{
public:
    using TTestItem::TTestItem;
    void ReadStream(TStream& Stream) override
    {
        // The scope needs a name: an unnamed temporary would end with this statement, before the
        // fields are read. As a local object it also ends when the read below throws.
        TReadingVersionScope version(Stream.ReadInt16());
        TTestItem::ReadStream(Stream);
    }
};

TEST(Stream, ReadingVersionIsCurrentAgainAfterAFailedRead)
{
    TStream stream;
    stream.WriteInt16(6300);
    // The stream stops after the name while the item expects more, so the failure comes once the
    // version has already been switched to 6300.
    stream.WriteString(QStringLiteral("Half"));
    TVersionedReader reader;
    EXPECT_THROW(reader.ReadStream(stream), EFileFormatError);
    EXPECT_EQ(ReadingFileVersion, 6406);
    EXPECT_EQ(CurrentFileVersion, 6406);
}

TEST(Stream, SaveModesSetBothFlagsFor6371AndClearThemAfter)
{
    {
        // Each mode has its own block, so the first has ended before the second starts, and the
        // second shows that SaveAs6371 did not stay set.
        TSaveModeScope mode(sm6371);
        EXPECT_TRUE(SaveAs645);
        EXPECT_TRUE(SaveAs6371);
    }
    {
        TSaveModeScope mode(sm645);
        EXPECT_TRUE(SaveAs645);
        EXPECT_FALSE(SaveAs6371);
    }
    EXPECT_FALSE(SaveAs645 || SaveAs6371);
}

TEST(Stream, AssignGivesWhatASaveAndReloadGives)
{
    auto source = MakeItemList();
    for (int n : {3, 1, 2}) {
        auto* item = source->AddItem();
        item->SetName(QStringLiteral("Item %1").arg(n));
        item->SetNumber(n);
    }
    // Index 1 is "Item 1", the second one added. A deleted item is not saved, so the copy must not
    // receive it either.
    source->DeleteItem(1);

    auto copy = MakeItemList();
    copy->Assign(*source);

    TStream saved, copied;
    source->WriteStream(saved);
    copy->WriteStream(copied);
    // Comparing the bytes covers the fields that are stored, the numbers included, without naming
    // them one by one.
    EXPECT_EQ(saved.Data(), copied.Data());
    EXPECT_EQ(NamesOf(*copy), (QStringList{QStringLiteral("Item 3"), QStringLiteral("Item 2")}));
}

TEST(Stream, FilesAreReadWholeAndReplacedOnlyWhenWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("item.bin"));
    TTestItem item;
    item.SetName(QStringLiteral("Saved"));
    item.SetNumber(9);
    item.SaveToFile(path);

    TTestItem loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Name(), QStringLiteral("Saved"));
    EXPECT_EQ(loaded.Number(), 9);

    // A missing folder is an error and is not created on the way.
    EXPECT_THROW(item.SaveToFile(dir.filePath(QStringLiteral("missing/folder/item.bin"))), EInOutError);
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("absent.bin"))), EInOutError);
}

TEST(Stream, AShortWriteFailsTheSaveAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("item.bin"));
    TTestItem item;
    item.SetName(QStringLiteral("Saved"));
    item.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept as raw bytes, so that even a partly overwritten file would be noticed.
    const QByteArray old = file.readAll();
    file.close();

    // At one byte per character the name alone takes 200 bytes, well over the limit of 32 set
    // below, so the write is sure to be cut short.
    item.SetName(QString(200, QLatin1Char('n')));
    {
        // The limit lasts for this block only, and the save has to fail inside it.
        TFileSizeLimit full(32);
        EXPECT_THROW(item.SaveToFile(path), EInOutError);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

} // namespace
