#include "controls/PrintDevice.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

TPrinterDevice::TPrinterDevice() = default;

TPrinterDevice::~TPrinterDevice()
{
    EndDocument();
}

bool TPrinterDevice::PrintsToPdf() const
{
    return FForcePdf || QPrinterInfo::defaultPrinter().isNull();
}

QPrinter& TPrinterDevice::Printer()
{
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
    return Printer().logicalDpiY() / 72.0;
}

QPainter* TPrinterDevice::BeginDocument(const QString& Title)
{
    EndDocument();
    QPrinter& printer = Printer();
    printer.setDocName(Title);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(OutputFile(Title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer))
        throw EPrinterError("The printer cannot start the document");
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

void TPrinterDevice::EndDocument()
{
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}
