// The mob wizard's matings as the user types them, and as Edit Mob shows
// them again: each mating the mob holds, each date where it was typed.

#include "controls/fields/ListPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/General.h"
#include "events/EventList.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/tests/MobWizardTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class WizardMatings : public TMobWizardTest
{
protected:
    // A wizard as the Lite view opens it: its undo step and the farm's
    // snapshot first, shown and active, for keys.
    template<class W> std::unique_ptr<W> Open(TFarm* AFarm, TStoreObject* Edited = nullptr)
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(QStringLiteral("Wizard"));
        FarmData().SaveSnapshot();
        auto wizard = std::make_unique<W>();
        wizard->SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        wizard->SetSelObject(AFarm);
        if (Edited)
            wizard->SetSubObject(Edited);
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(WaitForActive(wizard.get()));
        Closed = 0;
        return wizard;
    }
    // Types over the field one key at a time, and Tab leaves it.
    static void TypeOver(QLineEdit& Field, const QString& Text)
    {
        ASSERT_TRUE(Field.isVisible()) << Field.objectName().toStdString();
        TypeKeysInto(Field, Text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static void Tick(QCheckBox& Box)
    {
        ASSERT_TRUE(Box.isEnabled()) << Box.objectName().toStdString();
        QTest::mouseClick(&Box, Qt::LeftButton, Qt::NoModifier, QPoint(6, Box.height() / 2));
    }
    static void Next(TFrameLiteWizard& Wizard)
    {
        ASSERT_TRUE(Wizard.btnNext1()->isEnabled()) << Wizard.btnNext1()->text().toStdString();
        QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton);
    }
    // Next until the wizard closes; the last button's caption.
    QString NextToTheEnd(TFrameLiteWizard& Wizard)
    {
        QString last;
        for (int page = 0; page < 12 && Closed == 0; ++page) {
            last = Wizard.btnNext1()->text();
            Next(Wizard);
            if (HasFatalFailure())
                break;
        }
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return last;
    }
    // The mating page's dates of a mating, as shown: mate and wean date.
    static QStringList Shown(TFrameLiteMobWizard& Wizard, int Mating)
    {
        return {Wizard.edtMateDate(Mating)->text(), Wizard.edtWeanDateN(Mating)->text()};
    }
    // The mob's matings as it holds them: mate and wean date of each.
    static QStringList Held(TMob& Mob)
    {
        QStringList held;
        for (int i = 0; i < Mob.Matings().Count(); ++i) {
            TMating& mating = *Mob.Matings().Matings(i);
            held << FormatDateTime(QStringLiteral("dd mmm yyyy"), mating.MateDate()) +
                        QStringLiteral(" to ") +
                        FormatDateTime(QStringLiteral("dd mmm yyyy"), mating.WeanDate());
        }
        return held;
    }
    int Closed = 0;
};

} // namespace

// Cows in calf at the start of a short-term run, mated during the year on
// the day the wizard proposes, a year on from the first mating: before the
// run starts. Edit Mob shows both matings as the mob holds them (it had
// shown the second unticked, and ticking it again added it twice), closes
// with nothing changed, and a start weight changed keeps both.
TEST_F(WizardMatings, EditMobShowsEachMatingTheMobHolds)
{
    struct TCase
    {
        const char* What;
        std::function<TFarm*()> Make;
        const char* Mated1;
        QStringList Proposed;
        QStringList Matings;
    };
    const auto sampleShortTerm = [this]() -> TFarm* {
        TFarm* sample = FarmData().AddFarm();
        sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        const auto wizard = Open<TFrameEditFarm>(sample);
        TypeOver(*wizard->edtStartCover(), QStringLiteral("2000"));
        NextToTheEnd(*wizard);
        EXPECT_FALSE(sample->General().LongTerm());
        return sample;
    };
    const auto januaryFarm = [this]() -> TFarm* {
        const auto wizard = Open<TFrameNewFarm>(nullptr);
        TypeKeysInto(*wizard->edtName(), QStringLiteral("January Farm"));
        ChooseEntry(*wizard->edtStartMonth(), QStringLiteral("January"));
        TypeOver(*wizard->edtStartYear(), QStringLiteral("2013"));
        NextToTheEnd(*wizard);
        TFarm* made = FarmData().Current();
        EXPECT_EQ(made->Cal()->Run().Start1Code(), 201301);
        return made;
    };
    for (const TCase& c : {TCase{"the sample made short-term",
                                 sampleShortTerm,
                                 "01 May 2011",
                                 {"01 Aug 2012", "01 May 2012", "01 Aug 2013"},
                                 {"01 May 2011 to 01 Aug 2012", "01 May 2012 to 01 Aug 2013"}},
                           TCase{"a farm from January 2013",
                                 januaryFarm,
                                 "01 Nov 2011",
                                 {"01 Feb 2013", "01 Nov 2012", "01 Feb 2014"},
                                 {"01 Nov 2011 to 01 Feb 2013", "01 Nov 2012 to 01 Feb 2014"}}}) {
        SCOPED_TRACE(c.What);
        TFarm* farm = c.Make();
        if (HasFatalFailure())
            return;
        {
            const auto wizard = Open<TFrameNewMob>(farm);
            ChooseEntry(*wizard->edtEnterprise(), QStringLiteral("<New Beef Enterprise>"));
            ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Cows"));
            Next(*wizard);
            TypeOver(*wizard->edtStartNum(), QStringLiteral("200"));
            TypeOver(*wizard->edtStartWt(), QStringLiteral("480"));
            Next(*wizard);
            ASSERT_EQ(wizard->PageIndex(), 2);
            Tick(*wizard->edtMated(1));
            TypeOver(*wizard->edtMateDate(1), QLatin1String(c.Mated1));
            Tick(*wizard->edtMated(2));
            EXPECT_EQ(QStringList() << wizard->edtWeanDateN(1)->text() << Shown(*wizard, 2), c.Proposed)
                << "the wizard's proposals";
            NextToTheEnd(*wizard);
        }
        // The new enterprise's one mob.
        const TEnterpriseList& enterprises = farm->Plans().ActualOrPlan()->Enterprises();
        ASSERT_GT(enterprises.Count(), 0);
        TMobList& mobs = enterprises.Enterprises(enterprises.Count() - 1)->Mobs();
        ASSERT_EQ(mobs.Count(), 1);
        TMob* cows = mobs.Mobs(0);
        ASSERT_EQ(Held(*cows), c.Matings);

        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "the start weight changed" : "nothing changed");
            const auto wizard = Open<TFrameEditMob>(farm, cows);
            Next(*wizard);
            if (changed)
                TypeOver(*wizard->edtStartWt(), QStringLiteral("490"));
            Next(*wizard);
            ASSERT_EQ(wizard->PageIndex(), 2);
            for (int n : {1, 2}) {
                EXPECT_TRUE(wizard->edtMated(n)->isChecked()) << "mating " << n;
                EXPECT_EQ(Shown(*wizard, n).join(QStringLiteral(" to ")), c.Matings.value(n - 1))
                    << "mating " << n;
            }
            EXPECT_EQ(NextToTheEnd(*wizard), changed ? "Save Changes" : "Close");
            EXPECT_EQ(Held(*cows), c.Matings) << "the matings as they were";
        }
    }
}
