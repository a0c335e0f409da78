/*
 * Builds a small modal question with two buttons, each of which records its answer and closes the
 * dialog as accepted.
 */
#include "shell/files/ImportChooseScenario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportChooseScenario::TfrmImportChooseScenario(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmImportChooseScenario"));
    setWindowTitle(QStringLiteral("Import Destination"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Import into:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    FbtnPlan = new QPushButton(QStringLiteral("Plan"), this);
    FbtnPlan->setObjectName(QStringLiteral("btnPlan"));
    FbtnActual = new QPushButton(QStringLiteral("Actual"), this);
    FbtnActual->setObjectName(QStringLiteral("btnActual"));
    buttons->addWidget(FbtnPlan);
    buttons->addWidget(FbtnActual);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(FbtnPlan, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the modal loop, because the caller reads the answer as soon
        // as Execute() returns.
        FIsPlan = true;
        accept();
    });
    connect(FbtnActual, &QPushButton::clicked, this, [this] {
        FIsPlan = false;
        accept();
    });
}

bool TfrmImportChooseScenario::Execute()
{
    // Escape rejects the dialog and leaves FIsPlan as it was, so IsPlan() has a meaning only after
    // true.
    return exec() == QDialog::Accepted;
}
