/*
 * Prints a document through Qt's printer, on paper or into a PDF file. BeginDocument points a PDF
 * printer at a temporary draft and hands out the painter, NewPage adds pages, and EndDocument
 * checks the draft before writing it to its real file. Starting, ending, cancelling and
 * destruction share EndPainting, which closes the painter and points the printer back at the real
 * file.
 */
#include "controls/PrintDevice.h"

#include "core/stream/Errors.h"
#include "core/stream/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

TPrinterDevice::TPrinterDevice() = default;

TPrinterDevice::~TPrinterDevice()
{
    EndPainting();
}

bool TPrinterDevice::PrintsToPdf() const
{
    return FForcePdf || QPrinterInfo::defaultPrinter().isNull();
}

QPrinter& TPrinterDevice::Printer()
{
    // The output format is chosen when the printer is first made, so SetForcePdf must come before
    // any call that reaches here, PageRect included.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (PrintsToPdf())
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    return *FPrinter;
}

QRect TPrinterDevice::PageRect()
{
    QPrinter& printer = Printer();
    return QRect(0, 0, printer.width(), printer.height());
}

double TPrinterDevice::PixelsPerPoint()
{
    // A point is 1/72 inch: 600 dpi gives about 8.33 pixels.
    return Printer().logicalDpiY() / 72.0;
}

QPainter* TPrinterDevice::BeginDocument(const QString& Title)
{
    // A document left unfinished is not delivered in passing.
    EndPainting();
    QPrinter& printer = Printer();
    printer.setDocName(Title);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Asked before the draft's name is set, because OutputFile may fall back on the name the
        // printer holds.
        const QString file = OutputFile(Title);
        // The printer writes straight into the file it is given.
        auto draft =
            std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("print-XXXXXX.pdf")));
        if (!draft->open())
            throw EInOutError(SaveErrorMessage(file, QStringLiteral("no temporary file could be made: ") +
                                                         draft->errorString()));
        FPdfFile = file;
        FPdfDraft = std::move(draft);
        printer.setOutputFileName(FPdfDraft->fileName());
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer)) {
        EndPainting();
        throw EPrinterError("The printer cannot start the document");
    }
    FPainter = std::move(painter);
    return FPainter.get();
}

QString TPrinterDevice::OutputFile(const QString& Title)
{
    QPrinter& printer = Printer();
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return {};
    QString file = FOutputFileName;
    if (file.isEmpty())
        file = printer.outputFileName();
    if (file.isEmpty())
        file = QDir::temp().filePath(Title + QStringLiteral(".pdf"));
    return file;
}

void TPrinterDevice::NewPage()
{
    if (FPrinter && FPainter)
        FPrinter->newPage();
}

std::unique_ptr<QTemporaryFile> TPrinterDevice::EndPainting()
{
    if (FPainter) {
        // Ending the painter completes the PDF, so it must come before the draft is read.
        FPainter->end();
        FPainter.reset();
    }
    if (FPdfDraft && FPrinter)
        FPrinter->setOutputFileName(FPdfFile);
    // The member is left null and the caller owns the draft; a caller that ignores it deletes the
    // temporary file.
    return std::move(FPdfDraft);
}

void TPrinterDevice::EndDocument()
{
    const QString file = FPdfFile;
    const std::unique_ptr<QTemporaryFile> draft = EndPainting();
    if (!draft)
        return;
    QFile made(draft->fileName());
    // A draft that cannot be opened gives empty bytes, which fail the check below as a cut one
    // does.
    const QByteArray pdf = made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
    // The printer tells nothing of a write that failed: a PDF cut short
    // lacks the mark every PDF ends with.
    if (!pdf.trimmed().endsWith("%%EOF"))
        throw EInOutError(SaveErrorMessage(file, QStringLiteral("the document could not be made in full")));
    SaveWholeFile(file, pdf);
}

void TPrinterDevice::CancelDocument()
{
    EndPainting();
}
