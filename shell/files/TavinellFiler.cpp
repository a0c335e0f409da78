#include "shell/files/TavinellFiler.h"

#include "core/app/UserInterface.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "shell/main/ProgramGlobals.h"

namespace {

// The first ".rvd" in any letter case becomes ".rvx".
QString DairyToFarmKind(QString FileName)
{
    const qsizetype at = FileName.indexOf(QLatin1String(".rvd"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        FileName.replace(at, 4, QStringLiteral(".rvx"));
    return FileName;
}

} // namespace

bool TTavinellFiler::SaveChangesFirst(bool Replace, bool OnlyCurrent)
{
    TFarmData& data = FarmData();
    if (!data.Any() || !Replace)
        return true;
    bool result = true;
    for (int i = 0; i < data.Farms().Count() && result; ++i) {
        TFarm* farm = data.Farms().Farms(i);
        if (OnlyCurrent && farm != data.Current())
            continue;
        QString label = QStringLiteral("changes");
        if (!farm->Name().isEmpty())
            label = farm->Name();
        if (!farm->FileName().isEmpty())
            label = farm->FileName();
        if (farm->Saved())
            continue;
        switch (UserInterface().AskYesNoCancel(QStringLiteral("Save ") + label + QStringLiteral(" first?"),
                                               mkConfirmation)) {
        case mbCancel:
        case mbOK:
            result = false;
            break;
        case mbYes:
            result = farm->Corp().FarmID() <= 0 ? (FileSave(*farm), FSavedOK) : FileSaveToDBAs(*farm);
            break;
        case mbNo:
            break;
        }
    }
    return result;
}

void TTavinellFiler::OpenFileInto(const QString& AFileName, int, TFarm& AFarm)
{
    AFarm.LoadFromFile(AFileName);
    AFarm.General().SetLastUsedFileName(DairyToFarmKind(AFileName));
    AFarm.SetSaved(true);
}

bool TTavinellFiler::FileSave(TFarm& AFarm)
{
    FSavedOK = true;
    if (AFarm.Corp().FarmID() > 0) {
        FileSaveToDBAs(AFarm);
        return true;
    }
    if (AFarm.General().LastUsedFileName().isEmpty() || AFarm.Converted())
        return FileSaveAs(&AFarm, false);
    AFarm.SaveToFile(AFarm.General().LastUsedFileName());
    const TDateTime now = Now();
    UndoLog.Purge(now);
    AFarm.Purge(now);
    return true;
}

bool TTavinellFiler::FileSaveAs(TFarm*, bool)
{
    // The Save As dialog comes with the file menu; until then nothing is
    // saved, and the command that asked stops.
    FSavedOK = false;
    return false;
}

bool TTavinellFiler::FileSaveToDBAs(TFarm&)
{
    // Saving to the corporate database comes with the integration.
    FSavedOK = false;
    return false;
}
