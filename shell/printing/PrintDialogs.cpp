/*
 * Shows Qt's page set-up and print dialogs for the printer behind a TPrinterDevice, reporting
 * whether the user accepted. For any other kind of device no dialog appears and the answer is
 * true, so the caller carries on.
 */
#include "shell/printing/PrintDialogs.h"

#include "controls/PrintDevice.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

bool TQtPrintDialogs::PageSetup(IPrintDevice& Device, QWidget* Parent)
{
    auto* printer = dynamic_cast<TPrinterDevice*>(&Device);
    if (!printer)
        return true;
    QPageSetupDialog dialog(&printer->Printer(), Parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TQtPrintDialogs::ChoosePrinter(IPrintDevice& Device, QWidget* Parent)
{
    auto* printer = dynamic_cast<TPrinterDevice*>(&Device);
    if (!printer)
        return true;
    QPrintDialog dialog(&printer->Printer(), Parent);
    // The queue prints its pages whole, in one job.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}
