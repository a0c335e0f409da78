#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TPrintItem;

// The properties of one queued print item: where it goes on the pages and
// its heading and subheading.
class TfrmPrintItemProperties : public QDialog
{
public:
    explicit TfrmPrintItemProperties(QWidget* Parent = nullptr);

    // Shows the item's values; the dialog edits it until it closes.
    void SetItem(TPrintItem* AItem);
    TPrintItem* Item() const { return FItem; }
    // Closed without OK.
    bool Cancelled() const { return FCancelled; }

    QRadioButton* edtCompact() const { return FedtCompact; }
    QRadioButton* edtTogether() const { return FedtTogether; }
    QRadioButton* edtNewColumn() const { return FedtNewColumn; }
    QRadioButton* edtNewPage() const { return FedtNewPage; }
    QLineEdit* edtHeading() const { return FedtHeading; }
    QLineEdit* edtSubHeading() const { return FedtSubHeading; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }
    QPushButton* btnCopyToClipboard() const { return FbtnCopyToClipboard; }

private:
    void btnOKClick();
    void btnCopyToClipboardClick();
    void StoreHeadings();

    TPrintItem* FItem = nullptr;
    bool FCancelled = true;
    QRadioButton* FedtCompact;
    QRadioButton* FedtTogether;
    QRadioButton* FedtNewColumn;
    QRadioButton* FedtNewPage;
    QLineEdit* FedtHeading;
    QLineEdit* FedtSubHeading;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
    QPushButton* FbtnCopyToClipboard;
};
