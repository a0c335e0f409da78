/*
 * Tells a farm, a group index and a group file apart, either by name alone, without looking at the
 * disk, or by content. The two answers are independent, so a renamed file can be one kind by name
 * and another by content.
 */
#include "core/farm/FarmFileKind.h"

#include "core/app/IniFile.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLatin1String>

#include <array>

TFarmFileKind FarmFileKindOf(const QString& FileName)
{
    // The name alone: a folder's name says nothing of the file in it.
    const QString name = QFileInfo(FileName).fileName();
    // The extension may stand anywhere in the name, so "a.rvxi.bak" is an index too, and a name
    // holding both ".rvxi" and ".rvxg" is an index because this test comes first.
    if (name.contains(QLatin1String(".tvk")) || name.contains(QLatin1String(".rvxi")))
        return fkGroupIndex;
    if (name.contains(QLatin1String(".rvxg")))
        return fkGroupFile;
    return fkFarm;
}

bool HasFarmFileExtension(const QString& FileName)
{
    static constexpr std::array<QLatin1String, 7> Extensions = {
        QLatin1String(".rvl"),  QLatin1String(".rvx"),  QLatin1String(".rvd"), QLatin1String(".tvn"),
        QLatin1String(".rvxg"), QLatin1String(".rvxi"), QLatin1String(".tvk")};
    const QString name = QFileInfo(FileName).fileName();
    for (const QLatin1String extension : Extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<TFarmFileKind> FarmFileKindByContent(const QString& FileName)
{
    if (!QFileInfo(FileName).isFile())
        return std::nullopt;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Enough for a group's count and its first farm's version, mark and
    // file code.
    constexpr qint64 HeadBytes = 64;
    const QByteArray head = file.read(HeadBytes);
    file.close();
    if (BeginsAFarmStream(head))
        return fkFarm;
    TStream group(head);
    try {
        // Reading the count moves the position past it, so the first farm is looked for right
        // behind it. A count of zero or less is no group.
        if (group.ReadInt32() > 0 && BeginsAFarmStream(head.mid(group.Position())))
            return fkGroupFile;
    } catch (const EInOutError&) {
        // Too short to be a group.
    }
    if (TIniFile(FileName).SectionExists(QStringLiteral("Farms")))
        return fkGroupIndex;
    return std::nullopt;
}
