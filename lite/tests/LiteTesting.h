#pragma once

#include "controls/fields/ListPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "lite/LiteData.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "shell/tests/ShellTestTools.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <limits>

// The shell's sample farm (July 2014 to June 2015; sheep with Ewes and
// Lambs, beef with Steers, a crop on "Home Block") with a second block of
// another size and a supplement, on the program's single objects.
class TLiteFarmTest : public TShellTest
{
protected:
    TLiteFarmTest()
    {
        Clock.AdvanceSeconds(1);
        ForgetSteps();
        Farm = FarmData().AddFarm();
        FillSampleFarm(*Farm);
        Plan = Farm->Plans().Plans(0);
        TBlockList& blocks = Plan->Blocks();
        blocks.Blocks(0)->Paddocks().SetArea(100);
        TBlock* second = blocks.AddItem();
        second->SetName(QStringLiteral("Back Block"));
        second->SetPasture(Farm->Pastures().Pasture(0));
        second->Paddocks().SetArea(300);
        Sheep = Plan->Enterprises().Enterprises(0);
        Ewes = Sheep->Mobs().Mobs(0);
        Lambs = Sheep->Mobs().Mobs(1);
        Steers = Plan->Enterprises().Enterprises(1)->Mobs().Mobs(0);
        Ewes->Events().Initial().SetBaseNumber(400);
        Ewes->Events().Initial().Adult().SetLiveWt(60);
        Steers->Events().Initial().SetBaseNumber(50);
        Steers->Events().Initial().Adult().SetLiveWt(300);
        Supp = Plan->Supps().FindOrCreateByFeed(Farm->Feeds().Feeds(0));
        Farm->SetSaved(true);
        ForgetSteps();
    }
    ~TLiteFarmTest() override { ForgetSteps(); }

    static void ForgetSteps() { UndoLog.Purge(std::numeric_limits<TDateTime>::max()); }

    // The grid model of the plan with every group shown.
    void ShowAll(TLiteData& Data)
    {
        Data.SetPlan(Plan);
        Data.Rebuild();
        for (int i = 0; i < Data.Count(); ++i)
            Data.Groups(i)->SetSelected(true);
    }

    // Undo goes back by time: the farm is made before the first step.
    TManualClock Clock;
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
    TEnterprise* Sheep = nullptr;
    TMob* Ewes = nullptr;
    TMob* Lambs = nullptr;
    TMob* Steers = nullptr;
    TSupplement* Supp = nullptr;
};

// Types into a field of a shown window as the user does: a click on it,
// everything in it selected, then each key to the widget with the focus,
// which is still the field.
inline void TypeKeysInto(QLineEdit& Field, const QString& Text)
{
    QTest::mouseClick(&Field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), &Field) << Field.objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : Text) {
        ASSERT_EQ(QApplication::focusWidget(), &Field) << Field.objectName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
    ASSERT_EQ(QApplication::focusWidget(), &Field) << Field.objectName().toStdString();
}

// An entry of a drop-down list chosen, as a click on it chooses it.
inline void ChooseEntry(QComboBox& List, const QString& Text)
{
    const int entry = List.findText(Text);
    ASSERT_GE(entry, 0) << Text.toStdString();
    List.setCurrentIndex(entry);
    emit List.activated(entry);
}

// An entry of a list chosen, as a click on it chooses it.
inline void ChooseEntry(TListPanel& List, const QString& Text)
{
    const int entry = static_cast<int>(List.Items().indexOf(Text));
    ASSERT_GE(entry, 0) << Text.toStdString() << " in " << List.Items().join(QLatin1Char('|')).toStdString();
    List.SetItemIndex(entry);
    List.Validate();
}

// Clicks, as the user does, the top-level node of a tree whose text begins
// with Text (leading blanks aside), scrolled into sight first.
inline void ClickTreeNode(QTreeWidget& Tree, const QString& Text, Qt::MouseButton Button = Qt::LeftButton)
{
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Tree.topLevelItem(i);
        if (!item->text(0).trimmed().startsWith(Text))
            continue;
        Tree.scrollToItem(item);
        const QRect r = Tree.visualItemRect(item);
        ASSERT_TRUE(r.isValid()) << Text.toStdString() << " is not shown";
        QTest::mouseClick(Tree.viewport(), Button, Qt::NoModifier, r.center());
        return;
    }
    FAIL() << Text.toStdString() << " is not a node";
}

#include <QFile>
#include <QTextStream>

// The lines of a section of the golden data dump, split at commas, with
// the heading lines that follow its caption left out.
inline QList<QStringList> DumpSection(const QString& Caption, int HeaderLines)
{
    QFile file(QStringLiteral(RUVELO_GOLDEN_DUMP));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QList<QStringList> rows;
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line == QStringLiteral("*** %1 ***").arg(Caption)) {
            inSection = true;
            for (int i = 0; i < HeaderLines; ++i)
                in.readLine();
            continue;
        }
        if (!inSection)
            continue;
        if (line.trimmed().isEmpty())
            break;
        QStringList fields = line.split(QLatin1Char(','));
        fields[0] = fields[0].trimmed();
        rows << fields;
    }
    return rows;
}
