/*
 * Builds the version texts from the file format number and the last part of the four-part file
 * version. The overloads without parameters supply this build's own values.
 */
#include "core/app/ProgramVersion.h"

#include "core/app/BuildVersion.h"
#include "core/app/ProductInfo.h"
#include "core/stream/FileVersion.h"

// The texts below use CurrentFileVersion, so a differing build setting stops the compilation.
static_assert(BuildFileFormatVersion == CurrentFileVersion,
              "RUVELO_FILE_FORMAT_VERSION in CMake must match CurrentFileVersion");

namespace {

// The part after the last ".", with a "0" in front until it has two characters.
QString PaddedBuildNumber(const QString& FileVersion)
{
    return FileVersion.mid(FileVersion.lastIndexOf(QLatin1Char('.')) + 1).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString FileVersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(BuildVersionMajor)
        .arg(BuildVersionMinor)
        .arg(BuildVersionRelease)
        .arg(BuildNumber);
}

QString ProgramVersionText(int FileFormatVersion, const QString& FileVersion)
{
    // Padding makes the fixed positions below valid: 205 becomes "0205".
    const QString digits = QString::number(FileFormatVersion).rightJustified(4, QLatin1Char('0'));
    const QString dot = QStringLiteral(".");
    QString text = digits.left(1) + dot + digits.mid(1, 1) + dot;
    text += digits.at(2) == QLatin1Char('0') ? digits.mid(3, 1) : digits.mid(2, 2);
    return text + dot + PaddedBuildNumber(FileVersion);
}

QString ProgramVersionText()
{
    return ProgramVersionText(CurrentFileVersion, FileVersionText());
}

QString UpdateVersionCode(int FileFormatVersion, const QString& FileVersion)
{
    // The format number is not padded here: 1205 with build 7 gives "120507".
    return QString::number(FileFormatVersion) + PaddedBuildNumber(FileVersion);
}

QString UpdateVersionCode()
{
    return UpdateVersionCode(CurrentFileVersion, FileVersionText());
}

QString ProductNameAndVersion()
{
    return ProductInfo().Name() + QLatin1Char(' ') + ProgramVersionText();
}
