// Names typed in the full edition with blanks around them, in the name
// fields of the farm, an enterprise, a crop and a feed and in the tree: each
// is stored as it reads, without the blanks, and the field or node then
// reads the name kept. A blank name in the tree leaves the object its own.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/StringPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/FrameDisplay.h"

#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace {

class TypedNames : public TSampleWindowTest
{
protected:
    static TFarm& Farm() { return *FarmData().Farms().Farms(0); }
    static TPlan& Plan() { return *Farm().Plans().ActualOrPlan(); }
    // A crop of the first block, sown in the second month shown, for 90
    // days on 10 ha.
    TCrop* AddCrop()
    {
        TBlock* block = Plan().Blocks().Blocks(0);
        TCrop* crop = block->Crops().AddCrop(Farm().Feeds().Feeds(0));
        crop->SetDate1(Farm().Cal()->Display().StartDate() + 31);
        crop->SetDate2(crop->Date1() + 89);
        crop->SetArea(10);
        Window->RefreshTree();
        SettleChanges();
        return crop;
    }
    // The name field of the view shown: the one showing Name.
    TStringPanel* NameField(const QString& Name) const
    {
        QWidget* view = Window->FrameDisplay();
        if (!view)
            return nullptr;
        // The field class declares no meta-object of its own, so it is
        // told apart by its type.
        for (QWidget* widget : view->findChildren<QWidget*>())
            if (auto* field = dynamic_cast<TStringPanel*>(widget);
                field && field->isVisible() && field->Text() == Name)
                return field;
        return nullptr;
    }
    // The node chosen, the view shown and the name typed over the one its
    // field shows, as the user types it: the field clicked, its text
    // selected, the keys, Tab. The field's text after.
    QString TypeName(TUndoObject* Node, const QString& View, const QString& Name, const QString& Typed)
    {
        Select(Window->NodeOf(Node));
        // The list counts what some views hold: "Crops (1)".
        const QStringList views = ViewList();
        const auto view = std::find_if(views.begin(), views.end(),
                                       [&View](const QString& Caption) { return Caption.startsWith(View); });
        EXPECT_NE(view, views.end()) << "no view " << View.toStdString();
        if (view == views.end())
            return {};
        Choose(*view);
        SettleChanges();
        TStringPanel* field = NameField(Name);
        EXPECT_NE(field, nullptr) << "no field shows " << Name.toStdString();
        if (!field)
            return {};
        QLineEdit* edit = field->Editor();
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        Press(Qt::Key_A, Qt::ControlModifier);
        TypeInto(edit, Typed);
        Press(Qt::Key_Tab);
        SettleChanges();
        return field->Text();
    }
    // The node's text edited in place in the tree: typed over, Enter.
    void RenameInTree(TUndoObject* Object, const QString& Typed)
    {
        Select(Window->NodeOf(Object));
        Window->TreeView1()->editItem(Window->NodeOf(Object));
        auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, Typed);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([this] { return !Window->TreeView1()->viewport()->findChild<QLineEdit*>(); },
                            "the tree's editor to go"));
        SettleChanges();
    }
};

} // namespace

TEST_F(TypedNames, ANameFieldTakesTheNameAsItReads)
{
    Open(SampleFile());
    TCrop* crop = AddCrop();
    TFeed* feed = Farm().Feeds().Feeds(0);
    TEnterprise* enterprise = Plan().Enterprises().Enterprises(0);
    const struct
    {
        const char* What;
        TUndoObject* Node;
        const char* View;
        std::function<QString()> Name;
        QString Typed;
        QString Kept;
    } cases[] = {
        {"farm", &Farm(), "Properties", [] { return Farm().Name(); }, QStringLiteral(" Hill Station  "),
         QStringLiteral("Hill Station")},
        {"enterprise", enterprise, "Properties", [enterprise] { return enterprise->Name(); },
         QStringLiteral("Store Lambs "), QStringLiteral("Store Lambs")},
        {"crop", crop->Block(), "Crops", [crop] { return crop->Name(); }, QStringLiteral("  Winter Kale"),
         QStringLiteral("Winter Kale")},
        {"feed", &Farm(), "Crops & Feeds", [feed] { return feed->Name(); }, QStringLiteral(" Hay Bales "),
         QStringLiteral("Hay Bales")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString shown = TypeName(c.Node, QLatin1String(c.View), c.Name(), c.Typed);
        EXPECT_EQ(c.Name(), c.Kept) << "stored as it reads";
        EXPECT_EQ(shown, c.Kept) << "the field reads the name kept";
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(TypedNames, TheTreeTakesANameAsItReadsAndABlankOneNot)
{
    Open(SampleFile());
    TBlock* block = Plan().Blocks().Blocks(0);
    TEnterprise* enterprise = Plan().Enterprises().Enterprises(0);
    const struct
    {
        TStoreObject* Object;
        QString Typed;
        QString Kept;
    } cases[] = {
        {block, QStringLiteral(" Front Block "), QStringLiteral("Front Block")},
        {block, QStringLiteral("   "), QStringLiteral("Front Block")},
        {enterprise, QStringLiteral("Store Lambs  "), QStringLiteral("Store Lambs")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(("\"" + c.Typed + "\"").toStdString());
        RenameInTree(c.Object, c.Typed);
        EXPECT_EQ(c.Object->Name(), c.Kept);
        ASSERT_NE(Window->NodeOf(c.Object), nullptr);
        EXPECT_EQ(Window->NodeOf(c.Object)->text(0), c.Kept) << "the node reads the name kept";
    }
}
