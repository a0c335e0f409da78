#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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

// Whether Head, the first bytes of a file, begin a farm stream as
// TFarm::ReadStream reads one: a version an edition reads (or a later one
// with its mark) and, where the version has one, the file code of any
// edition. A farm of another edition, or of a later version, is a farm.
// Defined beside the reader, in FarmStream.cpp.
bool BeginsAFarmStream(const QByteArray& Head);

// What the file holds, read as Open reads it whatever its name: a farm
// (BeginsAFarmStream), a group file (a count of farms, then the first
// farm) or a group index (an INI file with a "Farms" section); nothing for
// any other file, for one that cannot be read, and for what is no regular
// file (a pipe's bytes are its reader's).
std::optional<TFarmFileKind> FarmFileKindByContent(const QString& FileName);
