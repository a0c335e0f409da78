// Edit Mob's fields changed and set back as the user does it, page by page:
// set back, through a save and a reopen or within the one edit, each gives
// back the farm it changed.

#include "controls/fields/NumPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/MobTemplate.h"
#include "lite/Offspring.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/MobEditTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class EditMobSetBack : public TMobEditTest
{
protected:
    // A mob of the class added through Add a Mob, its matings ticked as
    // asked (the wizard's dates and percent), its young weaned off the farm.
    void AddMob(TFarm& Farm, const QString& Enterprise, const QString& Class, const QString& Number,
                const QString& Weight, bool Mated1, bool Mated2)
    {
        const auto wizard = OpenWizard<TFrameNewMob>(Farm, nullptr);
        ChooseEntry(*wizard->edtEnterprise(), Enterprise);
        ChooseEntry(*wizard->edtStockClass(), Class);
        Next(*wizard);
        TypeKeysInto(*wizard->edtStartNum(), Number);
        TypeKeysInto(*wizard->edtStartWt(), Weight);
        Next(*wizard);
        if (Mated1)
            Click(*wizard->edtMated(1));
        if (Mated2)
            Click(*wizard->edtMated(2));
        NextToTheEnd(*wizard);
    }
    // The January farm with 1500 ewes of 62 kg mated in the year at the
    // wizard's 125 %, as its file reads.
    TFarm* JanuaryEwes()
    {
        TFarm* farm = JanuaryFarm();
        AddMob(*farm, QStringLiteral("<New Sheep Enterprise>"), QStringLiteral("Ewes"),
               QStringLiteral("1500"), QStringLiteral("62"), false, true);
        return SaveAndReopen(*farm);
    }

    static void Prev(TFrameLiteWizard& Wizard) { QTest::mouseClick(Wizard.btnPrev1(), Qt::LeftButton); }
    // A tick clicked on its box, as the user clicks it.
    static void Click(QCheckBox& Box)
    {
        QTest::mouseClick(&Box, Qt::LeftButton, Qt::NoModifier, QPoint(6, Box.height() / 2));
    }
    // Typed into the field and left by Tab.
    static void TypeAndLeave(QLineEdit& Field, const QString& Text)
    {
        TypeKeysInto(Field, Text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

TMob& MobAt(TFarm& Farm, int Enterprise, int Index)
{
    return *Farm.Plans().ActualOrPlan()->Enterprises().Enterprises(Enterprise)->Mobs().Mobs(Index);
}

} // namespace

// A weaning percent raised, saved and opened again, then typed back and
// saved: the farm is the one it was. The sample's first ewes (124 %, the
// model's pregnancy, a tailing loss the farm typed) raised to 130 came back
// pregnant at 168 % with a scan stored and 49448 kg of sheep meat; the
// 1-Year Heifers' pregnancy is the farm's own (100 %); the January ewes'
// pregnancy, tailing and weaning are the wizard's, lowered as well.
TEST_F(EditMobSetBack, AWeaningPercentRaisedOrLoweredAndTypedBackGivesBackTheFarm)
{
    struct TCase
    {
        const char* What;
        std::function<TFarm*()> Make;
        int Enterprise;
        int Mob;
        int Mating;
        const char* Shown;
        const char* Typed;
    };
    const auto sample = [] { return OpenSample(); };
    const auto january = [this] { return JanuaryEwes(); };
    const std::vector<TCase> cases{
        {"the sample's first ewes raised", sample, 0, 0, 1, "124", "130"},
        {"the sample's 1-Year Heifers raised", sample, 2, 2, 2, "82", "87"},
        {"the sample's cows raised", sample, 2, 0, 1, "79", "85"},
        {"the wizard's ewes raised", january, 0, 0, 2, "125", "130"},
        {"the wizard's ewes lowered", january, 0, 0, 2, "125", "120"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFarm* farm = c.Make();
        const QStringList before = Figures(*farm);
        for (const char* typed : {c.Typed, c.Shown}) {
            {
                const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, c.Enterprise, c.Mob), 2);
                EXPECT_EQ(wizard->edtWeanPct(c.Mating)->text(), typed == c.Typed ? c.Shown : c.Typed);
                TypeAndLeave(*wizard->edtWeanPct(c.Mating), QLatin1String(typed));
                EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
            }
            const QStringList window = Figures(*farm);
            farm = SaveAndReopen(*farm);
            EXPECT_TRUE(Figures(*farm) == window) << "the farm opened again computes as the window did";
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, c.Enterprise, c.Mob), 2);
            EXPECT_EQ(wizard->edtWeanPct(c.Mating)->text(), QLatin1String(typed))
                << "the mating weans as typed";
            wizard->btnCancel1()->click();
        }
        EXPECT_TRUE(Figures(*farm) == before)
            << FigureLine(*farm, QStringLiteral("Meat Produced")).toStdString();
        FarmData().CloseAll();
    }
}

// The sample's first ewes, mixed age, made Finishing (or Replacement),
// saved and opened again, then Mixed Age again: the farm is the sample.
// Made Finishing, the ewes stay alive at the start, their number and
// pregnancy kept (their start age of 0 meant nothing while mixed age);
// the page shows them 12 months old.
TEST_F(EditMobSetBack, AnAgeClassSetBackGivesBackTheFarm)
{
    for (const char* ageClass : {"Finishing", "Replacement"}) {
        SCOPED_TRACE(ageClass);
        TFarm* farm = OpenSample();
        const QStringList sample = Figures(*farm);
        const int ewes = MobAt(*farm, 0, 0).Events().Initial().Adult().Number();
        {
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 0);
            ChooseEntry(*wizard->edtAgeClass(), QLatin1String(ageClass));
            EXPECT_TRUE(wizard->edtAge1()->isVisible());
            EXPECT_EQ(wizard->edtAge1()->text(), "12");
            Next(*wizard);
            EXPECT_EQ(wizard->edtStartNum()->text(), QString::number(ewes));
            Next(*wizard);
            EXPECT_TRUE(wizard->edtMated(1)->isChecked()) << "pregnant at the start";
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        }
        EXPECT_EQ(MobAt(*farm, 0, 0).Events().Initial().Adult().Number(), ewes);
        const QStringList window = Figures(*farm);
        farm = SaveAndReopen(*farm);
        EXPECT_TRUE(Figures(*farm) == window);
        {
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 0);
            ChooseEntry(*wizard->edtAgeClass(), QStringLiteral("Mixed Age"));
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        }
        farm = SaveAndReopen(*farm);
        EXPECT_TRUE(Figures(*farm) == sample)
            << FigureLine(*farm, QStringLiteral("Meat Produced Sheep")).toStdString();
        FarmData().CloseAll();
    }
}

// Within the one edit, the ewes made Finishing and Mixed Age again, or a
// single-age mob's age typed digit by digit through an age too young to
// have been mated, leave every tick as it was: nothing to save.
TEST_F(EditMobSetBack, AnAgeSetBackWithinTheEditLeavesTheMobAsItWas)
{
    TFarm* farm = OpenSample();
    {
        const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 0);
        ChooseEntry(*wizard->edtAgeClass(), QStringLiteral("Finishing"));
        ChooseEntry(*wizard->edtAgeClass(), QStringLiteral("Mixed Age"));
        EXPECT_EQ(NextToTheEnd(*wizard), "Close");
    }
    // 2-Year Heifers of a January farm, 22 months old and in calf at the
    // start: "22" typed again reads 2 months on the way, too young for
    // that pregnancy.
    TFarm* january = JanuaryFarm();
    AddMob(*january, QStringLiteral("<New Beef Enterprise>"), QStringLiteral("2-Year Heifers"),
           QStringLiteral("100"), QStringLiteral("450"), true, false);
    TMob& heifers = MobAt(*january, 0, 0);
    const auto wizard = OpenWizardAt<TFrameEditMob>(*january, heifers, 0);
    ASSERT_EQ(wizard->edtAge1()->text(), "22");
    TypeAndLeave(*wizard->edtAge1(), QStringLiteral("22"));
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 2);
    EXPECT_TRUE(wizard->edtMated(1)->isChecked());
    EXPECT_EQ(NextToTheEnd(*wizard), "Close");
}

// A shearing unticked and ticked again comes back with its own date, also
// after the numbers page was left and entered again; the ewes' second
// shearing (05 Jun 2013) came back on 20 Aug 2012, the date proposed for a
// new shearing. Unticked, saved and opened again, then ticked with its date
// typed, it gives back the farm.
TEST_F(EditMobSetBack, AShearingTickedAgainComesBackWithItsDate)
{
    TFarm* farm = OpenSample();
    const QStringList sample = Figures(*farm);
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 1);
        const QString date = wizard->edtShearDate(n)->text();
        Click(*wizard->edtShear(n));
        Next(*wizard);
        Prev(*wizard);
        ASSERT_EQ(wizard->PageIndex(), 1);
        Click(*wizard->edtShear(n));
        EXPECT_EQ(wizard->edtShearDate(n)->text(), date);
        EXPECT_EQ(NextToTheEnd(*wizard), "Close");
    }
    {
        const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 1);
        ASSERT_EQ(wizard->edtShearDate(2)->text(), "05 Jun 2013");
        Click(*wizard->edtShear(2));
        EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
    }
    farm = SaveAndReopen(*farm);
    {
        const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 0), 1);
        Click(*wizard->edtShear(2));
        TypeAndLeave(*wizard->edtShearDate(2), QStringLiteral("05 Jun 2013"));
        EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
    }
    farm = SaveAndReopen(*farm);
    EXPECT_TRUE(Figures(*farm) == sample) << FigureLine(*farm, QStringLiteral("Wool Produced")).toStdString();
}

// A mating unticked and ticked again within the one edit leaves the mob
// and its young as they were: nothing to save.
TEST_F(EditMobSetBack, AMatingTickedAgainWithinTheEditLeavesTheMobAsItWas)
{
    struct TCase
    {
        const char* What;
        int Enterprise;
        int Mob;
        int Mating;
    };
    TFarm* farm = OpenSample();
    for (const TCase& c : {TCase{"the ewes' pregnancy", 0, 0, 1}, TCase{"the ewes' mating", 0, 0, 2},
                           TCase{"the 1-Year Heifers' mating", 2, 2, 2}}) {
        SCOPED_TRACE(c.What);
        const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, c.Enterprise, c.Mob), 2);
        Click(*wizard->edtMated(c.Mating));
        Click(*wizard->edtMated(c.Mating));
        EXPECT_EQ(NextToTheEnd(*wizard), "Close");
    }
}

// The sample's Ewe Lambs, weaned in from the ewes' lambs, made Mixed Age,
// saved and opened again, then Replacement again: the farm is the sample,
// with no weaning of their own beside the ewes'.
TEST_F(EditMobSetBack, YoungWeanedFromAnotherMobSetBackToTheirAgeClassGiveBackTheFarm)
{
    TFarm* farm = OpenSample();
    const QStringList sample = Figures(*farm);
    for (const char* ageClass : {"Mixed Age", "Replacement"}) {
        {
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 0, 2), 0);
            ChooseEntry(*wizard->edtAgeClass(), QLatin1String(ageClass));
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        }
        farm = SaveAndReopen(*farm);
    }
    EXPECT_TRUE(Figures(*farm) == sample)
        << FigureLine(*farm, QStringLiteral("Meat Produced Sheep")).toStdString();
}

// A mating ticked for the year that weans after the run, saved and opened
// again, leaves the young the run weans within the year as they were: the
// sample's second dairy grazers' cows wean their 80 calves of the year by
// the run's own weaning, which the tick wrote over with transfers the farm
// kept; unticked again, the farm is the sample.
TEST_F(EditMobSetBack, AMatingTickedThatWeansAfterTheRunLeavesTheYearsYoungAsTheyWere)
{
    TFarm* farm = OpenSample();
    const QStringList sample = Figures(*farm);
    const auto keptYoung = [](TMob& Mob) {
        int kept = 0;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(Mob.Events().Events(i));
                transfer && !transfer->Temporary() && transfer->IsOffspring())
                ++kept;
        return kept;
    };
    ASSERT_EQ(keptYoung(MobAt(*farm, 14, 1)), 0);
    for (const bool ticked : {true, false}) {
        {
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, MobAt(*farm, 14, 1), 2);
            ASSERT_EQ(wizard->edtMated(2)->isChecked(), !ticked);
            Click(*wizard->edtMated(2));
            if (ticked) {
                EXPECT_EQ(wizard->edtWeanDateN(2)->text(), "05 Jan 2014");
            }
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
        }
        EXPECT_EQ(keptYoung(MobAt(*farm, 14, 1)), 0) << "the year's young are the run's own weaning";
        farm = SaveAndReopen(*farm);
    }
    EXPECT_TRUE(Figures(*farm) == sample)
        << FigureLine(*farm, QStringLiteral("Meat Produced Beef")).toStdString();
}

namespace {

// One number field of Edit Mob on the sample's first ewes (their second
// mating is not ticked): its page (1 the numbers, 2 the matings, 3
// the young, of the side the first group shown of it belongs to) and the
// figure typed to raise it from the one it shows.
struct TNumberField
{
    const char* What;
    int Page;
    bool Female;
    std::function<QLineEdit*(TFrameLiteMobWizard&)> Line;
    std::function<QString(const QString&)> Raised;
};

const std::vector<TNumberField>& NumberFields()
{
    using W = TFrameLiteMobWizard;
    // Raised by Step, to the decimals shown.
    const auto by = [](double Step) {
        return [Step](const QString& Shown) {
            const qsizetype point = Shown.indexOf(QLatin1Char('.'));
            return QString::number(Shown.toDouble() + Step, 'f',
                                   point < 0 ? 0 : int(Shown.size() - point - 1));
        };
    };
    static const std::vector<TNumberField> fields{
        {"the start number", 1, false, [](W& M) { return M.edtStartNum(); }, by(100)},
        {"the start live weight", 1, false, [](W& M) { return M.edtStartWt(); }, by(5)},
        {"the weaning percent", 2, false, [](W& M) { return M.edtWeanPct(1); }, by(6)},
        {"the female weaning weight", 3, true, [](W& M) { return M.edtWeanWt()->Editor(); }, by(2)},
        {"the male weaning weight", 3, false, [](W& M) { return M.edtWeanWt()->Editor(); }, by(2)},
    };
    return fields;
}

// Every set of two or more of the number fields.
std::vector<std::vector<const TNumberField*>> FieldsTogether()
{
    const std::vector<TNumberField>& fields = NumberFields();
    std::vector<std::vector<const TNumberField*>> sets;
    for (unsigned chosen = 0; chosen < 1U << fields.size(); ++chosen) {
        std::vector<const TNumberField*> set;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (chosen & 1U << i)
                set.push_back(&fields[i]);
        if (set.size() >= 2)
            sets.push_back(set);
    }
    return sets;
}

} // namespace

// Edit Mob's number fields changed together on the sample's first ewes,
// saved and opened again, then typed back together and saved: the farm is
// the sample: every set of two or more of the start number, the start live
// weight, the weaning percent and the female and male weaning weights. Typed back with the opening still
// raised in the mob's last run, 124 % came back as a typed pregnancy of 168 % and 28 kg as a transfer of the
// ewe lambs kept at 28.0 kg: the whole page set back gave 50748 kg of sheep meat for 49553.
TEST_F(EditMobSetBack, NumbersChangedTogetherAndTypedBackTogetherGiveBackTheFarm)
{
    TFarm* sample = OpenSample();
    const QStringList before = Figures(*sample);
    const QString original = FarmFolder() + QStringLiteral("/sample.rvl");
    sample->SaveToFile(original);
    FarmData().CloseAll();
    // Next clicked page by page to the end; on each page, Type given the
    // fields of the set it shows, each once. The last button's caption.
    const auto walk = [this](TFrameLiteMobWizard& Wizard, const std::vector<const TNumberField*>& Fields,
                             const std::function<void(const TNumberField&, QLineEdit&)>& Type) {
        std::set<const TNumberField*> typed;
        QString last;
        for (int page = 0; page < 16 && Closed == 0; ++page) {
            const TOffspring* group = Wizard.NewMob().SelOffspring();
            for (const TNumberField* field : Fields)
                if (!typed.count(field) && Wizard.PageIndex() == field->Page &&
                    (field->Page < 3 || (group && group->IsFemale() == field->Female))) {
                    QLineEdit& line = *field->Line(Wizard);
                    EXPECT_TRUE(line.isVisible() && line.isEnabled() && !line.isReadOnly()) << field->What;
                    Type(*field, line);
                    typed.insert(field);
                }
            last = Wizard.btnNext1()->text();
            Next(Wizard);
        }
        EXPECT_EQ(typed.size(), Fields.size()) << "every field is shown";
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return last;
    };
    for (const std::vector<const TNumberField*>& fields : FieldsTogether()) {
        std::string what;
        for (const TNumberField* field : fields)
            what += std::string(what.empty() ? "" : ", ") + field->What;
        SCOPED_TRACE(what);
        TFarm* farm = FarmData().OpenFarm(original);
        std::map<const TNumberField*, QString> shown;
        {
            const auto wizard = OpenWizard<TFrameEditMob>(*farm, &MobAt(*farm, 0, 0));
            EXPECT_EQ(walk(*wizard, fields,
                           [&shown](const TNumberField& Field, QLineEdit& Line) {
                               shown[&Field] = Line.text();
                               TypeAndLeave(Line, Field.Raised(Line.text()));
                           }),
                      "Save Changes");
        }
        const QStringList window = Figures(*farm);
        farm = SaveAndReopen(*farm);
        EXPECT_TRUE(Figures(*farm) == window) << "the farm opened again computes as the window did";
        {
            const auto wizard = OpenWizard<TFrameEditMob>(*farm, &MobAt(*farm, 0, 0));
            EXPECT_EQ(walk(*wizard, fields,
                           [&shown](const TNumberField& Field, QLineEdit& Line) {
                               TypeAndLeave(Line, shown[&Field]);
                           }),
                      "Save Changes");
        }
        farm = SaveAndReopen(*farm);
        EXPECT_TRUE(Figures(*farm) == before)
            << FigureLine(*farm, QStringLiteral("Meat Produced Sheep")).toStdString() << "\n"
            << FigureLine(*farm, QStringLiteral("Pasture Eaten")).toStdString();
        FarmData().CloseAll();
        if (HasFatalFailure())
            return;
    }
}
