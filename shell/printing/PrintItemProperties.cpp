/*
 * Edits the position and headings of one print item in a dialog. SetItem loads the item into the
 * controls, and the OK handler writes position and headings back before it accepts. Copying to the
 * clipboard writes the headings back as well, because the copy is made from the item and not from
 * the fields. The caller keeps ownership of the item, which has to outlive the dialog's use of it,
 * and reads Cancelled() after the dialog closes.
 */
#include "shell/printing/PrintItemProperties.h"

#include "controls/fields/FieldKind.h"
#include "shell/main/Guard.h"
#include "shell/printing/PrintQueue.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPrintItemProperties::TfrmPrintItemProperties(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FedtCompact(new QRadioButton(QStringLiteral("Compact"))),
      FedtTogether(new QRadioButton(QStringLiteral("Default"))),
      FedtNewColumn(new QRadioButton(QStringLiteral("New Column"))),
      FedtNewPage(new QRadioButton(QStringLiteral("New Page"))), FedtHeading(new QLineEdit),
      FedtSubHeading(new QLineEdit), FbtnOK(new QPushButton(QStringLiteral("OK"))),
      FbtnCancel(new QPushButton(QStringLiteral("Cancel"))),
      FbtnCopyToClipboard(new QPushButton(QStringLiteral("Copy to Clipboard")))
{
    setObjectName(QStringLiteral("frmPrintItemProperties"));
    setWindowTitle(QStringLiteral("Print Item Properties"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    FedtCompact->setObjectName(QStringLiteral("edtCompact"));
    FedtTogether->setObjectName(QStringLiteral("edtTogether"));
    FedtNewColumn->setObjectName(QStringLiteral("edtNewColumn"));
    FedtNewPage->setObjectName(QStringLiteral("edtNewPage"));
    FedtHeading->setObjectName(QStringLiteral("edtHeading"));
    FedtSubHeading->setObjectName(QStringLiteral("edtSubHeading"));
    SetTextField(*FedtHeading);
    SetTextField(*FedtSubHeading);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCopyToClipboard->setObjectName(QStringLiteral("btnCopyToClipboard"));

    auto* position = new QGroupBox(QStringLiteral("Position"));
    auto* positions = new QVBoxLayout(position);
    for (QRadioButton* button : {FedtCompact, FedtTogether, FedtNewColumn, FedtNewPage})
        positions->addWidget(button);
    // Splitting an item across columns is not offered.
    FedtCompact->setVisible(false);

    auto* headings = new QFormLayout;
    auto* heading = new QLabel(QStringLiteral("&Heading"));
    heading->setBuddy(FedtHeading);
    auto* subHeading = new QLabel(QStringLiteral("&Subheading"));
    subHeading->setBuddy(FedtSubHeading);
    headings->addRow(heading, FedtHeading);
    headings->addRow(subHeading, FedtSubHeading);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FbtnCopyToClipboard);
    buttons->addStretch(1);
    buttons->addWidget(FbtnOK);
    buttons->addWidget(FbtnCancel);
    FbtnOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(position);
    top->addLayout(headings, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(369, 151);

    // Typing in the heading field renames the window at once, while the item itself keeps its old
    // heading until StoreHeadings runs.
    connect(FedtHeading, &QLineEdit::textChanged, this,
            [this](const QString& Text) { setWindowTitle(QStringLiteral("Properties for ") + Text); });
    connect(FbtnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FbtnCopyToClipboard, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnCopyToClipboardClick(); }); });
}

void TfrmPrintItemProperties::SetItem(TPrintItem* AItem)
{
    // With a null item the controls keep what they showed, and the OK and copy handlers skip their
    // work on the item.
    FItem = AItem;
    if (!FItem)
        return;
    // Set here as well as by the textChanged handler: setText emits nothing when the text stays
    // the same, for example an empty heading in a fresh dialog.
    setWindowTitle(QStringLiteral("Properties for ") + FItem->Heading());
    // Compact needs at least two blocks. A single-block item that still has it is put back to
    // Default in the item itself, before the switch reads the position, so this change stays even
    // after Cancel.
    const bool several = FItem->Count() > 1;
    FedtCompact->setEnabled(several);
    if (!several && FItem->Position() == ppCompact)
        FItem->SetPosition(ppDefault);
    switch (FItem->Position()) {
    // The button is hidden but still takes the check, so OK leaves a compact item compact unless
    // another position is chosen.
    case ppCompact:
        FedtCompact->setChecked(true);
        break;
    case ppDefault:
        FedtTogether->setChecked(true);
        break;
    case ppNewColumn:
        FedtNewColumn->setChecked(true);
        break;
    case ppNewPage:
        FedtNewPage->setChecked(true);
        break;
    }
    FedtHeading->setText(FItem->Heading());
    FedtSubHeading->setText(FItem->SubHeading());
    // Stays true unless OK clears it, so Cancel, Escape and the close box need no code of their
    // own.
    FCancelled = true;
    FbtnCopyToClipboard->setEnabled(true);
}

void TfrmPrintItemProperties::StoreHeadings()
{
    // Needs a non-null FItem; both callers test it first.
    FItem->SetHeading(FedtHeading->text());
    FItem->SetSubHeading(FedtSubHeading->text());
}

void TfrmPrintItemProperties::btnOKClick()
{
    if (FItem) {
        // Exactly one position is written. Default is the fallback, so it also covers the case
        // that no button is checked.
        if (FedtCompact->isChecked())
            FItem->SetPosition(ppCompact);
        else if (FedtNewColumn->isChecked())
            FItem->SetPosition(ppNewColumn);
        else if (FedtNewPage->isChecked())
            FItem->SetPosition(ppNewPage);
        else
            FItem->SetPosition(ppDefault);
        StoreHeadings();
    }
    // Cleared before accept(), because the caller looks at it as soon as exec() returns.
    FCancelled = false;
    accept();
}

void TfrmPrintItemProperties::btnCopyToClipboardClick()
{
    if (!FItem)
        return;
    // What is copied carries the headings as edited, and so does the item,
    // even when the dialog is cancelled afterwards.
    StoreHeadings();
    // The button is disabled after the copy returns, so a copy that throws can be tried again.
    // SetItem enables it once more.
    FItem->CopyToClipboard();
    FbtnCopyToClipboard->setEnabled(false);
}
