// Presses A+ and A- in turns on the toolbar, with a view shown, and
// compares the view's picture after each press with the same view opened
// afresh at that text size: every view of a node of each kind of the full
// edition, and the Lite view's screens and wizard pages. Whatever A+ and
// A- leave behind (a field's text drawn twice, a control a pixel off, a
// font grown once too often) shows as pixels that differ.

#include "app/tests/layout/KnownLayoutFaults.h"
#include "app/tests/layout/LayoutWalk.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/MobTemplate.h"
#include "livestock/Mob.h"
#include "shell/dialogs/Settings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

// How many times A+ reaches from the starting size to the largest.
constexpr int StepsUp = TfrmSettings::LargestScreenText - TfrmSettings::SmallestScreenText;

// From the largest size, the presses that follow: A- and A+ in turns, down
// to the starting size, up and down again, so that each size is reached
// from above and from below, after a turn and straight on.
constexpr bool PressesBack[] = {false, false, true, false, false, false, true, true, false, false};

static_assert(StepsUp == 4, "the presses back reach the starting size");

// Where two pictures differ; empty when they are alike, pixel for pixel.
QString PictureDifference(const QImage& Pressed, const QImage& Fresh)
{
    if (Pressed.size() != Fresh.size())
        return QStringLiteral("drawn %1 x %2 px, opened afresh %3 x %4 px")
            .arg(Pressed.width())
            .arg(Pressed.height())
            .arg(Fresh.width())
            .arg(Fresh.height());
    const QImage a = Pressed.convertToFormat(QImage::Format_RGB32);
    const QImage b = Fresh.convertToFormat(QImage::Format_RGB32);
    QRect box;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (left[x] != right[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ from the view opened afresh, within %2 x %3 px at (%4, %5)")
        .arg(count)
        .arg(box.width())
        .arg(box.height())
        .arg(box.left())
        .arg(box.top());
}

// What is known today to draw otherwise after A+ and A- than opened afresh,
// with the area that owns it: a thing named here that draws alike again
// fails the test, so that the table only shrinks.
struct TKnownPictureDifference
{
    const char* What;
    const char* Owner;
};

const std::vector<TKnownPictureDifference>& KnownPictureDifferences()
{
    // Empty while every view draws after the presses as opened afresh; a
    // difference that cannot be mended at once is held here with its owner.
    static const std::vector<TKnownPictureDifference> known;
    return known;
}

// The window on a sample with the presses of one thing it shows compared
// with that thing opened afresh.
class TPictureWalkTest : public TLayoutWalkTest
{
protected:
    explicit TPictureWalkTest(TRvxProduct Edition) : TLayoutWalkTest(Edition)
    {
        // A caret that blinks would be drawn in one picture and not in the
        // other: it shows all the time instead.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    ~TPictureWalkTest() override { QGuiApplication::styleHints()->setCursorFlashTime(FlashTime); }

    // Reopen shows the thing afresh at the text size set; Picture takes its
    // picture. Its pictures afresh at each size come first, each after A+
    // pressed with it shown; then A- and A+ in turns with it shown, each
    // picture compared with the one afresh at its size. The text ends at
    // the size it started at.
    void ComparePresses(const QString& What, const std::function<void()>& Reopen,
                        const std::function<QImage()>& Picture)
    {
        std::vector<QImage> fresh(StepsUp + 1);
        int at = 0;
        QStringList presses;
        bool differs = false;
        const auto compare = [&](const QImage& Shown) {
            const QString difference = PictureDifference(Shown, fresh[at]);
            if (difference.isEmpty() || differs)
                return;
            // One failure a thing: the presses after it say no more.
            differs = true;
            const QString line = What + QStringLiteral(" after ") + presses.join(QStringLiteral(", ")) +
                                 QStringLiteral(": ") + difference;
            if (!NoteKnown(What, line))
                ADD_FAILURE() << line.toStdString();
            if (const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR"); !folder.isEmpty()) {
                QString name = What;
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
                Shown.save(QDir(folder).filePath(QStringLiteral("pressed-%1.png").arg(name)));
                fresh[at].save(QDir(folder).filePath(QStringLiteral("afresh-%1.png").arg(name)));
            }
        };
        const auto opened = [&presses, &at] {
            presses = QStringList{at == 0 ? QStringLiteral("opened at the starting text size")
                                          : QStringLiteral("opened after A+ %1 times").arg(at)};
        };

        ASSERT_NO_FATAL_FAILURE(Reopen());
        fresh[0] = Picture();
        opened();
        for (int step = 1; step <= StepsUp; ++step) {
            ASSERT_NO_FATAL_FAILURE(Press(true));
            ++at;
            presses << QStringLiteral("A+");
            const QImage pressed = Picture();
            ASSERT_NO_FATAL_FAILURE(Reopen());
            fresh[at] = Picture();
            compare(pressed);
            opened();
        }
        for (const bool larger : PressesBack) {
            ASSERT_NO_FATAL_FAILURE(Press(larger));
            at += larger ? 1 : -1;
            presses << (larger ? QStringLiteral("A+") : QStringLiteral("A-"));
            compare(Picture());
        }
        ASSERT_EQ(at, 0) << "the presses end at the starting size";
        ++Compared;
        Visited << What;
    }

    // Whether a difference found is a known one; counts it if so.
    bool NoteKnown(const QString& What, const QString& Line)
    {
        const std::vector<TKnownPictureDifference>& known = KnownPictureDifferences();
        bool found = false;
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (MatchesPattern(What, QString::fromUtf8(known[i].What))) {
                ++Matched[i];
                found = true;
            }
        }
        if (found)
            std::cout << "still known: " << Line.toStdString() << '\n';
        return found;
    }

    // An entry of the table that names a thing pressed through but found
    // no difference fails the test: take it out of the table.
    void JudgeKnown() const
    {
        const std::vector<TKnownPictureDifference>& known = KnownPictureDifferences();
        QStringList mended;
        for (std::size_t i = 0; i < known.size(); ++i) {
            const QString pattern = QString::fromUtf8(known[i].What);
            const bool applies = std::any_of(Visited.begin(), Visited.end(), [&pattern](const QString& What) {
                return MatchesPattern(What, pattern);
            });
            if (applies && Matched.count(i) == 0)
                mended << pattern + QStringLiteral(" (") + QLatin1String(known[i].Owner) + QLatin1Char(')');
        }
        EXPECT_TRUE(mended.isEmpty())
            << "known differences that no longer differ (take them out of the table):\n"
            << mended.join(QLatin1Char('\n')).toStdString();
    }

    // The picture of the view the window shows.
    QImage ViewPicture() const
    {
        TFrameDisplay* view = Window->FrameDisplay();
        return view ? view->grab().toImage() : QImage();
    }

    // How many things were pressed through, for the summary.
    int Compared = 0;
    // What was pressed through, and how often each known difference was
    // found.
    QStringList Visited;
    std::map<std::size_t, int> Matched;

private:
    const int FlashTime = QGuiApplication::styleHints()->cursorFlashTime();
};

QString PictureSample(TRvxProduct Edition)
{
    return Edition == rvxPro ? QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx")
                             : QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl");
}

// The full edition's views, in the window the program opens with the help
// pane open, a shard of the node kinds each.
class ViewPictures : public TPictureWalkTest, public testing::WithParamInterface<int>
{
protected:
    ViewPictures() : TPictureWalkTest(rvxPro) {}

    // Each kind of mob of the sample a shard of its own, the enterprises
    // one, the rest together.
    static int ShardOf(const QString& Kind)
    {
        if (Kind.startsWith(QLatin1String("Mob (beef")))
            return 1;
        if (Kind.startsWith(QLatin1String("Mob")))
            return 2;
        if (Kind.startsWith(QLatin1String("Enterprise")))
            return 3;
        return 0;
    }

    // The view chosen in the list afresh: another view of another class
    // first, then the view again.
    void ReopenView(const QString& Caption)
    {
        const QPointer<TFrameDisplay> shown = Window->FrameDisplay();
        for (const QString& other : Views()) {
            if (!shown)
                break;
            if (other != Caption) {
                ASSERT_NO_FATAL_FAILURE(ClickView(other));
            }
        }
        ASSERT_TRUE(shown.isNull()) << "no other view replaces " << Caption.toStdString();
        ASSERT_NO_FATAL_FAILURE(ClickView(Caption));
        ASSERT_NE(Window->FrameDisplay(), nullptr) << Caption.toStdString();
    }
};

} // namespace

TEST_P(ViewPictures, EveryViewDrawsAfterEachPressAsOpenedAfreshAtThatSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(PictureSample(rvxPro)));
    ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    for (const std::size_t place : NodeOfEachKind()) {
        QTreeWidgetItem* node = Nodes().at(place);
        const QString kind = KindOf(*node);
        if (ShardOf(kind) != GetParam())
            continue;
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            // A view this edition does not have says so and shows none.
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            if (!Window->FrameDisplay()) {
                UI.Entries.clear();
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(ComparePresses(
                kind + QStringLiteral(": ") + caption, [&] { ReopenView(caption); },
                [this] { return ViewPicture(); }));
        }
    }
    EXPECT_GT(Compared, 0);
    std::cout << Compared << " views pressed through" << std::endl;
    JudgeKnown();
}

INSTANTIATE_TEST_SUITE_P(Shards, ViewPictures, testing::Range(0, 4));

namespace {

// The Lite edition's view on its own sample, in the window the program
// opens with the help pane open.
class LitePictures : public TPictureWalkTest
{
protected:
    LitePictures() : TPictureWalkTest(rvxLite) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSample(PictureSample(rvxLite)));
        ASSERT_NE(Lite(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    }

    // A key to the widget that has the focus, as the keyboard sends it.
    void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Window.get(), Which, Modifiers);
        Settle();
    }

    // The Lite view made afresh at the text size set: to the detail view
    // and back with the keys, the farm's category chosen.
    void ReopenLite()
    {
        ASSERT_NE(Lite(), nullptr);
        Key(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(Lite(), nullptr) << "the detail view shows";
        Key(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_NE(Lite(), nullptr) << "the Lite view shows again";
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    }

    // A wizard opened afresh by its category, object (none for the first
    // task of the category) and task, walked on to its page: false when it
    // has no such page.
    bool OpenWizardAt(const QString& Category, const QString& Task, bool Edit, int Page)
    {
        ReopenLite();
        ClickLiteNode(*Lite()->TreeViewCategories(), Category);
        if (Edit && Category != QLatin1String("Farm")) {
            const QStringList objects = NodeTexts(*Lite()->TreeViewObjects());
            if (objects.isEmpty())
                return false;
            ClickLiteNode(*Lite()->TreeViewObjects(), objects.front());
        }
        ClickLiteNode(*Lite()->TreeViewTasks(), Task);
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        if (!wizard) {
            ADD_FAILURE() << Task.toStdString() << " opens no wizard";
            return false;
        }
        const QPointer<TFrameLiteWizard> shown(wizard);
        // The mob wizard numbers its pages itself, a page of young for each
        // group.
        const auto pageOf = [&shown] {
            if (auto* mob = dynamic_cast<TFrameLiteMobWizard*>(shown.data()))
                return mob->PageIndex() + 1 + (mob->PageIndex() == 3 ? mob->NewMob().SelIndex() : 0);
            return shown->Page();
        };
        const int first = pageOf();
        for (int page = first; page < first + Page - 1; ++page) {
            QPushButton* next = wizard->btnNext1();
            if (next->text() != QLatin1String("Next >>") || !next->isVisible())
                return false;
            if (!next->isEnabled())
                FillPage(*wizard);
            if (!next->isEnabled())
                return false;
            QTest::mouseClick(next, Qt::LeftButton);
            Settle();
            if (!shown || pageOf() == page) {
                ADD_FAILURE() << Task.toStdString() << " does not go on from page " << page;
                return false;
            }
        }
        return true;
    }

    // The wizard's own picture: the task that opened it is highlighted in
    // the list beside it when it opens afresh, and not once a change of
    // text size has filled the lists again.
    QImage WizardPicture() const
    {
        TFrameDisplay* wizard = Lite() ? Lite()->HostedFrame() : nullptr;
        return wizard ? wizard->grab().toImage() : QImage();
    }

    // Cancel, as a user leaves a wizard: the farm stays as it was.
    void CancelWizard()
    {
        if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
            wizard && wizard->isVisible())
            QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
        UI.Entries.clear();
    }
};

} // namespace

// Every screen, the stock screen's page of an enterprise and of a mob
// among them.
TEST_F(LitePictures, EveryScreenDrawsAfterEachPressAsOpenedAfreshAtThatSize)
{
    ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm")));
    for (const QString& screen : NodeTexts(*Lite()->TreeViewScreens())) {
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewScreens(), screen));
        auto* stock = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame());
        if (!stock) {
            ASSERT_NO_FATAL_FAILURE(ComparePresses(
                QStringLiteral("Lite screen: ") + screen,
                [&] {
                    ReopenLite();
                    ClickLiteNode(*Lite()->TreeViewScreens(), screen);
                },
                [this] { return ViewPicture(); }));
            continue;
        }
        // An enterprise's line, then a mob's.
        std::vector<std::pair<QString, QString>> lines;
        std::set<QString> kinds;
        for (QTreeWidgetItemIterator it(stock->TreeView1()); *it; ++it) {
            const TStoreObject* object = TFrameLiteStock2::LineObject(*it);
            if (!object)
                continue;
            const QString kind =
                dynamic_cast<const TMob*>(object) ? QStringLiteral("mob") : QStringLiteral("enterprise");
            if (kinds.insert(kind).second)
                lines.emplace_back(kind, (*it)->text(0).trimmed());
        }
        for (const auto& [kind, line] : lines) {
            ASSERT_NO_FATAL_FAILURE(ComparePresses(
                QStringLiteral("Lite screen: Stock, %1's page").arg(kind),
                [&, line = line] {
                    ReopenLite();
                    ClickLiteNode(*Lite()->TreeViewScreens(), screen);
                    auto* shown = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame());
                    ASSERT_NE(shown, nullptr);
                    ClickLiteNode(*shown->TreeView1(), line);
                },
                [this] { return ViewPicture(); }));
        }
    }
    EXPECT_GT(Compared, 0);
    JudgeKnown();
}

// Every page of every wizard, new and edit, pressed through with the page
// shown.
TEST_F(LitePictures, EveryWizardPageDrawsAfterEachPressAsOpenedAfreshAtThatSize)
{
    for (const char* category : {"Farm", "Blocks", "Mobs", "Crops", "Supplements"}) {
        const QString name = QLatin1String(category);
        ASSERT_NO_FATAL_FAILURE(ReopenLite());
        ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewCategories(), name));
        std::vector<std::pair<QString, bool>> tasks;
        for (const QString& task : NodeTexts(*Lite()->TreeViewTasks()))
            if (task.startsWith(QLatin1String("Add")))
                tasks.emplace_back(task, false);
        if (name != QLatin1String("Farm")) {
            const QStringList objects = NodeTexts(*Lite()->TreeViewObjects());
            if (objects.isEmpty())
                continue;
            ASSERT_NO_FATAL_FAILURE(ClickLiteNode(*Lite()->TreeViewObjects(), objects.front()));
        }
        for (const QString& task : NodeTexts(*Lite()->TreeViewTasks()))
            if (task.startsWith(QLatin1String("Edit")))
                tasks.emplace_back(task, true);
        for (const auto& [task, edit] : tasks) {
            for (int page = 1;; ++page) {
                bool reached = false;
                ASSERT_NO_FATAL_FAILURE(reached = OpenWizardAt(name, task, edit, page));
                ASSERT_NO_FATAL_FAILURE(CancelWizard());
                if (!reached)
                    break;
                const QString what = QStringLiteral("Lite wizard: %1 (%2) page %3").arg(task, name).arg(page);
                ASSERT_NO_FATAL_FAILURE(ComparePresses(
                    what,
                    [&, task = task, edit = edit] {
                        ASSERT_TRUE(OpenWizardAt(name, task, edit, page)) << what.toStdString();
                    },
                    [this] { return WizardPicture(); }));
                ASSERT_NO_FATAL_FAILURE(CancelWizard());
            }
        }
    }
    EXPECT_GT(Compared, 0);
    JudgeKnown();
}
