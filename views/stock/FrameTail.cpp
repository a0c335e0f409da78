/*
 * Builds the editor of a mating's tailing event and links it to that mating. Refresh reads the
 * event, but the handlers write the actual number and the date to the mating's birth record, from
 * which the model makes the event. An event without a mating therefore shows its figures but takes
 * no number or date. A missing actual number is kept apart from an actual number of zero all the
 * way through.
 */
#include "views/stock/FrameTail.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "events/mating/Birth3.h"
#include "events/mating/MateBirth.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrameTail::TFrameTail(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FLabel1(EditorColumnHead(Panel3(), "Label1", QStringLiteral("Model"), 60)),
      FlblActual(EditorColumnHead(Panel3(), "lblActual", QStringLiteral("Actual"), 60)),
      FLabel3(EditorLabel(Panel3(), "Label3", QStringLiteral("Number"))),
      FlblRecorded(EditorLabel(Panel3(), "lblRecorded", QStringLiteral("Recorded so far"))),
      FlblRemaining(EditorLabel(Panel3(), "lblRemaining", QStringLiteral("Remaining"))),
      Flblfeedback(
          EditorLabel(Panel3(), "lblfeedback",
                      QStringLiteral("* An Actual tailing number is required here to prevent a feedback "
                                     "loop (weaning into an ancestor mob)."))),
      FedtNumModel(
          EditorNumField(Panel3(), "edtNumModel", QStringLiteral("Tailed"), qkHeadCount, 0, 130, 60)),
      FedtRecorded(EditorNumField(Panel3(), "edtRecorded", QString(), qkHeadCount, 0, 62, 60)),
      FedtRemaining(EditorNumField(Panel3(), "edtRemaining", QString(), qkHeadCount, 0, 62, 60)),
      FedtNumActual(EditorNumField(Panel3(), "edtNumActual", QString(), qkHeadCount, 0, 62, 60))
{
    // Zero is a real result here and must be seen as 0, not as an empty field.
    for (TNumPanel* field : {FedtNumModel, FedtRecorded, FedtRemaining, FedtNumActual})
        field->SetDisplayZero(true);
    FedtNumModel->SetReadOnly(true);
    FedtRemaining->SetReadOnly(true);
    // Lets the user empty the field to take the actual number back; edtNumActualValidate turns
    // that into -1.
    FedtNumActual->SetAllowMissing(true);
    FedtNumActual->SetOnValidate(Guarded([this] { edtNumActualValidate(); }));

    auto* table = new QWidget(Panel3());
    table->setObjectName(QStringLiteral("pnlTail"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // Both labels share cell 0,0: "Number" at its left edge and "Model" at its right, over the
    // model's field.
    grid->addWidget(FLabel3, 0, 0, Qt::AlignLeft);
    grid->addWidget(FLabel1, 0, 0, Qt::AlignRight);
    grid->addWidget(FlblActual, 0, 1, Qt::AlignRight);
    grid->addWidget(FedtNumModel, 1, 0, Qt::AlignRight);
    grid->addWidget(FedtNumActual, 1, 1);
    grid->addWidget(FlblRecorded, 2, 0, Qt::AlignRight);
    grid->addWidget(FedtRecorded, 2, 1);
    grid->addWidget(FlblRemaining, 3, 0, Qt::AlignRight);
    grid->addWidget(FedtRemaining, 3, 1);
    LeftLayout()->insertWidget(0, table);
    // The recorded and remaining pairs are kept, not shown.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FlblRecorded, FedtRecorded, FlblRemaining, FedtRemaining})
        widget->hide();
    Flblfeedback->setWordWrap(true);
    Flblfeedback->hide();
    LeftLayout()->addWidget(Flblfeedback);
}

TFrameTail::~TFrameTail() = default;

TTail3* TFrameTail::Tail() const
{
    // Gives nullptr for no event as well as for an event of another kind.
    return dynamic_cast<TTail3*>(Event());
}

void TFrameTail::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TTail3* tail = Tail();
    TMating* mating = tail ? tail->Mating() : nullptr;
    // The mating supplies the wording of the caption; without one the last wording stays.
    if (mating)
        FedtNumModel->SetCaption(mating->TailedLabel());
    FedtNumModel->SetAsInteger(tail ? tail->TailNum() : 0);
    // The number is shown only if one was entered; otherwise the field is marked missing, so that
    // it does not read as an actual of 0.
    if (tail && tail->HasActual())
        FedtNumActual->SetAsInteger(tail->NumActual());
    else
        FedtNumActual->SetIsMissing(true);
    const bool locked = FrameLocked();
    // The number is stored in the mating, so without a mating there is nothing to edit.
    FedtNumActual->SetReadOnly(locked || !mating);
    edtComment()->setReadOnly(locked || !tail || tail->Temporary() || !Editable());
    // A read-only QPlainTextEdit keeps its usual background, so the button-face colour is set by
    // hand to show the lock.
    if (edtComment()->isReadOnly()) {
        QPalette palette = edtComment()->palette();
        palette.setColor(QPalette::Base, ColorToQColor(clBtnFace));
        edtComment()->setPalette(palette);
    }
    edtDate()->SetReadOnly(locked || !tail);
    // The star on the column head points to the note below the table, so the two appear and go
    // together.
    const bool feedback = Mob() && Mob()->WeanFeedback();
    Flblfeedback->setVisible(feedback);
    FlblActual->setText(feedback ? QStringLiteral("Actual*") : QStringLiteral("Actual"));
}

void TFrameTail::edtNumActualValidate()
{
    TTail3* tail = Tail();
    TMating* mating = tail ? tail->Mating() : nullptr;
    if (!mating)
        return;
    SetLastUsedControl(FedtNumActual);
    // Clearing the field sends -1, which stands for no actual number; a typed 0 is sent as 0.
    mating->Birth().SetTailNumActual(FedtNumActual->IsMissing() ? -1 : FedtNumActual->AsInteger());
}

// Moves the tailing date of the mating. Dates are compared by day number, so setting the day the
// event already has writes nothing.
void TFrameTail::edtDateChange()
{
    TTail3* tail = Tail();
    TMating* mating = tail ? tail->Mating() : nullptr;
    const TDateTime date = edtDate()->Date();
    // The model makes the tailing event again on the mating's new date.
    if (mating && date > 0 && DayNumber(date) != tail->DateInt()) {
        SetLastUsedControl(edtDate());
        // Because the event may be made again in this call, the tail pointer must not be used
        // after it.
        mating->Birth().SetTailDate(static_cast<double>(DayNumber(date)));
    }
}

// Validates an actual number still being typed. The field must have the focus and be editable, so
// a locked one is passed over.
void TFrameTail::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (Tail() && FedtNumActual->Focused() && FedtNumActual->Editable())
        FedtNumActual->ValidateIfChanged();
}
