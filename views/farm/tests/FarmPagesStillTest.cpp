// The farm's property pages as the user points at them in the window: a
// warning that comes or goes moves no field from under the pointer, and
// the exclusions grid shows every row where the view has the room.

#include "controls/FairReport.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "shell/main/MainModes.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/farm/FrameFarmExclusions.h"
#include "views/farm/FrameFarmProperties.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FarmPagesUnderThePointer : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        RegisterFarmViews(Window->ViewMap());
        Farm = &AddSample();
        // Room for the card and what lies below it, as the window the
        // program opens on a small screen.
        Window->resize(1000, 800);
        ASSERT_TRUE(WaitForActive(Window.get()));
    }
    template<class T> T* Open(const QString& Caption)
    {
        Show(Farm);
        Choose(Caption);
        SettleChanges();
        auto* view = dynamic_cast<T*>(Window->FrameDisplay());
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        if (view) {
            EXPECT_TRUE(WaitForSteadySize(*view));
        }
        return view;
    }
    // The dropped-down list gone, the window is the one the user works in
    // again (the offscreen screen leaves the list's window active).
    void BackToTheWindow()
    {
        Window->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return Window->isActiveWindow(); }, "the window to be active"));
    }
    // A click where the pointer stands, in the window's coordinates, on
    // whatever lies there now.
    void ClickAt(const QPoint& At)
    {
        QWidget* under = Window->childAt(At);
        ASSERT_NE(under, nullptr) << At.x() << ", " << At.y();
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(Window.get(), At));
    }

    TFarm* Farm = nullptr;
};

// The farm class is chosen from its list as the user chooses it; the
// warning goes, and the click the user aimed at the farm's name before it
// went lands on the name.
TEST_F(FarmPagesUnderThePointer, AFieldStaysUnderThePointerAsTheWarningGoes)
{
    Farm->SetFarmClass(0);
    auto* view = Open<TFrameFarmProperties>(QStringLiteral("Properties"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->WarningLabel()->isVisible()) << "no farm class: the toolbar warns";
    QLineEdit& name = *view->NameField()->Editor();
    const QPoint aimed = name.mapTo(Window.get(), name.rect().center());

    QComboBox& classes = *view->FarmClassField()->Editor();
    QTest::mouseClick(&classes, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return classes.view()->isVisible(); }, "the farm classes to drop down"));
    QTest::keyClick(classes.view(), Qt::Key_Down);
    QTest::keyClick(classes.view(), Qt::Key_Return);
    SettleChanges();
    ASSERT_TRUE(WaitFor([&] { return !classes.view()->isVisible(); }, "the list to close"));
    BackToTheWindow();
    ASSERT_EQ(Farm->FarmClass(), 2) << "NI Intensive Finishing";
    ASSERT_EQ(Window->FrameDisplay(), view);
    ASSERT_FALSE(view->WarningLabel()->isVisible()) << "a class chosen: the warning goes";
    EXPECT_EQ(name.mapTo(Window.get(), name.rect().center()).y(), aimed.y());

    ClickAt(aimed);
    EXPECT_EQ(QApplication::focusWidget(), &name)
        << "the click landed on "
        << (QApplication::focusWidget()
                ? QApplication::focusWidget()->parentWidget()->objectName().toStdString()
                : std::string("nothing"));

    // And back: the warning comes with the class cleared, and the name stays.
    Farm->SetFarmClass(0);
    SettleChanges();
    ASSERT_TRUE(view->WarningLabel()->isVisible());
    EXPECT_EQ(name.mapTo(Window.get(), name.rect().center()).y(), aimed.y());
}

// With the room, the grid shows its fifteen rows whole, without a
// scroll bar of its own, at every text size the window offers up to two
// steps larger than the first.
TEST_F(FarmPagesUnderThePointer, TheExclusionsGridShowsEveryRowWhereTheViewHasRoom)
{
    RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    auto* view = Open<TFrameFarmExclusions>(QStringLiteral("Exclusions"));
    ASSERT_NE(view, nullptr);
    TFairReport& grid = *view->Grid();
    for (const int larger : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "A+ " << larger << " times");
        if (larger > 0) {
            ClickToolButton("btnLarger");
            ASSERT_TRUE(WaitForSteadySize(*view));
        }
        ASSERT_EQ(grid.Data().RowCount(), TFrameFarmExclusions::RowCount);
        const QRect card(view->PanelBack()->mapTo(view, QPoint(0, 0)), view->PanelBack()->size());
        ASSERT_LE(card.bottom(), view->height()) << "the view has room for the card";
        QScrollBar* upright = nullptr;
        for (QScrollBar* bar : grid.findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical)
                upright = bar;
        ASSERT_NE(upright, nullptr);
        EXPECT_FALSE(upright->isVisible())
            << "the grid scrolls " << upright->maximum() << " pixels in a " << grid.PaintPanel()->height()
            << "-pixel panel, where it needs " << grid.MinHeightWithoutScrolling();
    }
}

} // namespace
