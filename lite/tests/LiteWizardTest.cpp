/*
 * Drives a minimal wizard built on the shared wizard frame and checks what the frame itself
 * supplies: the scenario it works on, its size and buttons, page turning, closing and help.
 * Simulated clicks and keys go to the frame, which calls the page overrides or the handlers a test
 * has set. Those only count or record, so each test compares the records with the input it sent.
 * The farm, its Plan and the mobs come from the fixture.
 */
#include "controls/tests/EventWaits.h"
#include "lite/FrameLiteWizard.h"
#include "lite/tests/LiteTesting.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A wizard of two pages that counts what it was asked.
class TTwoPageWizard : public TFrameLiteWizard
{
public:
    explicit TTwoPageWizard(QWidget* Parent = nullptr) : TFrameLiteWizard(Parent)
    {
        HelpLabel =
            NewHelpLabel(pnlPages(), QStringLiteral("Learn about editing farms"), QStringLiteral("editfarm"));
        PageLayout()->addWidget(HelpLabel);
    }
    // The count has no limits, so a test can reach page 3; it shows how many turns were asked for,
    // not which page is on view.
    void PrevPage1() override { --Page; }
    void NextPage1() override { ++Page; }
    void SetSubObject(TStoreObject* Value) override { Object = Value; }
    TStoreObject* SubObject() const override { return Object; }

    QLabel* HelpLabel;
    int Page = 1;
    TStoreObject* Object = nullptr;
};

class LiteWizard : public TLiteFarmTest
{};

} // namespace

TEST_F(LiteWizard, ItWorksOnTheActualOfAFarmWithTwoScenariosElseOnItsFirst)
{
    TTwoPageWizard wizard;
    EXPECT_EQ(wizard.Plan(), nullptr) << "no farm";
    wizard.SetSelObject(Farm);
    EXPECT_EQ(wizard.Plan(), Plan) << "the Plan alone";

    // The farm is not selected again after this, so the wizard must look up its scenario at each
    // call rather than keep the one found at selection.
    Farm->Plans().Normalise(true);
    TPlan* actual = Farm->Plans().Actual();
    ASSERT_NE(actual, nullptr);
    ASSERT_NE(actual, Plan);
    EXPECT_EQ(wizard.Plan(), actual);

    Farm->Plans().Clear();
    EXPECT_EQ(wizard.Plan(), nullptr) << "no scenario";
}

TEST_F(LiteWizard, ItIsFourHundredSquareWithCancelLeftAndPrevNextRight)
{
    TTwoPageWizard wizard;
    wizard.resize(TFrameLiteWizard::WizardSize, TFrameLiteWizard::WizardSize);
    // A child of a hidden window is never visible, so the toolbar check below means something only
    // once the wizard is shown.
    wizard.show();
    ASSERT_TRUE(WaitForExposed(&wizard));
    EXPECT_EQ(wizard.FixedWidth(), 400);
    EXPECT_EQ(wizard.FixedHeight(), 400);
    EXPECT_EQ(wizard.RequiredWidth(), 400);
    EXPECT_EQ(wizard.RequiredHeight(), 400);
    EXPECT_FALSE(wizard.ShowCloseBox());
    EXPECT_FALSE(wizard.ShowPopout());
    EXPECT_FALSE(wizard.Dock()->isVisible()) << "no display toolbar";
    EXPECT_EQ(wizard.pnlBottom()->height(), 48);

    struct Place
    {
        QPushButton* Button;
        const char* Text;
        int Left;
    };
    for (const Place& place :
         {Place{wizard.btnCancel1(), "Cancel", 20}, Place{wizard.btnPrev1(), "<< Prev", 180},
          Place{wizard.btnNext1(), "Next >>", 290}}) {
        EXPECT_EQ(place.Button->text(), QLatin1String(place.Text));
        EXPECT_EQ(place.Button->geometry(), QRect(place.Left, 12, 90, 25)) << place.Text;
    }
    EXPECT_TRUE(wizard.btnNext1()->font().bold());

    // Next keeps its 20 pixel margin: 400 - 290 - 90 = 20 before, 600 - 490 - 90 = 20 now.
    wizard.resize(600, 400);
    EXPECT_EQ(wizard.btnNext1()->x(), 490) << "Next follows the right edge";
    EXPECT_EQ(wizard.btnCancel1()->x(), 20);
}

TEST_F(LiteWizard, TheButtonsTurnThePagesAndCancelClosesItWritingNothing)
{
    TTwoPageWizard wizard;
    wizard.SetSelObject(Farm);
    wizard.SetSubObject(Ewes);
    EXPECT_EQ(wizard.SubObject(), Ewes);
    wizard.show();
    // From page 1, two Next and one Prev give 2, 3, 2; Enter then gives 3.
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    QTest::mouseClick(wizard.btnPrev1(), Qt::LeftButton);
    EXPECT_EQ(wizard.Page, 2);
    QTest::keyClick(&wizard, Qt::Key_Return);
    EXPECT_EQ(wizard.Page, 3) << "Enter is Next";
    // Enter must respect the button's state, or it could turn a page that Next refuses.
    wizard.btnNext1()->setEnabled(false);
    QTest::keyClick(&wizard, Qt::Key_Return);
    EXPECT_EQ(wizard.Page, 3);

    std::vector<TViewFrame*> closed;
    // The handler only records its sender, so the local wizard outlives the click, and a second
    // report would fail the comparison.
    wizard.SetOnCloseBox([&](TViewFrame* Sender) { closed.push_back(Sender); });
    QTest::mouseClick(wizard.btnCancel1(), Qt::LeftButton);
    EXPECT_EQ(closed, std::vector<TViewFrame*>{&wizard});
    EXPECT_TRUE(Farm->Saved()) << "nothing written";
    EXPECT_EQ(UndoLog.Count(), 0);
}

TEST_F(LiteWizard, AHelpLabelAsksForThePageItsHintNames)
{
    TTwoPageWizard wizard;
    wizard.show();
    ASSERT_TRUE(WaitForExposed(&wizard));
    std::vector<std::pair<QObject*, QString>> asked;
    wizard.SetOnHelp([&](QObject* Sender, const QString& Page) { asked.emplace_back(Sender, Page); });
    QTest::mouseClick(wizard.HelpLabel, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, wizard.HelpLabel);
    EXPECT_EQ(asked[0].second, "editfarm");

    // The same label is given a new page; exactly one more request shows that relabelling leaves
    // one click asking once.
    TFrameLiteWizard::SetHelpLabel(wizard.HelpLabel, QStringLiteral("Learn about adding a block"),
                                   QStringLiteral("newblock"));
    QTest::mouseClick(wizard.HelpLabel, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].second, "newblock");
    EXPECT_EQ(wizard.HelpLabel->text(), "Learn about adding a block");
}
