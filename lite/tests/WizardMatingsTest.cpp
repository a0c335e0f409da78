// The mob wizard's matings as the user types them, and as Edit Mob shows
// them again: each mating the mob holds, each date where it was typed.

#include "controls/fields/ListPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/General.h"
#include "events/EventList.h"
#include "events/dispose/TransferOut.h"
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
    // The days the mob's young are weaned on by the transfers the farm
    // keeps.
    static QStringList WeaningDays(TMob& Mob)
    {
        QStringList days;
        TEventList& events = Mob.Events();
        for (int i = 0; i < events.Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
                transfer && !transfer->IsNull() && !transfer->Temporary() && transfer->IsOffspring())
                days << FormatDateTime(QStringLiteral("dd mmm yyyy"), transfer->EventDate());
        return days;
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

namespace {

// A mixed-age mob of a long-term farm keeps one mating, which repeats every
// year: as the Lite sample's mobs do.
class RepeatingMating : public WizardMatings
{
protected:
    RepeatingMating()
    {
        Sample = FarmData().AddFarm();
        Sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    }

    // Add a Mob: mixed-age hinds of the name, 300 at 110 kg, in the deer
    // enterprise (made with the first), on the mating page.
    std::unique_ptr<TFrameNewMob> AddHinds(const QString& Name)
    {
        auto wizard = Open<TFrameNewMob>(Sample);
        const bool first = wizard->edtEnterprise()->findText(QStringLiteral("Deer")) < 0;
        ChooseEntry(*wizard->edtEnterprise(),
                    first ? QStringLiteral("<New Deer Enterprise>") : QStringLiteral("Deer"));
        ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Hinds"));
        ChooseEntry(*wizard->edtAgeClass(), QStringLiteral("Mixed Age"));
        TypeOver(*wizard->edtName(), Name);
        Next(*wizard);
        TypeOver(*wizard->edtStartNum(), QStringLiteral("300"));
        TypeOver(*wizard->edtStartWt(), QStringLiteral("110"));
        Next(*wizard);
        EXPECT_EQ(wizard->PageIndex(), 2);
        return wizard;
    }
    // Edit Mob on the mob, at its mating page.
    std::unique_ptr<TFrameEditMob> EditMatings(TMob& Mob)
    {
        auto wizard = Open<TFrameEditMob>(Sample, &Mob);
        Next(*wizard);
        Next(*wizard);
        EXPECT_EQ(wizard->PageIndex(), 2);
        return wizard;
    }
    // The matings' fields as the page shows them: dates and percent, each
    // mating's marked when it cannot be typed into.
    static QStringList MatingPage(TFrameLiteMobWizard& Wizard)
    {
        QStringList page;
        for (int n : {1, 2}) {
            if (!Wizard.edtMated(n)->isChecked()) {
                page << QStringLiteral("not mated");
                continue;
            }
            QString line = Shown(Wizard, n).join(QStringLiteral(" to ")) + QLatin1Char(' ') +
                           Wizard.edtWeanPct(n)->text() + QLatin1Char('%');
            const bool typed = !Wizard.edtMateDate(n)->ReadOnly() && !Wizard.edtWeanDateN(n)->ReadOnly() &&
                               !Wizard.edtWeanPct(n)->isReadOnly();
            page << (typed ? line : line + QStringLiteral(", following"));
        }
        if (Wizard.lblMatingRepeats()->isVisible())
            page << Wizard.lblMatingRepeats()->text();
        return page;
    }
    // From the mating page, Next to the end: each young's page's day, and
    // the last button's caption.
    QStringList YoungPagesToTheEnd(TFrameLiteMobWizard& Wizard, QString& Last)
    {
        QStringList days;
        for (int page = 0; page < 8 && Closed == 0; ++page) {
            if (Wizard.PageIndex() == 3)
                days << Wizard.lblDetails()->text();
            Last = Wizard.btnNext1()->text();
            Next(Wizard);
            if (HasFatalFailure())
                break;
        }
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return days;
    }
    TMob* Hinds(const QString& Name) const
    {
        TPlan& plan = *Sample->Plans().ActualOrPlan();
        for (int e = 0; e < plan.Enterprises().Count(); ++e)
            if (TMob* mob = plan.Enterprises().Enterprises(e)->Mobs().FindByName(Name, 201207))
                return mob;
        return nullptr;
    }

    static inline const QString Repeats =
        QStringLiteral("These dates repeat each year: the mating during the year is this mating a year on.");
    TFarm* Sample = nullptr;
};

} // namespace

// Both matings of long-term mixed-age hinds ticked: the page shows the
// first's dates as repeating each year and the year's following them, not
// to be typed into, in whichever order the two were ticked; the fawns are
// weaned on the day typed, which their pages name and Edit Mob shows again
// (they had been weaned on the day proposed for the year's mating, which
// the mob kept). A weaning moved in Edit Mob moves the year's with it, as
// the page shows, and the fawns with both.
TEST_F(RepeatingMating, ItsDatesAreTypedOnceAndTheYoungWeanedOnTheDayTyped)
{
    ASSERT_TRUE(Sample->LongTerm());
    const QStringList page{QStringLiteral("01 Apr 2012 to 01 Mar 2013 90%"),
                           QStringLiteral("01 Apr 2013 to 01 Mar 2014 90%, following"), Repeats};
    const QStringList moved{QStringLiteral("01 Apr 2012 to 15 Mar 2013 90%"),
                            QStringLiteral("01 Apr 2013 to 15 Mar 2014 90%, following"), Repeats};
    const QStringList weaned{QStringLiteral("Mob Details at 01 Mar 13"),
                             QStringLiteral("Mob Details at 01 Mar 13")};
    struct TCase
    {
        const char* Name;
        std::function<void(TFrameLiteMobWizard&)> Type;
    };
    for (const TCase& c : {TCase{"First Typed",
                                 [](TFrameLiteMobWizard& W) {
                                     Tick(*W.edtMated(1));
                                     TypeOver(*W.edtMateDate(1), QStringLiteral("01 Apr 2012"));
                                     TypeOver(*W.edtWeanDateN(1), QStringLiteral("01 Mar 2013"));
                                     TypeOver(*W.edtWeanPct(1), QStringLiteral("90"));
                                     Tick(*W.edtMated(2));
                                 }},
                           TCase{"Year Typed", [](TFrameLiteMobWizard& W) {
                                     Tick(*W.edtMated(2));
                                     TypeOver(*W.edtWeanDateN(2), QStringLiteral("01 Mar 2014"));
                                     TypeOver(*W.edtWeanPct(2), QStringLiteral("90"));
                                     Tick(*W.edtMated(1));
                                 }}}) {
        const QString name = QLatin1String(c.Name);
        SCOPED_TRACE(c.Name);
        {
            const auto wizard = AddHinds(name);
            c.Type(*wizard);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(MatingPage(*wizard), page);
            QString last;
            EXPECT_EQ(YoungPagesToTheEnd(*wizard, last), weaned);
        }
        ASSERT_NE(Hinds(name), nullptr);
        TMob& hinds = *Hinds(name);
        EXPECT_EQ(Held(hinds), QStringList{QStringLiteral("01 Apr 2013 to 01 Mar 2014")}) << "one mating";
        EXPECT_EQ(WeaningDays(hinds), QStringList(2, QStringLiteral("01 Mar 2013")));

        {
            const auto wizard = EditMatings(hinds);
            EXPECT_EQ(MatingPage(*wizard), page);
            TypeOver(*wizard->edtWeanDateN(1), QStringLiteral("15 Mar 2013"));
            EXPECT_EQ(MatingPage(*wizard), moved);
            QString last;
            EXPECT_EQ(YoungPagesToTheEnd(*wizard, last),
                      QStringList(2, QStringLiteral("Mob Details at 15 Mar 13")));
            EXPECT_EQ(last, "Save Changes");
        }
        EXPECT_EQ(Held(hinds), QStringList{QStringLiteral("01 Apr 2013 to 15 Mar 2014")});
        EXPECT_EQ(WeaningDays(hinds), QStringList(2, QStringLiteral("15 Mar 2013")));
        {
            const auto wizard = EditMatings(hinds);
            EXPECT_EQ(MatingPage(*wizard), moved);
            EXPECT_EQ(NextToTheEnd(*wizard), "Close");
        }
    }
}

// Long-term mixed-age hinds mated during the year only, given in Edit Mob a
// pregnancy at the start: the year's mating follows the one typed, a year
// on, and the fawns are weaned on the day typed (the mating made for the
// start gave way to the year's, and no fawns were weaned at all).
TEST_F(RepeatingMating, APregnancyGivenInEditMobWeansTheYoungOnTheDayTyped)
{
    {
        const auto wizard = AddHinds(QStringLiteral("Summer Hinds"));
        Tick(*wizard->edtMated(2));
        TypeOver(*wizard->edtMateDate(2), QStringLiteral("01 Aug 2012"));
        EXPECT_EQ(MatingPage(*wizard), (QStringList{QStringLiteral("not mated"),
                                                    QStringLiteral("01 Aug 2012 to 01 Jun 2013 85%")}));
        QString last;
        EXPECT_EQ(YoungPagesToTheEnd(*wizard, last),
                  QStringList(2, QStringLiteral("Mob Details at 01 Jun 13")));
    }
    ASSERT_NE(Hinds(QStringLiteral("Summer Hinds")), nullptr);
    TMob& hinds = *Hinds(QStringLiteral("Summer Hinds"));
    EXPECT_EQ(WeaningDays(hinds), QStringList(2, QStringLiteral("01 Jun 2013")));

    const QStringList page{QStringLiteral("01 Mar 2012 to 01 Jan 2013 85%"),
                           QStringLiteral("01 Mar 2013 to 01 Jan 2014 85%, following"), Repeats};
    {
        const auto wizard = EditMatings(hinds);
        EXPECT_EQ(MatingPage(*wizard), (QStringList{QStringLiteral("not mated"),
                                                    QStringLiteral("01 Aug 2012 to 01 Jun 2013 85%")}));
        Tick(*wizard->edtMated(1));
        EXPECT_EQ(MatingPage(*wizard),
                  (QStringList{QStringLiteral("01 Aug 2011 to 01 Jun 2012 85%"),
                               QStringLiteral("01 Aug 2012 to 01 Jun 2013 85%, following"), Repeats}))
            << "the mating ticked is the year's, a year back";
        TypeOver(*wizard->edtMateDate(1), QStringLiteral("01 Mar 2012"));
        EXPECT_EQ(MatingPage(*wizard), page);
        QString last;
        EXPECT_EQ(YoungPagesToTheEnd(*wizard, last),
                  QStringList(2, QStringLiteral("Mob Details at 01 Jan 13")));
        EXPECT_EQ(last, "Save Changes");
    }
    EXPECT_EQ(Held(hinds), QStringList{QStringLiteral("01 Mar 2013 to 01 Jan 2014")});
    EXPECT_EQ(WeaningDays(hinds), QStringList(2, QStringLiteral("01 Jan 2013")));
    const auto wizard = EditMatings(hinds);
    EXPECT_EQ(MatingPage(*wizard), page);
    EXPECT_EQ(NextToTheEnd(*wizard), "Close");
}
