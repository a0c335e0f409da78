#pragma once

#include "shell/main/ProgramGlobals.h"

#include <QString>
#include <QTemporaryDir>

// The program's single objects for a benchmark program, every system folder
// on one temporary folder that goes with them: the settings and files a run
// writes never reach the user's.
class TBenchGlobals
{
public:
    TBenchGlobals() : FGlobals(FoldersIn(FRoot.path())) {}

    // A file of the temporary folder.
    QString FilePath(const QString& Name) const { return FRoot.filePath(Name); }

private:
    static TSystemFolders FoldersIn(const QString& Root)
    {
        TSystemFolders folders;
        for (QString* folder :
             {&folders.AppData, &folders.CommonAppData, &folders.Documents, &folders.Home, &folders.ExeDir})
            *folder = Root;
        return folders;
    }

    QTemporaryDir FRoot;
    TProgramGlobals FGlobals;
};
