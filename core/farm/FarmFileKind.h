#pragma once

#include <QString>

// What a file the program opens holds, as its name tells: a group index
// (".tvk", or ".rvxi" as Save Group writes one) names farm files, a group
// file (".rvxg") holds several farms, and any other file is one farm. A
// kind counts only in lower case: "GROUP.RVXI" is a farm file's name.
enum TFarmFileKind
{
    fkFarm,
    fkGroupIndex,
    fkGroupFile
};

TFarmFileKind FarmFileKindOf(const QString& FileName);
