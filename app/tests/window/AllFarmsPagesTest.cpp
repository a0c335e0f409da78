// A Ctrl+click on "All Farms" docks the page of the view shown, for all
// farms: a property page has no object of its kind there, so it shows
// nothing and takes nothing a user types into it.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/EditPanel.h"
#include "core/stream/Stream.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "shell/frames/FrameProperties.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/ProgramGlobals.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

// The full edition's sample open twice, as East and West.
class AllFarmsPages : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        const QString east = Copy(QStringLiteral("East"));
        const QString west = Copy(QStringLiteral("West"));
        Open(east);
        Dialogs.Answers = {west};
        Command("btnAdd")->trigger();
        SettleChanges();
        ASSERT_EQ(FarmData().Farms().Count(), 2) << Messages().join(QLatin1Char('|')).toStdString();
    }

    QString Copy(const QString& Name) const
    {
        const QString path = FarmFolder() + QLatin1Char('/') + Name + QStringLiteral(".rvx");
        EXPECT_TRUE(QFile::copy(SampleFile(), path));
        return path;
    }
    // Every open farm as its next Save would write it.
    static std::vector<QByteArray> EveryFarmBytes()
    {
        std::vector<QByteArray> farms;
        for (int i = 0; i < FarmData().Farms().Count(); ++i) {
            TStream stream;
            FarmData().Farms().Farms(i)->WriteStream(stream);
            farms.push_back(stream.Data());
        }
        return farms;
    }
    // A click on the object's node in the tree, with the keys given held.
    void Click(TUndoObject* Object, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        QTreeWidgetItem* node = Window->NodeOf(Object);
        ASSERT_NE(node, nullptr);
        QTreeWidget& tree = *Window->TreeView1();
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Keys, tree.visualItemRect(node).center());
        SettleChanges();
    }
    // The fields on a page's card (the fields are widgets of no meta-object
    // of their own, so a cast tells them).
    static std::vector<TEditPanel*> FieldsOf(const TFrameProperties& Page)
    {
        std::vector<TEditPanel*> fields;
        for (QWidget* widget : Page.PanelFront()->findChildren<QWidget*>())
            if (auto* field = dynamic_cast<TEditPanel*>(widget))
                fields.push_back(field);
        return fields;
    }
    // A click on a field's box, where a user types.
    static void ClickInto(TEditPanel& Field)
    {
        const QPoint point(Field.width() - 20, Field.height() / 2);
        QWidget* target = Field.childAt(point);
        QTest::mouseClick(target ? target : &Field, Qt::LeftButton, Qt::NoModifier,
                          target ? target->mapFrom(&Field, point) : point);
    }
};

} // namespace

TEST_F(AllFarmsPages, APropertyPageForAllFarmsShowsNothingAndTakesNothing)
{
    TFarm* east = FarmData().Farms().Farms(0);
    TPlan* plan = east->Plans().ActualOrPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_GT(plan->Blocks().Count(), 0);
    ASSERT_GT(plan->Enterprises().Count(), 0);
    TEnterprise* enterprise = plan->Enterprises().Enterprises(0);
    ASSERT_GT(enterprise->Mobs().Count(), 0);
    const struct
    {
        const char* Kind;
        TUndoObject* Object;
    } cases[] = {{"farm", east},
                 {"scenario", plan},
                 {"block", plan->Blocks().Blocks(0)},
                 {"enterprise", enterprise},
                 {"mob", enterprise->Mobs().Mobs(0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        Click(c.Object);
        Choose(QStringLiteral("Properties"));
        SettleChanges();
        const std::vector<QByteArray> before = EveryFarmBytes();
        const int steps = UndoLog.RatifiedCount();

        Click(&FarmData(), Qt::ControlModifier);
        EXPECT_EQ(Window->SelObject(), c.Object) << "the selection stays";
        ASSERT_EQ(PanelRegistry().Count(), 1);
        auto* page = dynamic_cast<TFrameProperties*>(PanelRegistry().Items(0)->Frame());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->SelObject(), &FarmData());
        EXPECT_TRUE(page->Caption().endsWith(QStringLiteral(" for All Farms")))
            << page->Caption().toStdString();
        std::vector<TEditPanel*> shown;
        for (TEditPanel* field : FieldsOf(*page))
            if (field->isVisibleTo(page))
                shown.push_back(field);
        ASSERT_FALSE(shown.empty());
        for (TEditPanel* field : shown) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_FALSE(field->Editable() && field->isEnabled());
            EXPECT_TRUE(field->Text().isEmpty()) << field->Text().toStdString();
        }
        for (QAbstractButton* button : page->PanelFront()->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(page)) {
                EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
            }
        }

        // A user clicks into the first field and types a figure.
        TEditPanel* first = shown.front();
        ClickInto(*first);
        for (const char key : {'5', '5'}) {
            ASSERT_TRUE(page->PanelFront()->isAncestorOf(first)) << "the field is still there";
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, key);
        }
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
        page->TidyUp();
        SettleChanges();
        EXPECT_TRUE(first->Text().isEmpty()) << first->Text().toStdString();
        EXPECT_EQ(EveryFarmBytes(), before) << "no farm changed";
        EXPECT_EQ(UndoLog.RatifiedCount(), steps);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        PanelRegistry().ClosePanel(page);
        SettleChanges();
    }

    // The window goes on: the main view shows the West farm's properties,
    // which take entries.
    TFarm* west = FarmData().Farms().Farms(1);
    Click(west);
    Choose(QStringLiteral("Properties"));
    SettleChanges();
    auto* main = dynamic_cast<TFrameProperties*>(Window->FrameDisplay());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->SelObject(), west);
    const std::vector<TEditPanel*> fields = FieldsOf(*main);
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                            [](const TEditPanel* Field) { return Field->Editable() && Field->isEnabled(); }));
}
