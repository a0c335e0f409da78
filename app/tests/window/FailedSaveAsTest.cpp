// Save As in the full edition's window when the file cannot be written:
// the farm stays as it was, and the window goes on with it.

#include "app/tests/window/SampleCopyWindow.h"
#include "controls/fields/NumPanel.h"
#include "core/farm/General.h"
#include "core/stream/FileWrite.h"
#include "pasture/BlockList.h"
#include "shell/tests/MessageBoxUser.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>

namespace {

class FailedSaveAs : public TSampleCopyWindowTest
{
protected:
    // File, Save As... chosen with the mouse, as the user chooses it.
    void ChooseSaveAs()
    {
        QMenu* file = Window->Menu(QStringLiteral("mnuFile"));
        QMenuBar* bar = Window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(WaitForExposed(file));
        QAction* saveAs = Command("itmSaveAs");
        ASSERT_TRUE(saveAs->isVisible() && saveAs->isEnabled());
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(saveAs).center());
        SettleChanges();
    }
    // What the user reads of the farm: the title, the farm's node, Save,
    // the undo item, and where the farm is saved to.
    QStringList Seen() const
    {
        return {Window->windowTitle(),
                Window->TreeView1()->topLevelItem(0)->text(0),
                Command("btnSave")->isEnabled() ? QStringLiteral("Save lit") : QStringLiteral("Save dim"),
                UndoItem(),
                Farm().Name(),
                Farm().FileName(),
                Farm().FileNameWithPath(),
                Farm().General().LastUsedFileName()};
    }
    static QByteArray Contents(const QString& Path)
    {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Into a folder that does not exist, and onto a full disk: the message
// says why; the title, the tree, Save and the undo item are as they were,
// and so is the file the farm came from. Exit asks about the farm by its
// own name, and Ctrl+S saves it there.
TEST_F(FailedSaveAs, TheFarmKeepsItsFileAndItsChangesAndSaveWritesItsOwnFile)
{
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    TypeOver(*area, QStringLiteral("800"));
    Press(Qt::Key_Tab);
    SettleChanges();
    ASSERT_FALSE(Farm().Saved());
    const QByteArray written = Contents(File);
    const QStringList before = Seen();
    ASSERT_EQ(before[2], QStringLiteral("Save lit"));

    const QString missing = FarmFolder() + QStringLiteral("/y/y.rvx");
    const QString full = FarmFolder() + QStringLiteral("/y.rvx");
    const struct
    {
        QString File;
        bool Full;
        QString Message;
    } cases[] = {
        {missing, false,
         QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
             .arg(missing, QDir::toNativeSeparators(FarmFolder() + QStringLiteral("/y")))},
        {full, true, QStringLiteral("Cannot save \"%1\": the disk is full").arg(full)},
    };
    for (const auto& c : cases) {
        Dialogs.Answers = {c.File};
        TMessageBoxUser user;
        {
            const TWriteFaultScope fault(c.Full ? c.File : full);
            ChooseSaveAs();
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(user.Messages, std::vector<QString>{c.Message});
        EXPECT_TRUE(user.Questions.empty());
        EXPECT_EQ(Seen(), before) << c.File.toStdString();
        EXPECT_FALSE(QFile::exists(c.File));
        EXPECT_EQ(Contents(File), written);
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
    }

    {
        TMessageBoxUser user(QMessageBox::Cancel);
        Press(Qt::Key_Q, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save standard-farm.rvx first?")});
        EXPECT_TRUE(Window->isVisible());
    }
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    TMessageBoxUser user;
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Messages.empty()) << user.Messages.front().toStdString();
    EXPECT_TRUE(Farm().Saved());
    EXPECT_FALSE(Command("btnSave")->isEnabled());
    EXPECT_EQ(Window->windowTitle(), before[0]);
    TFarm saved;
    saved.LoadFromFile(File);
    EXPECT_FLOAT_EQ(saved.Plans().Plans(Farm().Plans().IndexOf(&Scenario()))->Blocks().TotalArea(), 800);
    EXPECT_FALSE(QFile::exists(full));
}

} // namespace
