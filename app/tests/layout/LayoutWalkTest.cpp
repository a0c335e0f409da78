// Walks every view the program shows at every text size, with the help
// pane open and shut, in the window the program opens and in a large one,
// and checks each text it draws: its size, its room, its neighbours, and
// that two names never read alike; and each list and plot: that it keeps
// room to use, and that a view scrolls where its room runs out.

#include "app/tests/layout/LayoutWalk.h"

#include "core/tests/TempSettings.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/MobTemplate.h"
#include "livestock/Mob.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>
#include <ostream>

// An edition as a test's parameter reads.
void PrintTo(TRvxProduct Edition, std::ostream* Out)
{
    *Out << (Edition == rvxPro ? "full edition" : "Lite edition");
}

namespace {

QString SampleFile(TRvxProduct Edition)
{
    return Edition == rvxPro ? QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx")
                             : QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl");
}

// The full edition's window on its sample, in the detail view.
class DetailWalk : public TLayoutWalkTest, public testing::WithParamInterface<int>
{
protected:
    DetailWalk() : TLayoutWalkTest(rvxPro) {}
};

} // namespace

// The window's four arrangements (its size and the help pane), a test
// each; in each, every view of a node of each kind, at each text size as
// the buttons reach it with the view shown.
TEST_P(DetailWalk, EveryViewOfEveryNodeKindReadsAtEveryTextSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(SampleFile(rvxPro)));
    const QSize size = GetParam() / 2 == 0 ? OpenedSize : LargeSize;
    const bool help = GetParam() % 2 == 1;
    ASSERT_NO_FATAL_FAILURE(Arrange(size, help));
    for (const std::size_t place : NodeOfEachKind()) {
        QTreeWidgetItem* node = Nodes().at(place);
        const QString kind = KindOf(*node);
        const QString path = PathOf(*node);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            TTextStep at = tsDefault;
            for (const TTextStep step : TextSteps) {
                ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
                at = step;
                Check(kind + QStringLiteral(": ") + caption, path, {size, help, step});
            }
        }
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(Arrangements, DetailWalk, testing::Range(0, 4));

namespace {

// Every view of every node, at the hardest setting: the window the program
// opens, the help pane open, A+ pressed twice before the view is chosen.
// The nodes are shared out among the shards by kind, so that a failure
// known for some nodes of a kind is judged where all of them are walked.
class NodeWalk : public DetailWalk
{
protected:
    // The shard of a kind of node: each kind of mob of the sample a shard
    // of its own, the rest together.
    static int ShardOf(const QString& Kind)
    {
        if (Kind == QLatin1String("Mob (beef)"))
            return 1;
        if (Kind.startsWith(QLatin1String("Mob (sheep")))
            return 2;
        if (Kind.startsWith(QLatin1String("Mob")))
            return 3;
        return 0;
    }
};

} // namespace

TEST_P(NodeWalk, EveryViewOfEveryNodeReadsAtTheLargestText)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(SampleFile(rvxPro)));
    ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    ASSERT_NO_FATAL_FAILURE(PressTo(tsDefault, tsLargest));
    const TLayoutSetting hardest{OpenedSize, true, tsLargest, true};
    const std::size_t count = Nodes().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The tree is built again after changes: its nodes are found afresh.
        QTreeWidgetItem* node = Nodes().at(i);
        const QString kind = KindOf(*node);
        if (ShardOf(kind) != GetParam())
            continue;
        const QString path = PathOf(*node);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            Check(kind + QStringLiteral(": ") + caption, path, hardest);
        }
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(Shards, NodeWalk, testing::Range(0, 4));

namespace {

// The Lite edition's window on its own sample, switched to the detail view
// with its key.
class LiteDetailWalk : public TLayoutWalkTest
{
protected:
    LiteDetailWalk() : TLayoutWalkTest(rvxLite) {}
};

} // namespace

// Every view of a node of each kind, at the hardest setting.
TEST_F(LiteDetailWalk, EveryViewOfEveryNodeKindReadsAtTheLargestText)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(SampleFile(rvxLite)));
    ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    ASSERT_NO_FATAL_FAILURE(PressTo(tsDefault, tsLargest));
    ASSERT_NE(Lite(), nullptr);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Window.get(), Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    Settle();
    ASSERT_EQ(Lite(), nullptr) << "the detail view shows";
    const TLayoutSetting hardest{OpenedSize, true, tsLargest, true};
    for (const std::size_t place : NodeOfEachKind()) {
        QTreeWidgetItem* node = Nodes().at(place);
        const QString kind = KindOf(*node);
        const QString path = QStringLiteral("Lite edition: ") + PathOf(*node);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            Check(kind + QStringLiteral(": ") + caption, path, hardest);
        }
    }
    Judge();
}

namespace {

// The Lite view of an edition on its sample: the Lite edition's own, and
// the full edition's switched to it from the Tools menu.
class LiteWalk : public TLayoutWalkTest, public testing::WithParamInterface<std::tuple<TRvxProduct, int>>
{
protected:
    LiteWalk() : TLayoutWalkTest(std::get<0>(GetParam())) {}

    void SetUp() override
    {
        const TRvxProduct edition = std::get<0>(GetParam());
        ASSERT_NO_FATAL_FAILURE(OpenSample(SampleFile(edition)));
        if (edition == rvxPro) {
            Command("itmLiteView")->trigger();
            Settle();
        }
        ASSERT_NE(Lite(), nullptr);
        EditionName = edition == rvxPro ? QStringLiteral("full edition") : QStringLiteral("Lite edition");
        Size = std::get<1>(GetParam()) / 2 == 0 ? OpenedSize : LargeSize;
        Help = std::get<1>(GetParam()) % 2 == 1;
        ASSERT_NO_FATAL_FAILURE(Arrange(Size, Help));
    }

    // Checks what shows at each text size, pressed through with it shown.
    void CheckEveryTextSize(const QString& View, const QString& Node)
    {
        TTextStep at = tsDefault;
        for (const TTextStep step : TextSteps) {
            ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
            at = step;
            Check(View, Node, {Size, Help, step});
        }
    }

    // A wizard walked page by page to its last, each page checked at the
    // setting, then cancelled.
    void WalkWizard(const QString& Name, TTextStep Step)
    {
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr) << Name.toStdString() << " opens no wizard";
        const QPointer<TFrameLiteWizard> shown(wizard);
        // The mob wizard numbers its pages itself, a page of young for each
        // group.
        const auto pageOf = [&shown] {
            if (auto* mob = dynamic_cast<TFrameLiteMobWizard*>(shown.data()))
                return mob->PageIndex() + 1 + (mob->PageIndex() == 3 ? mob->NewMob().SelIndex() : 0);
            return shown->Page();
        };
        for (int pages = 0; pages < 12; ++pages) {
            const int page = pageOf();
            Check(QStringLiteral("Lite wizard: %1 page %2").arg(Name).arg(page), EditionName,
                  {Size, Help, Step, true});
            ASSERT_TRUE(shown);
            QPushButton* next = wizard->btnNext1();
            if (next->text() != QLatin1String("Next >>") || !next->isVisible())
                break;
            if (!next->isEnabled()) {
                ASSERT_NO_FATAL_FAILURE(FillPage(*wizard));
            }
            if (!next->isEnabled())
                break;
            QTest::mouseClick(next, Qt::LeftButton);
            Settle();
            if (!shown || pageOf() == page) {
                ADD_FAILURE() << Name.toStdString() << " does not go on from page " << page << ": "
                              << Messages().join(QLatin1Char('|')).toStdString();
                break;
            }
        }
        if (shown) {
            QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
            Settle();
        }
        UI.Entries.clear();
    }

    QString EditionName;
    QSize Size;
    bool Help = false;
};

} // namespace

// Every screen of the Lite view, the stock screen's page of an enterprise
// and of a mob among them, at each text size as the buttons reach it; at
// the hardest setting (the window the program opens, the help pane open,
// A+ twice) the stock screen's page of every enterprise and mob.
TEST_P(LiteWalk, EveryScreenReadsAtEveryTextSize)
{
    ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    // The stock screen's lines: an enterprise's, then its mobs'.
    const auto stockLines = [this](TFrameLiteStock2& Stock) {
        std::vector<std::pair<QString, QString>> lines;
        for (QTreeWidgetItemIterator it(Stock.TreeView1()); *it; ++it) {
            const TStoreObject* object = TFrameLiteStock2::LineObject(*it);
            if (!object)
                continue;
            const bool mob = dynamic_cast<const TMob*>(object) != nullptr;
            lines.emplace_back(mob ? QStringLiteral("mob") : QStringLiteral("enterprise"),
                               (*it)->text(0).trimmed());
        }
        return lines;
    };
    for (const QString& screen : NodeTexts(*Lite()->TreeViewScreens())) {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewScreens(), screen));
        if (auto* stock = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame())) {
            std::set<QString> kinds;
            for (const auto& [kind, line] : stockLines(*stock)) {
                if (!kinds.insert(kind).second)
                    continue;
                ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*stock->TreeView1(), line));
                ASSERT_NO_FATAL_FAILURE(
                    CheckEveryTextSize(QStringLiteral("Lite screen: Stock, %1's page").arg(kind), line));
            }
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(CheckEveryTextSize(QStringLiteral("Lite screen: ") + screen, EditionName));
    }
    if (Size == OpenedSize && Help) {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewScreens(), QStringLiteral("Stock")));
        auto* stock = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame());
        ASSERT_NE(stock, nullptr);
        // Each screen's walk ended back at the starting size, by A-.
        ASSERT_NO_FATAL_FAILURE(PressTo(tsSmaller, tsLargest));
        for (const auto& [kind, line] : stockLines(*stock)) {
            ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*stock->TreeView1(), line));
            Check(QStringLiteral("Lite screen: Stock, %1's page").arg(kind), line,
                  {Size, Help, tsLargest, true});
        }
    }
    Judge();
}

// Every wizard of the Lite view, new and edit, page by page, at each text
// size as the buttons reach it before the wizard opens.
TEST_P(LiteWalk, EveryWizardPageReadsAtEveryTextSize)
{
    TTextStep at = tsDefault;
    for (const TTextStep step : TextSteps) {
        ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
        at = step;
        for (const char* category : {"Farm", "Blocks", "Mobs", "Crops", "Supplements"}) {
            const QString name = QLatin1String(category);
            ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), name));
            for (const QString& task : NodeTexts(*Lite()->TreeViewTasks())) {
                if (task.startsWith(QLatin1String("Add"))) {
                    ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewTasks(), task));
                    ASSERT_NO_FATAL_FAILURE(WalkWizard(QStringLiteral("Add ") + name, step));
                }
            }
            if (name != QLatin1String("Farm")) {
                // The first of the category's objects, edited; the sample
                // may have none of a kind.
                const QStringList objects = NodeTexts(*Lite()->TreeViewObjects());
                if (objects.isEmpty())
                    continue;
                ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewObjects(), objects.front()));
            }
            const QStringList tasks = NodeTexts(*Lite()->TreeViewTasks());
            const auto edit = std::find_if(tasks.begin(), tasks.end(), [](const QString& Task) {
                return Task.startsWith(QLatin1String("Edit"));
            });
            ASSERT_NE(edit, tasks.end())
                << name.toStdString() << ": " << tasks.join(QLatin1Char('|')).toStdString();
            ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewTasks(), *edit));
            ASSERT_NO_FATAL_FAILURE(WalkWizard(QStringLiteral("Edit ") + name, step));
        }
    }
    Judge();
}

// The Lite edition in each arrangement; the full edition's Lite view, the
// same screens on its own sample, in the window the program opens with the
// help pane open.
INSTANTIATE_TEST_SUITE_P(Arrangements, LiteWalk,
                         testing::Values(std::tuple(rvxLite, 0), std::tuple(rvxLite, 1),
                                         std::tuple(rvxLite, 2), std::tuple(rvxLite, 3),
                                         std::tuple(rvxPro, 1)),
                         [](const testing::TestParamInfo<std::tuple<TRvxProduct, int>>& Info) {
                             return std::string(std::get<0>(Info.param) == rvxPro ? "Full_" : "Lite_") +
                                    std::to_string(std::get<1>(Info.param));
                         });
