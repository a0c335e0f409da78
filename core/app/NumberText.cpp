#include "core/app/NumberText.h"

#include "core/stream/Errors.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

QLocale UserLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

struct TPicture
{
    QString Prefix;
    QString Suffix;
    int MinInteger = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;
};

TPicture ParsePicture(const QString& Format)
{
    TPicture picture;
    bool inNumber = false;
    bool afterNumber = false;
    bool inDecimals = false;
    QChar quote;
    for (const QChar c : Format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || afterNumber ? picture.Suffix : picture.Prefix).append(c);
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            afterNumber = afterNumber || inNumber;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (!afterNumber && (placeholder || c == QLatin1Char('.') || c == QLatin1Char(','))) {
            inNumber = true;
            if (c == QLatin1Char('.')) {
                inDecimals = true;
            } else if (c == QLatin1Char(',')) {
                picture.Grouped = true;
            } else if (inDecimals) {
                ++picture.MaxDecimals;
                if (c == QLatin1Char('0'))
                    picture.MinDecimals = picture.MaxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++picture.MinInteger;
            }
            continue;
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? picture.Suffix : picture.Prefix).append(c);
    }
    return picture;
}

// The picture of the last format, and the locale's signs of the last
// default locale: a grid formats every cell of a column with one picture.
const TPicture& CachedPicture(const QString& Format)
{
    thread_local QString format = QStringLiteral("0");
    thread_local TPicture picture = ParsePicture(format);
    const QString& wanted = Format.isEmpty() ? QStringLiteral("0") : Format;
    if (wanted != format) {
        picture = ParsePicture(wanted);
        format = wanted;
    }
    return picture;
}

struct TSigns
{
    QString Group;
    QString Decimal;
    QString Minus;
};

const TSigns& CachedSigns()
{
    thread_local QLocale locale(QLocale::c());
    thread_local TSigns signs{locale.groupSeparator(), locale.decimalPoint(), locale.negativeSign()};
    const QLocale current;
    if (current != locale) {
        locale = current;
        signs = {locale.groupSeparator(), locale.decimalPoint(), locale.negativeSign()};
    }
    return signs;
}

using TUInt128 = unsigned __int128;

// The decimal digits of Value, most significant first, into Out (room for
// 40); returns how many.
int DecimalDigits(TUInt128 Value, char16_t* Out)
{
    char16_t reversed[40];
    int count = 0;
    constexpr std::uint64_t Chunk = 10000000000000000000ULL; // 10^19
    while (Value > std::numeric_limits<std::uint64_t>::max()) {
        std::uint64_t low = static_cast<std::uint64_t>(Value % Chunk);
        Value /= Chunk;
        for (int i = 0; i < 19; ++i, low /= 10)
            reversed[count++] = static_cast<char16_t>(u'0' + low % 10);
    }
    std::uint64_t rest = static_cast<std::uint64_t>(Value);
    do {
        reversed[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (int i = 0; i < count; ++i)
        Out[i] = reversed[count - 1 - i];
    return count;
}

// Magnitude x 10^Decimals rounded half away from zero, decided on the exact
// binary value (as a float's 12.45 lies below the half, it gives 124 at one
// place); nothing when the result or the arithmetic would pass 128 bits.
// The double is m x 2^e with m below 2^53, so the scaled value is
// m x 5^Decimals x 2^(Decimals + e), an integer shifted by a power of two.
std::optional<TUInt128> ScaledRounded(double Magnitude, int Decimals)
{
    constexpr int MaxDecimals = 17; // 5^17 x 2^53 stays below 2^93
    if (Decimals < 0 || Decimals > MaxDecimals)
        return std::nullopt;
    if (Magnitude == 0)
        return TUInt128{0};
    int exponent = 0;
    const double fraction = std::frexp(Magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = Decimals + exponent - 53;
    TUInt128 scaled = mantissa;
    for (int i = 0; i < Decimals; ++i)
        scaled *= 5;
    if (shift >= 0) {
        const auto high = static_cast<std::uint64_t>(scaled >> 64);
        const int bits = high != 0 ? 64 + std::bit_width(high)
                                   : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(scaled)));
        if (bits + shift > 127)
            return std::nullopt;
        return scaled << shift;
    }
    const int drop = -shift;
    if (drop >= 128)
        return TUInt128{0}; // far below half a unit of the last place
    const TUInt128 whole = scaled >> drop;
    const TUInt128 rest = scaled - (whole << drop);
    const TUInt128 half = TUInt128{1} << (drop - 1);
    return whole + (rest >= half ? 1 : 0);
}

// The digits of Magnitude x 10^Decimals rounded half away from zero, at
// least Decimals + 1 of them, by the exact decimal expansion: for what does
// not fit 128 bits.
QString ExactRoundedDigits(double Magnitude, int Decimals)
{
    // Qt prints the exact binary value; 60 more places decide every tie.
    const QString exact = QString::number(Magnitude, 'f', Decimals + 60);
    const qsizetype dot = exact.indexOf(QLatin1Char('.'));
    QString digits = exact.left(dot) + exact.mid(dot + 1, Decimals);
    if (exact.at(dot + 1 + Decimals) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    return digits;
}

// The text without the locale's group separators where they group the
// whole part by threes ("1,000", "-12,345.5"), as the grids and fields show
// a number; any other text trimmed, so that "1,5" in a point locale stays
// no number.
QString Ungrouped(const QString& Text, const QLocale& Locale)
{
    const QString trimmed = Text.trimmed();
    const QString group = Locale.groupSeparator();
    if (group.isEmpty() || !trimmed.contains(group))
        return trimmed;
    qsizetype end = trimmed.indexOf(Locale.decimalPoint());
    if (end < 0)
        end = trimmed.size();
    if (trimmed.indexOf(group, end) >= 0)
        return trimmed;
    qsizetype start = 0;
    for (const QString& sign : {Locale.negativeSign(), Locale.positiveSign()})
        if (!sign.isEmpty() && trimmed.startsWith(sign))
            start = sign.size();
    const QList<QStringView> parts = QStringView(trimmed).sliced(start, end - start).split(group);
    const auto digits = [](QStringView Part) {
        return std::all_of(Part.begin(), Part.end(), [](QChar c) { return c.isDigit(); });
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qsizetype size = parts[i].size();
        if (!digits(parts[i]) || (i == 0 ? size < 1 || size > 3 : size != 3))
            return trimmed;
    }
    QString text = trimmed.first(start);
    for (const QStringView part : parts)
        text += part;
    return text + trimmed.sliced(end);
}

} // namespace

std::optional<std::int32_t> TextToInt(const QString& Text)
{
    bool ok = false;
    const qlonglong value = Text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> TextToFloat(const QString& Text)
{
    bool ok = false;
    const double value = UserLocale().toDouble(Text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TNumberLimits FloatLimits()
{
    constexpr double most = std::numeric_limits<float>::max();
    return {-most, most};
}

TNumberLimits IntegerLimits()
{
    return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

TNumberLimits FieldLimits(double Min, double Max)
{
    const TNumberLimits type = FloatLimits();
    return {std::isfinite(Min) ? Min : type.Min, std::isfinite(Max) ? Max : type.Max};
}

QString OutOfRangeMessage(const QString& Text)
{
    return QStringLiteral("\"%1\" is out of range").arg(Text);
}

namespace {

// A limit kept in a float (9999.9 as a float is 9999.900390625) as the
// number that was written for it: the shortest decimal the float reads back
// from.
double AsTyped(double Limit)
{
    const auto single = static_cast<float>(Limit);
    if (!std::isfinite(single) || static_cast<double>(single) != Limit)
        return Limit;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, single);
    double typed = Limit;
    std::from_chars(text, written.ptr, typed);
    return typed;
}

// The limit as a field of Decimals places can show it: the nearest number
// of those places on the inside of the limit (a number a little past what
// it shows would be refused), as the field writes it. A limit nearer the
// other than one step of those places is named as it is.
QString ShownLimit(double Limit, bool Below, const TNumberLimits& Limits, int Decimals)
{
    const double typed = AsTyped(Limit);
    if (Decimals < 0)
        return FormatFloat(QStringLiteral("0.####"), typed);
    const double scale = std::pow(10.0, Decimals);
    const double steps = typed * scale;
    // A limit of those places already, whatever the binary fraction says.
    const double whole = std::round(steps);
    const double inside =
        (std::fabs(steps - whole) < 1e-6 ? whole : (Below ? std::ceil(steps) : std::floor(steps))) / scale;
    if (!(inside >= Limits.Min && inside <= Limits.Max))
        return FormatFloat(QStringLiteral("0.####"), typed);
    QString picture = QStringLiteral("0");
    if (Decimals > 0)
        picture += QLatin1Char('.') + QString(Decimals, QLatin1Char('#'));
    return FormatFloat(picture, inside);
}

} // namespace

QString OutOfRangeMessage(const QString& Text, double Value, const TNumberLimits& Limits, int ShownDecimals)
{
    const bool below = Value < Limits.Min;
    const double limit = below ? Limits.Min : Limits.Max;
    const TNumberLimits floats = FloatLimits();
    // The float's own range says nothing of the field; 32 bits are a whole
    // number's limit as any other.
    if (!std::isfinite(limit) || limit == floats.Min || limit == floats.Max)
        return OutOfRangeMessage(Text);
    return OutOfRangeMessage(Text) +
           (below ? QStringLiteral(" (at least %1)") : QStringLiteral(" (at most %1)"))
               .arg(ShownLimit(limit, below, Limits, ShownDecimals));
}

namespace {

// The typed text as a double: nothing for no number, an infinity for a
// number beyond any double.
std::optional<double> TypedDouble(const QString& Text)
{
    bool ok = false;
    const QLocale locale = UserLocale();
    const double value = locale.toDouble(Ungrouped(Text, locale), &ok);
    if (ok)
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    // The locale marks an overflow as no number, and gives its infinity.
    if (std::isinf(value))
        return value;
    return std::nullopt;
}

// A number is refused with the limit it passed, the field's or the type's
// where that is nearer (a number beyond any double passes every limit); a
// type's limit that says nothing of the field is not named.
void CheckLimits(double Value, const TNumberLimits& Type, const TNumberLimits& Field, const QString& Quoted,
                 int ShownDecimals = -1)
{
    const TNumberLimits limits{std::max(Type.Min, Field.Min), std::min(Type.Max, Field.Max)};
    if (!(Value >= limits.Min && Value <= limits.Max))
        throw EConvertError(OutOfRangeMessage(Quoted, Value, limits, ShownDecimals));
}

} // namespace

double ReadTypedNumber(const QString& Text, const TNumberLimits& Limits, const QString* Quoted,
                       int ShownDecimals)
{
    const QString& quoted = Quoted ? *Quoted : Text;
    const std::optional<double> value = TypedDouble(Text);
    if (!value)
        throw EConvertError(InvalidNumberMessage(quoted));
    CheckLimits(*value, FloatLimits(), Limits, quoted, ShownDecimals);
    // A typed "-0" is no other number than 0, and must not store another
    // bit pattern.
    return *value + 0.0;
}

std::int32_t ReadTypedInteger(const QString& Text, TWholeRounding Rounding, const TNumberLimits& Limits,
                              const QString* Quoted)
{
    const QString& quoted = Quoted ? *Quoted : Text;
    const std::optional<double> value = TypedDouble(Text);
    if (!value)
        throw EConvertError(InvalidNumberMessage(quoted));
    const double whole = std::isinf(*value)       ? *value
                         : Rounding == wrTruncate ? std::trunc(*value)
                                                  : std::round(*value);
    CheckLimits(whole, IntegerLimits(), Limits, quoted);
    return static_cast<std::int32_t>(whole);
}

int FormatDecimals(const QString& Format)
{
    return CachedPicture(Format).MaxDecimals;
}

QString FormatFloat(const QString& Format, double Value)
{
    if (!std::isfinite(Value))
        return QString::number(Value);
    const TPicture& picture = CachedPicture(Format);
    const int decimals = picture.MaxDecimals;
    const double magnitude = std::fabs(Value);

    // The rounded digits, at least one before the decimal places.
    // Up to 39 digits after room for the leading zeros of 17 places.
    constexpr int Room = 24;
    char16_t buffer[Room + 40];
    QString slow;
    QStringView digits;
    if (const auto scaled = ScaledRounded(magnitude, decimals)) {
        const int count = DecimalDigits(*scaled, buffer + Room);
        int first = Room;
        while (Room + count - first < decimals + 1)
            buffer[--first] = u'0';
        digits = QStringView(buffer + first, Room + count - first);
    } else {
        slow = ExactRoundedDigits(magnitude, decimals);
        digits = slow;
    }
    QStringView integer = digits.first(digits.size() - decimals);
    QStringView fraction = digits.last(decimals);
    while (fraction.size() > picture.MinDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer = integer.sliced(1);
    if (integer == u"0" && picture.MinInteger == 0)
        integer = QStringView();
    const qsizetype padding = std::max<qsizetype>(picture.MinInteger - integer.size(), 0);
    const auto isZero = [](QStringView Text) {
        return std::all_of(Text.begin(), Text.end(), [](QChar c) { return c == u'0'; });
    };
    const bool negative = Value < 0 && !(isZero(integer) && isZero(fraction));

    const TSigns& signs = CachedSigns();
    QString text;
    text.reserve(picture.Prefix.size() + picture.Suffix.size() + 2 * (padding + integer.size()) +
                 fraction.size() + 4);
    text += picture.Prefix;
    if (negative)
        text += signs.Minus;
    const qsizetype length = padding + integer.size();
    for (qsizetype i = 0; i < length; ++i) {
        if (picture.Grouped && i > 0 && (length - i) % 3 == 0)
            text += signs.Group;
        text += i < padding ? QChar(u'0') : integer[i - padding];
    }
    if (!fraction.isEmpty()) {
        text += signs.Decimal;
        text += fraction;
    }
    text += picture.Suffix;
    return text;
}
