#include "controls/FairReport.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteViews.h"
#include "lite/WrapCheckBox.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/ShowLiteWindow.h"
#include "pasture/land/Crop.h"
#include "shell/tests/MainWindowFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The Lite window on its sample as the program opens it, 1000 x 800, used
// as a user does: the text made larger with A+, the help pane opened with
// "?", screens and tasks clicked in the trees.
class LiteLayout : public TMainWindowTest
{
protected:
    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }
    TFrameLiteWizard* Wizard() const { return dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame()); }

    // The sample, a crop and a supplement added so that every edit task
    // has its object, in the window shown at Size with its menu bar.
    void Start(QSize Size = {1000, 800})
    {
        // At the usual text size, whatever an earlier window of the test
        // left.
        RuveloPersist().SetScreenText(8);
        Make({QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")});
        RegisterLiteViews(*Window);
        ASSERT_TRUE(ShowLiteWindow(*Window));
        ASSERT_NE(Lite(), nullptr);
        ASSERT_NE(Lite()->ShownFarm(), nullptr);
        ASSERT_TRUE(Window->menuBar()->isVisible());
        TFarm& farm = *Lite()->ShownFarm();
        TPlan& plan = *farm.Plans().ActualOrPlan();
        TCrop* crop = plan.Blocks().Blocks(0)->Crops().AddItem();
        crop->SetName(QStringLiteral("Turnips"));
        crop->SetArea(5);
        const TMonthRange& display = farm.Cal()->Display();
        crop->SetDate1(display.StartDate());
        crop->SetDate2(display.Months().Months(1)->EndDate());
        crop->SetFeed(farm.Feeds().GenericFeed());
        plan.Supps().IncludeCrops();
        SettleChanges();
        Window->resize(Size);
        Settle();
        ASSERT_EQ(Window->size(), Size);
    }
    void Settle()
    {
        SettleChanges();
        EXPECT_TRUE(WaitForSteadySize(*Window));
    }
    // A command's button on the window's toolbar, clicked.
    void ClickToolbar(const char* Name)
    {
        QAction* action = Command(Name);
        for (QToolBar* bar : Window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                Settle();
                return;
            }
        ADD_FAILURE() << "no button " << Name << " on the toolbar";
    }
    void Larger(int Times)
    {
        for (int i = 0; i < Times; ++i)
            ClickToolbar("btnLarger");
    }
    void OpenHelp()
    {
        ClickToolbar("btnHelp");
        ASSERT_TRUE(Command("btnHelp")->isChecked()) << "the help pane is open";
    }
    void ClickNode(QTreeWidget* Tree, const QString& Text)
    {
        ClickTreeNode(*Tree, Text);
        Settle();
    }
    // A task of a category, on its first object when Edit is set.
    void OpenTask(const QString& Category, const QString& Task, bool Edit)
    {
        ClickNode(Lite()->TreeViewCategories(), Category);
        if (Edit) {
            QTreeWidget* objects = Lite()->TreeViewObjects();
            ASSERT_GT(objects->topLevelItemCount(), 0) << Category.toStdString();
            ClickNode(objects, objects->topLevelItem(0)->text(0).trimmed());
        }
        // A new farm asks first whether to save the changes of each open
        // farm: No.
        UI.Answers.assign(static_cast<std::size_t>(FarmData().Farms().Count()), mbNo);
        ClickNode(Lite()->TreeViewTasks(), Task);
        UI.Answers.clear();
    }
    // An entry of a drop-down list chosen as the user chooses it.
    static void Choose(QComboBox& List, int Entry)
    {
        List.setCurrentIndex(Entry);
        emit List.activated(Entry);
    }

    // What a user sees of a wizard's page: it lies within the room the
    // view has, its buttons stand apart with their captions whole in the
    // wizard's text, and nothing on the page is cut, squeezed or out of
    // reach without a scroll bar.
    void ExpectPageReads(TFrameLiteWizard& W)
    {
        QWidget& client = *Lite()->pnlClient();
        const QRect placed(W.mapTo(&client, QPoint(0, 0)), W.size());
        EXPECT_TRUE(client.rect().contains(placed))
            << "the wizard lies within the view " << placed.x() << "," << placed.y() << " " << placed.width()
            << "x" << placed.height() << " in " << client.width() << "x" << client.height();

        const std::vector<QPushButton*> buttons{W.btnCancel1(), W.btnPrev1(), W.btnNext1()};
        const double text = QFontInfo(W.font()).pointSizeF();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const QPushButton& button = *buttons[i];
            SCOPED_TRACE(button.text().toStdString());
            EXPECT_TRUE(W.pnlBottom()->rect().contains(button.geometry()));
            EXPECT_GE(QFontInfo(button.font()).pointSizeF(), text) << "the wizard's text, not smaller";
            EXPECT_LE(button.fontMetrics().horizontalAdvance(button.text()), button.width() - 8);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(buttons[j]->geometry().intersects(button.geometry()))
                    << buttons[j]->text().toStdString();
        }

        const QScrollArea& scroll = *W.PagesScroll();
        const QWidget& page = *W.pnlPages();
        EXPECT_GE(page.width(), page.minimumSizeHint().width()) << "the page squeezed";
        EXPECT_GE(page.height(), page.minimumSizeHint().height()) << "the page squeezed";
        if (page.width() > scroll.viewport()->width()) {
            EXPECT_TRUE(scroll.horizontalScrollBar()->isVisible()) << "the page's right side out of reach";
        }
        if (page.height() > scroll.viewport()->height()) {
            EXPECT_TRUE(scroll.verticalScrollBar()->isVisible()) << "the page's foot out of reach";
        }

        for (const QWidget* widget : page.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&page))
                continue;
            SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
            EXPECT_GE(QFontInfo(widget->font()).pointSizeF(), 6.0);
            const QFontMetrics metrics = widget->fontMetrics();
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                if (!label->wordWrap() && !label->text().isEmpty()) {
                    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
                        << label->text().toStdString();
                }
            } else if (const auto* wrapping = dynamic_cast<const TWrapCheckBox*>(widget)) {
                EXPECT_GE(wrapping->height(), wrapping->heightForWidth(wrapping->width()))
                    << wrapping->text().toStdString();
            } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            } else if (const auto* box = qobject_cast<const QRadioButton*>(widget)) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            }
        }
        // A caption has its field beside it.
        for (const QGridLayout* grid : page.findChildren<QGridLayout*>()) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                QLayoutItem* first = grid->itemAtPosition(row, 0);
                const auto* caption = first ? qobject_cast<const QLabel*>(first->widget()) : nullptr;
                if (!caption || !caption->isVisibleTo(&page) || caption->text().isEmpty())
                    continue;
                // A line of its own (a link, a warning) spans the columns.
                int at = 0;
                int rowSpan = 0;
                int colSpan = 0;
                grid->getItemPosition(grid->indexOf(first), &at, &at, &rowSpan, &colSpan);
                if (colSpan > 1)
                    continue;
                bool field = false;
                for (int col = 1; col < grid->columnCount(); ++col)
                    if (const QLayoutItem* item = grid->itemAtPosition(row, col);
                        item && item->widget() && item->widget() != caption &&
                        item->widget()->isVisibleTo(&page))
                        field = true;
                EXPECT_TRUE(field) << caption->text().toStdString() << " stands alone";
            }
        }
    }
    // Each page of the wizard the view shows, turned with Next while Next
    // turns a page, checked; then Cancel.
    void ExpectEveryPageReads(const std::string& Name)
    {
        TFrameLiteWizard* wizard = Wizard();
        ASSERT_NE(wizard, nullptr) << Name;
        if (auto* mob = dynamic_cast<TFrameLiteMobWizard*>(wizard); mob && !mob->IsEdit())
            Choose(*mob->edtStockClass(), 2);
        for (int page = 1; page <= 6; ++page) {
            SCOPED_TRACE(Name + ", " + wizard->Caption().toStdString());
            Settle();
            ExpectPageReads(*wizard);
            if (!wizard->btnNext1()->text().contains(QStringLiteral("Next")) ||
                !wizard->btnNext1()->isEnabled())
                break;
            QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
        }
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
    }
};

struct TWizardTask
{
    const char* Category;
    const char* Task;
    bool Edit;
};

const TWizardTask WizardTasks[] = {
    {"Farm", "Start a New Farm", false},
    {"Farm", "Edit Farm", false},
    {"Blocks", "Add", false},
    {"Blocks", "Edit Block", true},
    {"Mobs", "Add", false},
    {"Mobs", "Edit Mob", true},
    {"Crops", "Add", false},
    {"Crops", "Edit Crop", true},
    {"Supplements", "Add", false},
    {"Supplements", "Edit Supplement", true},
};

const char* const LiteScreens[] = {"Home", "Farm Summary", "Pasture", "Stock", "Supplements"};

} // namespace

// The window keeps the size the user gave it, whatever the text size and
// the help pane: nothing the Lite view shows asks for more width or height
// than the view has, on every screen and wizard.
TEST_F(LiteLayout, TheWindowKeepsItsSizeOnEveryScreenAndWizard)
{
    Start();
    Larger(2);
    OpenHelp();
    const QSize size = Window->size();
    const auto expectKept = [&](const std::string& Where) {
        SCOPED_TRACE(Where);
        Settle();
        EXPECT_EQ(Window->size(), size);
        const QSize least = Lite()->minimumSizeHint();
        EXPECT_LE(least.width(), Lite()->width()) << "the view would widen the window";
        EXPECT_LE(least.height(), Lite()->height()) << "the view would heighten the window";
    };
    ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Farm"));
    for (const char* screen : LiteScreens) {
        ClickNode(Lite()->TreeViewScreens(), QLatin1String(screen));
        expectKept(screen);
    }
    ClickNode(Lite()->TreeViewScreens(), QStringLiteral("Home"));
    for (const TWizardTask& task : WizardTasks) {
        OpenTask(QLatin1String(task.Category), QLatin1String(task.Task), task.Edit);
        expectKept(task.Task);
        ASSERT_NE(Wizard(), nullptr) << task.Task;
        QTest::mouseClick(Wizard()->btnCancel1(), Qt::LeftButton);
    }
    // A new farm, whose hint over the view says what to do next.
    OpenTask(QStringLiteral("Farm"), QStringLiteral("Start a New Farm"), false);
    auto* wizard = dynamic_cast<TFrameNewFarm*>(Wizard());
    ASSERT_NE(wizard, nullptr);
    TypeKeysInto(*wizard->edtName(), QStringLiteral("Hill Farm"));
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    Settle();
    const QLabel& hint = *Lite()->lblQuickHelp();
    ASSERT_TRUE(hint.isVisible());
    ASSERT_TRUE(hint.text().contains(QStringLiteral("Add a Block")));
    expectKept("a new farm's hint");
    EXPECT_GE(hint.height(), hint.heightForWidth(hint.width())) << "the hint cut";
}

// Every group button reads whole and unlike the others: its caption on one
// line or broken between words into two, never cut, in the toolbar or on a
// line of the strip's own, every button within reach. Where it is broken,
// no line of it reads as a line of another's: names of one family share
// their first words, and a first line alone would read alike.
TEST_F(LiteLayout, NoTwoGroupButtonsReadAlike)
{
    struct
    {
        QSize Window;
        int Larger;
        bool Help;
    } const cases[] = {
        {{1000, 800}, 2, true},  {{1000, 800}, 0, false}, {{1000, 800}, 0, true},   {{1000, 800}, 1, false},
        {{1000, 800}, 2, false}, {{1600, 1000}, 2, true}, {{1600, 1000}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window.width() << " x " << c.Window.height() << ", A+ "
                                        << c.Larger << (c.Help ? ", help open" : ""));
        Window.reset();
        Start(c.Window);
        Larger(c.Larger);
        if (c.Help)
            OpenHelp();
        ClickNode(Lite()->TreeViewScreens(), QStringLiteral("Home"));
        TFrameRuveloLiteGrid& home = *Lite()->Home();
        TButtonBar& bar = *home.ButtonBar();
        ASSERT_GT(bar.Count(), 10);
        ASSERT_TRUE(bar.isVisible());
        QWidget* strip = bar.parentWidget();
        const QRect inStrip(bar.mapTo(strip, QPoint(0, 0)), bar.size());
        EXPECT_TRUE(strip->rect().contains(inStrip))
            << "the bar within its strip " << strip->objectName().toStdString() << " " << strip->width()
            << "x" << strip->height() << " bar " << inStrip.x() << "," << inStrip.y() << " "
            << inStrip.width() << "x" << inStrip.height();
        if (QScrollArea* line = home.pnlGroups();
            line->isVisible() && bar.height() > line->viewport()->height()) {
            EXPECT_TRUE(line->verticalScrollBar()->isVisible()) << "the last rows out of reach";
        }
        QStringList shown;
        std::map<QString, QString> lineOf;
        for (int i = 0; i < bar.Count(); ++i) {
            const TButtonBarItem& item = *bar.Items(i);
            SCOPED_TRACE(item.Caption().toStdString());
            EXPECT_TRUE(bar.rect().contains(item.geometry()));
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(bar.Items(j)->geometry().intersects(item.geometry())) << j;
            const QString caption = item.ShownCaption();
            EXPECT_FALSE(caption.contains(QChar(0x2026))) << "cut: " << caption.toStdString();
            const QStringList lines = caption.split(QLatin1Char('\n'));
            EXPECT_EQ(lines.join(QLatin1Char(' ')), item.Caption());
            EXPECT_LE(static_cast<int>(lines.size()) * item.fontMetrics().height(), item.height());
            for (const QString& line : lines) {
                EXPECT_LE(item.fontMetrics().horizontalAdvance(line), item.width() - 4) << line.toStdString();
                const auto [seen, added] = lineOf.emplace(line, item.Caption());
                EXPECT_TRUE(added || seen->second == item.Caption())
                    << "\"" << line.toStdString() << "\" reads as a line of " << seen->second.toStdString();
            }
            shown << caption;
        }
        EXPECT_EQ(shown.removeDuplicates(), 0) << "two buttons read alike";
    }
}

// Every page of every wizard reads in the window the program opens, at
// the usual text size and with A+ pressed twice, and four times, the help
// pane open.
TEST_F(LiteLayout, EveryWizardPageReadsInTheWindowTheProgramOpens)
{
    for (const int larger : {0, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "A+ " << larger);
        Window.reset();
        Start();
        Larger(larger);
        OpenHelp();
        for (const TWizardTask& task : WizardTasks) {
            OpenTask(QLatin1String(task.Category), QLatin1String(task.Task), task.Edit);
            ExpectEveryPageReads(task.Task);
        }
    }
}

// Tab goes round the controls of every page of every wizard and the
// buttons below it, each one the user sees take the keys: shown, enabled,
// one that shows it has the focus (a field's cursor, a button's or a
// list's focus frame, the grid's selected cell), and never on to the
// view's lists behind the wizard, where the focus showed nowhere, Enter did
// nothing and the digits typed went into a search of the list. A grid
// among them takes Tab from cell to cell and then passes it on: Tab had
// stayed in the block's growth rates for good, and come into them it
// showed on no month. Shift+Tab goes round the other way.
TEST_F(LiteLayout, TabGoesRoundTheControlsOfEveryWizardPage)
{
    Start();
    const auto showsFocus = [](QWidget* Widget) {
        if (auto* edit = qobject_cast<QLineEdit*>(Widget))
            return !edit->isReadOnly();
        if (auto* grid = dynamic_cast<TFairReport*>(Widget))
            return grid->SelRow() >= 0 && grid->SelCol() >= 0;
        return qobject_cast<QAbstractButton*>(Widget) || qobject_cast<QComboBox*>(Widget) ||
               qobject_cast<QAbstractSpinBox*>(Widget);
    };
    // The control with the focus, and in a grid its selected cell.
    const auto stop = [](QWidget* Widget) {
        const auto* grid = dynamic_cast<TFairReport*>(Widget);
        return std::make_tuple(Widget, grid ? grid->SelRow() : -1, grid ? grid->SelCol() : -1);
    };
    const auto name = [](const QWidget* Widget) {
        return Widget->objectName().toStdString() + " (" + Widget->metaObject()->className() + ")";
    };
    for (const TWizardTask& task : WizardTasks) {
        OpenTask(QLatin1String(task.Category), QLatin1String(task.Task), task.Edit);
        TFrameLiteWizard* wizard = Wizard();
        ASSERT_NE(wizard, nullptr) << task.Task;
        if (auto* mob = dynamic_cast<TFrameLiteMobWizard*>(wizard); mob && !mob->IsEdit())
            Choose(*mob->edtStockClass(), 2);
        for (int page = 1; page <= 6; ++page) {
            SCOPED_TRACE(std::string(task.Task) + ", " + wizard->Caption().toStdString());
            // A new object's page waits for its fields: a name or a number
            // typed into each that is empty.
            for (QLineEdit* edit : wizard->pnlPages()->findChildren<QLineEdit*>())
                if (!wizard->btnNext1()->isEnabled() && edit->isVisible() && edit->isEnabled() &&
                    !edit->isReadOnly() && edit->text().trimmed().isEmpty()) {
                    TypeKeysInto(*edit, QStringLiteral("10"));
                    Settle();
                }
            wizard->FocusFirstField();
            Settle();
            QWidget* first = QApplication::focusWidget();
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(wizard->isAncestorOf(first));
            EXPECT_TRUE(showsFocus(first)) << name(first) << " shows no focus";
            const auto start = stop(first);
            for (const Qt::KeyboardModifier way : {Qt::NoModifier, Qt::ShiftModifier}) {
                std::vector<QWidget*> visited;
                for (int press = 0; press < 40; ++press) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, way);
                    Settle();
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr) << "Tab " << press;
                    SCOPED_TRACE(name(focus));
                    ASSERT_TRUE(wizard->isAncestorOf(focus)) << "Tab " << press << " left the wizard";
                    EXPECT_TRUE(focus->isVisible());
                    EXPECT_TRUE(focus->isEnabled());
                    EXPECT_TRUE(showsFocus(focus))
                        << "Tab " << press << " reached a control that shows no focus";
                    if (stop(focus) == start)
                        break;
                    visited.push_back(focus);
                }
                EXPECT_TRUE(stop(QApplication::focusWidget()) == start) << "Tab goes round to where it began";
                if (wizard->btnNext1()->isEnabled()) {
                    EXPECT_NE(std::find(visited.begin(), visited.end(), wizard->btnNext1()), visited.end())
                        << "the wizard's button is on the way";
                }
            }
            if (!wizard->btnNext1()->text().contains(QStringLiteral("Next")) ||
                !wizard->btnNext1()->isEnabled())
                break;
            // Enter in the page's first field turns the page as Next does,
            // and the next page's first field takes the cursor: the focus
            // had stayed with the field as its page went, shown nowhere,
            // and Tab and the keys typed went to the lists behind.
            const QString caption = wizard->Caption();
            if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                Settle();
            }
            if (wizard->Caption() == caption) {
                QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
                continue;
            }
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "Enter turned the page to " << wizard->Caption().toStdString();
            EXPECT_TRUE(wizard->pnlPages()->isAncestorOf(focus) && focus->isVisible() && showsFocus(focus))
                << "after Enter turned the page to " << wizard->Caption().toStdString() << " the focus is on "
                << name(focus);
        }
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
    }
}

// A+ pressed while a wizard shows leaves it as the same wizard opened
// afresh at that size: as large, its buttons where they would be and in
// the same text.
TEST_F(LiteLayout, APlusOnAWizardLeavesItAsOpenedAfresh)
{
    Start();
    OpenHelp();
    OpenTask(QStringLiteral("Mobs"), QStringLiteral("Edit Mob"), true);
    QTest::mouseClick(Wizard()->btnNext1(), Qt::LeftButton);
    Larger(2);
    const auto look = [this] {
        TFrameLiteWizard& w = *Wizard();
        QStringList parts{QStringLiteral("%1x%2").arg(w.width()).arg(w.height())};
        for (const QPushButton* b : {w.btnCancel1(), w.btnPrev1(), w.btnNext1()})
            parts << QStringLiteral("%1 %2,%3 %4x%5 %6pt")
                         .arg(b->text())
                         .arg(b->x())
                         .arg(b->y())
                         .arg(b->width())
                         .arg(b->height())
                         .arg(QFontInfo(b->font()).pointSizeF());
        for (const QLabel* label : w.pnlPages()->findChildren<QLabel*>())
            if (label->isVisibleTo(w.pnlPages()))
                parts << label->text() + QStringLiteral(" %1pt").arg(QFontInfo(label->font()).pointSizeF());
        return parts;
    };
    const QStringList changed = look();
    ExpectPageReads(*Wizard());
    QTest::mouseClick(Wizard()->btnCancel1(), Qt::LeftButton);
    Settle();
    OpenTask(QStringLiteral("Mobs"), QStringLiteral("Edit Mob"), true);
    QTest::mouseClick(Wizard()->btnNext1(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(look(), changed);
}

// A page turned shows from its top, not where the page before it was
// scrolled to: the mob wizard's groups of young, one page each, for new
// ewes lambing in the year, in a window too short for a whole page.
TEST_F(LiteLayout, APageTurnedShowsFromItsTop)
{
    Start({1000, 480});
    Larger(2);
    OpenHelp();
    OpenTask(QStringLiteral("Mobs"), QStringLiteral("Add"), false);
    auto* wizard = dynamic_cast<TFrameLiteMobWizard*>(Wizard());
    ASSERT_NE(wizard, nullptr);
    Choose(*wizard->edtStockClass(), wizard->edtStockClass()->findText(QStringLiteral("Ewes")));
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    TypeKeysInto(*wizard->edtStartNum(), QStringLiteral("400"));
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    ASSERT_EQ(wizard->PageIndex(), 2);
    QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
    ASSERT_TRUE(wizard->edtMated(1)->isChecked());
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(wizard->PageIndex(), 3) << "the first group of young";
    const QString first = wizard->Caption();
    QScrollArea& pages = *wizard->PagesScroll();
    QScrollBar& bar = *pages.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the page is taller than the wizard";
    // As the wheel scrolls it, to its foot.
    while (bar.value() < bar.maximum()) {
        const int before = bar.value();
        QWheelEvent wheel(QPointF(5, 5), pages.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pages.viewport(), &wheel);
        ASSERT_GT(bar.value(), before);
    }
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    Settle();
    ASSERT_NE(wizard->Caption(), first) << "the next group of young";
    ExpectPageReads(*wizard);
    EXPECT_FALSE(pages.horizontalScrollBar()->isVisible()) << "the page wider than the wizard";
    EXPECT_EQ(bar.value(), 0);
    const QWidget& top = *wizard->lblOffspring();
    const int seen = top.mapTo(pages.viewport(), QPoint(0, 0)).y();
    EXPECT_TRUE(seen >= 0 && seen + top.height() <= pages.viewport()->height())
        << "the page's first line hidden";
}

// A new supplement has no total being fed: its caption goes with its
// field; an edited one shows both.
TEST_F(LiteLayout, OnlyAnEditedSupplementShowsItsTotalBeingFed)
{
    Start();
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "new");
        OpenTask(QStringLiteral("Supplements"),
                 edit ? QStringLiteral("Edit Supplement") : QStringLiteral("Add"), edit);
        auto* wizard = dynamic_cast<TFrameLiteSuppWizard*>(Wizard());
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(wizard->pnlPage1()->isVisible());
        for (const QWidget* total :
             {static_cast<QWidget*>(wizard->lblFed()), static_cast<QWidget*>(wizard->edtFed())})
            EXPECT_EQ(total->isVisible(), edit) << total->objectName().toStdString();
        if (edit) {
            EXPECT_FALSE(wizard->edtFed()->text().isEmpty());
        }
        ExpectPageReads(*wizard);
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
    }
}

// The block wizard's twelve rates stand whole below its header at every
// text size: no row cut at the top or the foot, none lower than its text,
// and the first row's top line drawn.
TEST_F(LiteLayout, TheBlockWizardsRatesStandWholeBelowItsHeader)
{
    Start();
    for (const int larger : {0, 1, 1}) {
        Larger(larger);
        SCOPED_TRACE(testing::Message() << "text size " << RuveloPersist().ScreenText());
        OpenTask(QStringLiteral("Blocks"), QStringLiteral("Edit Block"), true);
        auto* wizard = dynamic_cast<TFrameLiteBlockWizard*>(Wizard());
        ASSERT_NE(wizard, nullptr);
        QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(wizard->Page(), 2);
        TFairReport& grid = *wizard->FairReport1();
        EXPECT_FALSE(grid.HasScrollBar());
        EXPECT_GE(grid.mapTo(wizard, QPoint(0, 0)).y(), wizard->Header()->geometry().bottom());
        const QImage picture = Grab(grid);
        const int text = QFontMetrics(ArialFont(RuveloPersist().ScreenText()), &grid).height();
        for (int row = 0; row < 12; ++row) {
            const QRect cell = grid.CellRect(*grid.BandOf(0, btData), 0, row, true);
            EXPECT_TRUE(grid.PaintPanel()->rect().contains(cell)) << row;
            EXPECT_GE(cell.height(), text) << row;
            if (row == 0) {
                EXPECT_EQ(QColor(picture.pixel(cell.center().x(), cell.top())), QColor(Qt::black))
                    << "the first row's top line";
            }
        }
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        Settle();
    }
}

// The stock screen's enterprises read whole in its list, however narrow:
// a long name goes on in more lines, so that two never read alike.
TEST_F(LiteLayout, TheStockScreensEnterprisesReadWhole)
{
    Start();
    Larger(2);
    OpenHelp();
    ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Farm"));
    ClickNode(Lite()->TreeViewScreens(), QStringLiteral("Stock"));
    auto* screen = dynamic_cast<TFrameLiteStock2*>(Lite()->HostedFrame());
    ASSERT_NE(screen, nullptr);
    QTreeWidget& list = *screen->TreeView1();
    EXPECT_GT(screen->PanelPlot()->width(), list.width()) << "the report has the room";
    QFont bold = list.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int enterprises = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->data(0, TFrameLiteStock2::KindRole).toInt() != TFrameLiteStock2::lkEnterprise)
            continue;
        ++enterprises;
        SCOPED_TRACE(item->text(0).toStdString());
        // Where the style puts the line's text, beside its picture.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualItemRect(item);
        option.font = bold;
        option.text = item->text(0);
        option.icon = item->icon(0);
        option.decorationSize = list.iconSize();
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                          QStyleOptionViewItem::WrapText;
        const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
        ASSERT_GT(text.width(), metrics.horizontalAdvance(QStringLiteral("Breeding")));
        // The lines the name takes, broken between words.
        int lines = 1;
        QString line;
        for (const QString& word : item->text(0).split(QLatin1Char(' '))) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(joined) <= text.width()) {
                line = joined;
            } else {
                ++lines;
                line = word;
            }
        }
        EXPECT_GE(text.height(), lines * metrics.height()) << "the name cut";
    }
    EXPECT_GT(enterprises, 10);
}

// The screens' panel under the tasks, while a wizard of a new block or mob
// is open: where there are screens to show, it has the room for its
// caption and each of its lines; where there are none, its caption is not
// left squeezed into no room at all.
TEST_F(LiteLayout, TheScreensPanelShowsWholeOrNotAtAll)
{
    struct
    {
        QSize Window;
        int Larger;
    } const cases[] = {{{1000, 800}, 0}, {{1000, 800}, 2}, {{1600, 1000}, 2}};
    for (const auto& c : cases) {
        for (const char* category : {"Blocks", "Mobs"}) {
            SCOPED_TRACE(testing::Message() << c.Window.width() << " x " << c.Window.height() << ", A+ "
                                            << c.Larger << ", " << category);
            Window.reset();
            Start(c.Window);
            Larger(c.Larger);
            OpenTask(QLatin1String(category), QStringLiteral("Add"), false);
            ASSERT_NE(Wizard(), nullptr);
            QTreeWidget& screens = *Lite()->TreeViewScreens();
            QWidget& panel = *Lite()->pnlScreens();
            if (!panel.isVisible())
                continue;
            auto* caption = panel.findChild<QLabel*>(QStringLiteral("pnlScreenCaption"));
            ASSERT_NE(caption, nullptr);
            const QRect captionRect(caption->mapTo(&panel, QPoint(0, 0)), caption->size());
            EXPECT_TRUE(panel.rect().contains(captionRect))
                << "the caption " << captionRect.height() << " high in a panel " << panel.height() << " high";
            for (int i = 0; i < screens.topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = screens.topLevelItem(i);
                SCOPED_TRACE(item->text(0).toStdString());
                const QRect line =
                    screens.visualItemRect(item).translated(screens.viewport()->mapTo(&panel, QPoint(0, 0)));
                EXPECT_TRUE(panel.rect().contains(line))
                    << "the line at " << line.y() << " in a panel " << panel.height() << " high";
            }
        }
    }
}
