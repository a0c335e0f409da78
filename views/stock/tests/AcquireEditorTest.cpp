#include "controls/widgets/PanelButton.h"
#include "core/app/NumberText.h"
#include "core/remote/RemoteMob.h"
#include "events/acquire/Found.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "livestock/MobPeriodList.h"
#include "shell/events/EditorLook.h"
#include "shell/main/MainModes.h"
#include "shell/tests/DialogTesting.h"
#include "views/stock/FrameFinal.h"
#include "views/stock/FrameFound.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FramePurchase.h"
#include "views/stock/FrameTransferIn.h"
#include "views/stock/FrameWeanIn.h"
#include "views/stock/FrmReproNum.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class AcquireEditor : public TEditorTest
{
protected:
    TPurchase* Buy(TMob& Mob, int Year, int Month, int Day, int Number)
    {
        auto* purchase = Add<TPurchase>(Mob, Year, Month, Day);
        purchase->SetBaseNumber(Number);
        purchase->Adult().SetLiveWt(55);
        return purchase;
    }
};

// The pregnant and lactating shares belong to female mobs and to the
// adults; offspring at foot have no fleece of their own in the editor.
TEST_F(AcquireEditor, TheSharesAndTheFleeceFollowTheMobAndTheView)
{
    auto* editor = Edit<TFramePurchase>(Buy(*Rams, 2012, 10, 10, 5));
    for (QWidget* widget : std::initializer_list<QWidget*>{editor->edtPregPct(), editor->edtLactPct(),
                                                           editor->cbxPreg(), editor->lblLact()})
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    EXPECT_TRUE(editor->edtWoolWt()->isVisible());

    // Ewes bought suckling their lambs bring the lambs at foot.
    TPurchase* ewes = Buy(*Ewes, 2012, 10, 10, 100);
    ewes->Lact().SetPct(120);
    editor->SetSelObject(ewes);
    EXPECT_TRUE(editor->edtLactPct()->isVisible());
    EXPECT_TRUE(editor->lblPreg()->isVisible());
    ASSERT_TRUE(editor->CanShowLambs());
    editor->pnlShowLambsClick();
    EXPECT_FALSE(editor->edtWoolWt()->isVisible());
    EXPECT_TRUE(editor->lblLambs()->isVisible());
    EXPECT_EQ(editor->lblLambs()->text(), QStringLiteral("(Lambs at foot)"));
    EXPECT_FALSE(editor->edtLactPct()->isVisible()) << "the shares are the adults'";
    EXPECT_EQ(editor->edtNumber()->AsInteger(), ewes->Offspring().Number());
}

// A share above 100 is a whole number; a blank share falls back to the
// model's and leaves the other share as it was.
TEST_F(AcquireEditor, TheSharesAreTypedAndBlanked)
{
    FirstMating()->SetCompatibilityMode(false);
    TPurchase* purchase = Buy(*Ewes, 2012, 10, 10, 100);
    purchase->Preg().SetPct(150);
    purchase->Lact().SetPct(90);
    auto* editor = Edit<TFramePurchase>(purchase);
    EXPECT_EQ(editor->edtPregPct()->Text(), QStringLiteral("150"));
    EXPECT_EQ(editor->edtLactPct()->Text(), QStringLiteral("90.0"));
    ASSERT_TRUE(editor->edtLactPct()->Editable());

    Type(editor->edtLactPct(), QString());
    EXPECT_TRUE(purchase->Lact().Missing());
    EXPECT_TRUE(purchase->Preg().Exists());
    EXPECT_FLOAT_EQ(purchase->Preg().Pct(), 150);

    // The box cleared makes the share none.
    editor->cbxLact()->click();
    EXPECT_FALSE(editor->cbxLact()->isChecked());
    EXPECT_TRUE(purchase->Lact().Exists());
    EXPECT_FLOAT_EQ(purchase->Lact().Pct(), 0);
}

// Typed numbers go to the part shown; text that is not a number is quoted
// back and writes nothing.
TEST_F(AcquireEditor, TypedNumbersAreWrittenAndBadTextIsRefused)
{
    TRecordingUserInterface ui;
    TPurchase* purchase = Buy(*Ewes, 2013, 4, 10, 100);
    auto* editor = Edit<TFramePurchase>(purchase);
    Type(editor->edtNumber(), QStringLiteral("120"));
    EXPECT_EQ(purchase->BaseNumber(), 120);
    Type(editor->edtLiveWt(), QStringLiteral("58"));
    EXPECT_FLOAT_EQ(purchase->Adult().LiveWt(), 58);
    Type(editor->edtWoolWt(), QStringLiteral("3.5"));
    EXPECT_FLOAT_EQ(purchase->Adult().WoolWt(), 3.5f);

    Type(editor->edtNumber(), QStringLiteral("12-3"));
    EXPECT_EQ(purchase->BaseNumber(), 120);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].contains(QStringLiteral("12-3")));

    // A number still being typed when the editor is tidied up is kept.
    editor->edtLiveWt()->SetFocus();
    editor->edtLiveWt()->Editor()->setText(QStringLiteral("61"));
    editor->TidyUp();
    EXPECT_FLOAT_EQ(purchase->Adult().LiveWt(), 61);
}

// A weight above the mob's mature weight is cut to it by the model: after
// Tab the field shows the weight kept, not the one typed.
TEST_F(AcquireEditor, TheLiveWeightShowsWhatThePurchaseKeeps)
{
    TPurchase* purchase = Buy(*Ewes, 2013, 4, 10, 100);
    auto* editor = Edit<TFramePurchase>(purchase);
    const float mature = Ewes->MatureLwt();
    ASSERT_GT(mature, 0);
    ASSERT_LT(mature, 500);
    Type(editor->edtLiveWt(), QStringLiteral("500"));
    EXPECT_FLOAT_EQ(purchase->Adult().LiveWt(), mature);
    EXPECT_NEAR(editor->edtLiveWt()->Value(), mature, 0.05);
    EXPECT_EQ(editor->edtLiveWt()->Text(), FormatNumPanelValue(mature, editor->edtLiveWt()->Decimals()));
}

// What the model cannot take is read-only: an imported purchase's date and
// number, and every number of a locked plan.
TEST_F(AcquireEditor, ImportedAndLockedPurchasesAreReadOnly)
{
    TPurchase* purchase = Buy(*Ewes, 2013, 4, 10, 100);
    purchase->CRS().SetID(QStringLiteral("R-12"));
    auto* editor = Edit<TFramePurchase>(purchase);
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_FALSE(editor->edtNumber()->Editable());
    EXPECT_TRUE(editor->edtLiveWt()->Editable());
    EXPECT_EQ(editor->edtLiveWt()->ReadOnlyColor(), clReadOnlyField);

    purchase->CRS().SetID(QString());
    editor->SetLocked(true);
    for (TNumPanel* field : {editor->edtNumber(), editor->edtLiveWt(), editor->edtWoolWt()})
        EXPECT_FALSE(field->Editable()) << field->objectName().toStdString();
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_TRUE(editor->edtComment()->isReadOnly());
}

// The CV button shows and hides the spread, and says which it will do.
TEST_F(AcquireEditor, TheCVButtonTogglesTheSpread)
{
    TPurchase* purchase = Buy(*Ewes, 2013, 4, 10, 100);
    auto* editor = Edit<TFramePurchase>(purchase);
    EXPECT_FALSE(editor->edtLiveCV()->isVisible());
    EXPECT_EQ(editor->pnlCV()->toolTip(), QStringLiteral("Show Spread"));
    QTest::mouseClick(editor->pnlCV(), Qt::LeftButton);
    EXPECT_TRUE(editor->edtLiveCV()->isVisible());
    EXPECT_EQ(editor->pnlCV()->toolTip(), QStringLiteral("Hide Spread"));
    Type(editor->edtLiveCV(), QStringLiteral("12"));
    EXPECT_NEAR(purchase->Adult().LiveCV(), 0.12, 1e-6);
    QTest::mouseClick(editor->pnlCV(), Qt::LeftButton);
    EXPECT_FALSE(editor->edtLiveCV()->isVisible());
    EXPECT_EQ(editor->pnlCV()->toolTip(), QStringLiteral("Show Spread"));
}

// The first event of its kind in the mob's display range that the test
// wants; nullptr for none.
template<class T> T* FirstOf(TMob& Mob, TMobEventType Type, bool Editable)
{
    Mob.MobPeriods().ForceRun(false);
    for (TMobEvent* event : Mob.Events().Display())
        if (event->EventType() == Type && (!Editable || event->CanEdit()))
            return static_cast<T*>(event);
    return nullptr;
}

// A month's opening stands for the mob's opening numbers, without the
// after-means that would repeat them.
TEST_F(AcquireEditor, AnEditableOpeningEditsTheOpeningNumbers)
{
    auto* open = FirstOf<TMonthInitial>(*Ewes, etMonthInitial, true);
    ASSERT_NE(open, nullptr);
    auto* opening = Edit<TFramePurchase>(open);
    TPurchase& initial = Ewes->Events().Initial();
    EXPECT_EQ(opening->Acquire(), &initial);
    EXPECT_EQ(opening->Caption(), QStringLiteral("Initial State (") + initial.DateYearAsString() + ')');
    EXPECT_EQ(opening->edtNumber()->AsInteger(), 500);
    EXPECT_TRUE(opening->HideMeans());
    EXPECT_FALSE(opening->edtPostMean()->isVisible());
    EXPECT_TRUE(opening->edtPreMean()->isVisible());
    EXPECT_FALSE(opening->pnlComment()->isVisible());
    Type(opening->edtNumber(), QStringLiteral("520"));
    EXPECT_EQ(initial.BaseNumber(), 520);
}

// A month's close is read-only and shows its counts only to a developer.
TEST_F(AcquireEditor, AMonthCloseShowsItsCountsInDiagnosticsMode)
{
    auto* close = FirstOf<TMonthFinal>(*Ewes, etMonthFinal, false);
    ASSERT_NE(close, nullptr);
    auto* final = Edit<TFrameFinal>(close);
    EXPECT_EQ(final->MonthEvent(), close);
    EXPECT_EQ(final->edtNumber()->AsInteger(), close->Number()) << "the run's figures";
    EXPECT_GT(close->Number(), 0);
    EXPECT_NEAR(final->edtLiveWt()->Value(), close->Adult().LiveWt(), 0.05);
    EXPECT_FALSE(final->edtNumber()->Editable());
    EXPECT_TRUE(final->edtDate()->ReadOnly());
    for (QLabel* label : final->CountLabels())
        EXPECT_FALSE(label->isVisible());
    close->SetFemale(12);
    close->SetF2(7);
    DiagnosticsMode = true;
    final->Refresh();
    DiagnosticsMode = false;
    EXPECT_TRUE(final->CountLabels()[0]->isVisible());
    EXPECT_EQ(final->CountLabels()[0]->text(), QStringLiteral("F: 12"));
    EXPECT_EQ(final->CountLabels()[4]->text(), QStringLiteral("2: 7"));
    final->Refresh();
    EXPECT_FALSE(final->CountLabels()[0]->isVisible());
}

// The numbers dialog opened beside a field at the screen's right edge
// stays wholly on the screen.
TEST_F(AcquireEditor, TheReproDialogStaysOnScreen)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(KeepOnScreen(QPoint(100, 100), QSize(220, 170), screen), QPoint(100, 100));
    EXPECT_EQ(KeepOnScreen(QPoint(790, 550), QSize(220, 170), screen), QPoint(580, 430));

    TPurchase* purchase = Buy(*Ewes, 2012, 10, 10, 100);
    purchase->Preg().SetPct(80);
    auto* editor = Edit<TFramePurchase>(purchase);
    const QRect available = Window.screen()->availableGeometry();
    Window.move(available.right() - Window.width() + 1, available.top());
    QApplication::processEvents();
    QRect shown;
    QString title;
    QString total;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TfrmReproNum*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->frameGeometry();
        title = dialog->windowTitle();
        total = AskCell(*dialog->FairReport1(), btData, 5, 0).Text;
        dialog->reject();
    });
    editor->edtReproEllipsisClick(editor->edtPregPct());
    EXPECT_EQ(title, QStringLiteral("Pregnancy"));
    EXPECT_EQ(total, QStringLiteral("80.0%"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(available.contains(shown)) << shown.x() << "," << shown.y();
}

// Both shares' numbers open from every event the editor shows, whatever its
// kind: a month's close and a later month's opening, which hold the run's
// figures, and the first opening, which stands for the mob's opening
// numbers. Each dialog shows the share of the event shown; where a share is
// in force its ellipsis is there to click.
TEST_F(AcquireEditor, BothSharesNumbersOpenFromEveryMonthEvent)
{
    FirstMating()->SetCompatibilityMode(false);
    Ewes->MobPeriods().Count();
    const auto event = [this](TMobEventType Type, int Code) -> TMobEvent* {
        for (TMobEvent* found : Ewes->Events().Display())
            if (found->EventType() == Type && found->MonthCode() == Code)
                return found;
        return nullptr;
    };
    const struct
    {
        const char* Name;
        TMobEventType Type;
        int Code;
        bool Pregnant;
    } cases[] = {
        {"July's close", etMonthFinal, 201207, true},
        {"October's close", etMonthFinal, 201210, false},
        {"August's opening", etMonthInitial, 201208, true},
        {"October's opening", etMonthInitial, 201210, false},
        {"the first opening", etMonthInitial, 201207, true},
    };
    for (const auto& c : cases) {
        TMobEvent* shown = event(c.Type, c.Code);
        ASSERT_NE(shown, nullptr) << c.Name;
        TFrameAcquire* editor = c.Type == etMonthFinal ? static_cast<TFrameAcquire*>(Edit<TFrameFinal>(shown))
                                                       : Edit<TFrameInitial>(shown);
        // The window was shown already: the editor shows once the events
        // of its showing have run.
        QApplication::processEvents();
        ASSERT_EQ(editor->Shown() == editor->Acquire(), c.Code == 201207 && c.Type == etMonthInitial)
            << c.Name << ": only the first opening is edited";
        const TStockFigures figures = editor->Shown()->Figures(saMain);
        for (const bool pregnant : {true, false}) {
            TNumPanel* field = pregnant ? editor->edtPregPct() : editor->edtLactPct();
            const float pct = pregnant ? figures.PregPct : figures.LactPct;
            const bool inForce = pregnant == c.Pregnant;
            ASSERT_EQ(pct > 0, inForce) << c.Name;
            // A share in force offers its ellipsis; the other's is asked for
            // as the field's handler.
            if (inForce) {
                ASSERT_TRUE(field->EllipsisButton()->isVisible()) << c.Name;
                ASSERT_TRUE(field->EllipsisButton()->isEnabled()) << c.Name;
            }
            TWhenShown<TfrmReproNum> user([&, c, pregnant](TfrmReproNum& Dialog) {
                EXPECT_EQ(Dialog.windowTitle(), pregnant ? "Pregnancy" : "Lactation") << c.Name;
                EXPECT_EQ(AskCell(*Dialog.FairReport1(), btData, 5, 0).Text,
                          FormatFloat(QStringLiteral("0.0%"), pct))
                    << c.Name << (pregnant ? " pregnant" : " lactating");
            });
            if (inForce)
                field->EllipsisButton()->click();
            else
                editor->edtReproEllipsisClick(field);
            QApplication::processEvents();
            EXPECT_TRUE(user.Shown()) << c.Name << (pregnant ? " pregnant" : " lactating");
        }
        delete editor;
    }
    auto* july = dynamic_cast<TMonthEvent*>(event(etMonthFinal, 201207));
    ASSERT_NE(july, nullptr);
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0%"), july->PregPct()), QStringLiteral("150.4%"))
        << "the ewes carry half again";
}

// A purchase becomes a transfer in of the same day, comment, numbers and
// shares, and is gone.
TEST_F(AcquireEditor, APurchaseConvertsToATransferIn)
{
    TPurchase* purchase = Buy(*Ewes, 2012, 10, 10, 100);
    purchase->SetComment(QStringLiteral("from the sale yards"));
    purchase->Preg().SetPct(30);
    purchase->Lact().SetPct(110);
    auto* editor = Edit<TFramePurchase>(purchase);
    const int count = Ewes->Events().Count();
    TTransferIn* transfer = editor->btnConvertToTransferClick();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(Ewes->Events().IndexOf(purchase), -1);
    EXPECT_EQ(Ewes->Events().Count(), count);
    EXPECT_EQ(transfer->EventDate(), EncodeDate(2012, 10, 10));
    EXPECT_EQ(transfer->Comment(), QStringLiteral("from the sale yards"));
    EXPECT_EQ(transfer->BaseNumber(), 100);
    EXPECT_FLOAT_EQ(transfer->Adult().LiveWt(), 55);
    EXPECT_FLOAT_EQ(transfer->Preg().Pct(), 30);
    EXPECT_FLOAT_EQ(transfer->Lact().Pct(), 110);
    EXPECT_TRUE(transfer->Source().OffFarm());
    EXPECT_EQ(editor->Event(), nullptr);
}

class TransferInEditor : public AcquireEditor
{
protected:
    // Ewes moved to the rams' mob: the arriving side there.
    TTransferIn* MoveToRams(TTransferOut*& Out)
    {
        Out = Add<TTransferOut>(*Ewes, 2013, 4, 10);
        Out->Sell().SetAmount(20);
        Out->Dest().SetName(QStringLiteral("Rams"));
        TTransferIn* in = Out->FindOrCreateDestEvent();
        Rams->Events().RefreshSets();
        return in;
    }
};

// From a mob of the farm, the transfer out decides the date and numbers;
// a weight or comment entered here follows to it.
TEST_F(TransferInEditor, FromAFarmMobTheWeightAndCommentFollowToTheTransferOut)
{
    TTransferOut* out = nullptr;
    TTransferIn* in = MoveToRams(out);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->SourceEvent(), out);
    auto* editor = Edit<TFrameTransferIn>(in);
    EXPECT_EQ(editor->pnlSource()->text(), in->Source().Name());
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_FALSE(editor->edtNumber()->Editable());
    EXPECT_TRUE(editor->edtLiveWt()->Editable());
    EXPECT_FALSE(editor->Prices().Panel->isVisible()) << "a move within the enterprise is not valued";

    Type(editor->edtLiveWt(), QStringLiteral("57"));
    EXPECT_FLOAT_EQ(out->Adult().ActualLiveWt(), 57);
    editor->edtComment()->setFocus();
    editor->edtComment()->setPlainText(QStringLiteral("to join"));
    Other->setFocus();
    EXPECT_EQ(in->Comment(), QStringLiteral("to join"));
    EXPECT_EQ(out->Comment(), QStringLiteral("to join"));

    // A move to another enterprise is valued: its prices show, and a price
    // entered follows to the transfer out.
    TEnterprise* trade = Plan->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Trade"), spSheep);
    TMob* traders = trade->Mobs().AddSpeciesItem(spSheep);
    traders->Names().SetByCode(201207, QStringLiteral("Traders"));
    traders->MobClass().Sex()->SetSex(sxEwe);
    out->Dest().SetName(QStringLiteral("Trade: Traders"));
    TTransferIn* valued = out->FindOrCreateDestEvent();
    ASSERT_NE(valued, nullptr);
    traders->Events().RefreshSets();
    editor->SetSelObject(valued);
    EXPECT_TRUE(editor->Prices().Panel->isVisible());
    EXPECT_TRUE(editor->lblInternalPrice1()->isVisible());
    Type(editor->Prices().Actual[1], QStringLiteral("95"));
    EXPECT_FLOAT_EQ(valued->Adult().ActualPricePerHead(), 95);
    EXPECT_TRUE(out->Adult().HasActualPrice());
    EXPECT_FLOAT_EQ(out->Adult().ActualPricePerHead(), 95);
}

// From off the farm the transfer is the user's own.
TEST_F(TransferInEditor, FromOffTheFarmTheDateAndNumberAreEditable)
{
    auto* in = Add<TTransferIn>(*Ewes, 2013, 4, 10);
    in->SetBaseNumber(30);
    auto* editor = Edit<TFrameTransferIn>(in);
    EXPECT_EQ(editor->pnlSource()->text(), QStringLiteral("Off-Farm"));
    EXPECT_FALSE(editor->edtDate()->ReadOnly());
    EXPECT_TRUE(editor->edtNumber()->Editable());
    Type(editor->edtNumber(), QStringLiteral("35"));
    EXPECT_EQ(in->BaseNumber(), 35);
    editor->SetLocked(true);
    EXPECT_FALSE(editor->edtNumber()->Editable());
    EXPECT_FALSE(editor->edtLiveWt()->Editable());
}

// A weaning's arrival is only shown, naming the birth mob.
TEST_F(TransferInEditor, AWeanInIsReadOnlyAndNamesTheBirthMob)
{
    auto* wean = Add<TWeanIn>(*Rams, 2012, 12, 10);
    wean->SetBaseNumber(60);
    wean->Source().SetName(QStringLiteral("Ewes"));
    auto* editor = Edit<TFrameWeanIn>(wean);
    EXPECT_EQ(editor->edtBirthMob()->Caption(), QStringLiteral("Birth Mob"));
    EXPECT_EQ(editor->edtBirthMob()->Text(), QStringLiteral("Ewes"));
    EXPECT_EQ(editor->edtNumber()->AsInteger(), 60);
    for (TEditPanel* field :
         std::initializer_list<TEditPanel*>{editor->edtNumber(), editor->edtLiveWt(), editor->edtBirthMob()})
        EXPECT_FALSE(field->Editable());
    EXPECT_TRUE(editor->edtDate()->ReadOnly());
    EXPECT_FALSE(editor->edtWoolWt()->isVisible());
    EXPECT_FALSE(editor->pnlCV()->isVisible());
}

// Animals found are edited like a purchase, but not where the event
// cannot be edited.
TEST_F(AcquireEditor, FoundAnimalsAreReadOnlyWhereTheEventIsFixed)
{
    auto* found = Add<TFound>(*Ewes, 2013, 4, 10);
    found->SetBaseNumber(3);
    auto* editor = Edit<TFrameFound>(found);
    EXPECT_TRUE(editor->edtNumber()->Editable());
    Type(editor->edtNumber(), QStringLiteral("4"));
    EXPECT_EQ(found->BaseNumber(), 4);
    found->SetCanEdit(false);
    editor->Refresh();
    EXPECT_FALSE(editor->edtNumber()->Editable());
    EXPECT_FALSE(editor->edtLiveWt()->Editable());
}

} // namespace
