// Writes the standard sample farm:
//   make_standard_farm [--edition Lite|Pro] <file> [times]
// as a file of that edition (the edition built, unless given), with that
// many copies of every enterprise (1 unless given). A farm file carries the
// code of the edition that wrote it, and each edition opens only its own.

#include "core/app/ProductInfo.h"
#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "lite/standard/StandardSample.h"

#include <QCoreApplication>
#include <QTextStream>

#include <optional>

namespace {

std::optional<TRvxProduct> EditionNamed(const QString& Name)
{
    if (Name == QLatin1String("Lite"))
        return rvxLite;
    if (Name == QLatin1String("Pro"))
        return rvxPro;
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    std::optional<TRvxProduct> edition = BuiltProduct;
    if (args.size() >= 2 && args.at(0) == QLatin1String("--edition")) {
        edition = EditionNamed(args.at(1));
        args = args.mid(2);
    }
    bool number = true;
    const int times = args.size() == 2 ? args.at(1).toInt(&number) : 1;
    // A farm file's name never starts with a dash: "-h" or "--help" asks for
    // the usage rather than naming the file to write.
    const bool option = !args.isEmpty() && args.at(0).startsWith(QLatin1Char('-'));
    if (!edition || args.isEmpty() || args.size() > 2 || !number || times < 1 || option) {
        err << "usage: make_standard_farm [--edition Lite|Pro] <file> [times]\n";
        return 2;
    }
    SetProductInfo(std::make_unique<TProductInfo>(*edition, PlatformFolders()));
    try {
        MakeStandardSampleFarm(times)->SaveToFile(args.at(0));
    } catch (const EInOutError& e) {
        err << e.Message() << '\n';
        return 1;
    }
    return 0;
}
