// Writes the standard sample farm: make_standard_farm <file>.

#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "lite/standard/StandardSample.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: make_standard_farm <file>\n";
        return 2;
    }
    try {
        MakeStandardSampleFarm()->SaveToFile(args.at(1));
    } catch (const EInOutError& e) {
        err << e.Message() << '\n';
        return 1;
    }
    return 0;
}
