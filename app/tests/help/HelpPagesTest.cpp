// Every help page the program can open is in the help folder beside the
// program: the pages are gathered from the program's own objects (the
// registered views and the frames inside them, the Lite view with its
// tasks, wizards, screens and graphs, and the windows with a Help button),
// so a view that names a new page is caught here until its page is
// written. The pages' links lead to pages of the folder, and the index
// lists every page.

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/plot/DragPanel.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/General.h"
#include "core/tests/TempSettings.h"
#include "events/acquire/Purchase.h"
#include "integration/FrameCorpImportEvents.h"
#include "integration/FrameReviewEvents.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMob.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteViews.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/dialogs/StockClasses.h"
#include "shell/main/MainModes.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ViewList.h"
#include "shell/main/ViewMap.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/farm/FrameCompareProfitability.h"
#include "views/farm/FrameFarmExclusions.h"
#include "views/farm/FrameProfitability.h"
#include "views/pasture/FrameBlockProperties.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FramePlanProperties.h"
#include "views/pasture/FrameQuality.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/FrameSupplyDemand.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/FrameDressingOut.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"
#include "views/stock/FrameMobProperties.h"
#include "views/stock/FrameShearing.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/StockViews.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

QString HelpFolder()
{
    return QStringLiteral(RUVELO_HELP_DIR);
}

QString ReadPage(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every cell of every band of a grid, as the view's handlers fill it.
QStringList GridTexts(TFairReport& Grid)
{
    QStringList texts;
    for (int group = 0; group < Grid.GroupCount(); ++group)
        for (int type = 0; type < BandTypeCount; ++type) {
            TFairReportBand* band = Grid.BandOf(group, static_cast<TBandType>(type));
            for (int row = 0; band && row < band->RowCount(); ++row)
                for (int col = 0; col < band->ColCount(); ++col) {
                    TReportCell cell(&Grid);
                    cell.SetBandType(static_cast<TBandType>(type));
                    cell.SetGroup(group);
                    cell.SetRow(row);
                    cell.SetCol(col);
                    band->GetCell(cell);
                    texts << cell.Text();
                }
        }
    return texts;
}

// A page's words as the help pane shows them: no tags, entities read,
// every run of white space one blank.
QString PageWords(const QString& Page)
{
    const QString html = ReadPage(QDir(HelpFolder()).filePath(Page + QStringLiteral(".htm")));
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// Shown in the view: not hidden on the way up to it, a page of a stack
// (a tab, a wizard page) counting as shown, as the user can turn to it.
bool ShownIn(const QWidget* Widget, const QWidget* View)
{
    for (const QWidget* w = Widget; w && w != View; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// Every text the user can read in a view: captions of its controls, their
// hints, the items of its lists, tabs, toolbar and pop-up commands, and
// every cell of its grids, the items of its trees.
QStringList ViewTexts(QWidget& View)
{
    QStringList texts;
    if (auto* display = dynamic_cast<TFrameDisplay*>(&View))
        texts << display->Caption() << display->PageName();
    for (QWidget* widget : View.findChildren<QWidget*>()) {
        if (!ShownIn(widget, &View))
            continue;
        texts << widget->toolTip();
        if (auto* display = dynamic_cast<TFrameDisplay*>(widget))
            texts << display->Caption();
        if (auto* tree = qobject_cast<QTreeWidget*>(widget))
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                texts << (*it)->text(0);
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    texts << tabs->tabText(i);
        if (auto* field = dynamic_cast<TEditPanel*>(widget))
            texts << field->Caption() << field->Suffix();
        if (auto* bar = dynamic_cast<TButtonBar*>(widget))
            for (int i = 0; i < bar->Count(); ++i)
                texts << bar->Items(i)->Caption();
        if (auto* grid = dynamic_cast<TFairReport*>(widget))
            texts << GridTexts(*grid);
    }
    for (QAction* action : View.findChildren<QAction*>())
        if (action->isVisible())
            texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    return texts;
}

// The help pages asked for, each with where it was asked from.
class THelpRequests
{
public:
    void Add(const QString& Page, const QString& From)
    {
        QStringList& from = FPages[Page];
        if (!from.contains(From))
            from << From;
    }

    // A frame's page, the pages of the display frames inside it, and the
    // pages its help links ask for when clicked. Each display frame's help
    // requests come here from now on.
    void AddFrame(TFrameDisplay& Frame, const QString& From)
    {
        // The frames are not Qt meta-objects of their own: found by their
        // C++ class.
        QList<TFrameDisplay*> displays{&Frame};
        for (QWidget* child : Frame.findChildren<QWidget*>())
            if (auto* display = dynamic_cast<TFrameDisplay*>(child))
                displays << display;
        for (TFrameDisplay* display : displays) {
            // The class's name as the compiler spells it: its length, then
            // the name.
            static const QRegularExpression Length(QStringLiteral("^\\d+"));
            QString from =
                From + QStringLiteral(" / ") + QString::fromLatin1(typeid(*display).name()).remove(Length);
            if (!display->objectName().isEmpty())
                from += QStringLiteral(" \"%1\"").arg(display->objectName());
            Add(display->HelpPage(), from);
            display->SetOnHelp([this, from](QObject*, const QString& Page) { Add(Page, from); });
        }
        ClickHelpLinks(Frame);
    }

    // The links are the labels with a pointing hand: "Learn more...",
    // "Learn about ..." and the like, shown or not.
    static void ClickHelpLinks(QWidget& Frame)
    {
        for (QLabel* label : Frame.findChildren<QLabel*>()) {
            if (!label->testAttribute(Qt::WA_SetCursor) || label->cursor().shape() != Qt::PointingHandCursor)
                continue;
            const QPointF at = QRectF(label->rect()).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(label, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(label, &release);
        }
    }

    const std::map<QString, QStringList>& Pages() const { return FPages; }

private:
    std::map<QString, QStringList> FPages;
};

// The pages the help pane shows its index for instead, each with where it
// was asked from: the pages missing from the help folder.
QStringList PagesShownAsIndex(const std::map<QString, QStringList>& Pages)
{
    QStringList missing;
    for (const auto& [page, from] : Pages) {
        if (page == QLatin1String("index"))
            continue;
        TFrameHelp pane;
        pane.SetHelpPage(page);
        if (pane.WebBrowser1()->source().fileName() != page + QStringLiteral(".htm"))
            missing << QStringLiteral("\"%1\" (asked by %2)").arg(page, from.join(QStringLiteral("; ")));
    }
    return missing;
}

// Clicks a node of a tree as the user does.
void ClickNode(QTreeWidget& Tree, QTreeWidgetItem* Item)
{
    ASSERT_NE(Item, nullptr);
    Tree.scrollToItem(Item);
    const QRect r = Tree.visualItemRect(Item);
    ASSERT_TRUE(r.isValid()) << Item->text(0).toStdString() << " is not shown";
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QTreeWidgetItem* NodeOf(QTreeWidget& Tree, const QString& Text)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if ((*it)->text(0) == Text)
            return *it;
    return nullptr;
}

class HelpPages : public TLiteFarmTest
{
protected:
    HelpPages() { RuveloPersist().SetAsString(QStringLiteral("HelpDir"), HelpFolder()); }

    // The window as the program makes it, with every view registered.
    std::unique_ptr<TfrmRuveloMain> MakeWindow()
    {
        auto window = std::make_unique<TfrmRuveloMain>();
        window->SetUpdateWebDir(QString());
        RegisterStockViews(window->ViewMap());
        RegisterPastureViews(window->ViewMap());
        RegisterFarmViews(window->ViewMap());
        RegisterLiteViews(*window);
        return window;
    }

    // Every registered view, made by its name.
    void AddRegisteredViews(TfrmRuveloMain& Window)
    {
        for (const QString& name : Window.ViewMap().Names()) {
            const std::unique_ptr<TViewFrame> made(Window.ViewMap().ClassOfName(name).Create(nullptr));
            auto* display = dynamic_cast<TFrameDisplay*>(made.get());
            ASSERT_NE(display, nullptr) << name.toStdString();
            Requests.AddFrame(*display, name);
        }
    }

    // The Lite view on the farm: its home grid with the graph of every row,
    // then, in each category with an object chosen, every task that opens
    // a wizard or a help page, and every screen with the views it shows
    // beside its list.
    void AddLiteView(TfrmRuveloMain& Window)
    {
        std::unique_ptr<TViewFrame> made(
            Window.ViewMap().ClassOfName(QStringLiteral("TFrameRuveloLite")).Create(nullptr));
        auto* view = dynamic_cast<TFrameRuveloLite*>(made.get());
        ASSERT_NE(view, nullptr);
        view->resize(1400, 900);
        view->show();
        ASSERT_TRUE(WaitForExposed(view));
        view->SetSelObject(Farm);
        Requests.AddFrame(*view, QStringLiteral("the Lite view"));
        AddHomeGraphs(*view->Home());

        // The categories' texts count their objects: taken by place.
        QTreeWidget& categories = *view->TreeViewCategories();
        for (int c = 0; c < categories.topLevelItemCount(); ++c) {
            QTreeWidgetItem* node = categories.topLevelItem(c);
            const QString category = node->text(0).section(QLatin1Char(' '), 0, 0);
            if (category.startsWith(QLatin1Char('$')))
                continue;
            ClickNode(categories, node);
            ChooseAnObject(*view);
            for (const QString& task : TFrameRuveloLite::NodeTexts(view->TreeViewTasks())) {
                // Tasks that only ask or work on files open no page.
                static const QRegularExpression Quiet(QStringLiteral("^(\\$|Delete|Open|Save|Close)"));
                if (task.contains(Quiet))
                    continue;
                ClickNode(*view->TreeViewTasks(), NodeOf(*view->TreeViewTasks(), task));
                const QString from = QStringLiteral("the Lite task \"%1\" of %2").arg(task, category);
                if (TFrameDisplay* hosted = view->HostedFrame(); hosted && view->HostedFrameVisible()) {
                    Requests.AddFrame(*hosted, from);
                    view->SubFrameClosed();
                }
            }
        }
        // Last, as the supplements screen lets go of the supplements that
        // are never fed.
        for (const QString& screen : TFrameRuveloLite::NodeTexts(view->TreeViewScreens())) {
            if (screen.startsWith(QLatin1Char('$')) || screen == QLatin1String("Home"))
                continue;
            ClickNode(*view->TreeViewScreens(), NodeOf(*view->TreeViewScreens(), screen));
            if (TFrameDisplay* hosted = view->HostedFrame()) {
                const QString from = QStringLiteral("the Lite screen \"%1\"").arg(screen);
                Requests.AddFrame(*hosted, from);
                if (auto* stock = dynamic_cast<TFrameLiteStock2*>(hosted))
                    AddStockLines(*stock, from);
            }
        }
    }

    // The graph below the home grid of each row, with every group shown.
    void AddHomeGraphs(TFrameRuveloLiteGrid& Home)
    {
        TButtonBar& bar = *Home.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (!bar.Items(i)->Down())
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
        TFairReport& grid = *Home.FairReport();
        for (int row = 0; row < Home.GridData().RowCount(); ++row) {
            grid.SelectCell(0, btData, false, false, true, false, row, TFrameRuveloLiteGrid::FirstMonthCol);
            if (TFrameDisplay* graph = Home.GraphFrame())
                Requests.AddFrame(*graph, QStringLiteral("the Lite home grid's row %1").arg(row));
        }
    }

    // The first object of the category, so that its edit task is offered.
    static void ChooseAnObject(TFrameRuveloLite& View)
    {
        QTreeWidget& objects = *View.TreeViewObjects();
        for (QTreeWidgetItemIterator it(&objects); *it; ++it) {
            ClickNode(objects, *it);
            if (View.SubObject())
                return;
        }
    }

    // The view beside the stock screen's list, for each of its lines.
    void AddStockLines(TFrameLiteStock2& Stock, const QString& From)
    {
        QTreeWidget& tree = *Stock.TreeView1();
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            ClickNode(tree, *it);
            if (TFrameDisplay* line = Stock.SubView())
                Requests.AddFrame(*line, From + QStringLiteral(", line \"%1\"").arg((*it)->text(0)));
        }
    }

    // The windows with a Help button of their own.
    void AddWindows()
    {
        TfrmStockClasses classes;
        classes.SetOnHelp([this](const QString& Page, bool) {
            Requests.Add(Page, QStringLiteral("the Stock Classes window"));
        });
        classes.btnHelp()->trigger();
        TFrameCorpImportEvents review;
        Requests.AddFrame(review, QStringLiteral("the review of an update from the stock records"));
    }

    THelpRequests Requests;
};

} // namespace

// Each page a view, a Lite task, wizard, screen or graph, or a window can
// ask for is shown by the help pane as itself, not as the index.
TEST_F(HelpPages, EveryPageTheProgramAsksForIsInTheHelpFolder)
{
    const std::unique_ptr<TfrmRuveloMain> window = MakeWindow();
    AddRegisteredViews(*window);
    AddLiteView(*window);
    AddWindows();
    // What the walk must have reached: the views' own pages, the Lite
    // "About ..." tasks, the wizards' links in both their variants, the
    // graphs of the home grid and of the stock screen's lines, a view's
    // "Learn more..." links, and a window's Help button.
    for (const char* reached :
         {"livewts", "crops", "supps", "newfarm", "editfarm", "newblock", "editblock", "editsupps",
          "weightsnumbers", "plotlwt", "plotnetgr", "mobrec", "matenumwarning", "matingmodes", "stockclass"})
        EXPECT_TRUE(Requests.Pages().count(QLatin1String(reached))) << reached << " was not asked for";
    const QStringList missing = PagesShownAsIndex(Requests.Pages());
    EXPECT_TRUE(missing.isEmpty()) << "the help pane shows the index for " << missing.size() << " of "
                                   << Requests.Pages().size() << " pages, whose files are missing from "
                                   << HelpFolder().toStdString() << " (app/help/):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// A page that is not in the folder falls back to the index, and is
// reported as missing with where it was asked from.
TEST_F(HelpPages, APageNotInTheFolderIsReportedWithWhereItWasAskedFrom)
{
    std::map<QString, QStringList> pages;
    pages[QStringLiteral("livewts")] << QStringLiteral("the Live Weights view");
    pages[QStringLiteral("nosuchpage")] << QStringLiteral("a new view");
    EXPECT_EQ(PagesShownAsIndex(pages), QStringList{QStringLiteral("\"nosuchpage\" (asked by a new view)")});
    TFrameHelp pane;
    pane.SetHelpPage(QStringLiteral("nosuchpage"));
    EXPECT_EQ(pane.WebBrowser1()->source().fileName(), "index.htm");
}

// Every link inside the pages leads to a page of the folder (and to a
// place marked on it), and the index links every page.
TEST(HelpFolderLinks, EveryLinkLeadsToAPageAndTheIndexListsEveryPage)
{
    const QDir folder(HelpFolder());
    const QStringList pages = folder.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    ASSERT_GT(pages.size(), 1) << HelpFolder().toStdString();
    static const QRegularExpression Link(QStringLiteral("href=\"([^\"]*)\""));
    QStringList broken;
    for (const QString& page : pages) {
        const QString text = ReadPage(folder.filePath(page));
        for (auto links = Link.globalMatch(text); links.hasNext();) {
            const QString link = links.next().captured(1);
            if (link.contains(QLatin1Char(':')) || link.endsWith(QLatin1String(".css")))
                continue;
            const QString file = link.section(QLatin1Char('#'), 0, 0);
            const QString mark = link.section(QLatin1Char('#'), 1);
            const QString target = file.isEmpty() ? page : file;
            if (!pages.contains(target)) {
                broken << page + QStringLiteral(": ") + link;
                continue;
            }
            if (!mark.isEmpty() &&
                !ReadPage(folder.filePath(target)).contains(QStringLiteral("name=\"%1\"").arg(mark)))
                broken << page + QStringLiteral(": ") + link + QStringLiteral(" (no such place)");
        }
        EXPECT_TRUE(text.contains(QLatin1String("href=\"rvxhlp.css\""))) << page.toStdString();
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();

    const QString index = ReadPage(folder.filePath(QStringLiteral("index.htm")));
    QStringList unlisted;
    for (const QString& page : pages)
        if (page != QLatin1String("index.htm") && !index.contains(QStringLiteral("href=\"%1\"").arg(page)))
            unlisted << page;
    EXPECT_TRUE(unlisted.isEmpty()) << "the index does not list "
                                    << unlisted.join(QStringLiteral(", ")).toStdString();
}

namespace {

// The window as the user has it: every view registered, the help folder
// beside the program, a farm opened at start.
class THelpWindowTest : public TMainWindowTest
{
protected:
    void Open(const QString& File)
    {
        RuveloPersist().SetAsString(QStringLiteral("HelpDir"), HelpFolder());
        Make({File});
        RegisterStockViews(Window->ViewMap());
        RegisterPastureViews(Window->ViewMap());
        RegisterFarmViews(Window->ViewMap());
        RegisterLiteViews(*Window);
        // The Lite splash is no part of what is tested: the window is the
        // active one from the start.
        Window->Hooks().ShowSplashScreen = {};
        // Room for the Lite view's screens; the pane slides over less.
        Window->resize(1100, 760);
        Window->show();
        ASSERT_TRUE(WaitFor([this] { return !Window->StartupTimerActive(); }, "the farm to open at start"));
        ASSERT_TRUE(WaitForActive(Window.get()));
        ASSERT_EQ(FarmData().Farms().Count(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        Farm = FarmData().Farms().Farms(0);
    }
    void TearDown() override
    {
        Window.reset();
        FarmData().CloseAll();
    }

    // The page the pane shows; nothing while it is shut.
    QString PaneShows() const
    {
        const TFrameHelp& pane = *Window->FrameHelp();
        return pane.isHidden() ? QString() : pane.WebBrowser1()->source().fileName();
    }
    // A key sent where the user's keys go.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Window.get(), Key, Modifiers);
    }
    // The "?" of the toolbar, clicked.
    void ClickHelpButton()
    {
        QAction* help = Command("btnHelp");
        for (QToolBar* bar : Window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(help); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no Help button on the toolbar";
    }
    // F1 and "?" each open the pane on the page and shut it again.
    void ExpectBothOpen(const QString& Page, const QString& From)
    {
        EXPECT_TRUE(QFileInfo::exists(HelpFolder() + QLatin1Char('/') + Page + QStringLiteral(".htm")))
            << Page.toStdString() << ", the page of " << From.toStdString();
        for (const bool f1 : {true, false}) {
            const char* how = f1 ? " (F1)" : " (the Help button)";
            f1 ? Press(Qt::Key_F1) : ClickHelpButton();
            EXPECT_EQ(PaneShows(), Page + QStringLiteral(".htm")) << From.toStdString() << how;
            f1 ? Press(Qt::Key_F1) : ClickHelpButton();
            EXPECT_EQ(PaneShows(), QString()) << From.toStdString() << how << ": shut again";
        }
    }

    // The Lite view the window shows.
    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }

    TFarm* Farm = nullptr;
};

// The Lite edition's window on the sample farm.
class HelpFromTheWindow : public THelpWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open(SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"))));
    }
};

} // namespace

// From the Lite view's home grid and each of its screens, F1 and the Help
// button open the page of what is shown; with the pane open it follows the
// screen the user chooses.
TEST_F(HelpFromTheWindow, EachLiteScreenOpensItsOwnPage)
{
    ASSERT_TRUE(LiteViewMode);
    auto* lite = dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay());
    ASSERT_NE(lite, nullptr);
    ASSERT_EQ(lite->ShownFarm(), Farm);
    // The home grid's page, which names what the grid shows above it: its
    // toolbar and the boxes under Show.
    TFrameRuveloLiteGrid& home = *lite->Home();
    const QString homePage = home.HelpPage();
    EXPECT_NE(homePage, QLatin1String("index"));
    const QString homeWords = PageWords(homePage);
    QStringList homeNames{home.lblSelectAModule()->text().trimmed(), home.btnShow()->text(),
                          home.btnGraphs()->text()};
    for (QCheckBox* box : home.pnlShow()->findChildren<QCheckBox*>())
        if (box->objectName() == QLatin1String("cbxGain") || box->objectName() == QLatin1String("cbxIntake"))
            homeNames << box->text();
    EXPECT_EQ(homeNames.size(), 5);
    for (const QString& name : homeNames)
        EXPECT_TRUE(homeWords.contains(name))
            << homePage.toStdString() << ".htm does not name \"" << name.toStdString() << '"';
    ExpectBothOpen(homePage, QStringLiteral("the home grid"));

    // A wizard's page, the index whose Lite sections list every wizard's
    // own page beside the links the wizard shows, as the index says; Cancel
    // gives the home grid back.
    QTreeWidget& tasks = *lite->TreeViewTasks();
    ClickNode(tasks, NodeOf(tasks, QStringLiteral("Edit Farm")));
    auto* wizard = dynamic_cast<TFrameLiteWizard*>(lite->HostedFrame());
    ASSERT_TRUE(wizard && lite->HostedFrameVisible());
    EXPECT_EQ(wizard->HelpPage(), QLatin1String("index"));
    EXPECT_TRUE(
        PageWords(QStringLiteral("index")).contains(QStringLiteral("in a Ruvelo Lite wizard, this page")));
    ExpectBothOpen(wizard->HelpPage(), QStringLiteral("the wizard \"Edit Farm\""));
    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    ASSERT_FALSE(lite->HostedFrameVisible());

    QTreeWidget& screens = *lite->TreeViewScreens();
    std::map<QString, QString> pages;
    for (const QString& screen : TFrameRuveloLite::NodeTexts(&screens)) {
        if (screen.startsWith(QLatin1Char('$')) || screen.startsWith(QLatin1Char('#')) ||
            screen == QLatin1String("Home"))
            continue;
        ClickNode(screens, NodeOf(screens, screen));
        ASSERT_TRUE(lite->HostedFrame() && lite->HostedFrameVisible()) << screen.toStdString();
        pages[screen] = lite->HostedFrame()->HelpPage();
        ExpectBothOpen(pages[screen], QStringLiteral("the screen \"%1\"").arg(screen));
    }
    EXPECT_EQ(pages, (std::map<QString, QString>{{"Farm Summary", "farmsd"},
                                                 {"Pasture", "farmpasture"},
                                                 {"Stock", "sales"},
                                                 {"Supplements", "supplements"}}));

    // Open on the last screen's page, the pane follows the next screen and
    // the home grid.
    ClickHelpButton();
    ASSERT_EQ(PaneShows(), QStringLiteral("supplements.htm"));
    ClickNode(screens, NodeOf(screens, QStringLiteral("Farm Summary")));
    EXPECT_EQ(PaneShows(), QStringLiteral("farmsd.htm"));
    ClickNode(screens, NodeOf(screens, QStringLiteral("Home")));
    EXPECT_EQ(PaneShows(), homePage + QStringLiteral(".htm"));
    ClickNode(screens, NodeOf(screens, QStringLiteral("Pasture")));
    EXPECT_EQ(PaneShows(), QStringLiteral("farmpasture.htm"));
    ClickNode(*lite->TreeViewCategories(), lite->TreeViewCategories()->topLevelItem(0));
    EXPECT_EQ(PaneShows(), homePage + QStringLiteral(".htm")) << "a category shows the home grid again";
}

// In the detail view, F1 and the Help button open the page of the view
// shown, for every view of the farm, its scenario, a block, an enterprise
// and a mob; where a view is not built they open the index.
TEST_F(HelpFromTheWindow, EachViewOpensItsOwnPage)
{
    Press(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_FALSE(LiteViewMode);
    TPlan* plan = Farm->Plans().Plans(0);
    TEnterprise* sheep = plan->Enterprises().Enterprises(0);
    int views = 0;
    for (TUndoObject* selection : std::initializer_list<TUndoObject*>{Farm, plan, plan->Blocks().Blocks(0),
                                                                      sheep, sheep->Mobs().Mobs(0)}) {
        Show(selection);
        QStringList captions;
        TMenuPanel* panel = Window->MenuPanel1();
        for (int i = 0; i < panel->Count(); ++i)
            if (panel->Items(i)->Style() == isNormal && panel->Items(i)->Enabled())
                captions << panel->Items(i)->Caption();
        for (const QString& caption : captions) {
            Choose(caption);
            const TFrameDisplay* view = Window->FrameDisplay();
            const QString page = view ? view->HelpPage() : QStringLiteral("index");
            if (view) {
                EXPECT_NE(page, QLatin1String("index")) << caption.toStdString();
                ++views;
            }
            ExpectBothOpen(page, QStringLiteral("the view \"%1\"").arg(caption));
        }
    }
    EXPECT_GT(views, 25);
}

// The Supplements view's tabs are views of their own: F1 and the Help
// button open the page of the tab shown, a page that names its tab, and an
// open pane follows the tab the user turns to.
TEST_F(HelpFromTheWindow, EachSupplementsTabOpensItsOwnPage)
{
    Press(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_FALSE(LiteViewMode);
    Show(Farm->Plans().Plans(0));
    TMenuPanel* panel = Window->MenuPanel1();
    for (int i = 0; i < panel->Count(); ++i)
        if (panel->Items(i)->Caption().startsWith(QLatin1String("Supplements")))
            Choose(panel->Items(i)->Caption());
    auto* view = dynamic_cast<TFrameSupplements*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    QTabBar& tabs = *view->PageControl1()->tabBar();
    const auto turnTo = [&](int Tab) {
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(Tab).center());
        ASSERT_EQ(view->PageControl1()->currentIndex(), Tab);
    };
    QStringList pages;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        turnTo(tab);
        const auto* shown = dynamic_cast<const TFrameDisplay*>(view->PageControl1()->widget(tab));
        ASSERT_NE(shown, nullptr);
        const QString page = shown->HelpPage();
        pages << page;
        EXPECT_TRUE(PageWords(page).contains(tabs.tabText(tab)))
            << page.toStdString() << ".htm does not name its tab " << tabs.tabText(tab).toStdString();
        ExpectBothOpen(page, QStringLiteral("the tab \"%1\" of Supplements").arg(tabs.tabText(tab)));
    }
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(QSet<QString>(pages.begin(), pages.end()).size(), 3) << "each tab has a page of its own";
    ClickHelpButton();
    for (const int tab : {0, 1, 2, 0}) {
        turnTo(tab);
        EXPECT_EQ(PaneShows(), pages.at(tab) + QStringLiteral(".htm")) << "the pane follows the tab";
    }
    ClickHelpButton();
    EXPECT_EQ(PaneShows(), QString());
}

// An edition as a test's parameter reads.
void PrintTo(TRvxProduct Edition, std::ostream* Out)
{
    *Out << (Edition == rvxPro ? "full edition" : "Lite edition");
}

namespace {

// Each edition's window on its own sample, switched between the Lite view
// and the detail view as the user switches: Ctrl+Alt+Y.
class HelpAcrossTheSwitch : public THelpWindowTest, public testing::WithParamInterface<TRvxProduct>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam() == rvxPro
                                         ? QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx")
                                         : QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")));
    }
    void Switch()
    {
        const bool lite = LiteViewMode;
        Press(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_NE(LiteViewMode, lite) << "Ctrl+Alt+Y switches the view";
    }
    // The file of the page the view shown asks for.
    QString ViewPage() const
    {
        const TFrameDisplay* view = Window->FrameDisplay();
        return (view ? view->HelpPage() : QStringLiteral("index")) + QStringLiteral(".htm");
    }

    TTempSettings Edition{GetParam()};
};

} // namespace

// With the help pane open, the switch between the Lite view and the detail
// view, either way and in either edition, turns the pane to the page of the
// view that takes the screen: the Lite view's home grid, and the detail
// view's view shown again; the Help button stays down, so one F1 shuts the
// pane. A pane shut stays shut across the switch.
TEST_P(HelpAcrossTheSwitch, TheOpenPaneShowsThePageOfTheViewSwitchedTo)
{
    if (GetParam() == rvxPro) {
        ASSERT_FALSE(LiteViewMode);
        Show(Farm->Plans().Plans(0));
        Choose(QStringLiteral("Min. Cover"));
        ASSERT_NE(Window->FrameDisplay(), nullptr);
    } else {
        ASSERT_TRUE(LiteViewMode);
    }
    Press(Qt::Key_F1);
    const QString first = ViewPage();
    ASSERT_EQ(PaneShows(), first);
    ASSERT_TRUE(Command("btnHelp")->isChecked());
    for (int i = 0; i < 2; ++i) {
        const QString before = ViewPage();
        ASSERT_NO_FATAL_FAILURE(Switch());
        const char* into = LiteViewMode ? "into the Lite view" : "into the detail view";
        if (LiteViewMode) {
            ASSERT_NE(Lite(), nullptr);
            EXPECT_EQ(ViewPage(), Lite()->Home()->HelpPage() + QStringLiteral(".htm"))
                << "the home grid shows";
        }
        EXPECT_NE(ViewPage(), before) << into;
        EXPECT_EQ(PaneShows(), ViewPage()) << into;
        EXPECT_TRUE(Command("btnHelp")->isChecked()) << into;
    }
    EXPECT_EQ(PaneShows(), first) << "back on the view first shown";
    if (GetParam() == rvxPro) {
        EXPECT_EQ(first, QStringLiteral("mincover.htm"));
    }

    Press(Qt::Key_F1);
    EXPECT_EQ(PaneShows(), QString()) << "one F1 shuts the pane";
    EXPECT_FALSE(Command("btnHelp")->isChecked());
    ASSERT_NO_FATAL_FAILURE(Switch());
    EXPECT_EQ(PaneShows(), QString()) << "a pane shut stays shut";
    EXPECT_FALSE(Command("btnHelp")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Editions, HelpAcrossTheSwitch, testing::Values(rvxPro, rvxLite),
                         [](const testing::TestParamInfo<TRvxProduct>& Info) {
                             return std::string(Info.param == rvxPro ? "Full" : "Lite");
                         });

// blocks.htm, mobs.htm and supps.htm name the tasks as the task list reads
// them: with a block (a mob, a supplement) on the farm the first reads "Add
// another ...", and Edit and Delete read without the noun, greyed, until one
// is chosen.
TEST_F(HelpFromTheWindow, TheTasksReadAsTheirPagesSay)
{
    TFrameRuveloLite* lite = Lite();
    ASSERT_NE(lite, nullptr);
    ASSERT_GT(Farm->Plans().Plans(0)->Blocks().Count(), 0);
    ASSERT_GT(Farm->Plans().Plans(0)->Enterprises().MobCount(), 0);
    // A supplement, made by its wizard as the user makes one, when the farm
    // has none.
    if (Farm->Plans().Plans(0)->Supps().Count() == 0) {
        ClickTreeNode(*lite->TreeViewCategories(), QStringLiteral("Supplements"));
        ClickTreeNode(*lite->TreeViewTasks(), QStringLiteral("Add"));
        auto* add = dynamic_cast<TFrameLiteSuppWizard*>(lite->HostedFrame());
        ASSERT_NE(add, nullptr);
        ASSERT_GT(add->edtFeed()->count(), 1);
        ChooseEntry(*add->edtFeed(), add->edtFeed()->itemText(0));
        QTest::mouseClick(add->btnNext1(), Qt::LeftButton);
        ASSERT_TRUE(DeliverChanges(FarmData()));
        ASSERT_FALSE(lite->HostedFrameVisible());
    }
    ASSERT_GT(Farm->Plans().Plans(0)->Supps().Count(), 0);
    // The tasks; a greyed one is drawn without its leading "$".
    const auto tasks = [lite] { return TFrameRuveloLite::NodeTexts(lite->TreeViewTasks()); };
    const struct
    {
        const char* Category;
        const char* Page;
        const char* Noun;
    } categories[] = {
        {"Blocks", "blocks", "block"}, {"Mobs", "mobs", "mob"}, {"Supplements", "supps", "supplement"}};
    for (const auto& category : categories) {
        SCOPED_TRACE(category.Category);
        const QString page = QLatin1String(category.Page);
        const QString noun = QLatin1String(category.Noun);
        const QString words = PageWords(page);
        ClickTreeNode(*lite->TreeViewCategories(), QLatin1String(category.Category));
        ASSERT_EQ(lite->SubObject(), nullptr);
        const QStringList none = tasks();
        ASSERT_GE(none.size(), 3);
        EXPECT_TRUE(
            words.contains(QStringLiteral("Once the farm has a %1 the task reads %2").arg(noun, none.at(0))))
            << none.at(0).toStdString();
        ASSERT_TRUE(none.at(1).startsWith(QLatin1Char('$')) && none.at(2).startsWith(QLatin1Char('$')))
            << "greyed until one is chosen";
        EXPECT_TRUE(words.contains(QStringLiteral("Until a %1 is chosen they read %2 and %3 and are greyed")
                                       .arg(noun, none.at(1).mid(1), none.at(2).mid(1))))
            << none.join(QLatin1Char('|')).toStdString();

        QTreeWidget& objects = *lite->TreeViewObjects();
        ASSERT_GT(objects.topLevelItemCount(), 0);
        ClickNode(objects, objects.topLevelItem(0));
        ASSERT_NE(lite->SubObject(), nullptr);
        const QStringList chosen = tasks();
        ASSERT_GE(chosen.size(), 3);
        EXPECT_FALSE(chosen.at(1).startsWith(QLatin1Char('$')));
        EXPECT_TRUE(words.contains(
            QStringLiteral("%1 and %2 act on the %3 chosen").arg(chosen.at(1), chosen.at(2), noun)))
            << chosen.join(QLatin1Char('|')).toStdString();
    }
}

// shearing.htm says how the mob wizard asks for the wool on the back: on a
// long-term farm a shearing ticked greys the field with its reason, and it
// is typed with none ticked; a short-term farm's mob takes it typed.
TEST_F(HelpFromTheWindow, TheMobWizardAsksForTheWoolOnTheBackAsItsPageSays)
{
    TFrameRuveloLite* lite = Lite();
    ASSERT_NE(lite, nullptr);
    const QString words = PageWords(QStringLiteral("shearing"));
    for (const bool longTerm : {true, false}) {
        SCOPED_TRACE(longTerm ? "long-term" : "short-term");
        Farm->General().SetLongTerm(longTerm);
        ASSERT_TRUE(DeliverChanges(FarmData()));
        ClickTreeNode(*lite->TreeViewCategories(), QStringLiteral("Mobs"));
        ClickTreeNode(*lite->TreeViewTasks(), QStringLiteral("Add"));
        auto* add = dynamic_cast<TFrameNewMob*>(lite->HostedFrame());
        ASSERT_NE(add, nullptr);
        ChooseEntry(*add->edtStockClass(), QStringLiteral("Ewes"));
        TypeKeysInto(*add->edtName(), QStringLiteral("Shorn Ewes"));
        QTest::mouseClick(add->btnNext1(), Qt::LeftButton);
        ASSERT_EQ(add->PageIndex(), 1);
        TypeKeysInto(*add->edtStartNum(), QStringLiteral("300"));
        QLineEdit& wool = *add->edtStartFwt();
        auto* grid = qobject_cast<QGridLayout*>(wool.parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        int row = 0;
        int col = 0;
        int rows = 0;
        int cols = 0;
        grid->getItemPosition(grid->indexOf(&wool), &row, &col, &rows, &cols);
        auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(words.contains(caption->text())) << caption->text().toStdString();
        QCheckBox& shearing = *add->edtShear(1);
        EXPECT_TRUE(words.contains(shearing.text())) << shearing.text().toStdString();
        EXPECT_TRUE(wool.isEnabled()) << "typed with no shearing ticked";
        QTest::mouseClick(&shearing, Qt::LeftButton, Qt::NoModifier, QPoint(6, shearing.height() / 2));
        ASSERT_TRUE(shearing.isChecked());
        EXPECT_EQ(wool.isEnabled(), !longTerm) << "greyed with a shearing ticked on a long-term farm";
        EXPECT_EQ(add->lblStartFixed()->isVisible(), longTerm);
        if (longTerm) {
            EXPECT_TRUE(words.contains(
                QStringLiteral("greyed and the page says why, \"%1\"").arg(add->lblStartFixed()->text())))
                << add->lblStartFixed()->text().toStdString();
        }
        QTest::mouseClick(&shearing, Qt::LeftButton, Qt::NoModifier, QPoint(6, shearing.height() / 2));
        EXPECT_TRUE(wool.isEnabled());
        EXPECT_FALSE(add->lblStartFixed()->isVisible());
        QTest::mouseClick(add->btnCancel1(), Qt::LeftButton);
        ASSERT_FALSE(lite->HostedFrameVisible());
    }
    EXPECT_TRUE(words.contains(QStringLiteral("On a long-term farm a mixed-age mob that is shorn")));
    EXPECT_TRUE(words.contains(
        QStringLiteral("Adding a mob, clear both shearings and the field takes the wool typed")));
    EXPECT_TRUE(words.contains(QStringLiteral("the mobs of a short-term farm, start with the wool typed")));
    EXPECT_FALSE(words.contains(QStringLiteral("is asked for on the same page")));
}

// shearing.htm says how Edit Mob asks for the wool on the back of a mob
// the farm shears on a long-term farm: greyed with its reason while a
// shearing is ticked, offered with both cleared and kept as it shows when
// left; the next Edit Mob takes the wool typed.
TEST_F(HelpFromTheWindow, EditMobKeepsTheWoolOnTheBackAsItsPageSays)
{
    TFrameRuveloLite* lite = Lite();
    ASSERT_NE(lite, nullptr);
    Farm->General().SetLongTerm(true);
    ASSERT_TRUE(DeliverChanges(FarmData()));
    const QString words = PageWords(QStringLiteral("shearing"));
    // The first Ewes of the mobs' list, on the numbers page of Edit Mob.
    const auto numbersPage = [&]() -> TFrameEditMob* {
        ClickTreeNode(*lite->TreeViewCategories(), QStringLiteral("Mobs"));
        QTreeWidget& objects = *lite->TreeViewObjects();
        QTreeWidgetItem* ewes = nullptr;
        for (QTreeWidgetItemIterator it(&objects); *it && !ewes; ++it)
            if ((*it)->text(0).trimmed().startsWith(QLatin1String("Ewes")))
                ewes = *it;
        if (!ewes)
            return nullptr;
        ClickNode(objects, ewes);
        ClickTreeNode(*lite->TreeViewTasks(), QStringLiteral("Edit Mob"));
        auto* edit = dynamic_cast<TFrameEditMob*>(lite->HostedFrame());
        if (!edit)
            return nullptr;
        QTest::mouseClick(edit->btnNext1(), Qt::LeftButton);
        EXPECT_EQ(edit->PageIndex(), 1);
        return edit;
    };
    const auto untick = [](QCheckBox& Shearing) {
        if (Shearing.isChecked())
            QTest::mouseClick(&Shearing, Qt::LeftButton, Qt::NoModifier, QPoint(6, Shearing.height() / 2));
        EXPECT_FALSE(Shearing.isChecked());
    };
    const auto save = [&](TFrameEditMob& Edit) {
        for (int page = 0; page < 16 && lite->HostedFrameVisible(); ++page)
            QTest::mouseClick(Edit.btnNext1(), Qt::LeftButton);
        EXPECT_TRUE(DeliverChanges(FarmData()));
        EXPECT_FALSE(lite->HostedFrameVisible()) << "the wizard saves and closes";
    };

    // The ewes shorn once a year, as Edit Mob makes them.
    TFrameEditMob* edit = numbersPage();
    ASSERT_NE(edit, nullptr);
    if (!edit->edtShear(1)->isChecked() && !edit->edtShear(2)->isChecked())
        QTest::mouseClick(edit->edtShear(1), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, edit->edtShear(1)->height() / 2));
    save(*edit);

    edit = numbersPage();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->edtShear(1)->isChecked() || edit->edtShear(2)->isChecked()) << "the farm shears them";
    ASSERT_FALSE(edit->edtStartFwt()->isEnabled());
    const QString reason = edit->lblStartFixed()->text();
    EXPECT_TRUE(words.contains(QStringLiteral("greyed and the page says why, \"%1\"").arg(reason)));
    untick(*edit->edtShear(1));
    untick(*edit->edtShear(2));
    EXPECT_TRUE(edit->edtStartFwt()->isEnabled()) << "offered with both shearings cleared";
    EXPECT_FALSE(edit->lblStartFixed()->isVisible());
    const QString shown = edit->edtStartFwt()->text();
    EXPECT_TRUE(
        words.contains(QStringLiteral("clear both shearings of a mob that is shorn there and the field "
                                      "takes the wool typed, showing the wool the mob starts with, and a "
                                      "field left as it shows keeps that wool")));
    save(*edit);

    edit = numbersPage();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->edtShear(1)->isChecked() || edit->edtShear(2)->isChecked());
    ASSERT_TRUE(edit->edtStartFwt()->isEnabled()) << "the next Edit Mob takes the wool typed";
    EXPECT_FALSE(edit->lblStartFixed()->isVisible());
    EXPECT_EQ(edit->edtStartFwt()->text(), shown) << "the wool left as it showed is kept";
    TypeKeysInto(*edit->edtStartFwt(), QStringLiteral("2.5"));
    save(*edit);
    TMob* ewes = nullptr;
    TEnterpriseList& enterprises = Farm->Plans().Plans(0)->Enterprises();
    for (int e = 0; e < enterprises.Count() && !ewes; ++e)
        for (int m = 0; m < enterprises.Enterprises(e)->Mobs().Count() && !ewes; ++m)
            if (enterprises.Enterprises(e)->Mobs().Mobs(m)->Name() == QLatin1String("Ewes"))
                ewes = enterprises.Enterprises(e)->Mobs().Mobs(m);
    ASSERT_NE(ewes, nullptr);
    EXPECT_FLOAT_EQ(ewes->Events().Initial().Adult().WoolWt(), 2.5f);
    EXPECT_TRUE(words.contains(
        QStringLiteral("save the mob with no shearing ticked, and the next Edit Mob takes the wool typed")));
}

// plotcover.htm says the home grid shows each mob's number and weight, and
// its gain and intake only once Show ticks them, as the grid does.
TEST_F(HelpFromTheWindow, TheHomeGridShowsGainAndIntakeOnlyWhenTickedAsItsPageSays)
{
    TFrameRuveloLite* lite = Lite();
    ASSERT_NE(lite, nullptr);
    TFrameRuveloLiteGrid& home = *lite->Home();
    const QString words = PageWords(home.HelpPage());
    const TLiteData& data = home.GridData();
    const auto rowsOf = [&data](TLiteRowType Type) {
        int count = 0;
        for (int r = 0; r < data.RowCount(); ++r)
            count += data.GetRowType(r) == Type ? 1 : 0;
        return count;
    };
    TButtonBar& bar = *home.ButtonBar();
    for (int i = 0; i < bar.Count(); ++i)
        if (!bar.Items(i)->Down())
            QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    EXPECT_GT(rowsOf(lrNumber), 0);
    EXPECT_GT(rowsOf(lrWeight), 0);
    EXPECT_EQ(rowsOf(lrGain), 0);
    EXPECT_EQ(rowsOf(lrIntake), 0);
    QTest::mouseClick(home.btnShow(), Qt::LeftButton);
    auto* gain = home.findChild<QCheckBox*>(QStringLiteral("cbxGain"));
    auto* intake = home.findChild<QCheckBox*>(QStringLiteral("cbxIntake"));
    ASSERT_TRUE(gain && intake);
    EXPECT_TRUE(
        words.contains(QStringLiteral("each mob's number and live weight (kg); tick %1 and %2 under %3")
                           .arg(gain->text(), intake->text(), home.btnShow()->text())))
        << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("number, live weight (kg), body gain and intake")));
    QTest::mouseClick(gain, Qt::LeftButton);
    QTest::mouseClick(intake, Qt::LeftButton);
    EXPECT_GT(rowsOf(lrGain), 0);
    EXPECT_EQ(rowsOf(lrIntake), rowsOf(lrGain));
    QTest::mouseClick(gain, Qt::LeftButton);
    QTest::mouseClick(intake, Qt::LeftButton);
    QTest::mouseClick(home.btnShow(), Qt::LeftButton);
}

// plotlwt.htm says a dragged month keeps its weight: later drags of later
// months do not move it while the graph shows its mob (also made anew after
// an undo), a month before it keeps its weight, a click frees or fixes it,
// and a graph that has shown another mob starts the mob's months free. The
// weights are read as the graph draws its handles.
TEST_F(HelpFromTheWindow, ADraggedMonthKeepsItsWeightAsTheGraphsPageSays)
{
    TFrameRuveloLite* lite = Lite();
    ASSERT_NE(lite, nullptr);
    TFrameRuveloLiteGrid& home = *lite->Home();
    // The sheep with ewes all year, their group alone shown.
    TEnterprise* sheep = Farm->Plans().Plans(0)->Enterprises().Enterprises(0);
    TMob* ewes = sheep->Mobs().Mobs(0);
    ewes->Events().Initial().SetBaseNumber(400);
    ewes->Events().Initial().Adult().SetLiveWt(60);
    ASSERT_TRUE(DeliverChanges(FarmData()));
    TButtonBar& bar = *home.ButtonBar();
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.Items(i)->Down() != (bar.Items(i)->Caption() == sheep->Name()))
            QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    const TLiteData& data = home.GridData();
    std::vector<int> weightRows;
    for (int r = 0; r < data.RowCount(); ++r)
        if (data.GetRowType(r) == lrWeight)
            weightRows.push_back(r);
    ASSERT_GE(weightRows.size(), 2u);
    TFairReport& grid = *home.FairReport();
    // The graph of a weight row, as a click on its first month shows it.
    const auto graphOf = [&](int Row) {
        grid.grab();
        const QRect cell =
            grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol, Row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_TRUE(DeliverChanges(FarmData()));
        auto* graph = dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame());
        if (graph)
            graph->pltLwt()->grab();
        return graph;
    };
    // The handles of the mob's months, as the graph draws them.
    const auto handles = [&](int Row) {
        std::vector<TDragHandle*> shown;
        if (TFrameLiveWeights1* graph = graphOf(Row))
            for (int i = 0; i < graph->pltLwt()->Handles().Count(); ++i)
                shown.push_back(graph->pltLwt()->Handles().Handles(i));
        return shown;
    };
    const auto heights = [&](int Row, std::size_t UpTo) {
        std::vector<int> ys;
        for (TDragHandle* handle : handles(Row))
            if (ys.size() <= UpTo)
                ys.push_back(handle->Y());
        return ys;
    };
    const auto drag = [&](int Row, std::size_t Month, int Pixels) {
        const std::vector<TDragHandle*> shown = handles(Row);
        ASSERT_GT(shown.size(), Month);
        TDragPanel& panel = *dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame())->pltLwt();
        const QPoint from(shown[Month]->X(), shown[Month]->Y());
        const QPoint to = from + QPoint(0, Pixels);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&panel, from + (to - from) * step / 4);
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, to);
        ASSERT_TRUE(DeliverChanges(FarmData()));
    };
    const std::size_t fixed = 4;
    const std::size_t later = 7;
    // The ewes, and another mob.
    int row = -1;
    int other = -1;
    for (const int r : weightRows)
        (data.GetObject(r) == ewes ? row : other) = r;
    ASSERT_GE(row, 0);
    ASSERT_GE(other, 0);
    ASSERT_EQ(handles(row).size(), 12u) << "a handle for each month";
    const QString words = PageWords(QStringLiteral("plotlwt"));
    EXPECT_TRUE(
        words.contains(QStringLiteral("keeps that month fixed (its handle turns red): while the graph "
                                      "shows the mob, later drags change only the gains after it, so "
                                      "they do not move its weight")));
    // A short-term farm carries nothing round from the year's end to its
    // start, which on a long-term farm moves every weight a little.
    Farm->General().SetLongTerm(false);
    ASSERT_TRUE(DeliverChanges(FarmData()));

    const std::vector<int> before = heights(row, fixed);
    drag(row, fixed, 15);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<int> dragged = heights(row, fixed);
    ASSERT_NE(dragged, before);
    EXPECT_TRUE(handles(row)[fixed]->Selected()) << "its handle turns red";
    drag(row, later, -20);
    EXPECT_EQ(heights(row, fixed), dragged) << "a later drag does not move it";
    drag(row, fixed - 2, -20);
    EXPECT_EQ(heights(row, fixed), dragged) << "a month before a fixed month keeps its weight";
    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(DeliverChanges(FarmData()));
    EXPECT_TRUE(handles(row)[fixed]->Selected()) << "the graph made anew after an undo";
    drag(row, later, -20);
    EXPECT_EQ(heights(row, fixed), dragged) << "after an undo of another drag";

    const auto click = [&](std::size_t Month) {
        const std::vector<TDragHandle*> shown = handles(row);
        QTest::mouseClick(dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame())->pltLwt(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(shown[Month]->X(), shown[Month]->Y()));
        EXPECT_TRUE(DeliverChanges(FarmData()));
    };
    click(fixed);
    EXPECT_FALSE(handles(row)[fixed]->Selected()) << "a click frees it";
    EXPECT_EQ(heights(row, fixed), dragged) << "without changing any weight";
    click(fixed);
    EXPECT_TRUE(handles(row)[fixed]->Selected()) << "and fixes it again";

    ASSERT_NE(graphOf(other), nullptr);
    EXPECT_FALSE(handles(row)[fixed]->Selected()) << "the graph has shown another mob";
    EXPECT_TRUE(words.contains(
        QStringLiteral("Once the graph has shown another mob, the mob's months all start free")));
    EXPECT_TRUE(words.contains(
        QStringLiteral("Click a handle to fix or free its month without changing any weight")));
}

// A page names the captions, lists and units its view shows, and the view
// shows each of them: the wizard's age classes and boxes, the gain in g/d
// of sheep, the two statements of all farms, the rows of the exclusions,
// the area buttons, the forms of the mating view, the toolbar's boxes and
// the pop-up commands a page tells the user to use.
TEST_F(HelpPages, EachPageNamesWhatItsViewShows)
{
    const auto shown = [this](std::unique_ptr<TFrameDisplay> View, TUndoObject* Object) {
        View->SetSelObject(Object);
        View->Refresh();
        return std::unique_ptr<QWidget>(std::move(View));
    };
    const auto wizard = [](std::unique_ptr<TFrameLiteWizard> Wizard, TFarm* Farm, TStoreObject* Edited) {
        Wizard->SetSelObject(Farm);
        if (Edited)
            Wizard->SetSubObject(Edited);
        return std::unique_ptr<QWidget>(std::move(Wizard));
    };
    const struct
    {
        const char* Page;
        std::function<std::unique_ptr<QWidget>()> Make;
        QStringList Names;
    } cases[] = {
        {"ageclasses",
         [&] { return wizard(std::make_unique<TFrameEditMob>(), Farm, Ewes); },
         {"Age Class", "Replacement", "Finishing", "Mixed Age"}},
        {"ageclasses",
         [&] {
             // Young stock, a month old at the start of the year.
             Lambs->SetMixedAge(false);
             return wizard(std::make_unique<TFrameEditMob>(), Farm, Lambs);
         },
         {"Alive at year start", "Weaned at year start", "Age at Year Start", "Age at Year End"}},
        {"livewts", [&] { return shown(std::make_unique<TFrameLiveWeights>(), Ewes); }, {"g/d"}},
        {"farmstock", [&] { return shown(std::make_unique<TFrameLiteMob>(), Ewes); }, {"BWG", "g/d"}},
        {"profitability",
         [&] { return shown(std::make_unique<TFrameProfitability>(), &FarmData()); },
         {"Combined Profitability", "$ Total", "$ / ha", "$ / SU"}},
        {"profitability",
         [&] { return shown(std::make_unique<TFrameCompareProfitability>(), &FarmData()); },
         {"Compare Profitability"}},
        {"farmexclusions",
         [&] { return shown(std::make_unique<TFrameFarmExclusions>(), Farm); },
         {"Supply", "Demand", "Financial", "Scanning", "Tailing", "Weaning", "Conception", "Marking"}},
        {"supplydemand",
         [&] { return shown(std::make_unique<TFrameSupplyDemand>(), Plan); },
         {"/Grazing ha", "/Total ha"}},
        {"targetcover",
         [&] { return shown(std::make_unique<TFrameTargetCover>(), Farm); },
         {"Plan", "Target", "Range"}},
        {"mating",
         [&] { return shown(std::make_unique<TFrameMatings>(), Ewes); },
         {"New Mating", "Delete Mating"}},
        {"blockproperties",
         [&] { return shown(std::make_unique<TFrameBlockProperties>(), Plan->Blocks().Blocks(0)); },
         {"Area", "Pasture Type", "Initial Pasture Conditions", "Cover", "Percent Green", "Percent Dead",
          "Percent Stem", "Pasture Control"}},
        {"mobproperties",
         [&] { return shown(std::make_unique<TFrameMobProperties>(), Ewes); },
         {"Sex", "Mixed Age", "Sire Breed", "Dam Breed", "Wool Type", "Ownership", "Adjustments",
          "Mature Weight", "Fleece Weight", "Initial", "Number", "Live Wt.", "Fleece Wt."}},
        {"editfarm",
         [&] { return wizard(std::make_unique<TFrameEditFarm>(), Farm, nullptr); },
         {"Farm Name", "Start Date", "Start Cover", "OK"}},
        {"stockrec",
         [&] { return shown(std::make_unique<TFrameStockRec>(), Plan); },
         {"Include Initial Ageing", "Include Off-Farm Mobs"}},
        {"editcrops",
         [&] { return wizard(std::make_unique<TFrameEditCrop>(), Farm, nullptr); },
         {"Select a Crop to Edit:", "Next >>", "<< Prev"}},
        {"editsupps",
         [&] { return wizard(std::make_unique<TFrameEditSupp>(), Farm, nullptr); },
         {"Select a Supplement to Edit:", "Next >>", "<< Prev"}},
        {"reviewevents",
         [&] { return shown(std::make_unique<TFrameReviewEvents>(), Ewes); },
         {"Reactivate - for now", "Reactivate - make permanent"}},
        {"quality", [&] { return shown(std::make_unique<TFrameQuality>(), Plan); }, {"M/D"}},
        {"modelproperties",
         [&] { return shown(std::make_unique<TFramePlanProperties>(), Plan); },
         {"Area", "Schedule", "Capital Value of Stock", "Method", "Month", "Initial Pasture Conditions",
          "Cover", "Percent Green", "Percent Dead", "Percent Stem", "Pasture Control"}},
        {"dressingout",
         [&] { return shown(std::make_unique<TFrameDressingOut>(), Farm); },
         {"Weaning", "Lamb", "Sheep", "Heifer", "Cow", "Bull", "Steer", "Hind", "Stag"}},
        {"demand", [&] { return shown(std::make_unique<TFrameDemand>(), Ewes); }, {"Potential"}},
        {"shearing", [&] { return shown(std::make_unique<TFrameShearing>(), Ewes); }, {"New Shear"}},
        // Last: the farm made long-term stays so.
        {"mating",
         [&] {
             Farm->General().SetLongTerm(true);
             return shown(std::make_unique<TFrameMating>(), Ewes);
         },
         {"Mated", "Model", "Override", "Actual"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        const QString words = PageWords(QLatin1String(c.Page));
        ASSERT_FALSE(words.isEmpty());
        const std::unique_ptr<QWidget> view = c.Make();
        view->resize(1200, 800);
        view->show();
        ASSERT_TRUE(WaitForExposed(view.get()));
        const QStringList texts = ViewTexts(*view);
        for (const QString& name : c.Names) {
            EXPECT_TRUE(words.contains(name))
                << c.Page << ".htm does not name \"" << name.toStdString() << '"';
            const bool inView = std::any_of(texts.begin(), texts.end(),
                                            [&](const QString& text) { return text.contains(name); });
            EXPECT_TRUE(inView) << "the view of " << c.Page << ".htm shows no \"" << name.toStdString()
                                << "\"; it shows:\n"
                                << texts.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

// What a page says the program does, it does: Edit Crop keeps the crop's
// block, the home grid shows a mob's gain and intake only once Show asks
// for them, the mob wizard asks of its young on a page for each sex, and a
// block's page names the view beside it as the block's list does.
TEST_F(HelpPages, WhatAPageSaysIsWhatTheProgramDoes)
{
    const TLiteData grid;
    QStringList blockViews;
    for (const TViewListItem& item : ViewListItems(Plan->Blocks().Blocks(0)))
        blockViews << item.Caption;
    const struct
    {
        const char* Page;
        QStringList Says;
        QStringList DoesNotSay;
        bool Holds;
    } cases[] = {
        {"editcrops",
         {"change its name, area or dates", "An edited crop stays on its block"},
         {"block, area or dates"},
         true},
        {"mobs",
         {"each mob has rows of number and weight; tick Gain and Intake under Show"},
         {"rows of number, weight, gain and intake"},
         !grid.ShowGains() && !grid.ShowIntake() && grid.ShowNumbers() && grid.ShowWeights()},
        {"mating", {"a page for each sex of young"}, {"a last page asks"}, true},
        {"blockproperties", {"Growth Rate"}, {"Pasture Growth Rate"}, blockViews.contains("Growth Rate")},
        {"pasturegrowth", {"Full edition: Growth Rate view"}, {"Pasture Growth Rate view"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        const QString words = PageWords(QLatin1String(c.Page));
        for (const QString& said : c.Says)
            EXPECT_TRUE(words.contains(said)) << said.toStdString();
        for (const QString& unsaid : c.DoesNotSay)
            EXPECT_FALSE(words.contains(unsaid)) << unsaid.toStdString();
        EXPECT_TRUE(c.Holds) << "the program does otherwise";
    }
}

// A page says which nodes offer its view as their view lists do: "The
// <caption> view of" the nodes whose list has a caption that opens a view
// with this page, smallest first ("a mob, an enterprise or a scenario").
TEST_F(HelpPages, EachPageNamesTheNodesWhoseListsOfferItsView)
{
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    const std::unique_ptr<TfrmRuveloMain> window = MakeWindow();
    const struct
    {
        TUndoObject* Object;
        const char* Noun;
    } nodes[] = {{Ewes, "a mob"},      {Sheep, "an enterprise"}, {Plan->Blocks().Blocks(0), "a block"},
                 {Plan, "a scenario"}, {Farm, "a farm"},         {&FarmData(), "All Farms"}};
    // Page, caption, the nodes whose lists offer it, in the order above.
    std::map<QString, std::map<QString, QStringList>> offered;
    for (const auto& node : nodes)
        for (const TViewListItem& item : ViewListItems(node.Object)) {
            if (item.Divider)
                continue;
            const QString caption = ViewCaptionKey(item.Caption);
            const TViewFrameClass made = window->ViewMap().ClassOf(caption, KindOf(node.Object));
            if (!made)
                continue;
            const std::unique_ptr<TViewFrame> view(made.Create(nullptr));
            if (auto* display = dynamic_cast<TFrameDisplay*>(view.get()))
                offered[display->HelpPage()][caption.trimmed()] << QLatin1String(node.Noun);
        }
    const auto joined = [](const QStringList& Nouns) {
        return Nouns.size() < 2 ? Nouns.join(QString())
                                : Nouns.mid(0, Nouns.size() - 1).join(QStringLiteral(", ")) +
                                      QStringLiteral(" or ") + Nouns.last();
    };
    for (const char* page :
         {"allocation",   "blockproperties", "cover",     "coverrep",       "crops",          "demand",
          "dressingout",  "entproperties",   "events",    "farmexclusions", "farmproperties", "feeds",
          "intake",       "landuse",         "livewts",   "mating",         "mincover",       "mobproperties",
          "mobrec",       "modelproperties", "netgrowth", "nitrogen",       "numbers",        "pasturegrowth",
          "pasturerec",   "pastures",        "quality",   "sales",          "shearing",       "stockrec",
          "supplydemand", "targetcover"}) {
        SCOPED_TRACE(page);
        const auto captions = offered.find(QLatin1String(page));
        ASSERT_NE(captions, offered.end()) << "no view list offers a view of " << page << ".htm";
        ASSERT_EQ(captions->second.size(), 1u) << "its view is offered under more than one caption";
        const auto& [caption, nouns] = *captions->second.begin();
        const QString says = QStringLiteral("The %1 view of %2").arg(caption, joined(nouns));
        const QString words = PageWords(QLatin1String(page));
        EXPECT_TRUE(words.contains(says)) << page << ".htm does not say \"" << says.toStdString() << "\":\n"
                                          << words.toStdString();
    }
}

// demand.htm names the columns of the Demand table as the table shows them:
// a mob of females has every column but its young's, which the table keeps
// hidden; a mob of males has no Pregnancy or Lactation.
TEST_F(HelpPages, TheDemandPageNamesTheColumnsItsTableShows)
{
    // The columns' captions the table shows, and the ones it hides.
    const auto columns = [](TMob* Mob, bool Shown) {
        TFrameDemand view;
        view.SetSelObject(Mob);
        view.Refresh();
        TFairReport& grid = *view.FairReport();
        TFairReportBand& header = *grid.BandOf(TFrameDemand::TableGroup, btColHeader);
        QStringList captions;
        for (int col = 0; col < header.ColCount(); ++col) {
            QString caption;
            double width = 0;
            for (const int row : {1, 0}) {
                TReportCell cell(&grid);
                cell.SetBandType(btColHeader);
                cell.SetGroup(TFrameDemand::TableGroup);
                cell.SetRow(row);
                cell.SetCol(col);
                header.GetCell(cell);
                if (caption.isEmpty())
                    caption = cell.Text();
                if (row == 1)
                    width = cell.ColWidth();
            }
            if (!caption.isEmpty() && (width > 0) == Shown)
                captions << caption;
        }
        return captions;
    };
    const auto listed = [](const QStringList& Captions) {
        return Captions.mid(0, Captions.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               Captions.last();
    };
    ASSERT_TRUE(Ewes->MobClass().Sex()->IsFemale());
    ASSERT_FALSE(Steers->MobClass().Sex()->IsFemale());
    const QStringList females = columns(Ewes, true);
    const QStringList males = columns(Steers, true);
    ASSERT_GE(males.size(), 2);
    QStringList femalesOnly;
    for (const QString& caption : females)
        if (!males.contains(caption))
            femalesOnly << caption;
    ASSERT_GE(femalesOnly.size(), 2);

    const QString words = PageWords(QStringLiteral("demand"));
    const QString says = QStringLiteral("The table's columns are %1; %2 only for a mob of females.")
                             .arg(listed(females), listed(femalesOnly));
    EXPECT_TRUE(words.contains(says)) << says.toStdString() << "\n" << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("a column of their own")));
    // The young's column, hidden for either.
    QStringList young;
    for (const QString& caption : columns(Ewes, false) + columns(Steers, false))
        if (!females.contains(caption))
            young << caption;
    EXPECT_EQ(young, (QStringList{"Lambs", "Calves"}));
    for (const QString& caption : young)
        EXPECT_FALSE(words.contains(caption)) << caption.toStdString() << " is hidden";
}

// A scenario's and a block's Properties show the pasture conditions at the
// start of the run only on a short-term farm: a long-term farm repeats its
// year and has none to set, as their pages say.
TEST_F(HelpPages, ThePropertiesPagesSayALongTermFarmHasNoStartConditions)
{
    const QString conditions = QStringLiteral("Initial Pasture Conditions");
    const struct
    {
        const char* Page;
        std::function<std::unique_ptr<TFrameDisplay>()> Make;
        TUndoObject* Object;
    } cases[] = {
        {"modelproperties", [] { return std::make_unique<TFramePlanProperties>(); }, Plan},
        {"blockproperties", [] { return std::make_unique<TFrameBlockProperties>(); },
         Plan->Blocks().Blocks(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        const QString words = PageWords(QLatin1String(c.Page));
        EXPECT_TRUE(words.contains(QStringLiteral("In a short-term farm it also holds the ") + conditions))
            << words.toStdString();
        EXPECT_TRUE(
            words.contains(QStringLiteral("A long-term farm repeats its year until the pasture settles")))
            << words.toStdString();
        for (const bool longTerm : {false, true}) {
            Farm->General().SetLongTerm(longTerm);
            const std::unique_ptr<TFrameDisplay> view = c.Make();
            view->SetSelObject(c.Object);
            view->Refresh();
            view->resize(1200, 800);
            view->show();
            ASSERT_TRUE(WaitForExposed(view.get()));
            EXPECT_EQ(ViewTexts(*view).contains(conditions), !longTerm)
                << (longTerm ? "long" : "short") << "-term";
        }
    }
    Farm->General().SetLongTerm(false);
}

// The index puts each page under the node whose view list offers its view:
// the whole-farm reports under All Farms, which a single farm's list does
// not offer, and the views no list offers apart.
TEST_F(HelpPages, TheIndexListsEachViewWhereItsListOffersIt)
{
    const QString index = ReadPage(QDir(HelpFolder()).filePath(QStringLiteral("index.htm")));
    // The links of the index's section that begins at the named place.
    const auto section = [&index](const QString& Name) {
        const qsizetype start = index.indexOf(QStringLiteral("name=\"%1\"").arg(Name));
        const qsizetype end = index.indexOf(QStringLiteral("<h2>"), start);
        return start < 0 ? QString() : index.mid(start, end < 0 ? -1 : end - start);
    };
    const auto offered = [](TUndoObject* Selection) {
        QStringList captions;
        for (const TViewListItem& item : ViewListItems(Selection))
            if (!item.Divider)
                captions << item.Caption.section(QStringLiteral(" ("), 0, 0);
        return captions;
    };
    const QStringList allFarms = offered(&FarmData());
    QStringList anyOther;
    for (TUndoObject* selection : std::initializer_list<TUndoObject*>{Farm, Plan, Plan->Blocks().Blocks(0),
                                                                      Sheep, Ewes, Lambs, Steers})
        anyOther << offered(selection);
    const struct
    {
        const char* Page;
        const char* Caption;
        const char* Section;
    } cases[] = {
        {"farmsummary", "Farm", "allfarms"},
        {"farmstock", "Stock", "allfarms"},
        {"farmpasture", "Pasture", "allfarms"},
        {"farmsd", "Supply/Demand ", "allfarms"},
        {"profitability", "Profitability", "allfarms"},
        {"opex", "Operating Expenses", "allfarms"},
        {"utilisations", "Utilisation Patterns", "unlisted"},
        {"mobprofile", "Profile", "unlisted"},
        {"purchases", "Purchases", "unlisted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        const QString caption = QLatin1String(c.Caption);
        EXPECT_TRUE(section(QLatin1String(c.Section)).contains(QStringLiteral("href=\"%1.htm\"").arg(c.Page)))
            << "the index does not list " << c.Page << ".htm under \"" << c.Section << '"';
        EXPECT_EQ(allFarms.contains(caption), QLatin1String(c.Section) == QLatin1String("allfarms"));
        EXPECT_FALSE(anyOther.contains(caption)) << c.Caption << " is offered by a farm, scenario, block, "
                                                 << "enterprise or mob";
        if (QLatin1String(c.Section) == QLatin1String("unlisted")) {
            EXPECT_TRUE(PageWords(QLatin1String(c.Page)).contains(QStringLiteral("No view list")))
                << c.Page << ".htm does not say that no list offers its view";
        }
    }
}
