// The young of a mob edited in Edit Mob, page by page as the user edits
// them: a number, a weight or a percent changed moves that side's young
// alone, never more of them than are weaned, the young no group takes
// follow the number typed, and a figure set back gives back the farm; a
// pregnancy ticked that the dates end before the run says so on its page.

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/MobTemplate.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/MobEditTesting.h"
#include "livestock/MobPeriodList.h"
#include "pasture/Utilisation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class EditYoung : public TMobEditTest
{
protected:
    // The young of a sex the mob's transfers wean, as its run finds them.
    static int YoungOfSexWeaned(TMob& Mob, bool Female)
    {
        // The run fills in the numbers of a weaning of all the young.
        Mob.MobPeriods().Count();
        int young = 0;
        TEventList& events = Mob.Events();
        for (int i = 0; i < events.Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
                transfer && !transfer->IsNull() && transfer->IsOffspring() &&
                transfer->Source() == (Female ? dpsOffspringFemale : dpsOffspringMale))
                young += transfer->Offspring().Number();
        return young;
    }

    // A number typed into a field of the young's page, and the field left
    // by Tab, as the user leaves it.
    static void TypeIntoPanel(TNumPanel& Field, const QString& Text)
    {
        TypeKeysInto(*Field.Editor(), Text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Edit Mob on the mob to its first page of young.
    std::unique_ptr<TFrameEditMob> ToYoung(TFarm& Farm, TMob& Mob)
    {
        auto wizard = OpenWizard<TFrameEditMob>(Farm, &Mob);
        for (int page = 0; page < 3; ++page)
            Next(*wizard);
        EXPECT_EQ(wizard->PageIndex(), 3);
        return wizard;
    }
};

TMob& FirstMob(TFarm& Farm, int Enterprise)
{
    return *Farm.Plans().ActualOrPlan()->Enterprises().Enterprises(Enterprise)->Mobs().Mobs(0);
}

} // namespace

// The sample's first ewes wean 632 female and 632 male lambs, the run's own
// weaning. Fewer female lambs typed leave the rest to a group weaned off
// the farm, which follows the number typed down to nothing; the male lambs
// stay as they were, through a save and a reopen; all typed back, the farm
// is the sample again.
TEST_F(EditYoung, ANumberOfYoungMovesThatSideAloneAndTheRestFollowIt)
{
    TFarm* farm = OpenSample();
    const QStringList sample = Figures(*farm);
    ASSERT_EQ(YoungOfSexWeaned(FirstMob(*farm, 0), true), 632);
    ASSERT_EQ(YoungOfSexWeaned(FirstMob(*farm, 0), false), 632);
    struct TCase
    {
        const char* Typed;
        // Page 5's group after it: the rest, weaned off the farm; 0 for none.
        int Rest;
    };
    for (const TCase& c : {TCase{"600", 32}, TCase{"620", 12}, TCase{"632", 0}}) {
        SCOPED_TRACE(c.Typed);
        TMob& ewes = FirstMob(*farm, 0);
        const auto wizard = ToYoung(*farm, ewes);
        EXPECT_EQ(wizard->lblOffspring()->text(), "Female Lambs");
        TypeIntoPanel(*wizard->edtNumWeaned(), QLatin1String(c.Typed));
        EXPECT_EQ(wizard->edtNumAvailable()->AsInteger(), 632);
        Next(*wizard);
        if (c.Rest > 0) {
            EXPECT_EQ(wizard->lblOffspring()->text(), "Female Lambs");
            EXPECT_EQ(wizard->edtNumWeaned()->AsInteger(), c.Rest);
            EXPECT_EQ(wizard->edtNumAvailable()->AsInteger(), c.Rest);
            EXPECT_EQ(wizard->edtMobs()->Text(), "<None>");
            EXPECT_EQ(wizard->Caption(), "Edit Mob (5 of 6)");
            Next(*wizard);
        }
        EXPECT_EQ(wizard->lblOffspring()->text(), "Male Lambs");
        EXPECT_EQ(wizard->edtNumWeaned()->AsInteger(), 632);
        EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        EXPECT_EQ(YoungOfSexWeaned(ewes, true), 632) << "every female lamb weaned, none more";
        EXPECT_EQ(YoungOfSexWeaned(ewes, false), 632) << "the male lambs as they were";
        const QStringList window = Figures(*farm);
        farm = SaveAndReopen(*farm);
        EXPECT_TRUE(Figures(*farm) == window) << "the farm opened again computes as the window did";
    }
    EXPECT_TRUE(Figures(*farm) == sample) << "all the female lambs into their mob again: the sample";
}

// A weight of young changed moves their side alone, and set back, on the
// farm opened again, gives back the farm: the Breeding Cows' heifer calves,
// and the first ewes' ewe lambs.
TEST_F(EditYoung, AWeightOfYoungSetBackGivesBackTheFarm)
{
    struct TCase
    {
        int Enterprise;
        const char* Changed;
        const char* Back;
        int Female;
        int Male;
    };
    for (const TCase& c : {TCase{2, "240", "225", 40, 40}, TCase{0, "30", "28", 632, 632}}) {
        SCOPED_TRACE(c.Changed);
        TFarm* farm = OpenSample();
        const QStringList sample = Figures(*farm);
        for (const char* typed : {c.Changed, c.Back}) {
            {
                const auto wizard = ToYoung(*farm, FirstMob(*farm, c.Enterprise));
                TypeIntoPanel(*wizard->edtWeanWt(), QLatin1String(typed));
                EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
            }
            // Every young of each sex the mating weans, as many of each (the
            // heavier ewe lambs of a long-term farm make heavier ewes, which
            // bear more).
            TMob& dams = FirstMob(*farm, c.Enterprise);
            EXPECT_EQ(YoungOfSexWeaned(dams, true), YoungOfSexWeaned(dams, false));
            if (typed == c.Back) {
                EXPECT_EQ(YoungOfSexWeaned(dams, true), c.Female);
                EXPECT_EQ(YoungOfSexWeaned(dams, false), c.Male);
            }
            const QStringList window = Figures(*farm);
            farm = SaveAndReopen(*farm);
            EXPECT_TRUE(Figures(*farm) == window);
        }
        EXPECT_TRUE(Figures(*farm) == sample)
            << FigureLine(*farm, QStringLiteral("Meat Produced")).toStdString();
        FarmData().CloseAll();
    }
}

// More young than the side weans are refused with a message that quotes
// the number typed, and the group keeps its young.
TEST_F(EditYoung, NoMoreYoungThanTheSideWeansCanBeTyped)
{
    TFarm* farm = OpenSample();
    const auto wizard = ToYoung(*farm, FirstMob(*farm, 0));
    UI.Entries.clear();
    TypeIntoPanel(*wizard->edtNumWeaned(), QStringLiteral("700"));
    EXPECT_EQ(UI.Messages(), std::vector<QString>{QStringLiteral("\"700\" is out of range (at most 632)")});
    EXPECT_EQ(wizard->NewMob().FemaleMobs().Offspring(0)->Number(), 632);
    EXPECT_EQ(wizard->edtNumWeaned()->AsInteger(), 632);
}

// A weaning percent lowered and set back, on the farm opened again, gives
// back the farm: what the mating weans of itself keeps no percent typed.
TEST_F(EditYoung, AWeaningPercentSetBackGivesBackTheFarm)
{
    TFarm* farm = OpenSample();
    const QStringList sample = Figures(*farm);
    QString shown;
    for (int step = 0; step < 2; ++step) {
        {
            const auto wizard = OpenWizard<TFrameEditMob>(*farm, &FirstMob(*farm, 0));
            Next(*wizard);
            Next(*wizard);
            ASSERT_EQ(wizard->PageIndex(), 2);
            if (step == 0)
                shown = wizard->edtWeanPct(1)->text();
            TypeKeysInto(*wizard->edtWeanPct(1), step == 0 ? QString::number(shown.toInt() - 4) : shown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        }
        farm = SaveAndReopen(*farm);
    }
    EXPECT_TRUE(Figures(*farm) == sample) << FigureLine(*farm, QStringLiteral("Pasture Eaten")).toStdString();
}

// Hinds of a January farm, in fawn at the start and weaning 127 hind fawns
// and 128 stag fawns into mobs of their own: 120 typed, then 127 again,
// weans the 127 hind fawns and no more.
TEST_F(EditYoung, TheYoungWeanedNeverExceedThoseBorn)
{
    TFarm* farm = JanuaryFarm();
    {
        const auto wizard = OpenWizard<TFrameNewMob>(*farm, nullptr);
        ChooseEntry(*wizard->edtEnterprise(), QStringLiteral("<New Deer Enterprise>"));
        ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Hinds"));
        Next(*wizard);
        TypeKeysInto(*wizard->edtStartNum(), QStringLiteral("300"));
        TypeKeysInto(*wizard->edtStartWt(), QStringLiteral("110"));
        Next(*wizard);
        QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
        ASSERT_EQ(wizard->edtWeanDateN(1)->text(), "01 Feb 2013");
        for (const char* young : {"<New Hind Fawns Mob>", "<New Stag Fawns Mob>"}) {
            Next(*wizard);
            ASSERT_EQ(wizard->PageIndex(), 3);
            ChooseEntry(*wizard->edtMobs(), QLatin1String(young));
        }
        EXPECT_EQ(NextToTheEnd(*wizard), "Create Mobs");
    }
    TMob& hinds = FirstMob(*farm, 0);
    ASSERT_EQ(YoungOfSexWeaned(hinds, true), 127);
    ASSERT_EQ(YoungOfSexWeaned(hinds, false), 128);
    for (const char* typed : {"120", "127"}) {
        SCOPED_TRACE(typed);
        const auto wizard = ToYoung(*farm, hinds);
        TypeIntoPanel(*wizard->edtNumWeaned(), QLatin1String(typed));
        EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        EXPECT_EQ(YoungOfSexWeaned(hinds, true), 127);
        EXPECT_EQ(YoungOfSexWeaned(hinds, false), 128);
    }
}

// Ewes ticked pregnant or lactating at the start of a run from January: the
// proposed mating (15 March) weans on 15 December, before the run, and the
// page says the tick has no effect; Edit Mob then shows no pregnancy. A
// weaning within the run says nothing, nor does the sample's July run.
TEST_F(EditYoung, APregnancyWhoseDatesEndBeforeTheRunSaysItHasNoEffect)
{
    TFarm* farm = JanuaryFarm();
    {
        const auto wizard = OpenWizard<TFrameNewMob>(*farm, nullptr);
        ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewes"));
        Next(*wizard);
        TypeKeysInto(*wizard->edtStartNum(), QStringLiteral("500"));
        Next(*wizard);
        ASSERT_EQ(wizard->PageIndex(), 2);
        EXPECT_FALSE(wizard->lblMatingBeforeRun()->isVisible()) << "nothing ticked";
        QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
        ASSERT_TRUE(wizard->edtMated(1)->isChecked());
        EXPECT_EQ(wizard->edtWeanDateN(1)->text(), "15 Dec 2012");
        EXPECT_TRUE(wizard->lblMatingBeforeRun()->isVisible());
        EXPECT_EQ(wizard->lblMatingBeforeRun()->text(),
                  "These dates end before the run starts: the mob is neither pregnant nor lactating at "
                  "the start, so this tick has no effect.");
        // A weaning in January: lactating at the start.
        TypeKeysInto(*wizard->edtWeanDateN(1), QStringLiteral("10 Jan 2013"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(wizard->lblMatingBeforeRun()->isVisible());
        TypeKeysInto(*wizard->edtWeanDateN(1), QStringLiteral("15 Dec 2012"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(wizard->lblMatingBeforeRun()->isVisible());
        NextToTheEnd(*wizard);
    }
    {
        const auto wizard = OpenWizard<TFrameEditMob>(*farm, &FirstMob(*farm, 0));
        Next(*wizard);
        Next(*wizard);
        ASSERT_EQ(wizard->PageIndex(), 2);
        EXPECT_FALSE(wizard->edtMated(1)->isChecked()) << "the mob is not pregnant at the start";
        EXPECT_FALSE(wizard->lblMatingBeforeRun()->isVisible());
        wizard->btnCancel1()->click();
    }
    TFarm* sample = OpenSample();
    const auto wizard = OpenWizard<TFrameNewMob>(*sample, nullptr);
    ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewes"));
    Next(*wizard);
    TypeKeysInto(*wizard->edtStartNum(), QStringLiteral("500"));
    Next(*wizard);
    QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
    ASSERT_TRUE(wizard->edtMated(1)->isChecked());
    EXPECT_FALSE(wizard->lblMatingBeforeRun()->isVisible()) << "weaned in the sample's run";
    wizard->btnCancel1()->click();
}

// The Breeding Cows' male calves, the last page of young, which the
// mating weans into the Steer Calves itself: a number, a weight or a mob
// changed, saved and opened again, then set back as the page showed it,
// saved and opened again, give back the sample; the button of the last
// page says the edit saves a change as soon as the field is left.
TEST_F(EditYoung, TheMatingsOwnWeaningSetBackAfterASaveGivesBackTheFarm)
{
    struct TCase
    {
        const char* What;
        std::function<void(TFrameEditMob&, bool)> Edit;
    };
    const std::vector<TCase> cases{
        {"the number weaned",
         [](TFrameEditMob& W, bool Back) {
             TypeIntoPanel(*W.edtNumWeaned(), Back ? QStringLiteral("40") : QStringLiteral("36"));
         }},
        {"the weaning weight",
         [](TFrameEditMob& W, bool Back) {
             TypeIntoPanel(*W.edtWeanWt(), Back ? QStringLiteral("258") : QStringLiteral("260"));
         }},
        {"the mob weaned into",
         [](TFrameEditMob& W, bool Back) {
             ChooseEntry(*W.edtMobs(), Back ? QStringLiteral("Steer Calves") : QStringLiteral("<None>"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFarm* farm = OpenSample();
        const QStringList sample = Figures(*farm);
        for (const bool back : {false, true}) {
            {
                const auto wizard = ToYoung(*farm, FirstMob(*farm, 2));
                Next(*wizard);
                ASSERT_EQ(wizard->lblOffspring()->text(), "Male Calves");
                if (!back) {
                    ASSERT_EQ(wizard->btnNext1()->text(), "Close");
                }
                c.Edit(*wizard, back);
                if (HasFatalFailure())
                    return;
                const bool rest = wizard->btnNext1()->text() == QStringLiteral("Next >>");
                if (!rest) {
                    EXPECT_EQ(wizard->btnNext1()->text(), "Save Changes");
                }
                NextToTheEnd(*wizard);
            }
            EXPECT_EQ(YoungOfSexWeaned(FirstMob(*farm, 2), false), 40) << "every male calf weaned, none more";
            const QStringList window = Figures(*farm);
            farm = SaveAndReopen(*farm);
            EXPECT_TRUE(Figures(*farm) == window);
        }
        EXPECT_TRUE(Figures(*farm) == sample)
            << FigureLine(*farm, QStringLiteral("Meat Produced Beef")).toStdString();
        FarmData().CloseAll();
    }
}
