#pragma once

#include "app/tests/window/SampleCopyWindow.h"
#include "lite/FrameRuveloLite.h"
#include "lite/LiteViews.h"

#include <QMenu>
#include <QTreeWidget>

// The full edition's window on a copy of the sample with its Lite view to
// switch to, and the steps a user takes there.
class TSampleLiteWindowTest : public TSampleCopyWindowTest
{
protected:
    void SetUp() override
    {
        TSampleCopyWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterLiteViews(*Window);
    }

    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }

    // Tools, Lite View, in a window with room for the view.
    void ShowLiteView()
    {
        Run("itmLiteView");
        SettleChanges();
        Window->resize(1280, 900);
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        ASSERT_NE(Lite(), nullptr);
    }

    // Clicks the node of a tree whose text begins with Text, as the user
    // does; a right click opens the objects tree's menu.
    static void ClickNode(QTreeWidget& Tree, const QString& Text, Qt::MouseButton Button = Qt::LeftButton)
    {
        for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Tree.topLevelItem(i);
            if (!item->text(0).trimmed().startsWith(Text))
                continue;
            Tree.scrollToItem(item);
            QTest::mouseClick(Tree.viewport(), Button, Qt::NoModifier, Tree.visualItemRect(item).center());
            SettleChanges();
            return;
        }
        FAIL() << Text.toStdString() << " is not a node";
    }

    // Scenario, and the farm chosen among the open ones.
    void ChooseFarm(TFarm* Farm)
    {
        QMenu* menu = Window->Menu(QStringLiteral("mnuScenarios"));
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->objectName().isEmpty() && action->text() == Farm->NamePlusScenario()) {
                action->trigger();
                SettleChanges();
                return;
            }
        ADD_FAILURE() << "the Scenario menu offers " << Farm->NamePlusScenario().toStdString();
    }
};
