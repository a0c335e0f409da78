#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A Windows-style INI file held in memory: "[Section]" headers and
// "Key=Value" lines. Section and key names compare without regard to case;
// the first section or key of a name wins; a missing file, section or key,
// or a value that does not parse, gives the caller's default. Lines are read
// with CRLF or LF endings, in UTF-8 or else Latin-1.
//
// Writing changes the text in memory and keeps every other line (comments,
// unknown sections, the order) as it was; Save puts the whole file on disk
// through QSaveFile, so a failed save leaves the old file intact. Refresh
// reads the file again when another program has written it since.
class TIniFile
{
public:
    // Reads FileName; a missing file is an empty one.
    explicit TIniFile(QString FileName);

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& Section, const QString& Key, const QString& Default) const;
    // A whole decimal number in 32 bits.
    std::int32_t ReadInteger(const QString& Section, const QString& Key, std::int32_t Default) const;
    // Stored as a number: 0 is false, any other number true.
    bool ReadBool(const QString& Section, const QString& Key, bool Default) const;
    // A finite number in the user's locale.
    double ReadFloat(const QString& Section, const QString& Key, double Default) const;

    // A line break in Value would start a new line of the file: it is
    // written as a blank. Leading or trailing blanks are kept by quoting.
    void WriteString(const QString& Section, const QString& Key, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Key, std::int32_t Value);
    // 1 or 0.
    void WriteBool(const QString& Section, const QString& Key, bool Value);
    // In the user's locale, as few digits as read back the same number.
    void WriteFloat(const QString& Section, const QString& Key, double Value);

    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Key) const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& Section) const;
    // The section names, in file order.
    QStringList ReadSections() const;
    // Removes the section with its header and keys.
    void EraseSection(const QString& Section);

    // Whether the text in memory differs from the file on disk.
    bool Modified() const { return FModified; }
    // Reads the file again when it changed on disk since it was last read
    // or saved here (another copy of the program wrote it). Text changed
    // here and not saved yet (a save that failed) is kept instead: it is
    // what the user set. True when the file was read again.
    bool Refresh();
    // How many times the file has been read: a holder of a copy of some of
    // its values reads them again when this moves on.
    int Loads() const { return FLoads; }
    // Writes the text when it was modified. False when the file could not be
    // written (ErrorString says why); the text stays in memory and the next
    // Save tries again. A file that exists but could not be read is never
    // overwritten, so that what it holds is not lost.
    bool Save();
    QString ErrorString() const { return FErrorString; }

private:
    struct TLine
    {
        QString Text;
        QString Key; // empty for headers, comments and blank lines
        QString Value;
    };
    struct TSection
    {
        QString Name;
        QString Header; // the header line as read
        std::vector<TLine> Lines;
    };

    // What tells one state of the file on disk from another. Written
    // through QSaveFile, each save is a new file (a new inode) as well as
    // one of its own time, which the system keeps only to some
    // milliseconds.
    struct TStamp
    {
        bool Exists = false;
        std::uint64_t Inode = 0;
        std::int64_t Size = 0;
        std::int64_t Seconds = 0;
        std::int64_t Nanoseconds = 0;
        bool operator==(const TStamp&) const = default;
    };
    static TStamp StampOf(const QString& FileName);

    void Load();
    const TSection* FindSection(const QString& Section) const;
    TSection* FindSection(const QString& Section);
    const TLine* FindKey(const QString& Section, const QString& Key) const;
    TSection& EnsureSection(const QString& Section);

    QString FFileName;
    std::vector<QString> FPreamble; // lines before the first section
    std::vector<TSection> FSections;
    QString FLineBreak = QStringLiteral("\n");
    bool FModified = false;
    bool FUnreadable = false;
    QString FErrorString;
    TStamp FStamp;
    int FLoads = 0;
};
