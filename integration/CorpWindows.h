#pragma once

#include "shell/files/DatabaseDialogs.h"

class QWidget;
class TfrmRuveloMain;

// The corporate database's dialogs for the file commands: each call shows
// a new load or save dialog over the owner window.
class TCorpDatabaseDialogs : public IDatabaseDialogs
{
public:
    explicit TCorpDatabaseDialogs(QWidget* Owner) : FOwner(Owner) {}

    bool LoadFromDB(TStream& Stream, TDatabaseModel& Model) override;
    bool SaveToDB(TFarm& Farm, QString& SavedName) override;

private:
    QWidget* FOwner;
};

// Gives the main window's file commands the database's dialogs and its
// "Update from QOR..." command the update window.
void InstallCorpWindows(TfrmRuveloMain& Window);
