/*
 * Shows a weaning as it arrives in a mob, with the fields closed to entry. Refresh and
 * RefreshMeans let the acquire frame do its work first and then call LoadWeanIn, which hides what
 * does not apply and fills in the rest from the event.
 */
#include "views/stock/FrameWeanIn.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/PanelButton.h"
#include "events/acquire/WeanIn.h"
#include "livestock/Mob.h"
#include "views/stock/EditorFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TFrameWeanIn::TFrameWeanIn(QWidget* Parent)
    : TFrameAcquire(Parent),
      FedtBirthMob(EditorStringField(pnlBottomLeft(), "edtBirthMob", QStringLiteral("Birth Mob"), 200, 130)),
      FlblHelp(
          EditorLabel(pnlBottomLeft(), "lblHelp",
                      QStringLiteral("This weaning event is not linked to a birth mob, and will therefore "
                                     "not contribute to female productivity.")))
{
    FedtBirthMob->SetReadOnly(true);
    FlblHelp->setWordWrap(true);
    FlblHelp->hide();
    BottomLeftLayout()->addWidget(FedtBirthMob);
    BottomLeftLayout()->addWidget(FlblHelp);
}

TFrameWeanIn::~TFrameWeanIn() = default;

// Null when the acquire event is missing or of another type; LoadWeanIn then clears the birth mob.
TWeanIn* TFrameWeanIn::WeanIn() const
{
    return dynamic_cast<TWeanIn*>(Acquire());
}

void TFrameWeanIn::Refresh()
{
    TFrameAcquire::Refresh();
    LoadWeanIn();
}

void TFrameWeanIn::RefreshMeans()
{
    TFrameAcquire::RefreshMeans();
    if (Event())
        LoadWeanIn();
}

// Must follow the base's refresh, whose settings it overrides. The hiding and locking come before
// the null test, so they also hold when there is no event.
void TFrameWeanIn::LoadWeanIn()
{
    TWeanIn* wean = WeanIn();
    TMob* mob = Mob();
    edtWoolWt()->hide();
    pnlCV()->hide();
    edtLiveCV()->hide();
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{edtNumber(), edtLiveWt(), edtWoolWt(),
                                                                edtLiveCV(), edtPregPct(), edtLactPct()})
        field->SetReadOnly(true);
    for (QCheckBox* box : {cbxPreg(), cbxLact()})
        box->setEnabled(false);
    if (!wean || !mob) {
        FedtBirthMob->SetText(QString());
        FlblHelp->hide();
        return;
    }
    edtNumber()->SetAsInteger(wean->Adult().Number());
    edtLiveWt()->SetDecimals(mob->DisplayLwtDecimals());
    edtLiveWt()->SetValue(wean->Adult().LiveWt());
    FedtBirthMob->SetText(wean->Source().Name());
    // The help text appears just when no source event is linked.
    FlblHelp->setVisible(wean->SourceEvent() == nullptr);
}
