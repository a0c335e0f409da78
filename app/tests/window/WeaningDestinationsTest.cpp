// The mobs a mating's young are weaned into, chosen on the full edition's
// mating pages: no list offers a mob whose events carry the weaning (the
// mob that holds the dams on the wean date, through any ageing), and each
// mob offered, once chosen, takes the young. Young named into a mob that
// holds their dams, as an older file may have them, reach no mob: they are
// weaned off the farm, and the page and the weaning's editor say so.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/ListPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/StockPeriodList.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"
#include "views/stock/FrameTransferOut.h"
#include "views/stock/FrameWeanOut.h"
#include "views/stock/tests/EventsTesting.h"

#include <QLabel>
#include <QTreeWidget>

#include <set>
#include <vector>

namespace {

class WeaningDestinations : public TSampleWindowTest
{
protected:
    void SetUp() override { Open(SampleFile()); }

    static TPlan& Plan() { return *FarmData().Farms().Farms(0)->Plans().ActualOrPlan(); }
    static std::vector<TMob*> Mobs()
    {
        std::vector<TMob*> mobs;
        for (int e = 0; e < Plan().Enterprises().Count(); ++e) {
            TMobList& list = Plan().Enterprises().Enterprises(e)->Mobs();
            for (int m = 0; m < list.Count(); ++m)
                mobs.push_back(list.Mobs(m));
        }
        return mobs;
    }
    static TMob* MobNamed(const QString& Enterprise, const QString& Name)
    {
        for (TMob* mob : Mobs())
            if (mob->Enterprise()->Name() == Enterprise && mob->Name() == Name)
                return mob;
        ADD_FAILURE() << "no mob " << Name.toStdString();
        return nullptr;
    }
    // The weaning transfers the run made for the mating's young of one
    // sex, with the mob whose events carry each.
    static std::vector<std::pair<TMob*, TTransferOut*>> Weanings(const TMating* Mating, TSaleSource Sex)
    {
        std::vector<std::pair<TMob*, TTransferOut*>> found;
        for (TMob* mob : Mobs()) {
            mob->Periods().ForceRun(false);
            for (int i = 0; i < mob->Events().Count(); ++i) {
                auto* out = dynamic_cast<TTransferOut*>(mob->Events().Events(i));
                if (out && !out->IsNull() && out->Mating() == Mating && out->Source() == Sex)
                    found.emplace_back(mob, out);
            }
        }
        return found;
    }
    // The mobs whose events carry the mating's weaning.
    static std::set<TMob*> Carriers(const TMating* Mating)
    {
        std::set<TMob*> mobs;
        for (const TSaleSource sex : {dpsOffspringFemale, dpsOffspringMale})
            for (const auto& [mob, out] : Weanings(Mating, sex))
                mobs.insert(mob);
        return mobs;
    }

    // The mob's Mating view, chosen as the user chooses it: the number of
    // its pages (the tree's rows, or the one page of a mob whose year
    // repeats); 0 when the mob has none.
    int ShowMatings(TMob* Mob)
    {
        Select(Window->NodeOf(Mob));
        if (!ViewList().contains(QStringLiteral("Mating")))
            return 0;
        Choose(QStringLiteral("Mating"));
        SettleChanges();
        if (auto* view = dynamic_cast<TFrameMatings*>(Window->FrameDisplay()))
            return view->TreeView1()->topLevelItemCount();
        return dynamic_cast<TFrameMating*>(Window->FrameDisplay()) ? 1 : 0;
    }
    // The page of the tree's row, clicked as the user clicks it.
    TFrameMating* ShowEntry(int Row)
    {
        auto* view = dynamic_cast<TFrameMatings*>(Window->FrameDisplay());
        if (!view)
            return Page();
        QTreeWidget& tree = *view->TreeView1();
        QTreeWidgetItem* item = tree.topLevelItem(Row);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
        SettleChanges();
        return Page();
    }
    static TListPanel* List(TFrameMating& Page, bool Female)
    {
        return Female ? Page.FrameWean()->edtFemaleMob() : Page.FrameWean()->edtMaleMob();
    }
    // An entry of a list chosen, as a click on it chooses it.
    static void ChooseEntry(TListPanel& List, const QString& Text)
    {
        const int entry = static_cast<int>(List.Items().indexOf(Text));
        ASSERT_GE(entry, 0) << Text.toStdString();
        List.SetItemIndex(entry);
        List.Validate();
    }
    TFrameMating* Page() const
    {
        if (auto* view = dynamic_cast<TFrameMatings*>(Window->FrameDisplay()))
            return view->Page();
        return dynamic_cast<TFrameMating*>(Window->FrameDisplay());
    }
};

} // namespace

// Every mating page of every mob of the sample: neither list of young
// offers a mob whose events carry the mating's weaning, nor the mob the
// mating is recorded under; and each mob offered, chosen as the user
// chooses it, receives the young by a weaning that stays on the events of
// the mob that holds their dams. The 2-Year Heifers' page of the heifers
// mated a year back as 1-Year Heifers is one of the pages whose weaning the
// mob it is shown on carries.
TEST_F(WeaningDestinations, NoListOffersAMobThatHoldsTheDamsAndEveryMobOfferedTakesTheYoung)
{
    int pages = 0;
    int aged = 0;
    int chosen = 0;
    for (TMob* mob : Mobs()) {
        const QString where = mob->Enterprise()->Name() + QStringLiteral(" / ") + mob->Name();
        const int rows = ShowMatings(mob);
        for (int row = 0; row < rows; ++row) {
            TFrameMating* page = ShowEntry(row);
            ASSERT_NE(page, nullptr);
            const TMating* mating = page->Mating();
            if (!mating)
                continue;
            SCOPED_TRACE((where + QStringLiteral(": ") + page->Caption()).toStdString());
            std::set<TMob*> dams = Carriers(mating);
            if (dams.size() > 1 || (dams.size() == 1 && *dams.begin() != page->Mob()))
                ++aged;
            dams.insert(page->Mob());
            ++pages;
            for (const bool female : {true, false})
                for (TMob* holder : dams)
                    EXPECT_FALSE(List(*page, female)->Items().contains(holder->Name()))
                        << holder->Name().toStdString() << " offered in "
                        << List(*page, female)->Items().join(QLatin1Char('|')).toStdString();

            // Each mob offered, chosen: the young reach it, weaned from the
            // events of a mob that holds their dams. The choice is set back.
            for (const bool female : {true, false}) {
                const TSaleSource sex = female ? dpsOffspringFemale : dpsOffspringMale;
                if (Weanings(mating, sex).empty() || !List(*page, female)->isVisible())
                    continue;
                const QString kept = List(*page, female)->Text();
                for (const QString& item : List(*page, female)->Items()) {
                    if (item.startsWith(QLatin1Char('<')) || item == kept)
                        continue;
                    ChooseEntry(*List(*Page(), female), item);
                    SettleChanges();
                    ++chosen;
                    bool reached = false;
                    for (const auto& [from, out] : Weanings(mating, sex)) {
                        EXPECT_TRUE(dams.contains(from)) << from->Name().toStdString();
                        const auto* into = dynamic_cast<TMob*>(out->Dest().Mob().Target());
                        reached = reached || (into && into->Name() == item);
                    }
                    EXPECT_TRUE(reached) << item.toStdString() << " takes no young";
                    ChooseEntry(*List(*Page(), female), kept);
                    SettleChanges();
                    page = Page();
                    ASSERT_NE(page, nullptr);
                    ASSERT_EQ(page->Mating(), mating);
                }
            }
        }
    }
    EXPECT_GE(pages, 8);
    EXPECT_GE(aged, 2) << "pages whose weaning a mob the dams aged into carries";
    EXPECT_GE(chosen, 4);
}

// The heifers mated as 1-Year Heifers, named (as an older file may have
// them) to wean their heifer calves into 2-Year Heifers, the mob that holds
// them at weaning: the calves are weaned off the farm, not kept from the
// events; the page shows no such mob in its list and says where the calves
// go, the farm left as it holds them; and the weaning's editor says so.
TEST_F(WeaningDestinations, YoungNamedIntoTheMobThatHoldsTheirDamsAreWeanedToNoMobWithAWord)
{
    const QString enterprise = QStringLiteral("Breeding Cows - Breed Replacements");
    TMob* yearlings = MobNamed(enterprise, QStringLiteral("1-Year Heifers"));
    TMob* heifers = MobNamed(enterprise, QStringLiteral("2-Year Heifers"));
    ASSERT_TRUE(yearlings && heifers);
    const int rows = ShowMatings(heifers);
    TMating* mating = nullptr;
    for (int row = 0; row < rows && !mating; ++row) {
        TFrameMating* page = ShowEntry(row);
        ASSERT_NE(page, nullptr);
        if (page->Caption() == QStringLiteral("Mated Nov 11 as 1-Year Heifers"))
            mating = page->Mating();
    }
    ASSERT_NE(mating, nullptr) << "the heifers' page of their mating as yearlings";
    ASSERT_EQ(mating->Ancestor<TMob>(), yearlings);
    EXPECT_EQ(Carriers(mating), std::set<TMob*>{heifers}) << "the 2-Year Heifers' events carry the weaning";
    EXPECT_FALSE(List(*Page(), true)->Items().contains(heifers->Name()));
    ASSERT_NE(mating->Wean().MobFemale(), nullptr);

    mating->Wean().SetMobFemale(heifers);
    SettleChanges();
    TFrameMating* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Mating(), mating);
    EXPECT_EQ(mating->Wean().MobFemale(), heifers) << "the page leaves the farm as it holds the calves";
    EXPECT_FALSE(List(*page, true)->Items().contains(heifers->Name()));
    EXPECT_EQ(List(*page, true)->Text(), QStringLiteral("<None>"));
    EXPECT_TRUE(
        page->Warning().contains(QStringLiteral("2-Year Heifers, which holds their dams at weaning, go "
                                                "to no mob")))
        << page->Warning().toStdString();
    QLabel* note = page->FrameWean()->lblNoMob();
    EXPECT_TRUE(note->isVisible());
    const QString said = note->text();
    EXPECT_EQ(said, QStringLiteral("Heifer Calves named into 2-Year Heifers, which holds their dams at "
                                   "weaning, go to no mob."));

    const auto weanings = Weanings(mating, dpsOffspringFemale);
    ASSERT_EQ(weanings.size(), 1U) << "the weaning stays on the dams' events";
    EXPECT_EQ(weanings[0].first, heifers);
    TTransferOut* out = weanings[0].second;
    EXPECT_TRUE(out->Dest().OffFarm());
    EXPECT_GT(out->Offspring().Number(), 0) << "the calves leave their dams";

    Select(Window->NodeOf(heifers));
    Choose(QStringLiteral("Events"));
    SettleChanges();
    auto* events = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(events, nullptr);
    TMenuPanelItem* item = ItemOf(*events->MenuPanel1(), out);
    ASSERT_NE(item, nullptr) << "the weaning is listed";
    Click(item);
    SettleChanges();
    auto* editor = dynamic_cast<TFrameTransferOut*>(events->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->lblDestStatus()->isVisible());
    EXPECT_EQ(editor->lblDestStatus()->text(), said);
}
