/*
 * Parses an INI file into sections of lines, each line keeping its raw text beside the key and
 * value taken from it. Reads look at the parsed parts, while writes replace or insert a whole line
 * and set FModified; Save then joins the raw texts, which is how untouched lines survive. FStamp
 * records the disk state that the memory copy came from, and Refresh compares it with the current
 * one to decide whether to load again. FUnreadable, set by a failed Load, blocks Save.
 */
#include "core/app/IniFile.h"

#include "core/app/NumberText.h"
#include "core/stream/FileWrite.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <sys/stat.h>

namespace {

bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

bool IsQuote(QChar C)
{
    return C == QLatin1Char('"') || C == QLatin1Char('\'');
}

// As Windows reads a value: blanks around it dropped, then one pair of
// matching quotes.
QString UnquotedValue(const QString& Raw)
{
    QString value = Raw.trimmed();
    // The size test keeps a lone quote character from counting as its own closing quote.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The text that UnquotedValue reads back as Value, on one line.
QString QuotedValue(QString Value)
{
    // The pair goes first, so that CRLF becomes one blank and not two.
    Value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    Value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A value already in quotes needs an outer pair too: 'a' is written as "'a'", and reading
    // strips only the outer quotes.
    const bool needsQuotes = Value != Value.trimmed() ||
                             (Value.size() >= 2 && IsQuote(Value.front()) && Value.back() == Value.front());
    return needsQuotes ? QLatin1Char('"') + Value + QLatin1Char('"') : Value;
}

QString DecodeText(QByteArray Bytes)
{
    // The byte order mark is dropped before decoding, as the Latin-1 fallback would turn its three
    // bytes into letters. Save writes UTF-8 without it, whichever way the text was read.
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(Bytes);
    // Latin-1 gives every byte a character, so this second decoding cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(Bytes);
    return text;
}

} // namespace

TIniFile::TIniFile(QString FileName) : FFileName(std::move(FileName))
{
    Load();
}

TIniFile::TStamp TIniFile::StampOf(const QString& FileName)
{
    // One call for all of it: a read of a setting asks this each time.
    struct stat status = {};
    // A failed stat gives the default stamp, so a file that stays missing compares as unchanged.
    if (::stat(QFile::encodeName(FileName).constData(), &status) != 0)
        return {};
    return {true, static_cast<std::uint64_t>(status.st_ino), static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

bool TIniFile::Refresh()
{
    if (FModified)
        return false;
    if (StampOf(FFileName) == FStamp)
        return false;
    // Load appends to the lists and sets the line break and error fields only in some cases, so
    // all of them go back to their starting values first.
    FPreamble.clear();
    FSections.clear();
    FLineBreak = QStringLiteral("\n");
    FUnreadable = false;
    FErrorString.clear();
    Load();
    return true;
}

void TIniFile::Load()
{
    ++FLoads;
    // Taken before the text: a write that comes between the two is read at
    // the next Refresh.
    FStamp = StampOf(FFileName);
    QFile file(FFileName);
    // A missing file returns without setting FUnreadable, so Save is free to create it.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        FUnreadable = true;
        FErrorString = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        FUnreadable = true;
        FErrorString = file.errorString();
        return;
    }
    // A single CRLF is enough for Save to end all lines that way, which evens out a file with
    // mixed endings.
    if (bytes.contains("\r\n"))
        FLineBreak = QStringLiteral("\r\n");

    QStringList lines = DecodeText(bytes).split(QLatin1Char('\n'));
    // Text ending in a line break splits with an empty last piece: "a\nb\n" gives "a", "b" and "".
    // Save adds a break after each line, so keeping that piece would add a blank line with every
    // load and save.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString& text : lines) {
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // "[Main] x" gives the name "Main", and without a closing bracket the rest of the line
            // is the name. The header text is kept as read.
            const QString name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
            FSections.push_back({name, text, {}});
            continue;
        }
        TLine line{text, {}, {}};
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // The first equals sign divides the line, so "a=b=c" has key "a" and value "b=c". A line
        // starting with the sign gets no key and is kept only as text.
        if (equals > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.Key = text.left(equals).trimmed();
            line.Value = UnquotedValue(text.mid(equals + 1));
        }
        // Lines before the first header keep just their text, so a key there is written back but
        // cannot be looked up.
        if (FSections.empty())
            FPreamble.push_back(text);
        else
            FSections.back().Lines.push_back(std::move(line));
    }
}

const TIniFile::TSection* TIniFile::FindSection(const QString& Section) const
{
    const auto found = std::find_if(FSections.begin(), FSections.end(),
                                    [&](const TSection& s) { return SameName(s.Name, Section); });
    return found == FSections.end() ? nullptr : &*found;
}

TIniFile::TSection* TIniFile::FindSection(const QString& Section)
{
    // Casting const away is allowed here because this overload runs on a non-const object.
    return const_cast<TSection*>(std::as_const(*this).FindSection(Section));
}

const TIniFile::TLine* TIniFile::FindKey(const QString& Section, const QString& Key) const
{
    const TSection* section = FindSection(Section);
    if (!section || Key.trimmed().isEmpty())
        return nullptr;
    const QString key = Key.trimmed();
    // Only the first section of the name is searched; keys in a later section of the same name are
    // not found.
    const auto found = std::find_if(section->Lines.begin(), section->Lines.end(),
                                    [&](const TLine& l) { return !l.Key.isEmpty() && SameName(l.Key, key); });
    return found == section->Lines.end() ? nullptr : &*found;
}

TIniFile::TSection& TIniFile::EnsureSection(const QString& Section)
{
    if (TSection* section = FindSection(Section))
        return *section;
    const QString name = Section.trimmed();
    // The reference returned below points into this vector, so it may dangle once another section
    // is added.
    FSections.push_back({name, QLatin1Char('[') + name + QLatin1Char(']'), {}});
    FModified = true;
    return FSections.back();
}

QString TIniFile::ReadString(const QString& Section, const QString& Key, const QString& Default) const
{
    const TLine* line = FindKey(Section, Key);
    return line ? line->Value : Default;
}

std::int32_t TIniFile::ReadInteger(const QString& Section, const QString& Key, std::int32_t Default) const
{
    const TLine* line = FindKey(Section, Key);
    if (!line)
        return Default;
    return TextToInt(line->Value).value_or(Default);
}

bool TIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const
{
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& Section, const QString& Key, double Default) const
{
    const TLine* line = FindKey(Section, Key);
    if (!line)
        return Default;
    return TextToFloat(line->Value).value_or(Default);
}

void TIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value)
{
    const QString key = Key.trimmed();
    const QString text = key + QLatin1Char('=') + QuotedValue(Value);
    TSection& section = EnsureSection(Section);
    auto& lines = section.Lines;
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const TLine& l) { return !l.Key.isEmpty() && SameName(l.Key, key); });
    if (found != lines.end()) {
        // Compares the whole line: writing the same value again leaves FModified alone and spares
        // a save, while "Key = 1" is rewritten as "Key=1".
        if (found->Text == text)
            return;
        *found = {text, key, UnquotedValue(QuotedValue(Value))};
    } else {
        // After the last key, so that blank lines and comments that close the
        // section stay at its end.
        const auto lastKey =
            std::find_if(lines.rbegin(), lines.rend(), [](const TLine& l) { return !l.Key.isEmpty(); });
        // base() of the reverse iterator is the position just after the last key, or the start of
        // the section when it has no keys. The value passes through quoting and back so that
        // memory holds what a reload would give, such as a blank for a line break.
        lines.insert(lastKey.base(), {text, key, UnquotedValue(QuotedValue(Value))});
    }
    FModified = true;
}

void TIniFile::WriteInteger(const QString& Section, const QString& Key, std::int32_t Value)
{
    WriteString(Section, Key, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Key, bool Value)
{
    WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& Section, const QString& Key, double Value)
{
    QLocale locale;
    // Without this an English locale would write 1234.5 as "1,234.5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    WriteString(Section, Key, locale.toString(Value, 'g', QLocale::FloatingPointShortest));
}

bool TIniFile::SectionExists(const QString& Section) const
{
    return FindSection(Section) != nullptr;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Key) const
{
    return FindKey(Section, Key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& Section) const
{
    QStringList keys;
    if (const TSection* section = FindSection(Section)) {
        for (const TLine& line : section->Lines) {
            // The first spelling of a repeated key is listed, matching the line that FindKey
            // returns.
            const bool repeated = std::any_of(keys.begin(), keys.end(),
                                              [&](const QString& k) { return SameName(k, line.Key); });
            if (!line.Key.isEmpty() && !repeated)
                keys.append(line.Key);
        }
    }
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection& section : FSections) {
        const bool repeated = std::any_of(names.begin(), names.end(),
                                          [&](const QString& n) { return SameName(n, section.Name); });
        if (!repeated)
            names.append(section.Name);
    }
    return names;
}

void TIniFile::EraseSection(const QString& Section)
{
    // Removes every section of the name, since a later duplicate left behind would become the one
    // FindSection returns.
    const auto erased = std::remove_if(FSections.begin(), FSections.end(),
                                       [&](const TSection& s) { return SameName(s.Name, Section); });
    if (erased == FSections.end())
        return;
    FSections.erase(erased, FSections.end());
    FModified = true;
}

bool TIniFile::Save()
{
    // Tested before FModified, so an unreadable file makes Save fail even when there is nothing to
    // write.
    if (FUnreadable) {
        FErrorString = QStringLiteral("%1 could not be read, so it is not overwritten").arg(FFileName);
        return false;
    }
    if (!FModified)
        return true;
    QString text;
    for (const QString& line : FPreamble)
        text += line + FLineBreak;
    for (const TSection& section : FSections) {
        text += section.Header + FLineBreak;
        for (const TLine& line : section.Lines)
            text += line.Text + FLineBreak;
    }
    FErrorString = WriteWholeFile(FFileName, text.toUtf8());
    // An empty string means success. On failure FModified stays set, which also keeps Refresh from
    // discarding the unsaved text.
    if (!FErrorString.isEmpty())
        return false;
    FModified = false;
    // Takes the stamp of the file just written, or the next Refresh would mistake this save for
    // another program's and load again.
    FStamp = StampOf(FFileName);
    return true;
}
