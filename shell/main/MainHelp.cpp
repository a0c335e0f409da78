// The main window's Help menu: the help pane, the update check and the
// About window.

#include "core/farm/FarmData.h"
#include "shell/dialogs/AboutBox.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/dialogs/Updates.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

namespace {

// Hides a view while the help pane moves beside it, and gives it its
// visibility back afterwards, also when the move fails.
class TViewHiddenScope
{
public:
    // Goes by isHidden rather than by what is on screen, so a view whose window is itself not
    // showing still gets its state back; a null view counts as hidden and is left alone.
    explicit TViewHiddenScope(QWidget* View) : FView(View), FWasHidden(!View || View->isHidden())
    {
        if (FView)
            FView->hide();
    }
    ~TViewHiddenScope()
    {
        if (FView && !FWasHidden)
            FView->show();
    }
    TViewHiddenScope(const TViewHiddenScope&) = delete;
    TViewHiddenScope& operator=(const TViewHiddenScope&) = delete;

private:
    // Becomes null if the view is destroyed while this scope lives, so the destructor then shows
    // nothing.
    QPointer<QWidget> FView;
    bool FWasHidden;
};

// Sets a flag for as long as it lives.
class TRestoringFlagScope
{
public:
    // The old value is read before the flag is set, so a scope inside another leaves the flag true
    // when it ends.
    explicit TRestoringFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TRestoringFlagScope() { FFlag = FOld; }
    TRestoringFlagScope(const TRestoringFlagScope&) = delete;
    TRestoringFlagScope& operator=(const TRestoringFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

int TfrmRuveloMain::HelpPaneWidth() const
{
    // Two fifths of the plot panel, but at least 200: a panel of 1000 gives 400, one of 400 would
    // give 160 and gets 200.
    return std::max(200, FpnlPlot->width() * 2 / 5);
}

void TfrmRuveloMain::OpenHelpPane()
{
    const int width = HelpPaneWidth();
    Command(QStringLiteral("btnHelp"))->setChecked(true);
    TRestoringFlagScope sliding(FHelpSliding);
    TViewHiddenScope hidden(FFrameDisplay);
    FFrameHelp->setFixedWidth(0);
    FFrameHelp->show();
    // The width is rounded down to a whole number of steps: 203 ends at 200.
    for (int step = 0; step <= 4 * (width / 4); step += 4)
        FFrameHelp->SetPaneWidth(step);
}

void TfrmRuveloMain::CloseHelpPane()
{
    const int width = HelpPaneWidth();
    {
        // The inner block ends both scopes before the button comes up. The view is shown again
        // first, while FHelpSliding is still set, as the scopes end in reverse order.
        TRestoringFlagScope sliding(FHelpSliding);
        TViewHiddenScope hidden(FFrameDisplay);
        for (int step = 20 * (width / 20); step >= 0; step -= 20)
            FFrameHelp->SetPaneWidth(step);
        FFrameHelp->hide();
    }
    Command(QStringLiteral("btnHelp"))->setChecked(false);
}

void TfrmRuveloMain::HelpClick()
{
    // Asks the pane and not the button, because a click has already toggled the checkable button
    // by the time this runs.
    if (!FFrameHelp->isHidden()) {
        CloseHelpPane();
        return;
    }
    const QString page = FFrameDisplay ? FFrameDisplay->HelpPage() : QStringLiteral("index");
    OpenHelpPane();
    FFrameHelp->SetHelpPage(page);
}

void TfrmRuveloMain::ConnectViewHelp(TFrameDisplay& View)
{
    View.SetOnHelp([this](QObject* Sender, const QString& Page) {
        RunGuarded([this, Sender, &Page] { ToggleHelpPane(Sender, Page); });
    });
    View.SetOnHelpPageChange([this](QObject*) { RunGuarded([this] { ShowViewHelp(); }); });
}

void TfrmRuveloMain::ShowViewHelp()
{
    if (Command(QStringLiteral("btnHelp"))->isChecked())
        FFrameHelp->SetHelpPage(FFrameDisplay ? FFrameDisplay->HelpPage() : QStringLiteral("index"));
}

void TfrmRuveloMain::btnHelpCloseClick()
{
    // HelpClick toggles by the pane's own state, so raising the button first does not turn the
    // closing into an opening.
    Command(QStringLiteral("btnHelp"))->setChecked(false);
    HelpClick();
}

void TfrmRuveloMain::ToggleHelpPane(QObject*, const QString& Page)
{
    // Asking for the page already showing closes the pane; another page slides the pane in again
    // from zero width and then replaces the old page.
    if (!FFrameHelp->isHidden() && FFrameHelp->HelpPage() == Page) {
        CloseHelpPane();
        return;
    }
    OpenHelpPane();
    FFrameHelp->SetHelpPage(Page);
}

void TfrmRuveloMain::ShowHelpPage(const QString& Page, bool AlwaysShow)
{
    // With AlwaysShow an open pane only changes its page. Without it the pane is toggled, so an
    // open one closes and the page is set on the hidden pane.
    if (!AlwaysShow || FFrameHelp->isHidden())
        HelpClick();
    FFrameHelp->SetHelpPage(Page);
}

void TfrmRuveloMain::UpdatesClick()
{
    TfrmUpdates dialog(this, FUpdateWebDir);
    dialog.SetDesktop(FDesktop);
    // The program never ends with changes unsaved.
    dialog.SetCanTerminate(FarmData().AllSaved());
    // The window closes once the dialog is gone.
    dialog.SetOnTerminate([this] { QTimer::singleShot(0, this, [this] { close(); }); });
    dialog.exec();
}

void TfrmRuveloMain::AboutClick()
{
    TfrmAboutBox about(this);
    about.exec();
}
