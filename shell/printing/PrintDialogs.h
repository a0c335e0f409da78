#pragma once

class IPrintDevice;
class QWidget;

// The printer's dialogs, which the print preview asks through this so that
// tests can answer them.
class IPrintDialogs
{
public:
    virtual ~IPrintDialogs() = default;
    // The printer set-up dialog; false when cancelled.
    virtual bool PageSetup(IPrintDevice& Device, QWidget* Parent) = 0;
    // The print dialog, which chooses the printer; false when cancelled.
    virtual bool ChoosePrinter(IPrintDevice& Device, QWidget* Parent) = 0;
};

// Qt's print and page set-up dialogs on the system's printer. A device that
// is no system printer has nothing to set up and is taken as it is.
class TQtPrintDialogs : public IPrintDialogs
{
public:
    bool PageSetup(IPrintDevice& Device, QWidget* Parent) override;
    bool ChoosePrinter(IPrintDevice& Device, QWidget* Parent) override;
};
