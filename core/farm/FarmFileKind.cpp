#include "core/farm/FarmFileKind.h"

#include <QFileInfo>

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
