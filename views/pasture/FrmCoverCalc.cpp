/*
 * Hosts the cover calculator in a dialog and runs it as one undoable session on the caller's cover
 * data. ShowCoverCalculator records the undo step, holds notifications, places the window, sets up
 * the calculator and then runs the dialog until it closes. Teardown goes in a fixed order:
 * calculator, window, notification hold.
 */
#include "views/pasture/FrmCoverCalc.h"

#include "core/undo/UndoLog.h"
#include "core/undo/UndoObject.h"
#include "pasture/CoverData.h"
#include "shell/frames/WindowPlacement.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameCoverCalc.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmCoverCalc::TfrmCoverCalc(const QString& Caption, bool WithStatusBar, QWidget* Parent)
    : QDialog(Parent), FCalc(new TFrameCoverCalc(this))
{
    setObjectName(QStringLiteral("frmCoverCalc"));
    setWindowTitle(Caption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FCalc, 1);
    if (WithStatusBar) {
        FStatusBar = new QStatusBar(this);
        layout->addWidget(FStatusBar);
    }
}

TfrmCoverCalc::~TfrmCoverCalc() = default;

void TfrmCoverCalc::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    RunGuarded([this] { FCalc->FormShow(); });
}

namespace {

std::function<void(TfrmCoverCalc&)>& CoverCalcWindowHook()
{
    // Built on first use, so the hook can be set at any time; an unset hook tests as false and is
    // skipped.
    static std::function<void(TfrmCoverCalc&)> hook;
    return hook;
}

} // namespace

void SetCoverCalcWindowHook(std::function<void(TfrmCoverCalc&)> Hook)
{
    CoverCalcWindowHook() = std::move(Hook);
}

void ShowCoverCalculator(TCoverData& Cover, const TCoverCalcRequest& Request, QWidget* Parent)
{
    UndoLog.Add(QStringLiteral("Calculate Cover"));
    Cover.SaveSnapshot();
    // Declared before the window and so destroyed after it, which keeps edits made during the
    // calculator's teardown inside the hold.
    const TSuspendScope suspend(Cover);
    TfrmCoverCalc window(Request.Caption, Request.StatusBar, Parent);
    window.resize(Request.Size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    // Comes after the centring so that a stored placement can replace it.
    if (!Request.PlacementKey.isEmpty())
        RestoreWindowPlacement(window, Request.PlacementKey);
    {
        // The calculator goes before its window's placement is kept: it
        // purges the empty measurements as it goes.
        std::unique_ptr<TFrameCoverCalc> calc(window.Calc());
        // The window is this calculator's Qt parent as well; deleting the child first detaches it,
        // so it is not deleted twice. Past this block the window's Calc() dangles and must not be
        // used.
        calc->SetCover(&Cover);
        calc->SetYear(Request.Year);
        calc->SetMonth(Request.Month);
        if (Request.TargetDate > 0)
            calc->SetTargetDate(Request.TargetDate);
        if (CoverCalcWindowHook())
            CoverCalcWindowHook()(window);
        window.exec();
    }
    if (!Request.PlacementKey.isEmpty())
        SaveWindowPlacement(window, Request.PlacementKey);
}
