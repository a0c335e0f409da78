/*
 * Checks a rolling set of farm backups against a temporary folder and a clock moved by hand, which
 * makes names, dates and order exact. The fixture's Write adds a backup to the list and puts an
 * empty file on disk for it. The tests then sort the list, prune it with Update or list the folder
 * afresh, and check the entries, the files or both.
 */
#include "core/farm/Recovery.h"

#include "core/calendar/DateText.h"
#include "core/undo/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Recovery : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    TManualClock Clock{EncodeDate(2024, 3, 5) + 14.5 / 24};
    TRecovery Subject{Dir.path()};

    // Adds a backup written a minute after the last, with its file on disk.
    TRecoveryFile* Write()
    {
        // Names hold the time to the minute only, so a step of 60 seconds gives each backup its
        // own.
        Clock.AdvanceSeconds(60);
        TRecoveryFile* file = Subject.AddFile();
        QFile out(file->FileNameWithDir());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return file;
    }
};

TEST_F(Recovery, NamesCaptionsAndTheIndexCycle)
{
    TRecoveryFile* first = Write();
    // Index 0, then 05 03 24 and 14 31: the clock starts at half past two and Write moves it
    // before adding.
    EXPECT_EQ(first->FileName(), "00503241431.bak");
    EXPECT_EQ(first->Caption(), "Tue 05 Mar 24 02:31 pm");
    std::vector<int> indices{first->Index()};
    for (int i = 0; i < 5; ++i)
        indices.push_back(Write()->Index());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(Subject.MostRecent()->Index(), 1);
}

TEST_F(Recovery, PruningKeepsTwentyAndSparesIndexThree)
{
    for (int i = 0; i < 21; ++i)
        Write();
    // In order of writing the indices run 0 1 2 3 0 ...: the oldest (index
    // 0) goes.
    Subject.Sort();
    const QString oldest = Subject.Files(20)->FileName();
    ASSERT_EQ(Subject.Files(20)->Index(), 0);
    Subject.Update();
    ASSERT_EQ(Subject.Count(), 20);
    EXPECT_FALSE(QFile::exists(Dir.filePath(oldest)));
    for (int i = 0; i < Subject.Count(); ++i)
        EXPECT_NE(Subject.Files(i)->FileName(), oldest);
}

TEST_F(Recovery, BackupsOfIndexThreeBeyondTheNewestFiveGoLast)
{
    for (int i = 0; i < 25; ++i)
        Write()->SetIndex(3);
    Subject.Sort();
    for (int i = 0; i < 5; ++i)
        Subject.Files(i)->SetIndex(i % 3);
    // The five newest have other indices; every older one is of index 3.
    Subject.Update();
    ASSERT_EQ(Subject.Count(), 20);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Subject.Files(i)->Index(), 3) << "the five newest stay";
    // The backups date from minutes 1 to 25. With 1 to 5 gone, the last in the list is from minute
    // 6.
    EXPECT_NEAR(Subject.Files(19)->Date(), EncodeDate(2024, 3, 5) + 14.5 / 24 + 6.0 / 1440, 1e-7)
        << "the five oldest went";
}

TEST_F(Recovery, ListingTheFolderSkipsFilesThatAreNotOurs)
{
    for (int i = 0; i < 2; ++i) {
        TRecoveryFile* file = Write();
        QFile written(file->FileNameWithDir());
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        // Without this the file would carry the real time of the test run, not the manual clock's,
        // and the two would be almost equally old.
        written.setFileTime(DateTimeToQt(file->Date()), QFileDevice::FileModificationTime);
    }
    QFile other(Dir.filePath("notes.bak"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    TRecovery listed(Dir.path());
    listed.LoadFiles();
    ASSERT_EQ(listed.Count(), 2);
    listed.Sort();
    EXPECT_EQ(listed.Files(0)->Index(), 1);
    EXPECT_EQ(listed.NextIndex(), 2);
    // The newest goes first, so the older backup is then at 0.
    listed.Delete(0);
    listed.Files(0)->DeleteBackupFile();
    listed.Files(0)->DeleteBackupFile(); // already gone: no error
    EXPECT_EQ(QDir(Dir.path()).entryList({"*.bak"}, QDir::Files), QStringList{"notes.bak"});
}

} // namespace
