/*
 * Finds and replaces characters that a one-byte code page cannot hold, and words the messages
 * about them. The two scans split such characters by PlainLetterOf: a nonzero result is replaced,
 * zero with no code page byte is reported.
 */
#include "core/app/CodePageText.h"

#include "core/stream/CodePage.h"

#include <QStringList>

QString CodePageText(const QString& Text)
{
    QString kept;
    kept.reserve(Text.size());
    // Goes by whole code points, since a character beyond U+FFFF takes two QChars and would be
    // looked up as halves.
    for (const char32_t c : Text.toUcs4()) {
        const char32_t plain = PlainLetterOf(c);
        const char32_t k = plain != 0 ? plain : c;
        kept += QString::fromUcs4(&k, 1);
    }
    return kept;
}

QString UnkeptCharacter(const QString& Text)
{
    for (const char32_t c : Text.toUcs4())
        if (!CodePageByte(c) && PlainLetterOf(c) == 0)
            return QString::fromUcs4(&c, 1);
    return QString();
}

QString PlainLettersMessage(const QString& Typed, const QString& Kept)
{
    QStringList letters;
    for (const char32_t c : Typed.toUcs4())
        if (PlainLetterOf(c) != 0)
            if (const QString letter = QStringLiteral("'%1'").arg(QString::fromUcs4(&c, 1));
                !letters.contains(letter))
                letters << letter;
    // One letter stands alone; three become 'a', 'b' or 'c', the last split off for the "or".
    QString named = letters.join(QStringLiteral(", "));
    if (letters.size() > 1)
        named = letters.mid(0, letters.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
                letters.back();
    // The arguments go in with one call, so a "%2" inside the typed text is not itself replaced.
    return QStringLiteral("'%1' is kept as '%2': a farm file has no %3.").arg(Typed, Kept, named);
}

QString UnkeptCharacterMessage(const QString& Typed, const QString& Character)
{
    const char32_t code = Character.toUcs4().value(0);
    return QStringLiteral("'%1' cannot be kept: a farm file has no '%2' (U+%3).")
        .arg(Typed, Character,
             QStringLiteral("%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper());
}
