#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "shell/files/TavinellFiler.h"
#include "shell/tests/ShellTestTools.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class Filer : public TShellTest
{
protected:
    TFarm* Open(const QString& Path)
    {
        TFarm* farm = FarmData().AddFarm();
        Files.OpenFileInto(Path, 0, *farm);
        return farm;
    }

    TTavinellFiler Files;
};

TEST_F(Filer, AFarmOpenedIntoRemembersItsFileAsAFarmFile)
{
    const QString dairy = SaveNewFarm(FarmFolder() + QStringLiteral("/Hill.RVD"));
    TFarm* farm = Open(dairy);
    EXPECT_EQ(farm->Name(), QStringLiteral("Hill Farm"));
    EXPECT_EQ(farm->General().LastUsedFileName(), FarmFolder() + QStringLiteral("/Hill.rvx"));
    EXPECT_TRUE(farm->Saved());
}

TEST_F(Filer, SavingChangesFirstAsksForEachUnsavedFarm)
{
    TFarm* north = Open(SaveNewFarm(FarmFolder() + QStringLiteral("/north.rvl"), QStringLiteral("North")));
    TFarm* south = Open(SaveNewFarm(FarmFolder() + QStringLiteral("/south.rvl"), QStringLiteral("South")));
    north->SetSaved(false);
    south->SetSaved(false);
    UI.Answers = {mbNo, mbCancel};
    EXPECT_FALSE(Files.SaveChangesFirst(true, false));
    ASSERT_EQ(UI.Entries.size(), 2u);
    EXPECT_EQ(UI.Entries[0].Text, QStringLiteral("Save north.rvl first?")) << "the file name names the farm";
    EXPECT_EQ(UI.Entries[1].Text, QStringLiteral("Save south.rvl first?"));
    EXPECT_FALSE(north->Saved());

    UI.Entries.clear();
    FarmData().SetCurrent(south);
    UI.Answers = {mbYes};
    EXPECT_TRUE(Files.SaveChangesFirst(true, true)) << "only the current farm";
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_TRUE(south->Saved());
    EXPECT_TRUE(Files.SavedOK());

    EXPECT_TRUE(Files.SaveChangesFirst(false, false)) << "nothing is replaced, nothing is asked";
    EXPECT_EQ(UI.Entries.size(), 1u);
}

TEST_F(Filer, YesSavesAFarmToTheFileItCameFrom)
{
    const QString path = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    TFarm* farm = Open(path);
    farm->SetName(QStringLiteral("Hill Station"));
    ASSERT_FALSE(farm->Saved());
    UI.Answers = {mbYes};
    EXPECT_TRUE(Files.SaveChangesFirst(true, false));
    EXPECT_TRUE(farm->Saved());
    FarmData().CloseAll();
    EXPECT_EQ(Open(path)->Name(), QStringLiteral("Hill Station"));
}

TEST_F(Filer, AFarmNeverSavedWaitsForSaveAs)
{
    TFarm* farm = FarmData().AddFarm();
    farm->SetName(QStringLiteral("New Farm"));
    farm->SetSaved(false);
    UI.Answers = {mbYes};
    EXPECT_FALSE(Files.SaveChangesFirst(true, false)) << "without a Save As the command that asked stops";
    EXPECT_FALSE(Files.SavedOK());
    EXPECT_FALSE(farm->Saved());
}

} // namespace
