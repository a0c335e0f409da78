#include "app/tests/monkey/Monkey.h"

#include "controls/FairReport.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/MateScan.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/SampleWithEverything.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "shell/dialogs/Scale.h"
#include "shell/dialogs/Settings.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/main/ObjectCommands.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/FrameCoverCalc.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrmMatedEwes.h"
#include "views/stock/FrmReproNum.h"
#include "views/stock/FrmScan.h"
#include "views/stock/FrmWeanNum.h"
#include "views/stock/FrmWeanWt.h"
#include "views/stock/StockViews.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The tree's node of a kind (and species for enterprises and mobs, and
// whether a mob is mixed-age), by its place in the tree, which reading the
// farm again keeps.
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
        name += QLatin1Char(' ') + QString::number(mob->Species()) +
                (mob->MixedAge() ? QStringLiteral(" MA") : QString());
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

// Types into everything of Root, and of every page of its tabbed panes in
// turn.
void TypeIntoPages(TMonkey& Monkey, const QString& Where, QWidget& Root, const QString& Class)
{
    Monkey.TypeIntoEverything(Where, Root, Class);
    for (QTabWidget* tabs : Root.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == tabs->currentIndex() && page == 0)
                continue;
            tabs->setCurrentIndex(page);
            Monkey.TypeIntoEverything(Where + QStringLiteral(" page ") + tabs->tabText(page),
                                      *tabs->widget(page),
                                      Class + QStringLiteral(" page ") + tabs->tabText(page));
        }
    }
}

// The first stock class of a species the New Mob menus offer.
int FirstClassOf(TSpecies Species)
{
    for (int i = 0; i < StockClassList.Count(); ++i)
        if (StockClassList.Items(i)->Species() == Species)
            return i;
    return -1;
}

// The program's sample farm with a supplement, a crop and an application of
// nitrogen besides, a deer enterprise with a mob, and a second scenario, so
// that their cells, views, editors and wizards are reached too; made once,
// and read again from its bytes for every view.
class MonkeyTest : public TMainWindowTest
{
protected:
    MonkeyTest()
    {
        std::unique_ptr<TFarm> farm = MakeSampleWithEverything();
        TPlan& plan = *farm->Plans().ActualOrPlan();
        TEnterprise* deer = AddNewEnterprise(plan, spDeer);
        if (const int hinds = FirstClassOf(spDeer); hinds >= 0)
            AddNewMob(*deer, nullptr, hinds)->Events().Initial().Adult().SetNumber(100);
        DuplicateObject(plan);
        TStream stream;
        farm->WriteStream(stream);
        Sample = stream.Data();
        // Short term starts the mobs from their steady state, a run of its
        // own: made once.
        farm->General().SetLongTerm(false);
        TStream shortTerm;
        farm->WriteStream(shortTerm);
        ShortTermSample = shortTerm.Data();
        RuveloPersist().SetAsBool(QStringLiteral("ShowExclusions"), true);
    }

    // The sample read again from its bytes as the only open farm (two with
    // Twice, the second under another name), with no history, as opening
    // it would leave it; in short term with ShortTerm.
    TFarm& Load(bool Twice = false, bool ShortTerm = false)
    {
        FarmData().CloseAll();
        TFarm* first = nullptr;
        for (int copy = 0; copy < (Twice ? 2 : 1); ++copy) {
            TFarm* farm = FarmData().AddFarm();
            TStream stream(ShortTerm ? ShortTermSample : Sample);
            farm->ReadStream(stream);
            farm->SetFileName(copy == 0 ? QStringLiteral("Standard Farm.rvx")
                                        : QStringLiteral("Second Farm.rvx"));
            if (copy > 0)
                farm->SetName(QStringLiteral("Second Farm"));
            farm->SetSaved(true);
            first = first ? first : farm;
        }
        FarmData().ResolveAllTransfers();
        ForgetSteps();
        Clock.AdvanceSeconds(1);
        return *first;
    }
    static TFarm* OpenFarm()
    {
        return FarmData().Farms().Count() > 0 ? FarmData().Farms().Farms(0) : nullptr;
    }
    TPlan& Plan() const { return *OpenFarm()->Plans().ActualOrPlan(); }
    TMob& Ewes() const { return *Plan().Enterprises().Enterprises(0)->Mobs().Mobs(0); }

    // A view of a node kind, by the caption that chooses it.
    struct TViewOfKind
    {
        TNodeKind Kind;
        QString Caption;
    };
    // A view class, with every node kind that offers it; or, for a class
    // no node offers (a part of another view, or a view other views open),
    // the object it is made by its name for.
    struct TClassViews
    {
        bool ShortTerm = false;
        QString Name;
        std::vector<TViewOfKind> Views;
        std::function<TUndoObject*()> Object = {};
    };
    // The registered view classes the tree's node kinds offer, with the
    // window started and every view registered: the long term's, then the
    // classes only short term offers. Each is typed into in one term: the
    // same class shows the same fields in both.
    std::vector<TClassViews> ViewClasses()
    {
        Start();
        RegisterStockViews(Window->ViewMap());
        RegisterPastureViews(Window->ViewMap());
        RegisterFarmViews(Window->ViewMap());
        std::vector<TClassViews> classes;
        for (const bool shortTerm : {false, true}) {
            Load(true, shortTerm);
            Window->RefreshTree();
            // One node of each kind.
            std::vector<TNodeKind> kinds;
            std::set<QString> seen;
            int index = 0;
            for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it, ++index)
                if (NodeObject(**it) && seen.insert(KindName(**it)).second)
                    kinds.push_back({KindName(**it), index});
            std::map<QString, std::vector<TViewOfKind>> term;
            for (const TNodeKind& kind : kinds) {
                QTreeWidgetItem* node = NodeAt(*Window->TreeView1(), kind.Index);
                if (!node) {
                    ADD_FAILURE() << "no node " << kind.Name.toStdString();
                    continue;
                }
                Show(NodeObject(*node));
                const QChar code = kind.Name.at(0);
                const bool mixedAgeLongTerm = !shortTerm && kind.Name.endsWith(QLatin1String(" MA"));
                for (int i = 0; i < Window->MenuPanel1()->Count(); ++i) {
                    const TMenuPanelItem* item = Window->MenuPanel1()->Items(i);
                    if (item->Style() != isNormal || !item->Enabled())
                        continue;
                    const QString name =
                        TViewMap::ClassName(ViewCaptionKey(item->Caption()), code, mixedAgeLongTerm);
                    if (!name.isEmpty() && Window->ViewMap().IsRegistered(name))
                        term[name].push_back({kind, item->Caption()});
                }
            }
            for (auto& [name, views] : term)
                if (std::none_of(classes.begin(), classes.end(),
                                 [&name = name](const TClassViews& Class) { return Class.Name == name; }))
                    classes.push_back({shortTerm, name, std::move(views)});
        }
        const auto farm = [] { return static_cast<TUndoObject*>(OpenFarm()); };
        const auto plan = [this] { return static_cast<TUndoObject*>(&Plan()); };
        const auto ewes = [this] { return static_cast<TUndoObject*>(&Ewes()); };
        const std::pair<const char*, std::function<TUndoObject*()>> unoffered[] = {
            {"TFrameFarmOpex", farm},
            {"TFrameFarmProfitability", farm},
            {"TFrameUtilisations", farm},
            {"TFrameFeed", [] { return static_cast<TUndoObject*>(OpenFarm()->Feeds().Feeds(0)); }},
            {"TFramePastureType",
             [] { return static_cast<TUndoObject*>(OpenFarm()->Pastures().Pasture(0)); }},
            {"TFrameOpex", plan},
            {"TFramePrices", plan},
            {"TFrameFarmStockByMob", plan},
            {"TFramePurchases", plan},
            {"TFrameNitrogenProperties",
             [this] { return static_cast<TUndoObject*>(Plan().Blocks().Blocks(0)->Nitrogen().Nitrogen(0)); }},
            {"TFrameNumbers2", ewes},
            {"TFrameMobProfile", ewes}};
        for (const auto& [name, object] : unoffered)
            classes.push_back({false, QLatin1String(name), {}, object});
        return classes;
    }

    // The view shown in the window, refreshed as the window refreshes it
    // after a change.
    void RefreshShownView()
    {
        if (TFrameDisplay* frame = Window->FrameDisplay())
            frame->Refresh();
    }

    // Walks a wizard from page to page, typing into every page, until it
    // finishes, cannot go on, or has gone further than any wizard goes.
    // MakeValid puts back, before each page is left, what the page needs to
    // go on.
    void WalkWizard(TMonkey& Monkey, const QString& Where, TFrameLiteWizard& Wizard,
                    const std::function<void(TFrameLiteWizard&)>& MakeValid)
    {
        bool closed = false;
        Wizard.SetOnCloseBox([&closed](TViewFrame*) { closed = true; });
        // The mob wizard has a page for each group of young, and a number
        // weaned lowered adds a group.
        for (int page = 1; page <= 16 && !closed; ++page) {
            if (MakeValid)
                MakeValid(Wizard);
            Monkey.TypeIntoEverything(Where + QStringLiteral(" page %1").arg(page), Wizard,
                                      Where + QStringLiteral(" page %1").arg(page));
            if (MakeValid)
                MakeValid(Wizard);
            if (!Wizard.btnNext1()->isEnabled() || !Wizard.btnNext1()->isVisible()) {
                Monkey.Fault(Where, QStringLiteral("page %1 could not be left").arg(page));
                break;
            }
            // The events after the last message run, as they do before a
            // user's next click: until then a field that refused keeps the
            // page.
            QCoreApplication::processEvents();
            Wizard.btnNext1()->click();
        }
        if (!closed)
            Monkey.Fault(Where, QStringLiteral("the wizard was not walked to its end"));
        Monkey.CheckResults(Where + QStringLiteral(" finished"));
    }

    // A wizard on the sample read afresh, given the object Edited finds in
    // it, made ready by Prepare, walked through.
    template<class TWizard>
    void Walk(TMonkey& Monkey, const QString& Where, const std::function<TStoreObject*()>& Edited,
              const std::function<void(TWizard&)>& Prepare, const std::function<void(TWizard&)>& MakeValid)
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
        WalkWizard(Monkey, Where, *wizard, [&MakeValid](TFrameLiteWizard& Wizard) {
            if (MakeValid)
                MakeValid(static_cast<TWizard&>(Wizard));
        });
    }

    // Reports what the monkey reached and found, one fault a line.
    static void Report(const TMonkey& Monkey)
    {
        std::cout << Monkey.Coverage().toStdString() << std::endl;
        EXPECT_TRUE(Monkey.Faults().isEmpty()) << Monkey.Faults().join(QLatin1Char('\n')).toStdString();
    }

    TManualClock Clock;
    QByteArray Sample;
    QByteArray ShortTermSample;
};

// A text typed as the user types it and the field left: what a wizard's
// step needs to go on.
void Enter(QLineEdit& Edit, const QString& Text)
{
    Edit.setText(Text);
    emit Edit.textEdited(Text);
    emit Edit.editingFinished();
}

} // namespace

// Every view class of the view map, on every kind of node of the sample
// farm that offers it (two farms open, so the all-farms node too; a deer
// mob, a second scenario, the farm's exclusions; long term, and short term
// for the classes only it shows, the second mating view among them).
TEST_F(MonkeyTest, EveryViewClassIsReachedOnTheNodeKindsThatOfferIt)
{
    const std::vector<TClassViews> classes = ViewClasses();
    std::set<QString> names;
    for (const TClassViews& views : classes) {
        EXPECT_TRUE(names.insert(views.Name).second) << views.Name.toStdString() << " is typed into once";
        EXPECT_TRUE(!views.Views.empty() || views.Object) << views.Name.toStdString();
        EXPECT_TRUE(Window->ViewMap().IsRegistered(views.Name)) << views.Name.toStdString();
    }
    QStringList unreached;
    for (const QString& name : Window->ViewMap().Names())
        if (!names.count(name))
            unreached << name;
    EXPECT_TRUE(unreached.isEmpty()) << "no node offers "
                                     << unreached.join(QStringLiteral(", ")).toStdString();
    for (const char* reached : {"TFrameMating", "TFrameMatings", "TFrameFarmExclusions",
                                "TFrameMobProperties", "TFrameSupplements", "TFrameCompareProfitability"})
        EXPECT_TRUE(names.count(QLatin1String(reached))) << reached;
}

// The views are typed into in shards, one test each, which the test command
// runs side by side (the build says how many): the class of each view by its
// place in ViewClasses.
constexpr int ViewShards = MONKEY_VIEW_SHARDS;

class MonkeyViews : public MonkeyTest, public testing::WithParamInterface<int>
{};

// Each view class of the shard, on every kind of node that offers it and on
// every page of its tabs, has every number it can be given typed into its
// grids and fields.
TEST_P(MonkeyViews, EveryViewOfEveryNodeKindRefusesWhatItCannotKeep)
{
    const std::vector<TClassViews> classes = ViewClasses();
    TMonkey monkey(UI, &OpenFarm);
    monkey.SetRefresh([this] { RefreshShownView(); });
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < classes.size(); i += ViewShards) {
        const TClassViews& views = classes[i];
        Load(true, views.ShortTerm);
        Window->RefreshTree();
        if (views.Object) {
            TUndoObject* object = views.Object();
            ASSERT_NE(object, nullptr) << views.Name.toStdString();
            const std::unique_ptr<TViewFrame> made(Window->ViewMap().ClassOfName(views.Name).Create(nullptr));
            auto* frame = dynamic_cast<TFrameDisplay*>(made.get());
            ASSERT_NE(frame, nullptr) << views.Name.toStdString();
            frame->resize(1200, 800);
            frame->show();
            frame->SetSelObject(object);
            monkey.SetRefresh([frame] { frame->Refresh(); });
            TypeIntoPages(monkey, views.Name + QStringLiteral(" made by its name"), *frame, views.Name);
            monkey.SetRefresh([this] { RefreshShownView(); });
            ForgetSteps();
            continue;
        }
        for (const TViewOfKind& view : views.Views) {
            QTreeWidgetItem* node = NodeAt(*Window->TreeView1(), view.Kind.Index);
            ASSERT_NE(node, nullptr) << views.Name.toStdString();
            Show(NodeObject(*node));
            Choose(view.Caption);
            TFrameDisplay* frame = Window->FrameDisplay();
            ASSERT_NE(frame, nullptr) << views.Name.toStdString();
            TypeIntoPages(monkey, views.Name + QStringLiteral(" on ") + view.Kind.Name, *frame, views.Name);
            // The steps of one view are not undone by the next.
            ForgetSteps();
        }
    }
    Report(monkey);
}

INSTANTIATE_TEST_SUITE_P(Shards, MonkeyViews, testing::Range(0, ViewShards));

// The editor of every kind of event, on the sample's breeding ewes: each
// kind the New menu adds, as it adds it, and then every other kind the
// list holds, the stages of a scanned mating among them.
TEST_F(MonkeyTest, TheEditorOfEveryEventKindRefusesWhatItCannotKeep)
{
    Start();
    RegisterStockViews(Window->ViewMap());
    TMonkey monkey(UI, &OpenFarm);
    Load(false, true);
    for (int i = 0; i < Ewes().Matings().Count(); ++i)
        Ewes().Matings().Matings(i)->Scan().SetScanned(true);
    Window->RefreshTree();
    Show(&Ewes());
    Choose(QStringLiteral("Events"));
    auto* events = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(events, nullptr);
    monkey.SetRefresh([events] { events->Refresh(); });
    std::set<QString> editors;
    const auto typeIntoEditor = [&](const QString& Event) {
        TFrameDisplay* editor = events->Editor();
        if (!editor)
            return;
        // The class's name without the length its mangled form starts with.
        const QString name =
            QString::fromLatin1(typeid(*editor).name()).remove(QRegularExpression(QStringLiteral("^[0-9]+")));
        if (!editors.insert(name).second)
            return;
        // A new event of no head has no weights or prices to type: it gets
        // a number first.
        if (auto* number = editor->findChild<TNumPanel*>(QStringLiteral("edtNumber"));
            number && number->Editable() && number->Value() == 0) {
            number->Editor()->setText(QStringLiteral("100"));
            number->Validate();
            events->Refresh();
        }
        if ((editor = events->Editor()))
            TypeIntoPages(monkey, QStringLiteral("editor of ") + Event, *editor,
                          QStringLiteral("editor ") + name);
    };
    for (const auto& [add, kind] : std::initializer_list<std::pair<void (TFrameEvents::*)(), const char*>>{
             {&TFrameEvents::NewPurchase, "a new purchase"},
             {&TFrameEvents::NewSale, "a new sale"},
             {&TFrameEvents::NewDeath, "a new death"},
             {&TFrameEvents::NewTransferIn, "a new transfer in"},
             {&TFrameEvents::NewTransferOut, "a new transfer out"},
             {&TFrameEvents::NewWeaning, "a new weaning"},
             {&TFrameEvents::NewShear, "a new shearing"},
             {&TFrameEvents::NewWeight, "a new weighing"},
             {&TFrameEvents::NewMgte, "a new treatment"},
             {&TFrameEvents::NewAdjust, "a new adjustment"},
             {&TFrameEvents::NewMating, "a new mating"}}) {
        (events->*add)();
        // The list and its editor follow the model at the refresh.
        events->Refresh();
        typeIntoEditor(QLatin1String(kind));
    }
    events->Refresh();
    for (int i = 0; i < events->MenuPanel1()->Count(); ++i) {
        TMenuPanelItem* item = events->MenuPanel1()->Items(i);
        if (item->Style() != isNormal)
            continue;
        item->SetSelected(true);
        typeIntoEditor(item->Caption());
    }
    for (const char* kind :
         {"TFramePurchase", "TFrameSale", "TFrameDeath", "TFrameTransferIn", "TFrameTransferOut",
          "TFrameWeanIn", "TFrameShear", "TFrameScanEvent", "TFrameMateEvent", "TFrameWeight"})
        EXPECT_TRUE(editors.count(QLatin1String(kind))) << kind;
    Report(monkey);
}

// The dialogs that take numbers: scaling an enterprise and a block, the
// settings, a mating's numbers, and the numbers behind a percentage of
// young.
TEST_F(MonkeyTest, TheDialogsRefuseWhatTheyCannotKeep)
{
    TMonkey monkey(UI, &OpenFarm);
    Load(false, true);
    for (TStoreObject* object : std::initializer_list<TStoreObject*>{Plan().Enterprises().Enterprises(0),
                                                                     Plan().Blocks().Blocks(0)}) {
        // Each text on a dialog of its own, as the user opens it.
        TMonkey::TField field;
        field.Limits = KindLimits(qkScalePercent);
        field.Holds = true;
        monkey.Reached(QStringLiteral("TfrmScale"));
        std::unique_ptr<TfrmScale> dialog;
        field.Shown = [&dialog] { return dialog ? dialog->edtScale()->Text() : QString(); };
        monkey.TypeTexts(
            QStringLiteral("scale ") + object->Name(), field,
            [&](const QString& Text, const std::function<void()>& Ready) -> std::optional<QString> {
                dialog = std::make_unique<TfrmScale>();
                dialog->SetSelObject(object);
                dialog->FormShow();
                Ready();
                dialog->edtScale()->Editor()->setText(Text);
                dialog->btnOKClick();
                return dialog->edtScale()->Text();
            });
    }
    {
        TfrmSettings settings;
        settings.FillControls();
        settings.show();
        monkey.TypeIntoEverything(QStringLiteral("settings"), settings, QStringLiteral("TfrmSettings"));
    }
    Load(false, true);
    TMating* mating = nullptr;
    for (int i = 0; i < Ewes().Matings().Count() && !mating; ++i)
        mating = Ewes().Matings().Matings(i);
    ASSERT_NE(mating, nullptr) << "the sample's ewes are mated";
    const auto dialog = [&](auto Dialog, const char* Name) {
        Dialog->SetMating(mating);
        Dialog->show();
        monkey.TypeIntoEverything(QLatin1String(Name), *Dialog, QLatin1String(Name));
    };
    dialog(std::make_unique<TfrmScan>(), "TfrmScan");
    dialog(std::make_unique<TfrmWeanNum>(), "TfrmWeanNum");
    dialog(std::make_unique<TfrmWeanWt>(), "TfrmWeanWt");
    dialog(std::make_unique<TfrmMatedEwes>(), "TfrmMatedEwes");
    {
        // The percentage ellipsis of an event's pregnancy or lactation.
        TfrmReproNum repro;
        repro.SetPct(150.4F);
        repro.show();
        monkey.TypeIntoEverything(QStringLiteral("TfrmReproNum"), repro, QStringLiteral("TfrmReproNum"));
    }
    EXPECT_GT(monkey.TypedCount(), 150);
    Report(monkey);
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
        monkey.SetRefresh([&grid] { grid->RefreshGrid(); });
        monkey.Reached(QStringLiteral("TFrameRuveloLiteGrid"));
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
    monkey.SetRefresh([&calc] { calc->Refresh(); });
    monkey.TypeIntoEverything(QStringLiteral("cover calculator (average)"), *calc,
                              QStringLiteral("TFrameCoverCalc"));
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    calc->MethodValidate();
    monkey.TypeIntoGrid(QStringLiteral("cover calculator covers"), *calc->CoverGrid());
    calc->PageControl()->setCurrentIndex(calc->PageControl()->indexOf(calc->PaddockGrid()->parentWidget()));
    monkey.TypeIntoGrid(QStringLiteral("cover calculator paddocks"), *calc->PaddockGrid());
    monkey.SetRefresh({});
    calc.reset();
    monkey.CheckResults(QStringLiteral("cover calculator closed"));
    EXPECT_GT(monkey.TypedCount(), 800);
    Report(monkey);
}

// Every Lite wizard, new and edit, page by page to its last, on the sample.
TEST_F(MonkeyTest, TheLiteWizardsRefuseWhatTheyCannotKeep)
{
    TMonkey monkey(UI, &OpenFarm);
    const auto mob = [this] { return &Ewes(); };
    const auto crop = [this] { return Plan().Blocks().Blocks(0)->Crops().Crops(0); };
    const auto supp = [this] { return Plan().Supps().Supps(0); };
    const auto block = [this] { return Plan().Blocks().Blocks(0); };
    const std::function<void(TFrameNewMob&)> hoggets = [](TFrameNewMob& Wizard) {
        // A class whose start weight its mature weight bounds.
        QComboBox& classes = *Wizard.edtStockClass();
        const int entry = classes.findText(QStringLiteral("Ewe Hoggets"));
        ASSERT_GE(entry, 0);
        classes.setCurrentIndex(entry);
        emit classes.activated(entry);
    };
    const auto numbers = [](TFrameLiteMobWizard& Wizard) {
        // The numbers page goes on with a number and a weight.
        if (Wizard.edtStartNum()->isVisible())
            Enter(*Wizard.edtStartNum(), QStringLiteral("100"));
        if (Wizard.edtStartWt()->isVisible())
            Enter(*Wizard.edtStartWt(), QStringLiteral("30"));
        if (Wizard.edtName()->isVisible() && Wizard.edtName()->text().isEmpty())
            Enter(*Wizard.edtName(), QStringLiteral("Hoggets"));
    };
    Walk<TFrameNewMob>(monkey, QStringLiteral("new mob"), {}, hoggets, numbers);
    Walk<TFrameEditMob>(monkey, QStringLiteral("edit mob"), mob, {}, numbers);
    const auto cropPage = [](TFrameLiteCropWizard& Wizard) {
        if (Wizard.edtName()->isVisible() && Wizard.edtName()->text().isEmpty())
            Enter(*Wizard.edtName(), QStringLiteral("Turnips"));
        if (Wizard.edtArea()->isVisible())
            Enter(*Wizard.edtArea(), QStringLiteral("10"));
    };
    Walk<TFrameNewCrop>(monkey, QStringLiteral("new crop"), {}, {}, cropPage);
    Walk<TFrameEditCrop>(monkey, QStringLiteral("edit crop"), crop, {}, cropPage);
    const auto suppPage = [](TFrameLiteSuppWizard& Wizard) {
        if (!Wizard.edtUnitSize()->isVisible())
            return;
        if (Wizard.edtFeedName()->isEnabled() && Wizard.edtFeedName()->text().isEmpty())
            Enter(*Wizard.edtFeedName(), QStringLiteral("Baleage"));
        if (Wizard.edtUnits()->isEnabled() && Wizard.edtUnits()->text().isEmpty())
            Enter(*Wizard.edtUnits(), QStringLiteral("bales"));
        for (QLineEdit* figure : {Wizard.edtUnitSize(), Wizard.edtDM(), Wizard.edtMD()})
            if (figure->isEnabled())
                Enter(*figure, QStringLiteral("10"));
    };
    Walk<TFrameNewSupp>(monkey, QStringLiteral("new supplement"), {}, {}, suppPage);
    Walk<TFrameEditSupp>(monkey, QStringLiteral("edit supplement"), supp, {}, suppPage);
    const auto blockPage = [](TFrameLiteBlockWizard& Wizard) {
        if (Wizard.edtName()->isVisible() && Wizard.edtName()->text().isEmpty())
            Enter(*Wizard.edtName(), QStringLiteral("Creek"));
        if (Wizard.edtArea()->isVisible())
            Enter(*Wizard.edtArea(), QStringLiteral("40"));
    };
    Walk<TFrameNewBlock>(monkey, QStringLiteral("new block"), {}, {}, blockPage);
    Walk<TFrameEditBlock>(monkey, QStringLiteral("edit block"), block, {}, blockPage);
    const auto farmPage = [](TFrameLiteFarmWizard& Wizard) {
        if (Wizard.edtName()->text().isEmpty())
            Enter(*Wizard.edtName(), QStringLiteral("Hill Farm"));
    };
    Walk<TFrameEditFarm>(monkey, QStringLiteral("edit farm"), {}, {}, farmPage);
    Walk<TFrameNewFarm>(monkey, QStringLiteral("new farm"), {}, {}, farmPage);
    EXPECT_GT(monkey.TypedCount(), 300);
    Report(monkey);
}
