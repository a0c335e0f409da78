/*
 * Fills an event card with the number of a birth event and a note on what that event counts
 * toward. Refresh takes the event the base class holds and words the note by whether the event has
 * a dam mob; the validate handler carries the number from the field to the event. Both fetch the
 * event anew through a checked cast, so a card without a birth event shows zero and no note, and
 * writes nothing.
 */
#include "views/stock/FrameBirth4.h"

#include "controls/fields/NumPanel.h"
#include "events/mating/Birth4.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QLabel>
#include <QVBoxLayout>

TFrameBirth4::TFrameBirth4(QWidget* Parent)
    : TFrameEventProperties(Parent), FPanel1(new QWidget(PanelFront())), FlblHelp(new QLabel(FPanel1)),
      FedtNumber(EditorNumField(FPanel1, "edtNumber", QStringLiteral("Number Born"), qkHeadCount, 0, 200, 70))
{
    SetCardSize(CardSize().width(), 200);
    FPanel1->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(FPanel1);
    layout->setContentsMargins(8, 8, 8, 8);
    FlblHelp->setObjectName(QStringLiteral("lblHelp"));
    FlblHelp->setWordWrap(true);
    layout->addWidget(FlblHelp);
    FedtNumber->SetReadOnly(true);
    FedtNumber->SetDisplayZero(true);
    FedtNumber->SetOnValidate(Guarded([this] { edtNumberValidate(); }));
    layout->addWidget(FedtNumber);
    layout->addStretch(1);
    BodyLayout()->addWidget(FPanel1, 1);
}

TFrameBirth4::~TFrameBirth4() = default;

TBirth4* TFrameBirth4::Birth() const
{
    return dynamic_cast<TBirth4*>(Event());
}

void TFrameBirth4::Refresh()
{
    TFrameEventProperties::Refresh();
    TBirth4* birth = Birth();
    // The card can outlive its event, so the last number and note are cleared rather than left to
    // be read as current.
    if (!birth) {
        FedtNumber->SetValue(0);
        FlblHelp->clear();
        return;
    }
    FedtNumber->SetAsInteger(birth->Number());
    // Ends without a full stop because both branches go on from it, one with a comma, the other
    // with the stop.
    const QString record = QStringLiteral(
        "NB. This event corresponds to a recorded birth event from QOR. It does not have a direct "
        "effect in Ruvelo");
    if (TMob* dam = birth->DamMob())
        FlblHelp->setText(record +
                          QStringLiteral(", but contributes to the \"Recorded\" count of the closest ") +
                          birth->BirthLabel() + QStringLiteral(" event for ") +
                          dam->Names().MostRecent(birth->MonthCode()) + QLatin1Char('.'));
    else
        FlblHelp->setText(record +
                          QStringLiteral(". For offspring to appear, you will need to set this mob as "
                                         "another mob's weaning destination."));
}

void TFrameBirth4::edtNumberValidate()
{
    if (TBirth4* birth = Birth()) {
        SetLastUsedControl(FedtNumber);
        birth->SetNumber(FedtNumber->AsInteger());
    }
}
