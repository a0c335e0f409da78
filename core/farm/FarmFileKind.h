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

// Whether the name ends in one of the extensions of the files the program
// opens (a farm's ".rvl", ".rvx", ".rvd" or ".tvn", a group file's, a group
// index's), in any letter case: a file that is not to be written over with
// anything else.
bool HasFarmFileExtension(const QString& FileName);
