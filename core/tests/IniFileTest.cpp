/*
 * Checks an ini file class that reads its file into memory, answers lookups from there and touches
 * the disk again only on a save. Tests put raw bytes in a temporary folder, work through the
 * class, and then compare either the values or the exact bytes left behind. Reading is lenient
 * about case, spacing, quotes and encoding, while saving must keep whatever it was not asked to
 * change. A save that fails must lose neither the old file nor the pending values.
 */
#include "core/app/IniFile.h"

#include "core/tests/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    // Built from Dir, which must therefore stay declared above it.
    QString Path = Dir.filePath(QStringLiteral("test.ini"));

    // Opened without text mode, so line endings reach the disk exactly as given. A failed ASSERT
    // returns from this helper only, and the test carries on.
    void Put(const QByteArray& Bytes)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
    // The marker for a missing file keeps it distinct from an empty one.
    QByteArray Got() const
    {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IniFileTest, ReadsAWindowsFileWithoutRegardToCase)
{
    Put("; written by hand\r\n"
        "orphan=before any section\r\n"
        "[General]\r\n"
        "  AutoCalc = 0  \r\n"
        "HelpDir=\"  C:\\Program Files\\Help  \"\r\n"
        "Prompt='quoted'\r\n"
        "Half=\"only one\r\n"
        "Equation=a=b\r\n"
        "no equals sign here\r\n"
        ";commented=1\r\n"
        "autocalc=1\r\n"
        "\r\n"
        "[RECENT]\r\n"
        "count=1\r\n"
        "[general]\r\n"
        "late=1\r\n");
    const TIniFile ini(Path);

    struct TCase
    {
        const char* Section;
        const char* Key;
        const char* Expected;
    };
    // Spaces around a key or value are dropped, then one matching pair of quotes, so spaces inside
    // the quotes survive. A lone quote is part of the value. The line is split at its first equals
    // sign, which makes "Equation=a=b" the value "a=b".
    const TCase cases[] = {
        {"GENERAL", "autocalc", "0"}, // the first of a repeated key wins
        {"general", "AUTOCALC", "0"},      {"General", "helpdir", "  C:\\Program Files\\Help  "},
        {"General", "prompt", "quoted"},   {"General", "half", "\"only one"},
        {"General", "equation", "a=b"},    {"General", ";commented", "<default>"},
        {"General", "late", "<default>"}, // a repeated section is not read
        {"Recent", "Count", "1"},          {"", "orphan", "<default>"},
        {"Missing", "count", "<default>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "<default>"), c.Expected) << c.Section << "/" << c.Key;

    EXPECT_TRUE(ini.SectionExists("recent"));
    EXPECT_FALSE(ini.SectionExists("orphan"));
    // Names come back as spelled in the file, in file order, with a repeated section or key listed
    // once. The line without an equals sign is not a key.
    EXPECT_EQ(ini.ReadSections(), QStringList({"General", "RECENT"}));
    EXPECT_EQ(ini.ReadSection("GENERAL"), QStringList({"AutoCalc", "HelpDir", "Prompt", "Half", "Equation"}));
    EXPECT_FALSE(ini.Modified());
}

TEST_F(IniFileTest, NumbersThatDoNotParseGiveTheDefault)
{
    // The default locale is shared by the whole process and decides how floats are read, so it is
    // fixed here and put back at the end.
    QLocale::setDefault(QLocale::c());
    Put("[N]\n"
        "int=42\nneg=-7\nplus=+3\ntext=abc\nempty=\nmixed=12abc\nhuge=99999999999\nreal=1.5\n"
        "float=0.73\nexp=1e3\nnan=nan\ninf=inf\ngrouped=1,000.5\n"
        "yes=true\none=1\ntwo=2\nzero=0\n");
    const TIniFile ini(Path);

    // The whole text must be a number that fits 32 bits: "12abc", "1.5" and 99999999999 all give
    // the default 11, not a part or a clipped value.
    const std::pair<const char*, std::int32_t> ints[] = {
        {"int", 42},   {"neg", -7},  {"plus", 3},  {"text", 11},    {"empty", 11},
        {"mixed", 11}, {"huge", 11}, {"real", 11}, {"missing", 11},
    };
    for (const auto& [key, expected] : ints)
        EXPECT_EQ(ini.ReadInteger("n", key, 11), expected) << key;

    // Exponents are accepted, but nan and inf are refused although they can be parsed as
    // floating-point values. A group separator is refused too.
    const std::pair<const char*, double> floats[] = {
        {"float", 0.73}, {"exp", 1000}, {"int", 42}, {"nan", -1}, {"inf", -1}, {"grouped", -1}, {"text", -1},
    };
    for (const auto& [key, expected] : floats)
        EXPECT_DOUBLE_EQ(ini.ReadFloat("n", key, -1), expected) << key;

    // Booleans are numbers: text is not one, so the default stands.
    EXPECT_TRUE(ini.ReadBool("n", "yes", true));
    // Asked with both defaults, because either answer alone could have been a parsed value.
    EXPECT_FALSE(ini.ReadBool("n", "yes", false));
    EXPECT_TRUE(ini.ReadBool("n", "one", false));
    EXPECT_TRUE(ini.ReadBool("n", "two", false));
    EXPECT_FALSE(ini.ReadBool("n", "zero", true));
    QLocale::setDefault(QLocale::system());
}

TEST_F(IniFileTest, WritingKeepsEverythingElseAndTheLineEndings)
{
    Put("; settings\r\n"
        "[GENERAL]\r\n"
        "autocalc=1\r\n"
        "; keep me\r\n"
        "\r\n"
        "[Other]\r\n"
        "x=1\r\n"
        "[Gone]\r\n"
        "y=2\r\n");
    TIniFile ini(Path);
    ini.WriteString("general", "AUTOCALC", "0"); // replaces the line, spelled as written
    // A new key goes straight after the section's last key, ahead of the comment and blank line
    // that follow it, and takes the file's CRLF ending.
    ini.WriteInteger("GENERAL", "screentext", 10);
    ini.WriteBool("New", "maximised", true);
    // Takes the section's keys with it, so "y=2" goes as well; the new section is added at the
    // end.
    ini.EraseSection("gone");
    EXPECT_TRUE(ini.Modified());
    ASSERT_TRUE(ini.Save()) << ini.ErrorString().toStdString();
    EXPECT_FALSE(ini.Modified());

    EXPECT_EQ(Got(), QByteArray("; settings\r\n"
                                "[GENERAL]\r\n"
                                "AUTOCALC=0\r\n"
                                "screentext=10\r\n"
                                "; keep me\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "x=1\r\n"
                                "[New]\r\n"
                                "maximised=1\r\n"));
}

TEST_F(IniFileTest, ValuesReadBackAsWrittenOnOneLine)
{
    // Reading strips outer spaces and one pair of quotes, so values that have their own must be
    // written in a way that survives this. The last one has letters outside Latin-1.
    const QString values[] = {
        "plain", "", "  padded  ", "\"quoted\"", "'single'", "a=b", "C:\\Ruvelo\\farm.rvl", "Māori ūnicode",
    };
    {
        TIniFile ini(Path);
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            ini.WriteString("S", QStringLiteral("k%1").arg(i), values[i]);
        // Line breaks would otherwise start a new section in the file. Each break becomes one
        // space, with CR LF counted as a single break.
        ini.WriteString("S", "broken", "line one\r\n[Injected]\nkey=value");
        ASSERT_TRUE(ini.Save());
    }
    // A fresh object, so the values come from the disk and not from the writer's memory.
    const TIniFile ini(Path);
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        EXPECT_EQ(ini.ReadString("S", QStringLiteral("k%1").arg(i), "<default>"), values[i]) << i;
    EXPECT_EQ(ini.ReadString("S", "broken", ""), "line one [Injected] key=value");
    EXPECT_FALSE(ini.SectionExists("Injected"));
    EXPECT_FALSE(Got().contains('\r')) << "a new file has plain line feeds";
}

TEST_F(IniFileTest, FloatsAreWrittenInTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TIniFile ini(Path);
        ini.WriteFloat("S", "km", 0.73);
        ini.WriteFloat("S", "big", 1234567.5);
        ASSERT_TRUE(ini.Save());
    }
    // The decimal comma is used but no group separators, so 1234567.5 becomes 1234567,5 and reads
    // back under the same locale.
    EXPECT_EQ(Got(), QByteArray("[S]\nkm=0,73\nbig=1234567,5\n"));
    const TIniFile ini(Path);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "km", 0), 0.73);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "big", 0), 1234567.5);
    QLocale::setDefault(QLocale::system());
}

TEST_F(IniFileTest, ALatin1FileIsRead)
{
    // A lone E9 byte is not valid UTF-8, so the text has to be taken as Latin-1. The second file
    // starts with a UTF-8 byte order mark, which must not hide the section header on the same
    // line.
    Put("[S]\nname=Caf\xE9\n");
    EXPECT_EQ(TIniFile(Path).ReadString("S", "name", ""), QString::fromUtf8("Café"));
    Put("\xEF\xBB\xBF[S]\nname=Caf\xC3\xA9\n");
    EXPECT_EQ(TIniFile(Path).ReadString("S", "name", ""), QString::fromUtf8("Café"));
}

TEST_F(IniFileTest, AMissingFileIsEmptyAndNotCreatedUntilWritten)
{
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // With nothing changed, a save succeeds without writing. Erasing a section that is not there
    // is no change either.
    EXPECT_TRUE(ini.Save());
    EXPECT_FALSE(QFile::exists(Path));
    ini.EraseSection("S");
    EXPECT_FALSE(ini.Modified());
}

TEST_F(IniFileTest, AFailedSaveKeepsTheValuesAndTriesAgain)
{
    const QString folder = Dir.filePath("settings");
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TIniFile ini(folder + "/test.ini");
    ini.WriteString("S", "k", "v");
    EXPECT_FALSE(ini.Save());
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ini.ReadString("S", "k", ""), "v");

    // Clears the obstacle so that the same object can save again; the value must still be pending
    // from the first attempt.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(TIniFile(folder + "/test.ini").ReadString("S", "k", ""), "v");
}

TEST_F(IniFileTest, AShortWriteFailsTheSaveAndKeepsTheOldFile)
{
    Put("[S]\r\nk=old\r\n");
    TIniFile ini(Path);
    ini.WriteString("S", "k", QString(200, QLatin1Char('v')));
    {
        // The new text is 209 bytes, well past the limit of 32, so the write fails part way. The
        // limit holds for the whole process, hence the block that ends it before the checks below.
        TFileSizeLimit full(32);
        EXPECT_FALSE(ini.Save());
    }
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(Got(), QByteArray("[S]\r\nk=old\r\n"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder at the path makes the file exist but fail to open. Values can still be set and read
    // in memory, but saving is refused because the existing contents were never seen.
    ASSERT_TRUE(QDir().mkpath(Path)); // exists, but cannot be read as a file
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    ini.WriteString("S", "k", "v");
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "v");
    EXPECT_FALSE(ini.Save());
    EXPECT_TRUE(ini.ErrorString().contains("not overwritten"));
    EXPECT_TRUE(QFileInfo(Path).isDir());
}

} // namespace
