/*
 * Words error messages for the user, preferring the text an exception of this program carries as a
 * QString.
 */
#include "core/stream/Errors.h"

QString InvalidNumberMessage(const QString& Text)
{
    return QStringLiteral("\"%1\" is not a valid number").arg(Text);
}

QString InvalidDateMessage(const QString& Text)
{
    return QStringLiteral("\"%1\" is not a valid date").arg(Text);
}

QString ErrorMessage(const std::exception& Error)
{
    // Also catches EFileFormatError, which derives from it.
    if (const auto* io = dynamic_cast<const EInOutError*>(&Error))
        return io->Message();
    if (const auto* convert = dynamic_cast<const EConvertError*>(&Error))
        return convert->Message();
    return QString::fromLocal8Bit(Error.what());
}

QString ReadErrorMessage(const QString& FileName, const std::exception& Error)
{
    const QString message = ErrorMessage(Error);
    if (message.contains(FileName))
        return message;
    // Both arguments go in together, so a "%2" inside the file name is not replaced.
    return QStringLiteral("Cannot read \"%1\": %2").arg(FileName, message);
}
