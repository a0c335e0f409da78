#pragma once

#include "controls/widgets/MenuPanel.h"
#include "core/app/UserInterface.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/RuveloMain.h"
#include "shell/tests/ShellTestTools.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <limits>
#include <memory>

// A view of the main area for the window's tests: it records what the
// window asks of it; Editable views open the undo step of their edits.
class TTestView : public TFrameDisplay
{
public:
    explicit TTestView(QWidget* Parent = nullptr) : TFrameDisplay(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TTestView>(); }
    void Refresh() override
    {
        TFrameDisplay::Refresh();
        ++Refreshes;
    }
    void TidyUp() override { ++TidyUps; }
    void MakeEditable(bool Value) { SetEditable(Value); }

    int Refreshes = 0;
    int TidyUps = 0;
};

// Another class, for the tests that tell views apart.
class TOtherTestView : public TTestView
{
public:
    using TTestView::TTestView;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TOtherTestView>(); }
};

// The main window over the program's single objects, its file dialogs
// scripted, with the window's tests' shared steps.
class TMainWindowTest : public TShellTest
{
protected:
    TMainWindowTest()
    {
        LiteViewMode = false;
        DiagnosticsMode = false;
        ShowPlanStatus = false;
        ForgetSteps();
    }
    ~TMainWindowTest() override
    {
        Window.reset();
        ForgetSteps();
        LiteViewMode = false;
        DiagnosticsMode = false;
        SetDebugOutputOn(false);
        StockClassSchemes.Clear();
    }

    // The undo log is the program's one: no test sees another's steps.
    static void ForgetSteps() { UndoLog.Purge(std::numeric_limits<TDateTime>::max()); }

    TfrmRuveloMain& Make(const QStringList& Arguments = {})
    {
        Window = std::make_unique<TfrmRuveloMain>();
        Window->SetCommandLine(Arguments);
        // No test waits on a real file dialog, reaches the network, starts
        // a browser or mails a file.
        Window->Filer().SetDialogs(&Dialogs);
        Window->SetUpdateWebDir(QString());
        Window->SetDesktop(&Desktop);
        Window->Hooks().MailFile = [this](const QString& FileName, const QString& Recipient) {
            MailFile(FileName, Recipient, &Launcher);
        };
        return *Window;
    }
    // Shows the window and waits for its start-up timer.
    TfrmRuveloMain& Start(const QStringList& Arguments = {})
    {
        Make(Arguments).show();
        EXPECT_TRUE(
            WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
        return *Window;
    }
    // Adds the sample farm as the model's own and shows it, as opening it
    // would; its file name is Name + ".rvl".
    TFarm& AddSample(const QString& Name = QStringLiteral("Hill Farm"))
    {
        TFarm* farm = FarmData().AddFarm();
        FillSampleFarm(*farm, Name);
        farm->SetFileName(Name + QStringLiteral(".rvl"));
        farm->SetSaved(true);
        return *farm;
    }
    // The tree and the commands after the model changed under the window.
    void Show(TUndoObject* Selection)
    {
        Window->RefreshTree();
        Window->SelectObject(Selection);
        Window->RefreshControls();
    }
    QAction* Command(const char* Name) const
    {
        QAction* action = Window->Command(QLatin1String(Name));
        EXPECT_NE(action, nullptr) << Name;
        return action;
    }
    // A click on the toolbar's button of a command, as the user gives it.
    void ClickToolButton(const char* Name)
    {
        QAction* action = Command(Name);
        for (QToolBar* bar : Window->findChildren<QToolBar*>()) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                SettleChanges();
                return;
            }
        }
        FAIL() << "no button for " << Name;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const QString& text : UI.Messages())
            texts << text;
        return texts;
    }
    QStringList Questions() const
    {
        QStringList texts;
        for (const auto& entry : UI.Entries)
            if (entry.Question)
                texts << entry.Text;
        return texts;
    }
    // The view list's captions; a divider's in square brackets, a disabled
    // item's after a "-".
    QStringList ViewList() const
    {
        QStringList captions;
        TMenuPanel* panel = Window->MenuPanel1();
        for (int i = 0; i < panel->Count(); ++i) {
            const TMenuPanelItem* item = panel->Items(i);
            if (item->Style() != isNormal)
                captions << QLatin1Char('[') + item->Caption() + QLatin1Char(']');
            else
                captions << (item->Enabled() ? QString() : QStringLiteral("-")) + item->Caption();
        }
        return captions;
    }
    QString SelectedView() const
    {
        const TMenuPanelItem* item = Window->MenuPanel1()->FirstSelected();
        return item ? item->Caption() : QString();
    }
    // Chooses a view of the list by caption, with the keys given held.
    void Choose(const QString& Caption, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        TMenuPanel* panel = Window->MenuPanel1();
        panel->SetShiftState({Keys, Qt::LeftButton});
        for (int i = 0; i < panel->Count(); ++i)
            if (panel->Items(i)->Caption() == Caption) {
                panel->Items(i)->SetSelected(true);
                return;
            }
        ADD_FAILURE() << "no view " << Caption.toStdString();
    }
    // The captions of the tree's nodes in tree order, indented by level.
    QStringList TreeLines() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it) {
            int level = 0;
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++level;
            lines << QString(level * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return lines;
    }

    TScriptedFileDialogs Dialogs;
    TRecordingDesktop Desktop;
    TScriptedLauncher Launcher;
    std::unique_ptr<TfrmRuveloMain> Window;
};
