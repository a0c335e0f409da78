// Edit Mob saves what its pages show: the wool on the back that the user
// left as shown, whatever the shearings ticked, and a weaning date the
// mating can take, another one typed being refused at the field.

#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/DateText.h"
#include "core/tests/RecordingUserInterface.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/tests/MobEditTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

class WizardKeepsShown : public TMobEditTest
{
protected:
    // The sample's mob of the name.
    static TMob& SampleMob(TFarm& Farm, const QString& Name)
    {
        TEnterpriseList& enterprises = Farm.Plans().ActualOrPlan()->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            TMobList& mobs = enterprises.Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                if (mobs.Mobs(m)->Name() == Name)
                    return *mobs.Mobs(m);
        }
        ADD_FAILURE() << "no mob " << Name.toStdString();
        return *enterprises.Enterprises(0)->Mobs().Mobs(0);
    }
    static void Click(QCheckBox& Box)
    {
        ASSERT_TRUE(Box.isVisible() && Box.isEnabled()) << Box.objectName().toStdString();
        QTest::mouseClick(&Box, Qt::LeftButton, Qt::NoModifier, QPoint(6, Box.height() / 2));
    }
    // Typed into the field and left by Tab.
    static void TypeAndLeave(QLineEdit& Field, const QString& Text)
    {
        TypeKeysInto(Field, Text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static float OpeningFleece(TMob& Mob) { return Mob.Events().Initial().Adult().WoolWt(); }
    static QString Day(TDateTime Date) { return FormatDateTime(QStringLiteral("dd mmm yyyy"), Date); }

    TRecordingUserInterface UI;
};

} // namespace

// The sample's first ewes open with the fleece their run balances (0.22 kg,
// shown 0.2 and offered only while they are shorn). Their shearings unticked
// and the wool left as shown, they opened with no fleece at all: the wool
// field now is offered, and whatever is saved, the field shows again.
TEST_F(WizardKeepsShown, TheWoolLeftAsShownIsTheOpeningFleeceWhateverTheShearings)
{
    struct TCase
    {
        const char* What;
        // The shearings clicked, the fleece typed, the shearings clicked
        // then.
        std::vector<int> Clicked;
        const char* Typed;
        std::vector<int> ClickedThen;
        // The fleece opening the run after the save, kg a head; a negative
        // figure: the one the farm opened with.
        float Fleece;
        // The wool field is offered: the run no longer balances the fleece.
        bool Offered;
    };
    const std::vector<TCase> cases{
        {"both shearings unticked", {1, 2}, nullptr, {}, -1, true},
        {"both unticked, a fleece typed", {1, 2}, "0.5", {}, 0.5f, true},
        {"both unticked, a fleece typed, one ticked again", {1, 2}, "0.5", {2}, -1, false},
        {"the first shearing unticked", {1}, nullptr, {}, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFarm* farm = OpenSample();
        TMob& ewes = SampleMob(*farm, QStringLiteral("Ewes"));
        Figures(*farm);
        const float opened = OpeningFleece(ewes);
        const float entered = ewes.Events().Initial().Adult().EnteredWoolWt();
        ASSERT_GT(opened, 0.15f);
        {
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, ewes, 1);
            QLineEdit& wool = *wizard->edtStartFwt();
            EXPECT_EQ(wool.text(), QStringLiteral("0.2"));
            EXPECT_FALSE(wool.isEnabled()) << "the run balances the fleece of shorn ewes";
            for (int shearing : c.Clicked)
                Click(*wizard->edtShear(shearing));
            EXPECT_EQ(wool.text(), QStringLiteral("0.2")) << "the figure shown stays";
            if (c.Typed)
                TypeAndLeave(wool, QLatin1String(c.Typed));
            for (int shearing : c.ClickedThen)
                Click(*wizard->edtShear(shearing));
            EXPECT_EQ(wool.isEnabled(), c.Offered);
            if (!c.Offered) {
                EXPECT_EQ(wool.text(), QStringLiteral("0.2")) << "the run's fleece, as read";
            }
            NextToTheEnd(*wizard);
        }
        Figures(*farm);
        if (c.Offered) {
            const float expected = c.Fleece < 0 ? opened : c.Fleece;
            EXPECT_FLOAT_EQ(OpeningFleece(ewes), expected);
            // The wizard opened again shows what the farm keeps.
            const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, ewes, 1);
            EXPECT_EQ(wizard->edtStartFwt()->text(), QString::number(expected, 'f', 1));
            wizard->btnCancel1()->click();
        } else {
            EXPECT_EQ(ewes.Events().Initial().Adult().EnteredWoolWt(), entered)
                << "a fleece still balanced is the run's";
        }
        EXPECT_TRUE(UI.Messages().empty()) << UI.Messages().front().toStdString();
        FarmData().CloseAll();
    }
}

// The sample's Ewe Lambs mated during the year on 15 March 2013: their
// lambs are born on 29 August 2013. A weaning typed before it (or more than
// a year after it) was taken without a word, and the mating weaned on a day
// of its own choosing, 27 November 2013. Now it is refused at the field with
// a message quoting it, the date shown comes back, and a date the lambs can
// be weaned on is the one saved.
TEST_F(WizardKeepsShown, AWeaningTheYoungCannotHaveIsRefusedAndTheOneTypedIsSaved)
{
    TFarm* farm = OpenSample();
    TMob& lambs = SampleMob(*farm, QStringLiteral("Ewe Lambs"));
    const int matings = lambs.Matings().Count();
    const auto wizard = OpenWizardAt<TFrameEditMob>(*farm, lambs, 2);
    Click(*wizard->edtMated(2));
    TTavlDateEdit& wean = *wizard->edtWeanDateN(2);
    ASSERT_EQ(wizard->edtMateDate(2)->text(), QStringLiteral("15 Mar 2013"));
    ASSERT_EQ(wean.text(), QStringLiteral("15 Dec 2013"));
    EXPECT_EQ(wizard->btnNext1()->text(), QStringLiteral("Save Changes"));
    const struct
    {
        const char* Typed;
        const char* Message;
    } refused[] = {
        {"01 Jun 2013", "'01 Jun 2013' is out of range (at least 29 Aug 2013): lambs born on 29 Aug 2013 are "
                        "weaned within the year after."},
        {"29 Aug 2014", "'29 Aug 2014' is out of range (at most 28 Aug 2014): lambs born on 29 Aug 2013 are "
                        "weaned within the year after."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Typed);
        UI.Entries.clear();
        TypeAndLeave(wean, QLatin1String(c.Typed));
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(c.Message)});
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &wean; }, 5000))
            << "the user is back in the field";
        EXPECT_EQ(wean.text(), QStringLiteral("15 Dec 2013")) << "the date shown comes back";
        EXPECT_EQ(wizard->btnNext1()->text(), QStringLiteral("Save Changes"));
    }
    UI.Entries.clear();
    TypeAndLeave(wean, QStringLiteral("20 Jan 2014"));
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(wean.text(), QStringLiteral("20 Jan 2014"));
    EXPECT_EQ(NextToTheEnd(*wizard), QStringLiteral("Save Changes"));
    ASSERT_EQ(lambs.Matings().Count(), matings + 1);
    TMating& mating = *lambs.Matings().Matings(matings);
    EXPECT_EQ(Day(mating.MateDate()), QStringLiteral("15 Mar 2013"));
    EXPECT_EQ(Day(mating.WeanDate()), QStringLiteral("20 Jan 2014")) << "weaned on the day typed";
    // Shown again as saved.
    const auto again = OpenWizardAt<TFrameEditMob>(*farm, lambs, 2);
    EXPECT_EQ(again->edtWeanDateN(2)->text(), QStringLiteral("20 Jan 2014"));
    again->btnCancel1()->click();
}
