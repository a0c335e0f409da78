/*
 * Adapts the disposal editor to deaths: it changes two captions, adds a reason list that it keeps
 * hidden, and can lend the comment memo to a diagnostic text. Refresh decides this for each event
 * shown, and the flag it sets tells the memo's exit handler whether the base class may store the
 * text.
 */
#include "views/stock/FrameDeath.h"

#include "controls/fields/ListPanel.h"
#include "events/dispose/Death.h"
#include "shell/events/EditorLook.h"
#include "shell/main/MainModes.h"
#include "views/stock/EditorFields.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

TFrameDeath::TFrameDeath(QWidget* Parent)
    : TFrameDispose(Parent), FedtReason(EditorListField(Panel3(), "edtReason", QStringLiteral("Reason")))
{
    FedtReason->SetItems({QStringLiteral("Unspecified"), QStringLiteral("Killed for Use")});
    FedtReason->SetOnValidate(Guarded([this] { edtReasonValidate(); }));
    AddField(FedtReason);
    FedtReason->hide();
}

TFrameDeath::~TFrameDeath() = default;

TDeath* TFrameDeath::Death() const
{
    return dynamic_cast<TDeath*>(Event());
}

void TFrameDeath::Refresh()
{
    // Decided for the event shown: a later death's comment is its own.
    FShowsDiagnostic = false;
    TFrameDispose::Refresh();
    edtSell()->SetCaption(QStringLiteral("Died"));
    FedtReason->hide();
    TDeath* death = Death();
    if (!death)
        return;
    edtDraft()->SetCaption(QStringLiteral("Deaths"));
    // Position 1 is drKilledForUse and any other reason shows as position 0; edtReasonValidate
    // maps back the same way.
    FedtReason->SetItemIndex(death->Reason() == drKilledForUse ? 1 : 0);
    if (DiagnosticsMode && death->Repro()) {
        // While it is shown the memo belongs to the diagnostic text.
        FShowsDiagnostic = true;
        // With the memo's signals blocked, putting in this text is not reported as an edit of the
        // comment.
        const QSignalBlocker quiet(edtComment());
        edtComment()->setPlainText(death->Diagnostic());
    }
}

void TFrameDeath::edtCommentExit()
{
    if (!FShowsDiagnostic)
        TFrameDispose::edtCommentExit();
}

void TFrameDeath::edtReasonValidate()
{
    TDeath* death = Death();
    if (!death)
        return;
    SetLastUsedControl(FedtReason);
    death->SetReason(FedtReason->ItemIndex() == 1 ? drKilledForUse : drUnspecified);
}
