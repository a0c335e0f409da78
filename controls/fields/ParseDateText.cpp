#include "controls/fields/ParseDateText.h"

#include "core/stream/Errors.h"
#include "core/undo/Clock.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A part that is not there counts as larger than any part read: parts above
// 9999 are refused before they are compared.
constexpr int Missing = 65535;
constexpr int LargestPart = 9999;

[[noreturn]] void Refuse(const QString& Typed)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(Typed));
}

// Scripts whose dates are written with their own characters: they are read
// as the short date format has them, without the guessing below.
bool WritesDatesItsOwnWay(const QLocale& Locale)
{
    switch (Locale.language()) {
    case QLocale::Chinese:
    case QLocale::Japanese:
    case QLocale::Korean:
    case QLocale::Arabic:
    case QLocale::Hebrew:
    case QLocale::Persian:
    case QLocale::Urdu:
        return true;
    default:
        return false;
    }
}

// The names a month is written by: the locale's long and short names and,
// in every locale, the usual English ones ("Sep" and "Sept" beside a
// locale's "Sept" or "Sep"), which farmers write whatever their settings.
struct TMonthName
{
    QString Name;
    int Month;
};

std::vector<TMonthName> MonthNamesOf(const QLocale& Locale)
{
    static const std::array<const char*, 12> EnglishLong = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    static const std::array<const char*, 13> EnglishShort = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun", "Jul",
                                                             "Aug", "Sep", "Sept", "Oct", "Nov", "Dec"};
    std::vector<TMonthName> names;
    for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
        for (int month = 1; month <= 12; ++month)
            if (QString name = Locale.monthName(month, type); !name.isEmpty())
                names.push_back({std::move(name), month});
    for (int month = 1; month <= 12; ++month)
        names.push_back({QString::fromLatin1(EnglishLong[static_cast<std::size_t>(month - 1)]), month});
    for (std::size_t i = 0; i < EnglishShort.size(); ++i)
        names.push_back({QString::fromLatin1(EnglishShort[i]), static_cast<int>(i < 9 ? i + 1 : i)});
    // The longest first, so that no name is cut by a shorter one inside it
    // ("September" by "Sept", "Sept" by "Sep").
    std::stable_sort(names.begin(), names.end(),
                     [](const TMonthName& A, const TMonthName& B) { return A.Name.size() > B.Name.size(); });
    return names;
}

// Month names become their two-digit numbers.
QString ReplaceMonthNames(QString Text, const std::vector<TMonthName>& Names)
{
    for (const TMonthName& name : Names)
        Text.replace(name.Name, QStringLiteral("%1").arg(name.Month, 2, 10, QLatin1Char('0')),
                     Qt::CaseInsensitive);
    return Text;
}

// With the month names gone, the only words a date may hold are ordinals
// ("1st") and "of" ("22nd of February"): any other is no part of a date
// ("Spet", "Septmber", "Monday"), and a date read without it would be
// another day than the one meant.
void RefuseWordsNamingNoMonth(const QString& Text, const QString& Typed)
{
    static const std::array<QLatin1String, 5> Allowed = {QLatin1String("st"), QLatin1String("nd"),
                                                         QLatin1String("rd"), QLatin1String("th"),
                                                         QLatin1String("of")};
    qsizetype i = 0;
    while (i < Text.size()) {
        if (!Text.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < Text.size() && Text.at(end).isLetter())
            ++end;
        // A word of ordinals and "of" run together ("thof") is one of them.
        if ((end - i) % 2 != 0)
            Refuse(Typed);
        for (qsizetype k = i; k < end; k += 2) {
            const QString pair = Text.mid(k, 2);
            if (std::none_of(Allowed.begin(), Allowed.end(), [&pair](QLatin1String Word) {
                    return pair.compare(Word, Qt::CaseInsensitive) == 0;
                }))
                Refuse(Typed);
        }
        i = end;
    }
}

// The month named in the text as typed, 0 for none: the first month, from
// January on, any of whose names the text holds.
int NamedMonth(const QString& Typed, const std::vector<TMonthName>& Names)
{
    for (int month = 1; month <= 12; ++month)
        for (const TMonthName& name : Names)
            if (name.Month == month && Typed.contains(name.Name, Qt::CaseInsensitive))
                return month;
    return 0;
}

QString UnifyDateSeparators(QString Text, QChar Sep)
{
    for (const QChar c :
         {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('-'), QLatin1Char(',')})
        Text.replace(c, Sep);
    return Text;
}

QString StripOrdinals(QString Text)
{
    for (const char* ordinal : {"st", "nd", "rd", "th"})
        Text.remove(QLatin1String(ordinal), Qt::CaseInsensitive);
    return Text;
}

// Digits and single separators only; a space separates; a trailing
// separator goes, a leading one stays (and fails later as an empty part).
QString CleanDateText(const QString& Text, QChar Sep)
{
    QString clean;
    for (QChar c : Text) {
        if (c == QLatin1Char(' '))
            c = Sep;
        if (c == Sep) {
            if (!clean.endsWith(Sep))
                clean += Sep;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            clean += c;
        }
    }
    if (clean.size() > 1 && clean.endsWith(Sep))
        clean.chop(1);
    return clean;
}

// A bare run of digits is split as the locale writes a date: with 3 or 4
// digits after the second; with 5 or 6 into two-digit year, month and day
// (year first) or so that the last two are the year and the two before them
// the month; with 7 or more likewise with a four-digit year.
QString InsertDateSeparators(QString Text, QChar Sep, TDateOrder Order)
{
    const qsizetype n = Text.size();
    if (n <= 2 || Text.contains(Sep))
        return Text;
    if (n <= 4) {
        Text.insert(2, Sep);
    } else if (n <= 6) {
        if (Order == doYMD) {
            Text.insert(4, Sep);
            Text.insert(2, Sep);
        } else {
            Text.insert(n - 2, Sep);
            Text.insert(n - 4, Sep);
        }
    } else if (Order == doYMD) {
        Text.insert(6, Sep);
        Text.insert(4, Sep);
    } else {
        Text.insert(n - 4, Sep);
        Text.insert(n - 6, Sep);
    }
    return Text;
}

int PartValue(const QString& Part, const QString& Typed)
{
    if (Part.isEmpty())
        Refuse(Typed);
    int value = 0;
    for (const QChar c : Part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            Refuse(Typed);
        value = value * 10 + (c.unicode() - '0');
        if (value > LargestPart)
            Refuse(Typed);
    }
    return value;
}

int CurrentYear()
{
    return DateOf(Now()).year();
}

// A year of one or two digits goes to the century that puts it nearest the
// current year (ties to the past).
int FullYear(int Year, int Digits)
{
    if (Digits > 2)
        return Year;
    const int current = CurrentYear();
    int full = current / 100 * 100 + Year;
    if (full < current - 50)
        full += 100;
    else if (full >= current + 50)
        full -= 100;
    return full;
}

int DigitCount(int Value)
{
    return static_cast<int>(QString::number(Value).size());
}

TDateTime MakeDate(int Day, int Month, std::optional<int> Year, int YearDigits, const QString& Typed)
{
    const int year = Year ? FullYear(*Year, YearDigits) : CurrentYear();
    if (Month < 1 || Month > 12 || Day < 1 || year < 1 || year > LargestPart ||
        Day > DaysInMonth(year, Month))
        Refuse(Typed);
    return EncodeDate(year, Month, Day);
}

// Which number is day, month and year, from their sizes, the locale's order
// and a month named in the text as typed.
TDateTime ReorderDateParts(const QString& Clean, const QString& Typed, QChar Sep, TDateOrder Order,
                           const std::vector<TMonthName>& Names)
{
    const QStringList pieces = Clean.split(Sep);
    // Positions 1 to 3; index 0 is unused.
    std::array<int, 4> n{0, Missing, Missing, Missing};
    for (int i = 0; i < 3 && i < pieces.size(); ++i)
        n[static_cast<std::size_t>(i + 1)] = PartValue(pieces[i], Typed);
    const auto at = [&n](int Position) { return n[static_cast<std::size_t>(Position)]; };

    int g = 0;
    if (Order == doYMD)
        g = at(3) <= 31 ? 1 : 3;
    else
        g = at(1) > 31 ? 1 : 3;

    int h = 0;
    for (int p = 1; p <= 3 && h == 0; ++p) {
        if (p != g && at(p) > 12)
            h = p;
    }
    if (h == 0) {
        if (g == 1)
            h = 3;
        else
            h = Order == doMDY ? 2 : Order == doDMY ? 1 : 3;
    }
    if (at(h) > 31 && (at(g) < 31 || at(g) == Missing))
        std::swap(g, h);
    int l = h != 1 && g != 1 ? 1 : h != 2 && g != 2 ? 2 : 3;

    // Either could be the month: the month named is the month.
    if (at(l) <= 12 && at(h) <= 12 && NamedMonth(Typed, Names) == at(h) && at(h) != 0)
        std::swap(l, h);
    const int day = at(h) == Missing ? 1 : at(h);
    const std::optional<int> year = at(g) == Missing ? std::nullopt : std::optional<int>(at(g));
    return MakeDate(day, at(l), year, year ? DigitCount(*year) : 0, Typed);
}

// The text read strictly in the locale's order of parts.
TDateTime ConvertInOrder(const QString& Text, const QString& Typed, QChar Sep, TDateOrder Order)
{
    const QStringList pieces = Text.split(Sep);
    if (pieces.size() < 2 || pieces.size() > 3)
        Refuse(Typed);
    std::array<int, 3> value{};
    std::array<int, 3> digits{};
    for (int i = 0; i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed();
        value[static_cast<std::size_t>(i)] = PartValue(piece, Typed);
        digits[static_cast<std::size_t>(i)] = static_cast<int>(piece.size());
    }
    if (pieces.size() == 2) {
        if (Order == doDMY)
            return MakeDate(value[0], value[1], std::nullopt, 0, Typed);
        return MakeDate(value[1], value[0], std::nullopt, 0, Typed);
    }
    switch (Order) {
    case doMDY:
        return MakeDate(value[1], value[0], value[2], digits[2], Typed);
    case doDMY:
        return MakeDate(value[0], value[1], value[2], digits[2], Typed);
    case doYMD:
        break;
    }
    return MakeDate(value[2], value[1], value[0], digits[0], Typed);
}

} // namespace

TDateOrder DateOrderOf(const QString& ShortDateFormat)
{
    for (const QChar c : ShortDateFormat) {
        switch (c.toUpper().unicode()) {
        case 'D':
            return doDMY;
        case 'E':
        case 'Y':
            return doYMD;
        case 'M':
            return doMDY;
        default:
            break;
        }
    }
    return doMDY;
}

QChar DateSeparatorOf(const QLocale& Locale)
{
    for (const QChar c : Locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != QLatin1Char('\'') && c != QLatin1Char(' '))
            return c;
    }
    return QLatin1Char('/');
}

TDateTime ParseDateText(const QString& Text, const QLocale& Locale)
{
    const QChar sep = DateSeparatorOf(Locale);
    const TDateOrder order = DateOrderOf(Locale.dateFormat(QLocale::ShortFormat));
    const std::vector<TMonthName> names = MonthNamesOf(Locale);
    QString t = UnifyDateSeparators(ReplaceMonthNames(Text.trimmed(), names), sep);
    if (WritesDatesItsOwnWay(Locale))
        return ConvertInOrder(t, Text, sep, order);
    RefuseWordsNamingNoMonth(t, Text);
    t = CleanDateText(StripOrdinals(t), sep);
    t = InsertDateSeparators(t, sep, order);
    return ReorderDateParts(t, Text, sep, order, names);
}
