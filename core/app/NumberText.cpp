#include "core/app/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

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

// The exact decimal digits of |Value| rounded half away from zero to
// Decimals places, as integer and fraction digit strings.
void RoundDigits(double Value, int Decimals, QString& Integer, QString& Fraction)
{
    // glibc prints the exact binary value; 60 more places decide every tie of
    // the magnitudes farm figures take.
    QString exact = QString::number(std::fabs(Value), 'f', Decimals + 60);
    const qsizetype dot = exact.indexOf(QLatin1Char('.'));
    QString digits = exact.left(dot) + exact.mid(dot + 1, Decimals);
    const bool roundUp = exact.at(dot + 1 + Decimals) >= QLatin1Char('5');
    if (roundUp) {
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
    Integer = digits.left(digits.size() - Decimals);
    Fraction = digits.right(Decimals);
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

QString FormatFloat(const QString& Format, double Value)
{
    if (!std::isfinite(Value))
        return QString::number(Value);
    const QLocale locale;
    const TPicture picture = ParsePicture(Format.isEmpty() ? QStringLiteral("0") : Format);
    QString integer;
    QString fraction;
    RoundDigits(Value, picture.MaxDecimals, integer, fraction);
    while (fraction.size() > picture.MinDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    if (integer == QLatin1String("0") && picture.MinInteger == 0)
        integer.clear();
    while (integer.size() < picture.MinInteger)
        integer.prepend(QLatin1Char('0'));
    if (picture.Grouped) {
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, locale.groupSeparator());
    }
    QString number = integer;
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    const bool zero = std::all_of(number.begin(), number.end(),
                                  [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
    const QString sign = (Value < 0 && !zero) ? locale.negativeSign() : QString();
    return picture.Prefix + sign + number + picture.Suffix;
}
