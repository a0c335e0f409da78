/*
 * Drives the help pane on its own and then inside the main window, in both the detail and the Lite
 * view. The tests write a small help folder, name it in the setting "HelpDir", and then set pages,
 * press buttons or run window commands. What the pane did is read back from the browser's file
 * name, its text size and the widths it reported while moving. The text size tells which style
 * sheet was used, since the plain one gives 20 points and variant N gives 20 + N.
 */
#include "core/app/RuveloPersist.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/tests/MainWindowFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <stdexcept>

namespace {

// The assertion leaves only this function when the file can't be opened. The caller runs on,
// though the test is marked as failed.
void WriteFile(const QString& Path, const QByteArray& Text)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
    file.write(Text);
}

// A page of the help folder: its name as its text, then a link.
QByteArray Page(const QString& Name, const QString& Link = QString())
{
    // The page names the plain sheet, rvxhlp.css, whatever the text size. A variant's size can
    // therefore show only if the pane supplies that variant's text under the plain name.
    QString html =
        QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"rvxhlp.css\">"
                       "</head><body><p>Page %1</p>")
            .arg(Name);
    if (!Link.isEmpty())
        html += QStringLiteral("<p><a href=\"%1\">link</a></p>").arg(Link);
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

// The files of a folder with their sizes and times.
QStringList FolderState(const QString& Folder)
{
    // Sorted by name, so that two states of the same folder compare equal. The time in
    // milliseconds is there to show up a file rewritten with the same contents, which its size
    // alone would not.
    QStringList files;
    for (const QFileInfo& file : QDir(Folder).entryInfoList(QDir::Files, QDir::Name))
        files << QStringLiteral("%1 %2 %3")
                     .arg(file.fileName())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    return files;
}

// The help pages of the tests in a folder of their own, which the setting
// "HelpDir" names: the index, "stock" and "other", the style sheet (body
// text of 20 points) and its variants N = 1 to 5 (20 + N points).
class THelpFolder
{
public:
    explicit THelpFolder(const QString& Folder) : Path(Folder)
    {
        QDir().mkpath(Folder);
        WriteFile(Folder + QStringLiteral("/index.htm"), Page(QStringLiteral("index")));
        WriteFile(Folder + QStringLiteral("/stock.htm"), Page(QStringLiteral("stock")));
        WriteFile(Folder + QStringLiteral("/other.htm"),
                  Page(QStringLiteral("other"), QStringLiteral("https://example.org/grass")));
        WriteFile(Folder + QStringLiteral("/rvxhlp.css"), "body { font-size: 20pt }");
        // Each variant has a size of its own, so a wrong choice can be seen: n = 3 writes
        // rvxhlp3.css with 23pt.
        for (int n = 1; n <= 5; ++n)
            WriteFile(Folder + QStringLiteral("/rvxhlp%1.css").arg(n),
                      QStringLiteral("body { font-size: %1pt }").arg(20 + n).toUtf8());
        RuveloPersist().SetAsString(QStringLiteral("HelpDir"), Folder);
    }

    QString Path;
};

// The file a pane's browser shows.
QString Shown(const TFrameHelp& Pane)
{
    // With no page loaded the source is an empty address and the name an empty string.
    return Pane.WebBrowser1()->source().fileName();
}

// The size of the text the page shows, as its style sheet made it.
double ShownPointSize(const TFrameHelp& Pane)
{
    // Reads only the first piece of text, the "Page ..." paragraph that Page() writes, so a page
    // must be loaded before this is called.
    const QTextBlock first = Pane.WebBrowser1()->document()->firstBlock();
    return first.begin().fragment().charFormat().fontPointSize();
}

class HelpPane : public TShellTest
{
protected:
    HelpPane()
    {
        // The pane has to be shown: a hidden one drops its page in UpdateTextSize(), and its
        // buttons and panels would not count as visible.
        Pane.show();
        Pane.resize(500, 300);
    }

    // Declared before Pane, and so built before it: the pages exist and "HelpDir" is set by the
    // time the pane is constructed.
    THelpFolder Folder{Root.path() + QStringLiteral("/help")};
    TFrameHelp Pane;
};

TEST_F(HelpPane, APageIsLoadedOnceAndAMissingOneShowsTheIndex)
{
    int loads = 0;
    QObject::connect(Pane.WebBrowser1(), &QTextBrowser::sourceChanged, [&loads] { ++loads; });
    Pane.SetHelpPage(QStringLiteral("stock"));
    Pane.SetHelpPage(QStringLiteral("stock"));
    EXPECT_EQ(Shown(Pane), QStringLiteral("stock.htm"));
    EXPECT_EQ(loads, 1) << "the same page set twice";
    // A file system that ignores letter case would find stock.htm under this name too, so the
    // index must show there as well.
    Pane.SetHelpPage(QStringLiteral("Stock"));
    EXPECT_EQ(Shown(Pane), QStringLiteral("index.htm")) << "letter case counts, and no Stock.htm exists";

    const struct
    {
        bool EditHelp;
        QStringList Messages;
    } cases[] = {{false, {}},
                 {true, {QStringLiteral("not found: ") + Folder.Path + QStringLiteral("/gone.htm")}}};
    for (const auto& c : cases) {
        UI.Entries.clear();
        RuveloPersist().SetAsBool(QStringLiteral("EditHelp"), c.EditHelp);
        // Moves off the page first. The second case would otherwise ask for "gone" while it is
        // already set, and a page set twice isn't loaded again, so no message would come.
        Pane.SetHelpPage(QStringLiteral("stock"));
        Pane.SetHelpPage(QStringLiteral("gone"));
        EXPECT_EQ(Shown(Pane), QStringLiteral("index.htm")) << c.EditHelp;
        // HelpPage() keeps the name that was asked for, even while the browser shows the index in
        // its place.
        EXPECT_EQ(Pane.HelpPage(), QStringLiteral("gone"));
        const std::vector<QString> messages = UI.Messages();
        EXPECT_EQ(QStringList(messages.begin(), messages.end()), c.Messages) << c.EditHelp;
    }
}

TEST_F(HelpPane, BackForwardAndTheIndexFollowTheBrowsing)
{
    // Puts the file shown and the three buttons' states into one string, with 1 for enabled, so
    // that a failure prints the whole state at once.
    const auto buttons = [this] {
        return QStringLiteral("%1 back %2 forward %3 index %4")
            .arg(Shown(Pane))
            .arg(Pane.btnBack()->isEnabled())
            .arg(Pane.btnForward()->isEnabled())
            .arg(Pane.btnIndex()->isEnabled());
    };
    // No page is loaded yet, so the name before the first blank is empty. Index is enabled because
    // the index isn't what shows.
    EXPECT_EQ(buttons(), QStringLiteral(" back 0 forward 0 index 1"));
    Pane.SetHelpPage(QStringLiteral("index"));
    EXPECT_EQ(buttons(), QStringLiteral("index.htm back 0 forward 0 index 0"));
    Pane.SetHelpPage(QStringLiteral("stock"));
    EXPECT_EQ(buttons(), QStringLiteral("stock.htm back 1 forward 0 index 1"));
    QTest::mouseClick(Pane.btnBack(), Qt::LeftButton);
    EXPECT_EQ(buttons(), QStringLiteral("index.htm back 0 forward 1 index 0"));
    QTest::mouseClick(Pane.btnForward(), Qt::LeftButton);
    EXPECT_EQ(buttons(), QStringLiteral("stock.htm back 1 forward 0 index 1"));
    QTest::mouseClick(Pane.btnIndex(), Qt::LeftButton);
    // The Index button goes on to the index as a new step and not back to the old one: Back is
    // enabled and Forward is not.
    EXPECT_EQ(buttons(), QStringLiteral("index.htm back 1 forward 0 index 0"));
}

TEST_F(HelpPane, EachTextSizeServesItsStyleAndTheFolderIsOnlyRead)
{
    Pane.SetHelpPage(QStringLiteral("stock"));
    EXPECT_EQ(ShownPointSize(Pane), 20) << "before any text size, the style sheet itself";
    const QStringList before = FolderState(Folder.Path);
    // The variant is the screen text less 7, held within 1 to 5. Size 10 gives 3, size 7 would
    // give 0 and is raised to 1, and size 14 would give 7 and is lowered to 5.
    const struct
    {
        int ScreenText;
        int Variant;
    } cases[] = {{8, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 5}, {7, 1}, {14, 5}};
    for (const auto& c : cases) {
        RuveloPersist().SetScreenText(c.ScreenText);
        Pane.UpdateTextSize();
        EXPECT_EQ(Pane.StyleVariant(), c.Variant) << c.ScreenText;
        EXPECT_EQ(ShownPointSize(Pane), 20 + c.Variant) << "the page shown again at " << c.ScreenText;
        EXPECT_EQ(Shown(Pane), QStringLiteral("stock.htm"));
    }
    EXPECT_EQ(FolderState(Folder.Path), before) << "nothing written into the help folder";

    // A variant that is missing leaves the style as it was.
    QFile::remove(Folder.Path + QStringLiteral("/rvxhlp2.css"));
    // The last case left variant 5 in use. Size 9 asks for variant 2, whose file has just been
    // removed, so both the variant and the 25 points stay.
    RuveloPersist().SetScreenText(9);
    Pane.UpdateTextSize();
    EXPECT_EQ(Pane.StyleVariant(), 5);
    EXPECT_EQ(ShownPointSize(Pane), 25);

    // A hidden pane forgets its page, so that the next one set loads afresh.
    Pane.hide();
    // Updating while hidden is what clears the page name. Without that, setting "stock" again
    // below would count as the same page and the new style would not be loaded.
    Pane.UpdateTextSize();
    EXPECT_EQ(Pane.HelpPage(), QString());
    RuveloPersist().SetScreenText(10);
    Pane.UpdateTextSize();
    // Size 10 stands for variant 3, hence 23 points, although the pane was hidden when the size
    // changed.
    Pane.SetHelpPage(QStringLiteral("stock"));
    EXPECT_EQ(ShownPointSize(Pane), 23);
}

TEST_F(HelpPane, AddressesAndEditingGoToTheDesktop)
{
    TRecordingDesktop desktop;
    Pane.SetDesktop(&desktop);
    Pane.SetHelpPage(QStringLiteral("other"));
    // The signal is sent directly, in place of a mouse click on the link. The web address goes to
    // the desktop; the relative one after it adds nothing to desktop.Opened.
    emit Pane.WebBrowser1()->anchorClicked(QUrl(QStringLiteral("https://example.org/grass")));
    emit Pane.WebBrowser1()->anchorClicked(QUrl(QStringLiteral("stock.htm")));
    EXPECT_EQ(Shown(Pane), QStringLiteral("stock.htm")) << "a page of the folder opens in the pane";

    // An exchange-rate page shows the rates on the web, while its file is
    // there.
    Pane.SetHelpPage(QStringLiteral("NZDUSD"));
    WriteFile(Folder.Path + QStringLiteral("/NZDUSD.htm"), Page(QStringLiteral("rates")));
    // Going to another page first makes the next call a change of page. The browser then stays on
    // stock.htm, since the rates open outside the pane.
    Pane.SetHelpPage(QStringLiteral("stock"));
    Pane.SetHelpPage(QStringLiteral("NZDUSD"));
    EXPECT_EQ(Shown(Pane), QStringLiteral("stock.htm"));

    RuveloPersist().SetAsBool(QStringLiteral("EditHelp"), true);
    // A resize to the size a widget already has sends no event, so the width changes by one pixel
    // to make the pane lay itself out again and take up the new "EditHelp" value. The resize back
    // to 500 further down does the same for hiding the button.
    Pane.resize(501, 300);
    ASSERT_TRUE(Pane.btnEdit()->isVisible());
    QTest::mouseClick(Pane.btnEdit(), Qt::LeftButton);

    ASSERT_EQ(desktop.Opened.size(), 3u);
    EXPECT_EQ(desktop.Opened[0], QUrl(QStringLiteral("https://example.org/grass")));
    EXPECT_EQ(desktop.Opened[1].host(), QStringLiteral("www.xe.com"));
    EXPECT_TRUE(desktop.Opened[1].query().contains(QLatin1String("NZD")));
    // Edit opens the file the browser shows, stock.htm, and not the page that was last set,
    // NZDUSD.
    EXPECT_EQ(desktop.Opened[2], QUrl::fromLocalFile(Folder.Path + QStringLiteral("/stock.htm")));

    RuveloPersist().SetAsBool(QStringLiteral("EditHelp"), false);
    Pane.resize(500, 300);
    EXPECT_FALSE(Pane.btnEdit()->isVisible());
}

// The footer tells of a help desk only as far as the settings file beside
// the program gives its details: nothing of its own.
TEST_F(HelpPane, TheFooterShowsTheHelpDeskDetailsThatAreSetAndNothingElse)
{
    // The phone number gets the word "Phone" before it, the other details show as they are, and a
    // name of blanks only counts as not set.
    const struct
    {
        QByteArray Settings;
        QStringList Shown;
    } cases[] = {
        {"", {}},
        {"[GENERAL]\nHelpDeskName=Hill Country Help\nHelpDeskPhone=03 555 0100\nHelpDeskHours=Weekdays 9-5\n",
         {"Hill Country Help", "Phone 03 555 0100", "Weekdays 9-5"}},
        {"[GENERAL]\nHelpDeskPhone=03 555 0100\n", {"Phone 03 555 0100"}},
        {"[GENERAL]\nHelpDeskName= \n", {}},
    };
    for (const auto& c : cases) {
        PutCommonSettings(c.Settings);
        // A new pane for each case, built after the settings are written, so nothing read for an
        // earlier case can remain.
        TFrameHelp pane;
        pane.show();
        // Wide enough for all three details, as a narrow footer drops some of them, which the next
        // test covers.
        pane.resize(1000, 300);
        pane.SetHelpPage(QStringLiteral("stock"));
        QStringList shown;
        for (const QLabel* panel : {pane.pnlHelp1(), pane.pnlHelp2(), pane.pnlHelp3()})
            if (panel->isVisible())
                shown << panel->text();
        EXPECT_EQ(shown, c.Shown) << c.Settings.toStdString();
        EXPECT_EQ(pane.pnlFooter()->isVisible(), !c.Shown.isEmpty()) << c.Settings.toStdString();
    }
}

TEST_F(HelpPane, ANarrowFooterDropsTheHoursAndThenTheName)
{
    PutCommonSettings("[GENERAL]\nHelpDeskName=Hill Country Help\nHelpDeskPhone=03 555 0100\n"
                      "HelpDeskHours=Weekdays 9-5\n");
    TFrameHelp pane;
    pane.show();
    pane.resize(500, 300);
    // The texts are measured in the footer's own font, because their widths differ from one
    // platform and font to another.
    const QFontMetrics metrics(pane.pnlFooter()->font());
    const int name = metrics.horizontalAdvance(pane.pnlHelp1()->text());
    const int number = metrics.horizontalAdvance(pane.pnlHelp2()->text());
    const int hours = metrics.horizontalAdvance(pane.pnlHelp3()->text());
    // The limits are the widths of the texts plus 30 pixels. If name, number and hours took 100,
    // 90 and 70, all three would fit in 290, the hours would go at 289, the name would still fit
    // in 220 and go at 219. The number stays at every width tried.
    const struct
    {
        int Width;
        bool Name;
        bool Hours;
    } cases[] = {{30 + name + number + hours, true, true},
                 {29 + name + number + hours, true, false},
                 {30 + name + number, true, false},
                 {29 + name + number, false, false}};
    for (const auto& c : cases) {
        // Narrower than its toolbar, as the main window makes it.
        pane.setFixedWidth(c.Width);
        EXPECT_EQ(pane.pnlHelp1()->isVisible(), c.Name) << c.Width;
        EXPECT_TRUE(pane.pnlHelp2()->isVisible()) << c.Width;
        EXPECT_EQ(pane.pnlHelp3()->isVisible(), c.Hours) << c.Width;
    }
}

TEST_F(HelpPane, TheCloseBoxTellsItsOwner)
{
    int closes = 0;
    Pane.SetOnCloseClick([&closes] { ++closes; });
    QTest::mouseClick(Pane.btnClose(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
}

// The main window's help pane over the sample farm, its views recording.
class MainHelp : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        // Registered before the farm is shown, so that the view built for it is a TTestView, which
        // View() relies on.
        Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameFarmProperties"));
        Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFrameTargetCover"));
        Farm = &AddSample();
        Show(Farm);
        Window->FrameHelp()->SetOnPaneWidth([this](int Width) {
            Steps << Width;
            // Once true this stays true for the rest of the test, so a view visible at any single
            // step is noticed even if it is hidden at the later ones.
            ViewShownInSteps = ViewShownInSteps || Window->FrameDisplay()->isVisible();
        });
    }
    // Null when no view shows and also when the view is of another class, so tests assert it
    // before they use it where the view may have changed.
    TTestView* View() const { return dynamic_cast<TTestView*>(Window->FrameDisplay()); }
    // Asks whether the pane itself was hidden. isVisible() would also depend on the window and
    // panels around it.
    bool PaneShown() const { return !Window->FrameHelp()->isHidden(); }
    // Counts from From towards To and includes To when a step lands on it: Range(40, 0, -20) is
    // 40, 20, 0. Step must not be zero, as the width would then stand still and the loop would not
    // end.
    static QList<int> Range(int From, int To, int Step)
    {
        QList<int> steps;
        for (int width = From; Step > 0 ? width <= To : width >= To; width += Step)
            steps << width;
        return steps;
    }

    // A member, so it is built before SetUp() runs and the help folder is set before the window
    // starts.
    THelpFolder Folder{Root.path() + QStringLiteral("/help")};
    TFarm* Farm = nullptr;
    QList<int> Steps;
    bool ViewShownInSteps = false;
};

TEST_F(MainHelp, ThePaneTakesTwoFifthsOfTheViewAreaInSteps)
{
    ASSERT_NE(View(), nullptr);
    // Two fifths of 1000, 1010 and 1090 are 400, 404 and 436. Two fifths of 400 would be 160, but
    // the pane is not made narrower than 200.
    const struct
    {
        int Plot;
        int Pane;
    } cases[] = {{400, 200}, {1000, 400}, {1010, 404}, {1090, 436}};
    for (const auto& c : cases) {
        Window->pnlPlot()->resize(c.Plot, 300);
        Steps.clear();
        Command("btnHelp")->trigger();
        // Opening starts at 0 and grows by 4, up to the last multiple of 4 within the width: 436
        // is reached exactly.
        EXPECT_EQ(Steps, Range(0, 4 * (c.Pane / 4), 4)) << c.Plot;
        EXPECT_EQ(Window->FrameHelp()->width(), c.Pane);
        EXPECT_TRUE(PaneShown());
        EXPECT_TRUE(Command("btnHelp")->isChecked());

        Steps.clear();
        Command("btnHelp")->trigger();
        // Closing is faster and begins at the largest multiple of 20 within the width, so a pane
        // of 436 goes 420, 400 and so on down to 0.
        EXPECT_EQ(Steps, Range(20 * (c.Pane / 20), 0, -20)) << c.Plot;
        EXPECT_FALSE(PaneShown());
        EXPECT_FALSE(Command("btnHelp")->isChecked());
        EXPECT_FALSE(ViewShownInSteps) << "the view is hidden while the pane moves";
        EXPECT_TRUE(View()->isVisible());
    }
    EXPECT_EQ(Window->FrameHelp()->HelpPage(), QStringLiteral("index")) << "the view's help page";
}

TEST_F(MainHelp, AFailingStepStillGivesTheViewBack)
{
    // The widths run 0, 4, 8, so the failure comes at the third step, when the view is already
    // hidden. The exception must end as a message to the user and the view must show again.
    Window->FrameHelp()->SetOnPaneWidth([](int Width) {
        if (Width == 8)
            throw std::runtime_error("no room");
    });
    Command("btnHelp")->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("no room")});
    EXPECT_TRUE(View()->isVisible());
    // The throwing callback is taken off before the resize, so that it can't disturb the check
    // that the pane takes two fifths of 1000.
    Window->FrameHelp()->SetOnPaneWidth({});
    Window->pnlPlot()->resize(1000, 300);
    EXPECT_EQ(Window->FrameHelp()->width(), 400) << "the pane follows the view area again";
}

TEST_F(MainHelp, AViewsHelpOpensThePaneOnItsPageAndClosesItAgain)
{
    View()->SetHelpPage(QStringLiteral("stock"));
    View()->btnHelpClick();
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(Shown(*Window->FrameHelp()), QStringLiteral("stock.htm"));
    View()->btnHelpClick();
    EXPECT_FALSE(PaneShown());

    // Another page while the pane is open: it moves in again and shows it.
    View()->btnHelpClick();
    Steps.clear();
    Window->ToggleHelpPane(nullptr, QStringLiteral("other"));
    EXPECT_TRUE(PaneShown());
    // The default of -1 makes an empty list fail the comparison instead of reading past its end.
    EXPECT_EQ(Steps.value(0, -1), 0) << "the opening is replayed";
    EXPECT_EQ(Shown(*Window->FrameHelp()), QStringLiteral("other.htm"));

    // With Help down, the next view shows its page; the pane's close box
    // puts Help up.
    Window->ToggleHelpPane(nullptr, QStringLiteral("stock"));
    Choose(QStringLiteral("Target Cover"));
    ASSERT_NE(dynamic_cast<TOtherTestView*>(Window->FrameDisplay()), nullptr);
    EXPECT_EQ(Window->FrameHelp()->HelpPage(), QStringLiteral("index"));
    QTest::mouseClick(Window->FrameHelp()->btnClose(), Qt::LeftButton);
    EXPECT_FALSE(PaneShown());
    EXPECT_FALSE(Command("btnHelp")->isChecked());
}

TEST_F(MainHelp, ShowHelpPageOpensThePaneUnlessItIsOpenAndAsked)
{
    Window->ShowHelpPage(QStringLiteral("stock"), true);
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(Window->FrameHelp()->HelpPage(), QStringLiteral("stock"));
    // The pane is already open here: the call changes the page and must not close the pane, as a
    // second click on Help would.
    Window->ShowHelpPage(QStringLiteral("other"), true);
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(Window->FrameHelp()->HelpPage(), QStringLiteral("other"));
}

TEST_F(MainHelp, LargerTextRescalesTheViewAndThePane)
{
    RuveloPersist().SetScreenText(8);
    // The size was written straight to the settings, so the window has to be told to bring its
    // buttons into line. 8 is the smallest size, which is why A- is disabled.
    Window->RefreshControls();
    Command("btnHelp")->trigger();
    const int refreshes = View()->Refreshes;
    EXPECT_FALSE(Command("btnSmaller")->isEnabled());
    Command("btnLarger")->trigger();
    EXPECT_EQ(RuveloPersist().ScreenText(), 9);
    EXPECT_EQ(RuveloPersist().ScreenRowHeight(), 15);
    EXPECT_EQ(View()->LastScale(), 9);
    // Only an increase is asked for, so the view may be refreshed more than once for one change of
    // size.
    EXPECT_GT(View()->Refreshes, refreshes);
    // Size 9 less 7 is variant 2, and 20 + 2 gives the 22 points checked next.
    EXPECT_EQ(Window->FrameHelp()->StyleVariant(), 2);
    EXPECT_EQ(ShownPointSize(*Window->FrameHelp()), 22);
    EXPECT_TRUE(Command("btnSmaller")->isEnabled());
    RuveloPersist().SetScreenText(8);
}

// A+ and A- show the page being read again in the new size: one a link led
// to keeps its place, and Back still leads to the view's own.
TEST_F(MainHelp, ThePageALinkLedToStaysAsTheTextGrowsAndShrinks)
{
    RuveloPersist().SetScreenText(9);
    Window->RefreshControls();
    View()->SetHelpPage(QStringLiteral("stock"));
    Command("btnHelp")->trigger();
    TFrameHelp& pane = *Window->FrameHelp();
    emit pane.WebBrowser1()->anchorClicked(QUrl(QStringLiteral("other.htm")));
    ASSERT_EQ(Shown(pane), QStringLiteral("other.htm"));
    // Starting from size 9, the commands lead to 10, 11 and back to 10. These are variants 3, 4
    // and 3, hence 23, 24 and 23 points.
    const struct
    {
        const char* Command;
        double PointSize;
    } cases[] = {{"btnLarger", 23}, {"btnLarger", 24}, {"btnSmaller", 23}};
    for (const auto& c : cases) {
        Command(c.Command)->trigger();
        EXPECT_EQ(Shown(pane), QStringLiteral("other.htm")) << c.Command;
        EXPECT_EQ(ShownPointSize(pane), c.PointSize) << c.Command;
    }
    // One press of Back must reach the view's page: showing the linked page again three times may
    // not have added steps in between.
    QTest::mouseClick(pane.btnBack(), Qt::LeftButton);
    EXPECT_EQ(Shown(pane), QStringLiteral("stock.htm"));
    RuveloPersist().SetScreenText(8);
}

// A view that is not built shows no page of the view before it: the pane
// shows the index, as the Help button does where no view shows.
TEST_F(MainHelp, AViewNotBuiltLeavesNoOtherViewsPageInThePane)
{
    // Registers the class that the farm's view already has, so that selecting the plan keeps the
    // same view object and with it the page "stock".
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFramePlanProperties"));
    View()->SetHelpPage(QStringLiteral("stock"));
    Command("btnHelp")->trigger();
    Window->SelectObject(Farm->Plans().Plans(0));
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(Shown(*Window->FrameHelp()), QStringLiteral("stock.htm")) << "the same view, its page kept";
    // This view isn't built here, so FrameDisplay() is null and there is no view to take a page
    // from.
    Choose(QStringLiteral("Weight Rec."));
    EXPECT_EQ(Window->FrameDisplay(), nullptr);
    EXPECT_EQ(Shown(*Window->FrameHelp()), QStringLiteral("index.htm"));
    EXPECT_TRUE(PaneShown());
}

// A view of a class of its own, which the window never takes for another.
class TPlainView : public TFrameDisplay
{
public:
    using TFrameDisplay::TFrameDisplay;
    // Names this class itself, so that the window can tell it from the view it already has.
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TPlainView>(); }
    void Refresh() override
    {
        TFrameDisplay::Refresh();
        ++Refreshes;
    }
    int Refreshes = 0;
};

TEST_F(MainHelp, DiagnosticsRefreshTheGrowthRateViewOnly)
{
    Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFramePastureGrowth"));
    // Replaces the TTestView that SetUp() registered under this name. The view on show is still
    // the old one; the new class is built when the farm is selected again below.
    Window->ViewMap().Register<TPlainView>(QStringLiteral("TFrameFarmProperties"));
    Window->SelectObject(Farm->Plans().Plans(0)->Blocks().Blocks(0));
    Choose(QStringLiteral("Growth Rate"));
    auto* growth = dynamic_cast<TOtherTestView*>(Window->FrameDisplay());
    ASSERT_NE(growth, nullptr);
    // Counted after the view is shown, so that only the shortcut's own refresh makes the
    // difference of one.
    const int refreshes = growth->Refreshes;
    emit Window->CommandShortcut(QStringLiteral("ShowDiagnostics1"))->activated();
    EXPECT_TRUE(DiagnosticsMode);
    EXPECT_EQ(growth->Refreshes, refreshes + 1);

    Window->SelectObject(Farm);
    auto* other = dynamic_cast<TPlainView*>(Window->FrameDisplay());
    ASSERT_NE(other, nullptr);
    const int others = other->Refreshes;
    // The same shortcut turns the mode off again. The view's count must not move, though the mode
    // itself changes.
    emit Window->CommandShortcut(QStringLiteral("ShowDiagnostics1"))->activated();
    EXPECT_FALSE(DiagnosticsMode);
    EXPECT_EQ(other->Refreshes, others) << "another view is not refreshed";
}

// The Lite view, registered by its class name, as the main window makes it.
class LiteView : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        // The farm file is saved before the window is made; the tests open it later through a
        // dialog's answer.
        Hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
        Make();
        Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameRuveloLite"));
        Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFrameTargetCover"));
        Window->show();
        // The window finishes starting up on a timer, so the tests have to wait for it. If it
        // doesn't run, this assertion fails in SetUp() and the test body is skipped.
        ASSERT_TRUE(
            WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    }
    TTestView* Lite() const { return dynamic_cast<TTestView*>(Window->FrameDisplay()); }

    THelpFolder Folder{Root.path() + QStringLiteral("/help")};
    QString Hill;
};

TEST_F(LiteView, TheLiteViewAnswersItsHelpAndFileEventsWithTheWindowsCommands)
{
    ASSERT_TRUE(LiteViewMode);
    ASSERT_NE(Lite(), nullptr);
    EXPECT_FALSE(Window->pnlLeft()->isVisible()) << "no tree beside the Lite view";
    EXPECT_EQ(Lite()->SelObject(), nullptr) << "no farm open";

    Lite()->btnHelpClick();
    EXPECT_TRUE(!Window->FrameHelp()->isHidden());
    Lite()->btnHelpClick();
    EXPECT_TRUE(Window->FrameHelp()->isHidden());

    QStringList commands;
    // Set after the two help clicks, so the list holds the file commands alone.
    Window->SetOnCommand([&commands](const QString& Name) { commands << Name; });
    Lite()->OnFileNew()(Lite());
    EXPECT_EQ(FarmData().Farms().Count(), 1) << "New";
    const QString saved = FarmFolder() + QStringLiteral("/New.rvl");
    // The file dialog is answered in advance with this path, as no user is there to choose one.
    // Open below gets its answer in the same way.
    Dialogs.Answers = {saved};
    Lite()->OnFileSave()(Lite());
    EXPECT_TRUE(QFile::exists(saved)) << "Save";
    Dialogs.Answers = {Hill};
    Lite()->OnFileOpen()(Lite());
    // The new farm was still open, so a count of 1 shows that it was replaced and not joined by
    // the opened one.
    ASSERT_EQ(FarmData().Farms().Count(), 1) << "Open replaces the open farms";
    EXPECT_EQ(FarmData().Farms().Farms(0)->Name(), QStringLiteral("Hill Farm"));
    Lite()->OnFileClose()(Lite());
    EXPECT_TRUE(FarmData().None()) << "Close";
    EXPECT_EQ(commands, (QStringList{"itmNew", "itmSave", "itmOpen", "itmClose1"}));
}

TEST_F(LiteView, BackInTheDetailViewTheSelectionsLastViewShows)
{
    // The fixture starts in the Lite view, and this shortcut switches between the two modes. The
    // first use goes to the detail view, the second back to Lite and the third to the detail view
    // again.
    emit Window->CommandShortcut(QStringLiteral("itmLiteView"))->activated();
    ASSERT_FALSE(LiteViewMode);
    EXPECT_TRUE(Window->pnlLeft()->isVisible());
    TFarm& farm = AddSample();
    Show(&farm);
    Choose(QStringLiteral("Target Cover"));
    emit Window->CommandShortcut(QStringLiteral("itmLiteView"))->activated();
    ASSERT_TRUE(LiteViewMode);
    ASSERT_NE(Lite(), nullptr);
    // The selected farm is carried over into the Lite view, and Target Cover, chosen before the
    // switch, must be the view shown on return.
    EXPECT_EQ(Lite()->SelObject(), &farm);
    emit Window->CommandShortcut(QStringLiteral("itmLiteView"))->activated();
    ASSERT_FALSE(LiteViewMode);
    EXPECT_EQ(SelectedView(), QStringLiteral("Target Cover"));
    EXPECT_NE(dynamic_cast<TOtherTestView*>(Window->FrameDisplay()), nullptr);
}

} // namespace
