// The checks the walk makes, each on a small window that shows its fault
// and on the same window mended: a check that finds nothing would pass any
// walk.

#include "app/tests/layout/CheckCase.h"
#include "controls/widgets/ButtonBar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The object name is the text without its spaces, so "Conversion Efficiency" gives
// lblConversionEfficiency, and a fault on the label has a place to name. Parent owns the label, so
// callers need not delete it.
QLabel* NewLabel(QWidget& Parent, const QString& Text, const QRect& Place, int Points = 9)
{
    auto* label = new QLabel(Text, &Parent);
    label->setObjectName(QStringLiteral("lbl") + QString(Text).remove(QLatin1Char(' ')));
    QFont font = label->font();
    font.setPointSize(Points);
    label->setFont(font);
    label->setGeometry(Place);
    return label;
}

// Each entry holds its name, the check it is about and a function that fills an empty window. The
// function runs once with Faulty true and once with it false, so a new entry must build both
// windows from the same widgets.
const TCheckCase CheckCases[] = {
    {"a text of 4 points", lkSmallText,
     [](QWidget& Window, bool Faulty) {
         NewLabel(Window, QStringLiteral("Weight"), {10, 10, 200, 20}, Faulty ? 4 : 8);
     }},
    {"a label narrower than its text", lkOutOfRoom,
     [](QWidget& Window, bool Faulty) {
         NewLabel(Window, QStringLiteral("Conversion Efficiency"), {10, 10, Faulty ? 40 : 250, 20});
     }},
    {"two labels over each other", lkOverlap,
     [](QWidget& Window, bool Faulty) {
         QLabel* first = NewLabel(Window, QStringLiteral("Target"), {10, 10, 80, 20});
         // The first label covers x 10 to 89. At 30 the second starts inside it, at 120 it starts
         // 30 pixels beyond it.
         QLabel* second = NewLabel(Window, QStringLiteral("Range"), {Faulty ? 30 : 120, 10, 80, 20});
         // With no background of its own, neither label hides the other, so both texts stay on
         // show and the fault is an overlap rather than a covered text.
         first->setAttribute(Qt::WA_TranslucentBackground);
         second->setAttribute(Qt::WA_TranslucentBackground);
     }},
    {"a label partly under a button", lkCovered,
     [](QWidget& Window, bool Faulty) {
         NewLabel(Window, QStringLiteral("Properties for Baleage"), {10, 10, 250, 20});
         auto* button = new QPushButton(QStringLiteral("x"), &Window);
         // A widget made later is stacked above its siblings, so at x 20 the button is painted
         // over the label's text. The label ends at 260, which a button at 300 clears.
         button->setGeometry(Faulty ? 20 : 300, 8, 30, 24);
     }},
    {"two captions of one bar cut alike", lkReadAlike,
     [](QWidget& Window, bool Faulty) {
         auto* bar = new TButtonBar(&Window);
         bar->setObjectName(QStringLiteral("ButtonBar1"));
         // Both captions begin "Breeding Cows - B", so on one row in a bar 150 wide what is left
         // of them reads the same. Two rows and 380 pixels leave room for the words that differ.
         bar->SetRowCount(Faulty ? 1 : 2);
         for (const char* caption :
              {"Breeding Cows - Buy Replacements", "Breeding Cows - Breed Replacements"})
             bar->Add()->SetCaption(QLatin1String(caption));
         bar->setGeometry(10, 10, Faulty ? 150 : 380, 60);
     }},
    {"a list narrower than its first letters", lkCollapsed,
     [](QWidget& Window, bool Faulty) {
         auto* list = new QListWidget(&Window);
         list->setObjectName(QStringLiteral("lstTypes"));
         list->addItems({QStringLiteral("Pasture Types"), QStringLiteral("Supplements")});
         // 30 pixels cannot show the first 8 letters (ListLetters) of "Pasture Types", the longest
         // item.
         list->setGeometry(10, 10, Faulty ? 30 : 200, 120);
     }},
    {"a field out of its parent's sight", lkUnreachable,
     [](QWidget& Window, bool Faulty) {
         auto* panel = new QWidget(&Window);
         panel->setObjectName(QStringLiteral("pnlCard"));
         panel->setGeometry(10, 10, 200, 100);
         if (!Faulty) {
             // A view that runs out of room scrolls to what it holds.
             auto* area = new QScrollArea(&Window);
             area->setGeometry(10, 10, 200, 100);
             // The panel leaves the window to become the area's widget. setWidget takes ownership
             // of it, so it is still deleted with the window.
             panel->setParent(nullptr);
             panel->resize(200, 400);
             area->setWidget(panel);
         }
         // The label starts at y 250, below the bottom of a panel 100 high. In the scrolled panel
         // of 400 it lies inside and can be reached.
         NewLabel(*panel, QStringLiteral("Default Yield"), {10, 250, 150, 20});
     }},
};

class LayoutCheckTest : public testing::TestWithParam<TCheckCase>
{};

} // namespace

// The faulty window must give at least one fault, each carrying the view it was checked under and
// a place. The mended window must give none, and each fault left there is added as a failure of
// its own, so one run lists them all.
TEST_P(LayoutCheckTest, FindsItsFaultAndNothingOnceMended)
{
    const std::vector<TLayoutFault> faulty = CheckCaseFaults(GetParam(), true);
    EXPECT_FALSE(faulty.empty()) << GetParam().Name;
    for (const TLayoutFault& fault : faulty) {
        EXPECT_EQ(fault.View, QStringLiteral("View"));
        EXPECT_FALSE(fault.Place.isEmpty()) << fault.Line().toStdString();
    }
    const std::vector<TLayoutFault> mended = CheckCaseFaults(GetParam(), false);
    for (const TLayoutFault& fault : mended)
        ADD_FAILURE() << GetParam().Name << ": " << fault.Line().toStdString();
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the entries'
// names, which have spaces, cannot serve as they stand.
INSTANTIATE_TEST_SUITE_P(Checks, LayoutCheckTest, testing::ValuesIn(CheckCases), CheckCaseTestName);
