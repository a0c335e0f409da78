/*
 * Runs the life of a stage dialog: first show, keep or cancel. The first show stamps FDate and
 * then has the subclass's Stage() save a snapshot. Later, accept() leaves the edits alone, while
 * reject() takes the stage back to that date. Stage() reads the current mating, so SetMating must
 * come before the dialog shows.
 */
#include "views/stock/FrmMatingDialog.h"

#include "core/undo/Clock.h"
#include "core/undo/UndoObject.h"
#include "views/stock/FrmReproNum.h"

#include <QDialogButtonBox>
#include <QScreen>
#include <QVBoxLayout>

TfrmMatingDialog::TfrmMatingDialog(QWidget* Owner)
    : QDialog(Owner), FBody(new QVBoxLayout), FButtons(new QDialogButtonBox(this))
{
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FBody);
    layout->addWidget(FButtons);
    FButtons->setObjectName(QStringLiteral("Buttons"));
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmMatingDialog::~TfrmMatingDialog() = default;

void TfrmMatingDialog::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (FDate == 0) {
        FOK = true;
        FDate = Now();
        if (TUndoObject* stage = Stage())
            stage->SaveSnapshot();
    }
    // Its size is known only now.
    if (FPlaced && screen())
        move(KeepOnScreen(FCorner, frameGeometry().size(), screen()->availableGeometry()));
}

void TfrmMatingDialog::accept()
{
    FOK = true;
    QDialog::accept();
}

void TfrmMatingDialog::reject()
{
    FOK = false;
    // FDate is still 0 if the dialog was never shown; no snapshot was taken then, so nothing is
    // undone.
    if (TUndoObject* stage = Stage(); stage && FDate > 0)
        stage->Undo(FDate);
    QDialog::reject();
}
