#pragma once

#include "app/tests/layout/HeaderTitles.h"
#include "app/tests/layout/LayoutCheck.h"
#include "core/tests/TempSettings.h"
#include "shell/tests/MainWindowFixture.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameRuveloLite;

// What a user sets that changes the layout: the window's size, the help
// pane open or shut, and the text size as the buttons reach it.
enum TTextStep
{
    // The size the program starts at.
    tsDefault,
    // A+ pressed once.
    tsLarger,
    // A+ pressed twice.
    tsLargest,
    // A- pressed after the A+ twice: the starting size, reached by A-.
    tsSmaller,
    // A+ pressed three times.
    tsLargerStill,
};

struct TLayoutSetting
{
    QSize Window;
    bool Help = false;
    TTextStep Text = tsDefault;
    // The text size was set before the view was opened, not with it shown.
    bool Before = false;

    // "1000x800 A+ twice, help open"; "1000x800 A+ twice before the view,
    // help open".
    QString Name() const;
};

// The two window sizes: the one the program opens at, and a large one.
inline const QSize OpenedSize(1000, 800);
inline const QSize LargeSize(1600, 1000);

// The text steps in the order a user presses through them.
inline constexpr TTextStep TextSteps[] = {tsDefault, tsLarger, tsLargest, tsSmaller};

// The program's window on one of the samples, in one edition, walked view
// by view: every setting's faults are gathered, with the views and
// settings visited, for the table of known failures to judge.
class TLayoutWalkTest : public TMainWindowTest
{
protected:
    explicit TLayoutWalkTest(TRvxProduct Edition);
    ~TLayoutWalkTest() override;

    // Opens the window as the program opens it, at its own size, on the
    // sample of the edition, and waits for the farm to show.
    void OpenSample(const QString& File);
    // Opens the full edition's sample twice, as East and West: the second
    // with Add, as a user adds a farm.
    void OpenSampleTwice();
    // The window at the setting: its size set, the help pane opened or
    // shut with the Help button; the text size is left as it is.
    void Arrange(QSize Size, bool Help);
    // Clicks the toolbar button of a command, as a user does.
    void ClickButton(QAction& Action);
    // Presses A+ (Larger) or A- (Smaller) on the toolbar, as a user does.
    void Press(bool Larger);
    // Presses the buttons that take the text from one step to the next.
    void PressTo(TTextStep From, TTextStep To);
    // Lets the window lay itself out and deliver what is pending.
    void Settle();

    // Checks what the window shows, as view, on node, at the setting.
    void Check(const QString& View, const QString& Node, const TLayoutSetting& Setting);

    // The tree's nodes with an object, in tree order.
    std::vector<QTreeWidgetItem*> Nodes() const;
    // One node of each kind, the first in tree order, by its place among
    // the nodes (the tree is built again after changes).
    std::vector<std::size_t> NodeOfEachKind() const;
    // A node's kind as the view names read it: "Mob", "Enterprise" ...,
    // with the species of an enterprise or mob.
    static QString KindOf(const QTreeWidgetItem& Node);
    // A node's caption with its parents', "Standard Farm / Plan / Sheep".
    static QString PathOf(const QTreeWidgetItem& Node);
    // Clicks the node in the tree, as a user does.
    void ClickNode(QTreeWidgetItem& Node);
    // The enabled views of the view list, by caption.
    QStringList Views() const;
    // Chooses a view of the list with a click on it.
    void ClickView(const QString& Caption);

    // The Lite view the window shows; nullptr in the detail view.
    TFrameRuveloLite* Lite() const;
    // Clicks a node of one of the Lite view's trees by its text (a
    // category's without its count).
    void ClickLiteNode(QTreeWidget& Tree, const QString& Text);

    // The texts of a tree's nodes, separators and disabled ones left out.
    static QStringList NodeTexts(const QTreeWidget& Tree);
    // Types into a field as a user does: a click, all of it selected, then
    // each key to the field, which keeps the focus.
    static void TypeInto(QLineEdit& Field, const QString& Text);
    // What a wizard's page needs to go on: an empty field given a figure, a
    // list with nothing chosen its first item.
    void FillPage(QWidget& Page);

    // Judges the faults found against the table of known failures: a fault
    // not in the table, and an entry of the table that applies to what was
    // visited but no longer fails, fail the test. Prints what is still
    // known.
    void Judge();

    TTempSettings Edition;
    int ShownWidth = 0;
    std::vector<TLayoutFault> Faults;
    // What was checked: a view on a node at a setting.
    struct TVisit
    {
        QString View;
        QString Node;
        QString Setting;
        bool operator<(const TVisit& Other) const
        {
            return std::tie(View, Node, Setting) < std::tie(Other.View, Other.Node, Other.Setting);
        }
    };
    std::set<TVisit> Visited;
    qint64 CheckingMs = 0;
    THeaderTitles Titles;
};
