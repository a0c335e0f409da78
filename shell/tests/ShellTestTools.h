#pragma once

#include "controls/tests/EventWaits.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Utilisation.h"
#include "shell/dialogs/Desktop.h"
#include "shell/files/FileDialogs.h"
#include "shell/files/Mailer4.h"
#include "shell/main/ProgramGlobals.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

// The program's single objects made on the folders of a fresh folder, with
// a recording user interface. The temporary folder, whose files the command
// line treats apart, is one of its own too: wherever the home and the
// system's temporary folder lie, a farm file is temporary only there.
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
        folders.Temp = root + QStringLiteral("/temp");
        QDir().mkpath(folders.ExeDir);
        QDir().mkpath(folders.Temp);
        return folders;
    }
    // The temporary folder of the program's folders.
    QString TemporaryFolder() const { return Folders().Temp; }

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

    // The sample farm of the shell's tests and pictures: a new farm with its
    // defaults, run and shown from July 2014 to June 2015, the block "Home
    // Block" with a crop in spring, the sheep enterprise "Sheep"
    // with its ewes and a mob named Lambs until March and Hoggets from
    // April, and the beef enterprise "Beef" with its steers.
    static void FillSampleFarm(TFarm& Farm, const QString& Name = QStringLiteral("Hill Farm"))
    {
        Farm.Clear();
        LoadFarmDefaults(Farm);
        Farm.SetName(Name);
        for (TMonthRange* range : {&Farm.Cal()->Run(), &Farm.Cal()->Display()}) {
            range->SetStart1Code(201407);
            range->SetCount(12);
        }
        TPlan* plan = Farm.Plans().Plans(0);
        plan->SetExpanded(true);
        TBlock* block = plan->Blocks().AddItem();
        block->SetName(QStringLiteral("Home Block"));
        TLandEvent* crop = block->Crops().AddItem();
        crop->SetDate1(EncodeDate(2014, 9, 1));
        crop->SetDate2(EncodeDate(2014, 12, 1));
        TEnterprise* sheep = plan->Enterprises().FindOrCreateEnterprise(spSheep);
        sheep->SetExpanded(true);
        TMob* ewes = sheep->Mobs().AddSpeciesItem(spSheep);
        ewes->Names().SetByCode(201407, QStringLiteral("Ewes"));
        ewes->MobClass().Sex()->SetSex(sxEwe);
        ewes->SetMixedAge(true);
        TMob* lambs = sheep->Mobs().AddSpeciesItem(spSheep);
        lambs->Names().SetByCode(201407, QStringLiteral("Lambs"));
        lambs->Names().SetByCode(201504, QStringLiteral("Hoggets"));
        lambs->MobClass().Sex()->SetSex(sxEwe);
        lambs->SetStartAge(1);
        TEnterprise* beef = plan->Enterprises().FindOrCreateEnterprise(spBeef);
        beef->SetExpanded(true);
        TMob* steers = beef->Mobs().AddSpeciesItem(spBeef);
        steers->Names().SetByCode(201407, QStringLiteral("Steers"));
        steers->MobClass().Sex()->SetSex(sxSteer);
        steers->SetStartAge(9);
    }

    // The sample farm, saved as a file.
    static QString SaveSampleFarm(const QString& Path, const QString& Name = QStringLiteral("Hill Farm"))
    {
        TFarm farm;
        FillSampleFarm(farm, Name);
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

// Lets the farm data deliver its changes and the refreshes they set off.
inline void SettleChanges()
{
    EXPECT_TRUE(DeliverChanges(FarmData()));
}

// File dialogs for tests: each answers the next file of its script (an
// empty one, Cancel, when the script is empty) and records what it was
// asked.
class TScriptedFileDialogs : public IFileDialogs
{
public:
    struct TAsked
    {
        bool Save = false;
        TFileDialogRequest Request;
    };

    QString OpenFile(const TFileDialogRequest& Request) override { return Answer(false, Request); }
    QString SaveFile(const TFileDialogRequest& Request) override { return Answer(true, Request); }

    std::deque<QString> Answers;
    std::vector<TAsked> Asked;

private:
    QString Answer(bool Save, const TFileDialogRequest& Request)
    {
        Asked.push_back({Save, Request});
        if (Answers.empty())
            return QString();
        const QString answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// A desktop that opens nothing and records what it was given.
class TRecordingDesktop : public IDesktop
{
public:
    bool OpenUrl(const QUrl& Url) override
    {
        Opened.push_back(Url);
        return Answer;
    }

    std::vector<QUrl> Opened;
    bool Answer = true;
};

// Starts nothing: records each program and its arguments, and answers
// whether it started.
class TScriptedLauncher : public IProcessLauncher
{
public:
    bool StartDetached(const QString& Program, const QStringList& Arguments) override
    {
        Started.push_back(QStringList{Program} + Arguments);
        return Answer;
    }

    std::vector<QStringList> Started;
    bool Answer = true;
};
