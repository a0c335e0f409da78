#include "core/farm/FarmFileKind.h"

#include <QFileInfo>
#include <QLatin1String>

#include <array>

TFarmFileKind FarmFileKindOf(const QString& FileName)
{
    // The name alone: a folder's name says nothing of the file in it.
    const QString name = QFileInfo(FileName).fileName();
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
