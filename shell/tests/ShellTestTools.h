#pragma once

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "pasture/Utilisation.h"
#include "shell/main/ProgramGlobals.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The program's single objects made on the folders of a fresh folder, with
// a recording user interface. The folder lies in the home folder (the test's
// own, in the build tree), not in the system's temporary folder, whose files
// the command line treats apart.
class TShellTest : public ::testing::Test
{
protected:
    TShellTest() { MakeGlobals(); }

    void MakeGlobals(TGlobalsTrace Trace = {})
    {
        Globals.reset();
        Globals = std::make_unique<TProgramGlobals>(Folders(), std::move(Trace));
    }

    TSystemFolders Folders() const
    {
        TSystemFolders folders;
        const QString root = Root.path();
        folders.AppData = root + QStringLiteral("/appdata");
        folders.CommonAppData = root + QStringLiteral("/common");
        folders.Documents = root + QStringLiteral("/documents");
        folders.Home = root + QStringLiteral("/home");
        folders.ExeDir = root + QStringLiteral("/program");
        QDir().mkpath(folders.ExeDir);
        return folders;
    }

    // A folder for farm files that is not a temporary one.
    QString FarmFolder() const
    {
        const QString folder = Root.path() + QStringLiteral("/farms");
        QDir().mkpath(folder);
        return folder;
    }

    // A new farm with the defaults of the New command, saved as a file.
    static QString SaveNewFarm(const QString& Path, const QString& Name = QStringLiteral("Hill Farm"))
    {
        TFarm farm;
        farm.Clear();
        LoadFarmDefaults(farm);
        farm.SetName(Name);
        farm.SaveToFile(Path);
        return Path;
    }

    QTemporaryDir Root{QDir::homePath() + QStringLiteral("/shell-XXXXXX")};
    TRecordingUserInterface UI;
    std::unique_ptr<TProgramGlobals> Globals;
};

// The widget as painted once the events waiting are handled.
inline QImage Grab(QWidget& Widget)
{
    QApplication::processEvents();
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a picture to look at when RUVELO_SCREENSHOT_DIR names a folder.
inline void Keep(const QImage& Image, const QString& Name)
{
    const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        Image.save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}

// Runs the event loop until the condition holds or a second has passed.
template<class F> bool WaitFor(F Condition)
{
    return QTest::qWaitFor(Condition, 1000);
}
