/*
 * Decides in one place, CanEditOpening, whether a mob's opening numbers may be typed, and uses the
 * answer twice: FrameLocked returns its opposite, and Refresh applies it to the number, weight and
 * wool fields. Refresh runs the base version first and then sets the field states again, so the
 * base call must stay at the top.
 */
#include "views/stock/FrameInitial.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/farm/Farm.h"
#include "events/MobEvent.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

TFrameInitial::TFrameInitial(QWidget* Parent) : TFrameAcquire(Parent)
{
    SetIncoming(true);
}

bool TFrameInitial::CanEditOpening() const
{
    TMobEvent* event = Event();
    TMob* mob = Mob();
    // The pointers are tested first, as both are dereferenced further along the chain.
    return event && mob && event->CanEdit() && !Locked() && mob->OpenState() == osNone;
}

bool TFrameInitial::FrameLocked() const
{
    return !CanEditOpening();
}

void TFrameInitial::RefreshMeans()
{
    // The flag is passed on before the base class refreshes the means, so that call already sees
    // it.
    if (FHideAllMeans)
        SetHideMeans(true);
    TFrameAcquire::RefreshMeans();
}

void TFrameInitial::Refresh()
{
    TFrameAcquire::Refresh();
    const bool editable = CanEditOpening();
    edtComment()->setReadOnly(true);
    QPalette comment = edtComment()->palette();
    comment.setColor(QPalette::Base, ColorToQColor(clBtnFace));
    edtComment()->setPalette(comment);

    edtNumber()->SetReadOnly(!editable);
    edtLiveWt()->SetReadOnly(!editable);
    edtLiveCV()->SetReadOnly(!editable);
    // A mixed-age flock of a long-term farm carries its fleece round from
    // the year before.
    TMob* mob = Mob();
    // All four conditions must hold: a mixed-age sheep flock on a farm that is not long-term still
    // takes a typed wool weight.
    const bool carriedFleece = mob && mob->Species() == spSheep && LongTerm() && mob->MixedAge();
    edtWoolWt()->SetReadOnly(!editable || carriedFleece);

    edtPregPct()->SetReadOnly(true);
    edtLactPct()->SetReadOnly(true);
    cbxPreg()->setEnabled(false);
    cbxLact()->setEnabled(false);
    if (FHideRepro) {
        for (QWidget* widget : std::initializer_list<QWidget*>{lblPreg(), lblLact(), cbxPreg(), cbxLact(),
                                                               edtPregPct(), edtLactPct(), pnlBottomLeft()})
            widget->hide();
    }

    edtDate()->SetSelectOnly(false);
    edtDate()->SetReadOnly(true);
    QPalette date = edtDate()->palette();
    date.setColor(QPalette::Base, ColorToQColor(clReadOnlyField));
    edtDate()->setPalette(date);
    edtSold()->hide();
}
