/*
 * Shows a birth mid-point event with a help text in place of figures. Refresh follows the event to
 * its mating, takes the wording and tail date from there, and then settles whether the date and
 * comment can be edited.
 */
#include "views/stock/FrameBirth3.h"

#include "controls/fields/TavlDateEdit.h"
#include "core/calendar/DateText.h"
#include "events/mating/Birth3.h"
#include "events/mating/MateBirth.h"
#include "events/mating/Mating.h"
#include "shell/events/EditorLook.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrameBirth3::TFrameBirth3(QWidget* Parent)
    : TFrameTransactionProperties(Parent), FlblHelp1(new QLabel(Panel3()))
{
    FlblHelp1->setObjectName(QStringLiteral("lblHelp1"));
    FlblHelp1->setWordWrap(true);
    LeftLayout()->insertWidget(0, FlblHelp1);
}

TFrameBirth3::~TFrameBirth3() = default;

TBirth3* TFrameBirth3::Birth() const
{
    return dynamic_cast<TBirth3*>(Event());
}

void TFrameBirth3::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TBirth3* birth = Birth();
    // Either link may be missing: the event may be of another kind, or have no mating.
    TMating* mating = birth ? birth->Mating() : nullptr;
    if (mating) {
        FlblHelp1->setText(
            QStringLiteral("This event marks the mid-point of ") + mating->BirthLabel() +
            QStringLiteral(".\n\nTo adjust ") + mating->OffspringLabel1() +
            QStringLiteral(" numbers, edit the ") + mating->TailingLabel() + QStringLiteral(" event of ") +
            FormatDateTime(QStringLiteral("dd mmm yy"), mating->Birth().TailDate()) + QLatin1Char('.'));
    } else {
        // Clears the text so that the help of the event shown before does not linger.
        FlblHelp1->clear();
    }
    // A temporary event is as fixed as a locked view. The comment also needs Editable(), which the
    // date does not.
    const bool fixed = !birth || FrameLocked() || birth->Temporary();
    edtDate()->SetReadOnly(fixed);
    edtComment()->setReadOnly(fixed || !Editable());
    QPalette palette = edtComment()->palette();
    // The comment keeps the button-face colour even when it can be edited.
    palette.setColor(QPalette::Base, ColorToQColor(clBtnFace));
    edtComment()->setPalette(palette);
}
