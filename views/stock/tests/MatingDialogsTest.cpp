/*
 * Opens the mating panels' modal dialogs through the ellipsis handlers, edits them while they are
 * open and checks what closing them leaves in the mating. WhileOpen runs the work from inside: it
 * queues a timer, the opening call blocks in the dialog's event loop, and the timer fires there,
 * makes the edits and closes the dialog. The fixture's clock is moved before and during this,
 * which keeps the dialog's snapshot apart from the edits on either side of it. Counts of -1 mean
 * that the user gave none.
 */
#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "controls/fields/NumPanel.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/undo/Clock.h"
#include "events/mating/Mating.h"
#include "views/stock/FrameMate.h"
#include "views/stock/FrameWeanOut.h"
#include "views/stock/FrmMatedEwes.h"
#include "views/stock/FrmScan.h"
#include "views/stock/FrmWeanNum.h"
#include "views/stock/FrmWeanWt.h"
#include "views/stock/tests/EditorsTesting.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The dialogs shown as the panels show them: modal, with the test's work
// done while they are open.
class MatingDialogs : public TEditorTest
{
protected:
    // Runs Work on the dialog of class T once it is open, then closes it as
    // Close says (accept or reject), while Open opens it.
    template<class T>
    void WhileOpen(const std::function<void()>& Open, const std::function<void(T&)>& Work, bool Accept = true)
    {
        // Tells whether the work ran. Without it, a dialog that did not open would skip every
        // check inside Work and the test would still pass.
        bool seen = false;
        // The dialog's snapshot comes after the test's earlier edits.
        Clock.AdvanceSeconds(1);
        // Has to be queued before Open is called, because Open does not return until the dialog is
        // closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            // The edits come after the dialog's snapshot.
            Clock.AdvanceSeconds(1);
            Work(*dialog);
            // The dialog must be closed here, or Open would go on waiting.
            if (Accept)
                dialog->accept();
            else
                dialog->reject();
        });
        Open();
        EXPECT_TRUE(seen);
    }
    static void Type(TNumPanel* Field, const QString& Text)
    {
        // Setting the text only fills the editor; Validate commits it to the field, as leaving the
        // field would.
        Field->Editor()->setText(Text);
        Field->Validate();
    }
    template<class T> T* Panel()
    {
        // The window is the panel's parent and deletes it, so callers keep a plain pointer. The
        // mating is set before Refresh, which fills the fields from it.
        auto* panel = new T(&Window);
        Window.layout()->addWidget(panel);
        Window.show();
        panel->SetMating(FirstMating());
        panel->SetHighlight(true);
        panel->Refresh();
        return panel;
    }
};

TEST_F(MatingDialogs, ScanningCountsMakeTheActualPercentageOnOK)
{
    TFrameMate* panel = Panel<TFrameMate>();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Values wanted after closing are copied out here, since the dialog passed to the work is only
    // known to be there while it is open.
    QString total;
    QString pct;
    QRect shown;
    WhileOpen<TfrmScan>([&] { panel->edtActualPregPctEllipsisClick(); },
                        [&](TfrmScan& dialog) {
                            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scanning Results"));
                            Type(dialog.edtNumber(0), QStringLiteral("10"));
                            Type(dialog.edtNumber(1), QStringLiteral("60"));
                            Type(dialog.edtNumber(2), QStringLiteral("30"));
                            total = dialog.edtTotal()->Text();
                            pct = dialog.edtPct()->Text();
                            shown = dialog.frameGeometry();
                        });
    EXPECT_EQ(total, QStringLiteral("100"));
    // The field index is the number of lambs carried: 10 ewes with none, 60 with one and 30 with
    // two make 100 ewes and 60 + 60 = 120 lambs, so 120%.
    EXPECT_EQ(pct, QStringLiteral("120"));
    EXPECT_TRUE(screen.contains(shown));
    EXPECT_EQ(FirstMating()->Mate().PregPctActual(), 120);
    EXPECT_EQ(FirstMating()->Scan().Number1(), 60);
}

TEST_F(MatingDialogs, CancelPutsTheCountsBackAndNoCountWritesNothing)
{
    TMateScan& scan = FirstMating()->Scan();
    scan.SetNumber0(5);
    scan.SetNumber1(50);
    FirstMating()->Mate().SetPregPctActual(-1);
    TFrameMate* panel = Panel<TFrameMate>();
    WhileOpen<TfrmScan>([&] { panel->edtActualPregPctEllipsisClick(); },
                        [&](TfrmScan& dialog) {
                            Type(dialog.edtNumber(0), QStringLiteral("7"));
                            Type(dialog.edtNumber(2), QStringLiteral("70"));
                            Type(dialog.edtNumber(3), QStringLiteral("3"));
                        },
                        false);
    EXPECT_EQ(scan.Number0(), 5);
    EXPECT_EQ(scan.Number1(), 50);
    // Number2 and Number3 were not set before the dialog, so cancelling must bring them back to 0
    // as well as restore the two given counts.
    EXPECT_EQ(scan.Number2(), 0);
    EXPECT_EQ(scan.Number3(), 0);
    EXPECT_EQ(FirstMating()->Mate().PregPctActual(), -1);

    // With all counts at 0 there is no total to take a percentage of, so even OK must leave the
    // actual at none.
    scan.SetNumber0(0);
    scan.SetNumber1(0);
    WhileOpen<TfrmScan>([&] { panel->edtActualPregPctEllipsisClick(); }, [](TfrmScan&) {});
    EXPECT_EQ(FirstMating()->Mate().PregPctActual(), -1);
}

TEST_F(MatingDialogs, AMatedCountShowsRedAndSetToDefaultClearsIt)
{
    // Takes the messages raised while it is in scope.
    TRecordingUserInterface ui;
    TFrameMate* panel = Panel<TFrameMate>();
    TMatingNumbers& numbers = FirstMating()->Numbers();
    bool red = false;
    bool defaultEnabled = false;
    WhileOpen<TfrmMatedEwes>([&] { panel->edtMateNumEllipsisClick(); },
                             [&](TfrmMatedEwes& dialog) {
                                 EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mated Ewes"));
                                 EXPECT_FALSE(dialog.btnDefault()->isEnabled());
                                 // A failed ASSERT leaves only this lambda, so WhileOpen still
                                 // goes on to close the dialog.
                                 ASSERT_NE(dialog.CountOfRow(1), nullptr);
                                 TFairReport& grid = *dialog.FairReport1();
                                 // The cell is filled by hand and passed to the after-edit event,
                                 // which stands for typing into row 1 without driving the grid's
                                 // editor.
                                 TReportCell cell(&grid);
                                 cell.SetBandType(btData);
                                 cell.SetRow(1);
                                 cell.SetCol(1);
                                 cell.SetText(QStringLiteral("twenty"));
                                 grid.RaiseAfterEdit(grid.Data(), cell);
                                 // Text that is no number must leave the count at none.
                                 EXPECT_EQ(numbers.Preg().WetSales().UserCount(), -1);
                                 cell.SetText(QStringLiteral("20"));
                                 grid.RaiseAfterEdit(grid.Data(), cell);
                                 // A fresh cell is filled by the grid's data band, so its colour
                                 // is what the grid would draw and not something left in the
                                 // edited cell.
                                 TReportCell shown(&grid);
                                 shown.SetBandType(btData);
                                 shown.SetRow(1);
                                 shown.SetCol(1);
                                 grid.Data().GetCell(shown);
                                 red = shown.TextColor() == clRed;
                                 defaultEnabled = dialog.btnDefault()->isEnabled();
                             });
    EXPECT_TRUE(red);
    EXPECT_TRUE(defaultEnabled);
    EXPECT_EQ(numbers.Preg().WetSales().UserCount(), 20);
    EXPECT_FALSE(numbers.IsDefault());

    // Opened a second time to show that the count was kept from the first, and that the button,
    // once enabled, clears it.
    WhileOpen<TfrmMatedEwes>([&] { panel->edtMateNumEllipsisClick(); },
                             [&](TfrmMatedEwes& dialog) { dialog.btnDefault()->click(); });
    EXPECT_TRUE(numbers.IsDefault());
    EXPECT_EQ(numbers.Preg().WetSales().UserCount(), -1);
}

TEST_F(MatingDialogs, WeaningNumbersThatRestateThePredictionLeaveNoActual)
{
    TMateWean& wean = FirstMating()->Wean();
    // Fixes the prediction at 400, so that 200 + 200 below only restates it and counts as no
    // record.
    wean.SetWeanNumUser(400);
    TFrameWeanOut* panel = Panel<TFrameWeanOut>();
    ASSERT_EQ(wean.WeanNumPredicted(), 400);
    WhileOpen<TfrmWeanNum>([&] { panel->edtActualWeanNumEllipsisClick(); },
                           [&](TfrmWeanNum& dialog) {
                               Type(dialog.edtFemale(), QStringLiteral("200"));
                               Type(dialog.edtMale(), QStringLiteral("200"));
                           });
    // The total equals the prediction, so no actual is stored, while the even split still gives
    // 50% females.
    EXPECT_EQ(wean.WeanNumActual(), -1);
    EXPECT_EQ(wean.PctFemale(), 50);

    QString total;
    WhileOpen<TfrmWeanNum>([&] { panel->edtActualWeanNumEllipsisClick(); },
                           [&](TfrmWeanNum& dialog) {
                               Type(dialog.edtFemale(), QStringLiteral("150"));
                               Type(dialog.edtMale(), QStringLiteral("240"));
                               total = dialog.edtTotal()->Text();
                           });
    EXPECT_EQ(total, QStringLiteral("390"));
    // 150 + 240 = 390 differs from the predicted 400, so this time it is stored as the actual,
    // with the females kept beside it.
    EXPECT_EQ(wean.WeanNumActual(), 390);
    EXPECT_EQ(wean.NumFemale(), 150);

    // An emptied number drops the actual and evens the split; Escape keeps
    // the edits, as Close does.
    WhileOpen<TfrmWeanNum>([&] { panel->edtActualWeanNumEllipsisClick(); },
                           [&](TfrmWeanNum& dialog) {
                               dialog.edtFemale()->Editor()->clear();
                               dialog.edtFemale()->Validate();
                           },
                           false);
    EXPECT_EQ(wean.WeanNumActual(), -1);
    EXPECT_EQ(wean.PctFemale(), 50);
}

TEST_F(MatingDialogs, AWeightRetypedWritesNothingAndCancelRestores)
{
    TMateWean& wean = FirstMating()->Wean();
    TFrameWeanOut* panel = Panel<TFrameWeanOut>();
    // The argument picks the set of weights: false opens the user's weights and true the recorded
    // ones, which Actual() confirms.
    WhileOpen<TfrmWeanWt>([&] { panel->edtWeanWtEllipsisClick(false); },
                          [&](TfrmWeanWt& dialog) {
                              EXPECT_FALSE(dialog.Actual());
                              // Commits the text already shown. A calculated weight confirmed this
                              // way must not turn into a weight of the user's, so both stay at 0,
                              // meaning none.
                              Type(dialog.edtFemale(), dialog.edtFemale()->Text());
                              Type(dialog.edtMale(), dialog.edtMale()->Text());
                          });
    EXPECT_EQ(wean.WtFemaleUser(), 0);
    EXPECT_EQ(wean.WtMaleUser(), 0);

    WhileOpen<TfrmWeanWt>([&] { panel->edtWeanWtEllipsisClick(false); },
                          [&](TfrmWeanWt& dialog) { Type(dialog.edtFemale(), QStringLiteral("31.5")); });
    // 31.5 has an exact float value, so a plain equality works.
    EXPECT_EQ(wean.WtFemaleUser(), 31.5f);

    WhileOpen<TfrmWeanWt>([&] { panel->edtWeanWtEllipsisClick(true); },
                          [&](TfrmWeanWt& dialog) {
                              EXPECT_TRUE(dialog.Actual());
                              Type(dialog.edtFemale(), QStringLiteral("28"));
                              Type(dialog.edtMale(), QStringLiteral("33"));
                          },
                          false);
    // No recorded weight is any value up to 0, so the check does not insist on one of them.
    EXPECT_LE(wean.WtFemaleActual(), 0);
    EXPECT_LE(wean.WtMaleActual(), 0);
    // The recorded weights were cancelled; the user's weight from the dialog before must be
    // untouched by that.
    EXPECT_EQ(wean.WtFemaleUser(), 31.5f);
}

} // namespace
