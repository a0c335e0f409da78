#pragma once

#include "core/app/ProductInfo.h"

#include <QString>

class TFarm;

// The file dialogs' settings of an edition: the extension and filter (in
// Qt's form) of the Open and the Save As dialogs, and the extension of a
// name the Save As dialog suggests (empty for editions that suggest none).
struct TEditionFiles
{
    QString OpenExtension;
    QString OpenFilter;
    QString SaveExtension;
    QString SaveFilter;
    QString SuggestedExtension;
};

TEditionFiles EditionFiles(TRvxProduct Product);

// The name the Save As dialog suggests for a farm never saved: its name
// without "." and "/", capitalised word by word, its scenario in brackets
// unless it is the base scenario, and the edition's extension; empty for a
// farm without a name and for editions without an extension.
QString DefaultSaveName(TFarm& Farm, TRvxProduct Product);

// The file part of a path with every letter after a blank, and its first
// letter, in upper case. The folders are left as they are: on this
// platform a folder's name is told apart by its case.
QString CapitaliseFileName(const QString& Path);

// The file part of a path, its first ".rvd" in any case turned into ".rvx".
QString DisplayFileName(const QString& Path);

// The path without the four characters from the first "." of its file
// part (the extension of a farm file); the whole path when the file part
// has none.
QString WithoutFarmExtension(const QString& Path);

// An entry of the recent-file list: a path, optionally preceded by a
// number and "::". A number that does not read as one is 0.
struct TRecentEntry
{
    int Tag = 0;
    QString Path;
};

TRecentEntry ParseRecentEntry(const QString& Entry);

// The caption of the Reopen item numbered Number: "&" + Number + " " + the
// path, a path of more than 80 characters shortened to its first 3, "..."
// and its last 77.
QString RecentItemCaption(int Number, const QString& Path);
