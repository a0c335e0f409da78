#include "app/tests/monkey/Monkey.h"

#include "controls/FairReport.h"
#include "controls/fields/ListPanel.h"
#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/standard/StandardSample.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/FrameCoverCalc.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Walks a wizard from page to page, typing into every page, until it
// finishes, cannot go on, or has gone further than any wizard goes.
void WalkWizard(TMonkey& Monkey, const QString& Where, TFrameLiteWizard& Wizard)
{
    bool closed = false;
    Wizard.SetOnCloseBox([&closed](TViewFrame*) { closed = true; });
    for (int page = 1; page <= 6 && !closed; ++page) {
        Monkey.TypeIntoEverything(Where + QStringLiteral(" page %1").arg(page), Wizard);
        if (!Wizard.btnNext1()->isEnabled() || !Wizard.btnNext1()->isVisible())
            break;
        Wizard.btnNext1()->click();
    }
    Monkey.CheckResults(Where + QStringLiteral(" finished"));
}

// The program's sample farm with a supplement, a crop and an application of
// nitrogen besides, so that their cells, views and wizards are reached too;
// made once, and read again from its bytes for every view.
class MonkeyTest : public TMainWindowTest
{
protected:
    MonkeyTest()
    {
        std::unique_ptr<TFarm> farm = MakeStandardSampleFarm();
        TPlan& plan = *farm->Plans().ActualOrPlan();
        // Fed out in the third month: an empty supplement is not saved.
        TSupplement* supp = plan.Supps().FindOrCreateByFeed(farm->Feeds().Feeds(0));
        supp->SetFedOut(AddMonthsToCode(farm->Cal()->Run().Start1Code(), 2), false, 1000);
        TBlock& block = *plan.Blocks().Blocks(0);
        TCrop* crop = block.Crops().AddItem();
        const TDateTime start = farm->Cal()->Run().StartDate();
        crop->SetDate1(IncMonth(start, 2));
        crop->SetDate2(IncMonth(start, 5));
        TNitrogen* nitrogen = block.Nitrogen().AddItem();
        nitrogen->SetArea(50);
        nitrogen->SetRate(30);
        TStream stream;
        farm->WriteStream(stream);
        Sample = stream.Data();
    }

    // The sample read again from its bytes as the only open farm, with no
    // history, as opening it would leave it.
    TFarm& Load()
    {
        FarmData().CloseAll();
        TFarm* farm = FarmData().AddFarm();
        TStream stream(Sample);
        farm->ReadStream(stream);
        farm->SetFileName(QStringLiteral("Standard Farm.rvx"));
        FarmData().ResolveAllTransfers();
        farm->SetSaved(true);
        ForgetSteps();
        Clock.AdvanceSeconds(1);
        return *farm;
    }
    static TFarm* OpenFarm()
    {
        return FarmData().Farms().Count() > 0 ? FarmData().Farms().Farms(0) : nullptr;
    }
    TPlan& Plan() const { return *OpenFarm()->Plans().ActualOrPlan(); }

    // A wizard on the sample read afresh, given the object Edited finds in
    // it, made ready by Prepare, walked through.
    template<class TWizard>
    void Walk(TMonkey& Monkey, const QString& Where, const std::function<TStoreObject*()>& Edited = {},
              const std::function<void(TWizard&)>& Prepare = {})
    {
        TFarm& farm = Load();
        TStoreObject* edited = Edited ? Edited() : nullptr;
        auto wizard = std::make_unique<TWizard>();
        wizard->resize(TFrameLiteWizard::WizardSize, TFrameLiteWizard::WizardSize);
        wizard->SetSelObject(&farm);
        if (edited)
            wizard->SetSubObject(edited);
        wizard->show();
        if (Prepare)
            Prepare(*wizard);
        WalkWizard(Monkey, Where, *wizard);
    }

    // Reports what the monkey found, one fault a line.
    static void ExpectNoFaults(const TMonkey& Monkey)
    {
        EXPECT_TRUE(Monkey.Faults().isEmpty()) << Monkey.Faults().join(QLatin1Char('\n')).toStdString();
    }

    TManualClock Clock;
    QByteArray Sample;
};

// The tree's node of a kind (and species for enterprises and mobs), by its
// place in the tree, which reading the farm again keeps.
struct TNodeKind
{
    QString Name;
    int Index = 0;
};

TUndoObject* NodeObject(const QTreeWidgetItem& Node)
{
    return reinterpret_cast<TUndoObject*>(Node.data(0, trObject).value<quintptr>());
}

QString KindName(const QTreeWidgetItem& Node)
{
    const QChar kind(static_cast<char16_t>(Node.data(0, trKind).toInt()));
    const TUndoObject* object = NodeObject(Node);
    QString name(kind);
    if (const auto* mob = dynamic_cast<const TMob*>(object))
        name += QLatin1Char(' ') + QString::number(mob->Species());
    else if (const auto* enterprise = dynamic_cast<const TEnterprise*>(object))
        name += QLatin1Char(' ') + QString::number(enterprise->Species());
    return name;
}

QTreeWidgetItem* NodeAt(QTreeWidget& Tree, int Index)
{
    int i = 0;
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it, ++i)
        if (i == Index)
            return *it;
    return nullptr;
}

} // namespace

// Every view class of the view map, on every kind of node of the sample
// farm that offers it, has every number it can be given typed into its
// grids and fields.
TEST_F(MonkeyTest, EveryViewOfEveryNodeKindRefusesWhatItCannotKeep)
{
    Start();
    RegisterStockViews(Window->ViewMap());
    RegisterPastureViews(Window->ViewMap());
    RegisterFarmViews(Window->ViewMap());
    Load();
    Window->RefreshTree();

    // One node of each kind, and each node kind's views by class.
    std::vector<TNodeKind> kinds;
    {
        std::set<QString> seen;
        int index = 0;
        for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it, ++index)
            if (NodeObject(**it) && seen.insert(KindName(**it)).second)
                kinds.push_back({KindName(**it), index});
    }
    struct TViewOfKind
    {
        const TNodeKind* Kind;
        QString Caption;
    };
    std::map<QString, std::vector<TViewOfKind>> classes;
    for (const TNodeKind& kind : kinds) {
        QTreeWidgetItem* node = NodeAt(*Window->TreeView1(), kind.Index);
        ASSERT_NE(node, nullptr);
        Show(NodeObject(*node));
        const QChar code = kind.Name.at(0);
        for (int i = 0; i < Window->MenuPanel1()->Count(); ++i) {
            const TMenuPanelItem* item = Window->MenuPanel1()->Items(i);
            if (item->Style() != isNormal || !item->Enabled())
                continue;
            const QString name = TViewMap::ClassName(ViewCaptionKey(item->Caption()), code);
            if (!name.isEmpty() && Window->ViewMap().IsRegistered(name))
                classes[name].push_back({&kind, item->Caption()});
        }
    }
    ASSERT_FALSE(classes.empty());

    TMonkey monkey(UI, &OpenFarm);
    for (const auto& [name, views] : classes) {
        Load();
        Window->RefreshTree();
        for (const TViewOfKind& view : views) {
            QTreeWidgetItem* node = NodeAt(*Window->TreeView1(), view.Kind->Index);
            ASSERT_NE(node, nullptr) << name.toStdString();
            Show(NodeObject(*node));
            Choose(view.Caption);
            TFrameDisplay* frame = Window->FrameDisplay();
            ASSERT_NE(frame, nullptr) << name.toStdString();
            monkey.TypeIntoEverything(name + QStringLiteral(" on ") + view.Kind->Name, *frame);
        }
    }
    // Some 260 fields, every text typed into each.
    EXPECT_GT(monkey.TypedCount(), 1500);
    ExpectNoFaults(monkey);
}

// The Lite edition's home grid with every group and row shown, and the cover
// calculator on a paddock of its own.
TEST_F(MonkeyTest, TheLiteGridAndTheCoverCalculatorRefuseWhatTheyCannotKeep)
{
    TMonkey monkey(UI, &OpenFarm);
    TFarm& farm = Load();
    {
        auto grid = std::make_unique<TFrameRuveloLiteGrid>();
        grid->resize(1400, 900);
        grid->show();
        grid->SetSelObject(&farm);
        TLiteData& data = grid->GridData();
        data.SetShowGains(true);
        data.SetShowIntake(true);
        data.Rebuild();
        for (int i = 0; i < data.Count(); ++i)
            data.Groups(i)->SetSelected(true);
        grid->RefreshGrid();
        monkey.TypeIntoGrid(QStringLiteral("Lite grid"), *grid->FairReport());
    }

    Load();
    TCoverData& cover = Plan().Cover();
    TMasterPaddock* paddock = cover.Paddocks().AddItem();
    paddock->SetName(QStringLiteral("North"));
    paddock->SetArea(20);
    auto calc = std::make_unique<TFrameCoverCalc>();
    calc->SetCover(&cover);
    const TDateTime start = OpenFarm()->Cal()->Run().StartDate();
    const TDateParts month = DecodeDateParts(IncMonth(start, 1));
    calc->SetYear(month.Year);
    calc->SetMonth(month.Month);
    calc->resize(600, 700);
    calc->show();
    calc->FormShow();
    monkey.TypeIntoEverything(QStringLiteral("cover calculator (average)"), *calc);
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    calc->MethodValidate();
    monkey.TypeIntoGrid(QStringLiteral("cover calculator covers"), *calc->CoverGrid());
    calc->PageControl()->setCurrentIndex(calc->PageControl()->indexOf(calc->PaddockGrid()->parentWidget()));
    monkey.TypeIntoGrid(QStringLiteral("cover calculator paddocks"), *calc->PaddockGrid());
    calc.reset();
    monkey.CheckResults(QStringLiteral("cover calculator closed"));
    EXPECT_GT(monkey.TypedCount(), 800);
    ExpectNoFaults(monkey);
}

// Every Lite wizard, new and edit, page by page, on the sample.
TEST_F(MonkeyTest, TheLiteWizardsRefuseWhatTheyCannotKeep)
{
    TMonkey monkey(UI, &OpenFarm);
    const auto mob = [this] { return Plan().Enterprises().Enterprises(0)->Mobs().Mobs(0); };
    const auto crop = [this] { return Plan().Blocks().Blocks(0)->Crops().Crops(0); };
    const auto supp = [this] { return Plan().Supps().Supps(0); };
    const auto block = [this] { return Plan().Blocks().Blocks(0); };
    Walk<TFrameNewMob>(monkey, QStringLiteral("new mob"), {}, [](TFrameNewMob& Wizard) {
        // A class whose start weight its mature weight bounds.
        QComboBox& classes = *Wizard.edtStockClass();
        const int entry = classes.findText(QStringLiteral("Ewe Hoggets"));
        ASSERT_GE(entry, 0);
        classes.setCurrentIndex(entry);
        emit classes.activated(entry);
    });
    Walk<TFrameEditMob>(monkey, QStringLiteral("edit mob"), mob);
    Walk<TFrameNewCrop>(monkey, QStringLiteral("new crop"));
    Walk<TFrameEditCrop>(monkey, QStringLiteral("edit crop"), crop);
    Walk<TFrameNewSupp>(monkey, QStringLiteral("new supplement"));
    Walk<TFrameEditSupp>(monkey, QStringLiteral("edit supplement"), supp);
    Walk<TFrameNewBlock>(monkey, QStringLiteral("new block"));
    Walk<TFrameEditBlock>(monkey, QStringLiteral("edit block"), block);
    Walk<TFrameEditFarm>(monkey, QStringLiteral("edit farm"));
    Walk<TFrameNewFarm>(monkey, QStringLiteral("new farm"));
    EXPECT_GT(monkey.TypedCount(), 300);
    ExpectNoFaults(monkey);
}
