/*
 * Drives the main window with mouse clicks and keys, as a user would, and gathers the layout
 * faults it shows at each view, node and setting. OpenSample comes first, since the other steps
 * work on the window it opens. A walk then sets the size and help pane, clicks nodes and views,
 * and calls Check, which notes the visit in Visited and adds what it finds to Faults. ShownWidth
 * carries the expected width from the steps that size the window to Check. Judge comes last and
 * holds everything gathered against the table of known failures.
 */
#include "app/tests/layout/LayoutWalk.h"

#include "app/tests/layout/KnownLayoutFaults.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "lite/FrameRuveloLite.h"
#include "lite/LiteViews.h"
#include "lite/tests/ShowLiteWindow.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/main/FarmTreeDelegate.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <iostream>
#include <map>

// Gives texts such as "1000x800 A+ twice, help open", or "1000x800 A+ before the view, help shut"
// when Before is set. Known failures are matched against this text, so a change of wording here
// changes which entries apply.
QString TLayoutSetting::Name() const
{
    // Indexed by the text step, so the order must follow TTextStep. A new step needs an entry here
    // and in the sizes of PressTo.
    static const char* const texts[] = {"default text", "A+", "A+ twice", "A- after A+ twice",
                                        "A+ three times"};
    return QStringLiteral("%1x%2 %3%4, help %5")
        .arg(Window.width())
        .arg(Window.height())
        .arg(QLatin1String(texts[Text]), Before ? QStringLiteral(" before the view") : QString(),
             Help ? QStringLiteral("open") : QStringLiteral("shut"));
}

TLayoutWalkTest::TLayoutWalkTest(TRvxProduct AEdition) : Edition(AEdition)
{
    // The help pane shows the program's own pages.
    RuveloPersist().SetAsString(QStringLiteral("HelpDir"), QStringLiteral(RUVELO_HELP_DIR));
}

TLayoutWalkTest::~TLayoutWalkTest()
{
    // The window goes first, so that no view is left showing a farm when the farms are closed.
    Window.reset();
    FarmData().CloseAll();
}

// A failed ASSERT only leaves this method, not the test that called it. Callers wrap the call in
// ASSERT_NO_FATAL_FAILURE, or they would go on with a window that is not ready.
void TLayoutWalkTest::OpenSample(const QString& File)
{
    // The pasture region library beside the program, as a user has it:
    // the block wizard lists its regions, as wide as the longest name.
    const QString library = QDir(ProductInfo().ExeDir()).filePath(QStringLiteral("Tavinell.gen"));
    // QFile::copy does not overwrite, so a library already there from an earlier run is kept and
    // counts as success.
    ASSERT_TRUE(QFile::exists(library) || QFile::copy(QStringLiteral(RUVELO_REGION_LIBRARY), library))
        << library.toStdString();
    Make({File});
    // Every view, as the program registers them.
    RegisterStockViews(Window->ViewMap());
    RegisterPastureViews(Window->ViewMap());
    RegisterFarmViews(Window->ViewMap());
    RegisterLiteViews(*Window);
    ASSERT_TRUE(ShowLiteWindow(*Window));
    ASSERT_TRUE(WaitForExposed(Window.get()));
    // The count shows that the file really loaded. If not, the messages the program gave become
    // the failure's text.
    ASSERT_EQ(FarmData().Farms().Count(), 1) << Messages().join(QLatin1Char('|')).toStdString();
    Window->activateWindow();
    // Keys reach a field only in the active window, and TypeInto checks the focus before it types.
    ASSERT_TRUE(WaitForActive(Window.get()));
    Settle();
    // Checked after the window has settled, so a view that pushes it wider while opening fails
    // here and not in the middle of a walk.
    ASSERT_EQ(Window->size(), OpenedSize) << "the window opens at its own size";
    ASSERT_TRUE(Window->menuBar()->isVisible());
    ShownWidth = Window->width();
}

// Opens the same sample as two farms, from copies named East and West, so that the farms come from
// different files. The second is added through the window's own button.
void TLayoutWalkTest::OpenSampleTwice()
{
    const auto copy = [this](const QString& Name) {
        const QString path = FarmFolder() + QLatin1Char('/') + Name + QStringLiteral(".rvx");
        // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only leave a
        // function that returns nothing.
        EXPECT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"), path));
        return path;
    };
    ASSERT_NO_FATAL_FAILURE(OpenSample(copy(QStringLiteral("East"))));
    // The answer must be in place before the click, since it is the click that asks for the file.
    Dialogs.Answers = {copy(QStringLiteral("West"))};
    ASSERT_NO_FATAL_FAILURE(ClickButton(*Command("btnAdd")));
    Settle();
    ASSERT_EQ(FarmData().Farms().Count(), 2) << Messages().join(QLatin1Char('|')).toStdString();
}

// Brings the window to a size and the help pane to a state, and does nothing for what is already
// so.
void TLayoutWalkTest::Arrange(QSize Size, bool Help)
{
    if (Window->size() != Size) {
        Window->resize(Size);
        Settle();
    }
    // Read back from the window and not taken from Size: a window held wider by its minimum size
    // would otherwise be reported as widened at every check.
    ShownWidth = Window->width();
    QAction* help = Command("btnHelp");
    // The button toggles, so a click when the pane is already as asked would turn it the wrong
    // way.
    if (help->isChecked() != Help) {
        ClickButton(*help);
        Settle();
    }
    ASSERT_EQ(Window->FrameHelp()->isVisible(), Help);
}

// Clicks the visible tool button that carries the action instead of triggering the action, so a
// command whose button is hidden fails the walk as it would fail a user.
void TLayoutWalkTest::ClickButton(QAction& Action)
{
    for (QToolButton* button : Window->findChildren<QToolButton*>()) {
        if (button->defaultAction() == &Action && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no button shows " << Action.objectName().toStdString();
}

void TLayoutWalkTest::Press(bool Larger)
{
    QAction* action = Command(Larger ? "btnLarger" : "btnSmaller");
    Window->RefreshControls();
    // A click on a disabled button does nothing, and the walk would go on under the wrong text
    // size. Pressing past the last step therefore fails here.
    ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    ClickButton(*action);
    Settle();
}

void TLayoutWalkTest::PressTo(TTextStep From, TTextStep To)
{
    // A+ reaches the larger steps; A- comes back from A+ twice.
    static const int sizes[] = {0, 1, 2, 0, 3};
    const int from = sizes[From];
    const int to = sizes[To];
    for (int i = from; i < to; ++i)
        Press(true);
    for (int i = from; i > to; --i)
        Press(false);
}

// Lets the window finish laying itself out, so that what is measured next is its final state.
void TLayoutWalkTest::Settle()
{
    SettleChanges();
    // Laying out one widget can post a request for another, so one pass may not be enough. The
    // fixed four rounds also end when a layout keeps asking for more.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Call it once the window has settled in the view and setting named; it does not go there itself.
void TLayoutWalkTest::Check(const QString& View, const QString& Node, const TLayoutSetting& Setting)
{
    const QString setting = Setting.Name();
    // Noted even when no fault is found: Judge calls a known failure mended only where it sees the
    // place was visited.
    Visited.insert({View, Node, setting});
    QElapsedTimer clock;
    clock.start();
    std::vector<TLayoutFault> found = CheckLayout(*Window, View, Node, setting);
    Titles.Check(*Window, View, Node, setting, found);
    // Counts the checking alone, without the clicks and the settling between checks.
    CheckingMs += clock.elapsed();
    // The width is compared after the checks, so their faults are those of the window as the view
    // left it.
    if (Window->width() != ShownWidth) {
        TLayoutFault widened;
        widened.View = View;
        widened.Node = Node;
        widened.Setting = setting;
        widened.Check = lkWidened;
        widened.Place = Window->objectName();
        widened.Detail = QStringLiteral("from %1 to %2 px").arg(ShownWidth).arg(Window->width());
        found.push_back(widened);
        // Put back to the expected width, or one view's widening would be reported again at each
        // view after it.
        Window->resize(ShownWidth, Window->height());
        Settle();
    }
    Faults.insert(Faults.end(), found.begin(), found.end());
    // The pictures of what was checked, for a developer to look at.
    if (const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QString name = View + QLatin1Char(' ') + setting;
        // "Sales on Farm" at "1000x800 A+ twice, help open" is saved as
        // layout-Sales-on-Farm-1000x800-A+-twice-help-open.png. The node is not in the name, so
        // the same view and setting on a later node replaces the picture.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9+]+")), QStringLiteral("-"));
        Window->grab().save(QDir(folder).filePath(QStringLiteral("layout-") + name + QStringLiteral(".png")));
    }
}

// The tree's items that stand for an object, parents before their children, shut branches
// included. The tree owns the items, so the pointers last no longer than its present contents.
std::vector<QTreeWidgetItem*> TLayoutWalkTest::Nodes() const
{
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it)
        if (TfrmRuveloMain::NodeObject(*it))
            nodes.push_back(*it);
    return nodes;
}

// Positions in Nodes() of the first node of each kind. Kinds in the order Farm, Block, Block, Mob
// would give 0, 1 and 3. A position fits only while the tree keeps its order.
std::vector<std::size_t> TLayoutWalkTest::NodeOfEachKind() const
{
    std::vector<std::size_t> places;
    std::set<QString> kinds;
    const std::vector<QTreeWidgetItem*> nodes = Nodes();
    // insert reports true only when the kind was not yet in the set, which keeps the first node
    // and passes over the later ones.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (kinds.insert(KindOf(*nodes[i])).second)
            places.push_back(i);
    return places;
}

// Names what sets one node's views apart from another's, such as "Mob (sheep, mixed-age)" or
// "Enterprise (beef)". NodeOfEachKind groups by this text, so a finer text here makes a longer
// walk.
QString TLayoutWalkTest::KindOf(const QTreeWidgetItem& Node)
{
    const TUndoObject* object = TfrmRuveloMain::NodeObject(&Node);
    static const std::map<QChar, QString> names = {
        {QLatin1Char('A'), QStringLiteral("All Farms")},  {QLatin1Char('F'), QStringLiteral("Farm")},
        {QLatin1Char('P'), QStringLiteral("Scenario")},   {QLatin1Char('B'), QStringLiteral("Block")},
        {QLatin1Char('E'), QStringLiteral("Enterprise")}, {QLatin1Char('M'), QStringLiteral("Mob")}};
    const QChar code(static_cast<char16_t>(Node.data(0, trKind).toInt()));
    const auto name = names.find(code);
    // A code that is not in the table stands as its own letter, so a new kind of node still counts
    // as a kind of its own.
    QString kind = name != names.end() ? name->second : QString(code);
    static const char* const species[] = {"sheep", "beef", "deer", "dairy"};
    const auto speciesName = [](int Species) {
        // The range is tested before the array is read; a species outside 0 to 3 reads "other".
        return Species >= 0 && Species < 4 ? QLatin1String(species[Species]) : QLatin1String("other");
    };
    if (const auto* mob = dynamic_cast<const TMob*>(object))
        kind += QStringLiteral(" (%1%2)").arg(speciesName(mob->Species()),
                                              mob->MixedAge() ? QStringLiteral(", mixed-age") : QString());
    else if (const auto* enterprise = dynamic_cast<const TEnterprise*>(object))
        kind += QStringLiteral(" (%1)").arg(speciesName(enterprise->Species()));
    return kind;
}

// Climbs from the node to the root and puts each name in front, so the path reads from the
// outermost parent down to the node.
QString TLayoutWalkTest::PathOf(const QTreeWidgetItem& Node)
{
    QStringList names;
    for (const QTreeWidgetItem* node = &Node; node; node = node->parent())
        names.prepend(node->text(0).trimmed());
    return names.join(QStringLiteral(" / "));
}

void TLayoutWalkTest::ClickNode(QTreeWidgetItem& Node)
{
    QTreeWidget& tree = *Window->TreeView1();
    // An item under a shut parent has no rectangle to click, so the branch is opened and scrolled
    // to before the rectangle is asked for.
    for (QTreeWidgetItem* up = Node.parent(); up; up = up->parent())
        up->setExpanded(true);
    tree.scrollToItem(&Node);
    const QRect rect = tree.visualItemRect(&Node);
    ASSERT_TRUE(rect.isValid()) << PathOf(Node).toStdString() << " is not shown";
    // visualItemRect counts from the viewport's corner, so the click goes to the viewport and not
    // to the tree.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
    // Shows that the click really chose the node; otherwise the checks after it would be put down
    // to the wrong one.
    ASSERT_EQ(Window->SelObject(), TfrmRuveloMain::NodeObject(&Node)) << PathOf(Node).toStdString();
    Settle();
}

// The captions of the enabled items of normal style, in the panel's order, in the form ClickView
// takes. Dividers and disabled items are left out.
QStringList TLayoutWalkTest::Views() const
{
    QStringList views;
    TMenuPanel* panel = Window->MenuPanel1();
    for (int i = 0; i < panel->Count(); ++i) {
        const TMenuPanelItem* item = panel->Items(i);
        if (item->Style() == isNormal && item->Enabled())
            views << item->Caption();
    }
    return views;
}

// Clicks the first normal item with this caption; a second one reading the same would not be
// reached.
void TLayoutWalkTest::ClickView(const QString& Caption)
{
    TMenuPanel* panel = Window->MenuPanel1();
    auto* area = panel->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    for (int i = 0; i < panel->Count(); ++i) {
        TMenuPanelItem* item = panel->Items(i);
        // A divider may read as a view does ("Intake" heads the intake
        // views): it is no view to click.
        if (item->Style() != isNormal || item->Caption() != Caption)
            continue;
        const int middle = (item->Top() + item->Bottom()) / 2;
        // The margin is half the item's height plus one, so the whole item is scrolled into sight
        // and not just its middle. An item from 40 to 60 has its middle at 50 and a margin of 11,
        // which shows 39 to 61.
        area->ensureVisible(8, middle, 0, (item->Bottom() - item->Top()) / 2 + 1);
        QWidget* surface = area->widget();
        // The items' tops count from the top of the scrolled surface, so the click goes there and
        // needs no scroll offset. It lands 20 pixels in, or at the middle of a surface narrower
        // than 40.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(std::min(20, surface->width() / 2), middle));
        Settle();
        if (!item->Selected()) {
            // A list narrowed to nothing takes no click: chosen as a key
            // would choose it.
            panel->SetShiftState({Qt::NoModifier, Qt::LeftButton});
            item->SetSelected(true);
            Settle();
        }
        return;
    }
    FAIL() << "no view " << Caption.toStdString();
}

// Null while the window displays some other frame, so test the result before using it.
TFrameRuveloLite* TLayoutWalkTest::Lite() const
{
    return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay());
}

void TLayoutWalkTest::ClickLiteNode(QTreeWidget& Tree, const QString& Text)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it) {
        // A category's node counts its objects: "Blocks (3)".
        const QString text = (*it)->text(0).trimmed();
        // "Blocks" finds "Blocks" and "Blocks (3)" but not "Blocks South". The first match from
        // the top of the tree is taken.
        if (text != Text && !text.startsWith(Text + QStringLiteral(" (")))
            continue;
        Tree.scrollToItem(*it);
        const QRect rect = Tree.visualItemRect(*it);
        ASSERT_TRUE(rect.isValid()) << Text.toStdString() << " is not shown";
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, rect.center());
        Settle();
        return;
    }
    FAIL() << Text.toStdString() << " is not a node";
}

// The top-level items a walk can click: those that are blank, disabled or begin with # or $ are
// left out.
QStringList TLayoutWalkTest::NodeTexts(const QTreeWidget& Tree)
{
    QStringList texts;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
        const QString text = Tree.topLevelItem(i)->text(0).trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')) && !text.startsWith(QLatin1Char('$')) &&
            (Tree.topLevelItem(i)->flags() & Qt::ItemIsEnabled))
            texts << text;
    }
    return texts;
}

void TLayoutWalkTest::TypeInto(QLineEdit& Field, const QString& Text)
{
    QTest::mouseClick(&Field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), &Field) << Field.objectName().toStdString();
    // Selects the old text so that the first key replaces it. With an empty Text nothing is typed,
    // and the old text stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : Text) {
        // Checked before each key, because a key can make the program move the focus, and the rest
        // would then go to another widget unnoticed.
        ASSERT_EQ(QApplication::focusWidget(), &Field) << Field.objectName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
}

// Gives a value to each visible, enabled field that is still empty, and leaves those already
// filled alone. Lists come after the typed fields.
void TLayoutWalkTest::FillPage(QWidget& Page)
{
    for (QLineEdit* field : Page.findChildren<QLineEdit*>()) {
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly() && field->text().isEmpty() &&
            !qobject_cast<QComboBox*>(field->parentWidget())) {
            ASSERT_NO_FATAL_FAILURE(TypeInto(*field, QStringLiteral("10")));
        }
    }
    for (QComboBox* list : Page.findChildren<QComboBox*>()) {
        if (list->isVisible() && list->isEnabled() && list->currentIndex() < 0 && list->count() > 0) {
            list->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so code that listens for it is told by hand.
            emit list->activated(0);
        }
    }
    Settle();
}

// Sorts the walk's results two ways: faults that no entry names, and entries that no fault matched
// although their place was walked. Either fails the test, so the table can neither miss a fault
// nor keep one that is gone.
void TLayoutWalkTest::Judge()
{
    const std::vector<TKnownLayoutFault>& known = KnownLayoutFaults();
    std::vector<int> matched(known.size(), 0);
    QStringList unknown;
    // Entries may overlap: every entry that names a fault counts it.
    for (const TLayoutFault& fault : Faults) {
        bool found = false;
        for (std::size_t i = 0; i < known.size(); ++i) {
            const TKnownLayoutFault& entry = known[i];
            // An entry names a fault only when the check is the same and all five patterns match.
            if (entry.Check == fault.Check && MatchesPattern(fault.View, QString::fromUtf8(entry.View)) &&
                MatchesPattern(fault.Node, QString::fromUtf8(entry.Node)) &&
                MatchesPattern(fault.Setting, QLatin1String(entry.Setting)) &&
                MatchesPattern(fault.Place, QString::fromUtf8(entry.Place)) &&
                MatchesPattern(fault.Text, QString::fromUtf8(entry.Text))) {
                ++matched[i];
                found = true;
            }
        }
        if (!found)
            unknown << fault.Line();
    }
    QStringList mended;
    for (std::size_t i = 0; i < known.size(); ++i) {
        const TKnownLayoutFault& entry = known[i];
        // An entry for a view, node or setting this walk did not visit says nothing about being
        // mended. Without this test, a walk of one size would call the entries of all the others
        // mended.
        const bool applies = std::any_of(Visited.begin(), Visited.end(), [&entry](const TVisit& Visit) {
            return MatchesPattern(Visit.View, QString::fromUtf8(entry.View)) &&
                   MatchesPattern(Visit.Node, QString::fromUtf8(entry.Node)) &&
                   MatchesPattern(Visit.Setting, QLatin1String(entry.Setting));
        });
        const QString line =
            QStringLiteral("%1 on %2 at %3: %4: %5: \"%6\" (%7)")
                .arg(QString::fromUtf8(entry.View), QString::fromUtf8(entry.Node),
                     QLatin1String(entry.Setting), CheckName(entry.Check), QString::fromUtf8(entry.Place),
                     QString::fromUtf8(entry.Text), QLatin1String(entry.Owner));
        // An entry neither matched nor visited falls through both branches and is not reported.
        if (matched[i] > 0)
            std::cout << "still known, " << matched[i] << " times: " << line.toStdString() << '\n';
        else if (applies)
            mended << line;
    }
    // For a developer drawing up the table: every view and setting walked.
    if (qEnvironmentVariableIsSet("LAYOUT_LIST_VISITED"))
        for (const TVisit& visit : Visited)
            std::cout << "visited:\t" << visit.View.toStdString() << '\t' << visit.Node.toStdString() << '\t'
                      << visit.Setting.toStdString() << '\n';
    // Every fault, known or not.
    if (qEnvironmentVariableIsSet("LAYOUT_LIST_FAULTS"))
        for (const TLayoutFault& fault : Faults)
            std::cout << "fault:\t"
                      << QStringList{fault.View,  fault.Node, fault.Setting, CheckName(fault.Check),
                                     fault.Place, fault.Text, fault.Detail}
                             .join(QLatin1Char('\t'))
                             .toStdString()
                      << '\n';
    std::cout << Visited.size() << " views and settings walked (" << CheckingMs << " ms of it checking), "
              << Faults.size() << " faults found, " << unknown.size() << " of them unknown" << std::endl;
    // Both are EXPECT, so one run shows the unknown faults and the mended entries together.
    EXPECT_TRUE(unknown.isEmpty()) << "faults no known failure names:\n"
                                   << unknown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mended.isEmpty()) << "known failures that no longer fail (take them out of the table):\n"
                                  << mended.join(QLatin1Char('\n')).toStdString();
}
