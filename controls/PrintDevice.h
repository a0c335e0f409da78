#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
class QTemporaryFile;

// The printer cannot be used: none is set up, or it refused the document.
class EPrinterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The page device the grid prints on. The grid counts pages on it without a
// document, then draws one document of pages; a test replaces it with a
// device that records the pages.
class IPrintDevice
{
public:
    virtual ~IPrintDevice() = default;

    // The printable area of a page in device pixels, from (0, 0).
    virtual QRect PageRect() = 0;
    virtual double PixelsPerPoint() = 0;
    // Starts a document titled Title and returns the painter of its first
    // page; EPrinterError when the device cannot print.
    virtual QPainter* BeginDocument(const QString& Title) = 0;
    virtual void NewPage() = 0;
    // Ends the document; safe to call when none was begun. A document that
    // cannot be delivered (a file not written) raises its error.
    virtual void EndDocument() = 0;
    // Ends a document that is not to be delivered, after a failure: nothing
    // is printed or written; safe to call when none was begun.
    virtual void CancelDocument() { EndDocument(); }
    // The file a document titled Title would be written to; empty when the
    // device prints on paper.
    virtual QString OutputFile([[maybe_unused]] const QString& Title) { return {}; }
};

// The system's default printer, or a PDF file when no printer is set up.
// A PDF is made in a temporary file and written to its own file only once
// it is whole: a print that fails leaves the file that was there as it was,
// and says why.
class TPrinterDevice : public IPrintDevice
{
public:
    TPrinterDevice();
    ~TPrinterDevice() override;

    // The PDF file written when no printer is set up; by default the one
    // the print dialog chose, else the job name with ".pdf" in the
    // temporary folder.
    const QString& OutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const QString& Value) { FOutputFileName = Value; }
    // Prints to the PDF file even when a printer exists.
    void SetForcePdf(bool Value) { FForcePdf = Value; }
    bool PrintsToPdf() const;

    QRect PageRect() override;
    double PixelsPerPoint() override;
    QPainter* BeginDocument(const QString& Title) override;
    void NewPage() override;
    // Raises EInOutError naming the PDF file and saying why when it cannot
    // be written.
    void EndDocument() override;
    void CancelDocument() override;
    QString OutputFile(const QString& Title) override;

    // The printer, for the print and page set-up dialogs.
    QPrinter& Printer();

private:
    // Ends the painter and hands back the PDF made, if any: the printer
    // names its own file again.
    std::unique_ptr<QTemporaryFile> EndPainting();

    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    // While a PDF is made: the temporary file the printer writes, and the
    // file it is for.
    std::unique_ptr<QTemporaryFile> FPdfDraft;
    QString FPdfFile;
    QString FOutputFileName;
    bool FForcePdf = false;
};
