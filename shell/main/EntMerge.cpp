/*
 * Builds the merge-or-rearrange dialog and turns its outcome into FAction. The caller sets both
 * enterprises and then calls ShowModal, which either settles the answer itself or runs the dialog;
 * a button hands its action to Answer, and the result is read from Action() afterwards.
 */
#include "shell/main/EntMerge.h"

#include "livestock/Enterprise.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEntMerge::TfrmEntMerge(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmEntMerge"));
    setWindowTitle(QStringLiteral("Enterprise Drag & Drop"));
    auto* layout = new QVBoxLayout(this);
    FLabel1 = new QLabel(QStringLiteral("Do you want to merge these enterprises, or rearrange them? "), this);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(FLabel1);
    const auto button = [this, layout](const char* Name, const QString& Caption, TEntMergeAction Action) {
        auto* result = new QPushButton(Caption, this);
        result->setObjectName(QLatin1String(Name));
        // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        result->setAutoDefault(false);
        connect(result, &QPushButton::clicked, this, [this, Action] { Answer(Action); });
        layout->addWidget(result);
        return result;
    };
    FbtnMerge = button("btnMerge", QStringLiteral("Merge them (into one enterprise)"), emaMerge);
    FbtnRearrange = button("btnRearrange", QStringLiteral("Just rearrange them"), emaRearrange);
    FbtnCancel = button("btnCancel", QStringLiteral("Cancel"), emaCancel);
}

int TfrmEntMerge::ShowModal()
{
    // A missing enterprise is treated like a difference of species; the null tests come first
    // because Species() is called on both.
    if (!FDragEnt || !FDropEnt || FDragEnt->Species() != FDropEnt->Species()) {
        FAction = emaRearrange;
        return 0;
    }
    setWindowTitle(FDragEnt->Name() + QStringLiteral(" dragged onto ") + FDropEnt->Name());
    // Set before exec(), so that Escape, which bypasses Answer, leaves emaCancel rather than the
    // answer of an earlier showing.
    FAction = emaCancel;
    return exec();
}

void TfrmEntMerge::Answer(TEntMergeAction Action)
{
    FAction = Action;
    if (Action == emaCancel)
        reject();
    else
        accept();
}
