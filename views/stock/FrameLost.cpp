/*
 * Turns the disposal editor into one for losses by changing its captions after the base refresh.
 * The reason list is built and registered, but kept hidden.
 */
#include "views/stock/FrameLost.h"

#include "controls/fields/ListPanel.h"
#include "views/stock/EditorFields.h"

TFrameLost::TFrameLost(QWidget* Parent)
    : TFrameDispose(Parent), FedtReason(EditorListField(Panel3(), "edtReason", QStringLiteral("Reason")))
{
    FedtReason->SetItems({QStringLiteral("Unspecified"), QStringLiteral("Killed for Use")});
    AddField(FedtReason);
    FedtReason->hide();
}

TFrameLost::~TFrameLost() = default;

void TFrameLost::Refresh()
{
    // The base refreshes first, so the captions set below are applied after its own work.
    TFrameDispose::Refresh();
    edtSell()->SetCaption(QStringLiteral("Lost"));
    FedtReason->hide();
    if (Event())
        edtDraft()->SetCaption(QStringLiteral("Lost"));
}
